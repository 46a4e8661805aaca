// A message box up while a scanner types (digits, then Enter): the scan is refused key by
// key with the error sound and never answers the box, which waits for the user's own key. A
// digit the user types into the box by mistake is refused with the sound too, and the Enter
// typed after it answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <vector>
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

// Keys that come to the box through the window system, stamped as the keyboard stamps them:
// `apart` ms one after the other. A digit is never the answer: refused with the sound. An
// Enter on the heels of a code of several digits ends a scan, refused too; after a lone digit,
// or once the digits have stopped, it is the user's answer.
struct TypedCase {
  const char* name;
  const char* keys;  // "\r" is Enter
  ulong apart;
  int sounds;
  bool answered;
  ulong enterAfter = 0;  // ms from the key before the last one to the last; 0: `apart`
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class KeysTypedToAQuestion : public ::testing::TestWithParam<TypedCase> {};

TEST_P(KeysTypedToAQuestion, ADigitIsRefusedAndTheEnterAfterItAnswersUnlessItEndsAScan) {
  const TypedCase& typed = GetParam();
  Prompt::SetHandler(nullptr);
  int refused = 0;
  ScanRefusal::SetSound([&refused] { ++refused; });
  // Once the box has the keyboard the keys come, from the window system as the keyboard's
  // do; then the test looks for what they should do: the box answered, or each key refused.
  QPointer<QMessageBox> box;
  bool typedIn = false;
  bool answeredByTheKeys = false;
  int soundsOfTheKeys = -1;
  QElapsedTimer since;
  QTimer look;
  look.setInterval(1);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (!typedIn) {
      box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
      if (!box) return;
      typedIn = true;
      since.start();
      const QString keys = QString::fromLatin1(typed.keys);
      const ulong lastAt = 100000 + typed.apart * (keys.size() - 2);
      QueueKeysThroughTheWindowSystemAt(box->windowHandle(), keys.chopped(1), 100000, typed.apart);
      QueueKeysThroughTheWindowSystemAt(box->windowHandle(), keys.right(1),
                                        lastAt + (typed.enterAfter ? typed.enterAfter : typed.apart));
      return;
    }
    const bool gone = !box || !box->isVisible();
    if (!(typed.answered ? gone : refused >= typed.sounds) && !since.hasExpired(5000)) return;
    look.stop();
    soundsOfTheKeys = refused;
    answeredByTheKeys = gone;
    if (!gone) PressKey(Qt::Key_Escape);
  });
  look.start();
  const int answer = Prompt::MsgBox(
      QStringLiteral("El importe ingresado sobrepasa el máximo permitido para este departamento.\r\r"
                     "Confirma que el importe es correcto?"),
      vbYesNo | vbDefaultButton2 | vbExclamation);
  if (look.isActive()) {  // the keys answered the box before the test looked again
    look.stop();
    soundsOfTheKeys = refused;
    answeredByTheKeys = typedIn;
  }
  EXPECT_EQ(answeredByTheKeys, typed.answered);
  EXPECT_EQ(soundsOfTheKeys, typed.sounds);
  if (typed.answered) {
    EXPECT_EQ(answer, vbNo) << "the Enter answers on the default button";
  }
  Prompt::SetHandler(&TestEnvironment::prompts());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTypedToAQuestion,
    ::testing::Values(TypedCase{"ADigitThenEnterHalfASecondLater", "2\r", 500, 1, true},
                      TypedCase{"ADigitThenEnterOnItsHeels", "2\r", 20, 1, true},
                      TypedCase{"TwoDigitsTypedByHandThenEnter", "25\r", 400, 2, true},
                      TypedCase{"AScan", "7790001000016\r", 8, 14, false},
                      TypedCase{"AScanOnALoadedMachine", "7790001000016\r", 150, 14, false},
                      // two digits on one another's heels, then the Enter once the scanner's
                      // gap (200 ms) has passed: the user's; within it, a scan's end
                      TypedCase{"TwoQuickDigitsThenEnterAfterAPause", "25\r", 20, 2, true, 600},
                      TypedCase{"TwoQuickDigitsThenEnterJustPastTheGap", "25\r", 20, 2, true, 201},
                      TypedCase{"TwoQuickDigitsThenEnterAtTheGap", "25\r", 20, 3, false, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// A key the question does not take is no answer of it, whatever key it is: a stray letter
// or a function key is refused with the sound as a digit is, and the Enter typed after it
// answers on the default button. A button's letter answers, and a key held for the next one
// (Shift) sounds nothing by itself. The keys come through the window system, as the
// keyboard's do.
struct StrayKey {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;
};

struct StrayCase {
  const char* name;
  std::vector<StrayKey> keys;
  int sounds;
  int answer;
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.name; }

class StrayKeysAtAQuestion : public ::testing::TestWithParam<StrayCase> {};

TEST_P(StrayKeysAtAQuestion, AKeyTheQuestionDoesNotTakeIsRefusedWithTheSound) {
  Prompt::SetHandler(nullptr);
  int refused = 0;
  ScanRefusal::SetSound([&refused] { ++refused; });
  QTimer look;
  look.setInterval(1);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
    if (!box) return;
    look.stop();
    for (const StrayKey& key : GetParam().keys)
      QueueKeyThroughTheWindowSystem(box->windowHandle(), key.key, key.modifiers, QString::fromUtf8(key.text));
  });
  look.start();
  const int answer = Prompt::MsgBox(QStringLiteral("ERROR: Cierre de ticket pendiente."), vbYesNo | vbDefaultButton2);
  EXPECT_EQ(answer, GetParam().answer);
  EXPECT_EQ(refused, GetParam().sounds);
  Prompt::SetHandler(&TestEnvironment::prompts());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StrayKeysAtAQuestion,
    ::testing::Values(
        StrayCase{"ALetter", {{Qt::Key_X, {}, "x"}, {Qt::Key_Return, {}, "\r"}}, 1, vbNo},
        StrayCase{"ACapitalLetter",
                  {{Qt::Key_Shift, Qt::ShiftModifier, ""}, {Qt::Key_Q, Qt::ShiftModifier, "Q"},
                   {Qt::Key_Return, {}, "\r"}},
                  1, vbNo},
        StrayCase{"AFunctionKey", {{Qt::Key_F5, {}, ""}, {Qt::Key_Return, {}, "\r"}}, 1, vbNo},
        StrayCase{"ALetterAndADigit", {{Qt::Key_A, {}, "a"}, {Qt::Key_7, {}, "7"}, {Qt::Key_Return, {}, "\r"}}, 2,
                  vbNo},
        StrayCase{"TheLetterOfYes", {{Qt::Key_S, {}, "s"}}, 0, vbYes},
        StrayCase{"Escape", {{Qt::Key_Escape, {}, ""}}, 0, vbNo}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
