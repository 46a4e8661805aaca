// The dialogs of the close: the total confirmation, the tender dialog and the dollar
// payment, as the cashier (and a barcode reader typing into them) uses them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/TypedNumber.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "sale/FrmCashDol.h"
#include "sale/FrmCashT.h"
#include "sale/FrmConf.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"

namespace {

// The event goes straight to the widget and is handled before the call returns. It needs no
// keyboard focus, and no key release follows it.
void pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(target, &event);
}

// Keys of the numeric keypad: digits and ".".
void keypadOn(QWidget* target, const QString& keys) {
  // The text may hold digits and "." only, because digitValue() is -1 for other characters and
  // would give a wrong key. The keypad modifier is what sets these keys apart from a barcode
  // reader's, which arrive as main keys.
  for (const QChar c : keys)
    pressOn(target, c == QLatin1Char('.') ? Qt::Key_Period : static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()),
            Qt::KeypadModifier, QString(c));
}

const QString kBeep2 = QStringLiteral("c:\\vendal\\Beep2.wav");  // sound 13
const QString kError = QStringLiteral("c:\\vendal\\error.wav");  // sound 1

class Confirmation : public SaleCloseTest {
 protected:
  // A receipt of 1234.50 closed with the confirmation asked above 1000.
  void closeLargeReceipt(const std::function<void(FrmConf&)>& typing) {
    set("MountConfirm", "1000");
    loadFiscal();
    // The digits are cents: 123450 is 1234.50, above the limit of 1000.
    sellOnDepartment("123450");
    // The handler stands in for the modal dialog in the middle of the close, so it must be in
    // place before closeWith(). It captures by value and so keeps its own copy of the typing
    // function.
    Modal::SetHandler("FrmConf", [=](QWidget& form) {
      auto& conf = static_cast<FrmConf&>(form);
      conf.show();
      typing(conf);
    });
    tenderWith(0);
    closeWith();
  }
};

TEST_F(Confirmation, TheTotalTypedOnTheKeypadLetsTheReceiptClose) {
  QString prompt;
  closeLargeReceipt([&](FrmConf& conf) {
    prompt = conf.Label1->text();
    keypadOn(&conf, "1234.5");
    // The sound comes with the last matching digit, before Enter. value() gives an empty string
    // when no sound was played, so the check fails without reading outside the list.
    EXPECT_EQ(sounds.value(sounds.size() - 1), kBeep2) << "the amount matches";
    pressOn(&conf, Qt::Key_Return);
  });
  EXPECT_EQ(prompt, "Confirme el monto total de la factura: ( 1234.5 )");
  EXPECT_EQ(main.Linea, 1) << "closed";
  // The raw amount counts ten-thousandths: 1234.50 x 10000 = 12345000.
  EXPECT_EQ(diario().GranTotal.raw, 12345000);
}

TEST_F(Confirmation, AWrongTotalIsToldAndEscapeVoidsTheReceipt) {
  // The message is queued first, since the whole dialogue runs inside closeLargeReceipt().
  prompts().expectMsgBox("No coincide el importe.");
  closeLargeReceipt([](FrmConf& conf) {
    keypadOn(&conf, "1234");
    pressOn(&conf, Qt::Key_Return);
    EXPECT_TRUE(conf.isVisible()) << "the dialog stays";
    EXPECT_EQ(conf.LblIntro->text(), "");
    // The right total is typed here so that the next key, a digit from the main keyboard, is seen
    // to empty even an amount that matches.
    keypadOn(&conf, "1234.50");
    pressOn(&conf, Qt::Key_1, Qt::NoModifier, "1");  // a barcode reader types on the main keys
    EXPECT_EQ(conf.LblIntro->text(), "");
    pressOn(&conf, Qt::Key_Escape);
  });
  EXPECT_EQ(main.Linea, 1) << "voided";
  // A voided receipt adds nothing to the day's total and leaves nothing due.
  EXPECT_EQ(diario().GranTotal.raw, 0);
  EXPECT_EQ(main.AmountDue, 0);
}

TEST_F(Confirmation, ASecondPointAndTheClearKeyEmptyTheAmount) {
  loadFiscal();
  // The dialog takes its amount from OldTotal, so without a close running the test sets it before
  // showing the window. 123456.78 is shown as 123456.8, and that shorter figure is the one
  // accepted below.
  main.OldTotal = 123456.78;
  FrmConf& conf = FrmConf::Instance();
  conf.show();
  EXPECT_EQ(conf.Label1->text(), "Confirme el monto total de la factura: ( 123456.8 )");
  keypadOn(&conf, "12.");
  prompts().expectMsgBox("ERROR: Se ha intruducido el punto decimal dos veces.");
  // The point typed after "12." is the second one. The whole entry is emptied, not just the extra
  // point.
  keypadOn(&conf, ".");
  EXPECT_EQ(conf.LblIntro->text(), "");
  keypadOn(&conf, "99");
  pressOn(&conf, Qt::Key_Delete);
  EXPECT_EQ(conf.LblIntro->text(), "");
  keypadOn(&conf, "123456.8");
  pressOn(&conf, Qt::Key_Return);
  EXPECT_FALSE(conf.isVisible());
  EXPECT_EQ(M1.DialogResult, 0);
}

struct ConfirmLimit {
  const char* name;
  const char* cents;
  bool asked;
};

// Without this, GoogleTest would print the case as raw bytes. It is found through the argument's
// type, so it has to stay in the same namespace as ConfirmLimit.
void PrintTo(const ConfirmLimit& c, std::ostream* os) { *os << c.name; }

class ConfirmationLimit : public SaleCloseTest, public ::testing::WithParamInterface<ConfirmLimit> {};

// The comparison is strict: 10000 cents equal the limit of 100 and close without a question, while
// 10001, or 100.01, brings up the dialog.
TEST_P(ConfirmationLimit, OnlyTotalsAboveTheSettingAreConfirmed) {
  set("MountConfirm", "100");
  loadFiscal();
  sellOnDepartment(GetParam().cents);
  bool asked = false;
  Modal::SetHandler("FrmConf", [&](QWidget& form) {
    asked = true;
    // Escape ends the dialog, so the close can return without a total being typed. Whether the
    // question came up is all that is measured.
    pressOn(&form, Qt::Key_Escape);
  });
  tenderWith(0);
  closeWith();
  EXPECT_EQ(asked, GetParam().asked);
}

// The last argument names the cases; GoogleTest accepts only letters, digits and underscores
// there, so the names hold no spaces.
INSTANTIATE_TEST_SUITE_P(Limits, ConfirmationLimit,
                         ::testing::Values(ConfirmLimit{"AtTheLimit", "10000", false},
                                           ConfirmLimit{"ACentAbove", "10001", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class TenderDialog : public SaleCloseTest {
 protected:
  // The dialog shown as the close shows it, for a receipt of 35.00.
  FrmCashT& open() {
    loadFiscal();
    sellOnDepartment("3500");
    // No close runs here, so the total it would have left is set by hand before the dialog is
    // shown. show() returns at once and the test then sends the keys itself.
    main.OldTotal = 35;
    FrmCashT& tender = FrmCashT::Instance();
    tender.show();
    return tender;
  }
};

TEST_F(TenderDialog, AnEnterRightAfterADigitOnTheListIsNotTaken) {
  FrmCashT& tender = open();
  EXPECT_TRUE(M1.CashTendOpen);
  // A digit followed at once by Enter looks like the end of a scanned code, so that Enter is
  // ignored. The Down key breaks the sequence and the next Enter counts.
  pressOn(tender.List1, Qt::Key_7, Qt::NoModifier, "7");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_TRUE(tender.isVisible());
  pressOn(tender.List1, Qt::Key_Down);
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_FALSE(tender.isVisible());
  EXPECT_FALSE(M1.CashTendOpen);
  // The result is the list row plus one: Down moved from row 0 to row 1, giving 2. Coupons on row
  // 4 give 5, and Escape gives 0.
  EXPECT_EQ(M1.DialogResult, 2);
  EXPECT_EQ(main.FormaDePago, "Efectivo 100 $");
}

TEST_F(TenderDialog, AScannedCodeInTheNoteIsEmptiedAndTheDialogStays) {
  FrmCashT& tender = open();
  // Thirteen digits stand for a barcode read into the note. Enter empties the box instead of
  // closing the sale with the code as its note.
  tender.Text1->setText("7790001000016");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_TRUE(tender.isVisible());
  EXPECT_EQ(tender.Text1->text(), "");
  tender.Text1->setText("cliente pide factura");
  tender.Text2->setText("12.5x");
  prompts().expectMsgBox("\"12.5x\" no es un número válido.");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_TRUE(tender.isVisible()) << "a balance that is no number is refused, not cut";
  tender.Text2->setText("12,5");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_FALSE(tender.isVisible());
  // The note is kept with its first letter made a capital, and the balance typed as "12,5" is read
  // as 12.5.
  EXPECT_EQ(M1.ParamStr, "Cliente pide factura");
  EXPECT_DOUBLE_EQ(M1.SaldoAnterior, 12.5);
}

TEST_F(TenderDialog, TypingInTheNoteForgetsTheDigitOnTheList) {
  FrmCashT& tender = open();
  // The digit on the list would make the next Enter be ignored. The letter typed in the note
  // clears that memory, so the Enter on the list closes the dialog.
  pressOn(tender.List1, Qt::Key_5, Qt::NoModifier, "5");
  pressOn(tender.Text1, Qt::Key_A, Qt::NoModifier, "a");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_FALSE(tender.isVisible());
  EXPECT_EQ(M1.ParamStr, "A");
}

TEST_F(TenderDialog, CouponsAskTheirAmountUnlessOneWasTendered) {
  FrmCashT& tender = open();
  tender.List1->setCurrentRow(4);
  // An empty answer counts as no amount, so the dialog stays and the next Enter asks again.
  prompts().expectInputBox("Ingrese el monto total de Cupones", "");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_TRUE(tender.isVisible()) << "no amount: the dialog stays";
  prompts().expectInputBox("Ingrese el monto total de Cupones", "40");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(M1.ImportePago, 40);
  EXPECT_EQ(M1.DialogResult, 5);

  // With an amount already tendered that figure is used. No answer is queued for this second round
  // because no question is expected.
  main.ImporteAbonado = 50;
  tender.show();
  tender.List1->setCurrentRow(4);
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_DOUBLE_EQ(M1.ImportePago, 50) << "the amount tendered, without a question";
}

TEST_F(TenderDialog, AHomeDeliveryChangeBelowZeroIsRefusedAndAskedAgain) {
  FrmCashT& tender = open();
  main.FlagEnvioDom = true;
  tender.List1->setCurrentRow(0);
  const QString question = QString::fromUtf8("Ingrese el monto para el cual se envía el vuelto.");
  // One Enter runs through the whole exchange: question, refusal, and the question again. The
  // three are therefore queued together, in the order they appear.
  prompts().expectInputBox(question, "-5");
  prompts().expectMsgBox(QString::fromUtf8("Monto para el vuelto: \"-5\" está fuera de lo permitido"));
  prompts().expectInputBox(question, "50");
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_FALSE(tender.isVisible());
  EXPECT_TRUE(main.FlagEnvioDom);
  EXPECT_DOUBLE_EQ(main.ImporteAbonado, 50);
  EXPECT_DOUBLE_EQ(M1.ImportePago, 50);
}

// The amount the change is sent for is a figure: a letter typed into the question is
// refused at the key with the error sound, and the figure typed around it is taken.
TEST_F(TenderDialog, ALetterTypedIntoTheHomeDeliveryChangeIsRefusedAtTheKey) {
  FrmCashT& tender = open();
  ASSERT_TRUE(WaitForKeyboard(&tender));
  main.FlagEnvioDom = true;
  Prompt::SetHandler(nullptr);  // the real question, typed into through the window system
  // The keys go to the question once; a refusal's message, or the question asked again,
  // is answered and counted rather than left waiting.
  QPointer<QInputDialog> typedInto;
  // Set once the keys are sent. If the question comes up a second time it is rejected, because
  // nobody would answer it and the test would hang.
  bool typed = false;
  QStringList messages;
  // The key press below does not return until the question is closed, so the test cannot act after
  // it. The timer keeps ticking inside the question's own event loop and does the typing from
  // there.
  QTimer look;
  look.setInterval(1);
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* up = QApplication::activeWindow();
    if (auto* message = qobject_cast<QMessageBox*>(up)) {
      messages.append(message->text());
      message->accept();
    } else if (auto* question = qobject_cast<QInputDialog*>(up); question && question != typedInto) {
      if (typed) return question->reject();
      typed = true;
      // Remembering the dialog stops the next tick from typing into it again. The guarded pointer
      // becomes null when the dialog is destroyed, so a new one is not mistaken for it.
      typedInto = question;
      sounds.clear();
      // The x is refused at its key, leaving 50, and the closing \r accepts the question. The
      // sounds are cleared just before, so the one error sound found later belongs to the x.
      QueueKeysThroughTheWindowSystem(question->windowHandle(), "5x0\r");
    }
  });
  look.start();
  PressKey(Qt::Key_Return);
  // The scripted answers are put back before the checks, so a failed check cannot leave the real
  // prompts in place.
  Prompt::SetHandler(&prompts());
  EXPECT_EQ(sounds, QStringList({kError}));
  EXPECT_EQ(messages, QStringList());
  EXPECT_FALSE(tender.isVisible());
  EXPECT_TRUE(main.FlagEnvioDom);
  EXPECT_DOUBLE_EQ(main.ImporteAbonado, 50);
}

TEST_F(TenderDialog, EscapeChangesNothingButTheResult) {
  FrmCashT& tender = open();
  // The starting values differ from what the dialog would store, so a write on Escape would show.
  // The note "otra" in the box must not reach ParamStr either.
  main.FormaDePago = "Cheque";
  M1.ParamStr = "nota";
  M1.SaldoAnterior = 3;
  M1.ImportePago = 4;
  tender.Text1->setText("otra");
  pressOn(tender.List1, Qt::Key_Escape);
  EXPECT_FALSE(tender.isVisible());
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(main.FormaDePago, "Cheque");
  EXPECT_EQ(M1.ParamStr, "nota");
  EXPECT_DOUBLE_EQ(M1.SaldoAnterior, 3);
  EXPECT_DOUBLE_EQ(M1.ImportePago, 4);
}

TEST_F(TenderDialog, ACarriedForwardTotalIsProposedAsThePreviousBalance) {
  loadFiscal();
  main.LastDocTotal = 100;
  press(Qt::Key_Pause);  // the carry-forward key
  sellOnDepartment("5000");
  FrmCashT& tender = FrmCashT::Instance();
  // 150 is the 100.00 carried forward plus the 50.00 sold now. The label keeps to the 50.00 of
  // this receipt, and the 100.00 is proposed in the balance box.
  tender.Asked = Vb::Currency::fromDouble(150);
  tender.show();
  EXPECT_EQ(tender.Label1->text(), main.Lbl[1]->text() + ", por el importe de $50.00. Listo para imprimir...");
  EXPECT_EQ(tender.Text2->text(), "100.00");
  EXPECT_EQ(tender.List1->currentRow(), 0);
}

TEST_F(TenderDialog, AnOrderNoteBeingPrintedTakesCashByItself) {
  loadFiscal();
  sellOnDepartment("3500");
  M1.OrderNotePrinting = true;
  FrmCashT& tender = FrmCashT::Instance();
  tender.show();
  // The dialog closes itself from the event loop some time after show(), so events have to be
  // pumped until it is gone. The result 1 is the first row, cash.
  ASSERT_TRUE(pumpUntil([&] { return !tender.isVisible(); }));
  EXPECT_EQ(M1.DialogResult, 1);
  EXPECT_EQ(main.FormaDePago, "Efectivo");
}

class DollarPayment : public SaleCloseTest {
 protected:
  // The window as the tender dialog opens it, with the keyboard in the rate box.
  FrmCashDol& open() {
    // Assigning the new window destroys the one before it, so a reference from an earlier open()
    // must not be used after the next call.
    window = std::make_unique<FrmCashDol>(&main);
    window->show();
    EXPECT_TRUE(WaitForKeyboard(window.get()));
    return *window;
  }
  std::unique_ptr<FrmCashDol> window;
};

// Enter in the rate box passes to the dollars, where the cashier types them and presses Enter.
void payDollars(const QString& typed, Qt::Key enter = Qt::Key_Return,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // PressKey goes to the widget that holds the keyboard, so the window must already have it, in
  // the rate box. The first Enter accepts the rate and moves on to the dollars.
  PressKey(Qt::Key_Return);
  TypeKeys(typed);
  PressKey(enter, modifiers);
}

TEST_F(DollarPayment, DollarsTypedOrPickedAreTakenByEitherEnter) {
  loadFiscal();
  set("TipoDeCambio", "350.00");
  struct Case {
    const char* name;
    QString typed;
    Qt::Key enter;
    Qt::KeyboardModifiers modifiers;
    double paid;
  } cases[] = {{"typed, Enter", "10", Qt::Key_Return, Qt::NoModifier, 3500},
               {"typed, keypad Enter", "10", Qt::Key_Enter, Qt::KeypadModifier, 3500},
               {"a decimal comma", "2,5", Qt::Key_Return, Qt::NoModifier, 875}};
  for (const Case& c : cases) {
    // The 9 differs from every expected payment, so a window that pays nothing cannot pass on the
    // amount left by the case before.
    M1.ImportePago = 9;
    FrmCashDol& dollars = open();
    payDollars(c.typed, c.enter, c.modifiers);
    EXPECT_DOUBLE_EQ(M1.ImportePago, c.paid) << c.name;
    EXPECT_FALSE(dollars.isVisible()) << c.name;
    EXPECT_EQ(dollars.Combo1->count(), 6) << c.name << ": the list keeps its banknotes";
  }
  FrmCashDol& dollars = open();
  PressKey(Qt::Key_Return);
  for (int i = 0; i < 3; ++i) PressKey(Qt::Key_Down);  // 100, 50, 20
  PressKey(Qt::Key_Return);
  // The third Down reaches the 20 banknote: 20 x 350.00 = 7000. The typed cases work the same way,
  // 2.5 x 350 giving 875.
  EXPECT_DOUBLE_EQ(M1.ImportePago, 7000);
  EXPECT_FALSE(dollars.isVisible());
}

// The dollars counted are typed as any amount. A letter typed among them is refused at the
// key with the error sound and the box keeps the figure; figure characters that make no
// number ("2,5,5") are refused at Enter and left to correct, never paid as their leading
// digits nor added to the list of banknotes.
TEST_F(DollarPayment, TheDollarsTypedAreReadWholeOrRefused) {
  loadFiscal();
  set("TipoDeCambio", "350.00");
  FrmCashDol& dollars = open();
  M1.ImportePago = 9;
  PressKey(Qt::Key_Return);
  sounds.clear();
  TypeKeys(QString::fromUtf8("2xñ"));
  EXPECT_EQ(sounds, QStringList({kError, kError})) << "each letter refused at its key";
  EXPECT_EQ(dollars.Combo1->currentText(), "2");
  prompts().expectMsgBox(TypedNumber::RefusalText("2,5,5"));
  TypeKeys(",5,5");
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_DOUBLE_EQ(M1.ImportePago, 9) << "nothing is paid";
  EXPECT_TRUE(dollars.isVisible());
  EXPECT_EQ(dollars.Combo1->currentText(), "2,5,5");
  EXPECT_EQ(dollars.Combo1->count(), 6);
  TypeKeys("20");  // over the refused text, which is left selected
  PressKey(Qt::Key_Return);
  EXPECT_DOUBLE_EQ(M1.ImportePago, 7000);
}

// The rate is a figure too: a letter typed into it is refused at the key.
TEST_F(DollarPayment, ALetterTypedIntoTheRateIsRefusedAtTheKey) {
  loadFiscal();
  FrmCashDol& dollars = open();
  sounds.clear();
  TypeKeys("3a50");
  EXPECT_EQ(sounds, QStringList({kError}));
  EXPECT_EQ(dollars.Text1->text(), "350");
  PressKey(Qt::Key_Return);
  // The rate box opens with its "1.00" selected, so typing replaces it. Without the refused letter
  // it reads 350, and Enter stores it in the money format.
  EXPECT_EQ(MODULE1::GetSett("TipoDeCambio", ""), "350.00");
}

TEST_F(DollarPayment, TheRateIsCheckedAndKeptAsTheMoneyFormatWritesIt) {
  loadFiscal();
  FrmCashDol& dollars = open();
  EXPECT_EQ(dollars.Text1->text(), "1.00") << "no rate yet";
  // Each time the rate box takes the keyboard its whole text is selected: typing replaces it.
  prompts().expectMsgBox("Este valor no puede ser cero.");
  TypeKeys("0");
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(prompts().allAnswered());
  ASSERT_EQ(QApplication::focusWidget(), dollars.Text1) << "the rate box keeps the keyboard";
  TypeKeys("350");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(dollars.Text1->text(), "350.00");
  EXPECT_EQ(MODULE1::GetSett("TipoDeCambio", ""), "350.00");
  PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), dollars.Text1);
  // The minus sign gets past the check made at each key, so a negative rate is stopped at Enter
  // instead, and the stored rate stays at 350.00.
  TypeKeys("-2");
  prompts().expectMsgBox("Este valor no puede ser negativo.");
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(MODULE1::GetSett("TipoDeCambio", ""), "350.00") << "a rate below 0 is not kept";
  ASSERT_EQ(QApplication::focusWidget(), dollars.Text1) << "the rate box keeps the keyboard";
  M1.ImportePago = 9;
  PressKey(Qt::Key_Escape);
  EXPECT_DOUBLE_EQ(M1.ImportePago, 9) << "Esc in the rate box does nothing";
  EXPECT_TRUE(dollars.isVisible());
  // Ctrl+A selects the refused -2, so that 350 replaces it. Tab then moves to the dollars, the box
  // where Escape does cancel: it sets the payment to 0 and closes the window.
  PressKey(Qt::Key_A, Qt::ControlModifier);
  TypeKeys("350");
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Escape);
  EXPECT_DOUBLE_EQ(M1.ImportePago, 0);
  EXPECT_FALSE(dollars.isVisible());
}

TEST_F(DollarPayment, ASalePaidInDollarsIsPostedAsForeignCurrency) {
  set("TipoDeCambio", "350.00");
  loadFiscal();
  sellOnDepartment("3500");
  // The window opens in the middle of the close, so its typing is given as a handler before
  // closeWith() starts it.
  Modal::SetHandler("FrmCashDol", [](QWidget& form) {
    form.show();
    ASSERT_TRUE(WaitForKeyboard(&form));
    payDollars("1");
  });
  tenderWith(5);
  closeWith();
  EXPECT_EQ(main.LblSbtl->text(), "VUELTO");
  EXPECT_EQ(main.LblTotal->text(), "315.00");
  // Raw amounts are ten-thousandths, so 350000 is 35.00: the day's foreign currency takes the
  // price of the sale, not the 350.00 handed over. The 315.00 of change is left out, while the
  // audit tape shows the full 350.00.
  EXPECT_EQ(diario().MonedaExtranjera.raw, 350000);
  EXPECT_TRUE(auditTape().contains(MODULE1::PadBetween(QString::fromUtf8("Dólares equiv. a:"), "350.00")));
}

TEST_F(DollarPayment, DollarsBelowZeroAreRefusedAndTheWindowStaysForTheRightCount) {
  set("TipoDeCambio", "350.00");
  loadFiscal();
  sellOnDepartment("3500");
  prompts().expectMsgBox(QString::fromUtf8("Dólares: \"-5\" está fuera de lo permitido"));
  Modal::SetHandler("FrmCashDol", [](QWidget& form) {
    auto& dollars = static_cast<FrmCashDol&>(form);
    dollars.show();
    // The text is set directly, without passing through the keys, so the refusal tested is the one
    // made at Enter. The -5 stays in the box to be corrected.
    dollars.Combo1->setCurrentText("-5");
    pressOn(dollars.Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(dollars.isVisible());
    EXPECT_EQ(dollars.Combo1->currentText(), "-5");
    dollars.Combo1->setCurrentText("1");
    pressOn(dollars.Combo1->lineEdit(), Qt::Key_Return);
  });
  tenderWith(5);
  closeWith();
  EXPECT_EQ(main.LblTotal->text(), "315.00");
  EXPECT_EQ(diario().MonedaExtranjera.raw, 350000);
}

TEST_F(DollarPayment, ACancelledDollarPaymentKeepsTheTenderDialogOpen) {
  loadFiscal();
  sellOnDepartment("3500");
  Modal::SetHandler("FrmCashDol", [](QWidget& form) {
    form.show();
    ASSERT_TRUE(WaitForKeyboard(&form));
    // Escape does nothing in the rate box, so Tab goes to the dollars first. Cancelling there
    // leaves no payment, and the tender dialog stays up for another choice.
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Escape);
  });
  FrmCashT& tender = FrmCashT::Instance();
  tender.show();
  tender.List1->setCurrentRow(5);
  pressOn(tender.List1, Qt::Key_Return);
  EXPECT_TRUE(tender.isVisible());
}

}  // namespace
