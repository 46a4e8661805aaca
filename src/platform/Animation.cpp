/*
 * Plays a video in a label by turning each decoded frame into the label's pixmap. No audio output
 * is attached, so the clip is silent.
 */
#include "platform/Animation.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include "platform/PathMapper.h"

Animation::Animation(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
}

bool Animation::Open(const QString& platformPath) {
  const QFileInfo file(PathMapper::ToLocal(platformPath));
  if (!file.isFile()) return false;
  // The player and sink are made once and reused, so another Open changes only the source and does
  // not connect the frames twice.
  if (!player_) {
    player_ = new QMediaPlayer(this);
    auto* sink = new QVideoSink(this);
    player_->setVideoSink(sink);
    player_->setLoops(QMediaPlayer::Infinite);
    connect(sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
      setPixmap(QPixmap::fromImage(frame.toImage()).scaled(size(), Qt::KeepAspectRatio));
    });
  }
  player_->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
  player_->play();
  return true;
}
