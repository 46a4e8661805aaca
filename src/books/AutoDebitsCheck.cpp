// The automatic-debit check as the sales window runs it: at start-up and after the
// assistant closes.
#include "books/AutoDebits.h"
#include <QLabel>

#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/WindowRegistry.h"

namespace MODULE1 {

void Check_AutoDebits() {
  const AutoDebits::CheckResult result = AutoDebits::BookDue(Clock::Today());
  if (auto* main = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain")))
    main->IconDebito->setVisible(result.shortOfBalance);
}

}  // namespace MODULE1
