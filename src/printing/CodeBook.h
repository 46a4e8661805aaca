#pragma once
#include <QList>
#include <QStringList>
#include <cstdint>

// The code book: the category index and every category list as the catalogue shows them,
// printed as a booklet of sheets with two pages a side, one side at a time, the user
// turning each sheet by hand. The lines pass through plu.rnd in the data folder.
namespace Module2 {

// The pages of one side of a sheet.
struct SidePages {
  int32_t Left = 0;
  int32_t Right = 0;
  bool operator==(const SidePages&) const = default;
};

// The sides in printing order for `sheets` sheets, so that the folded stack reads in
// page order: front of sheet j (p = 2j - 1) pages 4S - p + 1 and p, its back p + 1 and 4S - p.
QList<SidePages> BookletSides(int32_t sheets);

// The lines of the book: an empty line, the index title, the index lines; then for each
// category list an empty line, its heading and its lines. Each cut to 61 characters.
QStringList CodeBookLines(const QStringList& index, const QList<QPair<QString, QStringList>>& categories);

// Writes plu.rnd from the catalogue's lists and prints the book side by side after each
// "Compaginar..." question; a Cancel stops at once, "Impresión concluida." ends a full run.
void Print_RubroIndex();

}  // namespace Module2
