// The customer information window over the sales window: finding, creating, saving and
// invoicing a customer, the edit lock, the debt balance question and the order notes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "customers/CliDatabase.h"
#include "customers/CustomerStore.h"
#include "DebtBookFixture.h"
#include "customers/FrmEstadistic.h"
#include "customers/FrmInfoCli.h"
#include "office/FrmPhone.h"
#include "customers/FrmPerfil.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "sale/OrderNoteFile.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"

namespace {

// What the window says when CustomerStore::Lock fails because another station holds the customer.
// It is passed to expectMsgBox before the key that triggers it.
const QString kHeld =
    "No se puede realizar esta operación en este momento.\n\nLa Base de Datos de Cliente está siendo utilizada por "
    "otro cajero en la red.";

// Puts the customer window on top of the sales window and debt book of the base fixture. A test
// writes rows straight into the customer database, opens the window without a modal loop, drives
// it by keys and clicks, then checks three places: the window itself, the stored row through
// CustomerStore::Find, and the sale's customer in M1.
class CustomerWindow : public DebtBookWindowTest {
 protected:
  // The statement form would otherwise open modally during a click. The handler stands in for the
  // cashier: it notes which account the form was asked for in M1.paramDeudas and closes it, so the
  // click can return.
  void SetUp() override {
    DebtBookWindowTest::SetUp();
    load();
    Modal::SetHandler("FrmDeudas2", [this](QWidget& form) {
      statements << M1.paramDeudas.toInt();
      form.close();
    });
  }
  // Inserts the row directly, so a test does not depend on the window's own saving. The fixed
  // values (Remito 7, Perfil ";42;", CUIT 30123456789) are what the sale is later compared with.
  // UltimaVisita is left out on purpose of the list, which lets tests tell whether a visit was
  // recorded.
  static void customer(int codigo, const QString& nombre, int resp = 1, int cc = 0, const QString& nota = {}) {
    Database db(CliDatabase::Path(), CliDatabase::kSchema);
    db.Exec("INSERT INTO Cli (Codigo, Nombre, Dir, Tel1, CUIT, Resp, Doc, CC, Nota, Remito, Perfil, FechaAlta) "
            "VALUES (?, ?, 'Mitre 10', '4455-6677', '30123456789', ?, 0, ?, ?, 7, ';42;', '2025-01-02T09:00:00')",
            {codigo, nombre, resp, cc, nota});
  }
  // Uses show(), so control comes back to the test at once. Each call replaces the window pointer;
  // a test that opens several windows deletes the previous one first.
  FrmInfoCli& open() {
    window = new FrmInfoCli(&main);
    window->show();
    return *window;
  }
  // Fills a search box and confirms it with Enter. Box 0 takes the customer number, 1 the name and
  // 2 the address: "mitre" in box 2 finds customers living at "Mitre 10".
  void enter(int box, const QString& text) {
    window->CboCli[box]->setText(text);
    key(window->CboCli[box], Qt::Key_Return);
  }
  // Qt ignores click() on a disabled button, so the state is asserted first; otherwise a later
  // check would fail for no visible reason. The buttons are 0 invoice, 1 save and close, 2 delete,
  // 3 profile, 4 note, 5 statistics. A failed assertion leaves only this helper, not the calling
  // test.
  void click(int button) {
    ASSERT_TRUE(window->Command1[button]->isEnabled()) << button;
    window->Command1[button]->click();
  }
  // Reads column 0 alone, which holds the customer number of a hit or, after a search without
  // hits, the kNotFound text.
  QStringList firstGrid() const {
    QStringList rows;
    for (int row = 0; row < window->List1[0]->rowCount(); ++row) rows << window->List1[0]->item(row, 0)->text();
    return rows;
  }
  // The window swaps its search frame for its data frame, so both are checked. isHidden() looks at
  // each frame's own state and does not depend on whether the window is on screen.
  bool onData() const { return !window->FraData->isHidden() && window->FraSelect->isHidden(); }
  // The idle service parks and voids a sale left alone for 30 seconds.
  void parkAbandonedSales() {
    main.TimeAbandonMode = "2";
    main.TimeAbandonPreset = 10;
    main.TimeAbandonCancelDoc = 30;
  }
  // Seconds pass, the clock window's idle service ticking at each.
  static void idle(int seconds) {
    // Moves the test clock and calls the timer's slot by hand, so no real time passes. The tests
    // use idle(31) to get one second past the 30 set in parkAbandonedSales.
    for (int s = 0; s < seconds; ++s) {
      Clock::Advance(1000);
      FrmClock::Instance().Timer2_Timer();
    }
  }

  // The window opened last; null until open() is called, and not reset when a test deletes the
  // window.
  FrmInfoCli* window = nullptr;
  // Account numbers of the statement forms opened, in order. An empty list proves that none was
  // opened.
  QList<int> statements;
};

// With 12 and 30 on file the new number is 31: it follows the highest one and does not fill the
// gap after 12. A box holding only blanks counts as empty.
TEST_F(CustomerWindow, EnterOnAnEmptyNumberBoxOrZeroStartsANewCustomer) {
  customer(12, "Perez SA");
  customer(30, "Gomez");
  for (const QString& typed : {QString(), QStringLiteral("0"), QStringLiteral("  ")}) {
    open();
    enter(0, typed);
    ASSERT_TRUE(onData());
    EXPECT_FALSE(window->LblNuevo->isHidden());
    EXPECT_EQ(window->Data_Codigo->text(), "31");
    EXPECT_EQ(window->Text1[0]->text(), "Zcli");
    // The preset name is selected so that the first key typed replaces it.
    EXPECT_EQ(window->Text1[0]->selectedText(), "Zcli");
    for (QPushButton* button : window->Command1) EXPECT_FALSE(button->isEnabled());
    // Leaving an unsaved new customer asks first. The answer has to be queued before the Escape
    // key, because the question comes up while that key is being handled.
    TestEnvironment::prompts().expectMsgBox("SIN registrar el nuevo Cliente", vbYes);
    key(window->Text1[0], Qt::Key_Escape);
    EXPECT_TRUE(window->isHidden());
    delete window;
  }
  // Three windows have shown number 31 by now, and none of them reserved it or left a row behind.
  EXPECT_FALSE(CustomerStore::Find(31));
}

// The name is preset, so the document number and the address are what is missing. Saving becomes
// possible only when both are filled, while Delete stays disabled because nothing is on file yet.
TEST_F(CustomerWindow, ANewCustomerIsSavedOnlyWithItsRequiredBoxesAndACuitForRegisteredConditions) {
  open();
  enter(0, "");
  window->Text1[1]->setText("20123456789");
  EXPECT_FALSE(window->Command1[0]->isEnabled());
  window->Text1[2]->setText("Mitre 10");
  EXPECT_TRUE(window->Command1[0]->isEnabled());
  EXPECT_TRUE(window->Command1[1]->isEnabled());
  EXPECT_FALSE(window->Command1[2]->isEnabled());
  // Condition 0 demands a CUIT, so pairing it with DNI makes the save fail after the buttons were
  // already enabled: this rule is checked at the click, not while typing.
  window->Combo1[0]->setCurrentIndex(0);  // Resp. Inscripto
  window->Combo1[1]->setCurrentIndex(1);  // DNI
  TestEnvironment::prompts().expectMsgBox(
      "La condición de INSCRIPTO y NO INSCRIPTO requiere que se indique como tipo de Documento el número de CUIT.");
  click(1);
  EXPECT_FALSE(CustomerStore::Find(1));
  EXPECT_FALSE(window->isHidden());

  // Only the document type changes between the refused and the accepted save. The file was empty,
  // so the customer gets number 1.
  window->Combo1[1]->setCurrentIndex(0);
  click(1);
  const std::optional<CustomerStore::Customer> saved = CustomerStore::Find(1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->Nombre, "Zcli");
  EXPECT_EQ(saved->FechaAlta, Clock::Now());
  EXPECT_EQ(saved->UltimaVisita, Clock::Now()) << "a new customer's first visit is its opening";
  EXPECT_EQ(M1.CliCodigo, 0);
  // Saving also remembers the tax condition chosen, here index 0.
  EXPECT_EQ(MODULE1::GetSett("InfoCliLastCondSelected", 9), "0");
  EXPECT_TRUE(window->isHidden());
}

TEST_F(CustomerWindow, FacturarAttachesTheCustomerToTheSale) {
  customer(12, "Perez SA", 1);
  // Holds the clock still so that the visit time written by the click equals the Clock::Now() read
  // afterwards.
  Clock::Fix(Clock::Now());
  open();
  prompts().expectMsgBox("Número de cliente: \"12abc\" no es un número válido.");
  enter(0, "12abc");
  EXPECT_FALSE(onData()) << "a number with letters finds no customer";
  enter(0, "12");
  ASSERT_TRUE(onData());
  EXPECT_TRUE(window->LblNuevo->isHidden());
  // Nothing has been edited, so there is nothing to save, yet invoicing is possible: click(0)
  // below asserts that its button is enabled.
  EXPECT_FALSE(window->Command1[1]->isEnabled());
  EXPECT_EQ(window->Text1[0]->text(), "Perez SA");
  EXPECT_EQ(window->Combo1[0]->currentText(), "Resp. No Inscripto");
  click(0);
  EXPECT_EQ(M1.CliCodigo, 12);
  // The sale keeps name and address as fixed-width text, padded with blanks to 30 and 40
  // characters, so a comparison with the bare text would fail.
  EXPECT_EQ(QString(M1.CliNombre), QString("Perez SA").leftJustified(30));
  EXPECT_EQ(QString(M1.CliDir), QString("Mitre 10").leftJustified(40));
  // The sale holds the tax number as a double, which represents eleven digits exactly.
  EXPECT_EQ(M1.CliCUIT, 30123456789.0);
  EXPECT_EQ(M1.CliResp, 1);
  EXPECT_EQ(M1.CliDoc, 0);
  EXPECT_EQ(M1.CliRemito, 7);
  EXPECT_EQ(M1.CliPerfil, ";42;");
  EXPECT_EQ(M1.CliCC, 0);
  EXPECT_FALSE(main.ImgDocOpen->isHidden());
  EXPECT_EQ(main.windowTitle(), M1.MainCaption + " - Cli: (12) Perez SA");
  // The row was inserted without a visit, so this date can only come from invoicing.
  EXPECT_EQ(CustomerStore::Find(12)->UltimaVisita, Clock::Now());
  EXPECT_TRUE(window->isHidden());
}

// Ctrl+Z on the sales window, the customer's number, Enter, Alt+F, each key to the control
// that has the keyboard: with the focus where the window puts it, and in a box that takes
// its own keys.
TEST_F(CustomerWindow, CtrlZTheNumberEnterAndAltFAttachTheCustomer) {
  customer(12, "Perez SA", 1);
  main.show();
  for (const bool inNameBox : {false, true}) {
    // Cleared in each round so that the second one cannot pass on the customer attached by the
    // first.
    M1.CliCodigo = 0;
    ASSERT_TRUE(WaitForKeyboard(&main));
    bool attached = false;
    // Runs in place of the modal loop while Ctrl+Z is being handled. The form must be shown and
    // active here, since PressKey sends each key to whichever control has the focus. A failed
    // assertion leaves only this lambda; attached then stays false and the check after the key
    // reports it.
    Modal::SetHandler("FrmInfoCli", [&](QWidget& form) {
      auto& customers = static_cast<FrmInfoCli&>(form);
      form.show();
      ASSERT_TRUE(WaitForKeyboard(&form));
      // No focus is set beforehand, so typing the digits here also proves that the window opens
      // with the keyboard in the number box.
      PressKey(Qt::Key_1);
      PressKey(Qt::Key_2);
      PressKey(Qt::Key_Return);
      ASSERT_FALSE(customers.FraData->isHidden()) << "the customer found";
      if (inNameBox) customers.Text1[0]->setFocus();
      PressKey(Qt::Key_F, Qt::AltModifier);
      // The access key presses its button as a click does, a moment later.
      attached = QTest::qWaitFor([&] { return form.isHidden(); });
    });
    PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(attached) << (inNameBox ? "in the name box" : "on the focused button");
    EXPECT_EQ(M1.CliCodigo, 12);
  }
}

// The idle time-out counts from the window's opening and may park the sale while the
// cashier searches; invoicing the customer brings that sale back first.
TEST_F(CustomerWindow, FacturarBringsBackTheSaleParkedWhileTheWindowWasOpen) {
  customer(12, "Perez SA");
  parkAbandonedSales();
  // Linea is 1 on an empty receipt and grows with each article, so these two sales bring it to 3.
  // That is the value expected again once the parked sale is back.
  sell("1234");
  sell("5678");
  open();
  enter(0, "12");
  // The order matters: the window is already open with the customer shown when the limit passes,
  // so this sale belongs to the customer being looked up.
  idle(31);
  ASSERT_EQ(main.Linea, 1) << "parked and voided meanwhile";
  ASSERT_FALSE(main.PctThC->isHidden());
  click(0);
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(1, 0), "1234");
  EXPECT_EQ(cell(2, 0), "5678");
  EXPECT_TRUE(main.PctThC->isHidden());
  EXPECT_EQ(M1.CliCodigo, 12);
  EXPECT_EQ(main.windowTitle(), M1.MainCaption + " - Cli: (12) Perez SA");
}

// A sale parked before the window opened is not the one the customer came for: the
// customer goes onto the empty receipt and the parked sale stays on offer.
TEST_F(CustomerWindow, FacturarLeavesASaleParkedBeforeTheOpeningParked) {
  customer(12, "Perez SA");
  parkAbandonedSales();
  sell("1234");
  // The limit passes before open(), the reverse of the previous test. Linea must therefore still
  // be 1 after invoicing.
  idle(31);
  ASSERT_FALSE(main.PctThC->isHidden());
  open();
  enter(0, "12");
  click(0);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(main.PctThC->isHidden());
  EXPECT_EQ(M1.CliCodigo, 12);
}

// Condition 4 shows and stores 99999999999 in place of the 30123456789 in the row. The name is
// typed in lower case and still matches, and a single hit goes straight to the data.
TEST_F(CustomerWindow, GuardarYCerrarLeavesTheSaleAndTheVisitAlone) {
  customer(12, "Perez SA", 4);
  open();
  enter(1, "perez sa");
  ASSERT_TRUE(onData());
  EXPECT_EQ(window->Text1[1]->text(), "99999999999") << "a final consumer";
  // An edit is needed here: the save button is disabled for an unchanged customer, and click(1)
  // would fail its assertion.
  window->Text1[7]->setText("Quilmes");
  click(1);
  const std::optional<CustomerStore::Customer> saved = CustomerStore::Find(12);
  EXPECT_EQ(saved->Localidad, "Quilmes");
  EXPECT_EQ(saved->CUIT, "99999999999");
  // Saving alone is not a visit; the date stays unset as inserted, unlike after invoicing.
  EXPECT_FALSE(saved->UltimaVisita.isValid());
  EXPECT_EQ(M1.CliCodigo, 0);
  EXPECT_TRUE(main.ImgDocOpen->isHidden());
  EXPECT_EQ(main.windowTitle(), M1.MainCaption);
}

TEST_F(CustomerWindow, AFreeSearchListsWhatContainsTheText) {
  customer(12, "Perez SA");
  customer(14, "O'Brien");
  open();
  // The apostrophe would end a string literal if the text were pasted into the SQL statement, so
  // this name checks that the search copes with it.
  enter(1, "O'Brien");
  ASSERT_TRUE(onData()) << "a name with an apostrophe is found";
  delete window;

  open();
  enter(1, "nadie");
  // After a search without hits the grid carries one message row, the box is emptied and the focus
  // returns to the number box, ready for another try.
  EXPECT_FALSE(onData());
  EXPECT_EQ(window->LblList[0]->text(), "Resultados de la búsqueda:");
  EXPECT_EQ(firstGrid(), QStringList{FrmInfoCli::kNotFound});
  EXPECT_TRUE(window->CboCli[1]->text().isEmpty());
  EXPECT_EQ(window->focusWidget(), window->CboCli[0]);

  // Both customers share the address, so the window lists them instead of opening one. O'Brien
  // sorts before Perez, which puts 14 ahead of 12, and row 1 is customer 12.
  enter(2, "mitre");
  EXPECT_EQ(firstGrid(), (QStringList{"14", "12"}));  // by name
  EXPECT_EQ(window->focusWidget(), window->List1[0]);
  window->List1[0]->selectRow(1);
  key(window->List1[0], Qt::Key_Return);
  ASSERT_TRUE(onData());
  EXPECT_EQ(window->Data_Codigo->text(), "12");
}

TEST_F(CustomerWindow, ACustomerHeldByAnotherStationCannotBeOpened) {
  customer(12, "Perez SA");
  // Plays the other station by taking the lock under its name. The same name has to be given to
  // Unlock below to release it.
  ASSERT_TRUE(CustomerStore::Lock(12, "Caja 9"));
  open();
  TestEnvironment::prompts().expectMsgBox(kHeld);
  enter(0, "12");
  EXPECT_FALSE(onData());
  delete window;

  CustomerStore::Unlock(12, "Caja 9");
  open();
  enter(0, "12");
  ASSERT_TRUE(onData());
  // Trying to take the lock from outside is how the test sees that the window holds it. After
  // Escape the same call must succeed.
  EXPECT_FALSE(CustomerStore::Lock(12, "Caja 9")) << "held while shown";
  key(window->Command1[0], Qt::Key_Escape);
  EXPECT_TRUE(window->isHidden());
  EXPECT_TRUE(CustomerStore::Lock(12, "Caja 9")) << "given back at the close";
}

// One account and the question it should lead to. The entries are amounts as text, right-aligned
// to nine characters; asked is a part of the message, in UTF-8.
struct BalanceCase {
  QStringList entries;
  const char* asked;  // nullptr: no question
};

class BalanceQuestion : public CustomerWindow, public ::testing::WithParamInterface<BalanceCase> {};

// The customer is tied to account 5 through its CC field. The expected question is answered with
// yes, so account 5 must show up in statements; without entries the list must stay empty.
TEST_P(BalanceQuestion, FacturarOffersTheStatementOfAnAccountWithEntries) {
  addAccount(5, "Perez SA");
  for (const QString& amount : GetParam().entries) addEntry(5, amount);
  customer(12, "Perez SA", 1, 5);
  open();
  enter(0, "12");
  if (GetParam().asked)
    TestEnvironment::prompts().expectMsgBox(QString::fromUtf8(GetParam().asked), vbYes);
  click(0);
  EXPECT_EQ(M1.CliCC, 5);
  EXPECT_EQ(statements, GetParam().asked ? QList<int>{5} : QList<int>{});
}

// 100.10 and 149.90 add up to 250.00. The last case cancels out to 0.00 and is still asked about:
// what counts is that the account has entries, not that money is owed.
INSTANTIATE_TEST_SUITE_P(
    Entries, BalanceQuestion,
    ::testing::Values(BalanceCase{{"   100.10", "   149.90"},
                                  "Este cliente registra 250.00 de saldo en Cuenta Corriente (5).\n\nDesea Ud. abrir"},
                      BalanceCase{{}, nullptr},
                      BalanceCase{{"    80.00", "   -80.00"}, "registra 0.00 de saldo"}));

TEST_F(CustomerWindow, AnOldNoteIsOfferedForRemovalAndAnEmptyNoteChangesNothing) {
  // The stored note begins with a 14-character date, "Lu 04/03 10:00", directly followed by its
  // text. The question below shows the two parts separately.
  customer(12, "Perez SA", 1, 0, "Lu 04/03 10:00Pagar el saldo");
  open();
  enter(0, "12");
  TestEnvironment::prompts().expectInputBox("Escriba una Nota para este cliente:", "");
  click(4);
  EXPECT_FALSE(window->Command1[1]->isEnabled()) << "an empty note is no change";
  TestEnvironment::prompts().expectMsgBox("FECHA: Lu 04/03 10:00\n\nNOTA: Pagar el saldo\n\nEliminar esta Nota?",
                                          vbYes);
  // Invoicing brings up the old note. Answering yes clears it, and the empty note is written back
  // to the customer's row.
  click(0);
  EXPECT_TRUE(CustomerStore::Find(12)->Nota.isEmpty());
}

TEST_F(CustomerWindow, CtrlIListsTheOrderNotesAndPicksTheCustomerNumber) {
  customer(1234, "Perez SA");
  // The time and the two lines written here give the three entries of the list: a header with
  // 10:15, then the lines in order.
  OrderNoteFile::Write(M1.DataPath + "Pedido 7.dbe", {"10:15", {}, {"Mesa 12 cli 345", "Cliente 1234 pide 2"}});
  open();
  key(window->CboCli[0], Qt::Key_I, Qt::ControlModifier);
  ASSERT_FALSE(window->PnlNotes->isHidden());
  ASSERT_EQ(window->List2->count(), 3);
  EXPECT_EQ(window->List2->item(0)->text(), "--------------10:15---");
  key(window->List2, Qt::Key_Return);  // the header: no number
  EXPECT_FALSE(window->PnlNotes->isHidden());
  // "Cliente 1234 pide 2" must yield 1234 and not the 2 further on. Picking only fills the number
  // box; Enter is still needed to open the customer.
  window->List2->setCurrentRow(2);
  key(window->List2, Qt::Key_Return);
  EXPECT_TRUE(window->PnlNotes->isHidden());
  EXPECT_EQ(window->CboCli[0]->text(), "1234");
  key(window->CboCli[0], Qt::Key_Return);
  EXPECT_TRUE(onData());
}

TEST_F(CustomerWindow, EnterWalksTheDataBoxesAndEliminarAsksFirst) {
  customer(12, "Perez SA");
  open();
  QApplication::setActiveWindow(window);  // so that the boxes get their focus events
  enter(0, "12");
  window->Text1[7]->clear();
  // The order Enter follows from Text1[0], which is not that of the indexes. It ends on the
  // invoice button, so a cashier can go through the data and invoice without the mouse.
  const QList<QWidget*> order = {window->Text1[2], window->Combo1[1], window->Text1[1], window->Combo1[0],
                                 window->Text1[7], window->Text1[5], window->Text1[4], window->Text1[3],
                                 window->Text1[6], window->Text1[8], window->Command1[0]};
  QWidget* at = window->Text1[0];
  for (QWidget* next : order) {
    key(at, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), next) << next->objectName().toStdString();
    at = next;
  }
  EXPECT_EQ(window->Text1[7]->text(), "Capital Federal") << "an empty town gets the capital";

  // Cancel must leave both the row and the window in place, because the second click works on the
  // same customer.
  TestEnvironment::prompts().expectMsgBox("Eliminar el cliente número: 12.\nEsta Ud. seguro?", vbCancel);
  click(2);
  EXPECT_TRUE(CustomerStore::Find(12));
  TestEnvironment::prompts().expectMsgBox("Eliminar el cliente número: 12.", vbOK);
  click(2);
  EXPECT_FALSE(CustomerStore::Find(12));
  EXPECT_TRUE(window->isHidden());
}

TEST_F(CustomerWindow, TheProfileListsTheCatalogueLinesOfItsArticles) {
  customer(12, "Perez SA");
  Database db(CliDatabase::Path(), CliDatabase::kSchema);
  // Articles are separated by semicolons, and "#" marks one bought at its other price. 1234
  // therefore counts twice, 5678 once, and 9999 is not in the catalogue: three lines, with GASEOSA
  // LIMA ahead of the two RON AÑEJO.
  db.Exec("UPDATE Cli SET Perfil = ';1234#;5678;1234;9999;' WHERE Codigo = 12");
  QStringList lines;
  Modal::SetHandler("FrmPerfil", [&lines](QWidget& form) {
    auto& profile = static_cast<FrmPerfil&>(form);
    for (int i = 0; i < profile.List1->count(); ++i) lines << profile.List1->item(i)->text();
    if (!lines.isEmpty()) {
      EXPECT_EQ(profile.List1->currentRow(), 0);
    }
    key(profile.List1, Qt::Key_Escape);
  });
  open();
  enter(0, "12");
  click(3);
  ASSERT_EQ(lines.size(), 3) << "the article bought at both prices twice, a removed one not at all";
  EXPECT_TRUE(lines[0].contains("GASEOSA LIMA"));
  EXPECT_TRUE(lines[1].contains("RON AÑEJO"));
  EXPECT_EQ(lines[1], lines[2]);
  EXPECT_EQ(lines[0].size(), 61);
  EXPECT_EQ(window->focusWidget(), window->Command1[0]);

  lines.clear();
  // The profile form takes its customer number from M1.DialogResult. With no such customer it must
  // come up with an empty list.
  M1.DialogResult = 77;  // a number not on file
  FrmPerfil missing(&main);
  EXPECT_EQ(missing.List1->count(), 0);
}

TEST_F(CustomerWindow, StatisticsShowTheTwelveSlotsAndRankAllCustomers) {
  customer(12, "Perez SA");
  customer(13, "Gomez");
  Database db(CliDatabase::Path(), CliDatabase::kSchema);
  // The twelve slots are a ring indexed by month, and MesCompras names the latest. With 5 the list
  // starts at June (Compras6) and ends at May (Compras5), which puts April's 11 in row 10.
  db.Exec("UPDATE Cli SET MesCompras = 5, Compras6 = 99.99, Compras5 = 500, Compras4 = 11 WHERE Codigo = 12");
  db.Exec("UPDATE Cli SET Compras1 = 700 WHERE Codigo = 13");
  QStringList months, totals, ranking;
  QString average, page;
  // Copies the texts out while the form exists; the comparisons follow after the click has
  // returned.
  Modal::SetHandler("FrmEstadistic", [&](QWidget& form) {
    auto& statistics = static_cast<FrmEstadistic&>(form);
    page = statistics.SSTab1->tabText(0);
    for (int row = 0; row < statistics.Grid1->rowCount(); ++row) {
      months << statistics.Grid1->item(row, 0)->text();
      totals << statistics.Grid1->item(row, 1)->text();
    }
    average = statistics.LblAverage->text();
    const QTableWidget* grid = statistics.Grid2;
    ranking << grid->horizontalHeaderItem(1)->text() + "|" + grid->horizontalHeaderItem(2)->text() + "|" +
                   grid->horizontalHeaderItem(15)->text();
    for (int row = 0; row < grid->rowCount(); ++row)
      ranking << grid->item(row, 0)->text() + "|" + grid->item(row, 1)->text() + "|" + grid->item(row, 15)->text();
    EXPECT_TRUE(grid->isColumnHidden(3));
    key(statistics.Grid2, Qt::Key_Escape);
  });
  open();
  enter(0, "12");
  click(5);
  EXPECT_EQ(page, "Cliente Nro. 12");
  EXPECT_EQ(months, (QStringList{"Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic", "Ene", "Feb", "Mar", "Abr", "May"}));
  // The 99.99 loses its decimals in the monthly list and in the average, which also leaves out the
  // latest month's 500. The ranking keeps them: 99.99 + 500 + 11 = 610.99, behind the 700 of
  // customer 13.
  EXPECT_EQ(totals.first(), "99.00");
  EXPECT_EQ(totals[10], "11.00");
  EXPECT_EQ(totals.last(), "500.00");
  EXPECT_EQ(average, "Promedio de los últimos 11 meses: 10.00");  // (99 + 11) / 11
  EXPECT_EQ(ranking, (QStringList{"Código|Cliente|Ult.Año", "1|13|700.00", "2|12|610.99"}));
}

// Twelve names are many for the chart's width: none may be hidden or cut short.
TEST_F(CustomerWindow, EveryMonthNameShowsWholeUnderTheChart) {
  // The last month decides where the list starts, so the names are checked with a month in
  // mid-year, with 12 and with 0.
  for (const int lastMonth : {5, 0, 12}) {
    CustomerStore::Customer shown;
    shown.Codigo = 12;
    shown.MesCompras = lastMonth;
    shown.Compras.fill(12037);
    FrmEstadistic statistics(shown, &main);
    statistics.show();
    // Lets the pending layout and paint events run, so that the label positions read below are the
    // final ones.
    QApplication::processEvents();
    const QRectF plot = statistics.Chart1->chart()->plotArea();
    QStringList names;
    for (const QGraphicsItem* item : statistics.Chart1->scene()->items(Qt::AscendingOrder)) {
      const auto* text = dynamic_cast<const QGraphicsTextItem*>(item);
      if (!text || !text->isVisible()) continue;
      const QRectF place = text->sceneBoundingRect();
      // Keeps the texts that lie below the plot and within its width, give or take one unit. A
      // hidden name is then missing from the list and a shortened one differs from the grid's.
      if (place.top() >= plot.bottom() && place.left() >= plot.left() - 1 && place.right() <= plot.right() + 1)
        names << text->toPlainText();
    }
    QStringList expected;
    for (int row = 0; row < 12; ++row) expected << statistics.Grid1->item(row, 0)->text();
    // Both lists are sorted because the scene does not promise to return the labels in month
    // order.
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected) << "last month " << lastMonth;
  }
}

TEST_F(CustomerWindow, ANumberTakenMeanwhileByAnotherStationIsRefusedAndTheWindowStays) {
  open();
  enter(0, "");
  window->Text1[1]->setText("20123456789");
  window->Text1[2]->setText("Mitre 10");
  // The window has already taken number 1 on the empty file, so this row collides with it at the
  // save. The row must survive, and the typed data must stay in the window.
  customer(1, "Otra caja");  // another station saved its new customer first
  TestEnvironment::prompts().expectMsgBox("Error: ");
  click(1);
  EXPECT_FALSE(window->isHidden());
  EXPECT_EQ(window->Text1[2]->text(), "Mitre 10");
  EXPECT_EQ(CustomerStore::Find(1)->Nombre, "Otra caja");
}

// The account number's box takes every key typed: "000000000000012" is account 12, not
// the account 1 of its first fourteen characters.
TEST_F(CustomerWindow, TheAccountNumberIsTakenAsTyped) {
  open();
  enter(0, "");
  window->Text1[1]->setText("20123456789");
  window->Text1[2]->setText("Mitre 10");
  // Emptied first, since keys typed into a box are added to what it already holds.
  window->Text1[8]->clear();
  QTest::keyClicks(window->Text1[8], "000000000000012");
  click(1);
  const std::optional<CustomerStore::Customer> saved = CustomerStore::Find(1);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->CC, 12);
}

// The tax number typed as people write it: its digits are stored and go with the sale; a
// text that is not such a number is refused by the document's name, and nothing is saved.
TEST_F(CustomerWindow, TheTaxNumberIsTakenAsItsDigitsWithOrWithoutDashes) {
  struct Case {
    int docType;  // 0 CUIT, 1 DNI
    QString typed;
    QString stored;   // empty: refused
    QString refusal;  // the start of the message
  };
  const QList<Case> cases = {
      {0, "20-12345678-9", "20123456789", {}},
      {0, "20 12345678 9", "20123456789", {}},
      {0, "20123456789", "20123456789", {}},
      {1, "12.345.678", "12345678", {}},
      {0, "20-1234567-8", {}, "CUIT: \"20-1234567-8\" no es válido: escriba los 11 dígitos del CUIT"},
      {0, "201234567890", {}, "CUIT: \"201234567890\" no es válido"},
      {0, "20-12345678-9a", {}, "CUIT: \"20-12345678-9a\" no es válido"},
      {1, "12345678A", {}, "DNI: \"12345678A\" no es válido: escriba los números del documento"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Cleared for each case, so that a refused number cannot hide behind the values left by the
    // case before.
    M1.CliCodigo = 0;
    M1.CliCUIT = 0;
    open();
    ASSERT_TRUE(WaitForKeyboard(window));
    enter(0, "");
    // Read from the window each time: every accepted case uses up a number, while a refused one
    // leaves it free for the next.
    const int number = window->Data_Codigo->text().toInt();
    window->Text1[2]->setText("Mitre 10");
    // This condition goes with either document type, so the DNI cases are judged by their digits
    // and not refused for lacking a CUIT.
    window->Combo1[0]->setCurrentIndex(3);  // Exento
    window->Combo1[1]->setCurrentIndex(c.docType);
    window->Text1[1]->clear();
    window->Text1[1]->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), c.typed);
    if (!c.refusal.isEmpty()) prompts().expectMsgBox(c.refusal);
    click(0);
    if (c.stored.isEmpty()) {
      EXPECT_FALSE(window->isHidden());
      EXPECT_EQ(window->Text1[1]->text(), c.typed) << "the box keeps what was typed";
      EXPECT_EQ(window->Text1[1]->selectedText(), c.typed);
      EXPECT_FALSE(CustomerStore::Find(number));
      EXPECT_EQ(M1.CliCodigo, 0);
      delete window;
      continue;
    }
    EXPECT_TRUE(window->isHidden());
    const std::optional<CustomerStore::Customer> saved = CustomerStore::Find(number);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CUIT, c.stored);
    EXPECT_EQ(M1.CliCodigo, number);
    EXPECT_EQ(M1.CliCUIT, c.stored.toDouble());
    delete window;
  }
}

TEST_F(CustomerWindow, EscHidesTheOrderNotesFirst) {
  open();
  key(window->CboCli[2], Qt::Key_I, Qt::ControlModifier);
  ASSERT_FALSE(window->PnlNotes->isHidden());
  key(window->List2, Qt::Key_Escape);
  EXPECT_TRUE(window->PnlNotes->isHidden());
  EXPECT_FALSE(window->isHidden());
  EXPECT_EQ(window->focusWidget(), window->CboCli[0]);
  key(window->CboCli[0], Qt::Key_Escape);
  EXPECT_TRUE(window->isHidden());
}

// F5 and F6 show the phone dialer with a phone of the customer shown in ParamStr.
TEST_F(CustomerWindow, F5AndF6PassAPhoneToTheDialer) {
  customer(12, "Perez SA");
  open();
  enter(0, "12");
  // The second phone is changed on screen only. F6 must pass on this text, so the dialer gets what
  // the box shows and not what is stored.
  window->Text1[3]->setText("4455-0000");
  QStringList dialled;
  Modal::SetHandler("FrmPhone", [&dialled](QWidget& form) {
    auto& phone = static_cast<FrmPhone&>(form);
    dialled << M1.ParamStr + " " + phone.LblIntro->text();
    form.close();
  });
  key(window->Text1[0], Qt::Key_F5);
  key(window->Text1[0], Qt::Key_F6);
  EXPECT_EQ(dialled, (QStringList{"4455-6677 4455-6677", "4455-0000 4455-0000"}));
  EXPECT_FALSE(window->isHidden());
}

TEST_F(CustomerWindow, TheSearchControlWithTheFocusIsWhiteAndTheOthersButtonFace) {
  customer(12, "Perez SA");
  open();
  QApplication::setActiveWindow(window);
  const auto base = [](QWidget* control) { return control->palette().color(QPalette::Base); };
  const QColor face = window->palette().color(QPalette::Button);
  // If the two colours were equal, the checks below would pass whichever control had the focus.
  ASSERT_NE(face, QColor(Qt::white));
  EXPECT_EQ(base(window->CboCli[0]), QColor(Qt::white));
  EXPECT_EQ(base(window->List1[1]), face);
  window->List1[1]->setFocus();
  EXPECT_EQ(base(window->List1[1]), QColor(Qt::white));
  for (QLineEdit* box : window->CboCli) EXPECT_EQ(base(box), face);
  EXPECT_EQ(base(window->List1[0]), face);

  enter(0, "12");
  window->Text1[4]->setFocus();
  window->Text1[4]->setText("44556677");
  window->Text1[0]->setFocus();
  EXPECT_EQ(window->Text1[4]->text(), MODULE1::FormatPhone("44556677")) << "a phone is reformatted on leaving";
  // Makes sure FormatPhone really alters this number; otherwise the check above would hold even
  // without any reformatting.
  EXPECT_NE(window->Text1[4]->text(), "44556677");
}

TEST_F(CustomerWindow, TheViewMenuOpensTheWindowOverTheSale) {
  customer(12, "Perez SA");
  bool shown = false;
  Modal::SetHandler("FrmInfoCli", [&shown](QWidget& form) {
    auto& customers = static_cast<FrmInfoCli&>(form);
    // The only customer is already listed before anything is searched for.
    shown = customers.windowTitle() == "Información de Cliente:" && customers.List1[0]->rowCount() == 1;
    customers.CboCli[0]->setText("12");
    key(customers.CboCli[0], Qt::Key_Return);
    // Clicks the button directly because the menu creates its own window, and the click() helper
    // works on the fixture's window pointer.
    customers.Command1[0]->click();
  });
  main.mnuVer[23]->trigger();
  EXPECT_TRUE(shown);
  EXPECT_EQ(M1.CliCodigo, 12);
  EXPECT_EQ(WindowRegistry::Find("FrmInfoCli"), nullptr) << "unloaded after use";
}

TEST_F(CustomerWindow, CtrlZOnTheSalesWindowOpensTheWindowOnce) {
  int opened = 0;
  Modal::SetHandler("FrmInfoCli", [&opened](QWidget& form) {
    ++opened;
    form.close();
  });
  main.show();
  QApplication::setActiveWindow(&main);
  main.PctShadeImg1->show();
  const float before = main.TimeAbandon;
  // Moves the clock on so that a restarted idle count is larger than the value noted before.
  Clock::Advance(5000);
  QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
  // A single key press must open exactly one window.
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(main.PctShadeImg1->isHidden());
  EXPECT_GT(main.TimeAbandon, before) << "the idle time counts from the opening";
}

}  // namespace
