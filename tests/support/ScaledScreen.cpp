#include "support/ScaledScreen.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <cstring>
#include <functional>
#include <memory>
#include <xcb/xcb.h>

#include "core/Settings.h"
#include "platform/ModChangeRes.h"
#include "support/TestEnvironment.h"

namespace ScaledScreen {
namespace {

const char* const kScreenRun = "VENDAL_TEST_SCREEN_CHECK";
constexpr int kPatience = 30000;  // ms, for a server or a window manager to answer

// Runs the tests `filter` names in a new process of this program with `env`; `helpers`
// tells how the programs the run needs fared, for a run that fails.
void runTests(QProcessEnvironment env, const QString& filter, const std::function<QString()>& helpers = {}) {
  QProcess run;
  env.insert(QString::fromLatin1(kScreenRun), QStringLiteral("1"));
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  run.setWorkingDirectory(TestEnvironment::root());
  run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  ASSERT_TRUE(run.waitForStarted(kPatience));
  ASSERT_TRUE(run.waitForFinished(600000)) << "a guard only";
  QString output = QString::fromLocal8Bit(run.readAll());
  if (helpers && run.exitCode() != 0) output += helpers();
  EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
  const QRegularExpressionMatch passed = QRegularExpression(QStringLiteral(R"(\[  PASSED  \] (\d+) test)")).match(output);
  EXPECT_TRUE(passed.hasMatch() && passed.captured(1).toInt() > 0) << "no test ran: " << output.toStdString();
  EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
}

// A program the run needs; started, it ends with the run.
class Helper {
 public:
  ~Helper() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(kPatience)) process_.kill();
    process_.waitForFinished(kPatience);
  }
  QProcess& process() { return process_; }

 private:
  QProcess process_;
};

}  // namespace

bool Active() { return qEnvironmentVariableIsSet(kScreenRun); }

void ScaleAtLoad() {
  if (!Active()) return;
  ModChangeRes::SetDisplay(nullptr, nullptr);  // the screen itself, scaled for real
  MODULE1::SaveSett(QStringLiteral("ChangeResEnabled"), QStringLiteral("Si"));
}

void RunOn(const QSize& size, const QString& filter) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile screen(folder.filePath(QStringLiteral("screen.json")));
  ASSERT_TRUE(screen.open(QIODevice::WriteOnly));
  screen.write(QStringLiteral(R"({"screens": [{"name": "till", "x": 0, "y": 0, "width": %1, "height": %2, "logicalDpi": 96}]})")
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8());
  screen.close();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen.fileName());
  runTests(env, filter);
}

void RunOnXDisplay(const QSize& size, const QString& filter, WindowManager manager) {
  QStringList programs = {QStringLiteral("Xvfb")};
  if (manager == WindowManager::Openbox) programs << QStringLiteral("openbox") << QStringLiteral("wmctrl");
  for (const QString& program : programs)
    ASSERT_FALSE(QStandardPaths::findExecutable(program).isEmpty())
        << program.toStdString() << " is missing (scripts/install-deps installs it)";
  // A display of its own: the X server picks a number no other display uses, and writes it
  // once it listens. It never resets: by default it does each time its last client leaves,
  // and a client that connects meanwhile (the window manager, after a test's client
  // that came and went before it) is turned away.
  Helper server;
  server.process().start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                  QStringLiteral("0"),
                                                  QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()),
                                                  QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
  ASSERT_TRUE(QTest::qWaitFor([&] { return server.process().canReadLine(); }, kPatience)) << "the X server did not start";
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + QString::fromLatin1(server.process().readLine().trimmed()));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  Helper windowManager;
  QTemporaryDir started;
  if (manager == WindowManager::Openbox) {
    // It runs its start-up command once it manages the display and the windows already on
    // it; a window that maps before then, while it is still starting, may never be framed.
    const QString ready = started.filePath(QStringLiteral("ready"));
    windowManager.process().setProcessEnvironment(env);
    windowManager.process().setProcessChannelMode(QProcess::MergedChannels);
    windowManager.process().start(QStringLiteral("openbox"),
                                  {QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ready); }, kPatience)) << "the window manager did not start";
  }
  runTests(env, filter, [&] {
    QProcess& wm = windowManager.process();
    return QStringLiteral("\nthe window manager: %1\n%2")
        .arg(wm.state() == QProcess::Running ? QStringLiteral("running") : QStringLiteral("ended, exit %1").arg(wm.exitCode()))
        .arg(QString::fromLocal8Bit(wm.readAll()));
  });
}

namespace {

xcb_connection_t* display() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

// The 32-bit values of the window's property `name`, of the type of the same name unless told.
QList<uint32_t> property(const QWidget& window, const char* name, xcb_atom_t type = XCB_ATOM_NONE) {
  xcb_connection_t* x = display();
  if (!x || !window.testAttribute(Qt::WA_WState_Created)) return {};
  const Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, uint16_t(std::strlen(name)), name), nullptr), &free);
  if (!atom || atom->atom == XCB_ATOM_NONE) return {};
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(x, xcb_get_property(x, 0, xcb_window_t(window.winId()), atom->atom,
                                                 type == XCB_ATOM_NONE ? atom->atom : type, 0, 16),
                             nullptr),
      &free);
  if (!reply || reply->format != 32) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return QList<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

}  // namespace

QRect FrameOnDisplay(const QWidget& window) {
  xcb_connection_t* x = display();
  const QList<uint32_t> lrtb = property(window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL);
  if (lrtb.size() != 4) return {};
  const auto id = xcb_window_t(window.winId());
  const Reply<xcb_get_geometry_reply_t> client(xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr), &free);
  if (!client) return {};
  const Reply<xcb_translate_coordinates_reply_t> at(
      xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, client->root, 0, 0), nullptr), &free);
  if (!at) return {};
  return QRect(at->dst_x, at->dst_y, client->width, client->height)
      .adjusted(-int(lrtb[0]), -int(lrtb[2]), int(lrtb[1]), int(lrtb[3]));
}

bool IconicOnDisplay(const QWidget& window) {
  constexpr uint32_t kIconic = 3;
  const QList<uint32_t> state = property(window, "WM_STATE");
  return !state.isEmpty() && state[0] == kIconic;
}

QSize DisplaySize() {
  xcb_connection_t* x = display();
  if (!x) return {};
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  return {screen->width_in_pixels, screen->height_in_pixels};
}

bool WaitUntilPlaced(QWidget& window) {
  if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb")) return true;
  const QPointer<QWidget> shown(&window);
  const auto gone = [&] { return !shown || !shown->isVisible(); };
  static_cast<void>(QTest::qWaitFor([&] { return gone() || shown->windowHandle()->isExposed(); }, kPatience));
  if (gone()) return false;
  EXPECT_TRUE(window.windowHandle()->isExposed()) << window.objectName().toStdString() << " never showed";
  return true;
}

}  // namespace ScaledScreen
