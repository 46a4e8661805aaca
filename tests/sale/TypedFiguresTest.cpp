// Figures typed at the till and in its dialogs: the main keyboard's comma and point are
// the decimal point, and every box that takes a figure reads "12,50" as 12.50 and refuses
// "abc" with a message that names the field.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/Module1State.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "platform/Modal.h"
#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
#include "sale/FrmCajeros.h"
#include "sale/FrmCashDol.h"
#include "sale/FrmDesc.h"
#include "sale/FrmPay.h"
#include "sale/PaymentAssistant.h"
#include "sale/frmCaja.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/TypedFigures.h"
#include "support/SaleWindow.h"

namespace {

class TypedFiguresAtTheTill : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    // Set before the tests load the window. The format has no thousands separator, so amounts read
    // like "9505.00".
    M1.MoneyFormat = QStringLiteral("0.00");
  }
  // Keys of the main keyboard, as a cashier types them above the letters.
  void mainKeys(const QString& keys) {
    // The text may hold digits, commas and points only. The keys carry no keypad modifier, which
    // is what makes them main keyboard keys to the window.
    for (const QChar c : keys) {
      const Qt::Key key = c == u',' ? Qt::Key_Comma : c == u'.' ? Qt::Key_Period : Qt::Key(Qt::Key_0 + c.digitValue());
      press(key, Qt::NoModifier, QString(c));
    }
  }
};

TEST_F(TypedFiguresAtTheTill, TheMainKeyboardsCommaAndPointAreTheDecimalPoint) {
  load();
  for (const QString& point : {QStringLiteral(","), QStringLiteral(".")}) {
    SCOPED_TRACE(point.toStdString());
    // Voiding first empties the receipt, so both rounds of the loop find their sale on row 1 and
    // Linea at 2.
    main.Anular(-1);
    mainKeys(QStringLiteral("1") + point + QStringLiteral("5"));
    keypad(QStringLiteral("*5678"));
    sell();
    ASSERT_EQ(main.Linea, 2);
    EXPECT_EQ(cell(1, 1), "1.500");
    EXPECT_EQ(cell(1, 4), "3.00");  // 1.5 x 2.00
  }
  main.Anular(-1);
  prompts().expectMsgBox(QStringLiteral("ERROR: Se ha intruducido el punto decimal dos veces."));
  // The comma already counts as the decimal point, so the "." after it is a second one. The entry
  // is emptied and the multiplier goes back to 1.
  mainKeys(QStringLiteral("1,5."));
  EXPECT_EQ(M1.EntryBuffer, "");
  EXPECT_EQ(main.BufferMult, "1");
}

// The dialogs of the till: each box or question, its figure typed four ways.
TEST_F(TypedFiguresAtTheTill, EveryBoxOfTheTillsDialogsReadsACommaAndRefusesALetter) {
  load();
  FrmPay pay(&main);
  // Held by a plain pointer because the reset of the first box makes a new window each time. It
  // starts null, which delete accepts, and the last window is deleted at the end of the test.
  FrmCajeros* cashiers = nullptr;
  const auto cashierFile = [] { return ArticleFixture::FileBytes(QStringLiteral("Cajeros.dbe")); };
  const auto setting = [](const QString& key) {
    // Returns a reader, not a value: the setting is looked up when the check calls it, after the
    // figure was typed, and reads "none" when it was never saved.
    return [key] { return MODULE1::GetSett(key, QStringLiteral("none")); };
  };
  const auto paySetting = [&pay, setting](int button, const QString& prompt, const QString& field,
                                          const QString& key) {
    // The figure is typed into a question, not a box, so the click ignores its argument and the
    // prompt tells the check which question to answer. The reset stores 1, so a kept 12.5 can be
    // told from a refusal.
    return TypedFigures::Box{.window = QStringLiteral("Asistente de Pago"),
                             .field = field,
                             .prompt = prompt,
                             .reset = [key] { MODULE1::SaveSett(key, QStringLiteral("1")); },
                             .type = [&pay, button](const QString&) { pay.SSCommand1[button]->click(); },
                             .stored = setting(key),
                             .taken = QStringLiteral("12.5"),
                             .asksAgain = true};
  };
  const QList<TypedFigures::Box> boxes = {
      {.window = QStringLiteral("Cajeros"),
       .field = QStringLiteral("Comisión"),
       .prompt = QStringLiteral("Introduzca el porcentaje"),
       .reset =
           [&] {
             // The old window goes first and the file is emptied before the new one is built, so
             // each round starts without a cashier.
             delete cashiers;
             ArticleFixture::WriteFileBytes(QStringLiteral("Cajeros.dbe"), {});
             cashiers = new FrmCajeros(&main);
           },
       .type =
           [&](const QString&) {
             QKeyEvent ctrlN(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
             QCoreApplication::sendEvent(cashiers->List1, &ctrlN);
           },
       .stored =
           [&] {
             // An empty file means that no cashier was stored. Otherwise the commission is read
             // back from the record itself, so the check covers what was written and not what the
             // window shows.
             const QByteArray bytes = cashierFile();
             return bytes.isEmpty() ? QStringLiteral("none") : Vb::CStr(RecordBuffer(bytes).Single(4004));
           },
       .taken = QStringLiteral("12.5"),
       .empty = QStringLiteral("0"),  // the commission is optional: the cashier is stored without one
       .asksAgain = true,
       .before =
           [&](const QString&) {
             // The name and the password, given twice, are asked before the percentage, so their
             // answers are queued ahead of it in every round.
             prompts().expectInputBox(QStringLiteral("Introduzca el nombre del nuevo Cajero"), QStringLiteral("Ana"));
             prompts().expectInputBox(QStringLiteral("Introduzca una contraseña"), QStringLiteral("clave"));
             prompts().expectInputBox(QStringLiteral("Repita la contraseña"), QStringLiteral("clave"));
           }},
      {.window = QStringLiteral("DESCUENTO"),
       .field = QStringLiteral("Porcentaje"),
       .reset =
           [&] {
             // Each round sells 12.35 again and puts the discount back to 10, so neither the last
             // line nor the setting can come from the round before.
             main.Anular(-1);
             keypad(QStringLiteral("1235"));
             press(Qt::Key_F3);
             MODULE1::SaveSett(QStringLiteral("Descuento"), QStringLiteral("10"));
           },
       .type =
           [&](const QString& typed) {
             Modal::SetHandler(QStringLiteral("FrmDesc"), [typed](QWidget& form) {
               // The window opens on "Aplicar al TOTAL"; Tab goes round to the percentage,
               // which it selects whole, and on to the buttons.
               form.show();
               ASSERT_TRUE(WaitForKeyboard(&form));
               ASSERT_EQ(QApplication::focusWidget(), static_cast<FrmDesc&>(form).Command1[1]);
               PressKey(Qt::Key_Tab);
               // Tab has selected the old percentage and Delete removes it, so the round that
               // types nothing really leaves the box empty.
               PressKey(Qt::Key_Delete);
               TypeKeys(typed);
               PressKey(Qt::Key_Tab);
               PressKey(Qt::Key_Tab);
               PressKey(Qt::Key_Space);
             });
             // The handler above has to be set before this, since the menu entry opens the window.
             // With 12.5 the last line is the discount, 12.35 x 12.5 % = 1.54; with an empty box
             // it is still the sale of 12.35.
             main.MnuFunc[14]->trigger();
           },
       .stored = [&] { return setting(QStringLiteral("Descuento"))() + u' ' + cell(main.Linea - 1, 4); },
       .taken = QStringLiteral("12.5 -1.54"),
       .empty = QStringLiteral("0 12.35")},
      paySetting(0, QStringLiteral("Modificar Porcentaje de Descuento en Cupones:"),
                 QStringLiteral("Descuento en Cupones"), QStringLiteral("Cupon_Desc")),
      paySetting(1, QStringLiteral("Modificar Tipo de Cambio en Dólares:"), QStringLiteral("Tipo de Cambio"),
                 QStringLiteral("TipoDeCambio")),
      paySetting(2, QStringLiteral("Modificar Porcentaje de Descuento en Tarjetas:"),
                 QStringLiteral("Descuento en Tarjetas"), QStringLiteral("Tarj_Desc")),
  };
  TypedFigures::Check(prompts(), boxes);
  delete cashiers;
}

// The boxes of the payment: the assistant's invoices, papers and vouchers, the cash
// drawer's movement and the dollar payment.
TEST_F(TypedFiguresAtTheTill, EveryPaymentBoxReadsACommaAndRefusesWhatNoAmountHolds) {
  load();
  // With both discounts at 0 the coupon and card labels show the amount as typed, 12.50, and no
  // percentage enters the expected figures.
  for (const char* key : {"Cupon_Desc", "Tarj_Desc"}) MODULE1::SaveSett(QString::fromLatin1(key), QStringLiteral("0"));
  std::unique_ptr<FrmPay> pay;
  std::unique_ptr<frmCaja> drawer;
  std::unique_ptr<FrmCashDol> dollars;
  // Clearing first and then pressing Enter lets the same helper serve the empty round, where no
  // key is typed in between.
  const auto typeInto = [](QLineEdit* box, const QString& typed) {
    box->clear();
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Return);
  };
  const auto list = [](const QListWidget* entries) {
    QStringList all;
    for (int i = 0; i < entries->count(); ++i) all << entries->item(i)->text();
    return all.join(u';');
  };
  const auto payBox = [&](int box, const QString& field, std::function<QString()> stored, QString taken,
                          std::optional<QString> empty = {}) {
    return TypedFigures::Box{.window = QStringLiteral("Asistente de Pago"),
                             .field = field,
                             .reset =
                                 [&] {
                                   // The old window is destroyed before its file is removed, and
                                   // the new one is built last, so it starts from no saved entries
                                   // and a rate of 1. At that rate 12.5 dollars show as 12.50.
                                   pay.reset();
                                   QFile::remove(M1.DataPath + QStringLiteral("Asistente de Pago.dbe"));
                                   MODULE1::SaveSett(QStringLiteral("TipoDeCambio"), QStringLiteral("1"));
                                   pay = std::make_unique<FrmPay>(&main);
                                 },
                             .type = [&, box](const QString& typed) { typeInto(pay->Text1[box], typed); },
                             .stored = std::move(stored),
                             .taken = std::move(taken),
                             .empty = std::move(empty)};
  };
  // The label is looked up through pay when the check reads it. A pointer to the label taken here
  // would not do, because each reset replaces the window.
  const auto label = [&](int index) { return [&, index] { return pay->Label1[index]->text(); }; };
  const QList<TypedFigures::Box> boxes = {
      payBox(0, QStringLiteral("Facturas"), [&] { return list(pay->List1); },
             PaymentAssistant::InvoiceEntry(Vb::Currency::fromDouble(12.5))),
      payBox(1, QStringLiteral("Cupones"), label(1), QStringLiteral("12.50"), QStringLiteral("0.00")),
      payBox(2, QStringLiteral("Dólares"), label(2), QStringLiteral("12.50"), QStringLiteral("0.00")),
      payBox(3, QStringLiteral("Tarjetas Cred./Débito"), label(7), QStringLiteral("12.50"), QStringLiteral("0.00")),
      payBox(4, QStringLiteral("Tarjetas Cred./Débito"), [&] { return list(pay->List2[0]); },
             PaymentAssistant::VoucherEntry(Vb::Currency::fromDouble(12.5))),
      {.window = QStringLiteral("Caja de dinero"),
       .field = QStringLiteral("Importe"),
       .reset =
           [&] {
             drawer.reset();
             // The day's supplier payments are set to zero and saved before the drawer opens, so
             // the 12.5 found later is this movement alone and not a sum over the rounds.
             M1.DiarioRec.PagoProveedores = {};
             DayTotalsFile::Save();
             drawer = std::make_unique<frmCaja>(&main);
             // Enter on the first row chooses the kind of movement, here the supplier payment,
             // before an amount is typed.
             drawer->List1->setCurrentRow(0);
             QTest::keyClick(drawer->List1, Qt::Key_Return);
           },
       .type = [&](const QString& typed) { typeInto(drawer->Text1, typed); },
       // Pago a Proveedores, as the day's totals file holds it.
       .stored =
           [] {
             // Read from the file and not from M1, so the check proves that the movement was saved
             // as well as counted.
             return Vb::CStr(DiarioRecord::FromBytes(ArticleFixture::FileBytes(QStringLiteral("Diario.dbe")))
                                 .PagoProveedores.toDouble());
           },
       .taken = QStringLiteral("12.5")},
      {.window = QStringLiteral("Pago con Dólares"),
       .field = QStringLiteral("Cotización"),
       .reset =
           [&] {
             dollars.reset();
             MODULE1::SaveSett(QStringLiteral("TipoDeCambio"), QStringLiteral("350.00"));
             dollars = std::make_unique<FrmCashDol>(&main);
           },
       .type =
           [&](const QString& typed) {
             typeInto(dollars->Text1, typed);
             // The window is not shown in this case, so no focus change would set off the rate
             // check; it is called directly.
             dollars->Text1_LostFocus();
           },
       .stored = [] { return MODULE1::GetSett(QStringLiteral("TipoDeCambio"), QStringLiteral("none")); },
       .taken = QStringLiteral("12.50"),
       .emptyMessage = QStringLiteral("Este valor no puede ser cero."),
       .lettersRefusedAtTheKey = true},
      {.window = QStringLiteral("Pago con Dólares"),
       .field = QStringLiteral("Dólares"),
       .reset =
           [&] {
             dollars.reset();
             // A rate of 2.00 makes 12.5 dollars pay 25, which tells the converted amount from the
             // typed one. The 9 set below differs from both 25 and the 0 of an empty box.
             MODULE1::SaveSett(QStringLiteral("TipoDeCambio"), QStringLiteral("2.00"));
             dollars = std::make_unique<FrmCashDol>(&main);
             dollars->show();
             ASSERT_TRUE(WaitForKeyboard(dollars.get()));
             M1.ImportePago = 9;
           },
       // Enter takes the rate and passes to the dollars, as the cashier goes.
       .type =
           [&](const QString& typed) {
             PressKey(Qt::Key_Return);
             TypeKeys(typed);
             PressKey(Qt::Key_Return);
           },
       .stored = [] { return Vb::CStr(M1.ImportePago); },
       .taken = QStringLiteral("25"),
       .empty = QStringLiteral("0"),
       .lettersRefusedAtTheKey = true},
  };
  TypedFigures::Check(prompts(), boxes);
}

TEST_F(TypedFiguresAtTheTill, ACommissionAboveAHundredIsRefusedAndAskedAgain) {
  load();
  FrmCajeros cashiers(&main);
  prompts().expectInputBox(QStringLiteral("Introduzca el nombre del nuevo Cajero"), QStringLiteral("Ana"));
  prompts().expectInputBox(QStringLiteral("Introduzca una contraseña"), QStringLiteral("clave"));
  prompts().expectInputBox(QStringLiteral("Repita la contraseña"), QStringLiteral("clave"));
  prompts().expectInputBox(QStringLiteral("Introduzca el porcentaje"), QStringLiteral("150"));
  // 150 is a proper number but outside 0 to 100, so the refusal states the range. Only the
  // percentage is asked again; the name and password already given are kept.
  prompts().expectMsgBox(
      QStringLiteral("Comisión: \"150\" está fuera de lo permitido: escriba un número de 0 a 100."));
  prompts().expectInputBox(QStringLiteral("Introduzca el porcentaje"), QStringLiteral("2,5"));
  QKeyEvent ctrlN(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
  // The whole exchange runs inside this call, so the answers were queued before it. 2.5 has an
  // exact binary form, which lets the stored Single be compared for equality.
  QCoreApplication::sendEvent(cashiers.List1, &ctrlN);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(RecordBuffer(ArticleFixture::FileBytes(QStringLiteral("Cajeros.dbe"))).Single(4004), 2.5f);
}

TEST_F(TypedFiguresAtTheTill, ARateTypedWithACommaCountsTheDollarsWhole) {
  load();
  FrmPay pay(&main);
  prompts().expectInputBox(QStringLiteral("Modificar Tipo de Cambio en Dólares:"), QStringLiteral("950,50"));
  pay.SSCommand1[1]->click();
  // The setting keeps the plain number, 950.5, while the label shows it in the money format as
  // 950.50.
  EXPECT_EQ(MODULE1::GetSett(QStringLiteral("TipoDeCambio"), {}), "950.5");
  EXPECT_EQ(pay.Label1[3]->text(), "950.50");
  pay.Text1[2]->setText(QStringLiteral("10"));
  QTest::keyClick(pay.Text1[2], Qt::Key_Return);
  // 10 x 950.50 = 9505.00. A rate cut off at its comma would give 9500.00, so this amount shows
  // that the decimals were counted.
  EXPECT_EQ(pay.Label1[2]->text(), "9505.00");
}

}  // namespace
