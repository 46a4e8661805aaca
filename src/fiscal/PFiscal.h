#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cstdint>

#include "fiscal/FiscalState.h"

// The fiscal command layer: one operation per command of the fiscal controller (Hasar
// 614F and PR4F). Each builds its packet (the command character, then every field after
// the separator `FS.FiscalFieldSep`), sends it by the route of `FS.PrinterKind[1]` and
// reads the answer fields it needs. Commands act for printer kinds 1 and 2 only unless
// said otherwise; for the other kinds they send nothing.
namespace PFiscal {

// Sends one packet by the route of PrinterShare: -1 the serial port (PRNDirect), 0 the
// local print server, any other value the print server of another station over the
// sales window's link. With `wait` -1 the result is the answer text; with 0 the job
// number (route 0), an empty text (remote) or the library's result (direct). Empty when
// nothing was sent or no answer came in time (the user is told so).
QVariant Send_Packet(const QString& packet, int16_t wait);

// Control words of the print server; never sent on the direct route.
void Capture_Control();
void Release_Control();
// May this station print: the local server's permission (non-zero yes), an empty text on
// a remote route, Empty on the direct route and for the other printer kinds.
QVariant Request_Enabled();
// Drops the local print server object; the next packet of route 0 creates a new one.
void Release_Server();

void Open_FiscalReceipt(const QString& documentType);
// Amounts are doubles so that no cent is lost on the way to the printer.
void Print_Item(const QString& description, double quantity, double unitPrice, double vatFactor, int16_t sign,
                double internalTax);
void Print_FiscalText(const QString& text);
void Pay_Total(const QString& text, double amount);
void Cancel_FiscalReceipt();
void Close_FiscalReceipt();
// The subtotal of the receipt in progress (answer field 5); "0" on a remote route or
// without an answer, empty for the other printer kinds.
QString Get_Subtotal();
// The number the next receipt gets, or that of the receipt in progress; the stored
// number of the day on a remote route or without an answer; 0 for other kinds.
int32_t Get_ReceiptNumber();
// What the printer says of its documents ("*", on every route; kinds 1 and 2): whether it answered,
// a fiscal document is open, and the numbers of its last receipt (the one open, while
// one is) and of its last receipt-invoice A.
struct PrinterStatus {
  bool answered = false;                    // the fields below are the printer's
  PrinterFault fault = PrinterFault::None;  // what the answer (or its lack) tells
  bool documentOpen = false;
  int32_t lastReceipt = 0;
  int32_t lastInvoiceA = 0;
};
PrinterStatus Get_Status();

// What failed, in the words the cashier reads.
QString FaultText(PrinterFault fault);

// Printer kind 2 only.
void Set_CustomerData(const QString& name, double documentNumber, int16_t vatCondition, int16_t documentType);
void Open_NonFiscal();
void Print_NonFiscalText(const QString& text, int16_t centre);
void Close_NonFiscal();
void Feed_Paper();
// The daily fiscal close; only on the station's own printer (PrinterShare 0).
void Close_Day_Z();
// Seven lines "label: value" each ending in a line feed; empty without an answer.
QString Get_Counters();
// The number of the last daily close; 0 without an answer.
int32_t Get_LastZ();
// One close of the fiscal memory: number, date, last receipt, last receipt-invoice A,
// amount, VAT, internal taxes, separated by tabs; empty when the printer has no such close.
QString Get_ZByNumber(int16_t closingNumber);
QString Get_ZByDate(const QString& yymmdd);
void Print_AuditByDates(const QDate& first, const QDate& last);
QDateTime Get_PrinterTime();
void Set_PrinterTime(const QDateTime& moment);
// Printer kind 1 with a customer display (PrinterDisplay); lines 0 to 2.
void Write_Display(const QString& text, int16_t line);
// Header lines 1 to 10 and trailer lines 11 to 20; other numbers are ignored. A leading
// "#" centres, a leading "@" asks for double width, an empty text erases the line.
void Set_HeaderLine(const QString& text, int16_t line, int16_t attribute = 0);
void Set_TrailerLine(const QString& text, int16_t line, int16_t attribute = 0);
void Set_HeaderTrailer(const QString& text, int16_t line, int16_t centre);
void Set_FantasyName(const QString& text, int16_t line, int16_t attribute = 0);
// Cancels and closes any open receipt and non-fiscal document.
void Reset_Printer();
// Every kind: "Á", "É", "Í", "Ó", "Ú" become lower case; the argument changes too.
QString Lower_Accents(QString& text);

}  // namespace PFiscal
