/*
 * Stores the phone organizer's entries in the SQLite table tel and hands them out as Entry values.
 * Reads go through select, which opens the database, runs one query and converts its rows; each
 * write opens the database itself. Add and Update stamp the entry with the given moment and note
 * its serial in g_lastSaved, while the other writes leave the stamps alone.
 */
#include "office/PhoneBook.h"

#include <QSqlRecord>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"

using namespace Qt::StringLiterals;

namespace PhoneBook {
namespace {

// The texts, Hits and ModifDate have no default and can be null, which the queries below allow
// for. Column names with accents or blanks are quoted wherever they appear in SQL.
const QStringList kSchema = {
    u"CREATE TABLE IF NOT EXISTS tel (Serial INTEGER PRIMARY KEY AUTOINCREMENT, Nombre TEXT, "
    u"\"Dirección\" TEXT, \"Teléfono 1\" TEXT, \"Teléfono 2\" TEXT, Favorito INTEGER NOT NULL DEFAULT 0, "
    u"Hits INTEGER, ModifStr TEXT, Modif INTEGER NOT NULL DEFAULT 0, ModifDate TEXT)"_s};

const QString kMomentFormat = u"yyyy-MM-ddTHH:mm:ss"_s;
const QString kSelect = u"SELECT * FROM tel "_s;
// The leading blank lets this follow a WHERE clause directly. Serial gives entries of equal name a
// fixed order.
const QString kByName = u" ORDER BY Nombre COLLATE NOCASE, Serial"_s;

// Held in memory only, so it is 0 again after each start of the program.
qint64 g_lastSaved = 0;

Entry fromRecord(const QSqlRecord& row) {
  Entry e;
  e.Serial = row.value(u"Serial"_s).toLongLong();
  e.Nombre = row.value(u"Nombre"_s).toString();
  e.Direccion = row.value(u"Dirección"_s).toString();
  e.Telefono1 = row.value(u"Teléfono 1"_s).toString();
  e.Telefono2 = row.value(u"Teléfono 2"_s).toString();
  e.Favorito = row.value(u"Favorito"_s).toBool();
  e.Hits = row.value(u"Hits"_s).toLongLong();
  e.ModifStr = row.value(u"ModifStr"_s).toString();
  e.Modif = row.value(u"Modif"_s).toBool();
  e.ModifDate = QDateTime::fromString(row.value(u"ModifDate"_s).toString(), kMomentFormat);
  return e;
}

// A LIKE pattern that finds `text` as it stands: its own pattern characters escaped.
QString containing(const QString& text) {
  QString escaped = text;
  // The backslash must be escaped first, or those added for % and _ would be doubled in turn. The
  // text 5%_a becomes %5\%\_a% once the outer signs are added.
  escaped.replace(u"\\"_s, u"\\\\"_s).replace(u"%"_s, u"\\%"_s).replace(u"_"_s, u"\\_"_s);
  return u'%' + escaped + u'%';
}

QList<Entry> select(const QString& sql, const QVariantList& values = {}) {
  Database book(DatabasePath(), kSchema);
  QList<Entry> entries;
  for (const QSqlRecord& row : book.Select(sql, values)) entries.append(fromRecord(row));
  return entries;
}

}  // namespace

QString DatabasePath() { return MODULE1::DataFile(4); }

// Only the ASCII digits count: "(01) 23-45" gives "012345", and a text without digits gives an
// empty one.
QString ExtractNum(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c >= u'0' && c <= u'9') digits += c;
  return digits;
}

QList<Entry> Listed(View view, const QString& searchText) {
  switch (view) {
    case kFavorites: return select(kSelect + u"WHERE Favorito <> 0"_s + kByName);
    // A null count is not above 0, so entries that were never used drop out here.
    case kMostUsed: return select(kSelect + u"WHERE Hits > 0 ORDER BY Hits DESC, Serial"_s);
    // ModifDate is text with the largest unit first, so this order is newest first; SQLite puts
    // entries without a date last.
    case kByDate: return select(kSelect + u"ORDER BY ModifDate DESC, Serial"_s);
    case kSearch:
      // The ESCAPE clause gives the backslashes from containing() their meaning. The same pattern
      // is bound twice, for name and address.
      return select(kSelect + u"WHERE Nombre LIKE ? ESCAPE '\\' OR \"Dirección\" LIKE ? ESCAPE '\\'"_s + kByName,
                    {containing(searchText), containing(searchText)});
    case kAlphabetical:
    // kSelect already ends in a blank, so the leading one of kByName is dropped. A view outside
    // the enum is listed by name as well.
    default: return select(kSelect + kByName.mid(1));
  }
}

std::optional<Entry> Find(qint64 serial) {
  const QList<Entry> found = select(kSelect + u"WHERE Serial = ?"_s, {serial});
  if (found.isEmpty()) return std::nullopt;
  return found.first();
}

// Hits is left out and stays null until CountUse or KillNull fills it.
qint64 Add(const Entry& entry, const QDateTime& now) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"INSERT INTO tel (Nombre, \"Dirección\", \"Teléfono 1\", \"Teléfono 2\", Favorito, ModifStr, ModifDate) "
            u"VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            {entry.Nombre, entry.Direccion, entry.Telefono1, entry.Telefono2, entry.Favorito ? 1 : 0,
             MODULE1::DateText(now), now.toString(kMomentFormat)});
  // The number belongs to the connection, so it is read before this Database goes away.
  g_lastSaved = book.Select(u"SELECT last_insert_rowid()"_s).first().value(0).toLongLong();
  return g_lastSaved;
}

void Update(const Entry& entry, const QDateTime& now) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"UPDATE tel SET Nombre = ?, \"Dirección\" = ?, \"Teléfono 1\" = ?, \"Teléfono 2\" = ?, Favorito = ?, "
            u"Modif = 1, ModifStr = ?, ModifDate = ? WHERE Serial = ?"_s,
            {entry.Nombre, entry.Direccion, entry.Telefono1, entry.Telefono2, entry.Favorito ? 1 : 0,
             MODULE1::DateText(now), now.toString(kMomentFormat), entry.Serial});
  g_lastSaved = entry.Serial;
}

qint64 LastSaved() { return g_lastSaved; }

void Remove(qint64 serial) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"DELETE FROM tel WHERE Serial = ?"_s, {serial});
}

// Neither Modif nor the stamps change, so marking a favourite does not move the entry in the
// by-date view.
void SetFavorite(qint64 serial, bool favorite) {
  Database book(DatabasePath(), kSchema);
  book.Exec(u"UPDATE tel SET Favorito = ? WHERE Serial = ?"_s, {favorite ? 1 : 0, serial});
}

void CountUse(qint64 serial) {
  Database book(DatabasePath(), kSchema);
  // Null plus 1 would stay null in SQL, so an empty count is taken as 0 first.
  book.Exec(u"UPDATE tel SET Hits = COALESCE(Hits, 0) + 1 WHERE Serial = ?"_s, {serial});
}

void KillNull() {
  Database book(DatabasePath(), kSchema);
  Database::Operation operation;
  // A column name cannot be bound as a value, so it is put into the text, already quoted where
  // needed; arg fills both places of %1.
  for (const QString& column : {u"Nombre"_s, u"\"Dirección\""_s, u"\"Teléfono 1\""_s, u"\"Teléfono 2\""_s, u"ModifStr"_s})
    book.Exec(u"UPDATE tel SET %1 = '' WHERE %1 IS NULL"_s.arg(column));
  book.Exec(u"UPDATE tel SET Hits = 0 WHERE Hits IS NULL"_s);
}

}  // namespace PhoneBook
