#include "catalogue/CategoryExport.h"

#include <array>
#include <optional>

#include "articles/WholeRecordFields.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/CategoryFile.h"
#include "core/Amounts.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace CategoryExport {

using ExportLayout::Layout;
using WholeRecordFields::SingleText;
using WholeRecordFields::SingleValue;

namespace {

constexpr int kNameLength = 43;

QString right(const QString& text, int width) { return MODULE1::AlignText(text, int16_t(width), MODULE1::kAlignRight); }
QString left(const QString& text, int width) { return MODULE1::AlignText(text, int16_t(width), MODULE1::kAlignLeft); }
QString whole(Vb::Currency value) { return QString::number(value.raw / 10000); }
QString money(double value) { return Vb::Format(value, M1.MoneyFormat); }

// Up from five cents and down to a whole number of tenths, in the Currency's exact
// ten-thousandths: the cents of a price of millions stay what they are.
QString toTenCents(double value) {
  constexpr int64_t kTenth = 1000;
  const int64_t raw = (Vb::Currency::fromDouble(value) + Vb::Currency::fromRaw(kTenth / 2)).raw;
  const int64_t tenths = raw / kTenth - (raw % kTenth < 0 ? 1 : 0);
  return Vb::Format(Vb::Currency::fromRaw(tenths * kTenth), M1.MoneyFormat);
}

// One field of one article: its text in the delimited styles and in the fixed-width
// style, the title cell's width and side in the fixed-width style, and the number a free
// column multiplies when the field can be its source. `fits` is false for a figure that
// its fixed-width column cannot hold: the programs reading the file take each column by
// its position, so such a figure is neither cut nor let widen its column.
struct Cell {
  QString delimited;
  QString fixed;
  int titleWidth = 0;
  bool titleRight = true;
  std::optional<double> number;
  bool fits = true;
};

// A figure's text right-aligned in its column; one longer than the column does not fit.
Cell figure(const QString& text, int width, std::optional<double> number = {}) {
  return {text, right(text, width), width, true, number, text.size() <= width};
}

Cell description(const QString& stored, int width, bool dots) {
  const QString trimmed = Vb::Trim(stored);
  return {trimmed, dots ? (trimmed + QString(width, u'.')).left(width) : stored, width, false, {}};
}

// An amount in the fixed-width style keeps its value: without its zero decimals when the
// money text is wider than the column, else it does not fit.
Cell amount(double value, int width) {
  const std::optional<QString> fixed = Amounts::InWidth(Vb::Currency::fromDouble(value), width, Amounts::Fit::Stored);
  Cell cell = figure(money(value), width, value);
  cell.fits = fixed.has_value();
  if (fixed) cell.fixed = right(*fixed, width);
  return cell;
}

Cell digits(const PluRecord& rec, int count) {
  const QString last = Vb::Right(whole(rec.Codigo), count);
  return {last, right(last, count), count, true, {}};
}

// The cell of `field`; nothing for a name that is no field (the free column included).
std::optional<Cell> fieldCell(const QString& field, const PluRecord& rec, const Layout& layout,
                              const CategoryNames& categories) {
  const int p = layout.priceWidth();
  const auto wide = [](const QString& text, int width) { return figure(text, width); };
  if (field == u"Código alfabético") return Cell{rec.Guia, rec.Guia, 3, true, {}};
  if (field == u"Código Alias") return wide(whole(rec.Alias), 13);
  if (field == u"Código Máster") return wide(whole(rec.CodigoMaster), 13);
  if (field == u"Código numérico") return wide(whole(rec.Codigo), 13);
  if (field == u"Grupo") return wide(whole(rec.Grupo), 13);
  if (field == u"Departamento") {
    const QString dept = Vb::Format(double(rec.Dpto), QStringLiteral("00"));
    return Cell{dept, dept, 2, true, {}};
  }
  if (field == u"Descripción Corta") return description(rec.DescCorta, 20, layout.dots);
  if (field == u"Descripción Larga") return description(rec.DescLarga, 30, layout.dots);
  if (field == u"Descuento") {
    const QString percent = Vb::Format(SingleValue(rec.Descuento), QStringLiteral("0.00"));
    // The title cell takes the value cell's width, so the columns after it line up.
    Cell cell = figure(percent, 8, SingleValue(rec.Descuento));
    cell.delimited += u'%';
    cell.fixed += u'%';
    cell.titleWidth = 9;
    return cell;
  }
  if (field == u"Fecha ult. modif. de precio") {
    const QString date = Vb::Format(Vb::FromOADate(rec.FechaPrecio), QStringLiteral("dd-mm-yyyy"));
    return Cell{date, date, 10, true, {}};
  }
  if (field == u"Formato de Impresión") return Cell{QString::number(rec.Formato), QString::number(rec.Formato), 1, false, {}};
  if (field == u"Margen de Utilidad") {
    const QString margin = Vb::Format(SingleValue(rec.Margen), QStringLiteral("0.00"));
    return Cell{margin, margin, 4, true, {}};
  }
  if (field == u"Precio al Público") return amount(SingleValue(rec.Precio), p);
  if (field == u"Precio de Costo Final") return amount(SingleValue(rec.Costo), p);
  if (field == u"Precio de Costo sin Iva") return amount(SingleValue(rec.Costo) / M1.VatFactor, p);
  if (field == u"Precio2") return amount(SingleValue(rec.Precio2), p);
  if (field == u"Proveedor") return Cell{Vb::Trim(rec.Proveedor), rec.Proveedor, 20, false, {}};
  if (field == u"Rubro") {
    const QString name = categories.Name(rec.Guia);
    return Cell{Vb::Trim(name), name, kNameLength, false, {}};
  }
  if (field == u"Señal de precio modificado") {
    const QString flag = rec.PrecioModif ? QStringLiteral("Si") : QStringLiteral("No");
    return Cell{flag, flag, 2, false, {}};
  }
  if (field == u"Separador") return Cell{QStringLiteral("|"), QStringLiteral("|"), 0, true, {}};
  if (field == u"Stock en existencia") {
    Cell cell = wide(SingleText(rec.Stock), 8);
    cell.number = SingleValue(rec.Stock);
    return cell;
  }
  if (field == u"Stock Mínimo") {
    Cell cell = wide(SingleText(rec.StockMin), 6);
    cell.number = SingleValue(rec.StockMin);
    return cell;
  }
  if (field == u"Ult. 2 digitos de Cód.") return digits(rec, 2);
  if (field == u"Ult. 3 digitos de Cód.") return digits(rec, 3);
  if (field == u"Ult. 4 digitos de Cód.") return digits(rec, 4);
  if (field == u"Unid./Pack/Código") return wide(QString::number(rec.UnidPackCodigo), 6);
  if (field == u"Unid./Pack/Stock") return wide(QString::number(rec.UnidPackStock), 6);
  if (field == u"Unidades por Pack") return wide(QString::number(rec.UnidPack), 6);
  return std::nullopt;
}

// The cells of one article's row in entry order, the free columns computed from the
// source entry standing before them (0 when it stands after or is no number).
QList<std::pair<int, Cell>> rowCells(const Layout& layout, const PluRecord& rec, const CategoryNames& categories) {
  QList<std::pair<int, Cell>> cells;
  double source = 0;
  for (int i = 0; i < layout.entries.size(); ++i) {
    const QString& name = layout.entries[i].name;
    if (name == ExportLayout::kFreeColumn) {
      const QString product = RoundPrice(Vb::Val(layout.factors.value(i)) * source, layout.rounding);
      Cell cell = figure(product, 10);
      if (!cell.fits) {
        // The rounded product as its figure: without its zero decimals when that fits.
        if (const auto fixed = Amounts::InWidth(Vb::Currency::fromDouble(Vb::Val(product)), 10, Amounts::Fit::Stored)) {
          cell.fixed = right(*fixed, 10);
          cell.fits = true;
        }
      }
      cells.append({i, cell});
      continue;
    }
    const std::optional<Cell> cell = fieldCell(name, rec, layout, categories);
    if (!cell) continue;
    if (i == layout.sourceFactor && cell->number && ExportLayout::IsFactorSource(name)) source = *cell->number;
    cells.append({i, *cell});
  }
  return cells;
}

QString separatorOf(int16_t style) {
  switch (style) {
    case ExportLayout::Comma: return QStringLiteral(",");
    case ExportLayout::Tab: return QStringLiteral("\t");
    default: return QStringLiteral(" ");
  }
}

QString titleCell(const Cell& cell, const QString& name, const QString& title, int16_t style) {
  if (name == u"Separador") return QStringLiteral("|");
  if (style != ExportLayout::FixedWidth) return title;
  return cell.titleRight ? right(title, cell.titleWidth) : left(title, cell.titleWidth);
}

}  // namespace

CategoryNames::CategoryNames(const QList<QPair<QString, QString>>& lettersAndNames) {
  for (const auto& [letters, name] : lettersAndNames) {
    const QString key = letters.toUpper();
    if (!names_.contains(key)) names_.insert(key, Vb::Left(name, kNameLength).leftJustified(kNameLength));
  }
}

CategoryNames CategoryNames::Read() {
  QList<QPair<QString, QString>> pairs;
  for (const CategoryFile::Category& c : CategoryFile::Read()) pairs.append({c.letters, c.name});
  return CategoryNames(pairs);
}

QString CategoryNames::Name(const QString& guide) const {
  return names_.value(Vb::Left(Vb::Trim(guide), 2).toUpper(), QString(kNameLength, u' '));
}

QString RoundPrice(double value, int16_t rounding) {
  static constexpr std::array<double, 10> kToFive = {0, 0, 0, 0.05, 0.05, 0.05, 0.05, 0.05, 0.1, 0.1};
  static constexpr std::array<double, 10> kFiveAndNine = {-0.01, 0.05, 0.05, 0.05, 0.05, 0.05, 0.09, 0.09, 0.09, 0.09};
  const QString text = money(value);
  const QChar last = text.isEmpty() ? QChar() : text.back();
  const int digit = last.isDigit() ? last.digitValue() : 0;
  const double head = Vb::Val(text.chopped(text.isEmpty() ? 0 : 1));
  const double sign = value > 0 ? 1 : (value < 0 ? -1 : 0);
  switch (rounding) {
    case ExportLayout::NoRounding: return text;
    case ExportLayout::ToFive: return money(head + kToFive[digit] * sign);
    case ExportLayout::ToTen: return toTenCents(value);
    case ExportLayout::FiveAndNine: return money(head + kFiveAndNine[digit] * sign);
    default: return {};
  }
}

QList<PluRecord> ArticlesOfLines(const QStringList& lines) {
  QList<PluRecord> articles;
  for (const QString& line : lines) {
    QString code = Vb::CStr(MODULE1::CodeOfLine(line));
    if (MODULE1::Get_Plu(code, false)) articles << M1.PluRec;
  }
  return articles;
}

std::optional<QString> EditorText(const Layout& layout, const QString& listTitle, const QList<PluRecord>& articles,
                                  const CategoryNames& categories, TooWide* tooWide) {
  const QString separator = separatorOf(layout.style);
  const QString crlf = QStringLiteral("\r\n");
  const bool fixedWidth = layout.style == ExportLayout::FixedWidth;
  QString rows;
  for (const PluRecord& rec : articles) {
    QString row;
    for (const auto& [i, cell] : rowCells(layout, rec, categories)) {
      if (fixedWidth && !cell.fits) {
        if (tooWide) *tooWide = {layout.entries[i].name, whole(rec.Codigo), cell.delimited, cell.titleWidth};
        return std::nullopt;
      }
      row += (fixedWidth ? cell.fixed : cell.delimited) + separator;
    }
    if (row.endsWith(u'\t') || row.endsWith(u',')) row.chop(1);
    rows += row + crlf;
  }
  QString text = listTitle;
  if (layout.titles) {
    // The titles do not depend on the article: an empty record gives their cells.
    QString titleLine;
    for (const auto& [i, cell] : rowCells(layout, PluRecord(), categories))
      titleLine += titleCell(cell, layout.entries[i].name, layout.entries[i].title, layout.style) + separator;
    const QString dashes(qMax<qsizetype>(titleLine.size() - 1, 0), u'-');
    text += crlf + dashes + crlf + titleLine + crlf + dashes;
  }
  return text + crlf + rows;
}

QString TooWide::Message() const {
  return QStringLiteral("No se exportó la lista: el campo \"") + field + QStringLiteral("\" del artículo ") + code +
         QStringLiteral(" (") + figure + QStringLiteral(") no cabe en ") + QString::number(width) +
         QStringLiteral(" caracteres. Elija un ancho mayor o exporte separando con comas o tabulaciones.");
}

QString SheetRows(const Layout& layout, const QList<PluRecord>& articles, const CategoryNames& categories,
                  const QDate& today) {
  QString text = QStringLiteral("Precios al ") + Vb::Format(today, QStringLiteral("dd/mm/yyyy")) +
                 QStringLiteral(". Sujetos a variación.\t\r");
  for (const PluRecord& rec : articles) {
    QStringList cells;
    for (auto [i, cell] : rowCells(layout, rec, categories)) {
      const QString& name = layout.entries[i].name;
      // The sheet keeps the supplier's 20 characters and shows the second price as a number.
      if (name == u"Proveedor") cell.delimited = rec.Proveedor;
      if (name == u"Precio2") cell.delimited = SingleText(rec.Precio2);
      cells << cell.delimited;
    }
    text += cells.join(u'\t') + u'\r';
  }
  return text;
}

QString SheetClipboard(const QString& listTitle, const QString& rows) { return listTitle + u'\r' + rows; }

QString EditorFilePath() { return M1.DataPath + QStringLiteral("Exportar Rubro.txt"); }
QString SheetFilePath() { return M1.DataPath + QStringLiteral("Plu.csv"); }

QByteArray EditorFileBytes(const QString& text) { return Ansi::encode(text); }
QByteArray SheetFileBytes(const QString& rows) { return Ansi::encode(rows + QStringLiteral("\r\n")); }

}  // namespace CategoryExport
