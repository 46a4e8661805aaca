#pragma once
#include <QColor>
#include <cstdint>

// Colours as the settings and the window designs store them: 0x00BBGGRR (blue in the
// high byte), or a system colour 0x800000nn naming an element of the desktop's scheme.
namespace Vb {

QColor ColorFromVb(uint32_t value);

}  // namespace Vb
