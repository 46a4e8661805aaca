/*
 * Exercises the automatic debits through their store, through the check the main window runs and
 * through the FrmDebAuto window. A debit is added as pending with a concept, a due date and an
 * amount; Check_AutoDebits then books what is due, lowers the balance and sets IconDebito from
 * what is still pending. Tests built on AutoDebitsCheck get a loaded main window first and fill
 * the store afterwards, so they call the check themselves or reach it by closing the window. The
 * startup test fills the store before load(), so that loading alone has to do the booking.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "BooksFixture.h"
#include "books/AutoDebits.h"
#include "books/FrmDebAuto.h"
#include "controls/ComboAuto.h"
#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "support/TestEnvironment.h"

namespace {

class AutoDebitsCheck : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    load();
  }
  // The due dates are reckoned from the program's own clock, so they agree with the day the check
  // uses.
  static QDate today() { return Clock::Today(); }
  static QStringList concepts(const QList<AutoDebits::Debit>& debits) {
    QStringList names;
    for (const AutoDebits::Debit& debit : debits) names << debit.Concepto;
    return names;
  }
  // isVisibleTo() asks whether the icon would show if main were on screen, so the tests need not
  // show the main window.
  bool iconShown() const { return main.IconDebito->isVisibleTo(&main); }
};

// A fell due yesterday and is booked, 300 - 50 = 250; B is two days off and stays pending. The
// amount comes back as text padded on the left to nine characters.
TEST_F(AutoDebitsCheck, DueDebitsAreBookedAndTheBalanceLowered) {
  AutoDebits::SetBalance(300);
  ASSERT_TRUE(AutoDebits::Add("A", today().addDays(-1), 50));
  ASSERT_TRUE(AutoDebits::Add("B", today().addDays(2), 100));
  // Shown beforehand, so that the hidden icon expected below has to be the work of the check.
  main.IconDebito->show();
  MODULE1::Check_AutoDebits();
  const QList<AutoDebits::Debit> made = AutoDebits::Debited();
  ASSERT_EQ(made.size(), 1);
  EXPECT_EQ(made[0].Concepto, "A");
  EXPECT_EQ(made[0].Importe, "    50.00");
  EXPECT_EQ(made[0].Fecha, MODULE1::DateTextShort(today().addDays(-1)));
  EXPECT_EQ(AutoDebits::Balance(), 250);
  EXPECT_EQ(concepts(AutoDebits::Pending()), QStringList{"B"});
  EXPECT_FALSE(iconShown());  // 100 coming against 250
  MODULE1::Check_AutoDebits();  // nothing more is due: nothing is booked twice
  EXPECT_EQ(AutoDebits::Debited().size(), 1);
  EXPECT_EQ(AutoDebits::Balance(), 250);
}

// One row of the icon table: the balance, when a single debit of 100 falls due, and whether the
// icon must show after the check.
struct IconCase {
  double balance;
  int dueInDays;  // of the one pending debit of 100; none when below -10
  bool shown;
};

class AutoDebitsIcon : public AutoDebitsCheck, public ::testing::WithParamInterface<IconCase> {};

TEST_P(AutoDebitsIcon, ShowsWhenTheDebitsComingReachTheBalance) {
  const IconCase c = GetParam();
  AutoDebits::SetBalance(c.balance);
  if (c.dueInDays > -10) {
    ASSERT_TRUE(AutoDebits::Add("LUZ", today().addDays(c.dueInDays), 100));
  }
  // The icon starts in the opposite state, so a check that left it alone would fail in both
  // directions.
  main.IconDebito->setVisible(!c.shown);
  MODULE1::Check_AutoDebits();
  EXPECT_EQ(iconShown(), c.shown);
}

// Equality is enough: 100 against 100 shows the icon and 100.01 does not. The look ahead takes in
// day 3 and leaves out day 4. In the last two rows the debit is due today and gets booked, leaving
// 50 and -40; counting it again as coming would wrongly show the icon. With nothing pending even a
// balance of 0 keeps it hidden.
INSTANTIATE_TEST_SUITE_P(Cases, AutoDebitsIcon,
                         ::testing::Values(IconCase{100, 2, true}, IconCase{100.01, 2, false}, IconCase{50, 3, true},
                                           IconCase{50, 4, false},
                                           // nothing pending, or only what was just booked
                                           IconCase{0, -100, false}, IconCase{150, 0, false},
                                           IconCase{60, 0, false}));

// Add accepts 0.001, but the stored text has two decimals and reads 0.00. The due amounts then
// total zero, so BookDue reports no booking and the debit stays pending.
TEST_F(AutoDebitsCheck, DueAmountsAddingUpToNothingAreNotBooked) {
  ASSERT_TRUE(AutoDebits::Add("REDONDEO", today(), 0.001));
  EXPECT_EQ(AutoDebits::Pending()[0].Importe, "     0.00");
  EXPECT_EQ(AutoDebits::BookDue(today()).booked, 0);
  EXPECT_EQ(AutoDebits::Pending().size(), 1);
}

TEST_F(AutoDebitsCheck, AStationWithoutTheDatabaseBooksNothingAndCreatesNothing) {
  const QString local = PathMapper::ToLocal(AutoDebits::DatabasePath());
  // A precondition as much as a check: neither the fixture nor load() may have created the
  // database, or the rest would prove nothing.
  ASSERT_FALSE(QFile::exists(local));
  main.IconDebito->show();
  MODULE1::Check_AutoDebits();
  EXPECT_FALSE(QFile::exists(local));
  EXPECT_FALSE(iconShown());
}

// 123456.78 fills the nine characters exactly. 1000000.00 would need ten, so its zero decimals are
// dropped and the figure is still exact; 1000000.25 cannot lose its cents, so Add returns false
// and the list stays at three.
TEST_F(AutoDebitsCheck, AmountsThatDoNotFitTheirNineCharactersWholeAreRefused) {
  EXPECT_TRUE(AutoDebits::Add("X", today(), 123456.78));
  EXPECT_TRUE(AutoDebits::Add("Y", today(), 5.5));
  EXPECT_TRUE(AutoDebits::Add("W", today(), 1000000));
  EXPECT_FALSE(AutoDebits::Add("Z", today(), 1000000.25));
  const QList<AutoDebits::Debit> pending = AutoDebits::Pending();
  ASSERT_EQ(pending.size(), 3);
  EXPECT_EQ(pending[0].Importe, "123456.78");
  EXPECT_EQ(pending[1].Importe, "     5.50");
  EXPECT_EQ(pending[2].Importe, "  1000000") << "without its zero decimals";
}

// Built on the base fixture directly, without load() in SetUp, so a test can fill the store before
// the main window loads.
class AutoDebitsAtStartup : public BooksTest {};

// GAS is due and takes the balance from 10 to -20, so a balance may go below zero. LUZ, 30 due
// tomorrow, exceeds that and lights the icon. No check is called here: load() has to bring it
// about.
TEST_F(AutoDebitsAtStartup, TheFirstTickBooksTheDueDebitsAfterTheLists) {
  AutoDebits::SetBalance(10);
  ASSERT_TRUE(AutoDebits::Add("GAS", Clock::Today(), 30));
  ASSERT_TRUE(AutoDebits::Add("LUZ", Clock::Today().addDays(1), 30));
  load();
  EXPECT_EQ(AutoDebits::Debited().size(), 1);
  EXPECT_EQ(AutoDebits::Balance(), -20);
  EXPECT_TRUE(main.IconDebito->isVisibleTo(&main));
}

// ---- The assistant ----------------------------------------------------------------------

class AutoDebitsWindow : public AutoDebitsCheck {
 protected:
  // Sets the texts without key events, so the button's state has to follow from the change of text
  // itself.
  static void type(FrmDebAuto& window, const QString& name, const QString& amount) {
    window.ComboAuto1->setText(name);
    window.Text2->setText(amount);
  }
};

// The button needs both a concept that is more than spaces and an amount above zero; the cases
// break one condition at a time before the last one meets both.
TEST_F(AutoDebitsWindow, AddingNeedsAConceptAndAnAmountAboveNothing) {
  auto* window = new FrmDebAuto;
  EXPECT_EQ(window->Text2->text(), "0.00");
  EXPECT_FALSE(window->Command1->isEnabled());
  type(*window, "   ", "10");
  EXPECT_FALSE(window->Command1->isEnabled());
  type(*window, "LUZ", "0");
  EXPECT_FALSE(window->Command1->isEnabled());
  type(*window, "LUZ", "-5");
  EXPECT_FALSE(window->Command1->isEnabled());
  type(*window, "LUZ", "5.5");
  EXPECT_TRUE(window->Command1->isEnabled());
}

TEST_F(AutoDebitsWindow, AgregarStoresTheDebitAndLearnsItsConceptOnce) {
  auto* window = new FrmDebAuto;
  window->DTPicker1->setDate(today().addDays(5));
  // Both boxes are emptied after an addition, so they are filled again on each pass; the date is
  // set once, before the loop.
  for (int i = 0; i < 2; ++i) {
    type(*window, "TELEFONO  ", "5.5");
    window->Command1_Click();
  }
  // A heading row plus two debits makes three rows, and 5.50 twice makes the total of 11.00.
  EXPECT_EQ(window->Grd->Rows(), 3);
  EXPECT_EQ(window->Grd->TextMatrix(1, 2), "     5.50");
  EXPECT_EQ(window->Grd->TextMatrix(1, 1), MODULE1::DateTextShort(today().addDays(5)));
  EXPECT_EQ(window->Text1[1]->text(), "11.00");
  EXPECT_EQ(window->ComboAuto1->text(), "");
  EXPECT_EQ(window->Text2->text(), "0.00");
  // The concept is saved without its trailing spaces, and the second addition finds it already
  // there, so the file holds a single line.
  EXPECT_EQ(TestEnvironment::readDataFile(QString::fromUtf8("Débito Automático.dbe")), "TELEFONO\r\n");
  EXPECT_EQ(AutoDebits::Pending()[0].Vencimiento, today().addDays(5));
}

// The message has to be announced before the click that raises it. After the refusal the amount
// stays in its box, where it can be corrected.
TEST_F(AutoDebitsWindow, AnAmountTooWideIsToldAndNotStored) {
  auto* window = new FrmDebAuto;
  type(*window, "ALQUILER", "1000000.25");
  prompts().expectMsgBox("demasiado grande");
  window->Command1_Click();
  EXPECT_TRUE(AutoDebits::Pending().isEmpty());
  EXPECT_EQ(window->Text2->text(), "1000000.25");
}

// The three debits share date and amount, so only the row tells them apart. Row 0 is the heading,
// which makes row 2 the debit B; afterwards the heading and two debits remain.
TEST_F(AutoDebitsWindow, CtrlDeleteDropsThePendingDebitOfTheCurrentRow) {
  for (const char* name : {"A", "B", "C"}) ASSERT_TRUE(AutoDebits::Add(name, today().addDays(9), 1));
  auto* window = new FrmDebAuto;
  window->show();
  window->Grd->SetCurrentRow(2, 0);
  window->Grd->setFocus();
  int16_t code = KeyCodes::vbKeyDelete;
  window->Form_KeyDown(code, KeyCodes::kCtrlMask);
  EXPECT_EQ(concepts(AutoDebits::Pending()), (QStringList{"A", "C"}));
  EXPECT_EQ(window->Grd->Rows(), 3);
}

// Closing is what stores the balance. Text that is not a number brings a message and leaves the
// stored 1500.5 untouched, while the window still closes.
TEST_F(AutoDebitsWindow, TheBalanceTypedIsStoredOnCloseAndOneThatIsNoNumberKept) {
  AutoDebits::SetBalance(80);
  auto* window = new FrmDebAuto;
  EXPECT_EQ(window->Text1[0]->text(), "80.00");
  window->Text1[0]->setText("1500.5");
  window->close();
  EXPECT_EQ(AutoDebits::Balance(), 1500.5);
  auto* again = new FrmDebAuto;
  again->Text1[0]->setText("mil");
  prompts().expectMsgBox("no es un número");
  again->close();
  EXPECT_EQ(AutoDebits::Balance(), 1500.5);
}

TEST_F(AutoDebitsWindow, TheMenuAndTheIconOpenItAndADebitDueTodayIsBookedOnClose) {
  AutoDebits::SetBalance(100);
  int opened = 0;
  // The handler acts as the user while the form is open as a modal window, and has to close it.
  // The first opening adds a debit with the picker's date untouched; the second just closes.
  Modal::SetHandler("FrmDebAuto", [&](QWidget& form) {
    auto& window = static_cast<FrmDebAuto&>(form);
    ++opened;
    if (opened == 1) {
      type(window, "AGUA", "40");
      window.Command1_Click();
    }
    window.close();
  });
  main.mnuVer[20]->trigger();
  EXPECT_EQ(opened, 1);
  // The debit of 40 was added with the window open and is booked by the time the menu action
  // returns: 100 - 40 = 60.
  EXPECT_EQ(AutoDebits::Debited().size(), 1);
  EXPECT_EQ(AutoDebits::Balance(), 60);
  // Added after the first closing, so the icon can light only through a new check around the
  // second opening: 60 coming reaches the balance of 60.
  ASSERT_TRUE(AutoDebits::Add("GAS", today().addDays(1), 60));
  main.IconDebito_Click();
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(iconShown());
}

}  // namespace
