#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "sale/ReceiptGridFile.h"

// The printed statements of the debt book and its general account report, as lines of
// fixed-width text built from what the statement window shows. A page line is made of
// pieces, each underlined or not; the receipt printer gets plain lines. Amounts are never
// cut: one wider than its column widens the line.
namespace StatementPrint {

struct Piece {
  QString text;
  bool underline = false;
  bool operator==(const Piece&) const = default;
};
using PageLine = QList<Piece>;

// One row of the statement grid.
struct Entry {
  QString fecha;    // column 0, the day and time
  QString cajero;   // column 1
  QString importe;  // column 4, the amount in the money format
  QString comprobante;  // the attached sale ("·" and its receipt grid file), empty for none
};

struct Statement {
  QList<Entry> rows;
  QString total;    // the total label's text
  int32_t account = 0;  // 0 the free names
  QString name;     // the account's name
  QDate today;
};

// One row of the all-accounts grid.
struct Account {
  QString name;
  QString id;
  QString lastPayment;
  QString balance;
};

struct Report {
  QList<Account> rows;
  QString total;
  QDate today;
};

// The statement on the page printer, summary or detailed, from row `start` (0-based; 0
// prints every row; from a later row the rows above are carried as "(Transporte)").
QList<PageLine> Summary(const Statement& statement, int start);
QList<PageLine> Detailed(const Statement& statement, int start);
// The statement on the receipt printer (every row), after its centred title.
QString ReceiptTitle(const Statement& statement);
QStringList Receipt(const Statement& statement, int receiptWidth);

QList<PageLine> GeneralReport(const Report& report);
QStringList GeneralReceipt(const Report& report, int receiptWidth);

// On the page printer: the letterhead and title, then the lines; one print job.
void PrintOnPage(const QList<PageLine>& lines);

// The sale attached to an entry, read from its receipt grid file: its lines.
QList<ReceiptGridFile::Row> AttachedLines(const QString& comprobante);

}  // namespace StatementPrint
