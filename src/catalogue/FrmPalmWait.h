#pragma once
#include <QDialog>
#include <QString>

#include "controls/ProgressBar.h"

class QLabel;
class QPushButton;
class QTimer;

// The wait for the handheld converter's transfer back: a busy window that looks for the
// converter's flag file twice a second and closes when it exists, or when the user
// chooses "Cancelar". Shown modally; Done tells which way it ended.
class FrmPalmWait : public QDialog {
  Q_OBJECT

 public:
  // `flagFile`: the platform path of the file whose existence ends the wait.
  explicit FrmPalmWait(const QString& flagFile, QWidget* parent = nullptr);

  QLabel* Label1;
  Vendal::Bar* Bar;
  QPushButton* cmdCancel;
  QTimer* Timer1;  // 500 ms

  // True once the flag file was found; false when the wait was cancelled.
  bool Done = false;

  void Timer1_Timer();
  void cmdCancel_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QString flagFile_;
};
