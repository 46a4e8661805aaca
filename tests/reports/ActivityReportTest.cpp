// The activity report: one event type per tab, the export of the rows shown with the
// date cut to the tab's width, and an empty export for a tab without rows.
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTabBar>

#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "fiscal/SaleRecords.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "reports/ActivityReport.h"
#include "reports/FrmBksp.h"
#include "support/TestEnvironment.h"
#include "reports/WindowFit.h"

namespace {

// Follows activity records from the seeded log through the FrmBksp grid to the exported file.
// SetUp writes three records before a window exists; open() then builds, shows and activates the
// report, and the tests pick a tab and read the grid or click Command1. Exports are compared byte
// for byte, and the recorder keeps each path handed to the shell in opened. That recorder captures
// the fixture, so TearDown has to replace it before the fixture goes away.
class ActivityReportWindow : public VendalTest {
 protected:
  void SetUp() override {
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
    Database log(ActivityReport::LogPath(), SaleRecords::kActividadesSchema);
    // The values are Fecha, Actividad and Tipo. The two Tipo 0 rows come up under kGeneralTab and
    // the Tipo 1 row under tab 0.
    const QList<QVariantList> rows = {
        {"Ju 05/03/26 14:07.33", "PV1-01 Apertura de cajon", 0},
        {"Ju 05/03/26 14:08.01", "PV1-01 Venta a Cta.Cte. | cliente 250", 1},
        {"Ju 05/03/26 15:00.59", "PV1-01 Cierre X1", 0},
    };
    for (const QVariantList& row : rows) log.Exec("INSERT INTO Main (Fecha, Actividad, Tipo) VALUES (?, ?, ?)", row);
  }

  void TearDown() override {
    // The QPointer turns null when the window is already gone, and deleting null does nothing.
    delete report.data();
    Shell::SetRecorder([](const QString&) { return false; });
    VendalTest::TearDown();
  }

  FrmBksp& open() {
    report = new FrmBksp;
    report->show();
    report->Form_Activate();
    return *report;
  }

  QPointer<FrmBksp> report;
  QStringList opened;
};

TEST_F(ActivityReportWindow, EachTabShowsItsTypeWithDateAndActivityInView) {
  FrmBksp& frm = open();
  ASSERT_EQ(frm.Grd->Rows(), 2);  // "Ventas CC": the one account sale
  EXPECT_EQ(frm.Grd->TextMatrix(0, 0), "Fecha");
  EXPECT_EQ(frm.Grd->TextMatrix(1, 1), "PV1-01 Venta a Cta.Cte. | cliente 250");
  EXPECT_FALSE(frm.Grd->isColumnHidden(0));
  EXPECT_FALSE(frm.Grd->isColumnHidden(1));
  EXPECT_TRUE(frm.Grd->isColumnHidden(2));
  frm.SSTab1->setCurrentIndex(ActivityReport::kGeneralTab);
  // Rows() counts the heading, so two records give 3; currentRow() counts from the first record,
  // so 1 is the 15:00.59 one.
  ASSERT_EQ(frm.Grd->Rows(), 3);
  EXPECT_EQ(frm.Grd->currentRow(), 1);  // the newest row is current
  SaveScreenshot(&frm, "FrmBksp");
  EXPECT_EQ(LookFaults(&frm), QStringList());
}

struct ExportCase {
  int tab;
  QByteArray bytes;
};

class ActivityExport : public ActivityReportWindow, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ActivityExport, WritesTheRowsShownAndOpensTheFile) {
  FrmBksp& frm = open();
  // This text has to disappear for every tab: under tab 3 the file must end up empty, not just
  // untouched.
  TestEnvironment::writeDataFile("Actividades.txt", "an earlier export\r\n");
  frm.SSTab1->setCurrentIndex(GetParam().tab);
  frm.Command1->click();
  EXPECT_EQ(TestEnvironment::readDataFile("Actividades.txt"), GetParam().bytes);
  EXPECT_EQ(opened, QStringList{ActivityReport::ExportPath()});
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, ActivityExport,
    ::testing::Values(
        ExportCase{ActivityReport::kGeneralTab,
                   "Ju 05/03/26 14:07.33 | PV1-01 Apertura de cajon\r\nJu 05/03/26 15:00.59 | PV1-01 Cierre X1\r\n"},
        ExportCase{0, "Ju 05/03/26 14:08 | PV1-01 Venta a Cta.Cte. | cliente 250\r\n"},
        ExportCase{3, ""}));

TEST_F(ActivityReportWindow, EscClosesTheWindow) {
  FrmBksp& frm = open();
  // The handler changes the key in place, so it needs a variable; 0 afterwards means the key was
  // consumed.
  int16_t key = 27;
  frm.Form_KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(WindowRegistry::Find("FrmBksp"));
}

}  // namespace
