// The keyboard's owner, with a window of the till and a box with the keyboard in it: keys
// the window system sends while the till waits, while a question or a modal window is up,
// or while held keys are given, reach the window they are for in the order typed, or are
// refused with the error sound; none is dropped, none keeps the keys after it waiting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "platform/KeyHold.h"
#include "platform/Prompt.h"
#include "platform/ScanRefusal.h"
#include "support/Keyboard.h"
#include "support/RunModally.h"
#include "support/TestEnvironment.h"

namespace {

class KeyOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    ScanRefusal::SetSound([this] { ++refused; });
    (new QVBoxLayout(&till))->addWidget(box);
    till.show();
    ASSERT_TRUE(WaitForKeyboard(&till));
    box->setFocus();
  }
  void TearDown() override { Prompt::SetHandler(&TestEnvironment::prompts()); }

  // A modal window of the till's with a box of its own, up with the keyboard; none if it
  // did not get the keyboard.
  QLineEdit* upAsAModalWithABox(QDialog& dialog) {
    auto* name = new QLineEdit;
    (new QVBoxLayout(&dialog))->addWidget(name);
    dialog.setModal(true);
    dialog.show();
    return WaitForKeyboard(&dialog) ? name : nullptr;
  }

  // A modal window of the till's (a viewer) up with the keyboard, and its menu up over it
  // (its search menu, opened by a key); `chosen` is then the number of the item chosen in the
  // menu's submenu. False if either did not come up.
  static bool upWithItsMenuUp(QDialog& viewer, QMenu& menu, int& chosen) {
    viewer.setModal(true);
    viewer.show();
    if (!WaitForKeyboard(&viewer)) return false;
    QMenu* search = menu.addMenu(QStringLiteral("Buscar"));
    for (const char* item : {"Por &hora...", "Por &producto..."}) {
      const int index = int(search->actions().size());
      QObject::connect(search->addAction(QString::fromUtf8(item)), &QAction::triggered,
                       [&chosen, index] { chosen = index; });
    }
    menu.popup(viewer.mapToGlobal(QPoint(10, 10)));
    return QTest::qWaitFor([&menu] { return QApplication::activePopupWidget() == &menu; });
  }

  // Keys the window system sends to the till's window, at once, for the till's next turn.
  void typeToTheTill(const QString& keys) { QueueKeysThroughTheWindowSystem(till.windowHandle(), keys); }

  // The cashier presses a key whose work waits, running the till's events (as a print
  // does): `during` is what happens in that work.
  void whileAKeysWorkWaits(std::function<void()> during) {
    struct Work : QObject {
      std::function<void()> during;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F9 || !during)
          return false;
        std::exchange(during, {})();
        return true;
      }
    } work;
    work.during = std::move(during);
    box->installEventFilter(&work);
    PressKey(Qt::Key_F9);
  }

  QWidget till;
  QLineEdit* box = new QLineEdit;
  int refused = 0;
};

// The till's window goes while keys typed during a wait are held: no window can take them.
// They are refused with the error sound, all of them once the window system has had its
// time to give a window the keyboard, never one every few seconds behind the one before.
TEST_F(KeyOwner, KeysNoWindowCanTakeAreRefusedTogether) {
  whileAKeysWorkWaits([this] {
    typeToTheTill("123");
    QCoreApplication::processEvents();
    till.hide();
  });
  QElapsedTimer since;
  since.start();
  ASSERT_TRUE(QTest::qWaitFor([this] { return refused == 3; }, 10000)) << refused << " refused";
  EXPECT_LT(since.elapsed(), 5000);
  EXPECT_EQ(box->text(), "");
}

// A question comes up during a wait: the keys the window system sends to the till's window
// while it opens are refused with the error sound and never answer it, its default button
// included; the user's own Escape, once it has the keyboard, does.
TEST_F(KeyOwner, KeysTypedWhileAQuestionOpensAreRefused) {
  Prompt::SetHandler(nullptr);  // the real box
  struct AsItOpens : QObject {
    std::function<void()> type;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched) && type) std::exchange(type, {})();
      return false;
    }
  } asItOpens;
  asItOpens.type = [this] { typeToTheTill("xy\r"); };  // before the box can have the keyboard
  qApp->installEventFilter(&asItOpens);
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    const QWidget* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!question || QApplication::activeWindow() != question || refused < 3) return;
    user.stop();
    PressKey(Qt::Key_Escape);
  });
  user.start(1);
  const ModalPatience patience;  // a box the keys left up is closed, and the test fails on its answer
  int answer = 0;
  whileAKeysWorkWaits([&answer] {
    QCoreApplication::processEvents();  // the wait, before the question
    answer = Prompt::MsgBox(QStringLiteral("¿Reintentar?"), vbRetryCancel);
  });
  EXPECT_EQ(answer, vbCancel) << "the keys typed as it opened answered it";
  EXPECT_EQ(refused, 3);
  EXPECT_EQ(box->text(), "");
}

// Work that runs no events (a copy that blocks on the disk) ends with a question: the Enter
// typed during the work, still in the window system's queue, is refused with the error
// sound and never answers it; the user's own Escape does.
TEST_F(KeyOwner, KeysTypedDuringWorkThatRunsNoEventsAreRefusedAtItsQuestion) {
  Prompt::SetHandler(nullptr);  // the real box
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    const QWidget* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!question || QApplication::activeWindow() != question) return;
    user.stop();
    PressKey(Qt::Key_Escape);
  });
  user.start(1);
  int answer = 0;
  whileAKeysWorkWaits([&] {
    typeToTheTill("\r");
    QThread::msleep(400);  // the copy, blocked on the disk
    answer = Prompt::MsgBox(QStringLiteral("Copia finalizada. ¿Reintentar?"), vbRetryCancel);
  });
  EXPECT_EQ(answer, vbCancel) << "the Enter typed during the copy answered it";
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(box->text(), "");
}

// A question up during a key's work is answered by its letter, the button's shortcut, and a
// scan comes right behind the letter, while the button shows its click: the scan was typed
// after the answer, not to the question; it goes whole to the till once the question has gone
// and the work that asked it has ended, none of it refused.
TEST_F(KeyOwner, AScanTypedBehindTheLetterThatAnswersAQuestionGoesToTheTill) {
  Prompt::SetHandler(nullptr);  // the real box
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    const QWidget* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!question || QApplication::activeWindow() != question) return;
    user.stop();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
          question->windowHandle(), type, Qt::Key_N, Qt::NoModifier, QStringLiteral("n"));
    QueueKeysThroughTheWindowSystem(question->windowHandle(), QStringLiteral("7790000261234\r"));
  });
  user.start(1);
  const ModalPatience patience;  // a box the keys left up is closed, and the test fails on its answer
  int answer = 0;
  whileAKeysWorkWaits([&answer] { answer = Prompt::MsgBox(QStringLiteral("¿Continuar?"), vbYesNo); });
  EXPECT_EQ(answer, vbNo);
  EXPECT_TRUE(QTest::qWaitFor([this] { return box->text() == "7790000261234"; })) << box->text().toStdString();
  EXPECT_EQ(refused, 0);
}

// A held key whose handling runs the till's events: the key typed meanwhile waits behind the
// keys held before it.
TEST_F(KeyOwner, KeysTypedWhileHeldKeysAreGivenComeAfterThem) {
  struct WhileA : QObject {
    std::function<void()> then;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == "a" && then)
        std::exchange(then, {})();
      return false;
    }
  } whileA;
  whileA.then = [this] {
    typeToTheTill("d");
    QCoreApplication::processEvents();
  };
  box->installEventFilter(&whileA);
  whileAKeysWorkWaits([this] {
    typeToTheTill("abc");
    QCoreApplication::processEvents();
  });
  ASSERT_TRUE(QTest::qWaitFor([this] { return box->text().size() == 4; })) << box->text().toStdString();
  EXPECT_EQ(box->text(), "abcd");
}

// Keys the window system still sends to the till's window once a modal window is up, with
// no wait going on: Qt would drop them; they go into the modal window.
TEST_F(KeyOwner, KeysSentToAWindowAModalBlocksGoIntoTheModal) {
  QDialog dialog(&till);
  QLineEdit* name = upAsAModalWithABox(dialog);
  ASSERT_TRUE(name);
  typeToTheTill("xyz");
  EXPECT_TRUE(QTest::qWaitFor([name] { return name->text() == "xyz"; })) << name->text().toStdString();
  EXPECT_EQ(box->text(), "");
  EXPECT_EQ(refused, 0);
}

// A window the till shows by itself once a modal window is up (a tool window of the sales
// window, shown last): the modal window blocks it and stays above it, and the keys typed go
// into the modal window, never to the window shown after it.
TEST_F(KeyOwner, AModalWindowKeepsTheKeysFromAWindowShownAfterIt) {
  QDialog dialog(&till);
  QLineEdit* name = upAsAModalWithABox(dialog);
  ASSERT_TRUE(name);
  QWidget tool(&till, Qt::Tool);
  auto* other = new QLineEdit;
  (new QVBoxLayout(&tool))->addWidget(other);
  tool.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tool));
  QueueKeysThroughTheWindowSystem(QGuiApplication::focusWindow(), QStringLiteral("xyz"));
  EXPECT_TRUE(QTest::qWaitFor([name] { return name->text() == "xyz"; })) << name->text().toStdString();
  EXPECT_EQ(other->text(), "");
  EXPECT_EQ(refused, 0);
}

// A menu of the modal window is up while the window system still sends the keys typed
// meanwhile to the till's window, which the modal window blocks: Qt would drop them without a
// sound, whether a menu is up or not; they go to the menu, which has the keyboard. Down and
// Right open its submenu, whose letter chooses an item there. So too as the till shows a window
// by itself (a tool window of the sales window): the keys the window system brought before it
// came up are taken first, as it comes, and go to the menu in their turn.
class KeysToABlockedWindowWithAMenuUp : public KeyOwner, public ::testing::WithParamInterface<bool> {};

TEST_P(KeysToABlockedWindowWithAMenuUp, GoToTheMenu) {
  const bool aWindowComesUp = GetParam();
  QDialog viewer(&till);
  QMenu menu(&viewer);
  int chosen = -1;
  ASSERT_TRUE(upWithItsMenuUp(viewer, menu, chosen));
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right}) QueueKeyThroughTheWindowSystem(till.windowHandle(), key);
  QueueKeyThroughTheWindowSystem(till.windowHandle(), Qt::Key_P, {}, "p");
  QWidget tool(&till, Qt::Tool);
  if (aWindowComesUp) tool.show();
  EXPECT_TRUE(QTest::qWaitFor([&chosen] { return chosen >= 0; })) << "the keys reached no menu";
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(KeyOwner, KeysToABlockedWindowWithAMenuUp, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AsAWindowComesUp" : "WithNoWindowComingUp"; });

// A menu's letter chose its item, and the menu went, its window on the screen with it, while
// the window system still sends it the keys typed behind the letter (the tape viewer's Ctrl+B
// typed right after the report menu's item that opens it): Qt would give them to the menu
// gone, which drops them without a sound. They go to the window that has the keyboard.
TEST_F(KeyOwner, KeysSentToAMenuGoneGoToTheWindowThatHasTheKeyboard) {
  QMenu menu(&till);
  menu.addAction(QStringLiteral("&Cinta"));
  menu.popup(till.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitFor([&menu] { return QApplication::activePopupWidget() == &menu; }));
  menu.hide();
  menu.windowHandle()->destroy();
  QueueKeysThroughTheWindowSystem(menu.windowHandle(), QStringLiteral("bx"));
  EXPECT_TRUE(QTest::qWaitFor([this] { return box->text() == QStringLiteral("bx"); })) << box->text().toStdString();
  EXPECT_EQ(refused, 0);
}

struct WorkCase {
  const char* name;
  enum class Run { ByAKey, OnATimersTick, InAHold } run;  // a hold: the start, whose windows come and go
  bool hourglass;  // shown while it waits
};

void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }

class KeysDuringWork : public KeyOwner, public ::testing::WithParamInterface<WorkCase> {
 protected:
  // Runs `work` as the till would: for a key the user pressed, on a timer's tick, or while
  // a hold of the keys lasts.
  void runWork(std::function<void()> work) {
    if (GetParam().run == WorkCase::Run::ByAKey) {
      whileAKeysWorkWaits(std::move(work));
      return;
    }
    if (GetParam().run == WorkCase::Run::InAHold) {
      const KeyHold start;
      work();
      return;
    }
    bool done = false;
    QTimer::singleShot(0, box, [&] {
      work();
      done = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
  }

  enum class Modality { None, Modal };
  enum class To { TheWindow, TheTill };  // the window the window system sends the keys to

  // A window with a box comes up during the work, and "xyz" is typed once it has the
  // keyboard: what the box holds before the work ends. The window stands by itself, as the
  // start's printer connection does: Qt gives a key sent to the till's window to the till's
  // own box (to one of its own dialogs, Qt would send it on to the dialog's).
  QString typedIntoAWindowOfTheWork(Modality modality, To sentTo) {
    QString typed;
    runWork([&] {
      QDialog dialog;
      auto* name = new QLineEdit;
      (new QVBoxLayout(&dialog))->addWidget(name);
      dialog.setModal(modality == Modality::Modal);
      dialog.show();
      if (!WaitForKeyboard(&dialog)) return;
      QueueKeysThroughTheWindowSystem(sentTo == To::TheTill ? till.windowHandle() : dialog.windowHandle(),
                                      QStringLiteral("xyz"));
      (void)QTest::qWaitFor([name] { return name->text() == "xyz"; });
      typed = name->text();
    });
    return typed;
  }

  static bool hourglass() {
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
  }
};

// No wait says it holds the keys: the keys typed to the till while the work runs the till's
// events reach none of it, and come after it, in the order typed. A key's work shows the
// hourglass while it waits.
TEST_P(KeysDuringWork, AreGivenOnceItHasEnded) {
  QString seenDuring = QStringLiteral("?");
  bool hourglassDuring = false;
  runWork([&] {
    box->setText(QStringLiteral("work "));
    typeToTheTill("12\r3");
    QCoreApplication::processEvents();  // the wait, running the till's events
    seenDuring = box->text();
    hourglassDuring = hourglass();
  });
  EXPECT_EQ(seenDuring, "work ") << "a key typed meanwhile reached the work";
  EXPECT_EQ(hourglassDuring, GetParam().hourglass);
  ASSERT_TRUE(QTest::qWaitFor([this] { return box->text().size() == 8; })) << box->text().toStdString();
  EXPECT_EQ(box->text(), "work 123");
  EXPECT_FALSE(hourglass());
  EXPECT_EQ(refused, 0);
}

// A window that comes up during the work takes its own keys at once: it is not busy.
TEST_P(KeysDuringWork, AWindowThatCameUpDuringItTakesItsKeys) {
  EXPECT_EQ(typedIntoAWindowOfTheWork(Modality::None, To::TheWindow), "xyz");
  EXPECT_EQ(box->text(), "");
}

// The window system still sends the keys to the till's window (a window manager slower than
// the keys): they are for the window on top, the one that came up during the work, and go
// into it at once, as they would have had the window system been quicker.
TEST_P(KeysDuringWork, AWindowThatCameUpDuringItTakesTheKeysStillSentToTheTill) {
  EXPECT_EQ(typedIntoAWindowOfTheWork(Modality::None, To::TheTill), "xyz");
  EXPECT_EQ(box->text(), "");
}

// A modal window comes up during the work (the description window F1 opens): keys the
// window system still sends to the till's window, which the modal blocks, go into the
// modal at once, as they would without the work.
TEST_P(KeysDuringWork, KeysSentToTheWindowAModalOfTheWorkBlocksGoIntoTheModal) {
  EXPECT_EQ(typedIntoAWindowOfTheWork(Modality::Modal, To::TheTill), "xyz");
  EXPECT_EQ(box->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Asked, KeysDuringWork,
                         ::testing::Values(WorkCase{"ByAKey", WorkCase::Run::ByAKey, true},
                                           WorkCase{"OnATimersTick", WorkCase::Run::OnATimersTick, false},
                                           WorkCase{"DuringTheStart", WorkCase::Run::InAHold, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
