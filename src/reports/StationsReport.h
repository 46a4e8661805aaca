#pragma once
#include <QDialog>
#include <cstdint>

class FlexGrid;
class QFrame;
class QLabel;

// What the two windows of the stations side by side (the global X and the global Z) share:
// shown without being modal, unloaded by Esc or by closing, the department grid taking
// the focus whenever the window is activated, the texture painted at every size.
class StationsReport : public QDialog {
  Q_OBJECT

 public:
  FlexGrid* Grd2 = nullptr;  // the summary; column 0 the row labels
  FlexGrid* Grd1 = nullptr;  // by department; column 0 the department labels
  QLabel* SSP = nullptr;     // names the file being opened while the stations are read
  QFrame* Shape1 = nullptr;
  QLabel* Image1 = nullptr;
  int TotalCol = 0;  // Grd1's amount total column

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  explicit StationsReport(QWidget* parent);
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void unload();

 private:
  bool unloading_ = false;
};
