#include "core/BulkWrite.h"

#include <QDataStream>
#include <QDir>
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
#include "core/Guard.h"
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
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

namespace {

// The first journals named their files by whole paths; then by their place in a folder;
// then also a row the operation inserts; then also the tally of its log lines written; then
// also where the logs ended before its first line; this one also the mark of each log line.
// A note tells the outcome of a start until it is told.
constexpr quint32 kWholePathsMagic = 0x56424c4b;  // "VBLK"
constexpr quint32 kPlacesMagic = 0x56424c52;      // "VBLR"
constexpr quint32 kRowMagic = 0x56424c53;         // "VBLS"
constexpr quint32 kTallyMagic = 0x56424c55;       // "VBLU"
constexpr quint32 kLogEndMagic = 0x56424c56;      // "VBLV"
constexpr quint32 kMagic = 0x56424c57;            // "VBLW"
constexpr quint32 kNoteMagic = 0x56424c54;        // "VBLT"
constexpr quint32 kEnd = 0x46494e21;              // "FIN!": the journal was read to its end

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
  QVariantMap inserted;  // the columns of the row inserted, with their values
  QList<BulkWrite::LogLine> logs;
  QByteArray logEnd;  // where the logs ended before the first line; empty: unknown
  QList<FileImages> files;
  QList<WholeFile> wholeFiles;
  QList<Statement> statements;
  QList<QMap<qint64, QByteArray>> patches;  // of each file, by byte position
  QMap<QString, QString> settings;
  QString outside{};  // a file it names outside the folders it may write, when there is one
  int logged = 0;     // the lines of `logs` already written (each LogLine makes two), in order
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

constexpr char kLineToLog = 'L';  // a byte of a journal's tally

// The lines an operation's log lines make: each goes to the activity log and to the
// account-movement log.
int linesOf(const QList<BulkWrite::LogLine>& logs) { return int(logs.size()) * 2; }

// A log line written: the journal's tally loses its last byte, on the disk, so that a start
// that finishes the operation writes only the lines after it. A tally used up is left.
void markLogged(const QString& journal) {
  const int fd = ::open(QFile::encodeName(journal).constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  const off_t size = ::lseek(fd, 0, SEEK_END);
  char last = 0;
  if (size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last == kLineToLog && ::ftruncate(fd, size - 1) == 0)
    ::fdatasync(fd);
  ::close(fd);
  reached("logged", journal);
}

// The log lines from the `from`th on, each marked in the journal `journal` (when there is
// one) once written.
void writeLogs(const QList<BulkWrite::LogLine>& logs, int from, const BulkWrite::LogWriter& write,
               const QString& journal) {
  if (!write) return;
  for (int line = from; line < linesOf(logs); ++line) {
    write(logs[line / 2], line % 2 == 0 ? BulkWrite::LogPart::Activity : BulkWrite::LogPart::Movement);
    if (!journal.isEmpty()) markLogged(journal);
  }
}

// The folders a journal's files lie in: the data folder it lives in, and the master's
// folder whose article file and code index a slave writes.
enum class Folder : quint8 { Data = 0, Master = 1, None = 2 };

QString folderPath(Folder folder) {
  if (folder == Folder::Data) return QFileInfo(journalPath()).absolutePath();
  if (folder == Folder::Master && !M1.MasterPath.isEmpty()) return QDir::cleanPath(PathMapper::ToLocal(M1.MasterPath));
  return {};
}

// `localPath` by its place in `folder`; nothing when it lies outside.
std::optional<QString> placeIn(Folder folder, const QString& localPath) {
  const QString root = folderPath(folder);
  if (root.isEmpty()) return std::nullopt;
  const QString place = QDir(root).relativeFilePath(QDir::cleanPath(localPath));
  if (place.isEmpty() || place == u".."_s || place.startsWith(u"../"_s) || QDir::isAbsolutePath(place))
    return std::nullopt;
  return place;
}

// A path of the operation (platform or local) as the journal names it.
void writePath(QDataStream& out, const QString& path) {
  if (path.isEmpty()) {
    out << quint8(Folder::Data) << QString();
    return;
  }
  const QString local = PathMapper::ToLocal(path);
  for (const Folder folder : {Folder::Data, Folder::Master})
    if (const std::optional<QString> place = placeIn(folder, local)) {
      out << quint8(folder) << *place;
      return;
    }
  out << quint8(Folder::None) << local;
}

// Reads the paths of a journal as local paths of this start's folders, and notes the
// first that lies outside them.
class PathReader {
 public:
  PathReader(QDataStream& in, bool wholePaths) : in_(in), wholePaths_(wholePaths) {}
  QString read() {
    quint8 folder = quint8(Folder::None);
    QString path;
    if (!wholePaths_) in_ >> folder;
    in_ >> path;
    if (path.isEmpty()) return path;
    QString local;
    if (folder == quint8(Folder::None)) local = PathMapper::ToLocal(path);
    else if (folder == quint8(Folder::Data) || folder == quint8(Folder::Master)) {
      const QString root = folderPath(Folder(folder));
      if (!root.isEmpty()) local = QDir::cleanPath(root + u'/' + path);
    }
    const bool inside = QDir::isAbsolutePath(local) && (placeIn(Folder::Data, local) || placeIn(Folder::Master, local));
    if (!inside && outside_.isEmpty()) outside_ = local.isEmpty() ? path : local;
    return local.isEmpty() ? path : local;
  }
  const QString& outside() const { return outside_; }

 private:
  QDataStream& in_;
  bool wholePaths_;
  QString outside_;
};

QByteArray encode(const Journal& j) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << kMagic << j.operation;
  writePath(out, j.database);
  out << j.table << j.column << j.keys << j.inserted << qint32(j.logs.size());
  for (const BulkWrite::LogLine& log : j.logs) out << log.activity << log.type << log.movement << log.mark;
  out << j.logEnd << qint32(j.files.size());
  for (const FileImages& file : j.files) {
    writePath(out, file.path);
    out << qint32(file.length) << file.records;
  }
  out << qint32(j.wholeFiles.size());
  for (const WholeFile& file : j.wholeFiles) {
    writePath(out, file.path);
    out << file.bytes;
  }
  out << qint32(j.statements.size());
  for (const Statement& statement : j.statements) {
    writePath(out, statement.database);
    out << statement.sql << statement.values;
  }
  out << j.patches << j.settings << kEnd;
  // The tally of the log lines: one byte for each line still to write, cut off the end of
  // the journal as each is written (a cut needs no room on the disk).
  bytes.append(QByteArray(linesOf(j.logs) - j.logged, kLineToLog));
  return bytes;
}

std::optional<Journal> decode(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  Journal j;
  quint32 magic = 0, end = 0;
  qint32 logs = 0, files = 0, wholeFiles = 0, statements = 0;
  in >> magic;
  if (magic != kMagic && magic != kLogEndMagic && magic != kTallyMagic && magic != kRowMagic &&
      magic != kPlacesMagic && magic != kWholePathsMagic)
    return std::nullopt;
  const bool logEnd = magic == kMagic || magic == kLogEndMagic;
  const bool tally = logEnd || magic == kTallyMagic;
  PathReader paths(in, magic == kWholePathsMagic);
  in >> j.operation;
  j.database = paths.read();
  in >> j.table >> j.column >> j.keys;
  if (tally || magic == kRowMagic) in >> j.inserted;
  in >> logs;
  for (qint32 i = 0; i < logs && in.status() == QDataStream::Ok; ++i) {
    BulkWrite::LogLine log;
    in >> log.activity >> log.type >> log.movement;
    if (magic == kMagic) in >> log.mark;
    j.logs.append(log);
  }
  if (logEnd) in >> j.logEnd;
  in >> files;
  for (qint32 i = 0; i < files && in.status() == QDataStream::Ok; ++i) {
    FileImages file;
    qint32 length = 0;
    file.path = paths.read();
    in >> length >> file.records;
    file.length = length;
    j.files.append(file);
  }
  in >> wholeFiles;
  for (qint32 i = 0; i < wholeFiles && in.status() == QDataStream::Ok; ++i) {
    WholeFile file;
    file.path = paths.read();
    in >> file.bytes;
    j.wholeFiles.append(file);
  }
  in >> statements;
  for (qint32 i = 0; i < statements && in.status() == QDataStream::Ok; ++i) {
    Statement statement;
    statement.database = paths.read();
    in >> statement.sql >> statement.values;
    j.statements.append(statement);
  }
  in >> j.patches >> j.settings >> end;
  if (in.status() != QDataStream::Ok || end != kEnd) return std::nullopt;
  // The lines still to write are the tally's bytes left; a journal of before, without a
  // tally, wrote none of its lines before a start finished it.
  if (tally)
    j.logged = qBound(0, linesOf(j.logs) - int(bytes.size() - in.device()->pos()), linesOf(j.logs));
  j.outside = paths.outside();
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

// Whether the row the operation inserts is missing from its database.
bool insertedRowMissing(const Journal& j) {
  if (j.inserted.isEmpty()) return false;
  if (!plainName(j.table)) RaiseError(kDbFailed);
  QStringList conditions;
  for (const QString& column : j.inserted.keys()) {
    if (!plainName(column)) RaiseError(kDbFailed);
    conditions << column + u" = ?"_s;
  }
  Database database(j.database, {}, false);
  return database.Select(u"SELECT 1 FROM "_s + j.table + u" WHERE "_s + conditions.join(u" AND "_s), j.inserted.values())
      .isEmpty();
}

// Whether the operation's own transaction never committed: nothing of it is on file.
bool neverCommitted(const Journal& j) { return rowsStillThere(j) || insertedRowMissing(j); }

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

// Records `first` on, back to back in `records`, in writes of up to kSpan bytes.
void writeBlock(int first, const QByteArray& records, RecordFile& file, const QString& path) {
  const qsizetype length = file.RecordLength();
  const qsizetype span = qMax<qsizetype>(1, kSpan / length) * length;
  for (qsizetype at = 0; at < records.size(); at += span) {
    const qsizetype size = qMin(span, records.size() - at);
    file.PutRange(first + int(at / length), QByteArray::fromRawData(records.constData() + at, size));
    for (qsizetype i = 0; i < size / length; ++i) reached("record", path);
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

// A file that gains records (its first record, the header that counts them, is written: the
// recycle bin a deletion fills, the article file a restore fills) goes before the files that
// only change theirs, so that a cut between them leaves a moved article in both, never in
// neither.
QList<qsizetype> writeOrder(const QList<FileImages>& files) {
  QList<qsizetype> order;
  for (const bool gains : {true, false})
    for (qsizetype i = 0; i < files.size(); ++i)
      if (files[i].records.contains(1) == gains) order.append(i);
  return order;
}

// "Papelera.dbe: <the failure>".
QString failureAt(const QString& path, const VbError& error) {
  return PathMapper::Split(path).name + u": "_s + error.description();
}

const QString kUnreadable = u"una operación de varios registros"_s;

// The journal, or the note of what a start made of one.
std::optional<QByteArray> journalBytes() {
  QFile file(journalPath());
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

// The operation a journal or a note names at its start, which a journal cut short still holds.
QString operationIn(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0;
  QString operation;
  in >> magic >> operation;
  const bool known = magic == kMagic || magic == kLogEndMagic || magic == kTallyMagic || magic == kRowMagic ||
                     magic == kPlacesMagic || magic == kWholePathsMagic || magic == kNoteMagic;
  return in.status() == QDataStream::Ok && known && !operation.isEmpty() ? operation : kUnreadable;
}

// A journal that can be neither finished nor put back leaves any of its records on file. Its
// bytes are kept aside as every damaged file's are, never to be applied over later work; the
// article file's code index is marked for a rebuild from the codes the file now holds.
BulkJournal::Pending keepAside(const QString& operation, bool damaged, const QString& failure) {
  if (OpenFiles::IsOpen(MODULE1::kPluFile)) ResumeNext([] { MODULE1::UnstampCodeIndex(); });
  const QString stem = QFileInfo(BulkJournal::FileName()).completeBaseName() +
                       (damaged ? u" dañado"_s : u" sin completar"_s);
  const QString aside = DamagedFiles::SetAside(journalPath(), stem);
  if (!aside.isEmpty()) syncFolder(journalPath());
  return BulkJournal::Pending{operation, false, {}, damaged, aside, failure};
}

// What became of the records of an operation that could not be finished, and of its journal.
QString keptAsideText(const BulkJournal::Pending& pending) {
  const QString journal = BulkJournal::FileName();
  return u"Puede haber quedado guardada en parte. "_s +
         (pending.keptAside.isEmpty()
              ? u"El archivo "_s + journal + u" ("_s + M1.DataPath + journal + u"), que la guardaba, no se pudo guardar "
                u"aparte: se intentará nuevamente al próximo inicio."_s
              : u"El archivo "_s + journal + u", que la guardaba, se guardó aparte como \""_s + pending.keptAside +
                    u"\" y no se volverá a aplicar."_s) +
         u" Revise lo que la operación cambiaba antes de realizarla nuevamente."_s;
}

// The note of a start's outcome, written over the journal at once and removed once told.
bool writeNote(const BulkJournal::Pending& pending) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  out << kNoteMagic << pending.operation << pending.finished << pending.damaged << pending.keptAside
      << pending.failure << kEnd;
  try {
    TextFile::WriteFileAtomically(journalPath(), bytes);
  } catch (const VbError&) {
    return false;
  }
  syncFolder(journalPath());
  return true;
}

std::optional<BulkJournal::Pending> noteIn(const QByteArray& bytes) {
  QDataStream in(bytes);
  in.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0, end = 0;
  BulkJournal::Pending pending;
  in >> magic >> pending.operation >> pending.finished >> pending.damaged >> pending.keptAside >> pending.failure >>
      end;
  if (magic != kNoteMagic || in.status() != QDataStream::Ok || end != kEnd) return std::nullopt;
  return pending;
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
  // Written over, a waiting journal would be lost with its operation, which the next start
  // finishes or keeps aside.
  if (const std::optional<QByteArray> waiting = journalBytes())
    throw VbError(75, u"No se puede realizar "_s + operation_ + u" mientras el archivo "_s + BulkJournal::FileName() +
                          u" guarde "_s + operationIn(*waiting) + u", que no se completó: reinicie Vendal para "
                          u"completarla"_s);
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

void BulkWrite::Logs(const LogLine& line, const LogPlaces& places) {
  if (logs_.isEmpty() && places.end) logEnd_ = places.end();
  logs_.append(line);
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

void BulkWrite::AppendsArticles(int first, QByteArray records) {
  if (!owner_) return running->AppendsArticles(first, std::move(records));
  if (!files_.contains(MODULE1::kPluFile) || !appended_.isEmpty()) RaiseError(52);
  if (first < 2) RaiseError(63);
  if (records.size() % PluRecord::kLength != 0) RaiseError(59);
  appendedFirst_ = first;
  appended_ = std::move(records);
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

void BulkWrite::InsertsRow(const QString& database, const QString& table, const QVariantMap& row) {
  database_ = PathMapper::ToLocal(database);
  table_ = table;
  inserted_ = row;
}

void BulkWrite::Prepare() {
  if (!owner_ || prepared_) return;
  prepared_ = true;
  for (qsizetype i = 0; i < files_.size() + others_.size(); ++i) {
    RecordFile& held = file(i);
    images_.append({held.LocalPath(), held.RecordLength(), held.Release()});
  }
  holdAppendedUnlessPastTheCount();
  unstampIndexWhenCodesChange();
  writeAppendedArticles();
  const Journal journal{operation_, database_, table_,      column_,     keys_,    inserted_,
                        logs_,      logEnd_,   images_,     wholeFiles_, statements_, patches_, settings_};
  const bool anyRecord =
      std::any_of(patches_.cbegin(), patches_.cend(), [](const auto& file) { return !file.isEmpty(); }) ||
      std::any_of(images_.cbegin(), images_.cend(), [](const FileImages& file) { return !file.records.isEmpty(); });
  // Nothing to write: no journal either.
  if (!anyRecord && keys_.isEmpty() && inserted_.isEmpty() && wholeFiles_.isEmpty() && statements_.isEmpty() &&
      settings_.isEmpty())
    return;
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

// The appended block stays one when it lies past the article file's count and the header
// counting it is written; else its articles are held records like any others, journaled.
void BulkWrite::holdAppendedUnlessPastTheCount() {
  if (appended_.isEmpty()) return;
  Records& records = images_[files_.indexOf(MODULE1::kPluFile)].records;
  const int nextFree = PluHeader::NextFree(PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(1)));
  if (records.contains(1) && appendedFirst_ >= nextFree) return;
  for (qsizetype i = 0; i < appended_.size() / PluRecord::kLength; ++i)
    records.insert(appendedFirst_ + int(i), appended_.mid(i * PluRecord::kLength, PluRecord::kLength));
  appended_.clear();
}

void BulkWrite::writeAppendedArticles() {
  const qsizetype plu = files_.indexOf(MODULE1::kPluFile);
  if (plu < 0 || !images_[plu].records.contains(1)) return;
  RecordFile& file = OpenFiles::Get(MODULE1::kPluFile);
  const int nextFree = PluHeader::NextFree(PluRecord::FromBytes(file.Get(1)));
  Records& records = images_[plu].records;
  const auto appended = std::as_const(records).lowerBound(qMax(nextFree, 2));
  if (appended == records.constEnd() && appended_.isEmpty()) return;
  appendedTo_ = images_[plu].path;
  writeRuns(appended, records.constEnd(), file, images_[plu].path);
  writeBlock(appendedFirst_, appended_, file, images_[plu].path);
  if (!file.Flush()) RaiseWriteError(file.LocalPath(), errno);
  records.erase(appended, records.constEnd());
  appended_.clear();
}

void BulkWrite::Commit(const LogWriter& writeLog) {
  if (!owner_) {
    writeLogs(logs_, 0, writeLog, {});  // the records are the outer operation's to write
    return;
  }
  Prepare();
  reached("commit");
  const QList<FileImages> before = undo_ ? imagesOnFile() : QList<FileImages>{};
  // A first whole file that cannot be written drops the operation; once anything is
  // written, a failure undoes it or keeps the journal aside.
  QString writing;
  try {
    for (const WholeFile& whole : wholeFiles_) {
      writing = whole.path;
      writeWhole(whole);
      committed_ = true;
    }
    committed_ = true;
    for (const qsizetype i : writeOrder(images_)) {
      writing = images_[i].path;
      writeFile(images_[i], patches_.value(i), file(i));
    }
    for (const Statement& statement : statements_) {
      writing = statement.database;
      run(statement);
    }
    writing = u"Vendal.ini"_s;
    saveSettings(settings_);
  } catch (const VbError& e) {
    if (committed_ && !journal_.isEmpty() && !(undo_ && undo(before))) keepUnfinished(failureAt(writing, e));
    throw;
  }
  reached("written");
  // The records are whole: a failure of the log lines leaves nothing to finish.
  try {
    writeLogs(logs_, 0, writeLog, journal_);
  } catch (...) {
    if (!journal_.isEmpty()) removeJournal(journal_);
    throw;
  }
  if (journal_.isEmpty()) return;
  removeJournal(journal_);
  reached("done");
}

QList<FileImages> BulkWrite::imagesOnFile() {
  QList<FileImages> before;
  for (qsizetype i = 0; i < images_.size(); ++i) {
    FileImages onFile{images_[i].path, images_[i].length, {}};
    for (auto record = images_[i].records.cbegin(); record != images_[i].records.cend(); ++record)
      onFile.records.insert(record.key(), file(i).Get(record.key()));
    before.append(onFile);
  }
  return before;
}

bool BulkWrite::undo(const QList<FileImages>& before) {
  try {
    for (qsizetype i = 0; i < before.size(); ++i) writeFile(before[i], {}, file(i));
    undo_();
  } catch (const VbError&) {
    return false;
  }
  removeJournal(journal_);
  journal_.clear();
  undone_ = true;
  return true;
}

// Applied at a later start, the journal would write its records over whatever the till
// changes after this failure.
void BulkWrite::keepUnfinished(const QString& failure) {
  const BulkJournal::Pending kept = keepAside(operation_, false, failure);
  journal_.clear();
  Prompt::MsgBox(u"No se pudo completar "_s + operation_ + u" ("_s + failure + u"). "_s + keptAsideText(kept),
                 vbCritical, u"Vendal"_s);
}

// ---- The start after a process end --------------------------------------------------------

namespace BulkJournal {

namespace {

// Everything but the log lines, in the order of the commit; `writing` follows the file at hand.
void writeAgain(const Journal& journal, QString& writing) {
  for (const WholeFile& whole : journal.wholeFiles) {
    writing = whole.path;
    writeWhole(whole);
  }
  for (const qsizetype i : writeOrder(journal.files)) {
    const FileImages& images = journal.files[i];
    writing = images.path;
    RecordFile target(images.path, images.length);
    writeFile(images, journal.patches.value(i), target);
  }
  for (const Statement& statement : journal.statements) {
    writing = statement.database;
    run(statement);
  }
  writing = u"Vendal.ini"_s;
  saveSettings(journal.settings);
}

// Whether two lines of an operation are the same line of the log `part`.
bool sameLine(const BulkWrite::LogLine& a, const BulkWrite::LogLine& b, BulkWrite::LogPart part) {
  if (a.mark != b.mark) return false;
  return part == BulkWrite::LogPart::Activity ? a.activity == b.activity && a.type == b.type : a.movement == b.movement;
}

// The first line still owed. The journal counts the lines written but for one: a cut
// between a line's write and its count leaves that line written and still counted as owed.
// It is written when more lines like it stand past the logs' end than the operation wrote
// before it (it is then counted); else what its write left cut part way is dropped, so that
// it is written whole.
int firstOwed(const Journal& j, const BulkWrite::LogPlaces& places) {
  const int line = j.logged;
  if (line >= linesOf(j.logs) || j.logEnd.isEmpty() || !places.pastEnd) return line;
  const auto part = line % 2 == 0 ? BulkWrite::LogPart::Activity : BulkWrite::LogPart::Movement;
  const BulkWrite::LogLine& owed = j.logs[line / 2];
  int before = 0;
  for (int earlier = 0; earlier < line / 2; ++earlier) before += sameLine(j.logs[earlier], owed, part);
  if (places.pastEnd(j.logEnd, owed, part) > before) {
    markLogged(journalPath());
    return line + 1;
  }
  if (places.mend) places.mend(j.logEnd, part);
  return line;
}

// Finishes, puts back or keeps aside the operation of the journal `bytes`.
Pending settle(const QByteArray& bytes, const BulkWrite::LogWriter& writeLog, const BulkWrite::LogPlaces& places) {
  const std::optional<Journal> journal = decode(bytes);
  if (!journal) return keepAside(operationIn(bytes), true, {});
  if (!journal->outside.isEmpty())
    return keepAside(journal->operation, false, u"nombra un archivo fuera de su carpeta de datos: "_s + journal->outside);
  QString writing = journal->database;
  try {
    if (neverCommitted(*journal)) return Pending{journal->operation, false, journal->logs};
    writeAgain(*journal, writing);
  } catch (const VbError& e) {
    return keepAside(journal->operation, false, failureAt(writing, e));
  }
  if (writeLog) writeLogs(journal->logs, firstOwed(*journal, places), writeLog, journalPath());
  return Pending{journal->operation, true, journal->logs};
}

}  // namespace

QString FileName() { return u"Escritura_Pendiente.tmp"_s; }

QByteArray PlaceOf(const QString& path) {
  QByteArray place;
  QDataStream out(&place, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  writePath(out, path);
  return place;
}

std::optional<QString> PathAt(const QByteArray& place) {
  QDataStream in(place);
  in.setVersion(QDataStream::Qt_6_4);
  PathReader paths(in, false);
  const QString path = paths.read();
  if (in.status() != QDataStream::Ok || path.isEmpty() || !paths.outside().isEmpty()) return std::nullopt;
  return path;
}

bool Waiting() { return QFile::exists(journalPath()); }

void WritePending() {
  const std::optional<QByteArray> bytes = journalBytes();
  if (!bytes) return;
  const std::optional<Journal> journal = decode(*bytes);
  if (journal && journal->outside.isEmpty() && !neverCommitted(*journal)) {
    QString writing;
    writeAgain(*journal, writing);
  }
}

std::optional<Pending> FinishPending(const BulkWrite::LogWriter& writeLog,
                                     const std::function<void(const Pending&)>& tell,
                                     const BulkWrite::LogPlaces& places) {
  const std::optional<QByteArray> bytes = journalBytes();
  if (!bytes) return std::nullopt;
  // A start ended while telling the outcome tells it again.
  const std::optional<Pending> note = noteIn(*bytes);
  const Pending pending = note ? *note : settle(*bytes, writeLog, places);
  // A journal that could not be kept aside stays for the next start.
  const bool stays = (pending.damaged || !pending.failure.isEmpty()) && pending.keptAside.isEmpty();
  if (!note && !stays && !writeNote(pending)) removeJournal();
  if (tell) tell(pending);
  if (!stays) removeJournal();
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
  if (!pending.failure.isEmpty())
    return cut + u"La operación no se pudo completar al iniciar ("_s + pending.failure + u"). "_s + keptAsideText(pending);
  if (pending.finished) return cut + u"La operación se completó al iniciar: todos sus cambios quedaron guardados."_s;
  return cut + u"La operación no llegó a guardarse y se deshizo: los datos quedaron como estaban antes. Puede "
               u"realizarla nuevamente."_s;
}

std::function<void(const char*, const QString&)>& StepHook() {
  static std::function<void(const char*, const QString&)> hook;
  return hook;
}

}  // namespace BulkJournal
