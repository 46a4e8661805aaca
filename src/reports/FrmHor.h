#pragma once
#include <QDialog>
#include <cstdint>

class DataControl;
class TextGrid;

// "Listado de Tickets Emitidos": the document register in date order, newest in view; a
// right click on the grid tells the range of document numbers selected, how many
// documents it spans and the sum of their amounts. It only reads the register. Created
// with new and shown without being modal.
class FrmHor : public QDialog {
  Q_OBJECT

 public:
  explicit FrmHor(QWidget* parent = nullptr);

  TextGrid* Grd;
  DataControl* Data1;

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  // The sum of the rows from the selection's anchor to its other end.
  void Grd_RightClick();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Form_Load();
  bool activated_ = false;
};
