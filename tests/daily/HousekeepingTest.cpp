// The housekeeping timer's ticks, the key timer's start-up one-shot and the text error
// log, on a loaded sales window. Ticks are called directly and the clock is moved.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <functional>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "fiscal/FiscalState.h"
#include "network/NetDispatcher.h"
#include "platform/Clock.h"
#include "platform/CommandLine.h"
#include "platform/SettingsStore.h"
#include "platform/WindowList.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPriceLU.h"
#include "printing/FrmPriceLU2.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleWindow.h"

namespace {

// Tests run on Monday 4 March 2024 at 10:20, the moment the expected stamps show. Program starts
// and open-window titles come from the two members below, so a tick launches nothing real and sees
// no real desktop.
class Housekeeping : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    set("LastZ1Exec", "03/03/2024");  // yesterday's close was made
    set("AdvFaltaZ1Showed", "0000");   // and its reminder not yet answered today
    // Answering true reports the start as successful. The lambda captures the fixture, which is
    // why TearDown has to take it out again.
    CommandLine::SetRecorder([this](const QString& commandLine) {
      started << commandLine;
      return true;
    });
    // The titles are read at each call, so a test may fill windowTitles after the load and the
    // next tick sees them.
    WindowList::SetSource([this] { return windowTitles; });
  }
  // Both hooks outlive the test and hold a pointer to this fixture. They are cleared before the
  // base class tears the window down; otherwise later code could call into a destroyed object.
  void TearDown() override {
    CommandLine::SetRecorder(nullptr);
    WindowList::SetSource(nullptr);
    SaleWindowTest::TearDown();
  }

  // The clock stays where it is while ticking: passes due after some minutes are counted in ticks,
  // and a test that needs another time moves the clock itself.
  void tick(int times = 1) {
    for (int i = 0; i < times; ++i) main.TmrCnslt_Timer();
  }
  int played(int n) const { return int(sounds.count(M1.DataPath + M1.SoundFiles[n])); }
  static QString local(const QString& relative) { return TestEnvironment::localDataDir() + QLatin1Char('/') + relative; }
  // A file that cannot be opened reads as empty bytes, so a missing copy fails its comparison with
  // the expected text.
  static QByteArray read(const QString& localPath) {
    QFile file(localPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QStringList started;
  QStringList windowTitles;
};

const QString kReminder = QString::fromUtf8(
    "Información: No se ha ejecutado el resúmen Z1 correspondiente al día de ayer 03-Mar-24.");

// The last close is of 2 March, one day short of yesterday, so the reminder is due. The digit
// keyed before the first tick leaves an entry pending, and that holds back the reminder, the start
// programs and the long name index together.
TEST_F(Housekeeping, TheRemindersAndStartProgramsWaitForTheSaleAndRunOnce) {
  set("LastZ1Exec", "02/03/2024");
  set("StartProg1", "c:\\programas\\reloj.exe /min");
  load();
  // The reminder is shown when the sales window is the active one; without this line the second
  // tick could stay silent for the wrong reason.
  QApplication::setActiveWindow(&main);
  keypad("5");
  tick();
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_TRUE(started.isEmpty());
  EXPECT_TRUE(M1.LongNameIndex.isEmpty());

  M1.EntryBuffer.clear();  // the sale is over
  // Two answers are queued for a single tick: Cancel makes the same box come back at once, and OK
  // ends the loop.
  prompts().expectMsgBox(kReminder, vbCancel);
  prompts().expectMsgBox(kReminder, vbOK);
  // The key pressed above may have sounded too, so the test compares against the count taken here
  // instead of an absolute number.
  const int beepsBefore = played(1);
  tick();
  ASSERT_EQ(prompts().shown().size(), 2);
  EXPECT_EQ(prompts().shown()[0].text, kReminder);
  EXPECT_EQ(prompts().shown()[0].style, vbExclamation | vbOKCancel | vbDefaultButton2);
  EXPECT_EQ(played(1), beepsBefore + 1) << "Cancel sounds and asks again";
  // The acknowledgement is kept as month and day: 4 March gives 0304. It names the day of the
  // answer, not the day whose close is lacking.
  EXPECT_EQ(MODULE1::GetSett("AdvFaltaZ1Showed", ""), "0304");
  EXPECT_TRUE(main.TmrCnslt->isActive());
  EXPECT_EQ(started, QStringList{"c:\\programas\\reloj.exe /min"});
  EXPECT_FALSE(M1.LongNameIndex.isEmpty());

  tick(3);
  EXPECT_EQ(prompts().shown().size(), 2);
  EXPECT_EQ(started.size(), 1);
}

// The name becomes the suffix of the test's name, so it must be letters and digits without blanks.
// The function changes one condition of a state in which the reminder would be due.
struct QuietCase {
  const char* name;
  std::function<void(FrmMain&)> arrange;
};

class NoReminder : public Housekeeping, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(NoReminder, IsShown) {
  set("LastZ1Exec", "02/03/2024");
  load();
  QApplication::setActiveWindow(&main);
  // The change is made after the load and the activation, so that neither of them can overwrite
  // it.
  GetParam().arrange(main);
  tick();
  EXPECT_TRUE(prompts().shown().isEmpty());
  // An absent reminder alone would prove little, as a tick held back by a sale shows none either.
  // The filled index tells the two apart.
  EXPECT_FALSE(M1.LongNameIndex.isEmpty()) << "the step has run";
}

INSTANTIATE_TEST_SUITE_P(
    Reminder, NoReminder,
    ::testing::Values(QuietCase{"CloseMadeYesterday", [](FrmMain&) { MODULE1::SaveSett("LastZ1Exec", "03/03/2024"); }},
                      QuietCase{"SharedPrinter", [](FrmMain&) { FS.PrinterKind[1] = 1; }},
                      QuietCase{"NoPrinter", [](FrmMain&) { FS.PrinterKind[0] = -1; }},
                      QuietCase{"AcknowledgedToday", [](FrmMain&) { MODULE1::SaveSett("AdvFaltaZ1Showed", "0304"); }},
                      QuietCase{"AnotherWindowActive",
                                [](FrmMain& main) {
                                  // The Qt::Window flag makes it a top-level window that can take
                                  // the activation, while main stays its parent and deletes it.
                                  auto* other = new QWidget(&main, Qt::Window);
                                  other->show();
                                  QApplication::setActiveWindow(other);
                                }}),
    [](const ::testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

// A till that never made a daily close, as on a new data folder, selling on its fiscal
// printer. The housekeeping timer is stopped: its ticks are given by hand, the clock
// moved four seconds between them.
class NeverClosed : public SaleCloseTest {
 protected:
  // LastZ1Exec is left unset here, unlike in Housekeeping: a till without any recorded close is
  // what these tests are about.
  void SetUp() override {
    SaleCloseTest::SetUp();
    set("AdvFaltaZ1Showed", "0000");
  }
  void start() {
    loadFiscal();
    main.TmrCnslt->stop();
  }
  // A failed ASSERT leaves this helper but not the test that called it, so the test's later checks
  // still run and may fail as a consequence.
  void sellAndClose() {
    sellOnDepartment("500");
    tenderWith(0);
    closeWith();
    ASSERT_EQ(main.Linea, 1) << "the sale is closed";
  }
  // Fifteen ticks of 4000 ms make 60 seconds. Each tick comes before its advance, so the first
  // runs at the current time and the last 56 seconds later.
  void aMinuteOfTicks() {
    QApplication::setActiveWindow(&main);
    for (int i = 0; i < 15; ++i) {
      main.TmrCnslt_Timer();
      Clock::Advance(4000);
    }
  }
};

TEST_F(NeverClosed, TheFirstSaleOfANewTillBringsNoReminder) {
  start();
  ASSERT_EQ(MODULE1::GetSett("LastZ1Exec", "(ninguno)"), "(ninguno)");
  sellAndClose();
  aMinuteOfTicks();
  EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join(" | ").toStdString();
  EXPECT_EQ(MODULE1::GetSett("AdvFaltaZ1Showed", ""), "0000");
}

// The difference from the test above is the day of the sale: it was made on 3 March and the till
// starts again on the 4th, so a day with sales has gone by without its close.
TEST_F(NeverClosed, ASaleOfYesterdayLeftWithoutCloseIsRemindedOnce) {
  Clock::Fix(QDateTime(QDate(2024, 3, 3), QTime(18, 0)));
  start();
  sellAndClose();
  // The clock moves before the new start, so that the run begins on the 4th. The timer is then
  // stopped once more, as start() does, to keep the ticks in the test's hands.
  Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
  startAsNewRun();
  main.TmrCnslt->stop();
  // One answer is queued for fifteen ticks; the comparison of the texts below fails if the
  // reminder comes twice.
  prompts().expectMsgBox(kReminder, vbOK);
  aMinuteOfTicks();
  EXPECT_EQ(prompts().texts(), QStringList{kReminder});
  EXPECT_EQ(MODULE1::GetSett("AdvFaltaZ1Showed", ""), "0304");
}

// The caption is a pattern: "Reloj*" matches "Reloj - Alarmas", so program 1 counts as running.
// Program 3 has no caption to look for and is started, and the unset slot 2 between them is passed
// over.
TEST_F(Housekeeping, AStartProgramWhoseWindowIsOpenIsNotStartedAgain) {
  set("StartProg1", "reloj");
  set("StartProgCaption1", "Reloj*");
  set("StartProg3", "agenda --bandeja");
  load();
  windowTitles = {"Reloj - Alarmas", "Vendal"};
  tick();
  EXPECT_EQ(started, QStringList{"agenda --bandeja"});
}

TEST_F(Housekeeping, TheLongNameIndexEmptiedByAnotherStationIsRebuiltAtTheTenMinuteMark) {
  load();
  tick();
  const QString built = M1.LongNameIndex;
  ASSERT_FALSE(built.isEmpty());
  // The message is dispatched as if it had come over the network, and empties the index after the
  // start-up step has already run.
  NetDispatcher::Dispatch(main, 0, {"ClrLNStr", "Master", ""});
  ASSERT_TRUE(M1.LongNameIndex.isEmpty());
  // With the first tick above this makes 150, which at four seconds each is 600 seconds. The
  // rebuild comes on the tick after that, the 151st.
  tick(149);
  EXPECT_TRUE(M1.LongNameIndex.isEmpty()) << "150 ticks";
  tick();
  EXPECT_EQ(M1.LongNameIndex, built);
}

TEST_F(Housekeeping, PendingOrderNotesComeForwardAtTheTenMinuteMarkWhileTheTillIsIdle) {
  load();
  main.show();
  QApplication::setActiveWindow(&main);
  main.MnuPedidos_Click(2);
  auto* note = static_cast<QWidget*>(M1.PedidosAbiertos.last());
  note->hide();
  QApplication::setActiveWindow(&main);
  sell("5678");
  // The ten-minute mark is passed during the sale and stays due: once the receipt is cancelled a
  // single tick brings the note forward, without another 150.
  tick(151);
  EXPECT_TRUE(note->isHidden()) << "a sale is on the receipt";
  main.Anular(-1);
  QApplication::setActiveWindow(&main);
  tick();
  EXPECT_FALSE(note->isHidden());
  note->hide();
  tick();
  EXPECT_TRUE(note->isHidden()) << "the count starts again";
  note->close();
}

TEST_F(Housekeeping, TheDateLabelAndTheIdleClockFollowTheClock) {
  set("DisplayClockMain", "Si");
  set("LastZ1Exec", "04/03/2024");  // the close of the day before the 5th was made: no reminder
  load();
  // The window was loaded on the 4th, so the tick must carry the date label over midnight. The
  // idle clock drops the seconds: 00:01:02 shows as 00:01.
  Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(0, 1, 2)));
  tick();
  EXPECT_EQ(main.Lbl[2]->text(), "05-Mar-2024");
  EXPECT_EQ(main.LblTotal->text(), "00:01");
  sell("5678");
  tick();
  EXPECT_NE(main.LblTotal->text(), "00:01") << "a receipt with lines keeps its total";
}

// ---- Minimum stock, once a day on the master -----------------------------------------

PluRecord withPeriod(PluRecord rec, int16_t mode, int daysAgo, float sold) {
  rec.ModoStockMin = mode;
  // The period's start is stored as an OLE date, a count of days with the time as its fraction: 8
  // days ago gives 25 February at 9:00.
  rec.FechaStockMin = Vb::ToOADate(QDateTime(QDate(2024, 3, 4).addDays(-daysAgo), QTime(9, 0)));
  rec.VendidasPeriodo = sold;
  // A starting minimum that differs from the results expected below, 12 and 1, so that an article
  // left alone can be told from an updated one.
  rec.StockMin = 7;
  return rec;
}

// The order matters, since the tests go by position. The first two are due for an update; the
// other three must stay as they are, by their mode or because their period has not ended.
QList<PluRecord> stockArticles() {
  return {withPeriod(ArticleFixture::Article(11, "SEMANAL"), 2, 8, 12), withPeriod(ArticleFixture::Article(12, "POCO"), 2, 8, 1),
          withPeriod(ArticleFixture::Article(13, "MODO 5"), 5, 40, 12), withPeriod(ArticleFixture::Article(14, "HOY"), 1, 1, 3),
          withPeriod(ArticleFixture::Article(15, "SIN MODO"), 0, 40, 3)};
}

class MinimumStock : public Housekeeping {
 protected:
  // Record 2 onwards, as stored.
  static QList<PluRecord> stored() {
    QList<PluRecord> records;
    // Article i of stockArticles() is read from record i + 2, so the two lists can be compared by
    // the same index.
    for (int r = 2; r <= 6; ++r) records << ArticleFixture::RecordOf("Plu.dbe", r);
    return records;
  }
};

// The last check was made on 5 February, so today's is due. SEMANAL sold 12 and its minimum goes
// from 7 to 12; its sold count returns to zero and its period starts again now.
TEST_F(MinimumStock, AnArticleWhosePeriodEndedTakesWhatItSold) {
  set("CheckAutoStockDone", "05/02/2024 08:00:00");
  load(stockArticles());
  tick();
  const QList<PluRecord> after = stored();
  const QList<PluRecord> before = stockArticles();
  EXPECT_FLOAT_EQ(after[0].StockMin, 12);
  EXPECT_FLOAT_EQ(after[0].VendidasPeriodo, 0);
  EXPECT_DOUBLE_EQ(after[0].FechaStockMin, Vb::ToOADate(Clock::Now()));
  EXPECT_FLOAT_EQ(after[1].StockMin, 1) << "one unit or none sold: 1";
  // Comparing the stored bytes covers the whole record, so a change to a field not named here
  // would show as well.
  for (int i : {2, 3, 4}) EXPECT_EQ(after[i].ToBytes(), before[i].ToBytes()) << i;
  EXPECT_EQ(MODULE1::GetSett("CheckAutoStockDone", ""), "04/03/2024 10:20:30");
}

struct StockDayCase {
  const char* stored;
  int16_t stationMode;
  bool saleInProgress;
};

class NoStockUpdate : public MinimumStock, public ::testing::WithParamInterface<StockDayCase> {};

TEST_P(NoStockUpdate, LeavesTheArticlesAlone) {
  // An empty text leaves the setting unwritten, as on a new installation, instead of storing an
  // empty value.
  if (*GetParam().stored) set("CheckAutoStockDone", GetParam().stored);
  load(stockArticles());
  M1.StationMode = GetParam().stationMode;
  if (GetParam().saleInProgress) keypad("3");
  tick();
  const QList<PluRecord> after = stored();
  const QList<PluRecord> before = stockArticles();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(after[i].ToBytes(), before[i].ToBytes()) << i;
}

INSTANTIATE_TEST_SUITE_P(Days, NoStockUpdate,
                         ::testing::Values(StockDayCase{"04/02/2024 23:00:00", 1, false},  // same day of the month
                                           StockDayCase{"", 1, false},                     // a new installation
                                           StockDayCase{"05/02/2024 08:00:00", 2, false},  // a slave
                                           StockDayCase{"05/02/2024 08:00:00", 1, true}));  // a sale in progress

// The first tick writes today's stamp without touching the articles; LeavesTheArticlesAlone covers
// that half. The stamp is what lets the tick of 5 March find a new day and update.
TEST_F(MinimumStock, ANewInstallationStartsCountingTodaySoThatTheNextDayUpdates) {
  load(stockArticles());
  tick();
  EXPECT_EQ(MODULE1::GetSett("CheckAutoStockDone", ""), "04/03/2024 10:20:30");
  Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
  tick();
  EXPECT_FLOAT_EQ(stored()[0].StockMin, 12);
}

// ---- The hourly pass ----------------------------------------------------------------

TEST_F(Housekeeping, AMasterCopiesItsArticleFileEveryHour) {
  load();
  EXPECT_EQ(main.GetFechaInfH(), "?");
  // 900 ticks of four seconds are one hour, and the pass runs on the tick after them.
  tick(900);
  EXPECT_FALSE(QFile::exists(local("Copias de Seguridad/Hora anterior/Plu.dbe")));
  tick();
  EXPECT_EQ(read(local("Copias de Seguridad/Hora anterior/Plu.dbe")), TestEnvironment::readDataFile("Plu.dbe"));
  EXPECT_EQ(read(local("Copias de Seguridad/Hora anterior/Fecha.inf")), "Lunes 04-Mar-2024 10:20\r\n");
  EXPECT_EQ(main.GetFechaInfH(), "Lunes 04-Mar-2024 10:20");

  // Moving the clock does not bring the pass forward; it just changes the date the copy is stamped
  // with. The count began again at the first pass, so another 901 ticks are needed.
  Clock::Advance(3600 * 1000);
  tick(901);
  EXPECT_EQ(main.GetFechaInfH(), "Lunes 04-Mar-2024 11:20");
}

// The two hourly jobs differ on a slave: the files from the master are fetched on the pass, while
// the copy of its own article file keeps its 10:20 stamp through the second hour.
TEST_F(Housekeeping, ASlaveRefreshesItsCopiesEveryHourAndCopiesItsArticleFileOncePerRun) {
  load();
  M1.StationMode = 2;
  M1.MasterPath = "\\\\MASTER\\Vendal\\";
  // The share named in MasterPath is a local folder during tests, so writing here puts the file
  // where the slave looks for its master's.
  QFile cuentas(TestEnvironment::localShareDir("MASTER") + "/Cuentas.mdb");
  ASSERT_TRUE(cuentas.open(QIODevice::WriteOnly));
  cuentas.write("CUENTAS DEL MASTER");
  cuentas.close();
  tick(901);
  EXPECT_EQ(TestEnvironment::readDataFile("Cuentas.mdb"), "CUENTAS DEL MASTER");
  EXPECT_EQ(main.GetFechaInfH(), "Lunes 04-Mar-2024 10:20");
  Clock::Advance(3600 * 1000);
  tick(901);
  EXPECT_EQ(main.GetFechaInfH(), "Lunes 04-Mar-2024 10:20");
}

// Each group of 901 ticks is one hourly pass. The first shows the warning, the second asks whether
// to go on reminding, and No stores the day as 4.03, 4 March, which silences the third.
TEST_F(Housekeeping, TheLowBalanceWarningAnsweredNoIsSilentForTheRestOfTheDay) {
  load();
  QApplication::setActiveWindow(&main);
  main.IconDebito->show();
  prompts().expectMsgBox(QString::fromUtf8("El Saldo actual de la cuenta de Débito Automático es insuficiente."), vbYes);
  tick(901);
  prompts().expectMsgBox(QString::fromUtf8("Seguir recordándolo más tarde?"), vbNo);
  tick(901);
  EXPECT_EQ(prompts().shown().size(), 2);
  EXPECT_EQ(prompts().shown()[1].style, vbExclamation | vbYesNo);
  EXPECT_EQ(MODULE1::GetSett("DebAuto", ""), "4.03");
  tick(901);
  EXPECT_EQ(prompts().shown().size(), 2);
}

TEST_F(Housekeeping, TheHourlyAutomaticCopyWaitsForAnEmptyReceiptAndItsMode) {
  set("CopyToDiskSelectedAuto", "Si");
  set("CopyToDiskSelected", "1");
  const QString disk = TestEnvironment::root() + "/usb/";
  QDir().mkpath(disk);
  set("CopyToDiskSelectedDest", disk);
  load();
  const QString note = disk + "Archivos Guardados.txt";
  keypad("7");
  tick(901);
  EXPECT_FALSE(QFile::exists(note)) << "a sale in progress";
  // With the entry gone the copy is held back by its mode alone, so each wait is tested apart from
  // the other.
  M1.EntryBuffer.clear();
  MODULE1::SaveSett("CopyToDiskSelectedAutoMode", "1");
  tick(901);
  EXPECT_FALSE(QFile::exists(note)) << "the copy is made at the exit";
  MODULE1::SaveSett("CopyToDiskSelectedAutoMode", "2");
  tick(901);
  EXPECT_TRUE(QFile::exists(note));
}

// Sunday's date file is written before the load, which reads it for the captions. The restore
// entries run backwards from today: 1 is Monday, 2 Sunday and 7 Tuesday, the oldest. The explore
// menu shows the same days two places further on, so entry 1 there is entry 3.
TEST_F(Housekeeping, TheLoadCaptionsTheBackupMenusWithTodaysBackupFirst) {
  set("CopyToDiskSelectedDest", "e:\\");
  QDir().mkpath(local("Copias de Seguridad/Domingo"));
  QFile sunday(local("Copias de Seguridad/Domingo/Fecha.inf"));
  ASSERT_TRUE(sunday.open(QIODevice::WriteOnly));
  sunday.write("Domingo 03-Mar-2024 09:00\r\n");
  sunday.close();
  load();
  EXPECT_EQ(main.mnuRestore[1]->text(), "Lunes 04-Mar-2024 10:20") << "the backup the load has just made";
  EXPECT_EQ(main.mnuExploreBackupDir[3]->text(), "Lunes 04-Mar-2024 10:20");
  EXPECT_EQ(main.mnuRestore[2]->text(), "Domingo 03-Mar-2024 09:00");
  EXPECT_EQ(main.mnuExploreBackupDir[4]->text(), "Domingo 03-Mar-2024 09:00");
  // A day without a backup shows question marks for its date. They are escaped in the literal
  // because two of them followed by a hyphen form a trigraph in older C++ standards.
  EXPECT_EQ(main.mnuRestore[7]->text(), QString::fromUtf8("Martes ?\?-?\?\?-?\?\?\? ?\?:?\?"));
  EXPECT_EQ(main.mnuExploreBackupDir[9]->text(), QString::fromUtf8("Martes ?\?-?\?\?-?\?\?\? ?\?:?\?"));
  EXPECT_EQ(main.mnuExploreBackupDir[11]->text(), QString::fromUtf8("Unidad Extraíble en [e:\\]"));
}

// ---- The key timer's start-up one-shot ------------------------------------------------

TEST_F(Housekeeping, TheFirstKeyTimerTickBuildsTheCatalogueOnce) {
  deferredStartupWork = false;  // the first key-timer tick is this test's to run
  load();
  ASSERT_EQ(WindowRegistry::Find("FrmBusq"), nullptr);
  main.TmrKey_Timer();
  EXPECT_NE(WindowRegistry::Find("FrmBusq"), nullptr);
  EXPECT_EQ(played(6), 1) << "the lists are loaded";
  EXPECT_TRUE(main.TmrCnslt->isActive());
  EXPECT_TRUE(M1.BeepPending);
  EXPECT_FALSE(main.TmrKey->isActive());
  EXPECT_NE(main.cursor().shape(), Qt::BusyCursor);

  // The flag is lowered by hand so that the second tick can be seen to raise it again: later ticks
  // still do the timer's ordinary work, without the catalogue.
  M1.BeepPending = false;
  main.TmrKey_Timer();
  EXPECT_EQ(played(6), 1) << "not built again";
  EXPECT_TRUE(M1.BeepPending);
}

TEST_F(Housekeeping, APriceCheckerBuildsNoCatalogue) {
  set("ModePriceLookUp", "Si");
  load();
  main.TmrKey_Timer();
  EXPECT_EQ(WindowRegistry::Find("FrmBusq"), nullptr);
  EXPECT_NE(main.cursor().shape(), Qt::BusyCursor);
  EXPECT_TRUE(M1.BeepPending);
}

// Style 1 selects FrmPriceLU2 in place of FrmPriceLU. The catalogue is put off while the checker
// is on screen, so leaving it with Esc has to build the lists and also turn the checker mode off
// in the settings.
TEST_F(Housekeeping, ASlideShowCheckerShowsItsScreenAndEscBuildsTheCatalogueFirst) {
  set("ModePriceLookUp", "Si");
  set("ModePriceLookUpStyle", "1");
  load();
  main.TmrKey_Timer();
  EXPECT_EQ(WindowRegistry::Find("FrmBusq"), nullptr);
  EXPECT_EQ(FrmPriceLU::Loaded(), nullptr);
  ASSERT_NE(FrmPriceLU2::Loaded(), nullptr);
  EXPECT_TRUE(FrmPriceLU2::Loaded()->isVisible());

  int16_t esc = 27;
  FrmPriceLU2::Loaded()->Form_KeyDown(esc, 0);
  // The window is looked up afresh because Esc has unloaded it; a pointer kept from before the key
  // would no longer be valid.
  EXPECT_EQ(FrmPriceLU2::Loaded(), nullptr);
  EXPECT_NE(WindowRegistry::Find("FrmBusq"), nullptr) << "the sales window is ready for a sale";
  EXPECT_EQ(played(6), 1) << "the lists are loaded";
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUp", ""), "No");
}

// ---- The text error log ----------------------------------------------------------------

TEST_F(Housekeeping, TheErrorLogStartsWithAnEmptyLineAndDatesEachEntry) {
  TestEnvironment::writeDataFile("LogError.dbp", "old log\r\n");
  // Zero starts the log anew: the old text is dropped and one empty line remains. A text is then
  // appended with its date, and -1 leaves the entries already written in place.
  main.LogError(0);
  main.LogError(QStringLiteral("x"));
  EXPECT_EQ(TestEnvironment::readDataFile("LogError.dbp"), "\r\n04/mar/24 10:20 x\r\n");
  main.LogError(-1);
  Clock::Advance(60 * 1000);
  main.LogError(QStringLiteral("después"));
  // The log is written with one byte per character: the é of "después" is stored as E9, not as the
  // two bytes of UTF-8.
  EXPECT_EQ(TestEnvironment::readDataFile("LogError.dbp"), "\r\n04/mar/24 10:20 x\r\n04/mar/24 10:21 despu\xe9s\r\n");
}

}  // namespace
