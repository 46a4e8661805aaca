#pragma once
#include <QString>
#include <functional>

// What the article access needs of the network before the network itself is built:
// sending a command word to the other stations and starting the network check of a
// slave that lost the master's files. The sales window installs the real ones when it
// loads; until then a command goes nowhere and the check does nothing.
namespace NetNotify {

using CommandSender = std::function<void(const QString& word, const QString& param)>;
using NetCheck = std::function<void()>;

// FrmMain.CommandToNet with a word and a parameter.
void SendNetCommand(const QString& word, const QString& param = {});
// FrmMain.tmrCheckNet_Timer.
void StartNetCheck();

void SetCommandSender(CommandSender sender);
void SetNetCheck(NetCheck check);

}  // namespace NetNotify
