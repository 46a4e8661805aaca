#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTcpServer>

#include "StartupFixture.h"
#include "core/VbFormat.h"
#include "sale/ReceiptGrid.h"
#include "platform/WindowRegistry.h"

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
  EXPECT_EQ(Vb::Trim(ReceiptGrid::TextMatrix(*main.Factura, 1, 0)), "5678");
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

TEST_F(Shutdown, TheSystemClosingTheProgramSkipsTheHousekeeping) {
  new NotingWindow("Memo");
  int16_t cancel = 0;
  EXPECT_THROW(main.Form_QueryUnload(cancel, 2), Process::ProcessEnded);
  EXPECT_EQ(housekeepingRuns(), 0);
  EXPECT_EQ(setting("Run"), "(none)");
  EXPECT_TRUE(g_unloaded.isEmpty());
  EXPECT_TRUE(main.TcpNetListener->isListening());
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
