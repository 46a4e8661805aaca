// The menu items that follow the sale's lines: once a line is on the receipt it can be
// suspended and saved; at an open restaurant table it can be neither suspended nor voided
// from the function menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "core/Module1State.h"
#include "support/SaleWindow.h"

namespace {

struct LineCase {
  const char* name;
  bool department;  // sold on F3, else the article 5678 by code
  bool tableOpen;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineMenus : public SaleWindowTest, public ::testing::WithParamInterface<LineCase> {
 protected:
  // One of the window's own menu items, as a test starts it.
  static QAction* item(QAction* own, bool enabled) {
    own->setEnabled(enabled);
    return own;
  }
};

TEST_P(LineMenus, FollowTheFirstLine) {
  load();
  if (GetParam().tableOpen) {
    main.TableMode = true;
    main.SetCaption(main.LblTable[0], "5");
  }
  QAction* suspend = item(main.MnuFunc[18], !GetParam().tableOpen);
  QAction* receiptSuspend = item(main.mnuFact[0], !GetParam().tableOpen);
  QAction* voidItem = item(main.MnuFunc[10], true);
  QAction* save = item(main.MnuFile[3], false);
  QAction* receiptSave = item(main.mnuFact[4], false);
  if (!GetParam().tableOpen) {
    suspend->setEnabled(false);
    receiptSuspend->setEnabled(false);
  }

  if (GetParam().department) {
    keypad("500");
    press(Qt::Key_F3);
  } else {
    sell("5678");
  }

  ASSERT_EQ(main.Linea, 2);
  EXPECT_EQ(suspend->isEnabled(), !GetParam().tableOpen);
  EXPECT_EQ(receiptSuspend->isEnabled(), !GetParam().tableOpen);
  EXPECT_EQ(voidItem->isEnabled(), !GetParam().tableOpen);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(receiptSave->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Lines, LineMenus,
                         ::testing::Values(LineCase{"Article", false, false}, LineCase{"Department", true, false},
                                           LineCase{"ArticleAtATable", false, true},
                                           LineCase{"DepartmentAtATable", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A refused line leaves the receipt as it was, but the attempt still offers the save.
TEST_F(LineMenus, ARefusedLineStillOffersTheSave) {
  load();
  QAction* save = item(main.MnuFile[3], false);
  QAction* receiptSave = item(main.mnuFact[4], false);
  QAction* suspend = item(main.MnuFunc[18], false);
  prompts().expectMsgBox("ERROR: No se pueden facturar CERO unidades", vbOK);
  keypad("0*500");
  press(Qt::Key_F3);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(receiptSave->isEnabled());
  EXPECT_FALSE(suspend->isEnabled()) << "no line, nothing to suspend";
}

}  // namespace
