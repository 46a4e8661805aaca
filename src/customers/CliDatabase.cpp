/*
 * Gives what is needed to open the customer database: its path and the statements that create its
 * tables. Each statement says IF NOT EXISTS, so running them again leaves existing tables as they
 * are, and a column added here would not reach a table already on disk.
 */
#include "customers/CliDatabase.h"

#include "core/DataFiles.h"

namespace CliDatabase {

namespace {

// Each piece brings its own leading comma, so the text fits straight after the last fixed column:
// ", Compras1 REAL DEFAULT 0" on to Compras12.
QString monthColumns() {
  QString columns;
  for (int month = 1; month <= 12; ++month) columns += QStringLiteral(", Compras%1 REAL DEFAULT 0").arg(month);
  return columns;
}

}  // namespace

const QStringList kSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Cli (Codigo INTEGER PRIMARY KEY, Nombre TEXT DEFAULT '', "
                   "Dir TEXT DEFAULT '', Localidad TEXT DEFAULT '', Tel1 TEXT DEFAULT '', CUIT TEXT DEFAULT '', "
                   "Resp INTEGER DEFAULT 0, Doc INTEGER DEFAULT 0, CP TEXT DEFAULT '', IngB TEXT DEFAULT '', "
                   "Tel2 TEXT DEFAULT '', CC INTEGER DEFAULT 0, Visitas INTEGER DEFAULT 0, UltimaVisita TEXT, "
                   "FechaAlta TEXT, Nota TEXT DEFAULT '', Remito INTEGER DEFAULT 0, Perfil TEXT DEFAULT ';', "
                   "MesCompras INTEGER DEFAULT 0%1)")
        .arg(monthColumns()),
    // The edit locks of the customer window: the station that edits a customer and since when.
    QStringLiteral("CREATE TABLE IF NOT EXISTS CliLock (Codigo INTEGER PRIMARY KEY, Station TEXT NOT NULL, "
                   "Since TEXT NOT NULL)")};

QString Path() { return MODULE1::DataFile(8); }

}  // namespace CliDatabase
