#pragma once
#include <QString>
#include <functional>

#include "platform/Prompt.h"

// Runs `action`; a run-time error it raises is told in a message box (`style`) whose text
// ends with `where` (" en frmmain.mnuVer_Click"), and the caller goes on.
void Trapped(const QString& where, const std::function<void()>& action, int style = vbOKOnly);
