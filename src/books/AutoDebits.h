#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/VbFormat.h"

// The automatic bank debits: "Débito Automático.mdb" (second data-file table, number 4;
// the master's copy on a slave) holds the pending debits (`Main`), the debits made
// (`Debitados`) and the bank account's balance (`Cuenta`, one row). A debit is pending
// or made, never both, and lowered the balance once, when it moved.
namespace AutoDebits {

struct Debit {
  qint64 Id = 0;     // the row's place in the order of entry
  QString Concepto;  // upper case, as typed
  QString Fecha;     // the due date, dd-Mmm-yy
  QString Importe;   // BookAmounts::RightAligned in kAmountWidth: read by value
  QDate Vencimiento;
};

constexpr int kAmountWidth = 9;
// Debits due within this many days count towards the low-balance warning.
constexpr int kWarningDays = 3;

QString DatabasePath();
// The station's own name list, one a line.
QString ConceptFilePath();

QList<Debit> Pending();  // in the order of entry
QList<Debit> Debited();  // in the order they were made
Vb::Currency Total(const QList<Debit>& debits);
double Balance();
void SetBalance(double balance);

// A new pending debit; false, and nothing stored, when the amount does not fit
// kAmountWidth whole, even without its zero decimals.
bool Add(const QString& name, const QDate& due, double amount);
void Remove(qint64 id);

// The concepts of the name file, which is created empty when missing.
QStringList Concepts();
void AddConcept(const QString& name);

struct CheckResult {
  int booked = 0;              // debits moved to the made ones
  double balance = 0;          // the balance stored afterwards
  Vb::Currency comingTotal;    // still pending and due within kWarningDays
  bool shortOfBalance = false;
};

// Books every debit due on `today` or earlier, from the first entered: it moves to the
// made ones and lowers the balance. The pending rows are read again under the write lock
// and booked in one transaction, so that two stations checking at once never book one
// debit twice. Short of balance: something is still due within kWarningDays and its
// total reaches the balance. A station with no debit database books nothing and creates
// none.
CheckResult BookDue(const QDate& today);

}  // namespace AutoDebits

namespace MODULE1 {

// Books the due debits and shows the sales window's icon IconDebito exactly while the
// account is short of balance.
void Check_AutoDebits();

}  // namespace MODULE1
