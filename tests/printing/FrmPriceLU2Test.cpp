/*
 * Drives the slide-show price checker through its own handlers: keys go in through Form_KeyDown,
 * and the timer routines are called directly, so no test waits for real time. Three timers share
 * the work: Timer1 moves the picture, Timer2 fades in the next slide, Timer3 hides the price
 * panels. Moving stops while a fade runs, so tests that need the picture to move finish the fade
 * first. Slides, settings and articles must be in place before the window is first used, because
 * it reads the folder and the stored options on opening.
 */
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPriceLU2.h"
#include "printing/SlideShow.h"
#include "support/CatalogueFixture.h"
#include "support/WindowFit.h"

using CatalogueFixture::Article;

namespace {

constexpr int64_t kRice = 7798765400012;
const QString kNotFound = "No se encuentra el artículo.";

QString slideFolder() { return TestEnvironment::localDataDir() + "/Img"; }

// A slide of one colour, 200 x 150 pixels, in the format given (the name always ".vdl").
void writeSlide(const QString& name, const QColor& colour, const char* format = "PNG") {
  // 200 x 150 has the same 4:3 shape as the 960 x 720 picture.
  QDir().mkpath(slideFolder());
  QImage slide(200, 150, QImage::Format_RGB32);
  slide.fill(colour);
  // A failed ASSERT leaves only this helper; the test that called it goes on.
  ASSERT_TRUE(slide.save(slideFolder() + "/" + name, format));
}

}  // namespace

// The slide-show price checker over a shop of two articles.
class SlideShowChecker : public CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    M1.PriceLookUpMode = "Si";
    // The base class may have left the article file open, so it is closed before another is opened
    // in its place. File and index come from the same list, which keeps the positions in the index
    // true to the file.
    OpenFiles::Close(MODULE1::kPluFile);
    const QList<PluRecord> records = {Article(kRice, "ABA", "  ARROZ LARGO FINO ", 12.5f),
                                      Article(55555, "ABT", "TE EN SAQUITOS", 1234.5f)};
    ArticleFixture::OpenPluFileWith(records);
    M1.CodeIndex = ArticleFixture::IndexOf(records);
  }

  // Opens the window if none is loaded. After an Unload the next call therefore gives a new window
  // that reads its settings again.
  FrmPriceLU2& screen() { return FrmPriceLU2::Instance(); }

  void key(int16_t code, int16_t shift = 0) {
    // The handler takes the code by reference and sets it to zero to consume the key, so it needs
    // a variable to write to.
    int16_t keyCode = code;
    screen().Form_KeyDown(keyCode, shift);
    EXPECT_EQ(keyCode, 0) << "no key reaches a control";
  }

  void lookUp(const QString& digits) {
    // For the digits, character code and key code are the same, 48 to 57; 13 is Enter.
    for (QChar digit : digits) key(int16_t(digit.unicode()));
    key(13);
  }

  QStringList shown() {
    QStringList texts;
    for (const QLabel* label : screen().Lbl) texts << label->text();
    return texts;
  }

  // Fade ticks until the picture is on show; the number of blends.
  int fade() {
    // The loop ends when Timer2_Timer stops its own timer on the last step. With blending off the
    // ticks are run but not counted.
    int blends = 0;
    while (screen().Timer2->isActive()) {
      if (screen().AlphaEnabled) ++blends;
      screen().Timer2_Timer();
    }
    return blends;
  }

  // (480, 360) is the centre of the 960 x 720 picture.
  QColor nextColour() { return screen().Next().pixelColor(480, 360); }
};

TEST_F(SlideShowChecker, OpensOverTheSalesAreaFadingInTheShippedSlides) {
  FrmPriceLU2& s = screen();
  EXPECT_EQ(s.size(), QSize(640, 480));
  EXPECT_EQ(s.pos(), QPoint(0, 0));
  // The picture is larger than the 640 x 480 window by 320 across and 240 down, which is the room
  // it has to travel.
  EXPECT_EQ(s.Picture1[0]->geometry(), QRect(0, 0, 960, 720));
  // The test writes no slides itself: with no picture folder there, opening the window supplies
  // these four. A folder that exists, even an empty one, is used as it is.
  EXPECT_EQ(QDir(slideFolder()).entryList(QDir::Files), QStringList({"1.vdl", "2.vdl", "3.vdl", "4.vdl"}));
  EXPECT_EQ(s.SlideCount, 4);
  for (QWidget* panel : {s.Picture2, s.Picture3, s.Picture4}) EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(shown(), QStringList({"", "------------", "--.--"}));
  EXPECT_TRUE(s.mnuAlphaEnabled->isChecked());
  EXPECT_EQ(s.Picture1[0]->cursor().shape(), Qt::BlankCursor);
  EXPECT_TRUE(s.Timer2->isActive()) << "the first slide fades in";
  EXPECT_FALSE(s.Timer1->isActive()) << "no panning during a fade";
  // The coming slide is already loaded while the visible picture is still black, the starting
  // point of the fade.
  EXPECT_NE(s.Next().pixelColor(480, 100), QColor(Qt::black));
  EXPECT_EQ(s.Shown().pixelColor(480, 100), QColor(Qt::black));
  fade();
  EXPECT_TRUE(s.Timer1->isActive());
  EXPECT_EQ(s.Shown(), s.Next()) << "the final copy";
}

TEST_F(SlideShowChecker, ShowsCodeDescriptionAndPriceInThreeColourPairsFor15Seconds) {
  struct Case {
    QString typed;
    QStringList expected;
  };
  // The code is read as a number, so leading zeros disappear, and the description loses its outer
  // spaces. The failed look-ups follow successful ones and must replace the earlier code and
  // price.
  const QList<Case> cases = {
      {"7798765400012", {"7798765400012", "ARROZ LARGO FINO", "12.50"}},
      {"0000000055555", {"55555", "TE EN SAQUITOS", "1234.50"}},
      {"99999", {"", kNotFound, "--.--"}},
      {"", {"", kNotFound, "--.--"}},  // Enter alone looks up the code 0
  };
  for (const Case& c : cases) {
    lookUp(c.typed);
    EXPECT_EQ(shown(), c.expected) << c.typed.toStdString();
    EXPECT_EQ(screen().Entry, "");
    // A set drops duplicates, so a size of 3 means that no two labels share a text colour or a
    // background.
    QSet<QRgb> texts, backs;
    for (QLabel* label : screen().Lbl) {
      texts << label->palette().color(QPalette::WindowText).rgb();
      backs << label->palette().color(QPalette::Window).rgb();
    }
    EXPECT_EQ(texts.size(), 3) << "three different colour pairs";
    EXPECT_EQ(backs.size(), 3);
  }
  for (QWidget* panel : {screen().Picture2, screen().Picture3, screen().Picture4}) EXPECT_FALSE(panel->isHidden());
  EXPECT_TRUE(screen().Timer3->isActive());
  EXPECT_EQ(screen().Timer3->interval(), 15000);
  // Stands for the end of the 15 seconds.
  screen().Timer3_Timer();
  for (QWidget* panel : {screen().Picture2, screen().Picture3, screen().Picture4}) EXPECT_TRUE(panel->isHidden());
  EXPECT_FALSE(screen().Timer3->isActive());
}

TEST_F(SlideShowChecker, ALongPriceShowsWholeInASmallerSize) {
  screen().show();
  fade();
  lookUp("55555");
  QLabel* price = screen().Lbl[2];
  // Measures the text in the font the label really uses, since a font that is too large would cut
  // the price without changing the label's text.
  EXPECT_LE(QFontMetrics(price->font()).horizontalAdvance("1234.50"), price->width());
  for (QWidget* panel : {screen().Picture2, screen().Picture3, screen().Picture4})
    EXPECT_EQ(LookFaults(panel), QStringList()) << panel->objectName().toStdString();
  SaveScreenshot(&screen(), "FrmPriceLU2");
}

TEST_F(SlideShowChecker, WithTheNetworkDownTheLookUpIsRefusedWhileBlockingIsOn) {
  M1.NetDown = true;
  lookUp("55555");
  EXPECT_EQ(shown(), QStringList({"", "No funciona la Red!", "--.--"}));
  // The network stays down. The option is read when the window opens, so the window is unloaded
  // for the new value to count.
  WindowRegistry::Unload(&screen());
  MODULE1::SaveSett("BlockNoNet", "0");
  lookUp("55555");
  EXPECT_EQ(shown(), QStringList({"55555", "TE EN SAQUITOS", "1234.50"}));
}

TEST_F(SlideShowChecker, DigitsOfBothKeyboardsAreTypedAndOtherKeysDoNothing) {
  key(49, 1);   // the main keys' digits whatever the shift state
  key(99);      // keypad 3
  key(65);      // a letter
  key(77);      // M without Ctrl
  EXPECT_FALSE(screen().mnuMain->isVisible());
  EXPECT_EQ(screen().Lbl[0]->text(), "13");
  EXPECT_EQ(screen().Entry, "13");
  screen().show();
  // A shift state of 2 is Ctrl. The call returns with the menu still open, so the test closes it
  // itself.
  key(77, 2);
  EXPECT_TRUE(screen().mnuMain->isVisible());
  screen().mnuMain->close();
}

TEST_F(SlideShowChecker, EscGoesBackToTheSalesWindowWithoutARestart) {
  screen().show();
  key(27);
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUp", ""), "No");
  EXPECT_EQ(M1.PriceLookUpMode, "No");
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  // Loaded() only reports the window; Instance() would open a new one here.
  EXPECT_EQ(FrmPriceLU2::Loaded(), nullptr);
}

TEST_F(SlideShowChecker, BackToNormalModeRestarts) {
  // In the tests the end of the process is an exception, which leaves the window in place to be
  // examined afterwards.
  EXPECT_THROW(screen().mnuExit->trigger(), Process::ProcessEnded);
  EXPECT_EQ(screen().Lbl[1]->text(), "Regresando a modo normal...");
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUp", ""), "No");
  EXPECT_EQ(M1.PriceLookUpMode, "No");
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(SlideShowChecker, TheFadeSpeedSetsTheNumberOfBlendsAndACutTakesOneTick) {
  struct Case {
    int item;
    int blends;
  };
  EXPECT_EQ(fade(), 23) << "speed 2 at the start";
  // The number of blends fits 46 divided by the speed, rounded up, with the speed one above the
  // menu item: 46 / 1 = 46, 46 / 2 = 23, and 46 / 12 = 3.8, so 4. Item 1 comes last, so the stored
  // speed ends at 2.
  for (const Case& c : QList<Case>{{0, 46}, {11, 4}, {1, 23}}) {
    screen().mnuVel[c.item]->trigger();
    screen().Next_Slide();
    EXPECT_EQ(fade(), c.blends) << c.item;
  }
  EXPECT_EQ(MODULE1::GetSett("PLU2_BlendVel", ""), "2");
  screen().mnuAlphaEnabled->trigger();
  EXPECT_FALSE(screen().mnuAlphaEnabled->isChecked());
  EXPECT_EQ(MODULE1::GetSett("PLU2_AlphaEnabled", ""), "No");
  screen().Next_Slide();
  screen().Timer2_Timer();
  EXPECT_FALSE(screen().Timer2->isActive()) << "cut at the first tick";
  EXPECT_EQ(screen().Shown(), screen().Next());
  WindowRegistry::Unload(&screen());
  EXPECT_FALSE(screen().AlphaEnabled) << "read at the next opening";
  EXPECT_EQ(screen().BlendVel, 2) << "the speed starts at 2 at every opening";
}

TEST_F(SlideShowChecker, ThePictureTravelsBetweenItsEdgesAndEachEdgeBringsTheNextSlide) {
  FrmPriceLU2& s = screen();
  fade();
  int slides = 0;
  // Both coordinates fall by one a tick, so 236 ticks reach the limit exactly without turning. The
  // next one makes y -237, which turns the vertical movement and starts a fade.
  for (int tick = 1; tick <= 236; ++tick) s.Timer1_Timer();
  EXPECT_EQ(s.Picture1[0]->pos(), QPoint(-236, -236));
  EXPECT_TRUE(s.Timer1->isActive());
  s.Timer1_Timer();  // the top edge passes -236
  EXPECT_EQ(s.StepY, 1);
  EXPECT_FALSE(s.Timer1->isActive());
  EXPECT_TRUE(s.Timer2->isActive());
  ++slides;
  fade();
  while (s.Picture1[0]->x() >= -316) {
    const bool fading = s.Timer2->isActive();
    s.Timer1_Timer();
    // A tick brought a new slide if Timer2 was idle before it and runs after it. The fade is then
    // finished so that the movement can go on.
    if (!fading && s.Timer2->isActive()) {
      ++slides;
      fade();
    }
  }
  // The first position past the limit of -316, where the horizontal step turns.
  EXPECT_EQ(s.Picture1[0]->x(), -317);
  EXPECT_EQ(s.StepX, 1);
  // The vertical step after this edge may be either value, so both are accepted.
  EXPECT_TRUE(s.StepY == 0 || s.StepY == -1);
  EXPECT_GE(slides, 2);
}

TEST_F(SlideShowChecker, EachSlideShowsOnceInEveryRoundInANewOrder) {
  writeSlide("1.vdl", Qt::red);
  writeSlide("2.vdl", Qt::green, "BMP");  // read by its content, whatever the name says
  writeSlide("3.vdl", Qt::blue, "JPG");
  FrmPriceLU2& s = screen();
  // The slide loaded on opening counts as the first; five more make two full rounds of three.
  QList<QColor> seen{nextColour()};
  for (int i = 0; i < 5; ++i) {
    s.Next_Slide();
    seen << nextColour();
  }
  const auto round = [](const QList<QColor>& colours) {
    QStringList names;
    // JPEG does not keep colours exactly, so a strong channel decides. Sorting the letters checks
    // that each colour came once, whatever the order.
    for (const QColor& colour : colours) names << (colour.red() > 200 ? "r" : colour.green() > 200 ? "g" : "b");
    names.sort();
    return names.join("");
  };
  EXPECT_EQ(round(seen.mid(0, 3)), "bgr");
  EXPECT_EQ(round(seen.mid(3, 3)), "bgr");
}

TEST_F(SlideShowChecker, AMissingOrUnreadableSlideLeavesBlackAndTheScreenGoesOn) {
  QDir().mkpath(slideFolder());
  TestEnvironment::writeFile(slideFolder() + "/1.vdl", "not a picture");
  TestEnvironment::writeFile(slideFolder() + "/notas.txt", "");  // counted: a second slide that is not there
  FrmPriceLU2& s = screen();
  // The count is the number of files, whatever their names, while slides are loaded by number:
  // 1.vdl cannot be read and 2.vdl does not exist. Four slides make two rounds, so both cases come
  // up.
  EXPECT_EQ(s.SlideCount, 2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(nextColour(), QColor(Qt::black)) << i;
    fade();
    s.Next_Slide();
  }
  lookUp("55555");
  EXPECT_EQ(shown(), QStringList({"55555", "TE EN SAQUITOS", "1234.50"}));
}

TEST_F(SlideShowChecker, AnEmptyPictureFolderShowsBlack) {
  QDir().mkpath(slideFolder());
  FrmPriceLU2& s = screen();
  EXPECT_EQ(s.SlideCount, 0);
  fade();
  EXPECT_EQ(s.Shown().pixelColor(10, 10), QColor(Qt::black));
  // The vertical edge is passed at tick 237, so 240 ticks ask for a next slide with none to choose
  // from. fade() does nothing on the ticks that start no fade.
  for (int tick = 0; tick < 240; ++tick) {
    s.Timer1_Timer();
    fade();
  }
  EXPECT_TRUE(s.Timer1->isActive());
}
