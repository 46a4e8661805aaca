/*
 * Starts a program by its full path in the data folder, and turns a failed start into a message
 * naming the program and the folder in its local form, still returning false to the caller.
 */
#include "core/CompanionPrograms.h"

#include "core/Module1State.h"
#include "platform/Companion.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

namespace CompanionPrograms {

bool Start(const QString& program, const QStringList& arguments) {
  return Companion::Start(M1.DataPath + program, arguments);
}

bool StartOrReport(const QString& program, const QStringList& arguments) {
  if (Start(program, arguments)) return true;
  Prompt::MsgBox(QStringLiteral("No se encuentra el programa ") + program + QStringLiteral(" en la carpeta ") +
                     PathMapper::ToLocal(M1.DataPath) + QLatin1Char('.'),
                 vbExclamation);
  return false;
}

}  // namespace CompanionPrograms
