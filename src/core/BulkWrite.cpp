#include "core/BulkWrite.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DamagedFiles.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/PluImage.h"
#include "core/PluRecord.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kMagic = 0x56424c4b;  // "VBLK"
constexpr quint32 kEnd = 0x46494e21;    // "FIN!": the journal was read to its end

using FileImages = BulkWrite::FileImages;
using WholeFile = BulkWrite::WholeFile;
using Statement = BulkWrite::Statement;

// The most bytes one write of an operation puts in a file.
constexpr qint64 kSpan = 64 * 1024;

// Everything a start needs to finish or put back an operation.
struct Journal {
  QString operation;
  QString database, table, column;
  QList<qint64> keys;
  QList<BulkWrite::LogLine> logs;
  QList<FileImages> files;
  QList<WholeFile> wholeFiles;
  QList<Statement> statements;
  QList<QMap<qint64, QByteArray>> patches;  // of each file, by byte position
  QMap<QString, QString> settings;
};

// The newest operation that owns its held files; one joined to it hands it its files.
BulkWrite* running = nullptr;

QString journalPath() { return PathMapper::ToLocal(M1.DataPath + BulkJournal::FileName()); }

void reached(const char* step, const QString& file = {}) {
  if (BulkJournal::StepHook()) BulkJournal::StepHook()(step, file);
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
  out << qint32(j.wholeFiles.size());
  for (const WholeFile& file : j.wholeFiles) out << file.path << file.bytes;
  out << qint32(j.statements.size());
  for (const Statement& statement : j.statements) out << statement.database << statement.sql << statement.values;
  out << j.patches << j.settings << kEnd;
  return bytes;
}

std::optional<Journal> decode(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  Journal j;
  quint32 magic = 0, end = 0;
  qint32 logs = 0, files = 0, wholeFiles = 0, statements = 0;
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
  in >> wholeFiles;
  for (qint32 i = 0; i < wholeFiles && in.status() == QDataStream::Ok; ++i) {
    WholeFile file;
    in >> file.path >> file.bytes;
    j.wholeFiles.append(file);
  }
  in >> statements;
  for (qint32 i = 0; i < statements && in.status() == QDataStream::Ok; ++i) {
    Statement statement;
    in >> statement.database >> statement.sql >> statement.values;
    j.statements.append(statement);
  }
  in >> j.patches >> j.settings >> end;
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

using Records = QMap<int, QByteArray>;

// Records that follow one another go in one write of up to kSpan bytes: an import of
// thousands of articles in a few system calls, not thousands.
void writeRuns(Records::const_iterator record, Records::const_iterator end, RecordFile& file, const QString& path) {
  const int recordsPerWrite = int(qMax<qint64>(1, kSpan / file.RecordLength()));
  QByteArray run;
  while (record != end) {
    const int first = record.key();
    run.clear();
    int count = 0;
    for (; record != end && record.key() == first + count && count < recordsPerWrite; ++record, ++count)
      run += record.value();
    file.PutRange(first, run);
    for (int i = 0; i < count; ++i) reached("record", path);
  }
}

// A file's first record goes last: in the article file and the recycle bin it is the
// header, whose next free record must never count records not yet written, or a process
// end part way (with a journal a damaged disk then cuts) would leave a file the start
// judges cut and replaces.
void writeImages(const FileImages& images, RecordFile& file) {
  const Records& records = images.records;
  auto first = records.constBegin();
  if (first != records.constEnd() && first.key() == 1) ++first;
  writeRuns(first, records.constEnd(), file, images.path);
  if (!records.contains(1)) return;
  file.Put(1, records.value(1));
  reached("record", images.path);
}

// Whether `records`, written over the article file `plu` as the disk holds it now, add,
// remove or change a code of it: a header whose next free record moves, a record at or
// past the next free one, or one whose code is not the disk's. The next free record is
// compared as the header holds it, so that a header past what record numbers count is
// left for the operation's own readers to refuse.
bool changesCodes(RecordFile& plu, const QMap<int, QByteArray>& records) {
  constexpr int kBlock = 256;  // records of the disk read at once
  const float nextFree = PluRecord::FromBytes(plu.Get(1)).Stock;
  QByteArray block;
  int blockFirst = 0;
  for (auto held = records.constBegin(); held != records.constEnd(); ++held) {
    const int r = held.key();
    if (r == 1) {
      if (PluRecord::FromBytes(held.value()).Stock != nextFree) return true;
      continue;
    }
    if (r >= nextFree) return true;
    if (block.isEmpty() || r >= blockFirst + kBlock) {
      blockFirst = r;
      block = plu.GetRange(r, kBlock);
    }
    const char* before = block.constData() + qsizetype(r - blockFirst) * PluRecord::kLength;
    if (PluRecord::CodeOf(held.value().constData()) != PluRecord::CodeOf(before)) return true;
  }
  return false;
}

void writeAt(int fd, const QByteArray& bytes, qint64 offset, const QString& path) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) RaiseWriteError(path, n < 0 ? errno : EIO);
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

// Patches within kSpan bytes of one another are written in one span, read again just
// before with whatever the file then holds between them: a field of every record of the
// file changed in a few hundred system calls rather than thousands.
void writePatches(const QMap<qint64, QByteArray>& patches, RecordFile& file) {
  if (patches.isEmpty()) return;
  const Descriptor out(file);
  for (auto first = patches.constBegin(); first != patches.constEnd();) {
    auto after = std::next(first);
    qint64 spanEnd = first.key() + first.value().size();
    for (; after != patches.constEnd() && after.key() + after.value().size() - first.key() <= kSpan; ++after)
      spanEnd = qMax(spanEnd, after.key() + after.value().size());
    QByteArray span = readAt(out.fd(), first.key(), spanEnd - first.key());
    for (auto patch = first; patch != after; ++patch)
      span.replace(patch.key() - first.key(), patch.value().size(), patch.value());
    writeAt(out.fd(), span, first.key(), file.LocalPath());
    for (auto patch = first; patch != after; ++patch) reached("record", file.LocalPath());
    first = after;
  }
}

// The records of one file, then its patches, flushed once.
void writeFile(const FileImages& images, const QMap<qint64, QByteArray>& patches, RecordFile& file) {
  if (images.records.isEmpty() && patches.isEmpty()) return;
  writeImages(images, file);
  writePatches(patches, file);
  if (!file.Flush()) RaiseWriteError(file.LocalPath(), errno);
}

void saveSettings(const QMap<QString, QString>& settings) {
  for (auto setting = settings.constBegin(); setting != settings.constEnd(); ++setting)
    MODULE1::SaveSett(setting.key(), setting.value());
}

void writeWhole(const WholeFile& file) {
  TextFile::WriteFileAtomically(file.path, file.bytes);
  reached("file", file.path);
}

void run(const Statement& statement) { Database(statement.database, {}, false).Exec(statement.sql, statement.values); }

// The journal's path is looked up once: the data folder's spelling is found on disk.
void removeJournal(const QString& journal = journalPath()) {
  QFile::remove(journal);
  syncFolder(journal);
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
  before_ = running;
  running = this;
}

BulkWrite::~BulkWrite() {
  if (!owner_) return;
  running = before_;
  if (committed_) return;
  for (int number : files_)
    if (OpenFiles::IsOpen(number)) OpenFiles::Get(number).Release();
  for (RecordFile* other : others_) other->Release();
  // Nothing of the operation was written: the journal, when written, goes with it, and so
  // do the articles appended before it (a full disk leaves the article file as it was).
  if (!journal_.isEmpty()) removeJournal(journal_);
  if (!appendedTo_.isEmpty()) MODULE1::CutUncountedArticles(appendedTo_);
}

void BulkWrite::Holds(RecordFile& file) {
  if (!owner_) return running->Holds(file);
  others_.append(&file);
  file.Hold();
}

void BulkWrite::Rewrites(const QString& platformPath, const QByteArray& bytes) {
  if (!owner_) return running->Rewrites(platformPath, bytes);
  wholeFiles_.removeIf([&](const WholeFile& file) { return file.path == platformPath; });
  wholeFiles_.append({platformPath, bytes});
}

void BulkWrite::ReplaceWith(int fileNumber, const QString& platformPath, const QByteArray& bytes) {
  for (BulkWrite* operation = running; operation; operation = operation->before_) {
    if (!operation->files_.contains(fileNumber)) continue;
    operation->Rewrites(platformPath, bytes);
    return;
  }
  TextFile::WriteFileAtomically(platformPath, bytes);
}

void BulkWrite::Executes(const QString& database, const QString& sql, const QVariantList& values) {
  if (!owner_) return running->Executes(database, sql, values);
  statements_.append({database, sql, values});
}

void BulkWrite::Patches(int fileNumber, int record, int offset, const QByteArray& bytes) {
  if (!owner_) return running->Patches(fileNumber, record, offset, bytes);
  const qsizetype file = files_.indexOf(fileNumber);
  if (file < 0) RaiseError(52);
  if (patches_.size() < files_.size()) patches_.resize(files_.size());
  patches_[file].insert(qint64(record - 1) * OpenFiles::Get(fileNumber).RecordLength() + offset, bytes);
}

void BulkWrite::Saves(const QString& key, const QString& value) {
  if (!owner_) return running->Saves(key, value);
  settings_.insert(key, value);
}

RecordFile& BulkWrite::file(qsizetype i) {
  return i < files_.size() ? OpenFiles::Get(files_[i]) : *others_[i - files_.size()];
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
  for (qsizetype i = 0; i < files_.size() + others_.size(); ++i) {
    RecordFile& held = file(i);
    images_.append({held.LocalPath(), held.RecordLength(), held.Release()});
  }
  unstampIndexWhenCodesChange();
  writeAppendedArticles();
  const Journal journal{operation_, database_, table_,      column_,     keys_,    logs_,
                        images_,    wholeFiles_, statements_, patches_, settings_};
  const bool anyRecord =
      std::any_of(patches_.cbegin(), patches_.cend(), [](const auto& file) { return !file.isEmpty(); }) ||
      std::any_of(images_.cbegin(), images_.cend(), [](const FileImages& file) { return !file.records.isEmpty(); });
  // Nothing to write: no journal either.
  if (!anyRecord && keys_.isEmpty() && wholeFiles_.isEmpty() && statements_.isEmpty() && settings_.isEmpty()) return;
  const QString path = journalPath();
  // Written whole and flushed beside its name before it takes it; a short write is a full disk.
  TextFile::WriteFileAtomically(path, encode(journal));
  syncFolder(path);
  journal_ = path;
  reached("journal", path);
}

// The code index is made of the article file's codes, and the callers that add or remove
// articles rebuild it only after the commit: the header's stamp, patched after the
// records, says that Codebar.dbp no longer holds them, so that a start that comes first
// (a process end in between) rebuilds it. The rebuild stamps the header again.
void BulkWrite::unstampIndexWhenCodesChange() {
  const qsizetype plu = files_.indexOf(MODULE1::kPluFile);
  if (plu < 0 || !changesCodes(OpenFiles::Get(MODULE1::kPluFile), images_[plu].records)) return;
  Patches(MODULE1::kPluFile, 1, PluImage::IndexStampOffset(), MODULE1::IndexStampBytes(PluHeader::kNoIndexStamp));
}

void BulkWrite::writeAppendedArticles() {
  const qsizetype plu = files_.indexOf(MODULE1::kPluFile);
  if (plu < 0 || !images_[plu].records.contains(1)) return;
  RecordFile& file = OpenFiles::Get(MODULE1::kPluFile);
  const int nextFree = PluHeader::NextFree(PluRecord::FromBytes(file.Get(1)));
  Records& records = images_[plu].records;
  const auto appended = std::as_const(records).lowerBound(qMax(nextFree, 2));
  if (appended == records.constEnd()) return;
  appendedTo_ = images_[plu].path;
  writeRuns(appended, records.constEnd(), file, images_[plu].path);
  if (!file.Flush()) RaiseWriteError(file.LocalPath(), errno);
  records.erase(appended, records.constEnd());
}

void BulkWrite::Commit(const std::function<void()>& afterRecords) {
  if (!owner_) {
    if (afterRecords) afterRecords();  // the records are the outer operation's to write
    return;
  }
  Prepare();
  reached("commit");
  // A first whole file that cannot be written drops the operation; once anything is
  // written, a failure leaves the journal for the next start.
  for (const WholeFile& whole : wholeFiles_) {
    writeWhole(whole);
    committed_ = true;
  }
  committed_ = true;
  for (qsizetype i = 0; i < images_.size(); ++i) {
    writeFile(images_[i], patches_.value(i), file(i));
  }
  for (const Statement& statement : statements_) run(statement);
  saveSettings(settings_);
  if (afterRecords) afterRecords();
  if (journal_.isEmpty()) return;
  removeJournal(journal_);
  reached("done");
}

// ---- The start after a process end --------------------------------------------------------

namespace BulkJournal {

namespace {

const QString kUnreadable = u"una operación de varios registros"_s;

std::optional<QByteArray> journalBytes() {
  QFile file(journalPath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// The operation a journal names at its start, which a journal cut short still holds.
QString operationIn(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0;
  QString operation;
  in >> magic >> operation;
  return in.status() == QDataStream::Ok && magic == kMagic && !operation.isEmpty() ? operation : kUnreadable;
}

// A journal that cannot be read (a damaged disk) can be neither finished nor put back, and
// any of its records may be on file. Its bytes are kept aside as every damaged file's are;
// the article file's code index is marked for a rebuild from the codes the file now holds.
Pending keepDamagedAside(const QByteArray& bytes) {
  if (OpenFiles::IsOpen(MODULE1::kPluFile)) MODULE1::UnstampCodeIndex();
  const QString aside = DamagedFiles::SetAside(journalPath(), QFileInfo(FileName()).completeBaseName() + u" dañado"_s);
  if (!aside.isEmpty()) syncFolder(journalPath());
  return Pending{operationIn(bytes), false, {}, true, aside};
}

// Everything but the log lines, in the order of the commit.
void writeAgain(const Journal& journal) {
  for (const WholeFile& whole : journal.wholeFiles) writeWhole(whole);
  for (qsizetype i = 0; i < journal.files.size(); ++i) {
    const FileImages& images = journal.files[i];
    RecordFile target(images.path, images.length);
    writeFile(images, journal.patches.value(i), target);
  }
  for (const Statement& statement : journal.statements) run(statement);
  saveSettings(journal.settings);
}

}  // namespace

QString FileName() { return u"Escritura_Pendiente.tmp"_s; }

QString PendingOperation() {
  const std::optional<QByteArray> bytes = journalBytes();
  return bytes ? operationIn(*bytes) : QString();
}

void WritePending() {
  const std::optional<QByteArray> bytes = journalBytes();
  if (!bytes) return;
  const std::optional<Journal> journal = decode(*bytes);
  if (journal && !rowsStillThere(*journal)) writeAgain(*journal);
}

std::optional<Pending> FinishPending(const std::function<void(const QList<BulkWrite::LogLine>&)>& writeLogs) {
  const std::optional<QByteArray> bytes = journalBytes();
  if (!bytes) return std::nullopt;
  const std::optional<Journal> journal = decode(*bytes);
  if (!journal) return keepDamagedAside(*bytes);
  Pending pending{journal->operation, !rowsStillThere(*journal), journal->logs};
  if (pending.finished) {
    writeAgain(*journal);
    if (writeLogs) writeLogs(journal->logs);
  }
  removeJournal();
  return pending;
}

QString Message(const Pending& pending) {
  const QString cut = u"Vendal se cerró durante "_s + pending.operation + u".\n"_s;
  if (pending.damaged)
    return cut + u"El archivo "_s + FileName() + u" ("_s + M1.DataPath + FileName() +
           u"), que la guardaba para completarla al iniciar, está dañado: la operación no se pudo completar ni "
           u"deshacer, y puede haber quedado guardada en parte. "_s +
           (pending.keptAside.isEmpty() ? u"No se lo pudo guardar aparte."_s
                                        : u"Se lo guardó aparte como \""_s + pending.keptAside + u"\"."_s) +
           u" Revise lo que la operación cambiaba antes de realizarla nuevamente."_s;
  if (pending.finished) return cut + u"La operación se completó al iniciar: todos sus cambios quedaron guardados."_s;
  return cut + u"La operación no llegó a guardarse y se deshizo: los datos quedaron como estaban antes. Puede "
               u"realizarla nuevamente."_s;
}

std::function<void(const char*, const QString&)>& StepHook() {
  static std::function<void(const char*, const QString&)> hook;
  return hook;
}

}  // namespace BulkJournal
