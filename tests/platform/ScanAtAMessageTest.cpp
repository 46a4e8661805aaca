// A message box up while a scanner types (digits, then Enter): the scan is refused key by
// key with the error sound and never answers the box, which waits for the user's own key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/Prompt.h"
#include "platform/ScanRefusal.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"

namespace {

struct AnswerCase {
  const char* name;
  int style;
  Qt::Key usersKey;
  int answer;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// What the test saw while the box was up.
struct Seen {
  bool upAfterTheScan = false;
  int refusedSounds = 0;
};

class ScanAtAMessage : public ::testing::TestWithParam<AnswerCase> {
 protected:
  void SetUp() override {
    Prompt::SetHandler(nullptr);  // the real message box
    ScanRefusal::SetSound([this] { ++refusedSounds; });
  }
  void TearDown() override { Prompt::SetHandler(&TestEnvironment::prompts()); }

  // Once the box holds the keyboard: a scan typed to it, what is seen, then `usersKey`. The
  // keys come from the box's own wait, as the keyboard's do.
  void scanThenPress(Qt::Key usersKey, const QString& scan) {
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, [this, usersKey, scan] {
      const QPointer<QWidget> box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
      if (!box) return;
      look.stop();
      for (const QChar c : scan) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
      PressKey(Qt::Key_Return);
      seen.upAfterTheScan = box && box->isVisible();
      seen.refusedSounds = refusedSounds;
      if (box && box->isVisible()) PressKey(usersKey);
    });
    look.start();
  }

  QTimer look;  // for the box with the keyboard
  int refusedSounds = 0;
  Seen seen;
};

TEST_P(ScanAtAMessage, TheScanIsRefusedAndTheUsersOwnKeyAnswers) {
  const QString scan = QStringLiteral("7790001000016");
  scanThenPress(GetParam().usersKey, scan);
  EXPECT_EQ(Prompt::MsgBox(QStringLiteral("La Impresora Fiscal no tiene papel."), GetParam().style),
            GetParam().answer);
  EXPECT_TRUE(seen.upAfterTheScan) << "the scan's Enter answered the box";
  EXPECT_EQ(seen.refusedSounds, scan.size() + 1) << "each digit and the Enter sound the error";
  EXPECT_EQ(refusedSounds, seen.refusedSounds) << "the user's own key sounds nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ScanAtAMessage,
    ::testing::Values(AnswerCase{"NoticeClosedWithEnter", vbOKOnly | vbCritical, Qt::Key_Return, vbOK},
                      AnswerCase{"RetryWithEnter", vbRetryCancel | vbCritical, Qt::Key_Return, vbRetry},
                      AnswerCase{"CancelWithEscape", vbRetryCancel | vbCritical, Qt::Key_Escape, vbCancel},
                      AnswerCase{"NoWithEnterOnItsDefault", vbYesNo | vbDefaultButton2, Qt::Key_Return, vbNo}),
    [](const auto& info) { return std::string(info.param.name); });

// A key that is not a digit ends what the scanner typed: the Enter after it is the user's.
TEST(ScanAtAMessageKeys, AnEnterAfterAnotherKeyAnswers) {
  Prompt::SetHandler(nullptr);
  int refused = 0;
  ScanRefusal::SetSound([&refused] { ++refused; });
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }));
    QTest::keyClick(QApplication::focusWidget(), '7');
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Return);
  });
  EXPECT_EQ(Prompt::MsgBox(QStringLiteral("¿Continuar?"), vbYesNo | vbQuestion), vbNo) << "Tab moved to No";
  EXPECT_EQ(refused, 1);
  Prompt::SetHandler(&TestEnvironment::prompts());
}

}  // namespace
