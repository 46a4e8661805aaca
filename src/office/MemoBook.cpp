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

enum Position { kMode = 1, kChk1 = 2, kDtPicker = 9, kDisabled = 10, kLeft = 13, kTop = 14, kWidth = 15, kHeight = 16 };

QString moment(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

bool fallsOn(const QVariant& stored, const QDate& day) {
  return !stored.isNull() && stored.toString().left(10) == day.toString(Qt::ISODate);
}

bool ruleHolds(const QSqlRecord& memo, const QDate& today) {
  switch (memo.value(kMode).toInt()) {
    case Always: return true;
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

void Store(qint64 id, const QString& texto, const QRect& twipsGeometry) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("UPDATE Main SET Texto = ?, \"Left\" = ?, \"Top\" = ?, Width = ?, Height = ? WHERE Id = ?"),
            {texto, twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(), twipsGeometry.height(), id});
}

void HideForToday(qint64 id, const QDateTime& now) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("UPDATE Main SET Disabled = ? WHERE Id = ?"), {moment(now), id});
}

void Delete(qint64 id) {
  Database book(DatabasePath(), kSchema);
  book.Exec(QStringLiteral("DELETE FROM Main WHERE Id = ?"), {id});
}

}  // namespace MemoBook
