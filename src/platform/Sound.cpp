/*
 * Sends each request to the replacement player when one is set, and otherwise maps the till path
 * to a local file and plays it through a single shared effect.
 */
#include "platform/Sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/PathMapper.h"

namespace Sound {
namespace {

std::function<void(const QString&)> g_player;

// One effect for the whole run, so that a new sound replaces the one playing.
QSoundEffect& effect() {
  // Created at the first sound that gets this far, with the application object as its parent.
  static QSoundEffect* instance = new QSoundEffect(QCoreApplication::instance());
  return *instance;
}

void playOnSpeakers(const QString& platformPath) {
  const QFileInfo file(PathMapper::ToLocal(platformPath));
  // Checked before the audio output, so a missing file, or a path naming a folder, beeps even
  // where no output device exists.
  if (!file.isFile() || !file.isReadable()) {
    QApplication::beep();
    return;
  }
  if (QMediaDevices::defaultAudioOutput().isNull()) return;
  QSoundEffect& sound = effect();
  sound.stop();
  sound.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  sound.play();
}

}  // namespace

void PlayFile(const QString& platformPath) {
  if (g_player) {
    g_player(platformPath);
    return;
  }
  playOnSpeakers(platformPath);
}

void SetPlayer(std::function<void(const QString&)> player) { g_player = std::move(player); }

}  // namespace Sound
