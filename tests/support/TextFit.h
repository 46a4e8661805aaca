#pragma once
#include <QStringList>

class QWidget;

// The captions and values of a window that its design size cuts: every label, button and
// check box shown in `window` whose one-line text is wider (or its lines taller) than the
// room its control gives it, as "name: text (needs w x h, has w x h)".
QStringList CutTexts(const QWidget& window);
