// A window the till runs for a key (a menu's item, the catalogue's new article) shows a
// message during the work of its own key or event: a figure it refuses when its button's
// access key presses the button, a warning as it becomes active, an entry refused on its
// Enter, or a warning as it becomes active once the key's own question before it was
// answered by its letter (the Z1 run again the same day). Once the user has answered the
// message, the window takes its keys again: what is typed goes into it, and Esc closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <utility>

#include "platform/KeyHold.h"
#include "platform/Prompt.h"
#include "platform/ScanRefusal.h"
#include "support/Keyboard.h"
#include "support/RunModally.h"
#include "support/TestEnvironment.h"

namespace {

// What brings the message up, within the window's own work.
enum class Shows {
  OnItsButtonsAccessKey,  // Alt+O: Qt animates the button's press, then clicks it on a timer's tick
  OnItsActivation,        // the window's step on becoming active (a report's warning)
  OnItsOwnEnter,          // the field's own key refuses the entry
  AfterItsKeysQuestion,   // the key first asks whether to go on, answered by its letter; then
                          // the window opens as the till's do, and warns as it becomes active
};

struct MessageCase {
  const char* name;
  Shows how;
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

// Runs `then` once, on the first event of `type` `watched` gets.
struct OnFirst : QObject {
  QEvent::Type type;
  std::function<void()> then;
  OnFirst(QObject& watched, QEvent::Type type, std::function<void()> then) : type(type), then(std::move(then)) {
    watched.installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != type || !then) return false;
    std::exchange(then, {})();
    return type == QEvent::KeyPress;  // the key is the field's, taken by its work
  }
};

class KeysAfterAWindowsOwnMessage : public ::testing::TestWithParam<MessageCase> {
 protected:
  void SetUp() override {
    Prompt::SetHandler(nullptr);  // the real message box
    ScanRefusal::SetSound([this] { ++refused; });
    (new QVBoxLayout(&till))->addWidget(tillsBox);
    till.show();
    ASSERT_TRUE(WaitForKeyboard(&till));
    tillsBox->setFocus();
  }
  void TearDown() override { Prompt::SetHandler(&TestEnvironment::prompts()); }

  // The cashier's key (F9) whose work runs `window` modally until it closes, as a menu's
  // item runs a report; whether the test's patience had to close it.
  bool runForAKey(QDialog& window) {
    bool leftUp = false;
    OnFirst key(*tillsBox, QEvent::KeyPress, [&] {
      if (GetParam().how != Shows::AfterItsKeysQuestion) {
        leftUp = RunModally(window);
        return;
      }
      const ModalPatience unanswered(15000);
      if (Prompt::MsgBox(kAgain, vbExclamation | vbYesNo | vbDefaultButton2) != vbYes) return;
      const KeyHold::Window opening(window);
      leftUp = RunModally(window);
    });
    PressKey(Qt::Key_F9);
    return leftUp;
  }

  // The window's face: a field, and a button "OK" its access key presses.
  static std::pair<QLineEdit*, QPushButton*> fieldAndButton(QDialog& window) {
    auto* field = new QLineEdit;
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setAutoDefault(false);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(ok);
    return {field, ok};
  }

  static inline const QString kAgain = QStringLiteral("Ya se ha ejecutado este informe hoy. ¿Repetirlo?");
  QWidget till;
  QLineEdit* tillsBox = new QLineEdit;
  int refused = 0;
};

TEST_P(KeysAfterAWindowsOwnMessage, TheWindowTakesItsKeysOnceTheMessageIsAnswered) {
  QDialog window(&till);
  const auto [field, ok] = fieldAndButton(window);
  const auto message = [] { Prompt::MsgBox(QStringLiteral("PLU: \"8a8\" no es un número válido."), vbExclamation); };
  std::optional<OnFirst> shows;
  switch (GetParam().how) {
    case Shows::OnItsButtonsAccessKey: QObject::connect(ok, &QPushButton::clicked, message); break;
    case Shows::OnItsActivation:
    case Shows::AfterItsKeysQuestion: shows.emplace(window, QEvent::WindowActivate, message); break;
    case Shows::OnItsOwnEnter: shows.emplace(*field, QEvent::KeyPress, message); break;
  }

  // The user, as a person at the keyboard: the key that brings the message once the window
  // has the keyboard, Enter once the message has it, then "xyz" and Esc once the window has
  // it back. Every key goes through the window system.
  int step = GetParam().how == Shows::OnItsActivation ? 1 : GetParam().how == Shows::AfterItsKeysQuestion ? -1 : 0;
  const auto messageUp = [](QWidget* active, const QString& text) {
    const auto* box = qobject_cast<QMessageBox*>(active);
    return box && box->text() == text;
  };
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* active = QApplication::activeWindow();
    if (step == -1 && messageUp(active, kAgain)) {
      // The letter of its "Yes", as the button shows it.
      const QString yes = static_cast<QMessageBox*>(active)->button(QMessageBox::Yes)->text();
      const QChar letter = yes.at(yes.indexOf(u'&') + 1).toUpper();
      QueueKeyThroughTheWindowSystem(active->windowHandle(), Qt::Key(letter.unicode()), {}, QString(letter.toLower()));
      step = 1;
    } else if (step == 0 && active == &window) {
      if (GetParam().how == Shows::OnItsButtonsAccessKey)
        QueueKeyThroughTheWindowSystem(window.windowHandle(), Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
      else
        QueueKeysThroughTheWindowSystem(window.windowHandle(), QStringLiteral("\r"));
      step = 1;
    } else if (step == 1 && qobject_cast<QMessageBox*>(active) && !messageUp(active, kAgain)) {
      QueueKeysThroughTheWindowSystem(active->windowHandle(), QStringLiteral("\r"));
      step = 2;
    } else if (step == 2 && active == &window) {
      QueueKeysThroughTheWindowSystem(window.windowHandle(), QStringLiteral("xyz"));
      QueueKeyThroughTheWindowSystem(window.windowHandle(), Qt::Key_Escape);
      step = 3;
    }
  });
  user.start(1);

  EXPECT_FALSE(runForAKey(window)) << "Esc left the window up";
  EXPECT_EQ(step, 3);
  EXPECT_EQ(field->text(), "xyz");
  EXPECT_EQ(tillsBox->text(), "");
  EXPECT_EQ(refused, 0);
}

// The same keys typed in one burst, before the message comes up (the access key, Enter, "xyz"
// and Esc, as a cashier types ahead): the keys typed after the letter are for what its click
// opens. The Enter answers the message, "xyz" goes into the window and Esc closes it, none
// refused. They were refused as typed for a question, and the message stayed up.
class KeysInOneBurstAfterTheLetter : public KeysAfterAWindowsOwnMessage {};

TEST_P(KeysInOneBurstAfterTheLetter, AnswerTheMessageAndThenGoToTheWindow) {
  QDialog window(&till);
  const auto [field, ok] = fieldAndButton(window);
  QObject::connect(ok, &QPushButton::clicked,
                   [] { Prompt::MsgBox(QStringLiteral("PLU: \"8a8\" no es un número válido."), vbExclamation); });
  bool typed = false;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (typed || QApplication::activeWindow() != &window) return;
    QueueKeyThroughTheWindowSystem(window.windowHandle(), Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    QueueKeysThroughTheWindowSystem(window.windowHandle(), QStringLiteral("\rxyz"));
    QueueKeyThroughTheWindowSystem(window.windowHandle(), Qt::Key_Escape);
    typed = true;
  });
  user.start(1);
  const ModalPatience patience;  // a message the keys left up is closed, and the test fails on what it reads

  EXPECT_FALSE(runForAKey(window)) << "Esc left the window up";
  EXPECT_TRUE(typed);
  EXPECT_EQ(field->text(), "xyz");
  EXPECT_EQ(tillsBox->text(), "");
  EXPECT_EQ(refused, 0);
}

// The same burst typed while the window opens, behind the key that opens it, as a window
// manager slower than the keys leaves them with the till's window: held until the window has
// the keyboard, they go into it in their turn, and those after the letter are still for the
// message its click opens. They were refused as typed for a question, and the message
// stayed up.
TEST_P(KeysInOneBurstAfterTheLetter, TypedWhileTheWindowOpensAnswerTheMessageAndThenGoToTheWindow) {
  QDialog window(&till);
  const auto [field, ok] = fieldAndButton(window);
  QObject::connect(ok, &QPushButton::clicked,
                   [] { Prompt::MsgBox(QStringLiteral("PLU: \"8a8\" no es un número válido."), vbExclamation); });
  const ModalPatience patience;
  bool leftUp = false;
  OnFirst key(*tillsBox, QEvent::KeyPress, [&] {
    QWindow* typedTo = till.windowHandle();
    QueueKeysThroughTheWindowSystem(typedTo, QStringLiteral("8a8"));
    QueueKeyThroughTheWindowSystem(typedTo, Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
    QueueKeysThroughTheWindowSystem(typedTo, QStringLiteral("\rxyz"));
    QueueKeyThroughTheWindowSystem(typedTo, Qt::Key_Escape);
    const KeyHold::Window opening(window);  // as the till opens a window for a key
    leftUp = RunModally(window);
  });
  PressKey(Qt::Key_F9);

  EXPECT_FALSE(leftUp) << "Esc left the window up";
  EXPECT_EQ(field->text(), "8a8xyz");
  EXPECT_EQ(tillsBox->text(), "");
  EXPECT_EQ(refused, 0);
}

// The keys typed behind the letter reach the till only once the message is up, the window
// system still sending them to the window under it, which had the keyboard as they were
// typed: the Enter answers the message, and Esc then closes the window. The Enter was refused
// as typed before a question, and the message stayed up.
TEST_P(KeysInOneBurstAfterTheLetter, TypedAfterTheLetterToTheWindowUnderTheMessageAnswerIt) {
  QDialog window(&till);
  const auto [field, ok] = fieldAndButton(window);
  QObject::connect(ok, &QPushButton::clicked,
                   [] { Prompt::MsgBox(QStringLiteral("PLU: \"8a8\" no es un número válido."), vbExclamation); });
  int step = 0;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    QWidget* active = QApplication::activeWindow();
    if (step == 0 && active == &window) {
      QueueKeyThroughTheWindowSystem(window.windowHandle(), Qt::Key_O, Qt::AltModifier, QStringLiteral("o"));
      step = 1;
    } else if (step == 1 && QApplication::activeModalWidget() != &window) {
      QueueKeysThroughTheWindowSystem(window.windowHandle(), QStringLiteral("\r"));
      step = 2;
    } else if (step == 2 && active == &window) {
      QueueKeyThroughTheWindowSystem(window.windowHandle(), Qt::Key_Escape);
      step = 3;
    }
  });
  user.start(1);
  const ModalPatience patience;

  EXPECT_FALSE(runForAKey(window)) << "Esc left the window up";
  EXPECT_EQ(step, 3);
  EXPECT_EQ(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Windows, KeysInOneBurstAfterTheLetter,
                         ::testing::Values(MessageCase{"ItsButtonsAccessKey", Shows::OnItsButtonsAccessKey}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, KeysAfterAWindowsOwnMessage,
                         ::testing::Values(MessageCase{"ItsButtonsAccessKey", Shows::OnItsButtonsAccessKey},
                                           MessageCase{"ItsActivation", Shows::OnItsActivation},
                                           MessageCase{"ItsOwnEnter", Shows::OnItsOwnEnter},
                                           MessageCase{"ItsActivationAfterItsKeysQuestion", Shows::AfterItsKeysQuestion}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
