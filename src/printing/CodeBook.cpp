/*
 * Prints the catalogue's index and categories as a hand-turned booklet. Print_RubroIndex gathers
 * the lines, writes them as fixed-length records and keeps that file open while printBook goes
 * through the sides in the order of BookletSides. For each side printSide sets the heading, passes
 * the page numbers through M1 and has Print_Columns fill both pages.
 */
#include "printing/CodeBook.h"

#include <QFile>

#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "printing/Letterhead.h"

using namespace Qt::StringLiterals;

namespace Module2 {
namespace {

constexpr int kLineFile = 15;
constexpr int kLineLength = 61;
constexpr int16_t kLinesPerPage = 56;
constexpr int16_t kRightColumn = 76;
// One sheet carries four pages, two on each side: 4 * 56 = 224 lines.
constexpr int32_t kLinesPerSheet = 4 * kLinesPerPage;
const QString kTitle = u"Compaginar..."_s;

QString path() { return M1.DataPath + u"plu.rnd"_s; }

QByteArray record(const QString& line) {
  // Cut or padded to 61 characters, since the records follow each other without line breaks and
  // are found by their length alone.
  return Ansi::encode(line.left(kLineLength).leftJustified(kLineLength));
}

// Over the old file from its first record: records past this run's are never read.
void writeLines(const QStringList& lines) {
  QByteArray bytes;
  bytes.reserve(lines.size() * kLineLength);
  for (const QString& line : lines) bytes += record(line);
  QFile file(PathMapper::ToLocal(path()));
  if (file.open(QIODevice::ReadWrite)) file.write(bytes);
}

QStringList listLines(const CatalogueList& list) {
  QStringList lines;
  for (int i = 0; i < list.ListCount(); ++i) lines << list.List(i);
  return lines;
}

bool ask(const QString& step, int32_t sides, const QString& text) {
  return Prompt::MsgBox(step + u"/"_s + QString::number(sides) + u"\n\n"_s + text, vbOKCancel | vbInformation,
                        kTitle) != vbCancel;
}

void printSide(const SidePages& side, int32_t count) {
  Printer.setFontName(u"Courier New"_s);
  Printer.setFontSize(9);
  Printer.setFontBold(true);
  const QDate today = Clock::Today();
  Printer.PrintNoNewline(u"    -pág."_s + QString::number(side.Left) + u"-           LIBRO DE CODIGOS           "_s +
                         Vb::Format(today, u"dd/mm/yyyy"_s));
  // Columns count from 1, so column 76 starts 75 character widths in. Print_Columns gets the same
  // column, which puts the right heading above its page.
  Printer.setCurrentX((kRightColumn - 1) * Printer.TextWidth(u" "_s));
  Printer.Print(u"    "_s + Vb::Format(today, u"dd/mm/yyyy"_s) + u"           LIBRO DE CODIGOS           -pág."_s +
                QString::number(side.Right) + u"-"_s);
  Printer.Print();
  // Print_Columns takes just the column as argument, so these fields have to be set for each side
  // before the call.
  M1.PrintColLines = kLinesPerPage;
  M1.PrintColLeftPage = side.Left;
  M1.PrintColRightPage = side.Right;
  M1.PrintColLineCount = count;
  MODULE1::Print_Columns(kRightColumn);
  Printer.EndDoc();
}

// The sides after each question; false when the user cancels.
bool printBook(int32_t count) {
  // Example: 500 lines give 1 + 500 / 224 = 3 sheets, thus 6 sides and 12 pages.
  const int32_t sheets = 1 + count / kLinesPerSheet;
  const int32_t sides = 2 * sheets;
  if (!ask(u"1"_s, sides,
           u"Prepare "_s + QString::number(sheets) + u" hoja(s) de papel e introduzca la primera hoja en la impresora."_s))
    return false;
  const QList<SidePages> order = BookletSides(sheets);
  // Each pass prints the front and back of one sheet. For two sheets: side 1, question 2/4, side
  // 2, question 3/4, side 3, question 4/4, side 4.
  for (int32_t s = 0; s < sides; s += 2) {
    const int32_t p = s + 1;
    printSide(order[s], count);
    if (!ask(QString::number(p + 1), sides,
             u"Espere a que la impresora termine de imprimir y expulse la hoja. Déle vuelta e vuelva a introducirla, "
             u"para imprimir en el reverso."_s))
      return false;
    printSide(order[s + 1], count);
    // After the last back there is no further sheet to ask for.
    if (p == sides - 1) break;
    if (!ask(QString::number(p + 2), sides,
             u"Espere a que la impresora termine de imprimir e introduzca la siguiente hoja en blanco."_s))
      return false;
  }
  return true;
}

}  // namespace

QList<SidePages> BookletSides(int32_t sheets) {
  QList<SidePages> sides;
  const int32_t pages = 4 * sheets;
  // For two sheets, so eight pages, p = 1 gives the sides 8|1 and 2|7, and p = 3 gives 6|3 and
  // 4|5.
  for (int32_t p = 1; p < 2 * sheets; p += 2) {
    sides.append({pages - p + 1, p});
    sides.append({p + 1, pages - p});
  }
  return sides;
}

QStringList CodeBookLines(const QStringList& index, const QList<QPair<QString, QStringList>>& categories) {
  QStringList lines = {QString(), u"       ============= INDICE GENERAL DE RUBROS =========="_s};
  lines << index;
  for (const auto& [name, list] : categories) {
    // The dashes are more than enough for any name, and the cut brings the heading to 61
    // characters.
    lines << QString() << (u"----- "_s + name + u' ' + QString(54, u'-')).left(kLineLength);
    lines << list;
  }
  return lines;
}

void Print_RubroIndex() {
  FrmBusq& catalogue = FrmBusq::Instance();
  QList<QPair<QString, QStringList>> categories;
  for (int16_t k = 1; k <= M1.RubroCount; ++k) {
    const CatalogueList& list = *catalogue.ListAt(k);
    categories.append({list.Tag, listLines(list)});
  }
  // List 0 of the catalogue is the index; the categories are lists 1 to RubroCount.
  const QStringList lines = CodeBookLines(listLines(*catalogue.ListAt(0)), categories);
  writeLines(lines);
  // Opened after writeLines has finished, and closed below after a cancelled run too.
  OpenFiles::Open(kLineFile, path(), kLineLength);
  const bool finished = printBook(int32_t(lines.size()));
  OpenFiles::Close(kLineFile);
  if (finished) Prompt::MsgBox(u"Impresión concluida."_s, vbOKOnly, u"Imprimir"_s);
}

}  // namespace Module2
