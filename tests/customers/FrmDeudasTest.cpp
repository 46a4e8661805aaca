// The debt book's window: choosing an account, charging and taking payments with all
// they write, attaching the sale, the amounts the boxes refuse, the account keys of the
// list, the results it leaves, and the delivery note that drives it unseen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QtEndian>

#include "core/Ansi.h"
#include "core/BulkWrite.h"
#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
#include "core/Settings.h"
#include "windows/frmhelp.h"
#include "customers/DebtEntry.h"
#include "mainwindow/WindowPictures.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "sale/frmCaja.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/NetPeer.h"
#include "support/ProcessEnd.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"

#include "DebtBookFixture.h"

namespace {

// Reads eight bytes at the offset as a little-endian integer. The day's totals keep money in
// ten-thousandths, so 300.00 reads as 3,000,000. The length is not checked: the caller must pass a
// file that reaches offset + 8.
qint64 currencyAt(const QByteArray& diario, int offset) {
  return qFromLittleEndian<qint64>(diario.constData() + offset);
}

QByteArray diarioBytes() { return TestEnvironment::readDataFile("Diario.dbe"); }

// The log has one file per day. The name holds the date the tests run under, so it must change
// together with the fixture's clock.
const char* const kMovementLog = "Copias de Seguridad/Movimientos en Cta.Cte/2024-03-04.txt";

// Compares only the end of the path, so it matches the log in whichever folder the till works. The
// slash in front keeps a longer folder name with the same ending from matching.
bool isMovementLog(const QString& path) { return path.endsWith(QString("/") + kMovementLog); }

// A power cut inside the write of the movement line: half of it on the disk, and no line end.
void endInsideTheMovementLine() {
  // The first write to the log is made to put down only half its bytes, and the process then ends
  // right after that write. Both are needed: the first alone would let the charge go on and report
  // the failure, the second alone would leave a whole line.
  FileCalls::FullFrom(1, isMovementLog);
  FileCalls::EndAfterWriteTo(isMovementLog, ProcessEnd::kEnded);
}

// The account-movement log of today (the clock is fixed on 4 March 2024).
QStringList movements() {
  const QByteArray bytes = TestEnvironment::readDataFile(kMovementLog);
  QStringList lines = Ansi::decode(bytes).split("\r\n");
  // Text ending in a line end splits into one empty piece too many, which is dropped. An empty log
  // gives an empty list, while a last line without its end stays in the list and so shows up in
  // comparisons.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Adds the refused charge that two tests share: one looks at what it leaves on disk, the other at
// what the day's totals carry into their next write.
class DebtBookWindow : public DebtBookWindowTest {
 protected:
  // 300 charged to account 7 with the keys, and refused by the book when its row is written.
  void chargeTheBookRefuses() {
    open();
    choose(7);
    type(picker->Text2, "300");
    key(picker->Text2, Qt::Key_Return);
    // The trigger makes the database abort the insert with its own message, after the amount has
    // been accepted. The text is the one the cashier is then shown.
    bookExec("CREATE TRIGGER refused BEFORE INSERT ON Main BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
    prompts().expectMsgBox("bloqueada");
    key(picker->Text3, Qt::Key_Return);
  }
};

TEST_F(DebtBookWindow, ListsTheAccountsByNameBetweenTheFreeNamesAndAllAccounts) {
  addAccount(2, "Zulema");
  addAccount(7, "Juan Perez", "500.00");
  addEntry(7, "   250.00");
  load();
  open();
  // The accounts lie between two fixed rows: free names first and all accounts last. The tests
  // count on this, so the first account is row 1.
  EXPECT_EQ(names(), QStringList({"--- NOMBRE LIBRE ---", "Juan Perez", "Zulema", "* Ver Todos los Clientes *"}));
  EXPECT_EQ(picker->Grd->currentRow(), 0);
  EXPECT_TRUE(picker->Label5->text().isEmpty());
  // A letter jumps to the account that begins with it, typed small or capital. The balance label,
  // empty on the free names row, follows the row chosen.
  key(picker->Grd, Qt::Key_Z, Qt::NoModifier, "z");
  EXPECT_EQ(picker->Grd->currentRow(), 2);
  key(picker->Grd, Qt::Key_J, Qt::ShiftModifier, "J");
  EXPECT_EQ(picker->Grd->currentRow(), 1);
  EXPECT_EQ(picker->Label5->text(), "250.00");
  key(picker->Grd, Qt::Key_Q, Qt::NoModifier, "q");
  EXPECT_EQ(picker->Grd->currentRow(), 1) << "no name begins with Q";
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Libro de Deudas.mdb")));
}

TEST_F(DebtBookWindow, AChargeOverTheLimitWarnsAndIsRecordedWithEverythingItWrites) {
  // The limit is 500.00 and 250.00 is already owed, so charging 300 brings the balance to 550.00
  // and the warning names the excess of 50.00.
  addAccount(7, "Juan Perez", "500.00");
  addEntry(7, "   250.00");
  load();
  NetCapture net;
  ASSERT_TRUE(net.Attach(main));
  const QByteArray before = diarioBytes();
  open();
  choose(7);
  EXPECT_FALSE(picker->Grd->isEnabled());
  EXPECT_EQ(picker->lbl[2]->text(), "Nota:");
  EXPECT_FALSE(picker->Label1[1]->isHidden()) << "F5: Nota";
  type(picker->Text2, "300");
  key(picker->Text2, Qt::Key_Return);
  EXPECT_EQ(picker->Text2->text(), "300.00");
  EXPECT_FALSE(picker->Text2->isEnabled());
  EXPECT_EQ(picker->Label3->text(), "Saldo: 550.00");
  EXPECT_EQ(picker->Label4->text(), "Saldo: 550.00");
  // The cashier box comes with a text in it, so it is emptied before typing. The capital in Ab
  // checks that the cashier is kept in small letters in the entry, the logs and the setting.
  picker->Text3->clear();
  type(picker->Text3, "Ab");
  prompts().expectMsgBox("ATENCION:\n\nCon este importe, el saldo de la cuenta exede en 50.00 el límite autorizado de "
                         "500.00 para este cliente.");
  key(picker->Text3, Qt::Key_Return);

  const auto rows = entries();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].value("Fecha").toString(), "Lu 04/03 10:20");
  EXPECT_EQ(rows[1].value("Cajero").toString(), "ab");
  EXPECT_EQ(rows[1].value("Cli").toInt(), 7);
  EXPECT_EQ(rows[1].value("Nombre").toString(), "");
  // Amounts are stored as text, right-aligned in nine characters. The log lines below show the
  // same padding.
  EXPECT_EQ(rows[1].value("Importe").toString(), "   300.00");
  EXPECT_EQ(rows[1].value("Comprobante").toString(), "");
  const auto activities = activityRows();
  ASSERT_EQ(activities.size(), 1);
  EXPECT_EQ(activities[0].value(0).toString(), "PV1-ab Venta en C.C. por $   300.00 Cli:7");
  // The number beside the text is 1 for a charge; the payment test finds 2.
  EXPECT_EQ(activities[0].value(1).toInt(), 1);
  ASSERT_EQ(movements().size(), 1);
  EXPECT_TRUE(movements()[0].endsWith(" PV1-ab Venta en C.C. por $   300.00 Cli:7 - Juan Perez"));
  const QByteArray after = diarioBytes();
  // A charge adds to the eight bytes at 1864: 300.00 in ten-thousandths is 3,000,000. The two
  // checks that follow compare all the bytes before and after that field, so a change to another
  // total fails here.
  EXPECT_EQ(currencyAt(after, 1864) - currencyAt(before, 1864), 3'000'000);
  EXPECT_EQ(after.left(1864), before.left(1864));
  EXPECT_EQ(after.mid(1872), before.mid(1872));
  EXPECT_DOUBLE_EQ(main.PrintSaldoCliente, 550);
  EXPECT_EQ(main.PrintSaldoNumCli, 7);
  EXPECT_EQ(MODULE1::GetSett("LastCajeroDeud", ""), "ab");
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty()) << "nothing attached, nothing archived";
  const auto words = net.Take();
  ASSERT_EQ(words.size(), 1);
  EXPECT_EQ(words[0].word, "DeudModf");
  EXPECT_EQ(words[0].param, "");
  // The window leaves its result in M1.paramDeudas. After a recorded charge it is -2, the same as
  // after Esc on the list, so no statement is asked for.
  EXPECT_EQ(M1.paramDeudas, QVariant(-2));
  EXPECT_TRUE(closed());
}

// A disk that fills at each write of a charge (the write puts down half its bytes, every
// later one none): a charge that cannot be recorded is refused, the user told that the disk
// is full naming the file, and nothing of it is written anywhere; a charge the book took
// is there once, and a later step the disk refuses is told naming its file. Every file
// stays whole.
class DebtChargeOnAFullDisk : public DebtBookWindow, public ::testing::WithParamInterface<int> {};

// The parameter is the number of the first data write that fails. One test body thus covers every
// point of the charge, and which outcome applies is read from the book afterwards.
TEST_P(DebtChargeOnAFullDisk, IsRefusedNamingTheBookOrRecordedOnceWithEveryFailureTold) {
  addAccount(7, "Juan Perez", "");
  addEntry(7, "   250.00");
  load();
  const QByteArray day = diarioBytes();
  open();
  choose(7);
  FullDisk::Told told;
  // The messages differ with the write that fails, so they are collected rather than expected one
  // by one. The scripted prompts are put back once the charge is over.
  Prompt::SetHandler(&told);
  FileCalls::FullFrom(GetParam(), FullDisk::OnTheShopsDisk);
  charge("300");
  // The count and the refused names are read before FullFrom(0) lifts the limit on the disk, and
  // belong to the charge alone.
  const int writes = FileCalls::DataWrites();
  const QStringList refused = FullDisk::RefusedNames();
  FileCalls::FullFrom(0);
  Prompt::SetHandler(&prompts());
  // When the number lies beyond the charge's last write, nothing was refused and there is nothing
  // to check. The case is skipped, with the real number of writes in its message.
  if (refused.isEmpty()) GTEST_SKIP() << "the charge makes " << writes << " data writes";

  EXPECT_TRUE(Database::Check(TestEnvironment::localDataFile("Libro de Deudas.mdb")) == DataFileCheck::Damage::None);
  EXPECT_EQ(diarioBytes().size(), day.size());
  ASSERT_FALSE(told.fullDisk().isEmpty()) << told.texts.join(" | ").toStdString();
  EXPECT_TRUE(told.namesOneOf(refused)) << refused.join(", ").toStdString() << ": " << told.texts.join(" | ").toStdString();
  const auto rows = entries();
  // One row means that only the earlier 250.00 is in the book. Then the day's totals must be
  // unchanged byte for byte and both logs empty.
  if (rows.size() == 1) {
    EXPECT_EQ(diarioBytes(), day) << "not in the day's totals";
    EXPECT_TRUE(activityRows().isEmpty());
    EXPECT_TRUE(movements().isEmpty());
    return;
  }
  // Otherwise the charge is there exactly once. A third row would mean that it was recorded again
  // after a failure.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].value("Importe").toString(), "   300.00");
}

// The range ends before 41, so the writes 1 to 40 are tried. If a charge came to make more writes
// than that, the upper end would have to grow with it.
INSTANTIATE_TEST_SUITE_P(Writes, DebtChargeOnAFullDisk, ::testing::Range(1, 41));

// The till ends while a charge is recorded: before the book's transaction commits, the
// next start puts the charge back (the book and the day's sales on account as they were,
// nothing logged); between the book and the day's totals, after them, after either log line
// (before or after the journal counts it), or inside the movement line's write, it finishes
// it (the entry once, the day's sales on account with it, each log line once and whole).
// The user is told which.
struct ChargeEnd {
  const char* name;
  // Called in the child process just before the charge, so the steps of loading and opening the
  // window are not counted.
  std::function<void()> endAt;
  bool made;
};
// Prints the case by its name, since the function it holds has no readable form.
void PrintTo(const ChargeEnd& c, std::ostream* os) { *os << c.name; }

class DebtChargeEnded : public DebtBookWindow, public ::testing::WithParamInterface<ChargeEnd> {};

TEST_P(DebtChargeEnded, TheNextStartFindsItInTheBookAndTheDayOrInNeither) {
  // The till runs and ends in a child process, so that this one survives to play the next start
  // over the same files.
  ProcessEnd::InChild([&] {
    load();
    addAccount(7, "Juan Perez");
    addEntry(7, "   250.00");
    open();
    choose(7);
    GetParam().endAt();
    charge("300");
  });
  const bool made = GetParam().made;
  // Which of the two messages is expected depends on the case. It is queued before load(), since
  // the start shows it while it finishes or undoes the charge.
  prompts().expectMsgBox(made ? "Vendal se cerró durante el cargo en cuenta corriente de Juan Perez.\nLa operación "
                                "se completó al iniciar: todos sus cambios quedaron guardados."
                              : "Vendal se cerró durante el cargo en cuenta corriente de Juan Perez.\nLa operación "
                                "no llegó a guardarse y se deshizo: los datos quedaron como estaban antes.");
  load();
  QStringList amounts;
  for (const QSqlRecord& row : entries()) amounts << row.value("Importe").toString();
  EXPECT_EQ(amounts, made ? QStringList({"   250.00", "   300.00"}) : QStringList({"   250.00"}));
  // The day starts without sales on account, so the field is read directly: 300.00 in
  // ten-thousandths, or 0 when the charge was undone.
  EXPECT_EQ(currencyAt(diarioBytes(), 1864), made ? 3'000'000 : 0);
  const QString charge = " Venta en C.C. por $   300.00 Cli:7";
  int logged = 0;
  // Adds one for each line that ends with the charge, so both a line lost and a line written twice
  // fail.
  for (const QSqlRecord& row : allActivities()) logged += row.value(0).toString().endsWith(charge);
  EXPECT_EQ(logged, made ? 1 : 0);
  EXPECT_EQ(movements(), made ? QStringList({"Lu 04-Mar-24 10:20 PV1-ab" + charge + " - Juan Perez"}) : QStringList());
  // With no journal waiting, the following start has nothing left to finish. A journal that stayed
  // would have the charge handled again.
  EXPECT_FALSE(BulkJournal::Waiting());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, DebtChargeEnded,
    ::testing::Values(ChargeEnd{"BeforeTheBook", [] { ProcessEnd::AtBulkStep("journal"); }, false},
                      ChargeEnd{"BetweenTheBookAndTheDay", [] { ProcessEnd::AtBulkStep("commit"); }, true},
                      ChargeEnd{"AfterTheDay", [] { ProcessEnd::AtBulkWriteOf("Diario.dbe", 1); }, true},
                      ChargeEnd{"AfterTheActivityLog", [] { ProcessEnd::AtBulkStep("logged", 1); }, true},
                      ChargeEnd{"BeforeTheActivityLineCounts", [] { ProcessEnd::BeforeLogLineCounted(1); }, true},
                      ChargeEnd{"InsideTheMovementLine", [] { endInsideTheMovementLine(); }, true},
                      ChargeEnd{"BeforeTheMovementLineCounts", [] { ProcessEnd::BeforeLogLineCounted(2); }, true},
                      ChargeEnd{"BeforeTheJournalGoes", [] { ProcessEnd::AtBulkStep("logged", 2); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A movement log whose last line another program left without its line end: a start that
// finishes a charge cut inside its movement line drops only what the cut left, and the
// other program's line stays as it was, the charge's line after it as every line is added.
TEST_F(DebtBookWindow, ATornMovementLineGoesAndAnotherProgramsLastLineStays) {
  // The text has no line end, so the log ends in the middle of a line before the charge adds its
  // own.
  const QByteArray theirs = "Lu 04-Mar-24 09:00 Nota sin fin de linea";
  TestEnvironment::writeDataFile(kMovementLog, theirs);
  ProcessEnd::InChild([&] {
    load();
    addAccount(7, "Juan Perez");
    open();
    choose(7);
    endInsideTheMovementLine();
    charge("300");
  });
  prompts().expectMsgBox("Vendal se cerró durante el cargo en cuenta corriente de Juan Perez.\nLa operación se "
                         "completó al iniciar: todos sus cambios quedaron guardados.");
  load();
  // The charge's line follows directly on the other program's text, with no line end put between
  // them. Cutting back to the last line end would have removed the other text as well.
  EXPECT_EQ(TestEnvironment::readDataFile(kMovementLog),
            theirs + "Lu 04-Mar-24 10:20 PV1-ab Venta en C.C. por $   300.00 Cli:7 - Juan Perez\r\n");
}

// A charge cut inside its movement line, and its data folder then copied to another disk
// that the till starts on: the start mends the movement log of the folder it works on and
// writes the line there whole, and the folder it was copied from stays byte for byte.
TEST_F(DebtBookWindow, AChargeCutInItsMovementLineIsMendedInTheFolderItWasCopiedTo) {
  ProcessEnd::InChild([&] {
    load();
    addAccount(7, "Juan Perez");
    open();
    choose(7);
    endInsideTheMovementLine();
    charge("300");
  });
  const QString oldFolder = TestEnvironment::localDataDir();
  const QString newDrive = TestEnvironment::root() + "/disco nuevo";
  TestEnvironment::copyFolder(oldFolder, newDrive + "/vendal");
  // The snapshot is taken after the copy and before the start, so any file the start touches in
  // the old folder shows as a difference.
  const QMap<QString, QByteArray> before = TestEnvironment::filesUnder(oldFolder);
  // Confirms that the charge was really cut inside its line. Had the child ended earlier or later,
  // the checks below would prove nothing about mending.
  ASSERT_TRUE(before.value(kMovementLog).startsWith("Lu 04-Mar-24 10:20 PV1-ab Venta")) << "cut inside its line";
  // From here on the paths of drive c lead to the new disk, so the start finds the copied journal
  // and logs under its vendal folder.
  PathMapper::SetDriveRoot('c', newDrive);

  prompts().expectMsgBox("Vendal se cerró durante el cargo en cuenta corriente de Juan Perez.\nLa operación se "
                         "completó al iniciar: todos sus cambios quedaron guardados.");
  main.Form_Load();
  // The whole file is compared: the half line is gone, and the full line stands there once with
  // its line end.
  EXPECT_EQ(TestEnvironment::readFile(newDrive + "/vendal/" + kMovementLog),
            "Lu 04-Mar-24 10:20 PV1-ab Venta en C.C. por $   300.00 Cli:7 - Juan Perez\r\n");
  EXPECT_TRUE(TestEnvironment::filesUnder(oldFolder) == before) << "the folder it was copied from is left alone";
}

// The journal a till of before left for a charge cut inside its movement line, with the
// activity line counted: it named the movement log by its whole path and kept no mark.
QByteArray journalOfBefore(const QString& movementLog, qint64 movementLength) {
  // The end of the log goes in as a block of its own: a zero, the full path of the file and the
  // length it had before the charge's line.
  QByteArray end;
  QDataStream endOut(&end, QIODevice::WriteOnly);
  // The stream's format is set to one version here and below, so the bytes stay the same whichever
  // Qt library builds the test.
  endOut.setVersion(QDataStream::Qt_6_4);
  endOut << qint64(0) << movementLog << movementLength;
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  // The fields have no names in the stream and are told apart only by order and width. Each value
  // is therefore written with an explicit type, and changing one would shift all that follow.
  out << quint32(0x56424c56) << QString("el cargo en cuenta corriente de Juan Perez") << quint8(0) << QString()
      << QString() << QString() << QList<qint64>() << QVariantMap() << qint32(1)
      << QString("Venta en C.C. por $   300.00 Cli:7") << qint16(1)
      << QString("Venta en C.C. por $   300.00 Cli:7 - Juan Perez") << end << qint32(0) << qint32(0) << qint32(0)
      << QList<QMap<qint64, QByteArray>>() << QMap<QString, QString>() << quint32(0x46494e21);
  return bytes + "L";
}

// Such a journal, its data folder copied to another disk that the till starts on, is
// finished there: the copy's movement log loses the torn line and takes it whole, and the
// folder it was copied from stays byte for byte.
TEST_F(DebtBookWindow, AJournalOfBeforeNamingTheLogByItsWholePathIsMendedInTheFolderItWasCopiedTo) {
  const QString oldFolder = TestEnvironment::localDataDir();
  // A whole line of an earlier payment, whose length is where the log ended before the charge. It
  // must come through unchanged.
  const QByteArray theirs = "Lu 04-Mar-24 09:00 PV1-zz Pago Cta.Cte. por $   -50.00 Cli:7 - Juan Perez\r\n";
  TestEnvironment::writeDataFile(kMovementLog, theirs + "Lu 04-Mar-24 10:20 PV1-ab Venta en C");
  // The recorded length is that of the earlier line, so everything past it is the torn part. The
  // path names the old folder, which still exists with the same file: following it literally would
  // change the wrong log.
  TestEnvironment::writeDataFile(BulkJournal::FileName(),
                                 journalOfBefore(oldFolder + "/" + kMovementLog, theirs.size()));
  const QString newDrive = TestEnvironment::root() + "/disco nuevo";
  TestEnvironment::copyFolder(oldFolder, newDrive + "/vendal");
  const QMap<QString, QByteArray> before = TestEnvironment::filesUnder(oldFolder);
  PathMapper::SetDriveRoot('c', newDrive);
  set("LastCajeroDeud", "ab");

  prompts().expectMsgBox("Vendal se cerró durante el cargo en cuenta corriente de Juan Perez.\nLa operación se "
                         "completó al iniciar: todos sus cambios quedaron guardados.");
  main.Form_Load();
  EXPECT_EQ(TestEnvironment::readFile(newDrive + "/vendal/" + kMovementLog),
            theirs + "Lu 04-Mar-24 10:20 PV1-ab Venta en C.C. por $   300.00 Cli:7 - Juan Perez\r\n");
  EXPECT_TRUE(TestEnvironment::filesUnder(oldFolder) == before) << "the folder it was copied from is left alone";
}

// A charge cut between a log line and its count in the journal, or inside its movement
// line: the start tells the line written from the line owed by what the charge wrote, and
// writes each line once and whole, under the cashier who made the charge. So with the
// setting naming another cashier at the start, and after an equal charge to the same
// account just before (its lines before where the logs ended).
struct OwedLine {
  const char* name;
  int earlierCharges;  // equal charges recorded whole before the one cut
  std::function<void()> cut;
  const char* cashier;  // of the setting at the start
};
void PrintTo(const OwedLine& c, std::ostream* os) { *os << c.name; }

class DebtLineOwedAtTheCut : public DebtBookWindow, public ::testing::WithParamInterface<OwedLine> {};

TEST_P(DebtLineOwedAtTheCut, IsWrittenOnceUnderTheCashierOfTheCharge) {
  const OwedLine c = GetParam();
  ProcessEnd::InChild([&] {
    load();
    addAccount(7, "Juan Perez");
    // The earlier charges run to their end before the cut is set up. Their lines are equal to the
    // one owed, so finding the same text in a log does not prove that the line was written.
    for (int charged = 0; charged < c.earlierCharges; ++charged) {
      open();
      choose(7);
      charge("300");
    }
    open();
    choose(7);
    c.cut();
    charge("300");
  });
  set("LastCajeroDeud", c.cashier);
  prompts().expectMsgBox("Vendal se cerró durante el cargo en cuenta corriente de Juan Perez.\nLa operación se "
                         "completó al iniciar: todos sus cambios quedaron guardados.");
  load();
  // The earlier charges and the one that was cut: 1 with none before it, 2 with one.
  const int charges = c.earlierCharges + 1;
  QStringList logged;
  for (const QSqlRecord& row : allActivities())
    if (row.value(0).toString().contains("Venta en C.C.")) logged << row.value(0).toString();
  // The expected list repeats one text, so the number of lines is checked along with their
  // content. They all carry ab, who made the charges, even where the setting names another cashier
  // at the start.
  EXPECT_EQ(logged, QStringList(charges, "PV1-ab Venta en C.C. por $   300.00 Cli:7"));
  EXPECT_EQ(movements(),
            QStringList(charges, "Lu 04-Mar-24 10:20 PV1-ab Venta en C.C. por $   300.00 Cli:7 - Juan Perez"));
  QStringList amounts;
  for (const QSqlRecord& row : entries()) amounts << row.value("Importe").toString();
  EXPECT_EQ(amounts, QStringList(charges, "   300.00"));
  EXPECT_FALSE(BulkJournal::Waiting());
}

// A charge logs its activity line first and its movement line second, and these two numbers follow
// that order.
void beforeTheActivityLineCounts() { ProcessEnd::BeforeLogLineCounted(1); }
void beforeTheMovementLineCounts() { ProcessEnd::BeforeLogLineCounted(2); }

// The first two cases change only the cashier, the next three only add an equal earlier charge,
// and the last does both, with a cashier name of another length.
INSTANTIATE_TEST_SUITE_P(
    Cuts, DebtLineOwedAtTheCut,
    ::testing::Values(OwedLine{"ActivityLineStartedByAnotherCashier", 0, beforeTheActivityLineCounts, "cd"},
                      OwedLine{"MovementLineStartedByAnotherCashier", 0, beforeTheMovementLineCounts, "cd"},
                      OwedLine{"ActivityLineOfTheSecondOfTwoEqualCharges", 1, beforeTheActivityLineCounts, "ab"},
                      OwedLine{"MovementLineOfTheSecondOfTwoEqualCharges", 1, beforeTheMovementLineCounts, "ab"},
                      OwedLine{"InsideTheMovementLineOfTheSecondOfTwoEqualCharges", 1, endInsideTheMovementLine, "ab"},
                      OwedLine{"SecondOfTwoEqualChargesStartedByAnotherCashier", 1, beforeTheMovementLineCounts, "c"}),
    [](const auto& info) { return std::string(info.param.name); });

// The day's totals refuse their write once: the book's entry is taken out again, the user
// is told the disk is full naming Diario.dbe and that nothing was recorded, and the window
// stays for the cashier to try again, which records the charge once.
TEST_F(DebtBookWindow, AChargeTheDaysTotalsRefuseIsTakenOutOfTheBook) {
  addAccount(7, "Juan Perez");
  addEntry(7, "   250.00");
  load();
  const QByteArray day = diarioBytes();
  open();
  choose(7);
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  // Only the first write to this file is refused. Later ones succeed, so the entry can be taken
  // out again and a second try can go through.
  FileCalls::RefuseOnly(1, [](const QString& path) { return path.endsWith("/Diario.dbe"); });
  charge("300");
  FileCalls::FullFrom(0);
  Prompt::SetHandler(&prompts());

  ASSERT_EQ(told.fullDisk().size(), 1) << told.texts.join(" | ").toStdString();
  EXPECT_TRUE(told.namesOneOf({"Diario.dbe"})) << told.texts.join(" | ").toStdString();
  EXPECT_TRUE(told.fullDisk()[0].endsWith("\nEl importe no se anotó en la cuenta.")) << told.texts.join(" | ").toStdString();
  ASSERT_EQ(entries().size(), 1);
  // The totals on disk are compared byte for byte. With the logs empty and no journal waiting,
  // nothing of the charge is left for a later start to finish.
  EXPECT_EQ(diarioBytes(), day);
  EXPECT_TRUE(activityRows().isEmpty());
  EXPECT_TRUE(movements().isEmpty());
  EXPECT_FALSE(BulkJournal::Waiting());
  EXPECT_FALSE(closed()) << "the cashier may try again";

  // The second try starts from the cashier box, since the amount is still accepted in the same
  // window.
  picker->Text3->clear();
  type(picker->Text3, "ab");
  key(picker->Text3, Qt::Key_Return);
  QStringList amounts;
  for (const QSqlRecord& row : entries()) amounts << row.value("Importe").toString();
  // The earlier entry and one of 300.00: the refused try left no row behind that would now make
  // three.
  EXPECT_EQ(amounts, QStringList({"   250.00", "   300.00"}));
  EXPECT_EQ(currencyAt(diarioBytes(), 1864) - currencyAt(day, 1864), 3'000'000);
  EXPECT_EQ(movements().size(), 1);
}

TEST_F(DebtBookWindow, TheNextReceiptNamesAnAccountBeyondSixteenBits) {
  // 70,000 is above 65,535, the highest number that sixteen bits hold, so a narrower field on the
  // way to the receipt would give another account.
  addAccount(70'000, "Juan Perez", "10.00");
  load();
  open();
  choose(70'000);
  // The account starts empty with a limit of 10.00, so a charge of 20 exceeds it by 10.00.
  prompts().expectMsgBox("exede en 10.00 el límite autorizado de 10.00");
  charge("20");
  EXPECT_EQ(main.PrintSaldoNumCli, 70'000);
  EXPECT_DOUBLE_EQ(main.PrintSaldoCliente, 20);
}

TEST_F(DebtBookWindow, APaymentAddsToWhatWasReceivedAndNoLimitWarnsWithoutALimit) {
  // An empty limit and one of 0.00 are two ways to have none. Neither charge queues an answer, so
  // a warning would be an unexpected message.
  addAccount(4, "Ana", "");
  addAccount(5, "Beto", "0.00");
  addEntry(4, "   900.00");
  addEntry(5, "   900.00");
  load();
  const QByteArray before = diarioBytes();
  open();
  choose(4);
  charge("-100", "cd");
  EXPECT_EQ(entries().last().value("Importe").toString(), "  -100.00");
  const QByteArray paid = diarioBytes();
  // The entry is negative, but the payment adds to the field at 1872 as a positive figure: 100.00
  // is 1,000,000 ten-thousandths. The sales on account at 1864 do not move.
  EXPECT_EQ(currencyAt(paid, 1872) - currencyAt(before, 1872), 1'000'000);
  EXPECT_EQ(currencyAt(paid, 1864), currencyAt(before, 1864));
  EXPECT_EQ(activityRows().last().value(0).toString(), "PV1-cd Pago Cta.Cte. por $  -100.00 Cli:4");
  EXPECT_EQ(activityRows().last().value(1).toInt(), 2);
  EXPECT_TRUE(closed());

  open();
  choose(5);
  charge("5000", "cd");  // a limit of 0.00 is no limit: no warning
  EXPECT_EQ(entries().last().value("Importe").toString(), "  5000.00");
  // Measured from the totals after the payment: 5000.00 is 50,000,000 ten-thousandths.
  EXPECT_EQ(currencyAt(diarioBytes(), 1864) - currencyAt(paid, 1864), 50'000'000);
  // For an account without a limit no account number is left for the next receipt, unlike the
  // charges to accounts with one.
  EXPECT_EQ(main.PrintSaldoNumCli, 0);
}

TEST_F(DebtBookWindow, F2AttachesTheSaleInProgressAndArchivesIt) {
  addAccount(7, "Juan Perez");
  load();
  sell("5678");
  sell("1234");
  const QByteArray sale = serialisation();
  // Keeps both lines of the receipt, to show at the end that attaching the sale copied it and did
  // not take it away.
  const auto gridBefore = row(1) + row(2);
  open();
  choose(7);
  key(picker->Text2, Qt::Key_F2);
  // The sum of both articles, 2.00 + 12.30.
  EXPECT_EQ(picker->Text2->text(), "14.30");
  EXPECT_TRUE(picker->Text3->isEnabled());
  // The cashier's text comes up fully selected, so typing replaces it and Enter alone accepts it.
  EXPECT_EQ(picker->Text3->selectedText(), picker->Text3->text());
  key(picker->Text3, Qt::Key_Return);

  const auto rows = entries();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Importe").toString(), "    14.30");
  EXPECT_EQ(rows[0].value("Comprobante").toString(), "·" + Ansi::decode(sale));
  const auto archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(archive[0].value("Detalle").toString(), "Doc. Venta C.C.");
  // The archive keeps the sale's raw bytes, while the entry holds the same sale decoded to text
  // behind its mark.
  EXPECT_EQ(archive[0].value("Data").toByteArray(), sale);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("tmp.dbe")));
  EXPECT_EQ(row(1) + row(2), gridBefore) << "the sale stays on the receipt";
}

// 10.00 paid of 12.30, and the automatic subtotal a second on: F2 takes the 2.30 still due.
TEST_F(DebtBookWindow, F2WhilePartIsPaidChargesWhatIsStillDue) {
  addAccount(7, "Juan Perez");
  load();
  sell("1234");
  // 1000 on the keypad is 10.00, less than the sale's 12.30, so the sale stays open.
  keypad("1000");
  press(Qt::Key_Return);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  // The clock is moved on and the timer's routine is called directly, so the automatic subtotal
  // takes place without waiting.
  Clock::Advance(2000);
  FrmClock::Instance().Timer2_Timer();
  open();
  choose(7);
  key(picker->Text2, Qt::Key_F2);
  EXPECT_EQ(picker->Text2->text(), "2.30");
}

TEST_F(DebtBookWindow, F2WithoutASaleAttachesTheLastClosedSale) {
  addAccount(7, "Juan Perez");
  load();
  const QByteArray recall = Ansi::encode("2,0,,0,0,4,No,0,;,5678,1,ÑANDÚ,    12.50,12.50,1,4,10:00:00, , ,,|5678,");
  // The last closed sale is read from this file, and the amount F2 fills in is the total set on
  // the sales window in the next line. Both have to be in place before F2.
  TestEnvironment::writeDataFile("Recall.dbp", recall);
  main.LastDocTotal = 12.5;
  open();
  choose(7);
  key(picker->Text2, Qt::Key_F2);
  EXPECT_EQ(picker->Text2->text(), "12.50");
  key(picker->Text3, Qt::Key_Return);
  EXPECT_EQ(entries()[0].value("Comprobante").toString(), "·" + Ansi::decode(recall));
  const auto archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(archive[0].value("Data").toByteArray(), recall);
  EXPECT_EQ(archive[0].value("Importe").toDouble(), 12.5);
  // Attaching the last sale must not use up its file: it is still there after the charge.
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Recall.dbp")));
}

TEST_F(DebtBookWindow, F2WithNothingToChargeEmptiesTheAmountAndAttachesNothing) {
  addAccount(7, "Juan Perez");
  load();
  open();
  choose(7);
  key(picker->Text2, Qt::Key_F2);
  // The amount is left empty and the box open, so the cashier can go on typing. The charge of 5
  // that follows shows that the F2 before it left no attachment behind.
  EXPECT_TRUE(picker->Text2->text().isEmpty());
  EXPECT_TRUE(picker->Text2->isEnabled());
  charge("5");
  EXPECT_EQ(entries()[0].value("Comprobante").toString(), "") << "a typed amount carries no attachment";
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
}

// What is typed, the message it raises and what the box shows after Enter. An empty message
// together with an empty box means that the text was taken for a scanned code and cleared.
struct AmountCase {
  const char* typed;
  const char* message;  // empty: accepted
  const char* boxAfter;
};

class DebtBookAmounts : public DebtBookWindowTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(DebtBookAmounts, TheAmountBoxAcceptsOrRefuses) {
  addAccount(7, "Juan Perez");
  load();
  open();
  choose(7);
  type(picker->Text2, GetParam().typed);
  const QString message = QString::fromUtf8(GetParam().message);
  if (!message.isEmpty()) prompts().expectMsgBox(message);
  key(picker->Text2, Qt::Key_Return);
  EXPECT_EQ(picker->Text2->text(), QString::fromUtf8(GetParam().boxAfter));
  // No message alone does not mean accepted, because a scanned code is cleared without one. The
  // amount counts only if it is also still in the box.
  const bool accepted = message.isEmpty() && !picker->Text2->text().isEmpty();
  // The boxes take turns: an accepted amount opens the cashier box and closes its own, and a
  // refused one leaves both as they were.
  EXPECT_EQ(picker->Text3->isEnabled(), accepted);
  EXPECT_EQ(picker->Text2->isEnabled(), !accepted);
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_FALSE(closed());
}

// Eight or thirteen bare digits are cleared as scanned codes, while seven are an amount. 1e5 would
// be a number in many conversions, yet it is refused. 1000000 passes because its zero decimals can
// be dropped to fit nine characters. 1234567.89 has ten, and its cents cannot be dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebtBookAmounts,
    ::testing::Values(AmountCase{"0", "El importe no puede ser igual a cero.", "0"},
                      AmountCase{"abc", "Importe: \"abc\" no es un número válido.", "abc"},
                      AmountCase{"12abc", "Importe: \"12abc\" no es un número válido.", "12abc"},
                      AmountCase{"1e39", "Importe: \"1e39\" no es un número válido.", "1e39"},
                      AmountCase{"1e5", "Importe: \"1e5\" no es un número válido.", "1e5"},
                      AmountCase{"-1e39", "Importe: \"-1e39\" no es un número válido.", "-1e39"},
                      AmountCase{"99999999999999999999", "Importe: \"99999999999999999999\" está fuera de lo permitido",
                                 "99999999999999999999"},
                      AmountCase{"12,50", "", "12.50"},
                      AmountCase{"7790001234567", "", ""}, AmountCase{"12345678", "", ""},
                      AmountCase{"10000.00", "", "10000.00"}, AmountCase{"-99999.99", "", "-99999.99"},
                      AmountCase{"1000000", "", "1000000.00"}, AmountCase{"-125000", "", "-125000.00"},
                      AmountCase{"1234567.89", "El importe es demasiado grande para anotarlo en una cuenta.",
                                 "1234567.89"},
                      AmountCase{"-1000000.5", "El importe es demasiado grande para anotarlo en una cuenta.",
                                 "-1000000.5"}));

// Today's figures: each is kept whole in the book and reads back as itself, or is refused
// with nothing written; a charge and its payment of the same figure leave the account at 0.
// Eight digits alone are a scanned code, so 12,500,000.00 is typed with its decimals.
TEST_F(DebtBookWindow, TodaysFiguresAreStoredWholeOrRefusedWithNothingWritten) {
  struct Case {
    const char* typed;
    const char* importe;  // empty: refused
  };
  addAccount(7, "Juan Perez");
  load();
  // 125000.00 fills nine characters. With a minus sign it would need ten, so it is stored as
  // -125000 without decimals, as are the larger figures. 1250000.55 has cents that cannot be
  // dropped and is refused.
  for (const Case& c : {Case{"12500", " 12500.00"}, Case{"125000", "125000.00"}, Case{"-125000", "  -125000"},
                        Case{"1250000", "  1250000"}, Case{"12500000,00", " 12500000"}, Case{"-12500000", "-12500000"},
                        Case{"1250000.55", ""}}) {  // the refused one last: its window stays open
    SCOPED_TRACE(c.typed);
    const qsizetype before = entries().size();
    open();
    choose(7);
    const QString importe = QString::fromLatin1(c.importe);
    if (importe.isEmpty()) {
      type(picker->Text2, c.typed);
      prompts().expectMsgBox(DebtEntry::kTooLarge);
      key(picker->Text2, Qt::Key_Return);
      EXPECT_EQ(entries().size(), before);
      continue;
    }
    charge(c.typed);
    ASSERT_EQ(entries().size(), before + 1);
    EXPECT_EQ(entries().last().value("Importe").toString(), importe);
    // The stored text is turned back into an amount and compared with the amount typed, so
    // padding, dropped decimals and the decimal comma must not change the value.
    EXPECT_EQ(DebtBook::AmountValue(importe), DebtBook::AmountValue(c.typed));
  }
  // The charges and payments of 125000 and of 12500000 cancel out, which leaves 12500 + 1250000 =
  // 1262500.00.
  EXPECT_EQ(DebtBook::MoneyText(DebtBook::Balance(7)), "1262500.00");
}

TEST_F(DebtBookWindow, AChargeAndItsPaymentOf125000LeaveTheAccountAtZero) {
  addAccount(7, "Juan Perez");
  load();
  open();
  choose(7);
  charge("125000");
  open();
  choose(7);
  charge("-125000");
  const auto rows = entries();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value("Importe").toString(), "125000.00");
  // The payment is stored without its decimals and the charge with them, yet both count in full
  // and the balance is exactly 0.00. The log line is not held to nine characters and keeps the
  // decimals.
  EXPECT_EQ(rows[1].value("Importe").toString(), "  -125000");
  EXPECT_EQ(DebtBook::MoneyText(DebtBook::Balance(7)), "0.00");
  EXPECT_TRUE(movements().last().endsWith(" Pago Cta.Cte. por $-125000.00 Cli:7 - Juan Perez"));
}

TEST_F(DebtBookWindow, AnEmptyAmountAsksForTheAccountsStatement) {
  addAccount(7, "Juan Perez");
  load();
  open();
  choose(7);
  key(picker->Text2, Qt::Key_Return);
  // A positive result is the number of the account whose statement should be shown next. Nothing
  // was charged.
  EXPECT_EQ(M1.paramDeudas, QVariant(7));
  EXPECT_TRUE(closed());
}

TEST_F(DebtBookWindow, AFreeNameIsChargedToThePoolUnderTheNameTyped) {
  load();
  open();
  choose(0);
  EXPECT_FALSE(picker->Text1->isHidden());
  EXPECT_EQ(picker->lbl[2]->text(), "Cliente:");
  // Thirteen digits look like an article scanned by mistake into the name box. They are cleared,
  // and the box stays ready for a name.
  type(picker->Text1, "7790001234567");
  key(picker->Text1, Qt::Key_Return);
  EXPECT_TRUE(picker->Text1->text().isEmpty()) << "a scanned code is no name";
  type(picker->Text1, "  Doña Rosa ");
  key(picker->Text1, Qt::Key_Return);
  // Spaces around the name are removed before it is kept, so they reach neither the entry nor the
  // logs.
  EXPECT_EQ(picker->Text1->text(), "Doña Rosa");
  EXPECT_FALSE(picker->Text1->isEnabled());
  charge("45.5");
  const auto rows = entries();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Cli").toInt(), 0);
  EXPECT_EQ(rows[0].value("Nombre").toString(), "Doña Rosa");
  EXPECT_EQ(rows[0].value("Importe").toString(), "    45.50");
  // A free name has no account number, so the logs give the name after Cli: instead. The movement
  // line then ends there, without repeating the name after a dash.
  EXPECT_EQ(activityRows()[0].value(0).toString(), "PV1-ab Venta en C.C. por $    45.50 Cli:Doña Rosa");
  EXPECT_TRUE(movements()[0].endsWith(" Venta en C.C. por $    45.50 Cli:Doña Rosa"));
}

TEST_F(DebtBookWindow, AnEmptyFreeNameAsksForThePoolsStatement) {
  load();
  open();
  choose(0);
  key(picker->Text1, Qt::Key_Return);
  // Account 0 holds all the free names, so 0 is a valid result here and asks for their common
  // statement.
  EXPECT_EQ(M1.paramDeudas, QVariant(0));
  EXPECT_TRUE(closed());
}

TEST_F(DebtBookWindow, F5AddsANoteThatEnterRecordsAtOnce) {
  addAccount(7, "Juan Perez");
  load();
  open();
  choose(7);
  type(picker->Text2, "20");
  key(picker->Text2, Qt::Key_Return);
  // F5 is pressed in the cashier box, with the amount already accepted. That box closes while the
  // note is written, and Enter in the note records the entry without going back to it.
  key(picker->Text3, Qt::Key_F5);
  EXPECT_FALSE(picker->Text1->isHidden());
  EXPECT_FALSE(picker->Text3->isEnabled());
  type(picker->Text1, "fiado del martes");
  key(picker->Text1, Qt::Key_Return);
  ASSERT_EQ(entries().size(), 1);
  // For an account, the name field of the entry is free to hold the note, since the account is
  // known by its number.
  EXPECT_EQ(entries()[0].value("Nombre").toString(), "fiado del martes");
  EXPECT_TRUE(closed());
}

TEST_F(DebtBookWindow, AnEntryWhoseRowCannotBeWrittenChangesNothingElse) {
  addAccount(7, "Juan Perez");
  load();
  NetCapture net;
  ASSERT_TRUE(net.Attach(main));
  // The bytes are compared as a whole after the refusal, so this covers all the day's totals and
  // not only the sales on account.
  const QByteArray before = diarioBytes();
  chargeTheBookRefuses();
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_EQ(diarioBytes(), before);
  EXPECT_TRUE(activityRows().isEmpty());
  EXPECT_TRUE(movements().isEmpty());
  EXPECT_TRUE(net.Take().isEmpty());
  // The window stays open with the cashier box enabled, so the same charge can be tried again
  // without choosing the account and typing the amount once more.
  EXPECT_FALSE(closed()) << "the cashier may try again";
  EXPECT_TRUE(picker->Text3->isEnabled());
}

// A charge whose row the book refuses leaves the day's totals in memory as the file holds
// them: the next write of the day's totals (a cash withdrawal) carries no sale on account
// that was never made.
TEST_F(DebtBookWindow, AChargeTheBookRefusesIsNotCarriedIntoTheNextWriteOfTheDay) {
  addAccount(7, "Juan Perez");
  load();
  const DiarioRecord before = DiarioRecord::FromBytes(diarioBytes());
  chargeTheBookRefuses();
  ASSERT_TRUE(entries().isEmpty());

  // The drawer window is driven through its own methods without being shown. Its only purpose is
  // to make the till write the day's totals once more.
  auto* drawer = new frmCaja(&main);
  drawer->List1->setCurrentRow(1);  // a withdrawal
  drawer->Choose_Movement();
  drawer->Text1->setText(QStringLiteral("30"));
  drawer->Record_Movement();
  const DiarioRecord after = DiarioRecord::FromBytes(diarioBytes());
  // The withdrawal of 30 adds 300,000 ten-thousandths, which proves that the totals were written.
  // Only then does the unchanged sales figure mean that the refused charge was not carried along.
  EXPECT_EQ(after.RetiroEfectivo.raw, before.RetiroEfectivo.raw + 300000);
  EXPECT_EQ(after.CuentaCorrienteVenta.raw, before.CuentaCorrienteVenta.raw) << "no charge was made";
}

TEST_F(DebtBookWindow, CtrlDeleteRefusesAnAccountWithEntries) {
  addAccount(7, "Juan Perez");
  addEntry(7, "    10.00");
  load();
  open();
  picker->Grd->setCurrentCell(1, 0);
  // The refusal comes in place of the question, so no Yes can delete an account that still has
  // entries.
  prompts().expectMsgBox("No se puede eliminar este cliente ya que aún tiene anotaciones pendientes. Ingrese a su "
                         "cuenta, elimine todas las anotaciones y repita la operación.");
  key(picker->Grd, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(book("SELECT Id FROM Cli").size(), 1);
  EXPECT_TRUE(activityRows().isEmpty());
  key(picker->Grd, Qt::Key_Delete);
  EXPECT_EQ(book("SELECT Id FROM Cli").size(), 1) << "Delete alone does nothing";
}

TEST_F(DebtBookWindow, CtrlDeleteRemovesAnEmptyAccountOnYesAndLogsIt) {
  addAccount(7, "Juan Perez", "500.00");
  addAccount(8, "Pedro");
  // Deleting an account does not ask for a cashier. The log lines take the one stored here, which
  // is where their ab comes from.
  MODULE1::SaveSett("LastCajeroDeud", "ab");
  load();
  open();
  picker->Grd->setCurrentCell(1, 0);
  // The first question is answered No and both accounts stay. Only the Yes to the same question
  // removes one.
  prompts().expectMsgBox("Confirma que desea eliminar los datos del Cliente: Juan Perez?", vbNo);
  key(picker->Grd, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(book("SELECT Id FROM Cli").size(), 2);
  prompts().expectMsgBox("Confirma que desea eliminar los datos del Cliente: Juan Perez?", vbYes);
  key(picker->Grd, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(book("SELECT Id FROM Cli").size(), 1);
  EXPECT_EQ(names(), QStringList({"--- NOMBRE LIBRE ---", "Pedro", "* Ver Todos los Clientes *"}));
  // The deleted account's data is written to both logs, one line for each field. The address,
  // telephone and creation date are those the fixture gives each account.
  const QStringList block = {"[Baja de Cliente]            Cli:7", "   Nombre=Juan Perez",
                             "   Dirección=Mitre 10",                "   Teléfono=4455-6677",
                             "   Límite=500.00",                     "   Creado el Ma 05/03 09:00",
                             "[Fin de baja de cliente]"};
  const auto logged = activityRows();
  ASSERT_EQ(logged.size(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(logged[i].value(0).toString(), "PV1-ab " + block[i]);
    EXPECT_EQ(logged[i].value(1).toInt(), 1);
  }
  const QStringList moved = movements();
  // The seven lines must be in the movement log in the same order, each with its own date and
  // cashier in front, so the block can be read there as a whole.
  ASSERT_EQ(moved.size(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(moved[i].endsWith(" PV1-ab " + block[i])) << moved[i].toStdString();
}

TEST_F(DebtBookWindow, CtrlLSetsOneLimitOnEveryAccountWithoutLogging) {
  // The two-digit numbers make name order equal to account order, since Cliente 10 would otherwise
  // sort before Cliente 2. Account 10 is therefore on row 10.
  for (int id = 1; id <= 10; ++id) addAccount(id, QString("Cliente %1").arg(id, 2, 10, QChar('0')), "100.00");
  load();
  open();
  picker->Grd->setCurrentCell(10, 0);
  // Cancel must come before any limit is asked for: no input is queued for this first try, and all
  // ten limits stay at 100.00.
  prompts().expectMsgBox("Esta operación establecerá el mismo Límite de crédito", vbCancel);
  key(picker->Grd, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(book("SELECT Tel2 FROM Cli WHERE Tel2 = '100.00'").size(), 10);
  prompts().expectMsgBox("Esta operación establecerá el mismo Límite de crédito", vbOK);
  prompts().expectInputBox("Especifique el límite a asignar a todas las cuentas:", "300");
  key(picker->Grd, Qt::Key_L, Qt::ControlModifier);
  EXPECT_EQ(prompts().shown().last().title, "Límite de Crédito en Cuenta Corriente");
  // The 300 typed is stored as 300.00 on all ten accounts.
  EXPECT_EQ(book("SELECT Tel2 FROM Cli WHERE Tel2 = '300.00'").size(), 10);
  EXPECT_TRUE(activityRows().isEmpty());
  // The list stays on the row it was on, although every account was rewritten.
  EXPECT_EQ(picker->Grd->currentRow(), 10);
  // The limit holds for the next charge in the same window.
  choose(10);
  // The account has no entries, so 301 is 1.00 above the new limit. The old limit of 100.00 would
  // have given 201.00 in the warning.
  type(picker->Text2, "301");
  key(picker->Text2, Qt::Key_Return);
  prompts().expectMsgBox("exede en 1.00 el límite autorizado de 300.00");
  key(picker->Text3, Qt::Key_Return);
}

TEST_F(DebtBookWindow, TheResultsOfTheListAndTheClosingQuestion) {
  addAccount(7, "Juan Perez");
  load();
  open();
  // With one account the list has three rows, so row 2 is the one for all accounts. It leaves -3,
  // the value that opens the statement's list of every account.
  picker->Grd->setCurrentCell(2, 0);
  key(picker->Grd, Qt::Key_Return);
  EXPECT_EQ(M1.paramDeudas, QVariant(-3));
  EXPECT_TRUE(closed());

  open();
  // Nothing has been chosen or typed yet, so Esc closes without a question.
  key(picker->Grd, Qt::Key_Escape);
  EXPECT_EQ(M1.paramDeudas, QVariant(-2));
  EXPECT_TRUE(closed());

  open();
  choose(7);
  type(picker->Text2, "12");
  const QString question = "Confirma que desea cancelar esta operación sin anotar ninguna cuenta?";
  prompts().expectMsgBox(question, vbNo);
  key(picker->Text2, Qt::Key_Escape);
  EXPECT_FALSE(closed());
  EXPECT_EQ(picker->Text2->text(), "12");
  EXPECT_EQ(prompts().shown().last().title, "Vendal");
  // The second button is the default, so an Enter pressed by habit answers No and keeps the charge
  // being typed.
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbExclamation | vbDefaultButton2);
  prompts().expectMsgBox(question, vbYes);
  key(picker->Text2, Qt::Key_Escape);
  // Giving up a charge leaves -1, which differs from the -2 of leaving the list.
  EXPECT_EQ(M1.paramDeudas, QVariant(-1));
  EXPECT_TRUE(closed());
}

TEST_F(DebtBookWindow, CtrlAShowsTheKeysOfTheListAndOfEachBox) {
  addAccount(7, "Ana");
  load();
  QStringList firstRows;
  // Collects the first line of each help window. Four different lines show that each box brings up
  // its own keys.
  Modal::SetHandler("frmhelp", [&firstRows](QWidget& form) {
    firstRows << static_cast<frmhelp&>(form).lblhelp[0]->text();
  });
  open();
  key(picker->Grd, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(picker->Grd->currentRow(), 0) << "Ctrl+A is no letter search";
  choose(0);
  key(picker->Text1, Qt::Key_A, Qt::ControlModifier);
  // The free name is left by hiding the window, without the closing question, so that a new one
  // can be opened on account 7.
  picker->hide();
  open();
  choose(7);
  key(picker->Text2, Qt::Key_A, Qt::ControlModifier);
  type(picker->Text2, "5");
  key(picker->Text2, Qt::Key_Return);
  key(picker->Text3, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(firstRows, QStringList({"Seleccionar Cliente o Descrip. Libre.", "Sin texto: Ver cuentas de Clientes Varios.",
                                    "Sin texto: Ver cuenta del cliente seleccionado.",
                                    "Guarda todos los datos ingresados."}));
  // Ctrl+A in the boxes only shows the help: the amount is still the 5 typed, put into its two
  // decimals.
  EXPECT_EQ(picker->Text2->text(), "5.00");
}

TEST_F(DebtBookWindow, ABookThatCannotBeOpenedClosesTheWindow) {
  load();
  // Damaged after the start, which would have kept it aside.
  TestEnvironment::writeDataFile("Libro de Deudas.mdb", QByteArray(4096, 'x'));
  // The message must be queued before open(), since the book is read as the window opens. The
  // window then closes with -2, and no statement is asked for.
  prompts().expectMsgBox("ATENCION: Verifique que el archivo no tenga puesto el atributo de solo lectura.");
  open();
  picker->Form_Activate();
  EXPECT_EQ(M1.paramDeudas, QVariant(-2));
  EXPECT_TRUE(closed());
}

TEST_F(DebtBookWindow, TheDeliveryNoteIsChargedWithoutAWindowOnScreen) {
  set("SalesPoint", "3");
  addAccount(120, "Ferretería Sur");
  load();
  sell("5678");
  // The customer's code, the account he is linked to and the number of his next delivery note. The
  // charge takes all it needs from here and from the sale, since nobody is there to fill in the
  // boxes.
  M1.CliCodigo = 15;
  M1.CliCC = 120;
  M1.CliRemito = 41;
  const QByteArray sale = serialisation();
  main.NombreCajeroActual = "Marta";
  int shown = 0;
  // Visible windows are counted before and after, because other windows may already be on screen.
  // Afterwards the picker must not be found either.
  for (QWidget* window : QApplication::topLevelWidgets()) shown += window->isVisible();
  FrmDeudas::ChargeDeliveryNote("1.00");
  int shownAfter = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) shownAfter += window->isVisible();
  EXPECT_EQ(shownAfter, shown);
  EXPECT_EQ(WindowRegistry::Find("FrmDeudas"), nullptr) << "unloaded";
  const auto rows = entries();
  ASSERT_EQ(rows.size(), 1);
  // The name is built from the sales point in two digits, the account, and the note's number in
  // six digits: 3, 120 and 41 give 03-120-000041.
  EXPECT_EQ(rows[0].value("Nombre").toString(), "Remito Nro. 03-120-000041");
  EXPECT_EQ(rows[0].value("Cli").toInt(), 120);
  // The cashier is cut from the name of the one at work: the first two letters of Marta, in small
  // letters.
  EXPECT_EQ(rows[0].value("Cajero").toString(), "ma");
  // The call passes 1.00 and the article costs 2.00, so the stored amount shows which of the two
  // is used.
  EXPECT_EQ(rows[0].value("Importe").toString(), "     2.00") << "the sale's amount, not the note's";
  EXPECT_EQ(rows[0].value("Comprobante").toString(), "·" + Ansi::decode(sale));
  EXPECT_EQ(activityRows()[0].value(0).toString(), "PV3-ma Venta en C.C. por $     2.00 Cli:120");
  EXPECT_TRUE(movements()[0].endsWith(" Cli:120 - Ferretería Sur"));
  EXPECT_EQ(M1.paramDeudas, QVariant(-2));
  // The number goes up by one after the charge, so the next note does not repeat it.
  EXPECT_EQ(M1.CliRemito, 42);
}

TEST_F(DebtBookWindow, TheDeliveryNoteOfACustomerWithoutAnAccountChargesNothing) {
  load();
  M1.CliCodigo = 15;
  // A customer linked to account 0 has no account. Charging him would put the note among the free
  // names, so nothing is written and the note's number is not used up.
  M1.CliCC = 0;
  M1.CliRemito = 41;
  FrmDeudas::ChargeDeliveryNote("1.00");
  EXPECT_TRUE(entries().isEmpty());
  EXPECT_EQ(M1.CliRemito, 41);
}

// Plays the user in the three windows the menu item can open: the access code, the picker and the
// statement. Each handler notes what it saw for the tests to check, and closes or leaves its
// window.
class DebtBookMenu : public DebtBookWindowTest {
 protected:
  void SetUp() override {
    DebtBookWindowTest::SetUp();
    addAccount(7, "Juan Perez");
    load();
    Modal::SetHandler("FrmCode", [this](QWidget& form) {
      // M1.DialogResult tells the code window which function is being asked for. The answer goes
      // back through M1.AccessGranted, and the grant flag lets one test refuse first and allow
      // later.
      askedFor << M1.DialogResult;
      M1.AccessGranted = grant ? QStringLiteral("Si") : QStringLiteral("No");
      form.close();
    });
    Modal::SetHandler("FrmDeudas", [this](QWidget& form) {
      auto& book = static_cast<FrmDeudas&>(form);
      ++opened;
      // The picture is taken while the picker is open, since the window is unloaded before the
      // test can look at it.
      background = book.palette().brush(QPalette::Window).texture().toImage();
      // Row 1 is the only account. Enter on it and then on the empty amount closes the picker with
      // 7 as its result, so the statement of account 7 follows.
      book.Grd->setCurrentCell(1, 0);
      key(book.Grd, Qt::Key_Return);
      key(book.Text2, Qt::Key_Return);  // an empty amount: the account's statement
    });
    Modal::SetHandler("FrmDeudas2", [this](QWidget& form) {
      statements << M1.paramDeudas.toInt();
      form.close();
    });
  }
  QList<int> statements;  // the account of each statement shown after the picker
  QList<int16_t> askedFor;
  bool grant = false;
  int opened = 0;
  QImage background;
};

TEST_F(DebtBookMenu, TheViewMenuOpensThePickerWhenTheBookIsFree) {
  // With every function free, no access code may be asked for. The empty list of requests checks
  // this.
  M1.AccessRoles.fill("Libre");
  main.mnuVer[2]->trigger();
  EXPECT_TRUE(askedFor.isEmpty());
  EXPECT_EQ(opened, 1);
  main.mnuVer_Click(2);  // as other code runs the item
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(M1.paramDeudas, QVariant(7));
  // The statement opened once after each of the two ways to run the item, both times on the
  // account chosen in the picker.
  EXPECT_EQ(statements, QList<int>({7, 7}));
  EXPECT_EQ(WindowRegistry::Find("FrmDeudas"), nullptr) << "unloaded after use";
  EXPECT_EQ(WindowRegistry::Find("FrmDeudas2"), nullptr) << "unloaded after use";
  EXPECT_EQ(background, WindowPictures::Frame(9).toImage());
  EXPECT_EQ(main.SkinsFrame, WindowPictures::FrameOf("FrmDeudas2")) << "the statement takes its own frame";
}

TEST_F(DebtBookMenu, ARestrictedBookAsksForTheCodeOfFunctionOne) {
  M1.AccessRoles.fill("Libre");
  // Only function 1 is restricted and the rest stay free, so the single request for 1 shows which
  // function guards the book.
  M1.AccessRoles[1] = "Encargado";
  main.mnuVer[2]->trigger();
  EXPECT_EQ(askedFor, QList<int16_t>{1});
  // The first attempt is refused and the picker does not open. With the code granted, the same
  // menu item opens it.
  EXPECT_EQ(opened, 0);
  grant = true;
  main.mnuVer[2]->trigger();
  EXPECT_EQ(opened, 1);
}

TEST_F(DebtBookMenu, CtrlDOnTheSalesWindowIsTheMenuItem) {
  M1.AccessRoles.fill("Libre");
  // The shortcut works only in a window that is shown and active, so both are arranged before the
  // key is sent.
  main.show();
  QApplication::setActiveWindow(&main);
  QTest::keyClick(&main, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
}

}  // namespace
