#pragma once
#include <QRect>
#include <QString>

class FlexGrid;
class QFrame;
class QLabel;
class QPushButton;
class QTableView;
class QWidget;

// The pieces the report windows share: the report's icon on its rounded plate, the
// progress panel that names the file being opened, the grids' widths, wrapped captions.
namespace ReportWindow {

// The plate at `plateTwips` and the icon at `iconTwips`; returns the icon.
QLabel* Icon(QWidget* window, QFrame*& plate, const QRect& plateTwips, const QRect& iconTwips);
// The hidden panel "SSP".
QLabel* ProgressPanel(QWidget* window);
// Shows "Abriendo " + path on the panel at once.
void ShowOpening(QLabel* panel, const QString& path);
// The button's caption on as many lines as it takes, as the button's design has it.
void WrapCaption(QPushButton* button, const QString& caption);
// Station columns 1 to the last of `grid`: `width` twips, aligned right.
void StationColumns(FlexGrid* grid, int labelWidth, int width);
// The newest documents in view, `rowsInView` of them at the most, and the newest (the last
// row) current; false when the grid has no row below its heading.
bool SelectNewest(QTableView* grid, int rowsInView);

}  // namespace ReportWindow
