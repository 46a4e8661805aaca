/*
 * Formats and parses the money entries of the lists, and turns a worksheet into nine lines of
 * bytes and back. The amounts live on only as text in the entries, and InvoiceValue and
 * VoucherValue read them out again, so a change of layout must be made on both sides. StateBytes
 * and ReadState share one order: three boxes, then each list followed by its selected index. The
 * state file is only named here, not opened.
 */
#include "sale/PaymentAssistant.h"

#include "core/Amounts.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/TextFile.h"

using namespace Qt::StringLiterals;

namespace PaymentAssistant {
namespace {

constexpr int kKindWidth = 13;
constexpr int kInvoiceAmountWidth = 9;
constexpr int kVoucherWidth = 7;

// A list's entries joined by "," (the amounts hold no ",": "." is their decimal point).
QString joined(const QStringList& entries) { return entries.join(u','); }

// Splitting an empty line would give one empty entry, so an empty list would not come back empty.
QStringList split(const QString& line) { return line.isEmpty() ? QStringList() : line.split(u','); }

// An index line: a number, with blanks around it where the sign of a non-negative
// number would be. Anything else is a bad line.
bool readIndex(const QString& line, const QStringList& list, int* index) {
  bool ok = false;
  const int value = Vb::Trim(line).toInt(&ok);
  // With three entries, 2 is accepted and 3 is refused; an empty list accepts only -1. On a
  // refusal the caller's index keeps its value.
  if (!ok || value < -1 || value >= list.size()) return false;
  *index = value;
  return true;
}

}  // namespace

QString InvoiceEntry(Vb::Currency amount) {
  const QString kind = amount > Vb::Currency() ? u"Factura    | "_s : u"N.Crédito  | "_s;
  return kind + Amounts::MoneyText(amount).rightJustified(kInvoiceAmountWidth, u' ');
}

// Both labels are 13 characters long, so the text from position 12 on starts with the blank after
// the bar.
double InvoiceValue(const QString& entry) { return Vb::Val(entry.mid(kKindWidth - 1)); }

QString VoucherEntry(Vb::Currency amount) {
  return Vb::Trim(Amounts::MoneyText(amount)).rightJustified(kVoucherWidth, u' ');
}

double VoucherValue(const QString& entry) { return Vb::Val(entry); }

// A face of 200 at 10 per cent gives 200 - 20 = 180.
Vb::Currency Net(Vb::Currency face, double percent) { return face - face * (percent / 100.0); }

QByteArray StateBytes(const State& state) {
  const QStringList lines{Vb::Trim(state.coupons),
                          Vb::Trim(state.dollars),
                          Vb::Trim(state.cards),
                          joined(state.invoices),
                          Vb::Str(state.invoiceSelected),
                          joined(state.deliver),
                          Vb::Str(state.deliverSelected),
                          joined(state.keep),
                          Vb::Str(state.keepSelected)};
  QByteArray bytes;
  for (const QString& line : lines) bytes += Ansi::encode(line) + "\r\n";
  return bytes;
}

// The reads are chained with &&, so after a failure the later fields keep their defaults: empty
// texts and lists, and -1 for the selections.
State ReadState(const QByteArray& bytes, bool* complete) {
  const QStringList lines = TextFile::LinesOf(bytes);
  State state;
  *complete = false;
  // Each step reads one line; reading stops at the first line missing or bad.
  int next = 0;
  const auto text = [&](QString* box) {
    if (next >= lines.size()) return false;
    *box = lines[next++];
    return true;
  };
  // Takes two lines, the entries and then the index. When the index is missing or bad, the entries
  // already read stay in the state.
  const auto list = [&](QStringList* entries, int* selected) {
    if (next >= lines.size()) return false;
    *entries = split(lines[next++]);
    return next < lines.size() && readIndex(lines[next++], *entries, selected);
  };
  *complete = text(&state.coupons) && text(&state.dollars) && text(&state.cards) &&
              list(&state.invoices, &state.invoiceSelected) && list(&state.deliver, &state.deliverSelected) &&
              list(&state.keep, &state.keepSelected);
  state.linesRead = next;
  return state;
}

QString StatePath() { return M1.DataPath + u"Asistente de Pago.dbe"_s; }

}  // namespace PaymentAssistant
