/*
 * Checks the tree of option groups and the caption index used to find a row from its caption. The
 * tree must list a parent before its children and have a node for each group of the catalogue. The
 * index is one long string made from the loaded rows, in which captions and four-digit line
 * numbers alternate between bars.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/Module1State.h"
#include "options/OptionCatalogue.h"
#include "options/OptionGroups.h"
#include "options/OptionTable.h"
#include "support/TestEnvironment.h"

namespace {

class OptionGroupsTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.StationName = "CAJA1";
    table.Load_Options("CAJA1");
  }
  OptionTable table;
};

TEST_F(OptionGroupsTest, EveryGroupHasItsNodeUnderTheRoot) {
  const auto& nodes = OptionGroups::Nodes();
  ASSERT_EQ(nodes.size(), 26u);
  EXPECT_EQ(nodes.front().text, "Vendal");
  // Starts with the root's key, as the loop begins at the node after it. A node whose parent has
  // not been met yet fails.
  QSet<QString> keys{"T"};
  QSet<QString> texts;
  for (size_t i = 1; i < nodes.size(); ++i) {
    EXPECT_TRUE(keys.contains(nodes[i].parent)) << nodes[i].key.toStdString() << ": its parent comes first";
    keys.insert(nodes[i].key);
    texts.insert(nodes[i].text);
  }
  for (const QString& group : OptionCatalogue::GroupNames()) EXPECT_TRUE(texts.contains(group)) << group.toStdString();
  // A set drops duplicates, so 25 texts from 25 nodes also proves that no text is repeated.
  EXPECT_EQ(texts.size(), 25);  // the 24 groups and "Acceso Directo", which holds no rows
  EXPECT_TRUE(OptionGroups::IsPrinterLineNode("G3B"));
  EXPECT_FALSE(OptionGroups::IsPrinterLineNode("G3"));
}

TEST_F(OptionGroupsTest, TheCaptionIndexGivesTheFirstLineBearingACaption) {
  const QString index = OptionGroups::CaptionIndex(table.rows());
  EXPECT_TRUE(index.startsWith("|Impresora Fiscal en Port|0001|Módem en Port|0002|"));
  EXPECT_TRUE(index.endsWith("|Nombre de Usuario|0250|"));
  // Lines count from 1, one more than the row's index, which leaves 0 free to mean not found.
  const auto lineOf = [&](const QString& key) {
    for (int i = 0; i < table.count(); ++i)
      if (table.rows()[size_t(i)].SettingKey == key) return i + 1;
    return 0;
  };
  EXPECT_EQ(OptionGroups::LineOfCaption(index, "Impresora Fiscal en Port"), 1);
  EXPECT_EQ(OptionGroups::LineOfCaption(index, "cash tend"), lineOf("KeyAsign0"));
  EXPECT_EQ(OptionGroups::LineOfCaption(index, "Cerrar Sistema"), lineOf("KeyAsign18"));
  // Part of a caption does not count: "Cash" begins "Cash Tend" but is no entry of its own.
  EXPECT_EQ(OptionGroups::LineOfCaption(index, "Cash"), 0);
}

}  // namespace
