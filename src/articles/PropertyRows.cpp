/*
 * Turns one article record into label and value pairs, with the values already formatted as text.
 * CommonRows builds the rows that need nothing but the record and the sold-today flag; Rows works
 * out that flag, adds the rows that depend on the category text and the department table, and
 * sorts the result. The money format and the department names come from the shared M1, so it must
 * be loaded before rows are built.
 */
#include "articles/PropertyRows.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

#include "articles/WholeRecordFields.h"
#include "core/CodeIndex.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

using WholeRecordFields::SingleText;
using WholeRecordFields::SingleValue;

namespace PropertyRows {
namespace {

constexpr int kCategoryNameLength = 43;

// SingleValue gives the decimal the float stands for, so the format rounds 12345.67 and not
// 12345.669921875.
QString money(float value) { return Vb::Format(SingleValue(value), M1.MoneyFormat); }
QString code(Vb::Currency value) { return MODULE1::CodeText(value); }
QString date(double value) { return MODULE1::DateText(Vb::FromOADate(value)); }
// The variation is stored in tenths: 125 gives 12.5. Dividing by the integer 10 would lose the
// fraction.
QString tenths(int16_t value) { return Vb::CStr(value / 10.0); }

// A guide whose letters name no category shows no category.
QString categoryName(const PluRecord& rec, const QString& categories) {
  // The comma belongs to the search key: a guide "AB" looks for "AB,".
  const QString letters = Vb::Trim(rec.Guia.str()).left(2) + u',';
  const qsizetype at = categories.indexOf(letters, 0, Qt::CaseInsensitive);
  // The 3 skips the two letters and the comma; the name is then cut at its fixed length and its
  // padding trimmed. A shorter or longer name field in the file would need kCategoryNameLength
  // changed with it.
  return at < 0 ? QString() : Vb::Trim(categories.mid(at + 3, kCategoryNameLength));
}

// Departments are numbered 1 to 30; any other number shows no name.
QString department(int16_t number) {
  // The range is checked before the table is indexed, since the number comes straight from the
  // record.
  if (number < 1 || number > DepartmentTable::kCount) return {};
  return M1.Dptos[number].Descripcion.str();
}

}  // namespace

// The count of units sold today belongs to the day of the last sale, so the caller has to say
// whether that day is today; otherwise the row shows 0 whatever the record holds.
Sheet CommonRows(const PluRecord& rec, bool soldToday) {
  return {
      {QStringLiteral("Descripción Larga"), Vb::Trim(rec.DescLarga)},
      {QStringLiteral("Descripción Corta"), Vb::Trim(rec.DescCorta)},
      {QStringLiteral("Precio"), money(rec.Precio)},
      {QStringLiteral("Código"), code(rec.Codigo)},
      {QStringLiteral("Unidades por Pack"), QString::number(rec.UnidPack)},
      {QStringLiteral("Margen de Utilidad"), Vb::Format(SingleValue(rec.Margen), QStringLiteral("0.00"))},
      {QStringLiteral("Costo"), money(rec.Costo)},
      {QStringLiteral("Precio Modificado"), rec.PrecioModif ? QStringLiteral("Sí") : QStringLiteral("No")},
      {QStringLiteral("Precio Modificado el:"), date(rec.FechaPrecio)},
      {QStringLiteral("Formato de Impresión"), QString::number(rec.Formato)},
      {QStringLiteral("Código Máster"), code(rec.CodigoMaster)},
      {QStringLiteral("Stock en existencia"), SingleText(rec.Stock)},
      {QStringLiteral("Stock Mínimo"), SingleText(rec.StockMin)},
      {QStringLiteral("Costo 2"), money(rec.Costo2)},
      {QStringLiteral("Precio 2"), money(rec.Precio2)},
      {QStringLiteral("Stock modificado el:"), date(rec.FechaStock)},
      {QStringLiteral("Pack"), SingleText(rec.Pack)},
      {QStringLiteral("Unidades por Pack por Código"), QString::number(rec.UnidPackCodigo)},
      {QStringLiteral("Código Alias"), code(rec.Alias)},
      {QStringLiteral("Perteneciente a Grupo"), code(rec.Grupo)},
      {QStringLiteral("Fecha de Creación"), date(rec.FechaCreacion)},
      {QStringLiteral("Vendido por última vez el:"), date(rec.FechaUltVenta)},
      {QStringLiteral("Proveedor"), Vb::Trim(rec.Proveedor)},
      {QStringLiteral("Descuento"), SingleText(rec.Descuento) + u'%'},
      {QStringLiteral("Unidades vendidas"), SingleText(rec.Vendidas)},
      {QStringLiteral("Unidades vendidas hoy"), soldToday ? QString::number(rec.VendidasHoy) : QStringLiteral("0")},
      {QStringLiteral("Unidades por Pack (Stock)"), QString::number(rec.UnidPackStock)},
      {QStringLiteral("Grupo"), code(rec.Grupo)},
      {QStringLiteral("Costo Pedido"), SingleText(rec.CostoPedido)},
  };
}

void SortByLabel(Sheet& rows) {
  // Plain character order would put "Código" after "Costo", because "ó" has a higher code than
  // "o"; the Spanish collator compares the base letters first and puts it before.
  QCollator spanish{QLocale(QLocale::Spanish)};
  // The stable sort keeps rows whose labels compare equal in the order they were added.
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const auto& a, const auto& b) { return spanish.compare(a.first, b.first) < 0; });
}

Sheet Rows(const PluRecord& rec, const QString& categories, const QDate& today) {
  Sheet rows = CommonRows(rec, Vb::FromOADate(rec.FechaUltVenta).date() == today);
  rows += {
      {QStringLiteral("Rubro"), categoryName(rec, categories)},
      {QStringLiteral("Departamento"), department(rec.Dpto)},
      {QStringLiteral("Variación de Costo (%)"), tenths(rec.VariacionCosto)},
      {QStringLiteral("Variación de Precio (%)"), tenths(rec.VariacionPrecio)},
  };
  // Sorting comes after the four rows are added, or they would stay at the end of the sheet.
  SortByLabel(rows);
  return rows;
}

}  // namespace PropertyRows
