#include "customers/DebtEntry.h"

#include <QFile>

#include "core/BulkWrite.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/DayTotalsFile.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "customers/DebtBook.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/BulkRecovery.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;
using Vb::Currency;

namespace DebtEntry {

namespace {

const QString kHandler = u"FrmDeudas.Text3_KeyDown"_s;
const QString kPlace = u" en "_s + kHandler;

// A step after the entry was written: its failure is told and logged, and the next runs.
template <typename Step>
void tellFailure(Step&& step) {
  try {
    step();
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), kHandler);
    Prompt::MsgBox(e.message(kPlace), vbCritical);
  }
}

Currency absolute(Currency amount) { return amount < Currency{} ? Currency{} - amount : amount; }

void archive(FrmMain& main, const Attachment& attached) {
  main.SaveDocument(u"Doc. Venta C.C."_s, M1.CliCodigo, attached.Total, attached.File);
  if (attached.File == u"tmp.dbe"_s) QFile::remove(PathMapper::ToLocal(M1.DataPath + attached.File));
}

void addToDayTotals(Currency amount) {
  DayTotalsFile::Reload();
  if (amount > Currency{})
    M1.DiarioRec.CuentaCorrienteVenta = M1.DiarioRec.CuentaCorrienteVenta + amount;
  else
    M1.DiarioRec.CuentaCorrienteRecibido = M1.DiarioRec.CuentaCorrienteRecibido + absolute(amount);
  DayTotalsFile::Save();
}

// The entry's row as the book holds it: found at a start, the entry was made.
QVariantMap rowOf(const DebtBook::Entry& entry, int64_t serial) {
  return {{u"Serial"_s, qint64(serial)}, {u"Fecha"_s, entry.Fecha}, {u"Cli"_s, entry.Cli}, {u"Importe"_s, entry.Importe}};
}

// The entry in the book and in the day's totals as one operation (BulkWrite): the journal
// names the row before the book's transaction commits it, the day's totals follow, and a
// process end part way is finished or put back at the next start. A failure at the day's
// totals takes the row out again. Raises what failed when nothing of the entry is on file;
// false when the operation stopped part way and was kept aside, which the user was told.
bool recordInBookAndDay(const QString& operation, const DebtBook::Entry& entry, Currency amount,
                        const BulkWrite::LogLine& log) {
  bool committing = false;
  bool undone = false;
  try {
    BulkWrite bulk(operation, {DayTotalsFile::kDiarioFile});
    try {
      addToDayTotals(amount);
      bulk.Logs(log, BulkRecovery::LogPlaces());
      DebtBook::AppendEntry(entry, [&](int64_t serial) {
        bulk.InsertsRow(DebtBook::Path(), u"Main"_s, rowOf(entry, serial));
        bulk.UndoneBy([serial] { DebtBook::DeleteEntry(serial); });
        bulk.Prepare();
      });
      // The cashier the next entry offers, and the mark of the station's later log lines.
      tellFailure([&] { MODULE1::SaveSett(u"LastCajeroDeud"_s, entry.Cajero); });
      FrmMain& main = FrmMain::Instance();
      committing = true;
      bulk.Commit([&](const BulkWrite::LogLine& line, BulkWrite::LogPart part) {
        BulkRecovery::WriteLogLineOrTell(main, line, part, kHandler);
      });
    } catch (const VbError&) {
      undone = bulk.Undone();
      throw;
    }
  } catch (const VbError&) {
    ResumeNext([] { DayTotalsFile::Reload(); });  // the day's totals as the file holds them
    if (!committing || undone) throw;
    return false;
  }
  return true;
}

}  // namespace

const QString kTooLarge = u"El importe es demasiado grande para anotarlo en una cuenta."_s;
const QString kZero = u"El importe no puede ser igual a cero."_s;

bool IsScannedCode(const QString& text) {
  if (text.size() != 8 && text.size() != 13) return false;
  for (const QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

std::optional<Currency> LimitExcess(Currency balance, Currency amount, Currency limit) {
  const Currency total = balance + amount;
  if (limit <= Currency{} || total <= limit) return std::nullopt;
  return total - limit;
}

QString LimitWarning(Currency excess, Currency limit) {
  return u"ATENCION:\n\nCon este importe, el saldo de la cuenta exede en "_s + DebtBook::MoneyText(excess) +
         u" el límite autorizado de "_s + DebtBook::MoneyText(limit) + u" para este cliente."_s;
}

QString LogText(Currency amount, const QString& amountText, const QString& who) {
  return (amount > Currency{} ? u"Venta en C.C. por $"_s : u"Pago Cta.Cte. por $"_s) +
         Vb::Trim(amountText).rightJustified(9, u' ') + u" Cli:"_s + who;
}

bool Record(const Request& request) {
  const bool account = request.Cli > 0;
  const QString id = QString::number(request.Cli);
  const QString who = account ? (request.CliName.isEmpty() ? id : request.CliName) : request.Nombre;
  Currency amount;
  try {
    amount = DebtBook::AmountValue(request.AmountText);
    const QString cashier = request.Cajero.toLower();
    const BulkWrite::LogLine log{
        LogText(amount, request.AmountText, account ? id : request.Nombre), int16_t(amount > Currency{} ? 1 : 2),
        LogText(amount, request.AmountText, account ? id + u" - "_s + request.CliName : request.Nombre),
        SaleRecords::ActivityMark(cashier)};
    const QString operation =
        (amount > Currency{} ? u"el cargo en cuenta corriente de "_s : u"el pago en cuenta corriente de "_s) + who;
    if (!recordInBookAndDay(operation,
                            {MODULE1::DayTimeText(Clock::Now()), cashier, request.Cli, request.Nombre,
                             DebtBook::EntryAmountText(amount), request.Attached.Text},
                            amount, log))
      return false;
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), u"FrmDeudas.Text3_KeyDown"_s);
    Prompt::MsgBox(e.message(kPlace) + u"\nEl importe no se anotó en la cuenta."_s, vbCritical);
    return false;
  }
  FrmMain& main = FrmMain::Instance();
  if (amount > Currency{} && !request.Attached.Text.isEmpty()) tellFailure([&] { archive(main, request.Attached); });
  main.CommandToNet(u"DeudModf"_s);
  return true;
}

void WriteAccountBlock(const QStringList& lines) {
  FrmMain& main = FrmMain::Instance();
  {
    const Database::Operation block;  // the activity log's lines in one transaction
    for (const QString& line : lines) main.Write_Bkspc(line, 1, true);
  }
  for (const QString& line : lines) main.Write_Bkspc_2(line);
}

}  // namespace DebtEntry
