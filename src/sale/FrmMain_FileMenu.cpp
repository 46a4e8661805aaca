// The file menu of the sales window.
#include "core/Guard.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"

void FrmMain::MnuFile_Click(int Index) {
  switch (Index) {
    case 3: SaveReceipt(); return;
    case 4: OpenSavedReceipt(); return;
    case 5: Reprint_LastTique(); return;
    case 12:
      if (QWidget* catalogue = WindowRegistry::Find("FrmBusq")) catalogue->hide();
      showMinimized();
      return;
    case 14: ShutDownOnExit = true; [[fallthrough]];
    case 13: close(); return;  // the close of the program itself: the exit housekeeping, then the shutdown
    default: return;
  }
}
