// The account-movement log viewer: the days it lists, what it chooses at first, the
// status bar, and the export of the chosen days opened in the text viewer.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/DateText.h"
#include "customers/FrmMovCtaCte.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "support/TestEnvironment.h"

#include "DebtBookFixture.h"

namespace {

// Paths handed to the Shell recorder land in `opened`, so a test can tell which file the viewer
// asked to open and how often.
class FrmMovCtaCteTest : public DebtBookWindowTest {
 protected:
  void SetUp() override {
    DebtBookWindowTest::SetUp();
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    // The recorder holds a pointer to this fixture, so it is dropped before the fixture goes away.
    Shell::SetRecorder(nullptr);
    DebtBookWindowTest::TearDown();
  }
  // Must run before the viewer is built, since the list is checked straight after construction.
  // The first day has two lines, which shows that a whole file is exported.
  static void writeDays() {
    const QString folder = "Copias de Seguridad/Movimientos en Cta.Cte/";
    TestEnvironment::writeDataFile(folder + "2024-03-01.txt", "uno a\r\nuno b\r\n");
    TestEnvironment::writeDataFile(folder + "2024-03-02.txt", "dos\r\n");
    TestEnvironment::writeDataFile(folder + "2024-03-03.txt", "tres\r\n");
  }
  QStringList opened;
};

TEST_F(FrmMovCtaCteTest, OpensWithTheNewestDayChosenAndExportsTheChosenDays) {
  load();
  writeDays();
  FrmMovCtaCte& viewer = *new FrmMovCtaCte(&main);
  ASSERT_EQ(viewer.List1->count(), 3);
  EXPECT_EQ(viewer.List1->item(0)->text(), "  " + MODULE1::DayDateText(QDate(2024, 3, 1)));
  ASSERT_EQ(viewer.List1->selectedItems().size(), 1);
  EXPECT_TRUE(viewer.List1->item(2)->isSelected());
  EXPECT_EQ(viewer.StatusBar1[0]->text(), "3 Archivos disponibles.");
  EXPECT_EQ(viewer.StatusBar1[1]->text(), "1 archivo seleccionado.");

  // The newest day starts out selected; it is cleared so that the export can hold the first day
  // alone.
  viewer.List1->clearSelection();
  viewer.List1->item(0)->setSelected(true);
  viewer.Command1[0]->click();
  EXPECT_EQ(TestEnvironment::readDataFile("Mov.Cta.Cte.txt"), "uno a\r\nuno b\r\n");
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].endsWith("Mov.Cta.Cte.txt"));

  viewer.Command1[1]->click();
  EXPECT_EQ(viewer.StatusBar1[1]->text(), "3 archivo(s) seleccionado(s).");
  // The export is rewritten, not appended to: the text of the first day appears once, and the days
  // follow in list order.
  viewer.Command1[0]->click();
  EXPECT_EQ(TestEnvironment::readDataFile("Mov.Cta.Cte.txt"), "uno a\r\nuno b\r\ndos\r\ntres\r\n");

  // With nothing selected the export reads back empty, so the three days of the previous click are
  // gone.
  viewer.List1->clearSelection();
  viewer.Command1[0]->click();
  EXPECT_EQ(TestEnvironment::readDataFile("Mov.Cta.Cte.txt"), "");
  WindowRegistry::Unload(&viewer);
}

TEST_F(FrmMovCtaCteTest, AnEmptyFolderListsNothing) {
  load();
  FrmMovCtaCte& viewer = *new FrmMovCtaCte(&main);
  EXPECT_EQ(viewer.List1->count(), 0);
  EXPECT_EQ(viewer.StatusBar1[0]->text(), "0 Archivos disponibles.");
  WindowRegistry::Unload(&viewer);
}

}  // namespace
