// The catalogue's import and export menu and the whole-catalogue exchanges it starts: the
// comma-separated file, the import of spreadsheet rows, the organiser's memo file, the
// database and text dumps, and the handheld organiser's files.

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScopeGuard>

#include "books/ShortageBook.h"
#include "catalogue/CatalogueDumps.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmPalmWait.h"
#include "catalogue/FrmSelRubr.h"
#include "catalogue/HandheldFiles.h"
#include "catalogue/OrganiserExport.h"
#include "catalogue/SpreadsheetImport.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/CompanionPrograms.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/KeySender.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "windows/FrmBusy.h"

using namespace Qt::StringLiterals;

namespace {

// These texts travel to the category dialog through M1.PrintPurpose, by way of chooseCategories.
const QString kPalmPurpose = u"Exportar a Palm DeskTop"_s;
const QString kCasioPurpose = u"Exportar a Casio"_s;
const QString kPalmDesktop = u"c:\\palm\\palm.exe"_s;
const QString kPalmDesktopWindow = u"Palm Desktop"_s;
const QString kShortageTitle = u"Importar Faltantes desde Palm Desktop"_s;
// Where the converter leaves its flag: the install folder, whatever the data folder.
const QString kReadyFlag = u"c:\\vendal\\Ready.tmp"_s;

// Writes a whole file of the data folder, replacing the old one only once it is complete.
bool writeWhole(const QString& name, const QByteArray& bytes) {
  // The exception is turned into a plain false so that each export can word its own message.
  // Nothing is shown here: a caller that ignores the result hides the failure.
  try {
    TextFile::WriteFileAtomically(M1.DataPath + name, bytes);
    return true;
  } catch (const VbError&) {
    return false;
  }
}

void cannotWrite(const QString& name) {
  Prompt::MsgBox(u"No se pudo escribir el archivo "_s + M1.DataPath + name + u". Revise la carpeta de datos."_s,
                 vbCritical);
}

// The articles of the lines of a catalogue list, in order; a line whose code the code
// index no longer holds is left out.
QList<PluRecord> articlesOf(const CatalogueList& list) {
  // The code is taken from column 49, counted from 1, to the end of the line. Each lookup
  // overwrites M1.PluRec, so the records are copied into the result, and the caller must not
  // expect to find its earlier article there afterwards.
  QList<PluRecord> articles;
  for (int i = 0; i < list.ListCount(); ++i) {
    QString code = Vb::Trim(Vb::Mid(list.List(i), 49));
    if (MODULE1::Get_Plu(code, false)) articles << M1.PluRec;
  }
  return articles;
}

// Starts the outside program at the platform path `program` with `arguments`; one that is
// not installed, or does not start, is reported with `missingText`.
bool startProgram(const QString& program, const QStringList& arguments, const QString& missingText) {
  // The file is looked for at its local path, but Companion::Start is given the platform path. A
  // missing program is not even tried, and both failures end in the same message.
  if (QFileInfo(PathMapper::ToLocal(program)).isFile() && Companion::Start(program, arguments)) return true;
  Prompt::MsgBox(missingText, vbCritical);
  return false;
}

// Keys meant for Palm Desktop must never reach another window (Delete on the catalogue
// would delete an article): without its window nothing is sent.
bool activatePalmDesktop() {
  if (KeySender::AppActivate(kPalmDesktopWindow)) return true;
  Prompt::MsgBox(u"No se encuentra la ventana de Palm Desktop: no se le enviaron las teclas."_s, vbCritical);
  return false;
}

}  // namespace

void FrmBusq::mnuExport_Click(int16_t Index) {
  switch (Index) {
    case 0: ExportToCsv(); break;
    case 1:
      ImportFromExcel();
      hide();  // back to the sales window
      break;
    case 3: ExportToCasio(); break;
    case 6: ExportToMDB(); break;
    case 9:
      // The beep follows whether the export ran, failed or was cancelled in the category dialog.
      ExportToPalm();
      MODULE1::Play_Sound(0);
      break;
    case 10:
      ImportFromPalm();
      MODULE1::Play_Sound(0);
      break;
    case 12: Dbe_To_Txt(); break;
    default: break;
  }
}

// Nothing returned means that the dialog was cancelled; an empty list means that it was answered
// but named no category that exists. Callers test only for the first, so an empty list goes on to
// an export without articles.
std::optional<QList<int16_t>> FrmBusq::chooseCategories(const QString& purpose) {
  M1.PrintPurpose = purpose;
  {
    // The inner block destroys the dialog before the window is repainted. Its answer outlives it
    // in the shared M1.ParamStr, which must be read before anything else writes there.
    FrmSelRubr choice(this);
    Modal::ShowModal(&choice);
  }
  repaint();
  if (M1.ParamStr.isEmpty()) return std::nullopt;
  const QStringList pieces = M1.ParamStr.split(u',');
  // The first piece is the count, the rest are list numbers: "2,3,7" gives lists 3 and 7. Pieces
  // beyond the count are ignored, and a text shorter than its count ends the loop early.
  const int count = Vb::CInt(Vb::Val(pieces.value(0)));
  QList<int16_t> lists;
  for (int i = 1; i <= count && i < pieces.size(); ++i) {
    const int16_t list = Vb::CInt(Vb::Val(pieces[i]));
    // Only category lists pass. With 40 categories, "2,3,41" gives list 3 alone, since 41 is
    // already a special list.
    if (list >= 1 && list <= M1.RubroCount) lists << list;
  }
  return lists;
}

// ---- Comma-separated file ---------------------------------------------------------------

void FrmBusq::ExportToCsv() {
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  if (!writeWhole(CatalogueDumps::kCsvFile, CatalogueDumps::CsvFile())) {
    Prompt::MsgBox(u"No se puede abrir el archivo Plu.csv. Puede que esté bloqueado por otro programa. Cierre la "
                   u"otra aplicación y reintente."_s,
                   vbCritical);
    return;
  }
  // Opened only after the file has been written whole, so the program that shows it does not get
  // an older one.
  Shell::Open(M1.DataPath + CatalogueDumps::kCsvFile);
}

// ---- Import of spreadsheet rows --------------------------------------------------------------

void FrmBusq::ImportFromExcel() {
  // The rows are read and checked first, then four questions are asked, then their answers are
  // checked. Each of these steps can end the import, and no article is added before importRows.
  const QString& title = SpreadsheetImport::kTitle;
  const std::optional<QStringList> rows = SpreadsheetImport::Rows(QGuiApplication::clipboard()->text());
  if (!rows) {
    Prompt::MsgBox(u"No hay datos en el portapapeles.\n\nEn Excel, seleccione las cuatro columnas con los datos de "
                   u"los productos (Descripción, Precio al Público, Costo Final,Costo sin Iva y Nro. de Alias) y "
                   u"luego presione Ctrl + C (Copiar); luego regrese a Vendal y vuelva a seleccionar  este ítem de "
                   u"Menú (Importar artículos desde Excel)."_s,
                   vbExclamation, title);
    return;
  }
  // Rows in the wrong order of columns are refused before any question, whole.
  const SpreadsheetImport::Sheet sheet = SpreadsheetImport::ReadSheet(*rows);
  if (sheet.bad) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(SpreadsheetImport::BadCellMessage(*sheet.bad), vbCritical, title);
    return;
  }
  // The letters of the category selected in the index are offered, two characters from column 8 of
  // its line. With nothing selected ListIndex is negative and the box starts empty.
  const int selected = List1[0]->ListIndex();
  const QString lettersAnswer = Prompt::InputBox(
      u"Introduzca DOS letras que serán utilizadas como guía del Rubro en el cual se depositarán los artículos "
      u"importados de Excel."_s,
      title, selected < 0 ? QString() : Vb::Mid(List1[0]->List(selected), 8, 2));
  if (lettersAnswer.isEmpty()) return;
  const QString codeAnswer = Prompt::InputBox(
      u"Introduzca el primer número de código a partir del cual se depositarán los artículos importados de Excel."_s,
      title, QString::number(MODULE1::PluCount()));
  if (codeAnswer.isEmpty()) return;
  const QString marginAnswer = Prompt::InputBox(u"Introduzca el margen de utilidad a asignarse."_s, title, u"1.2"_s);
  if (marginAnswer.isEmpty()) return;
  const QString departmentAnswer =
      Prompt::InputBox(u"Introduzca el Departamento al cual se asignarán."_s, title, u"1"_s);
  if (departmentAnswer.isEmpty()) return;
  // The code must be whole and have at most 13 digits. A double holds whole numbers of that size
  // exactly, so the code loses no digit on its way to importRows.
  const std::optional<double> code =
      TypedNumber::Take(codeAnswer, {.name = u"Primer código"_s, .highest = 9999999999999, .whole = true});
  if (!code) return;
  // Checked as a Single because importRows takes the margin as a float.
  const std::optional<double> margin = TypedNumber::Take(marginAnswer, {.name = u"Margen de utilidad"_s, .store = TypedNumber::Store::Single});
  if (!margin) return;
  const std::optional<double> department = TypedNumber::Take(departmentAnswer, {u"Departamento"_s});
  if (!department) return;
  importRows(sheet.rows, SpreadsheetImport::GuideLetters(lettersAnswer), SpreadsheetImport::FirstCode(*code),
             SpreadsheetImport::Margin(*margin), SpreadsheetImport::Department(*department));
}

void FrmBusq::importRows(const QList<SpreadsheetImport::Row>& rows, const QString& letters, double code,
                         float margin, int16_t department) {
  // The busy window is given the index of the last row, not the number of rows: 5 rows give 4.
  // qMax keeps it at 0 when there is none.
  FrmBusy::Start(qMax(int(rows.size()) - 1, 0), true);  // no row when the first description is empty
  // Ends the busy window on every way out, so it stays up while the message boxes below are shown.
  const auto busyEnd = qScopeGuard([] { FrmBusy::End(); });
  bool taken = false;
  try {
    // When AddArticles throws, `taken` keeps its false, so the user sees either the write error or
    // the occupied code, not both.
    taken = SpreadsheetImport::AddArticles(rows, letters, code, margin, department, Clock::Now(), FrmBusy::Progress)
                .taken;
  } catch (const VbError& e) {
    // A failed write: the import is written whole or not at all (once its journal is on
    // disk, the next start finishes it).
    Prompt::MsgBox(e.message(u" en ImportFromExcel"_s), vbCritical);
  }
  if (taken) {
    // The rows before the taken code stay imported.
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(u"   Error:\n   La función Importar de Excel ha intentado asignar un número de PLU que ya "
                   u"está ocupado por otro artículo.\n   La operación será cancelada.\n"_s,
                   vbCritical, u"Vendal"_s);
  }
  MODULE1::Play_Sound(0);
  // Done after every outcome: even an import that stopped at an occupied code may have added
  // articles, which the list here and the other stations have to show.
  FrmMain& main = FrmMain::Instance();
  main.Load_List(1);
  main.CommandToNet(u"ReloadCB"_s);  // the other stations sell the new articles too
}

// ---- Organiser memo file ----------------------------------------------------------------

void FrmBusq::ExportToCasio() {
  // The style typed last time is offered again. Style 1 takes the whole article file, styles 2 to
  // 4 the categories chosen.
  const QString answer = Prompt::InputBox(
      u"Exportar hacia Agenda Casio utilizando el sigueinte formato:\n1. Código de Barras, Precio.\n2. Guía, "
      u"Descrip. Larga, Costo, Precio.\n3. Guía, Descrip. Larga, Costo s/Iva, Costo c/Iva.\n4. Guía, Descrip. "
      u"Larga, Costo s/Iva, Costo c/Iva., Stock Mínimo"_s,
      {}, MODULE1::GetSett(u"ExportCasioStyle"_s, u"2"_s));
  if (Vb::Trim(answer).isEmpty()) return;
  const std::optional<double> typed = TypedNumber::Take(answer, {u"Formato"_s});
  if (!typed) return;
  const double number = *typed;
  // A plain 0 leaves before the setting is saved, so it does not replace the style remembered.
  if (number == 0) return;
  MODULE1::SaveSett(u"ExportCasioStyle"_s, Vb::CStr(number));
  // Compared as typed, without rounding: 2.5 is no style. It is still saved as the next default.
  const bool known = number == 1 || number == 2 || number == 3 || number == 4;
  // Two different "nothings" are kept apart: no value for an unknown style, an empty text for a
  // cancelled category choice.
  std::optional<QByteArray> memo = known ? std::optional<QByteArray>(organiserLines(int(number))) : std::nullopt;
  // The file is written in those two cases as well, empty, so the lines of an earlier export do
  // not stay behind. Only after that does the method end without starting the link program.
  if (!writeWhole(OrganiserExport::kMemoFile, memo.value_or(QByteArray()))) {
    cannotWrite(OrganiserExport::kMemoFile);
    return;
  }
  if (!memo || memo->isEmpty()) return;  // another style, or the category choice cancelled
  MODULE1::Play_Sound(0);
  startProgram(MODULE1::GetSett(u"Casio_Path"_s, OrganiserExport::kDefaultLinkProgram),
               {QFileInfo(PathMapper::ToLocal(M1.DataPath + OrganiserExport::kMemoFile)).absoluteFilePath()},
               u"No se encuentra el ejecutable de conexión hacia Agendas Casio. La ruta hacia este ejecutable "
               u"puede estar mal configurada en el panel de opciones."_s);
}

// The lines of Plu.mem in `style`; empty when the category choice is cancelled.
QByteArray FrmBusq::organiserLines(int style) {
  QStringList lines;
  if (style == 1) {
    setCursor(Qt::WaitCursor);
    // The records are read straight from the article file, then each code is looked up again. A
    // record whose code is not found gives no line, and CodeLine receives both the record read and
    // the article found.
    for (const PluRecord& record : CatalogueDumps::AllRecords()) {
      // Records whose guide is "^^^" are left out of the memo.
      if (record.Guia == u"^^^"_s) continue;
      QString code = Vb::Format(record.Codigo, u"0"_s);
      if (MODULE1::Get_Plu(code, false)) lines << OrganiserExport::CodeLine(record, M1.PluRec);
    }
  } else {
    const std::optional<QList<int16_t>> lists = chooseCategories(kCasioPurpose);
    if (!lists) return {};
    setCursor(Qt::WaitCursor);
    const int width = int(Vb::Val(MODULE1::GetSett(u"CasioWideScreen"_s, u"32"_s)));
    // Only screens of 32 and 40 columns have a layout. Any other setting skips all the categories
    // and leaves a memo with just its closing line.
    if (width == 32 || width == 40) {
      for (int16_t list : *lists) {
        const QList<PluRecord> articles = articlesOf(*ListAt(list));
        // The heading takes its letters from the first article, so a category without articles
        // must be skipped before first() is called.
        if (articles.isEmpty()) continue;
        lines << OrganiserExport::HeadingLine(articles.first().Guia.str().left(2), ListAt(list)->Tag, width);
        for (const PluRecord& article : articles)
          lines << OrganiserExport::ArticleLine(article, style, width, M1.VatFactor);
      }
    }
  }
  unsetCursor();
  // The closing line is added in every case that gets this far. That is why ExportToCasio can read
  // an empty result as a cancelled choice.
  lines << OrganiserExport::ClosingLine(Clock::Now());
  return Ansi::encode(lines.join(u"\r\n"_s) + u"\r\n"_s);
}

// ---- Database and text dumps -----------------------------------------------------------

void FrmBusq::ExportToMDB() {
  setCursor(Qt::WaitCursor);
  try {
    CatalogueDumps::WriteDatabase(CatalogueDumps::AllRecords());
  } catch (const VbError& e) {
    // The pointer is given back before the box opens, here and on success, so that the user does
    // not answer it under a wait cursor.
    unsetCursor();
    Prompt::MsgBox(u"No se pudo exportar al archivo Plu.mdb: "_s + e.description(), vbCritical);
    return;
  }
  unsetCursor();
  Prompt::MsgBox(u"Exportación concluída. Los datos han sido exportados al archivo Plu.mdb ubicado en la carpeta "
                 u"Vendal."_s,
                 vbInformation);
  Shell::Open(M1.DataPath + CatalogueDumps::kDatabaseFile);
}

void FrmBusq::Dbe_To_Txt() {
  setCursor(Qt::WaitCursor);
  QStringList index;
  for (int i = 0; i < List1[0]->ListCount(); ++i) index << List1[0]->List(i);
  // Read by list number, from 1, so piece 0 is not used: in "x,AB,CD" category 1 gets "AB". A
  // category beyond the last piece gets empty letters.
  const QStringList letters = M1.RubroIndex.split(u',');
  QList<CatalogueDumps::TextCategory> categories;
  for (int16_t list = 1; list <= M1.RubroCount; ++list) {
    CatalogueDumps::TextCategory category{letters.value(list), ListAt(list)->Tag, {}};
    for (int i = 0; i < ListAt(list)->ListCount(); ++i) category.lines << ListAt(list)->List(i);
    categories << category;
  }
  // Everything is gathered from the lists on screen before the file is touched, so the dump shows
  // the lines as the lists hold them, not the records on disk.
  const bool written = writeWhole(CatalogueDumps::kTextFile, CatalogueDumps::TextDump(index, categories));
  unsetCursor();
  if (!written) {
    cannotWrite(CatalogueDumps::kTextFile);
    return;
  }
  Prompt::MsgBox(u"Tarea concuída. El archivo ''plu.txt'' se encuentra actualizado."_s, vbInformation, u"Vendal"_s);
  Shell::Open(M1.DataPath + CatalogueDumps::kTextFile);
}

// ---- Handheld organiser -------------------------------------------------------------------

void FrmBusq::ExportToPalm() {
  const std::optional<QList<int16_t>> lists = chooseCategories(kPalmPurpose);
  if (!lists) return;
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  QList<PluRecord> articles;
  // Articles go out category by category, in the order the dialog gave and, within each, in the
  // order of the list.
  for (int16_t list : *lists) articles += articlesOf(*ListAt(list));
  if (!writeWhole(HandheldFiles::kMiniPluFile, HandheldFiles::MiniPluFile(articles, Clock::Now().date()))) {
    cannotWrite(HandheldFiles::kMiniPluFile);
    return;
  }
  MODULE1::Play_Sound(0);
  // Started only once the file is complete, so the converter does not meet an older or
  // half-written one.
  CompanionPrograms::StartOrReport(CompanionPrograms::kHandheldConverter, {u"VendalToPalm"_s});
}

void FrmBusq::ImportFromPalm() {
  // A flag left by an earlier run would end the wait at once. It has to go before the converter
  // starts: removed later, it could be the new one.
  QFile::remove(PathMapper::ToLocal(kReadyFlag));
  // Without the converter nothing would ever end the wait.
  if (!CompanionPrograms::StartOrReport(CompanionPrograms::kHandheldConverter, {u"PalmToVendal"_s})) return;
  FrmPalmWait wait(kReadyFlag, this);
  Modal::ShowModal(&wait);
}

// ---- Palm Desktop ----------------------------------------------------------------------------

void FrmBusq::ExportToPalmDesktop() {
  // The list of articles is written to a file, then Palm Desktop is started and made to read it by
  // keystrokes. Every step depends on the one before, and a failure ends the method before any key
  // is sent.
  const std::optional<QList<int16_t>> lists = chooseCategories(kPalmPurpose);
  if (!lists) return;
  QList<PluRecord> articles;
  {
    setCursor(Qt::WaitCursor);
    const auto arrow = qScopeGuard([this] { unsetCursor(); });
    for (int16_t list : *lists) articles += articlesOf(*ListAt(list));
    // Removed first, so that when the write fails no earlier file is left under that name to be
    // imported by mistake.
    QFile::remove(PathMapper::ToLocal(M1.DataPath + HandheldFiles::kToDoFile));
    if (!writeWhole(HandheldFiles::kToDoFile, HandheldFiles::ToDoFile(articles))) {
      cannotWrite(HandheldFiles::kToDoFile);
      return;
    }
  }
  if (!startProgram(kPalmDesktop, {}, u"No se encuentra el programa Palm Desktop ("_s + kPalmDesktop + u")."_s))
    return;
  MODULE1::Play_Sound(0);
  QCoreApplication::processEvents();
  if (!activatePalmDesktop()) return;
  // In this notation ^ is Ctrl, % is Alt and ~ is Enter. The keys select and delete what the
  // window holds and confirm it, then open the menu, choose the import and give the file's path.
  // Their order matters, as each one acts on what the last one opened.
  KeySender::SendKeys(u"{F4}"_s, true);
  KeySender::SendKeys(u"^a"_s, true);
  KeySender::SendKeys(u"{DEL}"_s, true);
  KeySender::SendKeys(u"~"_s, false);
  KeySender::SendKeys(u"%"_s, true);
  KeySender::SendKeys(u"{DOWN}"_s, true);
  KeySender::SendKeys(u"i"_s, true);
  // The path goes through Literal because a folder name can contain signs that are keys in this
  // notation: the ~ of a short name such as PROGRA~1 would be sent as Enter.
  KeySender::SendKeys(KeySender::Literal(M1.DataPath + HandheldFiles::kToDoFile), false);
  KeySender::SendKeys(u"~"_s, false);
}

void FrmBusq::ImportShortagesFromPalm() {
  Prompt::MsgBox(u"Vendal iniciará Palm Desktop para que Ud. sincronize los datos con su Palm. Una vez realizada la "
                 u"transferencia, retorne a vendal y continúe con la importación."_s,
                 vbInformation, kShortageTitle);
  if (!startProgram(kPalmDesktop, {}, u"No se encuentra el programa Palm Desktop ("_s + kPalmDesktop + u")."_s))
    return;
  // This box is the pause in which the user synchronises. The import goes on only when it is
  // closed.
  Prompt::MsgBox(u"                  Continuar."_s, vbOKOnly, kShortageTitle);
  if (!activatePalmDesktop()) return;
  // What is read afterwards is what Palm Desktop writes now, never an earlier file.
  QFile::remove(PathMapper::ToLocal(M1.DataPath + HandheldFiles::kToDoFile));
  KeySender::SendKeys(u"{F4}"_s, true);
  // Brought to the front again after F4, so that the menu keys that follow reach Palm Desktop.
  KeySender::AppActivate(kPalmDesktopWindow);
  for (const QString& keys : {u"%"_s, u"{DOWN}"_s, u"e"_s, KeySender::Literal(M1.DataPath + HandheldFiles::kToDoFile),
                              u"%a"_s, u"%e"_s, u"s"_s, u"~"_s})
    KeySender::SendKeys(keys, true);

  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  QFile file(PathMapper::ToLocal(M1.DataPath + HandheldFiles::kToDoFile));
  // A file that does not open and one that cannot be understood both give no items and share one
  // message. A readable file without entries is not an error.
  const std::optional<QList<HandheldFiles::ToDoItem>> items =
      file.open(QIODevice::ReadOnly) ? HandheldFiles::ReadToDoFile(file.readAll()) : std::nullopt;
  file.close();
  if (!items) {
    // The pointer goes back before the box is shown; the guard's second call at the end then
    // changes nothing.
    unsetCursor();
    Prompt::MsgBox(u"No se pudo leer el archivo "_s + M1.DataPath + HandheldFiles::kToDoFile +
                       u" que escribe Palm Desktop. No se importó ningún faltante."_s,
                   vbCritical, kShortageTitle);
    return;
  }
  QList<ShortageBook::Shortage> rows;
  const auto row = [&rows](const QString& guide, const QString& text) {
    ShortageBook::Shortage shortage;
    shortage.Guia = guide;
    shortage.Faltante = text;
    rows << shortage;
  };
  // A heading and a closing rule enclose the imported entries in the book. They are added even
  // when no item is ticked. The rule's 43 dashes match the length of the heading.
  row(u"---"_s, u"------Faltantes Importados desde Palm------"_s);
  // Only ticked items count as shortages. The first three characters of the text become the guide
  // in capitals: "abc leche" gives "ABC".
  for (const HandheldFiles::ToDoItem& item : *items)
    if (item.ticked) row(Vb::Left(item.text, 3).toUpper(), HandheldFiles::ShortageText(item));
  row(u"---"_s, QString(43, u'-'));
  try {
    // All the rows go in with one call, under today's date and in the general list, after the
    // whole file has been read.
    ShortageBook::AddAll(rows, ShortageBook::kGeneralList, Clock::Now().date());
  } catch (const VbError& e) {
    unsetCursor();
    Prompt::MsgBox(e.message(u" en ImportShortagesFromPalm"_s), vbCritical, kShortageTitle);
  }
}
