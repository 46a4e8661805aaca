#include "catalogue/SpreadsheetImport.h"

#include <QRegularExpression>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace SpreadsheetImport {
namespace {

enum Cell { kDescription = 0, kPrice = 1, kCost = 2, kAlias = 4 };

QString cell(const QString& row, int index) { return row.section(u'\t', index, index); }
double number(const QString& row, int index) { return CellNumber(cell(row, index)).value_or(0); }

}  // namespace

std::optional<QStringList> Rows(const QString& clipboard) {
  static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
  QStringList rows = clipboard.split(lineBreak);
  if (rows.size() < 4) return std::nullopt;
  rows.removeLast();  // after the last line break
  return rows;
}

std::optional<double> CellNumber(const QString& cell) {
  QString text = Vb::Trim(cell);
  if (text.isEmpty()) return 0;
  // A comma is the decimal point as a shop writes it, when the text has no point of its own.
  if (!text.contains(u'.') && text.count(u',') == 1) text.replace(u',', u'.');
  if (!Vb::IsNumeric(text)) return std::nullopt;
  return Vb::Val(text);
}

std::optional<BadCell> FirstBadCell(const QStringList& rows) {
  static const std::pair<int, const char16_t*> kNumeric[] = {
      {kPrice, u"Precio al Público"}, {kCost, u"Costo Final"}, {kAlias, u"Nro. de Alias"}};
  for (int i = 0; i < rows.size() && !Description(rows[i]).isEmpty(); ++i)
    for (const auto& [index, heading] : kNumeric)
      if (!CellNumber(cell(rows[i], index))) return BadCell{i + 1, QString::fromUtf16(heading), cell(rows[i], index)};
  return std::nullopt;
}

QString BadCellMessage(const BadCell& bad) {
  return u"La fila %1 no se puede importar: \"%2\" no es un número (%3).\n\nLas columnas deben estar en este orden: "
         u"Descripción, Precio al Público, Costo Final, Costo sin Iva y Nro. de Alias.\nNo se importó ningún artículo."_s
      .arg(bad.row)
      .arg(bad.text, bad.column);
}

QString GuideLetters(const QString& answer) { return Vb::Left(answer + u"aa"_s, 2).toUpper(); }

double FirstCode(double code) { return code < 1 ? 1 : code; }

float Margin(double margin) { return margin < 1 ? 1.2f : float(margin); }

int16_t Department(double department) { return Vb::CInt(department < 1 || department > 24 ? 1 : department); }

QString Description(const QString& row) { return Vb::Trim(cell(row, kDescription)); }

PluRecord NewArticle(const QString& row, const QString& letters, double code, float margin, int16_t department,
                     const QDateTime& now) {
  PluRecord article;
  article.Codigo = Vb::Currency::fromDouble(code);
  article.DescLarga = Vb::Left(Description(row), 30);
  const QString description = article.DescLarga.str();
  article.Guia = letters + Vb::Left(description, 1).toUpper();
  article.DescCorta = MODULE1::FiscalSafeText(Vb::Left(description, M1.ReceiptWidth)).toUpper();
  article.Margen = margin;
  article.Costo = float(number(row, kCost));
  article.Precio = float(Vb::Val(MODULE1::RoundPrice(number(row, kPrice))));
  article.Precio2 = article.Precio;
  article.Dpto = department;
  article.Formato = 1;
  article.PrecioModif = true;
  article.FechaPrecio = Vb::ToOADate(now);
  article.UnidPack = 1;
  article.Alias = Vb::Currency::fromDouble(number(row, kAlias));
  return article;
}

Imported AddArticles(const QStringList& rows, const QString& letters, double code, float margin,
                     int16_t department, const QDateTime& now, const std::function<void(int)>& progress) {
  BulkWrite bulk(u"la importación de artículos desde Excel"_s);
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // The header is read once and written once, with every new article counted.
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  Imported imported;
  for (int i = 0; i < rows.size(); ++i) {
    progress(i);
    if (Description(rows[i]).isEmpty()) break;
    imported.taken = MODULE1::ExistPlu(Vb::Format(code, u"0"_s));
    if (imported.taken) break;
    plu.Put(PluHeader::NextFree(header), NewArticle(rows[i], letters, code, margin, department, now).ToBytes());
    code += 1;
    header.Stock += 1;
    ++imported.rows;
  }
  if (imported.rows > 0) plu.Put(1, header.ToBytes());
  bulk.Commit();
  return imported;
}

}  // namespace SpreadsheetImport
