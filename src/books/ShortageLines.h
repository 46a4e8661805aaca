#pragma once
#include <QString>
#include <QStringList>

#include "books/ShortageBook.h"

// The texts of the shortage book: a typed entry made into a row, the lines of the list
// window's two tabs, the lines of a printed list and the rows of the spreadsheet export.
namespace ShortageLines {

// What the quick entry stores for a typed text and guide box. A text that starts with a
// number above 9999999 is an article code: the article's long description and guide
// code when the article file has it, else the text followed by " (PLU no existente)".
// Any other text is trimmed, with its first letter in capitals. The guide comes from the
// guide box, or from the text's first three characters when the box is empty.
ShortageBook::Shortage Entry(const QString& typed, const QString& guide);

// The line of a row in the tab by date: date, guide and text.
QString DateLine(const ShortageBook::Shortage& row);
// The line of a row in the tab by guide code: guide and text.
QString GuideLine(const ShortageBook::Shortage& row);
// An edited line "GGG text" as stored: its guide and its text from the fifth character,
// at most ShortageBook::kTypedLength characters.
ShortageBook::Shortage Edited(const QString& answer);

// The body of a list on the receipt printer: each text cut to the receipt width less 4,
// with the tick box "[  ]" at the right edge.
QStringList ReceiptLines(const QStringList& texts);

// One spreadsheet row of a shortage text, in three columns separated by tabs: the alias
// code, the description and the quantity to order of a copied stock-control line; a
// plain text has its description alone.
QString ExportRow(const QString& faltante);
// The rows of the export, each ended by a carriage return, and a last carriage return.
QString ExportText(const QStringList& faltantes);

}  // namespace ShortageLines
