#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "core/PluRecord.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Modificación de Stock": the stock data of the catalogue's selected article (stock in
// hand, directly or by packs, minimum stock and its automatic mode, units per pack for
// stock, the units-sold count and the sales-history switch). Made anew for each opening.
// OK reads the article again and writes only these fields, so that what other stations
// or this one wrote meanwhile (units sold, last sale) is kept; Cancel writes nothing.
class FrmStock : public QDialog {
  Q_OBJECT

 public:
  explicit FrmStock(QWidget* parent = nullptr);

  std::array<QLabel*, 8> Lbl{};  // captions: 0 "PLU #:", 1 "Stock Mínimo:", 2 "Unidades por Caja:",
                                 // 3 "Unidades Vendidas:", 4 "Unid. Vendidas Hoy:", 6 "Stock Actual:", 7 "Incremento:"
  QLabel* Label1;    // the code
  QLabel* Label9;    // "Creado el: ..."
  QLabel* LBLlarga;  // the long description
  QLabel* Label2;    // "Ultima modif. de Stock: ..."
  QLabel* Label5;    // units sold
  QLabel* Label8;    // "desde el ..."
  QLabel* Label7;    // units sold today
  QLabel* Label6;    // "Ult. Venta: ..."
  QLabel* Label3;    // "(Anterior: ...)"
  QLabel* Label4;    // "x" and the units per pack of an increment
  std::array<QLineEdit*, 4> txt{};  // 0 minimum stock, 1 stock, 2 increment in packs, 3 units per pack
  QGroupBox* SSFrame1;
  QComboBox* Combo1;  // the automatic minimum-stock mode, by list index
  std::array<QPushButton*, 3> CMD{};  // 0 "&OK", 1 "Cancelar", 2 "&Reset"
  QCheckBox* Chk;     // "Registrar ventas de este PLU."

  void txt_KeyDown(int Index, int16_t KeyCode);
  void CMD_Click(int Index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void buildControls();
  void Form_Load();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void commit();
  void close();

  PluRecord shown_;                // the article as read at opening
  bool found_ = false;             // whether the catalogue's line named an article
  int16_t packUnits_ = 1;          // the multiplier of an increment, as read at opening
  std::optional<double> resetAt_;  // a units-sold reset, not yet written
};
