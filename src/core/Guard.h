#pragma once
#include <QDebug>
#include <exception>

#include "core/VbError.h"
#include "platform/Process.h"

// Runs one statement of a stretch in which a failing statement is skipped and the next
// one runs: the failure is swallowed (and noted on the debug log). The end of the
// process is never swallowed.
template <typename Statement>
bool ResumeNext(Statement&& statement) {
  try {
    statement();
    return true;
  } catch (const Process::ProcessEnded&) {
    throw;
  } catch (const VbError& e) {
    qDebug() << "skipped after error" << e.number() << e.description();
  } catch (const std::exception& e) {
    qDebug() << "skipped after error" << e.what();
  }
  return false;
}
