#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/VbFormat.h"

// A fiscal controller of our own (models 614F and PR4F) for a till without the real
// printer, for the print server program and for the tests. It answers every packet of
// the command set with the printer and fiscal status words and the answer fields the
// till reads, keeps its memory (document numbers, the open document, the day's totals,
// programmed lines, display, clock offset, the Z closes) in "EmuladorFiscal.dat" of its
// folder, rewritten whole at each fiscal event (a document opened, closed or cancelled, a
// Z, a programmed line, the clock set) and when the printer goes off, so that a document
// left open survives a restart; the lines and payments of an open document wait in memory
// for the next event, as the till never goes on with a document an ended run left open.
// It prints its paper to "EmuladorFiscal.txt" (UTF-8, for people to read). A command that
// prints and changes the memory writes the memory first with that paper in it, and where
// on the tape it starts, then the paper: a start prints what a cut between the two (or in
// the middle of the paper's write) left off the tape, so that the paper shows whatever
// the counters say was printed, as a printer's paper does.
// Its memory file is replaced whole or left as it was: a command whose memory cannot be
// written is not carried out (nothing printed, the memory as it was) and is answered with
// the fiscal memory error; the failure, naming the file, is kept to be told.
//
// Answer: printer status, fiscal status (four hexadecimal digits each), then the fields.
//   fiscal status: base 0600; bit 12 a fiscal document is open, bit 13 a non-fiscal one;
//   bit 3 unknown command, bit 4 invalid field, bit 5 not valid in this state, bit 15 any error.
//   printer status: bit 5 paper out, bit 15 any error.
// Fields after the status words, by command:
//   "*"  last receipt, last receipt-invoice A          "C"  items, VAT, paid, subtotal
//   "@"  number of the document opened                 "E"  number of the receipt closed
//   "D"  still to pay                                  "Y"  date yymmdd, time hhmmss
//   "g"  cancelled, non-fiscal, fiscal, last receipt, last invoice A, sales, VAT (of the day)
//   "9"  Z number, cancelled, non-fiscal, fiscal, last receipt, last invoice A, VAT,
//        internal taxes, sales
//   "7"  date and number of the last Z
//   "<"  date, number, last receipt, last invoice A, sales, VAT, internal taxes of one Z
class FiscalEmulator {
 public:
  // Failures a test or the operator of the print server program can ask for. A fault
  // lasts until another is asked for; the packet that meets it is not carried out.
  enum class Fault {
    None,
    PaperOut,      // printing commands are refused with the paper-out status
    Refuse,        // every command is refused with an error status
    Silent,        // no answer at all
    Disconnected,  // the line to the printer is lost: no answer, and Disconnected() says so
  };

  // A fault that starts at the `count`-th packet of `command` from now (a null command:
  // at the next packet).
  struct FaultPlan {
    Fault fault = Fault::None;
    QChar command;
    int count = 1;
  };
  // "paper-out", "refuse", "silent" or "disconnect", optionally followed by a command
  // character and a count ("refuse E 1", "paper-out B 2"); "none" clears. Nothing for a
  // text that is none of these.
  static std::optional<FaultPlan> ParseFault(const QString& text);
  // The file of the printer's folder that, while it exists, holds the plan in that form:
  // written, the plan starts counting; changed, it starts again; removed, the fault ends.
  static constexpr const char* kFaultFileName = "EmuladorFiscal.falla";

  static constexpr uint16_t kFiscalBase = 0x0600;
  static constexpr uint16_t kMemoryError = 0x0001;
  static constexpr uint16_t kFiscalDocOpen = 0x1000;
  static constexpr uint16_t kNonFiscalDocOpen = 0x2000;
  static constexpr uint16_t kUnknownCommand = 0x0008;
  static constexpr uint16_t kInvalidField = 0x0010;
  static constexpr uint16_t kInvalidState = 0x0020;
  static constexpr uint16_t kAnyError = 0x8000;
  static constexpr uint16_t kPaperOut = 0x0020;

  static constexpr int16_t kModel614F = 1;
  static constexpr int16_t kModelPR4F = 2;

  // `folder`: a platform path text ("c:\vendal\") or a Linux folder. `model` 1 or 2.
  FiscalEmulator(const QString& folder, int16_t model);
  ~FiscalEmulator();
  FiscalEmulator(const FiscalEmulator&) = delete;
  FiscalEmulator& operator=(const FiscalEmulator&) = delete;

  // The one emulated printer of a folder in this process (created on first use), so
  // that every route of one till reaches the same paper and memory.
  static std::shared_ptr<FiscalEmulator> Connect(const QString& folder, int16_t model);

  // The answer to one packet; nothing when the printer is told to stay silent.
  std::optional<QString> Execute(const QString& packet);

  void SetFault(Fault fault) { SetFault(FaultPlan{fault, QChar(), 1}); }
  void SetFault(const FaultPlan& plan);
  // The line to the printer is down (fault Disconnected met).
  bool Disconnected() const { return fault_ == Fault::Disconnected; }
  void SetModel(int16_t model) { model_ = model; }

  QString DisplayLine(int line) const;
  // The failure of the last write of the memory file ("Disco lleno: no se pudo escribir
  // EmuladorFiscal.dat"); empty once a write goes through.
  QString WriteFailure() const { return writeFailure_; }
  // That of the live printer of `folder` in this process; empty when there is none.
  static QString WriteFailureIn(const QString& folder);
  QString TapeFile() const { return tapeFile_; }

  struct ZClose {
    int number = 0;
    QDate date;
    int lastTicket = 0;
    int lastInvoiceA = 0;
    qint64 sales = 0;  // cents
    qint64 vat = 0;
    qint64 internalTax = 0;
  };

 private:
  struct Item {
    QString description;
    qint64 quantity = 0;  // thousandths
    qint64 price = 0;     // cents
    qint64 vatRate = 0;   // hundredths of a percent
    Vb::Currency amount;  // negative for a return
    qint64 internalTax = 0;
  };

  struct Memory {
    int lastTicket = 0;
    int lastInvoiceA = 0;
    int cancelled = 0;  // since the last Z
    int nonFiscal = 0;
    int fiscal = 0;
    Vb::Currency daySales;  // each document as printed, to the cent (an older file may hold a fraction)
    Vb::Currency dayVat;
    qint64 dayInternalTax = 0;
    qint64 clockOffset = 0;  // seconds ahead of the PC
    std::array<QString, 21> lines;  // 1..10 header, 11..20 trailer
    std::array<QString, 3> fantasy; // 1..2
    std::array<QString, 3> display;
    QChar docType;                  // 'T', 'A', 'B', 'N' (non-fiscal); null when none
    int docNumber = 0;
    QList<Item> items;
    qint64 paid = 0;
    QStringList customer;           // name, number, VAT code, document code: for the next
                                    // invoice, kept until it closes
    QList<ZClose> closes;
  };

  struct Result {
    uint16_t fiscalError = 0;
    uint16_t printerError = 0;
    QStringList fields;
    bool changed = false;
  };

  Result dispatch(QChar command, const QStringList& fields);
  Result status() const;
  Result subtotal(const QStringList& f);
  Result openFiscal(const QStringList& f);
  Result customerData(const QStringList& f);
  Result item(const QStringList& f);
  Result fiscalText(const QStringList& f);
  Result payment(const QStringList& f);
  Result closeFiscal();
  Result openNonFiscal();
  Result nonFiscalText(const QStringList& f);
  Result closeNonFiscal();
  Result feed(const QStringList& f);
  Result dailyClose(const QStringList& f);
  Result counters() const;
  Result lastClose() const;
  Result closeQuery(const QStringList& f) const;
  Result audit(const QStringList& f);
  Result clock() const;
  Result setClock(const QStringList& f);
  Result display(const QStringList& f);
  Result programLine(const QStringList& f, int first, int last, bool fantasy);

  bool fiscalOpen() const;
  bool anyOpen() const { return !m_.docType.isNull(); }
  std::map<int64_t, Vb::Currency> amountsByRate() const;
  Vb::Currency docTotal() const;
  Vb::Currency docSurcharge() const;
  Vb::Currency docVat() const;
  QDateTime now() const;
  QString answer(const Result& r) const;

  void printHeader(const QString& title, bool numbered);
  void printVatSummary();
  void print(const QString& line);
  void printBetween(const QString& left, const QString& right);
  void finishPaper();

  // The paper of the last command that saved the memory, and where on the tape it starts.
  struct PaperDue {
    qint64 from = 0;
    QByteArray text;
  };

  QByteArray paperText() const;
  void load();
  void printWhatACutLeftOff(const PaperDue& due);
  bool save(const QByteArray& paper = {}) const;

  void readFaultFile();
  void arm(QChar command);

  QString stateFile_;
  mutable QByteArray savedState_;  // what the state file holds, as last read or written
  mutable bool unsaved_ = false;   // the memory holds changes the state file does not
  mutable QString writeFailure_;
  QString tapeFile_;
  QString faultFile_;
  QByteArray faultFileText_;  // as last read; empty while there is no file
  int16_t model_;
  Fault fault_ = Fault::None;
  FaultPlan planned_;
  int plannedLeft_ = 0;  // packets of the planned command still to come; 0 none planned
  Memory m_;
  QStringList paper_;  // lines printed by the command being run
};
