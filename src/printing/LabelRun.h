#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

#include "printing/LabelSheet.h"

// The printing of the label window: the article cursor over Plu.dbe (file number 1), the
// label run that fills the cells of the page printer with one label per article (two
// with both prices) and the print of a blank format. Plain code under the window, which
// hands it its options.
namespace LabelRun {

// Walks the article file in record order, records 2 to the next free record - 1 (read
// again at every step), stopping at each article of the format and the selection: 0
// every article, 1 those marked as changed, 2 those selected; slave code and deleted
// records never. The article found is in M1.PluRecPrint.
class Cursor {
 public:
  // True at the end of the file. With `reset` the cursor goes back to the start; with
  // `hold` it stays on the article it holds (printed again); both give false. A failure is
  // shown ("...en frmprintbyformat.getprec Sub 004. ...") and ends the walk as failed.
  bool Next(int16_t format, int16_t mode, bool hold, bool reset);

  int32_t Record = 1;  // the record the cursor is on
  bool Failed = false;

 private:
  // Reads the header's next free record and the records from the cursor on, at once.
  void readAhead();
  bool ahead() const;

  // The records read ahead of the cursor, from record blockFirst_, with the next free
  // record the header gave as they were read; an article is decoded whole only when it
  // is of the selection.
  QByteArray block_;
  int32_t blockFirst_ = 0;
  int32_t nextFree_ = 0;
};

// The labels the cursor's articles of the format and the selection need: one each, two
// for an article with a second price when both prices are printed. The cursor is reset
// first and left at the end.
int32_t CountLabels(Cursor& cursor, int16_t format, int16_t mode, bool usePrice2);

// The options of a label run, as the window shows them.
struct Options {
  int16_t Format = 0;
  int16_t SelectMode = 0;
  bool UsePrice2 = false;
  bool ClearMarks = false;         // "Quitar marca después de  imprimir", ticked and enabled
  bool CompletePagesOnly = false;  // "Imprimir sólo páginas completas", ticked and enabled
  bool FillWithBlank = false;      // "Completar con formato en blanco"
  int16_t BlankFormat = 0;
  LabelSheet::SplitOptions Split;
  LabelSheet::Panel Panel;  // the figures of the last calculation
};

// The progress bar: its value, and setting it.
struct Progress {
  std::function<double()> value;
  std::function<void(double)> set;
};

// The labels of the articles of the format, cell after cell, page after page. With mark
// clearing each printed article loses its price-changed mark and its code is listed in
// PrintClearedPlus.dbp (emptied as the run starts); a slave clears them in the master's
// article file at the end, giving file number 1 back to it. The cleared marks and their
// list reach the disk together as the run ends, also when it fails: a process end leaves
// both as the run found them or both done. True when the run succeeded; a failure has
// been shown.
bool PrintLabels(Cursor& cursor, const Options& options, const Progress& progress);

// `pages` pages of the blank format from cell (startColumn, startRow) of the first one:
// its literal texts only. True when it printed; a failure has been shown. The document
// is ended either way.
bool PrintBlank(int16_t format, int16_t pages, int16_t startColumn, int16_t startRow, const Progress& progress);

// The list of the codes whose marks the last run cleared, in the data folder.
QString ClearedListPath();

}  // namespace LabelRun
