#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/stat.h>

#include "platform/VbError.h"

namespace SettingsStore {
namespace {

struct Section {
  QString name;
  Pairs pairs;
};

QString configHome() {
  const QByteArray env = qgetenv("XDG_CONFIG_HOME");
  return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : QString::fromLocal8Bit(env);
}

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<Section> sectionsOf(const QByteArray& bytes) {
  QList<Section> sections;
  const QString text = QString::fromUtf8(bytes);
  for (QString line : text.split(QLatin1Char('\n'))) {
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      sections.append({line.mid(1, line.size() - 2), {}});
      continue;
    }
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq <= 0 || sections.isEmpty()) continue;  // blank lines, comments, stray text
    sections.last().pairs.append({line.left(eq), line.mid(eq + 1)});
  }
  return sections;
}

// The file as last parsed, known by its path and what stat says of it: a rewrite through a
// renamed temporary file changes the inode, an edit in place the time or the size, so a
// value written by another program is still seen at once. A file changed within the last
// seconds is read again all the same: the file system's clock is coarse, and an edit of
// the same size in the same tick would look unchanged.
struct ParsedFile {
  QString path;
  struct timespec modified {};
  off_t size = -1;
  ino_t inode = 0;
  bool settled = false;
  QList<Section> sections;
};

ParsedFile& parsed() {
  static ParsedFile file;
  return file;
}

bool sameFile(const ParsedFile& file, const QString& path, const struct stat& info) {
  return file.settled && file.path == path && file.inode == info.st_ino && file.size == info.st_size &&
         file.modified.tv_sec == info.st_mtim.tv_sec && file.modified.tv_nsec == info.st_mtim.tv_nsec;
}

void remember(const QString& path, const struct stat& info, QList<Section> sections) {
  const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  const bool settled = now - info.st_mtim.tv_sec >= 2;
  parsed() = {path, info.st_mtim, info.st_size, info.st_ino, settled, std::move(sections)};
}

enum class Purpose { Reading, Rewriting };

// The file's sections. A file that exists but cannot be read is no settings for a
// reader; a rewrite of it is refused, as writing only the new key would lose the rest.
QList<Section> readFile(Purpose purpose = Purpose::Reading) {
  const QString path = FilePath();
  struct stat info {};
  if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
  if (sameFile(parsed(), path, info)) return parsed().sections;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (purpose == Purpose::Rewriting) throw VbError(75);
    return {};
  }
  QList<Section> sections = sectionsOf(file.readAll());
  remember(path, info, sections);
  return sections;
}

// Writes `bytes` over `path` through a temporary file renamed over it.
bool writeWhole(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// Text as this store and a text editor write it: UTF-8, no control character but the
// line ends and tabs.
bool isText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) return false;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != u'\n' && u != u'\r' && u != u'\t') || u == 0x7F) return false;
  }
  return true;
}

void writeFile(const QList<Section>& sections) {
  QDir().mkpath(QFileInfo(FilePath()).absolutePath());
  QString text;
  for (const auto& section : sections) {
    text += QLatin1Char('[') + section.name + QStringLiteral("]\n");
    for (const auto& [key, value] : section.pairs) text += key + QLatin1Char('=') + value + QLatin1Char('\n');
  }
  // Unbuffered, so that a write the disk takes only in part is seen as such: the store then
  // keeps its last file whole and the full disk is told, naming the file.
  QSaveFile file(FilePath());
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw VbError(75);
  const QByteArray bytes = text.toUtf8();
  const bool whole = file.write(bytes) == bytes.size();
  const bool full = file.error() == QFileDevice::ResourceError || (!whole && errno == ENOSPC);
  if (!whole) file.cancelWriting();
  if (!whole || !file.commit()) {
    if (full || file.error() == QFileDevice::ResourceError) throw DiskFull(FilePath());
    throw VbError(75);
  }
  struct stat info {};
  if (::stat(QFile::encodeName(FilePath()).constData(), &info) == 0) remember(FilePath(), info, sections);
}

Section* findSection(QList<Section>& sections, const QString& name) {
  for (auto& s : sections)
    if (s.name.compare(name, Qt::CaseInsensitive) == 0) return &s;
  return nullptr;
}

// A value lives on one line of the file: line breaks inside it become blanks.
QString oneLine(QString value) {
  value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  value.replace(QLatin1Char('\r'), QLatin1Char(' '));
  value.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return value;
}

}  // namespace

QString FilePath() { return configHome() + QStringLiteral("/Vendal/Vendal.ini"); }

QString CopyPath() { return FilePath() + QStringLiteral(".bak"); }

FileState Inspect(const QString& path) {
  QFile file(path);
  if (!file.exists()) return FileState::Missing;
  if (!file.open(QIODevice::ReadOnly)) return FileState::Damaged;
  const QByteArray bytes = file.readAll();
  if (bytes.isEmpty() || !bytes.endsWith('\n') || !isText(bytes)) return FileState::Damaged;
  auto sections = sectionsOf(bytes);
  return findSection(sections, QStringLiteral("Main")) ? FileState::Sound : FileState::Damaged;
}

bool KeepCopy() { return Inspect(FilePath()) == FileState::Sound && writeWhole(CopyPath(), bytesOf(FilePath())); }

bool RestoreCopy() { return Inspect(CopyPath()) == FileState::Sound && writeWhole(FilePath(), bytesOf(CopyPath())); }

std::optional<QString> CopyValue(const QString& key) {
  auto sections = sectionsOf(bytesOf(CopyPath()));
  const Section* s = findSection(sections, QStringLiteral("Main"));
  if (!s) return std::nullopt;
  for (const auto& [k, v] : s->pairs)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
  return std::nullopt;
}

std::optional<QString> Get(const QString& section, const QString& key) {
  auto sections = readFile();
  const Section* s = findSection(sections, section);
  if (!s) return std::nullopt;
  for (const auto& [k, v] : s->pairs)
    if (k.compare(key, Qt::CaseInsensitive) == 0) return v;
  return std::nullopt;
}

void Set(const QString& section, const QString& key, const QString& value) { SetMany(section, {{key, value}}); }

void SetMany(const QString& section, const Pairs& pairs) {
  auto sections = readFile(Purpose::Rewriting);
  Section* s = findSection(sections, section);
  if (!s) {
    sections.append({section, {}});
    s = &sections.last();
  }
  // Values saved again as they stand (a flag set at every sale) leave the file as it is:
  // rewriting it would change nothing but cost a flush to the disk.
  bool changed = false;
  for (const auto& [key, value] : pairs) {
    const QString cleanKey = oneLine(key).remove(QLatin1Char('='));
    const QString line = oneLine(value);
    const auto found = std::find_if(s->pairs.begin(), s->pairs.end(),
                                    [&](const auto& p) { return p.first.compare(cleanKey, Qt::CaseInsensitive) == 0; });
    if (found == s->pairs.end()) s->pairs.append({cleanKey, line});
    else if (found->second != line) found->second = line;
    else continue;
    changed = true;
  }
  if (changed) writeFile(sections);
}

void Remove(const QString& section, const QString& key) {
  auto sections = readFile(Purpose::Rewriting);
  Section* s = findSection(sections, section);
  if (!s) return;
  const auto before = s->pairs.size();
  s->pairs.removeIf([&](const auto& p) { return p.first.compare(key, Qt::CaseInsensitive) == 0; });
  if (s->pairs.size() != before) writeFile(sections);
}

Pairs All(const QString& section) {
  auto sections = readFile();
  const Section* s = findSection(sections, section);
  return s ? s->pairs : Pairs{};
}

}  // namespace SettingsStore
