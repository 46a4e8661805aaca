#pragma once
#include <QString>
#include <QStringList>

// The identified customers, Cli.mdb (data file 8): table Cli, one row per customer.
// Codigo, Nombre, Dir, Localidad and Tel1 stand first, in that order, for the lists that
// read them by position; the other columns are read and written by name. Purchases by
// month are Compras1 (January) to Compras12 in money units; Perfil starts as ";".
// Table CliLock holds the edit locks of the customer window (see CustomerStore).
namespace CliDatabase {

extern const QStringList kSchema;

// The database of this station: the master's on a slave that shares it.
QString Path();

}  // namespace CliDatabase
