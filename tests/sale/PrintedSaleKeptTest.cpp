// A close makes sure it can post before the printer prints: a database it cannot open
// keeps the sale on the receipt, unprinted. A document printed and then not posted (its
// database held by another station) waits in the close journal, off the receipt: no other
// sale takes its place, every start says so, and it is posted once its database is back,
// each row and total once, beside what the till wrote to the day's totals meanwhile.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

#include "core/Database.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "fiscal/FrmFConnect.h"
#include "network/NetDispatcher.h"
#include "platform/Modal.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "sale/ArticleSales.h"
#include "sale/CloseJournal.h"
#include "sale/frmCaja.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/SaleClose.h"
#include "support/SmallDisk.h"

namespace {

// Another station in the middle of a write to a database: its lock held until released.
class WriteLock {
 public:
  // Another station writing the database, or with `reading`, reading it in a transaction
  // of its own: the till may still write, but a commit has to wait for the reader.
  explicit WriteLock(const QString& name, bool reading = false) {
    sqlite3_open_v2(QFile::encodeName(TestEnvironment::localDataFile(name)).constData(), &db_, SQLITE_OPEN_READWRITE,
                    nullptr);
    const char* begin = reading ? "BEGIN; SELECT COUNT(*) FROM sqlite_master;" : "BEGIN IMMEDIATE";
    held_ = sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~WriteLock() { release(); }
  bool held() const { return held_; }
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

class PrintedSaleKept : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    set("LastZ1Exec", "03/03/2024");  // no reminder of a missed daily close at the ticks
    set("AdvFaltaZ1Showed", "0304");
  }
  void TearDown() override {
    Database::SetBusyTimeout(3000);
    SaleCloseTest::TearDown();
  }
  static bool exists(const QString& name) { return QFile::exists(TestEnvironment::localDataFile(name)); }
  static int count(const QString& database, const QString& sql) {
    return rows(database, sql).value(0).value(0).toInt();
  }
  int printed() { return static_cast<int>(tape().count(QStringLiteral("CF  "))); }
  void sellSoda() {
    sell("5678");
    tenderWith(0);
  }
  // The soda printed as receipt `number` and left off the receipt, its posting failed.
  void sellSodaNotPosted(int32_t number) {
    sellSoda();
    prompts().expectMsgBox(
        QStringLiteral("El comprobante Tkt# %1 ya se imprimió, pero no se pudo registrar").arg(number));
    closeWith();
    EXPECT_EQ(printed(), 1);
    EXPECT_EQ(main.Linea, 1) << "off the receipt: it is not to be closed again";
  }
  // The soda printed as receipt `number`, with a disk that takes the close's first two
  // journals only (the document's opening and its closing): the journal stays at the
  // printer's step, the sale off the receipt.
  void sellSodaLeftAtThePrintersStep(int32_t number) {
    FileCalls::FullFrom(3, [](const QString& path) { return FullDisk::KnownName(path) == CloseJournal::FileName(); });
    sellSodaNotPosted(number);
    FileCalls::FullFrom(0);
    ASSERT_EQ(CloseJournal::Read()->step, CloseJournal::Step::Printing);
  }
  // Another sale rung up while the sale of receipt `number` (journal `key`) is away: its
  // close is refused, and it stays on the receipt with that journal untouched.
  void expectAnotherCloseRefused(int32_t number, const QString& key) {
    sell("5678");
    prompts().expectMsgBox(QStringLiteral("La venta del comprobante Tkt# %1, que se estaba cerrando, todavía no "
                                          "volvió a la pantalla")
                               .arg(number));
    tenderWith(0);
    closeWith();
    EXPECT_EQ(main.Linea, 2) << "the other sale stays on the receipt";
    ASSERT_TRUE(CloseJournal::Read());
    EXPECT_EQ(CloseJournal::Read()->key, key);
  }
  // Another station holds the sales by day while the soda is printed as receipt `number`:
  // the sale waits in the journal until that station lets the database go.
  std::unique_ptr<WriteLock> sellSodaWhileSalesByDayHeld(int32_t number) {
    Database::SetBusyTimeout(50);
    auto otherStation = std::make_unique<WriteLock>("Diario.mdb");
    EXPECT_TRUE(otherStation->held());
    sellSodaNotPosted(number);
    return otherStation;
  }
  // The cashier takes 30 $ out of the drawer through the cash drawer's window.
  void withdraw30() {
    auto* drawer = new frmCaja(&main);
    drawer->List1->setCurrentRow(1);
    drawer->Choose_Movement();
    drawer->Text1->setText(QStringLiteral("30"));
    drawer->Record_Movement();
  }
  // Each database holds the sale once: its day's row, its register row, its archived
  // document and its audit-tape lines.
  void expectPostedOnce() {
    EXPECT_EQ(count("Diario.mdb", "SELECT COUNT(*) FROM Main"), 1);
    EXPECT_EQ(count("Diario.mdb", "SELECT SUM(Q) FROM Main"), 1);
    EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), 1);
    EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM Main WHERE Linea LIKE '%GASEOSA%'"), 1);
    EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main"), 1);
  }
};

TEST_F(PrintedSaleKept, ADatabaseThatCannotBeOpenedKeepsTheSaleUnprinted) {
  loadFiscal();
  // The sales by day can no longer be opened: a folder stands where its file was.
  Database::CloseAll();
  QFile::remove(TestEnvironment::localDataFile("Diario.mdb"));
  QDir().mkpath(TestEnvironment::localDataFile("Diario.mdb"));
  sellSoda();
  prompts().expectMsgBox(QString::fromUtf8("No se puede registrar la venta en la base de datos c:\\vendal\\Diario.mdb"));
  closeWith();
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_TRUE(prompts().shown()[0].text.endsWith(QString::fromUtf8("La venta sigue en pantalla y no se imprimió.")));
  EXPECT_EQ(printed(), 0);
  EXPECT_EQ(main.Linea, 2) << "the sale stays on the receipt";
  EXPECT_TRUE(exists("Break_Restore.tmp"));
  EXPECT_FALSE(exists(CloseJournal::FileName()));
  EXPECT_EQ(diario().Comprobantes, 0);
}

TEST_F(PrintedSaleKept, APrintedSaleNotPostedWaitsInTheJournalUntilItsDatabaseIsBack) {
  loadFiscal();
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  const auto otherStation = sellSodaWhileSalesByDayHeld(number);
  EXPECT_TRUE(prompts().shown().last().text.contains(QString::fromUtf8("Queda pendiente")));
  EXPECT_FALSE(exists("Break_Restore.tmp"));
  ASSERT_TRUE(CloseJournal::Read());
  EXPECT_EQ(CloseJournal::Read()->receiptNumber, number);

  // The next sale is neither printed nor put in the journal's place.
  sellSoda();
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1, ya impreso, todavía no se registró").arg(number));
  closeWith();
  EXPECT_EQ(printed(), 1);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(CloseJournal::Read()->receiptNumber, number);
  main.TmrCnslt_Timer();  // not while a sale is on the receipt
  EXPECT_TRUE(CloseJournal::Read());
  main.Anular(-1);

  main.TmrCnslt_Timer();  // the database is still held
  EXPECT_TRUE(CloseJournal::Read());
  withdraw30();  // the day's totals written meanwhile
  otherStation->release();
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1, que estaba pendiente, quedó registrado.").arg(number));
  main.TmrCnslt_Timer();
  EXPECT_FALSE(CloseJournal::Read());
  expectPostedOnce();
  EXPECT_EQ(diario().Comprobantes, 1);
  EXPECT_EQ(diario().GranTotal.raw, 20000);
  EXPECT_EQ(diario().NumeroComprobante, number + 1);
  EXPECT_EQ(diario().RetiroEfectivo.raw, 300000) << "the withdrawal made meanwhile is kept";
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Vendidas, 1.0f);
  EXPECT_EQ(printed(), 1) << "never printed again";
}

// The posting fails after the day's totals and the article took the sale (the soda's
// history is held by another station): the retry writes every database's rows once and
// never counts the sale into the totals again, nor puts back the totals it had written
// over a withdrawal made meanwhile.
TEST_F(PrintedSaleKept, APostingCutShortAfterTheDaysTotalsPostsEachRowAndTotalOnce) {
  QList<PluRecord> records = articles();
  records[0].Historial = 1;
  loadFiscal(1, records);
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  Database{MODULE1::DataFile2(8), ArticleSales::kHistorySchema};
  Database::SetBusyTimeout(50);
  WriteLock otherStation("PluSales.mdb");
  ASSERT_TRUE(otherStation.held());

  sellSodaNotPosted(number);
  EXPECT_EQ(diario().Comprobantes, 1) << "the day's totals took the sale before the failure";
  EXPECT_EQ(count("Diario.mdb", "SELECT COUNT(*) FROM Main"), 0) << "its rows went back with the failure";
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), 0);

  withdraw30();
  otherStation.release();
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1, que estaba pendiente, quedó registrado.").arg(number));
  main.TmrCnslt_Timer();
  EXPECT_FALSE(CloseJournal::Read());
  expectPostedOnce();
  EXPECT_EQ(count("PluSales.mdb", "SELECT COUNT(*) FROM Main"), 1);
  EXPECT_EQ(diario().Comprobantes, 1);
  EXPECT_EQ(diario().GranTotal.raw, 20000);
  EXPECT_EQ(diario().NumeroComprobante, number + 1);
  EXPECT_EQ(diario().RetiroEfectivo.raw, 300000);
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Vendidas, 1.0f);
  EXPECT_EQ(printed(), 1);
}

// A database that takes the sale's rows but cannot commit them (another station reads it
// all the while): the sale stays in the journal, and the retry posts every database once.
TEST_F(PrintedSaleKept, ACommitThatFailsKeepsThePrintedSaleUntilItIsPosted) {
  loadFiscal();
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  Database{SaleRecords::DiarioMdbPath(), SaleRecords::kDiarioSchema};
  Database::SetBusyTimeout(50);
  WriteLock reader("Diario.mdb", true);
  ASSERT_TRUE(reader.held());

  sellSodaNotPosted(number);
  EXPECT_TRUE(CloseJournal::Read());
  EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main"), 1) << "the other databases committed";

  reader.release();
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1, que estaba pendiente, quedó registrado.").arg(number));
  main.TmrCnslt_Timer();
  EXPECT_FALSE(CloseJournal::Read());
  expectPostedOnce();
  EXPECT_EQ(diario().Comprobantes, 1);
  EXPECT_EQ(diario().NumeroComprobante, number + 1);
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Vendidas, 1.0f);
  EXPECT_EQ(printed(), 1);
}

// Another station that shares the numbering gives a later number while a printed sale
// waits for its posting: the posting keeps the document's own number, the till keeps the
// later one, and its next sale takes it.
TEST_F(PrintedSaleKept, ANumberAnotherStationGaveMeanwhileIsKeptByThePosting) {
  set("SincroNumTkt", "Si");
  loadFiscal();
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  const auto otherStation = sellSodaWhileSalesByDayHeld(number);

  const int32_t later = number + 40;
  NetDispatcher::Dispatch(main, 0, {QStringLiteral("IncNumTk"), QStringLiteral("Caja 3"), QString::number(later)});
  ASSERT_EQ(main.Lbl[1]->text().toStdString(), "Tkt.# " + Vb::Format(later, "00000000").toStdString());
  otherStation->release();
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1, que estaba pendiente, quedó registrado.").arg(number));
  main.TmrCnslt_Timer();
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_EQ(diario().NumeroComprobante, later) << "never back to the number after the waiting document";
  EXPECT_EQ(main.Lbl[1]->text().toStdString(), "Tkt.# " + Vb::Format(later, "00000000").toStdString());

  sellSoda();
  closeWith();
  QList<int> registered;
  for (const QSqlRecord& row : rows("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs ORDER BY rowid"))
    registered << row.value(0).toInt();
  EXPECT_EQ(registered, QList<int>({number, later}));
  EXPECT_EQ(diario().NumeroComprobante, later + 1);
}

// The run that printed the sale ended with it in the journal; each start while its
// database is still held says so, and the sale is posted once the database is back.
TEST_F(PrintedSaleKept, EveryStartSaysSoUntilThePrintedSaleIsPosted) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TestEnvironment::ShareRootWithChildProcesses(true);
  EXPECT_EXIT(
      {
        loadFiscal();
        Database::SetBusyTimeout(50);
        WriteLock otherStation("Diario.mdb");
        sellSoda();
        prompts().expectMsgBox("ya se imprimió, pero no se pudo registrar");
        closeWith();
        _exit(CloseJournal::Read() ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
  TestEnvironment::ShareRootWithChildProcesses(false);
  const int32_t number = CloseJournal::Read()->receiptNumber;

  Database::SetBusyTimeout(50);
  WriteLock otherStation("Diario.mdb");
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1 ya se imprimió, pero no se pudo registrar").arg(number));
  printer();
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  main.Form_Load();
  EXPECT_EQ(main.Linea, 1) << "a printed sale never comes back to be closed again";
  EXPECT_TRUE(CloseJournal::Read());

  otherStation.release();
  M1.CodeIndex = ArticleFixture::IndexOf(articles());
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1, que estaba pendiente, quedó registrado.").arg(number));
  main.TmrCnslt_Timer();
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_EQ(diario().Comprobantes, 1);
  expectPostedOnce();
  EXPECT_EQ(printed(), 1);
}

// The disk takes the close's first journal but not the one the posting writes, so the
// journal of the printed sale still says it is at the printer; the printer then shows no
// such receipt (its memory lost, as a memory file cut to nothing leaves it). The start
// cannot confirm the print: the sale comes back to the receipt, told, and closes once.
TEST_F(PrintedSaleKept, ASaleThePrinterCannotConfirmComesBackToTheReceiptAtTheStart) {
  loadFiscal();
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  ASSERT_NO_FATAL_FAILURE(sellSodaLeftAtThePrintersStep(number));
  ASSERT_TRUE(prompts().shown().last().text.contains("Disco lleno: no se pudo escribir Cierre_Pendiente.tmp"));

  prompts().expectMsgBox(
      QString::fromUtf8("La impresora fiscal no registra como impreso el comprobante Tkt# %1, que se estaba cerrando. "
                        "La venta vuelve a la pantalla sin registrar: ciérrela de nuevo.")
          .arg(number));
  TestEnvironment::writeDataFile("EmuladorFiscal.dat", "");
  startAsNewRun();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  EXPECT_EQ(main.Linea, 2) << "the sale is back on the receipt";
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_EQ(count("Diario.mdb", "SELECT COUNT(*) FROM Main"), 0) << "nothing posted";

  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 1);
  expectPostedOnce();
}

// The same sale in the run that printed it: another sale's close is refused while the first
// waits in its journal, off the receipt; once the other is parked, the first comes back at
// the next tick, and its close books what the printer printed without printing it again.
TEST_F(PrintedSaleKept, ASaleLeftAtThePrintersStepIsNotClosedOverInTheSameRun) {
  loadFiscal();
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  ASSERT_NO_FATAL_FAILURE(sellSodaLeftAtThePrintersStep(number));
  const QString key = CloseJournal::Read()->key;

  ASSERT_NO_FATAL_FAILURE(expectAnotherCloseRefused(number, key));
  EXPECT_EQ(printed(), 1);

  press(Qt::Key_X, Qt::ShiftModifier, "X");
  ASSERT_EQ(main.Linea, 1);
  prompts().expectMsgBox(
      QStringLiteral("La venta del comprobante Tkt# %1, que no se había podido devolver, vuelve a la pantalla").arg(number));
  main.TmrCnslt_Timer();
  ASSERT_EQ(main.Linea, 2) << "the sale is back on the receipt";
  tenderWith(0);
  closeWith();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_EQ(count("Diario.mdb", "SELECT SUM(Q) FROM Main"), 1);
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), 1);
  EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main WHERE Detalle <> 'Doc. Suspendido'"), 1);
  EXPECT_EQ(printed(), 1) << "never printed twice";
}

// As above, but the start finds the disk full (a real small disk, filled): the sale cannot
// be put back on the receipt. The start says so, and never that the sale is on the screen;
// another sale closed meanwhile is refused and the first stays in its journal, whatever the
// printer says of it. Once the other sale is parked and there is room, the first comes back
// at the next tick and closes once: printed again by a printer that has no record of it,
// only posted by one that printed it and did not answer at the start.
struct AwayCase {
  const char* name;
  bool printerPrintedIt;  // and did not answer at the start; else its memory is lost
};
void PrintTo(const AwayCase& c, std::ostream* os) { *os << c.name; }

class SaleKeptAway : public PrintedSaleKept, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(SaleKeptAway, AtAFullStartItWaitsInItsJournalAndComesBackWithRoom) {
  const bool printerPrintedIt = GetParam().printerPrintedIt;
  loadFiscal();
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  ASSERT_NO_FATAL_FAILURE(sellSodaLeftAtThePrintersStep(number));
  const QString key = CloseJournal::Read()->key;
  const QByteArray sale = TestEnvironment::readDataFile(CloseJournal::SaleFileName());
  if (printerPrintedIt)
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent");
  else
    TestEnvironment::writeDataFile("EmuladorFiscal.dat", "");

  std::unique_ptr<SmallDisk> disk;
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAsNewRun(FiscalEmulator::kModel614F, [&] {
    Database::CloseAll();
    disk = MoveOntoSmallDisk(TestEnvironment::localDataDir(), 32 * 1024 * 1024);
    if (disk->mounted()) disk->fill();
  });
  Prompt::SetHandler(&prompts());
  if (!disk->mounted()) GTEST_SKIP() << "a small disk cannot be mounted here";
  const QString printerSaid =
      printerPrintedIt
          ? QStringLiteral("La impresora fiscal no confirmó si imprimió la venta que se estaba cerrando (Tkt# %1)")
                .arg(number)
          : QStringLiteral("La impresora fiscal no registra como impreso el comprobante Tkt# %1, que se estaba cerrando")
                .arg(number);
  const QStringList kept = told.texts.filter(printerSaid);
  ASSERT_EQ(kept.size(), 1) << told.texts.join(" | ").toStdString();
  EXPECT_TRUE(kept[0].startsWith(printerSaid + QStringLiteral(
                                     ", y la venta no se pudo devolver a la pantalla (Disco lleno: no se pudo escribir "
                                     "Break_Restore.tmp). La venta queda guardada, sin registrar, y volverá a la "
                                     "pantalla en cuanto esta quede sin venta y haya lugar en el disco.")))
      << kept[0].toStdString();
  EXPECT_TRUE(told.texts.filter("vuelve a la pantalla").isEmpty()) << told.texts.join(" | ").toStdString();
  EXPECT_EQ(main.Linea, 1);
  ASSERT_TRUE(CloseJournal::Read());
  EXPECT_EQ(CloseJournal::Read()->key, key);

  // Without room, a tick cannot give the sale back either.
  Prompt::SetHandler(&told);
  main.TmrCnslt_Timer();
  Prompt::SetHandler(&prompts());
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(told.texts.filter("vuelve a la pantalla").isEmpty()) << told.texts.join(" | ").toStdString();

  // With room again, and the printer answering, another sale rung up: its close is refused.
  QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));
  ASSERT_TRUE(QFile::remove(TestEnvironment::localDataFile("relleno")));
  ASSERT_NO_FATAL_FAILURE(expectAnotherCloseRefused(number, key));
  EXPECT_EQ(TestEnvironment::readDataFile(CloseJournal::SaleFileName()), sale);
  EXPECT_EQ(printed(), 1);

  // Parked, the other sale frees the receipt: the first comes back at the next tick.
  press(Qt::Key_X, Qt::ShiftModifier, "X");
  ASSERT_EQ(main.Linea, 1);
  prompts().expectMsgBox(
      QStringLiteral("La venta del comprobante Tkt# %1, que no se había podido devolver, vuelve a la pantalla").arg(number));
  main.TmrCnslt_Timer();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  ASSERT_EQ(main.Linea, 2) << "the sale is back on the receipt";
  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_EQ(count("Diario.mdb", "SELECT SUM(Q) FROM Main"), 1);
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), 1);
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM Main WHERE Linea LIKE '%GASEOSA%'"), 1);
  EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main WHERE Detalle <> 'Doc. Suspendido'"), 1);
  EXPECT_EQ(printed(), printerPrintedIt ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Printers, SaleKeptAway,
                         ::testing::Values(AwayCase{"WithoutItsRecord", false},
                                           AwayCase{"PrintedItAndSilentAtTheStart", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The disk takes the close's first journal only, and the printer does not answer at the
// next start, which cannot tell whether the sale was printed: the sale is back on the
// receipt all the same, as the start says, and its close asks the printer again, which
// finds it printed and posts it once without printing it again.
TEST_F(PrintedSaleKept, ASaleThePrinterDoesNotAnswerForAtTheStartIsBackOnTheReceiptAsTold) {
  loadFiscal();
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  ASSERT_NO_FATAL_FAILURE(sellSodaLeftAtThePrintersStep(number));
  ASSERT_FALSE(exists("Break_Restore.tmp"));

  prompts().expectMsgBox(
      QString::fromUtf8("La impresora fiscal no confirmó si imprimió la venta que se estaba cerrando (Tkt# %1). "
                        "La venta vuelve a la pantalla")
          .arg(number));
  prompts().expectMsgBox("La Impresora Fiscal no responde.");
  prompts().expectMsgBox("La Impresora Fiscal no responde.");
  startAsNewRun(FiscalEmulator::kModel614F, [] {
    FS.AnswerTimeoutMs = 300;
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
  });
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  ASSERT_EQ(main.Linea, 2) << "the sale is on the receipt, as the start says";
  EXPECT_EQ(Vb::Trim(cell(1, 0)), "5678");
  EXPECT_TRUE(CloseJournal::Read()) << "its close asks the printer";

  QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));
  tenderWith(0);  // the cashier closes the sale given back
  closeWith();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(CloseJournal::Read());
  expectPostedOnce();
  EXPECT_EQ(printed(), 1) << "never printed again";
}

}  // namespace
