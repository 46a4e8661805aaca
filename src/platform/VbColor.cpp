#include "platform/VbColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

constexpr uint32_t kSystemColor = 0x80000000u;

// The desktop scheme's elements by their index, as the palette offers them.
QPalette::ColorRole roleOf(uint32_t index) {
  switch (index) {
    case 5: return QPalette::Base;              // window background
    case 7:                                     // menu text
    case 9: return QPalette::WindowText;        // caption text
    case 8: return QPalette::Text;              // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;           // button face
    case 16: return QPalette::Dark;             // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;            // button highlight
    case 21: return QPalette::Shadow;           // 3-D dark shadow
    case 22: return QPalette::Midlight;         // 3-D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Window;           // desktop, menus, captions, frames
  }
}

}  // namespace

namespace Vb {

QColor ColorFromVb(uint32_t value) {
  if (value & kSystemColor) {
    const uint32_t index = value & 0xFFu;
    if (index == 17) return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);  // grey text
    return QGuiApplication::palette().color(roleOf(index));
  }
  return QColor(value & 0xFFu, (value >> 8) & 0xFFu, (value >> 16) & 0xFFu);
}

}  // namespace Vb
