// The single price label window: its modes as the catalogue and the sales window open it,
// the weight panel, the copies limit, the news list run and its cleared marks.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "catalogue/FrmBusq.h"
#include "controls/ImgBarCode.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "printing/FrmPrinterEtq.h"
#include "printing/LabelFixture.h"

using LabelFixture::Element;
using LabelFixture::Labelled;

namespace {

constexpr int64_t kScaleCode = 2012345;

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

}  // namespace
