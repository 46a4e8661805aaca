#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The fixed expenses paid from the till: table `Main` of "Pagos.mdb" (data file 7; the
// master's copy on a slave whose flag 7 of CentralFiles is "Si"), one row a payment in
// the order of entry.
namespace FixedExpenses {

struct Payment {
  QString Fecha;    // dd-Mmm-yy
  QString Detalle;  // its first letter in capitals
  QString Importe;  // BookAmounts::RightAligned in kAmountWidth: read by value
  QString Cj;       // who paid, upper case
  QString PV;       // "C" and the point-of-sale number
  qint64 Id = 0;
};

constexpr int kDetailLength = 50;
constexpr int kAmountWidth = 8;
constexpr int kPaidByLength = 2;

QString DatabasePath();
QList<Payment> All();  // in the order of entry
// Stores a payment of this station on `day`; none, and nothing stored, when the amount
// does not fit kAmountWidth whole, even without its zero decimals.
std::optional<Payment> Add(const QString& detail, const QDate& day, double amount, const QString& paidBy);
void Remove(qint64 id);

}  // namespace FixedExpenses
