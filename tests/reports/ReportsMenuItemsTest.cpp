// The reports menu items of the list of receipts, the activity report and the sales by
// article: each opens its window or writes its file after its access check.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmBksp.h"
#include "reports/FrmHor.h"
#include "reports/SalesByArticleReport.h"
#include "support/SaleWindow.h"

namespace {

// Drives the reports menu of a loaded sale window through MnuReportes_Click and checks what each
// index leaves behind: 10 a form that is gone once pending events have run, 7 a visible window
// that blocks nothing, 11 an opened file and a purged table. SetUp fills every access role with
// the same value and records each path handed to Shell in opened, so no outside program starts.
class ReportsMenuItems : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
    M1.AccessRoles.fill("Libre");
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
  }

  void TearDown() override {
    // The recorder set in SetUp captures this fixture, so it is replaced before the fixture is
    // destroyed.
    Shell::SetRecorder([](const QString&) { return false; });
    // The list of receipts outlives its menu call; when a test never opened it, this deletes a
    // null pointer, which does nothing.
    delete WindowRegistry::Find("FrmHor");
    SaleWindowTest::TearDown();
  }

  QStringList opened;
};

TEST_F(ReportsMenuItems, TheActivityReportOpensModallyAndUnloads) {
  bool shown = false;
  Modal::SetHandler("FrmBksp", [&](QWidget& form) { shown = static_cast<FrmBksp&>(form).Grd != nullptr; });
  main.MnuReportes_Click(10);
  EXPECT_TRUE(shown);
  QCoreApplication::processEvents();
  EXPECT_EQ(WindowRegistry::Find("FrmBksp"), nullptr);
}

TEST_F(ReportsMenuItems, TheListOfReceiptsStaysOpenBesideTheSale) {
  main.MnuReportes_Click(7);
  QWidget* list = WindowRegistry::Find("FrmHor");
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isVisible());
  EXPECT_FALSE(list->isModal());
}

TEST_F(ReportsMenuItems, SalesByArticleShowsTheFileAndPurgesEarlierDaysOnYes) {
  const QString today = Vb::Format(Clock::Today(), "yymmdd");
  {
    // The inner scope destroys this Database before the menu item works on the same file.
    Database sales(main.DataPluSales2->DatabaseName);
    sales.Exec("INSERT INTO Main VALUES ('1', 'A', '    1.00', 1, '200101')");
    sales.Exec("INSERT INTO Main VALUES ('2', 'B', '    2.00', 2, ?)", {today});
  }
  prompts().expectMsgBox("Desea Ud. eliminar todos los registros anteriores", vbYes);
  main.MnuReportes_Click(11);
  EXPECT_EQ(opened, QStringList{SalesByArticleReport::ReportPath(Clock::Today())});
  Database sales(main.DataPluSales2->DatabaseName);
  const auto left = sales.Select("SELECT Fecha FROM Main");
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].value(0).toString(), today);
}

}  // namespace
