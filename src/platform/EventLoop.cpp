#include "platform/EventLoop.h"

#include <QByteArray>

namespace EventLoop {

void UseQtsOwn() {
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", QByteArrayLiteral("1"));
}

}  // namespace EventLoop
