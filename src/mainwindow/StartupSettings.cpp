/*
 * Turns the stored settings text into typed running state in M1 and in the main window's own
 * fields. The small readers build on each other: Text fetches, Number and Numeric convert, and
 * Figure and NumericFigure add the range check that can fall back to the default. The load methods
 * use these readers, and some need values set earlier: the station name needs the sales point, the
 * price rounding the bill rounding, and the receipt numbering the printer kind already in FS.
 */
#include "mainwindow/StartupSettings.h"

#include <QDir>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/SettingDefaults.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "options/OptionRanges.h"
#include "options/OptionRules.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace StartupSettings {

QString Text(const QString& key, const QVariant& fallback) { return MODULE1::GetSett(key, fallback); }

QString Trimmed(const QString& key, const QVariant& fallback) { return Vb::Trim(Text(key, fallback)); }

bool Si(const QString& key, const QVariant& fallback) { return Text(key, fallback) == "Si"_L1; }

bool No(const QString& key, const QVariant& fallback) { return Text(key, fallback) == "No"_L1; }

double Number(const QString& key, const QVariant& fallback) { return Vb::Val(Text(key, fallback)); }

double Numeric(const QString& key, const QVariant& fallback) {
  const QString text = Text(key, fallback);
  if (Vb::IsNumeric(text)) return Vb::Val(text);
  constexpr int kTypeMismatch = 13;
  // Logging runs under ResumeNext, so a log that cannot be written does not keep the default from
  // being returned.
  ResumeNext([&] { MODULE1::WriteAppLog(kTypeMismatch, u"en frmmain.form_load ("_s + key + u')'); });
  return Vb::Val(fallback.toString());
}

namespace {

// The notice of an option read as its default: what it holds and what is used instead,
// a percentage as the user writes it.
QString outOfRangeText(const QString& key, const QVariant& fallback) {
  const std::optional<OptionRanges::Range> range = OptionRanges::Of(key);
  const QString byDefault =
      range && range->percentFactor ? OptionRules::PercentText(fallback.toString()) : fallback.toString();
  return u"La opción \""_s + OptionRanges::NameOf(key) + u"\" tiene guardado \""_s + Vb::Trim(Text(key, fallback)) +
         u"\", un valor fuera de lo permitido. Se usa su valor predeterminado, "_s + byDefault +
         u"; corríjala en Opciones."_s;
}

// Checks the figure while it is still a double, before the callers narrow it with CInt or float.
// The fallback is returned without a range check of its own, so a default passed in must already
// suit its variable.
double taken(const QString& key, double figure, const QVariant& fallback) {
  if (OptionRanges::Takes(key, figure)) return figure;
  Prompt::MsgBox(outOfRangeText(key, fallback), vbExclamation);
  return Vb::Val(fallback.toString());
}

}  // namespace

double Figure(const QString& key, const QVariant& fallback) { return taken(key, Number(key, fallback), fallback); }

// Text that is no number has already become the default in Numeric, so the notice appears only
// when the resulting figure is out of range.
double NumericFigure(const QString& key, const QVariant& fallback) {
  return taken(key, Numeric(key, fallback), fallback);
}

QString NumberAsText(const QString& key, const QVariant& fallback) { return Vb::CStr(Number(key, fallback)); }

QString Numbered(const char* key, int n) { return QString::fromLatin1(key) + QString::number(n); }

}  // namespace StartupSettings

using namespace StartupSettings;

// The settings are read in a fixed order: some defaults depend on values read before.

void FrmMain::readStationRole() {
  M1.StationMode = Vb::CLng(Number(u"MasterSlave"_s, 1));
  // The setting names the program file on the master; its folder is the master's.
  const QString program = Text(u"Vdl_Path_R"_s, u"c:\\vendal\\vendal.exe"_s);
  // Cuts the ten characters of "vendal.exe" and keeps the backslash: "c:\vendal\vendal.exe" gives
  // "c:\vendal\". The file name in the setting has to be ten characters long for this.
  M1.MasterPath = Vb::Left(program, int(program.size()) - 10);
}

void FrmMain::readSalesPoint() {
  M1.SalesPointNo = Vb::CInt(NumericFigure(u"SalesPoint"_s, QString::fromLatin1(SettingDefaults::kSalesPoint)));
  CurrentSkin = Vb::CInt(Number(u"CurrentSkin"_s, 0));
}

// Runs after readSalesPoint, since the default name is made from M1.SalesPointNo.
void FrmMain::readStationName() {
  M1.StationName = Text(u"MiNombre"_s, SettingDefaults::StationName(M1.SalesPointNo));
}

void FrmMain::readSaleSettings() {
  M1.VatFactor = Figure(u"iva"_s, u"1.21"_s);
  M1.VatFactorNI = Figure(u"ivaNI"_s, u"1.105"_s);
  for (int n = 1; n <= 9; ++n) M1.VatRates[n] = Figure(Numbered("iva", n), u"1.21"_s);
  M1.ShortDescLen = Vb::CInt(Figure(u"LenDescrCorta"_s, u"20"_s));
  M1.RoundModeBill = Vb::CInt(Figure(u"Modo_Redond"_s, u"0"_s));
  // The bill rounding just read is the default here: with Modo_Redond at 2 and no Modo_Redond_Prec
  // stored, the price mode is 2 as well.
  M1.RoundModePrice = Vb::CInt(Figure(u"Modo_Redond_Prec"_s, M1.RoundModeBill));
  M1.PublishCost = Number(u"PubCosto"_s, u"0"_s) != 0;
  Price2NotDefault = No(u"Precio2Default"_s, u"No"_s);
  M1.ConfirmAmount = Figure(u"MountConfirm"_s, 0);
  const double fiscalDebug = Number(u"PFiscal_debug"_s, 0);
  M1.SyncReceiptNo = Text(u"SincroNumTkt"_s, u"No"_s);
  if (FS.PrinterKind[1] > 0) M1.SyncReceiptNo = u"Si"_s;  // another station's printer numbers the receipts
  M1.AutoShutOffTime = Text(u"AutoShutOff"_s, u"Desactivado"_s);
  TimeAbandonMode = NumberAsText(u"TimeAbandonMode"_s, 1);
  TimeAbandonPreset = float(Figure(u"TimeAbandonPreset"_s, 15));
  TimeAbandonCancelDoc = float(Figure(u"TimeAbandonCancelDoc"_s, 60));
  UnBlockKey = NumberAsText(u"UnBlockKey"_s, 1);
  PrintOfferText = Si(u"PrintTextOferta"_s, u"Si"_s);
  M1.OfferFormat = Vb::CInt(Figure(u"FormatoOferta"_s, u"9"_s));
  OfferText = Text(u"TextOferta"_s, u"OFERTA!"_s);
  PrintHideChar = Si(u"PrintHideCharImporte"_s, u"Si"_s);
  HideCharCaption = Text(u"PrintHideCharImporteCaption"_s, u"Saldo Anterior:"_s);
  M1.SalesByArticle = Si(u"RegisterSalesByArt"_s, u"No"_s);
  M1.ShowSubtotal = Si(u"ModeDisplayMain"_s, u"Si"_s);
  ClockOnDisplay = Si(u"DisplayClockMain"_s, u"No"_s);
  ShadeLevel = Vb::CInt(NumericFigure(u"Transparency"_s, 180));
  // Stores back the number read above, so a missing or non-numeric setting is a plain 0 from now
  // on.
  MODULE1::SaveSett(u"PFiscal_debug"_s, Vb::CStr(fiscalDebug));
  M1.PromptPrevBalance = Si(u"PromptSaldoAnt"_s, u"No"_s);
  M1.PromptRemarks = Si(u"PromptObserv"_s, u"No"_s);
  M1.PrintItemsTrailer = Si(u"ImprimirItemsTrailer"_s, u"No"_s);
  M1.PrintCashierTrailer = Si(u"ImprimirCajeroTrailer"_s, u"No"_s);
  M1.PaymentRequired = Si(u"MontoDePagoObligatorio"_s, u"No"_s);
  // readReceiptPrintLayout sizes the cut line from this width, 40 giving 16 dashes, so it has to
  // be set first.
  M1.ReceiptWidth = Vb::CInt(NumericFigure(u"TktWd"_s, u"40"_s));
  M1.RubroPersistent = Text(u"RubroPersistente"_s, u"No"_s);
  M1.CodeColWidth = 13;
}

void FrmMain::readLogsCashierAccess() {
  M1.LogActivities = Si(u"RegistrarActividades"_s, u"No"_s);
  M1.ShowMessages = Si(u"mostrarmensajes"_s, u"Si"_s);
  PermitirCajeroLibre = Si(u"PermitirCajeroLibre"_s, u"Si"_s) ? -1 : 0;
  // Without RecordarCajero the start begins with cashier 0, whatever name and number the settings
  // still hold.
  if (Si(u"RecordarCajero"_s, u"No"_s)) {
    NombreCajeroActual = Text(u"NombreCajeroActual"_s, u"Cajero Libre"_s);
    NumeroCajeroActual = Vb::CInt(Figure(u"NumeroCajeroActual"_s, u"0"_s));
  } else {
    NumeroCajeroActual = 0;
    NombreCajeroActual = u"Cajero Libre"_s;
  }
  constexpr double kNoSecondPriceCode = 9999999999999.0;
  // The default is passed as an integer so that its text is plain digits.
  const double code = NumericFigure(u"CodeSecondPrice"_s, qint64(kNoSecondPriceCode));
  // A stored 0 means no code and becomes the same thirteen nines that a missing setting gives.
  M1.SecondPriceCode = code == 0 ? kNoSecondPriceCode : code;
  Price2Persistent = Si(u"Precio2Persistent"_s, QString::fromLatin1(SettingDefaults::kPrice2Persistent));
  for (int n = 0; n < int(ScaleDepts.size()); ++n) ScaleDepts[n] = Vb::CInt(NumericFigure(Numbered("DptoBalanza", n), 12));
  CentsBalanza = Text(u"CentsBalanza"_s, u"Si"_s);
  ScaleCodeFormat = Text(u"FormatCodeBalanza"_s, u"1. Estándar"_s);
  for (int n = 0; n < int(M1.TrailerLines.size()); ++n) M1.TrailerLines[n] = Trimmed(Numbered("TrailerCaption", n), QString());
  for (int n = 0; n < int(M1.HeaderLines.size()); ++n) M1.HeaderLines[n] = Trimmed(Numbered("HeaderCaption", n), QString());
  // A yes or no stored by an old options editor means the function is free.
  for (int n = 0; n < int(M1.AccessRoles.size()); ++n) {
    // A missing setting also gives "Libre", the exact text RestrictedFunction::Granted lets
    // through without asking for a code.
    const QString role = Text(Numbered("AccesoRestr", n), u"Libre"_s);
    M1.AccessRoles[n] = role == "Si"_L1 || role == "No"_L1 ? u"Libre"_s : role;
  }
  M1.PriceLookUpMode = Text(u"ModePriceLookUp"_s, u"No"_s);
  M1.AllowRemoteControl = Text(u"PermitirControlRemoto"_s, u"No"_s);
  // The folder name is appended directly, so BackUpDir has to end in a backslash: "c:\vendal\"
  // gives "c:\vendal\Copias de Seguridad\". backUpPreviousVersion relies on the closing backslash
  // in the same way.
  M1.BackupPath = Text(u"BackUpDir"_s, u"c:\\vendal\\"_s) + u"Copias de Seguridad\\"_s;
  QDir().mkpath(PathMapper::ToLocal(M1.BackupPath));
}
