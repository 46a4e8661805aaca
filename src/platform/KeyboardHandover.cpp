#include "platform/KeyboardHandover.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <cerrno>
#include <csignal>

#include "platform/KeyHold.h"

namespace KeyboardHandover {
namespace {

// The variables that name the offer, and the run that makes it, to the new run.
constexpr char kVariable[] = "VENDAL_KEYBOARD_HANDOVER";
constexpr char kRunVariable[] = "VENDAL_KEYBOARD_HANDOVER_RUN";
// How often the old run refuses what was typed to it while it waits.
constexpr int kLook = 20;  // ms
// How long the new run may take to reach the old one's socket.
constexpr int kReach = 2000;  // ms

bool running(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

// The new run has the keyboard as soon as any window of it has: the window its start stops
// at (the printer's connection, a question) may never give way to the sales window.
void sayWhenAWindowHasTheKeyboard() {
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QObject::connect(gui, &QGuiApplication::focusWindowChanged, gui, [](const QWindow* window) {
      if (window) Taken();
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(sayWhenAWindowHasTheKeyboard)

Offer::Offer() {
  const QString name = QStringLiteral("vendal-keyboard-%1").arg(QCoreApplication::applicationPid());
  QLocalServer::removeServer(name);  // one a run of the same number left behind
  server_.listen(name);
}

QProcessEnvironment Offer::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QString::fromLatin1(kVariable));
  environment.remove(QString::fromLatin1(kRunVariable));
  if (!server_.isListening()) return environment;
  environment.insert(QString::fromLatin1(kVariable), server_.fullServerName());
  environment.insert(QString::fromLatin1(kRunVariable), QString::number(QCoreApplication::applicationPid()));
  return environment;
}

void Offer::AwaitTheNewRun(qint64 pid, int patience) {
  if (!server_.isListening()) return;
  const KeyHold refused;  // every key typed to the windows up now is held, and refused below
  const QDeadlineTimer until(patience);
  while (!until.hasExpired() && running(pid) && !server_.waitForNewConnection(kLook)) RefuseKeysNotGiven();
  RefuseKeysNotGiven();  // those typed since the last look: this run ends now
}

qint64 RunBefore() { return qEnvironmentVariableIsEmpty(kVariable) ? 0 : qEnvironmentVariableIntValue(kRunVariable); }

void Taken() {
  const QByteArray name = qgetenv(kVariable);
  if (name.isEmpty()) return;
  qunsetenv(kVariable);  // a restart of this run makes an offer of its own
  qunsetenv(kRunVariable);
  QLocalSocket socket;
  socket.connectToServer(QString::fromLocal8Bit(name));
  socket.waitForConnected(kReach);
}

}  // namespace KeyboardHandover
