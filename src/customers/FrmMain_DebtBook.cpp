// The sales window's way into the debt book.
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "customers/FrmDeudas.h"
#include "customers/FrmDeudas2.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/RestrictedFunction.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int16_t kDebtBookFunction = 1;

}  // namespace

void FrmMain::mnuVerDeudas_Click() {
  if (!RestrictedFunction::Granted(kDebtBookFunction)) return;
  MODULE1::Play_Sound(0);
  auto* book = new FrmDeudas(this);
  Modal::ShowModal(book);
  WindowRegistry::Unload(book);
  // The picker leaves -3 for every account, 0 for the free names or an account.
  const int chosen = M1.paramDeudas.toInt();
  if (chosen != -3 && chosen < 0) return;
  MODULE1::Play_Sound(0);
  setCursor(Qt::WaitCursor);
  auto* statement = new FrmDeudas2(this);
  Modal::ShowModal(statement);
  WindowRegistry::Unload(statement);
  unsetCursor();
}
