/*
 * Drives the ledger's windows with key presses and checks both the grid and the book behind them.
 * The usual path is openList, then openSheet, then typing into TxtEdit, which moves from cell to
 * cell; the sheet's figures reach the book when it closes, while summaries and the deletion of
 * entries are written at once. Windows are found by name in WindowRegistry, and a null result
 * there is how the tests see that one has closed. Changes by another station are imitated with a
 * second Database on the same path. Prompts and dialog handlers must be set before the key that
 * needs them, because that key returns only after the dialog is done.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>

#include "books/FrmCuentas.h"
#include "books/FrmCuentas2.h"
#include "books/FrmCuentas3.h"
#include "books/FrmCuentas4.h"
#include "books/LedgerBook.h"
#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"

using Vb::Currency;
using Sheet = FrmCuentas2;

namespace {

const QString kNotZero =
    "No se puede eliminar esta Cuenta mientras tenga un Saldo diferente a cero. Equilibre la cuenta de manera que su "
    "Saldo sea cero y reintente la operación.";

Currency money(double value) { return Currency::fromDouble(value); }

class LedgerWindows : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
    main.NombreCajeroActual = "Marta";
  }
  void TearDown() override {
    // The ledger windows are unloaded while the sales window they were opened from still stands.
    WindowRegistry::UnloadAllAfter(&main);
    SaleWindowTest::TearDown();
  }

  // How often sound n has been played so far. Tests take the number before a step and compare it
  // after, so earlier sounds do not matter.
  int played(int n) const { return static_cast<int>(sounds.count(M1.DataPath + M1.SoundFiles[n])); }

  static FrmCuentas* list() { return qobject_cast<FrmCuentas*>(WindowRegistry::Find("FrmCuentas")); }
  static Sheet* sheet() { return qobject_cast<Sheet*>(WindowRegistry::Find("FrmCuentas2")); }

  static int32_t account(const QString& name, bool clearAtZero = false) {
    LedgerBook::Account a;
    a.Nombre = name;
    a.BorrarEnCero = clearAtZero;
    return LedgerBook::SaveAccount(a);
  }
  // Entries of (debit, credit) stored as a closed sheet would leave them.
  static void entries(int32_t id, const QList<std::pair<double, double>>& amounts) {
    QList<LedgerBook::Entry> rows;
    for (const auto& [debe, haber] : amounts) {
      LedgerBook::Entry e;
      e.Fecha = "Lu 04-Mar-24 10:20";
      e.Debe = money(debe);
      e.Haber = money(haber);
      e.Detalle = QString("fila %1").arg(rows.size() + 1);
      rows << e;
    }
    // Done before any entry is stored, since each close writes the entry's balance as that of the
    // account. For {100, 0}, {0, 40} the account ends at -60.
    LedgerBook::RecomputeBalances(rows);
    for (const LedgerBook::Entry& e : rows) {
      LedgerBook::SheetClose close;
      close.account = id;
      close.added = e;
      close.closingBalance = e.Saldo;
      LedgerBook::CloseSheet(close);
    }
  }

  static void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(target, k, modifiers);
  }
  // Types into the sheet's editor and presses Enter.
  static void type(Sheet& s, const QString& text) {
    // The selection makes the typed text replace the old one. With an empty text nothing is typed,
    // so the cell keeps what it shows and only Enter takes effect.
    s.TxtEdit->selectAll();
    QTest::keyClicks(s.TxtEdit, text);
    key(s.TxtEdit, Qt::Key_Return);
  }
  // The list opened and the account of that name selected.
  FrmCuentas& openList(const QString& name = {}) {
    FrmCuentas* shown = FrmCuentas::ShowList(&main);
    QApplication::setActiveWindow(shown);  // the sales window's shortcuts stay with it
    // Without a matching name the list stays on the row it chose itself; row 0 is the heading.
    for (int row = 1; row < shown->Grd->Rows(); ++row)
      if (shown->Grd->TextMatrix(row, 0) == name) shown->Grd->SetCurrentRow(row, 0);
    return *shown;
  }
  Sheet& openSheet(const QString& name) {
    key(openList(name).Grd, Qt::Key_Return);
    Sheet* opened = sheet();
    EXPECT_NE(opened, nullptr);
    QApplication::setActiveWindow(opened);
    return *opened;
  }
  // Writes the balance past every window, as a change from another station would arrive.
  static void setBalance(int32_t id, double balance) {
    Database book(LedgerBook::Path());
    book.Exec("UPDATE Cuentas SET UltimoSaldo = ? WHERE Id = ?", {balance, id});
  }
  static QStringList cells(const Sheet& s, int row) {
    QStringList texts;
    // The cells in the order date, debit, credit, balance, detail, cashier.
    for (int col = Sheet::kFecha; col <= Sheet::kCajero; ++col) texts << s.Grd->TextMatrix(row, col);
    return texts;
  }
  static QList<QSqlRecord> mainRows() {
    Database book(LedgerBook::Path());
    // Takes the entries of every account, so a count on it holds only while the test uses a single
    // account.
    return book.Select("SELECT * FROM Main ORDER BY Id");
  }
};

TEST_F(LedgerWindows, TheLedgerKeyAndTheViewMenuShowOneListWithoutWaiting) {
  const int clicks = played(0);
  press(Qt::Key_N, Qt::ControlModifier);
  ASSERT_NE(list(), nullptr);
  EXPECT_TRUE(list()->isVisible());
  // The sales window must stay usable beside the list, so it is not modal.
  EXPECT_FALSE(list()->isModal());
  EXPECT_EQ(list()->windowTitle(), "Libro de Cuentas");
  EXPECT_EQ(played(0), clicks + 1);
  list()->close();
  ASSERT_EQ(list(), nullptr);

  EXPECT_EQ(main.mnuVer[24]->text(), "Libro de Cuentas");
  EXPECT_TRUE(main.mnuVer[24]->shortcut().isEmpty());  // Ctrl+V belongs to the label printer
  main.mnuVer[24]->trigger();
  FrmCuentas* first = list();
  ASSERT_NE(first, nullptr);
  main.mnuVer[24]->trigger();
  // The second trigger brings up the window already open instead of making another.
  EXPECT_EQ(WindowRegistry::Find("FrmCuentas"), first);
  EXPECT_EQ(played(0), clicks + 1);  // the menu opens it without a sound
}

TEST_F(LedgerWindows, ANewAccountIsStoredCapitalisedAndOpeningItCountsAUse) {
  // The handler plays the user while the modal dialog is up; when key() returns below, the account
  // is already stored and the list refilled.
  Modal::SetHandler("FrmCuentas3", [](QWidget& form) {
    auto& dialog = static_cast<FrmCuentas3&>(form);
    EXPECT_EQ(dialog.windowTitle(), " Cuenta Nueva");
    EXPECT_EQ(dialog.txt[2]->text(), "Debe");
    dialog.txt[1]->setText("caja chica");
    dialog.CMDok_Click();
  });
  FrmCuentas& shown = openList();
  key(shown.Grd, Qt::Key_N, Qt::ControlModifier);
  ASSERT_EQ(shown.Grd->Rows(), 2);
  EXPECT_EQ(shown.Grd->TextMatrix(1, 0), "Caja chica");
  const LedgerBook::Account stored = LedgerBook::Accounts(true).first();
  EXPECT_EQ(stored.Nombre, "Caja chica");
  EXPECT_EQ(stored.TituloDebe, "Debe");
  EXPECT_EQ(stored.TituloHaber, "Haber");
  EXPECT_EQ(stored.TituloDetalle, "Detalle");
  EXPECT_TRUE(stored.FocoDebe);
  EXPECT_EQ(stored.Hits, 0);

  openSheet("Caja chica");
  // The use is counted as the sheet opens, before anything is entered.
  EXPECT_EQ(LedgerBook::FindAccount(stored.Id)->Hits, 1);
  // The opened account's Id is left in this static member, which the sheet and the dialogs share.
  EXPECT_EQ(FrmCuentas::paramCuentas, stored.Id);
  EXPECT_EQ(MODULE1::GetSett("LastCliSelCuentas", 0), "1");
}

TEST_F(LedgerWindows, AnEmptyNameIsRefusedAndAnEditKeepsTheBalance) {
  const int32_t id = account("Banco");
  entries(id, {{100, 0}});
  Modal::SetHandler("FrmCuentas3", [this](QWidget& form) {
    auto& dialog = static_cast<FrmCuentas3&>(form);
    EXPECT_EQ(dialog.windowTitle(), " Edición de Cuenta");
    EXPECT_EQ(dialog.txt[1]->text(), "Banco");
    dialog.txt[1]->setText("   ");
    prompts().expectMsgBox("Indique un Nombre para esta Cuenta, por favor");
    // The refusal leaves the dialog open with its message told, which is why the same handler can
    // correct the name and confirm again.
    dialog.CMDok_Click();
    dialog.txt[1]->setText("banco nación");
    dialog.txt[3]->setText("Depósitos");
    // Choosing the second option turns FocoDebe off.
    dialog.SSOption1[1]->setChecked(true);
    dialog.CMDok_Click();
  });
  key(openList("Banco").Grd, Qt::Key_E, Qt::ControlModifier);
  const LedgerBook::Account edited = *LedgerBook::FindAccount(id);
  EXPECT_EQ(edited.Nombre, "Banco nación");
  EXPECT_EQ(edited.TituloHaber, "Depósitos");
  EXPECT_FALSE(edited.FocoDebe);
  // The balance of -100 belongs to the entries; saving the titles must not write it back as zero.
  EXPECT_EQ(edited.UltimoSaldo, money(-100));
}

TEST_F(LedgerWindows, AnEntryTypedInTheNewRowIsStoredWhenItsCashierIsEntered) {
  account("caja chica");
  Sheet& s = openSheet("Caja chica");
  // A sheet opens with the editor already in the new row, on the debit.
  ASSERT_TRUE(s.Editing());
  EXPECT_EQ(s.Grd->currentColumn(), Sheet::kDebe);
  EXPECT_EQ(s.Grd->TextMatrix(1, Sheet::kFecha), "Lu 04-Mar-24 10:20");
  // The sheet deletes itself after the last Enter, so it is watched through a guarded pointer and
  // s must not be touched from then on.
  const QPointer<Sheet> open = &s;
  type(s, "80*2");
  EXPECT_EQ(s.Grd->TextMatrix(1, Sheet::kDebe), "160.00");
  // The balance follows at once: 80*2 = 160 as debit gives -160.
  EXPECT_EQ(s.Grd->TextMatrix(1, Sheet::kSaldo), "-160.00");
  EXPECT_EQ(s.Grd->currentColumn(), Sheet::kHaber);
  type(s, "");
  // After the credit the editor skips the balance, which is worked out and not typed, and goes to
  // the detail.
  EXPECT_EQ(s.Grd->currentColumn(), Sheet::kDetalle);
  type(s, "flete");
  EXPECT_EQ(s.Grd->currentColumn(), Sheet::kCajero);
  // The first two letters of "Marta" in lower case, offered as the default.
  EXPECT_EQ(s.TxtEdit->text(), "ma");  // the cashier on duty
  type(s, "CD");
  // No event loop is running here, so the pending deletion has to be carried out by hand before
  // the pointer can be checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(open.isNull());  // the sheet closed itself

  const QList<QSqlRecord> rows = mainRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value("Fecha").toString(), "Lu 04-Mar-24 10:20");
  EXPECT_EQ(rows[0].value("Debe").toDouble(), 160);
  EXPECT_EQ(rows[0].value("Haber").toDouble(), 0);
  EXPECT_EQ(rows[0].value("Saldo").toDouble(), -160);
  EXPECT_EQ(rows[0].value("Detalle").toString(), "flete");
  EXPECT_EQ(rows[0].value("Cajero").toString(), "cd");
  const LedgerBook::Account stored = LedgerBook::Accounts(true).first();
  EXPECT_EQ(rows[0].value("Cuenta").toInt(), stored.Id);
  EXPECT_EQ(stored.UltimoSaldo, money(-160));
  // The last cashier entered is remembered in the settings.
  EXPECT_EQ(MODULE1::GetSett("LastCajeroDeud", ""), "cd");

  // Delete on that account: refused while its balance is not zero.
  FrmCuentas& shown = openList("Caja chica");
  prompts().expectMsgBox(kNotZero);
  key(shown.Grd, Qt::Key_Delete);
  EXPECT_TRUE(LedgerBook::FindAccount(stored.Id).has_value());
}

TEST_F(LedgerWindows, DeletingReadsTheBalanceFromTheBookAndWaitsForTheSheetToClose) {
  const int32_t id = account("Banco");
  FrmCuentas& shown = openList("Banco");
  ASSERT_EQ(shown.SelectedId(), id);
  // Another station closes a sheet of the account with a balance after the list was read.
  setBalance(id, 50);
  // The list was read at zero, but the deletion goes by the 50 now in the book.
  prompts().expectMsgBox(kNotZero);
  key(shown.Grd, Qt::Key_Delete);
  EXPECT_TRUE(LedgerBook::FindAccount(id).has_value());

  // Back to zero, so that the open sheet is the one remaining reason to refuse.
  setBalance(id, 0);
  Sheet& s = openSheet("Banco");
  prompts().expectMsgBox("Cierre su hoja");
  key(shown.Grd, Qt::Key_Delete);
  EXPECT_TRUE(LedgerBook::FindAccount(id).has_value());
  // Two presses are needed: the first Esc ends the edit, the second closes the sheet.
  key(s.TxtEdit, Qt::Key_Escape);
  key(s.Grd, Qt::Key_Escape);
  EXPECT_EQ(sheet(), nullptr);

  prompts().expectMsgBox("Confirma que desea eliminar la cuenta: Banco?", vbNo);
  key(shown.Grd, Qt::Key_Delete);
  EXPECT_TRUE(LedgerBook::FindAccount(id).has_value());
  prompts().expectMsgBox("Confirma que desea eliminar la cuenta: Banco?", vbYes);
  key(shown.Grd, Qt::Key_Delete);
  EXPECT_FALSE(LedgerBook::FindAccount(id).has_value());
  // Only the heading row is left.
  EXPECT_EQ(shown.Grd->Rows(), 1);
}

TEST_F(LedgerWindows, SummarisingRowsTwoToFourLeavesOneRowAndTheBalance) {
  const int32_t id = account("Banco");
  // The running balances are -10, -30.10, -24.85, -54.05 and 45.95. Rows 2 to 4 sum to a debit of
  // 20.10 + 30.20 = 50.30 and a credit of 5.25 + 1 = 6.25.
  entries(id, {{10, 0}, {20.10, 0}, {0, 5.25}, {30.20, 1}, {0, 100}});
  Sheet& s = openSheet("Banco");
  key(s.TxtEdit, Qt::Key_Escape);
  ASSERT_FALSE(s.Editing());
  // A single row cannot be summarised; it draws the message and the warning sound.
  s.Grd->SetCurrentRow(3, Sheet::kDebe);
  prompts().expectMsgBox("se deben seleccionar al menos 2");
  const int warnings = played(1);
  key(s.Grd, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(played(1), warnings + 1);

  // Selected from the lower row upward, as the keyboard selects.
  s.Grd->SetCurrentRow(5, Sheet::kDebe);
  // Up without Shift moves from row 5 to row 4 and starts the selection there; the two presses
  // with Shift extend it to row 2.
  key(s.Grd, Qt::Key_Up);
  key(s.Grd, Qt::Key_Up, Qt::ShiftModifier);
  key(s.Grd, Qt::Key_Up, Qt::ShiftModifier);
  ASSERT_EQ(s.Grd->SelectedRows(), QList<int>({2, 3, 4}));
  prompts().expectMsgBox("Confirma que desea resumir", vbYes);
  key(s.Grd, Qt::Key_R, Qt::ControlModifier);
  // Heading, three entries and the new row: rows 2 to 4 have become one.
  EXPECT_EQ(s.Grd->Rows(), 1 + 3 + 1);
  EXPECT_EQ(cells(s, 2), QStringList({"Lu 04-Mar-24 10:20", "50.30", "6.25", "-54.05", "Resúmen de registros", "ma"}));
  // -10 - 50.30 + 6.25 = -54.05 is the balance row 4 had, so the entry after the summary keeps its
  // 45.95.
  EXPECT_EQ(s.Grd->TextMatrix(3, Sheet::kSaldo), "45.95");
  ASSERT_TRUE(s.Editing());
  // The editor goes to the cashier so that whoever made the summary can sign it.
  EXPECT_EQ(s.Grd->currentColumn(), Sheet::kCajero);

  // Written at once: the other rows summed into the last of them are gone from the book.
  QList<LedgerBook::Entry> stored = LedgerBook::Entries(id);
  ASSERT_EQ(stored.size(), 3);
  EXPECT_EQ(stored[1].Debe, money(50.30));
  EXPECT_EQ(stored[1].Haber, money(6.25));
  EXPECT_EQ(stored[1].Detalle, "Resúmen de registros");
  EXPECT_EQ(stored[1].Detalle, "Resúmen de registros");
  EXPECT_EQ(stored[2].Saldo, money(45.95));
  type(s, "JP");
  // Entering the cashier of an earlier row does not close the sheet as it does in the new row, so
  // Esc has to.
  key(s.Grd, Qt::Key_Escape);
  EXPECT_EQ(sheet(), nullptr);
  stored = LedgerBook::Entries(id);
  EXPECT_EQ(stored[1].Cajero, "jp");
  EXPECT_EQ(LedgerBook::FindAccount(id)->UltimoSaldo, money(45.95));
}

TEST_F(LedgerWindows, ADivisionByZeroKeepsTheEditorOnTheTypedText) {
  account("Banco");
  Sheet& s = openSheet("Banco");
  prompts().expectMsgBox("Error: División por cero. El resultado no es válido.");
  type(s, "50/0");
  EXPECT_TRUE(s.Editing());
  EXPECT_EQ(s.TxtEdit->text(), "50/0");
  EXPECT_EQ(s.Grd->currentColumn(), Sheet::kDebe);
  // The failed amount never reaches the cell; only the editor holds it.
  EXPECT_EQ(s.Grd->TextMatrix(1, Sheet::kDebe), "");
  type(s, "50/4");
  EXPECT_EQ(s.Grd->TextMatrix(1, Sheet::kDebe), "12.50");
}

// The close box while a cell is edited: the typed value is kept as Enter keeps it (an
// amount that cannot be worked out is dropped, as Esc drops it) and the sheet closes.
TEST_F(LedgerWindows, TheCloseBoxEndsTheEditKeepsTheTypedValueAndCloses) {
  // The number of entered texts decides which cell is open when the sheet is closed: none for the
  // debit, one for the credit, two for the detail. In the last case 5/0 is dropped from the credit
  // while the debit of 10 typed before it is kept, giving -10.
  const struct {
    QStringList entered;  // typed into the new row, each followed by Enter
    QString typed;        // then typed without Enter
    double debe, haber, saldo;
    QString detalle;
  } cases[] = {{{}, "100+50", 150, 0, -150, ""},
               {{"80", ""}, "flete", 80, 0, -80, "flete"},
               {{"", "25"}, "cobro", 0, 25, 25, "cobro"},
               {{"10"}, "30", 10, 30, 20, ""},
               {{"10"}, "5/0", 10, 0, -10, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const int32_t id = account("Banco");
    Sheet& s = openSheet("Banco");
    for (const QString& text : c.entered) type(s, text);
    s.TxtEdit->selectAll();
    QTest::keyClicks(s.TxtEdit, c.typed);
    // Only the text with a division is expected to raise a message; the close goes on after it.
    if (c.typed.contains('/')) prompts().expectMsgBox("Error: División por cero. El resultado no es válido.");
    const QPointer<Sheet> open = &s;
    EXPECT_TRUE(s.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull()) << "the sheet closed";

    const QList<QSqlRecord> rows = mainRows();
    // Exactly one row, since each round clears the book at its end.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("Debe").toDouble(), c.debe);
    EXPECT_EQ(rows[0].value("Haber").toDouble(), c.haber);
    EXPECT_EQ(rows[0].value("Saldo").toDouble(), c.saldo);
    EXPECT_EQ(rows[0].value("Detalle").toString(), c.detalle);
    EXPECT_EQ(LedgerBook::FindAccount(id)->UltimoSaldo, money(c.saldo));
    LedgerBook::DeleteEntries(id);
    // Removed with SQL because DeleteAccount refuses an account whose balance is not zero, as it
    // is here in every case.
    Database(LedgerBook::Path()).Exec("DELETE FROM Cuentas");
    // The list window would outlive the round with the old account in it; unloading it makes the
    // next openSheet read the book afresh.
    WindowRegistry::UnloadAllAfter(&main);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// An earlier row edited and left by the close box is written back.
TEST_F(LedgerWindows, TheCloseBoxKeepsAnEarlierRowsTypedAmount) {
  const int32_t id = account("Banco");
  entries(id, {{100, 0}, {0, 40}});
  Sheet& s = openSheet("Banco");
  // Opening the sheet started an edit in the new row; it has to end before another row can be
  // chosen.
  key(s.TxtEdit, Qt::Key_Escape);
  s.Grd->SetCurrentRow(1, Sheet::kDebe);
  key(s.Grd, Qt::Key_Return);
  ASSERT_TRUE(s.Editing());
  s.TxtEdit->selectAll();
  QTest::keyClicks(s.TxtEdit, "60");
  EXPECT_TRUE(s.close());
  const QList<QSqlRecord> rows = mainRows();
  ASSERT_EQ(rows.size(), 2);
  // The debit of 100 becomes 60, so the balances change from -100 and -60 to -60 and -20. The
  // second row was not edited but is written back too, because its balance changed.
  EXPECT_EQ(rows[0].value("Debe").toDouble(), 60);
  EXPECT_EQ(rows[0].value("Saldo").toDouble(), -60);
  EXPECT_EQ(rows[1].value("Saldo").toDouble(), -20);
  EXPECT_EQ(LedgerBook::FindAccount(id)->UltimoSaldo, money(-20));
}

TEST_F(LedgerWindows, TheCloseWritesBackOnlyTheRowsThatChanged) {
  const int32_t id = account("Banco");
  entries(id, {{10, 0}, {20, 0}, {0, 5}});
  Sheet& s = openSheet("Banco");
  key(s.TxtEdit, Qt::Key_Escape);
  // Meanwhile another station mends the detail of the second entry.
  const int32_t second = LedgerBook::Entries(id)[1].Id;
  {
    // The sheet already read "fila 2" for this entry. Writing back every row would put that old
    // text over the other station's.
    Database book(LedgerBook::Path());
    book.Exec("UPDATE Main SET Detalle = 'otra caja' WHERE Id = ?", {second});
  }
  s.Grd->SetCurrentRow(3, Sheet::kDetalle);
  key(s.Grd, Qt::Key_Return);
  ASSERT_TRUE(s.Editing());
  s.TxtEdit->setText("devolución");
  key(s.TxtEdit, Qt::Key_Return);
  // In an earlier row Enter on the detail ends the edit and does not move on to the cashier.
  EXPECT_FALSE(s.Editing());
  key(s.Grd, Qt::Key_Escape);
  ASSERT_EQ(sheet(), nullptr);
  const QList<LedgerBook::Entry> stored = LedgerBook::Entries(id);
  ASSERT_EQ(stored.size(), 3);
  EXPECT_EQ(stored[1].Detalle, "otra caja");
  EXPECT_EQ(stored[2].Detalle, "devolución");
  // A changed detail moves no figure: -10 - 20 + 5 is still -25.
  EXPECT_EQ(LedgerBook::FindAccount(id)->UltimoSaldo, money(-25));
}

TEST_F(LedgerWindows, AnEarlierDebitChangesEveryLaterBalanceAndNoEmptyEntryIsStored) {
  const int32_t id = account("Banco");
  entries(id, {{10, 0}, {20, 0}});
  Sheet& s = openSheet("Banco");
  key(s.TxtEdit, Qt::Key_Escape);
  s.Grd->SetCurrentRow(1, Sheet::kDebe);
  key(s.Grd, Qt::Key_Return);
  type(s, "100+50");
  // The new debit is 100 + 50 = 150, so the rows show 0 - 150 = -150 and -150 - 20 = -170. The
  // empty new row repeats the balance it would start from.
  EXPECT_EQ(s.Grd->TextMatrix(1, Sheet::kSaldo), "-150.00");
  EXPECT_EQ(s.Grd->TextMatrix(2, Sheet::kSaldo), "-170.00");
  EXPECT_EQ(s.Grd->TextMatrix(3, Sheet::kSaldo), "-170.00");
  key(s.Grd, Qt::Key_Escape);
  const QList<LedgerBook::Entry> stored = LedgerBook::Entries(id);
  // The new row was left without amounts and is not stored.
  ASSERT_EQ(stored.size(), 2);
  EXPECT_EQ(stored[1].Saldo, money(-170));
  EXPECT_EQ(LedgerBook::FindAccount(id)->UltimoSaldo, money(-170));
}

TEST_F(LedgerWindows, AFunctionKeyWorksOutItsSuffixAndAddsItsComment) {
  LedgerBook::Functions f;
  // Index 1 belongs to F2, as the array starts at zero. The blanks around the suffix do not
  // disturb the calculation.
  f.F[1] = " *1.21 ";
  f.FD[1] = "con IVA";
  f.ShowIA = true;
  f.FocusToCJ = true;
  LedgerBook::WriteFunctions(f);
  account("Banco");
  Sheet& s = openSheet("Banco");
  QTest::keyClicks(s.TxtEdit, "100");
  key(s.TxtEdit, Qt::Key_F2);
  // 100 followed by *1.21 gives 121.00, and the detail records the comment with the amount typed
  // before the key. The date is left out of the comparison.
  EXPECT_EQ(cells(s, 1).mid(1), QStringList({"121.00", "", "-121.00", "con IVA: 100.00", "ma"}));
  // The jump past credit and detail comes from FocusToCJ.
  EXPECT_EQ(s.Grd->currentColumn(), Sheet::kCajero);
  EXPECT_TRUE(s.Editing());
}

TEST_F(LedgerWindows, TheFunctionDialogStoresItsEditsAsItCloses) {
  account("Banco");
  Sheet& s = openSheet("Banco");
  Modal::SetHandler("FrmCuentas4", [](QWidget& form) {
    auto& dialog = static_cast<FrmCuentas4&>(form);
    dialog.Text1[4]->setText("+10");
    dialog.Text2[4]->setText("flete");
    dialog.Check1[1]->setChecked(true);
    // The button only closes the dialog; the edits are stored on the way out.
    dialog.Command1->click();
  });
  key(s.TxtEdit, Qt::Key_F, Qt::ControlModifier);
  const LedgerBook::Functions read = LedgerBook::ReadFunctions();
  EXPECT_EQ(read.F[4], "+10");
  EXPECT_EQ(read.FD[4], "flete");
  EXPECT_TRUE(read.FocusToCJ);
}

TEST_F(LedgerWindows, DeletingEveryEntryLaysTheSheetOutAgain) {
  const int32_t id = account("Banco");
  entries(id, {{10, 0}, {20, 0}});
  Sheet& s = openSheet("Banco");
  key(s.TxtEdit, Qt::Key_Escape);
  prompts().expectMsgBox("Confirma que desea eliminar TODOS los registros de esta cuenta?", vbYes);
  key(s.Grd, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_TRUE(LedgerBook::Entries(id).isEmpty());
  // The heading and a fresh new row, with its editor open as in a sheet just opened.
  EXPECT_EQ(s.Grd->Rows(), 2);
  EXPECT_TRUE(s.Editing());
}

TEST_F(LedgerWindows, TheListFindsAnAccountByItsFirstLetterAndKeepsItsOrder) {
  for (const char* name : {"Alquiler", "Banco", "Caja", "Cheques"}) account(name);
  FrmCuentas& shown = openList();
  key(shown.Grd, Qt::Key_C);
  // The first match wins: Caja comes before Cheques.
  EXPECT_EQ(shown.Grd->TextMatrix(shown.Row(), 0), "Caja");
  key(shown.Grd, Qt::Key_Z);
  // No account begins with Z, so the row stays where it was.
  EXPECT_EQ(shown.Grd->TextMatrix(shown.Row(), 0), "Caja");
  shown.Option1[1]->click();
  // The second option sorts by use, and the choice is saved the moment it is clicked.
  EXPECT_EQ(MODULE1::GetSett("SortModeCuentasAlfa", ""), "False");
}

TEST_F(LedgerWindows, EveryWindowShowsWholeAtItsDesignSize) {
  const int32_t id = account("Caja chica");
  entries(id, {{12345.67, 0}, {0, 99999.99}, {1500, 0}});
  FrmCuentas& shown = openList("Caja chica");
  EXPECT_EQ(LookFaults(&shown), QStringList());
  SaveScreenshot(&shown, "FrmCuentas");

  // No sheet has been opened yet that would have set the account, so the dialog is given it by
  // hand.
  FrmCuentas::paramCuentas = id;
  auto* dialog = new FrmCuentas3(&shown);
  dialog->show();
  EXPECT_EQ(LookFaults(dialog), QStringList());
  SaveScreenshot(dialog, "FrmCuentas3");
  dialog->close();

  auto* functions = new FrmCuentas4(&shown);
  functions->show();
  EXPECT_EQ(LookFaults(functions), QStringList());
  SaveScreenshot(functions, "FrmCuentas4");
  functions->close();

  // Comes last because the sheet opens in editing, which the look check has to wait out; Esc ends
  // it first.
  Sheet& s = openSheet("Caja chica");
  SaveScreenshot(&s, "FrmCuentas2_editing");  // the editor lies over its cell by design
  key(s.TxtEdit, Qt::Key_Escape);
  EXPECT_EQ(LookFaults(&s), QStringList());
  SaveScreenshot(&s, "FrmCuentas2");
}

}  // namespace

namespace {

TEST_F(LedgerWindows, ASummaryThatTakesInTheNewRowIsStoredAsTheNewEntry) {
  const int32_t id = account("Banco");
  entries(id, {{10, 0}, {20, 0}, {0, 5}});
  Sheet& s = openSheet("Banco");
  type(s, "7");  // the new row's debit; the editor moves on to its credit
  // Ends the edit on the credit; the debit of 7 entered before it stays in the new row, which is
  // row 4.
  key(s.TxtEdit, Qt::Key_Escape);
  s.Grd->SetCurrentRow(2, Sheet::kDebe);
  key(s.Grd, Qt::Key_Down);
  // Down goes from row 2 to 3, and Shift+Down takes in row 4, the new row.
  key(s.Grd, Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(s.Grd->SelectedRows(), QList<int>({3, 4}));
  prompts().expectMsgBox("Confirma que desea resumir", vbYes);
  key(s.Grd, Qt::Key_R, Qt::ControlModifier);
  // A summary lands in its last row, here one that has no record yet. The third entry has left the
  // book while its 5 exists only in the sheet, until the close stores it.
  EXPECT_EQ(LedgerBook::Entries(id).size(), 2);  // the third entry went into the new row
  ASSERT_TRUE(s.Editing());
  type(s, "cd");  // the new row's cashier: the sheet stores it and closes
  ASSERT_EQ(sheet(), nullptr);
  const QList<LedgerBook::Entry> stored = LedgerBook::Entries(id);
  ASSERT_EQ(stored.size(), 3);
  EXPECT_EQ(stored[2].Debe, money(7));
  EXPECT_EQ(stored[2].Haber, money(5));
  EXPECT_EQ(stored[2].Detalle, "Resúmen de registros");
  // -10 - 20 - 7 + 5 = -32, the same balance as before the summary.
  EXPECT_EQ(stored[2].Saldo, money(-32));
  EXPECT_EQ(LedgerBook::FindAccount(id)->UltimoSaldo, money(-32));
}

TEST_F(LedgerWindows, AnAccountDeletedByAnotherStationOpensNoSheet) {
  const int32_t id = account("Banco");
  FrmCuentas& shown = openList("Banco");
  {
    // The inner block ends this connection before the list goes back to the book.
    Database book(LedgerBook::Path());
    book.Exec("DELETE FROM Cuentas WHERE Id = ?", {id});
  }
  prompts().expectMsgBox("No hay ningún registro activo");
  key(shown.Grd, Qt::Key_Return);
  EXPECT_EQ(sheet(), nullptr);
  // The failed opening also refills the list, so the vanished account no longer shows.
  EXPECT_EQ(shown.Grd->Rows(), 1);
}

}  // namespace

namespace {

TEST_F(LedgerWindows, TheListComesBackToTheRowLastOpenedOnlyWhenSortedByName) {
  for (const char* name : {"Alquiler", "Banco", "Caja", "Cheques"}) account(name);
  set("LastCliSelCuentas", "3");
  FrmCuentas* shown = FrmCuentas::ShowList(&main);
  EXPECT_EQ(shown->Row(), 3);
  shown->close();
  set("LastCliSelCuentas", "99");  // an account deleted since
  shown = FrmCuentas::ShowList(&main);
  // A remembered value that fits no account falls back to the first row.
  EXPECT_EQ(shown->Row(), 1);
  shown->close();
  set("LastCliSelCuentas", "3");
  set("SortModeCuentasAlfa", "False");
  shown = FrmCuentas::ShowList(&main);
  EXPECT_FALSE(shown->Option1[0]->isChecked());
  // Sorted by use the remembered 3 is ignored, because the rows move as the accounts are used.
  EXPECT_EQ(shown->Row(), 1);
}

}  // namespace

namespace {

// Another station holds the book while the sheet writes: what the sheet shows is kept.
TEST_F(LedgerWindows, ABookHeldByAnotherStationLosesNothingOfTheSheet) {
  const int32_t id = account("Banco");
  entries(id, {{10, 0}, {20, 0}, {0, 5}});
  Sheet& s = openSheet("Banco");
  type(s, "7");
  key(s.TxtEdit, Qt::Key_Escape);
  s.Grd->SetCurrentRow(2, Sheet::kDebe);
  key(s.Grd, Qt::Key_Up);
  // Up moves to row 1 and Shift+Down takes in row 2, so the first two entries are selected.
  key(s.Grd, Qt::Key_Down, Qt::ShiftModifier);
  // The timeout is shared by all connections, so the old value is kept and put back for the later
  // tests.
  const int wait = Database::BusyTimeout();
  {
    Database other(LedgerBook::Path());
    // The exclusive transaction lasts until this connection goes out of scope at the end of the
    // block; until then the sheet cannot write.
    other.Exec("BEGIN EXCLUSIVE");
    // A short wait makes the two refused writes fail quickly.
    Database::SetBusyTimeout(50);
    prompts().expectMsgBox("Confirma que desea resumir", vbYes);
    prompts().expectMsgBox(" en FrmCuentas2");
    key(s.Grd, Qt::Key_R, Qt::ControlModifier);
    // Heading, three entries and the new row: the summary was not applied to the grid, because the
    // book did not accept it.
    EXPECT_EQ(s.Grd->Rows(), 5);
    EXPECT_EQ(s.Grd->TextMatrix(1, Sheet::kDetalle), "fila 1");
    prompts().expectMsgBox(" en FrmCuentas2");
    key(s.Grd, Qt::Key_Escape);
    // A close that cannot write keeps the sheet open with its figures, so it can be tried again.
    EXPECT_NE(sheet(), nullptr);
    Database::SetBusyTimeout(wait);
  }
  // The lock is gone now, and the same key stores the new entry and closes the sheet.
  key(s.Grd, Qt::Key_Escape);
  EXPECT_EQ(sheet(), nullptr);
  const QList<LedgerBook::Entry> stored = LedgerBook::Entries(id);
  ASSERT_EQ(stored.size(), 4);
  EXPECT_EQ(stored[0].Detalle, "fila 1");
  EXPECT_EQ(stored[1].Debe, money(20));  // not the refused summary of the first two
  EXPECT_EQ(stored[3].Debe, money(7));
  // -10 - 20 + 5 - 7 = -32, as if the book had never been held.
  EXPECT_EQ(LedgerBook::FindAccount(id)->UltimoSaldo, money(-32));
}

}  // namespace
