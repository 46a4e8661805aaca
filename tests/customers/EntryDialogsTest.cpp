// The statement's two entry dialogs: which entries to delete, and the new amount of a
// free-name entry with the replacement it writes.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/DateText.h"
#include "core/Settings.h"
#include "customers/DebtStatement.h"
#include "customers/FrmDeudas3.h"
#include "customers/FrmDeudas4.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

#include "DebtBookFixture.h"

namespace {

// The question the dialog asks before it closes with the entry left as it is. The same text is
// expected for Enter without a usable change and for Esc.
const char* const kLeave = "Confirma que desea salir SIN modificar el saldo actual del cliente?";

class EntryDialogs : public DebtBookWindowTest {
 protected:
  // The free-name entry of Juan for 150.00, and the dialog opened over it as the
  // statement opens it.
  FrmDeudas4& openEditor() {
    // Both rows belong to account 0. Juan's carries an attachment text so a replacement can be
    // seen to drop it, and Ana's row after it makes a change of order visible.
    bookExec("INSERT INTO Main (Fecha, Cajero, Cli, Nombre, Importe, Comprobante) VALUES "
             "('Lu 01/03 08:00', 'ab', 0, 'Juan', '   150.00', '·doc'), ('Lu 01/03 08:00', 'ab', 0, 'Ana', '    10.00', '')");
    load();
    serial = DebtStatement::Entries(0).first().Serial;
    auto* editor = new FrmDeudas4(serial, replaced, &main);
    editor->Txt[FrmDeudas4::kCurrent]->setText("150.00");
    editor->Txt[FrmDeudas4::kDetail]->setText("Juan");
    editor->Txt[FrmDeudas4::kCashier]->setText("ab");
    editor->show();
    return *editor;
  }
  static void enter(QLineEdit* box) { key(box, Qt::Key_Return); }

  int32_t serial = 0;
  // It starts true on purpose: the check for false right after opening then proves that the dialog
  // itself wrote the answer through the reference it was given.
  bool replaced = true;  // the dialog answers false until it replaces
};

TEST_F(EntryDialogs, EachDeleteButtonAnswersItsIndexAndEscCancels) {
  load();
  for (int button = 0; button < 3; ++button) {
    // -1 is none of the button indexes 0 to 2, so an equal answer can only come from the click.
    int answer = -1;
    auto* dialog = new FrmDeudas3(answer, &main);
    dialog->Command1[button]->click();
    EXPECT_EQ(answer, button);
    WindowRegistry::Unload(dialog);
  }
  int answer = -1;
  auto* dialog = new FrmDeudas3(answer, &main);
  dialog->show();
  key(dialog, Qt::Key_Escape);
  EXPECT_EQ(answer, FrmDeudas3::kCancel);
  EXPECT_FALSE(dialog->isVisible());
  WindowRegistry::Unload(dialog);
}

TEST_F(EntryDialogs, AChangeShowsTheNewAmountAndTwoEntersReplaceTheEntry) {
  FrmDeudas4& editor = openEditor();
  EXPECT_FALSE(replaced);
  enter(editor.Txt[FrmDeudas4::kDetail]);
  // The change is signed and is added to the current amount: 150.00 and -50 give 100.00.
  editor.Txt[FrmDeudas4::kChange]->setText("-50");
  enter(editor.Txt[FrmDeudas4::kChange]);
  EXPECT_EQ(editor.Txt[FrmDeudas4::kNew]->text(), "100.00");
  editor.Txt[FrmDeudas4::kCashier]->setText("CD");
  enter(editor.Txt[FrmDeudas4::kNew]);
  enter(editor.Txt[FrmDeudas4::kCashier]);
  EXPECT_TRUE(replaced);
  EXPECT_FALSE(editor.isVisible());
  const auto rows = DebtStatement::Entries(0);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].Entry.Nombre, "Ana");
  // Replacing gives the entry a new, higher serial, so it is listed after Ana's, which was second
  // before. The date, cashier and empty attachment below are also those of the new row.
  EXPECT_GT(rows[1].Serial, serial);
  EXPECT_EQ(rows[1].Entry.Nombre, "Juan");
  EXPECT_EQ(rows[1].Entry.Importe, "   100.00");
  EXPECT_EQ(rows[1].Entry.Cajero, "cd");
  EXPECT_EQ(rows[1].Entry.Comprobante, "");
  EXPECT_EQ(rows[1].Entry.Fecha, MODULE1::DayTimeText(Clock::Now()));
  EXPECT_EQ(MODULE1::GetSett("LastCajeroDeud", ""), "cd");
  WindowRegistry::Unload(&editor);
}

TEST_F(EntryDialogs, ANewAmountOfZeroOrNoChangeAsksToLeaveInstead) {
  FrmDeudas4& editor = openEditor();
  struct Case {
    const char* change;
    const char* newAmount;
  };
  // Changing 150.00 by -150 leaves zero. In the second case the change is 0, and the 80 typed as
  // the new amount does not count as a change. An empty newAmount keeps what the dialog worked
  // out.
  for (const Case& c : {Case{"-150", ""}, Case{"0", "80"}}) {
    editor.Txt[FrmDeudas4::kChange]->setText(c.change);
    enter(editor.Txt[FrmDeudas4::kChange]);
    if (*c.newAmount) editor.Txt[FrmDeudas4::kNew]->setText(c.newAmount);
    // The answer has to be queued before the key, because the question is asked while the key is
    // being handled.
    prompts().expectMsgBox(kLeave, vbNo);
    enter(editor.Txt[FrmDeudas4::kCashier]);
    EXPECT_FALSE(replaced) << c.change;
    EXPECT_TRUE(editor.isVisible());
  }
  prompts().expectMsgBox(kLeave, vbYes);
  key(editor.Txt[FrmDeudas4::kChange], Qt::Key_Escape);
  EXPECT_FALSE(replaced);
  EXPECT_FALSE(editor.isVisible());
  const auto rows = DebtStatement::Entries(0);
  ASSERT_EQ(rows.size(), 2);
  // The same serial shows that the row was kept, not deleted and written again with equal values.
  EXPECT_EQ(rows[0].Serial, serial);
  EXPECT_EQ(rows[0].Entry.Importe, "   150.00");
  WindowRegistry::Unload(&editor);
}

}  // namespace
