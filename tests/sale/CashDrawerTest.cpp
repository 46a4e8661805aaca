// The cash drawer: its counters of notes and vouchers, the day's cash movements recorded
// into Diario.dbe and the activity log, and the drawer's balance.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "core/TypedNumber.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/CashDrawer.h"
#include "sale/frmCaja.h"
#include "support/SaleClose.h"
#include "support/TestEnvironment.h"

namespace {

// Tests the cash drawer at two levels. The rule tests call CashDrawer directly with a DiarioRecord
// or a stored setting and check the returned text. The window tests drive frmCaja by keys and
// clicks over a loaded sale, then read back the settings, the bytes of the day's record and the
// activity table. In the window a movement takes two steps: Return in List1 picks its kind and
// opens Text1, and Return in Text1 records the amount.
void pressOn(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent event(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(target, &event);
}

// Expected and actual amounts are compared as fixed-point Currency, which avoids the rounding
// differences of doubles.
Vb::Currency money(double amount) { return Vb::Currency::fromDouble(amount); }

class CashDrawerRules : public VendalTest {
 protected:
  // The format is shared state in M1, and these tests load no sale window, so they set the two
  // decimals their expected texts rely on.
  void SetUp() override { M1.MoneyFormat = "0.00"; }
};

TEST_F(CashDrawerRules, EachMovementRaisesItsFieldAndLogsTheAmountInNineColumns) {
  struct Case {
    CashDrawer::Movement movement;
    double amount;
    QString log;
  };
  // The amount is padded on the left to nine characters: 12.50 gets four blanks and -50.00 three,
  // while 1234567.89 already has ten.
  const Case cases[] = {
      {CashDrawer::Movement::PagoProveedores, 12.5, "Pago a Proveedores: $    12.50"},
      {CashDrawer::Movement::RetiroEfectivo, 30, "Efectivo Retirado:  $    30.00"},
      {CashDrawer::Movement::IngresoEfectivo, -50, "Efectivo Ingresado: $   -50.00"},
      // An amount wider than its field is logged whole.
      {CashDrawer::Movement::RetiroEfectivo, 1234567.89, "Efectivo Retirado:  $1234567.89"},
  };
  for (const Case& c : cases) {
    DiarioRecord day;
    // Three different starting values, so that a movement added to the wrong field cannot pass
    // unnoticed.
    day.PagoProveedores = money(1);
    day.RetiroEfectivo = money(2);
    day.IngresoEfectivo = money(3);
    EXPECT_EQ(CashDrawer::Record(day, c.movement, money(c.amount)), c.log);
    // The order must follow the values of CashDrawer::Movement, because the enum value is used as
    // the index below.
    const Vb::Currency fields[] = {day.PagoProveedores, day.RetiroEfectivo, day.IngresoEfectivo};
    for (int i = 0; i < 3; ++i) {
      const double before = i + 1;
      // For RetiroEfectivo with 30, field 1 must become 2 + 30 = 32 while the others keep 1 and 3.
      const double expected = i == static_cast<int>(c.movement) ? before + c.amount : before;
      EXPECT_EQ(fields[i], money(expected)) << c.log.toStdString() << " field " << i;
    }
  }
}

TEST_F(CashDrawerRules, TheBalanceIsTheCashSalesWithTheDaysMovements) {
  DiarioRecord day;
  EXPECT_EQ(CashDrawer::BalanceText(day), "Saldo actual: 0.00");
  day.GranTotal = money(100);
  day.CuentaCorrienteVenta = money(10);
  day.CuentaCorrienteRecibido = money(20);
  day.IngresoEfectivo = money(5);
  day.RetiroEfectivo = money(30);
  day.PagoProveedores = money(15);
  // 100 - 10 sold on account + 20 received on account + 5 paid in - 30 withdrawn - 15 to suppliers
  // = 70.
  EXPECT_EQ(CashDrawer::BalanceText(day), "Saldo actual: 70.00");
}

TEST_F(CashDrawerRules, TheLastEmptyingShowsTheTimeOfBillDate) {
  // A plain number is read as a date serial whose fraction is the part of the day: .75 of 24 hours
  // is 18:00. Text that is no date counts as midnight.
  const std::pair<QString, QString> cases[] = {
      {"", "00:00"},  // never emptied: the default date 1 has no time
      {"0:00", "00:00"},
      {"13/12/2026 09:05:41", "09:05"},
      {"45000.75", "18:00"},
      {"sin fecha", "00:00"},
  };
  for (const auto& [stored, shown] : cases) {
    // The empty case saves nothing and has to come first, since each later case leaves its value
    // in the setting.
    if (!stored.isEmpty()) MODULE1::SaveSett("BillDate", stored);
    EXPECT_EQ(CashDrawer::LastEmptiedTime(), shown) << stored.toStdString();
  }
  CashDrawer::Empty(QDateTime(QDate(2026, 12, 13), QTime(7, 45, 12)));
  // The setting keeps the full date with seconds; only the displayed time is cut to hours and
  // minutes.
  EXPECT_EQ(MODULE1::GetSett("BillDate", ""), "13/12/2026 07:45:12");
  EXPECT_EQ(CashDrawer::LastEmptiedTime(), "07:45");
}

// window points at the drawer opened last, so open() has to come before record(), and a test that
// opens again reads the new window's controls.
class CashDrawerWindow : public SaleCloseTest {
 protected:
  frmCaja& open() {
    window = new frmCaja(&main);
    return *window;
  }
  // The row number in List1 is the movement. A refused amount leaves Text1 enabled, so a
  // correction needs only the second half of these steps.
  void record(int movement, const QString& amount) {
    window->List1->setCurrentRow(movement);
    window->List1->setFocus();
    pressOn(window->List1, Qt::Key_Return);
    window->Text1->setText(amount);
    pressOn(window->Text1, Qt::Key_Return);
  }
  // Restricted to the type the drawer's movements are logged under, in order of insertion, so
  // other activities of the loaded sale do not count.
  QList<QSqlRecord> activities() {
    return rows("Actividades.mdb", "SELECT Actividad, Tipo FROM Main WHERE Tipo = 4 ORDER BY rowid");
  }
  frmCaja* window = nullptr;
};

TEST_F(CashDrawerWindow, AWithdrawalIsWrittenToTheDaysTotalsAndForcedIntoTheActivityLog) {
  loadFiscal();
  // With logging switched off, the row found below shows that a withdrawal is logged regardless.
  M1.LogActivities = false;
  // The file may still be shorter than a full record; padding with zeros lets the offsets below be
  // read and both sides be compared at equal length.
  const QByteArray before = diarioBytes().leftJustified(DiarioRecord::kLength, '\0');
  open();
  EXPECT_EQ(window->windowTitle(), "   Caja de dinero");
  EXPECT_FALSE(window->Text1->isEnabled());
  window->List1->setCurrentRow(1);
  window->List1->setFocus();
  pressOn(window->List1, Qt::Key_Return);
  // Once a movement is chosen, the list and the frame are locked until the amount is dealt with.
  EXPECT_FALSE(window->List1->isEnabled());
  EXPECT_FALSE(window->Frame1->isEnabled());
  EXPECT_TRUE(window->Text1->isEnabled());
  window->Text1->setText("30");
  pressOn(window->Text1, Qt::Key_Return);

  const QByteArray after = diarioBytes();
  ASSERT_EQ(after.size(), DiarioRecord::kLength);
  // Currency is stored as the amount times 10000 in eight bytes, so 30.00 raises the field at 1880
  // by 300000.
  EXPECT_EQ(RecordBuffer(after).Currency(1880) - RecordBuffer(before).Currency(1880), 300000);
  // Nothing else of the record changes.
  EXPECT_EQ(after.left(1880), before.left(1880));
  // 1888 is the first byte after the field, 1880 + 8.
  EXPECT_EQ(after.mid(1888), before.mid(1888));
  const auto logged = activities();
  ASSERT_EQ(logged.size(), 1);
  EXPECT_TRUE(logged[0].value(0).toString().endsWith("Efectivo Retirado:  $    30.00"));
  EXPECT_EQ(logged[0].value(1).toInt(), 4);
  EXPECT_FALSE(window->isVisible());
}

// A typed amount that is no number is refused and left to correct, never cut to its
// leading digits; a decimal comma is read.
TEST_F(CashDrawerWindow, AnAmountThatIsNoNumberIsRefusedAndADecimalCommaIsRead) {
  loadFiscal();
  open();
  // The expected message is queued first, because the box opens while the key press is being
  // handled.
  prompts().expectMsgBox(TypedNumber::RefusalText("abc"));
  record(0, "abc");
  EXPECT_TRUE(window->Text1->isEnabled());
  window->Text1->setText("12xyz");
  prompts().expectMsgBox(TypedNumber::RefusalText("12xyz"));
  pressOn(window->Text1, Qt::Key_Return);
  // Two refusals must have left both the day's total and the log untouched.
  EXPECT_EQ(diario().PagoProveedores, Vb::Currency());
  EXPECT_TRUE(activities().isEmpty());
  window->Text1->setText("12,50");
  pressOn(window->Text1, Qt::Key_Return);
  EXPECT_EQ(diario().PagoProveedores, Vb::Currency::fromDouble(12.5));
  // value(0) yields an empty record when nothing was logged, so the check fails instead of reading
  // past the list.
  EXPECT_TRUE(activities().value(0).value(0).toString().endsWith("Pago a Proveedores: $    12.50"));
}

TEST_F(CashDrawerWindow, TheBalanceComesFromTheDaysTotals) {
  loadFiscal();
  // The totals are set after loading and before opening, since the window's balance is checked as
  // it stands on opening.
  M1.DiarioRec.GranTotal = money(100);
  M1.DiarioRec.CuentaCorrienteVenta = money(10);
  M1.DiarioRec.CuentaCorrienteRecibido = money(20);
  M1.DiarioRec.IngresoEfectivo = money(5);
  M1.DiarioRec.RetiroEfectivo = money(30);
  M1.DiarioRec.PagoProveedores = money(15);
  open();
  EXPECT_EQ(window->LblSaldo->text(), "Saldo actual: 70.00");
}

TEST_F(CashDrawerWindow, EmptyingSetsTheCountersToZeroAndEscapeStillSavesThem) {
  MODULE1::SaveSett("Bill0", "7");
  // Above the limit of 100 on purpose: the up arrow must leave it at 120 rather than pull it down.
  MODULE1::SaveSett("Bill1", "120");
  // Bill2 is left unsaved, so a missing counter and one that is no number are both covered.
  MODULE1::SaveSett("Bill3", "x");
  loadFiscal();
  open();
  EXPECT_EQ(window->LblBill[0]->text(), "7");
  EXPECT_EQ(window->LblBill[2]->text(), "0");
  EXPECT_EQ(window->LblVaciado->text(), "Última puesta a cero: 00:00");
  // The arrows raise no counter past 100 and read a counter that is no number as 0.
  window->UpBill[1]->click();
  window->DownBill[0]->click();
  window->UpBill[3]->click();
  EXPECT_EQ(window->LblBill[1]->text(), "120");
  EXPECT_EQ(window->LblBill[0]->text(), "6");
  EXPECT_EQ(window->LblBill[3]->text(), "1");
  pressOn(window->List1, Qt::Key_Escape);
  EXPECT_EQ(MODULE1::GetSett("Bill0", ""), "6");
  EXPECT_EQ(MODULE1::GetSett("Bill3", ""), "1");

  // A fixed clock makes the time of the emptying predictable.
  Clock::Fix(QDateTime(QDate(2026, 12, 13), QTime(11, 42, 5)));
  open();
  window->CmdVaciar->click();
  EXPECT_EQ(window->LblVaciado->text(), "Ultima puesta a cero: 11:42");
  for (int i = 0; i < frmCaja::kCounters; ++i) {
    EXPECT_EQ(window->LblBill[i]->text(), "0");
    // Read before Escape is sent: emptying stores the zeros at once.
    EXPECT_EQ(MODULE1::GetSett("Bill" + QString::number(i), ""), "0");
  }
  EXPECT_EQ(MODULE1::GetSett("BillDate", ""), "13/12/2026 11:42:05");
  pressOn(window->List1, Qt::Key_Escape);
  // Handling the counters is no cash movement, so nothing reaches the log.
  EXPECT_TRUE(activities().isEmpty());
  open();
  EXPECT_EQ(window->LblVaciado->text(), "Última puesta a cero: 11:42");
}

TEST_F(CashDrawerWindow, TheTotalLabelAndTheViewMenuOpenTheDrawer) {
  loadFiscal();
  int shown = 0;
  // The handler stands in for the user and leaves each drawer by Escape, so the call that opened
  // it can return.
  Modal::SetHandler("frmCaja", [&shown](QWidget& form) {
    ++shown;
    pressOn(static_cast<frmCaja&>(form).List1, Qt::Key_Escape);
  });
  const QPoint centre = main.LblTotal->rect().center();
  // A full click needs both the press and the release; the pair must open the drawer once.
  QMouseEvent press(QEvent::MouseButtonPress, centre, main.LblTotal->mapToGlobal(centre), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, centre, main.LblTotal->mapToGlobal(centre), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(main.LblTotal, &press);
  QCoreApplication::sendEvent(main.LblTotal, &release);
  EXPECT_EQ(shown, 1);
  main.mnuVer[16]->trigger();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(main.mnuVer[16]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

}  // namespace
