#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "printing/LabelRun.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace Vendal {
class Bar;
}

// "Imprimir Artículos por Formato": the price labels of the articles of one print format,
// many to a sheet of the page printer. Its calculation works out from the format's label
// size and the printer's page how many labels fit a page, how many the chosen articles
// need and how many pages that makes; only then can the labels be printed. It also
// prints pages of a blank format. Its choices are kept in the settings from one use to
// the next. On a slave it reads a local copy of the master's article file while open.
// Made for each showing; M1.DialogResult says on closing whether the run cleared marks.
class FrmPrintByFormat : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPrintByFormat(QWidget* parent = nullptr);

  QGroupBox* Frame1;  // "Formato a Imprimir:"
  QComboBox* Combo1;  // "Formato 0" to "Formato 9"
  QGroupBox* Frame2;  // "Artículos a  Imprimir:"
  std::array<QRadioButton*, 3> SSOption1{};  // "Todos", "Recientemente Modificados", "Seleccionados"
  QGroupBox* Frame3;  // "Opciones:"
  QCheckBox* SSCheck1;  // "Imprimir Precios 2"
  QCheckBox* SSCheck2;  // "Quitar marca después de  imprimir"
  QCheckBox* SSCheck3;  // "Imprimir sólo páginas completas"
  QCheckBox* SSCheck4;  // "Dividir Descripción Larga"
  QCheckBox* SSCheck5;  // "Cambiar 2da. línea a fuente :"
  QRadioButton* Option1;  // "Impact"
  QRadioButton* Option2;  // "Arial narrow"
  std::array<QRadioButton*, 4> Option3{};  // "90%" to "60%"
  QCheckBox* SSCheck7;  // "Completar con formato en blanco"
  QGroupBox* Frame4;  // "Información: "
  // 0 to 4 the captions of the information panel, 5 "Págs:", 6 "Imprimir formato en
  // blanco:", 7 "Fmto:".
  std::array<QLabel*, 8> Label1{};
  std::array<QLabel*, 5> Label2{};  // the panel's figures
  QPushButton* SSCommand1;  // "Calcular"
  QCheckBox* SSCheck6;      // "Auto"
  QGroupBox* Frame5;
  QComboBox* Combo3;  // the blank format, "0" to "9"
  QComboBox* Combo2;  // the blank pages, "1" to "20"
  QPushButton* Command3;  // prints the blank pages
  std::array<QPushButton*, 2> Command1{};  // "Imprimir", "Cancelar"
  QPushButton* Command2;  // "Impresora..."
  Vendal::Bar* ProgressBar1;

  int16_t SelectMode = 1;   // the chosen SSOption1 button
  int16_t ShrinkIndex = 1;  // the last clicked Option3 button
  bool PrintFailed = false;

  // The article cursor (see LabelRun::Cursor).
  bool GetPrec(int16_t format, int16_t mode, bool hold, bool reset);
  // The label run: labels of `format` with the window's options (its selection is
  // SelectMode).
  void PrnPrec(int16_t format, bool usePrice2);
  // The blank format's pages (Combo2) from the start cell; on its own it reports and closes.
  void PrnPrec2(int16_t format, int16_t startColumn, int16_t startRow);

  void Command1_Click(int Index);
  void Command2_Click();
  void Command3_Click();
  void SSCommand1_Click();
  void SSOption1_Click(int Index);
  void SSCheck1_Click();
  void SSCheck3_Click();
  void SSCheck5_Click();
  void SSCheck6_Click();
  void SSCheck7_Click();
  void Option3_Click(int Index);
  void Combo1_Click();
  void Combo2_Click();

 public slots:
  void done(int result) override;
  void reject() override;

 private:
  void buildControls();
  void buildOptions();
  void buildPanel();
  void buildBlankPrint();
  void Form_Load();
  void applySettings();
  void saveSettings();
  void openLocalCopy();
  void Calc_LabelsPerPage();
  void showFigures(const LabelSheet::Panel& panel);
  LabelSheet::Panel shownPanel() const;
  LabelRun::Progress progress();
  void calcWhenAuto();

  LabelRun::Cursor cursor_;
  bool closed_ = false;
};

namespace MODULE1 {

// Shows the label window; when its run cleared marks, the catalogue's news list comes
// forward.
void Print_ByFormat();

}  // namespace MODULE1
