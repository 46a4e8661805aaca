#pragma once
#include <QList>
#include <QStringList>
#include <span>

// The lines of a report exported as text: one line per row, each cell padded to its
// column's width and followed by a space.
namespace ExportColumns {

// Columns before `firstRight` are aligned left, the others right.
QStringList Lines(const QList<QStringList>& rows, std::span<const int> widths, int firstRight);

}  // namespace ExportColumns
