#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/PluRecord.h"

// The rows a spreadsheet copies to the clipboard turned into new articles: the rows
// taken apart, the four answers of the import read with their fallbacks, and the record
// of one row.
namespace SpreadsheetImport {

inline const QString kTitle = QStringLiteral("Importar artículos desde Excel");

// The rows of the clipboard text, each without the line break before it; the text after
// the last carriage return is not a row. Nothing when the text holds fewer than three
// carriage returns (three rows).
std::optional<QStringList> Rows(const QString& clipboard);

// The answers, as the import takes them.
QString GuideLetters(const QString& answer);  // two letters in upper case, "aa" filling
double FirstCode(const QString& answer);      // below 1: 1
float Margin(const QString& answer);          // below 1: 1.2
int16_t Department(const QString& answer);    // outside 1 to 24: 1; whole, halves to even

// The description of a row (its first cell, blanks trimmed): empty ends the import.
QString Description(const QString& row);

// The new article of a row: guide letters, code, margin and department of the answers,
// description, price, cost and alias of its cells, marked, dated `now`.
PluRecord NewArticle(const QString& row, const QString& letters, double code, float margin, int16_t department,
                     const QDateTime& now);

}  // namespace SpreadsheetImport
