#include "core/BulkWrite.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlRecord>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <list>
#include <map>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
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
  QList<QMap<qint64, QByteArray>> patches;  // of each file, by byte position
  QStringList replaced;  // local paths of whole files rewritten, their new text beside them
  QMap<QString, QString> settings;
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
  out << j.patches << j.replaced << j.settings << kEnd;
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
  in >> j.patches >> j.replaced >> j.settings >> end;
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

void writeAt(int fd, const QByteArray& bytes, qint64 offset) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseError(errno == ENOSPC ? 61 : 57);
    done += n;
  }
}

QByteArray readAt(int fd, qint64 offset, qsizetype count) {
  QByteArray bytes(count, '\0');  // what lies past the end reads as zeros
  for (qsizetype done = 0; done < count;) {
    const ssize_t n = ::pread(fd, bytes.data() + done, size_t(count - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) RaiseError(57);
    if (n == 0) break;
    done += n;
  }
  return bytes;
}

// The file of the records, through a descriptor of the commit's own.
class Descriptor {
 public:
  explicit Descriptor(const RecordFile& file)
      : fd_(::open(QFile::encodeName(file.LocalPath()).constData(), O_RDWR | O_CLOEXEC)) {
    if (fd_ < 0) RaiseError(75);
  }
  ~Descriptor() { ::close(fd_); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// One positioned write a record. A record past the end of the file goes through the
// file, which fills the gap with zeros.
void writeImages(const FileImages& images, RecordFile& file) {
  const qint64 end = file.Lof();
  const Descriptor out(file);
  for (auto record = images.records.constBegin(); record != images.records.constEnd(); ++record) {
    const qint64 offset = qint64(record.key() - 1) * images.length;
    if (offset > end) file.Put(record.key(), record.value());
    else writeAt(out.fd(), record.value(), offset);
    reached("record");
  }
}

// Patches this close together or closer are written in one span, read again just before
// with whatever the file then holds between them: a field of every record of the file
// changed in a few hundred system calls rather than thousands.
constexpr qint64 kPatchSpan = 64 * 1024;

void writePatches(const QMap<qint64, QByteArray>& patches, RecordFile& file) {
  const Descriptor out(file);
  for (auto first = patches.constBegin(); first != patches.constEnd();) {
    auto after = std::next(first);
    qint64 spanEnd = first.key() + first.value().size();
    for (; after != patches.constEnd() && after.key() + after.value().size() - first.key() <= kPatchSpan; ++after)
      spanEnd = qMax(spanEnd, after.key() + after.value().size());
    QByteArray span = readAt(out.fd(), first.key(), spanEnd - first.key());
    for (auto patch = first; patch != after; ++patch)
      span.replace(patch.key() - first.key(), patch.value().size(), patch.value());
    writeAt(out.fd(), span, first.key());
    for (auto patch = first; patch != after; ++patch) reached("record");
    first = after;
  }
}

// The new text of a whole file waits beside it under this name until the commit.
QString newTextPath(const QString& localPath) { return localPath + u".nuevo"_s; }

void writeNewText(const QString& localPath, const QByteArray& bytes) {
  QFile file(newTextPath(localPath));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) RaiseOpenError(file.fileName(), false);
  if (file.write(bytes) != bytes.size() || !file.flush() || ::fdatasync(file.handle()) != 0) RaiseWriteError(file);
}

// A file whose new text is gone already took it, before a process end.
void takeNewText(const QString& localPath) {
  const QString waiting = newTextPath(localPath);
  if (!QFile::exists(waiting)) return;
  if (::rename(QFile::encodeName(waiting).constData(), QFile::encodeName(localPath).constData()) != 0)
    RaiseError(75);
  syncFolder(localPath);
}

// Everything of the operation but its log lines, reached in this order at the commit and
// again by a start that finishes it.
void writeAll(const Journal& j, const std::function<RecordFile&(qsizetype file)>& fileOf) {
  for (qsizetype i = 0; i < j.files.size(); ++i) {
    const QMap<qint64, QByteArray> patches = j.patches.value(i);
    if (j.files[i].records.isEmpty() && patches.isEmpty()) continue;
    RecordFile& file = fileOf(i);
    if (!j.files[i].records.isEmpty()) writeImages(j.files[i], file);
    if (!patches.isEmpty()) writePatches(patches, file);
    if (!file.Flush()) RaiseError(57);
  }
  for (const QString& path : j.replaced) takeNewText(path);
  for (auto setting = j.settings.constBegin(); setting != j.settings.constEnd(); ++setting)
    MODULE1::SaveSett(setting.key(), setting.value());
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
  for (auto file = replacements_.constBegin(); file != replacements_.constEnd(); ++file)
    QFile::remove(newTextPath(file.key()));
  if (journaled_) removeJournal();
}

void BulkWrite::Patches(int fileNumber, int record, int offset, const QByteArray& bytes) {
  const qsizetype file = files_.indexOf(fileNumber);
  if (file < 0) RaiseError(52);
  if (patches_.size() < files_.size()) patches_.resize(files_.size());
  patches_[file].insert(qint64(record - 1) * OpenFiles::Get(fileNumber).RecordLength() + offset, bytes);
}

void BulkWrite::Replaces(const QString& platformPath, const QByteArray& bytes) {
  replacements_.insert(PathMapper::ToLocal(platformPath), bytes);
}

void BulkWrite::DeletesRows(const QString& database, const QString& table, const QString& column,
                            const QList<qint64>& keys) {
  database_ = PathMapper::ToLocal(database);
  table_ = table;
  column_ = column;
  keys_ = keys;
}

void BulkWrite::Prepare() {
  if (!owner_ || prepared_) return;
  prepared_ = true;
  Journal journal{operation_, database_, table_, column_, keys_, logs_, {}, patches_, replacements_.keys(), settings_};
  bool anyRecord = std::any_of(patches_.cbegin(), patches_.cend(), [](const auto& file) { return !file.isEmpty(); });
  for (int number : files_) {
    RecordFile& file = OpenFiles::Get(number);
    journal.files.append({file.LocalPath(), file.RecordLength(), file.Release()});
    anyRecord = anyRecord || !journal.files.last().records.isEmpty();
  }
  images_ = journal.files;
  if (!anyRecord && keys_.isEmpty() && replacements_.isEmpty() && settings_.isEmpty())
    return;  // nothing to write: no journal either
  for (auto file = replacements_.constBegin(); file != replacements_.constEnd(); ++file)
    writeNewText(file.key(), file.value());
  if (!replacements_.isEmpty()) reached("text");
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
  Journal written;
  written.files = images_;
  written.patches = patches_;
  written.replaced = replacements_.keys();
  written.settings = settings_;
  writeAll(written, [this](qsizetype file) -> RecordFile& { return OpenFiles::Get(files_[file]); });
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
    std::list<RecordFile> opened;
    writeAll(*journal, [&](qsizetype file) -> RecordFile& {
      return opened.emplace_back(journal->files[file].path, journal->files[file].length);
    });
    if (writeLogs) writeLogs(journal->logs);
  } else {
    for (const QString& path : journal->replaced) QFile::remove(newTextPath(path));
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
