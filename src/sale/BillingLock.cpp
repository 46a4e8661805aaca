/*
 * Tells when a sale left idle must be locked, runs the lock window over it, and counts the live
 * holds so that several can overlap.
 */
#include "sale/BillingLock.h"

#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "sale/FrmBloq.h"
#include "sale/SaleEntry.h"

namespace BillingLock {

namespace {
int holds = 0;
}

bool Abandoned(const FrmMain& main) {
  // Linea is the next free row, so 1 means an empty receipt.
  return Vb::Val(main.TimeAbandonMode) == 2 && main.Linea > 1 &&
         SaleEntry::IdleSeconds(main) > main.TimeAbandonPreset;
}

void Lock(FrmMain& main, int16_t code) {
  // The same variable carries the code in and the answer out: unless it is set to 0 meanwhile, the
  // non-zero code itself voids the receipt.
  M1.DialogResult = code;
  {
    // The block ends the hold before the voiding below.
    const Hold hold;
    auto* lock = new FrmBloq(&main);
    Modal::ShowModal(lock);
    WindowRegistry::Unload(lock);
  }
  if (M1.DialogResult != 0) main.Anular(0);
}

Hold::Hold() { ++holds; }
Hold::~Hold() { --holds; }
bool Held() { return holds > 0; }

}  // namespace BillingLock
