// The window backgrounds the sales window hands out by window name, and the curtain.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>

#include "mainwindow/WindowPictures.h"
#include "support/SaleWindow.h"

namespace {

// The picture in the window's background brush, as an image because QPixmap has no comparison by
// content. A background of plain colour gives a null image, which equals none of the stored
// pictures.
QImage background(const QWidget& window) { return window.palette().brush(QPalette::Window).texture().toImage(); }

class WindowBackgrounds : public SaleWindowTest {};

TEST(WindowPicturesStore, TwelveDistinctSmallPicturesAndACurtain) {
  QSet<QByteArray> distinct;
  for (int frame = 1; frame <= WindowPictures::kFrames; ++frame) {
    const QImage picture = WindowPictures::Frame(frame).toImage();
    ASSERT_FALSE(picture.isNull()) << frame;
    // The limit is on the area, 9216 pixels, so a long picture of 192 by 48 would pass as well.
    EXPECT_LE(picture.width() * picture.height(), 96 * 96) << frame;
    // The bytes are copied, so they outlive the image. Two equal pictures would fall together in
    // the set and leave it smaller than kFrames.
    distinct.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes()));
  }
  EXPECT_EQ(distinct.size(), WindowPictures::kFrames);
  EXPECT_TRUE(WindowPictures::Frame(0).isNull());
  // 0 and 13 lie just outside the valid range of 1 to 12; 0 is also what FrameOf gives for an
  // unlisted name.
  EXPECT_TRUE(WindowPictures::Frame(13).isNull());
  EXPECT_FALSE(WindowPictures::Curtain().isNull());
  EXPECT_EQ(WindowPictures::FrameOf("FrmFalt"), 1);
  EXPECT_EQ(WindowPictures::FrameOf("FrmMain"), 8);
  EXPECT_EQ(WindowPictures::FrameOf("OrgTel"), 12);
  EXPECT_EQ(WindowPictures::FrameOf("FrmCode"), 0);
}

TEST_F(WindowBackgrounds, TheSalesWindowTakesItsPictureAtLoad) {
  deferredStartupWork = false;  // the catalogue window, loaded next, takes its own
  load();
  EXPECT_EQ(main.SkinsFrame, 8);
  EXPECT_EQ(background(main), WindowPictures::Frame(8).toImage());
  EXPECT_TRUE(main.autoFillBackground());
}

TEST_F(WindowBackgrounds, AWindowIsGivenThePictureOfItsNameAndAnUnlistedOneThePreviousPicture) {
  load();
  QWidget statement;
  statement.setObjectName("FrmDeudas2");
  main.Skin(&statement);
  EXPECT_EQ(main.SkinsFrame, 10);
  EXPECT_EQ(background(statement), WindowPictures::Frame(10).toImage());
  QWidget other;
  other.setObjectName("FrmCode");
  // FrmCode has no picture of its own, so the frame left by the window before it, 10, is used
  // again. The order of the two calls therefore matters.
  main.Skin(&other);
  EXPECT_EQ(main.SkinsFrame, 10);
  EXPECT_EQ(background(other), WindowPictures::Frame(10).toImage());
  // A null window is accepted and leaves the current frame as it was.
  main.Skin(nullptr);
  EXPECT_EQ(main.SkinsFrame, 10);
}

TEST_F(WindowBackgrounds, TheCurtainComesDownWithItsPicture) {
  load();
  main.CurtainClose();
  EXPECT_FALSE(main.PctCortina->isHidden());
  EXPECT_EQ(background(*main.PctCortina), WindowPictures::Curtain().toImage());
  main.CurtainOpen();
  EXPECT_TRUE(main.PctCortina->isHidden());
}

}  // namespace
