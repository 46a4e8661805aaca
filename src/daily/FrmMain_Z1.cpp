// The daily close Z1 of a station: it ends the working day. Once the user has confirmed,
// it runs to its end in a fixed order: the network, the printer, the document register,
// the final report, the history, and last the day's totals zeroed. A step that fails is
// told with " sub z1" and ends the close there, so the day's figures are never zeroed
// before they are in the history; only a register database that cannot be opened is
// passed over.
#include <QPointer>

#include "core/DateText.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmX1.h"

using Vb::Currency;

namespace {

const QString kDateFormat = QStringLiteral("dd/mm/yyyy");
const QString kPlace = QStringLiteral(" sub z1");
constexpr int kPageDepartments = 24;  // 25 and 26, the discounts, fall into "redond.& desc."

QString today() { return Vb::Format(Clock::Today(), kDateFormat); }
QString setting(const QString& key, const QString& defaultValue) { return MODULE1::GetSett(key, defaultValue); }
bool isSet(const QString& key) { return setting(key, QStringLiteral("No")) == QLatin1String("Si"); }
QString money(Currency amount) { return Vb::Format(amount, M1.MoneyFormat); }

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
                  right(money(day.DptoImporte[n]), 9));
  }
  Printer.Print();
  Printer.Print(QStringLiteral("           GSbtl.:          ") + right(money(sum), 9));
  Printer.Print(QStringLiteral("           redond.& desc.   ") + right(money(day.GranTotal - sum), 9));
  Printer.Print(QStringLiteral("           Total Tickets:   ") + right(QString::number(day.Comprobantes), 9));
  Printer.Print(QStringLiteral("           GRAN TOTAL:      ") + right(money(day.GranTotal), 9));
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

void showFinalReport(FrmMain& main) {
  M1.ParamStr = QStringLiteral("Informe Final Diario Z1 - ");
  QPointer<FrmX1> report = new FrmX1(&main);
  Modal::ShowModal(report);
  if (report) WindowRegistry::Unload(report);
}

// One line of a list: the day, then the amount right-aligned in 14.
void appendListLine(const QString& file, const QString& amountKey) {
  const Currency amount = Currency::fromDouble(Vb::Val(setting(amountKey, QStringLiteral("0"))));
  TextFile::TextWriter list(M1.DataPath + file, TextFile::TextWriter::Append);
  list.Print(MODULE1::DayDateText(Clock::Today()) + MODULE1::AlignText(money(amount), 14, MODULE1::kAlignRight));
}

void zeroDay() {
  M1.DiarioRec.ZeroDay();
  DayTotalsFile::Save();
}

}  // namespace

void FrmMain::Z1() {
  if (isSet(QStringLiteral("Z1_Disabled"))) {
    Prompt::MsgBox(QStringLiteral("No se puede ejecutar el resúmen Z1, debido a que está deshabilitado desde el Panel "
                                  "de Opciones."),
                   vbExclamation);
    return;
  }
  if (setting(QStringLiteral("LastZ1Exec"), QStringLiteral("01/01/2000")) == today()) {
    MODULE1::Play_Sound(1);
    if (Prompt::MsgBox(QStringLiteral("Ya se ha ejecutado este informe hoy.\n\rPresione SI para repetir esta operación "
                                      "y NO para cancelar (Recomendado)."),
                       vbExclamation | vbYesNo | vbDefaultButton2) != vbYes)
      return;
  }
  MODULE1::SaveSett(QStringLiteral("LastZ1Exec"), today());
  try {
    if (M1.StationMode == 1) CommandToNet(QStringLiteral("ExecZ1"));
    printerStep(*this);
    Write_FactReg(Clock::Now(), 0, M1.DiarioRec.GranTotal.toDouble(), QStringLiteral("Inf:Z1"), 0, {});
    showFinalReport(*this);
    try {
      HistoryDatabases::AddRegistro(M1.DiarioRec, Clock::Now());
    } catch (const VbError& e) {
      Prompt::MsgBox(e.message(kPlace));
    }
    HistoryDatabases::AddDepartamentos(M1.DiarioRec, Clock::Now());
    zeroDay();
    Z1Pending = false;
    MODULE1::SaveSett(QStringLiteral("z1dirty"), QStringLiteral("No"));
    for (const char* bill : {"Bill0", "Bill1", "Bill2", "Bill3"}) MODULE1::SaveSett(QString::fromLatin1(bill), 0);
    MODULE1::SaveSett(QStringLiteral("BillDate"), QStringLiteral("0:00"));
    appendListLine(QStringLiteral("Vtas. en Comisión.dbe"), QStringLiteral("AcDiarioHideChar"));
    appendListLine(QStringLiteral("Señas por Envases.dbe"), QStringLiteral("AcDiarioHideEnvases"));
    MODULE1::SaveSett(QStringLiteral("AcDiarioHideChar"), QStringLiteral("0"));
    MODULE1::SaveSett(QStringLiteral("AcDiarioHideEnvases"), QStringLiteral("0"));
    DayTotalsFile::ZeroScaleEmployees();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(kPlace));
  }
}
