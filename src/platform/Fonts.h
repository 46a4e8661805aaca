#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

// The Windows fonts the windows and printouts name, resolved to fonts installed here: one
// map for every name, whether a window asks through Font() or builds a QFont by name.
namespace Fonts {

// The family that stands for `name`: the metric-compatible Liberation fonts for Arial,
// MS Sans Serif, Times New Roman and Courier New (so that texts keep their widths), the
// nearest Liberation font for the other Windows names (Tahoma, Arial Black, Fixedsys,
// Terminal, ...), any other name as it is, for fontconfig to resolve.
QString Family(const QString& name);

// A screen font of that name, `points` large.
QFont Font(const QString& name, double points, bool bold = false);

// `font`, or smaller in half points (down to 6), so that the one-line `text` fits `width`
// pixels: a caption that the design's font would cut shows whole.
QFont Fitting(const QFont& font, const QString& text, int width);
// The same for captions that share one line: `texts` side by side, in one font, fit `width`,
// down to `smallest` points.
QFont Fitting(const QFont& font, const QStringList& texts, int width, double smallest = 6);

// Makes Qt resolve every Windows name of the map to its family, wherever a font is made
// by name, and gives the windows the platform's default font (MS Sans Serif 8.25) where
// they name none; once, when the application starts.
void Install();

}  // namespace Fonts
