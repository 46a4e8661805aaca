// A restart leaves no moment in which a key reaches no till: the old run's windows refuse
// each key typed to them with the error sound until a window of the new run has the keyboard;
// the old run goes then, or once the new run has ended, or when its patience is out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <thread>

#include "platform/KeyboardHandover.h"
#include "platform/ScanRefusal.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"

namespace {

constexpr char kOfferVariable[] = "VENDAL_KEYBOARD_HANDOVER";
constexpr int kPatience = 20000;  // ms

// The old run's window, with the keyboard, and the offer it makes to the new run.
class KeyboardHandoverTest : public VendalTest {
 protected:
  void SetUp() override {
    ScanRefusal::SetSound([this] { ++refused; });
    window.show();
    ASSERT_TRUE(WaitForKeyboard(&window));
  }
  void TearDown() override {
    if (newRun.joinable()) newRun.join();
    qunsetenv(kOfferVariable);
    VendalTest::TearDown();
  }

  // The new run's environment, as this process's own: the new run is played by a thread.
  void startTheNewRun() {
    qputenv(kOfferVariable, offer.Environment().value(QString::fromLatin1(kOfferVariable)).toLocal8Bit());
  }
  // Waits as the old run does, for the new run `pid`; the time it took.
  qint64 await(qint64 pid, int patience = kPatience) {
    QElapsedTimer waited;
    waited.start();
    offer.AwaitTheNewRun(pid, patience);
    return waited.elapsed();
  }

  QLineEdit window;
  KeyboardHandover::Offer offer;
  int refused = 0;
  std::thread newRun;
};

TEST_F(KeyboardHandoverTest, TheOldRunRefusesTheKeysUntilTheNewRunHasTheKeyboard) {
  startTheNewRun();
  const QString scan = QStringLiteral("2112345\r");
  QueueKeysThroughTheWindowSystem(window.windowHandle(), scan);
  // The new run takes the keyboard once the old one has refused the whole scan, as one more
  // key goes down, still to the old run.
  const QString lastKey = QStringLiteral("9");
  ScanRefusal::SetSound([&] {
    if (++refused != scan.size()) return;
    QueueKeysThroughTheWindowSystem(window.windowHandle(), lastKey);
    newRun = std::thread(KeyboardHandover::Taken);
  });

  const qint64 waited = await(QCoreApplication::applicationPid());

  EXPECT_EQ(refused, scan.size() + lastKey.size()) << "one error sound for each key typed to the old run";
  EXPECT_TRUE(window.text().isEmpty()) << window.text().toStdString();
  EXPECT_LT(waited, kPatience) << "the old run did not go when the new one had the keyboard";
  EXPECT_TRUE(qEnvironmentVariableIsEmpty(kOfferVariable)) << "the new run says it once";
}

// The new run's start stops at a window of its own (the printer's connection, which a print
// server that still refuses keeps up): once that window has the keyboard, the old run goes,
// rather than staying frozen under it until its patience is out.
TEST_F(KeyboardHandoverTest, TheOldRunGoesOnceAnyWindowOfTheNewRunHasTheKeyboard) {
  startTheNewRun();
  QLineEdit connection;
  connection.show();
  ASSERT_TRUE(WaitForKeyboard(&connection));

  EXPECT_LT(await(QCoreApplication::applicationPid()), kPatience) << "the old run waited out its patience";
  EXPECT_TRUE(qEnvironmentVariableIsEmpty(kOfferVariable)) << "the new run says it once";
}

TEST_F(KeyboardHandoverTest, TheOldRunGoesWhenTheNewRunHasEnded) {
  QProcess ended;
  ended.start(QStringLiteral("true"), {});
  ASSERT_TRUE(ended.waitForStarted());
  const qint64 pid = ended.processId();
  ASSERT_TRUE(ended.waitForFinished());

  EXPECT_LT(await(pid), kPatience);
}

TEST_F(KeyboardHandoverTest, TheOldRunRefusesTheKeysUntilItsPatienceIsOut) {
  QueueKeysThroughTheWindowSystem(window.windowHandle(), QStringLiteral("7"));

  EXPECT_GE(await(QCoreApplication::applicationPid(), 300), 300);
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(window.text().isEmpty()) << window.text().toStdString();
}

}  // namespace
