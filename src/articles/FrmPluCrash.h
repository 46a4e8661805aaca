#pragma once
#include <QDialog>
#include <array>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

// The last resort for a damaged article file: repair its header in place, or rebuild it
// from the hourly copy or one of the weekday copies, then restart; or end the system.
// Shown modally at start-up by the article-file version check and from the system menu;
// it never returns to its caller unless a backup could not be read.
class FrmPluCrash : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPluCrash(QWidget* parent = nullptr);

  // Builds the window and shows it modally.
  static void Show(QWidget* parent);

  QLabel* Image1;
  QLabel* Label1;                          // the warning
  QLabel* Label2;                          // "Reponer Copia de Seguridad de:"
  std::array<QRadioButton*, 9> SSOption1{};  // 0 repair, 1 hourly copy, 2-8 weekday copies
  std::array<QPushButton*, 2> Command1{};    // 0 "Cancelar y cerrar Vendal", 1 "Proceder y re-iniciar Vendal"

  // 0 ends the system at once; 1 acts on the marked choice and restarts.
  void Command1_Click(int Index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void proceed();

  QButtonGroup* choices_;
};
