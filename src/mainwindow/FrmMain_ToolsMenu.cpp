// The utilities and the station folders of the "&Acceso Directo" menu.
#include <QAction>

#include "core/CompanionPrograms.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Process.h"
#include "platform/Shell.h"

using namespace Qt::StringLiterals;

namespace {

// Most utilities hand the computer over to the program they start: the till ends at once,
// without its exit housekeeping. A program that does not start leaves the till running.
void startAndEnd(const QString& program, const QStringList& arguments = {}) {
  if (CompanionPrograms::Start(program, arguments)) Process::End(0);
}

}  // namespace

void FrmMain::mnuTools_Click(int Index) {
  using namespace CompanionPrograms;
  switch (Index) {
    case 0: Start(kPrintFormatEditor); return;
    case 1:
      if (FS.PrinterKind[1] > 0 && FS.tcpClient) FS.tcpClient->Close();
      startAndEnd(kServiceTool, {u"6"_s});
      return;
    case 2: startAndEnd(kServiceTool, {u"1"_s}); return;
    case 3:
      if (!Start(kServiceTool, {u"4"_s})) return;
      MODULE1::SaveSett(u"LastDateCompactDB"_s, Vb::Format(Clock::Today(), u"dd/mm/yyyy"_s));
      Process::End(0);
    case 4: startAndEnd(kQuickNetworkSetup); return;
    case 8: startAndEnd(kInternetUpdate); return;
    default: return;
  }
}

void FrmMain::mnuExploreIn_Click(int Index) {
  if (Index < 1 || Index >= mnuExploreIn.size()) return;
  Shell::Open(u"\\\\"_s + mnuExploreIn[Index]->text() + u"\\vendal\\"_s);
}
