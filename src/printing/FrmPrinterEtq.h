#pragma once
#include <QDialog>
#include <array>

#include "core/PluRecord.h"
#include "printing/SingleLabel.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
namespace Vendal {
class ImgBarCode;
}

// "Imprimir Etiquetas de Precios Individuales": price labels one article at a time, one
// label a page on the printer the system prints to. Opened modally with Ctrl+V from the
// sales window (ParamStr empty: the user types codes) and from the catalogue (ParamStr the
// selected line's code). Its mode is fixed as it loads: plain, one article, one article
// sold by weight (a scale code from the catalogue), or the catalogue's news or selection
// list. It keeps the roll counter with its end-of-roll warning and feeds blank labels.
class FrmPrinterEtq : public QDialog {
  Q_OBJECT

 public:
  enum class Mode { Plain, Single, Weight, List };

  explicit FrmPrinterEtq(QWidget* parent = nullptr);
  ~FrmPrinterEtq() override;

  // Loads the window for the code in ParamStr, shows it modally and unloads it.
  static void Open(QWidget* parent);

  Mode mode() const { return mode_; }
  const SingleLabel::LabelRoll& roll() const { return roll_; }

  QFrame* SSPanel1;
  QLabel* LblQty;                      // roll counter
  QPushButton* Command2;               // "RST"
  std::array<QFrame*, 2> Shape1{};     // roll bar: (1) the filled part
  QToolButton* SSRibbon1;              // several labels: the window stays open
  Vendal::ImgBarCode* Bar;             // barcode preview
  std::array<QPushButton*, 2> SSCommand1{};  // "Imprimir", "Cancelar"
  QLabel* lbl0;                        // "PLU:"
  QLineEdit* Text1;                    // article code
  QLabel* LBLlarga;                    // long description
  QLabel* SSPanel2;                    // list mode caption
  QGroupBox* SSFrame1;                 // "Opciones:"
  QCheckBox* SSCheck2;                 // "Imprimir precio &2"
  QCheckBox* SSCheck1;                 // "Quitar &marca después de imprimir"
  QPushButton* SSCommand2;             // "Imprimir &sólo precio 2"
  QGroupBox* SSFrame2;                 // "Calcular:" weight panel
  std::array<QLineEdit*, 2> Text2{};   // weight, price per kg
  QLabel* Label4;                      // amount
  QGroupBox* SSFrame3;                 // "Cantidad:"
  QLineEdit* Text3;                    // copies
  std::array<QToolButton*, 2> UpDown1{};  // one copy more, one less
  QPushButton* Command1;               // "FEED"
  QTimer* Timer1;                      // end-of-roll blink

  void SSCommand1_Click(int Index);
  void SSCommand2_Click();
  void Command1_Click();
  void Command2_Click();
  void SSRibbon1_Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void chooseMode();
  void loadCode();
  void showRoll();
  void Text2_Change();
  SingleLabel::WeightTexts weightTexts() const;
  bool printLabel(const PluRecord& article, bool price2);
  bool labelPage(const PluRecord& article, bool price2);
  void printWeight();
  void printList();
  void printSingle(bool price2Only);
  void clearSingleMark(int16_t record);
  void takeArticle();
  void afterPrint();
  void Timer1_Timer();
  void activateFocus();
  void repaintFocus();

  Mode mode_ = Mode::Plain;
  QString dialogCode_;
  // The article the window shows and prints, taken as it is read: M1.PluRec is shared
  // with whatever runs while the window waits for its keys.
  PluRecord article_;
  SingleLabel::LabelRoll roll_;
  bool newsList_ = false;
  bool blinkDark_ = false;
};
