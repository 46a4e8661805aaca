#pragma once
#include <QFrame>
#include <QString>

class QLabel;
class QToolButton;

// The row navigator of a window bound to a table: buttons to the first, previous, next
// and last row around a caption that shows the position. It only asks for moves; the
// window moves its rows and writes the caption back.
class RowNavigator : public QFrame {
  Q_OBJECT

 public:
  explicit RowNavigator(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const;

  QToolButton* First;
  QToolButton* Previous;
  QToolButton* Next;
  QToolButton* Last;

 signals:
  void firstClicked();
  void previousClicked();
  void nextClicked();
  void lastClicked();

 private:
  QLabel* caption_;
};
