// A close cut right after each of its file calls, then a start, and the sale closed again
// when it came back: whatever moment the cut met, the printer's paper shows one document
// of the sale (a document it cancelled aside) with each of its lines once, its fiscal
// memory one document of the sale's total, the register one row and the day the sale's
// total; a document the printer held open at the start is cancelled and the cashier told.
// A plain receipt and a receipt-invoice "A", on the till's own emulated printer and on the
// print server program, which, like a printer, keeps an open document and its lines while
// the till is down.
//
// The sale is closed in a child process (a death test, this program started again) that
// ends itself with _exit() right after its n-th file call, as a till killed there ends;
// the start then runs in this process on the disk, and the printer, the child left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QLabel>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "support/ArticleFixture.h"
#include "support/EmulatorProgram.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/SaleClose.h"

namespace {

constexpr int kEnded = 9;
constexpr int kClosed = 7;

enum class Document { Ticket, InvoiceA };
enum class Route { BuiltIn, Program };

struct Cut {
  Document document;
  Route route;
  int call;  // the close's file call after which the till ends
};

// A close of the sale makes fewer file calls than this: a cut after the last one ends nothing.
int mostCalls(Document document) { return document == Document::Ticket ? 90 : 115; }

std::string nameOf(const Cut& cut) {
  return std::string(cut.document == Document::Ticket ? "Ticket" : "InvoiceA") +
         (cut.route == Route::BuiltIn ? "BuiltIn" : "Program") + std::to_string(cut.call);
}

void PrintTo(const Cut& cut, std::ostream* os) { *os << nameOf(cut); }

// One document of the paper: from its heading to the next one.
struct PaperDocument {
  QStringList lines;
  bool cancelled = false;
};

QList<PaperDocument> documentsOn(const QString& paper) {
  static const QRegularExpression heading(QStringLiteral("^(TIQUE|FACTURA \"[AB]\") +Nro\\. \\d{8}$"));
  QList<PaperDocument> documents;
  for (const QString& line : paper.split(QLatin1Char('\n'))) {
    if (heading.match(line).hasMatch()) {
      documents.append(PaperDocument{});
    } else if (!documents.isEmpty()) {
      documents.last().lines << line;
      if (line.contains(QLatin1String("COMPROBANTE CANCELADO"))) documents.last().cancelled = true;
    }
  }
  return documents;
}

// The item lines of a document: a description, its VAT rate in brackets, and the amount.
QStringList itemLines(const PaperDocument& document) {
  static const QRegularExpression item(QStringLiteral("^\\S.* \\(\\d+\\.\\d\\d\\) +-?\\d+\\.\\d\\d$"));
  QStringList items;
  for (const QString& line : document.lines)
    if (item.match(line).hasMatch() && !line.startsWith(QLatin1String("NETO SIN IVA"))) items << line;
  return items;
}

// A value of the printer's memory file.
QString memoryValue(const QString& folder, const QString& key) {
  const QString memory = QString::fromLatin1(TestEnvironment::readFile(QDir(folder).filePath("EmuladorFiscal.dat")));
  for (const QString& line : memory.split(QStringLiteral("\r\n")))
    if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
  return {};
}

class CloseCutAtTheDocument : public SaleCloseTest, public ::testing::WithParamInterface<Cut> {
 protected:
  void SetUp() override {
    // The child that closes the sale finds the program where the test started it.
    const QByteArray portBase = qgetenv("VENDAL_PRINT_SERVER_PORT_BASE");
    SaleCloseTest::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
    if (GetParam().route == Route::Program) onTheProgram(portBase);
  }

  void TearDown() override {
    TestEnvironment::ShareRootWithChildProcesses(false);
    SaleCloseTest::TearDown();
  }

  // The station prints on the print server program, which the test starts on a loopback
  // address of its own with its folder in the test's; the child that closes the sale is
  // pointed at the same program, which outlives it.
  void onTheProgram(const QByteArray& inheritedPortBase) {
    if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {  // the child: the program runs
      PrintOnTheProgram(kProgramAddress, inheritedPortBase);
      return;
    }
    QDir().mkpath(printerFolder());
    ASSERT_TRUE(program.start(kProgramAddress, printerFolder(), {"--model", "2"})) << program.said.constData();
    PrintOnTheProgram(kProgramAddress, program.portBase());
  }

  QString printerFolder() const {
    return GetParam().route == Route::Program ? TestEnvironment::root() + QStringLiteral("/impresora")
                                              : TestEnvironment::localDataDir();
  }
  QString paper() const { return QString::fromUtf8(TestEnvironment::readFile(QDir(printerFolder()).filePath("EmuladorFiscal.txt"))); }

  bool invoice() const { return GetParam().document == Document::InvoiceA; }
  // What the sale charges, in ten-thousandths, and its lines.
  int64_t total() const { return invoice() ? 1210000 : 70000; }
  int lines() const { return invoice() ? 1 : 2; }

  // A receipt-invoice "A" of 121.00 on department F3 to a registered customer, or a plain
  // receipt of 5.00 on F3 and a soda of 2.00, up to its tender, on the model that prints both.
  void sellTheSaleToItsTender() {
    loadFiscal(2);
    if (invoice()) {
      attachRegisteredBuyer(1);
      sellOnDepartment("12100");
    } else {
      sellOnDepartment("500");
      sell("5678");
    }
    tenderWith(0);
  }

  // The sale closed in a child that ends right after its `call`-th file call; one whose
  // close makes fewer calls than that ends it whole, as the last case's must.
  void closeEndingAfter(int call) {
    const auto ended = [call, most = mostCalls(GetParam().document)](int status) {
      return WIFEXITED(status) && (WEXITSTATUS(status) == kClosed || (call < most && WEXITSTATUS(status) == kEnded));
    };
    EXPECT_EXIT(
        {
          sellTheSaleToItsTender();
          FileCalls::EndAfter(call, kEnded);
          FileCalls::Count(true);
          closeWith();
          FileCalls::Count(false);
          _exit(main.Linea == 1 ? kClosed : 1);
        },
        ended, "");
  }

  // The station starts again on the disk, and the printer, as the child left them.
  void startAgain() {
    forgetPrinter();
    ResetFiscalState();
    FS.AnswerTimeoutMs = 300;
    if (GetParam().route == Route::Program) PrintOnTheProgram(kProgramAddress, program.portBase());
    printer(FiscalEmulator::kModelPR4F);
    Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
    main.Form_Load();
    M1.CodeIndex = ArticleFixture::IndexOf(articles());
    main.TmrKey_Timer();
  }

  static inline const QString kProgramAddress = QStringLiteral("127.0.0.93");
  EmulatorProgram program;
};

TEST_P(CloseCutAtTheDocument, TheSaleEndsOnOneDocumentWithItsLinesOnceAndIsBookedOnce) {
  const Cut cut = GetParam();
  closeEndingAfter(cut.call);
  FullDisk::Told told;
  Prompt::SetHandler(&told);
  startAgain();
  const QStringList atTheStart = told.texts;
  if (main.Linea > 1) {  // back on the receipt: closed again
    tenderWith(0);
    closeWith();
  }
  Prompt::SetHandler(&prompts());
  ASSERT_EQ(main.Linea, 1) << told.texts.join(" | ").toStdString();

  const QString printed = paper();
  const QList<PaperDocument> documents = documentsOn(printed);
  QList<PaperDocument> kept;
  for (const PaperDocument& document : documents)
    if (!document.cancelled) kept << document;
  ASSERT_EQ(kept.size(), 1) << "one document of the sale:\n" << printed.toStdString();
  const QStringList items = itemLines(kept.first());
  EXPECT_EQ(items.size(), lines()) << "each line once:\n" << printed.toStdString();
  EXPECT_EQ(QSet<QString>(items.begin(), items.end()).size(), lines()) << printed.toStdString();
  if (invoice()) {
    EXPECT_TRUE(printed.contains("FACTURA \"A\"")) << printed.toStdString();
  }
  if (documents.size() > kept.size()) {
    EXPECT_FALSE(atTheStart.isEmpty()) << "the cashier is told of the document cancelled:\n" << printed.toStdString();
  }

  EXPECT_EQ(memoryValue(printerFolder(), "Fiscales"), "1") << "one fiscal document";
  EXPECT_EQ(memoryValue(printerFolder(), "VentasDia"), QString::number(total() / 100)) << "of the sale's total";
  EXPECT_EQ(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").size(), 1) << "one row in the register";
  EXPECT_EQ(diario().GranTotal.raw, total()) << "the day adds the sale once";
}

std::vector<Cut> cuts() {
  std::vector<Cut> all;
  for (Document document : {Document::Ticket, Document::InvoiceA})
    for (Route route : {Route::BuiltIn, Route::Program})
      for (int call = 1; call <= mostCalls(document); ++call) all.push_back({document, route, call});
  return all;
}

INSTANTIATE_TEST_SUITE_P(FileCalls, CloseCutAtTheDocument, ::testing::ValuesIn(cuts()),
                         [](const ::testing::TestParamInfo<Cut>& info) { return nameOf(info.param); });

}  // namespace
