// A daily close Z1 ended at each of its steps, then a start: a close whose printer made
// its Z is finished once (the day zeroed and in the history, the user told) and a second
// start does nothing more; one whose Z was not made is told and leaves the day and the
// date of the last close as they were. The end is a real process end: the close runs in a
// child process (a death test, this program started again) that ends itself with _exit()
// at the step, so no buffer is flushed and no destructor runs, as when a till is killed;
// the start then runs in this process on the disk the child left.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include "core/Module1State.h"
#include "core/Database.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "daily/HistoryDatabases.h"
#include "daily/Z1Journal.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PFiscal.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/SaleClose.h"

namespace {

constexpr int kEnded = 9;
const QString kReport = QStringLiteral("Informe");  // the final report's window is up
const QString kMadeText = QStringLiteral("se interrumpió después del cierre Z de la impresora. Se completó ahora");
const QString kNotMadeText = QStringLiteral("se interrumpió antes del cierre Z de la impresora y no se realizó");
const QString kUnknownText = QStringLiteral("la impresora fiscal no informa si hizo su cierre Z");

struct StepCase {
  const char* name;
  const char* step;  // where the process ends
  bool zFirst;       // the printer's Z is made just before the end, as the close makes it
  bool made;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class Z1Interrupted : public SaleCloseTest {
 protected:
  // The day's one sale of 7.00, closed, with the report's hidden-figure setting of the shop.
  void closeTheDaysSale() {
    loadFiscal();
    sellOnDepartment("500");
    sell("5678");
    tenderWith(0);
    closeWith("1000");
    set("AcDiarioHideChar", "12.5");
  }

  // A day with one sale of 7.00, closed in a child process that ends at `step`.
  void closeEndingAt(const QString& step, bool zFirst = false) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
    EXPECT_EXIT(
        {
          closeTheDaysSale();
          Z1Journal::StepHook() = [=](const char* reached) {
            if (step != QLatin1String(reached)) return;
            if (zFirst) PFiscal::Close_Day_Z();
            _exit(kEnded);
          };
          Modal::SetHandler("FrmX1", [step](QWidget&) {
            if (step == kReport) _exit(kEnded);
          });
          main.Z1();
          _exit(1);  // the close never reached the step
        },
        ::testing::ExitedWithCode(kEnded), "");
    TestEnvironment::ShareRootWithChildProcesses(false);
  }

  // The station starts again, as a new run, on the disk as it was left, its printer on or
  // not.
  void startAgain(bool printerOn = true) {
    startAsNewRun(FiscalEmulator::kModel614F, [&] {
      FS.AnswerTimeoutMs = 300;
      set("PrinterId", printerOn ? "1" : "0");
      Modal::SetHandler("FrmX1", [](QWidget&) {});
    });
  }

  static int count(const QString& database, const QString& sql) {
    if (!QFile::exists(TestEnvironment::localDataFile(database))) return 0;
    return rows(database, sql).value(0).value(0).toInt();
  }
  static int historyRows() {
    return count("Registro Histórico.mdb", "SELECT COUNT(*) FROM Main") +
           count("Venta por Departamentos.mdb", "SELECT COUNT(*) FROM Main");
  }
  static int zReports(const QString& paper) { return paper.count("INFORME DIARIO DE CIERRE Z"); }
  static QStringList listLines(const QString& file) {
    return QString::fromLatin1(TestEnvironment::readDataFile(file)).split("\r\n", Qt::SkipEmptyParts);
  }
  static bool pending() { return QFile::exists(TestEnvironment::localDataFile(Z1Journal::FileName())); }

  // The day as the close found it: one sale of 7.00, the receipt number after it.
  void expectDayKept(const DiarioRecord& before) {
    EXPECT_EQ(diario().GranTotal.raw, 70000);
    EXPECT_EQ(diario().ToBytes(), before.ToBytes());
    EXPECT_EQ(historyRows(), 0);
    EXPECT_EQ(MODULE1::GetSett("z1dirty", ""), "Si");
  }

  // The close finished once: the day zeroed, one row in each history and in the register,
  // one line in each list, the printer's one Z.
  void expectClosedOnce(const DiarioRecord& before) {
    const DiarioRecord day = diario();
    EXPECT_EQ(day.GranTotal.raw, 0);
    EXPECT_EQ(day.Comprobantes, 0);
    EXPECT_EQ(day.NumeroComprobante, before.NumeroComprobante) << "the receipt number runs on";
    EXPECT_EQ(M1.DiarioRec.GranTotal.raw, 0);
    EXPECT_EQ(count("Registro Histórico.mdb", "SELECT COUNT(*) FROM Main"), 1);
    EXPECT_EQ(count("Registro Histórico.mdb", "SELECT GranTotal FROM Main"), 70000) << "the day as it was";
    EXPECT_EQ(count("Venta por Departamentos.mdb", "SELECT COUNT(*) FROM Main"), 1);
    EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs WHERE Cajero = 'Inf:Z1'"), 1);
    EXPECT_EQ(listLines("Vtas. en Comisión.dbe"), QStringList({"Lu 04-Mar-2024         12.50"}));
    EXPECT_EQ(listLines("Señas por Envases.dbe"), QStringList({"Lu 04-Mar-2024          0.00"}));
    EXPECT_EQ(MODULE1::GetSett("AcDiarioHideChar", ""), "0");
    EXPECT_EQ(MODULE1::GetSett("z1dirty", ""), "No");
    EXPECT_EQ(MODULE1::GetSett("LastZ1Exec", ""), "04/03/2024");
    EXPECT_EQ(MODULE1::GetSett("ZCounter", ""), "1");
    EXPECT_EQ(zReports(tape()), 1) << "the printer's Z once";
    EXPECT_FALSE(pending());
  }
};

class Z1EndedAtAStep : public Z1Interrupted, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Z1EndedAtAStep, AStartFinishesAMadeCloseOnceOrTellsItWasNotMade) {
  const StepCase& c = GetParam();
  closeEndingAt(c.step, c.zFirst);
  ASSERT_TRUE(pending()) << "the child left its close in progress";
  const DiarioRecord before = diario();

  prompts().expectMsgBox(c.made ? kMadeText : kNotMadeText);
  startAgain();
  EXPECT_TRUE(prompts().allAnswered()) << "the user is told";
  EXPECT_FALSE(pending());
  if (c.made) {
    expectClosedOnce(before);
    startAgain();  // a second start finds nothing to do, and says nothing
    expectClosedOnce(before);
    return;
  }
  expectDayKept(before);
  EXPECT_EQ(MODULE1::GetSett("LastZ1Exec", ""), "01/01/2000") << "the last close's date is put back";
  EXPECT_EQ(zReports(tape()), 0);

  // Asked again, the close runs without the question of a close already made today.
  M1.DialogResult = 0;
  main.Z1();
  expectClosedOnce(before);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Z1EndedAtAStep,
    ::testing::Values(StepCase{"BeforeThePrintersZ", "Iniciado", false, false},
                      StepCase{"RightAfterThePrintersZ", "Iniciado", true, true},
                      StepCase{"AfterThePrinterStep", "ZHecho", false, true},
                      StepCase{"WhileTheReportIsUp", "Informe", false, true},
                      StepCase{"AfterTheReport", "Informado", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The disk refuses the one write of the history's row, and has room again after it: the
// close stops there with the day kept (zeroed, the day would be in no history), the user
// told the disk is full naming the history; the next start finishes the close once.
TEST_F(Z1Interrupted, AHistoryRowTheDiskRefusesStopsTheCloseWithTheDayKept) {
  closeTheDaysSale();
  const DiarioRecord before = diario();
  Modal::SetHandler("FrmX1", [](QWidget&) {});
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  FileCalls::RefuseOnly(1, [](const QString& path) { return FullDisk::KnownName(path) == "Registro Histórico.mdb"; });
  main.Z1();
  FileCalls::FullFrom(0);
  Prompt::SetHandler(&prompts());
  EXPECT_TRUE(told.namesOneOf({"Registro Histórico.mdb"})) << told.texts.join(" | ").toStdString();
  EXPECT_EQ(diario().GranTotal.raw, 70000) << "the day kept";
  EXPECT_EQ(historyRows(), 0);
  EXPECT_TRUE(pending());

  prompts().expectMsgBox(kMadeText);
  startAgain();
  expectClosedOnce(before);
}

// Started without its printer, the station cannot know whether the Z was made: the day
// stays, the close stays pending and is told at every start until the printer answers.
TEST_F(Z1Interrupted, APrinterThatCannotBeAskedKeepsTheClosePendingUntilItAnswers) {
  closeEndingAt("Iniciado", true);
  const DiarioRecord before = diario();

  prompts().expectMsgBox(kUnknownText);
  startAgain(false);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_TRUE(pending());
  expectDayKept(before);

  prompts().expectMsgBox(kUnknownText);
  main.Z1();  // no second close over the pending one
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(historyRows(), 0);

  prompts().expectMsgBox(kMadeText);
  startAgain(true);
  EXPECT_TRUE(prompts().allAnswered());
  expectClosedOnce(before);
}

// Another station reading the audit tape when Z1 commits its register row and report: the
// commit fails, the user is told, no row is written and the close stays pending; the next
// start, the tape free, finishes it once.
TEST_F(Z1Interrupted, ATapeThatCannotTakeTheCommitKeepsTheClosePendingUntilAStartFinishesIt) {
  closeTheDaysSale();
  const DiarioRecord before = diario();
  Modal::SetHandler("FrmX1", [](QWidget&) {});
  Database::SetBusyTimeout(50);
  sqlite3* reader = nullptr;
  sqlite3_open_v2(QFile::encodeName(TestEnvironment::localDataFile("Cinta Testigo.mdb")).constData(), &reader,
                  SQLITE_OPEN_READWRITE, nullptr);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM sqlite_master;", nullptr, nullptr, nullptr), SQLITE_OK);

  prompts().expectMsgBox(QStringLiteral(" sub z1"));  // the failure, where it happened
  main.Z1();
  EXPECT_TRUE(prompts().allAnswered()) << "the failure is told";
  sqlite3_exec(reader, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  Database::SetBusyTimeout(3000);
  EXPECT_TRUE(pending());
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs WHERE Cajero = 'Inf:Z1'"), 0);
  expectDayKept(before);

  prompts().expectMsgBox(kMadeText);
  startAgain();
  EXPECT_TRUE(prompts().allAnswered());
  expectClosedOnce(before);
}

// A disk that fills at each data write of the close (the write puts down half its bytes,
// every later one none), or at each flush (that one and every later one refused, as a
// network share tells a full disk): the user is told the disk is full, naming a file that
// could not be written (a refused flush names its file); a start then finds the day closed
// once, or as it was, and the close made again with room closes it once.
struct Z1FullAt {
  bool flush;
  int n;
};

void PrintTo(const Z1FullAt& full, std::ostream* os) { *os << (full.flush ? "flush " : "write ") << full.n; }

std::vector<Z1FullAt> z1FullDiskCases() {
  std::vector<Z1FullAt> cases;
  for (int n = 1; n <= 80; ++n) cases.push_back({false, n});
  for (int n = 1; n <= 30; ++n) cases.push_back({true, n});
  return cases;
}

class Z1OnAFullDisk : public Z1Interrupted, public ::testing::WithParamInterface<Z1FullAt> {
 protected:
  struct Outcome {
    int dataWrites = 0;
    QStringList refused;  // the files writes were refused to, by the names the till knows
    QStringList told;
    QByteArray day;  // the day's totals before the close
  };

  Outcome closeOnDiskFullAt(Z1FullAt full) {
    const QString report = TestEnvironment::root() + QStringLiteral(".z1");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
    EXPECT_EXIT(
        {
          closeTheDaysSale();
          const QByteArray day = diarioBytes();
          Modal::SetHandler("FrmX1", [](QWidget&) {});
          FullDisk::Told told;
          Prompt::SetHandler(&told);
          if (full.flush)
            FileCalls::FlushesFailFrom(full.n, FullDisk::OnTheShopsDisk);
          else
            FileCalls::FullFrom(full.n, FullDisk::OnTheShopsDisk);
          main.Z1();
          const int writes = full.flush ? FileCalls::Flushes() : FileCalls::DataWrites();
          const QStringList refused = FullDisk::RefusedNames();
          FileCalls::FullFrom(0);
          FileCalls::FlushesFailFrom(0);
          QFile out(report);
          if (!out.open(QIODevice::WriteOnly)) _exit(2);
          out.write((QStringList{QString::number(writes), refused.join(QChar(0x1F)), QString::fromLatin1(day.toHex())} +
                     told.texts)
                        .join(QChar(0x1E))
                        .toUtf8());
          out.close();
          _exit(kEnded);
        },
        ::testing::ExitedWithCode(kEnded), "");
    TestEnvironment::ShareRootWithChildProcesses(false);
    const QStringList parts = QString::fromUtf8(TestEnvironment::readFile(report)).split(QChar(0x1E));
    QFile::remove(report);
    if (parts.size() < 3) return {};
    return {parts[0].toInt(), parts[1].split(QChar(0x1F), Qt::SkipEmptyParts), parts.mid(3),
            QByteArray::fromHex(parts[2].toLatin1())};
  }
};

TEST_P(Z1OnAFullDisk, TellsTheFileAndAStartFindsTheDayClosedOnceOrAsItWas) {
  const Outcome full = closeOnDiskFullAt(GetParam());
  if (full.refused.isEmpty())
    GTEST_SKIP() << "the close makes " << full.dataWrites << (GetParam().flush ? " flushes" : " data writes");
  const DiarioRecord before = DiarioRecord::FromBytes(full.day);
  ASSERT_EQ(before.GranTotal.raw, 70000);
  FullDisk::Told told;
  told.texts = full.told;
  const std::string refused = full.refused.join(", ").toStdString();
  if (GetParam().flush) {
    const QString all = full.told.join(" | ");
    EXPECT_TRUE(std::any_of(full.refused.begin(), full.refused.end(), [&](const QString& file) { return all.contains(file); }))
        << "none of " << refused << " named: " << all.toStdString();
  } else {
    ASSERT_FALSE(told.fullDisk().isEmpty()) << "nothing said of the full disk at " << refused << ": "
                                             << full.told.join(" | ").toStdString();
    EXPECT_TRUE(told.namesOneOf(full.refused)) << "none of " << refused << " named: "
                                               << told.fullDisk().join(" | ").toStdString();
  }

  FullDisk::Told atStart;
  Prompt::SetHandler(&atStart);
  startAgain();
  if (diario().GranTotal.raw != 0) {
    // The close did not get past the printer's Z: the day as it was, and the close runs.
    expectDayKept(before);
    EXPECT_EQ(zReports(tape()), 0);
    EXPECT_FALSE(pending());
    main.Z1();
  }
  Prompt::SetHandler(&prompts());
  EXPECT_TRUE(atStart.fullDisk().isEmpty()) << atStart.texts.join(" | ").toStdString();
  expectClosedOnce(before);
}

INSTANTIATE_TEST_SUITE_P(WritesAndFlushes, Z1OnAFullDisk, ::testing::ValuesIn(z1FullDiskCases()),
                         [](const ::testing::TestParamInfo<Z1FullAt>& info) {
                           return std::string(info.param.flush ? "Flush" : "Write") + std::to_string(info.param.n);
                         });

}  // namespace
