// The program uses three of Qt's private interfaces (src/CMakeLists.txt says which, and why no
// public one serves). They are Qt's to change between versions without notice: each test
// here fails with what moved, rather than the till scaling wrongly or losing keys without a
// word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QVersionNumber>
#include <private/qguiapplication_p.h>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface_p.h>

#include "support/Keyboard.h"

namespace {

std::string qtAtHand() { return "Qt " + std::string(qVersion()) + ", built with " QT_VERSION_STR; }

// A private interface holds for the minor version of Qt the program was built with.
TEST(QtPrivateInterfaces, TheQtAtHandIsTheOneTheProgramWasBuiltWith) {
  const QVersionNumber running = QVersionNumber::fromString(QString::fromLatin1(qVersion()));
  EXPECT_EQ(QVersionNumber(running.majorVersion(), running.minorVersion()),
            QVersionNumber(QT_VERSION_MAJOR, QT_VERSION_MINOR))
      << qtAtHand() << ": the program uses Qt's private interfaces of the version it was built with; build it again";
}

// Keys the window system sends to a window that a modal window blocks: Qt drops them before
// any event filter sees them. The keyboard's owner sees them through Qt's private
// window-system event handler and gives them to the modal window, on top.
TEST(QtPrivateInterfaces, TheKeyboardsOwnerSeesTheKeysSentToABlockedWindow) {
  QWidget till;
  till.show();
  ASSERT_TRUE(WaitForKeyboard(&till));
  QDialog dialog;
  auto* box = new QLineEdit;
  (new QVBoxLayout(&dialog))->addWidget(box);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.show();
  ASSERT_TRUE(WaitForKeyboard(&dialog));
  box->setFocus();

  QueueKeysThroughTheWindowSystem(till.windowHandle(), QStringLiteral("12"));
  EXPECT_TRUE(QTest::qWaitFor([box] { return box->text() == QStringLiteral("12"); }))
      << qtAtHand() << ": Qt's private window-system event handler no longer shows the keyboard's owner "
      << "(platform/KeyHold) the keys sent to a window a modal window blocks; they are lost without a sound";
}

// A key the window system has sent and Qt has not yet delivered is seen waiting in Qt's queue:
// the keyboard's owner takes such keys first as a window comes up, and only when some wait.
TEST(QtPrivateInterfaces, TheKeyboardsOwnerSeesAKeyWaitingInQtsQueue) {
  QWidget till;
  till.show();
  ASSERT_TRUE(WaitForKeyboard(&till));
  QCoreApplication::processEvents();
  ASSERT_EQ(QWindowSystemInterfacePrivate::peekWindowSystemEvent(QWindowSystemInterfacePrivate::Key), nullptr);
  QueueKeysThroughTheWindowSystem(till.windowHandle(), QStringLiteral("1"));
  EXPECT_NE(QWindowSystemInterfacePrivate::peekWindowSystemEvent(QWindowSystemInterfacePrivate::Key), nullptr)
      << qtAtHand() << ": Qt's private window-system queue no longer shows the keys waiting in it; the keys typed "
      << "before a window came up go to it (platform/KeyHold)";
  QCoreApplication::processEvents();
}

// A window shown without its modality and made modal once on its way to the screen (as the
// keyboard's owner shows a modal window while another program has the X server's keyboard)
// blocks the program's other windows as one shown modal does, and frees them as it goes.
TEST(QtPrivateInterfaces, AWindowMadeModalOnceShownBlocksTheOthersUntilItGoes) {
  QWidget till;
  till.show();
  QDialog dialog;
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.winId();
  dialog.windowHandle()->setModality(Qt::NonModal);
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
  dialog.windowHandle()->setModality(dialog.windowModality());
  QGuiApplicationPrivate::showModalWindow(dialog.windowHandle());
  const bool blocked = QGuiApplicationPrivate::instance()->isWindowBlocked(till.windowHandle());
  const bool modal = QApplication::activeModalWidget() == &dialog;
  dialog.hide();
  EXPECT_TRUE(blocked && modal) << qtAtHand() << ": Qt's private list of modal windows no longer takes a window "
                                << "made modal once shown (platform/KeyHold); the windows under it take clicks";
  EXPECT_FALSE(QGuiApplicationPrivate::instance()->isWindowBlocked(till.windowHandle()))
      << qtAtHand() << ": a window made modal once shown keeps the others blocked after it has gone";
}

// The screen's scale factor set while the program runs is the one the screen then has.
TEST(QtPrivateInterfaces, AScreensScaleFactorSetWhileTheProgramRunsTakes) {
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const qreal before = QHighDpiScaling::factor(screen);
  QHighDpiScaling::setScreenFactor(screen, 1.5);
  const qreal set = QHighDpiScaling::factor(screen);
  QHighDpiScaling::setScreenFactor(screen, 1.0);
  EXPECT_DOUBLE_EQ(set / QHighDpiScaling::factor(screen), 1.5)
      << qtAtHand() << ": Qt's private high-DPI scaling no longer takes a screen's factor while the program runs "
      << "(platform/ModChangeRes); was " << before;
}

}  // namespace
