// Keying a sale on the sales window: the entry buffer, the multiplier, the key table and
// the lines the keys sell, as a cashier sees them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>

#include "controls/ComboAuto.h"
#include "controls/ReceiptView.h"
#include "controls/SimpleButton.h"
#include "mainwindow/FrmMemo.h"
#include "core/Module1State.h"
#include "platform/ModShutDown.h"
#include "platform/Modal.h"
#include "sale/FrmF1imp.h"
#include "sale/ReceiptGridFile.h"
#include "sale/FrmScreen.h"
#include "sale/FrmVKeyb.h"
#include "support/SaleWindow.h"

namespace {

// Plays the cashier on a loaded sales window and reads back what each key leaves behind. Digits
// gather in M1.EntryBuffer, the multiplier key moves them to BufferMult, and a sell or department
// key turns both into a receipt row, after which the entry is empty and the multiplier is 1 again.
// Linea is the next free row, starting at 1, so a value of 2 means one line sold. Dialogs are
// answered by handlers that must be installed before the key that opens them. Later fixtures cover
// the description dialog, the soft pad and the window's shortcuts.
class SaleKeys : public SaleWindowTest {};

TEST_F(SaleKeys, TheSameCodeSoldTwiceWithKeypadPlusIsOneLineOfTwo) {
  load();
  sell("5678");
  // The unit price in column 3 stays blank for a single unit. Column 11 starts with one code and
  // gains another when the same article is added.
  EXPECT_EQ(row(1), QStringList({"5678", "1", "GASEOSA LIMA        ", "        ", "2.00", "1", "4", "10:20:30", " ",
                                 " ", "", "|5678"}));
  sell("5678");
  EXPECT_EQ(row(1), QStringList({"5678", "2", "GASEOSA LIMA        ", "    2.00", "4.00", "2", "4", "10:20:30", " ",
                                 " ", "", "|5678|5678"}));
  // The second sale was merged into row 1, so row 2 must still be untouched.
  EXPECT_EQ(row(2), QStringList(12, QString()));
  EXPECT_EQ(main.LblItems->text(), "2");
  EXPECT_EQ(main.Linea, 2);
  EXPECT_DOUBLE_EQ(main.Total, 4.0);
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  EXPECT_EQ(main.LblTotal->text(), "4.00");
  EXPECT_EQ(main.LblQ->text(), "2");
  EXPECT_EQ(main.LblIntro->text(), "");
  EXPECT_EQ(main.BufferMult, "1");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "2 GASEOSA LIMA        ");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "4.00");
  EXPECT_EQ(sounds.count("c:\\vendal\\dpto.wav"), 2) << "a line sold";
}

// Whoever left the pointer waiting (the window's own pointer, a picture of one, or the
// application's), the next key brings the arrow back.
TEST_F(SaleKeys, AKeyBringsThePointerBackToTheArrow) {
  load();
  // A cursor made from a picture has the bitmap shape, not the wait shape, so looking just for
  // Qt's waiting shapes would miss it.
  const QCursor picture(QPixmap(16, 16), 0, 0);
  for (const QCursor& waiting : {QCursor(Qt::WaitCursor), QCursor(Qt::BusyCursor), picture}) {
    main.setCursor(waiting);
    // Override cursors form a stack. Two are pushed so that taking off a single one would still
    // leave the application waiting; overrideCursor() is null only when the stack is empty.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    press(Qt::Key_5);
    EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor) << int(waiting.shape());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(SaleKeys, TheSellKeyAloneSellsTheLastCodeAgainUntilTheEntryIsCleared) {
  load();
  sell("1234");
  // With nothing typed, the sell key repeats the remembered code, and the repeat raises the
  // quantity of row 1 instead of adding a row.
  sell();
  EXPECT_EQ(cell(1, 1), "2");
  press(Qt::Key_Delete);
  sell();
  EXPECT_EQ(cell(1, 1), "2") << "the clear key forgets the last code";
  EXPECT_EQ(main.Linea, 2);
}

TEST_F(SaleKeys, TheMultiplierTakesTheEntryAndTheDecimalPointCanBeTypedAgain) {
  load();
  // The multiplier key takes 1.5 away and starts a new entry, so the second point belongs to 1.25
  // and is accepted. Two points within one entry are an error, as the SecondPoint case shows.
  keypad("1.5*1.25");
  EXPECT_EQ(main.BufferMult, "1.5");
  EXPECT_EQ(main.LblMult->text(), "1.5");
  EXPECT_EQ(M1.EntryBuffer, "1.25");
  EXPECT_EQ(main.LblIntro->text(), "1.25");
  EXPECT_TRUE(main.DecimalTyped);
}

// 1.25 at 2.00 each comes to 2.50. A fractional quantity is written with three decimals and adds
// one to the item count, not 1.25.
TEST_F(SaleKeys, AWeighedQuantityCountsOneUnit) {
  load();
  keypad("1.25*");
  sell("5678");
  EXPECT_EQ(cell(1, 1), "1.250");
  EXPECT_EQ(cell(1, 3), "    2.00");
  EXPECT_EQ(cell(1, 4), "2.50");
  EXPECT_EQ(cell(1, 5), "1");
  EXPECT_EQ(main.LblItems->text(), "1");
  EXPECT_EQ(main.LblQ->text(), "");
}

struct EntryErrorCase {
  const char* name;
  const char* keys;
  const char* message;
};

void PrintTo(const EntryErrorCase& c, std::ostream* os) { *os << c.name; }

class SaleKeyErrors : public SaleKeys, public ::testing::WithParamInterface<EntryErrorCase> {};

// An article is sold first so that there is a last code to forget. Without it, the bare sell key
// at the end would prove nothing.
TEST_P(SaleKeyErrors, AreRefusedAndResetTheEntry) {
  load();
  sell("5678");
  // The expected message is registered before the keys, because the box opens and is answered
  // while they are being processed.
  prompts().expectMsgBox(QString::fromUtf8(GetParam().message), vbOK);
  keypad(QString::fromLatin1(GetParam().keys));
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].text, QString::fromUtf8(GetParam().message));
  EXPECT_EQ(prompts().shown()[0].style, vbExclamation);
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");
  EXPECT_EQ(M1.EntryBuffer, "");
  EXPECT_EQ(main.LblIntro->text(), "");
  EXPECT_EQ(main.BufferMult, "1");
  EXPECT_FALSE(main.DecimalTyped);
  sell();
  EXPECT_EQ(cell(1, 1), "1") << "the last code was forgotten";
  EXPECT_EQ(sounds.count("c:\\vendal\\error.wav"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SaleKeyErrors,
    ::testing::Values(EntryErrorCase{"SecondPoint", "1.2.", "ERROR: Se ha intruducido el punto decimal dos veces."},
                      EntryErrorCase{"LongMultiplier", "123456*", "ERROR: Cantidad incorrecta: 123456"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaleKeys, AnEmptyMultiplierRefusesTheNextLineAsZeroUnits) {
  load();
  // With no digits before it the multiplier key leaves a quantity of zero. No message comes at
  // that point; the refusal waits for the sell key and puts the multiplier back to 1.
  keypad("*");
  prompts().expectMsgBox("ERROR: No se pueden facturar CERO unidades", vbOK);
  sell("5678");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.BufferMult, "1");
}

// Code 107 is keypad plus and 187 is the plus of the main keyboard. Once the station names 187,
// the old key must neither sell nor disturb the digits already typed, so the same 5678 is still
// there for the new key to sell.
TEST_F(SaleKeys, TheKeyTableIsTheStationsOwn) {
  set("KeyAsign1", "187");
  load();
  sell("5678");
  EXPECT_EQ(main.Linea, 1) << "keypad + is no longer the sell key";
  EXPECT_EQ(M1.EntryBuffer, "5678");
  main.Form_KeyDown(107, 0);  // the catalogue's sell
  EXPECT_EQ(main.Linea, 1);
  press(Qt::Key_Plus, Qt::NoModifier, "+");  // key code 187
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "5678");
}

// 107.5 is the telling value: cut down to a whole number it would be 107, and keypad plus would
// sell.
TEST_F(SaleKeys, AKeySettingThatIsNotANumberMatchesNoKey) {
  set("KeyAsign1", "mas");
  set("KeyAsign2", "107.5");
  load();
  sell("5678");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(M1.EntryBuffer, "5678");
}

TEST_F(SaleKeys, EnterSellsACodeAbove100000) {
  load();
  keypad("100001");
  press(Qt::Key_Return);
  EXPECT_EQ(cell(1, 0), "100001");
}

TEST_F(SaleKeys, TheClearKeyEmptiesTheEntryAndTheCustomerDisplay) {
  load();
  sell("5678");
  // After this the multiplier is 3 and the entry is 12. Only the entry goes to the customer
  // display, where it replaces the article sold before.
  keypad("3*12");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "12") << "the entry echoes on the display";
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "");
  press(Qt::Key_Delete);
  EXPECT_EQ(main.LblIntro->text(), "");
  EXPECT_EQ(main.BufferMult, "1");
  EXPECT_EQ(main.LblMult->text(), "1");
  EXPECT_EQ(main.LblQ->text(), "");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "");
}

TEST_F(SaleKeys, SpaceShowsTheRoundedSubtotalAndKeepsTheTotal) {
  set("Modo_Redond", "1");
  loadWithDisplay();
  // An amount typed without a point is read in cents, so 1233 is 12.33.
  keypad("1233");
  press(Qt::Key_F2);
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "12.33");
  press(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  // Rounding touches only what is shown: the window, the customer display and the printer's
  // display all give 12.35, while Total keeps 12.33 for the sale.
  EXPECT_EQ(main.LblTotal->text(), "12.35");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "SubTotal:");
  EXPECT_EQ(FrmScreen::Instance().LblPrec->text(), "12.35");
  const auto fiscal = printer();
  EXPECT_EQ(fiscal->DisplayLine(0), "SubTotal:");
  EXPECT_EQ(fiscal->DisplayLine(1), "12.35");
  EXPECT_DOUBLE_EQ(main.Total, 12.33);
}

TEST_F(SaleKeys, SpaceOnAnEmptyReceiptShowsNothing) {
  load();
  press(Qt::Key_Space, Qt::NoModifier, " ");
  EXPECT_EQ(main.LblSbtl->text(), "TOTAL");
}

// Plain function keys reach the first twelve departments and Ctrl adds twelve, so Ctrl+F1 is
// department 13. The rows have no article code, and 1.50 + 0.99 + 7.00 makes the 9.49 at the end.
TEST_F(SaleKeys, FunctionKeysSellOnDepartmentsOneTo24) {
  load();
  keypad("150");
  press(Qt::Key_F3);
  keypad("99");
  press(Qt::Key_F1, Qt::ControlModifier);
  keypad("700");
  press(Qt::Key_masculine, Qt::NoModifier, QString::fromUtf8("º"));  // key code 220: department 12
  EXPECT_EQ(row(1), QStringList({"", "1", "Departamento 3      ", "", "1.50", "1", "3", "10:20:30", "", " ", "", ""}));
  EXPECT_EQ(cell(2, 6), "13");
  EXPECT_EQ(cell(2, 4), "0.99");
  EXPECT_EQ(cell(3, 6), "12");
  EXPECT_EQ(cell(3, 4), "7.00");
  EXPECT_DOUBLE_EQ(main.Total, 9.49);
}

TEST_F(SaleKeys, F1AsksForTheDescriptionOfTheLine) {
  load();
  Modal::SetHandler("FrmF1imp", [](QWidget& form) {
    auto& dialog = static_cast<FrmF1imp&>(form);
    dialog.Combo1->setText("pan, grande");
    // Enter goes to the line edit inside the combo box, the widget that would hold the keyboard
    // while the cashier types.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.Combo1->findChild<QLineEdit*>(), &enter);
  });
  keypad("350");
  press(Qt::Key_F1);
  EXPECT_EQ(cell(1, 2), "PAN. GRANDE") << "a comma would split the line in its receipt grid file";
  EXPECT_EQ(cell(1, 6), "1");
  EXPECT_EQ(cell(1, 4), "3.50");
  // Twelve of these values are the cells of the one line. A comma left in the description would be
  // read back as an extra value.
  EXPECT_EQ(ReceiptGridFile::Values(recoveryFile()).size(), 9 + 12);
}

TEST_F(SaleKeys, F1WithNothingTypedOrCancelledSellsNothing) {
  load();
  press(Qt::Key_F1);  // no description asked for an empty entry
  // The key is still noted as department 1 although nothing was sold.
  EXPECT_EQ(main.KeyDpto, 1);
  Modal::SetHandler("FrmF1imp", [](QWidget& form) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(static_cast<FrmF1imp&>(form).Combo1->findChild<QLineEdit*>(), &esc);
  });
  keypad("350");
  press(Qt::Key_F1);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(M1.EntryBuffer, "350") << "the entry waits for another key";
}

// The pad numbers its keys from 0, with twelve to a column. Two steps down reach key 2 and one to
// the right adds 12, giving key 14, which is department 15.
TEST_F(SaleKeys, TheSoftPadSellsOnTheDepartmentChosenWithTheArrows) {
  load();
  Modal::SetHandler("FrmVKeyb", [](QWidget& form) {
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return}) {
      QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
      QCoreApplication::sendEvent(&form, &event);
    }
  });
  keypad("250");
  press(Qt::Key_Minus, Qt::KeypadModifier, "-");
  EXPECT_EQ(cell(1, 6), "15") << "key 14 is Ctrl+F3";
  EXPECT_EQ(cell(1, 4), "2.50");
  EXPECT_EQ(FrmVKeyb::Instance().key[14]->Caption(), "Departamento 15");
}

TEST_F(SaleKeys, TheIndicatorKeysTurnTheSwitchesOver) {
  load();
  EXPECT_TRUE(main.Lbl[3]->isHidden());
  EXPECT_TRUE(main.Lbl[4]->isHidden());
  press(Qt::Key_Minus, Qt::NoModifier, "-");  // 189
  press(Qt::Key_Slash, Qt::KeypadModifier, "/");  // 111
  // Modifiers are folded into the key code: Help is 47 and Ctrl adds 2 x 256, which makes 559.
  press(Qt::Key_Help, Qt::ControlModifier);  // 559
  EXPECT_FALSE(main.Lbl[3]->isHidden());
  EXPECT_FALSE(main.Lbl[4]->isHidden());
  sell("1234");
  EXPECT_EQ(cell(1, 9), "-");
  EXPECT_EQ(cell(1, 8), "#");
  EXPECT_EQ(cell(1, 4), "-11.00") << "the second price, negated";
  EXPECT_TRUE(main.Lbl[3]->isHidden()) << "one line only";
  EXPECT_FALSE(main.Lbl[4]->isHidden()) << "the whole receipt";
  EXPECT_TRUE(main.OptPrecio2->isChecked()) << "Precio2Persistent";
}

// The previous receipt's total becomes the first line of the new one, on department 30 and without
// an article code. It is written to the recovery file like a sold line, and it counts in the
// total: 20 plus the 2.00 article is 22.
TEST_F(SaleKeys, TheCarryForwardLineStartsAnEmptyReceipt) {
  load();
  main.LastDocTotal = 20;
  press(Qt::Key_Pause);
  EXPECT_EQ(row(1), QStringList({"", "1", "-----TRANSPORTE-----", "", "20.00", "1", "30", "10:20:30", "", "", "", ""}));
  EXPECT_EQ(main.Linea, 2);
  EXPECT_DOUBLE_EQ(main.Total, 20);
  EXPECT_EQ(main.LblItems->text(), "1");
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
  press(Qt::Key_Pause);
  EXPECT_EQ(main.Linea, 2) << "once only";
  sell("5678");
  EXPECT_DOUBLE_EQ(main.Total, 22);
}

// Each condition is tried alone: first an empty receipt with no earlier total, then an earlier
// total on a receipt that already has a line.
TEST_F(SaleKeys, TheCarryForwardLineNeedsAnEmptyReceiptAndAPreviousTotal) {
  load();
  press(Qt::Key_Pause);
  EXPECT_EQ(main.Linea, 1) << "no previous receipt";
  main.LastDocTotal = 20;
  sell("5678");
  press(Qt::Key_Pause);
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "5678");
}

TEST_F(SaleKeys, KeysTypedOnTheCustomerDisplayActOnTheSale) {
  load();
  FrmScreen& display = FrmScreen::Instance();
  for (const Qt::Key key : {Qt::Key_5, Qt::Key_6, Qt::Key_7, Qt::Key_8}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeypadModifier);
    QCoreApplication::sendEvent(&display, &event);
  }
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
  // The plus is sent to a label inside the display, not to the display itself, so a key that
  // arrives at a child widget must reach the sale too.
  QCoreApplication::sendEvent(display.LblPrec, &plus);
  EXPECT_EQ(cell(1, 0), "5678");
}

// While the flag is up the digits do not get into the entry at all, so editing a cell cannot also
// build a code or an amount.
TEST_F(SaleKeys, KeysWaitWhileALineIsEditedInTheGrid) {
  load();
  main.GridEditing = true;
  keypad("12");
  EXPECT_EQ(M1.EntryBuffer, "");
}

}  // namespace

namespace {

class FreeDescription : public SaleWindowTest {
 protected:
  // The description the dialog gives for `typed` and Enter.
  QString describe(const QString& typed) {
    load();
    Modal::SetHandler("FrmF1imp", [typed](QWidget& form) {
      auto& dialog = static_cast<FrmF1imp&>(form);
      dialog.Combo1->setText(typed);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(dialog.Combo1->findChild<QLineEdit*>(), &enter);
    });
    // An amount has to be typed first, because F1 on an empty entry never asks for a description.
    keypad("100");
    press(Qt::Key_F1);
    return cell(1, 2);
  }
};

// Spaces alone count as an empty description and get the default text.
TEST_F(FreeDescription, NothingTypedIsArtsVarios) { EXPECT_EQ(describe("   "), "ARTS.VARIOS"); }

TEST_F(FreeDescription, ALongTextIsCutToTheShortDescription) {
  // Thirty letters go in and the first twenty, up to T, come out in capitals.
  EXPECT_EQ(describe("abcdefghijklmnopqrstuvwxyzabcd"), "ABCDEFGHIJKLMNOPQRST");
}

TEST_F(FreeDescription, TheWordsOfTheDepartmentsAreOffered) {
  load();
  FrmF1imp& dialog = FrmF1imp::Instance();
  EXPECT_GT(dialog.Combo1->ListCount(), 20);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("F1List.dbp"))) << "written when missing";
}

class SoftPad : public SaleWindowTest {
 protected:
  // Keys go straight to the pad, without opening it as a dialog. The pad is one shared instance,
  // so its selection carries over from one call to the next; the answer is the chosen key counted
  // from 0, or -1 after Escape.
  int16_t choose(std::initializer_list<Qt::Key> keys) {
    FrmVKeyb& pad = FrmVKeyb::Instance();
    for (const Qt::Key key : keys) {
      QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
      QCoreApplication::sendEvent(&pad, &event);
    }
    return M1.DialogResult;
  }
};

// Fifteen steps down stop at key 11, the foot of the first column. Right moves to 23 and a second
// Right has no further column to go to. Escape answers -1 but leaves the selection at 23, so Left
// returns to 11, the second Left changes nothing, and Up gives 10.
TEST_F(SoftPad, TheSelectionStaysInsideTheTwoColumnsAndIsKept) {
  load();
  std::initializer_list<Qt::Key> down15 = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                           Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                                           Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down};
  choose(down15);
  EXPECT_EQ(choose({Qt::Key_Return}), 11);
  EXPECT_EQ(choose({Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}), 23);
  EXPECT_EQ(choose({Qt::Key_Escape}), -1);
  EXPECT_EQ(choose({Qt::Key_Left, Qt::Key_Left, Qt::Key_Up, Qt::Key_Return}), 10);
  EXPECT_EQ(FrmVKeyb::Instance().key[24 - 1]->Legend(), "F24");
}

TEST_F(SoftPad, NegativeDepartmentsHaveARedLegend) {
  load();
  // Departments count from 1 and pad keys from 0, so department 5 is key 4.
  M1.Dptos[5].Negativo = true;
  // These colour numbers keep red in the lowest byte and blue in the third: 255 is full red, and
  // 16711680 is 255 x 65536, full blue.
  EXPECT_EQ(FrmVKeyb::Instance().key[4]->LegendColor(), 255u);
  EXPECT_EQ(FrmVKeyb::Instance().key[0]->LegendColor(), 16711680u) << "blue";
}

}  // namespace

namespace {

class SaleWindowDesign : public SaleWindowTest {};

TEST_F(SaleWindowDesign, TheMarksStartOffAndTheGridTakesNoTypedCharacters) {
  load();
  EXPECT_TRUE(main.Lbl[3]->isHidden());
  EXPECT_TRUE(main.Lbl[4]->isHidden());
  EXPECT_TRUE(main.ImgDocOpen->isHidden());
  sell("5678");
  sell("1234");
  main.Factura->Select(2, 0, 7);
  // Qt's item views answer a typed character by jumping to a row that begins with it. From row 2 a
  // 5 would land on 5678 in row 1, so staying put shows that search is off, while the arrow key
  // below still moves.
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5");
  QCoreApplication::sendEvent(main.Factura, &digit);
  EXPECT_EQ(main.Factura->Row(), 2) << "no search for the line of code 5678";
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(main.Factura, &up);
  EXPECT_EQ(main.Factura->Row(), 1);
}

// A key that types a character is the cashier's entry: no shortcut of the window is such a
// key, so none is looked for; a key with Ctrl, a function key or Enter still may be one.
TEST_F(SaleWindowDesign, TypedCharactersAreTheEntryAndNoShortcutTypesOne) {
  load();
  // Qt numbers character keys by their Unicode value, below Key_Escape, and keys such as Enter or
  // F5 from there upwards. Shift is left out of the modifiers because a shifted key still types a
  // character.
  const auto typesACharacter = [](QKeyCombination key) {
    return key.key() < Qt::Key_Escape &&
           !(key.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  };
  QList<std::pair<QString, QKeySequence>> shortcuts;
  // Shortcuts live in two places, on actions and in QShortcut objects, and both have to be
  // gathered.
  for (const QAction* action : main.findChildren<QAction*>())
    for (const QKeySequence& keys : action->shortcuts()) shortcuts.append({action->objectName(), keys});
  for (const QShortcut* shortcut : main.findChildren<QShortcut*>())
    for (const QKeySequence& keys : shortcut->keys()) shortcuts.append({shortcut->objectName(), keys});
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(shortcuts.isEmpty());
  // One sequence may consist of several key presses in a row, so each of them is tested.
  for (const auto& [name, keys] : shortcuts)
    for (int i = 0; i < keys.count(); ++i)
      EXPECT_FALSE(typesACharacter(keys[i])) << name.toStdString() << " " << keys.toString().toStdString();

  // Qt sends ShortcutOverride before it looks for a matching shortcut. The event starts out
  // ignored; a widget that accepts it gets the key as an ordinary press, and the shortcut search
  // is skipped.
  const auto takenAsTyped = [this](Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent asked(QEvent::ShortcutOverride, key, modifiers, text);
    QCoreApplication::sendEvent(main.Factura, &asked);
    return asked.isAccepted();
  };
  EXPECT_TRUE(takenAsTyped(Qt::Key_5, Qt::KeypadModifier, "5"));
  EXPECT_TRUE(takenAsTyped(Qt::Key_Plus, Qt::KeypadModifier, "+"));
  EXPECT_TRUE(takenAsTyped(Qt::Key_A, Qt::ShiftModifier, "A"));
  // Text alone does not decide: Ctrl+E, Alt+E and Enter all carry some, yet each must stay open to
  // shortcuts.
  EXPECT_FALSE(takenAsTyped(Qt::Key_E, Qt::ControlModifier, "\x05"));
  EXPECT_FALSE(takenAsTyped(Qt::Key_E, Qt::AltModifier, "e"));
  EXPECT_FALSE(takenAsTyped(Qt::Key_F5, Qt::NoModifier, ""));
  EXPECT_FALSE(takenAsTyped(Qt::Key_Return, Qt::NoModifier, "\r"));
}

}  // namespace

namespace {

TEST_F(SaleKeys, CtrlMPopsUpTheReceiptMenu) {
  load();
  main.show();
  press(Qt::Key_M, Qt::ControlModifier);
  QMenu* menu = main.mnuMain[9];
  EXPECT_TRUE(menu->isVisible());
  const QPoint top = main.mapFromGlobal(menu->geometry().topLeft());
  EXPECT_EQ(top.y(), main.height() / 3);
  // Halving an odd width drops half a pixel, hence the tolerance of 1. The menu sits centred, a
  // third of the way down the window.
  EXPECT_NEAR(top.x() + menu->width() / 2, main.width() / 2, 1);
  menu->close();
}

TEST_F(SaleKeys, TheMemoKeyOpensANewMemo) {
  set("KeyAsign15", "593");
  load();
  const qsizetype before = main.PendingMemos.size();
  // Q is 81 and Ctrl adds 2 x 256, giving the 593 assigned above.
  main.Form_KeyDown('Q', 2);
  ASSERT_EQ(main.PendingMemos.size(), before + 1);
  EXPECT_TRUE(main.PendingMemos.last()->isVisible());
}

TEST_F(SaleKeys, TheCloseKeyClosesTheSystem) {
  load();
  QList<uint32_t> shutdowns;
  // The recorder must be in place before the key, so that the request to stop the machine is
  // counted here.
  ModShutDown::SetRecorder([&](uint32_t flags, const QStringList&) { shutdowns << flags; });
  main.Form_KeyDown('S', 3);  // Ctrl+Shift+S
  // The recorder holds a reference to the local list and has to be removed before the test
  // returns.
  ModShutDown::SetRecorder(nullptr);
  EXPECT_TRUE(main.ShutDownOnExit);
  EXPECT_EQ(shutdowns.size(), 1) << "the machine is asked to stop";
}

}  // namespace
