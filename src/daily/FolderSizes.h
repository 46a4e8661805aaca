#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The disk page of the PC utilities: how much each folder of a chosen folder takes,
// largest first, with a total and the six bars of its chart.
namespace FolderSizes {

// The bytes of every file in `localFolder` and in its subfolders at any depth, hidden
// and system files included. A part that cannot be read is passed over; `visiting` is
// told each folder as its files are added.
double TreeBytes(const QString& localFolder, const std::function<void(const QString&)>& visiting = {});

struct Row {
  QString path;
  double bytes = 0;
};

// The table as the grid shows it: one line per folder (rank, path, Mb, %, bytes) and the
// "TOTAL:" line, each as its five column texts.
struct Table {
  QList<QStringList> lines;
  QStringList total;
  QStringList chartLabels;  // "1" to "5" and "#"
  QList<double> chartValues;  // megabytes
};

// `rows` sorted largest first, their shares of the total, the total and the chart.
Table Compare(QList<Row> rows);

}  // namespace FolderSizes
