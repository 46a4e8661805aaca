#include "platform/ModChangeRes.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
// Qt's own high-DPI scaling, by screen: the public interface fixes it at start only.
#include <private/qhighdpiscaling_p.h>

namespace ModChangeRes {
namespace {

std::function<QSize()> g_screen;
std::function<void(const QSize&, double)> g_scaler;
double g_factor = 1;

// The screen's own pixels, whatever factor Qt applies to it now.
QSize devicePixels() {
  if (g_screen) return g_screen();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? (QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize() : QSize();
}

void scaleScreen(double factor) {
  QScreen* screen = QGuiApplication::primaryScreen();
  // The platform may scale the screen by itself (a high-density display): the factor
  // asked for is on top of what Qt applies for the platform.
  const double platform = screen->devicePixelRatio() / QHighDpiScaling::factor(screen);
  QHighDpiScaling::setScreenFactor(screen, factor / platform);
}

}  // namespace

bool ChangeResolution(int16_t width, int16_t height) {
  const QSize screen = devicePixels();
  if (screen.isEmpty() || width <= 0 || height <= 0) return false;
  const double factor = std::min(double(screen.width()) / width, double(screen.height()) / height);
  g_factor = factor;
  if (g_scaler)
    g_scaler(QSize(width, height), factor);
  else
    scaleScreen(factor);
  return true;
}

double ScaleFactor() { return g_factor; }

void SetDisplay(std::function<QSize()> screen, std::function<void(const QSize&, double)> scaler) {
  g_screen = std::move(screen);
  g_scaler = std::move(scaler);
  g_factor = 1;
}

}  // namespace ModChangeRes
