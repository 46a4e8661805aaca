// Keys the X server sent to a window of the till that then went, destroyed before the till
// took them in (typed as the window closed, as the printer's connection closes at the start):
// none is lost without a sound. They go as keys typed to the window that has the keyboard
// then: into its box, or, during the start's hold, the way the scan they belong to went
// (begun on the window that refuses a scan, each refused with the error sound).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>
#include <cstdlib>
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

// A window manager of the test's own: a client of the X server beside the till, which moves
// the keyboard, as a window manager slower than the keys does, once the till last heard from
// the X server.
class LateWindowManager {
 public:
  LateWindowManager() : x_(xcb_connect(nullptr, nullptr)) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_)).data;
    root_ = screen->root;
    clock_ = xcb_generate_id(x_);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(x_, XCB_COPY_FROM_PARENT, clock_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  }
  ~LateWindowManager() { xcb_disconnect(x_); }
  LateWindowManager(const LateWindowManager&) = delete;
  LateWindowManager& operator=(const LateWindowManager&) = delete;

  // Gives `window` the keyboard, stamped later than any event the till has had: once the X
  // server's clock has gone on from the moment the till last took its events in.
  void keyboardTo(const QWindow& window) {
    QCoreApplication::processEvents();
    const xcb_timestamp_t heard = now();
    while (now() <= heard) {
    }
    xcb_set_input_focus(x_, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window.winId()), XCB_CURRENT_TIME);
    // The pointer off every window: a keyboard left to no window goes to none.
    xcb_warp_pointer(x_, XCB_NONE, root_, 0, 0, 0, 0, 799, 599);
    std::free(xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr));
  }

  // The window the X server sends the keys to.
  xcb_window_t focus() {
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr);
    const xcb_window_t window = reply ? reply->focus : XCB_NONE;
    std::free(reply);
    return window;
  }

 private:
  // The X server's clock, as it stamps a change of a property of the test's own.
  xcb_timestamp_t now() {
    xcb_change_property(x_, XCB_PROP_MODE_APPEND, clock_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(x_);
    for (;;) {
      xcb_generic_event_t* event = xcb_wait_for_event(x_);
      if (!event) return XCB_CURRENT_TIME;
      const bool stamped = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
      const xcb_timestamp_t at = stamped ? reinterpret_cast<xcb_property_notify_event_t*>(event)->time : 0;
      std::free(event);
      if (stamped) return at;
    }
  }

  xcb_connection_t* x_;
  xcb_window_t root_;
  xcb_window_t clock_;
};

// A window the window manager gave the keyboard later than the till last heard from the X
// server closes: the keyboard goes to the till's window under it, and the key typed next
// reaches its box. The till's own move of the keyboard, stamped with that earlier time, was
// ignored by the X server, and the key went to no window, without a sound.
// The window manager is the test's own: run without another.
class KeysAfterALateWindowManager : public KeysToAWindowGone {};

TEST_F(KeysAfterALateWindowManager, AWindowClosingGivesTheKeyboardToTheTill) {
  const QString typist = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  ASSERT_FALSE(typist.isEmpty()) << "xdotool is missing (scripts/install-deps installs it)";
  std::unique_ptr<QDialog> window = windowOverTheTill();
  ASSERT_TRUE(WaitForKeyboard(window.get()));
  LateWindowManager manager;
  ASSERT_TRUE(QTest::qWaitFor([&] { return manager.focus() == xcb_window_t(window->winId()); }));
  manager.keyboardTo(*window->windowHandle());
  ASSERT_EQ(manager.focus(), xcb_window_t(window->winId()));
  window.reset();

  QProcess key;
  key.start(typist, {QStringLiteral("key"), QStringLiteral("5")});
  ASSERT_TRUE(key.waitForFinished(30000) && key.exitCode() == 0) << key.readAllStandardError().toStdString();
  EXPECT_TRUE(QTest::qWaitFor([this] { return box->text() == "5" || refused > 0; }))
      << "the key reached no window of the till; the keyboard is on X window " << manager.focus() << ", the till's is "
      << till.winId();
  EXPECT_EQ(box->text(), "5");
  EXPECT_EQ(refused, 0);
}

// On a real X display, without a window manager and under openbox.
TEST(KeysToAWindowGoneOnAnXDisplay, WithoutAWindowManager) {
  ScaledScreen::RunOnXDisplay(QSize(800, 600), QStringLiteral("KeysToAWindowGone.*"));
}

TEST(KeysToAWindowGoneOnAnXDisplay, UnderOpenbox) {
  ScaledScreen::RunOnXDisplay(QSize(800, 600), QStringLiteral("KeysToAWindowGone.*"),
                              ScaledScreen::WindowManager::Openbox);
}

TEST(KeysToAWindowGoneOnAnXDisplay, AfterALateWindowManager) {
  ScaledScreen::RunOnXDisplay(QSize(800, 600), QStringLiteral("KeysAfterALateWindowManager.*"));
}

}  // namespace
