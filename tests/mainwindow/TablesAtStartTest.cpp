/*
 * Checks what Form_Load makes of the table settings: panel, list of saved tables, page count,
 * group colours and the renamed department. Each test puts its settings and data files in place
 * first, calls Form_Load once, then reads the outcome from main, M1 and statuses.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "StartupFixture.h"
#include "controls/LedOption.h"
#include "core/RecordFile.h"

namespace {

class TablesAtStart : public StartupTest {
 protected:
  // Table mode is on by default here; a test's own set() runs later and overrides it.
  void SetUp() override {
    StartupTest::SetUp();
    set("RestoMode", "Si");
  }
};

TEST_F(TablesAtStart, TableModeShowsThePanelOfTables) {
  // Written in reverse name order, so finding 001001 first below shows that the list does not
  // follow the order of creation.
  TestEnvironment::writeDataFile("Cuenta_Mesa_001003.vdl", "1,0,,0,,4,No,0,,");
  TestEnvironment::writeDataFile("Cuenta_Mesa_001001.vdl", "1,0,,0,,4,No,0,,");
  main.Form_Load();
  EXPECT_TRUE(main.TableMode);
  EXPECT_FALSE(main.Picture1->isHidden());
  EXPECT_TRUE(main.Picture1->isEnabled());
  for (const Vendal::VtOption* table : main.VtOption1) EXPECT_EQ(table->ColorLed(), 3);
  EXPECT_EQ(main.File1->property("Path").toString(), "c:\\vendal\\");
  ASSERT_EQ(main.File1->count(), 2);
  EXPECT_EQ(main.File1->item(0)->text(), "Cuenta_Mesa_001001.vdl");
}

TEST_F(TablesAtStart, WithoutTableModeThePanelStaysHiddenAndTheCrashFileStays) {
  set("RestoMode", "No");
  TestEnvironment::writeDataFile("Break_Restore.tmp", "1,0,,0,,4,No,0,,");
  main.Form_Load();
  EXPECT_FALSE(main.TableMode);
  EXPECT_TRUE(main.Picture1->isHidden());
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
}

class TablePages : public TablesAtStart, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(TablePages, TwentyTablesAPageFromThreeToFiftyPages) {
  set("TablesQty", GetParam().first);
  main.Form_Load();
  EXPECT_EQ(main.TablePageCount, GetParam().second);
  EXPECT_EQ(main.TableGroupColor.size(), GetParam().second * 20 + 1);
}

// Pages are the quantity divided by 20, rounded up and held between 3 and 50: 61 gives 4, 10 is
// raised to 3, 5000 would need 250 and is cut to 50. Text that is no number gets 3.
INSTANTIATE_TEST_SUITE_P(Quantities, TablePages,
                         ::testing::Values(std::pair{"10", 3}, std::pair{"60", 3}, std::pair{"61", 4},
                                           std::pair{"80", 4}, std::pair{"100", 5}, std::pair{"5000", 50},
                                           std::pair{"muchas", 3}));

TEST_F(TablesAtStart, EachGroupColoursItsTablesAndALaterGroupTakesTheSharedOne) {
  set("TablesQty", "80");
  main.Form_Load();
  const QList<int16_t>& colour = main.TableGroupColor;  // entry t is table t + 1
  EXPECT_EQ(colour[14], 0) << "table 15: group 1";
  EXPECT_EQ(colour[15], 1) << "table 16: group 2";
  EXPECT_EQ(colour[45], 2) << "table 46: group 3";
  EXPECT_EQ(colour[60], 2) << "table 61: group 3";
  // 0 is also group 1's colour, so it is the change from 2 in the entry before that shows where
  // group 3 ends.
  EXPECT_EQ(colour[61], 0) << "table 62: no group";
  EXPECT_EQ(colour[80], 0);
}

TEST_F(TablesAtStart, GroupLimitsPastTheLastPageAreLeftOut) {
  set("GroupLimitResto3", "200");
  set("GroupColorResto3", "4");
  set("GroupLimitResto1", "-5");
  main.Form_Load();
  ASSERT_EQ(main.TableGroupColor.size(), 61);
  // The colour setting 4 arrives as 3, one less, and the limit of 200 still colours the last
  // entry, 60.
  EXPECT_EQ(main.TableGroupColor[60], 3);
  EXPECT_EQ(main.TableGroupColor[0], 1) << "group 2 from the first table on";
}

TEST_F(TablesAtStart, TheDepartmentOfPaymentsOnAccountIsRenamedForTheRunOnly) {
  main.Form_Load();
  EXPECT_EQ(M1.Dptos[2].Descripcion.str(), "<< PAGO A CUENTA >> ");
  EXPECT_TRUE(M1.Dptos[2].Negativo);
  EXPECT_EQ(M1.Dptos[2].Preset, 0);
  EXPECT_EQ(M1.Dptos[2].Halo, 0);
  // Read back from disk, because M1.Dptos holds the renamed department in memory.
  const DepartmentRecord stored = DepartmentRecord::FromBytes(RecordFile("c:\\vendal\\Dpt.dbe", 52).Get(2));
  EXPECT_NE(stored.Descripcion.str(), "<< PAGO A CUENTA >> ");
}

TEST_F(TablesAtStart, ADepartmentOfPaymentsOutsideTheThirtyIsPassedOver) {
  set("KeyDptoPagoAct", "31");
  main.Form_Load();  // no failure reported
  for (int d = 1; d <= 30; ++d) EXPECT_NE(M1.Dptos[d].Descripcion.str(), "<< PAGO A CUENTA >> ") << d;
  EXPECT_EQ(statuses.last(), "Listo.");
}

}  // namespace
