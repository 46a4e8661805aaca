// The customer display window and its mirror on the fiscal printer's display.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest/QTest>
#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QScreen>

#include "core/Settings.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Modal.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "platform/WindowRegistry.h"
#include "sale/FrmScreen.h"
#include "support/SaleWindow.h"
#include "support/ScaledScreen.h"

namespace {

// Exercises the window that repeats the sale to the customer: its place and size, the fit of its
// two labels, its popup menu and the copy of its text on the fiscal printer. Settings are written
// before load(), which builds the till and places the display from them. Sales then go in through
// the main window's keys, and the tests read the result from the single FrmScreen instance or from
// the printer's display lines. Stored measures are in twips, 15 to the pixel at the tests' scale.
class CustomerDisplay : public SaleWindowTest {
 protected:
  // The default "(none)" tells a key that was never saved from one saved with an empty value.
  static QString setting(const char* key) { return MODULE1::GetSett(QString::fromLatin1(key), "(none)"); }
};

TEST_F(CustomerDisplay, AFirstRunMakesItHiddenInTheCorner) {
  load();
  FrmScreen& display = FrmScreen::Instance();
  EXPECT_TRUE(display.isHidden());
  EXPECT_EQ(display.geometry(), QRect(0, 0, px(640), px(980)));
  EXPECT_EQ(display.LblDesc->text(), "Total:");
  EXPECT_EQ(display.LblPrec->text(), "0.00");
  EXPECT_EQ(display.LblDesc->palette().color(QPalette::WindowText), QColor(0, 255, 0)) << "MonoCromo 1";
  EXPECT_EQ(&FrmScreen::Instance(), &display) << "one display";
}

TEST_F(CustomerDisplay, ItTakesItsPlaceAndSizeFromTheSettingsAndKeepsThemAtUnload) {
  set("ScrFloatLeft", "1500");
  set("ScrFloatTop", "3000");
  set("ScrFloatWidth", "6000");
  set("ScrFloatHeight", "1300");
  set("ScrFloatVisible", "Si");
  set("MonoCromo", "0");
  load();
  FrmScreen& display = FrmScreen::Instance();
  EXPECT_TRUE(display.isVisible());
  // 1500 and 3000 twips divided by 15 give 100 and 200 pixels. The position is that of the frame,
  // while the size checked next is that of the area inside it.
  EXPECT_EQ(display.frameGeometry().topLeft(), QPoint(100, 200)) << "the left and top of its frame";
  EXPECT_EQ(display.size(), QSize(400, px(1300)));
  EXPECT_NEAR(display.LblPrec->font().pointSizeF(), 40, 0.5) << "(1300 - 360) / 23.4";
  EXPECT_EQ(display.LblDesc->palette().color(QPalette::WindowText), QColor(255, 255, 255));
  display.move(30, 40);
  display.mnuOption[0]->trigger();  // "&Ocultar"
  EXPECT_TRUE(display.isHidden());
  // Read before the unload: the menu option saves the visibility itself, whereas the position is
  // checked after Unload.
  EXPECT_EQ(setting("ScrFloatVisible"), "No");
  WindowRegistry::Unload(&display);
  // The window was moved to (30, 40), so 30 x 15 = 450 and 40 x 15 = 600 twips are stored. The
  // width was left alone and returns as the same 6000.
  EXPECT_EQ(setting("ScrFloatLeft"), "450");
  EXPECT_EQ(setting("ScrFloatTop"), "600");
  EXPECT_EQ(setting("ScrFloatWidth"), "6000");
}

// The window manager's close of the display, Alt+F4, is the display's own: Alt alone
// leaves the keyboard on the display, and its close leaves the till running.
TEST_F(CustomerDisplay, ClosingItLeavesTheTillRunning) {
  load();
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  FrmScreen& display = FrmScreen::Instance();
  display.show();
  // Synchronous delivery handles the close before the call returns, so the checks below need no
  // event loop. The display must be shown first, since windowHandle() is null until a native
  // window exists.
  QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(display.windowHandle());
  EXPECT_TRUE(display.isHidden());
  EXPECT_TRUE(main.isVisible());
}

TEST_F(CustomerDisplay, TheAmountIsNeverCutInTheSmallestDisplay) {
  set("ScrFloatVisible", "Si");
  load();
  FrmScreen& display = FrmScreen::Instance();
  ASSERT_TRUE(display.isVisible());
  display.LblPrec->setText("1234.50");
  EXPECT_LE(display.LblPrec->geometry().right(), display.width());
  EXPECT_GE(display.LblPrec->x(), 0);
  EXPECT_LE(QFontMetrics(display.LblPrec->font()).horizontalAdvance("1234.50"), display.LblPrec->width());
}

// What of the two lines its label cuts or the other label covers, as the labels' own fonts
// draw them (blanks at the end of a description show nothing).
QStringList cutOrCovered(const FrmScreen& display) {
  // Collects every fault instead of stopping at the first, so an empty list means both lines show
  // whole and a failure names each label concerned.
  QStringList faults;
  // The casts give both entries one pointer type, which the braced list needs for its element type
  // to be deduced.
  for (const QLabel* line : {static_cast<const QLabel*>(display.LblDesc), static_cast<const QLabel*>(display.LblPrec)}) {
    const QFontMetrics metrics(line->font());
    if (metrics.horizontalAdvance(Vb::RTrim(line->text())) > line->width() || metrics.height() > line->height())
      faults << line->objectName() + " \"" + line->text() + "\" cut";
    if (!display.rect().contains(line->geometry())) faults << line->objectName() + " off the display";
  }
  // QRect::right() is the last column inside the rectangle, x + width - 1. A description 100 wide
  // at x 0 ends at 99 and may touch an amount starting at 100; equal values already share a
  // column.
  if (display.LblDesc->geometry().right() >= display.LblPrec->x()) faults << "the description runs into the amount";
  return faults;
}

TEST_F(CustomerDisplay, TheDescriptionAndTheAmountShowWholeSideBySide) {
  ScaledScreen::ScaleAtLoad();
  set("ScrFloatVisible", "Si");
  load();
  FrmScreen& display = FrmScreen::Instance();
  ASSERT_TRUE(display.isVisible());
  // This test also runs unscaled in the ordinary suite, where the pixel ratio says nothing, so the
  // ratio is checked just for the scaled run.
  if (ScaledScreen::Active()) {
    ASSERT_GT(display.devicePixelRatioF(), 2) << "scaled as on the screen";
  }
  EXPECT_EQ(cutOrCovered(display), QStringList()) << "the design's \"Total:\" and \"0.00\"";
  sell("4444");
  ASSERT_EQ(display.LblPrec->text(), "12345.67");
  EXPECT_EQ(cutOrCovered(display), QStringList()) << "a sale line";
  press(Qt::Key_Space, Qt::NoModifier, " ");  // the subtotal
  ASSERT_EQ(display.LblDesc->text(), "SubTotal:");
  EXPECT_EQ(cutOrCovered(display), QStringList()) << "the subtotal";
  // 12000 twips are 800 pixels unscaled. With that width the height alone sets the font, (1300 -
  // 360) / 23.4 = 40.17 points; in a narrower display the text's width can force it smaller.
  display.resize(px(12000), px(1300));
  EXPECT_EQ(cutOrCovered(display), QStringList()) << "a wide display";
  EXPECT_NEAR(display.LblPrec->font().pointSizeF(), 40, 0.5) << "(1300 - 360) / 23.4, where the width has room";
  EXPECT_EQ(display.LblDesc->font(), display.LblPrec->font());
}

// A description that no size fits beside the amount in the narrowest display is cut at the
// amount's left edge; the amount shows whole.
TEST_F(CustomerDisplay, ALongDescriptionLeavesTheAmountWhole) {
  set("ScrFloatVisible", "Si");
  load();
  FrmScreen& display = FrmScreen::Instance();
  display.LblDesc->setText("DESCRIPCION LARGA DEL ARTICULO");
  display.LblPrec->setText("12345.67");
  // Comparing the whole list also proves that the amount is not cut and that the labels do not
  // overlap.
  EXPECT_EQ(cutOrCovered(display), QStringList({"LblDesc \"DESCRIPCION LARGA DEL ARTICULO\" cut"}));
}

// The same on a till's screen, the program scaled to fill 1920 x 1080.
TEST(CustomerDisplayScaled, TheLinesShowWholeOnAFullHdScreen) {
  // The test is picked by its full name in this string, so renaming the suite or the test means
  // changing it here too.
  ScaledScreen::RunOn(QSize(1920, 1080), QStringLiteral("CustomerDisplay.TheDescriptionAndTheAmountShowWholeSideBySide"));
}

TEST_F(CustomerDisplay, ThePopupMenuSpreadsItOverTheScreenWidth) {
  load();
  FrmScreen& display = FrmScreen::Instance();
  EXPECT_EQ(display.mnuOption[4]->text(), "Ali&near a la parte inferior");
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  display.mnuOption[4]->trigger();
  // QRect::bottom() is the last row inside the screen, 1079 for a height of 1080, so 1 is added
  // before the window's height is taken off.
  EXPECT_EQ(display.geometry(), QRect(screen.left(), screen.bottom() + 1 - px(980), screen.width(), px(980)));
  display.mnuOption[3]->trigger();
  EXPECT_EQ(display.geometry().topLeft(), screen.topLeft());
}

TEST_F(CustomerDisplay, TheLinesOfASaleReachThePrintersDisplay) {
  loadWithDisplay();
  const auto fiscal = printer();
  sell("1234");
  // The printer's line is 16 characters: the nine of the name and seven blanks. The amount on the
  // second line is not padded.
  EXPECT_EQ(fiscal->DisplayLine(0), "RON AÑEJO       ");
  EXPECT_EQ(fiscal->DisplayLine(1), "12.30");
  keypad("7");
  EXPECT_EQ(fiscal->DisplayLine(1), "7") << "the first digit while the description still shows";
  keypad("8");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "78");
  // The first digit was mirrored because the description was still showing. By the second digit it
  // is gone, so the window reads 78 while the printer stays at 7.
  EXPECT_EQ(fiscal->DisplayLine(1), "7") << "no description, no mirror";
}

TEST_F(CustomerDisplay, WithoutAPrinterDisplayNothingIsSent) {
  printer();
  set("PrinterId", "1");
  // Set before load() so that it is ready if the connection form opens; it runs the form's timer
  // step directly instead of waiting for a real tick.
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  load();
  sell("1234");
  EXPECT_EQ(printer()->DisplayLine(0), "");
}

}  // namespace
