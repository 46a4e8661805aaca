#pragma once
#include <QFont>
#include <QString>

// The Windows fonts the windows and printouts name, resolved to fonts installed here.
namespace Fonts {

// The family that stands for `name`: the metric-compatible Liberation fonts for Arial,
// MS Sans Serif, Times New Roman and Courier New (so that texts keep their widths), the
// monospaced Liberation Mono for the fixed-width screen font Fixedsys, any other name as
// it is, for fontconfig to resolve.
QString Family(const QString& name);

// A screen font of that name, `points` large.
QFont Font(const QString& name, double points, bool bold = false);

}  // namespace Fonts
