// What every window does with the keyboard and on the screen: Enter presses the focused
// button, a shown window takes the keyboard and gives it back, a window too large for the
// screen is made to fit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "platform/Notice.h"
#include "platform/WindowBehaviour.h"
#include "support/Keyboard.h"
#include "support/QuietWindows.h"

namespace {

// A window with a text box and two buttons, the second focused.
struct Window {
  std::unique_ptr<QWidget> form;
  QLineEdit* box;
  QPushButton* first;
  QPushButton* second;
  int firstPresses = 0;
  int secondPresses = 0;
};

struct EnterCase {
  const char* name;
  std::function<QWidget*()> make;
  bool declaredDefault;  // the first button, as the window declares it
  int expectedPresses = 1;  // of the focused button
};

void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }

// Takes every Enter, as a window whose key handler keeps the key.
class KeepsEnter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return;
  }
};

// Counts the activations of the window it watches.
class CountsActivations : public QObject {
 public:
  int count = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) ++count;
    return false;
  }
};

void build(Window& w, const EnterCase& c) {
  w.form.reset(c.make());
  w.box = new QLineEdit(w.form.get());
  w.first = new QPushButton(QStringLiteral("&Uno"), w.form.get());
  w.second = new QPushButton(QStringLiteral("&Dos"), w.form.get());
  w.first->move(0, 40);
  w.second->move(0, 80);
  w.first->setDefault(c.declaredDefault);
  QObject::connect(w.first, &QPushButton::clicked, [&w] { ++w.firstPresses; });
  QObject::connect(w.second, &QPushButton::clicked, [&w] { ++w.secondPresses; });
}

class EnterOnAButton : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterOnAButton, PressesTheFocusedButtonOnly) {
  Window w;
  build(w, GetParam());
  w.form->show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
  w.second->setFocus();
  QTest::keyClick(w.second, Qt::Key_Return);
  EXPECT_EQ(w.secondPresses, GetParam().expectedPresses);
  EXPECT_EQ(w.firstPresses, 0);
}

TEST_P(EnterOnAButton, AnEnterInATextBoxThatMovesTheFocusToAButtonDoesNotPressIt) {
  Window w;
  build(w, GetParam());
  QObject::connect(w.box, &QLineEdit::returnPressed, [&w] { w.second->setFocus(); });
  w.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
  w.box->setFocus();
  QTest::keyClick(w.box, Qt::Key_Return);
  EXPECT_EQ(w.second, QApplication::focusWidget());
  EXPECT_EQ(w.secondPresses, 0);
  QTest::keyClick(w.second, Qt::Key_Return);
  EXPECT_EQ(w.secondPresses, GetParam().expectedPresses);
}

// Enter that no control takes presses the button the window declared its default, and no
// other: not the one that follows the box, nor one the focus passed on its way.
TEST_P(EnterOnAButton, AnEnterInABoxPressesOnlyTheDeclaredDefault) {
  Window w;
  build(w, GetParam());
  w.form->show();
  ASSERT_TRUE(WaitForKeyboard(w.form.get()));
  w.second->setFocus(Qt::TabFocusReason);
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), w.box);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(w.firstPresses, GetParam().declaredDefault ? 1 : 0);
  EXPECT_EQ(w.secondPresses, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EnterOnAButton,
    ::testing::Values(EnterCase{"Dialog", [] { return new QDialog; }, false, 1},
                      EnterCase{"DialogWithADefault", [] { return new QDialog; }, true, 1},
                      EnterCase{"PlainWindow", [] { return new QWidget; }, false, 1},
                      EnterCase{"ToolWindow", [] { return new QWidget(nullptr, Qt::Tool); }, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnterOnAButtonKept, AKeyHandlerThatTakesEnterKeepsTheButtonUnpressed) {
  Window w;
  build(w, {"kept", [] { return new QWidget; }, false, 0});
  KeepsEnter keeper;
  w.second->installEventFilter(&keeper);
  w.form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
  w.second->setFocus();
  QTest::keyClick(w.second, Qt::Key_Return);
  EXPECT_EQ(w.secondPresses, 0);
}

TEST(WindowActivation, AShownWindowTakesTheKeyboardAndTheOneBeforeGetsItBack) {
  QWidget first;
  first.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
  QWidget second;
  auto* box = new QLineEdit(&second);
  box->setFocus();
  second.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
  EXPECT_EQ(QApplication::focusWidget(), box);
  second.hide();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&first));
}

// A window manager may answer the closing of a modal dialog by giving the keyboard to
// another window of its own choice, even after the window under the dialog took it back:
// the keyboard goes back to the window under the dialog.
TEST(WindowActivation, TheWindowUnderAClosedModalDialogKeepsTheKeyboardAgainstTheWindowManagersChoice) {
  QWidget other;
  other.show();
  ASSERT_TRUE(WaitForKeyboard(&other));
  QWidget under;
  under.show();
  ASSERT_TRUE(WaitForKeyboard(&under));
  QDialog dialog;
  dialog.setModal(true);
  dialog.show();
  ASSERT_TRUE(WaitForKeyboard(&dialog));
  CountsActivations chosen;
  other.installEventFilter(&chosen);
  dialog.hide();
  other.activateWindow();  // the window manager's own choice
  ASSERT_TRUE(QTest::qWaitFor([&chosen] { return chosen.count > 0; }));
  EXPECT_TRUE(WaitForKeyboard(&under));
}

// A full-screen window that has the keyboard, as the scaled sales window: a notice that
// follows the user's own action, or a dialog opened without a parent, belongs to it, so that
// a window manager puts it above, and takes the keyboard; Enter closes the notice and gives
// the keyboard back.
TEST(WindowActivation, ANoticeOrADialogComesAboveAFullScreenWindowWithTheKeyboard) {
  QWidget sales;
  sales.showFullScreen();
  ASSERT_TRUE(WaitForKeyboard(&sales));

  Notice::SetRecorder(nullptr);
  Notice::Show(QStringLiteral("No hay una impresora instalada."), Notice::Cause::UsersAction);
  ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }));
  auto* notice = static_cast<QMessageBox*>(QApplication::activeWindow());
  EXPECT_EQ(notice->text(), QStringLiteral("No hay una impresora instalada."));
  EXPECT_EQ(notice->windowHandle()->transientParent(), sales.windowHandle());
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(WaitForKeyboard(&sales));

  QDialog dialog;
  dialog.show();
  ASSERT_TRUE(WaitForKeyboard(&dialog));
  EXPECT_EQ(dialog.windowHandle()->transientParent(), sales.windowHandle());
}

// What is typed while a notice holds the keyboard (a scanner's digits and Enter) goes on to
// the control under it, also when the notice came while no window had the keyboard (a
// dialog had just closed and the window system had not yet given it back); an Enter of its
// own then closes it.
TEST(WindowActivation, WhatIsTypedWhileANoticeHoldsTheKeyboardGoesToTheWindowUnderIt) {
  for (const bool keyboardAway : {false, true}) {
    SCOPED_TRACE(keyboardAway ? "no window had the keyboard" : "the window had the keyboard");
    QWidget sales;
    auto* entry = new QLineEdit(&sales);
    int entered = 0;
    QObject::connect(entry, &QLineEdit::returnPressed, [&entered] { ++entered; });
    sales.show();
    ASSERT_TRUE(WaitForKeyboard(&sales));
    if (keyboardAway) QApplication::setActiveWindow(nullptr);

    Notice::SetRecorder(nullptr);
    Notice::Show(QStringLiteral("No hay una impresora instalada."), Notice::Cause::UsersAction);
    ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }));
    const QPointer<QWidget> notice = QApplication::activeWindow();
    for (const char c : {'7', '7', '9', '0'}) QTest::keyClick(QApplication::focusWidget(), c);
    PressKey(Qt::Key_Return);
    EXPECT_EQ(entry->text(), QStringLiteral("7790"));
    EXPECT_EQ(entered, 1);
    ASSERT_TRUE(notice && notice->isVisible()) << "it stays until read";
    PressKey(Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&notice] { return !notice || !notice->isVisible(); }));
    EXPECT_EQ(entered, 1);
  }
}

// A notice nobody asked for (the clock's, the network's) comes above the full-screen window
// and leaves it the keyboard: what is typed goes on reaching it.
TEST(WindowActivation, ANoticeNobodyAskedForComesAboveAFullScreenWindowAndLeavesItTheKeyboard) {
  QWidget sales;
  auto* entry = new QLineEdit(&sales);
  sales.showFullScreen();
  ASSERT_TRUE(WaitForKeyboard(&sales));
  ASSERT_EQ(QApplication::focusWidget(), entry);

  const QuietWindows windowSystem;  // as the till's screen answers a window shown without the keyboard
  Notice::SetRecorder(nullptr);
  Notice::Show(QStringLiteral("El sistema no permitió poner en hora la computadora."), Notice::Cause::Unasked);
  const std::unique_ptr<QMessageBox> notice(sales.findChild<QMessageBox*>());
  ASSERT_TRUE(notice);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(notice.get()));
  EXPECT_EQ(notice->windowHandle()->transientParent(), sales.windowHandle());
  ASSERT_TRUE(WaitForKeyboard(&sales)) << "the notice leaves the keyboard where it was";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7790"));
  PressKey(Qt::Key_Return);
  EXPECT_EQ(entry->text(), QStringLiteral("7790"));
  EXPECT_TRUE(notice->isVisible()) << "it stays until the user closes it";
}

TEST(WindowPlacement, AWindowTallerThanTheScreenIsMadeToFitAndShowsWhole) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget tall;
  tall.setMinimumSize(100, 100);
  tall.setGeometry(room.left() + 40, room.top() + 40, 300, room.height() + 400);
  tall.show();
  EXPECT_TRUE(room.contains(tall.frameGeometry())) << "frame " << tall.frameGeometry().height();

  QWidget offside;
  offside.setFixedSize(200, 100);
  offside.move(room.right() - 50, room.top() - 30);
  offside.show();
  EXPECT_TRUE(room.contains(offside.frameGeometry()));
}

TEST(AccessKeys, AltWithALetterOrDigitIsAnAccessKeyAndTheMenuKeysAskForAMenu) {
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers m) { return QKeyEvent(QEvent::KeyPress, k, m); };
  EXPECT_TRUE(WindowBehaviour::IsAccessKey(key(Qt::Key_F, Qt::AltModifier)));
  EXPECT_TRUE(WindowBehaviour::IsAccessKey(key(Qt::Key_3, Qt::AltModifier)));
  EXPECT_FALSE(WindowBehaviour::IsAccessKey(key(Qt::Key_F, Qt::AltModifier | Qt::ControlModifier)));
  EXPECT_FALSE(WindowBehaviour::IsAccessKey(key(Qt::Key_F, Qt::ControlModifier)));
  EXPECT_FALSE(WindowBehaviour::IsAccessKey(key(Qt::Key_F4, Qt::AltModifier)));
  EXPECT_TRUE(WindowBehaviour::IsMenuKey(key(Qt::Key_Menu, Qt::NoModifier)));
  EXPECT_TRUE(WindowBehaviour::IsMenuKey(key(Qt::Key_F10, Qt::ShiftModifier)));
  EXPECT_FALSE(WindowBehaviour::IsMenuKey(key(Qt::Key_F10, Qt::NoModifier)));
}

// A keyboard without a mouse asks for the menu of a right click with the menu key or
// Shift+F10: the control that has the keyboard gets the request, at its current line.
TEST(MenuKeys, AskTheFocusedControlForItsMenuAtItsCurrentLine) {
  QWidget window;
  auto* list = new QListWidget(&window);
  list->addItems({QStringLiteral("uno"), QStringLiteral("dos"), QStringLiteral("tres")});
  list->setCurrentRow(2);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QList<QPoint> asked;
  QObject::connect(list, &QWidget::customContextMenuRequested, [&asked](const QPoint& at) { asked << at; });
  window.show();
  ASSERT_TRUE(WaitForKeyboard(&window));
  list->setFocus();
  PressKey(Qt::Key_Menu);
  PressKey(Qt::Key_F10, Qt::ShiftModifier);
  PressKey(Qt::Key_F10);
  ASSERT_EQ(asked.size(), 2) << "the menu key and Shift+F10, not F10 alone";
  const QRect line = list->visualRect(list->model()->index(2, 0)).translated(list->viewport()->pos());
  for (const QPoint& at : asked) EXPECT_TRUE(line.contains(at)) << at.x() << "," << at.y();
}

}  // namespace
