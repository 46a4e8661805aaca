#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "OfficeFixture.h"
#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "office/FrmNotas.h"
#include "office/FrmNotas2.h"
#include "office/FrmToDo.h"
#include "office/NotesBook.h"
#include "office/ToDoFile.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "support/TestEnvironment.h"

namespace {

// ---- The notes book ------------------------------------------------------------------

class NotesWindows : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    load();
  }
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
  EXPECT_EQ(M1.DialogResult, 0);
  auto* cancelled = new FrmNotas;
  cancelled->Text1->setText("pan");
  cancelled->CMDcancelar_Click();
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_EQ(NotesBook::All().size(), 1);
}

TEST_F(NotesWindows, TheSearchGoesUpFromTheNewestNoteInAnyCase) {
  for (const char* text : {"Pagar LUZ", "comprar pan", "llamar a luz", "leche"}) NotesBook::Add(text, Clock::Today());
  auto* list = new FrmNotas2;
  EXPECT_EQ(list->Row(), 4);  // the newest
  prompts().expectInputBox("Introduzca el Texto a buscar:", "luz");
  ctrl(*list, 'B');
  EXPECT_EQ(current(*list), "Llamar a luz");
  int16_t f3 = KeyCodes::vbKeyF1 + 2;
  list->Form_KeyDown(f3, 0);
  EXPECT_EQ(current(*list), "Pagar LUZ");
  prompts().expectMsgBox("Se ha terminado de buscar el texto");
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
  EXPECT_EQ(current(*list), ("nuevo " + QString(140, 'x')).left(130));
  prompts().expectInputBox("Editar el contenido", "");
  ctrl(*list, 'E');
  EXPECT_EQ(NotesBook::All()[1].Nota, ("nuevo " + QString(140, 'x')).left(130));
  ctrl(*list, KeyCodes::vbKeyDelete);
  EXPECT_EQ(list->Grd->Rows(), 2);
  ASSERT_EQ(NotesBook::All().size(), 1);
  EXPECT_EQ(NotesBook::All()[0].Nota, "Uno");
}

// ---- The to-do lists ------------------------------------------------------------------

TEST(ToDoFileCodec, PairsAreReadInAnyOrderAndWrittenListByList) {
  const ToDoFile::Lists lists = ToDoFile::Parse("6\r\nLlamar\r\n0\r\nPedir pan\r\n9\r\nperdida\r\n6\r\nA\xF1o\r\n3");
  EXPECT_EQ(lists[0], QStringList{"Pedir pan"});
  EXPECT_EQ(lists[6], (QStringList{"Llamar", "Año"}));
  EXPECT_EQ(ToDoFile::Compose(lists), QByteArray("0\r\nPedir pan\r\n6\r\nLlamar\r\n6\r\nA\xF1o\r\n"));
  EXPECT_EQ(ToDoFile::Compose({}), QByteArray());
}

class ToDoWindow : public OfficeTest {
 protected:
  static void ctrl(FrmToDo& todo, int list, int16_t code) { todo.List1_KeyDown(list, code, KeyCodes::kCtrlMask); }
};

TEST_F(ToDoWindow, TheListsOfTheFileAreShownAndWrittenBackOnEsc) {
  TestEnvironment::writeDataFile("To_Do.dbe", "6\r\nLlamar\r\n0\r\nPedir pan\r\n");
  auto* todo = new FrmToDo;
  EXPECT_EQ(todo->List1[6]->count(), 1);
  EXPECT_EQ(todo->List1[0]->count(), 1);
  EXPECT_EQ(todo->List1[0]->currentRow(), 0);
  int16_t esc = KeyCodes::vbKeyEscape;
  todo->List1_KeyDown(0, esc, 0);
  EXPECT_EQ(TestEnvironment::readDataFile("To_Do.dbe"), "0\r\nPedir pan\r\n6\r\nLlamar\r\n");
}

TEST_F(ToDoWindow, NewEntriesTakeACapitalAndRemovingAsks) {
  auto* todo = new FrmToDo;
  const QList<std::pair<QString, QString>> answers = {{"comprar yerba", "Comprar yerba"}, {"  pagar", "pagar"},
                                                      {"   ", ""}, {"", ""}};
  for (const auto& [typed, added] : answers) {
    prompts().expectInputBox("Introduzca la Nueva Actividad:", typed);
    ctrl(*todo, 2, 'N');
  }
  EXPECT_EQ(todo->List1[2]->count(), 2);
  EXPECT_EQ(todo->List1[2]->item(0)->text(), "Comprar yerba");
  EXPECT_EQ(todo->List1[2]->item(1)->text(), "pagar");
  prompts().expectMsgBox("Eliminar el actual item de la Lista.\nEstá Ud. seguro?", vbNo);
  ctrl(*todo, 2, KeyCodes::vbKeyDelete);
  EXPECT_EQ(todo->List1[2]->count(), 2);
  prompts().expectMsgBox("Eliminar el actual item de la Lista.", vbYes);
  ctrl(*todo, 2, KeyCodes::vbKeyDelete);
  EXPECT_EQ(todo->List1[2]->count(), 1);
  ctrl(*todo, 4, KeyCodes::vbKeyDelete);  // nothing selected: no question
  todo->close();
  EXPECT_EQ(TestEnvironment::readDataFile("To_Do.dbe"), "2\r\npagar\r\n");
}

}  // namespace
