#pragma once
#include <QImage>

class QTableWidget;

// The picture of a whole grid at its own cell sizes, whatever part of it is in view:
// each cell's background, text (its font, colour and alignment) and merged cells, with
// grid lines `lineWidth` pixels wide. As wide as the grid's columns together and as high
// as its rows together.
namespace GridPicture {

QImage Render(const QTableWidget& grid, int lineWidth);
// The blank kept between a cell's grid line and its text, on either side.
int TextMargin(int lineWidth);

}  // namespace GridPicture
