#include "platform/PathMapper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <dirent.h>

#include <cstring>

#include <optional>

namespace PathMapper {
namespace {

QHash<QChar, QString> g_driveRoots;
QString g_sharesRoot;

QString driveRoot(QChar drive) {
  const QChar letter = drive.toLower();
  if (auto it = g_driveRoots.constFind(letter); it != g_driveRoots.constEnd()) return *it;
  const QByteArray env = qgetenv(QStringLiteral("VENDAL_DRIVE_%1").arg(letter.toUpper()).toLatin1());
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QDir::homePath() + QStringLiteral("/.local/share/Vendal/drives/") + letter;
}

QString sharesRoot() {
  if (!g_sharesRoot.isEmpty()) return g_sharesRoot;
  const QByteArray env = qgetenv("VENDAL_SHARES");
  return env.isEmpty() ? QStringLiteral("/mnt/vendal") : QString::fromLocal8Bit(env);
}

// "\\STATION\Vendal\rest" -> "<shares>/STATION/rest"; the share name itself is dropped.
QString mapShare(const QString& path) {
  const QStringList parts = path.mid(2).split(QLatin1Char('\\'));
  QStringList out{sharesRoot(), parts.value(0)};
  out += parts.mid(2);
  return out.join(QLatin1Char('/'));
}

bool isAscii(const char* name) {
  for (; *name; ++name)
    if (static_cast<unsigned char>(*name) >= 0x80) return false;
  return true;
}

// The entry of `dir` whose name is `name` in another case. The folder's names are read
// without a look at each entry (a missing file is asked for at every close), and a name of
// plain ASCII, as the till's own files are, is compared as bytes with one of plain ASCII,
// without making a text of each; when several match, the first in the folder's listing by
// name is taken.
std::optional<QString> entryNamed(const QDir& dir, const QString& name) {
  const QByteArray wanted = QFile::encodeName(name);
  const bool wantedAscii = isAscii(wanted.constData());
  QStringList matches;
  if (DIR* folder = ::opendir(QFile::encodeName(dir.path()).constData())) {
    while (const dirent* entry = ::readdir(folder)) {
      const char* raw = entry->d_name;
      if (std::strcmp(raw, ".") == 0 || std::strcmp(raw, "..") == 0) continue;
      if (isAscii(raw)) {
        if (wantedAscii ? qstricmp(raw, wanted.constData()) == 0
                        : QString::fromLatin1(raw).compare(name, Qt::CaseInsensitive) == 0)
          matches.append(QString::fromLatin1(raw));
        continue;
      }
      const QString entryName = QFile::decodeName(raw);
      if (entryName.compare(name, Qt::CaseInsensitive) == 0) matches.append(entryName);
    }
    ::closedir(folder);
  }
  if (matches.size() > 1) {
    matches = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    matches.removeIf([&name](const QString& entry) { return entry.compare(name, Qt::CaseInsensitive) != 0; });
  }
  if (matches.isEmpty()) return std::nullopt;
  return matches.first();
}

// Walks the path from its root, replacing each missing component by an existing
// entry of the same name in another case, when there is one.
QString matchCase(const QString& path) {
  if (QFileInfo::exists(path)) return path;
  // A name missing from a folder that exists as spelled (a file still to be made, a journal
  // looked for at each close) is the only part to match: its folders are the path's own.
  const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
  if (cut > 0 && cut < path.size() - 1 && QFileInfo(path.left(cut)).isDir()) {
    const QDir dir(path.left(cut));
    const std::optional<QString> entry = entryNamed(dir, path.mid(cut + 1));
    return entry ? dir.filePath(*entry) : path;
  }
  const bool absolute = path.startsWith(QLatin1Char('/'));
  const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  QString current = absolute ? QStringLiteral("/") : QString();
  bool matching = true;
  for (const QString& part : parts) {
    QString next = current.isEmpty() || current.endsWith(QLatin1Char('/')) ? current + part
                                                                            : current + QLatin1Char('/') + part;
    if (matching && !QFileInfo::exists(next)) {
      const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
      const std::optional<QString> entry = entryNamed(dir, part);
      matching = entry.has_value();
      if (matching) next = dir.filePath(*entry);
    }
    current = next;
  }
  if (path.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/'))) current += QLatin1Char('/');
  return current;
}

}  // namespace

PathParts Split(const QString& path) {
  qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  if (cut < 0 && path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter()) cut = 1;
  return {path.left(cut + 1), path.mid(cut + 1)};
}

QString Spelled(const QString& platformPath) {
  QString path;
  if (platformPath.startsWith(QLatin1String("\\\\"))) {
    path = mapShare(platformPath);
  } else if (platformPath.size() >= 2 && platformPath[1] == QLatin1Char(':') && platformPath[0].isLetter()) {
    path = driveRoot(platformPath[0]) + QLatin1Char('/') + platformPath.mid(2);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  } else {
    path = platformPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  }
  while (path.contains(QLatin1String("//"))) path.replace(QLatin1String("//"), QLatin1String("/"));
  return path;
}

QString ToLocal(const QString& platformPath) { return matchCase(Spelled(platformPath)); }

void SetDriveRoot(QChar drive, const QString& root) { g_driveRoots.insert(drive.toLower(), root); }
QString SharesRoot() { return sharesRoot(); }

void SetSharesRoot(const QString& root) { g_sharesRoot = root; }
void ResetRoots() {
  g_driveRoots.clear();
  g_sharesRoot.clear();
}

}  // namespace PathMapper
