#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// The article file without its dead records: deleted articles (code below 1) and slave
// code records whose master's code is not in the code index are dropped; the survivors
// keep their order from record 2 on. The header is the old one with the format version
// 3.4, the next free record after the survivors and `now` as the compaction time.
namespace PluCompaction {

// `plu` is the whole of Plu.dbe (header first); `codeIndex` the code index in memory.
QByteArray Compacted(const QByteArray& plu, const QString& codeIndex, double now);

// The files of the data folder the compaction leaves behind.
inline const QString kCopyBefore = QStringLiteral("Plu antes de compactar.dbe");
inline const QString kCompactFile = QStringLiteral("Plu Compacto.dbe");

// Copies Plu.dbe over "Plu antes de compactar.dbe"; false when the copy failed.
bool KeepCopyBefore();

// What became of the replacement of Plu.dbe.
struct Replacement {
  bool replaced = false;
  // The file whose write could not be finished (kCompactFile or "Plu.dbe"); nothing of it
  // is left cut. Empty when every write went through.
  QString unwritten;
  bool diskFull = false;  // that write found no room on the disk
};

// Writes "Plu Compacto.dbe" from the article file open as file number 1 and the code
// index in memory, then closes file 1 and puts the compacted file in place of Plu.dbe.
// Codebar.dbp is deleted either way, so that the next start rebuilds it from whatever
// Plu.dbe then holds. When Plu.dbe could not be replaced it is as it was, and
// "Plu Compacto.dbe" is left only when it was written whole.
// A process end at any moment leaves Plu.dbe whole, the old file or the new one.
Replacement ReplaceArticleFile(double now);

// Tests only: called when "Plu Compacto.dbe" is written ("compact file"), when the code
// index file is gone ("index") and when Plu.dbe is replaced ("replaced"), so that a test
// can end the process there.
std::function<void(const char* step)>& StepHook();

}  // namespace PluCompaction
