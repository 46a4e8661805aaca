// "Venta&na": the banner's layout at load and from the menu, the pictures' switches, the
// price look-up mode and the theme menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QToolButton>

#include "DeskFixture.h"
#include "StartupFixture.h"
#include "controls/ReceiptView.h"
#include "controls/VtBanner.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "mainwindow/BannerFile.h"
#include "mainwindow/MonthCalendar.h"
#include "printing/FrmPriceLU.h"
#include "printing/FrmPriceLU2.h"
#include "sale/FrmScreen.h"
#include "support/TextFit.h"

namespace {

class BannerAtStart : public StartupTest {};

// The test stores no choice, and the load itself is expected to write "No". The click then shows
// the banner and takes 4880 - 4305 = 575 twips and two rows from the receipt.
TEST_F(BannerAtStart, WithoutTheSettingTheBannerStaysHiddenAndTheItemOffersIt) {
  main.Form_Load();
  EXPECT_EQ(main.MnuWindow[10]->text(), "Mostrar Banner");
  EXPECT_TRUE(main.pctBanner->isHidden());
  EXPECT_EQ(setting("BannerVisible"), "No");
  EXPECT_EQ(main.Factura->height(), px(4880));
  EXPECT_EQ(main.GridVisibleRows, 16);

  main.MnuWindow_Click(10);
  EXPECT_EQ(main.Factura->height(), px(4305));
  EXPECT_EQ(main.GridVisibleRows, 14);
  EXPECT_EQ(main.IconMemo->y(), px(5085));
  EXPECT_EQ(main.IconChat->y(), px(4980));
  EXPECT_EQ(main.CmdVolume->y(), px(5580));
  // The Tag keeps a number as text. It is 2640 with the banner shown and 3180 once it is hidden
  // again, as the next test checks.
  EXPECT_EQ(main.PctThC->property("Tag").toString(), "2640");
  EXPECT_FALSE(main.pctBanner->isHidden());
  EXPECT_FALSE(main.PanelBanner->isHidden());
  EXPECT_TRUE(main.Calendar1[2]->isHidden());
  EXPECT_EQ(main.MnuWindow[10]->text(), "Ocultar Banner");
  EXPECT_EQ(setting("BannerVisible"), "Si");
}

TEST_F(BannerAtStart, HidingAfterAStartWithTheBannerLeavesTheLogoHiddenAndTheCalendarShown) {
  set("BannerVisible", "Si");
  set("ShowLogoInMain", "Si");
  // Written before the load, which copies the text into both the scrolling banner and its edit
  // box.
  BannerRecord stored;
  stored.Text = "Ofertas de la semana";
  stored.Speed = 7;
  stored.BackColor = 0xFF;
  BannerFile::Write(stored);
  main.Form_Load();
  EXPECT_FALSE(main.pctBanner->isHidden());
  EXPECT_EQ(main.VtBanner1->Text(), "Ofertas de la semana");
  EXPECT_EQ(main.VtBanner1->Speed(), 7);
  EXPECT_EQ(main.TxtBanner->text(), "Ofertas de la semana");
  EXPECT_EQ(main.MnuWindow[10]->text(), "Ocultar Banner");

  main.MnuWindow_Click(10);
  // The logo stays hidden although ShowLogoInMain is "Si": on hiding the banner, the calendar
  // takes the place.
  EXPECT_TRUE(main.PctFrontLogo->isHidden());
  EXPECT_FALSE(main.Calendar1[2]->isHidden());
  EXPECT_TRUE(main.VtBanner1->Text().isEmpty());
  EXPECT_EQ(main.PctThC->property("Tag").toString(), "3180");
  EXPECT_EQ(setting("BannerVisible"), "No");
}

TEST_F(BannerAtStart, TheStoredPicturesAreShownThroughTheMenu) {
  set("ShowGradientInMain", "No");
  main.Form_Load();
  EXPECT_TRUE(main.MnuWindow[12]->isChecked());
  EXPECT_TRUE(main.MnuWindow[13]->isChecked());
  EXPECT_FALSE(main.MnuWindow[14]->isChecked());
  EXPECT_FALSE(main.PctFrontLogo->isHidden());
  EXPECT_TRUE(main.Calendar1[2]->isHidden());
  EXPECT_EQ(setting("ShowGradientInMain"), "No");
  // Switching the gradients on from the menu ends the process for a restart. This shows that
  // applying the stored marks during the load does not set that off, which would make the program
  // restart at its own start.
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(BannerAtStart, EveryTextOfTheSalesWindowReadsWholeAtItsDesignSize) {
  set("BannerVisible", "Si");
  main.Form_Load();
  // Read as the cashier sees it, with the start-up work done: its tick a second after the
  // load fills the calendars.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !main.TmrKey->isActive(); }, 60000));
  // Long sample texts, so that the labels are measured with a full ticket number and date and not
  // with whatever the load left in them.
  main.Lbl[1]->setText("Tkt.# 00000000");
  main.Lbl[2]->setText("30-Sep-2026");
  main.show();
  // The first pass checks the window with the banner, and the click at its end hides the banner
  // for the second. The click that ends the second pass shows it again, with nothing measured
  // after it.
  for (int shown = 0; shown < 2; ++shown) {
    EXPECT_TRUE(CutTexts(main).isEmpty()) << CutTexts(main).join("\n").toStdString();
    // The status bar's three labels stand apart, each with room for its text.
    EXPECT_LE(main.PctBackLblClock->geometry().right(), main.Lbl[1]->x());
    EXPECT_LE(main.Lbl[1]->geometry().right(), main.Lbl[2]->x());
    for (QCalendarWidget* calendar : main.Calendar1) {
      // The name Qt gives the month button inside QCalendarWidget. It is an internal name, so the
      // pointer is checked before use.
      auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
      ASSERT_NE(month, nullptr);
      for (int m = 1; m <= 12; ++m) {
        // The year has no bearing on the check; the twelve months are walked through because their
        // names differ in width.
        MonthCalendar::ShowMonth(*calendar, QDate(2026, m, 1));
        // Its navigation laid out again for the month's name, as the event loop lays it out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Asks for 4 pixels beyond the text, so that a name that only just fits counts as cut.
        EXPECT_LE(month->fontMetrics().horizontalAdvance(month->text()) + 4, month->width()) << month->text().toStdString();
      }
    }
    main.MnuWindow_Click(10);  // and without the banner
  }
}

class WindowMenu : public DeskTest {};

TEST_F(WindowMenu, TheThemePictureAndTheLogoFollowTheirMarks) {
  // trigger() goes through the action as a user's click does, so the mark and the slot's work are
  // tested together. The mark is off at first, and the second trigger takes it away again.
  main.MnuWindow[12]->trigger();
  EXPECT_TRUE(main.MnuWindow[12]->isChecked());
  EXPECT_FALSE(main.PctFrontCalendar->isHidden());
  main.MnuWindow[12]->trigger();
  EXPECT_TRUE(main.PctFrontCalendar->isHidden());
  EXPECT_EQ(MODULE1::GetSett("ShowLandscapeInMain", ""), "No");

  main.MnuWindow[13]->trigger();
  EXPECT_FALSE(main.PctFrontLogo->isHidden());
  // The logo and the third calendar take turns: whenever one shows, the other is hidden.
  EXPECT_TRUE(main.Calendar1[2]->isHidden());
  main.MnuWindow[13]->trigger();
  EXPECT_TRUE(main.PctFrontLogo->isHidden());
  EXPECT_FALSE(main.Calendar1[2]->isHidden());
  EXPECT_EQ(MODULE1::GetSett("ShowLogoInMain", ""), "No");
}

TEST_F(WindowMenu, GradientsOffClearTheLabelBackgroundsAndOnRestarts) {
  QPixmap gradient(10, 10);
  gradient.fill(Qt::blue);
  // The labels are given a picture first, since empty ones would pass the check below without any
  // clearing.
  for (QLabel* back : {main.PctBackLblTotal, main.PctBackLblClock, main.ShapeBlink}) back->setPixmap(gradient);
  main.MnuWindow_Click(14);
  EXPECT_FALSE(main.MnuWindow[14]->isChecked());
  for (QLabel* back : {main.PctBackLblTotal, main.PctBackLblClock, main.ShapeBlink}) EXPECT_TRUE(back->pixmap().isNull());
  EXPECT_EQ(MODULE1::GetSett("ShowGradientInMain", ""), "No");
  // Switching off takes effect at once and needs no restart, unlike switching on below.
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());

  // In the tests the end of the process arrives as an exception, so no statement after it in the
  // handler runs. The setting must therefore be stored before the restart is asked for, which the
  // next check proves.
  EXPECT_THROW(main.MnuWindow_Click(14), Process::ProcessEnded);
  EXPECT_EQ(MODULE1::GetSett("ShowGradientInMain", ""), "Si");
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(WindowMenu, TheClassicPriceLookUpTurnsTheStationIntoAPriceChecker) {
  main.MnuWindow_Click(7);
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUp", ""), "Si");
  // The style tells the two price checkers apart: "0" opens FrmPriceLU and "1" opens FrmPriceLU2,
  // while ModePriceLookUp is "Si" for both.
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUpStyle", ""), "0");
  EXPECT_EQ(M1.PriceLookUpMode, "Si");
  ASSERT_NE(FrmPriceLU::Loaded(), nullptr);
  EXPECT_TRUE(FrmPriceLU::Loaded()->isVisible());
}

TEST_F(WindowMenu, TheNewPriceLookUpTurnsTheStationIntoASlideShowPriceChecker) {
  main.MnuWindow_Click(8);
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUp", ""), "Si");
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUpStyle", ""), "1");
  EXPECT_EQ(M1.PriceLookUpMode, "Si");
  ASSERT_NE(FrmPriceLU2::Loaded(), nullptr);
  EXPECT_TRUE(FrmPriceLU2::Loaded()->isVisible());
  // The new style must not open the classic window as well.
  EXPECT_EQ(FrmPriceLU::Loaded(), nullptr);
}

TEST_F(WindowMenu, CentringPutsTheWindowInItsPlaceAndTheCatalogueAtItsMiddle) {
  MODULE1::SaveSett("LeftForm", "150");
  MODULE1::SaveSett("TopForm", "300");
  main.show();
  main.MnuWindow_Click(1);
  // The stored place is in twips, 15 to the pixel: 150 / 15 = 10 across and 300 / 15 = 20 down.
  EXPECT_EQ(main.pos(), QPoint(10, 20));
  EXPECT_EQ(main.Factura->height(), px(4965));
  EXPECT_EQ(main.size(), QSize(640, 480));
}

TEST_F(WindowMenu, TheFloatingDisplayIsShown) {
  main.MnuWindow_Click(2);
  EXPECT_TRUE(FrmScreen::Instance().isVisible());
}

// The click decides by the item's caption whether to show or hide, so the caption serves as state.
// Changing the wording in one place only would leave the item without effect.
TEST_F(WindowMenu, ACaptionThatIsNeitherShowNorHideChangesNothing) {
  main.MnuWindow[10]->setText("Banner");
  main.MnuWindow_Click(10);
  // The default "(none)" comes back only if nothing was stored, so this also catches an empty
  // value being written.
  EXPECT_EQ(MODULE1::GetSett("BannerVisible", "(none)"), "(none)");
  EXPECT_EQ(main.MnuWindow[10]->text(), "Banner");
}

// ---- Theme menu

class ThemeMenu : public DeskTest {
 protected:
  // An empty folder is enough to make a theme, as the menu is filled from the folders' names.
  static void theme(const QString& name) { QDir().mkpath(TestEnvironment::localDataFile("Img/Temas/" + name)); }
  QStringList captions() const {
    QStringList shown;
    for (QAction* item : main.mnuTheme) shown << item->text();
    return shown;
  }
  // Gives every marked item and not just the first, so a second mark left behind makes the
  // comparison fail.
  QStringList checked() const {
    QStringList marked;
    for (QAction* item : main.mnuTheme)
      if (item->isChecked()) marked << item->text();
    return marked;
  }
};

TEST_F(ThemeMenu, ListsTheThemeFoldersAndChecksTheChosenOne) {
  theme("Playas");
  theme("Bosques");
  M1.ThemeDir = "Playas";
  main.Fill_ThemeMenu();
  // Paisajes comes first although no folder was made for it. The others follow by name and not in
  // the order of their creation, which was Playas, then Bosques.
  EXPECT_EQ(captions(), (QStringList{"Paisajes", "Bosques", "Playas"}));
  EXPECT_EQ(checked(), QStringList{"Playas"});
}

TEST_F(ThemeMenu, TheLandscapesAreCheckedOnTheFirstItem) {
  theme("Bosques");
  M1.ThemeDir = "Paisajes";
  main.Fill_ThemeMenu();
  EXPECT_EQ(checked(), QStringList{"Paisajes"});
}

TEST_F(ThemeMenu, ChoosingAThemeStoresItWithANewOrderAndRestarts) {
  theme("Bosques");
  M1.ThemeDir = "Paisajes";
  // An order left half way through, so that the test can see both the series and its index being
  // reset.
  MODULE1::SaveSett("ImgSeries", "2,1,3");
  MODULE1::SaveSett("ImgSeriesIndex", "2");
  main.Fill_ThemeMenu();
  // Item 0 is Paisajes, so index 1 is Bosques, the only theme folder made here.
  EXPECT_THROW(main.mnuTheme_Click(1), Process::ProcessEnded);
  EXPECT_EQ(MODULE1::GetSett("ThemeSelectedDir", ""), "Bosques");
  // The series is stored as empty and not left out: a missing setting would give "(none)".
  EXPECT_EQ(MODULE1::GetSett("ImgSeries", "(none)"), "");
  EXPECT_EQ(MODULE1::GetSett("ImgSeriesIndex", ""), "0");
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

}  // namespace
