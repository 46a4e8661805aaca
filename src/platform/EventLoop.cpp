#include "platform/EventLoop.h"

#include <QByteArray>
#include <QCoreApplication>

namespace EventLoop {

void UseQtsOwn() {
  if (qEnvironmentVariableIsSet("QT_NO_GLIB")) return;
  qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
  // The application object reads it once, when it makes its loop, before its start-up routines.
  qAddPreRoutine([] { qunsetenv("QT_NO_GLIB"); });
}

}  // namespace EventLoop
