/*
 * Checks what the sales window's Form_Load leaves behind. Each test first puts settings, data
 * files and widget states in place, then calls the load once, and then compares the window's
 * members and the files on disk with what is expected. Whatever is prepared after the load has no
 * part in it, so that order must be kept. Widgets that the load should change are often set to the
 * opposite state beforehand, and values that it should leave alone are read beforehand. The logo
 * cases run the same steps with two picture shapes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "StartupFixture.h"
#include "controls/ReceiptView.h"
#include "core/DataControl.h"
#include "core/Twips.h"

namespace {

class WindowAtStart : public StartupTest {
 protected:
  // Writes a picture of one colour, creating its folder first because QImage::save does not. A
  // single colour survives scaling unchanged, so a test can compare any pixel exactly.
  static void image(const QString& localPath, QSize size, QColor colour = Qt::green) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QDir().mkpath(QFileInfo(localPath).path());
    // The format is named because Qt would otherwise choose it from the suffix, and the theme
    // picture ends in .vdl. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(picture.save(localPath, "BMP"));
  }
};

// ---- Databases, status icons and date

TEST_F(WindowAtStart, TheSalesDatabasesAreBoundToTheWindow) {
  main.Form_Load();
  EXPECT_EQ(main.DataSalesByDate->DatabaseName, "c:\\vendal\\Diario.mdb");
  EXPECT_EQ(main.DataCompAB->DatabaseName, QString::fromUtf8("c:\\vendal\\Comprobantes A y B.mdb"));
  EXPECT_EQ(main.DataPluSales->DatabaseName, "c:\\vendal\\PluSales.mdb");
  EXPECT_EQ(main.DataPluSales2->DatabaseName, QString::fromUtf8("c:\\vendal\\Ventas por Artículo.mdb"));
  for (const DataControl* control : {main.DataSalesByDate, main.DataCompAB, main.DataPluSales, main.DataPluSales2})
    EXPECT_EQ(control->RecordSource, "Main");
  for (const char* database : {"Diario.mdb", "PluSales.mdb", "Ventas por Artículo.mdb", "Comprobantes A y B.mdb"})
    EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile(QString::fromUtf8(database))))
        << database << ": a new installation gets its databases";
  // Compared with a fixed date, so this holds only while the program takes 6 March 2024 for today.
  EXPECT_EQ(main.Lbl[2]->text(), "06-Mar-2024");
}

TEST_F(WindowAtStart, AStationOnAnotherStationsPrinterCountsItsDaySalesOnTheMaster) {
  set("PrinterShare", "1");
  set("MasterSlave", "2");
  // The master answers the slave's check a second after the start, however long the load
  // takes (the fixture's ping answers every echo): a slave without the master's name would
  // take it for gone and start again.
  set("ServidorRemoto", address);
  set("Vdl_Path_R", "\\\\MASTER\\Vendal\\vendal.exe");
  // Called for its effect on the share; the path it returns is dropped here and asked for again in
  // the last check.
  TestEnvironment::localShareDir("MASTER");
  prompts().expectMsgBox("Codebar.dbp");  // the empty master folder has no code index to share
  main.Form_Load();
  // The folder is that of Vdl_Path_R without the program's name: \\MASTER\Vendal\vendal.exe gives
  // \\MASTER\Vendal\Diario.mdb.
  EXPECT_EQ(main.DataSalesByDate->DatabaseName, "\\\\MASTER\\Vendal\\Diario.mdb");
  EXPECT_TRUE(QFile::exists(TestEnvironment::localShareDir("MASTER") + "/Diario.mdb"));
}

TEST_F(WindowAtStart, TheCataloguesSearchesOfTheLastRunAreGone) {
  // The numbers leave a gap, so a clean-up that counted up from 1 and stopped at the first absent
  // file would leave 7.search behind.
  for (const char* name : {"1.search", "2.search", "7.search"}) TestEnvironment::writeDataFile(name, "x");
  // A file with another suffix shows that the clean-up does not empty the whole folder.
  TestEnvironment::writeDataFile("notas.txt", "x");
  main.Form_Load();
  EXPECT_TRUE(QDir(TestEnvironment::localDataDir()).entryList({"*.search"}).isEmpty());
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("notas.txt")));
}

TEST_F(WindowAtStart, AHomeDeliveryWaitingShowsItsIcon) {
  // Hidden first, so that only the load can account for the icon showing.
  main.Image4->hide();
  TestEnvironment::writeDataFile("Envio 3.env", "1,0,,0,,4,No,0,,");
  main.Form_Load();
  // isHidden reads the widget's own flag. isVisible would be false here as long as the window
  // itself is not shown.
  EXPECT_FALSE(main.Image4->isHidden());
}

// ---- The shade and the logo

TEST_F(WindowAtStart, TheDaysPictureIsKeptScaledForTheShade) {
  const QString theme = TestEnvironment::localDataDir() + "/Img/Temas/Mar/1.vdl";
  image(theme, QSize(640, 480), Qt::darkCyan);
  set("ThemeSelectedFile", "c:\\vendal\\Img\\Temas\\Mar\\1.vdl");
  set("ShowClockShade", "Si");
  main.Form_Load();
  // Fitted in proportion, 640 by 480 would come out as 420 by 315; the exact size shows that the
  // picture fills the whole shade.
  EXPECT_EQ(main.PctShadeImg0->pixmap().size(), QSize(470, 315));
  EXPECT_EQ(main.PctShadeImg0->pixmap().toImage().pixelColor(200, 200), QColor(Qt::darkCyan));
  EXPECT_TRUE(main.PctShadeImg1->pixmap().isNull());
  for (const QLabel* picture : {main.PctShadeImg0, main.PctShadeImg2, main.PctShadeImg3, main.PctShadeImg5})
    EXPECT_EQ(picture->geometry(), QRect(0, 0, 470, 315));
  const QRect grid = main.Factura->geometry();
  // The picture begins 18 pixels below the grid's top and, being 34 shorter, ends 34 - 18 = 16
  // above its bottom.
  EXPECT_EQ(main.PctShadeImg1->geometry(), QRect(grid.x(), grid.y() + 18, grid.width() - 16, grid.height() - 34));
  EXPECT_EQ(main.PctShadeImg5->font().family(), "Arial Black");
  EXPECT_EQ(main.PctShadeImg5->font().pointSize(), 115);
  EXPECT_TRUE(main.SSCheck1->isChecked());
}

TEST_F(WindowAtStart, WithoutADaysPictureTheShadeHasNone) {
  set("ThemeSelectedFile", "");
  main.Form_Load();
  EXPECT_TRUE(main.PctShadeImg0->pixmap().isNull());
  // ShowClockShade is not written in this test, unlike the one above, and the box is expected to
  // be off.
  EXPECT_FALSE(main.SSCheck1->isChecked());
}

// A logo's size and the place it should take in the frame of 120 by 60 that the test sets.
struct LogoCase {
  QSize logo;
  QRect drawn;
};

// GoogleTest finds this by its argument's type and names the case by the logo's size in its
// messages, instead of dumping bytes.
void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.logo.width() << "x" << c.logo.height(); }

class WindowLogo : public WindowAtStart, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(WindowLogo, TheLogoFillsItsFrameAlongOneSideAndIsCentredAlongTheOther) {
  image(TestEnvironment::localDataFile("Logo.bmp"), GetParam().logo);
  // The expected rectangles are worked out for this frame, so it must have its size before the
  // load fits the logo.
  main.PctFrontLogo->resize(120, 60);
  main.Form_Load();
  EXPECT_EQ(main.PctLogo->geometry(), GetParam().drawn);
  // The pixmap itself is scaled to the label's size, so none of the logo is cropped and no border
  // is left.
  EXPECT_EQ(main.PctLogo->pixmap().size(), GetParam().drawn.size());
  EXPECT_TRUE(main.PctBackLogo->pixmap().isNull());
}

// The smaller ratio of frame to logo sets the scale. For 300 by 100 it is 120/300 = 0.4, giving
// 120 by 40 with (60 - 40) / 2 = 10 above. For 100 by 200 it is 60/200 = 0.3, giving 30 by 60 with
// (120 - 30) / 2 = 45 at the left.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowLogo,
                         ::testing::Values(LogoCase{QSize(300, 100), QRect(0, 10, 120, 40)},
                                           LogoCase{QSize(100, 200), QRect(45, 0, 30, 60)}));

TEST_F(WindowAtStart, AnUnreadableLogoLeavesTheFrameAsDesigned) {
  // The file exists but does not decode, which is another case than a missing logo.
  TestEnvironment::writeDataFile("Logo.bmp", "no picture");
  const QRect designed = main.PctLogo->geometry();
  main.Form_Load();
  EXPECT_EQ(main.PctLogo->geometry(), designed);
  EXPECT_TRUE(main.PctLogo->pixmap().isNull());
}

// ---- Window furniture

TEST_F(WindowAtStart, AMinimisedStartWhenAskedFor) {
  set("InitMimimized", "Si");
  main.Form_Load();
  EXPECT_TRUE(main.isMinimized());
}

TEST_F(WindowAtStart, ANormalStart) {
  main.Form_Load();
  EXPECT_FALSE(main.isMinimized());
  EXPECT_FALSE(main.BannerOn);
}

TEST_F(WindowAtStart, TheVolumeControlTakesTheLastVolume) {
  set("ControlVolEnabled", "Si");
  set("VolumeActual", "35");
  main.CmdVolume->setEnabled(false);
  main.Form_Load();
  EXPECT_EQ(main.UpDown1->value(), 35);
  EXPECT_TRUE(main.CmdVolume->isEnabled());
}

TEST_F(WindowAtStart, AVolumeControlSwitchedOffKeepsItsDesign) {
  set("VolumeActual", "35");
  main.CmdVolume->setEnabled(false);
  // Read before the load, so the test does not depend on which value the design gives.
  const int designed = main.UpDown1->value();
  main.Form_Load();
  EXPECT_EQ(main.UpDown1->value(), designed);
  EXPECT_FALSE(main.CmdVolume->isEnabled());
}

// Each index covers one case: 3 has both path and action, 5 has no action and gets "Ninguna", 7
// has only a caption and keeps an empty path, and 0 has nothing stored. Paths are taken over as
// written, closing backslash included.
TEST_F(WindowAtStart, TheShortcutFoldersAndTheBannerChoice) {
  set("AccDirPath3", "c:\\fotos\\");
  set("AccDirAction3", "Minimizar Vendal");
  set("AccDirPath5", "/srv/listas");
  set("AccDirCaption7", "sin ruta");
  set("BannerVisible", "Si");
  main.Form_Load();
  EXPECT_EQ(main.AccDirPath[3], "c:\\fotos\\");
  EXPECT_EQ(main.AccDirAction[3], "Minimizar Vendal");
  EXPECT_EQ(main.AccDirPath[5], "/srv/listas");
  EXPECT_EQ(main.AccDirAction[5], "Ninguna");
  EXPECT_TRUE(main.AccDirPath[7].isEmpty());
  EXPECT_TRUE(main.AccDirPath[0].isEmpty());
  EXPECT_TRUE(main.BannerOn);
}

}  // namespace
