#include "sale/HeldDocument.h"

#include <QDateTime>
#include <QFile>
#include <QScopedValueRollback>
#include <QSqlRecord>
#include <QSysInfo>
#include <optional>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PendingFile.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptPosting.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/StoredCount.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "customers/CliDatabase.h"
#include "customers/CustomerFigures.h"
#include "fiscal/ReceiptItems.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "sale/ArticleSales.h"
#include "sale/CloseJournal.h"
#include "sale/ReceiptGridFile.h"

using Vb::Currency;

namespace HeldDocument {
namespace {

// As charged, cents and all, in a shop without cents too: a whole figure reads "6063.00",
// never the money format's "6063.".
QString money(Currency amount) { return Vb::Format(Amounts::ToCent(amount), QStringLiteral("0.00")); }

QString documentOf(const CloseJournal& held) {
  return QStringLiteral("el comprobante Tkt# ") + QString::number(held.receiptNumber) +
         QStringLiteral(", que se estaba cerrando cuando Vendal se interrumpió");
}

// How the sale was closed after the cut.
QString laterClose(const CloseJournal& held) {
  if (held.laterDetail == QLatin1String("Presupuesto")) return QStringLiteral("Su venta se cerró después como presupuesto");
  if (held.laterDetail == QLatin1String("Remito")) return QStringLiteral("Su venta se cerró después como remito");
  if (held.laterDetail == QLatin1String("Mov. de Stock"))
    return QStringLiteral("Su venta se cerró después como movimiento de stock");
  return QStringLiteral("Su venta se cerró después sin impresora");
}

// What the later close took, against what the paper charged.
QString differenceText(Currency difference) {
  if (difference == Currency{}) return {};
  const Currency shown = difference < Currency{} ? Currency{} - difference : difference;
  return difference > Currency{} ? QStringLiteral(" La diferencia con lo que se cobró, ") + money(shown) +
                                       QStringLiteral(", no se cobró.")
                                 : QStringLiteral(" Se cobraron ") + money(shown) +
                                       QStringLiteral(" más de lo que imprimió la impresora fiscal.");
}

// A document not printed: cancelled by the printer, or one the printer held nothing of.
QString notPrinted(const CloseJournal& held) {
  return QStringLiteral("La impresora fiscal no imprimió ") + documentOf(held) +
         (held.said == CloseJournal::Said::Cancelled ? QStringLiteral(", y quedó cancelado.")
                                                     : QStringLiteral(": no llegó a la impresora."));
}

QString told(const CloseJournal& held) {
  const Currency charged = Currency::fromDouble(held.charged);
  const bool printed = held.said == CloseJournal::Said::Printed;
  // Held by an earlier version, which kept neither the later close nor what the paper charged.
  if (held.laterKey.isEmpty())
    return (printed ? QStringLiteral("La impresora fiscal imprimió ") + documentOf(held) + QLatin1Char('.')
                    : notPrinted(held)) +
           QStringLiteral(" Su venta se cerró después sin impresora y quedó registrada una sola vez.");
  if (!printed) {
    const QString said = notPrinted(held) + QLatin1Char(' ') + laterClose(held);
    return said + (held.laterPosts ? QStringLiteral(" y quedó registrada una sola vez.")
                                   : QStringLiteral(", que no se registra como venta."));
  }
  const QString said = QStringLiteral("La impresora fiscal imprimió ") + documentOf(held) + QStringLiteral(", por ") +
                       money(charged) + QStringLiteral(". ");
  if (!held.laterPosts)
    return said + laterClose(held) + QStringLiteral(", que no se registra como venta: la venta quedó registrada ahora por lo "
                                                    "que imprimió la impresora fiscal, ") +
           money(charged) + QStringLiteral(", que no se cobró con ese comprobante.");
  const Currency took = Currency::fromDouble(held.laterTotal);
  return said + laterClose(held) + QStringLiteral(" por ") + money(took) +
         QStringLiteral(" y quedó registrada una sola vez, por lo que imprimió la impresora fiscal.") +
         differenceText(charged - took);
}

// The printed document's fiscal figures, which a close without the fiscal printer counts none of.
void addFiscalFigures(const CloseJournal::FiscalFigures& fiscal) {
  DiarioRecord& d = M1.DiarioRec;
  d.TotalReceipts = d.TotalReceipts + Currency::fromDouble(fiscal.receipts);
  StoredCount::Add(d.Receipts, fiscal.receiptCount);
  d.TotalReceiptsFactura = d.TotalReceiptsFactura + Currency::fromDouble(fiscal.invoices);
  StoredCount::Add(d.ReceiptsFactura, fiscal.invoiceCount);
  d.IvaGeneral = d.IvaGeneral + Currency::fromDouble(fiscal.vat);
  d.Retenciones = d.Retenciones + Currency::fromDouble(fiscal.surcharge);
}

// The held copy of the sale as its document was printed; nothing without one.
std::optional<ReceiptGridFile::Document> printedSale() {
  const QString copy = M1.DataPath + CloseJournal::HeldSaleFileName();
  if (!QFile::exists(PathMapper::ToLocal(copy))) return std::nullopt;
  return ReceiptGridFile::Read(copy);
}

// The sale's lines onto `receipt`; the next free row.
int fill(ReceiptModel& receipt, const ReceiptGridFile::Document& sale) {
  int linea = 1;
  for (const ReceiptGridFile::Row& cells : sale.Rows) {
    if (linea >= ReceiptModel::kRows) break;
    for (int col = 0; col < ReceiptGridFile::kColumns; ++col) receipt.SetTextMatrix(linea, col, cells[col]);
    ++linea;
  }
  return linea;
}

// The printed receipt into the day, when the later close posted nothing of the sale: its
// total, its lines into their departments and its articles' stock and sold counters.
void postPrintedSale(CloseJournal& held) {
  ReceiptPosting::PostDayTotals(Currency::fromDouble(held.charged), held.cashierNumber, held.paymentForm,
                                held.settings, Currency::fromDouble(held.paidInCashBefore));
  const std::optional<ReceiptGridFile::Document> sale = printedSale();
  if (!sale) return;
  ReceiptModel receipt;
  const int linea = fill(receipt, *sale);
  ReceiptPosting::PostDepartments(receipt, linea, held.scaleEmployees);
  held.articles = ArticleSales::PostedArticles(receipt, linea, [](const QString&) {});
}

// The day's totals and settings the printed document leaves, into the held journal before
// any of it is written.
void prepare(CloseJournal& held) {
  DayTotalsFile::Reload();
  const Currency charged = Currency::fromDouble(held.charged);
  if (held.laterPosts)
    ReceiptPosting::PostDayDifference(charged - Currency::fromDouble(held.laterTotal), held.laterCashier,
                                      held.laterForm, held.settings);
  else
    postPrintedSale(held);
  addFiscalFigures(held.fiscal);
  held.settings[QStringLiteral("z1dirty")] = QStringLiteral("Si");
  held.dayTotals = M1.DiarioRec.ToBytes();
  held.step = CloseJournal::Step::Posting;
  held.WriteHeld();
  DayTotalsFile::Reload();
}

// The latest row of `table` that `where` finds takes `difference` on its Importe.
void addToLatest(Database& db, const QString& table, const QString& key, const QString& where, const QVariant& value,
                 Currency difference) {
  const QList<QSqlRecord> found = db.Select(QStringLiteral("SELECT %1, Importe FROM %2 WHERE %3 = ? ORDER BY %1 DESC LIMIT 1")
                                                .arg(key, table, where),
                                            {value});
  if (found.isEmpty()) return;
  const Currency amount = Currency::fromDouble(found[0].value(1).toDouble()) + difference;
  db.Exec(QStringLiteral("UPDATE %1 SET Importe = ? WHERE %2 = ?").arg(table, key),
          {Amounts::ToCent(amount).toDouble(), found[0].value(0)});
}

// The later close's archive row: the one filed under its key; of a later close of an
// earlier version, which filed none, the latest of its kind.
QList<QSqlRecord> laterArchiveRow(Database& archive, const CloseJournal& held) {
  if (held.laterCustomer)
    return archive.Select(QStringLiteral("SELECT Main.Serial, Main.Importe FROM CierreArchivado JOIN Main "
                                         "ON Main.Serial = CierreArchivado.Serial WHERE Clave = ?"),
                          {held.laterKey});
  return archive.Select(QStringLiteral("SELECT Serial, Importe FROM Main WHERE Detalle = ? ORDER BY Serial DESC LIMIT 1"),
                        {held.laterDetail});
}

// The later close's archive row, of a quotation or delivery note, becomes the printed
// receipt's: its paper's date, its detail, customer and copy of the sale as printed, and its
// amount takes the difference from what the paper charged.
void rebookArchiveRow(const CloseJournal& held, const ReceiptGridFile::Document& sale) {
  Database archive(SaleRecords::ComprobantesPath(), SaleRecords::kComprobantesSchema);
  const QList<QSqlRecord> found = laterArchiveRow(archive, held);
  if (found.isEmpty()) return;
  const Currency amount = Currency::fromDouble(found[0].value(1).toDouble()) + Currency::fromDouble(held.charged) -
                          Currency::fromDouble(held.laterTotal);
  archive.Exec(QStringLiteral("UPDATE Main SET Fecha = ?, Detalle = ?, Cli = ?, Importe = ?, Data = ? WHERE Serial = ?"),
               {MODULE1::DayTimeText(held.PaperMoment()), QStringLiteral("Tkt#: ") + QString::number(held.receiptNumber),
                sale.CliCodigo == 0 ? QStringLiteral("C.F.") : QString::number(sale.CliCodigo),
                SaleRecords::ArchiveAmount(amount.toDouble()),
                TextFile::ReadAll(M1.DataPath + CloseJournal::HeldSaleFileName()), found[0].value(0)});
  archive.Exec(QStringLiteral("DELETE FROM CierreArchivado WHERE Clave = ?"), {held.laterKey});
}

QString purchasesSlot(int month) { return QStringLiteral("Compras") + QString::number(month); }

using Books = CloseJournal::CustomerBooks;

std::optional<Books> booksOf(Database& customers, int16_t customer, int month) {
  const QList<QSqlRecord> found = customers.Select(
      QStringLiteral("SELECT Visitas, MesCompras, %1, Perfil FROM Cli WHERE Codigo = ?").arg(purchasesSlot(month)),
      {customer});
  if (found.isEmpty()) return std::nullopt;
  return Books{found[0].value(0).toInt(), found[0].value(1).toInt(), found[0].value(2).toDouble(),
               found[0].value(3).toString()};
}

void writeBooks(Database& customers, int16_t customer, int month, const Books& books) {
  customers.Exec(QStringLiteral("UPDATE Cli SET Visitas = ?, MesCompras = ?, %1 = ?, Perfil = ? WHERE Codigo = ?")
                     .arg(purchasesSlot(month)),
                 {books.visits, books.month, books.purchases, books.profile, customer});
}

// The record as the later close left the one it found (postCustomer, in its own month): a
// visit more, and its purchase in its month, whose slot it opened anew when the customer's
// last purchases were of another month. A quotation or a delivery note adds nothing to the
// profile.
Books leftByTheLaterClose(const CloseJournal& held, Books books) {
  if (CustomerFigures::OpensItsMonth(held.laterMonth, books.month, held.laterMonth)) {
    books.month = held.laterMonth;
    books.purchases = 0;
  }
  books.visits += 1;
  books.purchases = (Currency::fromDouble(books.purchases) + Currency::fromDouble(held.laterPurchase)).toDouble();
  return books;
}

bool sameFigures(const Books& a, const Books& b) {
  return a.visits == b.visits && a.month == b.month &&
         Currency::fromDouble(a.purchases) == Currency::fromDouble(b.purchases);
}

// The customer the later close posted to, as it was before that close when nothing was
// posted to it since; else (or when the journal did not say how that close found it)
// without that close's visit and purchase.
void takeBackLaterClose(Database& customers, const CloseJournal& held) {
  const int16_t customer = *held.laterCustomer;
  std::optional<Books> books = booksOf(customers, customer, held.laterMonth);
  if (!books) return;
  const std::optional<Books>& before = held.laterCustomerBefore;
  if (before && sameFigures(*books, leftByTheLaterClose(held, *before))) {
    writeBooks(customers, customer, held.laterMonth, *before);
    return;
  }
  books->visits -= 1;
  books->purchases = (Currency::fromDouble(books->purchases) - Currency::fromDouble(held.laterPurchase)).toDouble();
  writeBooks(customers, customer, held.laterMonth, *books);
}

// The printed receipt to its customer as its close would have posted it: a visit, its
// purchase in its month and its articles in the purchase profile.
void addPrintedReceipt(Database& customers, int16_t customer, int month, Currency purchase,
                       const QStringList& profileEntries,
                       const std::optional<CustomerFigures::RecordAtThePaper>& atThePaper) {
  std::optional<Books> books = booksOf(customers, customer, month);
  if (!books) return;
  const CustomerFigures::MonthPosting posting =
      CustomerFigures::PostInMonth(month, books->visits, books->month, Clock::Today().month(), atThePaper);
  books->month = posting.lastMonth;
  if (posting.empties) books->purchases = 0;
  books->visits += 1;
  books->purchases = (Currency::fromDouble(books->purchases) + purchase).toDouble();
  for (const QString& entry : profileEntries) CustomerFigures::AddProfileEntry(books->profile, entry);
  writeBooks(customers, customer, month, *books);
}

// The customers' records hold the printed receipt instead of the later close: its customer
// the visit, the purchase in the month the paper was printed in (a journal of an earlier
// version names none: the later close's) and the receipt's articles when it was made out
// to the customer, the later close's customer (the same one, unless the cashier changed it)
// without its own. A later close of an earlier version did not say whom it posted to: its
// records stay as it left them.
void rebookCustomers(const CloseJournal& held, const ReceiptGridFile::Document& sale, const ReceiptModel& receipt,
                     int linea) {
  if (!held.laterCustomer || (*held.laterCustomer <= 0 && sale.CliCodigo <= 0)) return;
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  if (*held.laterCustomer > 0) takeBackLaterClose(customers, held);
  if (sale.CliCodigo <= 0) return;
  const bool coversDeliveryNotes = held.deliveryNoteFrom != 0 || held.deliveryNoteTo != 0;
  const Currency purchase = coversDeliveryNotes ? Currency{}
                                                : Currency::fromDouble(held.charged) -
                                                      ReceiptPosting::AccountPayments(receipt, linea);
  const QStringList entries = sale.CustomerAttached ? ArticleSales::ProfileEntries(receipt, linea) : QStringList{};
  addPrintedReceipt(customers, sale.CliCodigo, held.month != 0 ? held.month : held.laterMonth, purchase, entries,
                    held.customerAtThePaper);
}

// A receipt-invoice's row in the store of receipt-invoices A and B, as its paper printed
// it, which a close without the fiscal printer makes none of.
void storeInvoiceRow(const CloseJournal& held, const ReceiptGridFile::Document& sale, const ReceiptModel& receipt,
                     int linea) {
  // The figures as the paper worked them out for its buyer, whatever sale the till holds now.
  const QScopedValueRollback buyer(M1.CliResp, sale.CliResp);
  const Currency rounding = ReceiptItems::DocumentRounding(receipt, linea, sale.CustomerAttached);
  const Amounts::ReceiptVat vat = Amounts::VatByRate(ReceiptItems::DocumentByRate(receipt, linea, rounding));
  const QVariantList row =
      SaleRecords::InvoiceRow(held.PaperMoment().date(), held.receiptNumber,
                              {sale.CliCodigo, sale.CliNombre.str(), sale.CliCUIT, sale.CliResp}, vat,
                              Currency::fromDouble(held.fiscal.surcharge), held.charged);
  if (!row.isEmpty()) SaleRecords::StoreInvoiceRow(SaleRecords::ComprobantesABPath(), row);
}

void postRows(const CloseJournal& held) {
  const Currency charged = Currency::fromDouble(held.charged);
  const std::optional<ReceiptGridFile::Document> sale = printedSale();
  ReceiptModel receipt;
  const int linea = sale ? fill(receipt, *sale) : 1;
  Database::Operation written(QSysInfo::machineHostName() + QLatin1Char(' ') + M1.DataPath,
                              held.key + QStringLiteral(" impreso"));
  const QDateTime paper = held.PaperMoment();
  SaleRecords::AddToDaySales(SaleRecords::DiarioMdbPath(), charged, paper.date());
  Database register_(SaleRecords::CintaTestigoPath(), SaleRecords::kCintaTestigoSchema);
  // The paper on the audit tape, which the later close put nothing of there: its lines as
  // its close held them, and the line that closes a document, under its paper's moment.
  for (const QString& line : held.tape) SaleRecords::AppendTapeLine(register_, line, paper);
  if (!held.tape.isEmpty()) SaleRecords::AppendTapeLine(register_, QString(M1.ReceiptWidth, QLatin1Char('_')), paper);
  if (held.laterPosts) {
    const Currency difference = charged - Currency::fromDouble(held.laterTotal);
    if (difference != Currency{}) {
      addToLatest(register_, QStringLiteral("ListaDocs"), QStringLiteral("rowid"), QStringLiteral("Numero"),
                  held.laterNumber, difference);
      Database archive(SaleRecords::ComprobantesPath(), SaleRecords::kComprobantesSchema);
      const QString detail =
          held.laterDetail.isEmpty() ? QStringLiteral("Tkt#: ") + QString::number(held.laterNumber) : held.laterDetail;
      addToLatest(archive, QStringLiteral("Main"), QStringLiteral("Serial"), QStringLiteral("Detalle"), detail,
                  difference);
    }
  } else {
    // The paper's row, as the plain close writes it: its date, number and buyer.
    const int16_t buyer = sale ? sale->CliCodigo : 0;
    register_.Exec(QStringLiteral("INSERT INTO ListaDocs (Fecha, Numero, Importe, Cajero, Cliente, Condicion) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {SaleRecords::MomentValue(paper), held.receiptNumber,
                    Amounts::ToCent(charged).toDouble(), held.cashierName.left(6), QString::number(buyer).left(6),
                    sale ? SaleRecords::RegisterVatClass(sale->CliResp) : QString()});
    if (sale) rebookArchiveRow(held, *sale);
    ArticleSales::PostArticleRows(receipt, linea, MODULE1::DataFile2(8), MODULE1::DataFile2(9), paper);
  }
  if (sale) {
    storeInvoiceRow(held, *sale, receipt, linea);
    rebookCustomers(held, *sale, receipt, linea);
  }
  written.Commit();
}

// The records the posting of the printed document writes, as the held journal holds them;
// the day's totals unless a try that failed after writing them took them out of the journal.
void writeRecords(const CloseJournal& held) {
  if (!held.dayTotals.isEmpty()) {
    const int32_t next = M1.DiarioRec.NumeroComprobante;
    M1.DiarioRec = DiarioRecord::FromBytes(held.dayTotals);
    M1.DiarioRec.NumeroComprobante = next;
    // The paper took its number, which a later quotation or delivery note did not: the next
    // receipt takes the one after it.
    if (!held.laterPosts) DayTotalsFile::RaiseReceiptNumber(DiarioRecord::NextReceiptNumber(held.receiptNumber));
    DayTotalsFile::Save();
  }
  QList<QPair<QString, QString>> settings;
  for (const auto& [key, value] : held.settings) settings.append({key, value});
  MODULE1::SaveSettings(settings);
  for (const auto& [number, bytes] : held.scaleEmployees) OpenFiles::Get(DayTotalsFile::kPersonal2File).Put(number, bytes);
  for (const auto& [number, bytes] : held.articles) OpenFiles::Get(MODULE1::kPluFile).Put(number, bytes);
  if (!held.scaleEmployees.empty()) OpenFiles::Flush(DayTotalsFile::kPersonal2File);
  if (!held.articles.empty()) OpenFiles::Flush(MODULE1::kPluFile);
  OpenFiles::Flush(DayTotalsFile::kDiarioFile);
}

// A try that failed leaves in the journal only what the disk does not hold yet. Day's
// totals the try did not write were worked out from the totals of that moment: they go,
// with what was worked out with them, so that the next try works them out again from the
// totals it finds, and a posting made in between is kept. Day's totals it wrote are not
// written again over a later posting.
void keepWhatIsLeft(CloseJournal& held) {
  if (!held.dayTotals.isEmpty() && !DayTotalsFile::Holds(held.dayTotals)) {
    held.step = CloseJournal::Step::Printing;
    held.scaleEmployees.clear();
    held.settings.clear();
    held.articles.clear();
  } else {
    std::erase_if(held.scaleEmployees, [](const auto& record) {
      return OpenFiles::Get(DayTotalsFile::kPersonal2File).Get(record.first) == record.second;
    });
    std::erase_if(held.settings,
                  [](const auto& setting) { return MODULE1::GetSett(setting.first, QString()) == setting.second; });
    std::erase_if(held.articles, [](const auto& record) {
      return OpenFiles::Get(MODULE1::kPluFile).Get(record.first) == record.second;
    });
  }
  held.dayTotals.clear();
  held.WriteHeld();
}

}  // namespace

void Finish() {
  std::optional<CloseJournal> held = CloseJournal::ReadHeld();
  if (!held) {
    // A copy whose journal went is left over.
    if (QFile::exists(PathMapper::ToLocal(M1.DataPath + CloseJournal::HeldSaleFileName())))
      PendingFile::Remove(CloseJournal::HeldSaleFileName());
    return;
  }
  // Nothing is told before the printer has answered, or has cancelled the document.
  if (held->said == CloseJournal::Said::Nothing || held->said == CloseJournal::Said::Cancelling) return;
  const std::optional<CloseJournal> pending = CloseJournal::Read();
  if (pending && !held->laterKey.isEmpty() && pending->key == held->laterKey) return;  // posted first, from its own journal
  if (held->said == CloseJournal::Said::Printed && !held->laterKey.isEmpty()) {
    if (!OpenFiles::IsOpen(DayTotalsFile::kDiarioFile)) return;
    try {
      if (held->step != CloseJournal::Step::Posting) prepare(*held);
      postRows(*held);
      writeRecords(*held);
    } catch (const VbError& e) {
      ResumeNext([&] { MODULE1::WriteAppLog(e.number(), QStringLiteral("CloseJournal ") + CloseJournal::HeldFileName()); });
      if (held->step == CloseJournal::Step::Posting) ResumeNext([&] { keepWhatIsLeft(*held); });
      DayTotalsFile::Reload();
      return;
    }
  }
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(told(*held), vbExclamation);
  CloseJournal::RemoveHeld();
}

std::optional<CloseJournal::CustomerBooks> CustomerBooksOf(int16_t customer, int month) {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  return booksOf(customers, customer, month);
}

}  // namespace HeldDocument
