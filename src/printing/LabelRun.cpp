#include "printing/LabelRun.h"

#include <array>
#include <optional>

#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluListFields.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;
using LabelSheet::Grid;

namespace LabelRun {
namespace {

const QString kReport = u" Informe este número a Vorantek, por favor. Acción cancelada."_s;

constexpr int kReadAhead = 256;  // records read at once by the cursor
constexpr std::array<char16_t, 3> kSlaveGuide = {u'@', u'@', u'@'};
constexpr std::array<char16_t, 3> kDeletedGuide = {u'^', u'^', u'^'};

// Mode 0 every article of the format, 1 those marked as changed, 2 those selected.
bool selected(const PluListFields& rec, int16_t format, int16_t mode, int& step) {
  const bool ofFormat = rec.Guia != kSlaveGuide && rec.Guia != kDeletedGuide && rec.Formato == format;
  switch (mode) {
    case 0: return ofFormat;
    case 1: step = 2; return ofFormat && rec.PrecioModif;
    case 2: step = 3; return ofFormat && rec.Seleccion != 0;
    default: return false;
  }
}

void showRunError(const VbError& error, int step) {
  if (error.number() == 482)
    Prompt::MsgBox(error.description() + u".  Verifique que la Impresora esté disponible"_s, vbCritical);
  else
    Prompt::MsgBox(error.description() + u" en module1.getprec. Sub 002. "_s + QString::number(step) + kReport);
}

// A label that leaves no cell on the page (larger than the printable area, or less than
// two rows high) would start pages that are never filled.
void refuseGrid(int16_t format) {
  Prompt::MsgBox(u"La etiqueta del archivo: formato"_s + QString::number(format) +
                     u".egf no cabe en la página de la impresora. Revise o edite nuevamente dicho archivo"_s,
                 vbCritical);
}

// Whatever was printed before a failure goes out with the marks it cleared.
void endDocumentQuietly() {
  try {
    Printer.EndDoc();
  } catch (const VbError&) {
  }
}

void advance(const Progress& progress, int32_t printed, int32_t toPrint) {
  if (toPrint <= 0) return;  // figures not calculated: the bar stays
  const double percent = 100.0 * printed / toPrint;
  if (percent - progress.value() > 5) progress.set(percent);
}

// The marks a run clears and their list, PrintClearedPlus.dbp, written together when
// the run ends: the records and the list go through one bulk write, so that a process
// end leaves the marks and the list of the run before, or this run's whole. A run that
// clears no mark empties the list as it starts.
class ClearedMarks {
 public:
  explicit ClearedMarks(bool clearing) : clearing_(clearing) {
    if (!clearing_) TextFile::TextWriter(ClearedListPath(), TextFile::TextWriter::Output);
    if (clearing_ && M1.StationMode != 2) bulk_.emplace(kOperation);
  }

  // The printed article at `record` of file number 1 loses its mark (on a master).
  void Clear(int32_t record, PluRecord& rec) {
    rec.PrecioModif = false;
    OpenFiles::Get(MODULE1::kPluFile).Put(record, rec.ToBytes());
    list(MODULE1::CodeText(rec.Codigo));
  }

  // The article file of a slave is the master's again; the marks of `codes` are cleared
  // there and listed.
  void ClearOnMaster(const QStringList& codes) {
    OpenFiles::Close(MODULE1::kPluFile);
    OpenFiles::Open(MODULE1::kPluFile, MODULE1::DataFile(0), PluRecord::kLength);
    if (!clearing_) return;
    bulk_.emplace(kOperation);
    for (QString code : codes) {
      int16_t record = 0;
      if (!MODULE1::Get_Plu(code, false, &record)) continue;  // no longer in the index
      M1.PluRec.PrecioModif = false;
      MODULE1::RewritePlu(record);
      list(code);
    }
  }

  // The marks cleared so far and their list reach the disk.
  void Commit() {
    if (!clearing_) return;
    if (!bulk_) bulk_.emplace(kOperation);  // a slave's run that ended early: the list alone, emptied
    bulk_->Rewrites(ClearedListPath(), listed_);
    bulk_->Commit();
    bulk_.reset();
    clearing_ = false;
  }

 private:
  inline static const QString kOperation = u"la impresión de etiquetas"_s;

  void list(const QString& code) { listed_ += code.toLatin1() + "\r\n"; }

  bool clearing_;
  std::optional<BulkWrite> bulk_;
  QByteArray listed_;
};

// The state of a run while it fills its pages.
struct Run {
  const Options& options;
  Cursor& cursor;
  const Progress& progress;
  const PrintFormat& format;
  Grid grid;
  QString categories;
  ClearedMarks& cleared;
  QStringList slaveCodes;
  int32_t printed = 0;
  bool second = false;  // the next label is the article's second, with its second price
  int endRow = 0;
  int endColumn = 0;

  // One label in cell (row, column); false when the articles have ended there.
  bool label(int row, int column, const QDate& today) {
    if (cursor.Next(options.Format, options.SelectMode, second, false)) return false;
    advance(progress, ++printed, options.Panel.Labels);
    const PluRecord& rec = M1.PluRecPrint;
    const bool secondPrice = second;
    LabelSheet::DrawLabel(format, grid, row, column,
                          [&](const PrintFormatElement& e) {
                            return LabelSheet::ArticleText(e, rec, secondPrice, categories, today);
                          },
                          options.Split);
    second = !second && options.UsePrice2 && LabelSheet::HasSecondPrice(rec);
    if (options.ClearMarks) clearMark();
    return true;
  }

  void clearMark() {
    if (M1.StationMode == 2)
      slaveCodes << MODULE1::CodeText(M1.PluRecPrint.Codigo);
    else
      cleared.Clear(cursor.Record, M1.PluRecPrint);
  }

  // Page after page until the articles end, or the last complete page when only
  // complete pages are printed.
  void pages(int& step) {
    const Options& o = options;
    const int32_t complete = o.Panel.Unused == 0 ? o.Panel.Pages : o.Panel.Pages - 1;
    const QDate today = Clock::Now().date();
    int32_t finished = 0;
    for (;;) {
      for (int row = 0; row < grid.Rows; ++row) {
        step = 601;
        for (int column = 0; column < grid.Columns; ++column) {
          step = 602;
          if (!label(row, column, today)) {
            endRow = row;
            endColumn = column;
            return;
          }
        }
      }
      step = 7;
      Printer.NewPage();
      ++finished;
      if (o.CompletePagesOnly && finished == complete) return;
    }
  }
};

}  // namespace

bool Cursor::Next(int16_t format, int16_t mode, bool hold, bool reset) {
  if (hold) return false;
  if (reset) {
    Record = 1;
    Failed = false;
    block_.clear();
    nextFree_ = 0;
    return false;
  }
  int step = 0;
  try {
    for (;;) {
      ++Record;
      // At or past the next free record, read again: a file cut short or grown while the
      // walk runs ends it there.
      if (!ahead()) readAhead();
      if (Record >= nextFree_) return true;
      step = 1;
      const char* image = block_.constData() + qsizetype(Record - blockFirst_) * PluRecord::kLength;
      if (!selected(PluListFields::Read(image), format, mode, step)) continue;
      M1.PluRecPrint = PluRecord::FromBytes(QByteArray(image, PluRecord::kLength));
      return false;
    }
  } catch (const VbError& error) {
    Prompt::MsgBox(error.description() + u". en frmprintbyformat.getprec Sub 004. "_s + QString::number(step) + kReport);
    Failed = true;
    return true;
  }
}

bool Cursor::ahead() const {
  return Record < nextFree_ && Record >= blockFirst_ && Record < blockFirst_ + block_.size() / PluRecord::kLength;
}

void Cursor::readAhead() {
  nextFree_ = MODULE1::PluCount();
  if (Record >= nextFree_) return;
  blockFirst_ = Record;
  block_ = OpenFiles::Get(MODULE1::kPluFile).GetRange(Record, qMin(kReadAhead, nextFree_ - Record));
}

int32_t CountLabels(Cursor& cursor, int16_t format, int16_t mode, bool usePrice2) {
  cursor.Next(format, 0, false, true);
  int32_t labels = 0;
  bool hold = false;
  while (!cursor.Next(format, mode, hold, false)) {
    ++labels;
    hold = !hold && usePrice2 && LabelSheet::HasSecondPrice(M1.PluRecPrint);
  }
  return labels;
}

QString ClearedListPath() { return M1.DataPath + u"PrintClearedPlus.dbp"_s; }

bool PrintLabels(Cursor& cursor, const Options& options, const Progress& progress) {
  int step = 1;
  try {
    step = 2;
    const std::optional<PrintFormat> format = Load_PrintFormat(options.Format, PrintFormatPart::Elements, &step);
    if (!format) return false;
    step = 202;
    const QString categories = Ansi::decode(TextFile::ReadAll(MODULE1::DataFile(11)));
    step = 6;
    const Grid grid = LabelSheet::PrinterGrid(*format);
    if (!grid.HasCells()) {
      refuseGrid(options.Format);
      return false;
    }
    cursor.Next(options.Format, options.SelectMode, false, true);
    ClearedMarks cleared(options.ClearMarks);
    Run run{options, cursor, progress, *format, grid, categories, cleared, {}};
    try {
      run.pages(step);
      if (cursor.Failed) {
        endDocumentQuietly();
        cleared.Commit();
        return false;
      }
      step = 8;
      if (options.Panel.Unused > 0 && options.FillWithBlank)
        PrintBlank(options.BlankFormat, 1, int16_t(run.endColumn), int16_t(run.endRow), progress);
      else
        Printer.EndDoc();
      if (M1.StationMode == 2) cleared.ClearOnMaster(run.slaveCodes);
      cleared.Commit();
    } catch (const VbError&) {
      endDocumentQuietly();
      cleared.Commit();  // the marks cleared before the failure stay cleared and listed
      throw;
    }
    return true;
  } catch (const VbError& error) {
    showRunError(error, step);
    return false;
  }
}

bool PrintBlank(int16_t format, int16_t pages, int16_t startColumn, int16_t startRow, const Progress& progress) {
  int step = 1;
  try {
    const std::optional<PrintFormat> blank = Load_PrintFormat(format, PrintFormatPart::Elements, &step);
    step = 6;
    const Grid grid = blank ? LabelSheet::PrinterGrid(*blank) : Grid{};
    if (blank && !grid.HasCells()) refuseGrid(format);
    if (!blank || !grid.HasCells()) {
      Printer.EndDoc();
      return false;
    }
    const double cells = double(pages) * grid.PerPage();
    int32_t count = int32_t(startRow) * grid.Columns + startColumn;
    for (int page = 0; page < pages; ++page) {
      const int firstRow = page == 0 ? startRow : 0;
      for (int row = firstRow; row < grid.Rows; ++row) {
        for (int column = page == 0 && row == firstRow ? startColumn : 0; column < grid.Columns; ++column) {
          step = 602;
          progress.set(100.0 * ++count / cells);
          LabelSheet::DrawLabel(*blank, grid, row, column, LabelSheet::BlankText);
        }
      }
      step = 7;
      Printer.NewPage();
    }
    step = 8;
    Printer.EndDoc();
    return true;
  } catch (const VbError& error) {
    endDocumentQuietly();
    showRunError(error, step);
    return false;
  }
}

}  // namespace LabelRun
