#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/PluRecord.h"

// The rows a spreadsheet copies to the clipboard turned into new articles: the rows
// taken apart, the four answers of the import read with their fallbacks, and the record
// of one row.
namespace SpreadsheetImport {

inline const QString kTitle = QStringLiteral("Importar artículos desde Excel");

// The rows of the clipboard text. A row ends with a line break: CR LF as a spreadsheet
// copies it, or a CR or an LF alone as other programs do; the text after the last line
// break is not a row. Nothing when the text holds fewer than three line breaks (three rows).
std::optional<QStringList> Rows(const QString& clipboard);

// A row as the import takes it: its cells split once, the description with its blanks
// trimmed, the price, cost and alias read as typed figures (TypedNumber: a comma is the
// decimal point, an empty cell 0) that their fields hold, the price judged as the price
// mode rounds it, the figure its article keeps.
struct Row {
  QString description;
  double price = 0;  // as the price mode rounds it
  double cost = 0;
  double alias = 0;
};

// A cell of the price, cost or alias column that is not a number, or whose figure its
// field cannot hold: its row, counted from 1, the column's heading, the cell's text and,
// for a figure, why it does not fit (empty for a text that is no number).
struct BadCell {
  int row = 0;
  QString column;
  QString text;
  QString refusal;
};
// The message that refuses the import for it.
QString BadCellMessage(const BadCell& bad);

// The rows the import reads, up to the first empty description; or, with no row, the
// first bad cell among them, which refuses them all.
struct Sheet {
  QList<Row> rows;
  std::optional<BadCell> bad;
};
Sheet ReadSheet(const QStringList& rows);

// The answers, as the import takes them; the figures are those typed, already read as
// numbers (TypedNumber).
QString GuideLetters(const QString& answer);  // two letters in upper case, "aa" filling
double FirstCode(double code);                // below 1: 1
float Margin(double margin);                  // below 1: 1.2
int16_t Department(double department);        // outside 1 to 24: 1

// What an import wrote: the rows that became articles, and whether a code already taken
// stopped it there.
struct Imported {
  int rows = 0;
  bool taken = false;
};

// The rows' new articles, as ReadSheet reads them (each price already rounded), appended
// to the article file (file number 1), codes from `code` on, up to the first code already
// taken; they reach the file together, with the header's next free record, in one bulk
// write (a process end leaves all of them or none). `progress` is told the row being read about ten times over the rows, a pace the
// bar can be followed at. A failure (a failed write) is a VbError, and nothing is written.
Imported AddArticles(const QList<Row>& rows, const QString& letters, double code, float margin, int16_t department,
                     const QDateTime& now, const std::function<void(int)>& progress);

}  // namespace SpreadsheetImport
