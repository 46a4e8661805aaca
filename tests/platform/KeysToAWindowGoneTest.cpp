// Keys the X server sent to a window of the till that then went, destroyed before the till
// took them in (typed as the window closed, as the printer's connection closes at the start):
// none is lost without a sound. They go as keys typed to the window that has the keyboard
// then: into its box, or, during the start's hold, the way the scan they belong to went
// (begun on the window that refuses a scan, each refused with the error sound).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

#include "platform/KeyHold.h"
#include "platform/ScanRefusal.h"
#include "support/Keyboard.h"
#include "support/ScaledScreen.h"

namespace {

xcb_connection_t* display() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The key's code in the X server's keymap (the test's own Xvfb: a US keyboard).
xcb_keycode_t keycodeOf(QChar key) {
  if (key == u'\r') return 36;
  return key == u'0' ? 19 : xcb_keycode_t(9 + key.digitValue());
}

// The X server sends `window` the keys, as a keyboard typed to it, 8 ms apart by its clock
// from `at`. The till takes them in at its next turn.
void sentByTheXServer(const QWindow& window, const QString& keys, xcb_timestamp_t at) {
  xcb_connection_t* x = display();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  for (const QChar key : keys) {
    for (const uint8_t kind : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
      xcb_key_press_event_t event{};
      event.response_type = kind;
      event.detail = keycodeOf(key);
      event.time = kind == XCB_KEY_PRESS ? at : at + 4;
      event.root = root;
      event.event = xcb_window_t(window.winId());
      event.same_screen = 1;
      xcb_send_event(x, 0, event.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }
    at += 8;
  }
  xcb_flush(x);
}

class KeysToAWindowGone : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display()) GTEST_SKIP() << "run on an X display by KeysToAWindowGoneOnAnXDisplay";
    ScanRefusal::SetSound([this] { ++refused; });
    (new QVBoxLayout(&till))->addWidget(box);
    till.show();
    ASSERT_TRUE(WaitForKeyboard(&till));
    box->setFocus();
  }
  void TearDown() override { ScanRefusal::SetSound({}); }

  // A window over the till that takes the keyboard, as the start's printer connection
  // (which refuses a scan) does.
  std::unique_ptr<QDialog> windowOverTheTill() {
    auto window = std::make_unique<QDialog>();
    (new ScanRefusal(window.get()))->setParent(window.get());
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
  }

  QWidget till;
  QLineEdit* box = new QLineEdit;
  int refused = 0;
};

// A window closes with keys on their way to it: they reach the till's box, in order.
TEST_F(KeysToAWindowGone, GoToTheWindowThatHasTheKeyboardThen) {
  std::unique_ptr<QDialog> window = windowOverTheTill();
  ASSERT_TRUE(WaitForKeyboard(window.get()));
  sentByTheXServer(*window->windowHandle(), QStringLiteral("123"), 1);
  window.reset();  // before the till's next turn, as a window is once its loop has ended

  EXPECT_TRUE(QTest::qWaitFor([this] { return box->text() == "123"; }))
      << "typed: " << box->text().toStdString() << ", " << refused << " refused";
  EXPECT_EQ(refused, 0);
}

// During the start's hold, a scan begun on the window that refuses a scan goes on to it as it
// closes: each of its keys is refused with the error sound, none reaches the till.
TEST_F(KeysToAWindowGone, DuringTheStartGoTheWayTheirScanWent) {
  std::optional<KeyHold> start(std::in_place);
  std::unique_ptr<QDialog> window = windowOverTheTill();
  ASSERT_TRUE(WaitForKeyboard(window.get()));
  sentByTheXServer(*window->windowHandle(), QStringLiteral("7"), 1);
  ASSERT_TRUE(QTest::qWaitFor([this] { return refused == 1; })) << "the scan's first key was not refused";
  sentByTheXServer(*window->windowHandle(), QStringLiteral("79\r"), 9);
  window.reset();

  EXPECT_TRUE(QTest::qWaitFor([this] { return refused == 4; })) << refused << " of the scan's 4 keys refused";
  EXPECT_EQ(box->text(), "");
}

// During the start's hold, a scan begun before the window that refuses a scan came up (the
// X server sent its first key to the till before it put that window on the screen) is not
// that window's: none of it is refused, and all of it goes to the till once the hold ends.
TEST_F(KeysToAWindowGone, DuringTheStartTypedBeforeTheWindowCameUpGoToTheTill) {
  std::optional<KeyHold> start(std::in_place);
  sentByTheXServer(*till.windowHandle(), QStringLiteral("7"), 1);
  std::unique_ptr<QDialog> window = windowOverTheTill();  // before the till has taken the key in
  ASSERT_TRUE(WaitForKeyboard(window.get()));
  sentByTheXServer(*window->windowHandle(), QStringLiteral("79\r"), 9);
  window.reset();
  start.reset();

  EXPECT_TRUE(QTest::qWaitFor([this] { return box->text() == "779" || refused > 0; }));
  EXPECT_EQ(box->text(), "779");
  EXPECT_EQ(refused, 0) << " of the scan's 4 keys refused";
}

// On a real X display, without a window manager and under openbox.
TEST(KeysToAWindowGoneOnAnXDisplay, WithoutAWindowManager) {
  ScaledScreen::RunOnXDisplay(QSize(800, 600), QStringLiteral("KeysToAWindowGone.*"));
}

TEST(KeysToAWindowGoneOnAnXDisplay, UnderOpenbox) {
  ScaledScreen::RunOnXDisplay(QSize(800, 600), QStringLiteral("KeysToAWindowGone.*"),
                              ScaledScreen::WindowManager::Openbox);
}

}  // namespace
