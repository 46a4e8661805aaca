/*
 * Turns typed shortages into rows, and rows into display, print and export text. Entry may look an
 * article up, which leaves its record in the shared M1 state; the other functions work on the text
 * they are given, with ReceiptLines also taking the receipt width from M1. Edited undoes
 * GuideLine, and ExportRow takes apart the pack figures that StockControl::Line writes.
 */
#include "books/ShortageLines.h"

#include <QRegularExpression>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace ShortageLines {
namespace {

constexpr double kHighestTypedNumber = 9999999;
const QString kTickBox = u"[  ]"_s;

}  // namespace

ShortageBook::Shortage Entry(const QString& typed, const QString& guide) {
  const QString text = Vb::Trim(typed);
  ShortageBook::Shortage row;
  QString guideText = guide;
  const double number = Vb::Val(text);
  // The limit itself is still plain text: 9999999 is stored as typed, 10000000 is looked up as a
  // code.
  if (number > kHighestTypedNumber) {
    QString code = Vb::Format(number, u"0"_s);
    // M1.PluRec is read straight after the lookup succeeds, before another one can replace it.
    if (MODULE1::Get_Plu(code, false)) {
      row.Faltante = M1.PluRec.DescLarga;
      guideText = M1.PluRec.Guia;
    } else {
      row.Faltante = text + u" (PLU no existente)"_s;
    }
  } else {
    row.Faltante = MODULE1::UcFirst(text);
  }
  // Also reached when the article found has no guide. "leche" then gives "LEC"; a guide of blanks
  // is not empty and ends up as "---".
  if (guideText.isEmpty()) guideText = text.left(3);
  row.Guia = ShortageBook::Guide(guideText);
  return row;
}

QString DateLine(const ShortageBook::Shortage& row) { return row.Fecha + u' ' + GuideLine(row); }

QString GuideLine(const ShortageBook::Shortage& row) { return row.Guia + u' ' + row.Faltante; }

ShortageBook::Shortage Edited(const QString& answer) {
  ShortageBook::Shortage row;
  row.Guia = answer.left(3);
  // Position 3 is the blank GuideLine puts between the two: "LEC Leche" gives "LEC" and "Leche".
  // Id, Fecha and Proveedor keep their defaults, so the result is no complete row.
  row.Faltante = answer.mid(4, ShortageBook::kTypedLength);
  return row;
}

QStringList ReceiptLines(const QStringList& texts) {
  QStringList lines;
  // The 4 is the length of kTickBox. qMax matters because left() with a negative count returns the
  // whole text.
  for (const QString& text : texts) lines.append(MODULE1::PadBetween(text.left(qMax(0, M1.ReceiptWidth - 4)), kTickBox));
  return lines;
}

QString ExportRow(const QString& faltante) {
  // A copied stock-control line: "(alias) description ... [stock] (order)".
  static const QRegularExpression stockLine(
      u"^(?:\\((\\d+)\\) )?(.*?) *\\[-?\\d+x\\d+u\\.\\] \\((\\d+x\\d+u\\.)\\)$"_s);
  // "(12) Leche  [3x6u.] (2x6u.)" gives "12", "Leche" and "2x6u."; without an alias the first
  // column is empty. A change to the brackets in StockControl::Line has to be made in this pattern
  // too.
  const QRegularExpressionMatch match = stockLine.match(faltante);
  if (!match.hasMatch()) return u'\t' + Vb::Trim(faltante) + u'\t';
  return match.captured(1) + u'\t' + Vb::Trim(match.captured(2)) + u'\t' + match.captured(3);
}

QString ExportText(const QStringList& faltantes) {
  QString text;
  for (const QString& faltante : faltantes) text += ExportRow(faltante) + u'\r';
  return text + u'\r';
}

}  // namespace ShortageLines
