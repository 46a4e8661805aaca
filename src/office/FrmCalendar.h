#pragma once
#include <QDialog>
#include <array>

class QCalendarWidget;
class QLabel;

// The year calendar: the twelve months of the current year framing the picture of the
// day, over the whole sales area. It changes nothing; Esc, or a click on the picture
// shown whole, closes it.
class FrmCalendar : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCalendar(QWidget* parent = nullptr);

  std::array<QCalendarWidget*, 12> Calendar1{};  // January .. December
  std::array<QLabel*, 12> Image2{};               // the months' names, written upwards
  QLabel* Image1;    // the picture of the day, stretched
  QLabel* Label1;    // the year
  QLabel* Label2;    // its shadow
  QLabel* Picture1;  // the picture at its own size, hidden until Image1 is clicked

  void Image1_Click();
  void Picture1_Click();

 protected:
  // Esc, or any other way of cancelling the dialog.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void unload();
  bool unloaded_ = false;
};
