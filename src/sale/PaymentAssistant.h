#pragma once
#include <QString>
#include <QStringList>

#include "core/VbFormat.h"

// The payment assistant's figures and its state file, below its window: the entries of
// its invoice and voucher lists, the value of coupons and cards less their percentage,
// and "Asistente de Pago.dbe", which keeps the whole worksheet across closes and restarts.
namespace PaymentAssistant {

// An invoice entry: "Factura    | " for an amount above 0, "N.Crédito  | " below 0,
// then the amount in the money format right-aligned in 9 characters. An amount wider
// than its field is kept whole, so that what is shown is what is summed.
QString InvoiceEntry(Vb::Currency amount);
// The value of an invoice entry: the number read from its 13th character on.
double InvoiceValue(const QString& entry);
// A voucher entry: the amount in the money format right-aligned in 7 characters, whole.
QString VoucherEntry(Vb::Currency amount);
double VoucherValue(const QString& entry);

// What coupons or card vouchers of `face` are worth less `percent` per cent.
Vb::Currency Net(Vb::Currency face, double percent);

// The worksheet as the state file keeps it.
struct State {
  QString coupons;  // the boxes' texts, trimmed
  QString dollars;
  QString cards;
  QStringList invoices;
  int invoiceSelected = -1;
  QStringList deliver;  // "Entregar:"
  int deliverSelected = -1;
  QStringList keep;  // "No Entregar:"
  int keepSelected = -1;
  int linesRead = 0;  // lines taken from the file before its end or its first bad line
};

// The nine lines, each ended by CR LF, in Windows-1252.
QByteArray StateBytes(const State& state);
// Reads a state file's bytes. A short or damaged file gives what was read up to its
// first bad line, and `complete` false (the window then skips its recomputations).
State ReadState(const QByteArray& bytes, bool* complete);

QString StatePath();  // "Asistente de Pago.dbe" in the station's own data folder

}  // namespace PaymentAssistant
