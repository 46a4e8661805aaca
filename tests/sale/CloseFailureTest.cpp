// A fiscal printer that fails in the middle of a receipt, on each route: the sale stays
// on the receipt and in its recovery file, nothing is posted or numbered, and the cashier
// reads one message that says what failed, with the choice to try again. The faults are
// asked of the emulated printer from outside, through its control file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QtTest/QTest>
#include <algorithm>

#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "fiscal/FiscalEmulator.h"
#include "fiscal/FiscalPrintServer.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PrintServerLink.h"
#include "fiscal/PrintServerListener.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"

namespace {

enum class Route { Direct, LocalServer, RemoteServer };

struct FaultCase {
  const char* name;
  Route route;
  const char* fault;  // as the control file takes it
  const char* shown;  // what the message names
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Every file of the data folder that posting writes: the day's totals, the articles,
// every database.
QMap<QString, QByteArray> postedFiles() {
  QMap<QString, QByteArray> files;
  const QDir folder(TestEnvironment::localDataDir());
  for (const QString& name : folder.entryList({"*.mdb", "*.dbe"}, QDir::Files))
    files.insert(name, TestEnvironment::readDataFile(name));
  return files;
}

class PrinterFailure : public SaleCloseTest {
 protected:
  void TearDown() override {
    listener.reset();
    SaleCloseTest::TearDown();
  }

  void loadOn(Route route) {
    if (route == Route::Direct) {
      set("PrinterShare", "-1");
      set("PortSerial", "EMU");
    } else if (route == Route::RemoteServer) {
      listener = std::make_unique<PrintServerListener>(std::make_shared<FiscalPrintServer>(printer()));
      ASSERT_TRUE(listener->Listen(QHostAddress::LocalHost, 0));
      qputenv("VENDAL_PRINT_SERVER_PORT_BASE", QByteArray::number(listener->Port() - 1));
      set("PrinterShare", "1");
      set("ServidorRemoto", "127.0.0.1");
    }
    loadFiscal();
    ASSERT_NE(FS.FiscalFieldSep, "") << "connected";
  }

  static void askFault(const QString& plan) {
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, plan.toLatin1());
  }
  static void clearFault() { QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName)); }

  // 5.00 on a department and a soda of 2.00, paid with 10.00: an open, two items, a
  // payment and a close.
  void sellTwoItems() {
    sellOnDepartment("500");
    sell("5678");
  }

  std::unique_ptr<PrintServerListener> listener;
};

struct Where {
  const char* name;
  const char* plan;  // command and count
};

const Where kPackets[] = {{"Open", "@ 1"}, {"SecondItem", "B 2"}, {"Payment", "D 1"}, {"Close", "E 1"}};

std::vector<FaultCase> allCases() {
  struct Kind {
    const char* name;
    const char* fault;
    const char* shown;
  };
  const Kind kinds[] = {{"ConnectionLost", "disconnect", "Se perdió la conexión con la Impresora Fiscal."},
                        {"NoAnswer", "silent", "La Impresora Fiscal no responde."},
                        {"Refused", "refuse", "La Impresora Fiscal rechazó el comando."},
                        {"PaperOut", "paper-out", "La Impresora Fiscal no tiene papel."}};
  const std::pair<const char*, Route> routes[] = {
      {"Direct", Route::Direct}, {"Local", Route::LocalServer}, {"Remote", Route::RemoteServer}};
  static std::vector<std::string> names;
  static std::vector<std::string> plans;
  names.reserve(64);
  plans.reserve(64);
  std::vector<FaultCase> cases;
  for (const auto& [routeName, route] : routes)
    for (const Kind& kind : kinds)
      for (const Where& where : kPackets) {
        names.push_back(std::string(routeName) + kind.name + "At" + where.name);
        plans.push_back(std::string(kind.fault) + " " + where.plan);
        cases.push_back({names.back().c_str(), route, plans.back().c_str(), kind.shown});
      }
  return cases;
}

class FaultAtAPacket : public PrinterFailure, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultAtAPacket, LeavesTheSaleOnTheReceiptUnpostedWithOneMessage) {
  loadOn(GetParam().route);
  sellTwoItems();
  const QByteArray recovery = recoveryFile();
  const QMap<QString, QByteArray> before = postedFiles();
  const int32_t number = diario().NumeroComprobante;
  askFault(GetParam().fault);
  tenderWith(0);
  prompts().expectMsgBox(QString::fromUtf8(GetParam().shown), vbCancel);
  closeWith("1000");

  ASSERT_EQ(prompts().shown().size(), 1) << prompts().texts().join(" | ").toStdString();
  EXPECT_EQ(prompts().shown()[0].style & 0xF, vbRetryCancel);
  EXPECT_EQ(main.Linea, 3) << "the sale stays on the receipt";
  EXPECT_EQ(recoveryFile(), recovery) << "and in its recovery file";
  EXPECT_EQ(postedFiles(), before) << "nothing posted";
  EXPECT_EQ(diario().NumeroComprobante, number);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# " + Vb::Format(number, "00000000"));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Recall.dbp")));
}

INSTANTIATE_TEST_SUITE_P(RoutesFaultsPackets, FaultAtAPacket, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the fault is mended, Retry prints the receipt once: the document left open on the
// printer was cancelled first, and the sale is posted once.
class RetryAfterAFault : public PrinterFailure, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(RetryAfterAFault, PrintsAndPostsTheSaleOnce) {
  loadOn(GetParam().route);
  sellTwoItems();
  const int32_t number = diario().NumeroComprobante;
  askFault(GetParam().fault);
  tenderWith(0);
  // The cashier retries; the second message comes while the fault lasts, then it is mended.
  struct Mending : Prompt::Handler {
    QStringList texts;
    int msgBox(const QString& text, int, const QString&) override {
      texts << text;
      if (texts.size() == 2) clearFault();
      return vbRetry;
    }
    QString inputBox(const QString&, const QString&, const QString&) override { return {}; }
  } mending;
  Prompt::SetHandler(&mending);
  closeWith("1000");
  Prompt::SetHandler(&prompts());

  ASSERT_EQ(mending.texts.size(), 2) << mending.texts.join(" | ").toStdString();
  EXPECT_TRUE(mending.texts[1].contains(QString::fromUtf8(GetParam().shown))) << mending.texts[1].toStdString();
  EXPECT_EQ(main.Linea, 1) << "closed";
  EXPECT_EQ(diario().NumeroComprobante, number + 1);
  EXPECT_EQ(diario().GranTotal.raw, 70000) << "posted once";
  EXPECT_EQ(rows("Cinta Testigo.mdb", "SELECT * FROM ListaDocs").size(), 1);
  EXPECT_EQ(rows("Diario.mdb", "SELECT Q FROM Main").value(0).value(0).toInt(), 1);
  EXPECT_EQ(tape().count("CF  "), 1) << "one receipt closed on the paper:\n" << tape().toStdString();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Cierre_Pendiente.tmp")));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RetryAfterAFault,
    ::testing::Values(FaultCase{"DirectPaperOutAtAnItem", Route::Direct, "paper-out B 2", "no tiene papel"},
                      FaultCase{"LocalNoAnswerAtTheClose", Route::LocalServer, "silent E 1", "no responde"},
                      FaultCase{"RemoteConnectionLostAtThePayment", Route::RemoteServer, "disconnect D 1",
                                "conexión"},
                      FaultCase{"RemoteRefusedAtTheOpen", Route::RemoteServer, "refuse @ 1", "rechazó"}),
    [](const auto& info) { return std::string(info.param.name); });

// The receipt's lines are highlighted in turn as they print: a printer that fails leaves
// the highlight on the last line printed, the receipt scrolled down to it.
TEST_F(PrinterFailure, TheHighlightStaysOnTheLastLinePrintedWithTheReceiptScrolledToIt) {
  loadOn(Route::Direct);
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  constexpr int kLines = 20;
  for (int i = 0; i < kLines; ++i) sellOnDepartment("100");
  ASSERT_EQ(main.Linea, kLines + 1);
  main.Factura->SetTopRow(18);  // the cashier scrolled down past the last lines
  QCoreApplication::processEvents();
  askFault("refuse E 1");
  tenderWith(0);
  prompts().expectMsgBox(QStringLiteral("La Impresora Fiscal rechazó el comando."), vbCancel);
  closeWith();
  QCoreApplication::processEvents();

  ASSERT_EQ(main.Linea, kLines + 1) << "the sale stays on the receipt";
  EXPECT_EQ(main.Factura->Row(), kLines);
  EXPECT_EQ(main.Factura->currentIndex().column(), 0);
  QList<int> selected;
  for (const QModelIndex& cell : main.Factura->selectionModel()->selectedIndexes())
    selected << cell.row() * 100 + cell.column();
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, QList<int>({1900, 1901, 1902, 1903, 1904, 1905, 1906, 1907})) << "row 20, columns 0 to 7";
  EXPECT_EQ(main.Factura->TopRow(), kLines - main.GridVisibleRows + 1);
}

}  // namespace
