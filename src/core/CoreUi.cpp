/*
 * Keeps one set of window callbacks, replaced whole by each Install, and runs the requested one if
 * it is set.
 */
#include "core/CoreUi.h"

#include <utility>

namespace CoreUi {
namespace {

Hooks g_hooks;

template <typename Hook, typename... Args>
void call(const Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

void Install(Hooks hooks) { g_hooks = std::move(hooks); }

void PluRepairWindow() { call(g_hooks.pluRepairWindow); }
void UpdateTool() { call(g_hooks.updateTool); }

}  // namespace CoreUi
