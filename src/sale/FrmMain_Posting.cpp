// The close posts the sale outside the day's totals: each article's stock and sold
// counters, the customer's purchase profile, the article history and the sales by
// article; and the identified customer's visits and purchases of the month.
#include <QDateTime>
#include <QSqlRecord>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptText.h"
#include "core/StoredCount.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "customers/CliDatabase.h"
#include "customers/CustomerFigures.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "sale/CloseJournal.h"
#include "sale/ArticleSales.h"
#include "sale/SaleEntry.h"

using Vb::Currency;

namespace ArticleSales {

const QStringList kHistorySchema = {QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Main (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "Fecha TEXT DEFAULT (strftime('%Y-%m-%dT%H:%M:%S', 'now', 'localtime')), Plu INTEGER, Op INTEGER DEFAULT 0, "
    "Qty REAL)")};

const QStringList kSalesByArticleSchema = {QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Main (Plu TEXT, \"Descripción\" TEXT, PrecioUnitario TEXT, Qty INTEGER, Fecha TEXT)")};

}  // namespace ArticleSales

namespace {

QString cell(const ReceiptModel& grid, int row, int col) { return grid.TextMatrix(row, col); }

// A single-precision counter of the article record moved by a quantity, the sum made on
// the decimal values they stand for.
float moved(float counter, double quantity) {
  return static_cast<float>(SaleEntry::FromSingle(counter).toDouble() + quantity);
}

void postCounters(PluRecord& article, double quantity, const QDateTime& now) {
  if (article.StockMin > 0) article.Stock = moved(article.Stock, -quantity);
  article.VendidasPeriodo = moved(article.VendidasPeriodo, quantity);
  if (article.Vendidas == 0) article.FechaVendidas = Vb::ToOADate(now);
  article.Vendidas = moved(article.Vendidas, quantity);
  const bool today = MODULE1::SameDay(now, Vb::FromOADate(article.FechaUltVenta));
  article.VendidasHoy = StoredCount::Held<int16_t>(today ? quantity + article.VendidasHoy : quantity);
  article.FechaUltVenta = Vb::ToOADate(now);
}

void addHistoryRow(const QString& database, Currency code, double quantity, const QDateTime& moment) {
  Database history(database, ArticleSales::kHistorySchema);
  history.Exec(QStringLiteral("INSERT INTO Main (Fecha, Plu, Op, Qty) VALUES (?, ?, 0, ?)"),
               {SaleRecords::MomentValue(moment), QVariant::fromValue<qlonglong>(code.raw), quantity});
}

// One unit of each code read for the line, up to its quantity, on today's row of the
// code; each failing statement is skipped and the next one tried.
void addSalesByArticle(const QString& database, const QString& codesRead, double quantity) {
  const QStringList codes = codesRead.split(QLatin1Char('|'));
  double count = static_cast<double>(codes.size() - 1);
  if (quantity < count) count = quantity;
  const QString day = Vb::Format(Clock::Today(), QStringLiteral("yymmdd"));
  const QString description = M1.PluRec.DescLarga.str();
  // Eight characters right-aligned; a price wider than that keeps its value, without its
  // zero decimals, else whole: no reader takes the column by its width.
  const Vb::Currency unitPrice = SaleEntry::FromSingle(M1.PluRec.Precio);
  const QString price = Amounts::InWidth(unitPrice, 8, Amounts::Fit::Stored)
                            .value_or(SaleEntry::MoneyText(unitPrice))
                            .rightJustified(8);
  for (int k = 1; k <= count; ++k) {
    const QString code = codes[k];
    ResumeNext([&] {
      Database sales(database, ArticleSales::kSalesByArticleSchema);
      // Codes are stored padded to 13 characters and found again whatever their padding.
      const QList<QSqlRecord> rows = sales.Select(
          QStringLiteral("SELECT rowid FROM Main WHERE rtrim(Plu) = ? AND Fecha = ? ORDER BY rowid LIMIT 1"),
          {Vb::RTrim(code), day});
      if (rows.isEmpty())
        sales.Exec(QStringLiteral("INSERT INTO Main VALUES (?, ?, ?, 1, ?)"),
                   {MODULE1::AlignText(code, 13, MODULE1::kAlignLeft), description, price, day});
      else
        sales.Exec(QStringLiteral("UPDATE Main SET PrecioUnitario = ?, Qty = Qty + 1 WHERE rowid = ?"),
                   {price, rows[0].value(0)});
    });
  }
}

// Each article line of the receipt (rows 1 to linea - 1) whose article is on file, with
// the code as the article file found it and its record number; M1.PluRec holds the
// article. An article removed since its line was sold is passed over.
void forEachArticleLine(const ReceiptModel& receipt, int linea,
                        const std::function<void(int row, const QString& code, int16_t record)>& line) {
  for (int row = 1; row < linea; ++row) {
    const double code = Vb::Val(cell(receipt, row, 0));
    if (code <= 0) continue;
    QString lookup = Vb::Format(code, QStringLiteral("0"));
    int16_t record = 0;
    if (MODULE1::Get_Plu(lookup, false, &record)) line(row, lookup, record);
  }
}

QString profileEntry(const ReceiptModel& receipt, int row, const QString& code) {
  return code + Vb::Trim(cell(receipt, row, 8));
}

}  // namespace

namespace ArticleSales {

std::map<int, QByteArray> PostedArticles(const ReceiptModel& receipt, int linea,
                                         const std::function<void(const QString& entry)>& bought) {
  const QDateTime now = Clock::Now();
  std::map<int, QByteArray> articles;
  forEachArticleLine(receipt, linea, [&](int row, const QString& code, int16_t record) {
    const auto posted = articles.find(record);
    if (posted != articles.end()) M1.PluRec = PluRecord::FromBytes(posted->second);
    postCounters(M1.PluRec, Vb::Val(cell(receipt, row, 1)), now);
    articles[record] = M1.PluRec.ToBytes();
    bought(profileEntry(receipt, row, code));
  });
  return articles;
}

QStringList ProfileEntries(const ReceiptModel& receipt, int linea) {
  QStringList entries;
  forEachArticleLine(receipt, linea,
                     [&](int row, const QString& code, int16_t) { entries << profileEntry(receipt, row, code); });
  return entries;
}

void PostArticleRows(const ReceiptModel& receipt, int linea, const QString& historyPath, const QString& salesPath,
                     const QDateTime& moment) {
  forEachArticleLine(receipt, linea, [&](int row, const QString&, int16_t) {
    const double quantity = Vb::Val(cell(receipt, row, 1));
    if (M1.PluRec.Historial != 0) addHistoryRow(historyPath, M1.PluRec.Codigo, quantity, moment);
    const int digits = static_cast<int>(Vb::Format(M1.PluRec.Codigo, QStringLiteral("0")).size());
    if (M1.SalesByArticle && (digits == 13 || digits == 8)) addSalesByArticle(salesPath, cell(receipt, row, 11), quantity);
  });
}

}  // namespace ArticleSales

std::map<int, QByteArray> FrmMain::postedArticles(bool customerDocument, bool& profileChanged) {
  return ArticleSales::PostedArticles(*Receipt, Linea, [&](const QString& entry) {
    if (customerDocument && CustomerFigures::AddProfileEntry(M1.CliPerfil, entry)) profileChanged = true;
  });
}

void FrmMain::postArticleRows(const QDateTime& moment) {
  ArticleSales::PostArticleRows(*Receipt, Linea, SaleRecords::BoundOr(*DataPluSales, MODULE1::DataFile2(8)),
                                SaleRecords::BoundOr(*DataPluSales2, MODULE1::DataFile2(9)), moment);
}

void FrmMain::postCustomer(bool profileChanged, const CloseJournal& journal) {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  const QList<QSqlRecord> rows = customers.Select(QStringLiteral("SELECT * FROM Cli WHERE Codigo = ?"), {M1.CliCodigo});
  if (rows.isEmpty()) return;  // a customer no longer on file is passed over
  const QSqlRecord& customer = rows[0];
  const int month = journal.month != 0 ? journal.month : Clock::Today().month();
  const QString slot = QStringLiteral("Compras") + QString::number(month);
  const CustomerFigures::MonthPosting posting = CustomerFigures::PostInMonth(
      month, customer.value(QStringLiteral("Visitas")).toInt(), customer.value(QStringLiteral("MesCompras")).toInt(),
      Clock::Today().month(), journal.customerAtThePaper);
  Currency purchases = posting.empties ? Currency{} : Currency::fromDouble(customer.value(slot).toDouble());
  if (M1.DocRemitoFrom == 0 && M1.DocRemitoTo == 0) purchases = purchases + Currency::fromDouble(OldTotal);
  customers.Exec(QStringLiteral("UPDATE Cli SET Perfil = ?, Visitas = Visitas + 1, MesCompras = ?, %1 = ?, "
                                "Remito = ? WHERE Codigo = ?")
                     .arg(slot),
                 {profileChanged ? QVariant(M1.CliPerfil) : customer.value(QStringLiteral("Perfil")),
                  posting.lastMonth, purchases.toDouble(), M1.CliRemito, M1.CliCodigo});
}
