// The desk's landscape pictures and their cross-fade, and the shade's settings panel.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "DeskFixture.h"
#include "core/Settings.h"
#include "mainwindow/ThemePictures.h"
#include "office/FrmClock.h"

namespace {

// A picture file of one colour, written as PNG under the ".vdl" name the themes use.
void picture(const QString& relative, QColor colour) {
  QImage image(640, 480, QImage::Format_RGB32);
  image.fill(colour);
  const QString path = TestEnvironment::localDataFile(relative);
  QDir().mkpath(QFileInfo(path).path());
  // The format is named because Qt cannot tell it from the ".vdl" ending. A failed assertion
  // leaves only this helper, not the test that called it.
  ASSERT_TRUE(image.save(path, "PNG"));
}

// The test pictures have one colour, so a single pixel tells which of them is shown, or how far a
// fade has got.
QColor centre(const QLabel* label) {
  const QImage shown = label->pixmap().toImage();
  return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

// Entries are counted, not commas: the series may or may not end with one, and an empty series has
// no pictures.
TEST(ThemePictureRules, TheCountIsTheNumbersOfTheSeries) {
  EXPECT_EQ(ThemePictures::SeriesCount("3,1,2,"), 3);
  EXPECT_EQ(ThemePictures::SeriesCount("3,1,4,2"), 4);  // as the start-up form writes it
  EXPECT_EQ(ThemePictures::SeriesCount(""), 0);
}

// Number 0 means that nothing was shown yet; only then does the random source choose, from 0 to 2,
// and 1 is added. Later calls ignore it and go 1, 2, 3, 1.
TEST(ThemePictureRules, PicturesFollowInNumberOrderFromARandomStart) {
  for (int start : {0, 1, 2}) {
    int16_t shown = ThemePictures::NextNumber(0, 3, [start](int bound) {
      EXPECT_EQ(bound, 3);
      return start;
    });
    EXPECT_EQ(shown, start + 1);
    for (int step = 0; step < 4; ++step) {
      const int16_t next = ThemePictures::NextNumber(shown, 3, [](int) { return 0; });
      EXPECT_EQ(next, shown == 3 ? 1 : shown + 1);
      shown = next;
    }
  }
  // With an empty series the first number is still 1, not 0, so a picture number is always valid.
  EXPECT_EQ(ThemePictures::NextNumber(0, 0, [](int) { return 0; }), 1);
}

// The default theme lies directly in Img; another theme has a folder of its own under Img\Temas.
TEST(ThemePictureRules, TheFileOfAPictureLiesInItsThemesFolder) {
  EXPECT_EQ(ThemePictures::PictureFile("c:\\vendal\\", "Paisajes", 5), "c:\\vendal\\Img\\5.vdl");
  EXPECT_EQ(ThemePictures::PictureFile("c:\\vendal\\", "Playas", 5), "c:\\vendal\\Img\\Temas\\Playas\\5.vdl");
}

class DeskPictures : public DeskTest {
 protected:
  // Ticks of the fade until it stops.
  int fadeToTheEnd() {
    // Calls the timer's handler directly instead of waiting for real ticks. The limit of 1000
    // keeps a fade that never ends from hanging the tests.
    int ticks = 0;
    while (main.TmrBlend->isActive() && ticks < 1000) {
      main.TmrBlend_Timer();
      ++ticks;
    }
    return ticks;
  }
};

TEST_F(DeskPictures, ThePicturesOfTheSeriesComeInTurnAndWrapToTheFirst) {
  picture("Img/1.vdl", Qt::red);
  picture("Img/2.vdl", Qt::green);
  picture("Img/3.vdl", Qt::blue);
  MODULE1::SaveSett("ImgSeries", "3,1,2,");
  main.DisplayImage();
  const int first = main.ImageNumber;
  ASSERT_GE(first, 1);
  ASSERT_LE(first, 3);
  for (int step = 1; step <= 4; ++step) {
    fadeToTheEnd();
    main.DisplayImage();
    // The first picture is random, so the expectation is relative to it. If it was 3, the first
    // step gives (3 - 1 + 1) % 3 + 1 = 1, the wrap to the start.
    EXPECT_EQ(main.ImageNumber, (first - 1 + step) % 3 + 1);
  }
  const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
  EXPECT_EQ(centre(main.PctBackCalendar), colours[main.ImageNumber - 1]);
}

TEST_F(DeskPictures, AnotherThemesPictureIsReadFromItsFolder) {
  picture("Img/5.vdl", Qt::red);
  // Both folders have a picture 5 in different colours, so the colour shows which folder was read.
  picture("Img/Temas/Noche/5.vdl", Qt::darkBlue);
  MODULE1::SaveSett("ImgSeries", "1,2,3,4,5,");
  MODULE1::SaveSett("ThemeSelectedDir", "Noche");
  // Starting from 4 makes 5 the next picture and leaves nothing to chance.
  main.ImageNumber = 4;
  main.DisplayImage();
  EXPECT_EQ(main.ImageNumber, 5);
  EXPECT_EQ(M1.ThemeDir, "Noche");
  EXPECT_EQ(centre(main.PctBackCalendar), QColor(Qt::darkBlue));
  EXPECT_EQ(main.PctBackCalendar->pixmap().size(), main.PctBackCalendar->size());
}

TEST_F(DeskPictures, AFadeBlendsFortySixTimesFromAlphaZeroThenShowsTheNewPictureExactly) {
  picture("Img/1.vdl", Qt::blue);
  MODULE1::SaveSett("ImgSeries", "1,");
  QPixmap old(main.PctFrontCalendar->size());
  old.fill(Qt::red);
  main.PctFrontCalendar->setPixmap(old);
  main.DisplayImage();
  ASSERT_TRUE(main.TmrBlend->isActive());
  EXPECT_EQ(main.TmrBlend->interval(), 25);

  main.TmrBlend_Timer();  // alpha 0
  EXPECT_EQ(centre(main.PctFrontCalendar), QColor(Qt::red));
  // Each step lays the new picture at alpha 1, 2, ... over the result of the one before.
  double red = 255;
  // The steps multiply, so the old red fades much faster than alpha 44 suggests: about 4 of 255
  // are left at the end. The tolerance of 8 absorbs the rounding of every step.
  for (int alpha = 1; alpha <= 44; ++alpha) {
    main.TmrBlend_Timer();
    red *= 1 - alpha / 255.0;
  }
  EXPECT_NEAR(centre(main.PctFrontCalendar).red(), red, 8);
  EXPECT_GT(centre(main.PctFrontCalendar).red(), 0);
  EXPECT_TRUE(main.TmrBlend->isActive());

  // One tick at alpha 0, 44 at alpha 1 to 44 and this one make 46, or 1150 ms at 25 ms each.
  // Blending alone would leave a trace of red, so the last step puts in the new picture itself.
  EXPECT_EQ(fadeToTheEnd(), 1);  // the 46th step, at alpha 45, ends the fade
  EXPECT_EQ(main.PctFrontCalendar->pixmap().toImage(), main.PctBackCalendar->pixmap().toImage());
  EXPECT_EQ(main.BlendCounter, 255);
}

TEST_F(DeskPictures, TheFirstPictureOfTheRunComesInAtOnce) {
  picture("Img/1.vdl", Qt::blue);
  MODULE1::SaveSett("ImgSeries", "1,");
  main.DisplayImage();
  // A counter already past the last alpha of 45 makes the next tick the final one, so the picture
  // appears without a fade.
  main.BlendCounter = 200;  // as the start-up's one-shot sets it
  EXPECT_EQ(fadeToTheEnd(), 1);
  EXPECT_EQ(centre(main.PctFrontCalendar), QColor(Qt::blue));
}

TEST_F(DeskPictures, AMissingPictureLeavesTheOldOne) {
  picture("Img/1.vdl", Qt::green);
  MODULE1::SaveSett("ImgSeries", "1,2,");
  main.ImageNumber = 2;
  main.DisplayImage();  // picture 1
  fadeToTheEnd();
  main.DisplayImage();  // picture 2 is missing
  // The number moves on although the file is missing. The turn therefore does not stick at the
  // gap, while both pictures keep the old image.
  EXPECT_EQ(main.ImageNumber, 2);
  EXPECT_EQ(centre(main.PctBackCalendar), QColor(Qt::green));
  fadeToTheEnd();
  EXPECT_EQ(centre(main.PctFrontCalendar), QColor(Qt::green));
}

TEST_F(DeskPictures, APictureChangeBringsBackThePicturesPutAside) {
  picture("Img/1.vdl", Qt::green);
  MODULE1::SaveSett("ImgSeries", "1,");
  // A press of the left button puts a picture aside and uncovers the calendar beneath it. The next
  // picture change has to undo this for the calendar and the logo.
  main.PctFrontCalendar_MouseDown(1);
  main.PctFrontLogo_MouseDown(1);
  EXPECT_TRUE(main.PctFrontCalendar->isHidden());
  EXPECT_TRUE(main.PctFrontLogo->isHidden());
  EXPECT_FALSE(main.Calendar1[2]->isHidden());
  main.DisplayImage();
  EXPECT_FALSE(main.PctFrontCalendar->isHidden());
  EXPECT_FALSE(main.PctFrontLogo->isHidden());
  EXPECT_TRUE(main.Calendar1[2]->isHidden());
}

TEST_F(DeskPictures, TheIdleServiceChangesThePictureEvery121Seconds) {
  picture("Img/1.vdl", Qt::green);
  picture("Img/2.vdl", Qt::blue);
  MODULE1::SaveSett("ImgSeries", "1,2,");
  fix(QDateTime(QDate(2026, 3, 2), QTime(10, 15)));
  FrmClock& clock = FrmClock::Instance();
  // The clock is fixed, so the service must count its own ticks: 120 leave the number at 0 and the
  // next one brings the first picture.
  for (int tick = 0; tick < 120; ++tick) clock.Timer2_Timer();
  EXPECT_EQ(main.ImageNumber, 0);
  clock.Timer2_Timer();
  EXPECT_NE(main.ImageNumber, 0);
  EXPECT_TRUE(main.TmrBlend->isActive());
}

// ---- The shade's settings panel

class ShadePanel : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    // Drawing the shade plays this sound, so the tests below count redraws by the sounds recorded.
    M1.SoundFiles[13] = QStringLiteral("Shade.wav");
    main.show();
    main.CreateShade(true);
  }
};

TEST_F(ShadePanel, TheRightButtonOpensThePanelAtTheLevel) {
  struct Case {
    int16_t level;
    const char* shown;
  };
  // The ends of the range, 0 and 256, are shown as dashes instead of a number, while the slider
  // still takes the real value.
  for (const Case& c : {Case{200, "200"}, Case{0, "---"}, Case{256, "---"}, Case{180, "180"}}) {
    main.ShadeLevel = c.level;
    QTest::mousePress(main.PctShadeImg1, Qt::RightButton, {}, QPoint(40, 30));
    EXPECT_FALSE(main.SSPanel3->isHidden()) << c.level;
    EXPECT_EQ(main.Slider2->value(), c.level);
    EXPECT_EQ(main.Label2->text(), c.shown);
    EXPECT_EQ(main.SSPanel3->pos(), QPoint(40, 30));
  }
}

TEST_F(ShadePanel, AnotherButtonClosesItAndStoresTheLevel) {
  main.PctShadeImg1_MouseDown(2, QPoint(0, 0));
  main.Slider2->setValue(90);
  EXPECT_EQ(main.ShadeLevel, 90);
  EXPECT_EQ(main.Label2->text(), "90");
  // Moving the slider changes the level at once; the check on the stored setting follows the press
  // that closes the panel.
  QTest::mousePress(main.PctShadeImg1, Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_TRUE(main.SSPanel3->isHidden());
  EXPECT_EQ(MODULE1::GetSett("Transparency", ""), "90");
}

TEST_F(ShadePanel, TheDefaultButtonSets180) {
  main.PctShadeImg1_MouseDown(2, QPoint(0, 0));
  // Moves the slider away from 180 first, so the button has something to change. The sounds are
  // cleared after that, leaving only the redraw caused by the button.
  main.Slider2->setValue(30);
  sound.clear();
  QTest::mouseClick(main.Label3, Qt::LeftButton);
  EXPECT_EQ(main.Slider2->value(), 180);
  EXPECT_EQ(main.ShadeLevel, 180);
  EXPECT_EQ(main.Label2->text(), "180");
  EXPECT_EQ(sound.played().size(), 1);  // the shade redrawn once
}

TEST_F(ShadePanel, TheTimeSwitchIsStoredAndTheShadeRedrawn) {
  main.PctShadeImg1_MouseDown(2, QPoint(0, 0));
  sound.clear();
  // The switch takes effect, is stored as "Si" or "No" and redraws the shade in one click, and the
  // panel has to survive that redraw so the user can go on setting.
  main.SSCheck1->click();
  EXPECT_TRUE(main.ClockShadeOn);
  EXPECT_EQ(MODULE1::GetSett("ShowClockShade", ""), "Si");
  EXPECT_EQ(sound.played().size(), 1);
  EXPECT_FALSE(main.SSPanel3->isHidden());  // a redraw keeps the panel
  main.SSCheck1->click();
  EXPECT_FALSE(main.ClockShadeOn);
  EXPECT_EQ(MODULE1::GetSett("ShowClockShade", ""), "No");
}

}  // namespace
