/*
 * Hands the function number to the modal code window through M1.DialogResult and reads its answer
 * back from M1.AccessGranted, skipping both for "Libre".
 */
#include "mainwindow/RestrictedFunction.h"

#include "windows/FrmCode.h"
#include "core/Module1State.h"
#include "platform/Modal.h"

namespace RestrictedFunction {

bool Granted(int16_t n) {
  if (M1.AccessRoles.at(n) == QLatin1String("Libre")) return true;
  M1.DialogResult = n;
  Modal::ShowModal(new FrmCode);  // it unloads itself
  return !(M1.AccessGranted == QStringLiteral("No"));
}

}  // namespace RestrictedFunction
