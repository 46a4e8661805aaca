/*
 * Stores short dated texts in a SQLite table. Each call that reads or writes opens its own
 * connection with the table's schema, so the calls can come in any order and share nothing but the
 * file.
 */
#include "office/NotesBook.h"

#include <QSqlRecord>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/ReceiptText.h"

using namespace Qt::StringLiterals;

namespace NotesBook {
namespace {

const QStringList kSchema = {
    u"CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, Nota TEXT, Id INTEGER PRIMARY KEY AUTOINCREMENT)"_s};

}  // namespace

QString DatabasePath() { return MODULE1::DataFile(2); }

QList<Note> All() {
  Database book(DatabasePath(), kSchema);
  QList<Note> notes;
  for (const QSqlRecord& row : book.Select(u"SELECT Fecha, Nota, Id FROM Main ORDER BY Id"_s))
    notes.append({row.value(2).toLongLong(), row.value(0).toString(), row.value(1).toString()});
  return notes;
}

// The Id is read through the same `book` that ran the INSERT, because last_insert_rowid() answers
// for its own connection. Of 140 typed characters the first 130 are stored.
qint64 Add(const QString& text, const QDate& day) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"INSERT INTO Main (Fecha, Nota) VALUES (?, ?)"_s,
            {MODULE1::DateTextShort(day), MODULE1::UcFirst(text).left(kNoteLength)});
  return book.Select(u"SELECT last_insert_rowid()"_s).first().value(0).toLongLong();
}

void Update(qint64 id, const QString& text) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"UPDATE Main SET Nota = ? WHERE Id = ?"_s, {text.left(kNoteLength), id});
}

void Remove(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"DELETE FROM Main WHERE Id = ?"_s, {id});
}

}  // namespace NotesBook
