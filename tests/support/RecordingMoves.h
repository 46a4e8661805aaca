#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/WindowMove.h"

// Keeps, in order, every window the till asks the window manager to move with the mouse
// while it lives, instead of moving it.
class RecordingMoves {
 public:
  RecordingMoves() {
    WindowMove::SetMover([this](QWidget& window) { moved_.append(&window); });
  }
  ~RecordingMoves() { WindowMove::SetMover(nullptr); }
  RecordingMoves(const RecordingMoves&) = delete;
  RecordingMoves& operator=(const RecordingMoves&) = delete;

  const QList<QPointer<QWidget>>& moved() const { return moved_; }

 private:
  QList<QPointer<QWidget>> moved_;
};
