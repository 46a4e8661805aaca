#include "articles/PluCompaction.h"

#include <unistd.h>

#include <QFile>
#include <QSet>
#include <QStringView>
#include <cerrno>
#include <cstdio>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluImage.h"
#include "core/PluRecord.h"
#include "platform/PathMapper.h"

namespace PluCompaction {
namespace {

// The entries of the code index, made into a set at the first slave code met: a search of
// the whole index text for each slave's master would read it once per slave.
class MasterCodes {
 public:
  explicit MasterCodes(const QString& codeIndex) : index_(codeIndex) {}

  bool contains(Vb::Currency master) {
    if (!built_) {
      built_ = true;
      entries_.reserve(index_.size() / MODULE1::kCodeEntryWidth);
      for (qsizetype at = 0; at + MODULE1::kCodeEntryWidth <= index_.size(); at += MODULE1::kCodeEntryWidth)
        entries_.insert(QStringView(index_).mid(at, MODULE1::kCodeEntryWidth));
    }
    return entries_.contains(MODULE1::CodeIndexEntry(master));
  }

 private:
  const QString& index_;
  bool built_ = false;
  QSet<QStringView> entries_;
};

bool survives(const char* record, MasterCodes& masters) {
  if (PluRecord::CodeOf(record).raw < Vb::Currency::fromDouble(1).raw) return false;  // deleted
  const Vb::Currency master = PluImage::MasterCode(record);
  // A slave code lives on only while its master's code is in the index.
  return master.raw <= 0 || masters.contains(master);
}

QString dataFile(const QString& name) { return M1.DataPath + name; }

bool noRoom(const QFile& file) { return file.error() == QFileDevice::ResourceError || errno == ENOSPC || errno == EDQUOT; }

// A leftover from an earlier run is removed first, so that nothing of it survives; a copy
// the disk did not take whole is removed too, so that nobody puts a cut file in place.
void writeCompactFile(const QByteArray& bytes, Replacement& result) {
  const QString path = PathMapper::ToLocal(dataFile(kCompactFile));
  QFile::remove(path);
  QFile file(path);
  errno = 0;
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()) return;
  result.unwritten = kCompactFile;
  result.diskFull = noRoom(file);
  file.close();
  QFile::remove(path);
}

// Written whole and on the disk beside Plu.dbe, under the name a copy over it takes, then
// renamed over it: Plu.dbe is the old file or the new one, never a part of either.
void replaceWith(const QByteArray& bytes, Replacement& result) {
  const QString target = PathMapper::ToLocal(dataFile(QStringLiteral("Plu.dbe")));
  const QString partial = target + QStringLiteral(".part");
  QFile::remove(partial);
  QFile file(partial);
  if (file.open(QIODevice::WriteOnly)) {
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fdatasync(file.handle()) != 0) {
      result.unwritten = QStringLiteral("Plu.dbe");
      result.diskFull = noRoom(file);
    }
  }
  file.close();
  result.replaced = result.unwritten.isEmpty() && file.error() == QFileDevice::NoError &&
                    std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData()) == 0;
  if (!result.replaced) QFile::remove(partial);
}

void reached(const char* step) {
  if (StepHook()) StepHook()(step);
}

}  // namespace

QByteArray Compacted(const QByteArray& plu, const QString& codeIndex, double now) {
  const qsizetype records = plu.size() / PluRecord::kLength;
  if (records == 0) return {};
  PluRecord header = PluRecord::FromBytes(plu.left(PluRecord::kLength));
  const qsizetype last = qMin<qsizetype>(PluHeader::NextFree(header) - 1, records);
  MasterCodes masters(codeIndex);
  QByteArray compacted(PluRecord::kLength, '\0');  // the header's place
  compacted.reserve(qMax<qsizetype>(last, 1) * PluRecord::kLength);
  int kept = 0;
  for (qsizetype r = 2; r <= last; ++r) {
    const char* record = plu.constData() + (r - 1) * PluRecord::kLength;
    if (!survives(record, masters)) continue;
    compacted.append(record, PluRecord::kLength);
    ++kept;
  }
  header.Margen = PluHeader::kVersion;
  header.Stock = float(kept + 2);
  header.FechaPrecio = now;
  return compacted.replace(0, PluRecord::kLength, header.ToBytes());
}

bool KeepCopyBefore() { return MODULE1::CopyFileTo(dataFile(QStringLiteral("Plu.dbe")), dataFile(kCopyBefore)); }

Replacement ReplaceArticleFile(double now) {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  const QByteArray compacted = Compacted(plu.GetRange(1, plu.RecordCount()), M1.CodeIndex, now);
  Replacement result;
  if (compacted.isEmpty())
    result.unwritten = kCompactFile;
  else
    writeCompactFile(compacted, result);
  OpenFiles::Close(MODULE1::kPluFile);
  reached("compact file");
  // The old file's code index goes before the file: a process end in between leaves the
  // old file without an index, which the next start rebuilds from it, never the new file
  // with the old file's index.
  MODULE1::DropCodeIndexFile();
  reached("index");
  if (!result.unwritten.isEmpty()) return result;
  replaceWith(compacted, result);
  if (result.replaced) reached("replaced");
  return result;
}

std::function<void(const char*)>& StepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

}  // namespace PluCompaction
