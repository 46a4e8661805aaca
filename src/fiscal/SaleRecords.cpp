/*
 * Names, lays out and fills the stores that issued documents leave behind: the audit tape, the
 * day's sales, the document archive and the receipt-invoices. The path functions pick the till's
 * own folder or the master's from the station mode and printer kind. The row builders turn amounts
 * and dates into the text the tables hold, and the writers insert them through a Database given
 * the matching schema. Column order is shared between a row builder and its INSERT, so the two
 * must change together.
 */
#include "fiscal/SaleRecords.h"

#include <QDateTime>
#include <QSqlRecord>

#include "core/Amounts.h"
#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "platform/Clock.h"

namespace SaleRecords {

namespace {
// Writes the same shape as MomentValue, in local time, so defaulted and explicit moments compare
// as text. It must stay defined above the schemas that insert it: globals of one source file are
// initialised in order, and a schema built earlier would get an empty text.
const QString kNowDefault = QStringLiteral("DEFAULT (strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime'))");
}  // namespace

double ArchiveAmount(double amount) { return Amounts::ToCent(Vb::Currency::fromDouble(amount)).toDouble(); }

const QStringList kActividadesSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, Actividad TEXT, Tipo INTEGER)")};

QString ActivityMark() {
  return ActivityMark(MODULE1::GetSett(QStringLiteral("LastCajeroDeud"), QStringLiteral("??")));
}

// Only a one-character code is padded, so marks of one- and two-character codes line up: "a" at
// sales point 1 gives "PV1-a" and two blanks. Longer codes go in whole.
QString ActivityMark(QString cashier) {
  if (cashier.size() == 1) cashier += QLatin1Char(' ');
  return QStringLiteral("PV") + QString::number(M1.SalesPointNo) + QLatin1Char('-') + cashier + QLatin1Char(' ');
}

QString ActivityText(const QString& activity) { return ActivityText(activity, ActivityMark()); }

// The cut falls on the end of the text, so the mark survives: "PV1-ab " takes 7 of the 56
// characters and leaves 49.
QString ActivityText(const QString& activity, const QString& mark) { return (mark + activity).left(kActivityWidth); }

// The date in the name starts a new log each day, and year-first names sort by day.
QString MovementLogPath() {
  return (M1.StationMode == 2 ? M1.MasterPath : M1.DataPath) +
         QStringLiteral("Copias de Seguridad\\Movimientos en Cta.Cte\\") +
         Vb::Format(Clock::Today(), QStringLiteral("yyyy-mm-dd")) + QStringLiteral(".txt");
}

// AUTOINCREMENT keeps SQLite from giving a deleted row's Serial to a later one, so a Serial noted
// in CierreArchivado cannot come to mean another document.
const QStringList kComprobantesSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Serial INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, Detalle TEXT, "
                   "Cli TEXT, Importe REAL, Data BLOB)"),
    QStringLiteral("CREATE TABLE IF NOT EXISTS CierreArchivado (Clave TEXT PRIMARY KEY, Serial INTEGER)")};

// A cast skips the blanks before an old row's text, and reads a number as itself.
const QString kArchiveAmountValue = QStringLiteral("CAST(Importe AS REAL)");

const QStringList kCintaTestigoSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Linea TEXT, Indice INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "Fecha TEXT %1)")
        .arg(kNowDefault),
    QStringLiteral("CREATE TABLE IF NOT EXISTS ListaDocs (Fecha TEXT, Numero INTEGER, Importe REAL, Cajero TEXT, "
                   "Cliente TEXT, Condicion TEXT)")};

namespace {

// The start of the widest run of blanks that can lose one (a run between two words keeps
// one blank; the leading run may go), or -1.
qsizetype widestNarrowableRun(const QString& line) {
  // Starting bestSpare at 0 leaves out runs with nothing to give, such as a single blank between
  // words. The strict comparison further down makes the first of equal runs win.
  qsizetype best = -1;
  qsizetype bestSpare = 0;
  for (qsizetype at = 0; at < line.size();) {
    if (line[at] != u' ') {
      ++at;
      continue;
    }
    qsizetype end = at;
    while (end < line.size() && line[end] == u' ') ++end;
    // Four blanks at the line's start can all go, spare 4; four between words must leave one,
    // spare 3.
    const qsizetype spare = end - at - (at == 0 ? 0 : 1);
    if (spare > bestSpare) {
      best = at;
      bestSpare = spare;
    }
    at = end;
  }
  return best;
}

}  // namespace

// Lines that already fit come back unchanged. The steps run from least to most harmful, and each
// starts only while the line is still too long.
QString TapeLine(const QString& printed) {
  QString line = printed;
  while (line.size() > kTapeLineWidth && line.endsWith(u' ')) line.chop(1);
  // One blank goes per pass and the widest run is sought again, so wide runs wear down evenly:
  // spares of 3 and 1 become 2 and 1, then 1 and 1, before the narrower run loses anything.
  while (line.size() > kTapeLineWidth) {
    const qsizetype run = widestNarrowableRun(line);
    if (run < 0) break;
    line.remove(run, 1);
  }
  const qsizetype excess = line.size() - kTapeLineWidth;
  const qsizetype lastBlank = line.lastIndexOf(u' ');
  // Takes the excess from just before the last blank. With 50 characters and the last blank at 40,
  // characters 35 to 39 go, and the amount after the blank stays whole. Without enough text before
  // it, the final cut shortens the end instead.
  if (excess > 0 && lastBlank >= excess) line.remove(lastBlank - excess, excess);
  return line.left(kTapeLineWidth);
}

// Fecha is passed explicitly so that the column's default, the time of insertion, does not replace
// the document's own moment.
void AppendTapeLine(Database& tape, const QString& printed, const QDateTime& moment) {
  tape.Append(QStringLiteral("INSERT INTO Main (Linea, Fecha) VALUES (?, ?)"), {TapeLine(printed), MomentValue(moment)});
}

const QStringList kDiarioSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Id INTEGER PRIMARY KEY AUTOINCREMENT, Fecha TEXT, Ventas REAL, "
                   "Q INTEGER)")};

const QStringList kComprobantesABSchema = {
    QStringLiteral("CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, PV TEXT, Nro TEXT, Cli INTEGER, Nombre TEXT, "
                   "CUIT REAL, IVA TEXT, Neto TEXT, \"Iva RI\" TEXT, \"Iva NI\" TEXT, Importe TEXT, "
                   "Serial INTEGER PRIMARY KEY AUTOINCREMENT, Date TEXT %1)")
        .arg(kNowDefault)};

QString SharedStoresFolder() { return M1.StationMode == 2 ? M1.MasterPath : M1.DataPath; }

// The tape tests for a kind below 1, the two stores after it for exactly 0. On a slave with a
// negative kind the tape therefore stays in DataPath while the others go to the master's folder.
QString CintaTestigoPath() {
  return (FS.PrinterKind[1] < 1 ? M1.DataPath : SharedStoresFolder()) + QStringLiteral("Cinta Testigo.mdb");
}

QString DiarioMdbPath() {
  return (FS.PrinterKind[1] == 0 ? M1.DataPath : SharedStoresFolder()) + QStringLiteral("Diario.mdb");
}

QString ComprobantesPath() {
  return (FS.PrinterKind[1] == 0 ? M1.DataPath : SharedStoresFolder()) + QStringLiteral("Comprobantes.mdb");
}

QString ComprobantesABPath() { return MODULE1::DataFile2(12); }

QString BoundOr(const DataControl& connection, const QString& path) {
  return connection.DatabaseName.isEmpty() ? path : connection.DatabaseName;
}

// AddToDaySales finds its row by comparing this text for equality, so a change of format would
// open second rows for days already stored.
QString DateValue(const QDate& day) { return day.toString(Qt::ISODate); }

QString MomentValue(const QDateTime& moment) { return moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }

QString RegisterVatClass(int16_t vatCondition) {
  static const char* const kClasses[] = {" I", "NI", "NR", "EX", "CF", "CF"};
  // The range test must come before the lookup, since the condition is used directly as an index.
  return vatCondition >= 0 && vatCondition <= 5 ? QString::fromLatin1(kClasses[vatCondition]) : QString();
}

// The values stand in the column order of StoreInvoiceRow's INSERT. The surcharge is null, not
// "0.00", for conditions 0 and 2, so a column without meaning differs from a surcharge of zero.
QVariantList InvoiceRow(const QDate& day, int32_t number, const InvoiceBuyer& buyer, const Amounts::ReceiptVat& vat,
                        Vb::Currency surcharge, double total) {
  static const char* const kVatCodes[] = {"RI", "NI", "NR"};
  if (buyer.vatCondition < 0 || buyer.vatCondition > 2) return {};
  const auto cents = [](Vb::Currency amount) { return Vb::Format(amount, QStringLiteral("0.00")); };
  // Rounded once, to the cent: a first rounding to the fourth decimal would carry a
  // 55.40496 up to 55.41.
  return {MODULE1::DateTextShort(day), Vb::Format(M1.SalesPointNo, QStringLiteral("0000")),
          Vb::Format(number, QStringLiteral("00000000")), buyer.code, buyer.name, buyer.cuit,
          QString::fromLatin1(kVatCodes[buyer.vatCondition]), cents(vat.Net()), cents(vat.Vat()),
          buyer.vatCondition == 1 ? QVariant(cents(surcharge)) : QVariant(), Vb::Format(total, QStringLiteral("0.00"))};
}

// Expects all eleven values; the empty list InvoiceRow gives for other buyers is not screened
// here. Serial and Date fill themselves.
void StoreInvoiceRow(const QString& databasePath, const QVariantList& row) {
  Database store(databasePath, kComprobantesABSchema);
  store.Exec(QStringLiteral("INSERT INTO Main (Fecha, PV, Nro, Cli, Nombre, CUIT, IVA, Neto, \"Iva RI\", \"Iva NI\", "
                            "Importe) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             row);
}

void AddToDaySales(const QString& databasePath, Vb::Currency amount, const QDate& day) {
  Database sales(databasePath, kDiarioSchema);
  const QString date = DateValue(day);
  // Should a day have several rows, the lowest Id is taken each time, so its additions gather in
  // one row.
  const QList<QSqlRecord> rows =
      sales.Select(QStringLiteral("SELECT Id, Ventas, Q FROM Main WHERE Fecha = ? ORDER BY Id LIMIT 1"), {date});
  if (rows.isEmpty()) {
    sales.Exec(QStringLiteral("INSERT INTO Main (Fecha, Ventas, Q) VALUES (?, ?, 1)"), {date, amount.toDouble()});
    return;
  }
  // The day's sum is kept exact to the cent however many documents it collects.
  const Vb::Currency sum = Vb::Currency::fromDouble(rows[0].value(1).toDouble()) + amount;
  // Q counts documents, not their sign: a negative amount lowers Ventas but still adds one to Q.
  sales.Exec(QStringLiteral("UPDATE Main SET Ventas = ?, Q = Q + 1 WHERE Id = ?"), {sum.toDouble(), rows[0].value(0)});
}

}  // namespace SaleRecords
