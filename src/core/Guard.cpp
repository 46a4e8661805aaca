/*
 * Logs an error that was passed over, with its place in the source, at debug level, which the
 * category's warning threshold hides unless logging rules enable it.
 */
#include "core/Guard.h"

#include <QFileInfo>

Q_LOGGING_CATEGORY(lcGuard, "vendal.guard", QtWarningMsg)

namespace Guard {

void NoteSkipped(const std::source_location& where, const QString& error) {
  qCDebug(lcGuard).noquote() << QStringLiteral("%1:%2 (%3): skipped after error %4")
                                    .arg(QFileInfo(QString::fromUtf8(where.file_name())).fileName())
                                    .arg(where.line())
                                    .arg(QString::fromUtf8(where.function_name()), error);
}

}  // namespace Guard
