/*
 * Turns order notes into small text files and back, and brings deleted ones back among the
 * pending. Write puts the creation time, the alarm and the items on the lines from which Read
 * takes them, so the two must change together. Names are built in the platform's form from
 * M1.DataPath and pass through PathMapper::ToLocal before QDir or QFile uses them.
 */
#include "sale/OrderNoteFile.h"

#include <QDir>
#include <QFile>

#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;

namespace OrderNoteFile {
namespace {

constexpr int kCreatedWidth = 5;
const QStringList kNotePattern{u"Pedido*.dbe"_s};

// Line 2 as the note writes it, or with the date alone (a midnight alarm).
QDateTime readAlarm(const QString& text) {
  const QString trimmed = text.trimmed();
  // The strictest format comes first; a text without seconds fails the first two and is taken by
  // the third.
  for (const QString& format : {u"dd/MM/yyyy HH:mm:ss"_s, u"d/M/yyyy H:mm:ss"_s, u"d/M/yyyy H:mm"_s}) {
    const QDateTime moment = QDateTime::fromString(trimmed, format);
    if (moment.isValid()) return moment;
  }
  const QDate day = QDate::fromString(trimmed, u"d/M/yyyy"_s);
  return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

}  // namespace

QString Path(const QString& number) { return M1.DataPath + u"Pedido "_s + number + u".dbe"_s; }

QString AlarmText(const QDateTime& alarm) { return alarm.toString(u"dd/MM/yyyy HH:mm:ss"_s); }

Note Read(const QString& path) {
  const QStringList lines = TextFile::ReadLines(path);
  Note note;
  // value() gives an empty text for a missing line, so an empty file yields an empty time and a
  // null alarm instead of failing.
  note.Created = lines.value(0).right(kCreatedWidth);
  note.Alarm = readAlarm(lines.value(1));
  if (lines.size() > 2) note.Lines = lines.mid(2);
  return note;
}

void Write(const QString& path, const Note& note) {
  QString text = note.Created.right(kCreatedWidth) + u"\r\n"_s + AlarmText(note.Alarm) + u"\r\n"_s;
  for (const QString& line : note.Lines) text += line + u"\r\n"_s;
  TextFile::WriteTextAtomically(path, text);
}

QString TakeNumber() {
  // The fraction is cut before one is added: a stored 41.7 gives 42.
  const QString number = QString::number(static_cast<qint64>(Vb::Val(MODULE1::GetSett(u"PedidoId"_s, 0))) + 1);
  MODULE1::SaveSett(u"PedidoId"_s, number);
  return number;
}

QStringList Pending() {
  return QDir(PathMapper::ToLocal(M1.DataPath)).entryList(kNotePattern, QDir::Files, QDir::Unsorted);
}

QString DeletedFolder() { return M1.DataPath + u"Pedidos Eliminados"_s; }

int RecoverDeleted() {
  const QString deleted = DeletedFolder() + u'\\';
  int recovered = 0;
  for (const QString& name : QDir(PathMapper::ToLocal(deleted)).entryList(kNotePattern, QDir::Files)) {
    const QString target = M1.DataPath + name;
    if (QFile::exists(PathMapper::ToLocal(target))) continue;  // a pending note keeps its file
    if (!MODULE1::CopyFileTo(deleted + name, target)) continue;
    QFile::remove(PathMapper::ToLocal(deleted + name));
    ++recovered;
  }
  return recovered;
}

}  // namespace OrderNoteFile
