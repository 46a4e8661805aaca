#pragma once
#include <QDialog>
#include <cstdint>

class QLabel;

// The total confirmation of a large receipt: the cashier types the total again on the
// numeric keypad (a digit of the main keys, as a barcode reader types them, empties the
// amount). Enter with the right amount leaves 0 in M1.DialogResult, Esc leaves 2 and the
// receipt is voided by the close. Hidden, never unloaded, after use.
class FrmConf : public QDialog {
  Q_OBJECT

 public:
  explicit FrmConf(QWidget* parent = nullptr);
  // The dialog of this run, loaded on first use.
  static FrmConf& Instance();

  QLabel* Label1;    // the prompt with the total
  QLabel* LblIntro;  // the amount typed so far
  QLabel* Label2;

  // Every showing starts from an empty amount and the total of the receipt being closed.
  void Form_Activate();
  void Form_KeyDown(int16_t KeyCode, int16_t Shift);
  // The dialog has no close box; any other way out cancels, as Esc does.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clearAmount();
  bool amountMatches() const;

  bool PointTyped = false;
  QString totalText_;  // the total as the prompt shows it
};
