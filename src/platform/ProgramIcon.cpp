/*
 * Serves the window icon from an embedded Qt resource.
 */
#include "platform/ProgramIcon.h"

#include <QApplication>

// Stays outside the namespace: Q_INIT_RESOURCE declares a function that must be global.
static void initIconResources() { Q_INIT_RESOURCE(icon); }

namespace ProgramIcon {

QIcon Icon() {
  initIconResources();
  return QIcon(QStringLiteral(":/icon/vendal.png"));
}

void Install() { QApplication::setWindowIcon(Icon()); }

}  // namespace ProgramIcon
