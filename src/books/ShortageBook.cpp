/*
 * Stores noted shortages and the supplier lists they belong to in one SQLite book. Every storage
 * function opens its own Database with kSchema, whose CREATE TABLE IF NOT EXISTS statements make a
 * new book usable at once, so no state passes between calls except through the tables. Add and
 * AddAll share insert, which writes the row and then asks the same connection for its Id.
 */
#include "books/ShortageBook.h"

#include <QSqlRecord>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace ShortageBook {
namespace {

const QStringList kSchema = {
    u"CREATE TABLE IF NOT EXISTS Main (Id INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, Guia TEXT, "
    u"Faltante TEXT, Proveedor INTEGER DEFAULT 0)"_s,
    u"CREATE TABLE IF NOT EXISTS Proveedor (\"Descripción\" TEXT, Id INTEGER PRIMARY KEY AUTOINCREMENT)"_s};

constexpr int kGuideLength = 3;

qint64 lastId(Database& book) {
  // SQLite keeps last_insert_rowid() per connection, so this has to run on the Database that did
  // the INSERT, before another insert on it.
  return book.Select(u"SELECT last_insert_rowid()"_s).first().value(0).toLongLong();
}

qint64 insert(Database& book, const QString& guia, const QString& faltante, qint64 list, const QString& fecha) {
  // The guide is cut here but neither upper-cased nor filled with "-"; a caller wanting the stored
  // form passes it through Guide first.
  book.Exec(u"INSERT INTO Main (Fecha, Guia, Faltante, Proveedor) VALUES (?, ?, ?, ?)"_s,
            {fecha, guia.left(kGuideLength), faltante, list});
  return lastId(book);
}

}  // namespace

QString DatabasePath() { return MODULE1::DataFile(3); }

// The year is cut off, so this text cannot order rows across years; Rows sorts by Id instead.
QString Fecha(const QDate& day) { return MODULE1::DateTextShort(day).left(6); }

QString Guide(const QString& text) {
  // Trimming first keeps leading blanks from using up the three places. "ab" becomes "AB---" and
  // is cut to "AB-".
  return (Vb::Trim(text).left(kGuideLength).toUpper() + u"---"_s).left(kGuideLength);
}

QList<Shortage> Rows(qint64 list) {
  Database book(DatabasePath(), kSchema);
  QList<Shortage> rows;
  for (const QSqlRecord& row :
       book.Select(u"SELECT Id, Fecha, Guia, Faltante, Proveedor FROM Main WHERE Proveedor = ? ORDER BY Id"_s, {list}))
    rows.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                 row.value(3).toString(), row.value(4).toLongLong()});
  return rows;
}

qint64 Add(const QString& guia, const QString& faltante, qint64 list, const QDate& day) {
  Database book(DatabasePath(), kSchema);
  return insert(book, guia, faltante, list, Fecha(day));
}

QList<qint64> AddAll(const QList<Shortage>& rows, qint64 list, const QDate& day) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"BEGIN IMMEDIATE"_s);  // all the rows or none, a failed commit included
  QList<qint64> ids;
  // A row's own Id, Fecha and Proveedor are ignored: `list` and `day` apply to the whole batch.
  for (const Shortage& row : rows) ids.append(insert(book, row.Guia, row.Faltante, list, Fecha(day)));
  book.Exec(u"COMMIT"_s);
  return ids;
}

void Update(qint64 id, const QString& guia, const QString& faltante) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"UPDATE Main SET Guia = ?, Faltante = ? WHERE Id = ?"_s, {guia.left(kGuideLength), faltante, id});
}

void Remove(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"DELETE FROM Main WHERE Id = ?"_s, {id});
}

QList<ShortageList> Lists() {
  Database book(DatabasePath(), kSchema);
  QList<ShortageList> lists;
  // NOCASE folds ASCII letters alone, so "Ñ" and "ñ" still sort apart; Id settles equal names.
  for (const QSqlRecord& row :
       book.Select(u"SELECT \"Descripción\", Id FROM Proveedor ORDER BY \"Descripción\" COLLATE NOCASE, Id"_s))
    lists.append({row.value(1).toLongLong(), row.value(0).toString()});
  return lists;
}

qint64 AddList(const QString& name) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"INSERT INTO Proveedor (\"Descripción\") VALUES (?)"_s, {name.left(kListNameLength)});
  return lastId(book);
}

void RemoveList(qint64 id) {
  Database book(DatabasePath(), kSchema);
  // Rows(id) still finds the rows left behind. AUTOINCREMENT never gives a deleted Id again, so a
  // later list does not inherit them.
  book.Exec(u"DELETE FROM Proveedor WHERE Id = ?"_s, {id});
}

}  // namespace ShortageBook
