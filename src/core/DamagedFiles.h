#pragma once
#include <QString>
#include <functional>

#include "core/DataFileCheck.h"

// What the start-up does with a data file that cannot be one the till wrote: it is
// never used. The station's own file is kept aside under a dated name, the user is
// told which file and why, and offered the newest backup copy that passes the same
// check; without one, or when the user declines it, the till starts from a new file.
// A damaged file in the master's folder is the master's to mend: the user is told and
// the program ends.
namespace DamagedFiles {

struct DataFile {
  QString name;       // "Diario.dbe": its name in the data folder and in the backup folders
  QString asideStem;  // "Diario dañado": the kept-aside name, before its date
  std::function<DataFileCheck::Damage(const QString& localPath)> check;
  QString freshStart;  // what follows without a copy: "los totales del día comenzarán en cero"
  bool hourlyCopy = false;  // the hourly backup keeps a newer copy of it
  // A sentence the question about a backup copy ends with: what the copy holds, or what
  // to do before answering; may be empty.
  std::function<QString(const QString& localPath)> aboutCopy;
};

// The files the start-up opens: Diario.dbe, Dpt.dbe, Plu.dbe.
DataFile DayTotals();
DataFile Departments();
DataFile ArticleFile();
// A database of the till, by its file name ("Diario.mdb"): checked by the database layer.
DataFile TillDatabase(const QString& name);

enum class Outcome {
  Sound,     // the file may be used as it is (or is missing: a new installation's)
  Restored,  // a backup copy took its place
  Fresh      // it is gone: the caller starts a new file
};

// Checks `platformPath` before it is opened. `own` is false for a file in the master's folder.
Outcome CheckBeforeOpening(const DataFile& file, const QString& platformPath, bool own);

// Renames the Linux path `localPath` beside itself to `stem`, a blank, the present date
// and time ("2024-03-06 09.05.00") and its own extension. The new name, or empty when
// the file could not be renamed.
QString SetAside(const QString& localPath, const QString& stem);

}  // namespace DamagedFiles
