// The key timer: its first tick, a second after the load, does the start-up work left
// for when the window is on screen (the first landscape picture, the calendars, the
// catalogue lists, then the automatic debits due); every tick lets the next key beep sound.
#include <QTimer>

#include "books/AutoDebits.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"
#include "printing/FrmPriceLU.h"

void FrmMain::TmrKey_Timer() {
  if (!StartupDone) {
    // Marked first: the catalogue build serves events, and a key beep's tick arriving
    // meanwhile must not start the build again.
    StartupDone = true;
    DisplayImage();
    BlendCounter = 200;  // the first picture comes in at the fade's first step
    ResumeNext([this] { Fill_Calend(); });
    if (M1.PriceLookUpMode != QLatin1String("Si")) {
      ResumeNext([this] { Load_List(0); });
      ResumeNext(MODULE1::Check_AutoDebits);
    } else {
      unsetCursor();  // the load left the hourglass for this work to end
      ResumeNext(FrmPriceLU::ShowForStyle);  // a price checker's screen instead of the catalogue
    }
  }
  M1.BeepPending = true;
  TmrKey->stop();
}

void FrmMain::StartupWorkNow() {
  if (!StartupDone) TmrKey_Timer();
}
