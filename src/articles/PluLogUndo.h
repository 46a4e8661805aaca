#pragma once
#include <QString>
#include <cstdint>
#include <functional>

#include "articles/PluLogRows.h"
#include "core/PluRecord.h"

class BulkWrite;

// The undo and redo of one row of the article change journal, as the journal browser's
// two buttons run them: the article is found again through the code index and rewritten
// in place, appended anew or marked deleted; the code index follows where the article's
// existence or code changes, and the other stations are told ("ReloadCB", "BlinkLed").
//
// The procedures work on their own copies of the row's images and of the record they
// find, never on the shared article buffer, which a network message or a timer may
// change while they run. Nothing is written when the article cannot be found, when a
// code would come to have two records, or when a number does not fit: "No se pudo
// realizar la operación." is shown. The records, the code index and the journal row of
// one run reach their files together (BulkWrite), so that a process end part way is
// finished at the next start; a write that fails before any of them is written is
// reported and leaves the code index as it was.
class PluLogUndo {
 public:
  static constexpr int16_t kUndo = 1;
  static constexpr int16_t kRedo = 2;

  // `swapRow` exchanges the images of the journal row (the code change's undo and redo)
  // within the run's writes.
  PluLogUndo(const PluLogRow& row, std::function<void(BulkWrite&)> swapRow);

  // The caption and the enabled state of button 0 (undo) or 1 (redo) for a row, the
  // entries as the code index has them now. Actions outside 1 to 8 have neither.
  static QString Caption(int16_t action, int button);
  static bool Enabled(const PluLogRow& row, int button);

  // Runs the procedure of the button for the row's action; an action outside 1 to 8
  // runs nothing.
  void Run(int button);

  // Finds the live record of the key image's article; a slave code record ("@@@")
  // through its own entry, any other through the article look-up.
  bool Locate_Plu(const PluRecord& key);
  // Appends `rec` as a new article at the next free record, with its entry.
  void Recreate_Plu(const PluRecord& rec);
  // Marks the new image's article deleted and its entry "00000000000-1".
  void Delete_Plu();
  // Puts the old code back into the article and its entry, and swaps the row's images.
  void Swap_Code();
  // mode kUndo puts back the old image's values, kRedo the new image's.
  void Apply_Price(int16_t mode);
  void Apply_Desc(int16_t mode);
  void Apply_Alias(int16_t mode);
  void Apply_Stock(int16_t mode);
  void Apply_Total(int16_t mode);

 private:
  const PluRecord& image(int16_t mode) const { return mode == kUndo ? old_ : new_; }
  // Locates with `key` and replaces the fields `copy` names in the record found.
  void applyFields(const PluRecord& key, const std::function<void(PluRecord&)>& copy, const QString& place);
  void applyGroupPrice(const PluRecord& from, const QString& place);
  void stampIndexTime();
  void broadcastReload();
  // Runs `writes` as one change, whole; a failure is reported.
  bool write(const QString& place, const std::function<void(BulkWrite&)>& writes);
  static void failed();

  PluRecord new_;
  PluRecord old_;
  int16_t action_;
  std::function<void(BulkWrite&)> swapRow_;
  QString operation_;  // names the run to the user after a process end
  PluRecord located_;
  int16_t locatedRecord_ = 0;
};
