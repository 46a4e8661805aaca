#pragma once
#include <QPixmap>
#include <QString>

// The till's own window backgrounds, kept by the sales window: twelve textures that tile,
// numbered as the frames of its picture store Skins, each the background of one window,
// and the curtain that comes down over the sales window at the exit.
namespace WindowPictures {

constexpr int kFrames = 12;

// The frame of the window named `windowName`; 0 for a window without a picture of its own.
int FrameOf(const QString& windowName);
// Frame 1 to 12; a null picture for any other number.
QPixmap Frame(int number);
QPixmap Curtain();

}  // namespace WindowPictures
