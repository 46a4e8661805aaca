#pragma once
#include <QList>
#include <QSqlRecord>
#include <QStringList>

// What the sale records hold, as their readers see them.
namespace SaleRecordRows {

// The activities of the activity log in the order written (column Actividad).
QStringList Activities();
// The rows of the document archive Comprobantes.mdb in the data folder, oldest first.
QList<QSqlRecord> Archive();

}  // namespace SaleRecordRows
