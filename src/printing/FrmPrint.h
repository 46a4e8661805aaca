#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Imprimir": the print dialog of every printed list. It shows the list's title
// (M1.PrintPurpose) and font, and asks the copies and the destination: the page printer,
// and beside it the station's receipt printer when its printer kind is above 0. Its
// answer goes to the shared print state: M1.PrintCancelled, M1.PrintCopies and
// M1.PrintDest, and the font chosen with "&Cambiar..." to M1.PrintFontName, Size and Bold
// and to the settings PrefFontName, PrefFontSize and PrefFontBold. Made for each showing.
class FrmPrint : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPrint(QWidget* parent = nullptr);

  QLabel* Label1;      // the title of the list
  QLabel* Label2;      // "Copias:"
  QLineEdit* Text1;    // the copies
  QGroupBox* FramePrinter;
  QComboBox* Combo1;   // the destinations
  std::array<QGroupBox*, 1> FrmFuente{};
  QLabel* LblFuente;   // the list font
  // 0 "&Imprimir", 1 "Cancelar", 2 "&Propiedades", 3 "&Cambiar..."
  std::array<QPushButton*, 4> Command1{};

  void Command1_Click(int Index);
  void Combo1_Click();

 protected:
  void reject() override;

 private:
  void buildControls();
  void Form_Load();
  void changeFont();
};
