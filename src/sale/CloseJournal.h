#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "customers/CustomerFigures.h"

// The close journal: a small file of the data folder ("Cierre_Pendiente.tmp") that says
// which sale is being closed, written before the printer takes the first packet of its
// document (so that a document the printer holds open after a cut is known as this
// sale's, never as a receipt opened in advance), again before the printer closes it, and
// kept, step by step, until the sale is posted and off the receipt. A start that finds it
// asks the printer whether that document was printed, and then either finishes the
// posting from the step it had reached or gives the sale back to the receipt. The sale
// itself travels beside it, as the receipt grid file "Cierre_Pendiente.dbp".
//
// Each write replaces the file whole (a temporary file renamed over it) and reaches the
// disk before the close goes on.
//
// Before the posting writes anything, the journal takes what it will write to the record
// files: the day's totals record, the scale employees' records and the articles' records
// as they are to be, and the settings' new values. The posting writes those bytes, so a
// posting run again after an ended run writes the same bytes again; its database rows go
// in one operation under the journal's key, which each database keeps with its rows, so
// they are written once.
struct CloseJournal {
  // How far the close got.
  enum class Step {
    Opening,   // the document is being opened and filled: never closed; one the printer holds open is this sale's
    Printing,  // the document is being closed on the printer: printed or not is the printer's to tell
    Printed,   // the document is printed (or needs no printer); nothing is posted yet
    Posting,   // the records' new bytes are in the journal: the posting writes them, once or again
  };

  Step step = Step::Printing;
  // The printer holds, or may hold, this sale's document unclosed or closed: opened or closing.
  bool AtThePrinter() const { return step == Step::Opening || step == Step::Printing; }
  // The printer's document: "T" receipt, "A" or "B" receipt-invoice; empty when no fiscal
  // printer prints it. Its number on the printer, read while it was open.
  QString document;
  int32_t printerNumber = 0;
  // The document is a receipt the printer opened in advance (the final heading): its
  // heading went on the audit tape with the close before, and a close booked again puts it
  // there no second time. Never in a journal of an earlier version.
  bool openedInAdvance = false;

  // The till's own number of the receipt (the day's number before the close advanced it).
  int32_t receiptNumber = 0;
  // What the printer's document charges, as its paper prints it (a buyer not registered
  // for VAT's surcharge and the billing rounding included): known once it is being closed.
  double charged = 0;
  // What the printer's document adds to the day's fiscal figures, as the close counted it:
  // its kind's total and count (tickets, or receipt-invoices), its VAT and a buyer not
  // registered for VAT's surcharge. Known with `charged`.
  struct FiscalFigures {
    double receipts = 0;
    int16_t receiptCount = 0;
    double invoices = 0;
    int16_t invoiceCount = 0;
    double vat = 0;
    double surcharge = 0;
  };
  FiscalFigures fiscal;

  // What the close needs to post the sale again after a restart.
  // The printer kind the close began with (FS.PrinterKind[0]), so that a close made while
  // the till ran without its printer is posted as such by a start with it; none in a
  // journal of an earlier version.
  std::optional<int16_t> printerKind;
  int16_t dialogResult = 0;
  QString paymentForm;
  double tendered = 0;
  // What the presses before the last one took in cash; 0 in a journal of an earlier version.
  double paidInCashBefore = 0;
  double previousBalance = 0;
  int16_t cashierNumber = 0;
  QString cashierName;
  bool homeDelivery = false;
  bool stockMove = false;
  int32_t deliveryNoteFrom = 0;
  int32_t deliveryNoteTo = 0;

  // The close's own name, which its databases keep with its rows.
  QString key;
  // The month the close began in, whose purchases its sale is; 0 in a journal of an
  // earlier version.
  int month = 0;
  // The moment the close began, which its paper bears and its books take (the register, the
  // archive, the sales by day), also when a later start books it; none in a journal of an
  // earlier version.
  QDateTime printed;
  // The moment its books take: the paper's, or now for a journal that does not keep it.
  QDateTime PaperMoment() const;
  // The lines its document put on the audit tape up to the printer's close, as its close
  // held them while the printer printed it: a document held for the printer (its sale
  // closed since without it) is put on the tape from them once the printer says it printed
  // it. Written by the close with the printer's step only; none in a journal of an earlier
  // version.
  QStringList tape;
  // The record of the sale's customer as the close found it, which says how its purchase
  // goes to the customer's months when a later start posts it; none without a customer on
  // file, or in a journal of an earlier version.
  std::optional<CustomerFigures::RecordAtThePaper> customerAtThePaper;
  // The identity of the sale being closed, which its recovery file and a suspend slot
  // holding it carry too (sale/SalePlace); empty in a journal of an earlier version.
  QString sale;
  // The restaurant table whose account the sale left for its close; 0 at the counter, and in
  // a journal of an earlier version.
  int table = 0;
  // The sale is out of its table's account: the close cleared that account once this
  // journal held the sale, so that whatever the account holds since is a later order of the
  // table, which neither the posting nor a start, a tick or a give-back touches. Not yet
  // (the journal's first write, the account cleared right after it), that account holds
  // this sale or nothing, unless a start could not give the sale back and the table took
  // another order since (SalePlace::JoinsTheTablesOrder). Given back to its table, the sale
  // is in the account again.
  // Never in a journal of an earlier version, whose table's account kept the sale until
  // its posting.
  bool offTable = false;
  // The sale is off the receipt: printed, it waits here for its posting; at the printer's
  // step, the cashier voided or parked it before the printer told whether it was printed.
  bool offReceipt = false;
  // At the printer's step, the journal's copy is the sale's latest record: the close took
  // the sale as the receipt showed it, which its recovery file may not hold (a write that
  // failed after the customer was attached), and the sale has not come back to the receipt
  // since. Given back, it comes from the copy, with what only the recovery file keeps (what
  // was paid); back on the receipt, its recovery file is its record again. A restaurant
  // table's sale comes back to its table's account, from the copy with what was paid
  // before its close, and that account is its record again. Never in a journal of an
  // earlier version, whose sale comes back from its recovery file, or waits in its table's
  // account.
  bool holdsSale = false;

  // A held journal (see HeldFileName): what the printer said of its document, taken down
  // before anything is done about it, so that a start after a cut goes on from there and
  // never asks a printer that has since cancelled the document whether it printed it; and
  // the close that took the sale since: its key (its journal, while it lasts, carries it),
  // what it charged, under which number, and whether it posted the sale to the day (a
  // receipt or a stock movement) or not (a quotation, a delivery note: `laterDetail`
  // names it). Cancelling is only the till's intent, taken down before the printer is told
  // to cancel the document it holds open: a start that finds it has the printer cancel
  // whatever it still holds open before anything else is printed.
  enum class Said {
    Nothing,     // the printer was not asked yet
    Printed,     // the printer printed the document
    Cancelling,  // the printer held it open, and is being told to cancel it
    Cancelled,   // the printer cancelled it
    NotPrinted,  // the printer held nothing of it: nothing was printed, nor cancelled
  };
  Said said = Said::Nothing;
  QString laterKey;
  QString laterDetail;
  bool laterPosts = false;
  double laterTotal = 0;
  int32_t laterNumber = 0;
  QString laterForm;
  int16_t laterCashier = 0;
  // The customer the later close posted to (0 none) and what it added to that customer's
  // purchases of `laterMonth`, so that the customer's record can be made to hold the
  // printed document instead; none in a journal of an earlier version, whose later close
  // did not file its archive row under its key either (SaleRecords::kComprobantesSchema).
  std::optional<int16_t> laterCustomer;
  double laterPurchase = 0;
  int laterMonth = 0;
  // What the later close changes of its customer's record, as that close found it: its
  // visits, the month of its last purchases, its purchases of `laterMonth` and its
  // purchase profile; none when the customer was not on file, or in a journal of an
  // earlier version.
  struct CustomerBooks {
    int32_t visits = 0;
    int month = 0;
    double purchases = 0;
    QString profile;
  };
  std::optional<CustomerBooks> laterCustomerBefore;

  // What the posting writes (step Posting): records by number, and the settings' values.
  QByteArray dayTotals;                      // record 1 of Diario.dbe
  std::map<int, QByteArray> scaleEmployees;  // records of Personal2.dbe
  std::map<int, QByteArray> articles;        // records of Plu.dbe
  std::map<QString, QString> settings;
  QString homeDeliveryFile;  // the home-delivery copy's name, dated when the sale was closed

  static QString FileName();      // "Cierre_Pendiente.tmp", in DataPath
  static QString SaleFileName();  // "Cierre_Pendiente.dbp", in DataPath
  // A journal at the printer's step whose sale was closed since without the printer: kept
  // under a name of its own, beside the journals of later closes, until the printer is
  // asked about its document ("Cierre_Impresora.tmp", in DataPath).
  static QString HeldFileName();
  // The held journal's copy of the sale as its document was printed, which a later close
  // replaces beside its own journal ("Cierre_Impresora.dbp", in DataPath).
  static QString HeldSaleFileName();

  // The journal of the data folder; nothing when there is none (or it cannot be read).
  static std::optional<CloseJournal> Read();
  // Written whole and flushed to the disk, or raises (61 naming the file when the disk is
  // full) and the last journal stays as it was.
  void Write() const;
  // The same for the held journal; it goes once the printer told of its document, and its
  // copy of the sale after it.
  static std::optional<CloseJournal> ReadHeld();
  void WriteHeld() const;
  static void RemoveHeld();
  // A document found not printed, its sale back on the receipt: the journal and its sale
  // go, the sale first, so that a journal without its sale is known as given back.
  static void Remove();
  // A close that ended: the journal goes, and its copy of the sale, on the disk since the
  // journal began, takes the place of `platformPath` (the last-receipt copy) whole.
  static void Finish(const QString& platformPath);

  // Tests only: called after each step of the close is written, with the step's name,
  // so that a test can end the process there.
  static std::function<void(const char* step)>& StepHook();
  static void Reached(const char* step);

 private:
  static std::optional<CloseJournal> readFrom(const QString& name);
  void writeTo(const QString& name) const;
  // The lines from the printer kind to the table, which a close sets as it begins and
  // writes again at each of its steps: composed once, with the values they were composed
  // from, and composed again only when one of those values differs (writeTo).
  struct SharedLines;
  mutable std::shared_ptr<const SharedLines> sharedLines_;
  const QStringList& sharedLines() const;
};
