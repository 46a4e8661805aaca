/*
 * Stores the state of a sale's close as "name=value" lines and rebuilds it from them, so that a
 * later start can go on from the step reached. Writing and reading are two halves of one format: a
 * name changed in one must change in the other. The pending and the held journal share that format
 * and differ in their file names. The records to post are added at the posting step, and the lines
 * that stay the same through a close are composed once and reused. How the files are removed
 * matters as much as what they hold, since a start judges by which of them it finds.
 */
#include "sale/CloseJournal.h"

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/PendingFile.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"

namespace {

// These texts are stored in the file, so a changed one makes a journal already on disk unreadable.
// A step added without a name here makes the write throw at kStepNames.at.
const std::map<CloseJournal::Step, QString> kStepNames = {
    {CloseJournal::Step::Opening, QStringLiteral("Abriendo")},
    {CloseJournal::Step::Printing, QStringLiteral("Imprimiendo")},
    {CloseJournal::Step::Printed, QStringLiteral("Impreso")},
    {CloseJournal::Step::Posting, QStringLiteral("Asentando")},
};

// Records travel as hexadecimal text, keyed by their file and number ("Plu.123").
const QString kDayTotals = QStringLiteral("Diario");
// The dot ends each prefix, so that what follows it is just the record number or the setting's
// name. The day's totals are a single record and need none.
const QString kScaleEmployee = QStringLiteral("Personal2.");
const QString kArticle = QStringLiteral("Plu.");
const QString kSetting = QStringLiteral("Config.");
// The paper's audit-tape lines, numbered from 1 in their order ("Cinta.1").
const QString kTapeLine = QStringLiteral("Cinta.");

// Record 123 holding the bytes 01 FF becomes the line "Plu.123=01ff".
void putRecords(QStringList& lines, const QString& prefix, const std::map<int, QByteArray>& records) {
  for (const auto& [number, bytes] : records)
    lines << prefix + QString::number(number) + QLatin1Char('=') + QString::fromLatin1(bytes.toHex());
}

// The reverse of putRecords: goes through all the values, takes the names with the prefix and
// reads the rest of each name as the record number. No matching name gives an empty map.
std::map<int, QByteArray> recordsOf(const std::map<QString, QString>& values, const QString& prefix) {
  std::map<int, QByteArray> records;
  for (const auto& [name, value] : values)
    if (name.startsWith(prefix)) records[name.mid(prefix.size()).toInt()] = QByteArray::fromHex(value.toLatin1());
  return records;
}

QString local(const QString& name) { return PathMapper::ToLocal(M1.DataPath + name); }

// Amounts travel as their exact ten-thousandths, never through a decimal text.
QString amount(double value) { return QString::number(Vb::Currency::fromDouble(value).raw); }
// An amount of 12.5 is written as 125000 and read back as 12.5. An empty text reads as 0, which is
// how an absent amount gets its default.
double amountOf(const QString& text) { return Vb::Currency::fromRaw(text.toLongLong()).toDouble(); }

}  // namespace

QString CloseJournal::FileName() { return QStringLiteral("Cierre_Pendiente.tmp"); }
QString CloseJournal::SaleFileName() { return QStringLiteral("Cierre_Pendiente.dbp"); }
QString CloseJournal::HeldFileName() { return QStringLiteral("Cierre_Impresora.tmp"); }
QString CloseJournal::HeldSaleFileName() { return QStringLiteral("Cierre_Impresora.dbp"); }

std::optional<CloseJournal> CloseJournal::Read() { return readFrom(FileName()); }
void CloseJournal::Write() const { writeTo(FileName()); }
std::optional<CloseJournal> CloseJournal::ReadHeld() { return readFrom(HeldFileName()); }
void CloseJournal::WriteHeld() const { writeTo(HeldFileName()); }
// The journal goes before its copy, so a cut between the two leaves a copy without a journal, and
// ReadHeld finds nothing to go on with.
void CloseJournal::RemoveHeld() {
  PendingFile::Remove(HeldFileName());
  PendingFile::Remove(HeldSaleFileName());
}

// Gives nothing when the file cannot be read or its step is unknown, since the step decides what a
// start must do. The other values have a default when their line is absent.
std::optional<CloseJournal> CloseJournal::readFrom(const QString& name) {
  std::optional<PendingFile::Values> read = PendingFile::Read(name);
  if (!read) return std::nullopt;
  // The map is not const because looking up an absent name with [] adds it with an empty text,
  // which then reads as 0, "no" or none.
  PendingFile::Values& values = *read;
  const std::optional<Step> step = PendingFile::StepNamed(kStepNames, values[QStringLiteral("Etapa")]);
  if (!step) return std::nullopt;
  CloseJournal j;
  j.step = *step;
  j.document = values[QStringLiteral("Documento")];
  j.printerNumber = values[QStringLiteral("NumeroImpresora")].toInt();
  j.openedInAdvance = values[QStringLiteral("AbiertoPorAdelantado")] == QLatin1String("Si");
  j.receiptNumber = values[QStringLiteral("Tique")].toInt();
  j.charged = amountOf(values[QStringLiteral("Cobra")]);
  j.fiscal.receipts = amountOf(values[QStringLiteral("TotalTiques")]);
  j.fiscal.receiptCount = static_cast<int16_t>(values[QStringLiteral("Tiques")].toInt());
  j.fiscal.invoices = amountOf(values[QStringLiteral("TotalFacturas")]);
  j.fiscal.invoiceCount = static_cast<int16_t>(values[QStringLiteral("Facturas")].toInt());
  j.fiscal.vat = amountOf(values[QStringLiteral("Iva")]);
  j.fiscal.surcharge = amountOf(values[QStringLiteral("IvaNoInscriptos")]);
  // The conversion's success flag tells an empty text, which is no printer kind, from a stored
  // kind 0.
  bool kindRead = false;
  const int kind = values[QStringLiteral("Impresora")].toInt(&kindRead);
  if (kindRead) j.printerKind = static_cast<int16_t>(kind);
  j.dialogResult = static_cast<int16_t>(values[QStringLiteral("Opcion")].toInt());
  j.paymentForm = values[QStringLiteral("FormaDePago")];
  j.tendered = amountOf(values[QStringLiteral("Abonado")]);
  j.paidInCashBefore = amountOf(values[QStringLiteral("AbonadoAntesEnEfectivo")]);
  j.previousBalance = amountOf(values[QStringLiteral("SaldoAnterior")]);
  j.cashierNumber = static_cast<int16_t>(values[QStringLiteral("Cajero")].toInt());
  j.cashierName = values[QStringLiteral("NombreCajero")];
  j.homeDelivery = values[QStringLiteral("EnvioDomicilio")] == QLatin1String("Si");
  j.stockMove = values[QStringLiteral("MovStock")] == QLatin1String("Si");
  j.deliveryNoteFrom = values[QStringLiteral("RemitoDesde")].toInt();
  j.deliveryNoteTo = values[QStringLiteral("RemitoHasta")].toInt();
  j.key = values[QStringLiteral("Clave")];
  j.month = values[QStringLiteral("Mes")].toInt();
  // An empty text gives an invalid moment, for which PaperMoment answers the present.
  j.printed = QDateTime::fromString(values[QStringLiteral("FechaImpresion")], Qt::ISODate);
  // The visits decide for the pair: if they cannot be read, no customer record is set, even if a
  // month is there.
  bool customerRead = false;
  const int visitsAtThePaper = values[QStringLiteral("VisitasAlImprimir")].toInt(&customerRead);
  if (customerRead)
    j.customerAtThePaper =
        CustomerFigures::RecordAtThePaper{visitsAtThePaper, values[QStringLiteral("MesComprasAlImprimir")].toInt()};
  j.sale = values[QStringLiteral("Venta")];
  j.table = values[QStringLiteral("Mesa")].toInt();
  j.offTable = values[QStringLiteral("FueraDeLaMesa")] == QLatin1String("Si");
  j.offReceipt = values[QStringLiteral("FueraDePantalla")] == QLatin1String("Si");
  j.holdsSale = values[QStringLiteral("VentaEnCopia")] == QLatin1String("Si");
  // An empty or unknown text falls through to Nothing, so the printer counts as not yet asked.
  const QString said = values[QStringLiteral("Resultado")];
  j.said = said == QLatin1String("Impreso")       ? Said::Printed
           : said == QLatin1String("Cancelando")  ? Said::Cancelling
           : said == QLatin1String("Cancelado")   ? Said::Cancelled
           : said == QLatin1String("NoImpreso")   ? Said::NotPrinted
                                                  : Said::Nothing;
  j.laterKey = values[QStringLiteral("ClaveDespues")];
  j.laterDetail = values[QStringLiteral("DocumentoDespues")];
  j.laterPosts = values[QStringLiteral("AsentadaDespues")] == QLatin1String("Si");
  j.laterTotal = amountOf(values[QStringLiteral("CobradoDespues")]);
  j.laterNumber = values[QStringLiteral("NumeroDespues")].toInt();
  j.laterForm = values[QStringLiteral("FormaDePagoDespues")];
  j.laterCashier = static_cast<int16_t>(values[QStringLiteral("CajeroDespues")].toInt());
  // Here 0 is an answer of its own, a later close without a customer, and must stay apart from a
  // value that was not written.
  bool laterRead = false;
  const int customer = values[QStringLiteral("ClienteDespues")].toInt(&laterRead);
  if (laterRead) j.laterCustomer = static_cast<int16_t>(customer);
  j.laterPurchase = amountOf(values[QStringLiteral("ComprasDespues")]);
  j.laterMonth = values[QStringLiteral("MesDespues")].toInt();
  // The month stands for the whole group, because writeTo writes the four lines together or not at
  // all.
  bool booksRead = false;
  const int lastMonth = values[QStringLiteral("MesComprasAntes")].toInt(&booksRead);
  if (booksRead)
    j.laterCustomerBefore = CustomerBooks{values[QStringLiteral("VisitasAntes")].toInt(), lastMonth,
                                          amountOf(values[QStringLiteral("ComprasAntes")]),
                                          values[QStringLiteral("PerfilAntes")]};
  // The values come sorted by name as text, where "Cinta.10" precedes "Cinta.2". Keying the lines
  // by number first restores the order of the paper.
  std::map<int, QString> tape;
  for (const auto& [name, value] : values)
    if (name.startsWith(kTapeLine)) tape[name.mid(kTapeLine.size()).toInt()] = value;
  for (const auto& [number, line] : tape) j.tape << line;
  // The records and settings are written at the posting step alone, so for a journal at another
  // step they read as empty.
  j.dayTotals = QByteArray::fromHex(values[kDayTotals].toLatin1());
  j.scaleEmployees = recordsOf(values, kScaleEmployee);
  j.articles = recordsOf(values, kArticle);
  for (const auto& [name, value] : values)
    if (name.startsWith(kSetting)) j.settings[name.mid(kSetting.size())] = value;
  j.homeDeliveryFile = values[QStringLiteral("ArchivoEnvio")];
  return j;
}

// What the shared lines are made of. The printed moment's text (with the moment's kind of
// time) costs more than all the other lines together; a value that differs from those the
// lines were composed from composes them again.
using SharedValues = std::tuple<std::optional<int16_t>, int16_t, QString, double, double, double, int16_t, QString,
                                bool, bool, int32_t, int32_t, QString, int, QDateTime, Qt::TimeSpec,
                                std::optional<std::pair<int32_t, int>>, QString, int>;

// Held as a constant through a shared pointer, so copies of a journal can share one composition
// without one of them changing it under another.
struct CloseJournal::SharedLines {
  SharedValues from;
  QStringList lines;
};

// Gives the cached lines while the values they came from are unchanged, and composes them again
// otherwise. A field added to the lines must also go into SharedValues, or a change to it would
// leave the old text in the file.
const QStringList& CloseJournal::sharedLines() const {
  // The kind of time is compared on its own because two QDateTime values for the same instant are
  // equal in UTC and in local time, though their ISO texts differ.
  SharedValues values{printerKind, dialogResult, paymentForm, tendered, paidInCashBefore, previousBalance,
                      cashierNumber, cashierName, homeDelivery, stockMove, deliveryNoteFrom, deliveryNoteTo,
                      key, month, printed, printed.timeSpec(),
                      customerAtThePaper ? std::optional(std::pair(customerAtThePaper->visits, customerAtThePaper->lastMonth))
                                         : std::nullopt,
                      sale, table};
  if (sharedLines_ && sharedLines_->from == values) return sharedLines_->lines;
  const auto yesNo = [](bool b) { return b ? QStringLiteral("Si") : QStringLiteral("No"); };
  // An optional value that is absent is written with nothing after the equals sign, which the
  // reader's failed number conversion turns back into none.
  QStringList lines = {
      QStringLiteral("Impresora=") + (printerKind ? QString::number(*printerKind) : QString()),
      QStringLiteral("Opcion=") + QString::number(dialogResult),
      QStringLiteral("FormaDePago=") + paymentForm,
      QStringLiteral("Abonado=") + amount(tendered),
      QStringLiteral("AbonadoAntesEnEfectivo=") + amount(paidInCashBefore),
      QStringLiteral("SaldoAnterior=") + amount(previousBalance),
      QStringLiteral("Cajero=") + QString::number(cashierNumber),
      QStringLiteral("NombreCajero=") + cashierName,
      QStringLiteral("EnvioDomicilio=") + yesNo(homeDelivery),
      QStringLiteral("MovStock=") + yesNo(stockMove),
      QStringLiteral("RemitoDesde=") + QString::number(deliveryNoteFrom),
      QStringLiteral("RemitoHasta=") + QString::number(deliveryNoteTo),
      QStringLiteral("Clave=") + key,
      QStringLiteral("Mes=") + QString::number(month),
      QStringLiteral("FechaImpresion=") + (printed.isValid() ? printed.toString(Qt::ISODate) : QString()),
      QStringLiteral("VisitasAlImprimir=") + (customerAtThePaper ? QString::number(customerAtThePaper->visits) : QString()),
      QStringLiteral("MesComprasAlImprimir=") +
          (customerAtThePaper ? QString::number(customerAtThePaper->lastMonth) : QString()),
      QStringLiteral("Venta=") + sale,
      QStringLiteral("Mesa=") + QString::number(table),
  };
  // A new object replaces the old one instead of altering it, so another copy of the journal that
  // still points to the old lines keeps them intact.
  sharedLines_ = std::make_shared<const SharedLines>(SharedLines{std::move(values), std::move(lines)});
  return sharedLines_->lines;
}

// Composes the whole journal at each call, whatever the step, because the file is replaced and not
// appended to. The order of the lines is free, as the reader finds them by name.
void CloseJournal::writeTo(const QString& name) const {
  const auto yesNo = [](bool b) { return b ? QStringLiteral("Si") : QStringLiteral("No"); };
  // These are the values that can change from step to step, so they stay out of the cached lines.
  QStringList lines = {
      QStringLiteral("Etapa=") + kStepNames.at(step),
      QStringLiteral("Documento=") + document,
      QStringLiteral("NumeroImpresora=") + QString::number(printerNumber),
      QStringLiteral("Tique=") + QString::number(receiptNumber),
      QStringLiteral("Cobra=") + amount(charged),
      QStringLiteral("TotalTiques=") + amount(fiscal.receipts),
      QStringLiteral("Tiques=") + QString::number(fiscal.receiptCount),
      QStringLiteral("TotalFacturas=") + amount(fiscal.invoices),
      QStringLiteral("Facturas=") + QString::number(fiscal.invoiceCount),
      QStringLiteral("Iva=") + amount(fiscal.vat),
      QStringLiteral("IvaNoInscriptos=") + amount(fiscal.surcharge),
  };
  // Only a shop with the final heading opens receipts in advance: the others' journal is as it was.
  if (openedInAdvance) lines << QStringLiteral("AbiertoPorAdelantado=Si");
  // A reference to the cache is appended, so a write at a later step costs a copy of these lines
  // and not their formatting.
  lines << sharedLines();
  lines << QStringLiteral("FueraDeLaMesa=") + yesNo(offTable) << QStringLiteral("FueraDePantalla=") + yesNo(offReceipt)
        << QStringLiteral("VentaEnCopia=") + yesNo(holdsSale);
  // Nothing is written as an empty text, which reads back as Nothing. A new answer needs its text
  // here and in readFrom, or it would be lost on the way.
  const QString saidText = said == Said::Printed      ? QStringLiteral("Impreso")
                           : said == Said::Cancelling ? QStringLiteral("Cancelando")
                           : said == Said::Cancelled  ? QStringLiteral("Cancelado")
                           : said == Said::NotPrinted ? QStringLiteral("NoImpreso")
                                                      : QString();
  lines << QStringLiteral("Resultado=") + saidText << QStringLiteral("ClaveDespues=") + laterKey
        << QStringLiteral("DocumentoDespues=") + laterDetail << QStringLiteral("AsentadaDespues=") + yesNo(laterPosts)
        << QStringLiteral("CobradoDespues=") + amount(laterTotal)
        << QStringLiteral("NumeroDespues=") + QString::number(laterNumber)
        << QStringLiteral("FormaDePagoDespues=") + laterForm
        << QStringLiteral("CajeroDespues=") + QString::number(laterCashier)
        << QStringLiteral("ClienteDespues=") + (laterCustomer ? QString::number(*laterCustomer) : QString())
        << QStringLiteral("ComprasDespues=") + amount(laterPurchase)
        << QStringLiteral("MesDespues=") + QString::number(laterMonth);
  // Left out whole when there is nothing to keep: a month written as 0 would read back as a
  // customer found with empty books.
  if (laterCustomerBefore)
    lines << QStringLiteral("VisitasAntes=") + QString::number(laterCustomerBefore->visits)
          << QStringLiteral("MesComprasAntes=") + QString::number(laterCustomerBefore->month)
          << QStringLiteral("ComprasAntes=") + amount(laterCustomerBefore->purchases)
          << QStringLiteral("PerfilAntes=") + laterCustomerBefore->profile;
  // The numbering starts at 1 and lets the reader put the lines back in order; an empty tape
  // writes no line.
  for (qsizetype i = 0; i < tape.size(); ++i) lines << kTapeLine + QString::number(i + 1) + QLatin1Char('=') + tape[i];
  // Until this step the new bytes are not settled, so a journal at an earlier step carries none
  // that a start could post by mistake.
  if (step == Step::Posting) {
    lines << kDayTotals + QLatin1Char('=') + QString::fromLatin1(dayTotals.toHex());
    putRecords(lines, kScaleEmployee, scaleEmployees);
    putRecords(lines, kArticle, articles);
    for (const auto& [name, value] : settings) lines << kSetting + name + QLatin1Char('=') + value;
    lines << QStringLiteral("ArchivoEnvio=") + homeDeliveryFile;
  }
  // The lines go out in one call, so the step and the records it promises reach the file together.
  PendingFile::Write(name, lines);
}

// Without a kept moment each call answers a new present, so work that needs one moment throughout
// should take it once.
QDateTime CloseJournal::PaperMoment() const { return printed.isValid() ? printed : Clock::Now(); }

// The sale's copy goes first: a journal found without it was already given back.
void CloseJournal::Remove() {
  PendingFile::Remove(SaleFileName());
  PendingFile::Remove(FileName());
}

// The order is the opposite of Remove. The journal goes first, so a cut between the two leaves a
// copy that no journal refers to; with the copy moved first, the journal left alone would look
// like a sale given back, though it was posted.
void CloseJournal::Finish(const QString& platformPath) {
  QFile::remove(local(FileName()));
  // The encoded name is kept in a variable because rename receives a pointer into it.
  const QByteArray copy = QFile::encodeName(local(SaleFileName()));
  // Renaming puts the copy in place in one move, with no moment of a half-written file. A failure
  // is only logged, since the close has already ended, and the earlier last-receipt copy then
  // stays.
  if (std::rename(copy.constData(), QFile::encodeName(PathMapper::ToLocal(platformPath)).constData()) != 0)
    ResumeNext([] { MODULE1::WriteAppLog(75, QStringLiteral("CloseJournal ") + SaleFileName()); });
}

// Returns a reference, so a caller sets the hook by assigning to the result. It is one object for
// the whole process and stays set until it is assigned again.
std::function<void(const char*)>& CloseJournal::StepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

// Does nothing while no hook is set.
void CloseJournal::Reached(const char* step) {
  if (StepHook()) StepHook()(step);
}
