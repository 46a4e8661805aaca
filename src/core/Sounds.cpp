#include "core/Sounds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "core/Module1State.h"
#include "platform/PathMapper.h"
#include "platform/Sound.h"
#include "platform/WindowRegistry.h"

// The resource's initialiser lives outside any namespace, where the library compiled it.
static void initSoundResources() { Q_INIT_RESOURCE(sounds); }

namespace {

constexpr int kKeyBeepGapMs = 40;

// The sales window's key timer, when the sales window is loaded.
QTimer* keyTimer() {
  QWidget* salesWindow = WindowRegistry::Find("FrmMain");
  return salesWindow ? salesWindow->findChild<QTimer*>(QStringLiteral("TmrKey")) : nullptr;
}

// A new installation's copy of the file, when the till ships one of that name.
QString shippedSound(const QString& fileName) {
  initSoundResources();
  const QDir shipped(QStringLiteral(":/sounds"));
  for (const QString& name : shipped.entryList(QDir::Files))
    if (name.compare(fileName, Qt::CaseInsensitive) == 0) return shipped.filePath(name);
  return {};
}

void installShippedSound(const QString& platformPath) {
  const QFileInfo local(PathMapper::ToLocal(platformPath));
  if (local.exists() || !local.dir().exists()) return;
  const QString source = shippedSound(local.fileName());
  if (source.isEmpty() || !QFile::copy(source, local.filePath())) return;
  QFile::setPermissions(local.filePath(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

namespace MODULE1 {

void Play_Sound(int16_t n) {
  if (M1.SoundsOff) return;
  if (n < 0 || n >= static_cast<int>(M1.SoundFiles.size())) return;
  if (n == 0) {
    QTimer* timer = keyTimer();
    if (timer) timer->start(kKeyBeepGapMs);
    if (!M1.BeepPending) return;
    M1.BeepPending = false;
  }
  if (n == 2 && M1.MuteSound2) return;
  const QString path = M1.DataPath + M1.SoundFiles[n];
  if (!M1.SoundFiles[n].isEmpty()) installShippedSound(path);
  Sound::PlayFile(path);
}

}  // namespace MODULE1
