/*
 * Starts the program's intro form against a prepared state and checks what it leaves behind. A
 * test stores settings and lays out picture folders first, then calls start(); the work under test
 * runs while the form is constructed, so anything stored afterwards would come too late. Results
 * are read back from the settings, the form's public widgets and the recorded process ends. The
 * picture tests share one model: a stored series of picture numbers, a 1-based position in it, the
 * date of the last start and the picture count it was made for.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <memory>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "windows/frmIntro.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"
#include "support/StartupDoubles.h"
#include "support/TestEnvironment.h"

namespace {

class FrmIntroTest : public VendalTest {
 protected:
  // The fixed date decides whether a stored ImgSeriesDate counts as today: "240304" is the same
  // day, "240303" is the day before.
  void SetUp() override { Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(9, 0))); }

  // One start of the program, up to the start-up form on screen (or hidden).
  std::unique_ptr<frmIntro> start() { return std::make_unique<frmIntro>(); }

  static QString setting(const char* key) { return MODULE1::GetSett(QString::fromLatin1(key), QString()); }
  static void store(const char* key, const QString& value) { MODULE1::SaveSett(QString::fromLatin1(key), value); }
  static QString pictureFolder() { return TestEnvironment::localDataDir() + "/Img"; }

  // A picture folder of `count` pictures numbered from 1.
  static void makePictures(const QString& folder, int count) {
    // A later call can target a nested folder such as Img/Temas/Playas, and mkpath creates the
    // missing parents too.
    QDir().mkpath(folder);
    for (int n = 1; n <= count; ++n) {
      QImage picture(8, 6, QImage::Format_RGB32);
      // The red part tells the pictures apart: 20 for picture 1, 40 for picture 2. Counts above 12
      // would push it past 255 and give an invalid colour.
      picture.fill(QColor(20 * n, 40, 60));
      // The format is named because Qt cannot derive it from the .vdl suffix. A failed ASSERT
      // leaves only this helper, so the calling test would still run on.
      ASSERT_TRUE(picture.save(QStringLiteral("%1/%2.vdl").arg(folder).arg(n), "PNG"));
    }
  }

  static void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack and
    // its effects are visible on return.
    QCoreApplication::sendEvent(target, &event);
  }

  RecordingCompanion companion;
};

// No picture folder is made here, which is the case where the form supplies four pictures itself.
// The order of the series is not predictable, so it is sorted before comparing; sorting as text
// works because the numbers have one digit.
TEST_F(FrmIntroTest, ANewDataFolderGetsTheTillsOwnPicturesAndOneIsShown) {
  auto intro = start();
  EXPECT_EQ(intro->ImageCount, 4);
  EXPECT_EQ(intro->File1->count(), 4);
  QStringList series = setting("ImgSeries").split(',');
  series.sort();
  EXPECT_EQ(series, (QStringList{"1", "2", "3", "4"})) << "every picture once, in some order";
  EXPECT_EQ(setting("LastLandScapesCount"), "4");
  EXPECT_GE(intro->BackgroundNo, 1);
  EXPECT_EQ(setting("ThemeSelectedFile"), QStringLiteral("c:\\vendal\\Img\\%1.vdl").arg(intro->BackgroundNo));
  EXPECT_FALSE(intro->Image4->pixmap().isNull());
  EXPECT_EQ(intro->Image4->pixmap().toImage(), intro->Picture1->pixmap().toImage());
}

// Traced through the series 3,1,2 from position 1: a new day moves to position 2, picture 1; the
// same day stays there; the next day gives position 3, picture 2; the day after wraps to position
// 1, picture 3. The stored count equals the three files, otherwise a new series would replace this
// one.
TEST_F(FrmIntroTest, ThePictureChangesOnceADayWalkingTheSeries) {
  makePictures(pictureFolder(), 3);
  store("ImgSeries", "3,1,2");
  store("ImgSeriesIndex", "1");
  store("LastLandScapesCount", "3");
  store("ImgSeriesDate", "240303");
  const struct {
    QDate day;
    int picture;
    const char* index;
  } starts[] = {{QDate(2024, 3, 4), 1, "2"},  // the first start of a new day moves on
                {QDate(2024, 3, 4), 1, "2"},  // a second start that day shows the same picture
                {QDate(2024, 3, 5), 2, "3"},
                {QDate(2024, 3, 6), 3, "1"}};  // from the last position back to the first
  // The settings carry over from one round to the next, so the rows form one sequence and cannot
  // be reordered. The form is destroyed at the end of each round.
  for (const auto& s : starts) {
    Clock::Fix(QDateTime(s.day, QTime(8, 0)));
    auto intro = start();
    EXPECT_EQ(intro->BackgroundNo, s.picture) << s.day.toString().toStdString();
    EXPECT_EQ(setting("ImgSeriesIndex"), s.index);
    EXPECT_EQ(setting("ImgSeriesDate"), s.day.toString("yyMMdd"));
  }
  EXPECT_EQ(setting("ImgSeries"), "3,1,2") << "the series is kept";
}

// The stored count of 2 differs from the three files, and that alone triggers the new series: the
// date is already today's, so no daily step is involved. The shown picture is compared with the
// first entry of the new series because its order is not known beforehand.
TEST_F(FrmIntroTest, AnAddedPictureMakesANewSeriesStartingAtItsFirstPosition) {
  makePictures(pictureFolder(), 3);
  store("ImgSeries", "3,1,2");
  store("ImgSeriesIndex", "2");
  store("LastLandScapesCount", "2");
  store("ImgSeriesDate", "240304");
  auto intro = start();
  EXPECT_EQ(setting("LastLandScapesCount"), "3");
  EXPECT_EQ(setting("ImgSeriesIndex"), "1");
  EXPECT_EQ(intro->BackgroundNo, setting("ImgSeries").split(',').first().toInt());
}

// Renaming 2 to 7 keeps the count at 3, so the old series survives. Position 1 names the missing
// picture 2, and the form moves to position 2, picture 1, and stores that position. The date is
// today's, so the move comes from the gap and not from a new day.
TEST_F(FrmIntroTest, APictureThatIsGoneIsSkippedForGood) {
  makePictures(pictureFolder(), 3);
  store("ImgSeries", "2,1,3");
  store("ImgSeriesIndex", "1");
  store("LastLandScapesCount", "3");
  store("ImgSeriesDate", "240304");
  QFile::rename(pictureFolder() + "/2.vdl", pictureFolder() + "/7.vdl");  // still three pictures
  auto intro = start();
  EXPECT_EQ(intro->BackgroundNo, 1);
  EXPECT_EQ(setting("ImgSeriesIndex"), "2");
}

TEST_F(FrmIntroTest, AFolderWithoutPicturesShowsNone) {
  // The folder exists but is empty, so the form does not fill it with its own pictures as it does
  // when the folder is absent.
  QDir().mkpath(pictureFolder());
  auto intro = start();
  EXPECT_EQ(intro->ImageCount, 0);
  EXPECT_EQ(intro->BackgroundNo, 0);
  EXPECT_TRUE(intro->Image4->pixmap().isNull());
  EXPECT_TRUE(setting("ThemeSelectedFile").isEmpty());
}

TEST_F(FrmIntroTest, AThemeFolderThatIsMissingFallsBackToTheStandardPictures) {
  store("ThemeSelectedDir", "Playas");
  auto intro = start();
  // The fallback changes the theme in use for this run, while the stored choice stays and can take
  // effect again once its folder exists.
  EXPECT_EQ(M1.ThemeDir, "Paisajes");
  EXPECT_EQ(setting("ThemeSelectedDir"), "Playas") << "the setting is not changed";
  EXPECT_TRUE(setting("ThemeSelectedFile").startsWith("c:\\vendal\\Img\\"));
}

TEST_F(FrmIntroTest, AThemeFolderWithPicturesIsUsed) {
  makePictures(pictureFolder() + "/Temas/Playas", 2);
  store("ThemeSelectedDir", "Playas");
  auto intro = start();
  EXPECT_EQ(M1.ThemeDir, "Playas");
  EXPECT_EQ(intro->ImageCount, 2);
  EXPECT_TRUE(setting("ThemeSelectedFile").startsWith("c:\\vendal\\Img\\Temas\\Playas\\"));
}

// The theme folder exists without pictures, so the four standard ones are used. The stored series
// 9,8 fits neither their number nor their names and must give way to one with four entries.
TEST_F(FrmIntroTest, AnEmptyThemeFolderFallsBackAndStartsANewSeries) {
  makePictures(pictureFolder(), 4);
  QDir().mkpath(pictureFolder() + "/Temas/Playas");
  store("ThemeSelectedDir", "Playas");
  store("ImgSeries", "9,8");
  store("ImgSeriesIndex", "2");
  auto intro = start();
  EXPECT_EQ(M1.ThemeDir, "Paisajes");
  EXPECT_EQ(intro->ImageCount, 4);
  EXPECT_EQ(setting("ImgSeries").split(',').size(), 4);
}

TEST_F(FrmIntroTest, ItShowsItselfOnlyWhenStartingMinimisedIsExactlyNo) {
  // The null case comes first because stored values persist through the loop; after any other case
  // the setting could no longer be absent. Lower-case "no" hides the form, so the comparison is
  // case-sensitive. A hidden form still counts as loaded.
  const std::pair<const char*, bool> cases[] = {{nullptr, true}, {"No", true}, {"no", false}, {"Si", false}};
  for (const auto& [stored, shown] : cases) {
    if (stored) store("InitMimimized", stored);
    auto intro = start();
    EXPECT_EQ(intro->isVisible(), shown) << (stored ? stored : "(none)");
    EXPECT_TRUE(WindowRegistry::IsLoaded(intro.get()));
  }
}

TEST_F(FrmIntroTest, ItShowsTheYearAndTheVersion) {
  auto intro = start();
  for (QLabel* year : intro->Label3) EXPECT_EQ(year->text(), "2024");
  for (QLabel* version : intro->Label1) EXPECT_EQ(version->text(), QString::fromUtf8("Versión: 3.4.0"));
  // isHidden tells that the label itself was hidden, whereas isVisible would also be false merely
  // because its window was not shown.
  EXPECT_TRUE(intro->lblNoNet->isHidden());
  EXPECT_EQ(intro->lblNoNet->text(), "No se puede conectar a la Red.");
}

// The constructor ends the process by throwing, so no form is returned and none may stay
// registered. The request must be reset to "No" before the end, or the second start would run the
// tool again instead of opening normally.
TEST_F(FrmIntroTest, APendingServiceToolRequestRunsTheToolAndEndsOnce) {
  store("FPrinterAsistRequest", "Si");
  EXPECT_THROW(start(), Process::ProcessEnded);
  ASSERT_EQ(companion.started.size(), 1);
  EXPECT_EQ(companion.started[0].first, "c:\\vendal\\VendalServicio");
  EXPECT_EQ(companion.started[0].second, QStringList{"3"});
  EXPECT_EQ(setting("FPrinterAsistRequest"), "No");
  EXPECT_EQ(WindowRegistry::Find("frmIntro"), nullptr) << "no window stays";
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_FALSE(TestEnvironment::processEnds()[0].restarted);

  auto intro = start();  // the next start runs normally
  EXPECT_EQ(companion.started.size(), 1);
  EXPECT_TRUE(intro->isVisible());
}

TEST_F(FrmIntroTest, AMissingServiceToolIsReportedBeforeTheEnd) {
  store("FPrinterAsistRequest", "Si");
  companion.installed = false;
  // The answer is set up before start() because the message box opens during construction.
  prompts().expectMsgBox("No se encuentra el programa VendalServicio en la carpeta " +
                         TestEnvironment::localDataDir() + "/.",
                         vbOK);
  EXPECT_THROW(start(), Process::ProcessEnded);
}

TEST_F(FrmIntroTest, ANewInstallationGetsItsDataFolderAndTheEmulatedFiscalPrinter) {
  struct Case {
    const char* printerId;
    const char* after;
  } cases[] = {{nullptr, "1"}, {"0", "0"}};
  for (const auto& c : cases) {
    // The folder made in the previous round is removed, otherwise the second round would no longer
    // be a new installation.
    QDir(TestEnvironment::root() + "/c/nueva").removeRecursively();
    store("path", "c:\\nueva\\");
    // In the second round the setting still holds the "1" written by the first, so "0" replaces it
    // and shows that an existing value is left alone.
    if (c.printerId) store("PrinterId", c.printerId);
    auto intro = start();
    EXPECT_EQ(M1.DataPath, "c:\\nueva\\");
    EXPECT_TRUE(QFileInfo(TestEnvironment::root() + "/c/nueva").isDir());
    EXPECT_EQ(setting("PrinterId"), c.after) << "a stored printer kind is kept";
    EXPECT_EQ(intro->ImageCount, 4);
  }
}

TEST_F(FrmIntroTest, AnInstalledDataFolderKeepsItsSettings) {
  auto intro = start();
  EXPECT_TRUE(setting("PrinterId").isEmpty());
}

TEST_F(FrmIntroTest, TheStatusLineAndItsShadowShowTheProgress) {
  frmIntro::ShowStatus("nobody listens");  // no start-up form loaded: nothing happens
  auto intro = start();
  QStringList told;
  QObject::connect(intro.get(), &frmIntro::statusChanged, [&told](const QString& text) { told << text; });
  frmIntro::ShowStatus("Inicializando variables");
  EXPECT_EQ(intro->lblStatus->text(), "Inicializando variables");
  EXPECT_EQ(intro->lblStatus2->text(), "Inicializando variables");
  EXPECT_EQ(told, QStringList{"Inicializando variables"});
  const auto textColour = [](QLabel* label) {
    // Polishing lets the style settle the palette, so it is forced before the colour is read.
    label->ensurePolished();
    return label->palette().color(QPalette::WindowText);
  };
  EXPECT_EQ(textColour(intro->lblStatus), QColor(255, 255, 0)) << "yellow";
  EXPECT_EQ(textColour(intro->lblStatus2), QColor(0x40, 0, 0)) << "a dark red shadow";
}

// The same key is pressed twice with different answers: No leaves the form open, Yes ends the
// process by an exception that passes through sendEvent. The second button, No, is the default.
TEST_F(FrmIntroTest, EscapeAsksBeforeCancellingTheStart) {
  auto intro = start();
  prompts().expectMsgBox("Confirma que desea cancelar el inicio de Vendal?", vbNo);
  press(intro.get(), Qt::Key_Escape);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_TRUE(intro->isVisible());
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbExclamation | vbDefaultButton2);

  prompts().expectMsgBox("Confirma que desea cancelar el inicio de Vendal?", vbYes);
  EXPECT_THROW(press(intro.get(), Qt::Key_Escape), Process::ProcessEnded);
}

}  // namespace
