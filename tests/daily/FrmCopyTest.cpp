// The dialog that saves chosen data files to a disk or folder and loads them back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "controls/ProgressBar.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "daily/FrmCopy.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/FolderBrowser.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "support/TestEnvironment.h"

namespace {

// Drives the FrmCopy dialog through saving and loading and checks what reaches the disk, the
// settings and the screen. The base fixture fixes the clock and maps drive letters to folders
// under the test root, and the derived fixtures put the mode in M1.ParamStr. A test lays down its
// files and settings before it builds a FrmCopy, because the form picks them up as it opens, and
// announces a message box before the click that raises it. A load ends in a program restart, which
// reaches the test as an exception.
const QDateTime kNow(QDate(2024, 3, 4), QTime(10, 20, 30));  // a Monday
// Stamped on the data files by writeDataFile, so that the date column of the two rows below is
// predictable.
const QDateTime kModified(QDate(2024, 3, 1), QTime(9, 15));
// The columns are 24, 27 and 4 characters wide with bars between them, so the size in Kb begins at
// position 24 + 1 + 27 + 1 = 53.
const QString kCliRow = QStringLiteral("Clientes                |Cli.mdb                    |   1| 01/03/2024 09:15");
const QString kPluRow = QStringLiteral("Precios                 |Plu.dbe                    |   2| 01/03/2024 09:15");
const QString kReplaced = QStringLiteral("Copias de Seguridad/Archivos Reemplazados/");

class FrmCopyTest : public VendalTest {
 protected:
  void SetUp() override {
    // The base SetUp comes first because the drive roots below are built from
    // TestEnvironment::root().
    VendalTest::SetUp();
    Clock::Fix(kNow);
    // Mapping a letter does not create its folder. A test that needs the drive to be present makes
    // the folder itself, and leaving it out is how a missing drive is played.
    PathMapper::SetDriveRoot(QLatin1Char('a'), TestEnvironment::root() + QStringLiteral("/a"));
    PathMapper::SetDriveRoot(QLatin1Char('d'), TestEnvironment::root() + QStringLiteral("/d"));
    PathMapper::SetDriveRoot(QLatin1Char('e'), TestEnvironment::root() + QStringLiteral("/e"));
    PathMapper::SetDriveRoot(QLatin1Char('z'), TestEnvironment::root() + QStringLiteral("/z"));
  }
  void TearDown() override {
    // The responder outlives the form that used it, so it is removed here before another test can
    // open the browser and get this test's path.
    FolderBrowser::SetResponder(nullptr);
    VendalTest::TearDown();
  }

  // The "?" comes back for a key that was never stored, which lets a test tell "not written" from
  // an empty or zero value.
  static QString setting(const char* key) { return MODULE1::GetSett(QString::fromLatin1(key), QStringLiteral("?")); }
  static void set(const char* key, const QVariant& value) { MODULE1::SaveSett(QString::fromLatin1(key), value); }
  static QString folder(const QString& name) {
    const QString path = TestEnvironment::root() + QLatin1Char('/') + name + QLatin1Char('/');
    QDir().mkpath(path);
    return path;
  }
  static void writeDataFile(const QString& name, const QByteArray& bytes) {
    TestEnvironment::writeDataFile(name, bytes);
    // The file is opened again because setFileTime needs an open file. ReadWrite keeps the bytes
    // just written, where WriteOnly alone would truncate them.
    QFile file(TestEnvironment::localDataFile(name));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(kModified, QFileDevice::FileModificationTime);
  }
  static QByteArray read(const QString& path) { return TestEnvironment::readFile(path); }
  static QString status(const FrmCopy& form) { return form.StatusBar1->currentMessage(); }
  // Gives the rows in list order, so comparing the result with a fixed list checks the sorting as
  // well as the ticks.
  static QStringList ticked(const FrmCopy& form) {
    QStringList rows;
    for (int i = 0; i < form.List1->count(); ++i)
      if (form.List1->item(i)->checkState() == Qt::Checked) rows << form.List1->item(i)->text();
    return rows;
  }
  static void tick(FrmCopy& form, int row, bool on = true) {
    form.List1->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
  static void pressEscape(FrmCopy& form) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the caller can look at the form at once
    // without running an event loop. It does not take ownership, which is why the event can live
    // on the stack.
    QCoreApplication::sendEvent(&form, &escape);
  }
  // The folder option chosen through the browse button.
  static void browseTo(FrmCopy& form, const QString& path) {
    FolderBrowser::SetResponder([path](QWidget*, const QString&) { return path; });
    // The option has to be chosen first: the browse button is disabled for the removable drive
    // option, and click() does nothing on a disabled button.
    form.SSOption1[2]->click();
    form.Command1[3]->click();
  }
  // Cli.mdb (1 KB) and Plu.dbe (2 KB) in the data folder, both ticked by the stored mask.
  static void twoTickedFiles() {
    // Character i of the stored mask belongs to row i of the list. The ones at positions 2 and 11
    // are therefore the Clientes and Precios rows.
    writeDataFile("Cli.mdb", QByteArray(1024, 'C'));
    writeDataFile("Plu.dbe", QByteArray(2048, 'P'));
    set("CopyToDiskSelected", "0010000000010000000");
  }
};

class SaveMode : public FrmCopyTest {
 protected:
  void SetUp() override {
    FrmCopyTest::SetUp();
    M1.ParamStr = QStringLiteral("Save");
  }
};

TEST_F(SaveMode, TheTableShowsTheDataFilesAndTicksTheStoredChoice) {
  twoTickedFiles();
  FrmCopy form;
  EXPECT_EQ(form.windowTitle(), "Guardar archivos de sistema");
  ASSERT_EQ(form.List1->count(), 18);
  // This test writes no To_Do.dbe, and its row shows 0 Kb. Just the beginning is compared, since
  // the date column is not under the test's control.
  EXPECT_TRUE(form.List1->item(0)->text().startsWith("Actividades Pendientes  |To_Do.dbe                  |   0| "));
  EXPECT_EQ(form.List1->item(2)->text(), kCliRow);
  EXPECT_EQ(form.List1->item(11)->text(), kPluRow);
  EXPECT_EQ(ticked(form), (QStringList{kCliRow, kPluRow}));
  // The rows add up to 1 + 2 = 3 Kb, and 3 / 1024 is about 0.003, hence the 0.00 Mb. in the status
  // text.
  EXPECT_EQ(form.SelectedKb, 3.0f);
  EXPECT_EQ(status(form), "2 archivos seleccionados. 3 Kb. total. (0.00 Mb.)");
  EXPECT_TRUE(form.Command1[0]->isEnabled());
  EXPECT_TRUE(form.SSCheck1->isVisibleTo(&form));
}

TEST_F(SaveMode, TicksAreCountedAndStoredAsTheMask) {
  writeDataFile("Plu.dbe", QByteArray());
  QFile big(TestEnvironment::localDataFile("Plu.dbe"));
  // Resizing gives the file its 12345 Kb without building that many bytes in memory.
  ASSERT_TRUE(big.resize(qint64(12345) * 1024));
  FrmCopy form;
  EXPECT_EQ(ticked(form), QStringList());
  EXPECT_EQ(setting("CopyToDiskSelected"), "?");  // opening the dialog stores nothing

  tick(form, 11);
  // The size column holds four characters, so 12345 appears as 1234. The total below is 1234 too,
  // not the real size, and 1234 / 1024 gives the 1.21 Mb.
  EXPECT_EQ(form.List1->item(11)->text().mid(53, 4), "1234");
  EXPECT_EQ(form.SelectedKb, 1234.0f);
  EXPECT_EQ(form.SelectedCount, 1);
  EXPECT_EQ(status(form), "1 archivos seleccionados. 1234 Kb. total. (1.21 Mb.)");
  // The mask is rewritten as soon as a tick changes, with one character for each of the 18 rows.
  // Row 11 is the twelfth character.
  EXPECT_EQ(setting("CopyToDiskSelected"), "000000000001000000");

  form.Command1[2]->click();  // Todo
  EXPECT_EQ(form.SelectedCount, 18);
  EXPECT_EQ(setting("CopyToDiskSelected"), QString(18, QLatin1Char('1')));
  form.Command1[1]->click();  // Ninguno
  EXPECT_EQ(form.SelectedKb, 0.0f);
  EXPECT_EQ(form.SelectedCount, 0);
  EXPECT_EQ(status(form), "0 archivos seleccionados. 0 Kb. total. (0.00 Mb.)");
  EXPECT_EQ(setting("CopyToDiskSelected"), QString(18, QLatin1Char('0')));
  EXPECT_EQ(form.List1->currentRow(), 0);
}

TEST_F(SaveMode, TheChoicesAreKeptAsTheyAreMade) {
  FrmCopy form;
  form.SSOption1[1]->click();
  EXPECT_EQ(form.DestIndex, 1);
  EXPECT_EQ(setting("SaveFilesDest"), "1");
  EXPECT_TRUE(form.Combo1->isEnabled());
  EXPECT_FALSE(form.Command1[3]->isEnabled());
  form.Combo1->setCurrentIndex(4);
  EXPECT_EQ(setting("SaveFilesInUSBDrive"), "4");

  const QString chosen = folder("copia");
  // The path is handed over without its final slash to show that the dialog adds a backslash of
  // its own. A path that already ends in a slash is kept as it is, as the saving test below relies
  // on.
  browseTo(form, chosen.chopped(1));
  EXPECT_EQ(form.Text1->text(), chosen.chopped(1) + "\\");
  EXPECT_EQ(setting("SaveFilesInPath"), form.Text1->text());
  EXPECT_EQ(form.DestIndex, 2);
  EXPECT_TRUE(form.SSOption1[2]->isChecked());
  // Leaving the removable drive option disables the drive list but does not forget its choice: the
  // second form further down still shows E:, stored as position 4.
  EXPECT_FALSE(form.Combo1->isEnabled());

  form.SSCheck1->click();
  EXPECT_EQ(setting("CopyToDiskSelectedAuto"), "Si");
  EXPECT_TRUE(form.Combo2->isEnabled());
  form.Combo2->setCurrentIndex(0);
  EXPECT_EQ(setting("CopyToDiskSelectedAutoMode"), "0");
  form.SSCheck1->click();
  EXPECT_EQ(setting("CopyToDiskSelectedAuto"), "No");
  EXPECT_FALSE(form.Combo2->isEnabled());

  FrmCopy again;  // opens as it was left
  EXPECT_EQ(again.DestIndex, 2);
  EXPECT_TRUE(again.SSOption1[2]->isChecked());
  EXPECT_EQ(again.Combo1->currentText(), "E:");
  EXPECT_EQ(again.Combo2->currentIndex(), 0);
  EXPECT_FALSE(again.SSCheck1->isChecked());
}

TEST_F(SaveMode, SavesTheTickedFilesToTheChosenFolderWithTheLog) {
  twoTickedFiles();
  const QString destination = folder("pendrive/copia");
  FrmCopy form;
  form.show();
  browseTo(form, destination);
  // The box must be expected before the click, because it is raised while the click is still being
  // handled.
  prompts().expectMsgBox("La Copia de archivos ha sido realizada exitosamente, en 0.0 segundos.");
  form.Command1[0]->click();

  EXPECT_EQ(read(destination + "Cli.mdb"), QByteArray(1024, 'C'));
  EXPECT_EQ(read(destination + "Plu.dbe"), QByteArray(2048, 'P'));
  // The log is Latin-1 text with CRLF line ends: a heading with the mode and the time, then the
  // list rows exactly as shown. Load mode reads this same layout back.
  EXPECT_EQ(read(destination + "Archivos Guardados.txt"),
            ("[Modo: MANUAL]  " + MODULE1::DayDateTimeText(kNow) + "\r\n" + kCliRow + "\r\n" + kPluRow + "\r\n")
                .toLatin1());
  EXPECT_EQ(status(form), "Listo. 2 archivos copiados.");
  EXPECT_EQ(form.Flood->Value(), 100);
  // The destination is stored after a complete copy. The refused, partial and cancelled saves
  // below leave this key unset.
  EXPECT_EQ(setting("CopyToDiskSelectedDest"), destination);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(SaveMode, TheFloppyTakesAtMost1400Kb) {
  // The two sizes sit on either side of the limit: 1400 Kb is still accepted and 1401 Kb is
  // refused before the file reaches the disk.
  for (const int kb : {1400, 1401}) {
    SCOPED_TRACE(kb);
    writeDataFile("Plu.dbe", QByteArray(kb * 1024, 'P'));
    // The disk is emptied between rounds. Otherwise the Plu.dbe copied in the 1400 round would
    // still be there and spoil the check for 1401.
    QDir(TestEnvironment::root() + "/a").removeRecursively();
    folder("a");
    set("CopyToDiskSelected", "000000000001");
    set("SaveFilesDest", 0);
    FrmCopy form;
    if (kb > 1400)
      prompts().expectMsgBox("exede la capacidad del disco en la unidad A:.");
    else
      prompts().expectMsgBox("exitosamente");
    form.Command1[0]->click();
    EXPECT_EQ(QFile::exists(TestEnvironment::root() + "/a/Plu.dbe"), kb <= 1400);
  }
}

TEST_F(SaveMode, AnUnavailableDeviceIsRefusedAndNothingIsCopied) {
  // option and text1 become the stored destination and folder that the form opens with, and
  // message is the refusal expected for them.
  struct Case {
    int option;
    QString text1;
    QString message;
  };
  folder("e");  // a removable drive with nothing in its root
  const QList<Case> cases = {
      {0, "", "La Unidad de Disco A: no está lista."},
      {1, "", "La Unidad de Disco extraíble no está disponible."},
      {2, "", "La ruta especificada no está disponible."},
      {2, TestEnvironment::root() + "/no existe/", "La ruta especificada no está disponible."},
  };
  // With two files ticked, an empty selection cannot be the reason for the refusal.
  twoTickedFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + " " + c.text1.toStdString());
    set("SaveFilesDest", c.option);
    set("SaveFilesInUSBDrive", 4);
    set("SaveFilesInPath", c.text1);
    // A fresh form is built per case because the settings stored just above take effect when the
    // dialog opens.
    FrmCopy form;
    form.show();
    prompts().expectMsgBox(c.message);
    form.Command1[0]->click();
    EXPECT_EQ(prompts().shown().last().style, vbCritical);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(setting("CopyToDiskSelectedDest"), "?");
  }
  // The drive folder exists but is empty, and that counts as unavailable. The check makes sure
  // that not even the log was left in it.
  EXPECT_TRUE(QDir(TestEnvironment::root() + "/e").isEmpty());
}

TEST_F(SaveMode, FilesThatCannotBeWrittenAreToldAsNotCopied) {
  twoTickedFiles();
  const QString destination = folder("solo lectura");
  // A folder that bears the file's name makes opening that file for writing fail, while Cli.mdb
  // can still be copied.
  QDir().mkpath(destination + "Plu.dbe");  // nothing can be written under these names
  QDir().mkpath(destination + "Archivos Guardados.txt");
  FrmCopy form;
  form.show();
  browseTo(form, destination);
  // The count covers the two ticked files alone. The log that could not be written gets its own
  // sentence in the same box and does not raise the 1 to 2.
  prompts().expectMsgBox("No se pudieron copiar 1 de los 2 archivos seleccionados");
  form.Command1[0]->click();

  EXPECT_EQ(prompts().shown().last().style, vbExclamation);
  EXPECT_TRUE(prompts().shown().last().text.contains("No se pudo escribir ''Archivos Guardados.txt''."));
  EXPECT_TRUE(prompts().shown().last().text.contains(" en " + destination)) << "the folder really written to";
  EXPECT_FALSE(prompts().texts().join("|").contains("exitosamente"));
  EXPECT_EQ(status(form), "Listo. 1 archivos copiados. (No se pudieron copiar 1).");
  EXPECT_EQ(setting("CopyToDiskSelectedDest"), "?");
  // A partial save leaves the dialog open, unlike a complete one, which closes it.
  EXPECT_TRUE(form.isVisible());
}

TEST_F(SaveMode, EscapeClosesWithoutCopying) {
  twoTickedFiles();
  const QString destination = folder("copia");
  FrmCopy form;
  form.show();
  browseTo(form, destination);
  pressEscape(form);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(QDir(destination).isEmpty());
  EXPECT_EQ(setting("CopyToDiskSelectedDest"), "?");
}

// Opens the dialog on a saved set in the source folder. The stored destination is option 2 with
// that path, so the form searches there without a click.
class LoadMode : public FrmCopyTest {
 protected:
  void SetUp() override {
    FrmCopyTest::SetUp();
    M1.ParamStr = QStringLiteral("Load");
    source = folder("respaldo");
    set("SaveFilesDest", 2);
    set("SaveFilesInPath", source);
  }
  // A save made by the dialog: the log and the saved files.
  void savedSet(const QByteArray& cli, const QByteArray& plu) {
    // The log lists Precios before Clientes, so a sorted list can be told from one in file order.
    // It names both files even when one is left out below, and an empty argument is how a file
    // missing at the source is played.
    TestEnvironment::writeFile(source + "Archivos Guardados.txt",
                               ("[Modo: MANUAL]  Lun 26-Feb-24 18:00\r\n" + kPluRow + "\r\n" + kCliRow + "\r\n").toLatin1());
    if (!cli.isEmpty()) TestEnvironment::writeFile(source + "Cli.mdb", cli);
    if (!plu.isEmpty()) TestEnvironment::writeFile(source + "Plu.dbe", plu);
  }
  static void currentData() {
    // These contents differ from the saved ones, so each check can tell which copy ended up in the
    // data folder.
    TestEnvironment::writeDataFile("Cli.mdb", "CLIENTES DE HOY");
    TestEnvironment::writeDataFile("Plu.dbe", "ARTICULOS DE HOY");
    TestEnvironment::writeDataFile("Codebar.dbp", "INDICE");
  }
  // Iniciar: the load ends with the restart of the program.
  void start(FrmCopy& form) {
    // The handler is called directly instead of through click(), because Qt does not support an
    // exception that leaves a slot by way of its signal delivery. The end of the process arrives
    // here as ProcessEnded, and the form stays alive for the checks that follow.
    EXPECT_THROW(form.Command1_Click(0), Process::ProcessEnded);
    ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
    EXPECT_TRUE(TestEnvironment::processEnds().first().restarted);
  }
  QString source;
};

TEST_F(LoadMode, ListsTheSaveLogOfTheChosenFolderAllTicked) {
  savedSet("A", "B");
  FrmCopy form;
  EXPECT_EQ(form.windowTitle(), "Cargar archivos de sistema");
  EXPECT_EQ(form.SSFrame2->title(), "Origen:");
  EXPECT_EQ(form.SSOption1[2]->text(), "De la siguiente dirección:");
  EXPECT_FALSE(form.SSCheck1->isVisibleTo(&form));
  EXPECT_FALSE(form.Combo2->isVisibleTo(&form));
  EXPECT_EQ(form.CopyPath, source);
  // The heading of the log is split in two: the bracketed mode goes to Label2 and the rest, the
  // date and time, to this panel.
  EXPECT_EQ(form.SSPanel1->text(), "Archivos guardados el:   Lun 26-Feb-24 18:00");
  EXPECT_EQ(form.Label2->text(), "[Modo: MANUAL]");
  EXPECT_EQ(ticked(form), (QStringList{kCliRow, kPluRow}));  // sorted
  // The saved files here hold one byte each, so the 3 Kb come from the size column of the log rows
  // and not from the files.
  EXPECT_EQ(status(form), "2 archivos seleccionados. 3 Kb. total. (0.00 Mb.)");
  EXPECT_TRUE(form.Command1[0]->isEnabled());
}

TEST_F(LoadMode, ReplacesTheDataFilesKeepsTheReplacedOnesAndRestarts) {
  savedSet("CLIENTES GUARDADOS", "ARTICULOS GUARDADOS");
  currentData();
  // Plu.dbe is held open under number 1 when the load starts. The load has to close it, as checked
  // after the restart.
  OpenFiles::Open(1, M1.DataPath + "Plu.dbe", 289);
  FrmCopy form;
  prompts().expectMsgBox("La Carga de archivos ha sido realizada exitosamente.\nVendal se reiniciará.");
  start(form);

  EXPECT_FALSE(OpenFiles::IsOpen(1));
  EXPECT_EQ(TestEnvironment::readDataFile("Cli.mdb"), "CLIENTES GUARDADOS");
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), "ARTICULOS GUARDADOS");
  EXPECT_EQ(TestEnvironment::readDataFile(kReplaced + "Cli.mdb"), "CLIENTES DE HOY");
  EXPECT_EQ(TestEnvironment::readDataFile(kReplaced + "Plu.dbe"), "ARTICULOS DE HOY");
  // This log has the same rows as the save log but no CRLF after the last one.
  EXPECT_EQ(TestEnvironment::readDataFile(kReplaced + "Archivos Reemplazados.txt"),
            ("Archivos reemplazados el [" + MODULE1::DayTimeTextLong(kNow) + "] desde: [" + source + "].\r\n" +
             kCliRow + "\r\n" + kPluRow)
                .toLatin1());
  // The index file was there before the load and is not part of the saved set. It must be gone
  // afterwards, since it belonged to the data that was replaced.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  EXPECT_EQ(status(form), "Listo. 2 archivos copiados.");
}

TEST_F(LoadMode, AFileMissingAtTheSourceKeepsItsCurrentData) {
  savedSet("CLIENTES GUARDADOS", {});
  currentData();
  FrmCopy form;
  // A partial load still ends in the restart, because one of the two files has been replaced by
  // then.
  prompts().expectMsgBox("La Carga de archivos solo ha sido realizada en forma parcial.");
  start(form);
  EXPECT_EQ(status(form), "Listo. 1 archivos copiados. (No se pudo copiar 1).");
  EXPECT_EQ(TestEnvironment::readDataFile("Cli.mdb"), "CLIENTES GUARDADOS");
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), "ARTICULOS DE HOY");
}

TEST_F(LoadMode, AFileThatCannotBeKeptIsNotReplaced) {
  savedSet("CLIENTES GUARDADOS", "ARTICULOS GUARDADOS");
  currentData();
  // The folder in the way stops the current Plu.dbe from being set aside. That file is then
  // skipped, so its data is not overwritten without a copy, and Cli.mdb goes on as usual.
  QDir().mkpath(TestEnvironment::localDataFile(kReplaced + "Plu.dbe"));  // the keeping copy fails
  FrmCopy form;
  prompts().expectMsgBox("en forma parcial");
  start(form);
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), "ARTICULOS DE HOY");
  EXPECT_EQ(TestEnvironment::readDataFile("Cli.mdb"), "CLIENTES GUARDADOS");
}

TEST_F(LoadMode, NothingLoadedIsToldAsSuch) {
  savedSet({}, {});
  currentData();
  FrmCopy form;
  prompts().expectMsgBox("No se pudo realizar la carga de ningún archivo.");
  // start() also requires the restart here, although no file was loaded.
  start(form);
  EXPECT_EQ(TestEnvironment::readDataFile("Cli.mdb"), "CLIENTES DE HOY");
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), "ARTICULOS DE HOY");
}

TEST_F(LoadMode, AnAutomaticLogListsBareFileNames) {
  TestEnvironment::writeFile(source + "Archivos Guardados.txt",
                             "[Modo: AUTOM.]  Lun 26-Feb-24 18:00\r\nPlu.dbe\r\nCli.mdb");
  TestEnvironment::writeFile(source + "Plu.dbe", "ARTICULOS GUARDADOS");
  currentData();
  FrmCopy form;
  // An automatic log has bare names with no size column, so the status text gives the count and no
  // Kb. The last name has no line end and must still be listed.
  EXPECT_TRUE(form.AutoLog);
  EXPECT_EQ(form.Label2->text(), "[Modo: AUTOM.]");
  EXPECT_EQ(ticked(form), (QStringList{"Cli.mdb", "Plu.dbe"}));
  EXPECT_EQ(status(form), "2 archivos seleccionados. ");
  // Row 0 is Cli.mdb after sorting, and it is absent at the source. Unticked, it does not count as
  // a failure, so the load is reported as complete.
  tick(form, 0, false);
  prompts().expectMsgBox("exitosamente");
  start(form);
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), "ARTICULOS GUARDADOS");
  EXPECT_EQ(TestEnvironment::readDataFile("Cli.mdb"), "CLIENTES DE HOY");
}

TEST_F(LoadMode, APlaceWithoutASaveLogOffersNothing) {
  // The file itself is present, but the dialog offers what the log names and not what the folder
  // holds.
  TestEnvironment::writeFile(source + "Plu.dbe", "ARTICULOS SUELTOS");
  FrmCopy form;
  EXPECT_EQ(form.List1->count(), 0);
  EXPECT_EQ(form.SSPanel1->text(), "No se encontraron archivos.");
  EXPECT_EQ(status(form), "Ningún archivo dsiponible.");
  EXPECT_FALSE(form.Command1[0]->isEnabled());

  // Another device is searched at once.
  TestEnvironment::writeFile(TestEnvironment::root() + "/e/Archivos Guardados.txt",
                             ("[Modo: MANUAL]  Lun 26-Feb-24 18:00\r\n" + kPluRow).toLatin1());
  form.SSOption1[1]->click();
  // No drive has been stored in this test, so the list stands at its first entry, Z:, where there
  // is no log. Moving to position 4, E:, starts a new search.
  EXPECT_EQ(form.CopyPath, "Z:\\");
  EXPECT_EQ(form.SSPanel1->text(), "No se encontraron archivos.");
  form.Combo1->setCurrentIndex(4);
  EXPECT_EQ(form.CopyPath, "E:\\");
  EXPECT_EQ(ticked(form), QStringList{kPluRow});
  EXPECT_TRUE(form.Command1[0]->isEnabled());
}

TEST_F(LoadMode, NoTickedRowIsRefusedAndEscapeChangesNothing) {
  savedSet("CLIENTES GUARDADOS", "ARTICULOS GUARDADOS");
  currentData();
  FrmCopy form;
  form.show();
  form.Command1[1]->click();
  prompts().expectMsgBox("No se ha seleccionado ningún archivo para cargar.");
  // The start button stays enabled with nothing ticked, and the refusal comes from the handler. On
  // a disabled button the click would do nothing and the expected box would not appear.
  form.Command1[0]->click();
  pressEscape(form);

  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(TestEnvironment::readDataFile("Cli.mdb"), "CLIENTES DE HOY");
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), "ARTICULOS DE HOY");
  // The folder for replaced files is not created either, so a refused load leaves no trace in the
  // data folder.
  EXPECT_FALSE(QDir(TestEnvironment::localDataFile("Copias de Seguridad")).exists());
}

TEST_F(FrmCopyTest, TheFileMenuOpensTheDialogToSaveOrToLoad) {
  FrmMain main;
  for (const auto& [item, mode, title] : {std::tuple{0, "Save", "Guardar archivos de sistema"},
                                          std::tuple{1, "Load", "Cargar archivos de sistema"}}) {
    QString shownMode;
    QString shownTitle;
    // The handler stands in for the user while the dialog is up. It copies the mode and title into
    // locals, so the checks do not touch the form after the menu call returns.
    Modal::SetHandler("FrmCopy", [&](QWidget& w) {
      shownMode = static_cast<FrmCopy&>(w).CopyMode;
      shownTitle = w.windowTitle();
    });
    main.MnuFile_Click(item);
    EXPECT_EQ(M1.ParamStr, mode);
    EXPECT_EQ(shownMode, mode);
    EXPECT_EQ(shownTitle, title);
  }
}

}  // namespace
