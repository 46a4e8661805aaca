/*
 * Checks the fixed-expense payments from the entry form down to the stored records and back up to
 * the list form. The entry tests fill a box and hand its key to the form's handler, then compare
 * what FixedExpenses::All returns with what was typed. The list tests start from four seeded
 * payments and compare the grid with the stored order, so a change made to one and not the other
 * shows up. A prompt has to be announced before the key that raises it, and the forms' outcome is
 * passed through the shared M1.DialogResult.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "BooksFixture.h"
#include "books/FixedExpenses.h"
#include "books/FrmPagos.h"
#include "books/FrmPagos2.h"
#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "support/Keyboard.h"

namespace {

class FixedExpensesTest : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    load();
  }
  // Types `text` into box `index` and presses `key` there.
  static void type(FrmPagos& entry, int index, const QString& text, int16_t key = KeyCodes::vbKeyReturn) {
    entry.Txt[index]->setText(text);
    entry.Txt_KeyDown(index, key);
  }
  // The details in stored order, which is the reference the grid is compared with.
  static QStringList details() {
    QStringList texts;
    for (const FixedExpenses::Payment& payment : FixedExpenses::All()) texts << payment.Detalle;
    return texts;
  }
  // Row 0 holds no payment, so the payments are read from row 1 down to the last row.
  static QStringList column(const FrmPagos2& list, int col) {
    QStringList texts;
    for (int row = 1; row < list.MSFlexGrid1->Rows(); ++row) texts << list.MSFlexGrid1->TextMatrix(row, col);
    return texts;
  }
  static void key(FrmPagos2& list, int16_t code, int16_t shift = 0) { list.MSFlexGrid1_KeyDown(code, shift); }
};

// Enter does a different job in each box: it capitalises the detail, formats the amount to two
// decimals, and in the last box stores the payment and ends the form.
TEST_F(FixedExpensesTest, APaymentIsStoredAsTypedInTheBooksForms) {
  M1.SalesPointNo = 2;
  auto* entry = new FrmPagos;
  type(*entry, 0, "agua");
  EXPECT_EQ(entry->Txt[0]->text(), "Agua");
  type(*entry, 1, "250.5");
  EXPECT_EQ(entry->Txt[1]->text(), "250.50");
  type(*entry, 2, "cd");
  EXPECT_EQ(M1.DialogResult, -1);
  const QList<FixedExpenses::Payment> payments = FixedExpenses::All();
  ASSERT_EQ(payments.size(), 1);
  EXPECT_EQ(payments[0].Detalle, "Agua");
  // The stored amount is right-aligned in eight characters: "250.50" has six, so two blanks go in
  // front.
  EXPECT_EQ(payments[0].Importe, "  250.50");
  EXPECT_EQ(payments[0].Cj, "CD");
  EXPECT_EQ(payments[0].PV, "C2");
  EXPECT_EQ(payments[0].Fecha, MODULE1::DateTextShort(Clock::Today()));
  EXPECT_EQ(payments[0].Fecha.size(), 9);
}

// The amount's box takes every key typed: "12345,678" is 12345.68 in the book, not the
// 12345.67 of its first eight characters.
TEST_F(FixedExpensesTest, TheAmountIsTakenAsTypedKeyByKey) {
  M1.MoneyFormat = "0.00";
  auto* entry = new FrmPagos;
  type(*entry, 0, "luz");
  // keyClicks adds to what the box already holds, so the box is emptied first.
  entry->Txt[1]->clear();
  QTest::keyClicks(entry->Txt[1], "12345,678");
  EXPECT_EQ(entry->Txt[1]->text(), "12345,678");
  int16_t enter = KeyCodes::vbKeyReturn;
  entry->Txt_KeyDown(1, enter);
  type(*entry, 2, "cd");
  const QList<FixedExpenses::Payment> payments = FixedExpenses::All();
  ASSERT_EQ(payments.size(), 1);
  // 12345,678 is read with the comma as decimal sign and rounded to 12345.68, which fills the
  // eight characters exactly.
  EXPECT_EQ(payments[0].Importe, "12345.68");
}

TEST_F(FixedExpensesTest, AnEmptyDetailAsksForTheListAndEscLeavesWithoutStoring) {
  auto* blank = new FrmPagos;
  // A detail of blanks counts as empty: the result is 0, the value that leads to the list.
  type(*blank, 0, "  ");
  EXPECT_EQ(M1.DialogResult, 0);
  auto* left = new FrmPagos;
  type(*left, 0, "luz");
  type(*left, 1, "10", KeyCodes::vbKeyEscape);
  // Esc leaves the same -1 as a stored payment does, so the result does not tell whether anything
  // was stored; the empty book does.
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_TRUE(FixedExpenses::All().isEmpty());
}

// The steps for a width of eight: 1234.00 has seven characters and gets one blank; 125000.00 has
// nine, so its zero decimals go and "125000" gets two blanks; 125000.50 loses one zero and fits as
// 125000.5. With 1250000.5 even the shortened form has nine characters, so Add returns no payment.
TEST_F(FixedExpensesTest, AmountsFillTheirEightCharactersWhole) {
  M1.MoneyFormat = "0.00";
  EXPECT_EQ(FixedExpenses::Add("a", Clock::Today(), 1234, "")->Importe, " 1234.00");
  EXPECT_EQ(FixedExpenses::Add("b", Clock::Today(), 99999.99, "")->Importe, "99999.99");
  EXPECT_EQ(FixedExpenses::Add("c", Clock::Today(), 125000, "")->Importe, "  125000") << "without its zero decimals";
  EXPECT_EQ(FixedExpenses::Add("e", Clock::Today(), 125000.5, "")->Importe, "125000.5");
  EXPECT_FALSE(FixedExpenses::Add("f", Clock::Today(), 1250000.5, "")) << "1250000.50 is no other figure";
  M1.MoneyFormat = "0.";
  EXPECT_EQ(FixedExpenses::Add("d", Clock::Today(), 1234, "")->Importe, "   1234.");
  // The refused "f" left nothing behind, and "D" comes last because the order is that of storing.
  EXPECT_EQ(details(), (QStringList{"A", "B", "C", "E", "D"}));
}

TEST_F(FixedExpensesTest, AnAmountTooWideIsRefusedWithAMessage) {
  auto* entry = new FrmPagos;
  entry->show();
  type(*entry, 0, "alquiler");
  entry->Txt[1]->setFocus();
  prompts().expectMsgBox("no cabe");
  type(*entry, 1, "1500000.5");
  // The refused text stays in its box with the focus on it, so it can be corrected in place.
  EXPECT_EQ(entry->Txt[1]->text(), "1500000.5");
  EXPECT_EQ(entry->focusWidget(), entry->Txt[1]);
  // Enter in the last box checks the amount again: box 1 still holds the wide figure, so the
  // message returns and nothing is stored.
  prompts().expectMsgBox("no cabe");
  type(*entry, 2, "cd");
  EXPECT_TRUE(FixedExpenses::All().isEmpty());
  entry->close();
}

TEST_F(FixedExpensesTest, TheMenuOpensTheEntryAndAfterAnEmptyDetailTheList) {
  M1.AccessRoles.fill("Libre");
  QStringList shown;
  // Both handlers run inside trigger(). The first one captures this variable by reference, so
  // clearing it between two triggers changes what gets typed.
  QString detail = "gas";
  Modal::SetHandler("FrmPagos", [&](QWidget& form) {
    shown << "FrmPagos";
    auto& entry = static_cast<FrmPagos&>(form);
    type(entry, 0, detail);
    if (!detail.isEmpty()) {
      type(entry, 1, "12");
      type(entry, 2, "ab");
    }
  });
  Modal::SetHandler("FrmPagos2", [&](QWidget& form) {
    shown << "FrmPagos2";
    form.close();
  });
  main.mnuVer[7]->trigger();
  // A completed payment ends there; the list follows only the entry left with an empty detail.
  EXPECT_EQ(shown, QStringList{"FrmPagos"});
  detail.clear();
  main.mnuVer[7]->trigger();
  EXPECT_EQ(shown, (QStringList{"FrmPagos", "FrmPagos", "FrmPagos2"}));
  EXPECT_EQ(details(), QStringList{"Gas"});

  // With this role in place of "Libre" the menu goes through FrmCode first. The handler refuses
  // access, so neither window is added to the three already shown.
  M1.AccessRoles[13] = "Encargado";
  Modal::SetHandler("FrmCode", [](QWidget& form) {
    M1.AccessGranted = QStringLiteral("No");
    form.close();
  });
  main.mnuVer[7]->trigger();
  EXPECT_EQ(shown.size(), 3);
}

class PaymentList : public FixedExpensesTest {
 protected:
  void SetUp() override {
    FixedExpensesTest::SetUp();
    // Stored, alphabetical and amount order all differ here, so each sort gives a distinct result.
    // "luz" occurs in rows 1 and 4, which the search test needs.
    const QList<std::pair<const char*, double>> payments = {
        {"luz", 80}, {"agua", 9.5}, {"alquiler", 1200}, {"pago luz vieja", 15}};
    for (const auto& [detail, amount] : payments) ASSERT_TRUE(FixedExpenses::Add(detail, Clock::Today(), amount, "x"));
  }
};

TEST_F(PaymentList, OpensOnTheNewestAndSortsOnlyTheGrid) {
  auto* list = new FrmPagos2;
  EXPECT_EQ(list->Row(), 4);
  EXPECT_TRUE(list->MSFlexGrid1->isColumnHidden(5));
  list->MnuSort_Click(2);
  // Ascending amounts: 9.5, 15, 80, 1200. Index 1 then sorts by detail and index 0 returns to the
  // stored order.
  EXPECT_EQ(column(*list, 1), (QStringList{"Agua", "Pago luz vieja", "Luz", "Alquiler"}));
  list->MnuSort_Click(1);
  EXPECT_EQ(column(*list, 1), (QStringList{"Agua", "Alquiler", "Luz", "Pago luz vieja"}));
  list->MnuSort_Click(0);
  EXPECT_EQ(column(*list, 1), (QStringList{"Luz", "Agua", "Alquiler", "Pago luz vieja"}));
  EXPECT_EQ(details(), (QStringList{"Luz", "Agua", "Alquiler", "Pago luz vieja"}));
}

TEST_F(PaymentList, TheSearchGoesDownFromTheCurrentRowAndRoundAgain) {
  auto* list = new FrmPagos2;
  list->MSFlexGrid1->SetCurrentRow(2, 0);
  prompts().expectInputBox("Introduzca el texto a buscar", "LUZ");
  key(*list, 'B');
  // From row 2 the search looks at row 3, then finds "luz" inside "Pago luz vieja" in row 4: case
  // is ignored and the match may lie anywhere in the text.
  EXPECT_EQ(list->Row(), 4);
  // vbKeyF1 + 2 is F3, which repeats the last search without asking; from row 4 it goes round to
  // row 1.
  key(*list, KeyCodes::vbKeyF1 + 2);
  EXPECT_EQ(list->Row(), 1);
  key(*list, KeyCodes::vbKeyF1 + 2);
  EXPECT_EQ(list->Row(), 4);
  prompts().expectInputBox("Introduzca el texto a buscar", "alq");
  key(*list, 'B', 1);
  EXPECT_EQ(list->Row(), 3);
  key(*list, KeyCodes::vbKeyF1 + 2);  // found only there: found again after a full pass
  EXPECT_EQ(list->Row(), 3);
  prompts().expectInputBox("Introduzca el texto a buscar", "yerba");
  list->MnuSort_Click(6);
  // A text found nowhere leaves the current row alone.
  EXPECT_EQ(list->Row(), 3);
  prompts().expectInputBox("Introduzca el texto a buscar", "");
  key(*list, 'B');
  // An empty answer does not replace the remembered text.
  EXPECT_EQ(list->SearchText, "yerba");
}

TEST_F(PaymentList, CtrlDeleteDeletesThePaymentOfAnyRowTheFirstIncluded) {
  auto* list = new FrmPagos2;
  list->MSFlexGrid1->SetCurrentRow(1, 0);
  key(*list, KeyCodes::vbKeyDelete, KeyCodes::kCtrlMask);
  EXPECT_EQ(details(), (QStringList{"Agua", "Alquiler", "Pago luz vieja"}));
  // The rows closed up after the first deletion, so row 2 is now "Alquiler".
  list->MSFlexGrid1->SetCurrentRow(2, 0);
  key(*list, KeyCodes::vbKeyDelete, KeyCodes::kCtrlMask);
  EXPECT_EQ(details(), (QStringList{"Agua", "Pago luz vieja"}));
  EXPECT_EQ(column(*list, 1), details());
  key(*list, KeyCodes::vbKeyDelete);  // without Ctrl: nothing
  EXPECT_EQ(details().size(), 2);
}

TEST_F(PaymentList, TheMenuKeyAndShiftF10OpenTheGridsMenu) {
  auto* list = new FrmPagos2;
  list->show();
  ASSERT_TRUE(WaitForKeyboard(list));
  // PressKey names no target window, so the grid must already hold the focus.
  ASSERT_EQ(QApplication::focusWidget(), list->MSFlexGrid1);
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    PressKey(key, modifiers);
    EXPECT_TRUE(list->mnuMain->isVisible()) << key;
    // Hidden again so that the second key has to open the menu itself.
    list->mnuMain->hide();
  }
}

}  // namespace
