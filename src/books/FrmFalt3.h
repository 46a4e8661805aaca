#pragma once
#include <QDialog>
#include <cstdint>

class FlexGrid;
class FrmFalt;

// The choice of a supplier list of the shortage book, shown by the quick entry beneath
// it: Enter takes the selected list, Esc none (FrmFalt.paramFrmFalt3 -1); Ctrl+N adds a
// list and Ctrl+Del deletes the selected one, whose rows stay in the book.
class FrmFalt3 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmFalt3(FrmFalt& entry);

  FlexGrid* Grd;  // Descripción, Id (not shown)

  void Grd_KeyDown(int16_t& KeyCode, int16_t Shift);
  // The grid's current row (1 the first list; 0 with none).
  int Row() const;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fill();
  void newList();
  void deleteList();
  void choose();
  void leave();
  FrmFalt& entry_;
  bool answered_ = false;
  bool unloaded_ = false;
};
