/*
 * Appends a closed day's figures to two history databases, one for its totals and one for its
 * sales by department. Both Add functions work out the path at the time of the call, open the
 * database with the matching schema and insert one row through bound parameters. Nothing ties the
 * two rows together, so one can be stored while the other fails. An existing row is not looked for
 * either: a repeated call with the same moment adds a second one.
 */
#include "daily/HistoryDatabases.h"

#include <QVariantList>

#include "core/Database.h"
#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"

namespace HistoryDatabases {

namespace {

// Also the limit for the import in RunOnce.cpp, which names one column per amount: a 31st amount
// on a line would name a column the table lacks.
constexpr int kDepartmentColumns = 30;

// A currency column: INTEGER ten-thousandths.
QVariant column(Vb::Currency amount) { return QVariant::fromValue(qlonglong(amount.raw)); }
constexpr int kDepartmentsClosed = 26;

QString departmentColumns() {
  QStringList columns;
  for (int n = 1; n <= kDepartmentColumns; ++n) columns << QStringLiteral("D%1 INTEGER").arg(n);
  return columns.join(QStringLiteral(", "));
}

}  // namespace

// IF NOT EXISTS leaves a table already on disk as it is, so a changed column list reaches new
// databases only.
const QStringList kRegistroSchema = {QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, NFiscal INTEGER, GranTotal INTEGER, TotalTickets INTEGER, "
    "TotalTicketsFactura INTEGER, TotalFacturas INTEGER, \"DébitoFiscal\" INTEGER, IvaGeneral INTEGER, "
    "Retenciones INTEGER, Comprobantes INTEGER, Tickets INTEGER, TicketsFactura INTEGER, Facturas INTEGER, "
    "Descuentos INTEGER, Recargos INTEGER, CuentaCorrienteVenta INTEGER, CuentaCorrienteRecibido INTEGER)")};

const QStringList kDepartamentosSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, FechaStr TEXT, %1)").arg(departmentColumns())};

QString Folder() { return FS.PrinterKind[1] == 0 ? M1.DataPath : SaleRecords::SharedStoresFolder(); }
QString RegistroPath() { return Folder() + QStringLiteral("Registro Histórico.mdb"); }
QString DepartamentosPath() { return Folder() + QStringLiteral("Venta por Departamentos.mdb"); }

void AddRegistro(const DiarioRecord& day, const QDateTime& moment) {
  Database history(RegistroPath(), kRegistroSchema);
  // The INSERT names no columns, so this order must match kRegistroSchema one for one.
  // DébitoFiscal is a sum: IvaGeneral 21.00 and Retenciones 3.00 give 210000 + 30000 = 240000.
  const QVariantList values = {SaleRecords::MomentValue(moment),
                               0,
                               column(day.GranTotal),
                               column(day.TotalReceipts),
                               column(day.TotalReceiptsFactura),
                               column(day.TotalFacturas),
                               column(day.IvaGeneral + day.Retenciones),
                               column(day.IvaGeneral),
                               column(day.Retenciones),
                               day.Comprobantes,
                               day.Receipts,
                               day.ReceiptsFactura,
                               day.Facturas,
                               column(day.Descuentos),
                               column(day.Recargos),
                               column(day.CuentaCorrienteVenta),
                               column(day.CuentaCorrienteRecibido)};
  history.Exec(QStringLiteral("INSERT INTO Main VALUES (%1)").arg(QStringList(values.size(), QStringLiteral("?")).join(',')),
               values);
}

void AddDepartamentos(const DiarioRecord& day, const QDateTime& moment) {
  Database history(DepartamentosPath(), kDepartamentosSchema);
  QStringList columns = {QStringLiteral("Fecha"), QStringLiteral("FechaStr")};
  QVariantList values = {SaleRecords::MomentValue(moment), Vb::Format(moment.date(), QStringLiteral("dd/mm/yyyy"))};
  // Counts from 1 because n is both the index in DptoImporte and the number in the column's name.
  for (int n = 1; n <= kDepartmentsClosed; ++n) {
    columns << QStringLiteral("D%1").arg(n);
    values << column(day.DptoImporte[n]);
  }
  history.Exec(QStringLiteral("INSERT INTO Main (%1) VALUES (%2)")
                   .arg(columns.join(','), QStringList(values.size(), QStringLiteral("?")).join(',')),
               values);
}

}  // namespace HistoryDatabases
