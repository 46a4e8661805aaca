#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <array>

class QLabel;
class QListWidget;
class QPushButton;

// "Copias de Seguridad - Movimientos en Cta.Cte": the days of this station's
// account-movement logs, oldest first, and the export of the chosen days into
// "Mov.Cta.Cte.txt", which opens in the desktop's text viewer. It opens with the newest
// day chosen.
class FrmMovCtaCte : public QDialog {
  Q_OBJECT

 public:
  explicit FrmMovCtaCte(QWidget* parent = nullptr);

  QListWidget* List1;
  std::array<QPushButton*, 2> Command1{};  // 0 "Exportar", 1 "Seleccionar Todo"
  std::array<QLabel*, 2> StatusBar1{};     // the number of files, the number chosen

  void Command1_Click(int Index);

 private:
  void Form_Load();
  void showSelected();
  void exportSelected();

  QList<QString> Files;  // the log of each list line
};
