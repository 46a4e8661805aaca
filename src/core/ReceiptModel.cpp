/*
 * Keeps the receipt as a grid of texts and presents it to Qt views as a table. Row 0 of the grid
 * becomes the horizontal headings and row r becomes model row r - 1, so each signal and lookup has
 * to apply that shift. Setting a format rewrites the headings, alignments and visible columns
 * together, then tells the views.
 */
#include "core/ReceiptModel.h"

namespace {

Qt::Alignment alignmentOf(QChar mark) {
  if (mark == QLatin1Char('>')) return Qt::AlignRight | Qt::AlignVCenter;
  if (mark == QLatin1Char('^')) return Qt::AlignHCenter | Qt::AlignVCenter;
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

ReceiptModel::ReceiptModel(QObject* parent) : QAbstractTableModel(parent) {
  // A default Qt::Alignment has no flag set, and HoldsFigures would then report figures in every
  // column before the first layout.
  alignments_.fill(Qt::AlignLeft | Qt::AlignVCenter);
}

void ReceiptModel::layOutHeadings(const QString& format) {
  // Empty fields are kept, so "<A||>B" leaves column 1 in place with no heading and puts "B" in
  // column 2, right-aligned. Columns 3 to 11 get an empty heading and count as not laid out;
  // fields beyond the twelfth are ignored.
  const QStringList fields = format.split(QLatin1Char('|'));
  const std::array<Qt::Alignment, kColumns> before = alignments_;
  for (int col = 0; col < kColumns; ++col) {
    laidOut_[size_t(col)] = col < fields.size();
    QString heading = laidOut_[size_t(col)] ? fields[col] : QString();
    const QChar mark = heading.isEmpty() ? QChar() : heading[0];
    const bool marked = mark == QLatin1Char('<') || mark == QLatin1Char('^') || mark == QLatin1Char('>');
    if (marked) heading.remove(0, 1);
    alignments_[size_t(col)] = alignmentOf(marked ? mark : QChar());
    cell(0, col) = heading;
  }
  emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
  // The header signal covers only the headings; the cells below need their own when an alignment
  // changed.
  if (alignments_ != before)
    emit dataChanged(index(0, 0), index(kRows - 2, kColumns - 1), {Qt::TextAlignmentRole});
  emit FormatSet();
}

void ReceiptModel::SetFormatString(const QString& format) { layOutHeadings(format); }

void ReceiptModel::ClearAndFormat(const QString& format) {
  // Starts at row 1 because layOutHeadings overwrites all of row 0. A single signal then covers
  // the 99 lines.
  for (int row = 1; row < kRows; ++row)
    for (int col = 0; col < kColumns; ++col) cell(row, col).clear();
  emit dataChanged(index(0, 0), index(kRows - 2, kColumns - 1), {Qt::DisplayRole});
  layOutHeadings(format);
}

QString ReceiptModel::TextMatrix(int row, int col) const { return inside(row, col) ? cell(row, col) : QString(); }

void ReceiptModel::SetTextMatrix(int row, int col, const QString& text) {
  // Writing the same text again sends no signal, so it costs no repaint.
  if (!inside(row, col) || cell(row, col) == text) return;
  cell(row, col) = text;
  if (row == 0) {
    emit headerDataChanged(Qt::Horizontal, col, col);
    return;
  }
  const QModelIndex changed = index(row - 1, col);
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

bool ReceiptModel::LaidOut(int col) const { return col >= 0 && col < kColumns && laidOut_[size_t(col)]; }

Qt::Alignment ReceiptModel::ColumnAlignment(int col) const {
  return col >= 0 && col < kColumns ? alignments_[size_t(col)] : Qt::AlignLeft | Qt::AlignVCenter;
}

// A column outside the receipt counts as left-aligned, so the answer for it is false.
bool ReceiptModel::HoldsFigures(int col) const { return !(ColumnAlignment(col) & Qt::AlignLeft); }

int ReceiptModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kRows - 1; }

int ReceiptModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant ReceiptModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole) return cell(index.row() + 1, index.column());
  if (role == Qt::TextAlignmentRole) return int(ColumnAlignment(index.column()));
  return {};
}

QVariant ReceiptModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
    return cell(0, section);
  // Row headings come from Qt's default, section + 1, which is the receipt's own line number.
  return QAbstractTableModel::headerData(section, orientation, role);
}
