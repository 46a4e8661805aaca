#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "articles/PriceCommit.h"
#include "core/PluRecord.h"

namespace Vendal {
class ComboAuto;
}
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Modificación de Precios": margin, cost, price, price 2, units per pack, print format,
// price group, supplier discount, order cost and supplier of the catalogue's selected
// article, with the suggested price worked out live, the previous values, a memo of
// other values, a memory of the last values for the next article (F3, F4) and a chart
// of the unit cost over twelve months. OK commits (PriceCommit) and closes; Cancel
// closes without writing. Made anew for each opening; the value memory lasts the run.
class FrmPrec : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPrec(QWidget* parent = nullptr);

  // ---- Controls ------------------------------------------------------------------------
  std::array<QLabel*, 15> lbl{};   // captions of the boxes; 0 "PLU #:"
  QLabel* Label1;                  // the code
  QLabel* LBLlarga;                // the long description
  std::array<QLineEdit*, 9> txt{};  // 0 margin, 1 cost, 2 price, 3 units, 4 price 2, 5 format,
                                    // 6 group, 7 discount, 8 order cost
  Vendal::ComboAuto* ComboAuto1;           // the supplier
  QLabel* Label2;                  // "(F12:  + Iva)"
  QLabel* LBLreal;                 // the real margin
  QLabel* Label9;                  // the real margin at load
  QLabel* Label4;                  // the cost without VAT or per unit
  QLabel* LblCostoUnit;            // the net cost per unit
  QLabel* Label3;                  // stored price " <- Ant. -> " stored price 2
  QLabel* LblVar;                  // "Variac. Costo: n %"
  QLabel* Label6;                  // "%" after the discount
  std::array<QLabel*, 3> Label5{};  // 0 "F3", 1 "F4", 2 "P:"
  QGroupBox* SSFrame1;             // "Anterior:"
  std::array<QLabel*, 8> Label7{};  // captions 0 to 3, previous values 4 to 7
  QGroupBox* Frame1;               // the memo
  std::array<QLabel*, 9> LblMem{};  // values 0 to 3, captions 4 to 7, date 8
  std::array<QPushButton*, 5> CMD{};  // "&OK", "Cancelar", "&M", "&C", "&R"
  std::array<QPushButton*, 2> SSCommand1{};  // store and apply the value memory
  QFrame* Graph1;
  std::array<QFrame*, 13> Shape1{};   // bars 1 to 12
  std::array<QLabel*, 13> LblMonth{};  // month letters 1 to 12

  // ---- Window state ---------------------------------------------------------------------
  float LoadedPrice = 0;
  float LoadedCost = 0;
  QString LoadedCostText;
  double PriceSpread = 0;
  double CostVariation = 0;  // tenths of a per cent
  int16_t PriceVariation = 0;
  std::array<double, 13> ChartValues{};
  // The values of the last commit or F3, for F4: box texts 0 to 7 and the supplier.
  static std::array<QString, 9> ValueMemory;

  // ---- Events ---------------------------------------------------------------------------
  void txt_Change(int Index);
  void txt_KeyDown(int Index, int16_t KeyCode);
  void txt_LostFocus(int Index);
  void CMD_Click(int Index);
  void SSCommand1_Click(int Index);
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  // Scales the bars to ChartValues, with room above the largest when `headroom`.
  void DrawChart(bool headroom);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void buildPanels();
  void buildChart();
  void Form_Load();
  void showPrevious();
  void showMemo();
  void loadChart();
  void enterCost();
  void storeMemory();
  void applyMemory();
  void commit();
  void close();
  void setMemo(float cost, float discount, float price, float price2);
  double num(int Index) const;

  PluRecord shown_;  // the article as read at load, with its memo as the memo panel leaves it
  bool memoTouched_ = false;
  bool price2Typed_ = false;  // the user typed into the price 2 box
};
