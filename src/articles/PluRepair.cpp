#include "articles/PluRepair.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

#include "core/ArticleFile.h"
#include "core/CalendarNames.h"
#include "core/CodeIndex.h"
#include "core/DataFileCheck.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/VbDate.h"
#include "daily/Backups.h"
#include "platform/PathMapper.h"

namespace PluRepair {

PluRecord RepairedHeader(PluRecord header, const QByteArray& onFile, qint64 fileLength) {
  qint64 records = fileLength / PluRecord::kLength;
  // A sound header's count holds: records past it are an operation's that never finished.
  const qint64 counted = DataFileCheck::CountedLength(onFile);
  if (PluRecord::FromBytes(onFile).Margen == PluHeader::kVersion && counted >= 0)
    records = qMin(records, counted / PluRecord::kLength);
  header.Margen = PluHeader::kVersion;
  header.Stock = float(records + 1);
  return header;
}

std::optional<QByteArray> RestoredFile(const QByteArray& backup) {
  if (backup.size() < PluRecord::kLength) return std::nullopt;
  const int next = PluHeader::NextFree(PluRecord::FromBytes(backup.left(PluRecord::kLength)));
  const qsizetype whole = backup.size() / PluRecord::kLength;
  const qsizetype records = std::clamp<qsizetype>(next - 1, 1, whole);
  return backup.left(records * PluRecord::kLength);
}

qint64 ArticleFileLength() {
  if (OpenFiles::IsOpen(MODULE1::kPluFile)) return OpenFiles::Get(MODULE1::kPluFile).Lof();
  return QFile(PathMapper::ToLocal(M1.DataPath + QStringLiteral("plu.dbe"))).size();
}

void RepairInPlace(const PluRecord& header) {
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // The repaired header may count records the index never held, under a stamp that still
  // matches it.
  MODULE1::DropCodeIndexFile();
  plu.Put(1, RepairedHeader(header, plu.Get(1), plu.Lof()).ToBytes());
  OpenFiles::Close(MODULE1::kPluFile);
}

QString BackupCopy(int choice, const QDate& today) {
  if (choice <= 1) return Backups::HourlyFolder() + QStringLiteral("Plu.dbe");
  const QDate day = today.addDays(2 - choice);
  return M1.BackupPath + CalendarNames::WeekdayName(Vb::Weekday(day)) + QStringLiteral("\\Plu.dbe");
}

bool RestoreFrom(const QString& backup) {
  QFile source(PathMapper::ToLocal(backup));
  if (!source.open(QIODevice::ReadOnly)) return false;
  const std::optional<QByteArray> restored = RestoredFile(source.readAll());
  if (!restored || source.error() != QFileDevice::NoError) return false;
  // Written beside the article file and renamed over it: a failure leaves it whole and
  // still open as file 1.
  QSaveFile plu(PathMapper::ToLocal(M1.DataPath + QStringLiteral("plu.dbe")));
  if (!plu.open(QIODevice::WriteOnly) || plu.write(*restored) != restored->size()) return false;
  MODULE1::DropCodeIndexFile();
  if (!plu.commit()) return false;
  OpenFiles::Close(MODULE1::kPluFile);
  return true;
}

}  // namespace PluRepair
