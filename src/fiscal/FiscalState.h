#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class PrintServerLink;
class PrintServerObject;

// What kept the printer from carrying out a packet.
enum class PrinterFault {
  None,
  ConnectionLost,  // the line to the printer or to its print server was cut
  NoAnswer,        // the printer did not answer in time
  Refused,         // the printer answered with an error status
  PaperOut,        // the printer answered that it has no paper
};

// The state of the fiscal printer layer (modules PFiscal and PRNDirect). One instance
// per process (`FS`), used on the user-interface thread only.
struct FiscalState {
  // [0] the printer kind (setting PrinterId): -1 none, 0 standard printer, 1 fiscal 614F,
  // 2 fiscal PR4F, 3 virtual receipt printer, 4 direct line. [1] the route (setting
  // PrinterShare): -1 the serial port, 0 the local print server, 1..3 another station's.
  std::array<int16_t, 2> PrinterKind{-1, 0};
  QString RemoteServer;      // setting ServidorRemoto: host of the remote print server
  QString FiscalFieldSep;    // character 28 once the printer start-up connected; empty before
  QString FiscalOpenResult;  // what the direct port open answered (printer kind 4)
  int16_t FiscalDocOpen = 0; // -1 while a fiscal receipt is open on the printer
  // The open receipt was found open by the printer's status at the start, not opened by
  // this run: it may be a document of an earlier sale, never to take a new sale's lines.
  bool FoundOpen = false;
  QString PrintServerReply;  // the last text received on the remote route; "Ok" once connected

  // The local print server's automation object; absent until the first packet of route 0.
  std::shared_ptr<PrintServerObject> PrintServer;
  // The sales window's print-server client link (FrmMain.tcpClient), set when it loads.
  QPointer<PrintServerLink> tcpClient;

  // Module PRNDirect: the serial port's handle (0 before an open, negative after a failed
  // one) and the buffer the library fills with the last answer.
  int32_t FiscalPortHandle = 0;
  QByteArray FiscalAnswerBuffer = QByteArray(512, '\0');

  // How long a packet may wait for the printer's answer.
  int AnswerTimeoutMs = 10000;
  // A remote packet is waiting for its reply (packets go one at a time).
  bool RemoteSendBusy = false;
  // The remote link closed while a packet waited for its reply.
  bool RemoteLinkLost = false;

  // A document whose every answer counts is being printed (a sale's receipt): each of
  // its packets waits for the answer, whose status words are checked; the first failure
  // is kept in DocumentFault and the packets after it are not sent.
  bool CheckAnswers = false;
  PrinterFault DocumentFault = PrinterFault::None;
  // What the last packet met on its route (lost line, no answer), set by Send_Packet.
  PrinterFault RouteFault = PrinterFault::None;

  // The records of a sale's document being printed (its audit-tape lines and its
  // receipt-invoice row) are held until the printer confirmed the document, so that a
  // document that failed leaves every store as it was.
  bool HoldRecords = false;
  QStringList HeldTape;
  QVariantList HeldInvoiceRow;  // empty when the document has none
  // A document the printer already printed is being booked again after an interruption:
  // every command sends nothing, as for a printer kind without fiscal commands.
  bool Replaying = false;
  // The moment the document booked again was printed, which its records bear (its paper's
  // date); none when its close did not keep it: now.
  QDateTime ReplayedPaper;
  // The moment the document being printed bears: its paper's when it is booked again after
  // a cut, else now.
  QDateTime DocumentMoment() const;

  // The document's checks and held records end (what is still held is dropped).
  void EndDocument() {
    CheckAnswers = false;
    HoldRecords = false;
    Replaying = false;
    ReplayedPaper = {};
    HeldTape.clear();
    HeldInvoiceRow.clear();
  }

  // What the fiscal layer reads of the sales window; the sales window installs these
  // when it loads. OldTotal: the total of the receipt just closed (FrmMain.OldTotal).
  // NumeroComprobante: the day's receipt number (DiarioRec.NumeroComprobante).
  std::function<double()> OldTotal;
  std::function<int32_t()> NumeroComprobante;
};

extern FiscalState FS;

// Back to the state of a fresh start (a new process starts this way; tests call it).
void ResetFiscalState();
