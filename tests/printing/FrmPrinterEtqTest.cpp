// The single price label window: its modes as the catalogue and the sales window open it,
// the weight panel, the copies limit, the news list run and its cleared marks.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "controls/AmountLabel.h"
#include "controls/ImgBarCode.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/SideIndexes.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/PagePrinter.h"
#include "platform/Printer.h"
#include "printing/FrmPrinterEtq.h"
#include "printing/LabelFixture.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"
#include "support/TestNotices.h"
#include "support/TextFit.h"

using LabelFixture::Element;
using LabelFixture::Labelled;

namespace {

constexpr int64_t kScaleCode = 2012345;
constexpr int kMarkColumn = 45;  // the price-changed mark in a catalogue line
const QString kNotFound = QStringLiteral("No se encuentra el artículo.");

class PrinterEtqTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {{0.1, 0.1, {}, 7, 0}}));
    articles = {Labelled(7790001000013, 1, 12.5f, 9), Labelled(7790001000020, 1, 3, 3), Labelled(7790001000037, 1, 4),
                Labelled(kScaleCode, 1, 40)};
    build({QStringLiteral("AL,ALMACEN")}, articles);
    M1.ShownList = 1;  // the category list
  }

  std::unique_ptr<FrmPrinterEtq> open(const QString& code) {
    M1.ParamStr = code;
    return std::make_unique<FrmPrinterEtq>();
  }

  // Prints one label of the first article, selected in the category list, with the
  // clear-mark box ticked, from the window opened with `dialogCode`; its row.
  int printMarked(const QString& dialogCode) {
    MODULE1::SaveSett("PrintEtqPrintPrec2", "-1");
    CatalogueList* category = busq().Shown();
    const int row = MODULE1::FindCodeLine(*category, 7790001000013.0);
    if (row < 0) return row;
    category->SetListIndex(row);
    EXPECT_EQ(category->List(row).at(kMarkColumn), u'*');
    EXPECT_EQ(lines(M1.RubroCount + 1).size(), 4);
    auto form = open(dialogCode);
    if (dialogCode.isEmpty()) form->Text1->setText(QStringLiteral("7790001000013"));  // typed
    form->SSCommand1_Click(0);
    EXPECT_EQ(printed().size(), 1);
    return row;
  }

  bool played(int n) const { return sound.played().contains(M1.DataPath + QStringLiteral("sonido%1.wav").arg(n)); }

  QList<PluRecord> articles;
};

TEST_F(PrinterEtqTest, WeightModeComputesTheScaleCodeAndAsksAboveTheLimit) {
  main->CentsBalanza = QStringLiteral("Si");
  auto form = open(QString::number(kScaleCode));
  ASSERT_EQ(form->mode(), FrmPrinterEtq::Mode::Weight);
  EXPECT_EQ(form->Text2[1]->text(), QStringLiteral("40.00"));
  form->Text2[0]->setText(QStringLiteral("0.25"));
  EXPECT_EQ(form->Label4->text(), QStringLiteral("10.00"));
  EXPECT_EQ(form->Text1->text(), QStringLiteral("2012345010000"));
  EXPECT_EQ(form->Bar->Value().toString(), QStringLiteral("2012345010000"));

  form->Text2[0]->setText(QStringLiteral("1.5"));
  sound.clear();
  prompts().expectMsgBox(QStringLiteral("El peso introducido es superior a 1 Kg. Confirma que el dato es correcto?"),
                         vbNo);
  form->SSCommand1_Click(0);
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(form->Text2[0]->text(), QString());
  EXPECT_FALSE(sound.played().isEmpty());
  EXPECT_TRUE(prompts().allAnswered());
}

TEST_F(PrinterEtqTest, WeightLabelPrintsOnceWithTheWeightRewritten) {
  main->CentsBalanza = QStringLiteral("Si");
  auto form = open(QString::number(kScaleCode));
  form->Text2[0]->setText(QStringLiteral("0.25"));
  form->SSCommand1_Click(0);
  EXPECT_EQ(printed(), QStringList{QStringLiteral("2012345")});
  EXPECT_EQ(paper.endedDocuments, 1);
  EXPECT_EQ(form->roll().Counter, 1);
}

// Enter after the weight, or after a code typed, prints the label the window shows, as
// "Imprimir" does: it feeds no blank label.
TEST_F(PrinterEtqTest, EnterPrintsTheLabelShown) {
  main->CentsBalanza = QStringLiteral("Si");
  struct Case {
    const char* name;
    QString code;
    QString typed;
    Qt::Key enter;
    Qt::KeyboardModifiers modifiers;
    QStringList printed;
  } cases[] = {{"weight, Enter", QString::number(kScaleCode), "0,5", Qt::Key_Return, Qt::NoModifier, {"2012345"}},
               {"weight, keypad Enter", QString::number(kScaleCode), "0,5", Qt::Key_Enter, Qt::KeypadModifier,
                {"2012345"}},
               {"code typed", QString(), "7790001000037", Qt::Key_Return, Qt::NoModifier, {"7790001000037"}}};
  for (const Case& c : cases) {
    paper.texts.clear();
    auto form = open(c.code);
    const int counted = form->roll().Counter;
    form->show();
    ASSERT_TRUE(WaitForKeyboard(form.get())) << c.name;
    TypeKeys(c.typed);
    PressKey(c.enter, c.modifiers);
    EXPECT_EQ(printed(), c.printed) << c.name;
    EXPECT_EQ(form->roll().Counter, counted + 1) << c.name << ": one label, no blank one";
    EXPECT_FALSE(form->isVisible()) << c.name;
  }
}

// 2500 kg at 40.00 typed in the weight box: the amount the label prints stays whole, and its
// box shows it as it holds it, without the zero cents, never its last digits.
TEST_F(PrinterEtqTest, AWeighedAmountOfManyFiguresShowsItsFirstDigits) {
  auto form = open(QString::number(kScaleCode));
  form->show();
  ASSERT_TRUE(WaitForKeyboard(form.get()));
  TypeKeys(QStringLiteral("2500"));
  EXPECT_EQ(form->Label4->text(), QStringLiteral("100000.00"));
  const auto* amount = qobject_cast<const Vendal::AmountLabel*>(form->Label4);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(amount->ShownText(), QStringLiteral("100000"));
  EXPECT_EQ(CutTexts(*form).filter(QStringLiteral("Label4")), QStringList());
}

TEST_F(PrinterEtqTest, AWeightTypedWithACommaIsTakenWholeAndTextIsRefused) {
  main->CentsBalanza = QStringLiteral("Si");
  auto form = open(QString::number(kScaleCode));
  form->Text2[0]->setText(QStringLiteral("0.2x"));
  prompts().expectMsgBox(QStringLiteral("\"0.2x\" no es un número válido."));
  form->SSCommand1_Click(0);
  EXPECT_TRUE(paper.texts.isEmpty());
  form->Text2[0]->setText(QStringLiteral("0,25"));
  EXPECT_EQ(form->Label4->text(), QStringLiteral("10.00"));
  form->SSCommand1_Click(0);
  EXPECT_EQ(form->Text2[0]->text(), QStringLiteral("0.250"));
  EXPECT_EQ(paper.endedDocuments, 1);
}

TEST_F(PrinterEtqTest, WeightAmountBeyondFiveDigitsIsRefused) {
  main->CentsBalanza = QStringLiteral("Si");
  auto form = open(QString::number(kScaleCode));
  form->Text2[1]->setText(QStringLiteral("1000"));
  form->Text2[0]->setText(QStringLiteral("1"));
  prompts().expectMsgBox(QStringLiteral("El importe supera el máximo admitido por el código de balanza."));
  form->SSCommand1_Click(0);
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_TRUE(prompts().allAnswered());
}

TEST_F(PrinterEtqTest, CopiesOutsideOneToTheMaximumPrintNothingAndKeepTheMark) {
  MODULE1::SaveSett("PrintEtqPrintPrec2", "-1");  // the clear-mark box ticked
  struct Case {
    QString copies;
    bool message;
  } cases[] = {{QStringLiteral("25"), true}, {QStringLiteral("0"), false}};
  for (const Case& c : cases) {
    auto form = open(QStringLiteral("7790001000013"));
    ASSERT_EQ(form->mode(), FrmPrinterEtq::Mode::Single);
    form->Text3->setText(c.copies);
    if (c.message) prompts().expectMsgBox(QStringLiteral("No se pueden imprimir más de 24 etiquetas."));
    form->SSCommand1_Click(0);
    EXPECT_TRUE(paper.texts.isEmpty());
    EXPECT_EQ(paper.newPages, 0);
    EXPECT_EQ(form->Text3->text(), QStringLiteral("1"));
    EXPECT_TRUE(marks().value(0)) << c.copies.toStdString();
  }
  EXPECT_TRUE(prompts().allAnswered());
}

TEST_F(PrinterEtqTest, CopiesUpToTheMaximumPrintOneLabelAPage) {
  auto form = open(QStringLiteral("7790001000013"));
  form->Text3->setText(QStringLiteral("24"));
  form->SSCommand1_Click(0);
  EXPECT_EQ(printed().size(), 24);
  EXPECT_EQ(paper.newPages, 24);
  EXPECT_EQ(paper.endedDocuments, 1);
  EXPECT_EQ(MODULE1::GetSett("EtqCounter", "0"), QStringLiteral("24"));
}

// A label whose format cannot be read: told once, no page and no copy made, nothing
// counted on the roll, and the mark stays for the next try.
TEST_F(PrinterEtqTest, AFailedLabelMakesNoPageAndCountsNothing) {
  MODULE1::SaveSett("PrintEtqPrintPrec2", "-1");  // the clear-mark box ticked
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {}).left(40));
  auto form = open(QStringLiteral("7790001000013"));
  form->Text3->setText(QStringLiteral("3"));
  prompts().expectMsgBox(QStringLiteral(" en module1.getprec. Sub 002. 3 Informe"));
  form->SSCommand1_Click(0);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(paper.newPages, 0);
  EXPECT_EQ(form->roll().Counter, 0);
  EXPECT_EQ(MODULE1::GetSett("EtqCounter", "0"), QStringLiteral("0"));
  EXPECT_TRUE(marks().value(0));
}

// A new installation without a printer: the label comes out of the default format as a
// PDF page of its own, without a message to answer.
TEST_F(PrinterEtqTest, ANewInstallationPrintsItsFirstLabelToAPdf) {
  QFile::remove(TestEnvironment::localDataFile("formato1.egf"));
  PagePrinter pdf{QString()};
  Printer.SetDevice(&pdf);
  auto form = open(QStringLiteral("7790001000013"));
  form->SSCommand1_Click(0);
  Printer.SetDevice(&paper);
  EXPECT_TRUE(prompts().shown().isEmpty());
  const QStringList files = QDir(TestEnvironment::localDataFile("Impresiones")).entryList(QDir::Files);
  ASSERT_EQ(files.size(), 1);
  const QByteArray page = TestEnvironment::readFile(TestEnvironment::localDataFile("Impresiones/" + files[0]));
  EXPECT_TRUE(page.startsWith("%PDF"));
  EXPECT_TRUE(page.contains("/Count 1"));
  EXPECT_EQ(form->roll().Counter, 1);
  EXPECT_EQ(TestNotices::Shown().size(), 1) << "where the PDF went";
}

TEST_F(PrinterEtqTest, NewsListRunClearsAndListsTheMarks) {
  M1.ShownList = int16_t(M1.RubroCount + 1);
  MODULE1::SaveSett("PrintEtqPrintPrec2", "-1");
  auto form = open(QStringLiteral("7790001000013"));
  ASSERT_EQ(form->mode(), FrmPrinterEtq::Mode::List);
  EXPECT_EQ(form->SSPanel2->text(), QStringLiteral("Imprimir Lista de Novedades. (4 arts.)."));
  form->SSCommand1_Click(0);
  EXPECT_EQ(paper.newPages, 4);
  EXPECT_EQ(clearedList().size(), 4);
  EXPECT_EQ(marks(), (QList<bool>{false, false, false, false}));
}

TEST_F(PrinterEtqTest, CtrlVOpensTheWindowFromTheSalesWindowAndTheCatalogue) {
  std::optional<QString> code;
  Modal::SetHandler("FrmPrinterEtq", [&](QWidget&) { code = M1.ParamStr; });
  main->Form_KeyDown('V', KeyCodes::kCtrlMask);
  EXPECT_EQ(code, QString());
  code.reset();
  int16_t key = 'V';
  busq().Shown()->setCurrentRow(0);
  busq().Form_KeyDown(key, KeyCodes::kCtrlMask);
  ASSERT_TRUE(code.has_value());
  EXPECT_FALSE(code->isEmpty());
}

TEST_F(PrinterEtqTest, PriceTwoLabelsFollowTheBoxAndTheTwoPrices) {
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {{0.1, 0.1, {}, 1, 0}}));
  M1.MoneyFormat = QStringLiteral("0.00");
  MODULE1::SaveSett("PrintEtqClearMark", "-1");  // the price-2 box ticked
  auto form = open(QStringLiteral("7790001000013"));
  ASSERT_TRUE(form->SSCheck2->isChecked());
  form->show();
  form->SSRibbon1->setChecked(true);
  form->Text3->setText(QStringLiteral("2"));
  form->SSCommand1_Click(0);
  EXPECT_EQ(printed(), (QStringList{"12.50", "9.00", "12.50", "9.00"}));
  EXPECT_EQ(paper.newPages, 4);

  paper.texts.clear();
  ASSERT_FALSE(form->SSCommand2->isHidden());
  form->Text3->setText(QStringLiteral("30"));  // no copies limit for price-2 labels only
  form->SSCommand2_Click();
  EXPECT_EQ(printed().size(), 30);
  EXPECT_EQ(printed().first(), QStringLiteral("9.00"));
  EXPECT_TRUE(form->isVisible());
}

TEST_F(PrinterEtqTest, EqualPricesGiveOneLabelACopy) {
  MODULE1::SaveSett("PrintEtqClearMark", "-1");
  auto form = open(QStringLiteral("7790001000020"));
  EXPECT_TRUE(form->SSCommand2->isHidden());
  form->Text3->setText(QStringLiteral("3"));
  form->SSCommand1_Click(0);
  EXPECT_EQ(printed().size(), 3);
}

// A second price of 0 is no second price: with the price-2 box ticked, the code typed in
// the window opened from the sales window prints one label a copy, and the window opened
// on that article from the catalogue offers no price-2-only labels.
TEST_F(PrinterEtqTest, ASecondPriceOfNoughtIsNoSecondPrice) {
  LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {{0.1, 0.1, {}, 1, 0}}));
  M1.MoneyFormat = QStringLiteral("0.00");
  auto form = open(QString());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_TRUE(form->Text1->hasFocus());
  const auto tabTo = [](QWidget* control) {
    for (int i = 0; i < 20 && !control->hasFocus(); ++i) PressKey(Qt::Key_Tab);
    return control->hasFocus();
  };
  ASSERT_TRUE(tabTo(form->SSCheck2));
  PressKey(Qt::Key_Space);  // "Imprimir precio 2"
  ASSERT_TRUE(form->SSCheck2->isChecked());
  ASSERT_TRUE(form->Text1->hasFocus()) << "the box gives the code box the keys back";
  TypeKeys(QStringLiteral("7790001000037"));
  ASSERT_TRUE(tabTo(form->SSCommand1[0]));
  PressKey(Qt::Key_Return);
  EXPECT_EQ(printed(), QStringList{"4.00"});
  EXPECT_EQ(paper.newPages, 1);

  form = open(QStringLiteral("7790001000037"));
  ASSERT_EQ(form->mode(), FrmPrinterEtq::Mode::Single);
  EXPECT_TRUE(form->SSCommand2->isHidden());
}

TEST_F(PrinterEtqTest, F2TogglesTheSeveralLabelsSwitch) {
  auto form = open(QString());
  EXPECT_FALSE(form->SSRibbon1->isHidden());
  QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
  QApplication::sendEvent(form.get(), &f2);
  EXPECT_TRUE(form->SSRibbon1->isChecked());
  QApplication::sendEvent(form.get(), &f2);
  EXPECT_FALSE(form->SSRibbon1->isChecked());
}

TEST_F(PrinterEtqTest, FeedPutsOutABlankLabelAndCountsIt) {
  auto form = open(QString());
  form->show();
  form->SSRibbon1->click();  // several labels: the window stays open
  form->Command1_Click();
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(paper.endedDocuments, 1);
  EXPECT_EQ(form->LblQty->text(), QStringLiteral("0001"));
  EXPECT_TRUE(form->isVisible());
}

TEST_F(PrinterEtqTest, ResetAsksThenStoresTheNewRollSize) {
  MODULE1::SaveSett("EtqCounter", "120");
  MODULE1::SaveSett("EtqCounterMax", "100");
  auto form = open(QString());
  EXPECT_TRUE(form->Timer1->isActive());  // the roll is used up: the warning blinks
  prompts().expectMsgBox(QStringLiteral("Confirma que desea resetear el contador de etiquetas?"), vbYes);
  prompts().expectInputBox(QStringLiteral("Advertir fin de rollo"), QString());
  form->Command2_Click();
  EXPECT_EQ(form->LblQty->text(), QStringLiteral("0120"));  // cancelled: nothing reset
  prompts().expectMsgBox(QStringLiteral("Confirma que desea resetear"), vbYes);
  prompts().expectInputBox(QStringLiteral("Advertir fin de rollo"), QStringLiteral("500"));
  form->Command2_Click();
  EXPECT_EQ(form->LblQty->text(), QStringLiteral("0000"));
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_TRUE(form->SSPanel1->styleSheet().contains(QStringLiteral("#d4d0c8")));  // its own grey again
  EXPECT_EQ(MODULE1::GetSett("EtqCounterMax", ""), QStringLiteral("500"));
  EXPECT_TRUE(prompts().allAnswered());
}

// From a category list the catalogue clears the mark itself, so its line and its news
// list follow; from the sales window only the article record changes.
TEST_F(PrinterEtqTest, MarkClearedFromACategoryListReachesTheCatalogueLines) {
  const int row = printMarked(QStringLiteral("7790001000013"));
  ASSERT_GE(row, 0);
  EXPECT_EQ(marks(), (QList<bool>{false, true, true, true}));
  EXPECT_EQ(busq().ListAt(1)->List(row).at(kMarkColumn), u' ');
  EXPECT_EQ(lines(M1.RubroCount + 1).size(), 3);
  EXPECT_TRUE(clearedList().isEmpty()) << "a single article is not listed";
}

TEST_F(PrinterEtqTest, MarkClearedFromTheSalesWindowLeavesTheCatalogueLines) {
  const int row = printMarked(QString());
  ASSERT_GE(row, 0);
  EXPECT_EQ(marks(), (QList<bool>{false, true, true, true}));
  EXPECT_EQ(busq().ListAt(1)->List(row).at(kMarkColumn), u'*');
  EXPECT_EQ(lines(M1.RubroCount + 1).size(), 4);
  EXPECT_TRUE(clearedList().isEmpty());
}

TEST_F(PrinterEtqTest, SelectionListModeShowsItsCountAndPrintsEachLine) {
  M1.ShownList = int16_t(M1.RubroCount + 3);
  auto empty = open(QStringLiteral("7790001000013"));
  ASSERT_EQ(empty->mode(), FrmPrinterEtq::Mode::List);
  EXPECT_EQ(empty->SSPanel2->text(), QStringLiteral("Imprimir Artículos Seleccionados. (0 arts.)."));
  EXPECT_FALSE(empty->SSCommand1[0]->isEnabled());
  empty.reset();

  CatalogueList* selection = busq().Shown();
  selection->AddItem(busq().ListAt(1)->List(0));
  selection->AddItem(busq().ListAt(1)->List(1));
  auto form = open(QStringLiteral("7790001000013"));
  EXPECT_EQ(form->SSPanel2->text(), QStringLiteral("Imprimir Artículos Seleccionados. (2 arts.)."));
  EXPECT_TRUE(form->SSCommand1[0]->isEnabled());
  EXPECT_FALSE(form->Text1->isEnabled());
  EXPECT_TRUE(form->SSFrame3->isHidden());
  form->SSCommand1_Click(0);
  EXPECT_EQ(paper.newPages, 2);
  EXPECT_EQ(paper.endedDocuments, 1);
}

// Ctrl+V on a catalogue line that holds no article (a line of the category index).
TEST_F(PrinterEtqTest, NoArticleFromTheCatalogueLeavesAnOpenCodeBox) {
  M1.ShownList = 0;
  busq().Shown()->setCurrentRow(0);
  bool opened = false;
  Modal::SetHandler("FrmPrinterEtq", [&](QWidget& shown) {
    opened = true;
    auto& form = static_cast<FrmPrinterEtq&>(shown);
    EXPECT_EQ(M1.ParamStr, QStringLiteral("0"));
    EXPECT_EQ(form.mode(), FrmPrinterEtq::Mode::Plain);
    EXPECT_TRUE(form.Text1->text().isEmpty());
    EXPECT_TRUE(form.Text1->isEnabled());
    EXPECT_TRUE(form.SSRibbon1->isHidden());
    EXPECT_TRUE(form.LBLlarga->text().isEmpty());
  });
  int16_t key = 'V';
  busq().Form_KeyDown(key, KeyCodes::kCtrlMask);
  EXPECT_TRUE(opened);
}

TEST_F(PrinterEtqTest, UnknownCodeAtLoadIsToldAndTheBoxLeftOpen) {
  for (const QString& code : {QStringLiteral("7790009999999"), QStringLiteral("2099999")}) {
    sound.clear();
    auto form = open(code);
    EXPECT_EQ(form->mode(), FrmPrinterEtq::Mode::Plain) << code.toStdString();
    EXPECT_EQ(form->LBLlarga->text(), kNotFound);
    EXPECT_TRUE(form->Text1->text().isEmpty());
    EXPECT_TRUE(form->Text1->isEnabled());
    EXPECT_TRUE(form->SSFrame2->isHidden());
    EXPECT_TRUE(played(1)) << code.toStdString();
  }
}

TEST_F(PrinterEtqTest, UnknownCodeAtPrintPrintsNothingAndAsksAgain) {
  auto form = open(QString());
  form->show();
  form->Text1->setText(QStringLiteral("7790009999999"));
  ASSERT_TRUE(form->SSCommand1[0]->isEnabled());
  form->SSCommand1_Click(0);
  EXPECT_TRUE(paper.texts.isEmpty());
  EXPECT_EQ(paper.endedDocuments, 0);
  EXPECT_FALSE(form->SSCommand1[0]->isEnabled());
  EXPECT_EQ(form->LBLlarga->text(), kNotFound);
  EXPECT_TRUE(form->Text1->text().isEmpty());
  EXPECT_EQ(form->focusWidget(), form->Text1);
  EXPECT_TRUE(played(1));
  EXPECT_TRUE(form->isVisible());
}

// The key goes through the window's own key handling: no menu item's shortcut takes it.
TEST_F(PrinterEtqTest, CtrlVTypedOnTheShownSalesWindowOpensTheWindowOnce) {
  int opened = 0;
  std::optional<QString> code;
  Modal::SetHandler("FrmPrinterEtq", [&](QWidget&) {
    ++opened;
    code = M1.ParamStr;
  });
  M1.ParamStr = QStringLiteral("7790001000013");
  main->show();
  QApplication::setActiveWindow(main.get());
  QTest::keyClick(main.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(code, QString());
}

// A repaint of the window gives the focus to "Imprimir" in list mode ("Cancelar" when the
// list is empty) and to "Cancelar" when price-2-only labels are on offer; a control that
// redraws itself moves nothing.
TEST_F(PrinterEtqTest, RepaintingTheWindowMovesTheFocusByMode) {
  CatalogueList* news = busq().ListAt(int16_t(M1.RubroCount + 1));
  struct Case {
    int16_t shown;
    QString code;
    int focused;  // -1: "FEED" keeps it; else SSCommand1(focused)
  } cases[] = {{int16_t(M1.RubroCount + 1), QStringLiteral("7790001000013"), 0},
               {int16_t(M1.RubroCount + 3), QStringLiteral("7790001000013"), 1},
               {1, QStringLiteral("7790001000013"), 1},
               {1, QStringLiteral("7790001000020"), -1}};
  ASSERT_GT(news->ListCount(), 0);
  for (const Case& c : cases) {
    M1.ShownList = c.shown;
    auto form = open(c.code);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Command1->setFocus();
    form->Command1->repaint();
    EXPECT_EQ(form->focusWidget(), form->Command1) << c.shown << " " << c.code.toStdString();
    form->repaint();
    QWidget* expected = c.focused < 0 ? static_cast<QWidget*>(form->Command1) : form->SSCommand1[c.focused];
    EXPECT_EQ(form->focusWidget(), expected) << c.shown << " " << c.code.toStdString();
  }
}

TEST_F(PrinterEtqTest, LooksWholeInEachMode) {
  struct Case {
    int16_t shown;
    QString code;
    QString name;
  } cases[] = {{1, QString(), QStringLiteral("plain")},
               {1, QStringLiteral("7790001000013"), QStringLiteral("single")},
               {1, QString::number(kScaleCode), QStringLiteral("weight")},
               {int16_t(M1.RubroCount + 1), QStringLiteral("7790001000013"), QStringLiteral("list")}};
  for (const Case& c : cases) {
    M1.ShownList = c.shown;
    auto form = open(c.code);
    form->show();
    QStringList faults = LookFaults(form->SSPanel1);
    // The list caption is laid over the code box, its caption and the description by design.
    for (const QString& covered : {QStringLiteral("lbl_0"), QStringLiteral("Text1"), QStringLiteral("LBLlarga")})
      faults.removeAll(QStringLiteral("SSPanel1/%1 covers SSPanel1/SSPanel2").arg(covered));
    EXPECT_EQ(faults, QStringList()) << c.name.toStdString();
    SaveScreenshot(form.get(), QStringLiteral("FrmPrinterEtq_") + c.name);
  }
}

// A shop's file as the till starts: a cheese sold by weight, and a drink as the file's last
// record; the labels print the description, the price (the amount for a weight label) and
// the code.
class LabelOfTheArticleShownTest : public LabelTest {
 protected:
  void SetUp() override {
    LabelTest::SetUp();
    main->CentsBalanza = QStringLiteral("Si");
    LabelFixture::WriteFormat(1, LabelFixture::FormatFile(212, 106, {{0.1, 0.1, {}, 2, 0}, {0.1, 0.4, {}, 1, 0},
                                                                    {0.1, 0.7, {}, 7, 0}}));
    PluRecord cheese = Labelled(kCheese, 1, 12.5f);
    cheese.DescLarga = QStringLiteral("QUESO POR KILO");
    PluRecord cola = Labelled(7790001000013, 1, 50);
    cola.DescLarga = QStringLiteral("COLA 2.25L");
    build({QStringLiteral("AL,ALMACEN")}, {cheese, cola});
  }

  static constexpr int64_t kCheese = 2000123;
};

// Ctrl+V on the catalogue's cheese opens its weight label; the long-name index is built,
// as the housekeeping's first tick builds it, while the window waits for the weight; the
// label printed is the cheese's.
TEST_F(LabelOfTheArticleShownTest, ALabelWindowOpenWhileTheLongNamesAreIndexedPrintsItsOwnArticle) {
  ASSERT_TRUE(M1.LongNameIndex.isEmpty()) << "as a till starts";
  busq().show();
  ASSERT_TRUE(WaitForKeyboard(&busq()));
  TypeKeys(QStringLiteral("AL"));
  PressKey(Qt::Key_End);
  bool shown = false;
  Modal::SetHandler("FrmPrinterEtq", [&](QWidget& form) {
    auto& label = static_cast<FrmPrinterEtq&>(form);
    label.show();
    ASSERT_TRUE(WaitForKeyboard(&label));
    shown = true;
    EXPECT_EQ(label.mode(), FrmPrinterEtq::Mode::Weight);
    EXPECT_EQ(label.LBLlarga->text(), QStringLiteral("QUESO POR KILO"));
    MODULE1::Build_LongNameIndex();  // as the housekeeping's first tick does
    TypeKeys(QStringLiteral("0,5"));
    PressKey(Qt::Key_Return);
  });
  PressKey(Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(shown);
  EXPECT_EQ(printed(), (QStringList{"QUESO POR KILO", "6.25", "2000123"}));
}

}  // namespace
