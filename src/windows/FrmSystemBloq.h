#pragma once
#include <QDialog>

class Animation;
class QLabel;

// The lock notice: stays above every window while the master changes the price database
// or the configuration, until the network command that restarts the station unloads it.
class FrmSystemBloq : public QDialog {
  Q_OBJECT

 public:
  explicit FrmSystemBloq(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  Animation* Animation1;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
