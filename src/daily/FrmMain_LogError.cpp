// The text error log LogError.dbp in the data folder: an empty first line, then one
// dated entry a line.
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

namespace {

// The number `value`, given as a number or as its text.
bool isNumber(const QVariant& text, double value) {
  const QString plain = text.toString();
  return Vb::IsNumeric(plain) && Vb::Val(plain) == value;
}

QString logPath() { return M1.DataPath + QStringLiteral("LogError.dbp"); }

}  // namespace

void FrmMain::LogError(const QVariant& Text) {
  if (isNumber(Text, 0)) {
    LogErrorFile.reset();
    TextFile::TextWriter(logPath(), TextFile::TextWriter::Output).Print();
    LogErrorFile = std::make_shared<TextFile::TextWriter>(logPath(), TextFile::TextWriter::Append);
    return;
  }
  if (isNumber(Text, -1)) {
    LogErrorFile.reset();
    return;
  }
  // An entry with no log open goes on the end of the last one rather than being lost.
  if (!LogErrorFile) LogErrorFile = std::make_shared<TextFile::TextWriter>(logPath(), TextFile::TextWriter::Append);
  LogErrorFile->Print(Vb::Format(Clock::Now(), QStringLiteral("dd/mmm/yy hh:mm ")) + Text.toString());
}
