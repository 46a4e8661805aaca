/*
 * Builds the text lines of two fixed-width sheets, costs with stock and shortages, from article
 * records. Headers, article lines and lines for missing articles repeat the same column widths and
 * bars, so a width changed in one must be changed in the others and in the sheet's width constant.
 * The small helpers pad or cut descriptions, while numbers are padded only. Money format and VAT
 * factor come from the shared M1 state.
 */
#include "printing/SheetLines.h"

#include <QStringList>

#include "core/CalendarNames.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace SheetLines {
namespace {

constexpr int kDays = 7;

// Left-aligned in `width` as it stands, its leading blanks kept.
QString left(const QString& text, int width) { return Vb::Left(text, width).leftJustified(width, u' '); }

// Right-aligned in `width`, or whole when wider.
QString number(const QString& text, int width) { return Vb::Trim(text).rightJustified(width, u' '); }

// A single-precision field as the general number format writes it.
QString single(float value) { return Vb::CStr(QString::number(value, 'g', 7).toDouble()); }

QString money(double value) { return Vb::Format(value, M1.MoneyFormat); }

// Each of the seven bars becomes six blanks and a bar, 49 characters in all. With 2 + 30 + 3 for
// the other fields and 3 bars between them, the shortages line reaches 87.
QString dayBoxes() { return QString(kDays, u'|').replace(u"|"_s, Vb::Space(6) + u"|"_s); }

}  // namespace

// The titles are exactly as wide as their columns: 13 + 30 + 1 + 4 + 4 + 8 + 3 + 8 + 8 + 8 = 87,
// and nine bars make 96.
QString CostStockHeader() {
  return QStringList{u"Cód.de Barras"_s, u"Descripción"_s + Vb::Space(19), u"P"_s, u"Stk "_s, u"SMín"_s,
                     u"Ult.Mod."_s, u"UpB"_s, u"Cost/Un."_s, u"Cost/SIv"_s, u"Cost/CIv"_s}
      .join(u'|');
}

QString CostStockLine(const PluRecord& rec) {
  // Takes the cost as its seven-digit decimal, so the divisions below start from 0.1 and not from
  // the float's 0.100000001.
  const double cost = QString::number(rec.Costo, 'g', 7).toDouble();
  // A pack of 0 units, or a VAT factor of 0 on the next line, shows "-" instead of dividing by
  // zero.
  const QString perUnit = rec.UnidPack == 0 ? u"-"_s : money(cost / rec.UnidPack);
  const QString withoutVat = M1.VatFactor == 0 ? u"-"_s : money(cost / M1.VatFactor);
  // The "x" marks stock strictly below its minimum; stock equal to the minimum is left unmarked.
  return QStringList{number(MODULE1::CodeText(rec.Codigo), 13),
                     left(rec.DescLarga, 30),
                     rec.Stock < rec.StockMin ? u"x"_s : u" "_s,
                     number(single(rec.Stock), 4),
                     number(single(rec.StockMin), 4),
                     left(Vb::Format(Vb::FromOADate(rec.FechaStock), u"dd/mm/yy"_s), 8),
                     number(QString::number(rec.UnidPack), 3),
                     number(perUnit, 8),
                     number(withoutVat, 8),
                     number(money(cost), 8)}
      .join(u'|');
}

QString CostStockMissing(const QString& code) {
  return QStringList{number(code, 13), left(u"no encontrado"_s, 30), u" "_s, Vb::Space(4), Vb::Space(4), Vb::Space(8),
                     Vb::Space(3), Vb::Space(8), Vb::Space(8), Vb::Space(8)}
      .join(u'|');
}

// The weekdays Monday to Sunday by their first two letters, each over its day box.
QString ShortagesHeader() {
  QStringList days;
  // Weekday numbers start at Sunday = 1, so the loop runs from 2 (Monday) to 8, and 8 is turned
  // back into 1 to put Sunday last. Two letters with two blanks on each side fill the six places
  // of a day box.
  for (int day = 2; day <= kDays + 1; ++day) days << CalendarNames::WeekdayName(day == kDays + 1 ? 1 : day).left(2);
  return u"Dp|Descripción"_s + Vb::Space(19) + u"|UpB|  "_s + days.join(u"  |  "_s) + u"  |"_s;
}

QString ShortagesLine(const PluRecord& rec) {
  return left(Vb::Left(rec.Guia, 2), 2) + u"|"_s + left(rec.DescLarga, 30) + u"|"_s +
         number(QString::number(rec.UnidPack), 3) + u"|"_s + dayBoxes();
}

QString ShortagesMissing(const QString& code) {
  // Code and message share the 30 places of the description. The message with its blank takes 14,
  // so a code of up to 16 characters leaves it whole.
  return Vb::Space(2) + u"|"_s + left(code + u" no encontrado"_s, 30) + u"|"_s + Vb::Space(3) + u"|"_s + dayBoxes();
}

// The 83 blanks bring a row of at least 13 characters up to the 96 of the costs sheet, and one of
// at least 4 up to the 87 of the shortages sheet.
QString CategoryLine(const QString& categoryRow, int width) { return Vb::Left(categoryRow + Vb::Space(83), width); }

}  // namespace SheetLines
