#pragma once
#include <QAbstractTableModel>
#include <QString>
#include <array>

// The receipt `Factura` as the sale holds it, apart from the grid that shows it: row 0 the
// headings, rows 1 to 99 the lines, columns 0 to 11; every cell is text. Reading a cell
// outside the receipt, or one never written, gives the empty text; writing one outside it
// writes nothing.
//
// As a table model its rows are the lines (line 1 is the model's row 0) and its
// horizontal headings row 0, so that a view keeps the headings in sight. Each cell that
// changes is told alone, so a view repaints only that cell.
class ReceiptModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kRows = 100;  // row 0 included
  static constexpr int kColumns = 12;
  // A receipt holds at most 98 lines: the last row is never filled by a sale.
  static constexpr int kMaxLines = 98;

  explicit ReceiptModel(QObject* parent = nullptr);

  // The heading layout: one field per column from column 0, separated by "|". A field's
  // first character "<" aligns the column left, "^" centres it, ">" aligns it right (no
  // mark: left); the rest is the heading, whose length, trailing blanks included, gives the
  // column's width (for a column of figures, right-aligned or centred, as many digits).
  // Columns the layout leaves out are out of view. The cells keep their texts.
  void SetFormatString(const QString& format);
  // Empties every cell, headings included; then lays the headings out as SetFormatString.
  void ClearAndFormat(const QString& format);

  QString TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, const QString& text);

  // The layout of a column, as the last SetFormatString gave it.
  bool LaidOut(int col) const;
  Qt::Alignment ColumnAlignment(int col) const;
  // Whether the column holds figures (amounts, quantities, codes, times: right-aligned or
  // centred) rather than text (left-aligned).
  bool HoldsFigures(int col) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 signals:
  // The headings were laid out again: the columns' widths and visibility follow.
  void FormatSet();

 private:
  static bool inside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kColumns; }
  QString& cell(int row, int col) { return cells_[size_t(row * kColumns + col)]; }
  const QString& cell(int row, int col) const { return cells_[size_t(row * kColumns + col)]; }
  void layOutHeadings(const QString& format);

  std::array<QString, size_t(kRows* kColumns)> cells_;
  std::array<Qt::Alignment, kColumns> alignments_;
  std::array<bool, kColumns> laidOut_{};
};
