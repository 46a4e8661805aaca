/*
 * Plays a fiscal printer in software: a packet is split into a command letter and fields, carried
 * out on the memory m_ and answered with two status words and the reply fields. Execute is the way
 * in for packets: it applies a planned fault, lets a handler work, saves the state file and only
 * then sends the paper to the tape file. Handlers change m_ and gather lines in paper_, but write
 * no file; their Result says whether the memory changed and so needs saving. Creating a printer
 * loads the state file and completes a tape that was cut short. Connect shares one live printer
 * per state file, so its users work on the same memory.
 */
#include "fiscal/FiscalEmulator.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <map>

#include "core/Amounts.h"
#include "core/Ansi.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalPacket.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"

using FiscalPacket::kFieldSep;

namespace {

const QString kStateName = QStringLiteral("EmuladorFiscal.dat");
const QString kTapeName = QStringLiteral("EmuladorFiscal.txt");

// Four upper-case digits with leading zeros, the form of both status words: 0x1a becomes "001A".
QString hex4(uint16_t value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }
QString money(qint64 cents) { return FiscalPacket::Scaled(cents, 2); }
QString eightDigits(int n) { return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0')); }

// The printer works its figures out by the till's own rules (a line, a total, the VAT of
// each rate; each to the cent as the till shows it), so that its paper and the shop's
// books agree to the cent.
qint64 cents(Vb::Currency amount) { return Amounts::ToCent(amount).raw / 100; }
// Rounds to the cent by the till's rule before formatting, while the overload above takes whole
// cents as they are.
QString money(Vb::Currency amount) { return money(cents(amount)); }

// An amount of the memory file: in cents, with the fraction of a cent an open document's
// line or an older file's day keeps ("617282.50"); a file of whole cents reads as it always has.
QString centsText(Vb::Currency amount) {
  // A raw unit is a hundredth of a cent: raw 61728200 is written "617282", and raw 61728250 as
  // "617282.50".
  return amount.raw % 100 == 0 ? QString::number(amount.raw / 100) : FiscalPacket::Scaled(amount.raw, 2);
}
// Text that does not parse counts as zero.
Vb::Currency fromCentsText(const QString& text) {
  return Vb::Currency::fromRaw(FiscalPacket::ParseScaled(text, 2).value_or(0));
}

// "yymmdd", years 00-29 in this century and 30-99 in the last one.
QDate dateOf(const QString& text) {
  // "291231" is 31 December 2029 and "300101" is 1 January 1930. Month and day need no check of
  // their own: text that is no number gives 0, which makes the QDate invalid.
  if (text.size() != 6) return {};
  bool ok = false;
  const int yy = text.left(2).toInt(&ok);
  if (!ok) return {};
  return QDate(yy < 30 ? 2000 + yy : 1900 + yy, text.mid(2, 2).toInt(), text.mid(4, 2).toInt());
}

QString yymmdd(const QDate& date) { return date.toString(QStringLiteral("yyMMdd")); }

// The commands a paper-out fault stops. Others are still carried out during that fault, and their
// answer carries the paper-out bit.
bool isPrinting(QChar command) { return QStringLiteral("@BADEHIJP9:").contains(command); }

// A field left out of the packet reads as empty text, so handlers can test any position without
// checking the count first.
QString field(const QStringList& fields, int index) { return index < fields.size() ? fields[index] : QString(); }

// The changes of an open document (its lines, payments, the customer for the next one) and
// the display wait in memory for the next fiscal event, as a printer keeps them in its
// working memory: a document cut short by a process end is found open, with the lines it
// had when it opened, and cancelled at the next start. Everything else is saved at once.
bool waitsForAFiscalEvent(QChar command, const QStringList& fields) {
  switch (command.unicode()) {
    case 'B':
    case 'b':
      return true;
    case 'D':
      // Kind "C" cancels the document, which is a fiscal event and is saved at once; other
      // payments wait.
      return field(fields, 2) != QLatin1String("C");
    default:
      return command == FiscalPacket::kDisplayCommand;
  }
}

// Registry of the live printers, one per state file.
std::map<QString, std::weak_ptr<FiscalEmulator>>& live() {
  // The weak pointers do not keep a printer alive: when its last user lets go, the destructor can
  // save what waits, and the expired entry stays until Connect replaces it.
  static std::map<QString, std::weak_ptr<FiscalEmulator>> printers;
  return printers;
}

}  // namespace

// The paths must be set before load, which reads the state file and may write to the tape. With no
// state file the memory keeps its initial values.
FiscalEmulator::FiscalEmulator(const QString& folder, int16_t model) : model_(model) {
  const QDir dir(PathMapper::ToLocal(folder));
  stateFile_ = dir.filePath(kStateName);
  tapeFile_ = dir.filePath(kTapeName);
  faultFile_ = dir.filePath(QString::fromLatin1(kFaultFileName));
  load();
}

// The printer goes off: what its memory holds stays.
FiscalEmulator::~FiscalEmulator() {
  if (unsaved_) save();
}

// Takes a fault name alone, or a name, a command letter and a count: "refuse B 3" refuses from the
// third item on. The name may be in any case, but the letter must match exactly. Anything else
// gives nullopt.
std::optional<FiscalEmulator::FaultPlan> FiscalEmulator::ParseFault(const QString& text) {
  static const std::map<QString, Fault> kNames = {{QStringLiteral("none"), Fault::None},
                                                  {QStringLiteral("paper-out"), Fault::PaperOut},
                                                  {QStringLiteral("refuse"), Fault::Refuse},
                                                  {QStringLiteral("silent"), Fault::Silent},
                                                  {QStringLiteral("disconnect"), Fault::Disconnected}};
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  // Two words would be a command without its count, so they are refused like an empty text.
  if (words.isEmpty() || words.size() == 2 || words.size() > 3) return std::nullopt;
  const auto named = kNames.find(words[0].trimmed().toLower());
  if (named == kNames.end()) return std::nullopt;
  // A null command means the fault holds at once.
  FaultPlan plan{named->second, QChar(), 1};
  if (words.size() == 3) {
    bool ok = false;
    plan.count = words[2].toInt(&ok);
    if (words[1].size() != 1 || !ok || plan.count < 1) return std::nullopt;
    plan.command = words[1][0];
  }
  return plan;
}

void FiscalEmulator::SetFault(const FaultPlan& plan) {
  planned_ = plan;
  // Drops the countdown of an earlier plan, which could otherwise still set off the new plan's
  // fault.
  plannedLeft_ = 0;
  if (plan.command.isNull() || plan.fault == Fault::None) {
    fault_ = plan.fault;
    return;
  }
  // With a command named, the printer works normally until arm has counted enough of those
  // commands.
  fault_ = Fault::None;
  plannedLeft_ = plan.count;
}

// The control file is read before every packet: a fault can be asked of a running print
// server program, or of the till's own printer, from outside.
void FiscalEmulator::readFaultFile() {
  QFile file(faultFile_);
  if (!file.open(QIODevice::ReadOnly)) {
    // Lifts the fault only when an earlier read found the file. A fault set directly through
    // SetFault therefore outlives the absence of a control file.
    if (!faultFileText_.isEmpty()) SetFault(Fault::None);
    faultFileText_.clear();
    return;
  }
  QByteArray text = file.readAll().trimmed();
  // An empty file means no fault. The word also keeps faultFileText_ from being empty, which
  // stands for "no file seen".
  if (text.isEmpty()) text = "none";
  // Needed for the countdown: taking the same text again before each packet would restart it, and
  // a count above 1 would never be reached.
  if (text == faultFileText_) return;
  faultFileText_ = text;
  SetFault(ParseFault(QString::fromLatin1(text)).value_or(FaultPlan{}));
}

// For a count of 3 the first two matching commands lower plannedLeft_ to 2 and 1, and the third
// brings it to 0 and sets the fault. The fault then stays until SetFault changes it.
void FiscalEmulator::arm(QChar command) {
  if (plannedLeft_ == 0 || command != planned_.command) return;
  if (--plannedLeft_ == 0) fault_ = planned_.fault;
}

std::shared_ptr<FiscalEmulator> FiscalEmulator::Connect(const QString& folder, int16_t model) {
  const QString key = QDir(PathMapper::ToLocal(folder)).filePath(kStateName);
  // A printer still alive is reused with the model now asked for. A second one on the same file
  // would work from its own copy of the memory and overwrite the numbers of the first.
  if (auto existing = live()[key].lock()) {
    existing->SetModel(model);
    return existing;
  }
  auto printer = std::make_shared<FiscalEmulator>(folder, model);
  live()[key] = printer;
  return printer;
}

QString FiscalEmulator::WriteFailureIn(const QString& folder) {
  // Uses find rather than [], so that asking about a folder adds no entry to the registry. A
  // printer never connected, one already gone and one without a failure all give an empty text.
  const auto printer = live().find(QDir(PathMapper::ToLocal(folder)).filePath(kStateName));
  if (printer == live().end()) return {};
  const auto alive = printer->second.lock();
  return alive ? alive->WriteFailure() : QString();
}

QString FiscalEmulator::DisplayLine(int line) const { return line >= 0 && line <= 2 ? m_.display[line] : QString(); }

std::optional<QString> FiscalEmulator::Execute(const QString& packet) {
  readFaultFile();
  // Counted before the fault is tested, so the packet that completes the count is itself the first
  // one hit.
  if (!packet.isEmpty()) arm(packet[0]);
  // nullopt means that no answer came at all, unlike a refusal, which is an answer with error
  // bits.
  if (fault_ == Fault::Silent || fault_ == Fault::Disconnected || packet.isEmpty()) return std::nullopt;
  const QChar command = packet[0];
  QStringList fields = packet.mid(1).split(kFieldSep);
  // The separator must follow the command letter directly. The rest of the packet then starts with
  // a separator and its first part is empty; a letter alone is also well formed and has no fields.
  const bool wellFormed = fields.first().isEmpty();
  fields.removeFirst();
  Result r;
  if (fault_ == Fault::Refuse) {
    r.fiscalError = kInvalidState;
  } else if (fault_ == Fault::PaperOut && isPrinting(command)) {
    r.printerError = kPaperOut;
  } else if (!wellFormed) {
    r.fiscalError = kUnknownCommand;
  } else {
    // A full copy, because a handler may already have changed numbers, totals or the list of
    // closes when the save fails.
    const Memory before = m_;
    r = dispatch(command, fields);
    // The memory is saved together with the paper and before finishPaper touches the tape. If the
    // process ends between the two, the next load finds the paper in the state file and prints
    // what is missing. Commands that wait for a fiscal event skip the save.
    if (r.changed && !waitsForAFiscalEvent(command, fields) && !save(paperText())) {
      // A printer that cannot keep its memory does not carry the command out.
      m_ = before;
      paper_.clear();
      r = {kMemoryError, 0, {}, false};
    }
  }
  // Marks changes that are only in memory, so that the destructor writes them if no later save has
  // done so.
  if (r.changed && waitsForAFiscalEvent(command, fields)) unsaved_ = true;
  finishPaper();
  return answer(r);
}

QString FiscalEmulator::answer(const Result& r) const {
  // The open-document bits come from the memory as the command left it, so the answer to an
  // opening already shows the document open, and the answer to a closing shows it closed.
  uint16_t fiscal = kFiscalBase | r.fiscalError;
  if (fiscalOpen()) fiscal |= kFiscalDocOpen;
  if (m_.docType == QLatin1Char('N')) fiscal |= kNonFiscalDocOpen;
  if (r.fiscalError) fiscal |= kAnyError;
  // Paper-out is reported for as long as the fault lasts, also in answer to commands that print
  // nothing.
  const uint16_t printerError = r.printerError | (fault_ == Fault::PaperOut ? kPaperOut : 0);
  const uint16_t printer = printerError ? (printerError | kAnyError) : 0;
  // The printer's word goes first, then the fiscal word; reply fields follow only if there are
  // any.
  return hex4(printer) + kFieldSep + hex4(fiscal) +
         (r.fields.isEmpty() ? QString() : kFieldSep + r.fields.join(kFieldSep));
}

FiscalEmulator::Result FiscalEmulator::dispatch(QChar command, const QStringList& f) {
  switch (command.unicode()) {
    case '*': return status();
    case 'C': return subtotal(f);
    case '@': return openFiscal(f);
    case 'b': return customerData(f);
    case 'B': return item(f);
    case 'A': return fiscalText(f);
    case 'D': return payment(f);
    case 'E': return closeFiscal();
    case 'H': return openNonFiscal();
    case 'I': return nonFiscalText(f);
    case 'J': return closeNonFiscal();
    case 'P': return feed(f);
    case '9': return dailyClose(f);
    case 'g': return counters();
    case '7': return lastClose();
    case '<': return closeQuery(f);
    case ':': return audit(f);
    case 'Y': return clock();
    case 'X': return setClock(f);
    case ']': return programLine(f, 1, 20, false);
    case '_': return programLine(f, 1, 2, true);
    default:
      if (command == FiscalPacket::kDisplayCommand) return display(f);
      return {kUnknownCommand, 0, {}, false};
  }
}

// docType is null with nothing open, 'N' for a non-fiscal document, and 'T', 'A' or 'B' for a
// fiscal one.
bool FiscalEmulator::fiscalOpen() const { return anyOpen() && m_.docType != QLatin1Char('N'); }

// The items' amounts at each VAT rate (hundredths of a percent).
std::map<int64_t, Vb::Currency> FiscalEmulator::amountsByRate() const {
  std::map<int64_t, Vb::Currency> byRate;
  // A rate seen for the first time starts from zero. Lines with sign "m" are held as negative
  // amounts and so lower the sum of their rate.
  for (const Item& i : m_.items) byRate[i.vatRate] = byRate[i.vatRate] + i.amount;
  return byRate;
}

// What the document charges: its lines and, on an invoice A to a buyer not registered for
// VAT, the surcharge.
Vb::Currency FiscalEmulator::docTotal() const {
  Vb::Currency total;
  for (const Item& i : m_.items) total = total + i.amount;
  return total + docSurcharge();
}

// A buyer not registered for VAT pays half the rate again on the net of each rate, by the
// rule the till charges it with.
Vb::Currency FiscalEmulator::docSurcharge() const {
  // The customer list is empty or has four entries, the third being the VAT condition. An invoice
  // A without customer data therefore carries no surcharge.
  const bool nonRegistered = m_.docType == QLatin1Char('A') && m_.customer.size() == 4 &&
                             m_.customer[2] == QLatin1String("N");
  return nonRegistered ? Amounts::VatByRate(amountsByRate()).Surcharge() : Vb::Currency{};
}

// The VAT of each rate from that rate's lines, to the cent, as the summary prints it.
Vb::Currency FiscalEmulator::docVat() const { return Amounts::VatByRate(amountsByRate()).Vat(); }

// An invoice A shows the net and the VAT of each rate, and the surcharge of a buyer not
// registered for VAT, above its total.
void FiscalEmulator::printVatSummary() {
  // Works from the open document's items, so it has to run before they are cleared.
  if (m_.docType != QLatin1Char('A')) return;
  for (const Amounts::RateFigures& rate : Amounts::VatByRate(amountsByRate()).rates) {
    const QString rateText = FiscalPacket::Scaled(rate.rate, 2);
    printBetween(QStringLiteral("NETO SIN IVA (%1)").arg(rateText), money(rate.net));
    printBetween(QStringLiteral("IVA %1%").arg(rateText), money(rate.vat));
  }
  const Vb::Currency surcharge = docSurcharge();
  if (surcharge != Vb::Currency{}) printBetween(QStringLiteral("IVA NO INSCRIPTO"), money(surcharge));
}

QDateTime FiscalEmulator::now() const { return Clock::Now().addSecs(m_.clockOffset); }

FiscalEmulator::Result FiscalEmulator::status() const {
  return {0, 0, {eightDigits(m_.lastTicket), eightDigits(m_.lastInvoiceA)}, false};
}

FiscalEmulator::Result FiscalEmulator::subtotal(const QStringList& f) {
  // With no fiscal document open the answer is all zeros rather than an error. The reply holds the
  // item count, the VAT, the amount paid and the total, in that order.
  const Vb::Currency total = fiscalOpen() ? docTotal() : Vb::Currency{};
  if (field(f, 0) == QLatin1String("P") && fiscalOpen()) printBetween(QStringLiteral("SUBTOTAL"), money(total));
  return {0, 0,
          {QString::number(fiscalOpen() ? m_.items.size() : 0), money(fiscalOpen() ? docVat() : Vb::Currency{}),
           money(fiscalOpen() ? m_.paid : 0), money(total)},
          false};
}

FiscalEmulator::Result FiscalEmulator::openFiscal(const QStringList& f) {
  if (anyOpen()) return {kInvalidState, 0, {}, false};
  const QString type = field(f, 0);
  const bool invoice = type == QLatin1String("A") || type == QLatin1String("B");
  // A ticket "T" opens on any model, but invoices A and B need kModelPR4F.
  if (type != QLatin1String("T") && !(invoice && model_ == kModelPR4F)) return {kInvalidField, 0, {}, false};
  m_.docType = type[0];
  // Invoices A have their own numbering, while invoices B share that of the tickets: after ticket
  // 41 an invoice B is 42. The number is taken at the opening, so a document cancelled later has
  // still used it up. It must be set before printHeader, which prints it.
  m_.docNumber = type == QLatin1String("A") ? ++m_.lastInvoiceA : ++m_.lastTicket;
  m_.items.clear();
  m_.paid = 0;
  printHeader(invoice ? QStringLiteral("FACTURA \"%1\"").arg(type) : QStringLiteral("TIQUE"), true);
  if (invoice && m_.customer.size() == 4) {
    print(m_.customer[0]);
    print(QStringLiteral("Doc. %1: %2  IVA: %3").arg(m_.customer[3], m_.customer[1], m_.customer[2]));
    print(Vb::String(FiscalPacket::kLineWidth, QLatin1Char('-')));
  }
  // The customer stays with the invoice it was given for: its VAT condition rules the
  // surcharge.
  if (!invoice) m_.customer.clear();
  return {0, 0, {eightDigits(m_.docNumber)}, true};
}

FiscalEmulator::Result FiscalEmulator::customerData(const QStringList& f) {
  if (model_ != kModelPR4F) return {kUnknownCommand, 0, {}, false};
  // Customer data belongs to the next document, so it must arrive before the opening. openFiscal
  // drops it if that document is a ticket.
  if (anyOpen() || f.size() < 4) return {anyOpen() ? kInvalidState : kInvalidField, 0, {}, false};
  // Fields beyond the fourth are ignored.
  m_.customer = f.mid(0, 4);
  return {0, 0, {}, true};
}

FiscalEmulator::Result FiscalEmulator::item(const QStringList& f) {
  if (!fiscalOpen()) return {kInvalidState, 0, {}, false};
  // Decimals become integers here: quantity in thousandths, price and internal tax in cents, rate
  // in hundredths of a percent. "1.500" is 1500 and "21.00" is 2100.
  const auto quantity = FiscalPacket::ParseScaled(field(f, 1), 3);
  const auto price = FiscalPacket::ParseScaled(field(f, 2), 2);
  const auto rate = FiscalPacket::ParseScaled(field(f, 3), 2);
  const auto internalTax = FiscalPacket::ParseScaled(field(f, 5), 2);
  const QString sign = field(f, 4);
  if (!quantity || !price || !rate || !internalTax || (sign != QLatin1String("M") && sign != QLatin1String("m")))
    return {kInvalidField, 0, {}, false};
  // A price of 2.50 is 250 cents, hence raw 25000, and a quantity of 1500 goes in as 1.5.
  const Vb::Currency amount = Amounts::LineAmount(Vb::Currency::fromRaw(*price * 100), double(*quantity) / 1000);
  // f[0] exists, because the sign at position 4 has already been found valid. The internal tax
  // comes per unit: 2000 thousandths at 25 cents make 50 cents.
  Item i{f[0], *quantity, *price, *rate, sign == QLatin1String("m") ? Vb::Currency{} - amount : amount,
         *quantity * *internalTax / 1000};
  m_.items.append(i);
  // The quantity gets a line of its own unless it is exactly one unit.
  if (*quantity != 1000) print(QStringLiteral("%1 x %2").arg(field(f, 1), money(*price)));
  printBetween(QStringLiteral("%1 (%2)").arg(i.description, field(f, 3)), money(i.amount));
  return {0, 0, {}, true};
}

FiscalEmulator::Result FiscalEmulator::fiscalText(const QStringList& f) {
  if (!fiscalOpen()) return {kInvalidState, 0, {}, false};
  print(field(f, 0));
  // The text lives on the paper only; the memory is unchanged, so there is nothing to save.
  return {0, 0, {}, false};
}

FiscalEmulator::Result FiscalEmulator::payment(const QStringList& f) {
  if (!fiscalOpen()) return {kInvalidState, 0, {}, false};
  const auto amount = FiscalPacket::ParseScaled(field(f, 1), 2);
  const QString kind = field(f, 2);
  // The amount must parse for a cancellation too, although it is not used there.
  if (!amount || (kind != QLatin1String("T") && kind != QLatin1String("C"))) return {kInvalidField, 0, {}, false};
  if (kind == QLatin1String("C")) {
    print(QStringLiteral("*** %1 ***").arg(Vb::Trim(field(f, 0)).toUpper()));
    print(FiscalPacket::Centre(QStringLiteral("COMPROBANTE CANCELADO"), FiscalPacket::kLineWidth));
    // A cancelled document counts here and not among the fiscal ones, and adds nothing to the
    // day's sales or VAT.
    ++m_.cancelled;
    m_.docType = QChar();
    m_.items.clear();
    // The next invoice has to send its own customer data.
    m_.customer.clear();
    m_.paid = 0;
    return {0, 0, {money(0)}, true};
  }
  m_.paid += *amount;
  printBetween(field(f, 0), money(*amount));
  // Answers what is still to pay, never below zero. On a total of 100.00, paying 60.00 answers
  // 40.00; a further 50.00 answers 0.00, and closeFiscal prints the 10.00 of change.
  return {0, 0, {money(std::max<qint64>(0, cents(docTotal()) - m_.paid))}, true};
}

FiscalEmulator::Result FiscalEmulator::closeFiscal() {
  if (!fiscalOpen()) return {kInvalidState, 0, {}, false};
  // The summary, the total and the day's sums all read the items and the customer, so the document
  // is cleared only after them.
  printVatSummary();
  const qint64 total = cents(docTotal());
  printBetween(QStringLiteral("TOTAL"), money(total));
  if (m_.paid > total) printBetween(QStringLiteral("SU VUELTO"), money(m_.paid - total));
  for (int line = 11; line <= 20; ++line)
    if (!m_.lines[line].isEmpty()) print(m_.lines[line]);
  print(FiscalPacket::Centre(QStringLiteral("CF  %1").arg(eightDigits(m_.docNumber)), FiscalPacket::kLineWidth));
  ++m_.fiscal;
  // The day adds the document as printed: its TOTAL, and its VAT to the cent.
  m_.daySales = m_.daySales + Vb::Currency::fromRaw(total * 100);
  m_.dayVat = m_.dayVat + docVat();
  for (const Item& i : m_.items) m_.dayInternalTax += i.internalTax;
  const int number = m_.docNumber;
  m_.docType = QChar();
  m_.items.clear();
  m_.customer.clear();
  m_.paid = 0;
  return {0, 0, {eightDigits(number)}, true};
}

FiscalEmulator::Result FiscalEmulator::openNonFiscal() {
  if (anyOpen()) return {kInvalidState, 0, {}, false};
  m_.docType = QLatin1Char('N');
  printHeader(QStringLiteral("DOCUMENTO NO FISCAL"), false);
  return {0, 0, {}, true};
}

FiscalEmulator::Result FiscalEmulator::nonFiscalText(const QStringList& f) {
  if (m_.docType != QLatin1Char('N')) return {kInvalidState, 0, {}, false};
  print(field(f, 0));
  return {0, 0, {}, false};
}

FiscalEmulator::Result FiscalEmulator::closeNonFiscal() {
  if (m_.docType != QLatin1Char('N')) return {kInvalidState, 0, {}, false};
  print(FiscalPacket::Centre(QStringLiteral("DOCUMENTO NO FISCAL"), FiscalPacket::kLineWidth));
  // Counted at the closing, so a document still open is not yet in the figure.
  ++m_.nonFiscal;
  m_.docType = QChar();
  return {0, 0, {}, true};
}

FiscalEmulator::Result FiscalEmulator::feed(const QStringList& f) {
  // A missing or unreadable count reads as 0 and so feeds one line.
  const int lines = std::clamp(field(f, 0).toInt(), 1, 99);
  for (int i = 0; i < lines; ++i) print(QString());
  return {0, 0, {}, false};
}

FiscalEmulator::Result FiscalEmulator::dailyClose(const QStringList& f) {
  if (field(f, 0) != QLatin1String("Z")) return {kInvalidField, 0, {}, false};
  // The close zeroes the day's counters, so no document may be half way through.
  if (anyOpen()) return {kInvalidState, 0, {}, false};
  // Closes are numbered from 1 without gaps, and dated by the printer's own clock. The last ticket
  // and invoice numbers are noted but not reset: numbering runs on across days.
  const ZClose z{m_.closes.isEmpty() ? 1 : m_.closes.last().number + 1, now().date(), m_.lastTicket,
                 m_.lastInvoiceA, cents(m_.daySales), cents(m_.dayVat), m_.dayInternalTax};
  // Built before the counters are zeroed below, since three of its fields come straight from the
  // memory.
  const QStringList answerFields{QString::number(z.number), QString::number(m_.cancelled),
                                 QString::number(m_.nonFiscal), QString::number(m_.fiscal),
                                 eightDigits(z.lastTicket), eightDigits(z.lastInvoiceA),
                                 money(z.vat), money(z.internalTax), money(z.sales)};
  printHeader(QStringLiteral("INFORME DIARIO DE CIERRE Z"), false);
  printBetween(QStringLiteral("Cierre Z Nro."), QStringLiteral("%1").arg(z.number, 4, 10, QLatin1Char('0')));
  printBetween(QStringLiteral("Ultimo tique"), eightDigits(z.lastTicket));
  printBetween(QStringLiteral("Ultima factura A"), eightDigits(z.lastInvoiceA));
  printBetween(QStringLiteral("Documentos fiscales"), QString::number(m_.fiscal));
  printBetween(QStringLiteral("Documentos no fiscales"), QString::number(m_.nonFiscal));
  printBetween(QStringLiteral("Comprobantes cancelados"), QString::number(m_.cancelled));
  printBetween(QStringLiteral("IVA"), money(z.vat));
  printBetween(QStringLiteral("Impuestos internos"), money(z.internalTax));
  printBetween(QStringLiteral("TOTAL VENTAS"), money(z.sales));
  // If the state file cannot be written, Execute puts back the memory from before: the close is
  // not in the list, the day keeps its figures and the printed report is dropped.
  m_.closes.append(z);
  m_.cancelled = m_.nonFiscal = m_.fiscal = 0;
  m_.daySales = m_.dayVat = Vb::Currency{};
  m_.dayInternalTax = 0;
  return {0, 0, answerFields, true};
}

FiscalEmulator::Result FiscalEmulator::counters() const {
  // Figures of the running day since the last close, read without changing them.
  return {0, 0,
          {QString::number(m_.cancelled), QString::number(m_.nonFiscal), QString::number(m_.fiscal),
           eightDigits(m_.lastTicket), eightDigits(m_.lastInvoiceA), money(m_.daySales), money(m_.dayVat)},
          false};
}

FiscalEmulator::Result FiscalEmulator::lastClose() const {
  // A printer without closes answers a date of zeros and number 0, not an error.
  if (m_.closes.isEmpty()) return {0, 0, {QStringLiteral("000000"), QStringLiteral("0")}, false};
  return {0, 0, {yymmdd(m_.closes.last().date), QString::number(m_.closes.last().number)}, false};
}

FiscalEmulator::Result FiscalEmulator::closeQuery(const QStringList& f) const {
  const QString by = field(f, 1);
  const ZClose* found = nullptr;
  for (const ZClose& z : m_.closes) {
    // "Z" looks for the close number, compared as text, and "F" for the date. The search stops at
    // the first match, so of several closes on one day the earliest is answered. Any other kind
    // matches nothing and ends in kInvalidField.
    const bool match = by == QLatin1String("Z") ? QString::number(z.number) == Vb::Trim(field(f, 0))
                       : by == QLatin1String("F") ? z.date == dateOf(field(f, 0))
                                                  : false;
    if (match) {
      found = &z;
      break;
    }
  }
  if (!found) return {kInvalidField, 0, {}, false};
  // Here sales come before VAT and internal tax, whereas the answer to the daily close has sales
  // last.
  return {0, 0,
          {yymmdd(found->date), QString::number(found->number), eightDigits(found->lastTicket),
           eightDigits(found->lastInvoiceA), money(found->sales), money(found->vat), money(found->internalTax)},
          false};
}

FiscalEmulator::Result FiscalEmulator::audit(const QStringList& f) {
  const QDate first = dateOf(field(f, 0));
  const QDate last = dateOf(field(f, 1));
  if (!first.isValid() || !last.isValid()) return {kInvalidField, 0, {}, false};
  if (anyOpen()) return {kInvalidState, 0, {}, false};
  printHeader(QStringLiteral("AUDITORIA DE MEMORIA FISCAL"), false);
  print(QStringLiteral("Desde %1 hasta %2").arg(first.toString(QStringLiteral("dd/MM/yy")),
                                                last.toString(QStringLiteral("dd/MM/yy"))));
  qint64 sales = 0;
  qint64 vat = 0;
  for (const ZClose& z : m_.closes) {
    // Both end dates are included. A range without closes still prints its totals, as zero.
    if (z.date < first || z.date > last) continue;
    printBetween(QStringLiteral("Z %1  %2").arg(z.number, 4, 10, QLatin1Char('0')).arg(z.date.toString(QStringLiteral("dd/MM/yy"))),
                 money(z.sales));
    sales += z.sales;
    vat += z.vat;
  }
  printBetween(QStringLiteral("IVA"), money(vat));
  printBetween(QStringLiteral("TOTAL VENTAS"), money(sales));
  return {0, 0, {}, false};
}

FiscalEmulator::Result FiscalEmulator::clock() const {
  const QDateTime t = now();
  return {0, 0, {yymmdd(t.date()), t.time().toString(QStringLiteral("HHmmss"))}, false};
}

FiscalEmulator::Result FiscalEmulator::setClock(const QStringList& f) {
  const QDate date = dateOf(field(f, 0));
  const QTime time = QTime::fromString(field(f, 1), QStringLiteral("HHmmss"));
  if (!date.isValid() || !time.isValid()) return {kInvalidField, 0, {}, false};
  if (anyOpen()) return {kInvalidState, 0, {}, false};
  // Only the distance to the computer's clock is kept, in seconds, so the printer's clock goes on
  // running. Setting 10:05:00 when it is 10:00:00 stores 300, which now() adds each time.
  m_.clockOffset = Clock::Now().secsTo(QDateTime(date, time));
  return {0, 0, {}, true};
}

FiscalEmulator::Result FiscalEmulator::display(const QStringList& f) {
  if (model_ != kModel614F) return {kUnknownCommand, 0, {}, false};
  const QString text = field(f, 0);
  static const QStringList codes{QStringLiteral("fL"), QStringLiteral("fK"), QStringLiteral("fN")};
  const auto line = codes.indexOf(text.left(2));
  if (line < 0) return {kInvalidField, 0, {}, false};
  m_.display[line] = text.mid(2, 16);
  return {0, 0, {}, true};
}

FiscalEmulator::Result FiscalEmulator::programLine(const QStringList& f, int first, int last, bool fantasy) {
  bool ok = false;
  const int line = field(f, 0).toInt(&ok);
  // A packet without its text field is refused rather than taken as an order to erase the line.
  if (!ok || line < first || line > last || f.size() < 2) return {kInvalidField, 0, {}, false};
  // An erased line is stored empty, and empty lines are left out when printing.
  const QString text = f[1] == QString(FiscalPacket::kEraseLine) ? QString() : f[1];
  QString& programmed = fantasy ? m_.fantasy[line] : m_.lines[line];
  // The till programs its trailer again at every receipt, mostly as it stands.
  if (programmed == text) return {0, 0, {}, false};
  programmed = text;
  return {0, 0, {}, true};
}

void FiscalEmulator::printHeader(const QString& title, bool numbered) {
  paper_.append(QString());  // where the paper was cut after the last document
  for (int line = 1; line <= 2; ++line)
    if (!m_.fantasy[line].isEmpty()) print(m_.fantasy[line]);
  for (int line = 1; line <= 10; ++line)
    if (!m_.lines[line].isEmpty()) print(m_.lines[line]);
  const QDateTime t = now();
  printBetween(t.toString(QStringLiteral("dd/MM/yy")), t.toString(QStringLiteral("HH:mm:ss")));
  if (numbered)
    printBetween(title, QStringLiteral("Nro. %1").arg(eightDigits(m_.docNumber)));
  else
    print(FiscalPacket::Centre(title, FiscalPacket::kLineWidth));
  print(Vb::String(FiscalPacket::kLineWidth, QLatin1Char('-')));
}

// One line of paper: 40 columns, or 20 double-width characters spread over them.
void FiscalEmulator::print(const QString& line) {
  if (line.startsWith(FiscalPacket::kDoubleWidth)) {
    QString wide;
    // Each character is followed by a space, so 20 characters fill the 40 columns. The leading
    // mark is not printed, and RTrim takes off the last space.
    for (const QChar c : line.mid(1).left(FiscalPacket::kDoubleLineWidth)) wide += c + QLatin1Char(' ');
    paper_.append(Vb::RTrim(wide));
    return;
  }
  paper_.append(line.left(FiscalPacket::kLineWidth));
}

void FiscalEmulator::printBetween(const QString& left, const QString& right) {
  // The right-hand part is kept whole and the left one gives way, with at least one space between
  // them. For "12.50" the room is 40 - 5 - 1 = 34 characters.
  const int room = FiscalPacket::kLineWidth - static_cast<int>(right.size()) - 1;
  const QString l = left.left(std::max(0, room));
  print(l + Vb::Space(FiscalPacket::kLineWidth - static_cast<int>(l.size() + right.size())) + right);
}

QByteArray FiscalEmulator::paperText() const {
  // The tape and the state file both take their paper from here, so printWhatACutLeftOff can
  // compare them byte by byte.
  return paper_.isEmpty() ? QByteArray() : (paper_.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// The paper of one command reaches the tape file at once, as a printer prints it.
void FiscalEmulator::finishPaper() {
  if (paper_.isEmpty()) return;
  QFile tape(tapeFile_);
  if (tape.open(QIODevice::Append)) tape.write(paperText());
  // Emptied in any case, so that the next command starts with no paper of this one.
  paper_.clear();
}

// The tape ends where the last command's paper starts, or part way through that paper:
// the process ended, or its write was cut, after the memory took the command. The rest is
// printed. A tape that holds it all, holds other paper there or is shorter than where it
// starts (emptied by hand since) is left alone.
void FiscalEmulator::printWhatACutLeftOff(const PaperDue& due) {
  if (due.text.isEmpty() || QFileInfo(tapeFile_).size() < due.from) return;
  QFile tape(tapeFile_);
  if (!tape.open(QIODevice::ReadWrite) || !tape.seek(due.from)) return;
  const QByteArray printed = tape.read(due.text.size());
  // Goes on only when the tape stops short and what it holds is the beginning of this paper. If 50
  // of 120 bytes are there, the remaining 70 are written.
  if (printed.size() == due.text.size() || !due.text.startsWith(printed)) return;
  // The read above reached the end of the tape, so this write carries on right there.
  tape.write(due.text.mid(printed.size()));
}

// State file: one "key=value" a line, Windows-1252; lists repeat their key and keep their
// parts apart with the field separator, which no packet field can hold. Replaced whole, or
// left as it was and false. `paper`, the paper of the command saved, goes with it, its
// bytes percent-encoded, with the length of the tape it is to follow.
bool FiscalEmulator::save(const QByteArray& paper) const {
  QStringList out;
  const auto put = [&out](const QString& key, const QString& value) {
    QString v = value;
    // A line break inside a value would begin a new line of the file and be read back as another
    // key.
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    out.append(key + QLatin1Char('=') + v);
  };
  const auto join = [](const QStringList& parts) { return parts.join(kFieldSep); };
  put(QStringLiteral("UltimoTique"), QString::number(m_.lastTicket));
  put(QStringLiteral("UltimaFacturaA"), QString::number(m_.lastInvoiceA));
  put(QStringLiteral("Cancelados"), QString::number(m_.cancelled));
  put(QStringLiteral("NoFiscales"), QString::number(m_.nonFiscal));
  put(QStringLiteral("Fiscales"), QString::number(m_.fiscal));
  put(QStringLiteral("VentasDia"), centsText(m_.daySales));
  put(QStringLiteral("IvaDia"), centsText(m_.dayVat));
  put(QStringLiteral("ImpIntDia"), QString::number(m_.dayInternalTax));
  put(QStringLiteral("DesvioReloj"), QString::number(m_.clockOffset));
  // The programmed and fantasy lines count from 1, the display lines from 0.
  for (int i = 1; i <= 20; ++i) put(QStringLiteral("Linea%1").arg(i), m_.lines[i]);
  for (int i = 1; i <= 2; ++i) put(QStringLiteral("Fantasia%1").arg(i), m_.fantasy[i]);
  for (int i = 0; i <= 2; ++i) put(QStringLiteral("Visor%1").arg(i), m_.display[i]);
  put(QStringLiteral("Documento"), m_.docType.isNull() ? QString() : QString(m_.docType));
  put(QStringLiteral("NumeroDocumento"), QString::number(m_.docNumber));
  put(QStringLiteral("Pagado"), QString::number(m_.paid));
  put(QStringLiteral("Cliente"), join(m_.customer));
  for (const Item& i : m_.items)
    put(QStringLiteral("Item"), join({i.description, QString::number(i.quantity), QString::number(i.price),
                                      QString::number(i.vatRate), centsText(i.amount),
                                      QString::number(i.internalTax)}));
  for (const ZClose& z : m_.closes)
    put(QStringLiteral("Z"), join({QString::number(z.number), z.date.toString(QStringLiteral("yyyyMMdd")),
                                   QString::number(z.lastTicket), QString::number(z.lastInvoiceA),
                                   QString::number(z.sales), QString::number(z.vat), QString::number(z.internalTax)}));
  // The tape is measured before finishPaper appends to it, so this length is where the paper will
  // start.
  if (!paper.isEmpty()) {
    put(QStringLiteral("PapelDesde"), QString::number(QFileInfo(tapeFile_).size()));
    // The line breaks in the paper are encoded, which keeps it on one line of the file, and so is
    // "%", which keeps the decoding exact.
    put(QStringLiteral("Papel"), QString::fromLatin1(paper.toPercentEncoding(" !\"#$&'()*+,-./:;<=>?@[]^_`{|}~")));
  }
  // A command that left the memory as it was (a programmed line sent again, the same
  // display text) rewrites nothing: the file already holds it, on the disk.
  const QByteArray state = Ansi::encode(out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
  // The file must still be there: one deleted in the meantime is written again even if its content
  // would be the same.
  if (state == savedState_ && QFile::exists(stateFile_)) {
    unsaved_ = false;
    return true;
  }
  try {
    TextFile::WriteFileAtomically(stateFile_, state);
  } catch (const VbError& e) {
    // Error 61, the full disk, keeps its own text; other errors get a general one with the file's
    // name. savedState_ stays as it was, so the next save tries to write again.
    writeFailure_ = e.number() == 61 ? e.description() : QStringLiteral("No se pudo escribir ") + kStateName;
    qWarning().noquote() << writeFailure_;
    return false;
  }
  // A successful write ends the failure that WriteFailureIn reports.
  writeFailure_.clear();
  savedState_ = state;
  unsaved_ = false;
  return true;
}

void FiscalEmulator::load() {
  QFile file(stateFile_);
  if (!file.open(QIODevice::ReadOnly)) return;
  PaperDue due;
  // Kept as read, so that a later save with identical content recognises it and writes nothing.
  savedState_ = file.readAll();
  const QStringList lines = Ansi::decode(savedState_).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  for (const QString& line : lines) {
    // Splits at the first "=" only, because a value may hold further ones.
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString key = line.left(eq);
    const QString value = line.mid(eq + 1);
    const QStringList parts = value.split(kFieldSep);
    // A part missing from a list line reads as 0.
    const auto num = [&parts](int i) { return i < parts.size() ? parts[i].toLongLong() : 0; };
    // Keys not known here are skipped, and a missing key leaves its initial value. Item and Z
    // lines are appended in file order, so the last Z line is the latest close, from which
    // dailyClose takes the next number. For numbered keys the index is clamped, so an unreadable
    // number cannot reach outside the array.
    if (key == QLatin1String("UltimoTique")) m_.lastTicket = value.toInt();
    else if (key == QLatin1String("UltimaFacturaA")) m_.lastInvoiceA = value.toInt();
    else if (key == QLatin1String("Cancelados")) m_.cancelled = value.toInt();
    else if (key == QLatin1String("NoFiscales")) m_.nonFiscal = value.toInt();
    else if (key == QLatin1String("Fiscales")) m_.fiscal = value.toInt();
    else if (key == QLatin1String("VentasDia")) m_.daySales = fromCentsText(value);
    else if (key == QLatin1String("IvaDia")) m_.dayVat = fromCentsText(value);
    else if (key == QLatin1String("ImpIntDia")) m_.dayInternalTax = value.toLongLong();
    else if (key == QLatin1String("DesvioReloj")) m_.clockOffset = value.toLongLong();
    else if (key.startsWith(QLatin1String("Linea"))) m_.lines[std::clamp(key.mid(5).toInt(), 0, 20)] = value;
    else if (key.startsWith(QLatin1String("Fantasia"))) m_.fantasy[std::clamp(key.mid(8).toInt(), 0, 2)] = value;
    else if (key.startsWith(QLatin1String("Visor"))) m_.display[std::clamp(key.mid(5).toInt(), 0, 2)] = value;
    else if (key == QLatin1String("Documento")) m_.docType = value.isEmpty() ? QChar() : value[0];
    else if (key == QLatin1String("NumeroDocumento")) m_.docNumber = value.toInt();
    else if (key == QLatin1String("Pagado")) m_.paid = value.toLongLong();
    else if (key == QLatin1String("Cliente")) m_.customer = value.isEmpty() ? QStringList() : parts;
    else if (key == QLatin1String("Item"))
      m_.items.append({parts[0], num(1), num(2), num(3), fromCentsText(parts.value(4)), num(5)});
    else if (key == QLatin1String("Z"))
      m_.closes.append({static_cast<int>(num(0)), QDate::fromString(parts.value(1), QStringLiteral("yyyyMMdd")),
                        static_cast<int>(num(2)), static_cast<int>(num(3)), num(4), num(5), num(6)});
    else if (key == QLatin1String("PapelDesde")) due.from = value.toLongLong();
    else if (key == QLatin1String("Papel")) due.text = QByteArray::fromPercentEncoding(value.toLatin1());
  }
  // Runs after the loop, since it needs both the paper and the place where it starts.
  printWhatACutLeftOff(due);
}
