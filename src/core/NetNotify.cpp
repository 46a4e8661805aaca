/*
 * Keeps two replaceable callbacks and forwards to them; an empty one, as both are before their
 * setters run, makes the call do nothing.
 */
#include "core/NetNotify.h"

#include <utility>

namespace NetNotify {
namespace {
CommandSender g_sender;
NetCheck g_check;
}  // namespace

void SendNetCommand(const QString& word, const QString& param) {
  if (g_sender) g_sender(word, param);
}

void StartNetCheck() {
  if (g_check) g_check();
}

void SetCommandSender(CommandSender sender) { g_sender = std::move(sender); }

void SetNetCheck(NetCheck check) { g_check = std::move(check); }

}  // namespace NetNotify
