#include "platform/KeyboardHandover.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <cerrno>
#include <csignal>

#include "platform/KeyHold.h"

namespace KeyboardHandover {
namespace {

// The variable that names the offer to the new run.
constexpr char kVariable[] = "VENDAL_KEYBOARD_HANDOVER";
// How often the old run refuses what was typed to it while it waits.
constexpr int kLook = 20;  // ms
// How long the new run may take to reach the old one's socket.
constexpr int kReach = 2000;  // ms

bool running(qint64 pid) { return ::kill(pid_t(pid), 0) == 0 || errno == EPERM; }

}  // namespace

Offer::Offer() {
  const QString name = QStringLiteral("vendal-keyboard-%1").arg(QCoreApplication::applicationPid());
  QLocalServer::removeServer(name);  // one a run of the same number left behind
  server_.listen(name);
}

QProcessEnvironment Offer::Environment() const {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QString::fromLatin1(kVariable));
  if (server_.isListening()) environment.insert(QString::fromLatin1(kVariable), server_.fullServerName());
  return environment;
}

void Offer::AwaitTheNewRun(qint64 pid, int patience) {
  if (!server_.isListening()) return;
  const KeyHold refused;  // every key typed to the windows up now is held, and refused below
  const QDeadlineTimer until(patience);
  while (!until.hasExpired() && running(pid) && !server_.waitForNewConnection(kLook)) RefuseKeysNotGiven();
  RefuseKeysNotGiven();  // those typed since the last look: this run ends now
}

void Taken() {
  const QByteArray name = qgetenv(kVariable);
  if (name.isEmpty()) return;
  qunsetenv(kVariable);  // a restart of this run makes an offer of its own
  QLocalSocket socket;
  socket.connectToServer(QString::fromLocal8Bit(name));
  socket.waitForConnected(kReach);
}

}  // namespace KeyboardHandover
