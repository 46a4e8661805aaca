// The discount of the function menu: a percentage off the last department line or off the
// receipt's total, entered as a negative line on the discount departments.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <functional>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "platform/Modal.h"
#include "sale/FrmDesc.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"

namespace {

constexpr int kLastArticle = 0;
constexpr int kTotal = 1;

const QString kTooLarge = QString::fromUtf8(
    "ERROR: El importe ingresado es más alto que el permitido. La Cantidad no debe superar los 6 dígitos.");

class Discount : public SaleWindowTest {
 protected:
  // Chooses the discount in the function menu; `use` acts on the dialog as the cashier does.
  void open(const std::function<void(FrmDesc&)>& use) {
    Modal::SetHandler("FrmDesc", [this, use](QWidget& form) {
      ++opened;
      use(static_cast<FrmDesc&>(form));
    });
    main.MnuFunc[14]->trigger();
  }
  // Types `percentage` and presses the button.
  void discount(const QString& percentage, int button) {
    open([&](FrmDesc& dialog) {
      dialog.Combo1->setEditText(percentage);
      dialog.Command1[button]->click();
    });
  }
  void sellOn(const QString& amount, Qt::Key key) {
    keypad(amount);
    press(key);
  }
  QString total() const { return Vb::Format(main.Total, "0.00"); }
  static QString saved() { return MODULE1::GetSett("Descuento", "(none)"); }

  int opened = 0;
};

TEST_F(Discount, OnTheTotal) {
  struct Case {
    const char* typed;
    const char* line;
    const char* description;
    const char* total;
    const char* setting;
  };
  const Case cases[] = {
      {"10", "-1.23", "-DESCUENTO SBTL.:10%", "11.12", "10"},  // 1.235 is never rounded up
      {"15%", "-1.85", "-DESCUENTO SBTL.:15%", "10.50", "15"},
      {"12,5", "-1.54", "-DESCUENTO SBTL.:12.5%", "10.81", "12.5"},  // a comma is the decimal point
      {"12.5", "-1.54", "-DESCUENTO SBTL.:12.5%", "10.81", "12.5"},
      {"100", "-12.35", "-DESCUENTO SBTL.:100%", "0.00", "100"},
  };
  load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    main.Anular(-1);
    sellOn("1235", Qt::Key_F3);
    discount(c.typed, kTotal);
    ASSERT_EQ(main.Linea, 3);
    EXPECT_EQ(row(2), QStringList({"", "1", c.description, "", c.line, "0", "26", "10:20:30", "", " ", "", ""}));
    EXPECT_EQ(total(), c.total);
    EXPECT_EQ(saved(), c.setting);
    EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
  }
  EXPECT_EQ(opened, 5);
}

// 0.70 is kept exactly, so a tenth of it is 7 cents, and all of it leaves nothing.
TEST_F(Discount, OnTheLastArticleKeepsEveryCent) {
  load();
  sellOn("500", Qt::Key_F4);
  sellOn("70", Qt::Key_F3);
  discount("10", kLastArticle);
  EXPECT_EQ(row(3), QStringList({"", "1", "-DESCUENTO U.ART:10%", "", "-0.07", "0", "25", "10:20:30", "", " ", "", ""}));
  EXPECT_EQ(total(), "5.63");

  main.Anular(-1);
  sellOn("70", Qt::Key_F3);
  discount("100", kTotal);
  EXPECT_EQ(cell(2, 4), "-0.70");
  EXPECT_EQ(total(), "0.00");
}

TEST_F(Discount, WithoutDecimalsTheAmountIsWhole) {
  set("decimales", "0");
  load();
  sellOn("155", Qt::Key_F3);
  discount("10", kTotal);
  EXPECT_EQ(cell(2, 4), "-15.");
  EXPECT_DOUBLE_EQ(main.Total, 140);
}

TEST_F(Discount, APendingMultiplierIsDropped) {
  load();
  sellOn("1000", Qt::Key_F3);
  keypad("3*");
  discount("20", kTotal);
  EXPECT_EQ(row(2).mid(1, 5), QStringList({"1", "-DESCUENTO SBTL.:20%", "", "-2.00", "0"}));
  EXPECT_EQ(main.BufferMult, "1");
  EXPECT_EQ(total(), "8.00");
}

// Nothing to take the percentage of, or no percentage: the dialog closes with no line,
// the entry at rest and the percentage kept.
TEST_F(Discount, NothingToDiscountAddsNoLine) {
  struct Case {
    const char* typed;
    int button;
    const char* setting;
  };
  const Case cases[] = {
      {"10", kLastArticle, "10"},  // the multiplier key forgot the last amount
      {"0", kTotal, "0"},
      {"-5", kTotal, "-5"},
      {"0.01", kTotal, "0.01"},  // under one cent
  };
  load();
  sellOn("1000", Qt::Key_F3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    keypad("2*");
    keypad("55");
    discount(c.typed, c.button);
    EXPECT_EQ(main.Linea, 2);
    EXPECT_EQ(total(), "10.00");
    EXPECT_EQ(saved(), c.setting);
    EXPECT_EQ(M1.EntryBuffer, "");
    EXPECT_EQ(main.LblIntro->text(), "");
    EXPECT_EQ(main.BufferMult, "1");
  }
  // A percentage that is no number is refused: no line, and the entry and the kept
  // percentage as they were.
  for (const char* typed : {"abc", "1E999"}) {
    SCOPED_TRACE(typed);
    keypad("2*");
    keypad("55");
    prompts().expectMsgBox(QStringLiteral("Porcentaje: \"%1\" no es un número válido.").arg(typed));
    discount(typed, kTotal);
    EXPECT_EQ(main.Linea, 2);
    EXPECT_EQ(saved(), "0.01");
    EXPECT_EQ(M1.EntryBuffer, "55");
    EXPECT_EQ(main.BufferMult, "2");
    press(Qt::Key_Delete);
  }
}

TEST_F(Discount, ADiscountOnANegativeTotalAddsNoLine) {
  load();
  M1.Dptos[8].Negativo = true;
  sellOn("300", Qt::Key_F8);
  discount("10", kTotal);
  discount("10", kLastArticle);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(total(), "-3.00");
}

// A sale of today: 15 x 9000.00 on one department, then Ctrl+E and Enter, as the cashier
// does it. The discount is worked out, not typed: the six digits of a typed entry do not
// limit it.
TEST_F(Discount, TenPercentOfA135000SaleIsALineOfMinus13500) {
  load();
  keypad("15*");
  sellOn("900000", Qt::Key_F3);
  ASSERT_EQ(total(), "135000.00");
  Modal::SetHandler("FrmDesc", [this](QWidget& form) {
    ++opened;
    form.show();
    ASSERT_TRUE(WaitForKeyboard(&form));
    PressKey(Qt::Key_Return);
  });
  press(Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(opened, 1);
  ASSERT_EQ(main.Linea, 3);
  EXPECT_EQ(row(2),
            QStringList({"", "1", "-DESCUENTO SBTL.:10%", "", "-13500.00", "0", "26", "10:20:30", "", " ", "", ""}));
  EXPECT_EQ(total(), "121500.00");
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
}

// The discount department's own highest amount asks, as for any department: Yes keeps the
// line, No leaves it out. A typed entry keeps its six digits.
TEST_F(Discount, TheDiscountDepartmentsHighestAmountAsksAndTypedEntriesKeepSixDigits) {
  const QString aboveHighest =
      QString::fromUtf8("El importe ingresado sobrepasa el máximo permitido para este departamento.");
  load();
  prompts().expectMsgBox(kTooLarge, vbOK);
  sellOn("1000000", Qt::Key_F3);
  EXPECT_EQ(main.Linea, 1) << "seven digits typed on a department are a code, not an amount";
  keypad("15*");
  sellOn("900000", Qt::Key_F3);
  M1.Dptos[26].Halo = 10000;
  prompts().expectMsgBox(aboveHighest, vbNo);
  discount("10", kTotal);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(total(), "135000.00");
  prompts().expectMsgBox(aboveHighest, vbYes);
  discount("10", kTotal);
  EXPECT_EQ(cell(2, 4), "-13500.00");
  discount("5", kTotal);  // 6075.00, under the highest amount: no question
  EXPECT_EQ(cell(3, 4), "-6075.00");
  EXPECT_EQ(total(), "115425.00");
}

TEST_F(Discount, ADiscountNoFigureCanHoldIsRefusedAndWhatAlwaysStopsALineStops) {
  load();
  sellOn("999999", Qt::Key_F3);
  sellOn("999999", Qt::Key_F3);
  discount("100", kTotal);  // 19999.98: more than six digits of cents, a whole discount
  EXPECT_EQ(cell(3, 4), "-19999.98");
  EXPECT_EQ(total(), "0.00");
  main.Anular(-1);
  sellOn("999999", Qt::Key_F3);
  prompts().expectMsgBox(
      QString::fromUtf8("ERROR: El descuento del 1000000000000% es más alto que el permitido."), vbOK);
  discount("1000000000000", kTotal);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(M1.EntryBuffer, "");

  main.PartialPayment = true;
  prompts().expectMsgBox("ERROR: Cierre de ticket pendiente.", vbOK);
  discount("10", kTotal);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(total(), "9999.99");
}

TEST_F(Discount, AnEmptyReceiptIsRefusedWithoutTheDialog) {
  load();
  prompts().expectMsgBox(QString::fromUtf8("No existe ningún artículo facturado sobre el cual aplicar un Descuento."),
                         vbOK);
  discount("10", kTotal);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.MnuFunc[14]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

TEST_F(Discount, TheDialogOffersTheChoicesAndTheLastPercentage) {
  load();
  sellOn("1000", Qt::Key_F3);
  QStringList items;
  QString shown;
  open([&](FrmDesc& dialog) {
    for (int i = 0; i < dialog.Combo1->count(); ++i) items << dialog.Combo1->itemText(i);
    shown = dialog.Combo1->currentText();
    EXPECT_EQ(dialog.windowTitle(), "   DESCUENTO");
    EXPECT_EQ(dialog.lbl[3]->text(), "Porcentaje:");
    EXPECT_EQ(dialog.Label1[1]->text(), "%");
    EXPECT_EQ(dialog.Command1[0]->text(), QString::fromUtf8("Aplicar al último &ARTICULO"));
    EXPECT_EQ(dialog.Command1[1]->text(), "Aplicar al &TOTAL");
    dialog.Combo1->setEditText("15%");
    dialog.Command1[kTotal]->click();
  });
  ASSERT_EQ(items.size(), 36);
  EXPECT_EQ(items.mid(0, 3), QStringList({"1", "2", "3"}));
  EXPECT_EQ(items.mid(19, 3), QStringList({"20", "25", "30"}));
  EXPECT_EQ(items.last(), "100");
  EXPECT_EQ(shown, "10");
  open([&](FrmDesc& dialog) {
    shown = dialog.Combo1->currentText();
    QTest::keyClick(&dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(shown, "15");
}

// Esc leaves the sale and the kept percentage as they were.
TEST_F(Discount, EscapeChangesNothing) {
  load();
  sellOn("1000", Qt::Key_F3);
  keypad("55");
  const QByteArray before = serialisation();
  open([](FrmDesc& dialog) {
    dialog.show();
    dialog.Combo1->setEditText("50");
    QTest::keyClick(dialog.Combo1, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(serialisation(), before);
  EXPECT_EQ(saved(), "(none)");
  EXPECT_EQ(M1.EntryBuffer, "55");
  EXPECT_EQ(total(), "10.00");
}

// The focus waits on the total's button, so Enter at once applies the shown percentage.
TEST_F(Discount, EnterAppliesTheShownPercentageToTheTotal) {
  load();
  sellOn("1000", Qt::Key_F3);
  open([](FrmDesc& dialog) {
    dialog.show();
    ASSERT_TRUE(WaitForKeyboard(&dialog));
    ASSERT_EQ(QApplication::focusWidget(), dialog.Command1[kTotal]);
    PressKey(Qt::Key_Return);
  });
  EXPECT_EQ(cell(2, 2), "-DESCUENTO SBTL.:10%");
  EXPECT_EQ(total(), "9.00");
}

}  // namespace
