#pragma once
#include <QDateTime>
#include <QString>

#include "core/PluRecord.h"

// The lines of Plu.mem, the memo file of the Casio organiser export: style 1 a code and
// price list, styles 2 to 4 the articles of chosen categories laid out for an organiser
// screen of 32 or 40 columns.
namespace OrganiserExport {

inline const QString kMemoFile = QStringLiteral("Plu.mem");
inline const QString kDefaultLinkProgram = QStringLiteral("c:\\casifw\\casifw.exe");

// An amount right-aligned in the organiser screen's 5 characters: in the money format,
// else without its zero decimals, else rounded to units, else "*****"; never a price cut
// to its last digits.
QString RightIn5(double amount);
// Style 1: the code as number text, a blank and the price.
QString CodeLine(const PluRecord& code, const PluRecord& article);
// The heading of a category: guide letters, name and dashes cut to the screen width.
QString HeadingLine(const QString& letters, const QString& name, int width);
// An article line of style 2, 3 or 4 on a screen of `width` (32 or 40) columns; the long
// description is written converted to the organiser's letters.
QString ArticleLine(const PluRecord& article, int style, int width, double vatFactor);
// "(Vorantek Vendal - dd/mm/yyyy hh:mm)".
QString ClosingLine(const QDateTime& now);

}  // namespace OrganiserExport
