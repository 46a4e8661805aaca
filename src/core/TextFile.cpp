#include "core/TextFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "core/Ansi.h"
#include "core/RecordFile.h"
#include "core/VbError.h"
#include "platform/PathMapper.h"

namespace TextFile {
namespace {

qsizetype lineEnd(const QByteArray& bytes, qsizetype from) {
  const auto end = std::find_if(bytes.cbegin() + from, bytes.cend(), [](char c) { return c == '\r' || c == '\n'; });
  return end - bytes.cbegin();
}

// Numbers as the platform writes them: `digits` significant digits, an upper-case
// exponent, and no zero before the decimal point.
QString numberField(double value, int digits) {
  QString text = QString::number(value, 'g', digits).toUpper();
  if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
  else if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
  return text;
}

// The date part is left out on the platform's day zero, the time part at midnight.
QString dateField(const QDateTime& value) {
  QStringList parts;
  if (value.date() != QDate(1899, 12, 30)) parts << value.date().toString(QStringLiteral("yyyy-MM-dd"));
  if (value.time() != QTime(0, 0) || parts.isEmpty()) parts << value.time().toString(QStringLiteral("hh:mm:ss"));
  return QLatin1Char('#') + parts.join(QLatin1Char(' ')) + QLatin1Char('#');
}

QString writeField(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::UnknownType:
      return {};
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      return value.toString();
    case QMetaType::Float:
      return numberField(value.toFloat(), 7);
    case QMetaType::Double:
      return numberField(value.toDouble(), 15);
    case QMetaType::QDate:
      return dateField(value.toDate().startOfDay());
    case QMetaType::QTime:
      return dateField(QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::QDateTime:
      return dateField(value.toDateTime());
    default:
      return QLatin1Char('"') + value.toString() + QLatin1Char('"');
  }
}

// The file a replacement is written over, and its state before: a symbolic link's final
// target, so that the link stays and the file it points at takes the new text.
struct ReplacedFile {
  QByteArray path;
  bool exists = false;
  struct stat status {};
};

ReplacedFile replacedFile(const QString& localPath) {
  ReplacedFile file{QFile::encodeName(localPath)};
  if (::lstat(file.path.constData(), &file.status) != 0) return file;
  if (S_ISLNK(file.status.st_mode)) {
    QFileInfo link(localPath);
    for (int depth = 0; depth < 128 && link.isSymLink(); ++depth) link.setFile(link.symLinkTarget());
    if (!link.isSymLink()) file.path = QFile::encodeName(link.filePath());
    file.exists = ::stat(file.path.constData(), &file.status) == 0;
    return file;
  }
  file.exists = true;
  return file;
}

// The file a replacement goes to: the path as spelled when it names a file that exists
// (the folder's names need no look then), else the one that ToLocal matches.
std::pair<QString, ReplacedFile> fileToReplace(const QString& platformPath) {
  QString localPath = PathMapper::Spelled(platformPath);
  ReplacedFile file = replacedFile(localPath);
  if (file.exists) return {localPath, file};
  localPath = PathMapper::ToLocal(platformPath);
  return {localPath, replacedFile(localPath)};
}

// Whether the station may write the file, as access(W_OK) answers, without asking the
// system when the status shows it already: the owner may write it, or the user is root.
bool mayWrite(const ReplacedFile& file) {
  static const uid_t user = ::getuid();
  if (user == 0 || (file.status.st_uid == user && (file.status.st_mode & S_IWUSR))) return true;
  return ::access(file.path.constData(), W_OK) == 0;
}

// The process's file-creation mask as the system reports it, read once (nothing in the
// program changes it); -1 when the system does not tell.
int creationMask() {
  static const int mask = [] {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (!line.startsWith("Umask:")) continue;
      bool read = false;
      const int value = line.mid(6).trimmed().toInt(&read, 8);
      return read ? value : -1;
    }
    return -1;
  }();
  return mask;
}

// Whether a file made with these permissions gets them all, so that none need setting after.
bool madeWithAll(mode_t permissions) {
  const int mask = creationMask();
  return mask >= 0 && (permissions & ~mode_t(0777)) == 0 && (permissions & mode_t(mask)) == 0;
}

// A new file beside `target` under a name of its own ("<name>.~XXXXXX": the tilde marks it
// as ours, so a start can tell what a cut left from any file a person named), with its
// descriptor; -1 when none can be made.
constexpr int kTemporaryLetters = 6;
std::pair<QByteArray, int> createBeside(const QByteArray& target, mode_t mode) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr quint64 kCount = sizeof kLetters - 1;
  QByteArray name = target + ".~" + QByteArray(kTemporaryLetters, 'X');
  for (int attempt = 0; attempt < 100; ++attempt) {
    quint64 random = QRandomGenerator::global()->generate64();
    for (qsizetype i = name.size() - kTemporaryLetters; i < name.size(); ++i, random /= kCount)
      name[i] = kLetters[random % kCount];
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return {name, fd};
  }
  return {name, -1};
}

// Whether `fileName` is a temporary name that createBeside makes.
bool isTemporaryName(const QString& fileName) {
  static const QRegularExpression pattern(QStringLiteral("^.+\\.~[A-Za-z0-9]{%1}$").arg(kTemporaryLetters));
  return pattern.match(fileName).hasMatch();
}

// Writes every byte; the error number of a write that failed, 0 when all went.
int writeAll(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    done += n;
  }
  return 0;
}

}  // namespace

QStringList LinesOf(const QByteArray& bytes) {
  QStringList lines;
  for (qsizetype start = 0; start < bytes.size();) {
    const qsizetype end = lineEnd(bytes, start);
    lines << Ansi::decode(bytes.mid(start, end - start));
    const bool crLf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
  }
  return lines;
}

QString FirstLineOf(const QByteArray& bytes) { return Ansi::decode(bytes.left(lineEnd(bytes, 0))); }

QStringList ReadLines(const QString& platformPath) { return LinesOf(ReadAll(platformPath)); }

QString ReadFirstLine(const QString& platformPath) { return FirstLineOf(ReadAll(platformPath)); }

QByteArray ReadAll(const QString& platformPath) {
  QFile file(PathMapper::ToLocal(platformPath));
  if (!file.open(QIODevice::ReadOnly)) RaiseOpenError(file.fileName(), true);
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) RaiseError(57);
  return bytes;
}

// The steps of a replacement made by hand: no look at the file beyond one status (and a
// write check) before, no seek, no status after, as the sale replaces its recovery file
// after every line.
void WriteFileAtomically(const QString& platformPath, const QByteArray& bytes) {
  const auto [localPath, target] = fileToReplace(platformPath);
  const QByteArray& path = target.path;
  // A file the station may not write, or a folder, is not replaced.
  if (target.exists && (S_ISDIR(target.status.st_mode) || !mayWrite(target)))
    RaiseOpenError(localPath, false);
  // Nobody else may read the new text before it has the old file's permissions: it is made
  // with them when they all come through the creation mask, else private and given them after.
  const mode_t permissions = target.status.st_mode & 07777;
  const bool madeWithOld = target.exists && madeWithAll(permissions);
  const auto [name, fd] = createBeside(path, !target.exists ? 0666 : madeWithOld ? permissions : 0600);
  if (fd < 0) RaiseOpenError(localPath, false);
  if (target.exists && !madeWithOld) ::fchmod(fd, permissions);
  // The new text whole and on the disk before it takes the old one's place; a flush the
  // file system cannot do is no failure, one that fails is.
  int failure = writeAll(fd, bytes);
  if (!failure && ::fdatasync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) failure = errno;
  if (::close(fd) != 0 && !failure && errno != EINTR) failure = errno;
  if (!failure && ::rename(name.constData(), path.constData()) == 0) return;
  const bool renameFailed = !failure;
  ::unlink(name.constData());
  if (renameFailed) RaiseError(75);
  RaiseWriteError(localPath, failure);
}

void WriteTextAtomically(const QString& platformPath, const QString& text) {
  WriteFileAtomically(platformPath, Ansi::encode(text));
}

void RemoveCutReplacements(const QString& localFolder) {
  const QDir folder(localFolder);
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
    if (isTemporaryName(name)) QFile::remove(folder.filePath(name));
}

TextWriter::TextWriter(const QString& platformPath, Mode mode) : file_(PathMapper::ToLocal(platformPath)) {
  const auto how = mode == Output ? QIODevice::Truncate : QIODevice::Append;
  if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered | how)) RaiseOpenError(file_.fileName(), false);
}

void TextWriter::Print(const QString& text) { put(text + QLatin1String("\r\n")); }

void TextWriter::PrintNoNewline(const QString& text) { put(text); }

void TextWriter::Write(const QVariantList& values) {
  QStringList fields;
  for (const QVariant& value : values) fields << writeField(value);
  Print(fields.join(QLatin1Char(',')));
}

void TextWriter::Flush() {
  if (::fdatasync(file_.handle()) != 0 && errno != EINVAL && errno != ENOTSUP) RaiseWriteError(file_.fileName(), errno);
}

// A statement the disk has no room for is not left half on the file: what it put down goes.
void TextWriter::put(const QString& text) {
  const QByteArray bytes = Ansi::encode(text);
  const off_t before = ::lseek(file_.handle(), 0, SEEK_END);
  const int failure = writeAll(file_.handle(), bytes);
  if (failure == 0) return;
  if (before >= 0) ::ftruncate(file_.handle(), before);
  RaiseWriteError(file_.fileName(), failure);
}

}  // namespace TextFile
