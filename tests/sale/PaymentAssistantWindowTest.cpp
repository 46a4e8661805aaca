// The payment assistant window: invoices, papers, vouchers, its state file across
// activations and restarts, and a barcode sold from it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/Prompt.h"
#include "sale/FrmPay.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"

namespace {

const char* const kStateFile = "Asistente de Pago.dbe";

void pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(target, &event);
}

QStringList entries(const QListWidget* list) {
  QStringList all;
  for (int i = 0; i < list->count(); ++i) all << list->item(i)->text();
  return all;
}

// The real message boxes while it lives, each answered with Enter once it has the keyboard,
// as the cashier does; their texts in order.
class RealBoxesAnsweredWithEnter : public QObject {
 public:
  RealBoxesAnsweredWithEnter() {
    Prompt::SetHandler(nullptr);
    qApp->installEventFilter(this);
  }
  ~RealBoxesAnsweredWithEnter() override { Prompt::SetHandler(&TestEnvironment::prompts()); }
  QStringList texts;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() != QEvent::WindowActivate || !box || answered_.contains(box)) return false;
    answered_ << box;
    texts << box->text();
    QTimer::singleShot(0, this, [box = QPointer<QMessageBox>(box)] {
      if (box) PressKey(Qt::Key_Return);
    });
    return false;
  }

 private:
  QList<QPointer<QMessageBox>> answered_;
};

class PaymentAssistantWindow : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    M1.MoneyFormat = "0.00";
  }
  // The window made anew (as after a restart), shown and activated.
  FrmPay& open() {
    delete window;
    window = new FrmPay(&main);
    window->show();
    activate();
    return *window;
  }
  // Back to the worksheet from another window of the till, shown over it and closed.
  void activate() {
    QWidget other;
    other.show();
    ASSERT_TRUE(WaitForKeyboard(&other));
    other.close();
    ASSERT_TRUE(WaitForKeyboard(window));
  }
  // The worksheet opened from the sales window's menu, 10 typed over its coupons' figure.
  void openFromTheMenuWithCouponsTyped() {
    load();
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
    main.mnuVer[9]->trigger();
    window = &FrmPay::Instance();
    ASSERT_TRUE(WaitForKeyboard(window));
    QTest::mouseClick(window->Text1[1], Qt::LeftButton);
    PressKey(Qt::Key_Home);
    PressKey(Qt::Key_End, Qt::ShiftModifier);
    TypeKeys("10");
    PressKey(Qt::Key_Return);
    ASSERT_EQ(window->Text1[1]->text(), "10.00");
  }
  void type(int box, const QString& text) {
    window->Text1[box]->setText(text);
    pressOn(window->Text1[box], Qt::Key_Return);
  }
  QString amount(int label) const { return window->Label1[label]->text(); }
  static QByteArray stored() { return ArticleFixture::FileBytes(kStateFile); }
  FrmPay* window = nullptr;
};

TEST_F(PaymentAssistantWindow, InvoicesAndCreditNotesAddUpAndSurviveARestart) {
  load();
  open();
  EXPECT_EQ(window->windowTitle(), "Asistente de Pago");
  type(0, "150-");
  EXPECT_EQ(entries(window->List1), QStringList({"N.Crédito  |   -150.00"}));
  EXPECT_EQ(window->Text1[0]->text(), "");
  type(0, "1000");
  type(0, "-150");
  type(0, "0");  // ignored
  EXPECT_EQ(entries(window->List1),
            QStringList({"N.Crédito  |   -150.00", "Factura    |   1000.00", "N.Crédito  |   -150.00"}));
  EXPECT_EQ(window->List1->currentRow(), 2);
  EXPECT_EQ(amount(0), "700.00");
  EXPECT_EQ(amount(4), "700.00");
  EXPECT_EQ(window->Label3[0]->text(), "3");
  EXPECT_EQ(stored(),
            "0.00\r\n\r\n\r\nN.Cr\xe9" "dito  |   -150.00,Factura    |   1000.00,N.Cr\xe9" "dito  |   -150.00\r\n"
            " 2\r\n\r\n-1\r\n\r\n-1\r\n");
  open();
  EXPECT_EQ(entries(window->List1).size(), 3);
  EXPECT_EQ(window->List1->currentRow(), 2);
  EXPECT_EQ(amount(0), "700.00");
  EXPECT_EQ(window->Label3[0]->text(), "3");
}

TEST_F(PaymentAssistantWindow, PapersLessTheirPercentageLeaveTheCashToPay) {
  set("Cupon_Desc", "3.63");
  set("TipoDeCambio", "1000");
  load();
  open();
  EXPECT_EQ(amount(5), "3.63");
  EXPECT_EQ(amount(6), "0.00");
  type(0, "2000");
  type(1, "1000");
  EXPECT_EQ(window->Text1[1]->text(), "1000.00");
  EXPECT_EQ(window->Text1[1]->selectedText(), "1000.00");
  EXPECT_EQ(amount(1), "963.70");
  type(3, "500");
  EXPECT_EQ(amount(7), "500.00");
  EXPECT_EQ(amount(4), "536.30");
  type(2, "1");
  EXPECT_EQ(amount(2), "1000.00");
  EXPECT_EQ(amount(4), "-463.70");
  // Each Enter is kept: coming back to the window shows the same figures, but for the
  // card box, which shows the vouchers to hand over.
  activate();
  EXPECT_EQ(amount(1), "963.70");
  EXPECT_EQ(amount(2), "1000.00");
  EXPECT_EQ(window->Text1[3]->text(), "0.00");
  EXPECT_EQ(amount(4), "36.30");
}

// Today's amounts are typed whole: no box keeps only the first eight characters of
// "1250000,50" (which would be 1250000,00), and the amount taken is selected whole.
TEST_F(PaymentAssistantWindow, TodaysAmountsAreTypedWhole) {
  set("Cupon_Desc", "0");
  set("Tarj_Desc", "0");
  load();
  open();
  for (const int box : {1, 3}) {
    window->Text1[box]->clear();
    QTest::keyClicks(window->Text1[box], "1250000,50");
    EXPECT_EQ(window->Text1[box]->text(), "1250000,50");
    pressOn(window->Text1[box], Qt::Key_Return);
    EXPECT_EQ(window->Text1[box]->selectedText(), "1250000.50") << "the next amount typed replaces it whole";
  }
  EXPECT_EQ(amount(1), "1250000.50");
  EXPECT_EQ(amount(7), "1250000.50");
}

TEST_F(PaymentAssistantWindow, ABarcodeInTheInvoiceOrVoucherBoxSellsTheArticle) {
  load();
  open();
  type(0, "7790001000016");
  EXPECT_EQ(main.Linea, 2);
  EXPECT_TRUE(cell(1, 2).contains("GASEOSA LIMA")) << cell(1, 2).toStdString();
  type(4, "7790001000016");
  EXPECT_EQ(cell(1, 1), "12");  // a pack of 6, twice on the same line
  EXPECT_EQ(window->List1->count(), 0);
  EXPECT_EQ(window->List2[0]->count(), 0);
  EXPECT_EQ(window->Text1[0]->text(), "");
  // Eight characters are a code too, even with a decimal point; nine are an amount.
  prompts().expectMsgBox("El numero de PLU no debe contener punto decimal");
  type(0, "15000.50");
  EXPECT_EQ(window->List1->count(), 0);
  type(0, "150000.00");
  EXPECT_EQ(entries(window->List1), QStringList({"Factura    | 150000.00"}));
}

TEST_F(PaymentAssistantWindow, VouchersGoToTheCardBoxAndEveryMoveOrRemovalIsKept) {
  load();
  open();
  window->Text1[3]->setText("999");
  type(4, "200");
  type(4, "-50");  // the sign is dropped
  EXPECT_EQ(entries(window->List2[0]), QStringList({" 200.00", "  50.00"}));
  EXPECT_EQ(window->Text1[3]->text(), "250.00");
  EXPECT_EQ(amount(7), "250.00");
  EXPECT_EQ(window->Label3[1]->text(), "2");
  EXPECT_EQ(window->Label3[5]->text(), "2");
  prompts().expectMsgBox("No se admiten números negativos");
  type(4, " -5");
  EXPECT_EQ(window->Text1[4]->text(), " -5");
  window->List2[0]->setCurrentRow(0);
  window->Command1[0]->click();
  EXPECT_EQ(entries(window->List2[1]), QStringList({" 200.00"}));
  EXPECT_EQ(window->Label5[1]->text(), "200.00");
  EXPECT_EQ(window->Label3[7]->text(), "1");
  window->Command1[0]->click();
  EXPECT_EQ(window->List2[0]->count(), 0);
  EXPECT_EQ(window->Text1[3]->text(), "0.00");
  EXPECT_EQ(amount(7), "0.00");
  EXPECT_EQ(window->Label3[1]->text(), "0");
  EXPECT_EQ(window->List2[1]->currentRow(), 1);
  pressOn(window->List2[1], Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(entries(window->List2[1]), QStringList({" 200.00"}));
  activate();
  EXPECT_EQ(entries(window->List2[1]), QStringList({" 200.00"}));
  EXPECT_EQ(window->Label5[1]->text(), "200.00");
}

TEST_F(PaymentAssistantWindow, InvoiceRemovalsAreKeptAndSelectTheNextEntry) {
  load();
  open();
  for (const char* typed : {"10", "20", "30"}) type(0, typed);
  window->List1->setCurrentRow(1);
  pressOn(window->List1, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(window->List1->currentRow(), 1);
  EXPECT_EQ(amount(0), "40.00");
  window->SSCommand1[4]->click();  // "B&orrar último": the selected one
  EXPECT_EQ(entries(window->List1), QStringList({"Factura    |     10.00"}));
  activate();
  EXPECT_EQ(window->List1->count(), 1);
  window->SSCommand1[3]->click();
  activate();
  EXPECT_EQ(window->List1->count(), 0);
  EXPECT_EQ(amount(0), "0.00");
  EXPECT_EQ(window->Label3[0]->text(), "0");
}

TEST_F(PaymentAssistantWindow, ARateOrPercentageChangesOnlyWithAnAnswer) {
  load();
  open();
  prompts().expectInputBox("Modificar Tipo de Cambio en Dólares:", "");
  window->SSCommand1[1]->click();
  EXPECT_EQ(amount(3), "1.00");
  EXPECT_EQ(MODULE1::GetSett("TipoDeCambio", "none"), "none");
  prompts().expectInputBox("Modificar Tipo de Cambio en Dólares:", "1050.5");
  window->SSCommand1[1]->click();
  EXPECT_EQ(amount(3), "1050.50");
  EXPECT_EQ(MODULE1::GetSett("TipoDeCambio", "none"), "1050.5");
  EXPECT_EQ(amount(2), "0.00");  // applies at the next Enter
  type(2, "2");
  EXPECT_EQ(amount(2), "2101.00");
  prompts().expectInputBox("Modificar Tipo de Cambio en Dólares:", "-5");
  prompts().expectMsgBox("Tipo de Cambio: \"-5\" está fuera de lo permitido");
  prompts().expectInputBox("Modificar Tipo de Cambio en Dólares:", "");
  window->SSCommand1[1]->click();
  EXPECT_EQ(MODULE1::GetSett("TipoDeCambio", "none"), "1050.5") << "a rate below 0 is refused";
  prompts().expectInputBox("Modificar Porcentaje de Descuento en Cupones:", "150");
  prompts().expectMsgBox("Descuento en Cupones: \"150\" está fuera de lo permitido");
  prompts().expectInputBox("Modificar Porcentaje de Descuento en Cupones:", "");
  window->SSCommand1[0]->click();
  EXPECT_EQ(MODULE1::GetSett("Cupon_Desc", "none"), "none") << "and a percentage above 100";
  prompts().expectInputBox("Modificar Porcentaje de Descuento en Tarjetas:", "abc");
  prompts().expectMsgBox("Descuento en Tarjetas: \"abc\" no es un número válido.");
  prompts().expectInputBox("Modificar Porcentaje de Descuento en Tarjetas:", "");
  window->SSCommand1[2]->click();
  EXPECT_EQ(amount(6), "0.00");
  EXPECT_EQ(MODULE1::GetSett("Tarj_Desc", "none"), "none");
}

TEST_F(PaymentAssistantWindow, ClearingEverythingAsksFirst) {
  load();
  open();
  type(0, "100");
  type(4, "40");
  prompts().expectMsgBox("Confirma que desea eliminar todas las cuentas actuales", vbNo);
  window->Command2->click();
  EXPECT_EQ(window->List1->count(), 1);
  prompts().expectMsgBox("Confirma que desea eliminar todas las cuentas actuales", vbYes);
  window->Command2->click();
  EXPECT_EQ(window->List1->count(), 0);
  EXPECT_EQ(window->List2[0]->count(), 0);
  for (int label : {0, 1, 2, 4, 7}) EXPECT_EQ(amount(label), "0.00") << label;
  EXPECT_EQ(window->Label3[1]->text(), "0");
  EXPECT_EQ(stored(), "\r\n\r\n\r\n\r\n-1\r\n\r\n-1\r\n\r\n-1\r\n");
}

TEST_F(PaymentAssistantWindow, ADamagedFileLoadsItsFirstLinesOnly) {
  ArticleFixture::WriteFileBytes(kStateFile, "5\r\n7\r\n");
  load();
  open();
  EXPECT_EQ(window->Text1[1]->text(), "5.00");
  EXPECT_EQ(window->Text1[2]->text(), "7");
  EXPECT_EQ(amount(2), "0.00");
}

// A figure its box refuses, in the coupon or the dollar box.
struct RefusedPaper {
  int box;
  const char* typed;
  const char* refusal;
};

class RefusedPaperFigure : public PaymentAssistantWindow, public ::testing::WithParamInterface<RefusedPaper> {};

// Refused once by name, never kept: coming back to the window, Escape and a restart say
// nothing more, and the file keeps the figures it had.
TEST_P(RefusedPaperFigure, IsToldOnceAndNeverKept) {
  const RefusedPaper& paper = GetParam();
  load();
  open();
  type(1, "10");
  type(2, "3");
  const QByteArray kept = stored();
  prompts().expectMsgBox(QString::fromUtf8(paper.refusal));
  type(paper.box, paper.typed);
  EXPECT_EQ(stored(), kept);
  activate();
  activate();
  pressOn(window->Text1[paper.box], Qt::Key_Escape);
  EXPECT_EQ(stored().split('\r').mid(0, 2), kept.split('\r').mid(0, 2)) << "the coupons and dollars kept";
  open();
  EXPECT_EQ(window->Text1[1]->text(), "10.00");
  EXPECT_EQ(window->Text1[2]->text(), "3.00");
  type(paper.box, "4");
  EXPECT_NE(stored(), kept) << "the box corrected is kept";
}

// A file that holds a text its box refuses opens with the box empty, told once; coming
// back to the window does not tell it again, and the next change keeps the box corrected.
TEST_P(RefusedPaperFigure, InTheStateFileOpensWithTheBoxEmpty) {
  const RefusedPaper& paper = GetParam();
  QByteArray file = "\r\n\r\n\r\nFactura    |     10.00\r\n 0\r\n\r\n-1\r\n\r\n-1\r\n";
  file.insert(paper.box == 1 ? 0 : 2, paper.typed);
  ArticleFixture::WriteFileBytes(kStateFile, file);
  load();
  prompts().expectMsgBox(QString::fromUtf8(paper.refusal));
  open();
  EXPECT_EQ(window->Text1[paper.box]->text(), "0.00") << "read as empty";
  EXPECT_EQ(amount(0), "10.00");
  EXPECT_EQ(amount(4), "10.00");
  activate();
  activate();
  type(paper.box, "2");
  EXPECT_FALSE(stored().contains(paper.typed));
  open();
  EXPECT_EQ(window->Text1[paper.box]->text(), "2.00");
}

INSTANTIATE_TEST_SUITE_P(
    DollarsAndCoupons, RefusedPaperFigure,
    ::testing::Values(RefusedPaper{2, "1e39", "D\u00f3lares: \"1e39\" no es un n\u00famero v\u00e1lido."},
                      RefusedPaper{1, "abc", "Cupones: \"abc\" no es un n\u00famero v\u00e1lido."}));

TEST_F(PaymentAssistantWindow, TheViewMenuShowsItBesideTheSaleAndEscHidesIt) {
  load();
  main.mnuVer[9]->trigger();
  FrmPay& shown = FrmPay::Instance();
  window = &shown;
  EXPECT_TRUE(shown.isVisible());
  EXPECT_FALSE(shown.isModal());
  EXPECT_EQ(main.mnuVer[9]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
  // Its keys are its own, not the sales window's menu shortcuts.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::ControlModifier);
  QApplication::sendEvent(shown.List1, &override);
  EXPECT_TRUE(override.isAccepted());
  QKeyEvent accessKey(QEvent::ShortcutOverride, Qt::Key_T, Qt::AltModifier);
  QApplication::sendEvent(shown.List1, &accessKey);
  EXPECT_FALSE(accessKey.isAccepted());
  type(0, "25");
  pressOn(shown.Text1[0], Qt::Key_Escape);
  EXPECT_FALSE(shown.isVisible());
  main.mnuVer[9]->trigger();
  EXPECT_EQ(&FrmPay::Instance(), &shown);
  EXPECT_TRUE(shown.isVisible());
}

// A figure its box refuses is told, and the box is left as typed, to be corrected: the
// keyboard coming back to the worksheet from its own message is no coming back to the
// worksheet, which would load the saved figures over the box and tell nothing.
TEST_F(PaymentAssistantWindow, ARefusedFigureStaysInItsBoxAfterItsMessage) {
  ASSERT_NO_FATAL_FAILURE(openFromTheMenuWithCouponsTyped());
  const QByteArray kept = stored();

  RealBoxesAnsweredWithEnter answers;
  TypeKeys("abc");
  PressKey(Qt::Key_Return);
  ASSERT_TRUE(WaitForKeyboard(window));
  QCoreApplication::processEvents();
  ASSERT_EQ(answers.texts.size(), 1);
  EXPECT_TRUE(answers.texts[0].startsWith("Cupones: \"abc\" no es un n\u00famero v\u00e1lido.")) << answers.texts[0].toStdString();
  EXPECT_EQ(window->Text1[1]->text(), "abc") << "the box is left to be corrected";
  EXPECT_EQ(stored(), kept);
  TypeKeys("12");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(window->Text1[1]->text(), "12.00");
  EXPECT_EQ(answers.texts.size(), 1);
}

// Coming back to the worksheet from another window of the till is coming back to it: the
// figures saved meanwhile are loaded into the boxes.
TEST_F(PaymentAssistantWindow, TheSavedFiguresComeBackWhenAnotherWindowCloses) {
  ASSERT_NO_FATAL_FAILURE(openFromTheMenuWithCouponsTyped());

  QDialog other(&main);
  other.show();
  ASSERT_TRUE(WaitForKeyboard(&other));
  ArticleFixture::WriteFileBytes(kStateFile, QByteArray(stored()).replace("10.00", "25.00"));
  PressKey(Qt::Key_Escape);
  ASSERT_TRUE(WaitForKeyboard(window));
  EXPECT_EQ(window->Text1[1]->text(), "25.00");
}

}  // namespace
