// The label window: its calculation, its runs on the recording printer, the marks they
// clear, and the clearing and restoring of marks from the menus.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <unistd.h>

#include "catalogue/FrmBusq.h"
#include "controls/ProgressBar.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "mainwindow/BulkRecovery.h"
#include "platform/Modal.h"
#include "printing/FrmPrintByFormat.h"
#include "printing/LabelFixture.h"
#include "printing/PrintMarks.h"
#include "support/ProcessEnd.h"
#include "support/TestEnvironment.h"
#include "support/TextFit.h"

using LabelFixture::Element;
using LabelFixture::Labelled;

namespace {

// Uses `click()` rather than `setChecked()`, so that the window's click handling runs as it does
// for a user. A disabled box stays as it is.
void setBox(QCheckBox* box, bool on) {
  if (box->isChecked() != on) box->click();
}

// The options of a run: the selection (0 all, 1 changed, 2 selected), then the boxes.
struct Choice {
  // Also the index into `SSOption1`.
  int selection = 0;
  bool price2 = false;
  bool clearMarks = false;
  // The window lets only one of this and `fillBlank` be ticked, so a case should ask for one at
  // most.
  bool completePages = false;
  bool fillBlank = false;
};

class LabelWindowTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    MODULE1::SaveSett("PBFsscheck6", "0");  // no calculation at every change
  }

  // The order matters: clicking a selection sets and enables or disables `SSCheck2` and
  // `SSCheck3`, so the boxes are set after it. Changing the index in code is followed by an
  // explicit `Combo1_Click()`, and the index is the format number itself.
  void choose(FrmPrintByFormat& form, int format, const Choice& c) {
    form.Combo1->setCurrentIndex(format);
    form.Combo1_Click();
    form.SSOption1[c.selection]->click();
    setBox(form.SSCheck1, c.price2);
    // A disabled box is skipped, so a `Choice` can ask for an option that its selection doesn't
    // allow. `AllArticlesNeverClearMarks` depends on this.
    if (form.SSCheck2->isEnabled()) setBox(form.SSCheck2, c.clearMarks);
    if (form.SSCheck3->isEnabled()) setBox(form.SSCheck3, c.completePages);
    setBox(form.SSCheck7, c.fillBlank);
  }

  // The window opened from the catalogue's print menu: the format and options chosen,
  // "Calcular", then "Imprimir"; the panel's figures as the calculation left them.
  QStringList printFormat(int format, const Choice& c, const std::function<void(FrmPrintByFormat&)>& more = {}) {
    // Filled by the handler while `mnuPrint_Click` below is running. The five figures are pages,
    // cells a page, labels, cells in those pages and cells left free.
    QStringList figures;
    Modal::SetHandler("FrmPrintByFormat", [&](QWidget& window) {
      auto& form = static_cast<FrmPrintByFormat&>(window);
      choose(form, format, c);
      // Comes after `choose`, so that what it changes stands, and before the calculation, so that
      // both the calculation and the run see it.
      if (more) more(form);
      form.SSCommand1_Click();
      for (QLabel* figure : form.Label2) figures << figure->text();
      form.Command1_Click(0);
    });
    busq().mnuPrint_Click(11);
    return figures;
  }

  // The figures of a calculation, without printing.
  QStringList calculate(int format, const Choice& c) {
    // The same steps as `printFormat`, but opened through `MODULE1` and left with
    // `Command1_Click(1)`, so no page is printed.
    QStringList figures;
    Modal::SetHandler("FrmPrintByFormat", [&](QWidget& window) {
      auto& form = static_cast<FrmPrintByFormat&>(window);
      choose(form, format, c);
      form.SSCommand1_Click();
      for (QLabel* figure : form.Label2) figures << figure->text();
      form.Command1_Click(1);
    });
    MODULE1::Print_ByFormat();
    return figures;
  }
};

// The article's code at the top left of its label.
const Element kCode{0, 0, "", 7};

// Measures with the shared `Printer`, whose font decides the width, so name, size and weight are
// all set first. The printer keeps that font afterwards.
double widthOf(const PrintedText& t) {
  Printer.setFontName(t.font.Name);
  Printer.setFontSize(t.font.Size);
  Printer.setFontBold(t.font.Bold);
  return Printer.TextWidth(t.text);
}

// An article with two different prices fills two cells. The elements differ in kind and alignment:
// kind 1 prints the price of its cell (12.50, then 11.00), while kind 10 prints 11.00 in both.
TEST_F(LabelWindowTest, BothPricesGiveTwoCellsPlacedByTheirAlignment) {
  const QList<Element> elements = {{0.1, 0.1, "", 1, 0}, {0.9, 0.3, "", 10, 1}, {0, 0.5, "", 4, 2},
                                   {0, 0.7, "", 5, 3},   {0, 0.9, "Precio final", 0, 1}};
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, elements));
  PluRecord rec = Labelled(101, 3, 12.5f, 11);
  // Lower case and a trailing blank still lead to category AB, so kind 5 prints "ALMACEN".
  rec.Guia = QString("ab ");
  rec.Dpto = 5;
  build({"AB,ALMACEN", "BE,BEBIDAS"}, {rec});
  prompts().expectMsgBox("Impresión realizada.");
  const QStringList figures = printFormat(3, {0, true});
  // One page of 8 cells with 2 labels leaves 6 free.
  EXPECT_EQ(figures, QStringList({"1", "8", "2", "8", "6"}));
  EXPECT_EQ(printed(), QStringList({"12.50", "11.00", "Dpto.5", "ALMACEN", "Precio final", "11.00", "11.00",
                                    "Dpto.5", "ALMACEN", "Precio final"}));
  const double lw = LabelFixture::kWidth8 * kTwipsPerFormatUnit;
  const double lh = LabelFixture::kHeight8 * kTwipsPerFormatUnit;
  ASSERT_EQ(outlines().size(), 2) << "one outline a cell";
  EXPECT_DOUBLE_EQ(outlines()[1].x1, lw);
  EXPECT_DOUBLE_EQ(outlines()[1].x2, 2 * lw);
  EXPECT_DOUBLE_EQ(outlines()[1].y2, lh);
  // Each cell prints five texts, so `t[5]` to `t[9]` belong to the second cell and their x
  // positions start from `lw`.
  const QList<PrintedText>& t = paper.texts;
  EXPECT_DOUBLE_EQ(t[5].x, lw + 0.1 * lw) << "align 0 at X";
  EXPECT_DOUBLE_EQ(t[5].y, 0.1 * lh);
  // This element's own X of 0.9 is not used: alignments 1, 2 and 3 take their place from the
  // label's edges or middle.
  EXPECT_DOUBLE_EQ(t[6].x, lw + 0.02 * lw) << "align 1 at 2 %";
  EXPECT_DOUBLE_EQ(t[7].x, lw + lw / 2 - widthOf(t[7]) / 2) << "align 2 centred";
  EXPECT_DOUBLE_EQ(t[8].x, 2 * lw - widthOf(t[8]) - 0.03 * lw) << "align 3 at 3 % from the right";
  EXPECT_DOUBLE_EQ(t[8].y, 0.7 * lh);
  EXPECT_NEAR(t[0].font.Size, 60 * 0.0159375 * kTwipsPerFormatUnit, 1e-9);
  EXPECT_EQ(paper.endedDocuments, 1);
}

// Ten labels at 8 a page need 2 pages, or 16 cells, with 6 free. The three changed records each
// shift one of the counts that follow.
TEST_F(LabelWindowTest, ThePanelCountsTheLabelsOfTheSelection) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  LabelFixture::WriteFormat(4, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kTallHeight, {kCode}));
  QList<PluRecord> records;
  // Equal prices count as one label, so these articles add no second one unless changed below.
  for (int i = 0; i < 10; ++i) records << Labelled(100 + i, 3, 2, 2);
  for (int i = 0; i < 8; ++i) records << Labelled(200 + i, 4, 2, 2);
  records[0].PrecioModif = false;
  records[1].Precio = 1.5f;  // a second price of 0 is none: no second label
  records[1].Precio2 = 0;
  records[2].Precio2 = 3;  // a second label
  build({"AL,ALMACEN"}, records);
  EXPECT_EQ(calculate(3, {0}), QStringList({"2", "8", "10", "16", "6"}));
  EXPECT_EQ(calculate(3, {1}), QStringList({"2", "8", "9", "16", "7"})) << "changed ones only";
  EXPECT_EQ(calculate(3, {2}), QStringList({"0", "8", "0", "0", "0"})) << "none selected";
  // Only `records[2]`, priced 2 and 3, gets a second label: 10 + 1 = 11, and 16 - 11 = 5 free.
  EXPECT_EQ(calculate(3, {0, true}), QStringList({"2", "8", "11", "16", "5"})) << "2 and 3 count twice";
  // With no cells there are no pages either, and the free cells go below zero: 0 - 8 = -8.
  EXPECT_EQ(calculate(4, {0}), QStringList({"0", "0", "8", "0", "-8"})) << "no row under a tall label";
}

// The three articles cover a second price of 0, a different one and an equal one, giving 1 + 2 + 1
// = 4 labels.
TEST_F(LabelWindowTest, OnlyATrueSecondPriceGetsASecondLabel) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8,
                                                        {{0.1, 0.1, "", 1, 0}}));
  build({"AL,ALMACEN"}, {Labelled(101, 3, 12.5f, 0), Labelled(102, 3, 2, 3), Labelled(103, 3, 4, 4)});
  prompts().expectMsgBox("Impresión realizada.");
  const QStringList figures = printFormat(3, {0, true});
  EXPECT_EQ(figures[2], "4");
  EXPECT_EQ(printed(), QStringList({"12.50", "2.00", "3.00", "4.00"})) << "no 0.00 label";
}

// Article 103 has format 4, so it is neither printed nor cleared. Article 101 has two prices,
// hence two labels and two entries in the list.
TEST_F(LabelWindowTest, AMasterClearsThePrintedMarksAndListsTheirCodesForTheUndo) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  build({"AL,ALMACEN"}, {Labelled(101, 3, 12.5f, 11), Labelled(102, 3, 2, 2), Labelled(103, 4, 2, 2)});
  prompts().expectMsgBox("Impresión realizada.");
  printFormat(3, {1, true, true});
  EXPECT_EQ(printed(), QStringList({"101", "101", "102"}));
  EXPECT_EQ(marks(), QList<bool>({false, false, true}));
  EXPECT_EQ(clearedList(), QStringList({"101", "101", "102"})) << "listed once a label";
  EXPECT_EQ(M1.ShownList, M1.RubroCount + 1) << "the news list comes forward";
  EXPECT_TRUE(busq().lstrubr->item(0)->text().contains("| --- "));
  // Drops what the run sent, so that the last check sees only what the undo sends.
  clearSent();

  // The undo marks the listed codes again. 103 never lost its mark, so all three are marked and
  // back in the news list.
  main->mnuPLU_Click(5);
  EXPECT_EQ(marks(), QList<bool>({true, true, true}));
  EXPECT_EQ(lines(M1.RubroCount + 1).size(), 3) << "the lists are built again";
  EXPECT_FALSE(sentWords().contains("ReloadCB")) << "the undo tells no station";
}

TEST_F(LabelWindowTest, AllArticlesNeverClearMarks) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  build({"AL,ALMACEN"}, {Labelled(101, 3)});
  // A known starting value: the last check shows that the run didn't bring the news list forward,
  // as a run that clears marks does.
  M1.ShownList = 0;
  prompts().expectMsgBox("Impresión realizada.");
  // Clearing is asked for, but its box is disabled when all articles are selected, so `choose`
  // leaves it off.
  printFormat(3, {0, false, true});
  EXPECT_EQ(marks(), QList<bool>({true}));
  EXPECT_EQ(clearedList(), QStringList{}) << "emptied by the run all the same";
  EXPECT_EQ(M1.ShownList, 0);
}

// Thirty labels at 12 a page give two full pages. The figures still count all 30 on 3 pages, while
// the run prints 24 and clears only those 24 marks.
TEST_F(LabelWindowTest, CompletePagesOnlyLeavesTheLastArticlesMarked) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth12, LabelFixture::kHeight12, {kCode}));
  QList<PluRecord> records;
  for (int i = 0; i < 30; ++i) records << Labelled(100 + i, 3);
  build({"AL,ALMACEN"}, records);
  prompts().expectMsgBox("Impresión realizada.");
  EXPECT_EQ(printFormat(3, {1, false, true, true}), QStringList({"3", "12", "30", "36", "6"}));
  EXPECT_EQ(printed().size(), 24);
  EXPECT_EQ(paper.newPages, 2);
  QList<bool> expected(24, false);
  expected += QList<bool>(6, true);
  EXPECT_EQ(marks(), expected);
}

// Five labels don't fill one page of 12, so keeping to full pages would print nothing. The run
// then prints all five.
TEST_F(LabelWindowTest, CompletePagesOnlyPrintsEveryLabelWhenThereIsLessThanAPage) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth12, LabelFixture::kHeight12, {kCode}));
  QList<PluRecord> records;
  for (int i = 0; i < 5; ++i) records << Labelled(100 + i, 3);
  build({"AL,ALMACEN"}, records);
  prompts().expectMsgBox("Impresión realizada.");
  printFormat(3, {1, false, false, true});
  EXPECT_EQ(printed().size(), 5);
}

// Ten labels leave 2 on the second page and 6 free cells, which the blank format fills: 10 + 6 =
// 16 texts and outlines, all in one document.
TEST_F(LabelWindowTest, TheBlankFormatFillsTheFreeCellsOfTheLastPage) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  // The second element is of kind 1, not a literal text, so its "12" must not appear in the blank
  // cells.
  LabelFixture::WriteFormat(5, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8,
                                                        {{0, 0, "LIBRE", 0}, {0, 0.5, "12", 1}}));
  QList<PluRecord> records;
  for (int i = 0; i < 10; ++i) records << Labelled(100 + i, 3);
  build({"AL,ALMACEN"}, records);
  prompts().expectMsgBox("Impresión realizada.");
  printFormat(3, {0, false, false, false, true}, [](FrmPrintByFormat& form) { form.Combo3->setCurrentIndex(5); });
  EXPECT_EQ(printed().size(), 16);
  EXPECT_EQ(printed().mid(10), QStringList(6, "LIBRE")) << "literal texts only";
  const double lh = LabelFixture::kHeight8 * kTwipsPerFormatUnit;
  // With two columns, the two articles take up the first row of the page, so the first blank cell
  // is at the left of the second row.
  EXPECT_DOUBLE_EQ(paper.texts[10].y, lh) << "from the cell where the articles ended";
  EXPECT_EQ(outlines().size(), 16);
  EXPECT_EQ(paper.endedDocuments, 1);
}

TEST_F(LabelWindowTest, TheBlankFormatPrintsItsPagesOnItsOwn) {
  LabelFixture::WriteFormat(5, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8,
                                                        {{0, 0, "LIBRE", 0}, {0, 0.5, "", 2}}));
  build({"AL,ALMACEN"}, {});
  prompts().expectMsgBox("Impresión realizada.");
  Modal::SetHandler("FrmPrintByFormat", [](QWidget& window) {
    auto& form = static_cast<FrmPrintByFormat&>(window);
    // Stays disabled until a blank format is chosen.
    EXPECT_FALSE(form.Command3->isEnabled());
    form.Combo3->setCurrentIndex(5);
    // Index 1 stands for two pages: 2 x 8 cells give the 16 texts expected below.
    form.Combo2->setCurrentIndex(1);
    form.Combo2_Click();
    form.Command3->click();
  });
  MODULE1::Print_ByFormat();
  EXPECT_EQ(printed(), QStringList(16, "LIBRE"));
  EXPECT_EQ(paper.newPages, 2);
  // The blank format chosen is kept in the settings.
  EXPECT_EQ(MODULE1::GetSett("FormatPrintEmpty", "0"), "5");
  EXPECT_EQ(M1.DialogResult, 0);
}

// The counterpart of `widthOf` for heights; it leaves its font set on the shared `Printer` too.
double heightOf(const PrintedText& t) {
  Printer.setFontName(t.font.Name);
  Printer.setFontSize(t.font.Size);
  Printer.setFontBold(t.font.Bold);
  return Printer.TextHeight(t.text);
}

// The description doesn't fit the label's width at this size. The first part keeps the element's
// font, while the second is printed in the font and size chosen in the window, without bold.
TEST_F(LabelWindowTest, ALongDescriptionIsSplitWithItsSecondPartInTheOtherFont) {
  const QString text = "QUESO CREMOSO LA SERENISIMA 1K";
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8,
                                                        {{0.05, 0.2, "", 2, 0, "Arial", 120, 0, -1}}));
  PluRecord rec = Labelled(101, 3);
  rec.DescLarga = text;
  build({"AL,ALMACEN"}, {rec});
  prompts().expectMsgBox("Impresión realizada.");
  printFormat(3, {0}, [](FrmPrintByFormat& form) {
    // `SSCheck4` turns the split on; `SSCheck5` lets the second part have its own font and enables
    // the choices below.
    setBox(form.SSCheck4, true);
    setBox(form.SSCheck5, true);
    form.Option1->click();   // "Impact"
    form.Option3[1]->click();  // 80 %
  });
  ASSERT_EQ(paper.texts.size(), 2);
  const PrintedText first = paper.texts[0];
  const PrintedText second = paper.texts[1];
  const double lw = LabelFixture::kWidth8 * kTwipsPerFormatUnit;
  EXPECT_EQ(first.text + " " + second.text, text);
  EXPECT_LT(first.x + widthOf(first), lw);
  PrintedText longer = first;
  // The first part plus the next word. It has to overflow the label, or the split came too early.
  // The search starts one past the blank at the split; if no blank is left, `left(-1)` gives the
  // whole text.
  longer.text = text.left(text.indexOf(' ', first.text.size() + 1));
  EXPECT_GE(first.x + widthOf(longer), lw) << "the rightmost blank that fits";
  EXPECT_TRUE(first.font.Bold);
  EXPECT_EQ(second.font.Name, "Impact");
  EXPECT_EQ(second.font.Size, std::floor(0.8 * first.font.Size));
  EXPECT_FALSE(second.font.Bold);
  EXPECT_DOUBLE_EQ(second.x, lw - widthOf(second) - 0.03 * lw) << "right aligned";
  const double firstEnd = first.x + widthOf(first);
  // With more than 30 twips between the parts, the second sits beside the first, centred on its
  // height. Otherwise it goes below it.
  const double expectedTop = second.x > firstEnd + 30 ? first.y + (heightOf(first) - heightOf(second)) / 2
                                                      : first.y + heightOf(first);
  EXPECT_DOUBLE_EQ(second.y, expectedTop);

  // The recorder keeps the texts of earlier runs, so they are dropped before the second one.
  paper.texts.clear();
  prompts().expectMsgBox("Impresión realizada.");
  printFormat(3, {0}, [](FrmPrintByFormat& form) { setBox(form.SSCheck4, false); });
  EXPECT_EQ(printed(), QStringList{text}) << "not split";
}

// ---- Failures ------------------------------------------------------------------------------

TEST_F(LabelWindowTest, AVersionOneFormatPrintsNothing) {
  // A first line without "2.0" is what marks the older version.
  LabelFixture::WriteFormat(2, LabelFixture::FormatFile(500, 300, {kCode}, "VORANTEK PrintFormat"));
  build({"AL,ALMACEN"}, {Labelled(101, 2)});
  Modal::SetHandler("FrmPrintByFormat", [this](QWidget& window) {
    auto& form = static_cast<FrmPrintByFormat&>(window);
    prompts().expectMsgBox("corresponde a la versión 1.0");
    choose(form, 2, {0});
    form.SSCommand1_Click();
    EXPECT_FALSE(form.Command1[0]->isEnabled());
    // Printing is called directly, as its button is disabled after the refused calculation. The
    // message therefore comes twice, once for each.
    prompts().expectMsgBox("corresponde a la versión 1.0");
    form.PrnPrec(2, false);
    EXPECT_TRUE(form.PrintFailed);
    form.Command1_Click(1);
  });
  MODULE1::Print_ByFormat();
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_TRUE(paper.lines.isEmpty());
}

// One blank too many at the end of the first line is enough for the message. Unlike the older
// version, it doesn't stop the run.
TEST_F(LabelWindowTest, ADamagedFirstLineIsToldAndTheLabelsPrintAllTheSame) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode},
                                                        "VORANTEK PrintFormat 2.0 "));
  build({"AL,ALMACEN"}, {Labelled(101, 3)});
  const QString damaged = "Existe un error en el archivo: formato3.egf Revise o edite nuevamente dicho archivo";
  prompts().expectMsgBox(damaged);  // the calculation
  prompts().expectMsgBox(damaged);  // the run
  prompts().expectMsgBox("Impresión realizada.");
  printFormat(3, {0});
  EXPECT_EQ(printed(), QStringList({"101"}));
  EXPECT_EQ(prompts().shown()[0].style, vbCritical);
}

// The label is too tall for any row, so the run stops before its first page. Nothing is cleared,
// and the list of codes from the run before is kept for the undo.
TEST_F(LabelWindowTest, AGridWithoutCellsIsRefusedBeforeAnyPage) {
  LabelFixture::WriteFormat(4, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kTallHeight, {kCode}));
  build({"AL,ALMACEN"}, {Labelled(101, 4)});
  TestEnvironment::writeDataFile("PrintClearedPlus.dbp", "7\r\n");
  prompts().expectMsgBox("La etiqueta del archivo: formato4.egf no cabe en la página de la impresora.");
  printFormat(4, {1, false, true});
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(paper.newPages, 0);
  EXPECT_EQ(marks(), QList<bool>({true}));
  EXPECT_EQ(clearedList(), QStringList({"7"})) << "the last run's list stays";
}

// A width of 0 gets past the window and fails in the run, which reports the error and prints no
// text.
TEST_F(LabelWindowTest, ALabelWidthOfZeroIsReportedAsTheRunsError) {
  LabelFixture::WriteFormat(4, LabelFixture::FormatFile(0, LabelFixture::kHeight8, {kCode}));
  build({"AL,ALMACEN"}, {Labelled(101, 4)});
  prompts().expectMsgBox("en module1.getprec. Sub 002. 6 Informe este número a Vorantek, por favor.");
  printFormat(4, {0});
  EXPECT_TRUE(paper.texts.isEmpty());
}

TEST_F(LabelWindowTest, AFormatFileCutShortIsReportedAndTheTillGoesOn) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  build({"AL,ALMACEN"}, {Labelled(101, 3)});
  QByteArray cut = LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode, kCode});
  // The second element and the closing line take 357 + 5 = 362 bytes, so taking 300 away ends the
  // file in that element's fourth line, while the heading still announces two elements.
  cut.chop(300);
  prompts().expectMsgBox("en module1.getprec. Sub 002. 4 Informe");
  // The short file replaces the good one once the format has been chosen, so the failure comes
  // from reading it again.
  printFormat(3, {0}, [&cut](FrmPrintByFormat&) { LabelFixture::WriteFormat(3, cut); });
  EXPECT_TRUE(paper.texts.isEmpty());
}

// The calculation and the run both go through the articles, so both report the overflow. The run
// then ends without its closing message and leaves the marks, although clearing was asked for.
TEST_F(LabelWindowTest, AFailureOfTheCursorEndsTheRunAsFailed) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  build({"AL,ALMACEN"}, {Labelled(101, 3), Labelled(102, 3)});
  prompts().expectMsgBox("Desbordamiento. en frmprintbyformat.getprec Sub 004. 0 Informe");  // the calculation's
  prompts().expectMsgBox("Desbordamiento. en frmprintbyformat.getprec Sub 004. 0 Informe");  // the run's
  printFormat(3, {1, false, true}, [](FrmPrintByFormat&) {
    // The header comes to name more records than 16-bit numbers count.
    PluRecord header = PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(1));
    // Above 32767, the largest signed 16-bit number.
    header.Stock = 40000;
    OpenFiles::Get(MODULE1::kPluFile).Put(1, header.ToBytes());
  });
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(prompts().shown().size(), 2) << "no further message, no \"Impresión realizada.\"";
  EXPECT_EQ(marks(), QList<bool>({true, true}));
}

// No format 8 is written here. All five figures show 0, and -1 is stored as the last format so
// that no missing one is remembered.
TEST_F(LabelWindowTest, AMissingFormatClearsTheChoiceAndTheFigures) {
  build({"AL,ALMACEN"}, {Labelled(101, 3)});
  EXPECT_EQ(calculate(8, {0}), QStringList(5, "0"));
  EXPECT_EQ(MODULE1::GetSett("LastPrintByFormat", ""), "-1");
}

// ---- The slave -----------------------------------------------------------------------------

TEST_F(LabelWindowTest, ASlaveReadsACopyAndClearsTheMarksInTheMastersFile) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  const QList<PluRecord> records = {Labelled(101, 3), Labelled(102, 3), Labelled(103, 4)};
  build({"AL,ALMACEN"}, records);
  // The catalogue is built locally, closed and moved to the master's folder. Only then is the
  // station made a slave and the file opened again, now through the master's path.
  OpenFiles::Close(MODULE1::kPluFile);
  const QString master = TestEnvironment::localShareDir("CAJA1") + "/Plu.dbe";
  QDir().rename(TestEnvironment::localDataFile("Plu.dbe"), master);
  M1.StationMode = 2;
  M1.MasterPath = "\\\\CAJA1\\Vendal\\";
  M1.CentralFiles[0] = "Si";
  MODULE1::OpenPluFile();
  QString caption;
  prompts().expectMsgBox("Impresión realizada.");
  printFormat(3, {1, false, true}, [&caption](FrmPrintByFormat& form) { caption = form.windowTitle(); });
  EXPECT_EQ(caption, "Imprimir Artículos por Formato - [Plu.dbe Local]");
  // Article 103 has another format, so its mark must survive in the master's file.
  EXPECT_EQ(printed(), QStringList({"101", "102"}));
  EXPECT_EQ(marks(master), QList<bool>({false, false, true}));
  // The copy has its name in lower case, so on a case-sensitive file system it is a different file
  // from the "Plu.dbe" moved away above.
  EXPECT_EQ(marks("plu.dbe"), QList<bool>({true, true, true})) << "the copy is only read";
  EXPECT_EQ(clearedList(), QStringList({"101", "102"}));
  // File number 1 is the master's again.
  OpenFiles::Get(MODULE1::kPluFile).Put(4, Labelled(103, 4, 9).ToBytes());
  // Records are numbered from 1, so record 4 starts after three record lengths. Reading the price
  // from the master's file shows where the write went.
  EXPECT_EQ(PluRecord::FromBytes(TestEnvironment::readFile(master).mid(3 * PluRecord::kLength, PluRecord::kLength)).Precio, 9);
}

TEST_F(LabelWindowTest, ASlaveThatCannotCopyReadsTheMastersFile) {
  build({"AL,ALMACEN"}, {Labelled(101, 3)});
  OpenFiles::Close(MODULE1::kPluFile);
  QDir().rename(TestEnvironment::localDataFile("Plu.dbe"), TestEnvironment::localShareDir("CAJA1") + "/Plu.dbe");
  QDir().mkpath(TestEnvironment::localDataFile("plu.dbe"));  // a folder where the copy should go
  M1.StationMode = 2;
  M1.MasterPath = "\\\\CAJA1\\Vendal\\";
  M1.CentralFiles[0] = "Si";
  MODULE1::OpenPluFile();
  FrmPrintByFormat form;
  EXPECT_EQ(form.windowTitle(), "Imprimir Artículos por Formato - [Plu.dbe Remoto]");
  form.Command1_Click(1);
  // Closing the window must leave the article file open for the rest of the program, even when no
  // copy was made.
  EXPECT_TRUE(OpenFiles::IsOpen(MODULE1::kPluFile));
}

// ---- A run that a process end cuts short ----------------------------------------------------

class LabelRunEndedTest : public LabelWindowTest {
 protected:
  // 40 marked articles of format 3, 8 labels a page, and the list of an earlier run.
  void SetUp() override {
    // The list holding "7" lets a test tell the earlier run's list from a new one. `before` is
    // read last, once the catalogue is complete.
    LabelWindowTest::SetUp();
    LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
    QList<PluRecord> records;
    for (int i = 0; i < 40; ++i) records << Labelled(100 + i, 3);
    build({"AL,ALMACEN"}, records);
    TestEnvironment::writeDataFile("PrintClearedPlus.dbp", "7\r\n");
    before = TestEnvironment::readDataFile("Plu.dbe");
  }

  // The run of the changed articles with their marks cleared, in a process that `more`
  // ends part way.
  void runEndedBy(const std::function<void(FrmPrintByFormat&)>& more) {
    // The run takes place in a child process, so its end doesn't stop the test. Only the files
    // carry its results back: whatever the child changes in memory is lost.
    ProcessEnd::InChild([&] { printFormat(3, {1, false, true}, more); });
  }

  // The article file's bytes as they were before the run.
  QByteArray before;
};

// The run writes its list first and its marks after. Ended between the two, it leaves 40 codes
// listed and 40 marks still set, and the next start finishes the work from the journal.
TEST_F(LabelRunEndedTest, EndedBetweenItsListAndItsMarksTheNextStartClearsEveryMarkAndListsThem) {
  runEndedBy([](FrmPrintByFormat&) { ProcessEnd::AtBulkStep("file", 1); });
  ASSERT_EQ(marks(), QList<bool>(40, true)) << "the child ended part way, its list written and not its marks";
  ASSERT_EQ(clearedList().size(), 40);

  prompts().expectMsgBox("Vendal se cerró durante la impresión de etiquetas.\nLa operación se completó al iniciar: "
                         "todos sus cambios quedaron guardados.");
  BulkRecovery::FinishAtStart(*main);
  EXPECT_EQ(marks(), QList<bool>(40, false));
  QStringList codes;
  for (int i = 0; i < 40; ++i) codes << QString::number(100 + i);
  EXPECT_EQ(clearedList(), codes);
  // The journal has to go once the work is finished, or the following start would find it again.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(BulkJournal::FileName())));
}

TEST_F(LabelRunEndedTest, EndedWhileItPrintsItLeavesTheMarksAndTheListOfTheRunBefore) {
  runEndedBy([](FrmPrintByFormat& form) {
    QObject::connect(form.ProgressBar1, &Vendal::Bar::Change, [&form] {
      // `_exit` leaves at once, with no destructors or closing steps run, as when a process is cut
      // off. At half the progress neither the list nor the marks have been written.
      if (form.ProgressBar1->Value() > 50) _exit(ProcessEnd::kEnded);
    });
  });
  BulkRecovery::FinishAtStart(*main);  // nothing to finish, nothing told
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), before);
  EXPECT_EQ(clearedList(), QStringList({"7"}));
}

// ---- Marks without printing ----------------------------------------------------------------

TEST_F(LabelWindowTest, ResetPrintMarksClearsOneFormatOrAll) {
  struct Case {
    QString answer;
    QList<bool> marks;
    bool told;
  };
  // 3 clears its own format only, while 10 clears every mark, the deleted record's included. 0, an
  // empty answer and numbers outside the range do nothing. A fraction such as 2.5 changes no mark
  // here, yet the stations are still told.
  const QList<Case> cases = {
      {"3", {false, true, true}, true},   {"10", {false, false, false}, true}, {"11", {true, true, true}, false},
      {"-1", {true, true, true}, false},  {"2,5", {true, true, true}, true},   {"", {true, true, true}, false},
      {"0", {true, true, true}, false},   {"2.5", {true, true, true}, true},  {"99999", {true, true, true}, false},
  };
  for (const Case& c : cases) {
    // A deleted record that carries a mark shows whether a reset reaches it too.
    PluRecord deleted = ArticleFixture::Deleted();
    deleted.PrecioModif = true;
    // The file is open from the round before and has to be closed before it is written anew.
    OpenFiles::Close(MODULE1::kPluFile);
    build({"AL,ALMACEN"}, {Labelled(101, 3), Labelled(102, 4), deleted});
    clearSent();
    prompts().expectInputBox("Esta operación limpiará la señal de cada PLU recientemente modificado", c.answer);
    busq().mnugral_Click(6);
    EXPECT_EQ(marks(), c.marks) << c.answer.toStdString();
    // Only the first two words sent are compared; anything sent after them is left open.
    EXPECT_EQ(sentWords().mid(0, 2), c.told ? QStringList({"ReloadCB", "BlinkLed"}) : QStringList{})
        << c.answer.toStdString();
  }
  const ScriptedPrompts::Shown& box = prompts().shown().constLast();
  EXPECT_EQ(box.text,
            "Esta operación limpiará la señal de cada PLU recientemente modificado según su formato de Impresión.\n\n"
            "1 - 9  Reset del formato indicado\n10.       Reset de todos los formatos.\n\n0.       Cancelar.");
  // An answer that is no number is refused by name and clears nothing.
  const QByteArray before = ArticleFixture::FileBytes("Plu.dbe");
  prompts().expectInputBox("Esta operación limpiará la señal", "abc");
  prompts().expectMsgBox("Formato: \"abc\" no es un número válido.");
  busq().mnugral_Click(6);
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), before);
}

// The marks and the list on screen both have to change: the two articles leave the news list
// without its being reopened.
TEST_F(LabelWindowTest, ResetOfEveryFormatEmptiesTheNewsList) {
  build({"AL,ALMACEN"}, {Labelled(101, 3), Labelled(102, 4)});
  ASSERT_EQ(lines(M1.RubroCount + 1).size(), 2);
  prompts().expectInputBox("Reset de todos los formatos", "10");
  MODULE1::Reset_PrintMarks();
  EXPECT_EQ(lines(M1.RubroCount + 1).size(), 0);
}

// No run has written a list here, so the undo finds no code to mark.
TEST_F(LabelWindowTest, TheUndoWithoutAListChangesNothing) {
  build({"AL,ALMACEN"}, {CatalogueFixture::Article(101, "ALM", "ARROZ")});
  main->mnuPLU_Click(5);
  EXPECT_EQ(marks(), QList<bool>({false}));
}

// ---- The window's options ------------------------------------------------------------------

TEST_F(LabelWindowTest, TheSelectionSetsTheMarkOptions) {
  // Ticks are stored as "-1" for on and "0" for off. They are saved before the window is built,
  // which reads them.
  build({"AL,ALMACEN"}, {});
  MODULE1::SaveSett("PBFsscheck2", "-1");
  MODULE1::SaveSett("PBFsscheck3", "0");
  FrmPrintByFormat form;
  form.SSOption1[0]->click();
  EXPECT_FALSE(form.SSCheck2->isChecked());
  EXPECT_FALSE(form.SSCheck2->isEnabled());
  EXPECT_FALSE(form.SSCheck3->isEnabled());
  // The articles selected by hand allow full pages only, but not the clearing of marks.
  form.SSOption1[2]->click();
  EXPECT_FALSE(form.SSCheck2->isEnabled());
  EXPECT_TRUE(form.SSCheck3->isEnabled());
  form.SSCheck3->click();  // ticked by hand, not kept
  form.SSOption1[1]->click();
  EXPECT_TRUE(form.SSCheck2->isChecked());
  EXPECT_TRUE(form.SSCheck2->isEnabled());
  EXPECT_FALSE(form.SSCheck3->isChecked()) << "from the settings, not the state before";
  EXPECT_EQ(form.SelectMode, 1);
  // Ticking `SSCheck7` takes the tick off `SSCheck3`.
  form.SSCheck3->click();
  form.SSCheck7->click();
  EXPECT_FALSE(form.SSCheck3->isChecked()) << "the two exclude each other";
  setBox(form.SSCheck5, false);
  EXPECT_FALSE(form.Option3[0]->isEnabled());
  EXPECT_FALSE(form.Option1->isEnabled());
  setBox(form.SSCheck5, true);
  EXPECT_TRUE(form.Option3[0]->isEnabled());
  form.Option3[3]->click();
  // Going back to all articles disables `SSCheck2` again and takes its tick off. The stored "-1"
  // must outlast that when the window closes, so that the other selection finds it next time.
  form.SSOption1[0]->click();
  form.Command1_Click(1);
  EXPECT_EQ(MODULE1::GetSett("PBFoption3", ""), "3");
  EXPECT_EQ(MODULE1::GetSett("PBFSSoption1", ""), "0");
  EXPECT_EQ(MODULE1::GetSett("PBFsscheck2", ""), "-1") << "not saved while disabled";
  EXPECT_EQ(MODULE1::GetSett("PBFsscheck7", ""), "-1");
  EXPECT_TRUE(sound.played().constLast().endsWith("sonido14.wav"));
}

TEST_F(LabelWindowTest, AStoredAutoCalculatesTheStoredFormatAsTheWindowOpens) {
  LabelFixture::WriteFormat(3, LabelFixture::FormatFile(LabelFixture::kWidth8, LabelFixture::kHeight8, {kCode}));
  build({"AL,ALMACEN"}, {Labelled(101, 3), Labelled(102, 3)});
  // Replaces the "0" stored by `SetUp`, so that this window calculates by itself.
  MODULE1::SaveSett("PBFsscheck6", "-1");
  MODULE1::SaveSett("PBFsscheck1", "0");
  MODULE1::SaveSett("LastPrintByFormat", "3");
  FrmPrintByFormat form;
  EXPECT_EQ(form.Combo1->currentIndex(), 3);
  EXPECT_EQ(form.Label2[2]->text(), "2");
  EXPECT_TRUE(form.Command1[0]->isEnabled());
  form.SSCheck6->click();  // "Auto" off: a change leaves the figures and "Imprimir" as they are
  // No article is selected by hand, so a new calculation would show 0 labels. The 2 that stays
  // shows that none was made.
  form.SSOption1[2]->click();
  EXPECT_EQ(form.Label2[2]->text(), "2");
  EXPECT_TRUE(form.Command1[0]->isEnabled());
  form.Command2_Click();
  EXPECT_EQ(prompts().printerSetups, 1);
  form.Command1_Click(1);
}

TEST_F(LabelWindowTest, TheWindowShowsEveryCaptionWhole) {
  build({"AL,ALMACEN"}, {});
  FrmPrintByFormat form;
  // The window is shown before its captions are measured, so that the layout has given them their
  // real sizes.
  form.show();
  EXPECT_EQ(CutTexts(form), QStringList{});
  // With this variable set to a folder, a picture of the window is saved there. The checks don't
  // depend on it.
  const QString shot = qEnvironmentVariable("VENDAL_SCREENSHOTS");
  if (!shot.isEmpty()) form.grab().save(shot + "/FrmPrintByFormat.png");
  form.Command1_Click(1);
}

}  // namespace
