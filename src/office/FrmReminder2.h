#pragma once
#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;

// "Nuevo Recordatorio": the text of a new reminder for M1.CalendarDate, then how it
// repeats. It answers in M1.ParamStr (the text, its first letter in capitals) and
// M1.DialogResult (0 once, 1 weekly, 2 monthly, 3 yearly; -1 cancelled).
class FrmReminder2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmReminder2(QWidget* parent = nullptr);

  QLabel* Label1;        // "Motivo:"
  QPlainTextEdit* Text1;
  QLabel* Label2;        // "Recordar..."
  QListWidget* List1;    // the four sentences

  // Enter in the text offers the sentences; Enter in the list answers; Esc cancels.
  void Text1_KeyDown(int16_t& KeyCode, int16_t Shift);
  void List1_KeyDown(int16_t& KeyCode, int16_t Shift);

 protected:
  // Esc, or any other way of cancelling the dialog.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void offerSentences();
  void answer(int recurrence);
  bool unloaded_ = false;
};
