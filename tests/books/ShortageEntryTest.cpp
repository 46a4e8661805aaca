/*
 * Drives the quick shortage entry through its key handler and checks where a typed text ends up.
 * Each test sets the shared M1 state or the boxes, sends Enter or Ctrl+Enter, and then reads back
 * the rows in ShortageBook and the answer left in M1.DialogResult and M1.ParamStr. Plain Enter
 * works on the general list, while Ctrl+Enter first opens the list chooser. Forms opened modally
 * are answered by a handler, which has to be registered with Modal::SetHandler before the key or
 * menu that opens them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include "ShortageFixture.h"
#include "books/FrmFalt.h"
#include "books/FrmFalt2.h"
#include "books/FrmFalt3.h"
#include "books/ShortageBook.h"
#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"

namespace {

class ShortageEntry : public ShortageTest {
 protected:
  // The quick entry opened with `proposed` in ParamStr, the text typed, then Enter.
  static FrmFalt* entry(const QString& typed, const QString& guide = {}) {
    // The constructor takes its proposal from ParamStr, so a value left by an earlier step is
    // dropped first. Both boxes are then set, and an omitted guide leaves Text2 empty.
    M1.ParamStr.clear();
    // The tests never delete this form; the fixture's TearDown unloads the windows still open
    // after the main one.
    auto* form = new FrmFalt;
    form->Text1->setText(typed);
    form->Text2->setText(guide);
    return form;
  }
  static void press(FrmFalt& form, int16_t code, int16_t shift = 0) { form.Text1_KeyDown(code, shift); }
  static QList<ShortageBook::Shortage> generalList() { return ShortageBook::Rows(ShortageBook::kGeneralList); }
};

// One case: text and guide are typed in, storedGuide and storedText are what the new row must
// hold.
struct Typed {
  const char* text;
  const char* guide;
  const char* storedGuide;
  const char* storedText;
};

TEST_F(ShortageEntry, ATypedEntryIsStoredWithItsGuideInTheGeneralList) {
  // Without a typed guide, the first three characters of the text serve in capitals, so "leche
  // entera" gives LEC. A long code found in the article file is replaced by that article's guide
  // and padded description, and an unknown one gets a remark, while the shorter 9999999 stays as
  // typed. A typed guide is trimmed, capitalised and filled with dashes to three characters: " b "
  // becomes B--.
  const QList<Typed> cases = {
      {"  leche entera", "", "LEC", "Leche entera"},
      {"7790000000001", "", "779", "7790000000001 (PLU no existente)"},
      {"9999999", "", "999", "9999999"},
      {"7790000000201", "", "AZU", "AZUCAR 1KG                    "},
      {"pan lactal", "a", "A--", "Pan lactal"},
      {"yerba", " b ", "B--", "Yerba"},
  };
  for (const Typed& c : cases) {
    FrmFalt* form = entry(c.text, c.guide);
    press(*form, KeyCodes::vbKeyReturn);
    EXPECT_EQ(M1.DialogResult, -1) << c.text;
    // Rows pile up over the loop, so the row of the current case is the last one.
    const ShortageBook::Shortage row = generalList().last();
    EXPECT_EQ(row.Guia, c.storedGuide) << c.text;
    EXPECT_EQ(row.Faltante, c.storedText) << c.text;
    EXPECT_EQ(row.Proveedor, 0);
    EXPECT_EQ(row.Fecha, MODULE1::DateTextShort(Clock::Today()).left(6));
    // The comparison above takes both sides from the same date text; the pattern pins its form as
    // well, such as 05-Mar.
    EXPECT_TRUE(QRegularExpression("^\\d\\d-[A-Z][a-z]{2}$").match(row.Fecha).hasMatch()) << row.Fecha.toStdString();
  }
  EXPECT_EQ(generalList().size(), cases.size());
}

// DialogResult carries the number of the list to open next, 0 being the general list, and -1 means
// that none is to be opened. Blanks alone count as an empty entry.
TEST_F(ShortageEntry, AnEmptyEntryStoresNothingAndOpensTheGeneralList) {
  FrmFalt* form = entry("   ");
  press(*form, KeyCodes::vbKeyReturn);
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_TRUE(generalList().isEmpty());
  FrmFalt* cancelled = entry("pan");
  cancelled->Cancelar();
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_TRUE(generalList().isEmpty());
}

TEST_F(ShortageEntry, TheCataloguesArticleLineIsProposedInBothBoxes) {
  // The first three characters go to the guide box and the text after the following blank goes,
  // trimmed, to the text box, where it is selected so that typing replaces it.
  M1.ParamStr = "ABC (55) LECHE ENTERA 1L          ";
  FrmFalt form;
  EXPECT_EQ(form.Text2->text(), "ABC");
  EXPECT_EQ(form.Text1->text(), "(55) LECHE ENTERA 1L");
  EXPECT_EQ(form.Text1->selectedText(), form.Text1->text());
  EXPECT_EQ(M1.DialogResult, 0);
  EXPECT_EQ(form.paramFrmFalt3, 0);
}

class ShortageChooser : public ShortageEntry {
 protected:
  void SetUp() override {
    ShortageEntry::SetUp();
    // Lists are numbered in the order they are added, from 1 for Panadería to 5 for Bebidas, while
    // the chooser sorts them by name. Bebidas is therefore list 5 but stands in row 2.
    for (const char* name : {"Panadería", "Lácteos", "Don José's", "Almacén", "Bebidas"}) ShortageBook::AddList(name);
  }
  // The chooser answers with `key` on the list named `name` (none: the key on no list).
  void answerWith(int16_t key, const QString& name = {}) {
    // The key and name are captured by value because the handler runs after answerWith has
    // returned.
    Modal::SetHandler("FrmFalt3", [this, key, name](QWidget& form) {
      auto& chooser = static_cast<FrmFalt3&>(form);
      caption = chooser.windowTitle();
      for (int row = 1; row < chooser.Grd->Rows(); ++row) {
        names << chooser.Grd->TextMatrix(row, 0);
        if (chooser.Grd->TextMatrix(row, 0) == name) chooser.Grd->SetCurrentRow(row, 0);
      }
      int16_t code = key;
      chooser.Grd_KeyDown(code, 0);
    });
  }
  QString caption;
  QStringList names;
};

TEST_F(ShortageChooser, CtrlEnterOnAnEmptyEntryOpensTheChosenList) {
  answerWith(KeyCodes::vbKeyReturn, "Bebidas");
  FrmFalt* form = entry("");
  press(*form, KeyCodes::vbKeyReturn, KeyCodes::kCtrlMask);
  EXPECT_EQ(caption, "Abrir lista de:");
  EXPECT_EQ(names, (QStringList{"Almacén", "Bebidas", "Don José's", "Lácteos", "Panadería"}));
  // The answer is the list's number, 5, and not its row in the chooser, 2.
  EXPECT_EQ(M1.DialogResult, 5);
  EXPECT_EQ(M1.ParamStr, "Bebidas");
}

TEST_F(ShortageChooser, ATextIsAddedToTheChosenList) {
  answerWith(KeyCodes::vbKeyReturn, "Lácteos");
  FrmFalt* form = entry("queso cremoso");
  press(*form, KeyCodes::vbKeyReturn, KeyCodes::kCtrlMask);
  EXPECT_EQ(caption, "Agregar a la lista de:");
  EXPECT_EQ(M1.DialogResult, -1);
  // Lácteos was the second list added, hence number 2.
  const QList<ShortageBook::Shortage> dairy = ShortageBook::Rows(2);
  ASSERT_EQ(dairy.size(), 1);
  EXPECT_EQ(dairy[0].Faltante, "Queso cremoso");
}

TEST_F(ShortageChooser, EscInTheChooserGoesBackToTheEntryWithoutStoring) {
  answerWith(KeyCodes::vbKeyEscape);
  FrmFalt* form = entry("queso cremoso");
  press(*form, KeyCodes::vbKeyReturn, KeyCodes::kCtrlMask);
  EXPECT_EQ(WindowRegistry::Find("FrmFalt"), form);  // still open
  EXPECT_EQ(form->Text1->text(), "queso cremoso");
  // Number -1 is checked too, so that a cancelled choice cannot end up as a row stored under list
  // -1.
  EXPECT_TRUE(ShortageBook::Rows(-1).isEmpty());
  EXPECT_TRUE(generalList().isEmpty());
  // The text survived the Esc, so a plain Enter can still store it in the general list.
  press(*form, KeyCodes::vbKeyReturn);
  EXPECT_EQ(generalList().size(), 1);
  EXPECT_TRUE(ShortageBook::Rows(-1).isEmpty());

  FrmFalt* blank = entry("");
  press(*blank, KeyCodes::vbKeyReturn, KeyCodes::kCtrlMask);
  EXPECT_EQ(M1.DialogResult, -1);  // no list to open
}

// Two lists share a name here, numbers 3 and 6. Deleting the first must leave 6, which shows that
// the number and not the name picks the list. The row already stored under 3 stays in the book.
TEST_F(ShortageChooser, CtrlDelDeletesTheSelectedListByItsNumberAndKeepsItsRows) {
  ShortageBook::Add("PAN", "Pan de campo", 3, Clock::Today());
  ShortageBook::AddList("Don José's");  // a second list of the same name
  Modal::SetHandler("FrmFalt3", [this](QWidget& form) {
    auto& chooser = static_cast<FrmFalt3&>(form);
    chooser.Grd->SetCurrentRow(3, 0);  // the first "Don José's"
    int16_t del = KeyCodes::vbKeyDelete;
    chooser.Grd_KeyDown(del, KeyCodes::kCtrlMask);
    // Column 1 holds the list's number, the only thing that tells the two equal names apart.
    for (int row = 1; row < chooser.Grd->Rows(); ++row)
      names << chooser.Grd->TextMatrix(row, 0) + "/" + chooser.Grd->TextMatrix(row, 1);
    int16_t esc = KeyCodes::vbKeyEscape;
    chooser.Grd_KeyDown(esc, 0);
  });
  FrmFalt* form = entry("");
  press(*form, KeyCodes::vbKeyReturn, KeyCodes::kCtrlMask);
  EXPECT_EQ(names, (QStringList{"Almacén/4", "Bebidas/5", "Don José's/6", "Lácteos/2", "Panadería/1"}));
  EXPECT_EQ(ShortageBook::Rows(3).size(), 1);
}

TEST_F(ShortageChooser, CtrlNAddsAListOfTwentyCharactersAtMost) {
  prompts().expectInputBox("Ingrese el nombre del nuevo proveedor:", "Distribuidora del Centro Sur");
  Modal::SetHandler("FrmFalt3", [this](QWidget& form) {
    auto& chooser = static_cast<FrmFalt3&>(form);
    int16_t n = 'N';
    chooser.Grd_KeyDown(n, KeyCodes::kCtrlMask);
    for (int row = 1; row < chooser.Grd->Rows(); ++row) names << chooser.Grd->TextMatrix(row, 0);
    int16_t esc = KeyCodes::vbKeyEscape;
    chooser.Grd_KeyDown(esc, 0);
  });
  press(*entry(""), KeyCodes::vbKeyReturn, KeyCodes::kCtrlMask);
  // The 28 characters typed are cut to the first 20, ending in "Ce".
  EXPECT_TRUE(names.contains("Distribuidora del Ce"));
  EXPECT_EQ(ShortageBook::Lists().size(), 6);
}

TEST_F(ShortageEntry, TheViewMenuOpensTheListAfterAnEmptyEntry) {
  QStringList shown;
  Modal::SetHandler("FrmFalt", [](QWidget& form) { static_cast<FrmFalt&>(form).Aceptar(); });
  Modal::SetHandler("FrmFalt2", [&shown](QWidget& form) {
    shown << QString::number(static_cast<FrmFalt2&>(form).ListNumber());
    form.close();
  });
  // A text left in ParamStr must not reach the entry opened from the menu. If it did, Aceptar
  // would store it, answer -1, and no list would open.
  M1.ParamStr = "XYZ something";
  main.mnuVer[4]->trigger();
  EXPECT_EQ(shown, QStringList{"0"});
  // This handler replaces the first one for FrmFalt. The one for FrmFalt2 stays in place, so an
  // unchanged count in shown proves that a stored text opens no list.
  Modal::SetHandler("FrmFalt", [](QWidget& form) {
    auto& entry = static_cast<FrmFalt&>(form);
    EXPECT_TRUE(entry.Text1->text().isEmpty());
    entry.Text1->setText("sal fina");
    entry.Aceptar();
  });
  main.mnuVer[4]->trigger();
  EXPECT_EQ(shown.size(), 1);
  EXPECT_EQ(generalList().size(), 1);
}

}  // namespace

namespace {

// The keys go through Qt's event delivery instead of a direct handler call, and a single row shows
// that one Enter is acted on once.
TEST_F(ShortageEntry, EnterTypedInTheBoxStoresOneRow) {
  FrmFalt* form = entry("");
  form->show();
  QTest::keyClicks(form->Text1, "fideos");
  QTest::keyClick(form->Text1, Qt::Key_Return);
  ASSERT_EQ(generalList().size(), 1);
  EXPECT_EQ(generalList()[0].Faltante, "Fideos");
  EXPECT_EQ(M1.DialogResult, -1);
}

}  // namespace

namespace {

TEST_F(ShortageEntry, EnterInAChooserWithoutListsWaitsForAListOrEsc) {
  bool stayed = false;
  Modal::SetHandler("FrmFalt3", [&stayed](QWidget& form) {
    auto& chooser = static_cast<FrmFalt3&>(form);
    int16_t enter = KeyCodes::vbKeyReturn;
    chooser.Grd_KeyDown(enter, 0);
    // The window is still registered under its name, so Enter with no list to choose did not close
    // it.
    stayed = WindowRegistry::Find("FrmFalt3") == &chooser;
    int16_t esc = KeyCodes::vbKeyEscape;
    chooser.Grd_KeyDown(esc, 0);
  });
  FrmFalt* form = entry("");
  press(*form, KeyCodes::vbKeyReturn, KeyCodes::kCtrlMask);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(M1.DialogResult, -1);
  EXPECT_TRUE(generalList().isEmpty());
}

}  // namespace
