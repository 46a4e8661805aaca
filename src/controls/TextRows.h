#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <vector>

// The texts of a read-only table of many rows, kept in one block with the end of each
// cell: a view shows tens of thousands of rows through it without an item, a record or a
// string of each cell's own, and the block goes back whole when the table goes. Fill it
// before a view shows it.
class TextRows : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TextRows(int columns, QObject* parent = nullptr);

  // The next cell, row after row: a row is whole after `columns` cells.
  void Add(QStringView text);
  // The text of a cell of a whole row; empty outside the table.
  QStringView Text(int row, int col) const;
  // The headings shown above the columns.
  void SetHeadings(const QStringList& headings);
  void SetAlignment(int col, Qt::Alignment alignment);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const int columns_;
  QString chars_;               // every cell's text, one after the other
  std::vector<uint32_t> ends_;  // where each cell ends in chars_
  QStringList headings_;
  QList<Qt::Alignment> alignments_;
};
