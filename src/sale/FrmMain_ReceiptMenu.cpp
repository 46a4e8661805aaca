// The receipt menu that pops up on the receipt grid: each item runs the function menu's or
// the file menu's item of the same action, or opens a home delivery or the audit tape.
#include <QPointer>

#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmCintaTest.h"

void FrmMain::mnuFact_Click(int Index) {
  switch (Index) {
    case 0: MnuFunc_Click(18); return;
    case 2: MnuFunc_Click(20); return;
    case 4: MnuFile_Click(3); return;
    case 5: MnuFile_Click(4); return;
    case 9: MnuFile_Click(7); return;
    case 10: {
      MODULE1::Play_Sound(4);
      QPointer<FrmCintaTest> tape = new FrmCintaTest(this);
      Modal::ShowModal(tape);
      if (tape) WindowRegistry::Unload(tape);
      return;
    }
    case 11: OpenHomeDelivery(); return;
    case 13: MnuFile_Click(5); return;
    case 15: MnuFunc_Click(10); return;
    case 16: MnuFunc_Click(11); return;
    default: return;
  }
}
