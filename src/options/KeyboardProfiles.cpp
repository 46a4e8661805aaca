/*
 * Turns the key assignments held in M1 into fixed-column text lines and back, and keeps those
 * lines in one file. LineOf builds a line from memory and Apply puts one back, with Read and Write
 * between them. Write replaces the whole file, so a caller adding one profile must also pass the
 * lines it read.
 */
#include "options/KeyboardProfiles.h"

#include <QFileInfo>

#include "core/Ansi.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

namespace KeyboardProfiles {

QString FilePath() { return MODULE1::DataFile2(10); }

QString LineOf(const QString& name) {
  QStringList keys;
  for (int i = 0; i < kAssignments; ++i) keys << M1.KeyAsign[i];
  return Vb::Left(Vb::Trim(name), 20).leftJustified(kNameWidth, QLatin1Char(' ')) + QLatin1Char(':') +
         keys.join(QLatin1Char(';'));
}

QString NameOf(const QString& line) { return Vb::Trim(Vb::Left(line, 20)); }

QStringList AssignmentsOf(const QString& line) {
  // Positions count from 1: the name fills 1 to 22 and the colon is 23, so the keys start at 22 +
  // 2 = 24.
  const QString keys = Vb::Mid(line, kNameWidth + 2);
  if (keys.isEmpty()) return {};
  return keys.split(QLatin1Char(';')).mid(0, kAssignments);
}

QStringList Read() {
  if (!QFileInfo::exists(PathMapper::ToLocal(FilePath()))) TextFile::WriteFileAtomically(FilePath(), {});
  QStringList lines;
  for (const QString& line : TextFile::ReadLines(FilePath()))
    if (!line.isEmpty()) lines << line;
  return lines;
}

void Write(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  TextFile::WriteFileAtomically(FilePath(), Ansi::encode(text));
}

void Apply(const QString& line) {
  const QStringList keys = AssignmentsOf(line);
  for (int i = 0; i < keys.size(); ++i) {
    M1.KeyAsign[i] = keys[i];
    MODULE1::SaveSett(QStringLiteral("KeyAsign%1").arg(i), keys[i]);
  }
}

}  // namespace KeyboardProfiles
