/*
 * Turns a selection list into table text and works out the cells it fills on the page. LoadLines
 * joins description and price with a tab, and TableRows later splits on that tab to get separate
 * cells. The title takes one row of its own, which RowsBelowTitle leaves out.
 */
#include "printing/PriceTablePage.h"

#include "articles/WholeRecordFields.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbFormat.h"

namespace PriceTablePage {

namespace {

// Int(n / d + 0.99): the rows a table column of n lines in d columns needs.
int roundedUp(int lines, int columns) { return int(double(lines) / columns + 0.99); }

}  // namespace

Shape ShapeOf(const QString& orientation) {
  if (orientation == kVertical) return {36, 4};
  if (orientation == kHorizontal) return {24, 6};
  return {};
}

QStringList LoadLines(const QString& path, bool price2) {
  const QStringList file = TextFile::ReadLines(path);
  const int count = file.isEmpty() ? 0 : int(Vb::Val(file[0]));
  QStringList lines;
  // Stops at the count or at the end of the file, whichever comes first; a first line that is no
  // number counts as 0.
  for (int i = 1; i <= count && i < file.size(); ++i) {
    QString code = Vb::Trim(file[i]);
    // A successful lookup leaves the article in M1.PluRec, which the next lines read.
    if (!MODULE1::Get_Plu(code, false)) continue;
    const double price = WholeRecordFields::SingleValue(price2 ? M1.PluRec.Precio2 : M1.PluRec.Precio);
    lines << Vb::Trim(M1.PluRec.DescLarga) + QLatin1Char('\t') + Vb::Format(price, M1.MoneyFormat) + QLatin1Char(' ');
  }
  return lines;
}

// 7 lines in 3 columns give 2.33 + 0.99, cut to 3 rows; 6 lines give 2.99, cut to 2.
int RowsBelowTitle(int columns, int lines) { return columns <= 1 ? lines : roundedUp(lines, columns); }

QString DistributionCaption(int columns, int lines) {
  const QString name = columns == 1 ? QStringLiteral("1 columna") : QStringLiteral("%1 columnas").arg(columns);
  return name + QStringLiteral(" - ") + QString::number(RowsBelowTitle(columns, lines) + 1) + QStringLiteral(" filas.");
}

Area InsertArea(int row, int cell, int columns, int lines, int pageRows) {
  // The title sits on `row` itself, so 10 lines in one column from row 30 end at row 40, cut to 35
  // on a 36-row page.
  int lastRow = row + RowsBelowTitle(columns, lines);
  const int lastCell = cell + 2 * columns - 1;
  const bool cut = lastRow > pageRows - 1;
  if (cut) lastRow = pageRows - 1;
  return {QRect(QPoint(cell, row), QPoint(lastCell, lastRow)), cut};
}

QList<QStringList> TableRows(const QString& title, const QStringList& lines, int columns) {
  QList<QStringList> rows = {{title}};
  if (lines.isEmpty()) return rows;
  const int n = int(lines.size());
  const int perColumn = (n - 1) / columns + 1;  // rows 0 to Int((n - 1) / columns)
  for (int i = 0; i < perColumn; ++i) {
    QStringList texts;
    for (int c = 0; c < columns; ++c) texts << lines.value(i + c * perColumn);
    rows << texts.join(QLatin1Char('\t')).split(QLatin1Char('\t'));
  }
  return rows;
}

}  // namespace PriceTablePage
