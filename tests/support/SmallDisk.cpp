#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QProcess>

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : folder_(folder) {
  QDir().mkpath(folder);
  mounted_ = QProcess::execute(QStringLiteral("mount"),
                               {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                QStringLiteral("size=%1").arg(bytes), QStringLiteral("tmpfs"), folder}) == 0;
}

SmallDisk::~SmallDisk() {
  if (mounted_) QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
}

bool SmallDisk::makeReadOnly() const {
  return QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), folder_}) == 0;
}

void SmallDisk::fill() const {
  QFile filler(folder_ + QStringLiteral("/relleno"));
  if (!filler.open(QIODevice::WriteOnly)) return;
  const QByteArray block(4096, 'x');
  while (filler.write(block) == block.size() && filler.flush()) {
  }
}
