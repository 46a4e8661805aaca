/*
 * Catches only VbError around an action; any other exception reaches the caller.
 */
#include "core/Trapped.h"

#include "core/VbError.h"

void Trapped(const QString& where, const std::function<void()>& action, int style) {
  try {
    action();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(where), style);
  }
}
