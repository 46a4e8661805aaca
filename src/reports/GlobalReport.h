#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/DiarioRecord.h"
#include "core/VbFormat.h"

// The network reports side by side: the day so far (global X, from each station's
// Diario.dbe) and the daily closes of a date (global Z, from each station's history
// databases). Station 1 is this computer (setting MiNombre), stations 2 to 11 the slaves
// (SlaveName1 to SlaveName10); each is read through its own share. The totals stand in
// the station column after the last named station, so a slave name left empty between
// others neither hides a station nor leaves it out of the totals.
namespace GlobalReport {

constexpr int kStations = 11;
constexpr int kDepartments = 24;
constexpr int kSummaryRows = 15;

// The grids as their cells: [row][column], row 0 the headings, column 0 the row labels.
using Cells = QList<QStringList>;

// [0] MiNombre as stored, [1..10] SlaveName1..10 trimmed; empty where no station is.
QStringList StationNames();
// The folder a station's files are read from: this station's own data folder for station
// 1 (a till alone has no share of its own), the share "\\N\Vendal\" of another.
QString StationFolder(int station, const QString& name);
// The station column (2 to 12) that holds the totals: the one after the last named slave.
int TotalStation(const QStringList& names);
// "3. " + the trimmed department name, for departments 1 to 24.
QStringList DepartmentLabels();
// The numeric value of a cell: its leading number, 0 for "- nc", "- fz" or an empty cell.
Vb::Currency CellValue(const QString& text);

// Marks of a station that could not be read and of a date without a close.
inline const QString kNotConnected = QStringLiteral("- nc");
inline const QString kNoClose = QStringLiteral("- fz");

// The day so far of every station: Grd1 by department (an amount and a count column per
// station, 26 columns), Grd2 the summary (one column per station, 13 columns).
class GlobalX {
 public:
  GlobalX(const QStringList& names, const QStringList& departmentLabels);

  // `days` by station 1 to 11 (index 0 to 10): the station's record, or nothing when
  // its file could not be read. Unnamed stations are not looked at.
  void Show(const QList<std::optional<DiarioRecord>>& days);

  const Cells& Grd1() const { return grd1_; }
  const Cells& Grd2() const { return grd2_; }
  int TotalCol() const { return totalCol_; }

 private:
  void showStation(int station, const std::optional<DiarioRecord>& day);
  void showTotals();

  QStringList names_;
  int totalStation_;
  int totalCol_;  // Grd1's amount total; its count total follows
  Cells grd1_;
  Cells grd2_;
};

// What one station's history database gave for a query.
struct Sums {
  enum State { NotConnected, NoClose, Read };
  State state = NotConnected;
  QList<Vb::Currency> values;  // by department 1 to 24, or by summary row 1 to 15
};

// The closes of a date at every station: Grd1 by department, Grd2 the close totals (13
// columns each), and the departments' grand total since a start date beside the totals.
class GlobalZ {
 public:
  GlobalZ(const QStringList& names, const QStringList& departmentLabels);

  // By station 1 to 11; unnamed stations are not looked at.
  void ShowCloses(const QList<Sums>& departments, const QList<Sums>& totals);
  // By station 1 to 11: a station's department sums since the start date, or nothing.
  void ShowGrandTotal(const QList<std::optional<QList<Vb::Currency>>>& sums);

  const Cells& Grd1() const { return grd1_; }
  const Cells& Grd2() const { return grd2_; }
  int TotalCol() const { return totalCol_; }
  bool HasGrandTotal() const { return totalCol_ < kStations + 1; }

 private:
  QStringList names_;
  int totalCol_;
  Cells grd1_;
  Cells grd2_;
};

// The summary rows that are counts rather than amounts (Comprobantes to Facturas).
bool IsCountRow(int row);

// Readers of one station's folder (StationFolder), for a worker thread: they raise
// VbError when the file or database cannot be read.
// Record 1 of Diario.dbe; a file without a whole record is not readable.
DiarioRecord ReadDayTotals(const QString& folder);
// Venta por Departamentos.mdb: the closes whose FechaStr is the date.
Sums ReadDepartmentCloses(const QString& folder, const QDate& date);
// Registro Histórico.mdb: the closes made on the date after its midnight.
Sums ReadCloseTotals(const QString& folder, const QDate& date);
// Venta por Departamentos.mdb: the closes from the start date's midnight to before today's.
QList<Vb::Currency> ReadDepartmentsSince(const QString& folder, const QDate& from, const QDate& today);

// The start of the grand total, setting GTotalDptosFrom (1 January 2005 by default).
QDate GrandTotalStart();
// Restarts the grand total now.
void ResetGrandTotal();

}  // namespace GlobalReport
