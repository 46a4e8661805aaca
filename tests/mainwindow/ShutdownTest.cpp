#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTcpServer>
#include <QTest>
#include <csignal>

#include "StartupFixture.h"
#include "books/FrmCalc2.h"
#include "books/FrmCuentas.h"
#include "books/FrmCuentas2.h"
#include "books/LedgerBook.h"
#include "core/ReceiptModel.h"
#include "core/VbFormat.h"
#include "platform/WindowRegistry.h"
#include "sale/ReceiptGridFile.h"

namespace {

QStringList g_unloaded;

// A window of the till that notes when it is unloaded.
class NotingWindow : public QWidget {
 public:
  explicit NotingWindow(const QString& name) {
    setObjectName(name);
    WindowRegistry::Load(this);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    g_unloaded << objectName();
    event->accept();
  }
};

// A master station loaded and shown, with a sale of one line in progress and a slave
// connected to it.
class Shutdown : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    g_unloaded.clear();
    ArticleFixture::WritePluFile({ArticleFixture::Article(5678, "GASEOSA", 2.00f)});
    set("z1dirty", "Si");  // sales since the last daily close: the exit asks about it
    main.Form_Load();
    for (const QChar digit : QStringLiteral("5678")) key(Qt::Key(Qt::Key_0 + digit.digitValue()), QString(digit));
    key(Qt::Key_Plus, QStringLiteral("+"));
    ASSERT_EQ(main.Linea, 2);
    ASSERT_TRUE(slave.DialMaster(address, "Caja 2"));
    ASSERT_TRUE(slave.WaitFor("NewNetCl"));
    saleInProgress = TestEnvironment::readDataFile("Break_Restore.tmp");
    ASSERT_FALSE(saleInProgress.isEmpty());
  }

  void key(Qt::Key pressed, const QString& text) {
    QKeyEvent event(QEvent::KeyPress, pressed, Qt::KeypadModifier, text);
    QCoreApplication::sendEvent(&main, &event);
  }

  // The exit housekeeping's daily-close question, answered: CANCELAR refuses the exit,
  // NO lets it go on without the close.
  void answerDailyClose(bool proceed) {
    prompts().expectMsgBox("No se ha realizado el Resúmen Diario Z1.", proceed ? vbNo : vbCancel);
  }

  // The times the exit housekeeping asked its question.
  int housekeepingRuns() const {
    const QStringList asked = TestEnvironment::prompts().texts().filter("No se ha realizado el Resúmen Diario Z1.");
    return static_cast<int>(asked.size());
  }

  RawStation slave;
  QByteArray saleInProgress;  // its recovery file
};

TEST_F(Shutdown, CancelarKeepsTheWindowTheSaleAndTheNetwork) {
  answerDailyClose(false);
  int16_t cancel = 0;
  main.Form_QueryUnload(cancel, 0);
  EXPECT_NE(cancel, 0);
  EXPECT_EQ(housekeepingRuns(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_TRUE(WindowRegistry::IsLoaded(&main));
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(Vb::Trim(main.Receipt->TextMatrix(1, 0)), "5678");
  EXPECT_TRUE(main.TcpNetListener->isListening());
  main.CommandToNet("Flushed");
  EXPECT_TRUE(slave.WaitFor("Flushed")) << "the slave is still connected";
  EXPECT_EQ(setting("Run"), "(none)");
}

TEST_F(Shutdown, ARefusedCloseOfTheWindowIsIgnored) {
  answerDailyClose(false);
  EXPECT_FALSE(main.close());
  EXPECT_TRUE(main.isVisible());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(Shutdown, AnAcceptedCloseUnloadsTheWindowsNewestFirstAndEndsTheProgram) {
  answerDailyClose(true);
  NotingWindow* order = new NotingWindow("Pedido 10");
  new NotingWindow("Pedido 11");
  new NotingWindow("Memo");
  order->show();
  int16_t cancel = 0;
  try {
    main.Form_QueryUnload(cancel, 1);
    ADD_FAILURE() << "the program did not end";
  } catch (const Process::ProcessEnded& end) {
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_FALSE(end.restarted);
  }
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(g_unloaded, (QStringList{"Memo", "Pedido 11", "Pedido 10"}));
  EXPECT_EQ(WindowRegistry::Forms(), QList<QWidget*>{&main});
  EXPECT_EQ(setting("Run"), "No");
  EXPECT_FALSE(main.TcpNetListener->isListening());
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return slave.Links() == 0; })) << "the slave's link is closed";
}

TEST_F(Shutdown, ClosingTheWindowRunsTheShutdown) {
  answerDailyClose(true);
  new NotingWindow("Memo");
  EXPECT_TRUE(main.close());
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_EQ(housekeepingRuns(), 1);
  EXPECT_EQ(g_unloaded, QStringList{"Memo"});
  EXPECT_EQ(setting("Run"), "No");
}

// The session's end closes the till in order as "Salir" does, but asks nothing: the
// daily close pending is not offered, and every window is unloaded with its own close.
TEST_F(Shutdown, TheSystemClosingTheProgramClosesInOrderWithoutAQuestion) {
  new NotingWindow("Pedido 10");
  new NotingWindow("Memo");
  int16_t cancel = 0;
  EXPECT_THROW(main.Form_QueryUnload(cancel, 2), Process::ProcessEnded);
  EXPECT_EQ(housekeepingRuns(), 0);
  EXPECT_EQ(setting("z1dirty"), "Si") << "no daily close ran";
  EXPECT_EQ(setting("Run"), "No");
  EXPECT_EQ(g_unloaded, (QStringList{"Memo", "Pedido 10"}));
  EXPECT_FALSE(main.TcpNetListener->isListening());
  EXPECT_EQ(TestEnvironment::readDataFile("Break_Restore.tmp"), saleInProgress) << "the sale stays to come back";
}

// SIGTERM with the calculator's tape, a ledger sheet with a typed amount and a sale in
// progress: the till closes by itself, asking nothing; the tape and the row are written
// and the sale stays in its recovery file, from which the next start takes it back.
TEST_F(Shutdown, SigtermKeepsTheCalculatorsTapeTheLedgerRowAndTheSale) {
  FrmCalc2::ShowNormal();
  auto* calculator = qobject_cast<FrmCalc2*>(WindowRegistry::Find("FrmCalc2"));
  ASSERT_NE(calculator, nullptr);
  for (const Qt::Key k : {Qt::Key_7, Qt::Key_Plus, Qt::Key_2, Qt::Key_Enter})
    QTest::keyClick(calculator->key[11], k, Qt::KeypadModifier);
  LedgerBook::Account account;
  account.Nombre = "Caja chica";
  FrmCuentas::paramCuentas = LedgerBook::SaveAccount(account);
  auto* sheet = new FrmCuentas2(&main);
  sheet->show();
  ASSERT_TRUE(sheet->Editing());
  QTest::keyClicks(sheet->TxtEdit, "150");  // no Enter yet

  ASSERT_EQ(std::raise(SIGTERM), 0);
  ASSERT_TRUE(QTest::qWaitFor([] { return !TestEnvironment::processEnds().isEmpty(); }, 30000));
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_EQ(housekeepingRuns(), 0);
  EXPECT_EQ(setting("Run"), "No");

  const QByteArray tape = TestEnvironment::readDataFile("Cinta de Calculadora.dbe");
  EXPECT_TRUE(tape.contains("7.00 +\r\n2.00 =\r\n9.00 *\r\n")) << tape.toStdString();
  Database book(LedgerBook::Path());
  const QList<QSqlRecord> rows = book.Select("SELECT Debe, Saldo FROM Main");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Debe").toDouble(), 150);
  EXPECT_EQ(rows[0].value("Saldo").toDouble(), -150);
  EXPECT_EQ(TestEnvironment::readDataFile("Break_Restore.tmp"), saleInProgress);
  const ReceiptGridFile::Document kept = ReceiptGridFile::Decode(saleInProgress);
  ASSERT_EQ(kept.Rows.size(), 1);
  EXPECT_EQ(Vb::Trim(kept.Rows[0][0]), "5678");
}

TEST_F(Shutdown, AMinimisedWindowHidesTheOthersAndTheyStayHidden) {
  auto* memo = new NotingWindow("Memo");
  memo->show();
  main.setWindowState(Qt::WindowMinimized);
  EXPECT_TRUE(memo->isHidden());
  EXPECT_TRUE(main.isVisible());
  main.setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(memo->isHidden());
}

}  // namespace
