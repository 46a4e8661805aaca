// A close that waits for the rest of its payment: the receipt stays as it was charged, and
// what the close asks, prints and books is its total less what was paid.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest/QTest>
#include <functional>

#include "controls/LedOption.h"
#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "fiscal/FiscalEmulator.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/FrmCashT.h"
#include "sale/FrmPedido.h"
#include "sale/FrmScreen.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/SaleClose.h"
#include "support/TestEnvironment.h"

namespace {

constexpr int kQuantity = 1;
constexpr int kDescription = 2;
constexpr int kPrice = 3;

class PendingClose : public SaleCloseTest {
 public:
  void TearDown() override {
    for (QObject* note : QList<QObject*>(M1.PedidosAbiertos)) static_cast<QWidget*>(note)->close();
    SaleCloseTest::TearDown();
  }

  static QList<PluRecord> saleArticles() {
    return {ArticleFixture::Article(4001, QStringLiteral("LECHE"), 1234.50f),
            ArticleFixture::Article(4002, QStringLiteral("YERBA"), 3500.00f),
            ArticleFixture::Article(4003, QStringLiteral("AZUCAR"), 900.00f),
            ArticleFixture::Article(4004, QStringLiteral("MATE"), 1750.00f),
            ArticleFixture::Article(4005, QStringLiteral("PAN"), 25.00f),
            ArticleFixture::Article(4006, QStringLiteral("QUESO"), 50.00f)};
  }
  // LECHE 1,234.50 and YERBA 3,500.00 (or the articles `codes`) on the receipt of a shown
  // sales window; at restaurant table `table` when one is given.
  void openSale(int table = 0, const QStringList& codes = {"4001", "4002"}) {
    if (table > 0) set("RestoMode", "Si");
    loadFiscal(1, saleArticles());
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
    if (table > 0) openTable(table);
    for (const QString& code : codes) scan(code);
  }
  // PAN 25.00 and QUESO 50.00, 75.00 in all.
  void openSmallSale() {
    openSale(0, {"4005", "4006"});
    ASSERT_EQ(main.LblTotal->text(), "75.00");
  }
  using SaleCloseTest::tenderCancelled;
  void openTable(int table) { main.VtOption1[table - 1]->setState(true); }
  // The account file of table 5.
  static ReceiptGridFile::Document tableFive() {
    return ReceiptGridFile::Decode(ArticleFixture::FileBytes("Cuenta_Mesa_001005.vdl"));
  }
  // The close of the rest fails at the printer, the cashier cancelling its retry.
  void closeRefusedAndCancelled() {
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "refuse E 1");
    prompts().expectMsgBox(QStringLiteral("La Impresora Fiscal rechazó el comando."), vbCancel);
    tenderWith(0);
    tender("100000");
    ASSERT_TRUE(prompts().allAnswered());
    ASSERT_EQ(main.Linea, 3) << "the sale stays on the receipt";
    QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));
  }

  // A key as the keyboard gives it: to the control that has the keyboard, or to the window
  // when none has.
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(WaitForKeyboard(&main));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &main, k, modifiers);
  }
  // Digits on the keypad.
  void digits(const QString& typed) {
    for (const QChar c : typed) key(static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
  }
  // A code on the keypad and its sell key.
  void scan(const QString& code) {
    digits(code);
    key(Qt::Key_Plus, Qt::KeypadModifier);
  }
  // An amount tendered on the keypad and Enter.
  void tender(const QString& cents) {
    digits(cents);
    key(Qt::Key_Return);
  }

  // The last press of 1,000.00 closes the sale of 4,734.50, paid with 5,000.00 in all: the
  // payment window asks the 734.50 still due, the paper and the tape charge the total and
  // give 265.50 back, and the day books it.
  void closeWithTheLastPress() {
    QString asked;
    tenderWith(0, {}, {}, [&](FrmCashT& window) { asked = window.Label1->text(); });
    const qsizetype taped = auditTape().size();
    const qsizetype printed = tape().size();
    const DiarioRecord dayBefore = diario();
    tender("100000");
    ASSERT_EQ(main.Linea, 1) << "closed";
    EXPECT_TRUE(asked.contains("por el importe de $734.50.")) << asked.toStdString();
    const QString paper = tape().mid(printed);
    EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +4734.50\n"))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QRegularExpression("\nSU VUELTO +265.50\n"))) << paper.toStdString();
    const QStringList tapeLines = auditTape().mid(taped);
    EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween("TOTAL:", "4734.50"))) << tapeLines.join('\n').toStdString();
    EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween("Efectivo:", "5000.00"))) << tapeLines.join('\n').toStdString();
    EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween("CAMBIO:", "265.50"))) << tapeLines.join('\n').toStdString();
    const DiarioRecord day = diario();
    EXPECT_EQ(Amounts::MoneyText(day.GranTotal - dayBefore.GranTotal), "4734.50");
    EXPECT_EQ(Amounts::MoneyText(day.Efectivo - dayBefore.Efectivo), "4734.50");
  }

  // Ctrl+I opens a note, "pan" is typed into it and its "Imprimir" clicked; Escape puts
  // it away.
  void printOrderNote() {
    key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_FALSE(M1.PedidosAbiertos.isEmpty());
    auto* note = qobject_cast<FrmPedido*>(M1.PedidosAbiertos.last());
    ASSERT_TRUE(WaitForKeyboard(note));
    QTest::keyClicks(QApplication::focusWidget(), "pan");
    QTest::mouseClick(note->cmdPrint, Qt::LeftButton);
    ASSERT_TRUE(WaitForKeyboard(note));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(WaitForKeyboard(&main));
  }
  void menu(const char* item) {
    QAction* action = main.findChild<QAction*>(item);
    ASSERT_TRUE(action);
    ASSERT_TRUE(action->isEnabled()) << item;
    action->trigger();
  }
  // The till stops and starts again with the sale in its recovery file.
  void restart() {
    startAsNewRun(FiscalEmulator::kModel614F);
    M1.CodeIndex = ArticleFixture::IndexOf(saleArticles());
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }

  void doubleClick(int row, int col) {
    const QPoint at = main.Factura->visualRect(main.Factura->model()->index(row - 1, col)).center();
    DoubleClick(main.Factura->viewport(), at);
  }
  void selectRow(int row) { QTest::mouseClick(main.Factura->viewport(), Qt::LeftButton, {}, centreOfRow(row)); }
  QPoint centreOfRow(int row) const {
    return main.Factura->visualRect(main.Factura->model()->index(row - 1, kDescription)).center();
  }
};

struct Change {
  const char* name;
  std::function<void(PendingClose&)> before;  // on the receipt before the close begins
  std::function<void(PendingClose&)> change;  // tried while the rest is due
  bool told = true;  // refused with what is due; false: what the till does by itself
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class WhileTheRestIsDue : public PendingClose, public ::testing::WithParamInterface<Change> {};

// 1,000.00 tendered of 4,734.50: while 3,734.50 is due no line is changed, deleted, brought
// back or added, and the sale does not leave the receipt (parked, exchanged with a parked
// one, taken away by an order note); each try is refused with what is still due and the
// error sound, and the receipt stays as it was with what was paid, a restart included.
// 4,000.00 more, in four presses, closes it: the window asks the receipt's total, the paper
// and the tape charge it and give 265.50 back, and the day books it.
TEST_P(WhileTheRestIsDue, ALineChangedOrTheSaleMovedIsRefusedAndTheCloseChargesTheReceiptAsItWas) {
  const Change& c = GetParam();
  openSale();
  if (c.before) c.before(*this);
  ASSERT_EQ(main.Linea, 3);
  const QByteArray lines = serialisation();
  tender("100000");
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  ASSERT_EQ(main.LblTotal->text(), "3734.50");

  const qsizetype told = prompts().shown().size();
  const qsizetype heard = sounds.size();
  if (c.told)
    prompts().expectMsgBox(
        "ERROR: Cierre de ticket pendiente.  Faltan abonar 3734.50 $.   Ingrese el importe restante o Anule el ticket.");
  c.change(*this);
  EXPECT_EQ(prompts().shown().size(), told + (c.told ? 1 : 0)) << prompts().texts().join('\n').toStdString();
  if (c.told) {
    EXPECT_FALSE(sounds.mid(heard).filter("error.wav").isEmpty()) << sounds.join(' ').toStdString();
  }
  EXPECT_TRUE(main.TxtEdit->isHidden()) << "no line opened for editing";
  EXPECT_EQ(serialisation(), lines) << "the receipt as it was charged";
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "3734.50");
  EXPECT_TRUE(main.PartialPayment);

  // 1,000.00 at a time, the most one press takes.
  for (const char* rest : {"2734.50", "1734.50", "734.50"}) {
    tender("100000");
    ASSERT_EQ(main.LblTotal->text(), rest);
  }
  closeWithTheLastPress();
}

// The close of the rest fails at the printer, the cashier cancelling its retry: the sale
// stays on the receipt with the 4,000.00 its presses before the last one paid, and the screen
// names the 734.50 still due, as a start would. The close then made charges the receipt's
// total, and the paper gives back what the payments passed it by. The screen asked the whole
// total again, and the customer would have paid twice.
TEST_F(PendingClose, AFailedCloseOfTheRestKeepsWhatWasPaidBeforeIt) {
  openSale();
  for (int press = 0; press < 4; ++press) tender("100000");  // 1,000.00 the most one press takes
  ASSERT_EQ(main.LblTotal->text(), "734.50");
  TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "refuse E 1");
  prompts().expectMsgBox(QStringLiteral("La Impresora Fiscal rechazó el comando."), vbCancel);
  tenderWith(0);
  tender("100000");
  ASSERT_EQ(main.Linea, 3) << "the sale stays on the receipt";
  QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));

  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "734.50");
  EXPECT_TRUE(main.PartialPayment);
  closeWithTheLastPress();
}

// At a restaurant table the close of the rest fails at the printer, the cashier cancelling
// its retry: the table's account holds the 4,000.00 paid, the screen names the 734.50 still
// due, and the close then made asks it. The screen showed the whole total with nothing paid.
TEST_F(PendingClose, AtATableAFailedCloseOfTheRestKeepsWhatWasPaidBeforeIt) {
  openSale(5);
  ASSERT_EQ(main.LblTable[0]->text(), "5");
  for (int press = 0; press < 4; ++press) tender("100000");
  ASSERT_EQ(main.LblTotal->text(), "734.50");
  EXPECT_EQ(tableFive().Paid, 4000.0);
  closeRefusedAndCancelled();

  EXPECT_EQ(tableFive().Paid, 4000.0);
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "734.50");
  EXPECT_TRUE(main.PartialPayment);
  closeWithTheLastPress();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Cuenta_Mesa_001005.vdl"))) << "the table is closed";
}

// The till stops with 1,000.00 paid at table 5: its account keeps what was paid, and the table
// opened again after the start asks only the 3,734.50 still due.
TEST_F(PendingClose, ATablesAccountKeepsWhatWasPaidThroughARestart) {
  openSale(5);
  tender("100000");
  ASSERT_EQ(main.LblTotal->text(), "3734.50");
  const ReceiptGridFile::Document account = tableFive();
  EXPECT_EQ(account.Paid, 1000.0);
  EXPECT_EQ(account.Rows.size(), 2);
  EXPECT_TRUE(account.Sale.isEmpty()) << "a table's account carries no identity of the receipt's";

  restart();
  ASSERT_TRUE(main.VtOption1[4]->LedOn());
  openTable(5);
  ASSERT_EQ(main.Linea, 3);
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "3734.50");
  EXPECT_TRUE(main.PartialPayment);
  EXPECT_EQ(tableFive().Paid, 1000.0) << "selling the account again keeps what was paid";
  for (const char* rest : {"2734.50", "1734.50", "734.50"}) {
    tender("100000");
    ASSERT_EQ(main.LblTotal->text(), rest);
  }
  closeWithTheLastPress();
}

// With 1,000.00 of 4,734.50 paid, Enter on an empty entry pays the rest exactly: the screen
// and the payment window name the 3,734.50 the cashier collects, while the window waits too,
// and the paper and the day charge the receipt's total, with no amount tendered over it. They
// named the whole total.
TEST_F(PendingClose, TheExactRestIsTheFigureShownAndAsked) {
  openSale();
  tender("100000");
  ASSERT_EQ(main.LblTotal->text(), "3734.50");
  QString asked, word, figure, display;
  tenderWith(0, {}, {}, [&](FrmCashT& window) {
    for (int second = 0; second < 3; ++second) {  // the clock's service ticks while the customer pays
      Clock::Advance(1000);
      FrmClock::Instance().Timer2_Timer();
    }
    asked = window.Label1->text();
    word = main.LblSbtl->text();
    figure = main.LblTotal->text();
    display = FrmScreen::Instance().LblPrec->text();
  });
  const qsizetype printed = tape().size();
  const DiarioRecord dayBefore = diario();
  key(Qt::Key_Return);
  ASSERT_EQ(main.Linea, 1) << "closed";
  EXPECT_EQ(word, "RESTAN...");
  EXPECT_EQ(figure, "3734.50");
  EXPECT_EQ(display, "3734.50");
  EXPECT_TRUE(asked.contains("por el importe de $3734.50.")) << asked.toStdString();
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +4734.50\n"))) << paper.toStdString();
  EXPECT_EQ(Amounts::MoneyText(diario().GranTotal - dayBefore.GranTotal), "4734.50");
}

// A banknote after part of the payment pays the rest shown: 20.00 of 75.00 paid, then
// "Efectivo 100 $" gives 45.00 back on the screen and on the paper, which takes 120.00 in all.
TEST_F(PendingClose, ABanknoteAfterAPartPaymentPaysTheRest) {
  openSmallSale();
  tender("2000");
  ASSERT_EQ(main.LblTotal->text(), "55.00");
  QString asked;
  tenderWith(1, {}, {}, [&](FrmCashT& window) { asked = window.Label1->text(); });
  const qsizetype printed = tape().size();
  const qsizetype taped = auditTape().size();
  key(Qt::Key_Return);
  ASSERT_EQ(main.Linea, 1) << "closed";
  EXPECT_TRUE(asked.contains("por el importe de $55.00.")) << asked.toStdString();
  EXPECT_EQ(main.LblSbtl->text(), "VUELTO");
  EXPECT_EQ(main.LblTotal->text(), "45.00");
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +75.00\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nSU VUELTO +45.00\n"))) << paper.toStdString();
  const QStringList tapeLines = auditTape().mid(taped);
  EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween("Efectivo:", "120.00"))) << tapeLines.join('\n').toStdString();
}

// The rest of 4,734.50 paid in another form than the 1,000.00 taken in cash before: with
// 1,000.00 paid, Enter on the empty entry and the form chosen in the payment window. The day,
// the tape and the paper keep the 1,000.00 as cash and the 3,734.50 in the form chosen, the
// tape and the paper with what that form tendered and its change. The whole sale went to
// that form, and the tape and the paper showed no payment, or the cash as dollars.
struct LastForm {
  const char* name;
  int index;                 // in the payment window
  const char* form;          // as the tape and the paper name it
  const char* couponsTyped;  // the coupons' amount asked; empty: not asked
  Vb::Currency DiarioRecord::*booked;
  const char* tendered = "3734.50";  // in the form chosen
  const char* change = "";           // empty: none
};

void PrintTo(const LastForm& f, std::ostream* os) { *os << f.name; }

class RestInAnotherForm : public PendingClose, public ::testing::WithParamInterface<LastForm> {};

TEST_P(RestInAnotherForm, CashTakenBeforeStaysCash) {
  const LastForm& f = GetParam();
  openSale();
  tender("100000");
  ASSERT_EQ(main.LblTotal->text(), "3734.50");
  if (*f.couponsTyped) prompts().expectInputBox("Ingrese el monto total de Cupones", f.couponsTyped);
  // 4 dollars at 1,000.00 in the dollars window.
  MODULE1::SaveSett("TipoDeCambio", "1000.00");
  Modal::SetHandler("FrmCashDol", [](QWidget& window) {
    window.show();
    ASSERT_TRUE(WaitForKeyboard(&window));
    PressKey(Qt::Key_Return);  // the rate as it stands
    TypeKeys("4");
    PressKey(Qt::Key_Return);
  });
  tenderWith(f.index);
  const qsizetype printed = tape().size();
  const qsizetype taped = auditTape().size();
  const DiarioRecord before = diario();
  key(Qt::Key_Return);
  ASSERT_EQ(main.Linea, 1) << "closed";
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();

  const DiarioRecord day = diario();
  EXPECT_EQ(Amounts::MoneyText(day.GranTotal - before.GranTotal), "4734.50");
  EXPECT_EQ(Amounts::MoneyText(day.Efectivo - before.Efectivo), "1000.00") << "the cash taken before";
  EXPECT_EQ(Amounts::MoneyText(day.*f.booked - before.*f.booked), "3734.50") << "the rest, in " << f.form;
  const QString form = QString::fromUtf8(f.form);
  const QStringList tapeLines = auditTape().mid(taped);
  EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween("Efectivo:", "1000.00"))) << tapeLines.join('\n').toStdString();
  EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween(form + ":", f.tendered))) << tapeLines.join('\n').toStdString();
  EXPECT_EQ(tapeLines.contains(MODULE1::PadBetween("CAMBIO:", f.change)), *f.change != 0)
      << tapeLines.join('\n').toStdString();
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +4734.50\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nEfectivo: +1000.00\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\n" + QRegularExpression::escape(form) + ": +" + f.tendered + "\n")))
      << paper.toStdString();
  if (*f.change)
    EXPECT_TRUE(paper.contains(QRegularExpression(QStringLiteral("\nSU VUELTO +") + f.change + "\n"))) << paper.toStdString();
  else
    EXPECT_FALSE(paper.contains("SU VUELTO")) << paper.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RestInAnotherForm,
    ::testing::Values(LastForm{"Card", 6, "Tarjeta de Crédito", "", &DiarioRecord::TarjetaCredito},
                      LastForm{"Coupons", 4, "Cupones", "3734.50", &DiarioRecord::Cupones},
                      LastForm{"Cheque", 8, "Cheque", "", &DiarioRecord::Cheque},
                      LastForm{"Dollars", 5, "Dólares equiv. a", "", &DiarioRecord::MonedaExtranjera, "4000.00",
                               "265.50"}),
    [](const auto& info) { return std::string(info.param.name); });

// A home delivery closed after part of the payment: with 1,000.00 of 4,734.50 paid, Ctrl+Enter
// on the empty entry, cash, and the amount the customer hands at the door. The change is what
// he hands less the 3,734.50 still due, on the paper, the tape and the delivery's file (which
// names the total and what the sale was paid with in all); the paper and the tape show the
// cash paid before, then what he hands, and the day books the sale in cash. The change was
// short by the 1,000.00, a negative one on the tape when he handed the rest exactly.
struct Delivery {
  const char* name;
  bool withoutCents;         // a shop that sells in whole pesos, amounts typed in pesos
  const char* paidBefore;    // typed before Ctrl+Enter
  const char* handed;        // the answer to the change's question
  const char* total;         // as the paper charges it
  const char* payments[2];   // the paper's cash paid before, and what the customer hands
  const char* change;        // 0.00: none on the paper
  const char* fileFigures;   // the total and the amount tendered, as the file's name shows them
};

void PrintTo(const Delivery& d, std::ostream* os) { *os << d.name; }

class HomeDeliveryAfterAPartPayment : public PendingClose, public ::testing::WithParamInterface<Delivery> {};

TEST_P(HomeDeliveryAfterAPartPayment, TheChangeIsWhatTheCustomerHandsLessTheRestDue) {
  const Delivery& d = GetParam();
  if (d.withoutCents) set("decimales", "1");
  openSale();
  tender(d.paidBefore);
  ASSERT_EQ(main.LblSbtl->text(), "RESTAN...");
  prompts().expectInputBox("Ingrese el monto para el cual se envía el vuelto.", d.handed);
  tenderWith(0);
  const qsizetype printed = tape().size();
  const qsizetype taped = auditTape().size();
  const DiarioRecord before = diario();
  key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(main.Linea, 1) << "closed";
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();

  const QString paper = tape().mid(printed);
  QString paid = QStringLiteral("\nEfectivo: +%1\nEfectivo: +%2\nTOTAL +%3\n").arg(d.payments[0], d.payments[1], d.total);
  const bool changeGiven = QLatin1String(d.change) != QLatin1String("0.00");
  if (changeGiven) paid += QStringLiteral("SU VUELTO +%1\n").arg(d.change);
  EXPECT_TRUE(paper.contains(QRegularExpression(paid.replace('.', "\\.")))) << paper.toStdString();
  if (!changeGiven) {
    EXPECT_FALSE(paper.contains("SU VUELTO")) << paper.toStdString();
  }

  const QStringList payments = {MODULE1::PadBetween("TOTAL:", d.total), MODULE1::PadBetween("Efectivo:", d.payments[0]),
                                MODULE1::PadBetween("Efectivo:", d.payments[1]), MODULE1::PadBetween("CAMBIO:", d.change)};
  const QStringList tapeLines = auditTape().mid(taped);
  const qsizetype totalAt = tapeLines.indexOf(payments[0]);
  EXPECT_EQ(tapeLines.mid(totalAt, payments.size() + 1), payments + QStringList{QString(M1.ReceiptWidth, '_')})
      << tapeLines.join('\n').toStdString();

  EXPECT_EQ(QDir(TestEnvironment::localDataDir()).entryList({"*.env"}, QDir::Files),
            QStringList{QStringLiteral("Tkt 0000001 04-03 10.20") + d.fileFigures + "  Cli(0)  .env"});
  const DiarioRecord day = diario();
  const QString total = Amounts::MoneyText(Vb::Currency::fromDouble(Vb::Val(d.total)));
  EXPECT_EQ(Amounts::MoneyText(day.GranTotal - before.GranTotal), total);
  EXPECT_EQ(Amounts::MoneyText(day.Efectivo - before.Efectivo), total) << "all of it in cash";
}

INSTANTIATE_TEST_SUITE_P(
    Handed, HomeDeliveryAfterAPartPayment,
    ::testing::Values(Delivery{"MoreThanTheRest", false, "100000", "5000", "4734.50", {"1000.00", "5000.00"}, "1265.50",
                               "    4734.5   6000.00"},
                      Delivery{"TheRestExactly", false, "100000", "3734.50", "4734.50", {"1000.00", "3734.50"}, "0.00",
                               "    4734.5   4734.50"},
                      Delivery{"InAShopWithoutCents", true, "1000", "5000", "4735.00", {"1000.00", "5000.00"}, "1265.00",
                               "      4735     6000."}),
    [](const auto& info) { return std::string(info.param.name); });

// The amount a home delivery's change is sent for is no less than what is still due: one
// below it is refused, naming what is due, and asked again; the close then gives the change
// of the amount the cashier typed next. The paper and the tape took the short amount, the
// tape with a change below zero.
struct ShortAmount {
  const char* name;
  const char* paidBefore;  // empty: nothing paid before Ctrl+Enter
  const char* due;
  const char* change;      // of 5,000.00 handed
};

void PrintTo(const ShortAmount& s, std::ostream* os) { *os << s.name; }

class HomeDeliveryChangeShort : public PendingClose, public ::testing::WithParamInterface<ShortAmount> {};

TEST_P(HomeDeliveryChangeShort, IsRefusedAndAskedAgain) {
  const ShortAmount& s = GetParam();
  openSale();
  if (*s.paidBefore) tender(s.paidBefore);
  const QString question = QStringLiteral("Ingrese el monto para el cual se envía el vuelto.");
  prompts().expectInputBox(question, "3000");
  prompts().expectMsgBox(QStringLiteral("es menor que lo que falta abonar (%1 $)").arg(s.due));
  prompts().expectInputBox(question, "5000");
  tenderWith(0);
  const qsizetype taped = auditTape().size();
  const qsizetype heard = sounds.size();
  key(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(main.Linea, 1) << "closed";
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  EXPECT_FALSE(sounds.mid(heard).filter("error.wav").isEmpty()) << sounds.join(' ').toStdString();
  const QStringList tapeLines = auditTape().mid(taped);
  EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween("CAMBIO:", s.change))) << tapeLines.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Paid, HomeDeliveryChangeShort,
                         ::testing::Values(ShortAmount{"PartBefore", "100000", "3734.50", "1265.50"},
                                           ShortAmount{"NothingBefore", "", "4734.50", "265.50"}),
                         [](const auto& info) { return std::string(info.param.name); });

// With 1,000.00 paid the rest is paid in coupons and the close is refused at the printer, the
// cashier cancelling its retry; the sale is then closed in cash. Its paper prints no coupon
// block, and the day books it all as cash. The paper printed the refused close's "Importe
// Abonado: 3734.50" while the day booked cash.
TEST_F(PendingClose, ACloseInCashAfterARefusedCloseInCouponsPrintsNoCouponBlock) {
  openSale();
  tender("100000");
  TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "refuse E 1");
  prompts().expectInputBox("Ingrese el monto total de Cupones", "3734.50");
  prompts().expectMsgBox(QStringLiteral("La Impresora Fiscal rechazó el comando."), vbCancel);
  tenderWith(4);
  key(Qt::Key_Return);
  ASSERT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 3) << "the sale stays on the receipt";
  QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));
  ASSERT_EQ(main.LblTotal->text(), "3734.50");

  tenderWith(0);
  const qsizetype printed = tape().size();
  const DiarioRecord before = diario();
  key(Qt::Key_Return);
  ASSERT_EQ(main.Linea, 1) << "closed";
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +4734.50\n"))) << paper.toStdString();
  EXPECT_FALSE(paper.contains("Importe Abonado")) << paper.toStdString();
  EXPECT_FALSE(paper.contains("Saldo a favor")) << paper.toStdString();
  const DiarioRecord day = diario();
  EXPECT_EQ(Amounts::MoneyText(day.Efectivo - before.Efectivo), "4734.50");
  EXPECT_EQ(Amounts::MoneyText(day.Cupones - before.Cupones), "0.00");
}

// A close of 4,734.50 is refused at the printer's close, the cashier cancelling its retry,
// and Sistema > Reset de Impresora Fiscal then cancels the ticket the printer held open: the
// cashier is told it was cancelled and the sale is still to be closed, and the next close
// prints a new ticket with its lines, the day booking 4,734.50 once. That close booked the
// cancelled ticket as printed, printing nothing, and nobody was told.
TEST_F(PendingClose, AResetOfThePrinterAfterARefusedCloseLeavesTheSaleToBePrintedAgain) {
  openSale();
  const DiarioRecord before = diario();
  TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "refuse E 1");
  prompts().expectMsgBox(QStringLiteral("La Impresora Fiscal rechazó el comando."), vbCancel);
  tenderWith(0);
  key(Qt::Key_Return);
  ASSERT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 3) << "the sale stays on the receipt";
  QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));

  prompts().expectMsgBox(QStringLiteral(", que la impresora fiscal tenía abierto, se canceló: no se imprimió ni se "
                                        "registró. La venta sigue en pantalla sin registrar: ciérrela de nuevo."));
  menu("mnuSistema_8");
  ASSERT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  ASSERT_TRUE(tape().trimmed().endsWith("COMPROBANTE CANCELADO")) << tape().right(300).toStdString();

  const qsizetype printed = tape().size();
  tenderWith(0);
  key(Qt::Key_Return);
  ASSERT_EQ(main.Linea, 1) << "closed";
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains("TIQUE")) << paper.toStdString();
  EXPECT_TRUE(paper.contains("LECHE")) << paper.toStdString();
  EXPECT_TRUE(paper.contains("YERBA")) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +4734.50\n"))) << paper.toStdString();
  EXPECT_EQ(Amounts::MoneyText(diario().GranTotal - before.GranTotal), "4734.50");
}

struct VoidWay {
  const char* name;
  std::function<void(PendingClose&)> voidIt;
  int table = 0;  // the restaurant table the sale is at; 0 none
};

void PrintTo(const VoidWay& v, std::ostream* os) { *os << v.name; }

class AVoidWhilePartIsPaid : public PendingClose, public ::testing::WithParamInterface<VoidWay> {};

// With 20.00 of 75.00 paid the sale is voided: the void names the 20.00 to be given back, and
// the sale's file (a table's account included) goes. Its undo brings the lines back without
// the payment, and the close then charges all 75.00 with nothing counted as paid before. The
// void said nothing of the 20.00, and a table's account kept the voided sale.
TEST_P(AVoidWhilePartIsPaid, NamesWhatWasPaidAndItsUndoBringsTheSaleBackWithoutIt) {
  const VoidWay& way = GetParam();
  const QString saleFile = way.table > 0 ? "Cuenta_Mesa_001005.vdl" : "Break_Restore.tmp";
  openSale(way.table, {"4005", "4006"});
  ASSERT_EQ(main.LblTotal->text(), "75.00");
  tender("2000");
  ASSERT_EQ(main.LblTotal->text(), "55.00");
  ASSERT_EQ(ReceiptGridFile::Decode(ArticleFixture::FileBytes(saleFile)).Paid, 20.0);
  prompts().expectMsgBox("Comprobante anulado. Devuelva al cliente $20.00 abonados.");
  way.voidIt(*this);
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  ASSERT_EQ(main.Linea, 1) << "voided";
  EXPECT_FALSE(main.PartialPayment);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile(saleFile)));
  // What a receipt not yet begun shows, not the rest of the sale voided.
  EXPECT_EQ(main.LblSbtl->text(), "TOTAL");
  EXPECT_EQ(main.LblTotal->text(), "0.00");

  menu("MnuFunc_11");
  ASSERT_EQ(main.Linea, 3) << "brought back";
  EXPECT_FALSE(main.PartialPayment);
  EXPECT_EQ(main.LblTotal->text(), "75.00");
  const ReceiptGridFile::Document kept = ReceiptGridFile::Decode(ArticleFixture::FileBytes(saleFile));
  EXPECT_EQ(kept.Rows.size(), 2);
  EXPECT_EQ(kept.Paid, 0.0);
  QString asked;
  tenderWith(0, {}, {}, [&](FrmCashT& window) { asked = window.Label1->text(); });
  const qsizetype printed = tape().size();
  const qsizetype taped = auditTape().size();
  const DiarioRecord dayBefore = diario();
  tender("10000");
  ASSERT_EQ(main.Linea, 1) << "closed";
  EXPECT_TRUE(asked.contains("por el importe de $75.00.")) << asked.toStdString();
  const QString paper = tape().mid(printed);
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +75.00\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nSU VUELTO +25.00\n"))) << paper.toStdString();
  const QStringList tapeLines = auditTape().mid(taped);
  EXPECT_TRUE(tapeLines.contains(MODULE1::PadBetween("Efectivo:", "100.00"))) << tapeLines.join('\n').toStdString();
  const DiarioRecord day = diario();
  EXPECT_EQ(Amounts::MoneyText(day.GranTotal - dayBefore.GranTotal), "75.00");
  EXPECT_EQ(Amounts::MoneyText(day.Efectivo - dayBefore.Efectivo), "75.00");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AVoidWhilePartIsPaid,
    ::testing::Values(VoidWay{"EscapeInThePaymentWindow",
                              [](PendingClose& t) {
                                t.tenderCancelled();
                                t.key(Qt::Key_Return);
                              }},
                      VoidWay{"VoidKey", [](PendingClose& t) { t.key(Qt::Key_Backspace, Qt::ControlModifier); }},
                      VoidWay{"EscapeInThePaymentWindowAtATable",
                              [](PendingClose& t) {
                                t.tenderCancelled();
                                t.key(Qt::Key_Return);
                              },
                              5}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Changes, WhileTheRestIsDue,
    ::testing::Values(
        Change{"QuantityInTheGrid", {}, [](PendingClose& t) { t.doubleClick(1, kQuantity); }},
        Change{"PriceInTheGrid", {}, [](PendingClose& t) { t.doubleClick(2, kPrice); }},
        Change{"DescriptionInTheGrid", {}, [](PendingClose& t) { t.doubleClick(1, kDescription); }},
        Change{"DeleteKey", {}, [](PendingClose& t) {
                 t.selectRow(2);
                 t.key(Qt::Key_Backspace);
               }},
        Change{"LowerQuantityKey", {}, [](PendingClose& t) {
                 t.selectRow(1);
                 t.key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
               }},
        // 2 x MATE 1,750.00 in YERBA's place: one less leaves a line, not a delete.
        Change{"LowerQuantityKeyOnALineOfTwo",
               [](PendingClose& t) {
                 t.key(Qt::Key_Backspace);
                 t.digits("2");
                 t.key(Qt::Key_Asterisk, Qt::KeypadModifier);
                 t.scan("4004");
               },
               [](PendingClose& t) {
                 t.selectRow(2);
                 t.key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
               }},
        Change{"DeletedLineBroughtBack",
               [](PendingClose& t) {
                 t.scan("4003");
                 t.key(Qt::Key_Backspace);
               },
               [](PendingClose& t) { t.key(Qt::Key_Backspace, Qt::AltModifier); }},
        Change{"Scan", {}, [](PendingClose& t) { t.scan("4003"); }}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Moves, WhileTheRestIsDue,
    ::testing::Values(
        Change{"ParkInAnEmptySlot", {}, [](PendingClose& t) { t.key(Qt::Key_X, Qt::ShiftModifier); }},
        Change{"ExchangeWithASaleParked",
               [](PendingClose& t) {
                 t.key(Qt::Key_X, Qt::ShiftModifier);
                 t.scan("4001");
                 t.scan("4002");
               },
               [](PendingClose& t) { t.key(Qt::Key_X, Qt::ShiftModifier); }},
        Change{"OrderNotePrinted", {}, [](PendingClose& t) { t.printOrderNote(); }},
        Change{"SaleSaved", {}, [](PendingClose& t) { t.menu("MnuFile_3"); }},
        Change{"SavedReceiptOpened", {}, [](PendingClose& t) { t.menu("MnuFile_4"); }},
        Change{"LastTicketReprinted", {}, [](PendingClose& t) { t.menu("MnuFile_5"); }},
        Change{"HomeDeliveryOpened", {}, [](PendingClose& t) { t.menu("mnuFact_11"); }},
        Change{"VoidUndone",
               [](PendingClose& t) {
                 t.key(Qt::Key_Backspace, Qt::ControlModifier);  // the void of the sale on the receipt
                 t.scan("4001");
                 t.scan("4002");
               },
               [](PendingClose& t) { t.menu("MnuFunc_11"); }},
        Change{"Restart", {}, [](PendingClose& t) { t.restart(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
