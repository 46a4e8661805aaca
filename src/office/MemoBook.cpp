/*
 * Stores memos in a table and decides on which days each one is due. Each function that touches
 * the table opens the database anew, with the schema that creates the table if it is absent.
 * Records are read with SELECT * and taken apart by column position, so the schema and the
 * Position values depend on each other. A memo is due when its rule holds for the day and it has
 * not been hidden on that same day. PrintLines stands apart from the table and wraps text for
 * printing.
 */
#include "office/MemoBook.h"

#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/VbDate.h"

namespace MemoBook {

const QStringList kSchema = {QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Main (Texto TEXT DEFAULT '', Mode INTEGER DEFAULT 0, chk1 INTEGER DEFAULT 0, "
    "chk2 INTEGER DEFAULT 0, chk3 INTEGER DEFAULT 0, chk4 INTEGER DEFAULT 0, chk5 INTEGER DEFAULT 0, "
    "chk6 INTEGER DEFAULT 0, chk7 INTEGER DEFAULT 0, dtPicker TEXT, Disabled TEXT, "
    "Id INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, \"Left\" INTEGER, \"Top\" INTEGER, Width INTEGER, "
    "Height INTEGER, OnTop INTEGER DEFAULT 0)")};

namespace {

// Zero-based positions in the CREATE TABLE order: Texto is 0 and Fecha, between Id and Left, is
// 12. A column inserted before the end would shift those after it.
enum Position {
  kMode = 1,
  kChk1 = 2,
  kDtPicker = 9,
  kDisabled = 10,
  kId = 11,
  kLeft = 13,
  kTop = 14,
  kWidth = 15,
  kHeight = 16,
  kOnTop = 17
};
constexpr int kTrue = -1;  // a ticked yes/no column

// Written as -1 or 0, but the readers test for anything other than 0, so a stored 1 also counts as
// ticked.
QVariant yesNo(bool value) { return value ? kTrue : 0; }

QString moment(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

// Compares the first ten characters, the yyyy-MM-dd part, so a plain date and a full moment from
// HideForToday both match their day. Null never matches.
bool fallsOn(const QVariant& stored, const QDate& day) {
  return !stored.isNull() && stored.toString().left(10) == day.toString(Qt::ISODate);
}

bool ruleHolds(const QSqlRecord& memo, const QDate& today) {
  switch (memo.value(kMode).toInt()) {
    case Always: return true;
    // Weekday counts from 1 to 7: 1 reads chk1 at position 2 and 7 reads chk7 at position 8.
    case OnWeekdays: return memo.value(kChk1 + Vb::Weekday(today) - 1).toInt() != 0;
    case OnDate: return fallsOn(memo.value(kDtPicker), today);
    default: return false;
  }
}

}  // namespace

QString DatabasePath() { return M1.DataPath + QStringLiteral("Memos.mdb"); }

QList<QSqlRecord> All() {
  Database book(DatabasePath(), kSchema);
  return book.Select(QStringLiteral("SELECT * FROM Main ORDER BY rowid"));
}

bool DueOn(const QSqlRecord& memo, const QDate& today) {
  return ruleHolds(memo, today) && !fallsOn(memo.value(kDisabled), today);
}

qint64 Add(const QRect& twipsGeometry, const QDateTime& now) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("INSERT INTO Main (Texto, Mode, dtPicker, Fecha, \"Left\", \"Top\", Width, Height, OnTop) "
                           "VALUES ('', 0, ?, ?, ?, ?, ?, ?, 0)"),
            {now.date().toString(Qt::ISODate), MODULE1::DayTimeText(now), twipsGeometry.x(), twipsGeometry.y(),
             twipsGeometry.width(), twipsGeometry.height()});
  // SQLite keeps this value for each connection, so it must be asked through the same book that
  // did the insert.
  return book.Select(QStringLiteral("SELECT last_insert_rowid()")).first().value(0).toLongLong();
}

std::optional<QSqlRecord> Find(qint64 id) {
  Database book(DatabasePath(), kSchema);
  const QList<QSqlRecord> rows = book.Select(QStringLiteral("SELECT * FROM Main WHERE Id = ?"), {id});
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

QRect Geometry(const QSqlRecord& memo) {
  return {memo.value(kLeft).toInt(), memo.value(kTop).toInt(), memo.value(kWidth).toInt(),
          memo.value(kHeight).toInt()};
}


Rule ReadRule(const QSqlRecord& memo) {
  Rule rule;
  rule.Mode = memo.value(kMode).toInt();
  for (int day = 0; day < 7; ++day) rule.Weekdays[day] = memo.value(kChk1 + day).toInt() != 0;
  // A null or unreadable date gives an invalid QDate, which Store writes back as null.
  rule.Day = QDate::fromString(memo.value(kDtPicker).toString().left(10), Qt::ISODate);
  return rule;
}

bool OnTop(const QSqlRecord& memo) { return memo.value(kOnTop).toInt() != 0; }

void Store(qint64 id, const QString& texto, const QRect& twipsGeometry, const Rule& rule, bool onTop) {
  // The values must follow the order of the question marks below: six here, seven weekdays, then
  // the date, OnTop and the Id for the WHERE.
  QVariantList values = {texto, twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(), twipsGeometry.height(),
                         rule.Mode};
  for (bool ticked : rule.Weekdays) values << yesNo(ticked);
  values << (rule.Day.isValid() ? QVariant(rule.Day.toString(Qt::ISODate)) : QVariant()) << yesNo(onTop) << id;
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("UPDATE Main SET Texto = ?, \"Left\" = ?, \"Top\" = ?, Width = ?, Height = ?, Mode = ?, "
                           "chk1 = ?, chk2 = ?, chk3 = ?, chk4 = ?, chk5 = ?, chk6 = ?, chk7 = ?, dtPicker = ?, "
                           "OnTop = ? WHERE Id = ?"),
            values);
}

void CopyTo(qint64 id, const QString& station) {
  const std::optional<QSqlRecord> memo = Find(id);
  if (!memo) return;
  QStringList columns;
  QVariantList values;
  for (int i = 0; i < memo->count(); ++i) {
    // The Id is left out so that the other station's table assigns its own and cannot clash with a
    // memo already there.
    if (i == kId) continue;
    // Quoted because names such as Left are SQL keywords.
    columns << QLatin1Char('"') + memo->fieldName(i) + QLatin1Char('"');
    values << memo->value(i);
  }
  Database there(QStringLiteral("\\\\") + station + QStringLiteral("\\vendal\\Memos.mdb"), kSchema, false);
  there.Exec(QStringLiteral("INSERT INTO Main (%1) VALUES (%2)")
                 .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
             values);
}

// Wraps each line to fewer than width characters; the first piece starts with an asterisk, the
// following ones with a blank. With width 10, "leche pan" would make "*leche pan", exactly 10
// long, so it prints "*leche" and " pan". An empty line prints the asterisk alone.
QStringList PrintLines(const QString& plainText, int width) {
  QStringList printed;
  const QString bullet = QStringLiteral("*");
  for (const QString& line : QString(plainText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
    QString buffer = bullet;
    for (QString word : line.split(u' ', Qt::SkipEmptyParts)) {
      const QString joined = buffer == bullet ? buffer + word : buffer + QLatin1Char(' ') + word;
      if (joined.size() < width) {
        buffer = joined;
        continue;
      }
      if (buffer != bullet) {
        printed << buffer;
        buffer = QStringLiteral(" ");
      }
      // A word longer than a whole line is printed in pieces.
      while (width > 2 && buffer.size() + word.size() >= width) {
        // The buffer holds one character here, so the room is width - 2, and the test for width >
        // 2 keeps it at 1 or more so that the loop ends. With width 6, "abcdefgh" prints as
        // "*abcd" and " efgh".
        const int room = width - 1 - int(buffer.size());
        printed << buffer + word.left(room);
        word = word.mid(room);
        buffer = QStringLiteral(" ");
      }
      buffer += word;
    }
    printed << buffer;
  }
  return printed;
}

void HideForToday(qint64 id, const QDateTime& now) {
  Database book(DatabasePath(), kSchema);
  // Nothing has to undo this: DueOn compares the stored day with today, so the memo can be due
  // again the next day.
  book.Exec(QStringLiteral("UPDATE Main SET Disabled = ? WHERE Id = ?"), {moment(now), id});
}

void Delete(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("DELETE FROM Main WHERE Id = ?"), {id});
}

}  // namespace MemoBook
