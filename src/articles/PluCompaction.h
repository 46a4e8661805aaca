#pragma once
#include <QByteArray>
#include <QString>

// The article file without its dead records: deleted articles (code below 1) and slave
// code records whose master's code is not in the code index are dropped; the survivors
// keep their order from record 2 on. The header is the old one with the format version
// 3.4, the next free record after the survivors and `now` as the compaction time.
namespace PluCompaction {

// `plu` is the whole of Plu.dbe (header first); `codeIndex` the code index in memory.
QByteArray Compacted(const QByteArray& plu, const QString& codeIndex, double now);

}  // namespace PluCompaction
