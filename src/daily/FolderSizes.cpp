/*
 * Measures folders by recursion and turns the measured rows into the texts of a grid and the
 * numbers of a chart. TreeBytes reads the disk and gives one number for a folder; Compare never
 * touches the disk and works on rows that the caller has filled. Sizes stay doubles in bytes
 * throughout and become megabytes only where they are shown.
 */
#include "daily/FolderSizes.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "core/VbFormat.h"

namespace FolderSizes {
namespace {

constexpr double kMegabyte = 1048576.0;
constexpr int kBars = 5;  // the largest folders get a bar each, the rest share "#"

QString mb(double bytes) { return Vb::Format(bytes / kMegabyte, QStringLiteral("0.00")); }

}  // namespace

double TreeBytes(const QString& localFolder, const std::function<void(const QString&)>& visiting) {
  if (visiting) visiting(localFolder);
  const QDir folder(localFolder);
  double total = 0;
  for (const QFileInfo& file : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) total += file.size();
  // The subfolders are listed first and then visited, so a visit cannot disturb the list.
  const QStringList subfolders =
      folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  // Links are not in the list, so a link back to a parent folder cannot make the recursion
  // endless.
  for (const QString& name : subfolders) total += TreeBytes(folder.filePath(name), visiting);
  return total;
}

Table Compare(QList<Row> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.bytes > b.bytes; });
  double sum = 0;
  for (const Row& row : rows) sum += row.bytes;
  Table table;
  double shownShares = 0;
  for (int i = 0; i < rows.size(); ++i) {
    // The total adds the shares as shown, to one decimal.
    const double shown = sum == 0 ? 0 : std::round(rows[i].bytes / sum * 1000) / 10;
    // A sum of 0 bytes has no shares; testing for it avoids a division by zero.
    const QString share = sum == 0 ? QStringLiteral("0.00") : Vb::Format(shown, QStringLiteral("0.0"));
    shownShares += shown;
    table.lines.append({QString::number(i + 1), rows[i].path, mb(rows[i].bytes), share,
                        QString::number(rows[i].bytes, 'f', 0)});
  }
  // The total is the sum of rounded shares and need not be 100: three equal folders show 33.3 each
  // and 99.9 here.
  table.total = {QString(), QStringLiteral("TOTAL:"), mb(sum), Vb::Format(shownShares, QStringLiteral("0.0")),
                 QString()};
  double rest = 0;
  for (int i = 0; i < rows.size(); ++i)
    if (i >= kBars) rest += rows[i].bytes;
  // With fewer than five rows the missing bars are filled with 0, so the chart has six values for
  // any input.
  for (int bar = 0; bar < kBars; ++bar) {
    table.chartLabels << QString::number(bar + 1);
    table.chartValues << (bar < rows.size() ? std::round(rows[bar].bytes / kMegabyte * 100) / 100 : 0.0);
  }
  table.chartLabels << QStringLiteral("#");
  table.chartValues << rest / kMegabyte;
  return table;
}

}  // namespace FolderSizes
