#include "fiscal/PFiscal.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QTimer>
#include <charconv>
#include <functional>
#include <optional>

#include "core/Amounts.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalEmulator.h"
#include "fiscal/FiscalPacket.h"
#include "fiscal/FiscalPrintServer.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PRNDirect.h"
#include "fiscal/PrintServerLink.h"
#include "fiscal/WinFis32.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/TerminationSignals.h"

using FiscalPacket::kDoubleWidth;

namespace PFiscal {
namespace {

const QString kCapture = QStringLiteral("CaptureControl");
const QString kRelease = QStringLiteral("ReleaseControl");
const QString kRequest = QStringLiteral("RequestEnabled");
constexpr int16_t kWait = -1;
constexpr int16_t kNoWait = 0;
constexpr int kDisplayWidth = 16;  // the columns of a line of the printer's display

constexpr uint kPrinterPaperOut = 0x0020;
constexpr uint kStatusError = 0x8000;

bool fiscalKind() { return !FS.Replaying && (FS.PrinterKind[0] == 1 || FS.PrinterKind[0] == 2); }
bool remoteRoute() { return FS.PrinterKind[1] != -1 && FS.PrinterKind[1] != 0; }
int32_t storedReceiptNumber() { return FS.NumeroComprobante ? FS.NumeroComprobante() : 0; }

QString packet(QChar command, const QStringList& fields = {}) {
  return FiscalPacket::Build(command, fields, FS.FiscalFieldSep);
}

// The fault an answer tells: printer status bit 5 paper out, bit 15 of either word an
// error; an answer without its two status words is none.
PrinterFault faultOf(const QVariant& answer) {
  if (FS.RouteFault != PrinterFault::None) return FS.RouteFault;
  if (answer.typeId() != QMetaType::QString || answer.toString().isEmpty()) return PrinterFault::NoAnswer;
  const QStringList f = FiscalPacket::SplitAnswer(answer.toString());
  bool printerOk = false;
  bool fiscalOk = false;
  const uint printer = f.value(0).toUInt(&printerOk, 16);
  const uint fiscal = f.value(1).toUInt(&fiscalOk, 16);
  if (!printerOk || !fiscalOk) return PrinterFault::NoAnswer;
  if (printer & kPrinterPaperOut) return PrinterFault::PaperOut;
  if ((printer & kStatusError) || (fiscal & kStatusError)) return PrinterFault::Refused;
  return PrinterFault::None;
}

// In a checked document every packet waits for its answer, and after the first failure
// nothing more is sent: the printer is settled before the document is tried again.
QVariant send(QChar command, const QStringList& fields, int16_t wait) {
  if (!FS.CheckAnswers) return Send_Packet(packet(command, fields), wait);
  if (FS.DocumentFault != PrinterFault::None) return {};
  const QVariant answer = Send_Packet(packet(command, fields), kWait);
  FS.DocumentFault = faultOf(answer);
  return answer;
}

bool failed() { return FS.CheckAnswers && FS.DocumentFault != PrinterFault::None; }

// The answer's fields; none when the send gave no answer text.
QStringList answerFields(const QVariant& answer) {
  if (answer.typeId() != QMetaType::QString || answer.toString().isEmpty()) return {};
  return FiscalPacket::SplitAnswer(answer.toString());
}

// Outside a checked document the user hears of it at once; inside one, the document's
// failure is told once, by the close.
void tellNoAnswer(PrinterFault fault = PrinterFault::NoAnswer) {
  FS.RouteFault = fault;
  if (FS.CheckAnswers) return;
  Prompt::MsgBox(QStringLiteral("La Impresora Fiscal no responde. Verifique que esté encendida y conectada."),
                 vbCritical);
}

QVariant sendDirect(const QString& packet) {
  if (packet == kCapture || packet == kRelease || packet == kRequest) return {};
  QVariant result;
  ResumeNext([&] { result = PRNDirect::Send_Command(packet); });
  if (result.typeId() != QMetaType::QString)
    tellNoAnswer(result.toInt() == WinFis32::kInvalidHandle ? PrinterFault::ConnectionLost : PrinterFault::NoAnswer);
  return result;
}

// Handles what has already reached the till, pass after pass, until `done` or a pass finds
// nothing left: an answer that came while the till was kept from running (a busy machine)
// is among it, and each step of it readies the next at once.
bool catchUp(const std::function<bool()>& done) {
  constexpr int kMostPasses = 1000;  // against a source of events that never runs dry
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  for (int pass = 0; dispatcher && pass < kMostPasses && !done(); ++pass)
    if (!dispatcher->processEvents(QEventLoop::AllEvents)) break;
  return done();
}

// Pumps the message loop until `done` or the time is up. The time is the other side's
// silence: once it is up, what already arrived is still handled before the wait gives up,
// so an answer is never lost to a till that was not given the processor in time. A
// shutdown waits for the answer, so that the till knows what the printer did.
bool pumpUntil(const std::function<bool()>& done) {
  if (done()) return true;
  const TerminationSignals::Hold awaited;
  const QDeadlineTimer deadline(FS.AnswerTimeoutMs);
  QTimer wakeUp;  // ends the last wait for events at the deadline
  wakeUp.start(FS.AnswerTimeoutMs);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return catchUp(done);
}

// The local print server answers at once unless its printer is slow, silent or held by
// another station; meanwhile the till runs its events (the stations it serves among them),
// one packet at a time, as on the remote route.
QVariant sendLocal(const QString& packet, int16_t wait) {
  static bool waiting = false;
  if (waiting) return {};
  if (!FS.PrintServer)
    FS.PrintServer = std::make_shared<PrintServerObject>(std::make_shared<FiscalPrintServer>(
        FiscalEmulator::Connect(M1.DataPath, FS.PrinterKind[0])));
  const std::shared_ptr<PrintServerObject> server = FS.PrintServer;  // kept through the wait
  const int32_t job = server->SubmitPacket(packet, 0, wait);
  if (wait == 0) return job;
  const QScopedValueRollback busy(waiting, true);
  std::optional<QVariant> answer;
  const auto fetched = [&answer, &server, job] {
    if (!answer) {
      const QVariant fetch = server->FetchAnswer(job);
      if (fetch.typeId() != QMetaType::QString || !fetch.toString().isEmpty()) answer = fetch;
    }
    return answer.has_value();
  };
  if (!pumpUntil(fetched)) {
    tellNoAnswer();
    return {};
  }
  if (answer->typeId() != QMetaType::QString) {
    tellNoAnswer(PrinterFault::ConnectionLost);
    return {};
  }
  return *answer;
}

// A link still connecting (again) gets the time of one answer to get there.
bool awaitConnected(PrintServerLink& link) {
  const auto settled = [&link] { return link.Socket().state() == QAbstractSocket::ConnectedState ||
                                        link.Socket().state() == QAbstractSocket::UnconnectedState; };
  return pumpUntil(settled) && link.Socket().state() == QAbstractSocket::ConnectedState;
}

// Sends and waits for the link's handlers to write the reply; a link that closes in the
// meantime ends the wait.
bool exchange(PrintServerLink& link, const QString& message) {
  FS.PrintServerReply.clear();
  return link.SendData(message) &&
         pumpUntil([] { return !FS.PrintServerReply.isEmpty() || FS.RemoteLinkLost; }) && !FS.RemoteLinkLost;
}

// The reply that did not come may still come: a new connection keeps it from being
// taken for the reply of the next packet.
QVariant noRemoteAnswer(PrintServerLink& link) {
  tellNoAnswer(FS.RemoteLinkLost ? PrinterFault::ConnectionLost : PrinterFault::NoAnswer);
  link.Reconnect();
  return {};
}

// One packet at a time: a packet sent by an event handler while another waits for its
// reply would take that reply for its own.
struct RemoteSendGuard {
  RemoteSendGuard() { FS.RemoteSendBusy = true; }
  ~RemoteSendGuard() { FS.RemoteSendBusy = false; }
};

QVariant sendRemote(const QString& packet, int16_t wait) {
  if (FS.RemoteSendBusy) return {};
  const RemoteSendGuard guard;
  FS.PrintServerReply.clear();
  FS.RemoteLinkLost = false;
  PrintServerLink* link = FS.tcpClient;
  if (!link || !awaitConnected(*link)) {
    tellNoAnswer(PrinterFault::ConnectionLost);
    if (link) link->Reconnect();
    return {};
  }
  if (!exchange(*link, (wait == kWait ? QString(QChar(10)) : QString()) + packet)) return noRemoteAnswer(*link);
  int32_t job = 0;
  ResumeNext([&] { job = Vb::CLng(Vb::Val(FS.PrintServerReply)); });
  FS.PrintServerReply.clear();
  if (wait == 0) return FS.PrintServerReply;
  const QString fetch = QString(QChar(9)) + (job >= 0 ? QStringLiteral(" ") : QString()) + QString::number(job);
  if (!exchange(*link, fetch)) return noRemoteAnswer(*link);
  return FS.PrintServerReply;
}

// The number's shortest decimal text, without exponent or leading blank.
QString plainDecimal(double value) {
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  return QString::fromLatin1(text, end - text);
}

QString customerCode(int16_t index, const char* codes) {
  return index >= 0 && index <= 5 ? QString(QLatin1Char(codes[index])) : QString();
}

// A double-width line centred in its 20 columns, the marker kept in front.
QString centreDoubleWidth(const QString& text) {
  return kDoubleWidth + FiscalPacket::Centre(text.mid(1), FiscalPacket::kDoubleLineWidth);
}

// Steps shared by the header, trailer and fantasy-name lines: "#" centres, "@" asks for
// double width, an empty text erases the line.
QString markedLine(QString text, int16_t& centre) {
  if (text.startsWith(QLatin1Char('#'))) {
    text.remove(0, 1);
    centre = 1;
  }
  if (text.startsWith(QLatin1Char('@'))) text[0] = kDoubleWidth;
  return text.isEmpty() ? QString(FiscalPacket::kEraseLine) : text;
}

bool isSpecialLine(const QString& text) {
  return text.startsWith(kDoubleWidth) || text == QString(FiscalPacket::kEraseLine);
}

// "yymmdd" as day, month and year joined by `separator`.
QString closeDate(const QString& yymmdd, const QString& separator) {
  return yymmdd.mid(4, 2) + separator + yymmdd.mid(2, 2) + separator + yymmdd.left(2);
}

QString memoryRow(const QStringList& f, const QString& separator) {
  if (f.size() < 9) return {};
  QString number;
  ResumeNext([&] { number = Vb::Format(Vb::Val(f[3]), QStringLiteral("0000")); });
  return QStringList{number, closeDate(f[2], separator), f[4], f[5], f[6], f[7], f[8]}.join(QLatin1Char('\t'));
}

}  // namespace

QVariant Send_Packet(const QString& packet, int16_t wait) {
  FS.RouteFault = PrinterFault::None;
  switch (FS.PrinterKind[1]) {
    case -1: return sendDirect(packet);
    case 0: return sendLocal(packet, wait);
    default: return sendRemote(packet, wait);
  }
}

void Capture_Control() {
  if (fiscalKind()) Send_Packet(kCapture, kNoWait);
}

void Release_Control() {
  if (fiscalKind()) Send_Packet(kRelease, kNoWait);
}

QVariant Request_Enabled() { return fiscalKind() ? Send_Packet(kRequest, kNoWait) : QVariant(); }

void Release_Server() {
  if (fiscalKind() && FS.PrinterKind[1] >= 0) FS.PrintServer.reset();
}

void Open_FiscalReceipt(const QString& documentType) {
  if (!fiscalKind()) return;
  Write_Display(QStringLiteral("$0.00"), 1);
  Write_Display(QString(), 0);
  send(QLatin1Char('@'), {documentType.left(1), QStringLiteral("T")}, kNoWait);
  if (failed()) return;
  FS.FiscalDocOpen = -1;
  FS.FoundOpen = false;
}

void Print_Item(const QString& description, double quantity, double unitPrice, double vatFactor, int16_t sign,
                double internalTax) {
  if (!fiscalKind()) return;
  QString text = Vb::Trim(description).left(20);
  const QString signField = sign == 1 ? QStringLiteral("M") : sign == 2 ? QStringLiteral("m") : QString();
  send(QLatin1Char('B'),
       {Lower_Accents(text), FiscalPacket::Number(quantity, 3), FiscalPacket::Number(unitPrice, 2),
        FiscalPacket::Number((vatFactor - 1.0) * 100.0, 2, 2), signField, FiscalPacket::Number(internalTax, 1),
        QStringLiteral("1"), QStringLiteral("T")},
       kNoWait);
}

void Print_FiscalText(const QString& text) {
  if (fiscalKind()) send(QLatin1Char('A'), {Vb::Trim(text).left(28), QStringLiteral("0")}, kNoWait);
}

void Pay_Total(const QString& text, double amount) {
  if (fiscalKind())
    send(QLatin1Char('D'), {text.left(20), FiscalPacket::Number(amount, 2), QStringLiteral("T"), QStringLiteral("1")},
         kNoWait);
}

void Cancel_FiscalReceipt() {
  if (fiscalKind())
    send(QLatin1Char('D'),
         {QStringLiteral("Anulado"), QStringLiteral("100.00"), QStringLiteral("C"), QStringLiteral("1")}, kNoWait);
}

void Close_FiscalReceipt() {
  if (!fiscalKind()) return;
  send(QLatin1Char('E'), {}, kNoWait);
  if (failed()) return;  // the document is still open, or its fate is for the printer to tell
  FS.FiscalDocOpen = 0;
  // "$12.50   GRACIAS" fills the 16 columns; a total too long for both shows alone, as
  // its figure.
  // The total as charged, to the cent: the paper's.
  const Vb::Currency closed = Amounts::ToCent(Vb::Currency::fromDouble(FS.OldTotal ? FS.OldTotal() : 0.0));
  QString total = QLatin1Char('$') + FiscalPacket::Number(closed.toDouble(), 2);
  if (total.size() > kDisplayWidth) total = Amounts::ShownInWidth(QStringLiteral("$"), closed, kDisplayWidth);
  const int blanks = kDisplayWidth - static_cast<int>(total.size()) - 7;
  Write_Display(blanks >= 0 ? total + Vb::Space(blanks) + QStringLiteral("GRACIAS") : total, 0);
  Write_Display(QStringLiteral("  POR SU COMPRA  "), 1);
}

QString Get_Subtotal() {
  if (!fiscalKind()) return {};
  if (remoteRoute()) return QStringLiteral("0");
  const QStringList f = answerFields(
      send(QLatin1Char('C'), {QStringLiteral("N"), Vb::Space(24), QStringLiteral("1")}, kWait));
  return f.size() < 6 ? QStringLiteral("0") : f[5];
}

int32_t Get_ReceiptNumber() {
  if (!fiscalKind()) return 0;
  if (remoteRoute()) return storedReceiptNumber();
  const QStringList f = answerFields(send(QLatin1Char('*'), {}, kWait));
  bool ok = false;
  const uint status = f.value(1).toUInt(&ok, 16);
  if (f.size() < 3 || !ok) return storedReceiptNumber();
  const bool open = (status & 0x1000) != 0;
  FS.FiscalDocOpen = open ? -1 : 0;
  FS.FoundOpen = open;
  int32_t number = storedReceiptNumber();
  ResumeNext([&] { number = Vb::CLng(Vb::Val(f[2])); });
  return open ? number : number + 1;
}

PrinterStatus Get_Status() {
  PrinterStatus status;
  if (!fiscalKind()) return status;
  // The caller tells the user what the status means; a printer that did not answer is one of its cases.
  const QScopedValueRollback quiet(FS.CheckAnswers, true);
  const QVariant answer = Send_Packet(packet(QLatin1Char('*')), kWait);
  status.fault = faultOf(answer);
  const QStringList f = answerFields(answer);
  status.answered = f.size() >= 4;
  if (!status.answered) {
    if (status.fault == PrinterFault::None) status.fault = PrinterFault::NoAnswer;
    return status;
  }
  status.documentOpen = (f[1].toUInt(nullptr, 16) & 0x1000) != 0;
  status.lastReceipt = f[2].toInt();
  status.lastInvoiceA = f[3].toInt();
  return status;
}

QString FaultText(PrinterFault fault) {
  switch (fault) {
    case PrinterFault::PaperOut: return QStringLiteral("La Impresora Fiscal no tiene papel.");
    case PrinterFault::Refused: {
      // The till's own emulated printer refuses what it cannot keep in its memory file.
      const QString unwritten = FiscalEmulator::WriteFailureIn(M1.DataPath);
      return QStringLiteral("La Impresora Fiscal rechazó el comando.") +
             (unwritten.isEmpty() ? QString() : QLatin1Char(' ') + unwritten + QLatin1Char('.'));
    }
    case PrinterFault::NoAnswer: return QStringLiteral("La Impresora Fiscal no responde.");
    case PrinterFault::ConnectionLost: return QStringLiteral("Se perdió la conexión con la Impresora Fiscal.");
    case PrinterFault::None: break;
  }
  return {};
}

void Set_CustomerData(const QString& name, double documentNumber, int16_t vatCondition, int16_t documentType) {
  if (FS.PrinterKind[0] != 2 || FS.Replaying) return;
  send(QLatin1Char('b'),
       {name.left(29), plainDecimal(documentNumber), customerCode(vatCondition, "INAECB"),
        customerCode(documentType, "C20143")},
       kNoWait);
}

void Open_NonFiscal() {
  if (!fiscalKind()) return;
  Capture_Control();
  send(QLatin1Char('H'), {}, kNoWait);
}

void Print_NonFiscalText(const QString& text, int16_t centre) {
  if (!fiscalKind()) return;
  QString line = centre == 0                 ? text.left(FiscalPacket::kLineWidth)
                 : text.startsWith(kDoubleWidth) ? centreDoubleWidth(text)
                                                 : FiscalPacket::Centre(text, FiscalPacket::kLineWidth);
  send(QLatin1Char('I'), {Lower_Accents(line), QStringLiteral("0")}, kNoWait);
}

void Close_NonFiscal() {
  if (!fiscalKind()) return;
  send(QLatin1Char('J'), {}, kNoWait);
  Release_Control();
}

void Feed_Paper() {
  if (fiscalKind()) send(QLatin1Char('P'), {QStringLiteral("1")}, kNoWait);
}

void Close_Day_Z() {
  if (!fiscalKind() || FS.PrinterKind[1] != 0) return;
  Cancel_FiscalReceipt();
  Write_Display(QStringLiteral("INFORME Z1 ") + Vb::Format(Clock::Today(), QStringLiteral("dd/mm")), 0);
  Write_Display(QStringLiteral("Un momento..."), 1);
  const QStringList f = answerFields(send(QLatin1Char('9'), {QStringLiteral("Z")}, kWait));
  // Without an answer the stored counter keeps the last close's number.
  if (f.size() > 2) MODULE1::SaveSett(QStringLiteral("ZCounter"), f[2]);
  // The display's sixteen columns: the day's sales keep their value after the label.
  if (f.size() > 10)
    Write_Display(QStringLiteral("Ventas: ") +
                      Amounts::ShownInWidth(QStringLiteral("$"), Vb::Currency::fromDouble(Vb::Val(f[10])), kDisplayWidth - 8),
                  1);
}

QString Get_Counters() {
  if (!fiscalKind()) return {};
  const QStringList f = answerFields(send(QLatin1Char('g'), {}, kWait));
  if (f.size() < 9) return {};
  static const char* const labels[] = {"Cantidad de Tickets cancelados: ",
                                       "Cantidad de documentos no fiscales emitidos: ",
                                       "Cantidad de documentos fiscales emitidos: ",
                                       "Ultimo ticket emitido: ",
                                       "Ultima factura A emitida: ",
                                       "Ventas acumuladas: ",
                                       "Iva acumulado: "};
  QString lines;
  for (int i = 0; i < 7; ++i) lines += QString::fromUtf8(labels[i]) + f[i + 2] + QLatin1Char('\n');
  return lines;
}

int32_t Get_LastZ() {
  if (!fiscalKind()) return 0;
  const QStringList f = answerFields(send(QLatin1Char('7'), {}, kWait));
  int32_t number = 0;
  if (f.size() > 3) ResumeNext([&] { number = Vb::CLng(Vb::Val(f[3])); });
  return number;
}

QString Get_ZByNumber(int16_t closingNumber) {
  if (!fiscalKind()) return {};
  return memoryRow(answerFields(send(QLatin1Char('<'), {QString::number(closingNumber), QStringLiteral("Z")}, kWait)),
                   QStringLiteral("-"));
}

QString Get_ZByDate(const QString& yymmdd) {
  if (!fiscalKind()) return {};
  return memoryRow(answerFields(send(QLatin1Char('<'), {yymmdd, QStringLiteral("F")}, kWait)), QStringLiteral("/"));
}

void Print_AuditByDates(const QDate& first, const QDate& last) {
  if (fiscalKind())
    send(QLatin1Char(':'),
         {Vb::Format(first, QStringLiteral("yymmdd")), Vb::Format(last, QStringLiteral("yymmdd")), QStringLiteral("Z")},
         kNoWait);
}

QDateTime Get_PrinterTime() {
  const int16_t kind = FS.PrinterKind[0];
  if (fiscalKind() && FS.PrinterKind[1] == 0) {
    const QStringList f = answerFields(send(QLatin1Char('Y'), {}, kWait));
    if (f.size() > 3 && f[2].size() == 6) {
      const int yy = f[2].left(2).toInt();
      const QDate date(yy < 30 ? 2000 + yy : 1900 + yy, f[2].mid(2, 2).toInt(), f[2].mid(4, 2).toInt());
      const QTime time = QTime::fromString(f[3], QStringLiteral("HHmmss"));
      if (date.isValid() && time.isValid()) return QDateTime(date, time);
    }
    return Clock::Now();  // a printer that did not tell its time is taken to agree with the PC
  }
  if (fiscalKind() || kind == 3) return Clock::Now();
  return Vb::FromOADate(0);
}

void Set_PrinterTime(const QDateTime& moment) {
  if (fiscalKind())
    send(QLatin1Char('X'),
         {Vb::Format(moment, QStringLiteral("yymmdd")), Vb::Format(moment, QStringLiteral("hhnnss"))}, kNoWait);
}

void Write_Display(const QString& text, int16_t line) {
  if (!fiscalKind() || FS.PrinterKind[0] != 1 || !M1.PrinterDisplay || line < 0 || line > 2) return;
  static const char* const codes[] = {"fL", "fK", "fN"};
  QString shown = text.left(kDisplayWidth);
  send(FiscalPacket::kDisplayCommand, {QLatin1String(codes[line]) + Lower_Accents(shown)}, kNoWait);
}

void Set_HeaderLine(const QString& text, int16_t line, int16_t attribute) {
  if (line >= 1 && line <= 10) Set_HeaderTrailer(text, line, attribute);
}

void Set_TrailerLine(const QString& text, int16_t line, int16_t attribute) {
  if (line >= 11 && line <= 20) Set_HeaderTrailer(text, line, attribute);
}

void Set_HeaderTrailer(const QString& text, int16_t line, int16_t centre) {
  QString t = markedLine(text, centre);
  if (!fiscalKind()) return;
  if (t.startsWith(kDoubleWidth)) {
    if (centre) t = centreDoubleWidth(t);
  } else if (!isSpecialLine(t)) {
    t = Vb::Trim(t).left(FiscalPacket::kLineWidth);
    if (centre) t = FiscalPacket::Centre(t, FiscalPacket::kLineWidth);
  }
  send(QLatin1Char(']'), {QString::number(line), t}, kNoWait);
}

void Set_FantasyName(const QString& text, int16_t line, int16_t attribute) {
  int16_t centre = attribute;
  QString t = markedLine(text, centre);
  if (!fiscalKind()) return;
  if (centre && t.startsWith(kDoubleWidth)) t = centreDoubleWidth(t);
  else if (centre && !isSpecialLine(t)) t = FiscalPacket::Centre(Vb::Trim(t).left(FiscalPacket::kLineWidth), FiscalPacket::kLineWidth);
  send(QLatin1Char('_'), {QString::number(line), t}, kNoWait);
}

void Reset_Printer() {
  if (!fiscalKind()) return;
  Cancel_FiscalReceipt();
  Close_FiscalReceipt();
  Close_NonFiscal();
  FS.FiscalDocOpen = 0;
}

QString Lower_Accents(QString& text) {
  static const QString capitals = QStringLiteral("ÁÉÍÓÚ");
  static const QString lower = QStringLiteral("áéíóú");
  for (QChar& c : text)
    if (const auto i = capitals.indexOf(c); i >= 0) c = lower[i];
  return text;
}

}  // namespace PFiscal
