/*
 * Checks the supplier records and the window that edits them, from the weekday list to the stored
 * fields. Tests insert suppliers, open the window, call its handlers and then read the widgets or
 * the file. Edits are typed into the widgets, so a test that reads them from the file first
 * selects another line or clicks a button. Weekdays are numbered from 1 for Sunday, tab 0 lists
 * everyone, and the window tests run with the clock fixed on a Tuesday, day 3.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>

#include "BooksFixture.h"
#include "books/FrmProv.h"
#include "books/SupplierFile.h"
#include "core/DateText.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"

namespace {

using SupplierFile::Supplier;

// Days count from 1 and the arrays from 0, so day 3 sets element 2. A day below 1 must not be
// passed.
Supplier supplier(const QString& name, QList<int> orderDays = {}, QList<int> deliveryDays = {}) {
  Supplier s;
  s.Empresa = name;
  for (int day : orderDays) s.DiaPedido[day - 1] = true;
  for (int day : deliveryDays) s.DiaEntrega[day - 1] = true;
  return s;
}

// Drops the number paired with each text, which is the supplier's Id, so that wording and order
// can be compared alone.
QStringList lines(const QList<std::pair<QString, qint64>>& listed) {
  QStringList texts;
  for (const auto& line : listed) texts << line.first;
  return texts;
}

TEST(SupplierListLines, DeliveriesComeBeforeOrdersAndTabZeroListsEveryone) {
  // Arcor both orders and delivers on day 3, so it is listed twice that day, once under each
  // heading. Quilmes delivers on day 5 and only orders on day 3.
  QList<Supplier> suppliers = {supplier("Quilmes", {3}, {5}), supplier("Arcor", {3}, {3}),
                               supplier("Bagley", {}, {3}), supplier("Zeta")};
  // Ids follow the order above, not the alphabet: Quilmes gets 1, the number expected beside its
  // line on day 5.
  for (int i = 0; i < suppliers.size(); ++i) suppliers[i].Id = i + 1;
  EXPECT_EQ(lines(SupplierFile::ListLines(suppliers, 3)),
            (QStringList{"ENTREGA: Arcor", "ENTREGA: Bagley", "PEDIDO: Arcor", "PEDIDO: Quilmes"}));
  // Names stand here without a heading, and Zeta, which has no days at all, still appears.
  EXPECT_EQ(lines(SupplierFile::ListLines(suppliers, 0)), (QStringList{"Arcor", "Bagley", "Quilmes", "Zeta"}));
  EXPECT_EQ(SupplierFile::ListLines(suppliers, 5).first().second, 1);
  EXPECT_TRUE(SupplierFile::ListLines(suppliers, 1).isEmpty());
}

// The helpers call the window's event handlers directly, so most tests need neither a visible
// window nor real focus.
class SupplierWindow : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    load();
    Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));  // a Tuesday
  }
  // Returns the Id given by the file. The first supplier added gets 1, which is why tests read it
  // back with Find(1).
  static qint64 add(const Supplier& s) { return SupplierFile::Insert(s, 0); }
  // The window is not shown here, so its activation is called by hand. After it the list holds
  // today's lines and the first supplier is loaded.
  static FrmProv& open() {
    auto* window = new FrmProv;
    window->Form_Activate();
    return *window;
  }
  static QStringList listed(const FrmProv& window) {
    QStringList texts;
    for (int i = 0; i < window.List1->count(); ++i) texts << window.List1->item(i)->text();
    return texts;
  }
  static void press(FrmProv& window, int16_t code, int16_t shift = 0) { window.Form_KeyDown(code, shift); }
  // Plays a whole visit to the balance box. The focus handlers are called by hand because setText
  // on an unfocused box raises no focus events.
  static void typeBalance(FrmProv& window, const QString& text) {
    window.MaskEdBox1_GotFocus();
    window.MaskEdBox1->setText(text);
    window.MaskEdBox1_LostFocus();
  }
  // The line must be listed, heading included, since the match is exact and first() needs a
  // result. Leaving the previous supplier this way also writes its edits.
  static void select(FrmProv& window, const QString& line) {
    window.List1->setCurrentItem(window.List1->findItems(line, Qt::MatchExactly).first());
  }
};

TEST_F(SupplierWindow, OpensOnTodaysWeekdayWithDeliveriesFirst) {
  add(supplier("Quilmes", {3}));
  add(supplier("Arcor", {2}, {3}));
  add(supplier("Bagley", {3}, {3}));
  FrmProv& window = open();
  EXPECT_EQ(window.SSTab1->tabText(window.SSTab1->currentIndex()), "&Martes");
  // Arcor orders on Monday, day 2, so on Tuesday it shows as a delivery only, while Bagley has
  // both lines.
  EXPECT_EQ(listed(window), (QStringList{"ENTREGA: Arcor", "ENTREGA: Bagley", "PEDIDO: Bagley", "PEDIDO: Quilmes"}));
  EXPECT_EQ(window.Text6[0]->text(), "Arcor");
  // The frame follows the list: enabled while a supplier is loaded, disabled below once Sunday's
  // tab leaves none.
  EXPECT_TRUE(window.SSFrame1[5]->isEnabled());
  window.SSTab1->setCurrentIndex(0);
  EXPECT_EQ(listed(window), (QStringList{"Arcor", "Bagley", "Quilmes"}));
  window.SSTab1->setCurrentIndex(1);  // Sunday: nobody
  EXPECT_TRUE(listed(window).isEmpty());
  EXPECT_FALSE(window.SSFrame1[5]->isEnabled());
}

TEST_F(SupplierWindow, ATypedSumBecomesTheBalanceDatedTodayAtTheTopOfTheHistory) {
  add(supplier("Arcor", {3}));
  add(supplier("Bagley", {3}));
  FrmProv& window = open();
  typeBalance(window, "100+50");
  EXPECT_EQ(window.MaskEdBox1->text(), "150.00");
  EXPECT_EQ(window.Label3->text(), MODULE1::DateText(Clock::Today()));
  // The amount is padded on the left to nine characters: three spaces before 150.00, four before
  // 30.00 in the next test.
  const QString line = MODULE1::DateText(Clock::Today()) + "   150.00";
  EXPECT_EQ(window.Text3->toPlainText(), line + "\n");
  typeBalance(window, "150");  // unchanged: no new line
  // Moving to another supplier writes Arcor, so the file can be read afterwards.
  select(window, "PEDIDO: Bagley");
  const Supplier stored = *SupplierFile::Find(1);
  EXPECT_EQ(stored.Saldo, 150);
  EXPECT_EQ(stored.FechaSaldo, MODULE1::DateText(Clock::Today()));
  // The stored history ends its lines with CR LF, while the text box uses a bare line feed.
  EXPECT_EQ(stored.Historial, line + "\r\n");
  // 11 characters of date, 9 of padded amount and 2 of line end make 22, so the repeated 150 added
  // no second line.
  EXPECT_EQ(stored.Historial.size(), 22);
}

TEST_F(SupplierWindow, TheHistoryKeepsDaysReminderProvLines) {
  // Saved before the window opens, so the limit of 2 is in place when the first balance is typed.
  MODULE1::SaveSett("DaysReminderProv", "2");
  add(supplier("Arcor", {3}));
  FrmProv& window = open();
  for (const char* amount : {"10", "20", "30"}) {
    typeBalance(window, amount);
    // Moves the date on after each entry: 10 is dated 5 March, 20 is 6 March and 30 is 7 March.
    // With the limit at 2 the oldest line drops out and the newest stands first.
    Clock::Fix(Clock::Now().addDays(1));
  }
  window.Command1_Click(2);  // "&Cerrar" writes the supplier
  const QString history = SupplierFile::Find(1)->Historial;
  EXPECT_EQ(history, MODULE1::DateText(QDate(2024, 3, 7)) + "    30.00\r\n" + MODULE1::DateText(QDate(2024, 3, 6)) +
                         "    20.00\r\n");
}

TEST_F(SupplierWindow, ABalanceThatIsNoNumberOrTooWideKeepsTheOldOne) {
  Supplier arcor = supplier("Arcor", {3});
  // Gives the box an earlier value to fall back to, shown as 75.00 after each refusal.
  arcor.Saldo = 75;
  add(arcor);
  FrmProv& window = open();
  // "1e5" would pass an ordinary conversion to double, yet it is refused with the same message as
  // a word.
  for (const char* typed : {"mucho", "1e5"}) {
    prompts().expectMsgBox(QStringLiteral("Saldo: \"%1\" no es un número válido.").arg(typed));
    typeBalance(window, typed);
    EXPECT_EQ(window.MaskEdBox1->text(), "75.00");
  }
  // This one is a well-formed number, so it gets a message about its size instead.
  prompts().expectMsgBox("demasiado grande");
  typeBalance(window, "2000000.55");
  EXPECT_EQ(window.MaskEdBox1->text(), "75.00");
  // A refused balance leaves no line in the history either.
  EXPECT_TRUE(window.Text3->toPlainText().isEmpty());
}

TEST_F(SupplierWindow, F5ToF8DialTheFourPhonesThroughTheDialer) {
  Supplier arcor = supplier("Arcor", {3});
  arcor.TelE1 = "4555-1234";
  arcor.TelC2 = "15-4444-0000";
  add(arcor);
  FrmProv& window = open();
  QStringList dialled;
  // Takes the place of the user at the dialer: notes the number handed over in M1.ParamStr and
  // closes the form, so that the key handler can return.
  Modal::SetHandler("FrmPhone", [&](QWidget& form) {
    dialled << M1.ParamStr;
    form.close();
  });
  // F5 is F1 + 4, hence the minus one. Four keys are pressed but two phones are filled, so the
  // dialer opens twice and the empty phones are passed over.
  for (int f = 5; f <= 8; ++f) press(window, KeyCodes::vbKeyF1 + f - 1);
  EXPECT_EQ(dialled, (QStringList{"4555-1234", "15-4444-0000"}));
}

// A phone left is regrouped from its digits; a grouping wider than the box keeps the bare
// digits, so the number stored and dialled is never cut.
TEST_F(SupplierWindow, APhoneIsRegroupedFromItsDigitsAndNeverCut) {
  add(supplier("Arcor", {3}));
  add(supplier("Bagley", {3}));
  FrmProv& window = open();
  window.show();
  QApplication::setActiveWindow(&window);
  // hasFocus is true only inside the active window, so the test stops here if the window cannot be
  // activated.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // Digits are grouped from the right as 4, 3, 3 and the rest: 01145551234 becomes 0-114-555-1234,
  // and eight digits become 4555-1234. Twelve digits would be too wide once grouped, so they stay
  // bare, and a text without digits is left as typed.
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"011 4555 1234", "0-114-555-1234"},
               {"4555 1234", "4555-1234"},
               {"5411 4555 1234", "541145551234"},
               {"ver notas", "ver notas"}};
  for (const auto& c : cases) {
    window.Text6[1]->setFocus();
    window.Text6[1]->selectAll();
    QTest::keyClicks(window.Text6[1], c.typed);
    // Return moves the focus to the next box, and leaving the box is what regroups the phone.
    QTest::keyClick(window.Text6[1], Qt::Key_Return);
    EXPECT_TRUE(window.Text6[2]->hasFocus());
    EXPECT_EQ(window.Text6[1]->text(), c.shown) << c.typed;
  }
  window.Text6[1]->setFocus();
  window.Text6[1]->selectAll();
  QTest::keyClicks(window.Text6[1], "011 4555 1234");
  QTest::keyClick(window.Text6[1], Qt::Key_Return);
  QStringList dialled;
  Modal::SetHandler("FrmPhone", [&](QWidget& form) {
    dialled << M1.ParamStr;
    form.close();
  });
  press(window, KeyCodes::vbKeyF1 + 4);
  // Selecting Bagley writes Arcor, so the stored phone can be compared with the one dialled by F5.
  select(window, "PEDIDO: Bagley");
  EXPECT_EQ(SupplierFile::Find(1)->TelE1, "0-114-555-1234");
  EXPECT_EQ(dialled, QStringList{"0-114-555-1234"});
  window.close();
}

TEST_F(SupplierWindow, CtrlCShowsTheCalculatorInSpecialMode) {
  add(supplier("Arcor", {3}));
  FrmProv& window = open();
  QStringList modes;
  Modal::SetHandler("FrmCalc2", [&](QWidget& form) {
    modes << M1.ParamStr;
    form.close();
  });
  // Sent as a real key event to a child box, so it also checks that the shortcut reaches the
  // window from there.
  QTest::keyClick(window.Text6[0], Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(modes, QStringList{"especial"});
  // The mode word stands in M1.ParamStr while the calculator is open and is gone afterwards.
  EXPECT_EQ(M1.ParamStr, "");
}

TEST_F(SupplierWindow, NewSuppliersGetTheirIdFromTheFileAndANamelessOneIsDropped) {
  FrmProv& window = open();
  // Button 1 starts a new record and turns into Cancelar while one is being added; button 3 keeps
  // the record. The list is disabled meanwhile, so the user cannot move to another supplier
  // halfway.
  window.Command1_Click(1);
  EXPECT_TRUE(window.Adding());
  EXPECT_EQ(window.Command1[1]->text(), "Cancelar");
  EXPECT_FALSE(window.List1->isEnabled());
  EXPECT_EQ(window.Text6[0]->text(), "Nuevo Proveedor");
  window.Command1_Click(3);  // still "Nuevo Proveedor": dropped
  EXPECT_FALSE(window.Adding());
  EXPECT_TRUE(SupplierFile::All().isEmpty());

  window.Command1_Click(1);
  window.Text6[0]->setText("Arcor");
  window.Chk[2]->setChecked(true);  // orders on Tuesday
  window.Command1_Click(3);
  ASSERT_EQ(SupplierFile::All().size(), 1);
  EXPECT_EQ(SupplierFile::All()[0].Id, 1);
  EXPECT_EQ(listed(window), QStringList{"PEDIDO: Arcor"});

  Supplier other = supplier("Otra estacion");
  other.Id = 0;
  EXPECT_EQ(SupplierFile::Insert(other, 0), 2);  // another station adds one meanwhile
  window.Command1_Click(1);
  window.Text6[0]->setText("Bagley");
  window.Command1_Click(3);
  // The other station took Id 2, so the window must ask the file for the next one, 3, instead of
  // counting on from its own last supplier.
  EXPECT_EQ(SupplierFile::Find(3)->Empresa, "Bagley");
  // Takes the highest Id out of the file behind the window's back. Highest plus one would now give
  // 3 again, yet Canale must get 4. The record cancelled in between uses up no Id.
  SupplierFile::Remove(3);
  window.Command1_Click(1);
  window.Text6[0]->setText("Canale");
  int16_t esc = KeyCodes::vbKeyEscape;
  window.Form_KeyDown(esc, 0);  // Esc during a new record cancels it
  EXPECT_FALSE(window.Adding());
  window.Command1_Click(1);
  window.Text6[0]->setText("Canale");
  window.Command1_Click(3);
  EXPECT_EQ(SupplierFile::Find(4)->Empresa, "Canale") << "the window never gives an Id twice";
}

TEST_F(SupplierWindow, DeletingTheOnlySupplierDisablesTheFrames) {
  add(supplier("Arcor", {3}));
  FrmProv& window = open();
  // Button 0 deletes the loaded supplier.
  window.Command1_Click(0);
  EXPECT_TRUE(SupplierFile::All().isEmpty());
  EXPECT_EQ(window.List1->count(), 0);
  EXPECT_FALSE(window.SSFrame1[0]->isEnabled());
}

TEST_F(SupplierWindow, OneFrequencyAtATimeAndEditsAreWrittenOnMovingOn) {
  add(supplier("Arcor", {3}));
  add(supplier("Bagley", {3}));
  FrmProv& window = open();
  // Box 14 is the daily frequency and box 15 the weekly one. Checking the second clears the first,
  // and the stored flags below agree.
  window.Chk[14]->setChecked(true);
  window.Chk[15]->setChecked(true);
  EXPECT_FALSE(window.Chk[14]->isChecked());
  window.Text1->setPlainText("llamar antes\ndel mediodia");
  window.Text6[1]->setText("45551234");
  select(window, "PEDIDO: Bagley");
  const Supplier arcor = *SupplierFile::Find(1);
  EXPECT_TRUE(arcor.FreqSemanal);
  EXPECT_FALSE(arcor.FreqDiaria);
  // Line feeds from the text box are stored as CR LF.
  EXPECT_EQ(arcor.Notas, "llamar antes\r\ndel mediodia");
  // The text was set without the box being left, so the phone is stored as typed, without a dash.
  EXPECT_EQ(arcor.TelE1, "45551234");
  EXPECT_EQ(window.Text6[0]->text(), "Bagley");
}

TEST_F(SupplierWindow, TheViewMenuShowsTheOneWindowBesideTheSale) {
  // A leftover result, so that the 0 expected below shows that opening the window resets it.
  M1.DialogResult = 5;
  main.mnuVer[14]->trigger();
  auto* window = qobject_cast<FrmProv*>(WindowRegistry::Find("FrmProv"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(M1.DialogResult, 0);
  main.mnuVer[14]->trigger();
  int open = 0;
  // Counts the supplier windows among the registered forms: the second trigger must reuse the
  // first window.
  for (QWidget* form : WindowRegistry::Forms()) open += qobject_cast<FrmProv*>(form) ? 1 : 0;
  EXPECT_EQ(open, 1);
}

}  // namespace
