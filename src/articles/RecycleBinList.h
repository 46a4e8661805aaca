#pragma once
#include <QList>
#include <QString>
#include <cstdint>

// The recycle bin Papelera.dbe as its window sees it: the deleted articles still to be
// restored, their restore into Plu.dbe and the emptying of the bin.
namespace RecycleBinList {

struct Entry {
  int16_t record;  // the bin record
  QString line;    // "yyyy-MM-dd| " of the deletion, then the article's catalogue line
};

// The bin's unrestored records in record order; a missing bin is created first (header
// only). Failures reach the caller.
QList<Entry> Entries();

// Appends each bin record of `records`, in order, to the article file as a marked article,
// with the first free code from 100 up when its own code is taken meanwhile, adds its code
// to the code index and rewrites Codebar.dbp; the bin record then gets code -1 so that it
// is listed no more. The article file, the code index and the bin change together, all or
// none, finished at the next start after a process end (BulkWrite). Leaves the last
// restored article in M1.PluRec.
void Restore(const QList<int16_t>& records);

// The bin record `record` into M1.PluRec.
void Read(int16_t record);

// Deletes Papelera.dbe.
void Empty();

}  // namespace RecycleBinList
