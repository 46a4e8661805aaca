#pragma once
#include <QDialog>
#include <array>

class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;

// "Recordatorios": one day (M1.CalendarDate) with its reminders. The user moves from
// day to day, adds a reminder (Ctrl+N, with FrmReminder2), deletes the selected one
// (Ctrl+Del) and switches the reminders' signal (M1.RemindersOn). Every change fills the
// sales window's calendars again; closing tells the other stations ("Calendar").
class FrmReminder : public QDialog {
  Q_OBJECT

 public:
  explicit FrmReminder(QWidget* parent = nullptr);

  static constexpr int kRows = 20;

  QFrame* Picture1;                  // the day card
  QLabel* Label1;                    // the day number
  QLabel* Label2;                    // the weekday
  std::array<QLabel*, 2> Label3{};   // the month, and its shadow
  std::array<QLabel*, 2> Label4{};   // the year, and its shadow
  QCalendarWidget* Calendar1;
  std::array<QPushButton*, 4> Command1{};  // month on, month back, day back, day on
  QCheckBox* chk;                    // reminders signalled
  QFrame* Shape1;
  // 20 rows: 0 the number, 1 the text, 2 (hidden) the Index, 3 (hidden) the description.
  QTableWidget* Grd;
  QStatusBar* StatusBar1;
  std::array<QLabel*, 2> Panels{};   // the status bar's two panels

  // The first activation after opening on a day without reminders asks for a new one.
  void Form_Activate();
  // Shift 2 (Ctrl alone) steps a year or a week, any other a month or a day.
  void Command1_MouseUp(int Index, int16_t Shift);
  void Calendar1_DateClick(const QDate& day);
  void chk_Click();
  void AddReminder();     // Ctrl+N
  void DeleteReminder();  // Ctrl+Del

 protected:
  // Esc, or any other way of cancelling the dialog.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  void buildDayCard();
  void buildGrid();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void showDay();
  void reloadDay();
  void Grd_RowColChange();
  void fillCalendars();
  int count_ = 0;          // reminders on the day shown
  bool activated_ = false;  // activated since it was opened
  bool unloaded_ = false;
};
