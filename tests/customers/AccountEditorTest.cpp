// The account editor, opened from the debt book's list with Ctrl+N and Ctrl+E.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/Settings.h"
#include "customers/frmgetcli.h"
#include "platform/Modal.h"
#include "support/SaleRecordRows.h"
#include "support/TypedFigures.h"

#include "DebtBookFixture.h"

namespace {

// Plays the user of the modal editor. A test registers what will be typed, then presses the key on
// the list that opens the editor; the handler fills the boxes and closes with OK or Cancel, and
// what it saw stays in the fields for the test to compare afterwards.
class AccountEditor : public DebtBookWindowTest {
 protected:
  // The editor as the user fills it: each box entered, typed into and left with Enter;
  // `typed` holds the boxes 1 to 4, null for a box the user never enters.
  void editWith(QList<const char*> typed, bool ok = true) {
    // The handler runs only when the editor opens, after this method has returned, so the texts
    // and the choice of button are captured by value.
    Modal::SetHandler("frmgetcli", [this, typed, ok](QWidget& form) {
      auto& editor = static_cast<frmgetcli&>(form);
      editor.show();
      // Qt gives keyboard focus only within the active window. Without this the boxes would not be
      // entered and left as they are by a user, and the work done on leaving them would not be
      // tested.
      QApplication::setActiveWindow(&editor);
      caption = editor.windowTitle();
      // Read before any typing, so these are the stored values. The list grows at each opening, so
      // a test that compares it opens the editor once.
      for (int i = 1; i <= 4; ++i) shownBefore << editor.txt[i]->text();
      for (int i = 1; i <= 4; ++i) {
        // A null box is never entered, which differs from an empty text: that one is entered,
        // cleared and left.
        if (!typed[i - 1]) continue;
        editor.txt[i]->setFocus();
        editor.txt[i]->clear();
        QTest::keyClicks(editor.txt[i], QString::fromUtf8(typed[i - 1]));
        key(editor.txt[i], Qt::Key_Return);
      }
      // Read after Enter has left the box, so it shows the limit as rewritten: "1500" becomes
      // "1500.00".
      limitShown = editor.txt[4]->text();
      editor.Command1[ok ? 0 : 1]->click();
    });
  }
  QString caption;
  QStringList shownBefore;
  QString limitShown;
};

TEST_F(AccountEditor, CtrlNCreatesTheAccountAndTheListHighlightsItsNewId) {
  addAccount(3, "Zulema");
  load();
  open();
  editWith({"ana maria", "mitre 55", "4455-1234", "1500"});
  key(picker->Grd, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(caption, "Nuevo Cliente:");
  EXPECT_EQ(limitShown, "1500.00");
  const auto rows = book("SELECT Nombre, Id, \"Dirección\", Tel1, Tel2, FechaUltPago, MontoUltPago FROM Cli "
                         "WHERE Nombre = 'Ana maria'");
  ASSERT_EQ(rows.size(), 1);
  // Zulema already holds id 3, so the new row gets 4. By name Ana maria comes first, so taking the
  // last name in the list would give 3 instead.
  const int id = rows[0].value(1).toInt();
  EXPECT_EQ(id, 4) << "the key of the row inserted, not the last account by name";
  EXPECT_EQ(M1.paramDeudas, QVariant(4));
  EXPECT_EQ(rows[0].value(2).toString(), "Mitre 55");
  EXPECT_EQ(rows[0].value(3).toString(), "4455-1234");
  EXPECT_EQ(rows[0].value(4).toString(), "1500.00");
  EXPECT_EQ(rows[0].value(5).toString(), "Lu 04/03 10:20");
  EXPECT_EQ(rows[0].value(6).toString(), "0.00");
  EXPECT_EQ(names(), QStringList({"--- NOMBRE LIBRE ---", "Ana maria", "Zulema", "* Ver Todos los Clientes *"}));
  // Row 0 is the fixed entry for a free name, so the first account by name stands at row 1.
  EXPECT_EQ(picker->Grd->currentRow(), 1);
  // One edit logs six lines: a heading with the account's id, the four fields and a closing line.
  EXPECT_EQ(activities(),
            QStringList({"PV1-?? [Alta de Cliente]            Cli:4", "PV1-??    Nombre=Ana maria",
                         "PV1-??    Dirección=Mitre 55", "PV1-??    Teléfono1=4455-1234", "PV1-??    Límite=1500.00",
                         "PV1-?? [Fin de alta de cliente]"}));
  EXPECT_FALSE(closed());
  picker->Grd->setCurrentCell(picker->Grd->rowCount() - 1, 0);
  key(picker->Grd, Qt::Key_Return);
  EXPECT_EQ(M1.paramDeudas, QVariant(-3)) << "all accounts, right after the creation";
}

TEST_F(AccountEditor, ALimitBoxNeverEnteredLeavesNoLimit) {
  load();
  open();
  editWith({"beto", "", "", nullptr});
  key(picker->Grd, Qt::Key_N, Qt::ControlModifier);
  const auto rows = book("SELECT Tel2 FROM Cli");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].value(0).toString(), "");
  // The book keeps an empty limit for a box never entered, while the activity log shows it as
  // 0.00.
  EXPECT_TRUE(activities().contains("PV1-??    Límite=0.00"));
}

TEST_F(AccountEditor, CtrlEEditsTheHighlightedAccount) {
  addAccount(7, "Juan Perez", "500.00");
  addAccount(9, "Pedro");
  MODULE1::SaveSett("LastCajeroDeud", "ab");
  load();
  open();
  picker->Grd->setCurrentCell(1, 0);
  // The name and the telephone are never entered, so they must keep their stored values; the log
  // still lists all four fields.
  editWith({nullptr, "belgrano 1", nullptr, "250"});
  key(picker->Grd, Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(caption, "Editar Datos de Cliente:7");
  EXPECT_EQ(shownBefore, QStringList({"Juan Perez", "Mitre 10", "4455-6677", "500.00"}));
  const auto rows = book("SELECT Nombre, \"Dirección\", Tel1, Tel2, FechaUltPago FROM Cli WHERE Id = 7");
  EXPECT_EQ(rows[0].value(1).toString(), "Belgrano 1");
  EXPECT_EQ(rows[0].value(3).toString(), "250.00");
  EXPECT_EQ(rows[0].value(4).toString(), "Ma 05/03 09:00") << "the creation stays";
  EXPECT_EQ(activities(),
            QStringList({"PV1-ab [Modificación de datos]      Cli:7", "PV1-ab    Nombre=Juan Perez",
                         "PV1-ab    Dirección=Belgrano 1", "PV1-ab    Teléfono1=4455-6677", "PV1-ab    Límite=250.00",
                         "PV1-ab [Fin de modificación de datos]"}));
  EXPECT_EQ(picker->Grd->currentRow(), 1);
}

TEST_F(AccountEditor, CancelChangesNothingAndAnswersAnEmptyText) {
  addAccount(7, "Juan Perez", "500.00");
  load();
  open();
  picker->Grd->setCurrentCell(1, 0);
  editWith({"otro", nullptr, nullptr, nullptr}, false);
  key(picker->Grd, Qt::Key_E, Qt::ControlModifier);
  // The answer is an empty text and not the id of the highlighted account, so whoever reads it can
  // tell a cancelled edit from a finished one.
  EXPECT_EQ(M1.paramDeudas, QVariant(QString()));
  EXPECT_EQ(book("SELECT Nombre FROM Cli")[0].value(0).toString(), "Juan Perez");
  EXPECT_TRUE(activities().isEmpty());
}

// The limit is a figure typed with a comma or a point; a text that is no figure, or one
// no amount holds, is refused by the box's name and nothing is written.
TEST_F(AccountEditor, TheLimitReadsACommaAndRefusesWhatIsNoFigure) {
  addAccount(7, "Juan Perez", "500.00");
  load();
  open();
  // The size of the log before an attempt, subtracted later to count only the lines that attempt
  // wrote.
  qsizetype logged = 0;
  const auto typeLimit = [&](const QString& typed) {
    Modal::SetHandler("frmgetcli", [typed](QWidget& form) {
      auto& editor = static_cast<frmgetcli&>(form);
      editor.show();
      QApplication::setActiveWindow(&editor);
      editor.txt[4]->setFocus();
      editor.txt[4]->clear();
      QTest::keyClicks(editor.txt[4], typed);
      key(editor.txt[4], Qt::Key_Return);
      editor.Command1[0]->click();
      // A refused limit leaves the editor open, and the modal call would not return until it
      // closes. After an accepted one it is already hidden and Cancel must not be pressed.
      if (editor.isVisible()) editor.Command1[1]->click();  // refused: the user gives up
    });
    picker->Grd->setCurrentCell(1, 0);
    key(picker->Grd, Qt::Key_E, Qt::ControlModifier);
  };
  // Each result joins the stored limit and the number of log lines added. "12.50 6" is a full edit
  // with its six lines; an attempt that writes nothing leaves "500.00 0" after the reset. An empty
  // box that was entered counts as 0.00 and is accepted.
  TypedFigures::Check(prompts(), {{.window = "Editar Datos de Cliente",
                                   .field = "Límite",
                                   .reset =
                                       [&] {
                                         bookExec("UPDATE Cli SET Tel2 = '500.00' WHERE Id = 7");
                                         // The mark is taken again at each reset, or the lines of
                                         // earlier attempts would be counted with the next one.
                                         logged = allActivities().size();
                                       },
                                   .type = typeLimit,
                                   .stored =
                                       [&] {
                                         return book("SELECT Tel2 FROM Cli WHERE Id = 7")[0].value(0).toString() + ' ' +
                                                QString::number(allActivities().size() - logged);
                                       },
                                   .taken = "12.50 6",
                                   .empty = "0.00 6"}});

  bookExec("UPDATE Cli SET Tel2 = '500.00' WHERE Id = 7");
  logged = allActivities().size();
  typeLimit("1500,50");
  // The comma typed is stored as a point, with two decimals.
  EXPECT_EQ(book("SELECT Tel2 FROM Cli WHERE Id = 7")[0].value(0).toString(), "1500.50");
  EXPECT_TRUE(activities().contains("PV1-??    Límite=1500.50"));

  // The box takes every key: a long text is the figure it spells, never its first thirty
  // characters (which would spell 150).
  bookExec("UPDATE Cli SET Tel2 = '500.00' WHERE Id = 7");
  typeLimit("0000000000000000000000000001500,50");
  EXPECT_EQ(book("SELECT Tel2 FROM Cli WHERE Id = 7")[0].value(0).toString(), "1500.50");
}

TEST_F(AccountEditor, ANewAccountWithALimitThatIsNoFigureIsNotCreated) {
  load();
  open();
  // Both this handler and the expected message have to be in place before the key is pressed,
  // because the whole edit takes place within that key press.
  editWith({"ana", "", "", "abc"});
  // Leaving any box capitalises its first letter; the limit box keeps what is no figure
  // otherwise as typed, for OK to refuse.
  prompts().expectMsgBox("Límite: \"Abc\" no es un número válido.");
  key(picker->Grd, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_EQ(limitShown, "Abc");
  EXPECT_TRUE(book("SELECT Nombre FROM Cli").isEmpty());
  EXPECT_TRUE(activities().isEmpty());

  // The same list opens the editor again, which shows that a refusal does not stand in the way of
  // a later creation.
  editWith({"ana", "", "", "1500,50"});
  key(picker->Grd, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(limitShown, "1500.50");
  EXPECT_EQ(book("SELECT Tel2 FROM Cli")[0].value(0).toString(), "1500.50");
  EXPECT_TRUE(activities().contains("PV1-??    Límite=1500.50"));
}

TEST_F(AccountEditor, TheExtraRowsHaveNoAccountToEditOrDelete) {
  load();
  open();
  key(picker->Grd, Qt::Key_E, Qt::ControlModifier);  // no handler: an editor shown would fail the test
  key(picker->Grd, Qt::Key_Delete, Qt::ControlModifier);
  // With no accounts the list holds only its two fixed entries, so row 1 is the one that shows all
  // the accounts.
  picker->Grd->setCurrentCell(1, 0);
  key(picker->Grd, Qt::Key_E, Qt::ControlModifier);
  EXPECT_FALSE(closed());
}

}  // namespace
