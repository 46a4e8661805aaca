/*
 * Copies the pictures embedded in the program's intro resource into a folder that does not exist
 * yet, and does nothing if the folder is there or cannot be made.
 */
#include "windows/ShippedPictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/PathMapper.h"

// The resource's initialiser lives outside any namespace, where the library compiled it.
static void initIntroResources() { Q_INIT_RESOURCE(intro); }

namespace ShippedPictures {

void Install(const QString& platformFolder) {
  const QString local = PathMapper::ToLocal(platformFolder);
  if (QFileInfo(local).isDir()) return;
  if (!QDir().mkpath(local)) return;
  initIntroResources();
  const QDir shipped(QStringLiteral(":/intro"));
  for (const QString& name : shipped.entryList(QDir::Files)) {
    const QString target = local + QLatin1Char('/') + name;
    // Files copied out of a resource are read-only, so the owner is given write permission.
    if (QFile::copy(shipped.filePath(name), target))
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
}

}  // namespace ShippedPictures
