#pragma once
#include <QLoggingCategory>
#include <exception>
#include <source_location>

#include "core/VbError.h"
#include "platform/Process.h"

// The statements skipped after an error, each with the place in the source where it was:
// off by default, shown with QT_LOGGING_RULES="vendal.guard.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcGuard)

namespace Guard {
void NoteSkipped(const std::source_location& where, const QString& error);
}  // namespace Guard

// Runs one statement of a stretch in which a failing statement is skipped and the next
// one runs: the failure is swallowed (and noted on the guard's log). The end of the
// process is never swallowed.
template <typename Statement>
bool ResumeNext(Statement&& statement, const std::source_location& where = std::source_location::current()) {
  try {
    statement();
    return true;
  } catch (const Process::ProcessEnded&) {
    throw;
  } catch (const VbError& e) {
    Guard::NoteSkipped(where, QString::number(e.number()) + QLatin1Char(' ') + e.description());
  } catch (const std::exception& e) {
    Guard::NoteSkipped(where, QString::fromUtf8(e.what()));
  }
  return false;
}
