/*
 * Forwards each request to one process-wide set of callbacks, so a call made before Install, or to
 * a hook left empty, passes silently. Install replaces the whole set at once, including hooks the
 * new set leaves empty.
 */
#include "core/LayerHooks.h"

#include <utility>

namespace LayerHooks {
namespace {

// Built on first use, so a call made while other static objects are being initialised still finds
// a constructed set.
Hooks& installed() {
  static Hooks hooks;
  return hooks;
}

template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void Install(Hooks hooks) { installed() = std::move(hooks); }

void CheckNetwork() { call(installed().checkNetwork); }
void CommandToNet(const QString& command) { call(installed().commandToNet, command); }
void LogActivity(const QString& activity) { call(installed().logActivity, activity); }
void LoadSalesWindow() { call(installed().loadSalesWindow); }

void BusyStart(int max, bool shown) { call(installed().busyStart, max, shown); }
void BusyProgress(int value) { call(installed().busyProgress, value); }
void BusyEnd() { call(installed().busyEnd); }
void StartupStatus(const QString& text) { call(installed().startupStatus, text); }

// Tested here because call() discards results.
QString RemoteServer() { return installed().remoteServer ? installed().remoteServer() : QString(); }
void PrinterLine(const QString& key, const QString& value) { call(installed().printerLine, key, value); }

}  // namespace LayerHooks
