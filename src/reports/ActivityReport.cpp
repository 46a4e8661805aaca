/*
 * Supplies the activity report with its log path and query, and writes the rows it is given to a
 * text file.
 */
#include "reports/ActivityReport.h"

#include "core/Module1State.h"
#include "core/TextFile.h"

namespace ActivityReport {

QString LogPath() { return M1.DataPath + QStringLiteral("Actividades.mdb"); }
QString ExportPath() { return M1.DataPath + QStringLiteral("Actividades.txt"); }

QString Query(int type) { return QStringLiteral("Select Main.* from Main where Main.Tipo=") + QString::number(type); }

QString ExportLine(const Row& row, bool generalTab) {
  // In "Ju 05/03/26 14:07.33" the first 17 characters end after the minutes, and all 20 include
  // the seconds.
  return row.date.left(generalTab ? 20 : 17) + QStringLiteral(" | ") + row.activity;
}

void Export(const QList<Row>& rows, bool generalTab) {
  TextFile::TextWriter file(ExportPath(), TextFile::TextWriter::Output);
  for (const Row& row : rows) file.Print(ExportLine(row, generalTab));
}

}  // namespace ActivityReport
