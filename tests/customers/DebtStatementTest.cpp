// What the statement window does to the book: totals and the limit, settling an account
// or an entry with all it counts and logs, summarising, replacing a free-name entry,
// every account with its balance and the export of that list; and the movement logs.
#include <gtest/gtest.h>

#include <QtEndian>

#include "core/Ansi.h"
#include "core/BulkWrite.h"
#include "core/DateText.h"
#include "core/VbError.h"
#include "customers/DebtStatement.h"
#include "customers/MovementLog.h"
#include "platform/Clock.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/ProcessEnd.h"
#include "support/TestEnvironment.h"

#include "DebtBookFixture.h"

namespace {

constexpr int kRecibidoOffset = 1872;

// Reads the received total straight from the day's file, as ten-thousandths in little-endian
// order. The file must already reach past the offset by eight bytes, so the tests call this after
// load().
qint64 recibido() {
  const QByteArray diario = TestEnvironment::readDataFile("Diario.dbe");
  return qFromLittleEndian<qint64>(diario.constData() + kRecibidoOffset);
}

const char* const kMovementLog = "Copias de Seguridad/Movimientos en Cta.Cte/2024-03-04.txt";

// Compares only the end of the path, so it also matches when the file is given with its full
// folder.
bool isMovementLog(const QString& path) { return path.endsWith(QString("/") + kMovementLog); }

// A power cut inside the write of the movement line: half of it on the disk, and no line end.
void endInsideTheMovementLine() {
  // The two calls work as a pair: the first makes the disk run out in the middle of the line, and
  // the second ends the process right after that cut write.
  FileCalls::FullFrom(1, isMovementLog);
  FileCalls::EndAfterWriteTo(isMovementLog, ProcessEnd::kEnded);
}

// The piece after the last line end is empty and is dropped, so an empty log gives an empty list.
// A last line without its line end is still listed, which lets a half-written one show up.
QStringList movements() {
  QStringList lines = Ansi::decode(TestEnvironment::readDataFile(kMovementLog)).split("\r\n");
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

Vb::Currency money(const char* text) { return DebtBook::AmountValue(text); }

class DebtStatementTest : public DebtBookWindowTest {};

// Reaching the limit is not passing it: 500.00 against 500.00 is false. An empty limit, "0.00" and
// "abc" all read as 0 and mean no limit.
TEST_F(DebtStatementTest, TheTotalIsExactAndOnlyAPositiveLimitBelowItIsPassed) {
  addEntry(3, "     0.10");
  addEntry(3, "     0.20");
  addEntry(4, "   999.00");
  load();
  const auto rows = DebtStatement::Entries(3);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_LT(rows[0].Serial, rows[1].Serial);
  EXPECT_EQ(DebtStatement::Total(rows), money("0.30"));
  struct Case {
    const char* limit;
    const char* total;
    bool passed;
  };
  for (const Case& c : {Case{"500.00", "500.01", true}, Case{"500.00", "500.00", false}, Case{"0.00", "9999", false},
                        Case{"", "9999", false}, Case{"abc", "1", false}})
    EXPECT_EQ(DebtStatement::OverLimit(c.limit, money(c.total)), c.passed) << c.limit << " " << c.total;
}

TEST_F(DebtStatementTest, SettlingAnAccountDeletesItsEntriesCountsAndLogsThePayment) {
  addAccount(7, "Perez");
  addEntry(7, "   200.00");
  addEntry(7, "    50.00");
  addEntry(8, "    10.00");
  load();
  const qint64 before = recibido();
  // The caller reads the rows and their total and hands both over, so what is settled is what the
  // window showed. Account 8 must keep its entry.
  const auto rows = DebtStatement::Entries(7);
  DebtStatement::SettleAccount(main, 7, "Perez", rows, DebtStatement::Total(rows));
  EXPECT_TRUE(DebtStatement::Entries(7).isEmpty());
  EXPECT_EQ(DebtStatement::Entries(8).size(), 1);
  const auto account = DebtBook::FindAccount(7);
  EXPECT_EQ(account->MontoUltPago, "250.00");
  EXPECT_EQ(account->FechaUltPago, MODULE1::DayTimeText(Clock::Now()));
  // 250.00 in ten-thousandths, taken as a difference because only this payment's share matters.
  EXPECT_EQ(recibido() - before, 2'500'000);
  ASSERT_FALSE(activityRows().isEmpty());
  // Only the end is compared, because the line opens with a changing mark of its own.
  EXPECT_TRUE(activityRows().last().value(0).toString().endsWith(" Pago Cta.Cte. por $   250.00 Cli:7"));
  EXPECT_EQ(activityRows().last().value(1).toInt(), 2);
  EXPECT_TRUE(movements().last().endsWith(" Pago Cta.Cte. por $   250.00 Cli:7 - Perez"));
}

// The process ends while an account is settled: before the book's transaction the
// start puts the settlement back (the debts stay, nothing counted or logged); after it,
// after either log line (before or after the journal counts it), or inside the movement
// line's write, the start finishes it (the money in the day's totals and both logs, each
// line once and whole, under the mark it was made with, whoever starts the till). Either
// way the user is told.
struct SettlementEnd {
  // endAt arms the cut inside the child process, and finished says whether the next start must
  // complete the payment or undo it.
  const char* name;
  std::function<void()> endAt;
  bool finished;
  const char* cashierAtStart = nullptr;  // the setting's at the start; none: as at the cut
};
// GoogleTest finds this by its name and prints the case's name; without it a failure would show
// the bytes of the struct.
void PrintTo(const SettlementEnd& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam, because the fixture already derives from
// testing::Test and must not get it twice.
class SettlementEnded : public DebtStatementTest, public ::testing::WithParamInterface<SettlementEnd> {};

TEST_P(SettlementEnded, TheNextStartSettlesWholeOrNotAtAllAndSaysWhich) {
  // The payment runs in a child process that ends part way, so only what it left on the disk
  // reaches the checks below.
  ProcessEnd::InChild([&] {
    load();
    addAccount(7, "Perez");
    addEntry(7, "   200.00");
    addEntry(7, "    50.00");
    const auto rows = DebtStatement::Entries(7);
    // Armed after loading and seeding, so that the steps it counts are those of the settlement
    // alone.
    GetParam().endAt();
    DebtStatement::SettleAccount(main, 7, "Perez", rows, DebtStatement::Total(rows));
  });
  const bool finished = GetParam().finished;
  // Checked before the next start: the book's transaction alone decides the outcome, and the
  // entries are already gone or still there before anything is repaired.
  EXPECT_EQ(DebtStatement::Entries(7).isEmpty(), finished);
  // Changes the cashier before the start. The finished line must still carry the mark from the
  // time of the payment, which is why the expected movement below has no "cd" in it.
  if (GetParam().cashierAtStart) set("LastCajeroDeud", GetParam().cashierAtStart);

  // Expected before load() because the message comes up during the start, when the interrupted
  // payment is found.
  prompts().expectMsgBox(finished ? "Vendal se cerró durante el pago en cuenta corriente de Perez.\nLa operación se "
                                    "completó al iniciar: todos sus cambios quedaron guardados."
                                  : "Vendal se cerró durante el pago en cuenta corriente de Perez.\nLa operación no "
                                    "llegó a guardarse y se deshizo: los datos quedaron como estaban antes.");
  load();
  EXPECT_EQ(DebtStatement::Entries(7).size(), finished ? 0 : 2);
  EXPECT_EQ(recibido(), finished ? 2'500'000 : 0);
  const QString payment = " Pago Cta.Cte. por $   250.00 Cli:7";
  int logged = 0;
  // Looks at the whole log, not activityRows(): the start writes the missing line inside load(),
  // before the row count is taken. Counting the matches also catches a line logged twice.
  for (const QSqlRecord& row : allActivities()) logged += row.value(0).toString().endsWith(payment);
  EXPECT_EQ(logged, finished ? 1 : 0);
  // The list is compared whole, so a half line left by the cut or a repeated one fails here.
  EXPECT_EQ(movements(), finished ? QStringList({"Lu 04-Mar-24 10:20 PV1-??" + payment + " - Perez"}) : QStringList());
  EXPECT_EQ(DebtBook::FindAccount(7)->MontoUltPago, finished ? "250.00" : "0.00");
}

// The cuts follow the order of the steps: journal, book, activity line, movement line. In the
// cases where a line is written but not yet counted, the start must recognise the line already in
// the log instead of adding it again.
INSTANTIATE_TEST_SUITE_P(Ends, SettlementEnded,
                         ::testing::Values(
                             SettlementEnd{"BeforeTheBook", [] { ProcessEnd::AtBulkStep("journal"); }, false},
                             SettlementEnd{"AfterTheBook", [] { ProcessEnd::AtBulkStep("commit"); }, true},
                             SettlementEnd{"AfterTheActivityLog", [] { ProcessEnd::AtBulkStep("logged", 1); }, true},
                             SettlementEnd{"BeforeTheActivityLineCounts", [] { ProcessEnd::BeforeLogLineCounted(1); },
                                           true},
                             SettlementEnd{"InsideTheMovementLine", [] { endInsideTheMovementLine(); }, true},
                             SettlementEnd{"BeforeTheMovementLineCounts", [] { ProcessEnd::BeforeLogLineCounted(2); },
                                           true},
                             SettlementEnd{"BeforeTheJournalGoes", [] { ProcessEnd::AtBulkStep("logged", 2); }, true},
                             SettlementEnd{"BeforeTheActivityLineCountsStartedByAnotherCashier",
                                           [] { ProcessEnd::BeforeLogLineCounted(1); }, true, "cd"},
                             SettlementEnd{"BeforeTheMovementLineCountsStartedByAnotherCashier",
                                           [] { ProcessEnd::BeforeLogLineCounted(2); }, true, "cd"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A log the disk has no room for while a payment is made: the payment stands, the other log
// takes its line, and the user is told that the disk is full by the file's name, as a charge
// tells it.
class PaymentLogOnAFullDisk : public DebtStatementTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaymentLogOnAFullDisk, IsToldByTheFilesNameAndThePaymentStands) {
  addAccount(7, "Perez");
  addEntry(7, "   200.00");
  load();
  const qsizetype activities = allActivities().size();
  const auto rows = DebtStatement::Entries(7);
  const QString refused = GetParam();
  FullDisk::Told told;
  // told replaces the usual prompt handler to collect the messages. It lives only in this test, so
  // the handler is set back right after the payment.
  Prompt::SetHandler(&told);
  // Refuses only the log named by the parameter, so the other one can still take its line.
  FileCalls::RefuseOnly(1, [&](const QString& path) { return FullDisk::KnownName(path) == refused; });
  DebtStatement::SettleAccount(main, 7, "Perez", rows, DebtStatement::Total(rows));
  FileCalls::RefuseOnly(0);
  Prompt::SetHandler(&prompts());

  EXPECT_TRUE(DebtStatement::Entries(7).isEmpty());
  EXPECT_EQ(recibido(), 2'000'000);
  EXPECT_EQ(told.fullDisk(), QStringList({"Disco lleno: no se pudo escribir " + refused + " en FrmDeudas2.Grd_KeyDown"}))
      << told.texts.join(" | ").toStdString();
  // Exactly one of the two logs grows by a line: the one that was not refused.
  EXPECT_EQ(allActivities().size() - activities, refused == "Actividades.mdb" ? 0 : 1);
  EXPECT_EQ(movements().size(), refused == "Actividades.mdb" ? 1 : 0);
  // No journal may stay behind, or the next start would take this payment for an interrupted one.
  EXPECT_FALSE(BulkJournal::Waiting());
}

// The parameters are file names with points and dashes, which a test name may not contain, so the
// index chooses a plain word.
INSTANTIATE_TEST_SUITE_P(Logs, PaymentLogOnAFullDisk, ::testing::Values("Actividades.mdb", "2024-03-04.txt"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Activities" : "Movements"); });

// Row 1 is a payment of -40.00, and the day's total grows by 40.00, raw 400'000. The logs keep the
// minus sign. Only settling the whole account records a last payment, so MontoUltPago stays at
// 0.00.
TEST_F(DebtStatementTest, SettlingOnePaymentCountsItsAbsoluteAmountAndKeepsTheLastPayment) {
  addAccount(7, "Perez");
  addEntry(7, "   100.00");
  addEntry(7, "   -40.00");
  load();
  const qint64 before = recibido();
  const auto rows = DebtStatement::Entries(7);
  DebtStatement::SettleEntry(main, rows[1], "7", "Perez");
  EXPECT_EQ(DebtStatement::Entries(7).size(), 1);
  EXPECT_EQ(recibido() - before, 400'000);
  EXPECT_EQ(DebtBook::FindAccount(7)->MontoUltPago, "0.00");
  EXPECT_TRUE(movements().last().endsWith(" Pago Cta.Cte. por $   -40.00 Cli:7 - Perez"));
}

// Rows 1 to 3 add up to 10 + 20 - 5 = 25.00 and end up in the last of them, while row 0 is not
// passed in and stays. The cashier and the attached document are cleared, and the account's total
// remains 26.00.
TEST_F(DebtStatementTest, SummarisingFoldsTheRowsIntoTheLastKeepingItsDateAndSerial) {
  addEntry(7, "     1.00", "a");
  bookExec("INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES "
           "('Lu 01/03 08:00', 'ab', 7, 'x', '    10.00', ''), ('Lu 02/03 08:00', 'ab', 7, 'y', '    20.00', '·doc'), "
           "('Ma 03/03 08:00', 'ab', 7, 'z', '    -5.00', '·doc')");
  load();
  const auto rows = DebtStatement::Entries(7);
  DebtStatement::Summarise(rows.mid(1));
  const auto after = DebtStatement::Entries(7);
  ASSERT_EQ(after.size(), 2);
  EXPECT_EQ(after[1].Serial, rows[3].Serial);
  EXPECT_EQ(after[1].Entry.Fecha, "Ma 03/03 08:00");
  EXPECT_EQ(after[1].Entry.Cajero, "");
  EXPECT_EQ(after[1].Entry.Nombre, "Resúmen movimientos anteriores");
  EXPECT_EQ(after[1].Entry.Importe, "    25.00");
  EXPECT_EQ(after[1].Entry.Comprobante, "");
  EXPECT_EQ(DebtStatement::Total(after), DebtStatement::Total(rows));
}

TEST_F(DebtStatementTest, AChangeThatFailsPartWayChangesNothing) {
  addEntry(7, "    10.00");
  addEntry(7, "    20.00");
  load();
  // The triggers come after addEntry, whose inserts they would refuse. ABORT undoes only the
  // failing statement, so anything a call changed before it returns only if the whole call is one
  // transaction.
  bookExec("CREATE TRIGGER refuse BEFORE UPDATE ON Main BEGIN SELECT RAISE(ABORT, 'refused'); END");
  bookExec("CREATE TRIGGER refuseInsert BEFORE INSERT ON Main BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto rows = DebtStatement::Entries(7);
  EXPECT_THROW(DebtStatement::Summarise(rows), VbError);
  EXPECT_THROW(DebtStatement::ReplaceFreeEntry(rows[0].Serial, "x", money("5"), "ab"), VbError);
  const auto after = DebtStatement::Entries(7);
  ASSERT_EQ(after.size(), 2);
  EXPECT_EQ(after[0].Entry.Importe, "    10.00");
}

// The replacement is a new row with a higher Serial than all others, so it moves to the end, after
// Ana. It takes the current time and the cashier in lower case, and the old row's document does
// not pass to it.
TEST_F(DebtStatementTest, ReplacingAFreeEntryAppendsANewOneWithNothingAttached) {
  bookExec("INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES "
           "('Lu 01/03 08:00', 'ab', 0, 'Juan', '   150.00', '·doc'), ('Lu 01/03 08:00', 'ab', 0, 'Ana', '    10.00', '')");
  load();
  const auto rows = DebtStatement::Entries(0);
  const int32_t added = DebtStatement::ReplaceFreeEntry(rows[0].Serial, "Juan", money("100"), "CD");
  const auto after = DebtStatement::Entries(0);
  ASSERT_EQ(after.size(), 2);
  EXPECT_EQ(after[1].Serial, added);
  EXPECT_GT(added, rows[1].Serial);
  EXPECT_EQ(after[1].Entry.Nombre, "Juan");
  EXPECT_EQ(after[1].Entry.Importe, "   100.00");
  EXPECT_EQ(after[1].Entry.Cajero, "cd");
  EXPECT_EQ(after[1].Entry.Cli, 0);
  EXPECT_EQ(after[1].Entry.Comprobante, "");
  EXPECT_EQ(after[1].Entry.Fecha, MODULE1::DayTimeText(Clock::Now()));
}

// ana's balance is 10.50 - 0.50 = 10, and Beto, with no entries, is still listed with 0. The
// 999.00 under number 0 belongs to no account and appears nowhere in the list.
TEST_F(DebtStatementTest, EveryAccountWithItsBalanceAndTheExportLines) {
  addAccount(2, "Beto");
  addAccount(1, "ana");
  addEntry(1, "    10.50");
  addEntry(1, "    -0.50");
  addEntry(0, "   999.00");
  load();
  const auto accounts = DebtStatement::AllAccounts();
  ASSERT_EQ(accounts.size(), 2);
  EXPECT_EQ(accounts[0].Id, 1);
  EXPECT_EQ(accounts[0].Balance, money("10"));
  EXPECT_EQ(accounts[1].Balance, money("0"));

  const QStringList lines = DebtStatement::ExportLines(
      {{"Cliente", "Id.", "Ult. Pago", "Importe"}, {"Perez SA", "12345", "Ma 05/03 09:00", "1234.50"}});
  EXPECT_EQ(lines[0], "Cliente                        | Id.   | Ult. Pago         |     Importe");
  EXPECT_EQ(lines[1], "Perez SA                       | 12345 | Ma 05/03 09:00    |     1234.50");
}

// The amount column is normally eleven characters wide, and 123456789.00 needs twelve. The heading
// and the short amounts widen with it, so nothing is cut and the columns stay aligned.
TEST_F(DebtStatementTest, ABalanceLongerThanItsExportColumnWidensTheColumn) {
  const QStringList lines = DebtStatement::ExportLines(
      {{"Cliente", "Id.", "Ult. Pago", "Importe"}, {"Perez SA", "7", "", "123456789.00"}, {"Ana", "8", "", "5.00"}});
  EXPECT_TRUE(lines[0].endsWith(" |      Importe"));
  EXPECT_TRUE(lines[1].endsWith(" | 123456789.00"));
  EXPECT_TRUE(lines[2].endsWith(" |         5.00"));
}

// The files are written out of date order, so 1 March coming first shows that the list sorts them.
// notas.txt is left out because its name is not a date.
TEST_F(DebtStatementTest, TheMovementLogsListByDateAndExportTheChosenDaysWhole) {
  load();
  const QString folder = "Copias de Seguridad/Movimientos en Cta.Cte/";
  TestEnvironment::writeDataFile(folder + "2024-03-02.txt", "dos a\r\ndos b\r\n");
  TestEnvironment::writeDataFile(folder + "2024-03-01.txt", "uno\r\n");
  TestEnvironment::writeDataFile(folder + "2024-03-03.txt", "tres");
  TestEnvironment::writeDataFile(folder + "notas.txt", "x\r\n");
  const auto days = MovementLog::Days();
  ASSERT_EQ(days.size(), 3);
  EXPECT_EQ(days[0].Line, "  " + MODULE1::DayDateText(QDate(2024, 3, 1)));
  EXPECT_TRUE(MovementLog::Export({days[0].File}));
  EXPECT_EQ(TestEnvironment::readDataFile("Mov.Cta.Cte.txt"), "uno\r\n");
  // The days are exported in the order given, here the later one first. The third day's file has
  // no line end, so one is added; without it "tres" and "dos a" would share a line.
  EXPECT_TRUE(MovementLog::Export({days[2].File, days[1].File}));
  EXPECT_EQ(TestEnvironment::readDataFile("Mov.Cta.Cte.txt"), "tres\r\ndos a\r\ndos b\r\n");
  // An empty choice still succeeds and leaves an empty file, so the previous export does not
  // remain.
  EXPECT_TRUE(MovementLog::Export({}));
  EXPECT_EQ(TestEnvironment::readDataFile("Mov.Cta.Cte.txt"), "");
}

}  // namespace
