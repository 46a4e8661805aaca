// A sale is in one place, once. A till ended at a chosen moment of a close, a park, a
// take-back, the void of a sale given back by a start, or the posting of a printed sale
// left pending, then started again, where the cashier closes whatever the screen shows and
// takes back whatever is parked: every sale is on the printer's paper once and in the
// register once, and the day's total is the sum of what was sold.
//
// The till is a child process (a death test, this program started again on this test's
// folder) that ends itself with _exit() at the step or right after the n-th call that
// changes a file (FileCalls), as a till killed there would end; the start then runs in
// this process on the disk the child left.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <map>
#include <string>

#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"
#include "customers/CliDatabase.h"
#include "customers/CustomerFigures.h"
#include "customers/CustomerStore.h"
#include "customers/FrmInfoCli.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PFiscal.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "sale/CloseJournal.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"
#include "sale/SalePlace.h"
#include "sale/frmCaja.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"

namespace {

constexpr int kEnded = 9;
constexpr int kDone = 7;

// Another station writing the sales by day: a posting that reaches it fails.
class SalesByDayHeld {
 public:
  SalesByDayHeld() {
    Database::SetBusyTimeout(50);
    sqlite3_open_v2(QFile::encodeName(TestEnvironment::localDataFile("Diario.mdb")).constData(), &db_,
                    SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  }
  ~SalesByDayHeld() { release(); }
  void release() {
    if (!db_) return;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
    Database::SetBusyTimeout(3000);
  }

 private:
  sqlite3* db_ = nullptr;
};

class SalePlaceTest : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    set("LastZ1Exec", "03/03/2024");  // no reminder of a missed daily close at the ticks
    set("AdvFaltaZ1Showed", "0304");
    set("PrinterId", "1");
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
  }
  void TearDown() override {
    QFile::remove(doneFile());
    TestEnvironment::ShareRootWithChildProcesses(false);
    Database::SetBusyTimeout(3000);
    SaleCloseTest::TearDown();
  }

  // Beside the test's folder: the child wrote it when it ran its whole body.
  static QString doneFile() { return TestEnvironment::root() + QStringLiteral(".done"); }

  // `body` runs in a child process that ends at a step or file call the body chose, or
  // runs it whole; true when it ran it whole.
  bool inChild(const std::function<void()>& body) {
    const QString done = doneFile();
    EXPECT_EXIT(
        {
          body();
          QFile(done).open(QIODevice::WriteOnly);
          _exit(kDone);
        },
        [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == kEnded || WEXITSTATUS(status) == kDone); },
        "");
    return QFile::exists(done);
  }
  static void endAtStep(const char* step) {
    CloseJournal::StepHook() = [step = std::string(step)](const char* reached) {
      if (step == reached) _exit(kEnded);
    };
  }
  // The child ends right after its n-th change to a file from now.
  static void endAfterChange(int n) {
    FileCalls::EndAfter(n, kEnded);
    FileCalls::Count(true);
  }

  // A child sells 5.00 on a department and closes it, ending at the close's step `step`.
  void closeOfFiveCutAt(const char* step) {
    inChild([&] {
      loadFiscal();
      sellOnDepartment("500");
      tenderWith(0);
      endAtStep(step);
      closeWith();
    });
  }
  // The station starts again with a printer that does not answer, and goes on without it.
  void startWithoutThePrinter(int16_t model) {
    startAsNewRun(model, [] {
      TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent");
      Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Command1[1]->click(); });
    });
  }
  // The sale a cut close left comes back at a start without the printer and is closed
  // again without it.
  void closeAgainWithoutThePrinter(int16_t model, const FullDisk::Told& told) {
    startWithoutThePrinter(model);
    ASSERT_EQ(FS.PrinterKind[0], -1) << "started without the printer";
    ASSERT_EQ(main.Linea, 2) << told.texts.join(" | ").toStdString();
    tenderWith(0);
    closeWith();
    ASSERT_EQ(main.Linea, 1) << told.texts.join(" | ").toStdString();
  }
  // The printer answers again.
  static void printerBack() { QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName)); }

  // The station starts again on the disk the child left, with a printer that answers.
  void startAgain() {
    forgetPrinter();
    ResetFiscalState();
    FS.AnswerTimeoutMs = 300;
    printer();
    Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
    main.Form_Load();
    M1.CodeIndex = ArticleFixture::IndexOf(articles());
    main.TmrKey_Timer();
  }

  void park() { press(Qt::Key_X, Qt::ShiftModifier, "X"); }  // slot 2, and back
  void voidKey() { press(Qt::Key_Backspace, Qt::ControlModifier); }
  static bool parked() { return QFile::exists(TestEnvironment::localDataFile("Suspend2.dbp")); }

  // The cashier closes what the screen shows and takes back what is parked, until neither
  // is left. A close refused while a printed sale waits for its posting is parked, and
  // the tick posts the waiting sale.
  void closeEverythingShown() {
    for (int round = 0; round < 8; ++round) {
      main.TmrCnslt_Timer();
      if (main.Linea > 1) {
        tenderWith(0);
        closeWith();
        if (main.Linea > 1) park();
      } else if (parked()) {
        park();
      } else {
        break;
      }
    }
  }

  int printed() { return static_cast<int>(tape().count(QStringLiteral("CF  "))); }
  // The files of the data folder a start should have cleared: an exchange's swap file (this
  // version's or an earlier one's), a copy or replacement cut short, a database made in part.
  static QStringList leftBehind() {
    return QDir(TestEnvironment::localDataDir()).entryList({"Intercambio.dbp", "SwapDoc.dbp", "*.part", "*.~*", "*.nueva"},
                                                         QDir::Files);
  }
  static int count(const QString& database, const QString& sql) {
    return rows(database, sql).value(0).value(0).toInt();
  }
  static int registered() { return count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"); }
  // The slots' pictures a start finds are whole: as many bytes as their header counts, and
  // a picture to show.
  static void expectWholePictures() {
    for (const char* name : {"Suspend.bmp", "Suspend2.bmp"}) {
      if (!QFile::exists(TestEnvironment::localDataFile(name))) continue;
      const QByteArray bytes = TestEnvironment::readDataFile(name);
      ASSERT_GE(bytes.size(), 6) << name;
      const auto byteAt = [&](int i) { return quint32(uchar(bytes[i])); };
      const quint32 counted = byteAt(2) | byteAt(3) << 8 | byteAt(4) << 16 | byteAt(5) << 24;
      EXPECT_EQ(quint32(bytes.size()), counted) << name << " is cut short";
      EXPECT_FALSE(QImage::fromData(bytes, "BMP").isNull()) << name;
    }
  }

  // Each sale of `receipts` on the paper once and in the register once, the day's total
  // theirs, nothing left on the screen, parked or pending.
  void expectEachSaleOnce(int receipts, int64_t dayTotal, const QStringList& told = {}) {
    SCOPED_TRACE(told.join(" | ").toStdString());
    EXPECT_EQ(printed(), receipts) << "on the paper";
    EXPECT_EQ(registered(), receipts) << "in the register";
    EXPECT_EQ(diario().GranTotal.raw, dayTotal);
    EXPECT_EQ(main.Linea, 1);
    EXPECT_FALSE(parked());
    EXPECT_FALSE(CloseJournal::Read());
  }

  // The soda printed, its posting failed (the sales by day held) and its journal kept at
  // the printer's step (the disk takes the close's first journal only): it waits off the
  // receipt. A start with the printer silent gives it back, unconfirmed; then the printer
  // answers again. False when the sale did not get there.
  bool sodaGivenBackUnconfirmed() {
    loadFiscal();
    sodaLeftAtThePrintersStep();
    if (main.Linea != 1 || !CloseJournal::Read()) return false;
    startAsNewRun(FiscalEmulator::kModel614F, [] {
      FS.AnswerTimeoutMs = 300;
      TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
    });
    printerBack();
    return main.Linea == 2;
  }
  // The file as a version without the sales' identity wrote it.
  static void withoutIdentity(const char* name) {
    if (!QFile::exists(TestEnvironment::localDataFile(name))) return;
    ReceiptGridFile::Document document = ReceiptGridFile::Decode(TestEnvironment::readDataFile(name));
    document.Sale.clear();
    TestEnvironment::writeDataFile(name, ReceiptGridFile::Encode(document));
  }
  // As the customers window attaches one: the sale's recovery file names it too.
  void attachNotRegisteredBuyer() {
    M1.CliCodigo = 7;
    M1.CliNombre = QStringLiteral("JUAN PEREZ");
    M1.CliDir = QStringLiteral("SAN MARTIN 123");
    M1.CliCUIT = 20123456789.0;
    M1.CliResp = 1;
    M1.CliDoc = 0;
    M1.CliPerfil = QStringLiteral(";");  // a new customer's record, as the customers window reads it
    main.ImgDocOpen->show();
    SaleEntry::CustomerChanged(main);
  }
  // The TOTAL of each fiscal document on the paper, in ten-thousandths.
  static QList<int64_t> paperTotals(const QString& paper) {
    QList<int64_t> totals;
    static const QRegularExpression total(QStringLiteral("^TOTAL +([0-9.]+)$"), QRegularExpression::MultilineOption);
    for (auto match = total.globalMatch(paper); match.hasNext();)
      totals << Vb::Currency::fromDouble(match.next().captured(1).toDouble()).raw;
    return totals;
  }
  static int64_t raw(const QVariant& figure) { return Vb::Currency::fromDouble(figure.toDouble()).raw; }
  // The rows of the store of receipt-invoices A and B, which its listing shows.
  static QList<QSqlRecord> invoiceRows() {
    return rows("Comprobantes A y B.mdb", "SELECT Nro, Neto, \"Iva RI\", \"Iva NI\", Importe FROM Main");
  }
  void sodaLeftAtThePrintersStep() {
    sell("5678");
    tenderWith(0);
    FileCalls::FullFrom(3, [](const QString& path) { return FullDisk::KnownName(path) == CloseJournal::FileName(); });
    closeWith();
    FileCalls::FullFrom(0);
  }
};

// Sold with the keys, a customer attached after its last line in the customer window (as
// a Factura A is made), or a first customer changed for another there, and the till ended
// before the close, or while the printer held the document open: the start gives that
// very sale back with its last customer, and it closes once, as the Factura A the buyer
// asked for. With 50.00 of its 121.00 paid before the customer was attached, it comes back
// asking the 71.00 still due, also when the recovery file could not take the customer (the
// cashier told), and when the close had failed at a printer that did not answer, the
// cashier cancelling its retry, before the till ended: the start gave back that file's
// sale, without the buyer the close took. A customer attached after such a failed close
// comes back too, where the copy the close took has none.
enum class Close {
  None,             // the till ended before the close
  CutAtThePrinter,  // it ended while the printer held the document open
  Failed,           // the printer did not answer, the cashier cancelled the retry and the till ended
};
struct CustomerCut {
  const char* name;
  Close close;
  bool changed = false;
  bool partPaid = false;
  bool notKept = false;      // the recovery file's write for the customer fails
  bool failedFirst = false;  // a close failed as above before the customer was attached
};
void PrintTo(const CustomerCut& c, std::ostream* os) { *os << c.name; }

class CustomerAfterTheLastLine : public SalePlaceTest, public ::testing::WithParamInterface<CustomerCut> {
 protected:
  void attachRegisteredCustomer(const char* name, const char* taxNumber) {
    main.show();
    if (!WaitForKeyboard(&main)) _exit(3);
    FrmInfoCli customers(&main);
    customers.show();
    if (!WaitForKeyboard(&customers)) _exit(3);
    PressKey(Qt::Key_Return);  // a new customer
    customers.Combo1[0]->setCurrentIndex(0);  // Resp. Inscripto
    customers.Combo1[1]->setCurrentIndex(0);  // CUIT
    for (const char* typed : {name, "SAN MARTIN 123", "", taxNumber}) {
      QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
      PressKey(Qt::Key_Return);
    }
    customers.Command1[0]->click();  // Facturar
  }
  // The close fails at a printer that does not answer, the cashier cancelling its retry:
  // the sale stays on the receipt, its journal kept for the printer to be asked.
  void closeFailedAtASilentPrinter() {
    tenderWith(0);
    FS.AnswerTimeoutMs = 300;
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent");
    prompts().expectMsgBox("No se pudo imprimir el comprobante", vbCancel);
    closeWith();
    if (main.Linea != 2 || !CloseJournal::Read()) _exit(4);
  }
};

TEST_P(CustomerAfterTheLastLine, TheSaleComesBackWithItAndClosesOnceAsAFacturaA) {
  const CustomerCut& cut = GetParam();
  set("PrinterId", "2");
  inChild([&] {
    loadFiscal(2);
    sellOnDepartment("12100");
    if (cut.partPaid) closeWith("5000");
    if (cut.failedFirst) closeFailedAtASilentPrinter();
    if (cut.changed) attachRegisteredCustomer("ANA GOMEZ", "27-23456789-4");
    if (cut.notKept) {
      FileCalls::RefuseOnly(1, [](const QString& path) { return FullDisk::KnownName(path) == "Break_Restore.tmp"; });
      prompts().expectMsgBox("Break_Restore.tmp");
    }
    attachRegisteredCustomer("JUAN PEREZ", "20-12345678-9");
    if (!prompts().allAnswered()) _exit(4);  // the cashier was not told of the failed write
    if (cut.close == Close::Failed) closeFailedAtASilentPrinter();
    if (cut.close != Close::CutAtThePrinter) _exit(kEnded);
    tenderWith(0);
    endAtStep("Imprimiendo");
    closeWith();
  });
  printerBack();
  if (cut.close != Close::None || cut.failedFirst) {
    ASSERT_TRUE(CloseJournal::Read());
    prompts().expectMsgBox(QString::fromUtf8("La impresora fiscal no registra como impreso el comprobante Tkt# %1, que "
                                             "se estaba cerrando. La venta vuelve a la pantalla sin registrar: "
                                             "ciérrela de nuevo.")
                               .arg(CloseJournal::Read()->receiptNumber));
  }
  startAsNewRun(FiscalEmulator::kModelPR4F);
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  ASSERT_EQ(main.Linea, 2) << "the sale is back";
  EXPECT_FALSE(main.ImgDocOpen->isHidden()) << "with its customer";
  EXPECT_EQ(Vb::Trim(M1.CliNombre.str()), "JUAN PEREZ");
  EXPECT_EQ(main.PartialPayment, cut.partPaid);
  if (cut.partPaid) {
    EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
    EXPECT_EQ(main.LblTotal->text(), "71.00") << "what was paid stays paid";
  }

  tenderWith(0);
  closeWith();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  expectEachSaleOnce(1, 1210000);
  EXPECT_FALSE(tape().contains("TIQUE")) << tape().toStdString();
  EXPECT_EQ(tape().count("FACTURA \"A\""), cut.close == Close::CutAtThePrinter ? 2 : 1) << tape().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cuts, CustomerAfterTheLastLine,
                         ::testing::Values(CustomerCut{"BeforeTheClose", Close::None},
                                           CustomerCut{"AtThePrinter", Close::CutAtThePrinter},
                                           CustomerCut{"ChangedBeforeTheClose", Close::None, true},
                                           CustomerCut{"AtThePrinterAfterAPartPayment", Close::CutAtThePrinter, false, true},
                                           CustomerCut{"NotKeptAfterAPartPaymentAtThePrinter", Close::CutAtThePrinter,
                                                       false, true, true},
                                           CustomerCut{"NotKeptAfterAPartPaymentAndAFailedClose", Close::Failed, false,
                                                       true, true},
                                           CustomerCut{"AfterAFailedClose", Close::None, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sale given back unconfirmed that the cashier voids, or parks, after which the printer
// answers again: the next customer's 5.00 is not closed over the printed sale's journal.
// That close is refused while the printed sale waits, the tick posts it, and the 5.00 is
// printed and posted once; the parked copy of the printed sale is gone.
struct TakenOffCase {
  const char* name;
  bool parks;
};
void PrintTo(const TakenOffCase& c, std::ostream* os) { *os << c.name; }

class SaleTakenOff : public SalePlaceTest, public ::testing::WithParamInterface<TakenOffCase> {};

TEST_P(SaleTakenOff, TheNextSaleIsClosedOnceAndThePrintedOnePostedOnce) {
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  ASSERT_TRUE(sodaGivenBackUnconfirmed()) << told.texts.join(" | ").toStdString();
  if (GetParam().parks)
    park();
  else
    voidKey();
  ASSERT_EQ(main.Linea, 1);

  sellOnDepartment("500");
  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 2) << "the 5.00 stays on the screen while the printed sale waits";
  EXPECT_FALSE(parked()) << "the printed sale is not parked";
  closeEverythingShown();
  expectEachSaleOnce(2, 70000, told.texts);
}

// Voided or parked and then left alone, through a start while the printer is still silent
// and one after it answers again: the printed sale never comes back to the screen, and
// once the printer says it was printed it is posted once and its slot goes.
TEST_P(SaleTakenOff, LeftAloneItIsNeverBackAndIsPostedOnce) {
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  ASSERT_TRUE(sodaGivenBackUnconfirmed()) << told.texts.join(" | ").toStdString();
  if (GetParam().parks)
    park();
  else
    voidKey();
  const auto leftAlone = [&](const char* when) {
    for (int tick = 0; tick < 3; ++tick) main.TmrCnslt_Timer();
    EXPECT_EQ(main.Linea, 1) << "not back " << when;
  };
  leftAlone("at a free moment");
  startAsNewRun(FiscalEmulator::kModel614F, [] {
    FS.AnswerTimeoutMs = 300;
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
  });
  printerBack();
  EXPECT_EQ(main.Linea, 1) << "not back at a start the printer does not answer";
  EXPECT_EQ(parked(), GetParam().parks);
  leftAlone("at a free moment after that start");
  startAsNewRun();
  leftAlone("once the printer answers");
  EXPECT_FALSE(parked()) << "the printed sale's slot goes";
  EXPECT_FALSE(CloseJournal::Read());
  closeEverythingShown();
  expectEachSaleOnce(1, 20000, told.texts);
}

INSTANTIATE_TEST_SUITE_P(Moves, SaleTakenOff,
                         ::testing::Values(TakenOffCase{"Voided", false}, TakenOffCase{"Parked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A printed sale whose posting failed, the till ended right after its journal took it off
// the receipt and before the receipt was cleared: the start posts it once, and does not
// give it back.
TEST_F(SalePlaceTest, APrintedSaleEndedAsItsJournalTakesItOffTheReceiptIsPostedOnce) {
  inChild([&] {
    loadFiscal();
    SalesByDayHeld otherStation;
    sell("5678");
    tenderWith(0);
    FullDisk::Told told;
    Prompt::SetHandler(&told);
    endAtStep("Pendiente");
    closeWith();
  });
  ASSERT_TRUE(CloseJournal::Read());
  ASSERT_TRUE(CloseJournal::Read()->offReceipt);
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  EXPECT_EQ(main.Linea, 1) << "the printed sale is not given back";
  closeEverythingShown();
  expectEachSaleOnce(1, 20000);
}

// 2.00 of 5.00 paid in cash, the rest by card, and the close cut once printed or while it
// posted: the start books the 2.00 as cash and the 3.00 as card, as the close would have,
// once. The start booked all 5.00 to the card.
class CutAfterARestByCard : public SalePlaceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CutAfterARestByCard, TheStartBooksTheCashTakenBeforeAsCash) {
  inChild([&] {
    loadFiscal();
    sellOnDepartment("500");
    closeWith("200");
    tenderWith(6);
    endAtStep(GetParam());
    closeWith();
  });
  ASSERT_TRUE(CloseJournal::Read());
  startAgain();
  EXPECT_FALSE(CloseJournal::Read()) << "finished";
  EXPECT_EQ(printed(), 1);
  EXPECT_EQ(diario().GranTotal.raw, 50000);
  EXPECT_EQ(diario().Efectivo.raw, 20000) << "the cash taken before the last press";
  EXPECT_EQ(diario().TarjetaCredito.raw, 30000) << "the rest, by card";
  EXPECT_EQ(diario().Comprobantes, 1);
}

INSTANTIATE_TEST_SUITE_P(Steps, CutAfterARestByCard, ::testing::Values("Impreso", "Asentando"));

// 2.00 of 5.00 paid, the rest sent as a home delivery for the customer's 10.00, and the close
// cut once printed or while it posted: the start puts on the tape the 2.00 paid before, the
// 10.00 and a change of 7.00, and names the delivery's file with the 12.00 the sale was paid
// with, as the close would have. The change was 5.00, short by the 2.00.
class CutInAHomeDeliveryAfterAPartPayment : public SalePlaceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CutInAHomeDeliveryAfterAPartPayment, TheStartGivesTheChangeOfTheRest) {
  inChild([&] {
    loadFiscal();
    sellOnDepartment("500");
    closeWith("200");
    prompts().expectInputBox("Ingrese el monto para el cual se envía el vuelto.", "10");
    tenderWith(0);
    endAtStep(GetParam());
    press(Qt::Key_Return, Qt::ControlModifier);
  });
  ASSERT_TRUE(CloseJournal::Read());
  ASSERT_TRUE(auditTape().isEmpty()) << "the tape waits for the posting";
  startAgain();
  EXPECT_FALSE(CloseJournal::Read()) << "finished";
  EXPECT_EQ(printed(), 1);
  const QStringList tapeLines = auditTape();
  const qsizetype totalAt = tapeLines.indexOf(MODULE1::PadBetween("TOTAL:", "5.00"));
  EXPECT_EQ(tapeLines.mid(totalAt, 4),
            QStringList({MODULE1::PadBetween("TOTAL:", "5.00"), MODULE1::PadBetween("Efectivo:", "2.00"),
                         MODULE1::PadBetween("Efectivo:", "10.00"), MODULE1::PadBetween("CAMBIO:", "7.00")}))
      << tapeLines.join('\n').toStdString();
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({"*.env"}, QDir::Files),
            QStringList{"Tkt 0000001 04-03 10.20       5     12.00  Cli(0)  .env"});
  EXPECT_EQ(diario().GranTotal.raw, 50000);
  EXPECT_EQ(diario().Efectivo.raw, 50000);
}

INSTANTIATE_TEST_SUITE_P(Steps, CutInAHomeDeliveryAfterAPartPayment, ::testing::Values("Impreso", "Asentando"));

// Parked and ended before the receipt was cleared: the sale is in its slot only.
TEST_F(SalePlaceTest, AParkEndedBeforeTheReceiptIsClearedLeavesTheSaleInItsSlotOnly) {
  inChild([&] {
    loadFiscal();
    sell("5678");
    // The picture is written whole under a name of its own first.
    FileCalls::EndAfterWriteTo([](const QString& path) { return path.contains("Suspend2.bmp"); }, kEnded);
    park();
  });
  ASSERT_TRUE(parked());
  ASSERT_TRUE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  EXPECT_EQ(main.Linea, 1) << "the parked sale is not on the receipt as well";
  closeEverythingShown();
  expectEachSaleOnce(1, 20000);
}

// Copies of a sale's files cut short by an earlier run, which never took their file's
// place: the start removes them and leaves the sale where its files say.
TEST_F(SalePlaceTest, AStartRemovesTheCopiesOfASalesFilesCutShort) {
  inChild([&] {
    loadFiscal();
    sell("5678");
    park();
    _exit(kEnded);
  });
  const QByteArray parkedSale = TestEnvironment::readDataFile("Suspend2.dbp");
  for (const char* copy : {"Suspend2.dbp.part", "Suspend.dbp.part", "Break_Restore2.tmp.part", "Intercambio.dbp.part"})
    TestEnvironment::writeDataFile(copy, parkedSale.left(parkedSale.size() / 2));
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  EXPECT_EQ(leftBehind(), QStringList());
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(TestEnvironment::readDataFile("Suspend2.dbp"), parkedSale);
  closeEverythingShown();
  expectEachSaleOnce(1, 20000, told.texts);
}

// Another sale on the screen when a start would give back a sale its printer cannot
// confirm: that sale stays whole, the start says where the first waits, and once the other
// is parked the first comes back, closes without being printed again, and the other closes
// once.
TEST_F(SalePlaceTest, AGiveBackWithAnotherSaleOnTheScreenKeepsBoth) {
  inChild([&] {
    FullDisk::Told told;
    Prompt::SetHandler(&told);
    loadFiscal();
    sodaLeftAtThePrintersStep();
    if (main.Linea != 1 || !CloseJournal::Read()) _exit(1);
    sellOnDepartment("500");  // the next customer, whose close would be refused
    _exit(kEnded);
  });
  const int32_t number = CloseJournal::Read()->receiptNumber;
  TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  printerBack();
  EXPECT_EQ(told.texts.filter(QStringLiteral("La impresora fiscal no confirmó si imprimió la venta que se estaba cerrando "
                                             "(Tkt# %1), y la venta no se pudo devolver a la pantalla (la pantalla tiene "
                                             "otra venta)")
                                  .arg(number))
                .size(),
            1)
      << told.texts.join(" | ").toStdString();
  ASSERT_EQ(main.Linea, 2) << "the other sale is on the screen";
  EXPECT_EQ(Vb::Trim(cell(1, 0)), "") << "the 5.00 on its department";

  park();
  ASSERT_EQ(main.Linea, 1);
  main.TmrCnslt_Timer();
  ASSERT_EQ(main.Linea, 2) << "the first sale comes back";
  EXPECT_EQ(Vb::Trim(cell(1, 0)), "5678");
  closeEverythingShown();
  expectEachSaleOnce(2, 70000);
}

// A data folder of an earlier version, whose exchange of slots left its swap file behind for
// good, a copy of the sale it put in the slot: that sale was taken back and closed since.
// The start never takes that file for an exchange cut short: nothing comes back, at this
// start or a later one, the file goes, and the day keeps each sale once.
class EarlierSwapFile : public SalePlaceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EarlierSwapFile, IsNeverTakenForAnExchangeCutShort) {
  const bool saleOnTheScreen = GetParam();
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  loadFiscal();
  sell("5678");
  park();
  // As that version's exchange left it: the sale in the slot, identity and all.
  TestEnvironment::writeDataFile("SwapDoc.dbp", TestEnvironment::readDataFile("Suspend2.dbp"));
  park();  // taken back
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1);
  ASSERT_EQ(printed(), 1);
  if (saleOnTheScreen) sellOnDepartment("500");

  startAsNewRun();
  EXPECT_EQ(main.Linea, saleOnTheScreen ? 2 : 1) << "only the sale left on the screen comes back";
  EXPECT_EQ(leftBehind(), QStringList());
  closeEverythingShown();
  startAsNewRun();
  EXPECT_EQ(main.Linea, 1) << "nothing comes back at a later start";
  closeEverythingShown();
  expectEachSaleOnce(saleOnTheScreen ? 2 : 1, saleOnTheScreen ? 70000 : 20000, told.texts);
}

INSTANTIATE_TEST_SUITE_P(Folders, EarlierSwapFile, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithASaleOnTheScreen" : "Alone"); });

// A ticket's close of 5.00 ended as its journal said that the document was being opened
// (nothing sent yet), being closed (the ticket open on the printer with its line), or when
// the printer had printed it. The next start finds the printer silent, the cashier chooses
// "Iniciar Sin Impresora", and the 5.00, back on the screen, is closed without the printer.
// At the start after, the printer answering again, the document it still holds open is
// cancelled and the cashier told what became of the document (printed, cancelled, or
// never reached the printer); the 5.00 is registered once, by that close; and the next
// sale, the 2.00 soda, prints on a ticket of its own.
struct HeldDocument {
  const char* step;
  int tickets;        // opened on the paper, the soda's included
  int closed;         // closed on the paper
  int cancelled;      // cancelled on the paper
  bool told;          // the cashier is told of the document at the printer's return
  const char* said;   // what the printer did with it, as told
};
void PrintTo(const HeldDocument& c, std::ostream* os) { *os << c.step; }

class StartWithoutThePrinter : public SalePlaceTest, public ::testing::WithParamInterface<HeldDocument> {};

TEST_P(StartWithoutThePrinter, TheDocumentThePrinterHoldsIsSettledWhenItAnswersAgain) {
  const HeldDocument c = GetParam();
  closeOfFiveCutAt(c.step);
  ASSERT_TRUE(CloseJournal::Read());
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  ASSERT_NO_FATAL_FAILURE(closeAgainWithoutThePrinter(FiscalEmulator::kModel614F, told));
  printerBack();
  const qsizetype before = told.texts.size();
  startAsNewRun();
  const QString atTheReturn = told.texts.mid(before).join(" | ");
  EXPECT_EQ(atTheReturn.contains(QString::fromUtf8("registrada una sola vez")), c.told) << atTheReturn.toStdString();
  EXPECT_TRUE(atTheReturn.contains(QString::fromUtf8(c.said))) << atTheReturn.toStdString();
  EXPECT_EQ(atTheReturn.contains(QString::fromUtf8("cancelado")), c.cancelled > 0) << atTheReturn.toStdString();
  sell("5678");
  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 1);

  const QString paper = tape();
  EXPECT_EQ(paper.count("TIQUE"), c.tickets) << paper.toStdString();
  EXPECT_EQ(paper.count("CF  "), c.closed) << paper.toStdString();
  EXPECT_EQ(paper.count("COMPROBANTE CANCELADO"), c.cancelled) << paper.toStdString();
  EXPECT_FALSE(paper.mid(paper.lastIndexOf("TIQUE")).contains("5.00")) << "the soda's ticket is its own:\n"
                                                                        << paper.toStdString();
  EXPECT_EQ(registered(), 2) << "each sale once in the register";
  EXPECT_EQ(diario().GranTotal.raw, 70000);
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_FALSE(CloseJournal::ReadHeld());
}

INSTANTIATE_TEST_SUITE_P(Steps, StartWithoutThePrinter,
                         ::testing::Values(HeldDocument{"Abriendo", 1, 1, 0, true, ": no llegó a la impresora."},
                                           HeldDocument{"Imprimiendo", 2, 1, 1, true, ", y quedó cancelado."},
                                           HeldDocument{"Impreso", 2, 2, 0, true, "La impresora fiscal imprimió"}),
                         [](const auto& info) { return std::string(info.param.step); });

// A Factura A to buyer 1, with a note at its foot, whose document the printer never
// finished: cut while the printer held it open, then cancelled by the start after a start
// without the printer, or by the next start (the sale, back on the screen, voided), or by
// that start's reset of the receipt left open, the printer having refused the start's first
// cancel and answering again as the cashier reads what the start said; or refused at its
// opening by a printer gone silent, the cashier cancelling the retry and voiding the sale,
// or closing it again at a start without the printer, the printer answering again at the
// start after. The buyer's address and number, which head the Factura A, and its note go
// with it: the next customer's ticket and the Z print none of them.
enum class BuyerDocument {
  HeldUntilThePrinterAnswers,
  CancelledAtTheStart,
  CancelledByTheStartsReset,
  NeverOpened,
  NeverOpenedAndHeldUntilThePrinterAnswers,
};
struct BuyerCase {
  const char* name;
  BuyerDocument document;
};
void PrintTo(const BuyerCase& c, std::ostream* os) { *os << c.name; }

// The cashier's answers; with `printerBackAtAMessage`, the printer answers again from the
// next message on.
struct BuyerTold : FullDisk::Told {
  bool printerBackAtAMessage = false;
  int msgBox(const QString& text, int style, const QString& title) override {
    if (printerBackAtAMessage) QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));
    return Told::msgBox(text, style, title);
  }
};

class BuyerLines : public SalePlaceTest, public ::testing::WithParamInterface<BuyerCase> {
 protected:
  void facturaToBuyerOne() {
    loadFiscal(2);
    sellOnDepartment("12100");
    attachRegisteredBuyer(1);
    SaleEntry::CustomerChanged(main);
    tenderWith(0, kNote);
  }
  static constexpr const char* kNote = "Entregar en el local";
};

TEST_P(BuyerLines, GoWithTheDocumentTheyWereSentFor) {
  const BuyerDocument document = GetParam().document;
  set("PrinterId", "2");
  BuyerTold told;
  Prompt::SetHandler(&told);
  if (document == BuyerDocument::NeverOpened || document == BuyerDocument::NeverOpenedAndHeldUntilThePrinterAnswers) {
    facturaToBuyerOne();
    FS.AnswerTimeoutMs = 300;
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent @ 1");
    closeWith();
    ASSERT_EQ(main.Linea, 2) << told.texts.join(" | ").toStdString();
    if (document == BuyerDocument::NeverOpenedAndHeldUntilThePrinterAnswers) {
      ASSERT_NO_FATAL_FAILURE(closeAgainWithoutThePrinter(FiscalEmulator::kModelPR4F, told));
      ASSERT_TRUE(CloseJournal::ReadHeld()) << "the document the printer never opened is asked about";
      printerBack();
      startAsNewRun(FiscalEmulator::kModelPR4F);
      ASSERT_TRUE(told.texts.join(" | ").contains(QString::fromUtf8("no llegó a la impresora")))
          << told.texts.join(" | ").toStdString();
    } else {
      printerBack();
    }
  } else {
    inChild([&] {
      facturaToBuyerOne();
      endAtStep("Imprimiendo");
      closeWith();
    });
    ASSERT_TRUE(CloseJournal::Read());
    ASSERT_TRUE(tape().contains("SAN MARTIN 123")) << "the Factura A was open on the paper:\n" << tape().toStdString();
    if (document == BuyerDocument::HeldUntilThePrinterAnswers) {
      ASSERT_NO_FATAL_FAILURE(closeAgainWithoutThePrinter(FiscalEmulator::kModelPR4F, told));
    }
    printerBack();
    const bool firstCancelRefused = document == BuyerDocument::CancelledByTheStartsReset;
    told.printerBackAtAMessage = firstCancelRefused;
    startAsNewRun(FiscalEmulator::kModelPR4F, [&] {
      if (firstCancelRefused) TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "refuse D 1");
    });
    told.printerBackAtAMessage = false;
  }
  if (main.Linea > 1) voidKey();
  ASSERT_EQ(main.Linea, 1) << told.texts.join(" | ").toStdString();
  ASSERT_TRUE(main.ImgDocOpen->isHidden());

  sell("5678");
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1) << told.texts.join(" | ").toStdString();
  PFiscal::Close_Day_Z();

  const QString paper = tape();
  const QString after = paper.mid(std::max<qsizetype>(0, paper.lastIndexOf("COMPROBANTE CANCELADO")));
  ASSERT_TRUE(after.contains("TIQUE") && after.contains("CIERRE Z")) << paper.toStdString();
  EXPECT_FALSE(after.contains("SAN MARTIN")) << "the buyer's address after the document:\n" << paper.toStdString();
  EXPECT_FALSE(after.contains("Cliente Nro.")) << "the buyer's number after the document:\n" << paper.toStdString();
  EXPECT_FALSE(after.contains(kNote)) << "the document's note after it:\n" << paper.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Documents, BuyerLines,
    ::testing::Values(BuyerCase{"HeldUntilThePrinterAnswers", BuyerDocument::HeldUntilThePrinterAnswers},
                      BuyerCase{"CancelledAtTheStart", BuyerDocument::CancelledAtTheStart},
                      BuyerCase{"CancelledByTheStartsReset", BuyerDocument::CancelledByTheStartsReset},
                      BuyerCase{"NeverOpened", BuyerDocument::NeverOpened},
                      BuyerCase{"NeverOpenedAndHeldUntilThePrinterAnswers",
                                BuyerDocument::NeverOpenedAndHeldUntilThePrinterAnswers}),
    [](const auto& info) { return std::string(info.param.name); });

// A sale printed as its close was cut (the printer closed the document, the till ended
// before the posting), a start without the printer that gives it back, and the sale closed
// again without the printer, which charges no surcharge of a buyer not registered for VAT
// and bills a rounding of its own. When the printer answers again and says that the
// document was printed, the register, the archive and the day hold what its paper
// charged, and the cashier is told the difference from what was taken, to the cent in a
// shop without cents too.
struct PrintedBeforeACut {
  const char* name;
  const char* cents;
  bool notRegisteredBuyer;  // a Factura A with its surcharge
  bool billingRounding;     // to five cents
  const char* difference;   // told; empty: nothing told of a difference
  int64_t surcharge;        // the day's withholdings, as the paper's surcharge
  bool withoutCents;        // a shop that sells in whole pesos: `cents` are pesos
};
void PrintTo(const PrintedBeforeACut& c, std::ostream* os) { *os << c.name; }

class PaperAfterACut : public SalePlaceTest, public ::testing::WithParamInterface<PrintedBeforeACut> {};

TEST_P(PaperAfterACut, TheBooksHoldWhatThePaperCharged) {
  const PrintedBeforeACut c = GetParam();
  set("PrinterId", "2");
  if (c.billingRounding) set("Modo_Redond", "1");
  if (c.withoutCents) set("decimales", "0");
  inChild([&] {
    loadFiscal(2);
    sellOnDepartment(c.cents);
    if (c.notRegisteredBuyer) attachNotRegisteredBuyer();
    tenderWith(0);
    endAtStep("Impreso");
    closeWith();
  });
  ASSERT_TRUE(CloseJournal::Read());
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  ASSERT_NO_FATAL_FAILURE(closeAgainWithoutThePrinter(FiscalEmulator::kModelPR4F, told));
  printerBack();
  const qsizetype before = told.texts.size();
  startAsNewRun(FiscalEmulator::kModelPR4F);
  const QString atTheReturn = told.texts.mid(before).join(" | ");

  const QList<int64_t> paper = paperTotals(tape());
  ASSERT_EQ(paper.size(), 1) << tape().toStdString();
  const QList<QSqlRecord> register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(Vb::Currency::fromDouble(register_[0].value("Importe").toDouble()).raw, paper[0]) << "the register";
  const QList<QSqlRecord> archive = rows("Comprobantes.mdb", "SELECT Importe FROM Main");
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(Vb::Currency::fromDouble(archive[0].value("Importe").toDouble()).raw, paper[0]) << "the archive";
  EXPECT_EQ(diario().GranTotal.raw, paper[0]) << "the day's total the X and the Z read";
  EXPECT_EQ(diario().Efectivo.raw, paper[0]) << "the cash in the drawer";
  EXPECT_EQ(diario().Comprobantes, 1);
  EXPECT_EQ(diario().Retenciones.raw, c.surcharge) << "the surcharge the paper charged";
  EXPECT_EQ(diario().Receipts + diario().ReceiptsFactura, 1) << "the printed document counted by its kind";
  EXPECT_EQ((diario().TotalReceipts + diario().TotalReceiptsFactura + diario().Retenciones).raw, paper[0]);
  const QList<QSqlRecord> salesByDay = rows("Diario.mdb", "SELECT Ventas FROM Main");
  ASSERT_EQ(salesByDay.size(), 1);
  EXPECT_EQ(Vb::Currency::fromDouble(salesByDay[0].value("Ventas").toDouble()).raw, paper[0]) << "the sales by day";
  const QList<QSqlRecord> invoices = invoiceRows();
  if (c.notRegisteredBuyer) {
    ASSERT_EQ(invoices.size(), 1) << "the Factura A in the listing of receipt-invoices A and B";
    EXPECT_EQ(invoices[0].value("Nro").toString(), "00000001");
    EXPECT_EQ(raw(invoices[0].value("Importe")), paper[0]);
    EXPECT_EQ(raw(invoices[0].value("Iva NI")), c.surcharge) << "the surcharge the paper charged";
    EXPECT_EQ(raw(invoices[0].value("Neto")) + raw(invoices[0].value("Iva RI")) + c.surcharge, paper[0]);
  } else {
    EXPECT_TRUE(invoices.isEmpty()) << "a ticket is no receipt-invoice";
  }
  EXPECT_TRUE(atTheReturn.contains(QString::fromUtf8("La impresora fiscal imprimió el comprobante"))) << atTheReturn.toStdString();
  if (*c.difference)
    EXPECT_TRUE(atTheReturn.contains(QString::fromUtf8(c.difference))) << atTheReturn.toStdString();
  else
    EXPECT_FALSE(atTheReturn.contains(QString::fromUtf8("diferencia"))) << atTheReturn.toStdString();
  EXPECT_FALSE(CloseJournal::ReadHeld());

  startAsNewRun(FiscalEmulator::kModelPR4F);  // booked once
  EXPECT_EQ(diario().GranTotal.raw, paper[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PaperAfterACut,
    ::testing::Values(PrintedBeforeACut{"FacturaANotRegistered", "5307", true, false, "La diferencia con lo que se cobró, 4.61, no se cobró.", 46100, false},
                      PrintedBeforeACut{"FacturaANotRegisteredWithRounding", "1232", true, true, "La diferencia con lo que se cobró, 1.09, no se cobró.", 10700, false},
                      PrintedBeforeACut{"TicketWithRounding", "1232", false, true, "", 0, false},
                      PrintedBeforeACut{"FacturaANotRegisteredWithoutCents", "53", true, false, "por 57.60. Su venta se cerró después sin impresora por 53.00 y quedó registrada una sola vez, por lo que imprimió la impresora fiscal. La diferencia con lo que se cobró, 4.60, no se cobró.", 46000, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The 5.00 printed as its close was cut, and closed again without the printer. At the
// printer's return another station holds the sales by day, so the posting of the printed
// document fails; the cashier then takes 30.00 out of the drawer, and the next close posts
// the document. The withdrawal made between the two tries stays in the day's totals.
TEST_F(SalePlaceTest, APostingBetweenTwoTriesOfAPrintedDocumentIsKept) {
  closeOfFiveCutAt("Impreso");
  ASSERT_TRUE(CloseJournal::Read());
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  ASSERT_NO_FATAL_FAILURE(closeAgainWithoutThePrinter(FiscalEmulator::kModel614F, told));
  printerBack();
  {
    SalesByDayHeld otherStation;
    startAsNewRun();
    ASSERT_TRUE(CloseJournal::ReadHeld()) << "the posting waits: " << told.texts.join(" | ").toStdString();
    frmCaja drawer(&main);
    drawer.show();
    ASSERT_TRUE(WaitForKeyboard(&drawer));
    drawer.List1->setCurrentRow(1);  // a withdrawal
    PressKey(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
    PressKey(Qt::Key_Return);
    ASSERT_EQ(diario().RetiroEfectivo.raw, 300000);
  }
  sell("5678");
  tenderWith(0);
  closeWith();
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  EXPECT_FALSE(CloseJournal::ReadHeld());
  EXPECT_EQ(diario().RetiroEfectivo.raw, 300000) << "the withdrawal";
  EXPECT_EQ(diario().GranTotal.raw, 70000);
  EXPECT_EQ(diario().Receipts, 2);
  EXPECT_EQ(registered(), 2);
}

// A Factura A to a buyer not registered for VAT that the printer keeps open through a cut,
// which no journal of the till knows of: the start finds it open with nothing on it. The
// next customer's 2.00 soda is never printed into it: it is cancelled first, and the soda
// prints on a ticket of its own, for what was charged.
TEST_F(SalePlaceTest, ADocumentFoundOpenAtTheStartTakesNoLineOfTheNextSale) {
  set("PrinterId", "2");
  loadFiscal(2);
  PFiscal::Set_CustomerData(QStringLiteral("JUAN PEREZ"), 20123456789.0, 1, 0);
  PFiscal::Open_FiscalReceipt(QStringLiteral("A"));
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAsNewRun(FiscalEmulator::kModelPR4F);
  sell("5678");
  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 1) << told.texts.join(" | ").toStdString();
  const QString paper = tape();
  const QString soda = paper.mid(
      paper.lastIndexOf(QRegularExpression(QStringLiteral("^(TIQUE|FACTURA)"), QRegularExpression::MultilineOption)));
  EXPECT_TRUE(soda.startsWith("TIQUE")) << paper.toStdString();
  EXPECT_TRUE(soda.contains(QRegularExpression(QStringLiteral("^TOTAL +2\\.00$"), QRegularExpression::MultilineOption)))
      << paper.toStdString();
  EXPECT_EQ(paper.count("COMPROBANTE CANCELADO"), 1) << paper.toStdString();
  EXPECT_EQ(registered(), 1);
  EXPECT_EQ(diario().GranTotal.raw, 20000);
}

// A held journal as the version before this one wrote it, naming neither the close that
// took the sale since nor what its paper charged: when the printer answers, the cashier is
// told what became of the document, and the books stay as that close left them.
TEST_F(SalePlaceTest, AHeldJournalOfTheVersionBeforeIsToldAndLeavesTheBooks) {
  closeOfFiveCutAt("Impreso");
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startWithoutThePrinter(FiscalEmulator::kModel614F);
  ASSERT_EQ(main.Linea, 2);
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1);
  static const QStringList kNewer = {"Resultado", "Cobra", "TotalTiques", "Tiques", "TotalFacturas",
                                     "Facturas",  "Iva",   "IvaNoInscriptos"};
  QStringList earlier;
  for (const QString& line : QString::fromLatin1(TestEnvironment::readDataFile(CloseJournal::HeldFileName())).split('\n'))
    if (!line.section('=', 0, 0).endsWith("Despues") && !kNewer.contains(line.section('=', 0, 0))) earlier << line;
  TestEnvironment::writeDataFile(CloseJournal::HeldFileName(), earlier.join('\n').toLatin1());
  ASSERT_TRUE(CloseJournal::ReadHeld());

  printerBack();
  const qsizetype before = told.texts.size();
  startAsNewRun();
  EXPECT_EQ(told.texts.mid(before),
            QStringList{QString::fromUtf8("La impresora fiscal imprimió el comprobante Tkt# 1, que se estaba cerrando "
                                          "cuando Vendal se interrumpió. Su venta se cerró después sin impresora y "
                                          "quedó registrada una sola vez.")});
  EXPECT_FALSE(CloseJournal::ReadHeld());
  EXPECT_EQ(registered(), 1);
  EXPECT_EQ(diario().GranTotal.raw, 50000);
}

// The 5.00 ticket's close ended as its journal said the document was being opened
// ("Abriendo"), as the printer held its document open ("Imprimiendo") or had printed it
// ("Impreso"); a start without the printer gives the sale back, and it is closed again
// without the printer. The till is ended right after the n-th change to a file of that
// close, or of the start after it, when the printer answers again (each change up to the
// posting of the printed document and the end of its journal). What the cashier is then
// told is what happened: "registered once" only for a sale the register holds and the
// screen does not; "back on the screen" only for a sale that is back and not registered,
// never both; "printed" never for a ticket the paper shows cancelled, "cancelled" only
// for one the printer did. The next customer's 2.00 soda prints on a ticket of its own;
// every document the printer opened is closed or cancelled; each sale ends on the register
// once, the day's totals hold what was sold, the sales by day what the printer sold, and
// each ticket the printer closed is counted once.
enum class CutPhase { CloseWithoutThePrinter, SettlingStart };
struct SettleCut {
  const char* step;
  CutPhase phase;
  int n;
  bool last;  // one past the path's last change: the path runs whole
};
void PrintTo(const SettleCut& c, std::ostream* os) { *os << c.step << '/' << int(c.phase) << '/' << c.n; }

class CutAroundTheHeldDocument : public SalePlaceTest, public ::testing::WithParamInterface<SettleCut> {
 protected:
  void startWithThePrinter(FullDisk::Told& told, const QString& when) {
    const qsizetype before = told.texts.size();
    startAsNewRun();
    const QString said = told.texts.mid(before).join(" | ");
    SCOPED_TRACE(when.toStdString() + ": " + said.toStdString());
    const bool registeredOnce = said.contains(QString::fromUtf8("registrada una sola vez"));
    const bool back = said.contains(QString::fromUtf8("vuelve a la pantalla"));
    EXPECT_FALSE(registeredOnce && back) << "both registered and back";
    if (registeredOnce) {
      EXPECT_EQ(registered(), 1);
      EXPECT_EQ(main.Linea, 1);
    }
    if (back) {
      EXPECT_EQ(registered(), 0);
      EXPECT_EQ(main.Linea, 2);
    }
    if (said.contains(QString::fromUtf8("La impresora fiscal imprimió"))) {
      EXPECT_FALSE(tape().contains("COMPROBANTE CANCELADO")) << tape().toStdString();
    }
    if (said.contains(QString::fromUtf8("quedó cancelado"))) {
      EXPECT_GE(printerCounter("Cantidad de Tickets cancelados: "), 1) << "cancelled by the printer";
    }
  }
  // A counter of the printer's memory, as its counters' report reads it.
  static double printerCounter(const char* label) {
    for (const QString& line : PFiscal::Get_Counters().split('\n'))
      if (line.startsWith(QLatin1String(label))) return line.mid(int(qstrlen(label))).toDouble();
    ADD_FAILURE() << "no counter " << label;
    return -1;
  }
  static int64_t salesByDay() {
    const QList<QSqlRecord> days = rows("Diario.mdb", "SELECT Ventas FROM Main");
    return days.isEmpty() ? 0 : Vb::Currency::fromDouble(days[0].value("Ventas").toDouble()).raw;
  }

};

TEST_P(CutAroundTheHeldDocument, EveryMessageSaysWhatHappened) {
  const SettleCut c = GetParam();
  closeOfFiveCutAt(c.step);
  ASSERT_TRUE(CloseJournal::Read());
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  const bool whole = inChild([&] {
    startWithoutThePrinter(FiscalEmulator::kModel614F);
    if (main.Linea != 2) _exit(1);
    printerBack();
    tenderWith(0);
    if (c.phase == CutPhase::CloseWithoutThePrinter) {
      endAfterChange(c.n);
      closeWith();
    } else {
      closeWith();
      if (main.Linea != 1) _exit(1);
      startAsNewRun(FiscalEmulator::kModel614F, [&] { endAfterChange(c.n); });
    }
  });
  if (c.last) {
    EXPECT_TRUE(whole) << "the table stops short of the path's last change";
  } else if (whole) {
    GTEST_SKIP() << "fewer changes";
  }
  startWithThePrinter(told, "the start after the cut");
  startWithThePrinter(told, "the start after that");
  closeEverythingShown();
  sell("5678");  // the next customer
  tenderWith(0);
  closeWith();
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  const QString paper = tape();
  const QString soda = paper.mid(paper.lastIndexOf("TIQUE"));
  EXPECT_TRUE(soda.contains(QRegularExpression(QStringLiteral("^TOTAL +2\\.00$"), QRegularExpression::MultilineOption)))
      << "the soda's ticket is its own:\n" << paper.toStdString();
  EXPECT_FALSE(soda.contains("5.00")) << "the soda's ticket is its own:\n" << paper.toStdString();
  EXPECT_EQ(auditTape().filter(QRegularExpression("^TOTAL: +5\\.00$")).size(), paperTotals(paper).count(50000))
      << "the 5.00 on the audit tape as often as the printer printed it:\n" << auditTape().join('\n').toStdString();
  EXPECT_FALSE(PFiscal::Get_Status().documentOpen) << "every document the printer opened is closed or cancelled";
  EXPECT_EQ(registered(), 2);
  EXPECT_EQ(diario().GranTotal.raw, 70000);
  EXPECT_EQ(salesByDay(), Vb::Currency::fromDouble(printerCounter("Ventas acumuladas: ")).raw)
      << "the sales by day hold what the printer sold";
  EXPECT_EQ(diario().Receipts, printerCounter("Cantidad de documentos fiscales emitidos: "))
      << "each ticket the printer closed counted once";
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(parked());
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_FALSE(CloseJournal::ReadHeld());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(CloseJournal::HeldSaleFileName())));
}

// The settling start's changes, each of them: the printer asked, the document cancelled
// or the printed one posted, and the held journal gone.
std::vector<SettleCut> settleCuts() {
  std::vector<SettleCut> cuts;
  for (const auto& [step, startChanges] :
       {std::pair{"Abriendo", 44}, std::pair{"Imprimiendo", 49}, std::pair{"Impreso", 87}}) {
    for (int n = 1; n <= 30; ++n) cuts.push_back({step, CutPhase::CloseWithoutThePrinter, n, false});
    for (int n = 1; n <= startChanges + 1; ++n)
      cuts.push_back({step, CutPhase::SettlingStart, n, n == startChanges + 1});
  }
  return cuts;
}

INSTANTIATE_TEST_SUITE_P(Changes, CutAroundTheHeldDocument, ::testing::ValuesIn(settleCuts()),
                         [](const auto& info) {
                           return std::string(info.param.step) +
                                  (info.param.phase == CutPhase::CloseWithoutThePrinter ? "Close" : "Start") +
                                  std::to_string(info.param.n);
                         });

// The 5.00 ticket's close ended as the printer held it open or had printed it; a start
// whose printer does not answer gives the sale back unconfirmed, and the cashier closes it
// as a quotation. The printer answers again, and the next sale's close (no restart in
// between) first asks it about the held document: the cashier is told what became of it
// and how the sale was closed since, and the day holds what the paper charged.
struct QuotationSince {
  const char* step;
  const char* told;
  int registeredRows;
  int64_t dayTotal;
  int64_t departmentThree;  // the day's amount of the 5.00's department
};
void PrintTo(const QuotationSince& c, std::ostream* os) { *os << c.step; }

class HeldAtTheNextClose : public SalePlaceTest, public ::testing::WithParamInterface<QuotationSince> {};

TEST_P(HeldAtTheNextClose, TheCloseSettlesTheHeldDocumentAndSaysHowTheSaleWasClosed) {
  const QuotationSince c = GetParam();
  closeOfFiveCutAt(c.step);
  ASSERT_TRUE(CloseJournal::Read());
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAsNewRun(FiscalEmulator::kModel614F, [] {
    FS.AnswerTimeoutMs = 300;
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
  });
  printerBack();
  ASSERT_EQ(main.Linea, 2) << told.texts.join(" | ").toStdString();
  constexpr int kQuotation = 9;  // the tender dialog's entry
  tenderWith(kQuotation);
  closeWith();
  ASSERT_EQ(main.Linea, 1) << told.texts.join(" | ").toStdString();
  ASSERT_TRUE(CloseJournal::ReadHeld());

  const qsizetype before = told.texts.size();
  sell("5678");
  tenderWith(0);
  closeWith();
  const QString atTheClose = told.texts.mid(before).join(" | ");
  EXPECT_TRUE(atTheClose.contains(QString::fromUtf8(c.told))) << atTheClose.toStdString();
  EXPECT_FALSE(atTheClose.contains(QString::fromUtf8("sin impresora"))) << atTheClose.toStdString();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(CloseJournal::ReadHeld());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(CloseJournal::HeldSaleFileName())));
  EXPECT_EQ(registered(), c.registeredRows);
  EXPECT_EQ(diario().GranTotal.raw, c.dayTotal);
  EXPECT_EQ(diario().DptoImporte[3].raw, c.departmentThree);
  const QString paper = tape();
  EXPECT_FALSE(paper.mid(paper.lastIndexOf("TIQUE")).contains("5.00")) << paper.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HeldAtTheNextClose,
    ::testing::Values(QuotationSince{"Imprimiendo",
                                     "La impresora fiscal no imprimió el comprobante Tkt# 1, que se estaba cerrando cuando "
                                     "Vendal se interrumpió, y quedó cancelado. Su venta se cerró después como presupuesto, "
                                     "que no se registra como venta.",
                                     1, 20000, 0},
                      QuotationSince{"Impreso",
                                     "La impresora fiscal imprimió el comprobante Tkt# 1, que se estaba cerrando cuando "
                                     "Vendal se interrumpió, por 5.00. Su venta se cerró después como presupuesto, que no "
                                     "se registra como venta: la venta quedó registrada ahora por lo que imprimió la "
                                     "impresora fiscal, 5.00",
                                     2, 70000, 50000}),
    [](const auto& info) { return std::string(info.param.step); });

// A Factura A of two 60.50 articles counted in stock to a buyer not registered for VAT,
// printed for 131.50 with its surcharge as its close was cut (the till ended before the
// posting), on the buyer's first visit. A start whose printer does not answer gives the
// sale back unconfirmed, and the cashier closes it as a quotation or a delivery note, for
// 121.00, to the buyer or to another customer (and may close another sale as a quotation
// before the printer answers); the Factura may have been printed on the last day of a month
// and the later close made the next day. At the next start the printer answers and says that
// the Factura was printed: the sale is booked as the paper printed it, in the listing of
// receipt-invoices A and B, the archive row of the sale's later close (any other
// document's row kept), the stock and the buyer's record (one visit, the purchases of the
// Factura's month what the paper charged, the Factura's article in the profile), and the
// customer of the later close is left as it was, once, however often that start is ended
// while it books it.
constexpr int kQuotationEntry = 9;  // the tender dialog's
constexpr int kDeliveryNoteEntry = 10;
constexpr int16_t kBuyer = 7;
constexpr int16_t kOtherCustomer = 9;
const QDateTime kLastOfMarch(QDate(2024, 3, 31), QTime(23, 50));
const QDateTime kFirstOfApril(QDate(2024, 4, 1), QTime(9, 15));
const QDateTime kLastEveningOfTheYear(QDate(2024, 12, 31), QTime(23, 50));
const QDateTime kNewYearsDay(QDate(2025, 1, 1), QTime(9, 15));

class PrintedThenClosedAsADocument : public SalePlaceTest {
 protected:
  static constexpr int64_t kPaper = 1315000;

  // `printedAt`: the moment of the Factura's close; invalid, the fixture's. `buyerBefore`:
  // what the buyer's record holds then, set by a statement of its own. `toTheBuyer` false:
  // the same sale printed as a walk-in's ticket. `ticketBefore`: a walk-in's ticket of 5.00
  // closed first.
  void printedFacturaCut(const QDateTime& printedAt = {}, const char* buyerBefore = nullptr, bool toTheBuyer = true,
                         bool ticketBefore = false) {
    set("PrinterId", "2");
    QList<PluRecord> records = articles();
    records[0].Precio = 60.50f;  // GASEOSA LIMA, record 2, 10 in stock
    records[0].StockMin = 1;
    records[0].Historial = -1;  // its sales kept in the article history
    inChild([&] {
      if (printedAt.isValid()) Clock::Fix(printedAt);
      loadFiscal(2, records);
      Database customers(CliDatabase::Path(), CliDatabase::kSchema);
      customers.Exec("INSERT INTO Cli (Codigo, Nombre, Visitas, MesCompras) VALUES (7, 'JUAN PEREZ', 0, 0)");
      // A customer who last bought in January, with a year's old March and April.
      customers.Exec("INSERT INTO Cli (Codigo, Nombre, Resp, Visitas, MesCompras, Compras1, Compras3, Compras4, Perfil) "
                     "VALUES (9, 'ANA GOMEZ', 4, 3, 1, 40, 30, 25, ';1234;')");
      if (buyerBefore) customers.Exec(QString::fromUtf8(buyerBefore));
      if (ticketBefore) {
        sellOnDepartment("500");
        tenderWith(0);
        closeWith();
      }
      sell("5678");
      sell("5678");
      if (toTheBuyer) attachNotRegisteredBuyer();
      tenderWith(0);
      endAtStep("Impreso");
      closeWith();
    });
    ASSERT_TRUE(CloseJournal::Read());
    Prompt::SetHandler(&told);
  }
  // The start with the printer silent, and the sale given back, with its buyer, closed as
  // the document of the tender dialog's entry `entry`, made out to `customer`: the held
  // journal waits for the printer. False when the sale did not get there.
  bool closedAsWhileThePrinterIsSilent(int entry, int16_t customer = kBuyer) {
    startAsNewRun(FiscalEmulator::kModelPR4F, [] {
      FS.AnswerTimeoutMs = 300;
      TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
    });
    printerBack();
    if (main.Linea == 1) return false;
    EXPECT_FALSE(main.ImgDocOpen->isHidden()) << "the buyer shown";
    EXPECT_EQ(M1.CliCodigo, kBuyer);
    if (customer == kOtherCustomer) attachOtherCustomer();
    tenderWith(entry);
    closeWith();
    return main.Linea == 1 && CloseJournal::ReadHeld();
  }
  // As the customers window attaches one.
  void attachOtherCustomer() {
    M1.CliCodigo = kOtherCustomer;
    M1.CliNombre = QStringLiteral("ANA GOMEZ");
    M1.CliDir = QStringLiteral("BELGRANO 45");
    M1.CliCUIT = 0;
    M1.CliResp = 4;
    M1.CliDoc = 1;
    M1.CliPerfil = QStringLiteral(";1234;");
    main.ImgDocOpen->show();
    SaleEntry::CustomerChanged(main);
  }

  // The held journal without the values an earlier version did not write.
  static void asAnEarlierVersionHeldIt() {
    const QString name = CloseJournal::HeldFileName();
    QList<QByteArray> lines = TestEnvironment::readDataFile(name).split('\n');
    lines.removeIf([](const QByteArray& line) {
      return line.startsWith("Mes=") || line.startsWith("VisitasAntes=") || line.startsWith("MesComprasAntes=") ||
             line.startsWith("ComprasAntes=") || line.startsWith("PerfilAntes=");
    });
    TestEnvironment::writeDataFile(name, lines.join('\n'));
    ASSERT_EQ(CloseJournal::ReadHeld()->month, 0);
    ASSERT_FALSE(CloseJournal::ReadHeld()->laterCustomerBefore);
  }

  // Another sale closed as a quotation, the printer still silent.
  void anotherQuotation() {
    sell("1234");
    tenderWith(kQuotationEntry);
    closeWith();
    ASSERT_EQ(main.Linea, 1);
  }
  static QList<QSqlRecord> archive() { return rows("Comprobantes.mdb", "SELECT Detalle, Importe FROM Main ORDER BY Serial"); }

  // The customer's figures as the customer windows read them: the articles of its profile
  // as the profile window lists them, by code.
  struct Books {
    int32_t visits;
    int lastMonth;
    CustomerFigures::MonthSlots purchases;
    QStringList profile;
  };
  static Books booksOf(int16_t customer) {
    const std::optional<CustomerStore::Customer> found = CustomerStore::Find(customer);
    if (!found) return {};
    return {found->Visitas, found->MesCompras, found->Compras, CustomerFigures::ProfileCodes(found->Perfil)};
  }
  static void expectSameBooks(const Books& found, const Books& expected, const char* whose) {
    EXPECT_EQ(found.visits, expected.visits) << whose;
    EXPECT_EQ(found.lastMonth, expected.lastMonth) << whose;
    for (size_t m = 0; m < 12; ++m)
      EXPECT_EQ(raw(found.purchases[m]), raw(expected.purchases[m])) << whose << ", purchases of month " << m + 1;
    EXPECT_EQ(found.profile, expected.profile) << whose;
  }

  // `laterRows`: the archive's rows after the later close's, as they are to be kept.
  // `printedIn`: the month the Factura was printed in.
  void expectBookedAsThePaper(const QList<QSqlRecord>& laterRows = {}, int printedIn = Clock::Today().month()) {
    SCOPED_TRACE(told.texts.join(" | ").toStdString());
    EXPECT_FALSE(CloseJournal::ReadHeld());
    const QList<int64_t> paper = paperTotals(tape());
    ASSERT_FALSE(paper.isEmpty()) << tape().toStdString();
    ASSERT_EQ(paper[0], kPaper) << "the Factura with its surcharge";
    EXPECT_EQ(auditTape().filter(QRegularExpression("^TOTAL: +131\\.50$")).size(), 1)
        << "the Factura on the audit tape, once:\n" << auditTape().join('\n').toStdString();
    const QList<QSqlRecord> archived = archive();
    ASSERT_EQ(archived.size(), 1 + laterRows.size());
    EXPECT_EQ(archived[0].value("Detalle").toString(), "Tkt#: 1") << "the archive";
    EXPECT_EQ(raw(archived[0].value("Importe")), kPaper) << "the archive";
    for (qsizetype i = 0; i < laterRows.size(); ++i) {
      EXPECT_EQ(archived[i + 1].value("Detalle").toString(), laterRows[i].value("Detalle").toString()) << "kept";
      EXPECT_EQ(raw(archived[i + 1].value("Importe")), raw(laterRows[i].value("Importe"))) << "kept";
    }
    Books buyer{1, printedIn, {}, {QStringLiteral("5678")}};
    buyer.purchases[static_cast<size_t>(printedIn - 1)] = kPaper / 10000.0;
    expectSameBooks(booksOf(kBuyer), buyer, "the buyer: one visit, the Factura's month as the paper charged, its article");
    const QList<QSqlRecord> invoices = invoiceRows();
    ASSERT_EQ(invoices.size(), 1) << "the Factura A in the listing of receipt-invoices A and B";
    EXPECT_EQ(raw(invoices[0].value("Importe")), kPaper);
    EXPECT_EQ(raw(invoices[0].value("Neto")), 1000000);
    EXPECT_EQ(raw(invoices[0].value("Iva RI")), 210000);
    EXPECT_EQ(raw(invoices[0].value("Iva NI")), 105000);
    EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Stock, 8.0f) << "the two sold";
    EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Vendidas, 2.0f);
    EXPECT_EQ(diario().GranTotal.raw, kPaper);
    EXPECT_EQ(registered(), 1);
  }
  FullDisk::Told told;
};

// The Factura printed on the last day of March and its close cut there: the next start, on
// the first of April, finishes the close, and the buyer's purchase is March's, as the paper's.
TEST_F(PrintedThenClosedAsADocument, FinishedAtAStartInTheNextMonthIsThePurchaseOfItsMonth) {
  ASSERT_NO_FATAL_FAILURE(printedFacturaCut(kLastOfMarch));
  Clock::Fix(kFirstOfApril);
  startAsNewRun(FiscalEmulator::kModelPR4F);
  expectBookedAsThePaper({}, 3);
}

// The Factura printed on the last day of March, to a buyer whose record holds purchases of
// other months, and its close cut there; another station may post a purchase of April to the
// buyer before the start on the first of April finishes the close. The Factura is the
// purchase of March: added to a March slot of this year, into a March slot emptied first
// when that holds last year's purchases, and April, when bought since, stays the last month.
struct MonthsOfTheBuyer {
  const char* name;
  const char* before;  // the buyer's record when the Factura was printed
  const char* since;   // what another station posted to the buyer since; none when empty
  int32_t visits;
  int lastMonth;
  std::map<int, double> purchases;  // by month; every other slot 0
};
void PrintTo(const MonthsOfTheBuyer& c, std::ostream* os) { *os << c.name; }

class PrintedOnTheLastDayOfMarch : public PrintedThenClosedAsADocument,
                                   public ::testing::WithParamInterface<MonthsOfTheBuyer> {};

TEST_P(PrintedOnTheLastDayOfMarch, IsThePurchaseOfMarchInTheBuyersMonths) {
  const MonthsOfTheBuyer c = GetParam();
  ASSERT_NO_FATAL_FAILURE(printedFacturaCut(kLastOfMarch, c.before));
  if (*c.since) {
    Database customers(CliDatabase::Path(), CliDatabase::kSchema);
    customers.Exec(QString::fromUtf8(c.since));
  }
  Clock::Fix(kFirstOfApril);
  startAsNewRun(FiscalEmulator::kModelPR4F);
  ASSERT_FALSE(CloseJournal::Read()) << told.texts.join(" | ").toStdString();
  Books expected{c.visits, c.lastMonth, {}, {QStringLiteral("5678")}};
  for (const auto& [month, amount] : c.purchases) expected.purchases[static_cast<size_t>(month - 1)] = amount;
  expectSameBooks(booksOf(kBuyer), expected, "the buyer");
}

INSTANTIATE_TEST_SUITE_P(
    Buyers, PrintedOnTheLastDayOfMarch,
    ::testing::Values(
        MonthsOfTheBuyer{"BoughtInMarchAndInAprilSince",
                         "UPDATE Cli SET Visitas = 1, MesCompras = 3, Compras3 = 20 WHERE Codigo = 7",
                         "UPDATE Cli SET Visitas = 2, MesCompras = 4, Compras4 = 50 WHERE Codigo = 7", 3, 4,
                         {{3, 151.50}, {4, 50}}},
        MonthsOfTheBuyer{"LastBoughtInAprilAYearAgo",
                         "UPDATE Cli SET Visitas = 1, MesCompras = 4, Compras3 = 30, Compras4 = 25 WHERE Codigo = 7", "",
                         2, 3, {{3, 131.50}, {4, 25}}},
        MonthsOfTheBuyer{"BoughtInJanuaryAndInAprilSince",
                         "UPDATE Cli SET Visitas = 1, MesCompras = 1, Compras1 = 40, Compras3 = 30 WHERE Codigo = 7",
                         "UPDATE Cli SET Visitas = 2, MesCompras = 4, Compras4 = 50 WHERE Codigo = 7", 3, 4,
                         {{1, 40}, {3, 131.50}, {4, 50}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The Factura printed on the last evening of the year and its close cut there. The start on
// New Year's Day finishes its close; or, its printer silent, the sale is closed again as a
// quotation, and the start after books the paper. Every book takes the paper's date (the
// register, the archive, the sales by day, the listing of receipt-invoices A and B, the
// audit tape's copy of its heading), the register row its buyer as the plain close writes
// it, and the next receipt the next number. A journal of an earlier version, which keeps no
// date, is booked on the day of the start.
struct PaperDate {
  const char* name;
  bool quotationSince;  // the sale closed again as a quotation before the printer answered
  bool earlierVersion;  // the journal as an earlier version wrote it
};
void PrintTo(const PaperDate& c, std::ostream* os) { *os << c.name; }

class PaperOfTheYearsLastEvening : public PrintedThenClosedAsADocument,
                                   public ::testing::WithParamInterface<PaperDate> {
 protected:
  static void withoutItsDate(const QString& journal) {
    QList<QByteArray> lines = TestEnvironment::readDataFile(journal).split('\n');
    ASSERT_EQ(lines.removeIf([](const QByteArray& line) { return line.startsWith("FechaImpresion="); }), 1);
    TestEnvironment::writeDataFile(journal, lines.join('\n'));
  }
};

TEST_P(PaperOfTheYearsLastEvening, IsBookedOnThePapersDate) {
  const PaperDate c = GetParam();
  ASSERT_NO_FATAL_FAILURE(printedFacturaCut(kLastEveningOfTheYear));
  Clock::Fix(kNewYearsDay);
  if (c.quotationSince) {
    ASSERT_TRUE(closedAsWhileThePrinterIsSilent(kQuotationEntry)) << told.texts.join(" | ").toStdString();
  }
  if (c.earlierVersion) {
    ASSERT_NO_FATAL_FAILURE(withoutItsDate(c.quotationSince ? CloseJournal::HeldFileName() : CloseJournal::FileName()));
  }
  startAsNewRun(FiscalEmulator::kModelPR4F);
  expectBookedAsThePaper({}, 12);

  const QDate day = (c.earlierVersion ? kNewYearsDay : kLastEveningOfTheYear).date();
  const QList<QSqlRecord> register_ = rows("Cinta Testigo.mdb", "SELECT Fecha, Numero, Cliente, Condicion FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value("Fecha").toString().left(10), day.toString(Qt::ISODate)) << "the register";
  EXPECT_EQ(register_[0].value("Numero").toInt(), 1);
  EXPECT_EQ(register_[0].value("Cliente").toString(), "7") << "the buyer";
  EXPECT_EQ(register_[0].value("Condicion").toString(), "NI") << "not registered for VAT";
  const QList<QSqlRecord> archived = rows("Comprobantes.mdb", "SELECT Fecha FROM Main");
  ASSERT_EQ(archived.size(), 1);
  EXPECT_TRUE(archived[0].value("Fecha").toString().contains(day.toString("dd/MM "))) << "the archive: "
      << archived[0].value("Fecha").toString().toStdString();
  const QList<QSqlRecord> salesByDay = rows("Diario.mdb", "SELECT Fecha FROM Main");
  ASSERT_EQ(salesByDay.size(), 1);
  EXPECT_EQ(salesByDay[0].value("Fecha").toString(), day.toString(Qt::ISODate)) << "the sales by day";
  const QList<QSqlRecord> invoices = rows("Comprobantes A y B.mdb", "SELECT Fecha FROM Main");
  ASSERT_EQ(invoices.size(), 1);
  EXPECT_EQ(invoices[0].value("Fecha").toString(), MODULE1::DateTextShort(day)) << "the listing of receipt-invoices";
  if (!c.quotationSince) {
    EXPECT_EQ(count("Cinta Testigo.mdb", QStringLiteral("SELECT COUNT(*) FROM Main WHERE Linea LIKE '%%FECHA : %1'")
                                              .arg(day.toString("dd-MM-yy"))),
              1)
        << "the audit tape's copy of the paper";
  }

  sell("1234");
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1) << told.texts.join(" | ").toStdString();
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs WHERE Numero = 2"), 1) << "the next receipt";
  EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main WHERE Detalle = 'Tkt#: 2'"), 1) << "the next receipt";
}

INSTANTIATE_TEST_SUITE_P(Journals, PaperOfTheYearsLastEvening,
                         ::testing::Values(PaperDate{"FinishedAtTheStart", false, false},
                                           PaperDate{"ClosedAsAQuotationSince", true, false},
                                           PaperDate{"FinishedAtTheStartFromAnEarlierJournal", false, true},
                                           PaperDate{"ClosedAsAQuotationSinceFromAnEarlierJournal", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The Factura A, or the same sale as a walk-in's ticket, printed on the last evening of the
// year and its close cut there; booked on New Year's Day by the start that finishes its
// close, or, its printer silent at that start, closed again without the printer (as a
// receipt, a quotation or a delivery note) and booked by the start after, once the printer
// says that it printed it. The audit tape holds the paper once, as the plain close puts it
// there: its heading, its lines, its TOTAL and the line that closes it, every row dated by
// the paper; and the article history dates its two units by the paper too. A journal of an
// earlier version, which keeps no date, is booked on the day of the start. With the final
// heading, the ticket printed on the receipt that the close before opened in advance keeps
// that heading, once: the start that finished its close put it there a second time.
struct TapeOfThePaper {
  const char* name;
  bool factura;         // else the walk-in's ticket
  int laterEntry;       // the tender dialog's entry of the close made without the printer; -1: none
  bool earlierVersion;  // the journal without the paper's date
  bool finalHeading = false;  // the final heading on, and a ticket closed before the paper's
};
void PrintTo(const TapeOfThePaper& c, std::ostream* os) { *os << c.name; }

class PaperOnTheAuditTape : public PrintedThenClosedAsADocument,
                            public ::testing::WithParamInterface<TapeOfThePaper> {
 protected:
  // The start with the printer silent gives the sale back, closed again then as the tender
  // dialog's entry `entry`, a receipt once the till goes on without the printer: the held
  // journal waits for the printer.
  bool closedAgainWhileThePrinterIsSilent(int entry) {
    if (entry == 0) {
      startWithoutThePrinter(FiscalEmulator::kModelPR4F);
    } else {
      startAsNewRun(FiscalEmulator::kModelPR4F, [] {
        FS.AnswerTimeoutMs = 300;
        TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "silent * 2");
      });
    }
    printerBack();
    if (main.Linea == 1) return false;
    tenderWith(entry);
    closeWith();
    return main.Linea == 1 && CloseJournal::ReadHeld();
  }
};

TEST_P(PaperOnTheAuditTape, HoldsThePaperOnceWithItsLinesAndItsDate) {
  const TapeOfThePaper c = GetParam();
  if (c.finalHeading) set("FinalHeader", "Si");
  ASSERT_NO_FATAL_FAILURE(printedFacturaCut(kLastEveningOfTheYear, nullptr, c.factura, c.finalHeading));
  Clock::Fix(kNewYearsDay);
  if (c.laterEntry >= 0) {
    ASSERT_TRUE(closedAgainWhileThePrinterIsSilent(c.laterEntry)) << told.texts.join(" | ").toStdString();
  }
  if (c.earlierVersion) {
    const QString journal = c.laterEntry >= 0 ? CloseJournal::HeldFileName() : CloseJournal::FileName();
    QList<QByteArray> lines = TestEnvironment::readDataFile(journal).split('\n');
    ASSERT_EQ(lines.removeIf([](const QByteArray& line) { return line.startsWith("FechaImpresion="); }), 1);
    TestEnvironment::writeDataFile(journal, lines.join('\n'));
  }
  startAsNewRun(FiscalEmulator::kModelPR4F);
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  ASSERT_FALSE(CloseJournal::ReadHeld());
  ASSERT_FALSE(CloseJournal::Read());

  const QDateTime paper = c.earlierVersion ? kNewYearsDay : kLastEveningOfTheYear;
  const QString day = paper.date().toString(Qt::ISODate);
  const QList<QSqlRecord> tape = rows("Cinta Testigo.mdb", "SELECT Linea, Fecha FROM Main ORDER BY Indice");
  QStringList printed;
  for (const QSqlRecord& row : tape) printed << row.value("Linea").toString();
  const QString shown = printed.join('\n');
  const QString total = c.factura ? "131.50" : "121.00";
  const auto isTotal = [&](const QString& line) { return line.startsWith("TOTAL:") && line.endsWith(" " + total); };
  ASSERT_EQ(std::count_if(printed.begin(), printed.end(), isTotal), 1) << "the paper's TOTAL once:\n" << shown.toStdString();
  const qsizetype totalRow = std::find_if(printed.begin(), printed.end(), isTotal) - printed.begin();
  qsizetype heading = totalRow;
  while (heading > 0 && !printed[heading].contains("FECHA : ")) --heading;
  --heading;  // the line above the date names the document
  ASSERT_GE(heading, 0) << shown.toStdString();
  const QString ticket = QStringLiteral("P.V.0000  -  No.T.%1").arg(c.finalHeading ? 2 : 1, 8, 10, QLatin1Char('0'));
  EXPECT_TRUE(printed[heading].startsWith(c.factura ? "TIQUE FACTURA \"A\"" : ticket)) << shown.toStdString();
  EXPECT_EQ(printed.count(printed[heading]), 1) << "the paper's heading once:\n" << shown.toStdString();
  EXPECT_TRUE(printed[heading + 1].contains("FECHA : " + paper.toString("dd-MM-yy"))) << shown.toStdString();
  qsizetype closing = totalRow;
  while (closing + 1 < printed.size() && !printed[closing].startsWith("____")) ++closing;
  ASSERT_TRUE(printed[closing].startsWith("____")) << "the line that closes the paper:\n" << shown.toStdString();
  const QStringList lines = printed.mid(heading, closing - heading + 1);
  EXPECT_EQ(lines.filter(QRegularExpression("^GASEOSA LIMA +121\\.00$")).size(), 1)
      << "the paper's line:\n" << lines.join('\n').toStdString();
  QStringList otherDays;
  for (qsizetype row = heading; row <= closing; ++row)
    if (!tape[row].value("Fecha").toString().startsWith(day))
      otherDays << tape[row].value("Fecha").toString() + "  " + printed[row];
  EXPECT_TRUE(otherDays.isEmpty()) << "the tape's rows of the paper not dated " << day.toStdString() << ":\n"
                                   << otherDays.join('\n').toStdString();

  // A close made without the printer as a receipt posted the articles itself, when it was made.
  if (c.laterEntry != 0) {
    const QList<QSqlRecord> history = rows("PluSales.mdb", "SELECT Fecha, Qty FROM Main WHERE Op = 0");
    ASSERT_EQ(history.size(), 1) << "the article history";
    EXPECT_EQ(history[0].value("Qty").toDouble(), 2.0);
    EXPECT_EQ(history[0].value("Fecha").toString().left(10).toStdString(), day.toStdString()) << "the article history";
  }

  startAsNewRun(FiscalEmulator::kModelPR4F);
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM Main"), tape.size()) << "booked once";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PaperOnTheAuditTape,
    ::testing::Values(TapeOfThePaper{"FacturaFinishedAtTheStart", true, -1, false},
                      TapeOfThePaper{"TicketFinishedAtTheStart", false, -1, false},
                      TapeOfThePaper{"FacturaClosedSinceWithoutThePrinter", true, 0, false},
                      TapeOfThePaper{"FacturaClosedSinceAsAQuotation", true, kQuotationEntry, false},
                      TapeOfThePaper{"FacturaClosedSinceAsADeliveryNote", true, kDeliveryNoteEntry, false},
                      TapeOfThePaper{"TicketClosedSinceAsAQuotation", false, kQuotationEntry, false},
                      TapeOfThePaper{"FacturaFinishedAtTheStartFromAnEarlierJournal", true, -1, true},
                      TapeOfThePaper{"TicketOpenedInAdvanceFinishedAtTheStart", false, -1, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LaterDocument {
  const char* name;
  int entry;
  bool anotherQuotationSince;
  int16_t laterCustomer;  // the customer the later close is made out to
  bool nextMonth;         // the Factura printed on the last day of March, the later close made on the first of April
  // The held journal as an earlier version wrote it, without the Factura's month and the
  // later customer's record: the Factura's purchase goes to the later close's month.
  bool earlierVersion = false;
};
void PrintTo(const LaterDocument& c, std::ostream* os) { *os << c.name; }

class PrintedThenClosedAsADocumentOfAKind : public PrintedThenClosedAsADocument,
                                            public ::testing::WithParamInterface<LaterDocument> {};

TEST_P(PrintedThenClosedAsADocumentOfAKind, IsBookedAsThePaperPrintedIt) {
  const LaterDocument c = GetParam();
  ASSERT_NO_FATAL_FAILURE(printedFacturaCut(c.nextMonth ? kLastOfMarch : QDateTime()));
  if (c.nextMonth) Clock::Fix(kFirstOfApril);
  const int printedIn = c.nextMonth && !c.earlierVersion ? 3 : Clock::Today().month();
  const Books otherBefore = booksOf(kOtherCustomer);
  ASSERT_EQ(otherBefore.profile.size(), 1) << "the other customer's article";
  ASSERT_TRUE(closedAsWhileThePrinterIsSilent(c.entry, c.laterCustomer)) << told.texts.join(" | ").toStdString();
  EXPECT_EQ(CloseJournal::ReadHeld()->laterCustomer, std::optional<int16_t>(c.laterCustomer))
      << "the later close posted to its customer";
  if (c.anotherQuotationSince) {
    ASSERT_NO_FATAL_FAILURE(anotherQuotation());
  }
  if (c.earlierVersion) asAnEarlierVersionHeldIt();
  const QList<QSqlRecord> later = archive().mid(1);
  for (int start = 0; start < 2; ++start) {
    startAsNewRun(FiscalEmulator::kModelPR4F);
    expectBookedAsThePaper(later, printedIn);
    expectSameBooks(booksOf(kOtherCustomer), otherBefore, "the other customer, as before");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, PrintedThenClosedAsADocumentOfAKind,
    ::testing::Values(LaterDocument{"Quotation", kQuotationEntry, false, kBuyer, false},
                      LaterDocument{"DeliveryNote", kDeliveryNoteEntry, false, kBuyer, false},
                      LaterDocument{"QuotationThenAnother", kQuotationEntry, true, kBuyer, false},
                      LaterDocument{"QuotationToAnotherCustomer", kQuotationEntry, false, kOtherCustomer, false},
                      LaterDocument{"QuotationNextMonth", kQuotationEntry, false, kBuyer, true},
                      LaterDocument{"DeliveryNoteToAnotherCustomerNextMonth", kDeliveryNoteEntry, false, kOtherCustomer,
                                    true},
                      LaterDocument{"QuotationNextMonthHeldByAnEarlierVersion", kQuotationEntry, false, kBuyer, true,
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The start that books it (the quotation made out to the buyer) ended right after
// its n-th change to a file, each of them and one past the last.
class PrintedThenClosedAsADocumentCut : public PrintedThenClosedAsADocument,
                                        public ::testing::WithParamInterface<int> {};

TEST_P(PrintedThenClosedAsADocumentCut, IsBookedOnce) {
  ASSERT_NO_FATAL_FAILURE(printedFacturaCut());
  const bool whole = inChild([&] {
    if (!closedAsWhileThePrinterIsSilent(kQuotationEntry)) _exit(1);
    startAsNewRun(FiscalEmulator::kModelPR4F, [&] { endAfterChange(GetParam()); });
  });
  if (whole) GTEST_SKIP() << "the start makes fewer changes";
  startAsNewRun(FiscalEmulator::kModelPR4F);
  startAsNewRun(FiscalEmulator::kModelPR4F);
  expectBookedAsThePaper();
}

INSTANTIATE_TEST_SUITE_P(Changes, PrintedThenClosedAsADocumentCut, ::testing::Range(1, 172));

// A data folder as an earlier version's exchange of slots left it when the till was ended
// at one of its writes: the 2.00 soda parked in slot 2, the 5.00 sale in progress written to
// the swap file ("SwapDoc.dbp") and, by the cut, the receipt cleared for the soda, the soda
// loaded onto it, or the swap file put over the slot (the version that copied it there, and
// left it behind). Files of the version before the sales' identity carry none. The start
// gives the 5.00 back wherever the swap file alone holds it, and tells the cashier; a swap
// file whose sale is elsewhere goes unsaid, and so does one older than the slot's file,
// written by an exchange the run finished before parking again. Each sale closes once. A
// shop that closed a 3.00 sale before the exchange holds its last-receipt copy, older than
// the swap file: the 5.00 is given back all the same.
enum class EarlierCut { SwapWritten, ReceiptCleared, ParkedSaleLoaded, SwapCopiedOverTheSlot, ParkedAgainSince };
struct EarlierExchange {
  const char* name;
  EarlierCut cut;
  bool withIdentity;
  int screenCents;  // what the screen shows after the start; 0 for nothing
  bool told;
  bool closedBefore = false;  // a 3.00 sale closed before the soda was parked
};
void PrintTo(const EarlierExchange& c, std::ostream* os) { *os << c.name; }

class EarlierExchangeCut : public SalePlaceTest, public ::testing::WithParamInterface<EarlierExchange> {
 protected:
  static void dated(const char* name, int secondsAgo) {
    QFile file(TestEnvironment::localDataFile(name));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
  }
};

TEST_P(EarlierExchangeCut, GivesBackTheSaleTheSwapFileAloneHolds) {
  const EarlierExchange c = GetParam();
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  loadFiscal();
  if (c.closedBefore) {
    sellOnDepartment("300");
    tenderWith(0);
    closeWith();
    ASSERT_EQ(main.Linea, 1);
  }
  sell("5678");
  park();
  ASSERT_TRUE(parked());
  sellOnDepartment("500");
  const QByteArray inProgress = TestEnvironment::readDataFile("Break_Restore.tmp");
  const QByteArray soda = TestEnvironment::readDataFile("Suspend2.dbp");
  const auto remove = [](const char* name) { QFile::remove(TestEnvironment::localDataFile(name)); };
  TestEnvironment::writeDataFile("SwapDoc.dbp", inProgress);
  switch (c.cut) {
    case EarlierCut::SwapWritten: break;
    case EarlierCut::ReceiptCleared: remove("Break_Restore.tmp"); break;
    case EarlierCut::ParkedSaleLoaded: TestEnvironment::writeDataFile("Break_Restore.tmp", soda); break;
    case EarlierCut::SwapCopiedOverTheSlot:
      TestEnvironment::writeDataFile("Break_Restore.tmp", soda);
      TestEnvironment::writeDataFile("Suspend2.dbp", inProgress);
      break;
    case EarlierCut::ParkedAgainSince:
      // The 5.00 went into the slot, was taken back and closed, and the soda parked again.
      tenderWith(0);
      closeWith();
      ASSERT_EQ(main.Linea, 1);
      break;
  }
  for (const char* name : {"SwapDoc.dbp", "Suspend2.dbp", "Break_Restore.tmp", "Recall.dbp"})
    if (!c.withIdentity) withoutIdentity(name);
  const bool slotLater = c.cut == EarlierCut::ParkedAgainSince || c.cut == EarlierCut::SwapCopiedOverTheSlot;
  dated("Suspend2.dbp", slotLater ? 60 : 600);
  dated("SwapDoc.dbp", slotLater ? 600 : 60);
  if (c.closedBefore) dated("Recall.dbp", 900);

  startAsNewRun();
  EXPECT_EQ(leftBehind(), QStringList());
  EXPECT_EQ(main.Linea, c.screenCents ? 2 : 1);
  if (c.screenCents) {
    EXPECT_EQ(Vb::Val(main.LblTotal->text()), c.screenCents / 100.0);
  }
  const QString atTheStart = told.texts.join(" | ");
  EXPECT_EQ(atTheStart.contains(QString::fromUtf8("intercambiando")), c.told) << atTheStart.toStdString();
  closeEverythingShown();
  expectEachSaleOnce(c.closedBefore ? 3 : 2, c.closedBefore ? 100000 : 70000, told.texts);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, EarlierExchangeCut,
    ::testing::Values(EarlierExchange{"SwapWritten", EarlierCut::SwapWritten, true, 500, false},
                      EarlierExchange{"ReceiptCleared", EarlierCut::ReceiptCleared, true, 500, true},
                      EarlierExchange{"ParkedSaleLoaded", EarlierCut::ParkedSaleLoaded, true, 500, true},
                      EarlierExchange{"SwapCopiedOverTheSlot", EarlierCut::SwapCopiedOverTheSlot, true, 200, false},
                      EarlierExchange{"ParkedAgainSince", EarlierCut::ParkedAgainSince, true, 0, false},
                      EarlierExchange{"ReceiptClearedWithoutIdentity", EarlierCut::ReceiptCleared, false, 500, true},
                      EarlierExchange{"ParkedSaleLoadedWithoutIdentity", EarlierCut::ParkedSaleLoaded, false, 500, true},
                      EarlierExchange{"ParkedAgainSinceWithoutIdentity", EarlierCut::ParkedAgainSince, false, 0, false},
                      EarlierExchange{"ReceiptClearedAfterASaleClosed", EarlierCut::ReceiptCleared, true, 500, true, true},
                      EarlierExchange{"ParkedSaleLoadedAfterASaleClosed", EarlierCut::ParkedSaleLoaded, true, 500, true, true},
                      EarlierExchange{"ReceiptClearedWithoutIdentityAfterASaleClosed", EarlierCut::ReceiptCleared, false,
                                      500, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A data folder as an earlier version leaves it after an update: the 2.00 soda parked long
// ago and still parked, and a later exchange on the other slot that left its swap file
// with a copy of the 5.00 sale, which was then taken back and closed (registered after the
// file was written). The data folder may be another computer's, on a share, its clock
// ahead of the till's. The first start of this version never gives the 5.00 back: the
// swap file is kept aside, the cashier told, and the day ends with the two sales once.
struct ClosedSince {
  const char* name;
  bool withIdentity;
  int folderAhead;  // seconds the data folder's clock, which dates its files, is ahead of the till's
};
void PrintTo(const ClosedSince& c, std::ostream* os) { *os << c.name; }

class EarlierSwapFileOfASaleClosedSince : public SalePlaceTest, public ::testing::WithParamInterface<ClosedSince> {};

TEST_P(EarlierSwapFileOfASaleClosedSince, IsKeptAsideAndNothingIsChargedTwice) {
  const ClosedSince c = GetParam();
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  loadFiscal();
  sell("5678");
  park();
  sellOnDepartment("500");
  TestEnvironment::writeDataFile("SwapDoc.dbp", TestEnvironment::readDataFile("Break_Restore.tmp"));
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1);
  ASSERT_EQ(registered(), 1);
  for (const char* name : {"SwapDoc.dbp", "Suspend2.dbp"})
    if (!c.withIdentity) withoutIdentity(name);
  // As the data folder's clock saw them: the park hours ago, the exchange two minutes
  // before the close, and the close, which the register holds at the till's time.
  const auto datedBefore = [&](const char* name, int seconds) {
    QFile file(TestEnvironment::localDataFile(name));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(Clock::Now().addSecs(c.folderAhead - seconds), QFileDevice::FileModificationTime));
  };
  datedBefore("Suspend2.dbp", 3 * 3600);
  datedBefore("SwapDoc.dbp", 120);
  datedBefore("Recall.dbp", 0);

  startAsNewRun();
  const QString atTheStart = told.texts.join(" | ");
  EXPECT_EQ(main.Linea, 1) << "the 5.00 closed since is not back: " << atTheStart.toStdString();
  EXPECT_TRUE(atTheStart.contains(QString::fromUtf8("se la guardó aparte como \"SwapDoc guardado")))
      << atTheStart.toStdString();
  EXPECT_EQ(leftBehind(), QStringList());
  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({"SwapDoc guardado*"}, QDir::Files).size(), 1);
  closeEverythingShown();
  startAsNewRun();
  EXPECT_EQ(main.Linea, 1) << "nor at a later start";
  closeEverythingShown();
  expectEachSaleOnce(2, 70000, told.texts);
}

INSTANTIATE_TEST_SUITE_P(Folders, EarlierSwapFileOfASaleClosedSince,
                         ::testing::Values(ClosedSince{"WithIdentity", true, 0}, ClosedSince{"WithoutIdentity", false, 0},
                                           ClosedSince{"FolderClockAhead", true, 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// An earlier version's swap file with a copy of the sale its slot still holds parked,
// written after the slot's file by the till's clock (an exchange made while the clock was
// ahead, the clock set back, the sale taken back and parked again since): the swap file is
// a copy of a parked sale, and goes. The sale is not given back to the screen as well,
// and is charged once.
class EarlierSwapFileOfAParkedSale : public SalePlaceTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EarlierSwapFileOfAParkedSale, GoesAndTheSaleStaysParkedOnly) {
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  loadFiscal();
  sellOnDepartment("500");
  park();
  ASSERT_TRUE(parked());
  TestEnvironment::writeDataFile("SwapDoc.dbp", TestEnvironment::readDataFile("Suspend2.dbp"));
  for (const char* name : {"SwapDoc.dbp", "Suspend2.dbp"})
    if (!GetParam()) withoutIdentity(name);
  const auto dated = [](const char* name, int seconds) {
    QFile file(TestEnvironment::localDataFile(name));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(Clock::Now().addSecs(seconds), QFileDevice::FileModificationTime));
  };
  dated("SwapDoc.dbp", 3000);
  dated("Suspend2.dbp", -600);

  startAsNewRun();
  const QString atTheStart = told.texts.join(" | ");
  EXPECT_EQ(main.Linea, 1) << "the parked sale is not on the screen as well: " << atTheStart.toStdString();
  EXPECT_TRUE(parked());
  EXPECT_FALSE(atTheStart.contains(QString::fromUtf8("intercambiando"))) << atTheStart.toStdString();
  EXPECT_EQ(leftBehind(), QStringList());
  closeEverythingShown();
  expectEachSaleOnce(1, 50000, told.texts);
}

INSTANTIATE_TEST_SUITE_P(Folders, EarlierSwapFileOfAParkedSale, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "WithIdentity" : "WithoutIdentity");
});

// A receipt with a billing rounding, printed, and the till ended before its posting: the
// start books it as printed, with its rounding line, so the register and the day keep the
// billed total the paper charged, once.
TEST_F(SalePlaceTest, AReceiptPrintedBeforeACutIsBookedWithItsRounding) {
  set("Modo_Redond", "1");  // to five cents: 12.32 is billed 12.30
  inChild([&] {
    loadFiscal();
    sellOnDepartment("1232");
    tenderWith(0);
    endAtStep("Impreso");
    closeWith();
  });
  ASSERT_TRUE(CloseJournal::Read());
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_EQ(printed(), 1);
  const QList<QSqlRecord> register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(Vb::Currency::fromDouble(register_[0].value("Importe").toDouble()).raw, 123000);
  EXPECT_EQ(diario().GranTotal.raw, 123000);
  EXPECT_EQ(diario().TotalReceipts.raw, 123000);
}

// The customers' database made for the first time, and the till ended right after each
// change to a file while it is made: the next start leaves neither the database in part
// nor what it was made under, and the customers' window finds the database whole.
class CutCreation : public SalePlaceTest, public ::testing::WithParamInterface<int> {};

TEST_P(CutCreation, LeavesNoDatabaseInPartBehind) {
  const QString customers = TestEnvironment::localDataFile("Cli.mdb");
  ASSERT_FALSE(QFile::exists(customers));
  if (inChild([&] {
        loadFiscal();
        endAfterChange(GetParam());
        Database{CliDatabase::Path(), CliDatabase::kSchema};
      }))
    GTEST_SKIP() << "the creation makes fewer changes";
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  EXPECT_EQ(leftBehind(), QStringList());
  EXPECT_EQ(Database::Check(customers), DataFileCheck::Damage::None);
  Database{CliDatabase::Path(), CliDatabase::kSchema}.Exec("INSERT INTO Cli (Codigo, Nombre) VALUES (1, 'ANA')");
  EXPECT_EQ(count("Cli.mdb", "SELECT COUNT(*) FROM Cli"), 1);
  EXPECT_TRUE(told.texts.isEmpty()) << told.texts.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Changes, CutCreation, ::testing::Range(1, 7));

// The write-point tables: the till ends right after each single change it makes to a file
// while it parks, takes back, exchanges a sale with a parked one, voids or parks a sale
// given back unconfirmed, settles such a sale at the next close, or posts a printed sale
// left pending; a case past the operation's last change is skipped.
enum class Move { Park, TakeBack, Exchange, VoidGivenBack, ParkGivenBack, SettleTakenOff, PendingPosting };

struct MoveCut {
  Move move;
  int n;
};

void PrintTo(const MoveCut& c, std::ostream* os) { *os << int(c.move) << '/' << c.n; }

class CutMove : public SalePlaceTest, public ::testing::WithParamInterface<MoveCut> {
 protected:
  // The operation in the child, ended after its n-th change.
  void moveEndingAfter(const MoveCut& cut) {
    FullDisk::Told told;
    Prompt::SetHandler(&told);
    switch (cut.move) {
      case Move::Park:
        loadFiscal();
        sell("5678");
        endAfterChange(cut.n);
        park();
        break;
      case Move::TakeBack:
        loadFiscal();
        sell("5678");
        park();
        endAfterChange(cut.n);
        park();
        break;
      case Move::Exchange:
        loadFiscal();
        sell("5678");
        park();
        sellOnDepartment("500");
        endAfterChange(cut.n);
        park();
        break;
      case Move::VoidGivenBack:
      case Move::ParkGivenBack:
        if (!sodaGivenBackUnconfirmed()) _exit(1);
        endAfterChange(cut.n);
        if (cut.move == Move::ParkGivenBack)
          park();
        else
          voidKey();
        break;
      case Move::SettleTakenOff:
        if (!sodaGivenBackUnconfirmed()) _exit(1);
        park();
        sellOnDepartment("500");
        tenderWith(0);
        endAfterChange(cut.n);
        closeWith();
        break;
      case Move::PendingPosting: {
        loadFiscal();
        SalesByDayHeld otherStation;
        sell("5678");
        tenderWith(0);
        closeWith();
        otherStation.release();
        if (!CloseJournal::Read()) _exit(1);
        endAfterChange(cut.n);
        main.TmrCnslt_Timer();
        break;
      }
    }
    FileCalls::Count(false);
  }
};

TEST_P(CutMove, EverySaleEndsOnThePaperOnceAndInTheRegisterOnce) {
  const MoveCut cut = GetParam();
  if (inChild([&] { moveEndingAfter(cut); })) GTEST_SKIP() << "the move makes fewer changes";
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  expectWholePictures();
  switch (cut.move) {
    case Move::Exchange:
      EXPECT_EQ(leftBehind(), QStringList()) << "the start leaves no copy of a sale outside its places";
      closeEverythingShown();
      sellOnDepartment("300");  // the next customer
      tenderWith(0);
      closeWith();
      startAsNewRun();  // and nothing comes back at a later start
      closeEverythingShown();
      expectEachSaleOnce(3, 100000, told.texts);
      break;
    case Move::VoidGivenBack:
    case Move::ParkGivenBack:
      sellOnDepartment("500");  // the next customer
      closeEverythingShown();
      expectEachSaleOnce(2, 70000, told.texts);
      break;
    case Move::SettleTakenOff:
      closeEverythingShown();
      expectEachSaleOnce(2, 70000, told.texts);
      break;
    case Move::Park:
    case Move::TakeBack:
    case Move::PendingPosting:
      closeEverythingShown();
      expectEachSaleOnce(1, 20000, told.texts);
      break;
  }
}

std::vector<MoveCut> moveCuts() {
  std::vector<MoveCut> cuts;
  for (const auto& [move, most] :
       {std::pair{Move::Park, 40}, std::pair{Move::TakeBack, 40}, std::pair{Move::Exchange, 35},
        std::pair{Move::VoidGivenBack, 30}, std::pair{Move::ParkGivenBack, 40}, std::pair{Move::SettleTakenOff, 10},
        std::pair{Move::PendingPosting, 90}})
    for (int n = 1; n <= most; ++n) cuts.push_back({move, n});
  return cuts;
}

std::string cutName(const ::testing::TestParamInfo<MoveCut>& info) {
  static const char* const names[] = {"Park",          "TakeBack",       "Exchange",      "VoidGivenBack",
                                      "ParkGivenBack", "SettleTakenOff", "PendingPosting"};
  return std::string(names[int(info.param.move)]) + std::to_string(info.param.n);
}

INSTANTIATE_TEST_SUITE_P(Changes, CutMove, ::testing::ValuesIn(moveCuts()), cutName);

}  // namespace
