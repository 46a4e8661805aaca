// The phone organizer's list taken out of the system: printed on the page printer or the
// receipt printer, and exported to the pocket organizer's link program.
#include <QDate>
#include <QFileInfo>
#include <QSaveFile>

#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/VbFormat.h"
#include "office/OrgTel.h"
#include "office/PhoneListOutput.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "printing/Letterhead.h"
#include "printing/PrintedList.h"

using namespace Qt::StringLiterals;

namespace {

const QString kEnvelope = u"✉"_s;
const QString kTelephone = u"☎"_s;
const QString kDefaultLinkProgram = u"c:\\casifw\\casifw.exe"_s;

// Draws at the current height over the full scale width, then puts the pen back at the left edge,
// where the next name starts.
void ruleAcross() {
  Printer.Line(0, Printer.CurrentY(), Printer.ScaleWidth(), Printer.CurrentY());
  Printer.setCurrentX(0);
}

// Sets name and weight on each call, so a cell never depends on the font of the cell before it.
// Without endLine the pen stays on the line for the next column.
void printIn(bool bold, const QString& text, bool endLine = false) {
  Printer.setFontName(u"Arial"_s);
  Printer.setFontBold(bold);
  if (endLine) Printer.Print(text);
  else Printer.PrintNoNewline(text);
}

// One copy on the page printer: a rule over each entry, its name, the envelope and the
// address, the telephone and each phone in its column; the date under the last rule.
bool printPage(const FlexGrid& grid) {
  MODULE1::Print_Membrete();
  PrintedList::Hourglass hourglass;
  Printer.setFontUnderline(false);
  const double width = Printer.ScaleWidth();
  // Columns are shares of the page width: on a width of 10000 the address starts at 2500 and the
  // phones at 5700 and 7700.
  const double x1 = width * 0.25, x2 = width * 0.57, x3 = width * 0.77;
  // Entries start at grid row 1; row 0 is not printed.
  for (int row = 1; row < grid.Rows(); ++row) {
    ruleAcross();
    Printer.setCurrentY(Printer.CurrentY() + 15);
    Printer.PrintNoNewline(Vb::Trim(grid.TextMatrix(row, 0)));
    Printer.setCurrentX(x1);
    printIn(false, kEnvelope);
    printIn(false, Vb::Trim(grid.TextMatrix(row, 1)));
    Printer.setCurrentX(x2);
    printIn(true, kTelephone);
    printIn(true, Vb::Trim(grid.TextMatrix(row, 2)));
    Printer.setCurrentX(x3);
    const QString second = Vb::Trim(grid.TextMatrix(row, 3));
    // The prints so far all stay on one line. Both branches have to end it, or the next rule would
    // be drawn at this entry's own height.
    if (second.isEmpty()) {
      Printer.Print();
    } else {
      printIn(true, kTelephone);
      printIn(true, second, true);
    }
  }
  ruleAcross();
  Printer.Print();
  Printer.Print(Clock::Today().toString(u"dd/MM/yy"_s));
  Printer.EndDoc();
  return true;
}

}  // namespace

// After the dialog, M1.PrintDest picks the way out: 0 the page printer, above 0 the receipt
// printer, below 0 nothing. Pages are read from the grid, receipts from ViewRows(). A page copy
// that fails ends the remaining copies too.
void OrgTel::Print_List() {
  PrintedList::SetUp(u"Organizador Telefónico"_s, u"Arial"_s, 12);
  if (!PrintedList::AskPrintDialog()) return;
  for (int16_t copy = 1; copy <= M1.PrintCopies; ++copy) {
    if (M1.PrintDest == 0) {
      if (!PrintedList::PrintPages([this] { return printPage(*Grid); })) return;
    } else if (M1.PrintDest > 0) {
      PrintedList::PrintOnReceipt(PhoneListOutput::kReceiptTitle, PhoneListOutput::ReceiptLines(ViewRows()));
    }
  }
}

// Writes the export file first and only then looks for the link program, so a missing program
// still leaves a fresh file in the data folder. Each failure is told and ends the export.
void OrgTel::Export_Organizer() {
  MODULE1::Play_Sound(0);
  if (Prompt::MsgBox(u"Exportar los datos del Organizador Telefónico de Vendal hacia el programa de "
                     u"comunicaciones con Agendas Casio?"_s,
                     vbOKCancel | vbQuestion) == vbCancel)
    return;
  const QString path = PathMapper::ToLocal(M1.DataPath + PhoneListOutput::kExportFile);
  bool written = false;
  {
    // The inner block ends the hourglass before a message box can open.
    PrintedList::Hourglass hourglass;
    // Replaced whole or not at all: a failed write leaves the last export as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      for (const PhoneBook::Entry& entry : ViewRows()) file.write(PhoneListOutput::ExportLine(entry));
      // The single writes are not checked because commit() also returns false after an earlier
      // write error. If the file did not open, written simply stays false.
      written = file.commit();
    }
  }
  if (!written) {
    Prompt::MsgBox(u"No se pudo escribir el archivo "_s + M1.DataPath + PhoneListOutput::kExportFile +
                       u". Revise la carpeta de datos."_s,
                   vbCritical);
    return;
  }
  MODULE1::Play_Sound(0);
  const QString program = MODULE1::GetSett(u"Casio_Path"_s, kDefaultLinkProgram);
  if (!QFileInfo(PathMapper::ToLocal(program)).isFile()) {
    Prompt::MsgBox(u"No se encuentra el ejecutable de conexión hacia Agendas Casio. La ruta hacia este ejecutable "
                   u"puede estar mal configurada en el panel de opciones."_s,
                   vbCritical);
    return;
  }
  // The path goes out absolute, so it does not depend on the started program's working folder.
  Companion::Start(program, {QFileInfo(path).absoluteFilePath()});
}
