#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QFrame;
namespace Vendal {
class SimpleButton;
}

// The soft department pad: 24 keys in two columns of twelve, one per department 1 to 24,
// chosen with the arrow keys. Enter or Space answers the key's index (0 to 23) in
// M1.DialogResult, Esc answers -1. Hidden, never unloaded, after a choice: it keeps its
// selection and the captions read when it was first loaded.
class FrmVKeyb : public QDialog {
  Q_OBJECT

 public:
  explicit FrmVKeyb(QWidget* parent = nullptr);
  // The pad of this run, loaded on first use.
  static FrmVKeyb& Instance();

  std::array<Vendal::SimpleButton*, 24> key{};
  QFrame* Shape1;  // frames the selected key

  void Form_KeyDown(int16_t KeyCode, int16_t Shift);
  int16_t SelectedColumn() const { return column_; }
  int16_t SelectedRow() const { return row_; }

 private:
  void placeSelection();

  int16_t column_ = 0;
  int16_t row_ = 0;
};
