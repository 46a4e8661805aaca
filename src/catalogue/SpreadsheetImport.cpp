#include "catalogue/SpreadsheetImport.h"

#include <QRegularExpression>
#include <QStringTokenizer>
#include <array>

#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace SpreadsheetImport {
namespace {

// The cells of a row the import reads (description, price, cost, cost without VAT, alias),
// and those read as figures, by their place.
constexpr int kCells = 5;
constexpr int kDescription = 0;
// Each figure is read by the field its article keeps it in: prices and cost a Single, the
// alias a Currency, as a code.
struct FigureColumn {
  int cell;
  const char16_t* heading;
  double Row::*figure;
  TypedNumber::Store store;
};
constexpr FigureColumn kFigures[] = {{1, u"Precio al Público", &Row::price, TypedNumber::Store::Single},
                                     {2, u"Costo Final", &Row::cost, TypedNumber::Store::Single},
                                     {4, u"Nro. de Alias", &Row::alias, TypedNumber::Store::Currency}};

// What every article of an import shares: the answers, its print format and pack, the
// mark that lists it as news, and the date.
PluRecord sharedFields(float margin, int16_t department, const QDateTime& now) {
  PluRecord article;
  article.Margen = margin;
  article.Dpto = department;
  article.Formato = 1;
  article.PrecioModif = true;
  article.FechaPrecio = Vb::ToOADate(now);
  article.UnidPack = 1;
  return article;
}

PluRecord newArticle(const PluRecord& shared, const Row& row, const QString& letters, Vb::Currency code) {
  PluRecord article = shared;
  article.Codigo = code;
  article.DescLarga = Vb::Left(row.description, 30);
  const QString description = article.DescLarga.str();
  article.Guia = letters + Vb::Left(description, 1).toUpper();
  article.DescCorta = MODULE1::FiscalSafeText(Vb::Left(description, M1.ReceiptWidth)).toUpper();
  article.Costo = float(row.cost);
  article.Precio = float(Vb::Val(MODULE1::RoundPrice(row.price)));
  article.Precio2 = article.Precio;
  article.Alias = Vb::Currency::fromDouble(row.alias);
  return article;
}

}  // namespace

std::optional<QStringList> Rows(const QString& clipboard) {
  static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
  QStringList rows = clipboard.split(lineBreak);
  if (rows.size() < 4) return std::nullopt;
  rows.removeLast();  // after the last line break
  return rows;
}

QString BadCellMessage(const BadCell& bad) {
  if (!bad.refusal.isEmpty())
    return u"La fila %1 no se puede importar: en la columna %2, %3\nNo se importó ningún artículo."_s.arg(bad.row).arg(
        bad.column, bad.refusal);
  return u"La fila %1 no se puede importar: \"%2\" no es un número (%3).\n\nLas columnas deben estar en este orden: "
         u"Descripción, Precio al Público, Costo Final, Costo sin Iva y Nro. de Alias.\nNo se importó ningún artículo."_s
      .arg(bad.row)
      .arg(bad.text, bad.column);
}

Sheet ReadSheet(const QStringList& rows) {
  Sheet sheet;
  sheet.rows.reserve(rows.size());
  for (qsizetype i = 0; i < rows.size(); ++i) {
    // The cells are read where the row holds them; a cell the row lacks is empty.
    std::array<QStringView, kCells> cells{};
    qsizetype count = 0;
    for (const QStringView cell : qTokenize(rows[i], u'\t')) {
      cells[count] = cell;
      if (++count == kCells) break;
    }
    Row row{Vb::Trim(cells[kDescription].toString())};
    if (row.description.isEmpty()) break;
    for (const FigureColumn& column : kFigures) {
      const QStringView cell = cells[column.cell];
      const QString text = QString::fromRawData(cell.data(), cell.size());
      const std::optional<double> figure = TypedNumber::Read(text);
      const auto bad = [&](const QString& refusal) {
        return Sheet{{}, BadCell{int(i + 1), QString::fromUtf16(column.heading), cell.toString(), refusal}};
      };
      if (!figure) return bad({});
      if (const std::optional<QString> refusal = TypedNumber::Refusal(*figure, text, {.name = {}, .store = column.store}))
        return bad(*refusal);
      row.*column.figure = *figure;
    }
    sheet.rows.append(row);
  }
  return sheet;
}

QString GuideLetters(const QString& answer) { return Vb::Left(answer + u"aa"_s, 2).toUpper(); }

double FirstCode(double code) { return code < 1 ? 1 : code; }

float Margin(double margin) { return margin < 1 ? 1.2f : float(margin); }

int16_t Department(double department) { return Vb::CInt(department < 1 || department > 24 ? 1 : department); }

Imported AddArticles(const QList<Row>& rows, const QString& letters, double code, float margin, int16_t department,
                     const QDateTime& now, const std::function<void(int)>& progress) {
  BulkWrite bulk(u"la importación de artículos desde Excel"_s);
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // The header is read once and written once, with every new article counted.
  PluRecord header = PluRecord::FromBytes(plu.Get(1));
  const PluRecord shared = sharedFields(margin, department, now);
  Imported imported;
  const double progressStep = double(rows.size()) / 10;
  double nextProgress = 0;
  for (int i = 0; i < rows.size(); ++i) {
    if (i >= nextProgress) {
      progress(i);
      nextProgress += progressStep;
    }
    const Vb::Currency codigo = Vb::Currency::fromDouble(code);
    imported.taken = MODULE1::FindCodeEntry(MODULE1::CodeIndexEntry(codigo)) >= 0;
    if (imported.taken) break;
    plu.Put(PluHeader::NextFree(header), newArticle(shared, rows[i], letters, codigo).ToBytes());
    code += 1;
    header.Stock += 1;
    ++imported.rows;
  }
  if (imported.rows > 0) plu.Put(1, header.ToBytes());
  bulk.Commit();
  return imported;
}

}  // namespace SpreadsheetImport
