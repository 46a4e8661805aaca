/*
 * Drives the category editor window through key presses and checks the grid, the message boxes and
 * the bytes left in Rubr.dbe. A test first queues the answers to the boxes it expects, then sends
 * the key that raises them, since the box is answered while that key is still being handled. A
 * successful save does not return: it ends the program with a restart, which reaches the test as
 * an exception. The last test checks that two system menu items open their editors.
 */
#include <QDir>
#include <QFile>
#include <QAction>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "catalogue/FrmRubros.h"
#include "core/Departments.h"
#include "core/Module1State.h"
#include "platform/Modal.h"
#include "support/ArticleFixture.h"
#include "support/TestEnvironment.h"

namespace {

// Pads to one full record. Longer text is not cut by leftJustified, so it would shift each record
// after it.
QByteArray rec(const QByteArray& text) { return text.leftJustified(CategoryFile::kRecordLength, ' '); }

class CategoryEditorTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.DataPath = TestEnvironment::dataPath();
    M1.ShortDescLen = 20;
    MODULE1::Load_Dpts();
    // The count record holds the number of categories less one, so "2" announces three. The
    // records are deliberately unsorted, and one has small letters, for the sorting and case
    // tests.
    TestEnvironment::writeDataFile("Rubr.dbe", rec("2") + rec("LA,LACTEOS") + rec("BE,BEBIDAS") + rec("al,ALMACEN"));
  }
  static QByteArray rubr() { return TestEnvironment::readDataFile("Rubr.dbe"); }
  static void ctrl(FrmRubros& form, Qt::Key key) { QTest::keyClick(form.grd, key, Qt::ControlModifier); }
  // QLineEdit::insert replaces the selected text, so this overwrites an old value only while the
  // editor has it selected.
  static void type(FrmRubros& form, const QString& text) {
    form.Text1->insert(text);  // key clicks carry ASCII only
    QTest::keyClick(form.Text1, Qt::Key_Return);
  }
  static QString cell(const FrmRubros& form, int row, int col) { return form.grd->item(row, col)->text(); }
  // A save ends the program with a restart; false when the window stayed open.
  static bool saveEnds(FrmRubros& form) {
    // The "&& false" discards what Unload returns: a normal return means the window is still
    // there. True can come only from the exception, and only if that end asked for a restart.
    try {
      return form.Unload() && false;
    } catch (const Process::ProcessEnded& end) {
      return end.restarted;
    }
  }
};

// Order follows character codes: B (66), L (76), a (97). An order that ignored case would put "al"
// first.
TEST_F(CategoryEditorTest, OpensSortedByGuideLettersCaseSensitive) {
  FrmRubros form;
  ASSERT_EQ(form.grd->rowCount(), 3);
  EXPECT_EQ(cell(form, 0, 0), "BE");
  EXPECT_EQ(cell(form, 1, 0), "LA");
  EXPECT_EQ(cell(form, 2, 0), "al");
  EXPECT_EQ(cell(form, 2, 1), "ALMACEN");
  EXPECT_EQ(form.grd->horizontalHeaderItem(0)->text(), QStringLiteral("Guía"));
  EXPECT_FALSE(form.Changed());
}

TEST_F(CategoryEditorTest, UsedAndReservedGuideLettersAreRefusedAndTheEditingGoesOn) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // "AL" collides with the stored "al", so the check for used letters ignores case although the
  // sorting does not. The reserved pairs are refused in mixed case too.
  const Case cases[] = {
      {"be", "Estas letras de guía ya están siendo utilizadas por el rubro: BEBIDAS."},
      {"AL", "Estas letras de guía ya están siendo utilizadas por el rubro: ALMACEN."},
      {"yY", "Estas letras de guía están reservadas por el sistema y no pueden ser utilizadas."},
      {"zz", "Estas letras de guía están reservadas por el sistema y no pueden ser utilizadas."},
      {"^^", "Estas letras de guía están reservadas por el sistema y no pueden ser utilizadas."},
      {"@@", "Estas letras de guía están reservadas por el sistema y no pueden ser utilizadas."},
  };
  for (const Case& c : cases) {
    FrmRubros form;
    form.show();
    ctrl(form, Qt::Key_N);
    prompts().expectMsgBox(QString::fromUtf8(c.message));
    type(form, QString::fromUtf8(c.typed));
    ASSERT_EQ(prompts().shown().size(), 1) << c.typed;
    EXPECT_EQ(prompts().shown().first().text, QString::fromUtf8(c.message));
    EXPECT_EQ(prompts().shown().first().style, vbOKOnly);
    EXPECT_TRUE(form.Text1->isVisible());
    // The refused letters come back in capitals and selected, so the next typing replaces them.
    EXPECT_EQ(form.Text1->selectedText(), QString::fromUtf8(c.typed).toUpper());
    EXPECT_EQ(form.grd->currentColumn(), 0);
    EXPECT_FALSE(form.grd->isEnabled());
    // The prompt record outlives the form, so without this the size check of the next case would
    // count the earlier boxes too.
    prompts().clear();
  }
}

TEST_F(CategoryEditorTest, ANewCategoryIsTypedAsLettersEnterNameEnterInCapitals) {
  FrmRubros form;
  form.show();
  ctrl(form, Qt::Key_N);
  EXPECT_EQ(form.Text1->maxLength(), 2);
  type(form, QStringLiteral("pa"));
  EXPECT_EQ(form.grd->currentColumn(), 1);
  // A 46-byte record less two letters and the comma leaves 43 for the name.
  EXPECT_EQ(form.Text1->maxLength(), 43);
  type(form, QStringLiteral("panadería"));
  EXPECT_FALSE(form.Text1->isVisible());
  EXPECT_TRUE(form.grd->isEnabled());
  EXPECT_EQ(cell(form, 3, 0), "PA");
  EXPECT_EQ(cell(form, 3, 1), QStringLiteral("PANADERÍA"));
  EXPECT_TRUE(form.Changed());
}

TEST_F(CategoryEditorTest, SavingFewerCategoriesWritesInGridOrderAndRestartsWithTheNewWordList) {
  QByteArray old = rec("19");
  // Gives the letters AB (k = 1) to AU (k = 20), already in sorted order, so the grid rows match
  // the file order.
  for (int k = 1; k <= 20; ++k) old += rec("A" + QByteArray(1, char('A' + k)) + ",VIEJO " + QByteArray::number(k));
  TestEnvironment::writeDataFile("Rubr.dbe", old);
  FrmRubros form;
  form.show();
  // The selection stays on the first row after each deletion, so AB to AH go and AI (k = 8)
  // becomes row 0, with 13 categories left.
  for (int k = 0; k < 7; ++k) {
    prompts().expectMsgBox(QStringLiteral("Eliminar el rubro seleccionado?"), vbYes);
    ctrl(form, Qt::Key_Delete);
  }
  EXPECT_EQ(prompts().shown().first().style, vbQuestion + vbYesNo + vbDefaultButton2);
  form.grd->setCurrentCell(0, 1);
  ctrl(form, Qt::Key_E);
  type(form, QStringLiteral("vinos y licores"));
  prompts().expectMsgBox(QStringLiteral("Desea Ud. guardar los cambios?"), vbYes);

  EXPECT_TRUE(saveEnds(form));

  const QByteArray file = rubr();
  ASSERT_EQ(file.size(), old.size());
  EXPECT_EQ(file.left(46), rec("12"));
  EXPECT_EQ(file.mid(46, 46), rec("AI,VINOS Y LICORES"));
  // Record 0 is the count, so the 13th category sits at record 13.
  EXPECT_EQ(file.mid(13 * 46, 46), rec("AU,VIEJO 20"));
  // The file is overwritten in place and not shortened. Records 14 to 20 keep their old bytes, and
  // the count of "12" is what tells a reader to stop before them.
  EXPECT_EQ(file.mid(14 * 46), old.mid(14 * 46));
  EXPECT_FALSE(file.contains('\n'));
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
  const QByteArray words = TestEnvironment::readDataFile("F1List.dbp");
  // The name is broken into words for the list, and the single letter Y does not appear between
  // the two.
  EXPECT_TRUE(words.contains("\r\nVINOS\r\nLICORES\r\n")) << words.toStdString();
  EXPECT_FALSE(words.contains("VIEJO 1\r\n"));
}

TEST_F(CategoryEditorTest, AnIncompleteCategoryBlocksTheSaveAndIsEditedAgain) {
  const QByteArray before = rubr();
  FrmRubros form;
  form.show();
  ctrl(form, Qt::Key_N);
  // Escape closes the text box but leaves the unfinished row 3 in the grid, which is what the save
  // then trips over.
  QTest::keyClick(form.Text1, Qt::Key_Escape);
  EXPECT_FALSE(form.Text1->isVisible());
  prompts().expectMsgBox(QStringLiteral("Desea Ud. guardar los cambios?"), vbYes);
  // The check runs after the user has agreed to save and before anything is written, so the file
  // must stay byte for byte the same.
  prompts().expectMsgBox(QStringLiteral("No se ha introducido el texto para este rubro."));

  EXPECT_FALSE(saveEnds(form));

  EXPECT_EQ(prompts().shown().last().style, vbCritical);
  EXPECT_EQ(form.grd->currentRow(), 3);
  EXPECT_EQ(form.grd->currentColumn(), 1);
  EXPECT_TRUE(form.Text1->isVisible());
  EXPECT_EQ(rubr(), before);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(CategoryEditorTest, ClosingAsksOnlyAfterChangesAndNoOrCancelWriteNothing) {
  const QByteArray before = rubr();
  {
    FrmRubros form;
    form.show();
    QTest::keyClick(form.grd, Qt::Key_Escape);
    EXPECT_TRUE(prompts().shown().isEmpty());
    EXPECT_FALSE(form.isVisible());
  }
  FrmRubros form;
  form.show();
  form.grd->setCurrentCell(1, 1);
  ctrl(form, Qt::Key_E);
  type(form, QStringLiteral("LACTEOS"));  // accepted unchanged still counts as a change
  // Cancel keeps the window and its changes, which is why the second Escape asks again. No closes
  // it without writing.
  prompts().expectMsgBox(QStringLiteral("Desea Ud. guardar los cambios?"), vbCancel);
  QTest::keyClick(form.grd, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  prompts().expectMsgBox(QStringLiteral("Desea Ud. guardar los cambios?"), vbNo);
  QTest::keyClick(form.grd, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(rubr(), before);
  EXPECT_EQ(prompts().shown().first().style, vbQuestion + vbYesNoCancel);
}

TEST_F(CategoryEditorTest, AFailedWriteIsShownAndTheWindowStaysWithoutARestart) {
  FrmRubros form;
  form.show();
  const QString path = TestEnvironment::localDataFile(QStringLiteral("Rubr.dbe"));
  QFile::remove(path);
  // Opening a folder for writing fails. This is done after the form is built, because the form has
  // already read its categories by then.
  QDir().mkpath(path);  // a folder where the file should be
  ctrl(form, Qt::Key_E);
  type(form, QStringLiteral("BB"));
  type(form, QStringLiteral("BEBIDAS"));
  prompts().expectMsgBox(QStringLiteral("Desea Ud. guardar los cambios?"), vbYes);
  // Only a fragment of the error text, the part that names the window, is expected.
  prompts().expectMsgBox(QStringLiteral(" en FrmRubros"));

  EXPECT_FALSE(saveEnds(form));

  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  // The edits must survive the failure and still count as unsaved, so that the user can try again.
  EXPECT_TRUE(form.Changed());
  EXPECT_EQ(cell(form, 0, 0), "BB");
}

class SystemMenuTest : public ArticleTest {};

TEST_F(SystemMenuTest, ItemsOneAndTwoOpenTheDepartmentAndCategoryEditors) {
  QStringList opened;
  // The handler stands in for showing the window, so the test records the form's name and does not
  // wait for a user. It holds a reference to the local list, which the triggers below fill before
  // the test returns.
  for (const char* name : {"FrmDepts", "FrmRubros"})
    Modal::SetHandler(name, [&opened](QWidget& form) { opened << form.objectName(); });
  main->mnuSistema[1]->trigger();
  main->mnuSistema[2]->trigger();
  EXPECT_EQ(opened, QStringList({"FrmDepts", "FrmRubros"}));
}

}  // namespace
