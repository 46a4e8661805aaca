// The catalogue lists keep Spanish order, letter case aside, however their lines arrive.
#include <gtest/gtest.h>

#include "catalogue/CatalogueList.h"
#include "support/TestEnvironment.h"

namespace {

QStringList linesOf(const CatalogueList& list) {
  QStringList lines;
  for (int i = 0; i < list.ListCount(); ++i) lines << list.List(i);
  return lines;
}

class CatalogueOrder : public VendalTest {};

TEST_F(CatalogueOrder, AccentedAndEnyeLettersTakeTheirSpanishPlaces) {
  CatalogueList list;
  for (const char* line : {"ñoquis", "Nuez", "arroz", "Árbol", "NARANJA", "ÑANDÚ", "azúcar", "Ostra", "nuez"})
    list.AddItem(QString::fromUtf8(line));
  const QStringList lines = linesOf(list);
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines.mid(0, 3), QStringList({"Árbol", "arroz", "azúcar"}));
  EXPECT_EQ(lines.mid(3, 1), QStringList({"NARANJA"}));
  EXPECT_EQ(lines.mid(4, 2).join(' ').toLower(), "nuez nuez") << "letter case aside";
  EXPECT_EQ(lines.mid(6, 3), QStringList({"ÑANDÚ", "ñoquis", "Ostra"})) << "ñ after n, before o";
}

TEST_F(CatalogueOrder, AReplacedLineMovesAndHeldLinesAreSortedOnceLetGo) {
  CatalogueList list;
  list.AddItem("ABA | ÁGUILA");
  list.AddItem("ABA | BANANA");
  list.SetList(0, "ABA | ZAPALLO");
  EXPECT_EQ(linesOf(list), QStringList({"ABA | BANANA", "ABA | ZAPALLO"}));
  list.HoldSorting(true);
  list.AddItem("ABA | ÑANDÚ");
  list.AddItem("ABA | ACELGA");
  EXPECT_EQ(list.List(3), "ABA | ACELGA") << "held: in the order they came";
  list.HoldSorting(false);
  EXPECT_EQ(linesOf(list), QStringList({"ABA | ACELGA", "ABA | BANANA", "ABA | ÑANDÚ", "ABA | ZAPALLO"}));
}

}  // namespace
