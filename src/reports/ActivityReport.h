#pragma once
#include <QList>
#include <QString>
#include <array>

// The activity log (table Main of Actividades.mdb) as the activity report reads it: one
// event type per tab, and the export of the rows shown as "date | activity" lines.
namespace ActivityReport {

struct Tab {
  const char* caption;
  int type;  // the log's Tipo
};

// The tabs in order; the last one, general activity, keeps the seconds of its dates.
inline constexpr std::array<Tab, 5> kTabs = {{
    {"Ventas CC", 1},
    {"Cobrado CC", 2},
    {"Precios", 3},
    {"Mov. de Caja", 4},
    {"Activ. Gral.", 0},
}};
inline constexpr int kGeneralTab = 4;

QString LogPath();     // Actividades.mdb in DataPath
QString ExportPath();  // Actividades.txt in DataPath

// The rows of one type, in the order they were written.
QString Query(int type);

struct Row {
  QString date;  // "Ju 05/03/26 14:07.33"
  QString activity;
};

// One export line: the date cut to 20 characters on the general tab and to 17 (no
// seconds) on the others, " | ", the activity as it stands.
QString ExportLine(const Row& row, bool generalTab);
// Replaces the export file with one line per row (an empty file for no rows). A file
// that cannot be written is the file layer's VbError.
void Export(const QList<Row>& rows, bool generalTab);

}  // namespace ActivityReport
