#pragma once
#include <QDialog>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

// The about window "Acerca de Vendal": the program's version, revision, date and size,
// and buttons that open the system information viewer and the program folder. Created
// with new; closing it unloads (deletes) it.
class FrmHist : public QDialog {
  Q_OBJECT

 public:
  explicit FrmHist(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label3{};   // the program's name and its shadow
  std::array<QGroupBox*, 1> Frame2{};
  std::array<QLabel*, 12> Label5{};  // 2-4 and 7-11: captions and values of the information rows
  std::array<QPushButton*, 2> Command1{};

  void Command1_Click(int Index);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void buildNameLabels();
  void buildInformation();
  void fillInformation();
};
