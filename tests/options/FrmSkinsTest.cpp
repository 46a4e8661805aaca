// The skin window: the 150 thumbnails, the choices stored in SkinImg with a restart, the
// trial on the sample window, and the picture set a data folder gets when it lacks it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "options/FrmSkins.h"
#include "options/FrmSkins2.h"
#include "options/SkinPictures.h"
#include "options/SkinSet.h"
#include "platform/Modal.h"
#include "platform/Process.h"
#include "platform/WindowRegistry.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"
#include "windows/FrmBusy.h"
#include "windows/WindowLook.h"

namespace {

QString skinFile(const QString& name) { return TestEnvironment::localDataFile("Skin/" + name); }

// Both this and shownIn convert to RGB32, because QImage counts images of different formats as
// unequal even when they look the same.
QImage picture(const QString& name) { return QImage(skinFile(name)).convertToFormat(QImage::Format_RGB32); }

QImage shownIn(const QLabel* box) { return box->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

// The mean runs from 0 for black to 1 for white. The image must not be empty, as the sum is
// divided by its area.
double meanLightness(const QImage& image) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) sum += QColor(image.pixel(x, y)).lightnessF();
  return sum / (image.width() * image.height());
}

// The mean difference of grey between two columns of the picture.
double columnStep(const QImage& image, int a, int b) {
  double sum = 0;
  for (int y = 0; y < image.height(); ++y) sum += std::abs(qGray(image.pixel(a, y)) - qGray(image.pixel(b, y)));
  return sum / image.height();
}

TEST(SkinPictureSet, DistinctTexturesThatTileLightOrDarkAsTheWindowsExpect) {
  QSet<QByteArray> distinct;
  for (int skin = 0; skin < SkinSet::kCount; ++skin) {
    const QImage texture = SkinPictures::Texture(skin);
    ASSERT_EQ(texture.size(), QSize(SkinPictures::kTextureSize, SkinPictures::kTextureSize));
    // The bytes are copied into the set, so two skins drawn alike fall together and leave the
    // count below 150.
    distinct.insert(QByteArray(reinterpret_cast<const char*>(texture.constBits()), texture.sizeInBytes()));
    if (MODULE1::IsLightSkin(skin)) EXPECT_GT(meanLightness(texture), 0.65) << skin;
    else EXPECT_LT(meanLightness(texture), 0.45) << skin;
    double inner = 0;
    // The seam between the last and first columns is judged against the roughest step inside the
    // same texture: with an inner step of 8 it may reach 8 * 1.25 + 1 = 11.
    for (int x = 1; x < texture.width(); ++x) inner = std::max(inner, columnStep(texture, x - 1, x));
    // Tiles meet as smoothly as neighbouring columns do (bricks and threads have edges of
    // their own, a little unequal brick by brick).
    EXPECT_LE(columnStep(texture, texture.width() - 1, 0), inner * 1.25 + 1) << "the seam of skin " << skin;
  }
  EXPECT_EQ(distinct.size(), SkinSet::kCount);
  EXPECT_EQ(SkinPictures::Thumbnail(7).size(), QSize(100, 100));
}

// The fraction is multiplied by 150 and cut to a whole number: 0.99999 gives 149.9985 and so 149.
TEST(SkinDraw, ADrawnSkinIsOneOfThe150) {
  EXPECT_EQ(SkinSet::DrawnSkin(0.0), 0);
  EXPECT_EQ(SkinSet::DrawnSkin(0.5), 75);
  EXPECT_EQ(SkinSet::DrawnSkin(0.99999), 149) << "never a skin 150";
}

// Adds the skin window to the sales window's fixture. A restart arrives as an exception, so a test
// can go on using the same window after a storing button.
class SkinWindow : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    deferredStartupWork = false;
  }
  FrmSkins& open() {
    window_ = new FrmSkins(&main);
    return *window_;
  }
  // The window goes before the base takes down what it was built on. A QPointer turns null when
  // its object is deleted, so a window already gone is skipped.
  void TearDown() override {
    if (window_) WindowRegistry::Unload(window_);
    SaleWindowTest::TearDown();
  }
  // The "?" default tells a setting that was not stored from a real choice.
  static QString setting() { return MODULE1::GetSett(QStringLiteral("SkinImg"), QStringLiteral("?")); }
  // Runs the button, which restarts the program; true when a restart was asked for.
  static bool restarts(FrmSkins& w, int button) {
    try {
      w.Command1_Click(button);
    } catch (const Process::ProcessEnded& end) {
      return end.restarted;
    }
    return false;
  }

  QPointer<FrmSkins> window_;
};

TEST_F(SkinWindow, OpensOnTheSkinInForceScrolledToItsRowWithEveryThumbnail) {
  load();
  // Set after load(), which reads the stored skin into M1.SkinNo and would overwrite it.
  M1.SkinNo = 37;
  FrmSkins& w = open();
  EXPECT_EQ(w.windowTitle(), "  Fondos de Ventana");
  EXPECT_EQ(w.Grd->columnCount(), 5);
  EXPECT_EQ(w.Grd->rowCount(), 30);
  // The grid fills column by column, 30 skins in each: 37 = 1 * 30 + 7, so column 1 and row 7.
  EXPECT_EQ(w.Grd->currentColumn(), 1);
  EXPECT_EQ(w.Grd->currentRow(), 7);
  w.show();
  EXPECT_EQ(w.Grd->rowAt(0), 7) << "row 7 at the top";
  for (int skin = 0; skin < SkinSet::kCount; ++skin) {
    const QString number = QStringLiteral("%1.vdl").arg(skin, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(QFile::exists(skinFile("T" + number))) << skin;
    ASSERT_TRUE(QFile::exists(skinFile("B" + number))) << skin;
  }
  EXPECT_EQ(FrmBusy::Instance().Bar->Max(), 150) << "the set drawn under the busy bar";
  EXPECT_EQ(FrmBusy::Instance().Bar->Value(), 150);
  EXPECT_FALSE(FrmBusy::Instance().isVisible());
  const QPixmap cell = w.Grd->item(7, 1)->data(Qt::DecorationRole).value<QPixmap>();
  EXPECT_EQ(cell.toImage().convertToFormat(QImage::Format_RGB32), picture("T037.vdl"));
  EXPECT_EQ(picture("T037.vdl"), SkinPictures::Thumbnail(37));
}

TEST_F(SkinWindow, ThePicturesOfTheShopAreKeptAndAnUnreadableOneLeavesItsCellEmpty) {
  load();
  QImage red(100, 100, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(QDir().mkpath(TestEnvironment::localDataDir() + "/Skin"));
  ASSERT_TRUE(red.save(skinFile("T000.vdl"), "BMP"));  // read by content, whatever its name says
  TestEnvironment::writeFile(skinFile("T001.vdl"), "not a picture");
  FrmSkins& w = open();
  EXPECT_EQ(w.Grd->item(0, 0)->data(Qt::DecorationRole).value<QPixmap>().toImage().convertToFormat(QImage::Format_RGB32),
            red);
  EXPECT_TRUE(w.Grd->item(1, 0)->data(Qt::DecorationRole).isNull());
  // A file already there is left alone even when it cannot be read; no drawn picture takes its
  // place.
  EXPECT_EQ(TestEnvironment::readFile(skinFile("T001.vdl")), "not a picture");
  EXPECT_EQ(w.Grd->currentRow(), 0) << "the traditional look selects the first skin";
  EXPECT_EQ(w.Grd->currentColumn(), 0);
}

TEST_F(SkinWindow, EachStoringButtonStoresItsChoiceAndRestarts) {
  load();
  FrmSkins& w = open();
  EXPECT_TRUE(restarts(w, 0));
  EXPECT_EQ(setting(), "0") << "without a choice, the first skin";
  // The last cell: 4 * 30 + 29 = 149.
  w.Grd->setCurrentCell(29, 4);
  EXPECT_TRUE(restarts(w, 0));
  EXPECT_EQ(setting(), "149");
  // The two choices without a picture of their own are stored as negative numbers, outside the
  // skins' range of 0 to 149.
  EXPECT_TRUE(restarts(w, 2));
  EXPECT_EQ(setting(), "-1");
  EXPECT_TRUE(restarts(w, 3));
  EXPECT_EQ(setting(), "-2");
  EXPECT_EQ(TestEnvironment::processEnds().size(), 4);
}

TEST_F(SkinWindow, TryingShowsTheTextureOnTheSampleWindowAndStoresNothing) {
  load();
  FrmSkins& w = open();
  w.Grd->setCurrentCell(12, 0);
  bool sampleShown = false;
  // The sample window opens inside the click, so its checks go into a handler set beforehand;
  // sampleShown proves that they ran at all.
  Modal::SetHandler("FrmSkins2", [&](QWidget& form) {
    auto& sample = static_cast<FrmSkins2&>(form);
    sampleShown = true;
    EXPECT_EQ(sample.windowTitle(), "Ventana de Prueba");
    EXPECT_EQ(shownIn(main.PctTexture), picture("B012.vdl"));
    sample.show();
    const QImage grabbed = sample.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The same point is read in both pictures, which holds only if the texture starts at the
    // window's top left corner.
    EXPECT_EQ(grabbed.pixel(40, 5), picture("B012.vdl").pixel(40, 5)) << "painted even in the traditional look";
    if (LookFaults(&sample) != QStringList()) ADD_FAILURE() << LookFaults(&sample).join("; ").toStdString();
    SaveScreenshot(&sample, "FrmSkins2");
    sample.Command1[0]->click();
  });
  w.Command1_Click(1);
  EXPECT_TRUE(sampleShown);
  EXPECT_EQ(shownIn(main.PctTexture), picture("B069.vdl")) << "the texture kept in the traditional look";
  EXPECT_EQ(setting(), "?");
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  // With a skin in force, leaving the trial must give back that skin's texture and not the one
  // kept for the traditional look.
  M1.SkinNo = 20;
  w.Command1_Click(1);
  EXPECT_EQ(shownIn(main.PctTexture), picture("B020.vdl")) << "the texture in force back";
}

TEST_F(SkinWindow, CancelClosesItAndTheWindowMenuOpensOneWithoutAModalLoop) {
  load();
  main.MnuWindow_Click(4);
  QPointer<FrmSkins> shown = qobject_cast<FrmSkins*>(WindowRegistry::Find("FrmSkins"));
  ASSERT_TRUE(shown);
  // A modal loop would hold the menu call until the window closed; coming back with the window
  // still visible shows that there is none.
  EXPECT_TRUE(shown->isVisible());
  main.MnuWindow_Click(4);
  EXPECT_EQ(WindowRegistry::Find("FrmSkins"), shown.data()) << "the one open comes forward";
  shown->Command1_Click(4);
  // Closing leaves the deletion to a posted event. No event loop runs here, so it is delivered by
  // hand, and only then does the QPointer turn null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(shown);
  EXPECT_EQ(setting(), "?");
}

// The setting is stored before load(), which reads it. B108 is not the texture in use, so finding
// it shows that the folder receives more than the one picture needed now.
TEST_F(SkinWindow, TheSalesWindowLoadsTheStoredSkinFromAFolderThatLackedTheSet) {
  set("SkinImg", "5");
  load();
  EXPECT_EQ(M1.SkinNo, 5);
  EXPECT_EQ(shownIn(main.PctTexture), picture("B005.vdl"));
  EXPECT_EQ(picture("B005.vdl"), SkinPictures::Texture(5));
  EXPECT_TRUE(QFile::exists(skinFile("B108.vdl")));
}

TEST_F(SkinWindow, LooksWholeAtItsDesignSize) {
  load();
  M1.SkinNo = 69;
  FrmSkins& w = open();
  w.show();
  // Comparing with an empty list, rather than asking isEmpty, makes a failure print the faults
  // themselves.
  EXPECT_EQ(LookFaults(&w), QStringList());
  SaveScreenshot(&w, "FrmSkins");
}

}  // namespace
