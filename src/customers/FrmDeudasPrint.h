#pragma once
#include <QDialog>
#include <QString>
#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

// "Imprimir Cuenta": how the statement goes to the page printer. "Imprimir" writes into
// the statement's answer the style ("1" summary, "2" detailed) followed by the scope ("0"
// every entry, "1" from the selected one); "Cancelar" (also Esc) writes "0". Made for
// each showing, so it always starts with the summary of every entry.
class FrmDeudasPrint : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDeudasPrint(QString& answer, QWidget* parent = nullptr);

  std::array<QGroupBox*, 2> SSFrame1{};       // "Estilo:", "Alcance:"
  std::array<QRadioButton*, 4> SSOption1{};   // summary, detailed, all, from the selected entry
  std::array<QPushButton*, 2> Command1{};     // "Imprimir", "Cancelar"

  void Command1_Click(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  QString& answer_;
};
