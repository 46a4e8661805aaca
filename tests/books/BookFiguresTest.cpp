// Today's figures typed into the books' amount boxes with the keyboard: each is kept whole in
// its fixed-width column and reads back as itself, or is refused by the field's name with
// nothing written; never another figure.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "BooksFixture.h"
#include "books/AutoDebits.h"
#include "books/BookAmounts.h"
#include "books/FixedExpenses.h"
#include "books/FrmDebAuto.h"
#include "books/FrmPagos.h"
#include "books/FrmProv.h"
#include "books/SupplierFile.h"
#include "controls/ComboAuto.h"
#include "core/DateText.h"
#include "platform/Clock.h"
#include "support/Keyboard.h"

namespace {

// One figure as typed and the exact text expected in three columns, eight characters wide for the
// expense and nine for the other two. Zero decimals go when they do not fit: 125000.00 takes nine
// characters, so the expense holds 125000 padded to eight while the others keep the cents.
// 1250000.55 needs ten and its cents count, so all three refuse it; 123456789 fits nine but not
// eight.
struct FigureCase {
  const char* typed;
  const char* expense;   // Pagos.mdb's Importe; empty: refused
  const char* debit;     // a pending debit's Importe; empty: refused
  const char* supplier;  // the amount of the history's new line; empty: refused
};

// A debit is above nothing: the assistant's button stays off for -125000, nothing to refuse.
const QList<FigureCase> kFigures = {
    {"12500", "12500.00", " 12500.00", " 12500.00"},
    {"125000,00", "  125000", "125000.00", "125000.00"},
    {"1250000", " 1250000", "  1250000", "  1250000"},
    {"-125000", " -125000", nullptr, "  -125000"},
    {"12500000", "12500000", " 12500000", " 12500000"},
    {"99999,99", "99999.99", " 99999.99", " 99999.99"},
    {"1250000,55", "", "", ""},
    {"123456789", "", "123456789", "123456789"},
};

class BookFigures : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    load();
  }
  // Typing adds to what the box already holds, so callers select the old text first where a box
  // does not start empty. Return then leaves the box as a user would, which is when the figure is
  // taken or refused.
  static void typeAndEnter(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Compares values and not texts, since padding and dropped zero decimals may differ. The decimal
  // comma some cases are typed with becomes a point before ValueOf reads it.
  static void expectSameFigure(const QString& stored, const char* typed) {
    EXPECT_EQ(BookAmounts::ValueOf(stored), BookAmounts::ValueOf(QString::fromLatin1(typed).replace(u',', u'.')));
  }
};

TEST_F(BookFigures, AFixedExpenseTypedIsStoredWholeOrRefusedByName) {
  for (const FigureCase& c : kFigures) {
    SCOPED_TRACE(c.typed);
    // Payments pile up from one case to the next, so each case is judged against the count just
    // before it.
    const qsizetype before = FixedExpenses::All().size();
    auto* entry = new FrmPagos;
    entry->show();
    ASSERT_TRUE(WaitForKeyboard(entry));
    typeAndEnter(entry->Txt[0], "alquiler");
    const QString expected = QString::fromLatin1(c.expense);
    // Announced before the figure is entered, because the Enter in the amount box is what raises
    // the message.
    if (expected.isEmpty()) prompts().expectMsgBox("El importe no cabe en la columna de 8 caracteres");
    typeAndEnter(entry->Txt[1], c.typed);
    if (expected.isEmpty()) {
      EXPECT_EQ(entry->Txt[1]->text(), c.typed) << "the box keeps what was typed, whole";
      entry->close();
      EXPECT_EQ(FixedExpenses::All().size(), before);
      continue;
    }
    // Enter in this third box completes the entry and stores the payment; a refused figure never
    // gets this far.
    typeAndEnter(entry->Txt[2], "ab");
    const QList<FixedExpenses::Payment> payments = FixedExpenses::All();
    ASSERT_EQ(payments.size(), before + 1);
    EXPECT_EQ(payments.last().Importe, expected);
    expectSameFigure(payments.last().Importe, c.typed);
  }
}

TEST_F(BookFigures, AnAutomaticDebitTypedIsStoredWholeOrRefusedByName) {
  auto* window = new FrmDebAuto;
  window->show();
  ASSERT_TRUE(WaitForKeyboard(window));
  for (const FigureCase& c : kFigures) {
    // A null debit means the case does not apply, unlike an empty one, which means refused. It has
    // to be skipped here, since fromLatin1 turns null into an empty string and the two would look
    // alike below.
    if (!c.debit) continue;
    SCOPED_TRACE(c.typed);
    const qsizetype before = AutoDebits::Pending().size();
    // One window serves all the cases, so the concept is set anew for each: an addition that
    // succeeds empties it.
    window->ComboAuto1->setText("ALQUILER");
    window->Text2->setFocus();
    // The box may hold 0.00 or the figure last refused; selecting it lets the typing replace it.
    window->Text2->selectAll();
    QTest::keyClicks(window->Text2, c.typed);
    const QString expected = QString::fromLatin1(c.debit);
    if (expected.isEmpty()) prompts().expectMsgBox("El importe es demasiado grande para registrarlo.");
    QTest::mouseClick(window->Command1, Qt::LeftButton);
    const QList<AutoDebits::Debit> pending = AutoDebits::Pending();
    if (expected.isEmpty()) {
      EXPECT_EQ(pending.size(), before);
      continue;
    }
    ASSERT_EQ(pending.size(), before + 1);
    EXPECT_EQ(pending.last().Importe, expected);
    expectSameFigure(pending.last().Importe, c.typed);
  }
  window->close();
}

// An accepted figure becomes the balance and puts a line at the top of the history; a refused one
// must leave both as they were. The expected history and balance are therefore carried from case
// to case, starting from no lines and 75.
TEST_F(BookFigures, ASupplierBalanceTypedIsStoredWholeOrRefusedByName) {
  SupplierFile::Supplier arcor;
  arcor.Empresa = "Arcor";
  arcor.Saldo = 75;
  arcor.DiaEntrega.fill(true);  // listed on today's tab, whichever day it is
  SupplierFile::Insert(arcor, 0);
  auto* window = new FrmProv;
  window->show();
  window->Form_Activate();
  ASSERT_TRUE(WaitForKeyboard(window));
  QString history;
  double balance = 75;
  for (const FigureCase& c : kFigures) {
    SCOPED_TRACE(c.typed);
    const QString expected = QString::fromLatin1(c.supplier);
    if (expected.isEmpty())
      prompts().expectMsgBox("El Saldo " + QString::fromLatin1(c.typed).replace(u',', u'.') + " es demasiado grande");
    window->MaskEdBox1->setFocus();
    window->MaskEdBox1->selectAll();
    typeAndEnter(window->MaskEdBox1, c.typed);  // Enter goes on to the list: the balance is taken
    if (!expected.isEmpty()) {
      // The newest line goes first: a date of 11 characters, the amount in 9 and the line end in
      // 2, which makes the 22 checked below.
      history = MODULE1::DateText(Clock::Today()) + expected + "\r\n" + history;
      balance = BookAmounts::ValueOf(expected).toDouble();
    }
    window->Command1_Click(2);  // "&Cerrar" writes the supplier
    // Read back from the store and not from the window; the one supplier inserted is expected
    // under number 1.
    const SupplierFile::Supplier stored = *SupplierFile::Find(1);
    EXPECT_EQ(stored.Saldo, balance);
    EXPECT_EQ(stored.Historial, history);
    EXPECT_EQ(stored.Historial.size() % SupplierFile::kHistoryLine, 0) << "lines of 22 characters";
    // A fresh window for the next case, so that it starts from what was stored. The one opened
    // after the last case is closed below the loop.
    window = new FrmProv;
    window->show();
    window->Form_Activate();
    ASSERT_TRUE(WaitForKeyboard(window));
  }
  window->close();
}

}  // namespace
