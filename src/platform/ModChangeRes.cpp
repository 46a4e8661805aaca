#include "platform/ModChangeRes.h"

#include <QGuiApplication>
#include <QScreen>

namespace ModChangeRes {
namespace {

std::function<QList<QSize>()> g_modes;
std::function<void(const QSize&)> g_switcher;

QList<QSize> displayModes() {
  if (g_modes) return g_modes();
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? QList<QSize>{screen->size()} : QList<QSize>{};
}

}  // namespace

bool ChangeResolution(int16_t width, int16_t height) {
  const QSize wanted(width, height);
  if (!displayModes().contains(wanted)) return false;
  if (g_switcher) g_switcher(wanted);
  return true;
}

void SetDisplay(std::function<QList<QSize>()> modes, std::function<void(const QSize&)> switcher) {
  g_modes = std::move(modes);
  g_switcher = std::move(switcher);
}

}  // namespace ModChangeRes
