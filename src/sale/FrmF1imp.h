#pragma once
#include <QDialog>
#include <cstdint>

class QLabel;
namespace Vendal {
class ComboAuto;
}

// The free description of a line sold on department 1 (F1): a combo box that completes
// what is typed from the words of F1List.dbp. Enter leaves the description, upper case
// and cut to the short-description length, in M1.ParamStr ("ARTS.VARIOS" when nothing was
// typed); Esc leaves M1.ParamStr empty. Hidden, never unloaded, after use: it opens again
// with its list and the text typed the time before.
class FrmF1imp : public QDialog {
  Q_OBJECT

 public:
  explicit FrmF1imp(QWidget* parent = nullptr);
  // The dialog of this run, loaded on first use.
  static FrmF1imp& Instance();

  QLabel* Label1;
  Vendal::ComboAuto* Combo1;

  void Combo1_KeyDown(int16_t& KeyCode, int16_t& Shift);
  // Closing the dialog any other way describes nothing, as Esc does.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadWords();
};
