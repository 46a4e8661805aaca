/*
 * Tests the department editor by changing its boxes, closing it and answering the question about
 * saving, then comparing the form, the 30 records of Dpt.dbe and the table in M1.Dptos. The form's
 * controls count from 0 and the table from 1, so txtCaption[6] edits M1.Dptos[7], while the record
 * in the file has the control's number. Records are 52 bytes long, with the preset amount in the
 * first 4 and the name in the next 20. File and table should change only when a save succeeds.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include "catalogue/DepartmentEditing.h"
#include "catalogue/FrmDepts.h"
#include "core/Departments.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "support/TestEnvironment.h"

namespace {

class DepartmentEditorTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.DataPath = TestEnvironment::dataPath();
    M1.MoneyFormat = QStringLiteral("0.00");
    // Needs the data path set just above, since it works on the files found there.
    MODULE1::Load_Dpts();  // a new installation's 30 departments
  }
  static QByteArray dptFile() { return TestEnvironment::readDataFile(QStringLiteral("Dpt.dbe")); }
  // Queues the answer before pressing Escape, which raises the question at once.
  void closeAnswering(FrmDepts& form, int answer) {
    prompts().expectMsgBox(QStringLiteral("Las propiedades de Departamentos han cambiado."), answer);
    QTest::keyClick(&form, Qt::Key_Escape);
  }
};

TEST_F(DepartmentEditorTest, SavingWritesTheThirtyRecordsWithTheFixedDepartments) {
  FrmDepts form;
  const QByteArray before = dptFile();
  form.txtPreset[3]->setText(QStringLiteral("3.5z"));
  prompts().expectMsgBox(QStringLiteral("Las propiedades de Departamentos han cambiado."), vbYes);
  // The amount is checked after the user agrees to save; the form then stays open, so the same one
  // can be corrected below.
  prompts().expectMsgBox(QStringLiteral("\"3.5z\" no es un número válido."));
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_EQ(dptFile(), before) << "an amount that is no number is refused, not cut";
  // A decimal comma is accepted and read as 3.5.
  form.txtPreset[3]->setText(QStringLiteral("3,5"));
  closeAnswering(form, vbYes);

  const QByteArray file = dptFile();
  ASSERT_EQ(file.size(), 1560);
  // Record 3 starts at 3 x 52 = 156. The bytes are 3.5 as a little-endian 32-bit float (hex
  // 40600000).
  EXPECT_EQ(file.mid(156, 4), QByteArray::fromHex("00006040"));
  EXPECT_EQ(file.mid(4, 20), QByteArray("Descripci\xF3n Libre   "));
  // Record 24 starts at 1248, and its name 4 bytes later at 1252.
  EXPECT_EQ(file.mid(1252, 20), QByteArray("Descuentos por Art. "));
  // The two bytes after the name hold -1 as a 16-bit number.
  EXPECT_EQ(file.mid(1272, 2), QByteArray::fromHex("FFFF"));
  EXPECT_EQ(M1.Dptos[4].Preset, 3.5f);
  EXPECT_EQ(prompts().shown().first().title, QStringLiteral("Vendal"));
}

TEST_F(DepartmentEditorTest, AKeptApartNameIsStoredWithTheMarkAndShownWithTheAt) {
  struct Case {
    const char* typed;
    QByteArray stored;
    const char* shownAgain;
  };
  // A leading "@" is stored as the byte A0 after the name, and the blanks between them are
  // dropped, so "@  Bolsas" returns as "@Bolsas". An "@" elsewhere is an ordinary character.
  const Case cases[] = {
      {"@", QByteArray("\xA0") + QByteArray(19, ' '), "@"},
      {"@  Bolsas", QByteArray("Bolsas\xA0") + QByteArray(13, ' '), "@Bolsas"},
      {"Caja@", QByteArray("Caja@") + QByteArray(15, ' '), "Caja@"},
  };
  for (const Case& c : cases) {
    FrmDepts form;
    form.txtCaption[5]->setText(QString::fromUtf8(c.typed));
    closeAnswering(form, vbYes);
    EXPECT_EQ(dptFile().mid(5 * 52 + 4, 20), c.stored) << c.typed;
    FrmDepts again;
    EXPECT_EQ(again.txtCaption[5]->text(), QString::fromUtf8(c.shownAgain));
    // Turning the stored mark back into "@" must not count as an edit, or closing would ask to
    // save.
    EXPECT_FALSE(again.Changed());
  }
}

TEST_F(DepartmentEditorTest, ClosingWithoutChangesAsksNothingAndWritesNothing) {
  const QByteArray before = dptFile();
  FrmDepts form;
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(dptFile(), before);
}

TEST_F(DepartmentEditorTest, NoLeavesFileAndTableAndCancelKeepsTheEdits) {
  const QByteArray before = dptFile();
  FrmDepts form;
  form.txtCaption[6]->setText(QStringLiteral("Verduras"));
  prompts().expectMsgBox(QStringLiteral("guardar los cambios"), vbCancel);
  // Cancel refuses the close and keeps the typed name for the next attempt.
  EXPECT_FALSE(form.close());
  EXPECT_EQ(form.txtCaption[6]->text(), QStringLiteral("Verduras"));
  closeAnswering(form, vbNo);
  EXPECT_EQ(dptFile(), before);
  EXPECT_EQ(Vb::Trim(M1.Dptos[7].Descripcion), QStringLiteral("Departamento 7"));
}

TEST_F(DepartmentEditorTest, TheVatListShowsEachClassPercentage) {
  // The percentage is the factor less one, times 100: 1.105 gives 10.5. It is aligned to the
  // right, so 21% gets more blanks.
  EXPECT_EQ(DepartmentEditing::VatClassItem(1, QStringLiteral("1.105")), QStringLiteral("1.  10.5%"));
  EXPECT_EQ(DepartmentEditing::VatClassItem(0, QStringLiteral("1.21")), QStringLiteral("0.    21%"));
  // Saved before the form is built, because the lists are filled at that point.
  MODULE1::SaveSett(QStringLiteral("iva1"), QStringLiteral("1.105"));
  FrmDepts form;
  EXPECT_EQ(form.Combo1[0]->itemText(1), QStringLiteral("1.  10.5%"));
  EXPECT_EQ(form.Combo1[23]->itemText(0), QStringLiteral("0.    21%"));
  EXPECT_EQ(form.Combo1[23]->count(), 10);
}

TEST_F(DepartmentEditorTest, ANameLeftInCapitalsTurnsToProperCase) {
  EXPECT_EQ(DepartmentEditing::ProperCase(QStringLiteral("FIAMBRES Y QUESOS")), QStringLiteral("Fiambres Y Quesos"));
  // A word starts after a blank, so the letter right after "@" stays small.
  EXPECT_EQ(DepartmentEditing::ProperCase(QStringLiteral("@caja chica")), QStringLiteral("@caja Chica"));
}

// The start-up names the payment-on-account department for this run only.
TEST_F(DepartmentEditorTest, ThePaymentOnAccountDepartmentKeepsItsRecordUnlessEdited) {
  MODULE1::SaveSett(QStringLiteral("KeyDptoPagoAct"), QStringLiteral("3"));
  M1.Dptos[3].Descripcion = QStringLiteral("<< PAGO A CUENTA >>");
  M1.Dptos[3].Negativo = true;
  // Department 3 is record 2. Its bytes still hold the old name, since only the table was changed
  // above.
  const QByteArray fileRecord = dptFile().mid(2 * 52, 52);
  {
    FrmDepts form;
    // Edits another department, so the save runs while department 3 itself is untouched. Its
    // temporary name must stay in the table but not reach the file.
    form.txtHalo[8]->setText(QStringLiteral("500"));
    closeAnswering(form, vbYes);
  }
  EXPECT_EQ(dptFile().mid(2 * 52, 52), fileRecord);
  EXPECT_EQ(M1.Dptos[3].Descripcion.str().trimmed(), QStringLiteral("<< PAGO A CUENTA >>"));
  EXPECT_EQ(M1.Dptos[9].Halo, 500.f);

  FrmDepts form;
  // Editing the caption itself lifts that protection, and the typed name is stored.
  form.txtCaption[2]->setText(QStringLiteral("Pagos"));
  closeAnswering(form, vbYes);
  EXPECT_EQ(dptFile().mid(2 * 52 + 4, 20), QByteArray("Pagos") + QByteArray(15, ' '));
}

TEST_F(DepartmentEditorTest, AFailedWriteIsShownAndTheWindowAndTableStay) {
  const QString path = TestEnvironment::localDataFile(QStringLiteral("Dpt.dbe"));
  QFile::remove(path);
  QDir().mkpath(path);  // a folder where the file should be
  // The form can open without the file, because it shows the table that SetUp loaded.
  FrmDepts form;
  form.txtCaption[4]->setText(QStringLiteral("Panaderia"));
  prompts().expectMsgBox(QStringLiteral("guardar los cambios"), vbYes);
  prompts().expectMsgBox(QStringLiteral("en FrmDepts"));
  EXPECT_FALSE(form.close());
  // The table must not take the new name when the write fails, or it would differ from the file.
  EXPECT_EQ(Vb::Trim(M1.Dptos[5].Descripcion), QStringLiteral("Departamento 5"));
  EXPECT_TRUE(form.Changed());
}

}  // namespace
