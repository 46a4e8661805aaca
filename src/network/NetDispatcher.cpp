#include "network/NetDispatcher.h"

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <iterator>

#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/DayTotalsFile.h"
#include "core/ErrorLog.h"
#include "windows/FrmSystemBloq.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "network/FrmChat.h"
#include "network/FrmNetMon.h"
#include "platform/Clock.h"
#include "platform/Notice.h"
#include "platform/SystemTime.h"
#include "platform/WindowRegistry.h"

namespace {

// Slaves: every station whose role is not 1; RemoteControl: those of them that let the
// master control them (PermitirControlRemoto).
enum class Receivers { Every, Slaves, RemoteControl, Master };
enum class Relay { Never, Always, UnlessHere, ToAll };

using Action = void (*)(FrmMain& main, int index, const NetCommand& command);

using Condition = bool (*)(const FrmMain& main);

struct Word {
  const char* word;
  Receivers receivers;
  bool addressed;  // the parameter names the one station that acts on it
  Relay relay;
  Action action;   // none: nothing to do on this station
  Condition when = nullptr;  // what else the station must be showing to act
};

const QString kDebtBook = QStringLiteral("Libro de Deudas.mdb");

void showLockNotice(FrmMain& main) {
  QWidget* notice = WindowRegistry::Find("FrmSystemBloq");
  if (!notice) notice = new FrmSystemBloq(&main);
  notice->show();
}

// A memo is announced only to a cashier looking at the sales window; otherwise the memo
// list opens by itself at the next start.
bool salesWindowActive(const FrmMain& main) { return main.SalesWindowActive(); }

void showMemos(FrmMain& main, int, const NetCommand&) { main.mnuMemo_Click(0); }

void fillCalendars(FrmMain& main, int, const NetCommand&) { main.Fill_Calend(); }

void echoAnswered(FrmMain&, int, const NetCommand&) { FrmNetMon::EchoAnswered(); }

void chatCalled(FrmMain&, int, const NetCommand&) { FrmChat::Called(); }

void applyListChange(FrmMain& main, int, const NetCommand& command) { main.ApplyListChange(command.Param); }

// A catalogue not loaded yet has no marks to show: its first build reads them all.
void blinkCatalogueLed(FrmMain&, int, const NetCommand&) {
  if (auto* catalogue = qobject_cast<FrmBusq*>(WindowRegistry::Find("FrmBusq"))) catalogue->BlinkLedRefresh = true;
}

void reloadLists(FrmMain& main, int, const NetCommand&) { main.Load_List(1); }

// The master's remote daily close: unattended, its report closes itself.
void runDailyClose(FrmMain& main, int, const NetCommand&) {
  M1.ParamStr.clear();
  MODULE1::Play_Sound(4);
  M1.DialogResult = -1;
  main.Z1();
}

void exportSettings(FrmMain&, int, const NetCommand&) { Module2::Export_Settings(); }

void importSettings(FrmMain& main, int, const NetCommand&) {
  showLockNotice(main);
  Module2::Import_Settings();
}

void reloadCodeIndex(FrmMain&, int, const NetCommand&) {
  MODULE1::SetCodeIndex(TextFile::ReadFirstLine(MODULE1::CodeIndexPath()));
}

void copyDebtBook(FrmMain&, int, const NetCommand&) {
  if (M1.StationMode == 2 && M1.CentralFiles[1] == QLatin1String("Si"))
    MODULE1::CopyFileTo(M1.MasterPath + kDebtBook, M1.DataPath + kDebtBook);
}

void answerEcho(FrmMain& main, int, const NetCommand& command) {
  main.CommandToNet(QStringLiteral("EchoAnsw"), command.Sender);
}

// Only a whole number a receipt can carry is taken: a damaged record never renumbers the
// station's receipts.
bool isReceiptNumber(const QString& param) {
  if (!Vb::IsNumeric(param)) return false;
  const double number = Vb::Val(param);
  return number >= 0 && number <= DiarioRecord::kLastReceiptNumber && number == static_cast<int32_t>(number);
}

// Stations that share the receipt numbers take the one announced when it is ahead of
// their own: a number is never given to two sales, so an older number (a station that
// restarted with an earlier day's file) never takes the count back. The day's totals are
// written back in any case.
void takeReceiptNumber(FrmMain& main, int, const NetCommand& command) {
  if (M1.SyncReceiptNo == QLatin1String("Si") && isReceiptNumber(command.Param) &&
      DayTotalsFile::RaiseReceiptNumber(static_cast<int32_t>(Vb::Val(command.Param)))) {
    main.Lbl[1]->setText(QStringLiteral("Tkt.# ") +
                         Vb::Format(M1.DiarioRec.NumeroComprobante, QStringLiteral("00000000")));
  }
  DayTotalsFile::Save();
}

void markArticleFileChanged(FrmMain&, int, const NetCommand&) { M1.PluChanged = true; }

void dropLongNameIndex(FrmMain&, int, const NetCommand&) { M1.LongNameIndex.clear(); }

void updateProgram(FrmMain& main, int, const NetCommand&) { main.mnuTools_Click(1); }

void closeProgram(FrmMain& main, int, const NetCommand&) { main.MnuFile_Click(13); }

void closeSystem(FrmMain& main, int, const NetCommand&) { main.MnuFile_Click(14); }

// A parameter that is no date value leaves the clock alone. The master hands its time
// over at every sync, often in the middle of a sale: a system that does not let the till
// set the clock is told once a run, without taking the keys from the cashier (or the
// scanner), and logged every time.
void takeMastersTime(FrmMain& main, int, const NetCommand& command) {
  if (!Vb::IsNumeric(command.Param)) return;
  if (!SystemTime::Set(Vb::FromOADate(Vb::Val(command.Param)))) {
    const QString refusal = SystemTime::RefusalText();
    qWarning("%s", qUtf8Printable(refusal));
    MODULE1::WriteAppLog(0, QStringLiteral("SincTime ") + QString(refusal).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    static QPointer<FrmMain> told;  // the sales window of the run, once told
    if (told != &main) Notice::Show(refusal, Notice::Cause::Unasked);
    told = &main;
  }
  main.Lbl[2]->setText(MODULE1::DateText(Clock::Today()));
  main.Lbl[0]->setText(Vb::Format(Clock::Now(), QStringLiteral("hh:mm")));
}

void blockStation(FrmMain& main, int, const NetCommand&) {
  OpenFiles::Close(MODULE1::kPluFile);
  showLockNotice(main);
}

void restartStation(FrmMain&, int, const NetCommand&) {
  if (QWidget* notice = WindowRegistry::Find("FrmSystemBloq")) WindowRegistry::Unload(notice);
  MODULE1::Restart_App();
}

// Other stations know a long name only as the record's sender field carried it, cut to
// its width: a station answers to that name as well as to its whole one.
bool isThisStation(const QString& name) {
  return name == M1.StationName || name == M1.StationName.left(NetCommand::kSenderWidth);
}

bool receives(Receivers receivers) {
  const bool master = M1.StationMode == 1;
  switch (receivers) {
    case Receivers::Every: return true;
    case Receivers::Slaves: return !master;
    case Receivers::RemoteControl: return !master && M1.AllowRemoteControl == QLatin1String("Si");
    case Receivers::Master: return master;
  }
  return false;
}

// A reaction that fails here is logged; the record is still relayed to the others.
void act(FrmMain& main, int index, const NetCommand& command, Action action) {
  try {
    action(main, index, command);
  } catch (const Process::ProcessEnded&) {
    throw;
  } catch (const VbError& e) {
    ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("TcpNet_DataArrival ") + command.Word); });
  }
}

}  // namespace

// A link registers once; what it sends as "Register" after that costs nothing.
void NetDispatcher::registerStation(FrmMain& main, int index, const NetCommand& command) {
  bool again = false;
  ResumeNext([&] { again = !main.RegisterStation(index, command.Sender); });
  if (again) return;
  main.CommandToNet(QStringLiteral("SincTime"), Vb::ToOADate(Clock::Now()));
  main.CommandToNet(QStringLiteral("IncNumTk"), M1.DiarioRec.NumeroComprobante);
  main.announceStationsSoon();
}

// The sale waits until the receipt on screen is empty.
void NetDispatcher::takeSentSale(FrmMain& main, int, const NetCommand&) {
  main.ReceivedDocPending = true;
  if (main.Linea == 1) main.OpenReceivedDocument();
}

void NetDispatcher::takeStationList(FrmMain& main, int, const NetCommand& command) {
  M1.NetStations.clear();
  for (const QString& name : command.Param.split(QLatin1Char(';')))
    if (!name.isEmpty() && !isThisStation(name) && !M1.NetStations.contains(name)) M1.NetStations.append(name);
  main.RefreshNetMenus();
}

void NetDispatcher::Dispatch(FrmMain& main, int index, const NetCommand& command) {
  using R = Receivers;
  // "NewMail" has no reaction anywhere; it is relayed all the same.
  static const Word words[] = {
      {"SendMemo", R::Every, true, Relay::UnlessHere, showMemos, salesWindowActive},
      {"SettnReq", R::Every, true, Relay::UnlessHere, exportSettings},
      {"SettLoad", R::Every, true, Relay::UnlessHere, importSettings},
      {"IncNumTk", R::Every, false, Relay::Always, takeReceiptNumber},
      {"Calendar", R::Every, false, Relay::Always, fillCalendars},
      {"ModLista", R::Every, false, Relay::Always, applyListChange},
      {"ReloadCB", R::Every, false, Relay::Always, reloadCodeIndex},
      {"DeudModf", R::Every, false, Relay::ToAll, copyDebtBook},
      {"BlinkLed", R::Every, false, Relay::Always, blinkCatalogueLed},
      {"EchoMsg", R::Every, true, Relay::UnlessHere, answerEcho},
      {"EchoAnsw", R::Every, true, Relay::Never, echoAnswered},
      {"NewMail", R::Every, false, Relay::Always, nullptr},
      {"ChatCall", R::Every, false, Relay::Never, chatCalled},
      {"SendTkt", R::Every, true, Relay::UnlessHere, takeSentSale},
      {"PluDirty", R::Every, false, Relay::Always, markArticleFileChanged},
      {"ClrLNStr", R::Every, false, Relay::Always, dropLongNameIndex},
      {"ExecZ1", R::RemoteControl, false, Relay::Never, runDailyClose},
      {"ListRefr", R::RemoteControl, false, Relay::Never, reloadLists},
      {"CloseVdl", R::RemoteControl, false, Relay::Never, closeProgram},
      {"CloseSys", R::RemoteControl, false, Relay::Never, closeSystem},
      {"UpdatExe", R::Slaves, false, Relay::Never, updateProgram},
      {"SincTime", R::Slaves, false, Relay::Never, takeMastersTime},
      {"BlockSlv", R::Slaves, false, Relay::Never, blockStation},
      {"RestartV", R::Slaves, false, Relay::Never, restartStation},
      {"NewNetCl", R::Slaves, false, Relay::Never, takeStationList},
      {"Register", R::Master, false, Relay::Never, registerStation},
  };
  const auto* word = std::find_if(std::begin(words), std::end(words),
                                  [&](const Word& w) { return command.Word == QLatin1String(w.word); });
  if (word == std::end(words)) return;
  const bool master = M1.StationMode == 1;
  if (!receives(word->receivers)) return;

  const bool here = (!word->addressed || isThisStation(command.Param)) && (!word->when || word->when(main));
  if (here && word->action) act(main, index, command, word->action);
  if (!master) return;
  switch (word->relay) {
    case Relay::Always: main.CommandToNet(command.Word, command.Param, command.Sender); return;
    case Relay::UnlessHere:
      if (!here) main.CommandToNet(command.Word, command.Param, command.Sender);
      return;
    case Relay::ToAll: main.CommandToNet(command.Word, command.Param); return;
    case Relay::Never: return;
  }
}
