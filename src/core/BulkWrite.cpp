#include "core/BulkWrite.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlRecord>
#include <fcntl.h>
#include <unistd.h>

#include <map>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kMagic = 0x56424c4b;  // "VBLK"
constexpr quint32 kEnd = 0x46494e21;    // "FIN!": the journal was read to its end

using FileImages = BulkWrite::FileImages;

// Everything a start needs to finish or put back an operation.
struct Journal {
  QString operation;
  QString database, table, column;
  QList<qint64> keys;
  QList<BulkWrite::LogLine> logs;
  QList<FileImages> files;
};

QString journalPath() { return PathMapper::ToLocal(M1.DataPath + BulkJournal::FileName()); }

void reached(const char* step) {
  if (BulkJournal::StepHook()) BulkJournal::StepHook()(step);
}

// A rename or a removal in the folder reaches the disk too.
void syncFolder(const QString& filePath) {
  const int folder = ::open(QFile::encodeName(QFileInfo(filePath).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  ::fsync(folder);
  ::close(folder);
}

QByteArray encode(const Journal& j) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << kMagic << j.operation << j.database << j.table << j.column << j.keys << qint32(j.logs.size());
  for (const BulkWrite::LogLine& log : j.logs) out << log.activity << log.type << log.movement;
  out << qint32(j.files.size());
  for (const FileImages& file : j.files) out << file.path << qint32(file.length) << file.records;
  out << kEnd;
  return bytes;
}

std::optional<Journal> decode(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  Journal j;
  quint32 magic = 0, end = 0;
  qint32 logs = 0, files = 0;
  in >> magic >> j.operation >> j.database >> j.table >> j.column >> j.keys >> logs;
  for (qint32 i = 0; i < logs && in.status() == QDataStream::Ok; ++i) {
    BulkWrite::LogLine log;
    in >> log.activity >> log.type >> log.movement;
    j.logs.append(log);
  }
  in >> files;
  for (qint32 i = 0; i < files && in.status() == QDataStream::Ok; ++i) {
    FileImages file;
    qint32 length = 0;
    in >> file.path >> length >> file.records;
    file.length = length;
    j.files.append(file);
  }
  in >> end;
  if (in.status() != QDataStream::Ok || magic != kMagic || end != kEnd) return std::nullopt;
  return j;
}

// Names of a table and a column: letters only, since they go into the statement's text.
bool plainName(const QString& name) {
  static const QRegularExpression letters(u"^[A-Za-z_]+$"_s);
  return letters.match(name).hasMatch();
}

// Whether any of the rows the operation deletes is still in its database.
bool rowsStillThere(const Journal& j) {
  if (j.keys.isEmpty()) return false;
  if (!plainName(j.table) || !plainName(j.column)) RaiseError(kDbFailed);
  Database database(j.database, {}, false);
  for (qint64 key : j.keys)
    if (!database.Select(u"SELECT 1 FROM "_s + j.table + u" WHERE "_s + j.column + u" = ?"_s, {key}).isEmpty())
      return true;
  return false;
}

void writeWhole(const FileImages& whole) {
  QSaveFile out(whole.path);
  if (!out.open(QIODevice::WriteOnly) || out.write(whole.records.value(1)) < 0 || !out.commit())
    RaiseError(out.error() == QFileDevice::ResourceError ? 61 : 57);
  syncFolder(whole.path);
  reached("record");
}

void writeImages(const FileImages& images, RecordFile& file) {
  for (auto record = images.records.constBegin(); record != images.records.constEnd(); ++record) {
    file.Put(record.key(), record.value());
    reached("record");
  }
  if (!file.Flush()) RaiseError(57);
}

void removeJournal() {
  QFile::remove(journalPath());
  syncFolder(journalPath());
}

}  // namespace

// ---- The operation ------------------------------------------------------------------------

BulkWrite::BulkWrite(QString operation, QList<int> fileNumbers)
    : operation_(std::move(operation)), files_(std::move(fileNumbers)) {
  for (int number : files_) {
    RecordFile& file = OpenFiles::Get(number);
    if (file.Holding()) owner_ = false;
  }
  if (!owner_) return;
  for (int number : files_) OpenFiles::Get(number).Hold();
}

BulkWrite::~BulkWrite() {
  if (!owner_ || committed_) return;
  for (int number : files_)
    if (OpenFiles::IsOpen(number)) OpenFiles::Get(number).Release();
  // Nothing of the operation was written: the journal, when written, goes with it.
  if (journaled_) removeJournal();
}

void BulkWrite::DeletesRows(const QString& database, const QString& table, const QString& column,
                            const QList<qint64>& keys) {
  database_ = PathMapper::ToLocal(database);
  table_ = table;
  column_ = column;
  keys_ = keys;
}

void BulkWrite::Replaces(const QString& platformPath, const QByteArray& bytes) {
  wholeFiles_.append({PathMapper::ToLocal(platformPath), 0, {{1, bytes}}});
}

void BulkWrite::Prepare() {
  if (!owner_ || prepared_) return;
  prepared_ = true;
  Journal journal{operation_, database_, table_, column_, keys_, logs_, {}};
  bool anyRecord = false;
  for (int number : files_) {
    RecordFile& file = OpenFiles::Get(number);
    journal.files.append({file.LocalPath(), file.RecordLength(), file.Release()});
    anyRecord = anyRecord || !journal.files.last().records.isEmpty();
  }
  journal.files += wholeFiles_;
  anyRecord = anyRecord || !wholeFiles_.isEmpty();
  images_ = journal.files;
  if (!anyRecord && keys_.isEmpty()) return;  // nothing to write: no journal either
  QSaveFile out(journalPath());
  // QSaveFile flushes the journal to the disk before it takes the journal's name.
  if (!out.open(QIODevice::WriteOnly) || out.write(encode(journal)) < 0 || !out.commit())
    RaiseError(out.error() == QFileDevice::ResourceError ? 61 : 57);
  syncFolder(journalPath());
  journaled_ = true;
  reached("journal");
}

void BulkWrite::Commit(const std::function<void()>& afterRecords) {
  if (!owner_) {
    if (afterRecords) afterRecords();  // the records are the outer operation's to write
    return;
  }
  Prepare();
  reached("commit");
  committed_ = true;  // from here on a failure leaves the journal for the next start
  for (qsizetype i = 0; i < files_.size(); ++i)
    if (!images_[i].records.isEmpty()) writeImages(images_[i], OpenFiles::Get(files_[i]));
  for (const FileImages& whole : wholeFiles_) writeWhole(whole);
  if (afterRecords) afterRecords();
  if (journaled_) removeJournal();
}

// ---- The start after a process end --------------------------------------------------------

namespace BulkJournal {

namespace {
const QString kUnreadable = u"una operación de varios registros"_s;
}  // namespace

QString FileName() { return u"Escritura_Pendiente.tmp"_s; }

QString PendingOperation() {
  QFile file(journalPath());
  if (!file.open(QIODevice::ReadOnly)) return {};
  const std::optional<Journal> journal = decode(file.readAll());
  return journal ? journal->operation : kUnreadable;
}

std::optional<Pending> FinishPending(const std::function<void(const QList<BulkWrite::LogLine>&)>& writeLogs) {
  QFile file(journalPath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::optional<Journal> journal = decode(file.readAll());
  file.close();
  if (!journal) {
    // Only a damaged disk leaves a journal that cannot be read: none of its records was written.
    removeJournal();
    return Pending{kUnreadable, false, {}};
  }
  Pending pending{journal->operation, !rowsStillThere(*journal), journal->logs};
  if (pending.finished) {
    for (const FileImages& images : journal->files) {
      if (images.length == 0) {
        writeWhole(images);
        continue;
      }
      RecordFile target(images.path, images.length);
      writeImages(images, target);
    }
    if (writeLogs) writeLogs(journal->logs);
  }
  removeJournal();
  return pending;
}

QString Message(const Pending& pending) {
  const QString cut = u"Vendal se cerró durante "_s + pending.operation + u".\n"_s;
  if (pending.finished) return cut + u"La operación se completó al iniciar: todos sus cambios quedaron guardados."_s;
  return cut + u"La operación no llegó a guardarse y se deshizo: los datos quedaron como estaban antes. Puede "
               u"realizarla nuevamente."_s;
}

std::function<void(const char*)>& StepHook() {
  static std::function<void(const char*)> hook;
  return hook;
}

}  // namespace BulkJournal
