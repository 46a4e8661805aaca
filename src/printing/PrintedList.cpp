/*
 * Carries the steps that printed lists share, from naming the list to reporting a printer error.
 * SetUp fills the shared M1 print state first, because the title, the font name and the font
 * description are read back from there. AskPrintDialog then returns the user's decision, and
 * PrintPages runs the drawing function and turns a VbError into a message and false.
 * PrintOnReceipt is the separate path for the receipt printer and uses neither the dialog nor the
 * page printer.
 */
#include "printing/PrintedList.h"

#include <QApplication>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Printer.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPrint.h"

using namespace Qt::StringLiterals;

namespace PrintedList {

void SetUp(const QString& purpose, const QString& defaultFontName, double defaultFontSize) {
  M1.PrintPurpose = purpose;
  M1.PrintFontName = MODULE1::GetSett(u"PrefFontName"_s, defaultFontName);
  // The default size travels as text, like a stored one, so both are read by the same Vb::Val.
  M1.PrintFontSize = float(Vb::Val(MODULE1::GetSett(u"PrefFontSize"_s, Vb::CStr(defaultFontSize))));
  M1.PrintFontBold = SettingTrue(MODULE1::GetSett(u"PrefFontBold"_s, u"True"_s));
}

bool AskPrintDialog() {
  auto* dialog = new FrmPrint();
  Modal::ShowModal(dialog);
  WindowRegistry::Unload(dialog);
  // The answer is read from the shared state, not from the dialog, which is already unloaded here.
  return !M1.PrintCancelled;
}

bool TurnOver() {
  return Prompt::MsgBox(u"De vuelta la hoja en la impresora"_s, vbOKCancel, u"Vendal"_s) == vbOK;
}

void ShowPrintError() {
  Prompt::MsgBox(u"Error de Impresión. La impresora no está lista o no está conectada.\n"
                 u"Ubique el problema y repita la operación."_s,
                 vbCritical, u"Vendal"_s);
}

bool PrintPages(const std::function<bool()>& print) {
  try {
    return print();
  } catch (const VbError&) {
    // The document is dropped before the message, which waits for the user. Only VbError is
    // caught; any other exception passes through to the caller.
    Printer.KillDoc();
    ShowPrintError();
    return false;
  }
}

// The order matters: the receipt opened in advance must be closed before the non-fiscal document
// opens, and the next one may be opened only after that document is closed. Errors are not caught
// here but reach the caller.
void PrintOnReceipt(const QString& title, const QStringList& lines) {
  FrmMain& main = FrmMain::Instance();
  main.PrintDummyDoc();
  PFiscal::Open_NonFiscal();
  PFiscal::Print_NonFiscalText(title, 1);
  for (const QString& line : lines) PFiscal::Print_NonFiscalText(line, 0);
  PFiscal::Close_NonFiscal();
  if (M1.FinalHeaderOn) main.Print_FinalHeader();
}

// Qt stacks override cursors, so each set needs exactly one restore. The destructor gives it even
// when printing throws, and copying is deleted because a copy would restore twice.
Hourglass::Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
Hourglass::~Hourglass() { QApplication::restoreOverrideCursor(); }

bool SettingTrue(const QString& value) {
  const QString word = Vb::Trim(value);
  if (word.compare(u"True"_s, Qt::CaseInsensitive) == 0) return true;
  // The numeric test comes first because Vb::Val reads leading digits: "12abc" would otherwise
  // count as 12 and so as true. "-1" is true, "0" and an empty text are false.
  return Vb::IsNumeric(word) && Vb::Val(word) != 0;
}

// The size as a single-precision number shows: seven significant digits.
QString FontDescription() {
  // Widening the float directly would show its binary error: 8.1 would appear as 8.10000038146973.
  const double size = QString::number(M1.PrintFontSize, 'g', 7).toDouble();
  return FontName() + u", "_s + Vb::CStr(size) + u", "_s + (M1.PrintFontBold ? u"Negrita"_s : u"Normal"_s);
}

QString Purpose() { return Vb::Trim(M1.PrintPurpose); }
QString FontName() { return Vb::Trim(M1.PrintFontName); }

}  // namespace PrintedList
