// The sales window's way into the debt book.
#include "core/Sounds.h"
#include "customers/FrmDeudas.h"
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
}
