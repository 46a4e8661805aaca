#include "platform/ScanRefusal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
std::function<void()> g_refusedKeySound;
}  // namespace

ScanRefusal::ScanRefusal(QWidget* window) : window_(window) { qApp->installEventFilter(this); }

void ScanRefusal::SetSound(std::function<void()> play) { g_refusedKeySound = std::move(play); }

void ScanRefusal::Refuse() {
  if (g_refusedKeySound) g_refusedKeySound();
}

bool ScanRefusal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* target = qobject_cast<QWidget*>(watched);
  if (!target || target->window() != window_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  const bool digit = !key->text().isEmpty() && key->text()[0].isDigit();
  if (!digit && !(enter && scanning_)) {
    scanning_ = false;
    return false;
  }
  scanning_ = !enter;
  Refuse();
  return true;
}
