#pragma once
#include <QRect>
#include <QString>

class FlexGrid;
class QFrame;
class QLabel;
class QWidget;

// The pieces the two network reports share: the report's icon on its rounded plate, the
// progress panel that names the file being opened, and the grids' font and widths.
namespace ReportWindow {

// The plate at `plateTwips` and the icon at `iconTwips`; returns the icon.
QLabel* Icon(QWidget* window, QFrame*& plate, const QRect& plateTwips, const QRect& iconTwips);
// The hidden panel "SSP".
QLabel* ProgressPanel(QWidget* window);
// Shows "Abriendo " + path on the panel at once.
void ShowOpening(QLabel* panel, const QString& path);
// Station columns 1 to the last of `grid`: `width` twips, aligned right.
void StationColumns(FlexGrid* grid, int labelWidth, int width);

}  // namespace ReportWindow
