#pragma once
#include <QLineEdit>
#include <QTime>

// A box in which a time of day is typed, shown as "HH:mm". What was typed is read whole
// when the typing ends (Enter or leaving the box): a time of the day is taken; anything
// else is refused with a message, and the box shows its time again.
class TimeBox : public QLineEdit {
  Q_OBJECT

 public:
  explicit TimeBox(QWidget* parent = nullptr);

  QTime time() const { return time_; }
  void setTime(const QTime& time);

 signals:
  void timeChanged(const QTime& time);

 private:
  void takeTyped();

  QTime time_{0, 0};
};
