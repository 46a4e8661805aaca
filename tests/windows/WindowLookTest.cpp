/*
 * Checks the helpers that give windows their common look and two that work beside it: centring,
 * text colours by skin, the textured background, the search for a window title and copying a grid
 * to the clipboard. Most cases are tables of inputs with expected results, run as parameterised
 * tests. Painting is judged by single pixels of a grabbed image, so the prepared texture and
 * colours are chosen to be told apart. Window titles come from a fake list, and the clipboard is
 * read back as text.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTableWidget>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Prompt.h"
#include "platform/WindowList.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

class WindowLookTest : public VendalTest {};

struct Placement {
  // The first four are the input, left and top are the expected position.
  int leftForm, topForm, width, height, left, top;  // twips
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.leftForm << "," << p.topForm << " " << p.width << "x" << p.height; }

class CenterFormTest : public VendalTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(CenterFormTest, CentresTheWindowOnTheSalesArea) {
  const Placement& p = GetParam();
  // CenterForm reads the offsets from the settings, so they are stored before the call.
  MODULE1::SaveSett("LeftForm", p.leftForm);
  MODULE1::SaveSett("TopForm", p.topForm);
  QWidget form;
  form.resize(px(p.width), px(p.height));
  MODULE1::CenterForm(&form);
  EXPECT_EQ(form.pos(), QPoint(px(p.left), px(p.top)));
  // Centring must move the window without resizing it.
  EXPECT_EQ(form.size(), QSize(px(p.width), px(p.height)));
}

// The position is the offset plus 4800 or 3600, less half the size. With an offset of 1000 and a
// width of 4800 that is 1000 + 4800 - 2400 = 3400; an offset of -600 with a width of 3000 gives
// 2700. A window of 9600 by 7200 lands exactly on the offset.
INSTANTIATE_TEST_SUITE_P(Areas, CenterFormTest,
                         ::testing::Values(Placement{0, 0, 4800, 3600, 2400, 1800},
                                           Placement{1000, 0, 4800, 3600, 3400, 1800},
                                           Placement{0, 1500, 9600, 7200, 0, 1500},
                                           Placement{-600, 0, 3000, 1500, 2700, 2850}));

TEST_F(WindowLookTest, CenterFormWithoutSettingsUsesTheOrigin) {
  QWidget form;
  form.resize(px(4155), px(2790));
  MODULE1::CenterForm(&form);
  // Missing offsets count as 0. The width of 4155 gives (4800 - 2077.5) / 15 = 181.5, so the
  // result depends on rounding to the nearest pixel, here 182.
  EXPECT_EQ(form.pos(), QPoint(qRound((4800 - twips(px(4155)) / 2.0) / 15), qRound((3600 - twips(px(2790)) / 2.0) / 15)));
}

struct SkinColors {
  int skin;
  QColor first;   // SkinLabelColor
  QColor second;  // SkinLabelColor2
};

void PrintTo(const SkinColors& c, std::ostream* os) { *os << "skin " << c.skin; }

class SkinLabelColorTest : public VendalTest, public ::testing::WithParamInterface<SkinColors> {};

TEST_P(SkinLabelColorTest, ChoosesTheTextColourThatReadsOnTheSkin) {
  M1.SkinNo = static_cast<int16_t>(GetParam().skin);
  QLabel label;
  QPalette palette = label.palette();
  // A colour that neither function sets, so a label left untouched can be recognised. Skin -1
  // expects exactly this.
  palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
  label.setPalette(palette);
  QLabel label2;
  label2.setPalette(palette);
  MODULE1::SkinLabelColor(&label);
  MODULE1::SkinLabelColor2(&label2);
  EXPECT_EQ(label.palette().color(QPalette::WindowText), GetParam().first);
  EXPECT_EQ(label2.palette().color(QPalette::WindowText), GetParam().second);
}

const QColor kBlack(0, 0, 0);
const QColor kPaleCyan(192, 255, 255);

// The two functions give opposite colours for a skin. Black from the first belongs to 11 and 149
// but not to their neighbours 12 and 150, so the choice follows the individual skin and not a
// simple limit.
INSTANTIATE_TEST_SUITE_P(Skins, SkinLabelColorTest,
                         ::testing::Values(SkinColors{11, kBlack, kPaleCyan}, SkinColors{149, kBlack, kPaleCyan},
                                           SkinColors{12, kPaleCyan, kBlack}, SkinColors{150, kPaleCyan, kBlack},
                                           SkinColors{0, kPaleCyan, kBlack},
                                           SkinColors{-1, QColor(1, 2, 3), QColor(1, 2, 3)}));

class PaintTextureTest : public VendalTest {
 protected:
  void SetUp() override {
    QImage texture(256, 256, QImage::Format_RGB32);
    texture.fill(QColor(0, 0, 200));
    // One red pixel in a blue tile marks where each copy of the texture begins. The green window
    // colour set below shows through wherever nothing was painted.
    texture.setPixel(20, 20, qRgb(255, 0, 0));
    main.PctTexture->setPixmap(QPixmap::fromImage(texture));
    QPalette palette = form.palette();
    palette.setColor(QPalette::Window, QColor(0, 200, 0));
    form.setPalette(palette);
    form.resize(600, 300);
  }

  // grab renders the widget into a pixmap, so the form need not be shown on screen.
  QImage shot() { return form.grab().toImage(); }

  // PaintTexture is given only the form to paint; the texture comes from this main window, which
  // therefore has to exist during the call.
  FrmMain main;
  QWidget form;
};

TEST_F(PaintTextureTest, TilesTheSkinTextureAcrossTheWindowInsideABevel) {
  M1.SkinNo = 12;
  MODULE1::PaintTexture(&form);
  const QImage image = shot();
  for (int column = 0; column < 3; ++column)  // 600 / 256: tiles 0, 1 and 2
    EXPECT_EQ(image.pixelColor(20 + 256 * column, 20 + 256), QColor(255, 0, 0)) << "column " << column;
  EXPECT_EQ(image.pixelColor(100, 100), QColor(0, 0, 200));
  // The bevel is two pixels wide and lies over the texture: light on the left and top, 240 outside
  // and 176 inside, dark on the right and bottom, 128 inside and 16 outside.
  EXPECT_EQ(image.pixelColor(0, 100), QColor(240, 240, 240));
  EXPECT_EQ(image.pixelColor(100, 0), QColor(240, 240, 240));
  EXPECT_EQ(image.pixelColor(1, 100), QColor(176, 176, 176));
  EXPECT_EQ(image.pixelColor(598, 100), QColor(128, 128, 128));
  EXPECT_EQ(image.pixelColor(599, 100), QColor(16, 16, 16));
  EXPECT_EQ(image.pixelColor(100, 299), QColor(16, 16, 16));
  EXPECT_EQ(image.pixelColor(100, 298), QColor(128, 128, 128));
}

TEST_F(PaintTextureTest, TheTraditionalLookLeavesTheWindowAloneUnlessForced) {
  M1.SkinNo = -1;
  MODULE1::PaintTexture(&form);
  EXPECT_EQ(shot().pixelColor(100, 100), QColor(0, 200, 0));
  // The second argument forces the texture even for skin -1. The same form is painted again, so
  // the change from green to blue comes from this call alone.
  MODULE1::PaintTexture(&form, true);
  EXPECT_EQ(shot().pixelColor(100, 100), QColor(0, 0, 200));
}

TEST_F(PaintTextureTest, WithoutATexturePictureOnlyTheBevelIsDrawn) {
  M1.SkinNo = 3;
  // With the picture gone the fill is skipped, but the edge is still drawn and the inside keeps
  // the window colour.
  main.PctTexture->clear();
  MODULE1::PaintTexture(&form);
  const QImage image = shot();
  EXPECT_EQ(image.pixelColor(100, 100), QColor(0, 200, 0));
  EXPECT_EQ(image.pixelColor(0, 100), QColor(240, 240, 240));
}

struct TitleCase {
  const char* pattern;
  bool found;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << '"' << c.pattern << '"'; }

class FindWindowLikeTest : public VendalTest, public ::testing::WithParamInterface<TitleCase> {
 protected:
  void SetUp() override { WindowList::SetSource([] { return QStringList{"Bloc de notas", "Calculadora", "Caja 12"}; }); }
  void TearDown() override {
    // The source is global, so it is put back before the next test can see the fake titles.
    WindowList::SetSource(nullptr);
    VendalTest::TearDown();
  }
};

TEST_P(FindWindowLikeTest, MatchesTitlesLikeThePattern) {
  EXPECT_EQ(MODULE1::FindWindowLike(QString::fromUtf8(GetParam().pattern)), GetParam().found);
}

// The pattern has to cover the whole title and respects case. * stands for any run of characters,
// ? for one, # for one digit and brackets for a set, negated by !. "Caja #" fails on "Caja 12"
// because it allows a single digit, a bracket that is never closed matches nothing, and the dot in
// "*.*" is literal.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FindWindowLikeTest,
    ::testing::Values(TitleCase{"Calc*", true}, TitleCase{"calc*", false}, TitleCase{"", false},
                      TitleCase{"Calc", false}, TitleCase{"Bloc ?e notas", true}, TitleCase{"Caja ##", true},
                      TitleCase{"Caja #", false}, TitleCase{"Calculador[a-e]", true},
                      TitleCase{"Calculador[!a]", false}, TitleCase{"Caja [0-9]*", true},
                      TitleCase{"Calculadora[", false}, TitleCase{"*.*", false}));

class CopyGridTest : public VendalTest {
 protected:
  void SetUp() override {
    grid.setColumnCount(4);
    grid.setRowCount(3);
    const QStringList rows[] = {{"  Yerba ", "12.50", "x", "oculta"}, {"Azucar", "3", "kg", "oculta"}, {"Sal fina", "0.75", "", ""}};
    // The table takes ownership of the items, so they are not deleted here.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) grid.setItem(r, c, new QTableWidgetItem(rows[r][c]));
    // The alignment decides the padding in the copied text: column 1 is filled on the left, column
    // 2 on both sides, and column 0 keeps the default and is filled on the right.
    for (int r = 0; r < 3; ++r) {
      grid.item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid.item(r, 2)->setTextAlignment(Qt::AlignCenter);
    }
    // A character counts as 120 twips. The two halves show rounding to the even number: 10.5
    // becomes 10 and 11.5 becomes 12.
    grid.setColumnWidth(0, px(1200));  // 10 characters
    grid.setColumnWidth(1, px(1260));  // 10.5: 10
    grid.setColumnWidth(2, px(1380));  // 11.5: 12
    grid.setColumnHidden(3, true);
    M1.SoundFiles[0] = "beep.wav";
    M1.BeepPending = true;
  }

  QTableWidget grid;
  RecordingSound sound;
};

TEST_F(CopyGridTest, CopiesTheSelectedRowsAsATextTableBeepsAndConfirms) {
  // Copying starts at the current row, so it is set to the first row of the selection.
  grid.setCurrentCell(1, 0);
  grid.setRangeSelected(QTableWidgetSelectionRange(1, 0, 2, 2), true);
  prompts().expectMsgBox("Se ha copiado la selección al portapapeles.", vbOK);
  MODULE1::CopyGridToClipboard(&grid);
  // Cells are padded to 10, 10 and 12 characters, and the hidden fourth column is left out. A bar
  // opens the text and another follows each line break, which explains the lone bar at the end.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "|Azucar    |         3|     kg     |\r\n"
            "|Sal fina  |      0.75|            |\r\n|");
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\beep.wav"});
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].style & vbInformation, vbInformation);
}

TEST_F(CopyGridTest, ASelectionEndingAboveTheCurrentRowCopiesNoRow) {
  // NoUpdate moves the current cell without selecting it. The copy would run from row 2 to row 1,
  // which is empty, so just the opening bar reaches the clipboard, and the message is still shown.
  grid.setCurrentCell(2, 0, QItemSelectionModel::NoUpdate);
  grid.setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
  prompts().expectMsgBox("Se ha copiado", vbOK);
  MODULE1::CopyGridToClipboard(&grid);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "|");
}

}  // namespace
