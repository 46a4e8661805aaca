/*
 * Runs the price checker's screen over a four-article catalogue and compares its labels, menu,
 * files and timers with what a shopper or shopkeeper should see. Keys and ticks mostly go straight
 * to the handlers under a fixed clock, so no test waits for real time. The first call of screen()
 * loads the window, which reads its settings and files then; a test that changes them for the
 * opening must do so earlier. The price table, the shell, the service tool and the shutdown are
 * replaced by callbacks that record what they were asked.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/ModShutDown.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPriceLU.h"
#include "controls/FlexGrid.h"
#include "printing/FrmTablaPrec2.h"
#include "printing/PriceTableLayout.h"
#include "printing/FrmTablaPrec3.h"
#include "support/CatalogueFixture.h"
#include "support/TestEnvironment.h"

using CatalogueFixture::Article;

namespace {

constexpr int64_t kRice = 7798765400012;  // ends in 0012, category AB
constexpr int64_t kNoodles = 1230012;     // ends in 0012, category BE
constexpr int64_t kTea = 55555;
constexpr int64_t kSalt = 7790000000000;  // ends in 0000, category CD

const QString kNotFound = "No se encuentra el artículo.";

// The rice carries two leading blanks that the expected displays lack, so its look-ups also check
// the trimming. Rice and noodles share the ending 0012 in different categories, which lets one
// abbreviated code give one hit or two depending on the enabled set.
QList<PluRecord> shop() {
  return {Article(kRice, "ABA", "  ARROZ LARGO FINO", 12.5f), Article(kNoodles, "BEF", "FIDEOS", 3.25f),
          Article(kTea, "ABT", "TE EN SAQUITOS", 7), Article(kSalt, "CDS", "SAL FINA", 0.99f)};
}

// `count` articles of category AB whose codes all end in 0007.
QList<PluRecord> sameEnding(int count) {
  QList<PluRecord> records;
  // The factor 10000 leaves the last four digits at 0007 while keeping the codes distinct: 1 gives
  // 10007 and 25 gives 250007, so typing 7 matches the whole list.
  for (int i = 1; i <= count; ++i) records << Article(i * 10000 + 7, "ABX", QString("ARTICULO %1").arg(i));
  return records;
}

}  // namespace

// A price checker's screen over a master's article file; the clock reads 10:00:00.
class PriceLookUp : public CatalogueTest {
 protected:
  // Leaves the screen unloaded, so that a test can still change settings, files or NetDown before
  // its first screen() call.
  void SetUp() override {
    CatalogueTest::SetUp();
    M1.MasterPath = M1.DataPath;
    M1.PriceLookUpMode = "Si";
    M1.ShopCaption = "Almacén Don José -";
    Clock::Fix(QDateTime(QDate(2026, 3, 14), QTime(10, 0, 0)));
    articles(shop());
  }

  void TearDown() override {
    // The installed callback captures the fixture, so it must go before the fixture does.
    FrmPriceLU::InstallPriceTable(nullptr);
    CatalogueTest::TearDown();
  }

  // Replaces the catalogue, also in the middle of a test. The open file is closed first, and file
  // and index are built from the same list because the look-up needs them to agree.
  static void articles(const QList<PluRecord>& records) {
    OpenFiles::Close(MODULE1::kPluFile);
    ArticleFixture::OpenPluFileWith(records);
    M1.CodeIndex = ArticleFixture::IndexOf(records);
  }

  FrmPriceLU& screen() { return FrmPriceLU::Instance(); }

  // Digits typed on the main keys, then Enter.
  void lookUp(const QString& digits) {
    // For the digits, the character code is also the key code: '5' is 53 in both.
    for (QChar digit : digits) screen().Form_KeyDown(int16_t(digit.unicode()), 0);
    screen().Form_KeyDown(13, 0);
  }

  // Lbl(0) to Lbl(3): the code, the description, the price, three digits of the code.
  QStringList shown() {
    QStringList texts;
    for (const QLabel* lbl : screen().Lbl) texts << lbl->text();
    return texts;
  }

  // The price table: records the list it was given and closes with the key `handBack`.
  void installTable(const QString& handBack) {
    // M1.ParamStr works in both directions: it brings the list's path in and takes the closing
    // key's code out, with an empty string for no key. The hits file is copied during the call, so
    // later look-ups cannot change what the test compares.
    FrmPriceLU::InstallPriceTable([this, handBack] {
      tablesShown << M1.ParamStr;
      hitsFile = ArticleFixture::FileBytes("Resultados de la Búsqueda.tmp");
      M1.ParamStr = handBack;
    });
  }

  QStringList tablesShown;
  QByteArray hitsFile;
};

TEST_F(PriceLookUp, OpensWithTheShopTheDateTheVersionAndEmptyFigures) {
  // The caption was set as "Almacén Don José -"; the trailing blank and dash are not shown.
  EXPECT_EQ(screen().Lbl3D[1]->text(), "Almacén Don José");
  EXPECT_EQ(screen().LblLogo->text(), "Almacén Don José");
  EXPECT_EQ(screen().Lbl3D[0]->text(), "14/03/2026");
  EXPECT_EQ(screen().Lbl3D[2]->text(), "3.4.0");
  EXPECT_EQ(shown(), (QStringList{"", "------------", "--.--", "---"}));
  EXPECT_EQ(screen().LblTime->text(), "10:00");
  EXPECT_TRUE(screen().Image2->isHidden());
  EXPECT_TRUE(screen().SSPanel2->isHidden());
  EXPECT_EQ(screen().Lbl[2]->palette().color(QPalette::WindowText), QColor(Qt::green));
  EXPECT_EQ(screen().Banner->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  EXPECT_EQ(screen().size(), QSize(px(9570), px(7170)));
  // The file holds one byte per character, \xED for í and \xFA for ú, and CR LF line ends;
  // comparing it as UTF-8 would fail.
  EXPECT_EQ(ArticleFixture::FileBytes("Mensajes.txt"),
            "Inserte su mensaje aqu\xED.\r\nPara modificar el texto...\r\n"
            "Utilize el men\xFA en la parte superior izquierda.\r\n");
  EXPECT_EQ(ArticleFixture::FileBytes("Rubros Habilitados en PriceLookUp.dbe"), "");
  EXPECT_EQ(screen().RubrEnabled, "");
}

TEST_F(PriceLookUp, AMonochromeMonitorGetsWhiteFigures) {
  // Must be stored before screen() is first called, because that call loads the window.
  MODULE1::SaveSett("MonoCromo", "2");
  EXPECT_EQ(screen().Lbl[2]->palette().color(QPalette::WindowText), QColor(Qt::white));
  EXPECT_EQ(screen().Banner->palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST_F(PriceLookUp, ShowsTheArticleOfACodeTypedInFull) {
  struct Case {
    QString typed;
    QStringList expected;
  };
  // The rows share one screen, so each result must fully replace the one before; the last row
  // shows a miss putting the placeholders back. In 55555 only two digits follow the third, hence
  // "55" in the last label. Thirteen typed digits with leading zeros are the number 55555, not an
  // abbreviation.
  const QList<Case> cases = {
      {"7798765400012", {"7798765400012", "ARROZ LARGO FINO", "12.50", "400"}},  // 8th to 10th digits
      {"1230012", {"1230012", "FIDEOS", "3.25", "001"}},                          // 4th to 6th digits
      {"55555", {"55555", "TE EN SAQUITOS", "7.00", "55"}},  // five digits: never abbreviated
      {"0000000055555", {"55555", "TE EN SAQUITOS", "7.00", "55"}},
      {"99999", {"", kNotFound, "--.--", "---"}},
  };
  for (const Case& c : cases) {
    lookUp(c.typed);
    EXPECT_EQ(shown(), c.expected) << c.typed.toStdString();
    EXPECT_EQ(screen().CodeBuffer, "");
  }
}

// The price as large as the screen's panel holds it whole: a price of many figures in a
// smaller size, never cut at both ends; the next short price in the design's size again.
TEST_F(PriceLookUp, APriceOfManyFiguresShowsWhole) {
  // 1234567.5 is exact in a float, so the expected text 1234567.50 has no rounding in it. The
  // noodles' code is looked up last in the loop, and its price is the one checked after it.
  articles({Article(kTea, "ABT", "TE EN SAQUITOS", 7), Article(kSalt, "CDS", "SAL FINA", 123.45f),
            Article(kNoodles, "BEF", "TELEVISOR", 1234567.5f)});
  screen().show();
  const QLabel* price = screen().Lbl[2];
  // Taken before any look-up, while the label still has its original size.
  const double designPoints = price->font().pointSizeF();
  for (const QString& code : {QString("7790000000000"), QString("1230012")}) {
    lookUp(code);
    EXPECT_LE(price->fontMetrics().horizontalAdvance(price->text()), price->contentsRect().width())
        << price->text().toStdString();
    EXPECT_LT(price->font().pointSizeF(), designPoints);
  }
  EXPECT_EQ(price->text(), "1234567.50");
  lookUp("55555");
  EXPECT_EQ(price->text(), "7.00");
  EXPECT_EQ(price->font().pointSizeF(), designPoints);
}

TEST_F(PriceLookUp, DigitsShowAsTheyAreTypedAndANewCodeStartsOver) {
  lookUp("55555");
  screen().Form_KeyDown(49, 1);   // the main keys' digits whatever the shift state
  screen().Form_KeyDown(99, 0);   // keypad 3
  screen().Form_KeyDown(65, 0);   // a letter: nothing
  screen().Form_KeyDown(112, 0);  // F1: nothing
  EXPECT_EQ(screen().Lbl[0]->text(), "13");
  // 49 is the digit 1 and 99 the keypad's 3; the letter and F1 add nothing, and the 55555 already
  // looked up is gone from the buffer.
  EXPECT_EQ(screen().CodeBuffer, "13");
  EXPECT_EQ(screen().Lbl[1]->text(), "TE EN SAQUITOS") << "the last result stays until Enter";
}

TEST_F(PriceLookUp, KeysPressedAnywhereOnTheScreenReachIt) {
  screen().Show();
  // Sent to a label, not to the window, to prove that a child passes its keys on. With the
  // keypad's 5 and the three below it, this makes 55555.
  QTest::keyClick(screen().Lbl[1], Qt::Key_5);
  QTest::keyClick(&screen(), Qt::Key_5, Qt::KeypadModifier);
  for (int i = 0; i < 3; ++i) QTest::keyClick(&screen(), Qt::Key_5);
  EXPECT_EQ(screen().Lbl[0]->text(), "55555");
  // Drops the sounds of the digits, so the one found below belongs to Enter.
  sound.clear();
  QTest::keyClick(&screen(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(shown(), (QStringList{"55555", "TE EN SAQUITOS", "7.00", "55"}));
  EXPECT_TRUE(sound.played().contains("c:\\vendal\\sonido13.wav"));
}

TEST_F(PriceLookUp, AnAbbreviatedCodeCountsTheEnabledCategoriesOnly) {
  installTable("");
  struct Case {
    QString enabled;
    QString typed;
    QStringList expected;
  };
  // Up to four digits are compared with the last four of each code, so 12 stands for 0012 and
  // Enter alone for 0000. With "AB," enabled only the rice is left of the two codes ending in
  // 0012, with "XY,BE," only the noodles, and with "CD," neither. An empty set filters nothing.
  const QList<Case> cases = {
      {"AB,", "12", {"7798765400012", "ARROZ LARGO FINO", "12.50", "400"}},
      {"XY,BE,", "0012", {"1230012", "FIDEOS", "3.25", "001"}},
      {"CD,", "12", {"", kNotFound, "--.--", "---"}},
      {"", "", {"7790000000000", "SAL FINA", "0.99", "000"}},  // Enter alone: codes ending in 0000
      {"", "5555", {"55555", "TE EN SAQUITOS", "7.00", "55"}},
  };
  for (const Case& c : cases) {
    screen().RubrEnabled = c.enabled;
    lookUp(c.typed);
    EXPECT_EQ(shown(), c.expected) << c.enabled.toStdString() << " " << c.typed.toStdString();
  }
  // A single hit goes straight to the labels, without the table.
  EXPECT_TRUE(tablesShown.isEmpty());
}

TEST_F(PriceLookUp, SeveralHitsGoToThePriceTableAndItsClosingKeyStartsTheNextCode) {
  installTable("53");  // the table closed by the digit 5
  lookUp("12");
  EXPECT_EQ(tablesShown, QStringList{"c:\\vendal\\Resultados de la Búsqueda.tmp"});
  // The list starts with the number of hits, followed by the codes in file order, each number
  // between blanks. The literal is split after \x20 because the compiler would otherwise read the
  // 2 as a further hex digit.
  EXPECT_EQ(hitsFile, "\x20" "2 \r\n 7798765400012 \r\n 1230012 \r\n");
  // The code 53 handed back is typed into the screen as a 5, which also clears the description of
  // the last search.
  EXPECT_EQ(shown(), (QStringList{"5", "", "--.--", "---"}));
  EXPECT_EQ(screen().CodeBuffer, "5");
}

TEST_F(PriceLookUp, TwentyFourHitsOpenTheTableAndTwentyFiveAreNotFound) {
  installTable("");
  // The two counts lie on either side of the limit: 24 hits still open the table, 25 are treated
  // as no hit at all.
  for (int count : {24, 25}) {
    tablesShown.clear();
    articles(sameEnding(count));
    lookUp("7");
    EXPECT_EQ(tablesShown.size(), count == 24 ? 1 : 0) << count;
    EXPECT_EQ(screen().Lbl[1]->text(), count == 24 ? "" : kNotFound) << count;
  }
  // Still the list of the 24 hits, since the second round never reached the callback.
  EXPECT_TRUE(hitsFile.startsWith(" 24 \r\n 10007 \r\n 20007 \r\n"));
}

TEST_F(PriceLookUp, ACodeAssignedToAPriceTableOpensItBeforeAnyArticle) {
  // Each table is a name line followed by its key line, and the blank line between pairs is
  // skipped. Bebidas and Ofertas load; Vinos repeats 55555 and stops the reading, so Lacteos with
  // its 777 is lost.
  ArticleFixture::WriteFileBytes("Tablas PriceLookUp.dbe",
                                 "Bebidas.sel\r\n55555\r\n\r\nOfertas.sel\r\n[F1]\r\nVinos.sel\r\n55555\r\n"
                                 "Lacteos.sel\r\n777\r\n");
  installTable("");  // Esc
  EXPECT_EQ(screen().PriceTables.size(), 2) << "a repeated code ends the loading";
  lookUp("55555");
  EXPECT_EQ(tablesShown, QStringList{"c:\\vendal\\Bebidas.sel"});
  EXPECT_EQ(shown(), (QStringList{"55555", "------------", "--.--", "---"})) << "the display keeps what it showed";
  EXPECT_EQ(screen().CodeBuffer, "");
  lookUp("777");
  EXPECT_EQ(screen().Lbl[1]->text(), kNotFound) << "the table after the repeated code was not loaded";
}

// A data folder set as a Linux path, away from the master's default folder: the keys the
// table window stores are the ones the checker reads, and the list it opens is the one
// the window offered, titled by its name alone.
TEST_F(PriceLookUp, TheTableWindowAndTheCheckerShareTheDataFolder) {
  // The two folders differ on purpose: if the checker looked in the master's folder it would find
  // neither the keys nor the list.
  M1.DataPath = TestEnvironment::localDataDir() + "/";
  M1.MasterPath = "c:\\otra\\";
  // A valid list with a count of zero, enough for the window to offer the file.
  ArticleFixture::WriteFileBytes("Ofertas.sel", " 0 \r\n");
  {
    // The window writes its file and is destroyed before lookUp() first loads the checker's
    // screen, which therefore starts with the new key.
    FrmTablaPrec2 keys;
    ASSERT_EQ(keys.Grd->TextMatrix(1, 0), "Ofertas.sel");
    keys.Grd_Click(1, 1);
    QTest::keyClicks(keys.Text1, "55555");
    QTest::keyClick(keys.Text1, Qt::Key_Return);
    keys.Command1[0]->click();
  }
  EXPECT_EQ(ArticleFixture::FileBytes("Tablas PriceLookUp.dbe"), "Ofertas.sel\r\n55555\r\n");
  installTable("");
  lookUp("55555");
  ASSERT_EQ(tablesShown, QStringList{M1.DataPath + "Ofertas.sel"});
  EXPECT_EQ(PriceTableLayout::Title(tablesShown[0]), "OFERTAS");
}

TEST_F(PriceLookUp, WithoutTheNetworkTheLookUpIsRefusedWhileBlockingIsOn) {
  M1.NetDown = true;
  // Leaves one hit for 12, so the look-up allowed later shows the rice directly and needs no price
  // table.
  screen().RubrEnabled = "AB,";
  ASSERT_TRUE(screen().BlockNoNet);
  EXPECT_TRUE(screen().mnuItem[7]->isChecked());
  lookUp("12");
  EXPECT_EQ(shown(), (QStringList{"", "No hay Red!", "--.--", "---"}));
  EXPECT_EQ(screen().CodeBuffer, "");

  screen().mnuItem[7]->trigger();
  EXPECT_FALSE(screen().BlockNoNet);
  EXPECT_FALSE(screen().mnuItem[7]->isChecked());
  // The switch is stored as 0 for off and -1 for on; with nothing stored, blocking is on, as the
  // first assertion shows.
  EXPECT_EQ(MODULE1::GetSett("BlockNoNet", ""), "0");
  lookUp("12");
  EXPECT_EQ(screen().Lbl[1]->text(), "ARROZ LARGO FINO");
  screen().mnuItem[7]->trigger();
  EXPECT_EQ(MODULE1::GetSett("BlockNoNet", ""), "-1");
}

TEST_F(PriceLookUp, TheSetOfEnabledCategoriesIsReadFromTheMastersFolder) {
  M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
  TestEnvironment::localShareDir("MASTERPC");
  QFile file(TestEnvironment::localShareDir("MASTERPC") + "/Rubros Habilitados en PriceLookUp.dbe");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("AB,CD,\r\n");
  file.close();
  // The first screen() call reads the file, so it has to be written by now. The line end is not
  // part of the set.
  EXPECT_EQ(screen().RubrEnabled, "AB,CD,");
}

TEST_F(PriceLookUp, AMasterOutOfReachEnablesEveryCategory) {
  M1.MasterPath = "\\\\GONE\\Vendal\\";
  // An unreadable set counts as an empty one, so the checker goes on answering for the whole
  // catalogue.
  EXPECT_EQ(screen().RubrEnabled, "");
  lookUp("5555");
  EXPECT_EQ(screen().Lbl[1]->text(), "TE EN SAQUITOS");
}

// ---- Idle panel, messages and banner ----------------------------------------------------

TEST_F(PriceLookUp, AfterAMinuteWithoutKeysTheIdlePanelShowsTheMessagesInTurn) {
  screen().Form_KeyDown(49, 0);
  Clock::Advance(60 * 1000);
  screen().Timer2_Timer();
  EXPECT_TRUE(screen().SSPanel2->isHidden()) << "60 seconds are not more than a minute";
  // Each tick moves to the next message even while the panel is hidden. This tick took the first
  // of three, so the four below show the second, the third, the first and the second.
  EXPECT_EQ(screen().SSPanel2->text(), "Inserte su mensaje aquí.") << "the messages turn all the same";
  Clock::Advance(1000);
  QStringList captions;
  for (int tick = 0; tick < 4; ++tick) {
    screen().Timer2_Timer();
    captions << screen().SSPanel2->text();
  }
  EXPECT_FALSE(screen().SSPanel2->isHidden());
  EXPECT_EQ(captions, (QStringList{"Para modificar el texto...", "Utilize el menú en la parte superior izquierda.",
                                   "Inserte su mensaje aquí.", "Para modificar el texto..."}));
  screen().Form_KeyDown(50, 0);
  EXPECT_TRUE(screen().SSPanel2->isHidden());
  EXPECT_EQ(screen().CodeBuffer, "12") << "the key that hides the panel is taken as well";
}

TEST_F(PriceLookUp, AKeyJustBeforeMidnightStillCounts) {
  Clock::Fix(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 50)));
  screen().Form_KeyDown(49, 0);
  // From 23:59:50 to 00:00:40 is 50 seconds, so the panel stays hidden; at 00:01:00 it is 70.
  // Subtracting times of day alone would give -86350 for the first and never reach the minute.
  Clock::Fix(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 40)));
  screen().Timer2_Timer();
  EXPECT_TRUE(screen().SSPanel2->isHidden());
  Clock::Fix(QDateTime(QDate(2026, 3, 15), QTime(0, 1, 0)));
  screen().Timer2_Timer();
  EXPECT_FALSE(screen().SSPanel2->isHidden());
}

TEST_F(PriceLookUp, EveryMinuteTheClockTheMessagesAndTheBannerAreReadAgain) {
  // Loads the screen with the old files, so the new texts can only come from the timer.
  screen();
  ArticleFixture::WriteFileBytes("Mensajes.txt", "REM comentario\r\nremate de hoy\r\n   \r\n  Ofertas  \r\n\r\n");
  ArticleFixture::WriteFileBytes("Banner.txt", "Bienvenidos\r\nsegunda linea\r\n");
  Clock::Advance(2 * 60 * 1000);
  screen().Timer3_Timer();
  EXPECT_EQ(screen().LblTime->text(), "10:02");
  // Lines starting with "rem" in either case are dropped, even "remate", which is an ordinary
  // word. The line of blanks is trimmed to an empty message and kept, while the empty last line
  // adds none.
  EXPECT_EQ(screen().Messages, (QStringList{"", "Ofertas"}));
  // Only the first line of the file is used, written twice for the endless run.
  EXPECT_EQ(screen().Banner->text(), "Bienvenidos - Bienvenidos");
}

TEST_F(PriceLookUp, TheShortenedMessageFileStartsTheRoundAgain) {
  for (int tick = 0; tick < 2; ++tick) screen().Timer2_Timer();
  // The index now points at the third message. A file of one message leaves it past the end, and
  // the next tick must start from the first again; with no message left, the panel's text is
  // empty.
  ASSERT_EQ(screen().MessageIndex, 2);
  ArticleFixture::WriteFileBytes("Mensajes.txt", "Uno\r\n");
  screen().Timer3_Timer();
  screen().Timer2_Timer();
  EXPECT_EQ(screen().SSPanel2->text(), "Uno");
  ArticleFixture::WriteFileBytes("Mensajes.txt", "rem nada\r\n");
  screen().Timer3_Timer();
  screen().Timer2_Timer();
  EXPECT_EQ(screen().SSPanel2->text(), "");
}

TEST_F(PriceLookUp, TheBannerRunsLeftAndComesBackWithoutAJump) {
  const QString text =
      "Inserte su mensaje aquí. Para modificar el texto, utilize el menú en la parte superior izquierda.";
  EXPECT_EQ(screen().Banner->text(), text + " - " + text);
  // One span is the text with its separator, in twips. The label holds the text twice, so after
  // moving left by one span the second copy stands where the first began, and going back to 0 is
  // not seen.
  EXPECT_EQ(screen().BannerSpan, twips(screen().Banner->fontMetrics().horizontalAdvance(text + " - ")));
  EXPECT_EQ(screen().Banner->width(), px(screen().BannerSpan + 9600));
  EXPECT_EQ(screen().Timer1->interval(), 20);
  screen().Timer1_Timer();
  EXPECT_EQ(screen().Timer1->interval(), 11);
  EXPECT_EQ(screen().Banner->x(), px(-60));
  int ticks = 1;
  // The bound ends the loop if the banner never returns to 0, and the count below then fails.
  while (screen().Banner->x() != 0 && ticks < 10000) {
    screen().Timer1_Timer();
    ++ticks;
  }
  // Each tick moves 60 twips, and the return takes one tick more: a span of 630 would give ten
  // steps to -600 and the eleventh back to 0.
  EXPECT_EQ(ticks, screen().BannerSpan / 60 + 1);
}

// ---- Menu ------------------------------------------------------------------------------

TEST_F(PriceLookUp, TheMenuHasItsItemsAndTheUpdateOnlyOnASlave) {
  QStringList captions;
  // The positions in this list are the indexes mnuMain_Click takes: 0 for the banner, 6 for the
  // update, 9 for normal mode. An item added in the middle would shift them.
  for (const QAction* item : screen().mnuItem) captions << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(captions, (QStringList{"Modificar banner...", "Modificar Mensajes", "-",
                                   "Habilitar Rubros para cód. abreviado", "", "-", "Auto actualizar Vendal.exe",
                                   "Bloquear si no hay Red", "-", "Regresar a modo normal",
                                   "Salir a MS Windows\tAlt+F4", "Cerrar sistema\tControl+Mayúsculas+S"}));
  EXPECT_FALSE(screen().mnuItem[4]->isVisible());
  for (int mode : {1, 2}) {
    M1.StationMode = mode;
    // The update item is enabled or disabled at each opening of the menu, so a change of station
    // mode needs no reload.
    screen().mnuMain_Popup();
    EXPECT_EQ(screen().mnuItem[6]->isEnabled(), mode == 2) << mode;
  }
}

TEST_F(PriceLookUp, CtrlMOpensTheMenuAndOtherShiftStatesDoNot) {
  screen().Show();
  // The second argument adds 1 for Shift, 2 for Ctrl and 4 for Alt. The refused 3 comes first,
  // while the menu is still closed.
  screen().Form_KeyDown(77, 3);
  EXPECT_FALSE(screen().mnuMain->isVisible());
  screen().Form_KeyDown(77, 2);
  EXPECT_TRUE(screen().mnuMain->isVisible());
  screen().mnuMain->close();
}

TEST_F(PriceLookUp, BackToNormalModeRestarts) {
  // The end of the process arrives here as an exception, so the test can go on and read what was
  // saved before it.
  EXPECT_THROW(screen().mnuMain_Click(9), Process::ProcessEnded);
  EXPECT_EQ(screen().Lbl[1]->text(), "Regresando a modo normal...");
  EXPECT_EQ(MODULE1::GetSett("ModePriceLookUp", ""), "No");
  EXPECT_EQ(M1.PriceLookUpMode, "No");
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds()[0].restarted);
}

TEST_F(PriceLookUp, CtrlShiftSShutsTheComputerDown) {
  QList<uint32_t> requests;
  ModShutDown::SetRecorder([&](uint32_t flags, const QStringList&) { requests << flags; });
  screen().Form_KeyDown(83, 2);  // Ctrl alone: nothing
  screen().Form_KeyDown(83, 3);
  // The recorder refers to a local list and must not outlive the test.
  ModShutDown::SetRecorder(nullptr);
  EXPECT_EQ(requests, QList<uint32_t>{1 + 4 + 16});
  EXPECT_EQ(screen().Lbl[1]->text(), "Cerrando MS Windows...");
}

TEST_F(PriceLookUp, TheUpdateItemHandsOverToTheServiceTool) {
  QStringList started;
  Companion::SetRecorder([&](const QString& path, const QStringList& arguments) {
    started << path + " " + arguments.join(" ");
    return true;
  });
  EXPECT_THROW(screen().mnuMain_Click(6), Process::ProcessEnded);
  EXPECT_EQ(started, QStringList{"c:\\vendal\\VendalServicio 0"});
  EXPECT_EQ(screen().Lbl[1]->text(), "Cerrando para actualización...");
  EXPECT_FALSE(TestEnvironment::processEnds()[0].restarted);

  // Now the tool fails to start: the message box appears, nothing is thrown, and the number of
  // process ends stays at the one from the first half.
  Companion::SetRecorder([](const QString&, const QStringList&) { return false; });
  prompts().expectMsgBox("No se encuentra el programa VendalServicio", vbOK);
  screen().mnuMain_Click(6);
  Companion::SetRecorder(nullptr);
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1) << "a station without the tool keeps answering";
}

TEST_F(PriceLookUp, TheMessagesAndTheBannerOpenInTheEditor) {
  QStringList opened;
  Shell::SetRecorder([&](const QString& path) {
    opened << path;
    return true;
  });
  screen().mnuMain_Click(1);
  screen().mnuMain_Click(0);
  Shell::SetRecorder(nullptr);
  EXPECT_EQ(opened, (QStringList{"c:\\vendal\\Mensajes.txt", "c:\\vendal\\Banner.txt"}));
}

TEST_F(PriceLookUp, TheCategoryDialogRunsWithTheTimersStoppedAndSetsTheLookUp) {
  CatalogueFixture::WriteCategoryFile({"AB,ALMACEN", "BE,BEBIDAS", "CD,CARNES"});
  bool timersStopped = false;
  // The handler runs in place of the modal dialog, so it sees the timers as they are while the
  // dialog is open. The items start checked because an empty set means all; clearing the first and
  // the third leaves BE.
  Modal::SetHandler("FrmTablaPrec3", [&](QWidget& form) {
    auto& dialog = static_cast<FrmTablaPrec3&>(form);
    timersStopped = !screen().Timer1->isActive() && !screen().Timer2->isActive() && !screen().Timer3->isActive();
    dialog.List1->item(0)->setCheckState(Qt::Unchecked);
    dialog.List1->item(2)->setCheckState(Qt::Unchecked);
    dialog.Command1_Click(0);
  });
  screen().mnuMain_Click(3);
  EXPECT_TRUE(timersStopped);
  EXPECT_TRUE(screen().Timer1->isActive() && screen().Timer2->isActive() && screen().Timer3->isActive());
  EXPECT_EQ(screen().RubrEnabled, "BE,");
  EXPECT_EQ(ArticleFixture::FileBytes("Rubros Habilitados en PriceLookUp.dbe"), "BE,\r\n");
  // Without the new set, 12 would have two hits and go to the price table.
  lookUp("12");
  EXPECT_EQ(screen().Lbl[1]->text(), "FIDEOS");
}

// ---- The screen in the station ----------------------------------------------------------

TEST_F(PriceLookUp, AReloadOfTheListsShowsTheScreenOnAPriceChecker) {
  M1.PriceLookUpMode = "No";
  OpenFiles::Close(MODULE1::kPluFile);
  // The lists are first built in normal mode, which must not load the screen; only the reload
  // after the switch may. Loaded() is used throughout because screen() would create it.
  build({"AB,ALMACEN"}, shop());
  EXPECT_EQ(FrmPriceLU::Loaded(), nullptr);
  M1.PriceLookUpMode = "Si";
  main->Load_List(1);
  ASSERT_NE(FrmPriceLU::Loaded(), nullptr);
  EXPECT_TRUE(FrmPriceLU::Loaded()->isVisible());
  EXPECT_FALSE(busq().isVisible());
}

TEST_F(PriceLookUp, ScreenOpenedWhileTheNetworkIsDownShowsTheNoNetworkPicture) {
  // Set before the screen exists, so the picture comes from the loading and not from a network
  // timer.
  M1.NetDown = true;
  EXPECT_FALSE(screen().Image2->isHidden());
  EXPECT_EQ(screen().Image2->toolTip(), "Sin Red");
}

TEST_F(PriceLookUp, AltF4LeavesTheProgramAndOtherShiftStatesDoNot) {
  // 115 is F4; it counts with Alt alone, 4, and not with Ctrl added, 6.
  screen().Form_KeyDown(115, 0);
  screen().Form_KeyDown(115, 6);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  screen().Form_KeyDown(115, 4);  // the sales window's exit: its housekeeping, then the end
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_FALSE(TestEnvironment::processEnds()[0].restarted);
  EXPECT_EQ(FrmPriceLU::Loaded(), nullptr) << "unloaded with every other window";
}

TEST_F(PriceLookUp, TheWindowManagersCloseRequestLeavesTheProgramAsAltF4Does) {
  screen().Show();
  // The close event itself is refused, since leaving the program is what unloads the window. After
  // this line the check uses Loaded(), as screen() would load a new one.
  EXPECT_FALSE(screen().close());
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_EQ(FrmPriceLU::Loaded(), nullptr);
}
