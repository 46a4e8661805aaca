#pragma once
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The station's memo book Memos.mdb, always in its own data folder. Table Main keeps one
// memo a row; the memo list reads its columns by position, so their order is fixed:
// 0 Texto, 1 Mode, 2..8 chk1..chk7 (Sunday..Saturday), 9 dtPicker, 10 Disabled, 11 Id,
// 12 Fecha, 13 Left, 14 Top, 15 Width, 16 Height (twips), 17 OnTop. Days are written
// "yyyy-MM-dd", moments "yyyy-MM-ddTHH:mm:ss"; a memo never hidden has no Disabled.
namespace MemoBook {

// When a memo opens by itself.
enum Mode { Always = 0, OnWeekdays = 1, OnDate = 2, OnRequest = 3 };

extern const QStringList kSchema;

QString DatabasePath();

// Every memo, in table order.
QList<QSqlRecord> All();
// Whether "Mostrar Memos" opens the memo on `today`: by its rule, unless it was hidden
// for that day. A memo with no date where its rule needs one never opens by itself.
bool DueOn(const QSqlRecord& memo, const QDate& today);

// A new memo (rule "always", dated `now`) with its window's place; its Id.
qint64 Add(const QRect& twipsGeometry, const QDateTime& now);
std::optional<QSqlRecord> Find(qint64 id);
QRect Geometry(const QSqlRecord& memo);  // twips

// When the memo opens by itself: the mode, the weekdays of mode OnWeekdays (Sunday
// first) and the day of mode OnDate.
struct Rule {
  int Mode = Always;
  std::array<bool, 7> Weekdays{};
  QDate Day;
};
Rule ReadRule(const QSqlRecord& memo);
bool OnTop(const QSqlRecord& memo);

// What the memo window keeps of itself: its body, its place, its rule and its pin.
void Store(qint64 id, const QString& texto, const QRect& twipsGeometry, const Rule& rule, bool onTop);

// A copy of the memo, all but its Id, added to the memo book of another station
// (through its share "\\STATION\vendal\"), which must be there. Failures are the
// database layer's VbError.
void CopyTo(qint64 id, const QString& station);

// The memo's plain text as the receipt prints it, `width` characters wide: each line of
// the memo begins with the bullet "*", words follow while the printed line stays
// shorter than `width`, and continuation lines begin with a blank. A word too long for
// a line is cut.
QStringList PrintLines(const QString& plainText, int width);
// Hidden until the next day.
void HideForToday(qint64 id, const QDateTime& now);
void Delete(qint64 id);

}  // namespace MemoBook
