#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

struct DiarioRecord;

// The history of the daily closes: one row per close in Registro Histórico.mdb (the day's
// totals) and in Venta por Departamentos.mdb (the day's sales by department). A station
// that prints on another station's printer keeps its history in the master's folder.
// Amounts are INTEGER ten-thousandths, moments ISO 8601 text.
namespace HistoryDatabases {

// DataPath while PrinterShare is 0, MasterPath otherwise.
QString Folder();
QString RegistroPath();
QString DepartamentosPath();

// Table Main of Registro Histórico.mdb, columns by position: Fecha, NFiscal, GranTotal,
// TotalTickets, TotalTicketsFactura, TotalFacturas, DébitoFiscal, IvaGeneral, Retenciones,
// Comprobantes, Tickets, TicketsFactura, Facturas, Descuentos, Recargos,
// CuentaCorrienteVenta, CuentaCorrienteRecibido.
extern const QStringList kRegistroSchema;
// Table Main of Venta por Departamentos.mdb: Fecha, FechaStr ("dd/mm/yyyy"), D1 to D30.
extern const QStringList kDepartamentosSchema;

// One row of the day's totals, written at `moment`. Failures are the database's VbError.
void AddRegistro(const DiarioRecord& day, const QDateTime& moment);
// One row of departments 1 to 26 (D27 to D30 stay empty), written at `moment`.
void AddDepartamentos(const DiarioRecord& day, const QDateTime& moment);

}  // namespace HistoryDatabases
