/*
 * Tests the small office tools: the notes book with its entry and list windows, the to-do lists
 * with their file, and the View menu items that open them. Message and input boxes are answered by
 * expectations queued before the action that raises them. Notes are checked through NotesBook, and
 * to-do lists through the bytes of To_Do.dbe. In the menu tests, modal handlers replace the
 * windows and record the order and the parameters they were opened with.
 */
#include <gtest/gtest.h>

#include <QDir>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>

#include "OfficeFixture.h"
#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "office/FrmNotas.h"
#include "office/FrmNotas2.h"
#include "office/FrmPhone.h"
#include "office/FrmToDo.h"
#include "office/NotesBook.h"
#include "office/ToDoFile.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "support/TestEnvironment.h"

namespace {

// ---- The notes book ------------------------------------------------------------------

class NotesWindows : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    load();
  }
  // Goes straight to the window's key handler with Ctrl held, so no focus is needed.
  static void ctrl(FrmNotas2& list, int16_t code) { list.Form_KeyDown(code, KeyCodes::kCtrlMask); }
  static QString current(const FrmNotas2& list) { return list.Grd->TextMatrix(list.Row(), 1); }
};

TEST_F(NotesWindows, ANoteIsStoredWithACapitalAndTodaysDateAndAnEmptyBoxOpensTheList) {
  auto* entry = new FrmNotas;
  entry->Text1->setText("  leche  ");
  entry->CMDok_Click();
  EXPECT_EQ(M1.DialogResult, -1);
  const QList<NotesBook::Note> notes = NotesBook::All();
  ASSERT_EQ(notes.size(), 1);
  EXPECT_EQ(notes[0].Nota, "Leche");
  EXPECT_EQ(notes[0].Fecha, MODULE1::DateTextShort(Clock::Today()));
  EXPECT_EQ(notes[0].Fecha.size(), 9);

  auto* blank = new FrmNotas;
  blank->Text1->setText("   ");
  blank->CMDok_Click();
  // The result decides what follows: 0, from a box with nothing but spaces, asks for the list of
  // notes, while -1 ends there.
  EXPECT_EQ(M1.DialogResult, 0);
  auto* cancelled = new FrmNotas;
  cancelled->Text1->setText("pan");
  cancelled->CMDcancelar_Click();
  // Cancelling gives the same -1 as storing a note, so only the count of notes tells them apart;
  // it is still 1.
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_EQ(NotesBook::All().size(), 1);
}

TEST_F(NotesWindows, TheSearchGoesUpFromTheNewestNoteInAnyCase) {
  for (const char* text : {"Pagar LUZ", "comprar pan", "llamar a luz", "leche"}) NotesBook::Add(text, Clock::Today());
  auto* list = new FrmNotas2;
  // Row 0 is the heading, so the four notes are rows 1 to 4 and the newest is the last.
  EXPECT_EQ(list->Row(), 4);  // the newest
  prompts().expectInputBox("Introduzca el Texto a buscar:", "luz");
  ctrl(*list, 'B');
  EXPECT_EQ(current(*list), "Llamar a luz");
  // The codes of the function keys follow one another, so F1 plus 2 is F3, which repeats the last
  // search.
  int16_t f3 = KeyCodes::vbKeyF1 + 2;
  list->Form_KeyDown(f3, 0);
  // Going up from row 4, "luz" was found first in row 3 and now in row 1, where it is written
  // "LUZ".
  EXPECT_EQ(current(*list), "Pagar LUZ");
  prompts().expectMsgBox("Se ha terminado de buscar el texto");
  // The third search goes through the label instead of F3. Nothing is left above row 1, so the
  // message comes up and the selection returns to row 4.
  list->Label1_Click(2);
  EXPECT_EQ(list->Row(), 4);
  prompts().expectInputBox("Introduzca el Texto a buscar:", "yerba");
  prompts().expectMsgBox("Se ha terminado de buscar el texto");
  ctrl(*list, 'B');
  EXPECT_EQ(list->Row(), 4);
}

TEST_F(NotesWindows, EditingStoresTheTextAsTypedAndDeletingAsksNothing) {
  NotesBook::Add("uno", Clock::Today());
  NotesBook::Add("dos", Clock::Today());
  auto* list = new FrmNotas2;
  prompts().expectInputBox("Editar el contenido del actual item.", "nuevo " + QString(140, 'x'));
  ctrl(*list, 'E');
  // Six characters and 140 more make 146, of which the first 130 are kept. The small "n" stays,
  // unlike in a new note.
  EXPECT_EQ(current(*list), ("nuevo " + QString(140, 'x')).left(130));
  // An empty answer leaves the note as it was, so editing cannot blank it.
  prompts().expectInputBox("Editar el contenido", "");
  ctrl(*list, 'E');
  EXPECT_EQ(NotesBook::All()[1].Nota, ("nuevo " + QString(140, 'x')).left(130));
  ctrl(*list, KeyCodes::vbKeyDelete);
  // The heading and the one remaining note make two rows.
  EXPECT_EQ(list->Grd->Rows(), 2);
  ASSERT_EQ(NotesBook::All().size(), 1);
  EXPECT_EQ(NotesBook::All()[0].Nota, "Uno");
}

// ---- The to-do lists ------------------------------------------------------------------

TEST(ToDoFileCodec, PairsAreReadInAnyOrderAndWrittenListByList) {
  // The file is pairs of lines, a list number and then an entry. List 9 does not exist and its
  // entry is dropped, as is the last 3, which has no entry after it. The byte F1 is the Latin-1
  // "ñ".
  const ToDoFile::Lists lists = ToDoFile::Parse("6\r\nLlamar\r\n0\r\nPedir pan\r\n9\r\nperdida\r\n6\r\nA\xF1o\r\n3");
  EXPECT_EQ(lists[0], QStringList{"Pedir pan"});
  EXPECT_EQ(lists[6], (QStringList{"Llamar", "Año"}));
  // Entries come out in the order of their lists, 0 before 6, each with its number repeated.
  // Within a list they keep the order in which they were read.
  EXPECT_EQ(ToDoFile::Compose(lists), QByteArray("0\r\nPedir pan\r\n6\r\nLlamar\r\n6\r\nA\xF1o\r\n"));
  EXPECT_EQ(ToDoFile::Compose({}), QByteArray());
}

class ToDoWindow : public OfficeTest {
 protected:
  static void ctrl(FrmToDo& todo, int list, int16_t code) { todo.List1_KeyDown(list, code, KeyCodes::kCtrlMask); }
};

TEST_F(ToDoWindow, TheListsOfTheFileAreShownAndWrittenBackOnEsc) {
  // The file has to be there before the window is built, since the lists are filled from it.
  TestEnvironment::writeDataFile("To_Do.dbe", "6\r\nLlamar\r\n0\r\nPedir pan\r\n");
  auto* todo = new FrmToDo;
  EXPECT_EQ(todo->List1[6]->count(), 1);
  EXPECT_EQ(todo->List1[0]->count(), 1);
  EXPECT_EQ(todo->List1[0]->currentRow(), 0);
  int16_t esc = KeyCodes::vbKeyEscape;
  todo->List1_KeyDown(0, esc, 0);
  EXPECT_EQ(TestEnvironment::readDataFile("To_Do.dbe"), "0\r\nPedir pan\r\n6\r\nLlamar\r\n");
}

TEST_F(ToDoWindow, ListsThatCannotBeWrittenKeepTheWindowOpen) {
  const QString path = TestEnvironment::localDataDir() + "/To_Do.dbe";
  // A folder under the file's name makes every attempt to write the file fail.
  ASSERT_TRUE(QDir().mkpath(path));  // a folder where the file should be
  auto* todo = new FrmToDo;
  todo->show();
  todo->List1[2]->addItem("Pagar la luz");
  prompts().expectMsgBox("No se pudieron guardar las listas en el archivo To_Do.dbe.");
  // The failed save has to stop the close, or the entry, which is nowhere but in the window, would
  // be lost.
  todo->close();
  EXPECT_EQ(prompts().shown().size(), 1);
  EXPECT_TRUE(todo->isVisible());

  // With the folder gone the same close succeeds and writes the entry that was kept.
  ASSERT_TRUE(QDir(path).removeRecursively());
  todo->close();
  EXPECT_EQ(TestEnvironment::readDataFile("To_Do.dbe"), "2\r\nPagar la luz\r\n");
}

TEST_F(ToDoWindow, NewEntriesTakeACapitalAndRemovingAsks) {
  auto* todo = new FrmToDo;
  const QList<std::pair<QString, QString>> answers = {{"comprar yerba", "Comprar yerba"}, {"  pagar", "pagar"},
                                                      {"   ", ""}, {"", ""}};
  for (const auto& [typed, added] : answers) {
    prompts().expectInputBox("Introduzca la Nueva Actividad:", typed);
    ctrl(*todo, 2, 'N');
  }
  // Four answers give two entries, because the blank and the empty one add nothing. Leading spaces
  // are dropped, but "pagar" then keeps its small letter.
  EXPECT_EQ(todo->List1[2]->count(), 2);
  EXPECT_EQ(todo->List1[2]->item(0)->text(), "Comprar yerba");
  EXPECT_EQ(todo->List1[2]->item(1)->text(), "pagar");
  // Answering No must leave both entries in place; only the Yes below removes one.
  prompts().expectMsgBox("Eliminar el actual item de la Lista.\nEstá Ud. seguro?", vbNo);
  ctrl(*todo, 2, KeyCodes::vbKeyDelete);
  EXPECT_EQ(todo->List1[2]->count(), 2);
  prompts().expectMsgBox("Eliminar el actual item de la Lista.", vbYes);
  ctrl(*todo, 2, KeyCodes::vbKeyDelete);
  EXPECT_EQ(todo->List1[2]->count(), 1);
  ctrl(*todo, 4, KeyCodes::vbKeyDelete);  // nothing selected: no question
  todo->close();
  // The entry removed was the first, "Comprar yerba", so only "pagar" reaches the file.
  EXPECT_EQ(TestEnvironment::readDataFile("To_Do.dbe"), "2\r\npagar\r\n");
}

TEST_F(ToDoWindow, TheRightButtonMenuWorksOnTheListItWasPressedOn) {
  auto* todo = new FrmToDo;
  todo->show();
  // Sending the signal by hand takes the place of a real right click on list 3.
  emit todo->List1[3]->customContextMenuRequested(QPoint(5, 5));
  EXPECT_EQ(todo->CurrentList, 3);
  EXPECT_TRUE(todo->mnuMain->isVisible());
  todo->mnuMain->hide();
  prompts().expectInputBox("Introduzca la Nueva Actividad:", "revisar caja");
  // The menu item is given no list number; it works on CurrentList, which the right click has set
  // to 3.
  todo->mnuEdit_Click(0);
  EXPECT_EQ(todo->List1[3]->item(0)->text(), "Revisar caja");
  todo->close();
}

}  // namespace

namespace {

// ---- The View menu's office items -----------------------------------------------------

class OfficeViewMenu : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    load();
    // With every role free, no access code is asked for until a test restricts some of them.
    M1.AccessRoles.fill("Libre");
    // Every request for a code is refused here, and the number it came with is recorded first.
    Modal::SetHandler("FrmCode", [this](QWidget& form) {
      askedFor << M1.DialogResult;
      M1.AccessGranted = QStringLiteral("No");
      form.close();
    });
    for (const char* name : {"OrgTel", "FrmToDo", "FrmNotas2"})
      Modal::SetHandler(name, [this, name](QWidget& form) {
        // The three values are joined by spaces, so an empty ParamStr shows as a trailing space in
        // the expected texts.
        shown << QStringLiteral("%1 %2 %3").arg(name).arg(M1.DialogResult).arg(M1.ParamStr);
        form.close();
      });
  }
  QList<int16_t> askedFor;
  QStringList shown;
};

TEST_F(OfficeViewMenu, TheItemsOpenTheirWindowsAfterTheirAccessChecks) {
  // Confirming the empty entry box gives result 0, which makes the notes item go on to the list.
  Modal::SetHandler("FrmNotas", [](QWidget& form) { static_cast<FrmNotas&>(form).CMDok_Click(); });
  // A leftover value is planted here. The expected texts end without it, so each item must clear
  // the parameter before opening its window.
  M1.ParamStr = "x";
  main.mnuVer[3]->trigger();
  main.mnuVer[5]->trigger();
  main.mnuVer_Click(6);
  EXPECT_EQ(shown, (QStringList{"FrmNotas2 0 ", "OrgTel 0 ", "FrmToDo 0 "}));
  M1.AccessRoles[1] = M1.AccessRoles[2] = M1.AccessRoles[4] = "Encargado";
  for (int item : {3, 5, 6}) main.mnuVer[item]->trigger();
  // Menu items 3, 5 and 6 ask for accesses 1, 2 and 4. As each is refused, the count of opened
  // windows below stays at three.
  EXPECT_EQ(askedFor, (QList<int16_t>{1, 2, 4}));
  EXPECT_EQ(shown.size(), 3);
}

TEST_F(OfficeViewMenu, AStoredNoteEndsTheNotesItem) {
  Modal::SetHandler("FrmNotas", [](QWidget& form) {
    auto& entry = static_cast<FrmNotas&>(form);
    entry.Text1->setText("pan");
    entry.CMDok_Click();
  });
  main.mnuVer[3]->trigger();
  // Storing the note gives -1 instead of 0, so the list of notes is not opened after it.
  EXPECT_TRUE(shown.isEmpty());
  EXPECT_EQ(NotesBook::All().size(), 1);
}

TEST_F(OfficeViewMenu, TheDialerOpensBesideTheSalesWindowWithAnEmptyKeypad) {
  M1.ParamStr = "4321-0000";
  main.mnuVer[18]->trigger();
  // The dialer is not modal, so no handler is set for it and the test looks it up in the registry.
  auto* phone = qobject_cast<FrmPhone*>(WindowRegistry::Find("FrmPhone"));
  ASSERT_NE(phone, nullptr);
  EXPECT_TRUE(phone->isVisible());
  EXPECT_FALSE(phone->isModal());
  // The number left in ParamStr must not show up here; the keypad starts with just the dot.
  EXPECT_EQ(phone->LblIntro->text(), ".");
}

}  // namespace
