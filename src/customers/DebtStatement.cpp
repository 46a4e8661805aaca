/*
 * Reads, totals, settles and rewrites the debt book's entries for the statement window, and builds
 * the all-accounts list and its export lines. A settlement runs through settle, which joins the
 * deletion of the rows, the day's totals and the log lines in one BulkWrite operation. Summaries
 * and replacements touch the book alone, so they need just inTransaction. Amounts stay texts in
 * the tables and become Currency when they are added, so sums are exact.
 */
#include "customers/DebtStatement.h"

#include <QHash>
#include <QSqlRecord>
#include <algorithm>
#include <functional>

#include "core/BulkWrite.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/DayTotalsFile.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbError.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/BulkRecovery.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"

using namespace Qt::StringLiterals;
using Vb::Currency;

namespace DebtStatement {

namespace {

constexpr int kEntryWidth = 9;
constexpr int kBalanceWidth = 11;  // the export's balance column
constexpr int kOverflow = 6;
constexpr int16_t kPaymentLog = 2;

Currency absolute(Currency amount) { return amount < Currency{} ? Currency{} - amount : amount; }

// Runs `change` on the book in one transaction: all of it or nothing.
void inTransaction(const std::function<void(Database&)>& change) {
  Database book(DebtBook::Path(), DebtBook::kSchema);
  // IMMEDIATE takes SQLite's write lock at the start rather than at the first change, so no other
  // station can write between the statements of `change`.
  book.Exec(u"BEGIN IMMEDIATE"_s);
  try {
    change(book);
    book.Exec(u"COMMIT"_s);
  } catch (const VbError&) {
    // A rollback that fails too must not replace the error that caused it, which is the one
    // rethrown.
    ResumeNext([&] { book.Exec(u"ROLLBACK"_s); });
    throw;
  }
}

// A payment settles `rows` and counts `amount` as collected on account: the rows go in one
// transaction of the book, the day's totals and both logs follow, and a process end part
// way is finished or put back at the next start (BulkWrite), never left half done.
void settle(FrmMain& main, const QList<Row>& rows, Currency amount, const QString& who, const QString& name,
            const std::function<void(Database&)>& alsoInBook) {
  // Both logs get the same text; the name is appended in the second one only, and left out when it
  // is empty.
  const QString text = SettlementText(amount, who);
  const BulkWrite::LogLine log{text, kPaymentLog, name.isEmpty() ? text : text + u" - "_s + name,
                               SaleRecords::ActivityMark()};
  QList<qint64> serials;
  for (const Row& row : rows) serials.append(row.Serial);
  BulkWrite bulk(u"el pago en cuenta corriente de "_s + (name.isEmpty() ? who : name),
                 {DayTotalsFile::kDiarioFile});
  try {
    // The totals are read from the file again before the addition, so that it is made to what the
    // file holds now and not to an older copy in M1.
    DayTotalsFile::Reload();
    M1.DiarioRec.CuentaCorrienteRecibido = M1.DiarioRec.CuentaCorrienteRecibido + absolute(amount);
    DayTotalsFile::Save();
    bulk.Logs(log, BulkRecovery::LogPlaces());
    // The journal has to name the logs and the doomed Serials before Prepare, and Prepare has to
    // come before the book's transaction: a restart can then tell from the rows whether the
    // payment went through.
    bulk.DeletesRows(DebtBook::Path(), u"Main"_s, u"Serial"_s, serials);
    bulk.Prepare();
    inTransaction([&](Database& book) {
      for (qint64 serial : serials) book.Exec(u"DELETE FROM Main WHERE Serial = ?"_s, {serial});
      // Runs inside the transaction that deletes the rows, so an account's last-payment stamp and
      // its deletions stand or fall together. An empty function is skipped.
      if (alsoInBook) alsoInBook(book);
    });
  } catch (const VbError&) {
    // The payment was already added to M1.DiarioRec in memory, so a failure has to bring that copy
    // back in line with the file.
    ResumeNext([] { DayTotalsFile::Reload(); });  // the day's totals as the file still holds them
    throw;
  }
  // The payment is made: a log that cannot take its line is told, and the next line written.
  bulk.Commit([&](const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
    BulkRecovery::WriteLogLineOrTell(main, line, part, u"FrmDeudas2.Grd_KeyDown"_s);
  });
}

}  // namespace

const QString kSummaryDetail = u"Resúmen movimientos anteriores"_s;

QList<Row> Entries(int32_t cli) {
  Database book(DebtBook::Path(), DebtBook::kSchema);
  QList<Row> rows;
  for (const QSqlRecord& r : book.Select(
           u"SELECT Fecha, Cajero, Cli, Nombre, Importe, Comprobante, Serial FROM Main WHERE Cli = ? ORDER BY Serial"_s,
           {cli}))
    rows.append({{r.value(0).toString(), r.value(1).toString(), r.value(2).toInt(), r.value(3).toString(),
                  r.value(4).toString(), r.value(5).toString()},
                 r.value(6).toInt()});
  return rows;
}

// An empty list gives 0. An amount text beyond money's range raises VbError 6 from AmountValue
// instead of being left out of the sum.
Currency Total(const QList<Row>& rows) {
  Currency total;
  for (const Row& row : rows) total = total + DebtBook::AmountValue(row.Entry.Importe);
  return total;
}

// Reaching the limit is not passing it: with a limit of "100.00", a total of 100.00 gives false
// and 100.01 gives true.
bool OverLimit(const QString& limit, Currency total) {
  const Currency value = DebtBook::AmountValue(limit);
  return value > Currency{} && value < total;
}

QString SettlementText(Currency amount, const QString& who) {
  // A whole account's total may be longer than an entry's amount: the log tells it whole.
  return u"Pago Cta.Cte. por $"_s + DebtBook::MoneyText(amount).rightJustified(kEntryWidth, u' ') + u" Cli:"_s + who;
}

// Deletes the rows it is handed, by Serial, not everything under `cli`: an entry another station
// added after the list was read stays in the account.
void SettleAccount(FrmMain& main, int32_t cli, const QString& name, const QList<Row>& rows, Currency total) {
  settle(main, rows, total, QString::number(cli), name, [&](Database& book) {
    book.Exec(u"UPDATE Cli SET FechaUltPago = ?, MontoUltPago = ? WHERE Id = ?"_s,
              {MODULE1::DayTimeText(Clock::Now()), DebtBook::MoneyText(total), cli});
  });
}

void SettleEntry(FrmMain& main, const Row& row, const QString& who, const QString& name) {
  settle(main, {row}, DebtBook::AmountValue(row.Entry.Importe), who, name, {});
}

void Summarise(const QList<Row>& rows) {
  const Currency sum = Total(rows);
  // Checked before the transaction opens, so a refusal has touched nothing.
  if (!DebtBook::FitsEntry(sum))
    throw VbError(kOverflow, u"No se puede resumir: la suma de las líneas seleccionadas, "_s + DebtBook::MoneyText(sum) +
                                 u", no cabe en el importe de una sola línea (9 caracteres). Las líneas quedan como "
                                 u"estaban."_s);
  const QString importe = DebtBook::EntryAmountText(sum);
  inTransaction([&](Database& book) {
    // Stops one short of the end, since the last row survives to carry the sum. Serials 4, 5 and 6
    // with 100.00, -30.00 and 50.00 leave 6 alone, holding 120.00.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
      book.Exec(u"DELETE FROM Main WHERE Serial = ?"_s, {rows[i].Serial});
    book.Exec(u"UPDATE Main SET Cajero = '', Nombre = ?, Importe = ?, Comprobante = '' WHERE Serial = ?"_s,
              {kSummaryDetail, importe, rows.last().Serial});
  });
}

int32_t ReplaceFreeEntry(int32_t serial, const QString& detail, Currency amount, const QString& cashier) {
  int32_t added = 0;
  inTransaction([&](Database& book) {
    book.Exec(u"DELETE FROM Main WHERE Serial = ?"_s, {serial});
    // The insert goes through Select because RETURNING hands back a row, the new Serial. A null
    // detail is turned into an empty text, since Qt can bind a null QString as NULL.
    const QList<QSqlRecord> inserted = book.Select(
        u"INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES (?, ?, 0, ?, ?, '') "
        u"RETURNING Serial"_s,
        {MODULE1::DayTimeText(Clock::Now()), cashier.toLower(), detail.isNull() ? u""_s : detail,
         DebtBook::EntryAmountText(amount)});
    added = inserted.value(0).value(0).toInt();
  });
  return added;
}

QList<AccountBalance> AllAccounts() {
  Database book(DebtBook::Path(), DebtBook::kSchema);
  QList<AccountBalance> accounts;
  QHash<int32_t, qsizetype> byId;
  for (const QSqlRecord& r : book.Select(u"SELECT Nombre, Id, FechaUltPago FROM Cli ORDER BY Id"_s)) {
    // The position is taken before the append, so it is the index the account is about to get.
    byId.insert(r.value(1).toInt(), accounts.size());
    accounts.append({r.value(0).toString(), r.value(1).toInt(), r.value(2).toString(), {}});
  }
  // One pass over the entries rather than one query per account.
  for (const QSqlRecord& r : book.Select(u"SELECT Cli, Importe FROM Main WHERE Cli <> 0"_s)) {
    const auto found = byId.constFind(r.value(0).toInt());
    // An entry whose account is not in Cli counts for nobody.
    if (found == byId.constEnd()) continue;
    Currency& balance = accounts[*found].Balance;
    balance = balance + DebtBook::AmountValue(r.value(1).toString());
  }
  return accounts;
}

QStringList ExportLines(const QList<QStringList>& rows) {
  qsizetype idWidth = 4;
  qsizetype balanceWidth = kBalanceWidth;
  for (const QStringList& row : rows) {
    // One long value widens its column on every line, so the bars stay aligned: an Id of "12345"
    // makes the width 5 throughout. The starting widths, 4 and 11, are minimums.
    idWidth = std::max(idWidth, Vb::Trim(row.value(1)).size());
    balanceWidth = std::max(balanceWidth, Vb::Trim(row.value(3)).size());
  }
  QStringList lines;
  const QString bar = u" | "_s;
  for (const QStringList& row : rows)
    lines << MODULE1::AlignText(row.value(0), 30, MODULE1::kAlignLeft) + bar + MODULE1::AlignText(row.value(1), int16_t(idWidth), MODULE1::kAlignLeft) +
                 bar + MODULE1::AlignText(row.value(2), 17, MODULE1::kAlignLeft) + bar + MODULE1::AlignText(row.value(3), int16_t(balanceWidth), MODULE1::kAlignRight);
  return lines;
}

}  // namespace DebtStatement
