// The housekeeping timer TmrCnslt: every four seconds for the whole run. Each job of a
// tick runs on its own, so that one that fails does not keep the others (and the reset of
// their counters) from running.
#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <cstdlib>

#include "controls/TimeBox.h"

#include "core/ArticleFile.h"
#include "core/AutoCopy.h"
#include "core/DataControl.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluRecord.h"
#include "core/Settings.h"
#include "core/SideIndexes.h"
#include "core/Sounds.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "daily/Backups.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "office/Alarms.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kOrderTicks = 150;  // about ten minutes
constexpr int16_t kHourTicks = 900;   // about an hour
constexpr int kStartPrograms = 5;

bool isSi(const QString& key, const QString& defaultValue) {
  return MODULE1::GetSett(key, defaultValue) == "Si"_L1;
}

// The index is built record by record, serving events; a tick arriving meanwhile finds it
// still empty and must not start a second build.
void rebuildLongNameIndexWhenEmpty() {
  static bool building = false;
  if (!M1.LongNameIndex.isEmpty() || building) return;
  building = true;
  struct Done {
    ~Done() { building = false; }
  } done;
  MODULE1::Build_LongNameIndex();
}

const QDate kNoClose(2000, 1, 1);  // LastZ1Exec's default: no close was ever made

// LastZ1Exec holds "dd/mm/yyyy"; a text that makes no date counts as no close at all.
QDate lastDailyClose() {
  const QString stored = MODULE1::GetSett(u"LastZ1Exec"_s, u"01/01/2000"_s);
  QDate date;
  ResumeNext([&] {
    date = Vb::DateSerial(int(Vb::Val(Vb::Right(stored, 4))), int(Vb::Val(Vb::Mid(stored, 4, 2))),
                          int(Vb::Val(Vb::Left(stored, 2))));
  });
  return date.isValid() ? date : kNoClose;
}

// Whether the document register `tape` holds a sale made before today. A register that
// cannot be read shows none.
bool soldBeforeToday(const QString& tape) {
  bool sold = false;
  ResumeNext([&] {
    sold = !Database(tape, SaleRecords::kCintaTestigoSchema)
                .Select(u"SELECT 1 FROM ListaDocs WHERE Fecha < ? AND Cajero <> 'Inf:Z1' LIMIT 1"_s,
                        {SaleRecords::DateValue(Clock::Today())})
                .isEmpty();
  });
  return sold;
}

// A till that has never closed a day has a day to close only when that day holds a sale
// made before today: a new till's first day, its first sales included, misses nothing.
bool hasADayToClose(const QString& tape) {
  if (lastDailyClose() != kNoClose) return true;
  const bool daySold = M1.DiarioRec.Comprobantes > 0 || M1.DiarioRec.GranTotal != Vb::Currency{};
  return daySold && soldBeforeToday(tape);
}

QString nowText() { return Vb::Format(Clock::Now(), u"dd/mm/yyyy hh:nn:ss"_s); }

// The calendar days of each minimum-stock mode; other modes have no period.
int stockPeriod(int16_t mode) {
  switch (mode) {
    case 1: return 1;
    case 2: return 7;
    case 3: return 15;
    case 4: return 30;
    default: return -1;
  }
}

// The minimum stock of an article whose period has ended becomes what it sold in it.
bool renewMinimumStock(PluRecord& article) {
  const int period = stockPeriod(article.ModoStockMin);
  if (article.ModoStockMin <= 0 || period < 0) return false;
  const QDate begun = Vb::FromOADate(article.FechaStockMin).date();
  if (std::abs(begun.daysTo(Clock::Today())) <= period) return false;
  article.StockMin = article.VendidasPeriodo > 1 ? article.VendidasPeriodo : 1.0f;
  article.FechaStockMin = Vb::ToOADate(Clock::Now());
  article.VendidasPeriodo = 0;
  return true;
}

// Day of the month + month / 100, compared to the hundredth.
double todaysStamp() { return Clock::Today().day() + Clock::Today().month() / 100.0; }
bool sameStamp(double a, double b) { return qRound(a * 100) == qRound(b * 100); }

}  // namespace

void FrmMain::TmrCnslt_Timer() {
  ResumeNext([this] { reminderStep(); });
  ResumeNext([this] { startProgramsStep(); });
  ResumeNext([this] { showDateAndClock(); });
  ResumeNext([this] { pendingOrdersStep(); });
  ++HourTicks;
  ResumeNext([this] { minimumStockUpdate(); });
  ResumeNext([this] { hourlyPass(); });
  ResumeNext([this] { clockAlarms(); });
  ResumeNext([this] { postPendingClose(); });
}

// Once per run, at the first tick without a sale: the reminder of a daily close missed
// on the station's own fiscal printer, at most once a day across runs.
void FrmMain::reminderStep() {
  if (ReminderDone || SaleInProgress()) return;
  const QDate today = Clock::Today();
  const QString todayMmdd = Vb::Format(today, u"mmdd"_s);
  if (lastDailyClose().daysTo(today) > 1 && FS.PrinterKind[1] == 0 && FS.PrinterKind[0] >= 0 &&
      MODULE1::GetSett(u"AdvFaltaZ1Showed"_s, u"0000"_s) != todayMmdd && SalesWindowActive() &&
      hasADayToClose(SaleRecords::BoundOr(*DataZ1b, SaleRecords::CintaTestigoPath()))) {
    TmrCnslt->stop();
    const QString text = u"Información: No se ha ejecutado el resúmen Z1 correspondiente al día de ayer "_s +
                         MODULE1::DateTextShort(today.addDays(-1)) + u'.';
    while (Prompt::MsgBox(text, vbExclamation | vbOKCancel | vbDefaultButton2) != vbOK) MODULE1::Play_Sound(1);
    TmrCnslt->start();
    MODULE1::Play_Sound(0);
    MODULE1::SaveSett(u"AdvFaltaZ1Showed"_s, todayMmdd);
  }
  ResumeNext(rebuildLongNameIndexWhenEmpty);
  ReminderDone = true;
}

// Once per run: the shop's own programs (StartProg1..5), unless a window of theirs
// (StartProgCaption1..5) is already open. A program that fails to start is passed over.
void FrmMain::startProgramsStep() {
  if (StartProgsDone || SaleInProgress()) return;
  for (int n = 1; n <= kStartPrograms; ++n) {
    const QString program = MODULE1::GetSett(u"StartProg"_s + QString::number(n), QString());
    if (program.isEmpty()) continue;
    if (MODULE1::FindWindowLike(MODULE1::GetSett(u"StartProgCaption"_s + QString::number(n), QString()))) continue;
    ResumeNext([&] { CommandLine::StartMinimized(program); });
    KeyHold::BroughtForward(*this);
  }
  StartProgsDone = true;
}

void FrmMain::showDateAndClock() {
  Lbl[2]->setText(MODULE1::DateText(Clock::Today()));
  if (Linea == 1 && ClockOnDisplay) SetCaption(LblTotal, Vb::Format(Clock::Now(), u"hh:mm"_s));
}

// About every ten minutes the pending order notes come forward while the till is idle,
// and the long-name index is rebuilt when another station's change emptied it; until the
// notes can be shown the counter stays past its mark, so the checks repeat at every tick.
void FrmMain::pendingOrdersStep() {
  ++OrderTicks;
  if (OrderTicks <= kOrderTicks) return;
  if (!IconPedido->isHidden() && Linea == 1 && isActiveWindow() && !SaleInProgress()) {
    IconPedido_Click();
    MODULE1::Play_Sound(0);
    OrderTicks = 0;
  }
  rebuildLongNameIndexWhenEmpty();
}

// Once a day on the master: the minimum stock of each article whose period (by its
// mode) has ended becomes what it sold in the period, and a new period starts.
void FrmMain::minimumStockUpdate() {
  if (SaleInProgress() || M1.StationMode != 1) return;
  const QString stored = MODULE1::GetSett(u"CheckAutoStockDone"_s, QString());
  const QDate done = QDate::fromString(Vb::Left(stored, 10), u"dd/MM/yyyy"_s);
  // A new installation (or a value that makes no date) starts counting today; the first
  // update comes on the next day.
  if (!done.isValid()) {
    MODULE1::SaveSett(u"CheckAutoStockDone"_s, nowText());
    return;
  }
  if (done.day() == Clock::Today().day()) return;
  RecordFile& articles = OpenFiles::Get(MODULE1::kPluFile);
  const int16_t next = MODULE1::PluCount();
  for (int r = 2; r < next; ++r) {
    PluRecord article = PluRecord::FromBytes(articles.Get(r));
    if (renewMinimumStock(article)) articles.Put(r, article.ToBytes());
  }
  MODULE1::SaveSett(u"CheckAutoStockDone"_s, nowText());
}

// The clock window's digital time, also while it is hidden, and its alarms that have
// fallen due, in their order: a hidden clock window shows itself to raise one.
void FrmMain::clockAlarms() {
  FrmClock& clock = FrmClock::Instance();
  const QTime now = Clock::Now().time();
  clock.Label1->setText(now.toString(u"HH:mm:ss"_s));
  for (int n = 0; n < Alarms::kAlarms; ++n) {
    if (!Alarms::Due(clock.Check1[n]->isChecked(), clock.Check1[n + 3]->isChecked(), clock.TimeP[n]->time(), now))
      continue;
    M1.DialogResult = static_cast<int16_t>(n);
    if (clock.isVisible())
      clock.Form_Activate();
    else
      Modal::ShowModal(&clock);
  }
}

// About every hour: the warnings and copies of the hour. Each runs on its own.
void FrmMain::hourlyPass() {
  if (HourTicks <= kHourTicks) return;
  ResumeNext([this] { lowBalanceWarning(); });
  if (M1.StationMode == 2) ResumeNext([this] { BackUpFilesFromMaster(false); });
  ResumeNext([this] { hourlyArticleCopy(); });
  if (IconMemo->isVisibleTo(this) && Linea == 1 && SalesWindowActive()) {
    MODULE1::Play_Sound(1);
    ResumeNext([this] { IconMemo_Click(); });
  }
  if (isSi(u"CopyToDiskSelectedAuto"_s, u"No"_s) && !SaleInProgress() && Linea == 1 &&
      Vb::Val(MODULE1::GetSett(u"CopyToDiskSelectedAutoMode"_s, 2)) == 2)
    ResumeNext([] { MODULE1::AutoCopyToDisk(true); });
  HourTicks = 0;
}

// The automatic debits are short of balance: asked once an hour until the user says
// not to remind it again today. The counter is reset first, so that the ticks arriving
// while the question waits do not ask again.
void FrmMain::lowBalanceWarning() {
  const double today = todaysStamp();
  if (Linea != 1 || !IconDebito->isVisibleTo(this) || sameStamp(today, Vb::Val(MODULE1::GetSett(u"DebAuto"_s, 1.01))) ||
      !SalesWindowActive())
    return;
  MODULE1::Play_Sound(1);
  HourTicks = 0;
  const int answer =
      Prompt::MsgBox(u"ATENCION: El Saldo actual de la cuenta de Débito Automático es insuficiente.\nSeguir "
                     u"recordándolo más tarde?"_s,
                     vbExclamation | vbYesNo);
  if (answer == vbNo) MODULE1::SaveSett(u"DebAuto"_s, Vb::Format(today, QString()));
}

// A master or stand-alone station copies its article file every hour; a slave, whose
// article file is the master's, once per run.
void FrmMain::hourlyArticleCopy() {
  if (M1.StationMode == 2 && SlaveHourlyCopyDone) return;
  Backups::CopyArticleFileHourly();
  if (M1.StationMode == 2) SlaveHourlyCopyDone = true;
}
