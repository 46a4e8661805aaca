/*
 * Mounts a tmpfs of a set size over a folder through the system's mount program, so that a test
 * can meet a full or read-only disk. The mount hides what the folder held until it is taken off
 * again, so existing files have to be carried over by hand.
 */
#include "support/SmallDisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QFile>
#include <QProcess>
#include <sys/statvfs.h>

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : folder_(folder) {
  QDir().mkpath(folder);
  mounted_ = QProcess::execute(QStringLiteral("mount"),
                               {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), folder}) == 0;
}

SmallDisk::~SmallDisk() {
  // The lazy unmount (-l) detaches the folder even while a file on it is still open.
  if (mounted_) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
}

bool SmallDisk::makeReadOnly() const {
  return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder_}) == 0;
}

bool SmallDisk::leaveFree(qint64 bytes) const {
  struct statvfs room {};
  if (::statvfs(QFile::encodeName(folder_).constData(), &room) != 0) return false;
  // With 60 blocks of 4096 bytes free (245760) and 8192 to leave, the filler is 237568 bytes.
  const qint64 filler = qint64(room.f_bavail) * qint64(room.f_bsize) - bytes;
  QFile file(folder_ + QStringLiteral("/relleno"));
  return filler >= 0 && file.open(QIODevice::WriteOnly) && file.write(QByteArray(filler, 'x')) == filler &&
         file.flush();
}

void SmallDisk::fill() const {
  QFile filler(folder_ + QStringLiteral("/relleno"));
  if (!filler.open(QIODevice::WriteOnly)) return;
  const QByteArray block(4096, 'x');
  // The flush hands the buffered block to the disk, where a lack of room shows.
  while (filler.write(block) == block.size() && filler.flush()) {
  }
}

std::unique_ptr<SmallDisk> MoveOntoSmallDisk(const QString& folder, qint64 bytes) {
  // Read into memory before the mount, which puts the files out of reach.
  QMap<QString, QByteArray> files;
  for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) files.insert(QDir(folder).relativeFilePath(path), file.readAll());
  }
  auto disk = std::make_unique<SmallDisk>(folder, bytes);
  if (!disk->mounted()) return disk;
  for (auto file = files.constBegin(); file != files.constEnd(); ++file) {
    const QString path = folder + QLatin1Char('/') + file.key();
    QDir().mkpath(QFileInfo(path).path());
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) out.write(file.value());
  }
  return disk;
}
