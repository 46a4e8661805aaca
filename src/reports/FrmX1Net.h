#pragma once
#include <QDialog>
#include <QStringList>
#include <cstdint>

class FlexGrid;
class QFrame;
class QLabel;

// "Vendal - Informe X Global de Puntos de Venta": the day so far of every station of the
// network side by side, read once at load from each station's Diario.dbe through its
// share, with a total column. Loading it shows it, not modally; closing it unloads it.
class FrmX1Net : public QDialog {
  Q_OBJECT

 public:
  explicit FrmX1Net(QWidget* parent = nullptr);
  ~FrmX1Net() override;

  FlexGrid* Grd2;  // the summary; column 0 the row labels
  FlexGrid* Grd1;  // by department; column 0 the department labels
  QLabel* SSP;     // names the file being opened while the stations are read
  QFrame* Shape1;
  QLabel* Image1;
  int TotalCol = 0;  // Grd1's amount total column

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void Load_Machine(const QStringList& names);
  void unload();

  bool unloading_ = false;
};
