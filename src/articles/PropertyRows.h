#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "core/PluRecord.h"

// The properties sheet of one article: 33 rows of label and value, sorted by label as a
// Spanish reader expects. `categories` is the whole category file Rubr.dbe as text (two
// guide letters, "," and a 43-character name per record); `today` decides whether the
// units sold today still count.
namespace PropertyRows {

using Sheet = QList<QPair<QString, QString>>;

Sheet Rows(const PluRecord& rec, const QString& categories, const QDate& today);

// The rows every listing of an article's fields shares, unsorted: all but the guide and
// the department, which each listing shows its own way. `soldToday` says whether the units
// sold today still count.
Sheet CommonRows(const PluRecord& rec, bool soldToday);

// Rows ordered by label as a Spanish reader expects.
void SortByLabel(Sheet& rows);

}  // namespace PropertyRows
