#pragma once
#include <QDialog>
#include <cstdint>

class DataControl;
class FlexGrid;
class QPushButton;
class QTabBar;

// "Reporte de Actividades Generales": the activity log one event type per tab, newest
// rows in view, and the export of the rows shown to "Actividades.txt", opened in the
// desktop's text viewer. It only reads the log. Created with new and shown modally.
class FrmBksp : public QDialog {
  Q_OBJECT

 public:
  explicit FrmBksp(QWidget* parent = nullptr);

  QTabBar* SSTab1;
  FlexGrid* Grd;
  QPushButton* Command1;  // "Exportar"
  DataControl* Data1;

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void SSTab1_Click(int tab);
  void Command1_Click();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  void showType(int type);
  void setWidths(bool generalTab);
  void selectNewest();
  int dateColumn_ = 0;
  int activityColumn_ = 1;
  bool activated_ = false;
};
