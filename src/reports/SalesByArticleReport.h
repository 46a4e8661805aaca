#pragma once
#include <QDate>
#include <QString>

// The sales-by-article text report: the rows of Ventas por Artículo.mdb of the days
// before today, one group per day, and the purge that starts a new period.
namespace SalesByArticleReport {

// DataPath + "Ventas por Artículo - " + the day as DateText writes it + ".txt".
QString ReportPath(const QDate& today);

// Replaces the report file of `today` from the database at `databasePath`: for each day
// in ascending order an empty line, then (for days other than today) one line per row,
// by description and then most units first. Failures are the database or file layer's
// VbError.
void Write(const QString& databasePath, const QDate& today);

// Deletes every row not of `today`, in one statement.
void PurgeEarlierDays(const QString& databasePath, const QDate& today);

}  // namespace SalesByArticleReport
