/*
 * Collects in one list the notices shown since Start() last emptied it and set the recorder.
 */
#include "support/TestNotices.h"

#include "platform/Notice.h"

namespace TestNotices {
namespace {
QStringList g_shown;
}  // namespace

const QStringList& Shown() { return g_shown; }

void Start() {
  g_shown.clear();
  Notice::SetRecorder([](const QString& text) { g_shown << text; });
}

}  // namespace TestNotices
