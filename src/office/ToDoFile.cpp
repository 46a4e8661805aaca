/*
 * Keeps the seven to-do lists in a text file: Read passes the file's bytes to Parse, and Write
 * saves what Compose makes of the lists.
 */
#include "office/ToDoFile.h"

#include <QFile>
#include <QSaveFile>

#include "core/Ansi.h"
#include "core/DataFiles.h"
#include "platform/PathMapper.h"

namespace ToDoFile {
namespace {

QString localPath() { return PathMapper::ToLocal(MODULE1::DataFile(5)); }

}  // namespace

Lists Parse(const QByteArray& bytes) {
  QStringList lines = Ansi::decode(bytes).split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  // Only one empty piece goes, so an empty entry at the end of the file survives: "0", "" still
  // makes a pair.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // after the last line end
  Lists lists;
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
    bool number = false;
    const int index = lines[i].toInt(&number);
    // The length test also refuses forms that toInt accepts, such as "01".
    if (number && index >= 0 && index < kLists && lines[i].size() == 1) lists[index].append(lines[i + 1]);
  }
  return lists;
}

QByteArray Compose(const Lists& lists) {
  QString text;
  for (int index = 0; index < kLists; ++index)
    for (const QString& entry : lists[index]) text += QString::number(index) + QStringLiteral("\r\n") + entry + QStringLiteral("\r\n");
  return Ansi::encode(text);
}

Lists Read() {
  QFile file(localPath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return Parse(file.readAll());
}

bool Write(const Lists& lists) {
  // QSaveFile writes to a temporary file and replaces the old one in commit, which also returns
  // false after a failed write.
  QSaveFile file(localPath());
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(Compose(lists));
  return file.commit();
}

}  // namespace ToDoFile
