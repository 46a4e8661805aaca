#pragma once
#include <QDialog>

#include "controls/ProgressBar.h"

class QTimer;

// The busy window "Espere por favor...": a progress bar shown by long operations. Callers
// set Bar->setValue(0), show it, raise it, set Bar->setMax(steps), set the value after
// each step and hide it at the end (it stays loaded). Left visible with its bar still for
// more than 300 seconds, it unloads itself.
class FrmBusy : public QDialog {
  Q_OBJECT

 public:
  explicit FrmBusy(QWidget* parent = nullptr);

  // The busy window, loaded on first use.
  static FrmBusy& Instance();

  // The busy window over a long operation of the base (core/LayerHooks): the bar from 0
  // to `max`, the window shown and raised only when `shown`; the bar's progress; the
  // end, which hides the window.
  static void Start(int max, bool shown);
  static void Progress(int value);
  static void End();

  Vendal::Bar* Bar;
  QTimer* Timer1;

  void Bar_Change();
  void Timer1_Timer();

 private:
  float lastChange_ = 0;  // time of day of the bar's last change, in seconds
};
