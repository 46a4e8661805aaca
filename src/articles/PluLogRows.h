#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/PluRecord.h"

class BulkWrite;

// One row of the article change journal (table "Main" of PluLog.mdb).
struct PluLogRow {
  int16_t action = 0;    // "Acción", 1 to 8 (MODULE1::kLogNewPlu ...)
  PluRecord newImage;    // "Plu": the article after the change
  PluRecord oldImage;    // "OldPlu": the article before it
  QDateTime when;        // "Fecha"
};

// The journal browser's row navigator: the rows of the journal in the order they were
// added, a current row, moves to the first, previous, next and last row, and the
// position caption "n de m". Each row is read afresh from the database when asked for,
// its images as the 289 bytes they were written as. A journal that does not exist has
// no rows; the browser never creates one.
class PluLogRows {
 public:
  explicit PluLogRows(const QString& journalPath);

  // Reads which rows there are; the current row stays where it was when it still exists.
  void Refresh();
  int Count() const { return int(rowIds_.size()); }
  // The 0-based current row, -1 when there is none.
  int Position() const { return position_; }
  void MoveFirst();
  void MovePrevious();
  void MoveNext();
  void MoveLast();
  // "5 de 5"; empty with no current row.
  QString Caption() const;

  // The current row; nothing when there is no current row. Failures of the database
  // layer reach the caller.
  std::optional<PluLogRow> Current() const;
  // The current row's "Plu" and "OldPlu" exchange their contents when `bulk` commits
  // (again at the start that finishes it: the row is written with the images it takes).
  void SwapImages(BulkWrite& bulk);

 private:
  QString path_;
  QList<qint64> rowIds_;
  int position_ = -1;
};
