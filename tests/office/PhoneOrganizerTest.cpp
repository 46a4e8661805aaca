/*
 * Exercises the telephone organizer from its keys and menus through to the stored entries, the
 * saved settings, the export file and the printed list. open builds and activates the window, ctrl
 * and key call its key handler directly, and names reads back the rows shown. Windows the
 * organizer opens modally are answered by handlers, and messages by prompts(), and both have to be
 * set before the key that leads to them. Entries are added before the organizer is opened, so that
 * its grid has them from the start.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTest>

#include "OfficeFixture.h"
#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "core/Settings.h"
#include "office/OrgTel.h"
#include "office/OrgTel2.h"
#include "office/PhoneBook.h"
#include "office/PhoneListOutput.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "printing/FrmPrint.h"
#include "support/Keyboard.h"
#include "support/TestEnvironment.h"

#include <QComboBox>

namespace {

PhoneBook::Entry entry(const QString& name, const QString& address = {}, const QString& phone1 = {},
                       const QString& phone2 = {}) {
  PhoneBook::Entry e;
  e.Nombre = name;
  e.Direccion = address;
  e.Telefono1 = phone1;
  e.Telefono2 = phone2;
  return e;
}

class PhoneOrganizer : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    loadWithDisplay();
  }
  void TearDown() override {
    // The recorders hold references to variables of the test that set them, so none may stay in
    // place once that test is over.
    Companion::SetRecorder(nullptr);
    OfficeTest::TearDown();
  }
  static qint64 add(const PhoneBook::Entry& e) { return PhoneBook::Add(e, Clock::Now()); }
  // The organizer as the View menu opens it, activated.
  static OrgTel& open() {
    M1.DialogResult = 0;
    auto* organizer = new OrgTel;
    organizer->Form_Activate();
    return *organizer;
  }
  // These two call the form's handler themselves, so neither the focus nor a visible window is
  // needed.
  static void ctrl(OrgTel& organizer, int16_t code) { organizer.Form_KeyDown(code, KeyCodes::kCtrlMask); }
  static void key(OrgTel& organizer, int16_t code) { organizer.Form_KeyDown(code, 0); }
  static QStringList names(const OrgTel& organizer) {
    QStringList shown;
    // Row 0 holds the column headings, so the entries start at 1.
    for (int row = 1; row < organizer.Grid->Rows(); ++row) shown << organizer.Grid->TextMatrix(row, 0);
    return shown;
  }
  // The entry editor answers by typing into its boxes, Enter after each, and "&Aceptar".
  static void answerEditor(const QStringList& typed, bool favourite = false) {
    // The lists are captured by copy because the handler runs after this function has returned.
    Modal::SetHandler("OrgTel2", [=](QWidget& form) {
      auto& editor = static_cast<OrgTel2&>(form);
      // A list shorter than the number of boxes leaves the remaining ones as they are. An empty
      // text clears its box.
      for (int i = 0; i < typed.size(); ++i) {
        editor.Txt[i]->clear();
        QTest::keyClicks(editor.Txt[i], typed[i]);
        QTest::keyClick(editor.Txt[i], Qt::Key_Return);
      }
      editor.SSCheck1->setChecked(favourite);
      editor.CMDok_Click();
    });
  }
};

TEST_F(PhoneOrganizer, ANewEntryIsTidiedAndAnEditMarksItModified) {
  OrgTel& organizer = open();
  answerEditor({"juan PEREZ", "av. de MAYO 100", "011 4555-1234", "4555 1234"});
  ctrl(organizer, 'N');
  EXPECT_EQ(M1.ParamStr, "Ok");
  const PhoneBook::Entry created = *PhoneBook::Find(PhoneBook::LastSaved());
  // Each word gets a capital and small letters after it. The eleven digits of "011 4555-1234" are
  // grouped again as 0-114-555-1234, whatever blanks and dashes were typed, and eight digits are
  // split four and four.
  EXPECT_EQ(created.Nombre, "Juan Perez");
  EXPECT_EQ(created.Direccion, "Av. De Mayo 100");
  EXPECT_EQ(created.Telefono1, "0-114-555-1234");
  EXPECT_EQ(created.Telefono2, "4555-1234");
  EXPECT_FALSE(created.Modif);
  EXPECT_EQ(created.ModifStr, MODULE1::DateText(Clock::Now()));
  EXPECT_EQ(organizer.Grid->TextMatrix(organizer.Row(), 0), "Juan Perez");  // the saved entry is selected

  // Three texts for four boxes: the address is emptied and the second phone is not touched.
  answerEditor({"Juan Perez", "", "1234567"}, true);
  ctrl(organizer, 'E');
  const PhoneBook::Entry edited = *PhoneBook::Find(created.Serial);
  EXPECT_TRUE(edited.Modif);
  EXPECT_TRUE(edited.Favorito);
  EXPECT_EQ(edited.Telefono1, "1234567");  // seven digits stay without dashes
  organizer.SSTab1->setCurrentIndex(PhoneBook::kByDate);
  EXPECT_EQ(organizer.LBLfecha->text(), "Modificado el: " + edited.ModifStr);
}

TEST_F(PhoneOrganizer, CancellingTheEditorLeavesTheTableAndTheSelection) {
  add(entry("Ana"));
  add(entry("Bruno"));
  OrgTel& organizer = open();
  organizer.Grid->SetCurrentRow(2, 0);
  Modal::SetHandler("OrgTel2", [](QWidget& form) {
    auto& editor = static_cast<OrgTel2&>(form);
    EXPECT_EQ(editor.windowTitle(), "Editar datos existentes");
    EXPECT_EQ(editor.Txt[0]->text(), "Bruno");
    // Typed but not accepted, so neither the grid nor the selected row may change, and ParamStr
    // stays empty where a save would leave "Ok".
    editor.Txt[0]->setText("Otro");
    editor.CMDcancelar_Click();
  });
  ctrl(organizer, 'E');
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(names(organizer), (QStringList{"Ana", "Bruno"}));
  EXPECT_EQ(organizer.Row(), 2);
}

TEST_F(PhoneOrganizer, TheSearchFindsNamesAndAddressesInAnyCaseAndTakesQuotesAsText) {
  add(entry("Mariana Diaz"));
  add(entry("Pedro Gomez", "Santa Ana 12"));
  add(entry("ANALIA Ruiz"));
  add(entry("Carlos Paz", "Belgrano 5"));
  add(entry("O'Hara", "50% Off_"));
  OrgTel& organizer = open();
  prompts().expectInputBox("Buscar en el Organizador Telefónico, el siguiente texto:", "ana");
  ctrl(organizer, 'B');
  EXPECT_EQ(organizer.SSTab1->currentIndex(), PhoneBook::kSearch);
  // "ana" is inside Mariana and ANALIA, and Pedro Gomez is found by his address, Santa Ana 12. The
  // result comes sorted by name and not in the order of adding.
  EXPECT_EQ(names(organizer), (QStringList{"ANALIA Ruiz", "Mariana Diaz", "Pedro Gomez"}));
  EXPECT_EQ(MODULE1::GetSett("OrgTelSearchStr", ""), "ana");
  // As SQL wildcards, % and _ would match all the entries. Taken as text they are found just in
  // the address "50% Off_". The quotes must not break the query either, even when nothing matches.
  const QList<std::pair<QString, QStringList>> cases = {
      {"'", {"O'Hara"}}, {"%", {"O'Hara"}}, {"_", {"O'Hara"}}, {"\"", {}}, {"z'", {}}};
  for (const auto& [typed, found] : cases) {
    prompts().expectInputBox("Buscar en el Organizador", typed);
    ctrl(organizer, 'B');
    EXPECT_EQ(names(organizer), found) << typed.toStdString();
  }
  EXPECT_TRUE(prompts().allAnswered());
}

TEST_F(PhoneOrganizer, ClosingOnAnEntryCountsOneUseOfIt) {
  const qint64 first = add(entry("Ana"));
  add(entry("Bruno"));
  const qint64 third = add(entry("Carla"));
  OrgTel& organizer = open();
  // Row 3 is Carla. Closing there counts a use for her and keeps the row and the column for the
  // next opening.
  organizer.Grid->SetCurrentRow(3, 1);
  key(organizer, KeyCodes::vbKeyEscape);
  EXPECT_EQ(PhoneBook::Find(third)->Hits, 1);
  EXPECT_EQ(MODULE1::GetSett("OrgTelItemSelected", ""), "3");
  EXPECT_EQ(MODULE1::GetSett("OrgTelItemCol", ""), "1");

  // The next opening comes back to that place; the first entry of a view counts as well.
  OrgTel& again = open();
  EXPECT_EQ(again.Row(), 3);
  again.SSTab1->setCurrentIndex(PhoneBook::kMostUsed);
  // The other two have no uses yet and are left out of this view.
  EXPECT_EQ(names(again), QStringList{"Carla"});
  again.SSTab1->setCurrentIndex(PhoneBook::kAlphabetical);
  again.Grid->SetCurrentRow(1, 0);
  // Closing the window directly must count and save just as Esc does, here for Ana in row 1 of the
  // first tab.
  again.close();
  EXPECT_EQ(PhoneBook::Find(first)->Hits, 1);
  EXPECT_EQ(MODULE1::GetSett("OrgTelTabSelected", ""), "0");
}

TEST_F(PhoneOrganizer, EnterDialsThePhoneOfTheColumnUnlessABarcodeWasTyped) {
  add(entry("Ana", "", " 4321-0000 ", "4999-1111"));
  OrgTel& organizer = open();
  QStringList dialled;
  // Notes the number handed over in ParamStr and closes the dialer at once, so nothing is dialled.
  Modal::SetHandler("FrmPhone", [&](QWidget& form) {
    dialled << M1.ParamStr;
    form.close();
  });
  key(organizer, KeyCodes::vbKeyReturn);
  organizer.Grid->SetCurrentRow(1, 3);
  // Seven digits are too few for a barcode, so Enter still dials the second phone, the one in
  // column 3. With the eight digits that follow, Enter dials nothing, which is why the list ends
  // with two numbers.
  for (const char digit : QByteArray("1234567")) key(organizer, digit);
  key(organizer, KeyCodes::vbKeyReturn);
  for (const char digit : QByteArray("12345678")) key(organizer, digit);
  key(organizer, KeyCodes::vbKeyReturn);  // a barcode's eight digits
  EXPECT_EQ(dialled, (QStringList{"4321-0000", "4999-1111"}));
}

TEST_F(PhoneOrganizer, LettersJumpToTheFirstEntryOfTheirInitial) {
  for (const char* name : {"Ana", "Bruno", "Bea", "Carla", "Dario"}) add(entry(name));
  OrgTel& organizer = open();
  // Sorted, the rows are Ana 1, Bea 2, Bruno 3, Carla 4 and Dario 5. A repeated C stays on 4, B
  // goes to Bea although Bruno was added first, and Z has no entry and leaves the selection on 2.
  const QList<std::pair<char, int>> jumps = {{'C', 4}, {'C', 4}, {'B', 2}, {'Z', 2}, {'D', 5}, {'A', 1}};
  for (const auto& [letter, row] : jumps) {
    key(organizer, letter);
    EXPECT_EQ(organizer.Row(), row) << letter;
  }
}

TEST_F(PhoneOrganizer, DeletingAsksAndTheLastRowGivesWayToTheOneAbove) {
  for (const char* name : {"Ana", "Bruno", "Carla"}) add(entry(name));
  OrgTel& organizer = open();
  organizer.Grid->SetCurrentRow(3, 0);
  // The first answer is No, which must leave the three entries in place. After Yes, row 3 no
  // longer exists and the selection falls back to row 2.
  prompts().expectMsgBox("Confirma que desea eliminar el item actualmente seleccionado?", vbNo);
  ctrl(organizer, KeyCodes::vbKeyDelete);
  EXPECT_EQ(names(organizer).size(), 3);
  prompts().expectMsgBox("Confirma que desea eliminar", vbYes);
  ctrl(organizer, KeyCodes::vbKeyDelete);
  EXPECT_EQ(names(organizer), (QStringList{"Ana", "Bruno"}));
  EXPECT_EQ(organizer.Row(), 2);
}

TEST_F(PhoneOrganizer, FavouritesAreMarkedElsewhereAndRemovedInTheirView) {
  add(entry("Ana"));
  OrgTel& organizer = open();
  // The same menu item has two effects: in the alphabetical view it marks the entry, and in the
  // favourites view it takes the mark away.
  organizer.mnuEdit_Click(8);
  organizer.SSTab1->setCurrentIndex(PhoneBook::kFavorites);
  EXPECT_EQ(names(organizer), QStringList{"Ana"});
  organizer.mnuEdit_Click(8);
  EXPECT_TRUE(names(organizer).isEmpty());
}

TEST_F(PhoneOrganizer, ATextWiderThanItsCellShowsWholeOverIt) {
  add(entry("Ana", "Avenida Presidente Roque Saenz Pena 1234 Piso 5", "0-114-555-1234-99", "123"));
  OrgTel& organizer = open();
  // The form must be on screen, since a label in a hidden window does not count as visible.
  organizer.show();
  organizer.Grid->SetCurrentRow(1, 1);
  ASSERT_TRUE(organizer.Pct->isVisible());
  EXPECT_EQ(organizer.Pct->text(), "Avenida Presidente Roque Saenz Pena 1234 Piso 5");
  // The model counts entries without the heading, so grid row 1 is its row 0.
  const QRect address = organizer.Grid->visualRect(organizer.Grid->model()->index(0, 1));
  const QPoint origin = organizer.Grid->viewport()->mapTo(&organizer, QPoint(0, 0));
  EXPECT_EQ(organizer.Pct->x(), origin.x() + address.left() + 2);
  organizer.Grid->SetCurrentRow(1, 2);
  const QRect phone = organizer.Grid->visualRect(organizer.Grid->model()->index(0, 2));
  ASSERT_TRUE(organizer.Pct->isVisible());
  // A wide address starts at the left edge of its cell, but a wide phone ends at the right edge of
  // its own and spreads to the left. The short "123" fits, so no label covers it.
  EXPECT_EQ(organizer.Pct->geometry().right(), origin.x() + phone.right());
  organizer.Grid->SetCurrentRow(1, 3);
  EXPECT_FALSE(organizer.Pct->isVisible());
}

// ---- Export and printing ----------------------------------------------------------------

TEST_F(PhoneOrganizer, TheExportWritesTheOrganizerFileAndStartsTheLinkProgram) {
  add(entry("Muñoz", "a", "p1", "p2"));
  add(entry("Ñandú", "", "p3"));
  const QString program = TestEnvironment::root() + "/casifw.exe";
  TestEnvironment::writeFile(program, "#!/bin/sh\n");
  MODULE1::SaveSett("Casio_Path", program);
  QStringList started;
  // Stands in for starting a program: it notes the path and the arguments, and true reports
  // success.
  Companion::SetRecorder([&](const QString& path, const QStringList& arguments) {
    started << path << arguments;
    return true;
  });
  OrgTel& organizer = open();
  prompts().expectMsgBox("Exportar los datos del Organizador Telefónico de Vendal", vbOK);
  ctrl(organizer, 'K');
  // The fields are the name, the phones joined by a carriage return, and the address. The letters
  // ñ, Ñ and ú become A4, A5 and A3, as in the DOS code page 850. The literal is split after \xA5
  // because the "a" of "and" would be read as another hex digit.
  EXPECT_EQ(TestEnvironment::readDataFile("OrgTel.tel"),
            QByteArray("\"Mu\xA4oz\",\"p1\rp2\",\"a\"\r\n\"\xA5" "and\xA3\",\"p3\",\"\"\r\n"));
  EXPECT_EQ(started, (QStringList{program, TestEnvironment::localDataFile("OrgTel.tel")}));
}

TEST_F(PhoneOrganizer, AMissingLinkProgramIsToldAndACancelWritesNothing) {
  add(entry("Ana"));
  TestEnvironment::writeDataFile("OrgTel.tel", "earlier");
  MODULE1::SaveSett("Casio_Path", TestEnvironment::root() + "/none.exe");
  OrgTel& organizer = open();
  prompts().expectMsgBox("Exportar los datos", vbCancel);
  ctrl(organizer, 'K');
  EXPECT_EQ(TestEnvironment::readDataFile("OrgTel.tel"), "earlier");
  // After OK the file is written first and the program looked for afterwards, so the new contents
  // are there even though the start fails.
  prompts().expectMsgBox("Exportar los datos", vbOK);
  prompts().expectMsgBox("No se encuentra el ejecutable de conexión hacia Agendas Casio.");
  ctrl(organizer, 'K');
  EXPECT_EQ(TestEnvironment::readDataFile("OrgTel.tel"), "\"Ana\",\"\",\"\"\r\n");
}

TEST_F(PhoneOrganizer, AnExportThatCannotBeWrittenIsToldAndStartsNothing) {
  add(entry("Ana"));
  const QString program = TestEnvironment::root() + "/casifw.exe";
  TestEnvironment::writeFile(program, "#!/bin/sh\n");
  MODULE1::SaveSett("Casio_Path", program);
  // Opening a folder for writing fails whatever rights the user running the test has.
  ASSERT_TRUE(QDir().mkpath(TestEnvironment::localDataFile("OrgTel.tel")));  // a folder in its place
  QStringList started;
  Companion::SetRecorder([&](const QString& path, const QStringList& arguments) {
    started << path << arguments;
    return true;
  });
  OrgTel& organizer = open();
  prompts().expectMsgBox("Exportar los datos", vbOK);
  prompts().expectMsgBox("No se pudo escribir el archivo ");
  ctrl(organizer, 'K');
  EXPECT_EQ(prompts().shown().size(), 2);
  // The link program must not be started when there is no new file for it to read.
  EXPECT_TRUE(started.isEmpty());
}

TEST(PhoneListReceipt, NamesAreCutTo25AndASecondPhoneTakesALineOfItsOwn) {
  M1.ReceiptWidth = 40;
  const QList<PhoneBook::Entry> entries = {entry(QString(30, 'n'), "", "4555-1234", "4999-1111"),
                                           entry("Ana", "", " 123 ")};
  const QString rule(40, '-');
  // The lines fill the width of 40. The cut name takes 25, then 6 blanks and 9 characters of
  // phone. The second phone has 31 blanks before it. "Ana" and "123", without its blanks, have 34
  // between them.
  EXPECT_EQ(PhoneListOutput::ReceiptLines(entries),
            (QStringList{rule, QString(25, 'n') + QString(6, ' ') + "4555-1234", QString(31, ' ') + "4999-1111",
                         "Ana" + QString(34, ' ') + "123", rule}));
}

TEST_F(PhoneOrganizer, TheListOnTheReceiptPrinterHasItsTitle) {
  add(entry("Ana", "", "123"));
  OrgTel& organizer = open();
  Modal::SetHandler("FrmPrint", [](QWidget& form) {
    auto& print = static_cast<FrmPrint&>(form);
    print.Text1->setText("1");
    // Index 1 chooses the receipt printer, while the page printer test below uses index 0.
    print.Combo1->setCurrentIndex(1);
    print.Command1_Click(0);
  });
  ctrl(organizer, 'I');
  EXPECT_TRUE(tape().contains("- ORGANIZADOR TELEFONICO -"));
  EXPECT_TRUE(tape().contains("Ana"));
}

TEST_F(PhoneOrganizer, ThePagePrinterListHasTheEnvelopeAndTelephoneSigns) {
  add(entry("Ana", "Belgrano 5", "123", "456"));
  add(entry("Bruno", "", "789"));
  QImage letterhead(100, 50, QImage::Format_RGB32);
  letterhead.fill(Qt::blue);
  letterhead.save(TestEnvironment::localDataFile("Membrete.bmp"), "BMP");
  OrgTel& organizer = open();
  // Made before printing starts and kept until the end, so that it receives both copies.
  RecordingPrinter paper;
  Modal::SetHandler("FrmPrint", [](QWidget& form) {
    auto& print = static_cast<FrmPrint&>(form);
    print.Text1->setText("2");
    print.Combo1->setCurrentIndex(0);
    print.Command1_Click(0);
  });
  ctrl(organizer, 'I');
  EXPECT_EQ(paper.endedDocuments, 2);
  const QStringList texts = paper.textStrings();
  const QString today = Clock::Today().toString("dd/MM/yy");
  const qsizetype ana = texts.indexOf("Ana");
  // A missing name gives -1, and the comparison below would then start at the wrong text.
  ASSERT_GE(ana, 0);
  // The envelope stands before the address, and each of the two phones has a telephone sign of its
  // own.
  EXPECT_EQ(texts.mid(ana, 7), (QStringList{"Ana", "✉", "Belgrano 5", "☎", "123", "☎", "456"}));
  // The date appears once in each of the two documents.
  EXPECT_EQ(texts.count(today), 2);
}

TEST_F(PhoneOrganizer, TheMenuKeyAndShiftF10OpenTheGridsMenu) {
  add(entry("ANA", "", "4555-1234"));
  OrgTel& organizer = open();
  organizer.show();
  ASSERT_TRUE(WaitForKeyboard(&organizer));
  ASSERT_EQ(QApplication::focusWidget(), organizer.Grid);
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    PressKey(key, modifiers);
    EXPECT_TRUE(organizer.mnuMain->isVisible()) << key;
    // Closed before the next key, or the menu left open by the first would make the second check
    // pass.
    organizer.mnuMain->hide();
  }
}

}  // namespace
