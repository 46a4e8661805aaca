// A close ended after each of its steps, then a start: a receipt the printer printed is
// posted exactly once and does not come back to the receipt; one it did not print comes
// back whole, with nothing posted. The end is a real process end: the sale is closed in a
// child process (a death test, this program started again) that ends itself with _exit()
// when the close reaches the step, so no buffer is flushed and no destructor runs, as
// when a till is killed; the start then runs in this process on the disk the child left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <functional>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PFiscal.h"
#include "platform/Modal.h"
#include "sale/CloseJournal.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/SaleClose.h"

namespace {

constexpr int kEnded = 9;

struct StepCase {
  const char* name;
  const char* step;  // the close's step after which the process ends
  bool printed;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class CloseInterrupted : public SaleCloseTest, public ::testing::WithParamInterface<StepCase> {
 protected:
  // The station starts again, as after a restart: a fresh printer connection on the
  // same folder, and the window loaded on the disk as it was left.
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

  // 5.00 on department 3 and a soda of 2.00 (code 5678), paid with 10.00, closed in a
  // child process that ends at `step`; `beforeSale` runs in it once the till is loaded.
  void closeEndingAt(const std::string& step, const std::function<void()>& beforeSale = {}) {
    // A child process of its own, started afresh: nothing of this process's threads or
    // windows goes with it; it works in this test's folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
    EXPECT_EXIT(
        {
          loadFiscal();
          if (beforeSale) beforeSale();
          sellOnDepartment("500");
          sell("5678");
          tenderWith(0);
          CloseJournal::StepHook() = [step](const char* reached) {
            if (step == reached) _exit(kEnded);
          };
          closeWith("1000");
          _exit(1);  // the close never reached the step
        },
        ::testing::ExitedWithCode(kEnded), "");
    TestEnvironment::ShareRootWithChildProcesses(false);
  }

  // The sale closed in a child process that ends after the first write to the temporary
  // file of a replacement of `file`; then the start, which tells `told` (none when empty).
  void expectTheCutOfReplacingCleared(const QString& file, const QString& told = {}) {
    set("PrinterId", "1");
    const auto temporary = [file](const QString& path) {
      const QString name = QFileInfo(path).fileName();
      return name.size() == file.size() + 8 && name.startsWith(file + QLatin1String(".~"));
    };
    closeEndingAt("", [&] { FileCalls::EndAfterWriteTo(temporary, kEnded); });
    const QStringList left = QDir(TestEnvironment::localDataDir()).entryList({file + QStringLiteral(".*")}, QDir::Files);
    ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
    TestEnvironment::writeDataFile("Notas.txt.backup", "de la tienda");

    if (!told.isEmpty()) prompts().expectMsgBox(told);
    startAgain();
    EXPECT_TRUE(QDir(TestEnvironment::localDataDir()).entryList({file + QStringLiteral(".*")}, QDir::Files).isEmpty());
    EXPECT_EQ(TestEnvironment::readDataFile("Notas.txt.backup"), "de la tienda");
    EXPECT_EQ(main.Linea, 3) << "the sale is back whole";
    EXPECT_FALSE(exists(CloseJournal::FileName()));
    EXPECT_FALSE(exists(CloseJournal::SaleFileName()));
  }

  void giveBackEndedBy(const std::function<void(const char*)>& hook);
  void expectGivenBackOnceAtTheNextStart();

  static int count(const QString& database, const QString& sql) {
    return rows(database, sql).value(0).value(0).toInt();
  }
  static bool exists(const QString& name) { return QFile::exists(TestEnvironment::localDataFile(name)); }
};

TEST_P(CloseInterrupted, AStartPostsAPrintedReceiptOnceAndGivesBackOneNotPrinted) {
  set("PrinterId", "1");
  closeEndingAt(GetParam().step);
  ASSERT_TRUE(exists("Break_Restore.tmp") || GetParam().printed) << "the child left its sale";
  ASSERT_TRUE(CloseJournal::Read());
  if (!GetParam().printed)
    prompts().expectMsgBox(QString::fromUtf8("La impresora fiscal no registra como impreso el comprobante Tkt# %1, que se "
                                             "estaba cerrando. La venta vuelve a la pantalla sin registrar: ciérrela "
                                             "de nuevo.")
                               .arg(CloseJournal::Read()->receiptNumber));
  startAgain();
  EXPECT_TRUE(prompts().allAnswered());

  const DiarioRecord day = diario();
  if (GetParam().printed) {
    EXPECT_EQ(main.Linea, 1) << "the printed sale is not given back";
    EXPECT_FALSE(exists("Break_Restore.tmp"));
    EXPECT_EQ(day.NumeroComprobante, count("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs") + 1)
        << "numbered once";
    EXPECT_EQ(day.GranTotal.raw, 70000) << "added once to the day";
    EXPECT_EQ(day.Comprobantes, 1);
    EXPECT_EQ(day.Receipts, 1);
    EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), 1) << "one register row";
    EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM Main WHERE Linea LIKE 'TOTAL:%'"), 1)
        << "its audit tape once";
    EXPECT_EQ(count("Diario.mdb", "SELECT Q FROM Main"), 1) << "one document in the sales by day";
    EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main"), 1) << "archived once";
    EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Vendidas, 1.0f) << "the soda sold once";
    EXPECT_EQ(tape().count("CF  "), 1) << "printed once:\n" << tape().toStdString();
  } else {
    ASSERT_EQ(main.Linea, 3) << "the sale is back whole";
    EXPECT_EQ(Vb::Trim(cell(2, 0)), "5678");
    EXPECT_TRUE(exists("Break_Restore.tmp"));
    EXPECT_EQ(day.Receipts, 0);
    EXPECT_EQ(day.GranTotal.raw, 0);
    EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM Main"), 0) << "nothing on the audit tape";
    EXPECT_EQ(tape().count("CF  "), 0) << "never printed";
    EXPECT_TRUE(tape().contains("COMPROBANTE CANCELADO")) << "the open receipt is cancelled at the start";
  }
  EXPECT_FALSE(exists(CloseJournal::FileName()));
  EXPECT_FALSE(exists(CloseJournal::SaleFileName()));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, CloseInterrupted,
    ::testing::Values(StepCase{"BeforeThePrinterCloses", "Imprimiendo", false},
                      StepCase{"Printed", "Impreso", true}, StepCase{"PostingJournaled", "Asentando", true},
                      StepCase{"RecordsWritten", "Registros", true},
                      StepCase{"TotalsWritten", "Totales", true}, StepCase{"ArticlesPosted", "Articulos", true},
                      StepCase{"Archived", "Archivado", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The printer spent numbers of its own (three documents cancelled) before the sale, and
// the run ended in the middle of the sale's posting: the start takes the printer's later
// number, and the posting it finishes keeps it; the sale keeps the number it was printed
// with.
TEST_F(CloseInterrupted, APostingFinishedAtAStartKeepsThePrintersLaterNumber) {
  set("PrinterId", "1");
  closeEndingAt("Asentando", [] {
    for (int i = 0; i < 3; ++i) {
      PFiscal::Open_FiscalReceipt(QStringLiteral("T"));
      PFiscal::Cancel_FiscalReceipt();
    }
    PFiscal::Get_ReceiptNumber();  // answered once the printer has taken the cancellations
  });
  ASSERT_TRUE(CloseJournal::Read());
  const int32_t number = CloseJournal::Read()->receiptNumber;
  startAgain();

  EXPECT_FALSE(exists(CloseJournal::FileName()));
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs"), number);
  EXPECT_EQ(diario().NumeroComprobante, number + 4) << "the printer's: three cancelled and the sale";
  EXPECT_EQ(main.Lbl[1]->text().toStdString(), "Tkt.# " + Vb::Format(number + 4, "00000000").toStdString());
}

// A close that printed its receipt and could not write the journal of its posting leaves the
// sale in its journal, off the receipt, at the printer's step; the printer then shows no
// such receipt (its memory lost). The start that gives the sale back ends after writing it
// to the receipt's recovery file, before the journal goes: the next start gives the same
// sale back once, says so, and leaves neither the journal nor its copy of the sale.
// The sale printed, its journal left at the printer's step and the sale off the receipt
// (the disk takes the close's first journal only); the printer then loses its record, and
// a start that gives the sale back is ended where `hook` ends it.
void CloseInterrupted::giveBackEndedBy(const std::function<void(const char*)>& hook) {
  set("PrinterId", "1");
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TestEnvironment::ShareRootWithChildProcesses(true);
  EXPECT_EXIT(
      {
        loadFiscal();
        sell("5678");
        tenderWith(0);
        FileCalls::FullFrom(3, [](const QString& path) { return FullDisk::KnownName(path) == CloseJournal::FileName(); });
        prompts().expectMsgBox("ya se imprimió, pero no se pudo registrar");
        closeWith("1000");
        FileCalls::FullFrom(0);
        if (main.Linea != 1 || !CloseJournal::Read()) _exit(1);
        TestEnvironment::writeDataFile("EmuladorFiscal.dat", "");
        CloseJournal::StepHook() = hook;
        startAsNewRun();
        _exit(1);  // the start never gave the sale back
      },
      ::testing::ExitedWithCode(kEnded), "");
  TestEnvironment::ShareRootWithChildProcesses(false);
}

// The next start tells the sale back, which is on the receipt once.
void CloseInterrupted::expectGivenBackOnceAtTheNextStart() {
  prompts().expectMsgBox(QString::fromUtf8("La impresora fiscal no registra como impreso el comprobante Tkt# %1, que se "
                                           "estaba cerrando. La venta vuelve a la pantalla sin registrar: ciérrela de "
                                           "nuevo.")
                             .arg(CloseJournal::Read()->receiptNumber));
  startAsNewRun();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  ASSERT_EQ(main.Linea, 2) << "the sale is back once";
  EXPECT_EQ(Vb::Trim(cell(1, 0)), "5678");
  EXPECT_FALSE(exists(CloseJournal::FileName()));
  EXPECT_FALSE(exists(CloseJournal::SaleFileName()));
}

TEST_F(CloseInterrupted, AStartEndedAfterGivingTheSaleBackTellsItAtTheNext) {
  giveBackEndedBy([](const char* reached) {
    if (qstrcmp(reached, "Devuelta") == 0) _exit(kEnded);
  });
  ASSERT_TRUE(exists("Break_Restore.tmp"));
  ASSERT_TRUE(CloseJournal::Read());
  expectGivenBackOnceAtTheNextStart();
}

// Ended between the two removals that end a give-back: the sale's copy goes first, so the
// journal that is left still tells the next start of the sale it gave back.
TEST_F(CloseInterrupted, AStartEndedAsItRemovesTheGivenBackSalesJournalTellsItAtTheNext) {
  giveBackEndedBy([](const char* reached) {
    if (qstrcmp(reached, "Devuelta") != 0) return;
    FileCalls::EndAfter(1, kEnded);
    FileCalls::Count(true);
  });
  ASSERT_TRUE(exists("Break_Restore.tmp"));
  ASSERT_TRUE(CloseJournal::Read()) << "the journal outlives its sale's copy";
  ASSERT_FALSE(exists(CloseJournal::SaleFileName()));
  expectGivenBackOnceAtTheNextStart();
}

// The till ends in the middle of replacing the printer's memory or the close journal, with
// the temporary file written and not yet renamed: the next start takes the sale back to the
// receipt and removes what the replacement left, and nothing else beside it.
// The printer's memory is first written as the document opens, after the journal says so:
// the start tells that the sale was not printed.
TEST_F(CloseInterrupted, AStartRemovesWhatACutInThePrintersMemoryLeft) {
  expectTheCutOfReplacingCleared("EmuladorFiscal.dat",
                                 QStringLiteral("La impresora fiscal no registra como impreso el comprobante Tkt# 1"));
}

TEST_F(CloseInterrupted, AStartRemovesWhatACutInTheCloseJournalLeft) {
  expectTheCutOfReplacingCleared("Cierre_Pendiente.tmp");
}

}  // namespace
