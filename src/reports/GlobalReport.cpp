/*
 * Builds the cells of the two network reports and reads the station files behind them. Each reader
 * takes one folder and returns a day record or sums, which GlobalX and GlobalZ turn into text, a
 * column or a pair of columns per station. The totals are added up from that text, so the station
 * cells must be filled before the totals. The row order of kSummaryLabels is shared by daySummary,
 * IsCountRow and the field positions in ReadCloseTotals, and has to change in all of them
 * together.
 */
#include "reports/GlobalReport.h"

#include <QFile>
#include <QSqlRecord>
#include <functional>

#include "core/Amounts.h"
#include "core/CalendarNames.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "reports/StationShare.h"

using Amounts::ChargedText;
using Vb::Currency;

namespace GlobalReport {
namespace {

constexpr int kSlaves = kStations - 1;
// Column 0 has the labels and the eleven stations take columns 1 to 22 in pairs; the totals stand
// at 23 and 24 at the furthest.
constexpr int kXDepartmentCols = 26;
constexpr int kGridCols = kStations + 2;  // labels, eleven stations, one more for the totals
const QDate kDefaultStart(2005, 1, 1);

const QStringList kSummaryLabels = {
    QStringLiteral("Gran Total"),      QStringLiteral("Total Tickets"),   QStringLiteral("Total Tickets-Factura"),
    QStringLiteral("Total Facturas"),  QStringLiteral("Débito Fiscal"),   QStringLiteral("Iva General"),
    QStringLiteral("Retenciones"),     QStringLiteral("Comprobantes"),    QStringLiteral("Tickets"),
    QStringLiteral("Tickets-Factura"), QStringLiteral("Facturas"),        QStringLiteral("Descuentos"),
    QStringLiteral("Recargos"),        QStringLiteral("C.C. Ventas"),     QStringLiteral("C.C. Recibido")};

QString number(Currency value) { return Vb::CStr(value.toDouble()); }
// Currency counts in ten-thousandths, so a count of 3 becomes raw 30000 and can be added and
// printed like an amount.
Currency count(qint64 value) { return Currency::fromRaw(value * 10000); }

Cells emptyCells(int rows, int cols) { return Cells(rows, QStringList(cols)); }

void label(Cells& grid, const QStringList& labels) {
  // Row 0 is the heading, so label r - 1 goes to row r; the loop ends at the shorter of the grid
  // and the list.
  for (int r = 1; r < grid.size() && r - 1 < labels.size(); ++r) grid[r][0] = labels[r - 1];
}

void fillColumn(Cells& grid, int col, const QString& text) {
  for (int r = 1; r < grid.size(); ++r) grid[r][col] = text;
}

// Adds what the cells show, so blanks and the marks "- nc" and "- fz" count 0. A step of 2 keeps
// to the amounts or to the counts where the two alternate.
Currency sumOf(const Cells& grid, int row, int firstCol, int lastCol, int step = 1) {
  Currency sum;
  for (int c = firstCol; c <= lastCol; c += step) sum = sum + CellValue(grid[row][c]);
  return sum;
}

// The summary rows of a station's day, as the global X shows them. The VAT is the one its
// receipts were charged, rate by rate, as the daily report and the history keep it: the
// gross total at the general rate would count VAT never charged on a reduced-rate line.
QStringList daySummary(const DiarioRecord& d) {
  // The entries follow kSummaryLabels one for one. The fifth is the sum of the two after it, and
  // the eighth to eleventh are plain counts, the rows IsCountRow names.
  return {ChargedText(d.GranTotal),
          ChargedText(d.TotalReceipts),
          ChargedText(d.TotalReceiptsFactura),
          ChargedText(d.TotalFacturas),
          ChargedText(d.IvaGeneral + d.Retenciones),
          ChargedText(d.IvaGeneral),
          ChargedText(d.Retenciones),
          QString::number(d.Comprobantes),
          QString::number(d.Receipts),
          QString::number(d.ReceiptsFactura),
          QString::number(d.Facturas),
          ChargedText(d.Descuentos),
          ChargedText(d.Recargos),
          ChargedText(d.CuentaCorrienteVenta),
          ChargedText(d.CuentaCorrienteRecibido)};
}

// The fields D1 to D24 hold raw Currency values, so they are added without conversion. Without
// rows the result is 24 zeros, not an empty list.
QList<Currency> departmentSums(const QList<QSqlRecord>& rows) {
  QList<Currency> sums(kDepartments);
  for (const QSqlRecord& row : rows)
    for (int n = 1; n <= kDepartments; ++n)
      sums[n - 1] = sums[n - 1] + Currency::fromRaw(row.value(QStringLiteral("D%1").arg(n)).toLongLong());
  return sums;
}

// Keeps a date without a close apart from one whose closes add up to 0: the first shows "- fz",
// the second an amount.
Sums sumsOf(const QList<QSqlRecord>& rows, const std::function<QList<Currency>(const QList<QSqlRecord>&)>& add) {
  if (rows.isEmpty()) return {Sums::NoClose, {}};
  return {Sums::Read, add(rows)};
}

// Another station's month abbreviation, as the default "01/Ene/2005" spells it.
QDate dateWithMonthName(const QString& text) {
  // Eleven characters are the length of "01/Ene/2005", so a time after the date is cut off before
  // the split.
  const QStringList parts = text.left(11).split(QLatin1Char('/'));
  if (parts.size() != 3) return {};
  // Only the first three letters of the month are compared, ignoring case. A day or year that is
  // not a number becomes 0, which gives an invalid date the caller can reject.
  for (int m = 1; m <= 12; ++m)
    if (CalendarNames::MonthName(m).left(3).compare(parts[1], Qt::CaseInsensitive) == 0)
      return QDate(parts[2].toInt(), m, parts[0].toInt());
  return {};
}

}  // namespace

QStringList StationNames() {
  QStringList names = {MODULE1::GetSett(QStringLiteral("MiNombre"), QString())};
  for (int k = 1; k <= kSlaves; ++k)
    names << Vb::Trim(MODULE1::GetSett(QStringLiteral("SlaveName%1").arg(k), QString()));
  return names;
}

QString StationFolder(int station, const QString& name) {
  return station == 1 ? M1.DataPath : StationShare::Path(name, QString());
}

// With SlaveName1 and SlaveName3 set and SlaveName2 empty, last ends at 3 and the result is 5:
// stations 1 to 4 keep their columns, the third without a name. Without slaves the result is 2,
// next to this station.
int TotalStation(const QStringList& names) {
  int last = 0;
  for (int k = 1; k <= kSlaves; ++k)
    if (!names.value(k).isEmpty()) last = k;
  return last + 2;
}

QStringList DepartmentLabels() {
  QStringList labels;
  for (int n = 1; n <= kDepartments; ++n)
    labels << QString::number(n) + QStringLiteral(". ") + Vb::Trim(M1.Dptos[n].Descripcion.str());
  return labels;
}

Currency CellValue(const QString& text) {
  Currency value;
  try {
    value = Currency::fromDouble(Vb::Val(text));
  } catch (const VbError&) {
    // a number beyond any amount counts nothing
  }
  return value;
}

bool IsCountRow(int row) { return row >= 8 && row <= 11; }

// ---- Global X ---------------------------------------------------------------------------

GlobalX::GlobalX(const QStringList& names, const QStringList& departmentLabels)
    : names_(names),
      totalStation_(TotalStation(names)),
      totalCol_(2 * totalStation_ - 1),
      grd1_(emptyCells(kDepartments + 1, kXDepartmentCols)),
      grd2_(emptyCells(kSummaryRows + 1, kGridCols)) {
  // Members are initialised in the order of their declaration, so totalStation_ must stay declared
  // before totalCol_, which is computed from it: 5 gives 2 * 5 - 1 = 9.
  grd1_[0][1] = names_.value(0);
  grd1_[0][2] = QStringLiteral("Q");
  grd2_[0][1] = names_.value(0);
  // Slave k is station k + 1, so in Grd1 its amount is in column 2k + 1 and its count in 2k + 2:
  // slave 3 has columns 7 and 8.
  for (int k = 1; k <= kSlaves; ++k) {
    const QString name = names_.value(k);
    grd1_[0][2 * k + 1] = name;
    grd1_[0][2 * k + 2] = name.isEmpty() ? QString() : QStringLiteral("Q");
    grd2_[0][k + 1] = name;
  }
  if (totalCol_ <= 2 * kStations) {
    grd1_[0][totalCol_] = QStringLiteral("TOTAL");
    grd1_[0][totalCol_ + 1] = QStringLiteral("QT");
  }
  if (totalStation_ <= kStations) grd2_[0][totalStation_] = QStringLiteral("TOTAL");
  label(grd1_, departmentLabels);
  label(grd2_, kSummaryLabels);
}

// The totals come last because they read the station cells, and because an unnamed station may
// have just put "- nc" in the summary's total column, which showTotals then overwrites.
void GlobalX::Show(const QList<std::optional<DiarioRecord>>& days) {
  for (int station = 1; station <= kStations; ++station) showStation(station, days.value(station - 1));
  showTotals();
}

void GlobalX::showStation(int station, const std::optional<DiarioRecord>& day) {
  const int c = 2 * station - 1;
  // Grd1 is left alone for an unnamed station, whose pair of columns may be the one that holds the
  // totals.
  if (names_.value(station - 1).isEmpty()) {
    fillColumn(grd2_, station, kNotConnected);
    return;
  }
  if (!day) {
    fillColumn(grd1_, c, kNotConnected);
    fillColumn(grd1_, c + 1, QStringLiteral("0"));
    fillColumn(grd2_, station, kNotConnected);
    return;
  }
  for (int n = 1; n <= kDepartments; ++n) {
    grd1_[n][c] = ChargedText(day->DptoImporte[n]);
    grd1_[n][c + 1] = QString::number(day->DptoUnid[n]);
  }
  const QStringList summary = daySummary(*day);
  for (int r = 1; r <= kSummaryRows; ++r) grd2_[r][station] = summary[r - 1];
}

void GlobalX::showTotals() {
  for (int n = 1; n <= kDepartments; ++n) {
    // With totalCol_ 9 the amounts are in columns 1, 3, 5 and 7 and the counts in 2, 4, 6 and 8;
    // the sums go to columns 9 and 10.
    grd1_[n][totalCol_] = ChargedText(sumOf(grd1_, n, 1, totalCol_ - 2, 2));
    grd1_[n][totalCol_ + 1] = number(sumOf(grd1_, n, 2, totalCol_ - 1, 2));
  }
  for (int r = 1; r <= kSummaryRows; ++r) grd2_[r][totalStation_] = number(sumOf(grd2_, r, 1, totalStation_ - 1));
}

// ---- Global Z ---------------------------------------------------------------------------

GlobalZ::GlobalZ(const QStringList& names, const QStringList& departmentLabels)
    : names_(names),
      totalCol_(TotalStation(names)),
      grd1_(emptyCells(kDepartments + 1, kGridCols)),
      grd2_(emptyCells(kSummaryRows + 1, kGridCols)) {
  for (Cells* grid : {&grd1_, &grd2_}) {
    for (int station = 1; station <= kStations; ++station) (*grid)[0][station] = names_.value(station - 1);
    // The grand total needs column totalCol_ + 1. With the last slave named totalCol_ is 12, the
    // final column of the 13, and writing beside it would run off the row.
    if (HasGrandTotal()) {
      (*grid)[0][totalCol_] = QStringLiteral("TOTAL");
      (*grid)[0][totalCol_ + 1] = QStringLiteral("G.TOTAL");
    }
  }
  label(grd1_, departmentLabels);
  label(grd2_, kSummaryLabels);
}

void GlobalZ::ShowCloses(const QList<Sums>& departments, const QList<Sums>& totals) {
  for (int station = 1; station < totalCol_; ++station) {
    // The column of an unnamed station stays blank and so adds nothing to the totals.
    if (names_.value(station - 1).isEmpty()) continue;
    const Sums byDepartment = departments.value(station - 1);
    for (int n = 1; n <= kDepartments; ++n)
      grd1_[n][station] = byDepartment.state == Sums::NotConnected ? kNotConnected
                          : byDepartment.state == Sums::NoClose    ? kNoClose
                                                                   : ChargedText(byDepartment.values.value(n - 1));
    const Sums closes = totals.value(station - 1);
    for (int r = 1; r <= kSummaryRows; ++r) {
      // value() gives 0 past the end of the list, so the empty list of a station without data can
      // be looked up before its state is tested.
      const Currency value = closes.values.value(r - 1);
      grd2_[r][station] = closes.state == Sums::NotConnected ? kNotConnected
                          : closes.state == Sums::NoClose    ? kNoClose
                          : IsCountRow(r)                    ? number(value)
                                                             : ChargedText(value);
    }
  }
  // Runs after all stations are filled, and column totalCol_ + 1 is not touched, so the grand
  // total outlasts a change of date.
  for (int n = 1; n <= kDepartments; ++n) grd1_[n][totalCol_] = ChargedText(sumOf(grd1_, n, 1, totalCol_ - 1));
  for (int r = 1; r <= kSummaryRows; ++r) {
    const Currency sum = sumOf(grd2_, r, 1, totalCol_ - 1);
    grd2_[r][totalCol_] = IsCountRow(r) ? number(sum) : ChargedText(sum);
  }
}

void GlobalZ::ShowGrandTotal(const QList<std::optional<QList<Currency>>>& sums) {
  if (!HasGrandTotal()) return;
  for (int n = 1; n <= kDepartments; ++n) {
    Currency total;
    // A station that could not be read adds nothing, so the total then covers only the stations
    // that answered.
    for (const std::optional<QList<Currency>>& station : sums)
      if (station) total = total + station->value(n - 1);
    grd1_[n][totalCol_ + 1] = ChargedText(total);
  }
}

// ---- Readers ----------------------------------------------------------------------------

DiarioRecord ReadDayTotals(const QString& folder) {
  QFile file(PathMapper::ToLocal(folder + QStringLiteral("Diario.dbe")));
  // The error number tells a file that exists but cannot be opened (75) from one that is missing
  // (53); a record cut short raises 62 below.
  if (!file.open(QIODevice::ReadOnly)) RaiseError(file.exists() ? 75 : 53);
  const QByteArray record = file.read(DiarioRecord::kLength);
  if (record.size() < DiarioRecord::kLength) RaiseError(62);
  return DiarioRecord::FromBytes(record);
}

// FechaStr is compared as text, so the format must match the stored one exactly. Several closes on
// the same date are added together.
Sums ReadDepartmentCloses(const QString& folder, const QDate& date) {
  const QList<QSqlRecord> rows =
      Database::SelectReadOnly(folder + QStringLiteral("Venta por Departamentos.mdb"),
                               QStringLiteral("SELECT * FROM Main WHERE FechaStr = ?"),
                               {Vb::Format(date, QStringLiteral("dd/mm/yyyy"))});
  return sumsOf(rows, departmentSums);
}

// Selects by the moment of the close, between the midnights at either end of the date, both
// excluded. Several closes in that span are added together.
Sums ReadCloseTotals(const QString& folder, const QDate& date) {
  const QList<QSqlRecord> rows = Database::SelectReadOnly(
      folder + QStringLiteral("Registro Histórico.mdb"),
      QStringLiteral("SELECT * FROM Main WHERE Fecha > ? AND Fecha < ?"),
      {SaleRecords::MomentValue(date.startOfDay()), SaleRecords::MomentValue(date.addDays(1).startOfDay())});
  return sumsOf(rows, [](const QList<QSqlRecord>& closes) {
    QList<Currency> sums(kSummaryRows);
    for (const QSqlRecord& close : closes)
      for (int r = 1; r <= kSummaryRows; ++r) {
        // Fields are taken by position: row 1 reads field 2 and row 15 field 16. A change in the
        // column order of Main would move the sums to the wrong rows.
        const qint64 stored = close.value(r + 1).toLongLong();  // a null field counts 0
        sums[r - 1] = sums[r - 1] + (IsCountRow(r) ? count(stored) : Currency::fromRaw(stored));
      }
    return sums;
  });
}

// Today's closes are left out. From 1 March, read on 10 March, the closes of 1 to 9 March are
// added; when the start is today the range is empty and each department gets 0.
QList<Currency> ReadDepartmentsSince(const QString& folder, const QDate& from, const QDate& today) {
  return departmentSums(Database::SelectReadOnly(
      folder + QStringLiteral("Venta por Departamentos.mdb"),
      QStringLiteral("SELECT * FROM Main WHERE Fecha > ? AND Fecha < ?"),
      {SaleRecords::MomentValue(from.startOfDay()), SaleRecords::MomentValue(today.startOfDay())}));
}

QDate GrandTotalStart() {
  const QString text = Vb::Trim(MODULE1::GetSett(QStringLiteral("GTotalDptosFrom"), QStringLiteral("01/Ene/2005")));
  // The format ResetGrandTotal writes is tried first, then a date alone, then a month abbreviation
  // such as "01/Ene/2005"; if none fits, kDefaultStart is used. The time is dropped, so the total
  // counts from the midnight of the start date.
  QDate start = QDateTime::fromString(text, QStringLiteral("dd/MM/yyyy HH:mm:ss")).date();
  if (!start.isValid()) start = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
  if (!start.isValid()) start = dateWithMonthName(text);
  return start.isValid() ? start : kDefaultStart;
}

void ResetGrandTotal() {
  // In this format mm is the month and nn the minutes, while GrandTotalStart reads the text back
  // with Qt's MM and mm; the two patterns have to stay in step.
  MODULE1::SaveSett(QStringLiteral("GTotalDptosFrom"), Vb::Format(Clock::Now(), QStringLiteral("dd/mm/yyyy hh:nn:ss")));
}

}  // namespace GlobalReport
