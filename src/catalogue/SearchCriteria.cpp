/*
 * Decides whether a record meets the search condition. Matches picks the test by page; number and
 * date tests first produce an ordering, which byOperator then holds against the chosen operator.
 * Slave code records go through MatchesSlaveCode, which answers for just three fields. Fields and
 * operators are bare list positions, so the caption lists, the enums and the switches must keep
 * the same order.
 */
#include "catalogue/SearchCriteria.h"

#include <compare>

#include "core/CodeIndex.h"
#include "core/PluRecord.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

namespace {

QStringList utf8(std::initializer_list<const char*> texts) {
  QStringList list;
  for (const char* text : texts) list << QString::fromUtf8(text);
  return list;
}

// The whole number of the last four digits of a code ("1234" of 7790001001234).
double shortCodeOf(const PluRecord& rec) { return Vb::Val(Vb::Right(MODULE1::CodeText(rec.Codigo), 4)); }

// A single-precision field against the typed number read at the same precision.
std::partial_ordering compareSingle(float value, double typed) { return value <=> float(typed); }
// For whole-number fields and codes; a double holds a 13-digit code exactly, so testing for
// equality works.
std::partial_ordering compareDouble(double value, double typed) { return value <=> typed; }

// Drops the time of day, so a change stored at 18:30 still equals the day picked.
QDate dayOf(double stored) { return Vb::FromOADate(stored).date(); }

// Operators of the number and date pages: 0 less (earlier), 1 equal, 2 greater (later).
bool byOperator(std::partial_ordering order, int op) {
  // An unordered result equals none of the three, so it fails under every operator.
  switch (op) {
    case 0: return order == std::partial_ordering::less;
    case 1: return order == std::partial_ordering::equivalent;
    case 2: return order == std::partial_ordering::greater;
    default: return false;
  }
}

}  // namespace

const QStringList& SearchCriteria::TextFields() {
  // Built on first use and then shared; the captions are decoded as UTF-8 because of their
  // accents.
  static const QStringList list = utf8({"Descripción Larga", "Descripción Corta", "Proveedor"});
  return list;
}

const QStringList& SearchCriteria::NumberFields() {
  // Each caption stands at the position of its NumberField value, such as "Stock" at 5. A caption
  // inserted in the middle without its enum value would make every later choice test the wrong
  // field.
  static const QStringList list =
      utf8({"Precio", "Precio 2", "Márgen de Utilidad", "Costo", "Costo 2", "Stock", "Stock Mínimo",
            "Formato de Impresión", "Departamento", "Código", "Código Máster", "Unidades por Pack",
            "Unidades por Pack por Código", "Pack", "Grupo", "Alias", "Descuento", "Unidades Vendidas",
            "Código Dorizoreda", "Código Abreviado", "Modo Stock Mín. Autom."});
  return list;
}

const QStringList& SearchCriteria::NumberOperators() {
  static const QStringList list = utf8({"Menor", "Igual", "Mayor"});
  return list;
}

const QStringList& SearchCriteria::DateFields() {
  static const QStringList list = utf8(
      {"Fecha de la última modificación de Precio", "Fecha de la última modificación de Stock",
       "Fecha de creación del Artículo", "Fecha de última venta del Artículo",
       "Fecha de última lectura de códs. esclavos"});
  return list;
}

const QStringList& SearchCriteria::DateOperators() {
  static const QStringList list = utf8({"Anterior", "Igual", "Posterior"});
  return list;
}

const QStringList& SearchCriteria::Price2Operators() {
  // The order differs from NumberOperators: here 1 is greater and 2 is equal, which is why
  // price2Matches has its own switch instead of using byOperator.
  static const QStringList list = utf8({"Menor", "Mayor", "Igual", "Diferente"});
  return list;
}

namespace {

// The Dorizoreda dairy codes carry the supplier's product code in digits 8 to 10.
bool dorizoredaMatches(const SearchCriteria& c, const PluRecord& rec) {
  // For 7790001001234 digits 8 to 10 are "001", so a typed 1 matches. The supplier must agree as
  // well, ignoring case and outer blanks, since other suppliers' codes can carry the same digits.
  return Vb::Val(Vb::Mid(MODULE1::CodeText(rec.Codigo), 8, 3)) == c.number &&
         Vb::Trim(rec.Proveedor.str()).compare(QLatin1String("Dorizoreda"), Qt::CaseInsensitive) == 0;
}

// Gives only how the field stands to the typed number; the operator is applied by the caller.
// Single-precision fields go through compareSingle, the others through compareDouble, and a new
// field must be put with the right one or equality may fail on decimals.
std::partial_ordering numberOrder(const SearchCriteria& c, const PluRecord& rec) {
  const double typed = c.number;
  switch (c.field) {
    case SearchCriteria::Precio: return compareSingle(rec.Precio, typed);
    case SearchCriteria::Precio2: return compareSingle(rec.Precio2, typed);
    case SearchCriteria::Margen: return compareSingle(rec.Margen, typed);
    case SearchCriteria::Costo: return compareSingle(rec.Costo, typed);
    case SearchCriteria::Costo2: return compareSingle(rec.Costo2, typed);
    case SearchCriteria::Stock: return compareSingle(rec.Stock, typed);
    case SearchCriteria::StockMin: return compareSingle(rec.StockMin, typed);
    case SearchCriteria::Formato: return compareDouble(rec.Formato, typed);
    case SearchCriteria::Dpto: return compareDouble(rec.Dpto, typed);
    case SearchCriteria::Codigo: return compareDouble(rec.Codigo.toDouble(), typed);
    case SearchCriteria::CodigoMaster: return compareDouble(rec.CodigoMaster.toDouble(), typed);
    case SearchCriteria::UnidPack: return compareDouble(rec.UnidPack, typed);
    case SearchCriteria::UnidPackCodigo: return compareDouble(rec.UnidPackCodigo, typed);
    case SearchCriteria::Pack: return compareSingle(rec.Pack, typed);
    case SearchCriteria::Grupo: return compareDouble(rec.Grupo.toDouble(), typed);
    case SearchCriteria::Alias: return compareDouble(rec.Alias.toDouble(), typed);
    case SearchCriteria::Descuento: return compareSingle(rec.Descuento, typed);
    case SearchCriteria::VendidasPeriodo: return compareSingle(rec.VendidasPeriodo, typed);
    case SearchCriteria::ShortCode: return compareDouble(shortCodeOf(rec), typed);
    case SearchCriteria::ModoStockMin: return compareDouble(rec.ModoStockMin, typed);
    // A field without a case here matches nothing, whatever the operator.
    default: return std::partial_ordering::unordered;
  }
}

double dateField(const PluRecord& rec, int field) {
  switch (field) {
    case SearchCriteria::PriceDate: return rec.FechaPrecio;
    case SearchCriteria::StockDate: return rec.FechaStock;
    case SearchCriteria::CreationDate: return rec.FechaCreacion;
    case SearchCriteria::LastSaleDate: return rec.FechaUltVenta;
    // Serves SlaveReadDate, which Matches refuses before it gets here.
    default: return rec.FechaLectura;
  }
}

bool dateMatches(const SearchCriteria& c, double stored) {
  // Day numbers are compared, earlier days being less: a record dated the 3rd meets operator 0
  // when the 4th is picked.
  return byOperator(dayOf(stored).toJulianDay() <=> c.date.toJulianDay(), c.op);
}

bool price2Matches(const SearchCriteria& c, const PluRecord& rec) {
  // Both prices are stored at the same precision, so they are compared directly. A second price of
  // 0 is compared as 0 and so counts as less than any positive price.
  switch (c.op) {
    case 0: return rec.Precio2 < rec.Precio;
    case 1: return rec.Precio2 > rec.Precio;
    case 2: return rec.Precio2 == rec.Precio;
    case 3: return rec.Precio2 != rec.Precio;
    default: return false;
  }
}

}  // namespace

bool SearchCriteria::MatchesText(QStringView fieldText) const {
  // The pattern is rebuilt only when the text differs from the one it was made from, so a scan
  // parses it once and a changed text is still picked up. The stars on both sides let it match
  // anywhere: "leche" becomes "*leche*". This const method writes the cache, so one object must
  // not be used by several threads at once.
  if (!textPattern_ || textPattern_->first != text)
    textPattern_.emplace(text, Vb::LikePattern(QLatin1Char('*') + Vb::Trim(text) + QLatin1Char('*')));
  return textPattern_->second.Matches(fieldText);
}

bool SearchCriteria::textMatches(const PluRecord& rec) const {
  switch (field) {
    case LongDesc: return MatchesText(rec.DescLarga.str());
    case ShortDesc: return MatchesText(rec.DescCorta.str());
    case Supplier: return MatchesText(rec.Proveedor.str());
    default: return false;
  }
}

bool SearchCriteria::Matches(const PluRecord& rec) const {
  switch (page) {
    case Page::Text: return textMatches(rec);
    case Page::Number:
      // Taken out before the general comparison because it is a yes or no test that ignores the
      // operator.
      if (field == Dorizoreda) return dorizoredaMatches(*this, rec);
      return byOperator(numberOrder(*this, rec), op);
    // The slave read date belongs to slave code records, so no article matches on it.
    case Page::Date: return field != SlaveReadDate && dateMatches(*this, dateField(rec, field));
    case Page::Price2: return price2Matches(*this, rec);
    // The offers page looks only at the print format; field and operator play no part.
    case Page::Offers: return rec.Formato == offerFormat;
  }
  return false;
}

bool SearchCriteria::MatchesSlaveCode(const PluRecord& rec) const {
  // Equality is tested here even when the dialog has less or greater chosen, unlike the same
  // fields in Matches. The date below does follow its operator.
  if (page == Page::Number && field == CodigoMaster) return rec.CodigoMaster.toDouble() == number;
  if (page == Page::Number && field == ShortCode) return shortCodeOf(rec) == number;
  if (page == Page::Date && field == SlaveReadDate) return dateMatches(*this, rec.FechaLectura);
  return false;
}
