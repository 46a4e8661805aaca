// The daily close Z1 of a station: it ends the working day. Once the user has confirmed,
// it runs to its end in a fixed order: the network, the printer, the document register,
// the final report, the history, and last the day's totals zeroed. A step that fails is
// told with " sub z1" and ends the close there, so the day's figures are never zeroed
// before they are in the history; only a register database that cannot be opened is
// passed over. A record of the close in progress (Z1Journal), written before the printer's
// Z, lets the next start finish a close that a process end cut short after that Z, once,
// or tell the user it was not made.
#include <QFile>
#include <QPointer>

#include "core/Amounts.h"
#include "core/Database.h"
#include "core/DateText.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "daily/HistoryDatabases.h"
#include "daily/Z1Journal.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmX1.h"

using Amounts::ChargedText;
using Vb::Currency;

namespace {

const QString kDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kPlace = QStringLiteral(" sub z1");
constexpr int kPageDepartments = 24;  // 25 and 26, the discounts, fall into "redond.& desc."

QString today() { return Vb::Format(Clock::Today(), kDateFormat); }
QString setting(const QString& key, const QString& defaultValue) { return MODULE1::GetSett(key, defaultValue); }
bool isSet(const QString& key) { return setting(key, QStringLiteral("No")) == QLatin1String("Si"); }

// Right-aligned in `width`; a wider text stays whole, so that no digit of an amount is lost.
QString right(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

// The Z1 page of a station printing on the standard printer, in the printer's current font.
void printZ1Page(FrmMain& main) {
  const DiarioRecord& day = M1.DiarioRec;
  Printer.Print(QStringLiteral("                      - Z1 -"));
  Printer.Print();
  Currency sum;
  for (int n = 1; n <= kPageDepartments; ++n) {
    sum = sum + day.DptoImporte[n];
    if (day.DptoImporte[n] == Currency{}) continue;
    Printer.Print(QStringLiteral("        Q") + Vb::Str(day.DptoUnid[n]).leftJustified(4) +
                  QStringLiteral(" Departamento ") + right(QString::number(n), 2) + QStringLiteral("  ") +
                  right(ChargedText(day.DptoImporte[n]), 9));
  }
  Printer.Print();
  Printer.Print(QStringLiteral("           GSbtl.:          ") + right(ChargedText(sum), 9));
  Printer.Print(QStringLiteral("           redond.& desc.   ") + right(ChargedText(day.GranTotal - sum), 9));
  Printer.Print(QStringLiteral("           Total Tickets:   ") + right(QString::number(day.Comprobantes), 9));
  Printer.Print(QStringLiteral("           GRAN TOTAL:      ") + right(ChargedText(day.GranTotal), 9));
  Printer.Print();
  Printer.Print(QStringLiteral("        ") + today() + QStringLiteral("         Tkt.#  ") +
                Vb::Format(day.NumeroComprobante, QStringLiteral("00000000")));
  Printer.Print(QStringLiteral("        ********************************"));
  main.Print_HeaderStd();
  Printer.EndDoc();
}

// The fiscal Z of the station's own printer, with the counters read just before it.
void closeFiscalDay(FrmMain& main) {
  main.PrintDummyDoc();
  M1.LastZCounters = PFiscal::Get_Counters();
  PFiscal::Close_Day_Z();
  if (!isSet(QStringLiteral("SetTimePFiscal"))) return;
  PFiscal::Set_PrinterTime(Clock::Now());
  MODULE1::SaveSett(QStringLiteral("SetTimePFiscal"), QStringLiteral("No"));
}

void printerStep(FrmMain& main) {
  const int16_t kind = FS.PrinterKind[0];
  if (kind == 0) {
    printZ1Page(main);
  } else if (kind > 0 && FS.PrinterKind[1] == 0) {
    closeFiscalDay(main);
  } else if (kind > 0) {
    M1.LastZCounters.clear();  // the printer's owner makes the fiscal Z
  }
}

// The final report, loaded: its load writes the report's lines on the audit tape.
QPointer<FrmX1> loadFinalReport(FrmMain& main) {
  M1.ParamStr = QStringLiteral("Informe Final Diario Z1 - ");
  return new FrmX1(&main);
}

void showFinalReport(QPointer<FrmX1> report) {
  Modal::ShowModal(report);
  if (report) WindowRegistry::Unload(report);
}

const QString kConsignmentList = QStringLiteral("Vtas. en Comisión.dbe");
const QString kDepositList = QStringLiteral("Señas por Envases.dbe");

QString localData(const QString& name) { return PathMapper::ToLocal(M1.DataPath + name); }

qint64 sizeOf(const QString& list) {
  QFile file(localData(list));
  return file.exists() ? file.size() : 0;
}

Currency settingAmount(const QString& key) {
  return Currency::fromDouble(Vb::Val(setting(key, QStringLiteral("0"))));
}

// One line of a list: the day, then the amount right-aligned in 14, on the disk before the
// close's record goes. The list is first cut back to its size before the close, so that a
// line appended by a close cut short is not appended twice.
void appendListLine(const QString& file, qint64 sizeBefore, const QDate& day, Currency amount) {
  if (sizeOf(file) > sizeBefore) QFile::resize(localData(file), sizeBefore);
  TextFile::TextWriter list(M1.DataPath + file, TextFile::TextWriter::Append);
  list.Print(MODULE1::DayDateText(day) + MODULE1::AlignText(ChargedText(amount), 14, MODULE1::kAlignRight));
  list.Flush();
}

void zeroDay() {
  M1.DiarioRec.ZeroDay();
  DayTotalsFile::Save();
}

// The close of this station is made on its own fiscal printer, whose Z count tells
// afterwards whether its Z was made.
bool makesFiscalZ() { return (FS.PrinterKind[0] == 1 || FS.PrinterKind[0] == 2) && FS.PrinterKind[1] == 0; }

// What the close will write, before anything is written.
Z1Journal startJournal() {
  Z1Journal journal;
  journal.previousLastExec = setting(QStringLiteral("LastZ1Exec"), QStringLiteral("01/01/2000"));
  // A printer that does not answer now makes no Z in this close either.
  journal.lastZBefore = makesFiscalZ() && PFiscal::Get_Status().answered ? PFiscal::Get_LastZ() : -1;
  journal.consignment = settingAmount(QStringLiteral("AcDiarioHideChar"));
  journal.deposits = settingAmount(QStringLiteral("AcDiarioHideEnvases"));
  journal.consignmentListSize = sizeOf(kConsignmentList);
  journal.depositListSize = sizeOf(kDepositList);
  return journal;
}

void advance(Z1Journal& journal, Z1Journal::Step step, const char* name) {
  journal.step = step;
  journal.Write();
  Z1Journal::Reached(name);
}

bool hasRow(const QString& database, const QStringList& schema, const QString& sql, const QDateTime& moment) {
  return !Database(database, schema).Select(sql, {SaleRecords::MomentValue(moment)}).isEmpty();
}

bool registerRowWritten(const QString& tape, const Z1Journal& journal) {
  return hasRow(tape, SaleRecords::kCintaTestigoSchema,
                QStringLiteral("SELECT 1 FROM ListaDocs WHERE Fecha = ? AND Cajero = 'Inf:Z1'"),
                journal.registerMoment);
}

bool historyRowWritten(const QString& database, const QStringList& schema, const Z1Journal& journal) {
  return hasRow(database, schema, QStringLiteral("SELECT 1 FROM Main WHERE Fecha = ?"), journal.historyMoment);
}

enum class PrinterZ { Made, NotMade, Unknown };

// Whether the printer made the Z of a close that ended before its record said so.
PrinterZ printerZ(const Z1Journal& journal) {
  if (journal.lastZBefore < 0) return PrinterZ::NotMade;  // nothing fiscal was under way
  if (!makesFiscalZ() || !PFiscal::Get_Status().answered) return PrinterZ::Unknown;
  const int32_t lastZ = PFiscal::Get_LastZ();
  if (lastZ <= journal.lastZBefore) return PrinterZ::NotMade;
  MODULE1::SaveSett(QStringLiteral("ZCounter"), lastZ);
  return PrinterZ::Made;
}

}  // namespace

void FrmMain::Z1() {
  if (isSet(QStringLiteral("Z1_Disabled"))) {
    Prompt::MsgBox(QStringLiteral("No se puede ejecutar el resúmen Z1, debido a que está deshabilitado desde el Panel "
                                  "de Opciones."),
                   vbExclamation);
    return;
  }
  // A close cut short is settled first: never two closes in one record.
  if (Z1Journal::Read()) {
    finishInterruptedZ1();
    if (Z1Journal::Read()) return;
  }
  if (setting(QStringLiteral("LastZ1Exec"), QStringLiteral("01/01/2000")) == today()) {
    MODULE1::Play_Sound(1);
    if (Prompt::MsgBox(QStringLiteral("Ya se ha ejecutado este informe hoy.\n\rPresione SI para repetir esta operación "
                                      "y NO para cancelar (Recomendado)."),
                       vbExclamation | vbYesNo | vbDefaultButton2) != vbYes)
      return;
  }
  Z1Journal journal = startJournal();
  try {
    journal.Write();
  } catch (const VbError& e) {
    Prompt::MsgBox(QStringLiteral("No se puede ejecutar el resúmen Z1: no se pudo guardar su registro en la carpeta de "
                                  "datos (") +
                       e.description() + QStringLiteral("). Los totales del día no se modificaron."),
                   vbCritical);
    return;
  }
  try {
    MODULE1::SaveSett(QStringLiteral("LastZ1Exec"), today());
    Z1Journal::Reached("Iniciado");
    if (M1.StationMode == 1) CommandToNet(QStringLiteral("ExecZ1"));
    printerStep(*this);
    finishZ1(journal, false);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(kPlace));
  }
}

// From the step the record reached: the register row, the final report (not after a
// process end: the printer's Z has printed the day), the history rows, the day zeroed and
// the lists. A run again after a process end writes no row twice.
void FrmMain::finishZ1(Z1Journal& journal, bool resumed) {
  using Step = Z1Journal::Step;
  // After a process end a row may be there already; a step begun in this run has none.
  bool findRows = resumed;
  if (journal.step < Step::ZDone) {
    journal.registerMoment = Clock::Now();
    advance(journal, Step::ZDone, "ZHecho");
    findRows = false;
  }
  if (journal.step < Step::Reported) {
    QPointer<FrmX1> report;
    {
      // The register row and the report's lines on the tape reach the disk in one commit,
      // made before the report waits for the user.
      Database::Operation oneCommit;
      if (!findRows || !registerRowWritten(SaleRecords::BoundOr(*DataZ1b, SaleRecords::CintaTestigoPath()), journal))
        Write_FactReg(journal.registerMoment, 0, M1.DiarioRec.GranTotal.toDouble(), QStringLiteral("Inf:Z1"), 0, {});
      if (!resumed) report = loadFinalReport(*this);
      try {
        oneCommit.Commit();  // failed, the close stays pending and a start finishes it
      } catch (const VbError&) {
        if (report) WindowRegistry::Unload(report);
        throw;
      }
    }
    if (report) showFinalReport(report);
    journal.historyMoment = Clock::Now();
    advance(journal, Step::Reported, "Informado");
    findRows = false;
  }
  try {
    if (!findRows || !historyRowWritten(HistoryDatabases::RegistroPath(), HistoryDatabases::kRegistroSchema, journal))
      HistoryDatabases::AddRegistro(M1.DiarioRec, journal.historyMoment);
  } catch (const VbError& e) {
    // A full disk ends the close here, the day kept, as any later step's failure does:
    // zeroed, the day would be in no history.
    if (e.number() == 61) throw;
    Prompt::MsgBox(e.message(kPlace));
  }
  if (!findRows ||
      !historyRowWritten(HistoryDatabases::DepartamentosPath(), HistoryDatabases::kDepartamentosSchema, journal))
    HistoryDatabases::AddDepartamentos(M1.DiarioRec, journal.historyMoment);
  zeroDay();
  Z1Pending = false;
  // Each group of settings in one write of the store.
  MODULE1::SaveSettings({{QStringLiteral("z1dirty"), QStringLiteral("No")},
                         {QStringLiteral("Bill0"), QStringLiteral("0")},
                         {QStringLiteral("Bill1"), QStringLiteral("0")},
                         {QStringLiteral("Bill2"), QStringLiteral("0")},
                         {QStringLiteral("Bill3"), QStringLiteral("0")},
                         {QStringLiteral("BillDate"), QStringLiteral("0:00")}});
  const QDate day = journal.historyMoment.date();
  appendListLine(kConsignmentList, journal.consignmentListSize, day, journal.consignment);
  appendListLine(kDepositList, journal.depositListSize, day, journal.deposits);
  MODULE1::SaveSettings(
      {{QStringLiteral("AcDiarioHideChar"), QStringLiteral("0")}, {QStringLiteral("AcDiarioHideEnvases"), QStringLiteral("0")}});
  DayTotalsFile::ZeroScaleEmployees();
  // The day zeroed is on the disk before its record goes: a power cut never brings back a
  // day already in the history.
  OpenFiles::Flush(DayTotalsFile::kDiarioFile);
  OpenFiles::Flush(DayTotalsFile::kPersonal2File);
  Z1Journal::Remove();
}

// A close that the last run left in progress: finished once when the printer made its Z
// (or the close had passed its printer step), put back when it did not; told either way.
// Kept for the next start while the printer cannot say.
void FrmMain::finishInterruptedZ1() {
  std::optional<Z1Journal> journal = Z1Journal::Read();
  if (!journal) return;
  if (journal->step == Z1Journal::Step::Started) {
    switch (printerZ(*journal)) {
      case PrinterZ::Unknown:
        Prompt::MsgBox(QStringLiteral("El resúmen Z1 anterior se interrumpió y la impresora fiscal no informa si hizo "
                                      "su cierre Z. Los totales del día se conservan; se volverá a consultar a la "
                                      "impresora al iniciar el sistema."),
                       vbExclamation);
        return;
      case PrinterZ::NotMade:
        MODULE1::SaveSett(QStringLiteral("LastZ1Exec"), journal->previousLastExec);
        Z1Journal::Remove();
        Prompt::MsgBox(QStringLiteral("El resúmen Z1 anterior se interrumpió antes del cierre Z de la impresora y no "
                                      "se realizó. Los totales del día se conservan: ejecute el Z1 nuevamente."),
                       vbExclamation);
        return;
      case PrinterZ::Made:
        break;
    }
  }
  try {
    finishZ1(*journal, true);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(kPlace));
    return;
  }
  Prompt::MsgBox(QStringLiteral("El resúmen Z1 anterior se interrumpió después del cierre Z de la impresora. Se "
                                "completó ahora: los totales del día se guardaron en el historial y quedaron en cero."),
                 vbInformation);
}
