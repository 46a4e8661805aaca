#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

#include <QVariantList>

#include "core/Amounts.h"
#include "core/VbFormat.h"

class DataControl;
class Database;
class QDateTime;

// Where the stores of the issued documents live and the tables they hold: the audit tape
// and document register (Cinta Testigo.mdb), the sales by day (Diario.mdb) and the
// receipt-invoices A and B (Comprobantes A y B.mdb). A missing database is created with
// its tables on first use.
namespace SaleRecords {

// A slave that prints on another station's printer writes into the master's stores. A
// master's stores are its own data folder's, whatever its route and whatever folder its
// program setting names: the folder the master's program runs from is no place to write
// the master's records to.
QString SharedStoresFolder();  // MasterPath on a slave, DataPath on a master
QString CintaTestigoPath();    // Cinta Testigo.mdb: DataPath while PrinterShare is below 1
QString DiarioMdbPath();       // Diario.mdb: DataPath while PrinterShare is 0
QString ComprobantesPath();    // Comprobantes.mdb, the document archive: as Diario.mdb
QString ComprobantesABPath();  // Comprobantes A y B.mdb: the master's on a slave

// The database a connection of the sales window is bound to; `path` while the load has
// not bound it yet.
QString BoundOr(const DataControl& connection, const QString& path);

// Audit tape: table Main, the line (column 0, at most 45 characters), the insertion order
// Indice and the moment Fecha. Document register: table ListaDocs, six columns by position:
// date and time, number, amount, cashier, customer code, VAT class code.
extern const QStringList kCintaTestigoSchema;
inline constexpr int kTapeLineWidth = 45;
// A printed line as the audit tape keeps it, in kTapeLineWidth characters, its figures
// whole: a line built for a wider receipt first gives up its trailing blanks, then the
// blanks between its texts (the widest run first, one kept between two words), then the
// end of the text before its last word (the description before the amount). Only a
// last word wider than the tape itself is cut.
QString TapeLine(const QString& printed);
// A printed line onto the audit tape `tape`, its row bearing `moment`: the moment its
// paper bears, which a document booked after a cut keeps from its close.
void AppendTapeLine(Database& tape, const QString& printed, const QDateTime& moment);
// The activity log (Actividades.mdb): table Main, the moment Fecha as the log writes it
// ("Ju 05/03/26 14:07.33"), the event text Actividad and its type Tipo.
extern const QStringList kActividadesSchema;
// An activity is logged as the station's and cashier's mark, then its text, in at most
// kActivityWidth characters.
inline constexpr int kActivityWidth = 56;
// "PV" + SalesPointNo + "-" + the code of the cashier last used in the debt book (setting
// LastCajeroDeud, "??" without one) in two characters, and a blank: "PV1-ab ".
QString ActivityMark();
// The mark of the cashier `cashier` (the code the setting would hold).
QString ActivityMark(QString cashier);
// An activity as the log keeps it: the mark, then its text, in kActivityWidth characters.
QString ActivityText(const QString& activity);
QString ActivityText(const QString& activity, const QString& mark);
// Today's account-movement log (a platform path): "Copias de Seguridad\Movimientos en
// Cta.Cte\yyyy-mm-dd.txt" in the data folder, or in the master's on a slave.
QString MovementLogPath();
// The document archive (Comprobantes.mdb): table Main, the storing order Serial, the moment
// Fecha as text, the kind of document Detalle, the customer Cli, the amount Importe and
// the document itself, Data (the bytes of its receipt grid file). Importe holds the amount
// as a number, whatever its size; archives written before hold it as text, right-aligned
// in ten characters, and are read by value all the same (kArchiveAmountValue). Table
// CierreArchivado: the row (Serial) that a close stored under its key (Clave), kept for a
// close whose row is to be found again (the later close of a document the printer held);
// the readers of Main see nothing of it.
extern const QStringList kComprobantesSchema;
// The archive's Importe: the amount to the cent.
double ArchiveAmount(double amount);
// The value of Importe in a query, for a number and an old row's text alike.
extern const QString kArchiveAmountValue;
// Table Main: Id, the day Fecha (yyyy-MM-dd), the day's amount Ventas and documents Q.
extern const QStringList kDiarioSchema;
// Table Main: one row per receipt-invoice to a customer of VAT condition 0, 1 or 2.
extern const QStringList kComprobantesABSchema;

// The buyer a receipt-invoice names.
struct InvoiceBuyer {
  int16_t code = 0;
  QString name;
  double cuit = 0;
  int16_t vatCondition = 0;
};
// A receipt-invoice's row of that store as its paper prints it, issued on `day` under the
// till's number `number`: the buyer, the net and VAT of its rates, the surcharge of a buyer
// not registered for VAT (condition 1 only) and the total; empty for a buyer of any VAT
// condition other than 0, 1 or 2, who has none.
QVariantList InvoiceRow(const QDate& day, int32_t number, const InvoiceBuyer& buyer, const Amounts::ReceiptVat& vat,
                        Vb::Currency surcharge, double total);
void StoreInvoiceRow(const QString& databasePath, const QVariantList& row);

// Dates and moments are stored as ISO 8601 text.
QString DateValue(const QDate& day);
QString MomentValue(const QDateTime& moment);

// The document register's VAT class of a VAT condition 0 to 5: " I", "NI", "NR", "EX",
// "CF", "CF"; empty for any other value.
QString RegisterVatClass(int16_t vatCondition);

// Adds one document of `amount` to the row of `day` (the day its paper bears) of the sales
// by day in `databasePath`, opening the day's row with the first document.
void AddToDaySales(const QString& databasePath, Vb::Currency amount, const QDate& day);

}  // namespace SaleRecords
