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

QList<QPair<QString, QString>> Rows(const PluRecord& rec, const QString& categories, const QDate& today);

}  // namespace PropertyRows
