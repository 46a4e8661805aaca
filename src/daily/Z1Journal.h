#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/VbFormat.h"

// The record of a daily close Z1 in progress: a small file of the data folder
// ("Z1_Pendiente.tmp") written before the printer's Z and kept, step by step, until the
// day is zeroed and in the history. A start that finds it asks the printer whether its Z
// was made, and then finishes the till's side once or tells the user the close was not
// made. It holds, before each step writes, what that step will write, so that a step run
// again after a process end writes the same thing or finds it already written. It is
// written as a PendingFile: whole, and on the disk before the close goes on.
struct Z1Journal {
  enum class Step {
    Started,   // the printer's Z may be under way: made or not is the printer's to tell
    ZDone,     // the printer step is done; the register row is being written
    Reported,  // the final report is shown; the history rows and the zeroing follow
  };

  Step step = Step::Started;
  // LastZ1Exec before this close, put back when the close turns out not made.
  QString previousLastExec;
  // The number of the printer's last Z before this close; -1 when this station makes no
  // fiscal Z (standard printer, shared printer, none).
  int32_t lastZBefore = -1;
  // The consignment and deposit amounts of the day and the sizes of their lists before
  // the close appends to them.
  Vb::Currency consignment;
  Vb::Currency deposits;
  qint64 consignmentListSize = 0;
  qint64 depositListSize = 0;
  // The moments of the register row (from ZDone) and of the history rows (from Reported):
  // the keys by which a step run again finds its row.
  QDateTime registerMoment;
  QDateTime historyMoment;

  static QString FileName();  // "Z1_Pendiente.tmp", in DataPath

  // The record of the data folder; nothing when there is none (or it cannot be read).
  static std::optional<Z1Journal> Read();
  // Written whole and flushed to the disk, or raises (61 naming the file when the disk is
  // full) and the last record stays as it was.
  void Write() const;
  // The close is over, or was found not made.
  static void Remove();

  // Tests only: called after each step is on disk, with the step's name, so that a test
  // can end the process there.
  static std::function<void(const char* step)>& StepHook();
  static void Reached(const char* step);
};
