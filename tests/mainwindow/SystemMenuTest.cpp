// The system menu's station items, the restore of the article file from a backup and the
// printer popup.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluHeader.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "options/frmKeyb.h"
#include "platform/Modal.h"
#include "sale/KeyTableCodes.h"
#include "platform/Clock.h"
#include "platform/Pause.h"
#include "support/ArticleFixture.h"
#include "support/FiscalTestPrinter.h"
#include "support/NetPeer.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

const QString kPrinterQuestion =
    "Esta operación cambiará la impresora predeterminada de Vendal. Está ud. seguro?";
const QString kBypassWarning = "Utilize esta opción solo si tiene problemas con el Servidor de Impresión Fiscal.";

// Exactly one end of the process, and that one a restart; a plain exit or a second end gives
// false.
bool restarted() {
  return TestEnvironment::processEnds().size() == 1 && TestEnvironment::processEnds()[0].restarted;
}

// The sales window without its Form_Load: SetUp itself fills in the shared state that the menu
// items read, and pauses are noted instead of waited for. `main` is declared last and so destroyed
// first, while the recorders that its actions may reach still exist.
class SystemMenu : public VendalTest {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    ResetFiscalState();
    TestEnvironment::localDataDir();
    M1.BackupPath = M1.DataPath + "Copias de Seguridad\\";
    M1.SoundFiles[0] = "beep.wav";
    M1.SoundFiles[1] = "error.wav";
    Pause::SetRecorder([this](int seconds) { pauses << seconds; });
  }
  void TearDown() override {
    // The recorder is a lambda holding `this`, so it must be taken out before the fixture is
    // destroyed.
    Pause::SetRecorder(nullptr);
    VendalTest::TearDown();
  }

  // Runs the action; true when it restarted the program.
  template <typename Action>
  bool restarts(Action action) {
    // In the tests the end of the process arrives as an exception, so whatever follows it in the
    // action does not run. An action that returns normally gives false.
    try {
      action();
    } catch (const Process::ProcessEnded&) {
      return restarted();
    }
    return false;
  }

  QList<int> pauses;
  RecordingSound sound;
  FrmMain main;
};

// The menu's index is the printer kind plus one: kind -1, no printer, is item 0, and kind 2 is
// item 3.
TEST_F(SystemMenu, WithoutAPrinterTheFirstKindIsCheckedAndAsksNothing) {
  FS.PrinterKind[0] = -1;
  main.mnuMain_Click(8);
  ASSERT_TRUE(main.MnuPrinter[0]->isChecked());
  // trigger() takes the path of a real click, including Qt's own change of the check mark, which
  // is why the mark is checked again below.
  main.MnuPrinter[0]->trigger();  // the user's click on the checked kind
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_TRUE(main.MnuPrinter[0]->isChecked());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(MODULE1::GetSett("PrinterId", "none"), "none");
}

TEST_F(SystemMenu, AnotherKindAnsweredYesIsWrittenAndTheProgramRestarts) {
  FS.PrinterKind[0] = -1;
  main.mnuMain_Click(8);
  prompts().expectMsgBox(kPrinterQuestion, vbYes);
  // Item 2 is kind 1, and "1" is what must be stored.
  EXPECT_TRUE(restarts([&] { main.MnuPrinter_Click(2); }));
  // The second button is the default, so a hasty Enter answers No.
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo + vbDefaultButton2 + vbExclamation);
  EXPECT_EQ(MODULE1::GetSett("PrinterId", "none"), "1");
}

TEST_F(SystemMenu, AnotherKindAnsweredNoChangesNothing) {
  FS.PrinterKind[0] = 2;
  main.mnuMain_Click(8);
  prompts().expectMsgBox(kPrinterQuestion, vbNo);
  main.MnuPrinter[1]->trigger();
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(MODULE1::GetSett("PrinterId", "none"), "none");
  // The click put the mark on item 1; after a No it has to be back on item 3, the kind still in
  // use.
  EXPECT_TRUE(main.MnuPrinter[3]->isChecked());
  EXPECT_FALSE(main.MnuPrinter[1]->isChecked());
}

// Item 16 switches between two states. With kind -1 the print server is bypassed, and choosing the
// item stores "0" without asking; from 0 it stores "-1", but only after the warning is accepted.
TEST_F(SystemMenu, ReconnectingThePrintServerAsksNothing) {
  FS.PrinterKind[1] = -1;
  EXPECT_TRUE(restarts([&] { main.mnuSistema_Click(16); }));
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", "none"), "0");
}

TEST_F(SystemMenu, BypassingThePrintServerIsWarnedFirst) {
  FS.PrinterKind[1] = 0;
  prompts().expectMsgBox(kBypassWarning, vbOK);
  EXPECT_TRUE(restarts([&] { main.mnuSistema_Click(16); }));
  EXPECT_EQ(prompts().shown()[0].style, vbOKCancel + vbDefaultButton2 + vbExclamation);
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", "none"), "-1");
}

TEST_F(SystemMenu, ACancelledBypassChangesNothing) {
  // Any kind but -1 counts as using the server: 2 brings up the same warning as 0.
  FS.PrinterKind[1] = 2;
  prompts().expectMsgBox(kBypassWarning, vbCancel);
  main.mnuSistema[16]->trigger();
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(MODULE1::GetSett("PrinterShare", "none"), "none");
}

TEST_F(SystemMenu, SilencedSoundsStaySilentUntilSwitchedBack) {
  main.SetMenuStatesAtStart();
  main.mnuSistema[19]->trigger();
  EXPECT_TRUE(main.mnuSistema[19]->isChecked());
  EXPECT_EQ(MODULE1::GetSett("DisableSounds", "none"), "Si");
  // Asked for while the sounds are off, so nothing may reach the recorder.
  MODULE1::Play_Sound(1);
  EXPECT_TRUE(sound.played().isEmpty());

  // Set before the click so that the key sound is due; the click that switches the sounds back on
  // must then play it, and it is the only sound recorded.
  M1.BeepPending = true;
  main.mnuSistema[19]->trigger();
  EXPECT_FALSE(main.mnuSistema[19]->isChecked());
  EXPECT_EQ(MODULE1::GetSett("DisableSounds", "none"), "No");
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\beep.wav"}) << "the key sound is heard at once";
}

TEST_F(SystemMenu, ASavedKeyboardProfileChosenInTheMenuSetsItsKeysAtOnce) {
  M1.StationName = "CAJA2";
  for (int i = 0; i < 19; ++i) M1.KeyAsign[i] = QString::number(100 + i);
  // Set before the menu item is triggered, because the profiles window is modal and the handler
  // works it in the user's place: it saves the current keys under the name and closes.
  Modal::SetHandler("frmKeyb", [this](QWidget& form) {
    auto& profiles = static_cast<frmKeyb&>(form);
    prompts().expectInputBox("Asigne un nombre para esta configuración de Teclado:", "Teclado CAJA2");
    profiles.Command1[0]->click();
    profiles.reject();
  });
  ASSERT_EQ(main.mnuKeyb[0]->text(), "Organizar...");
  main.mnuKeyb[0]->trigger();
  // The name is padded to 22 characters before the colon. Of the 19 keys only the first 17 are
  // saved, 100 to 116.
  EXPECT_EQ(TestEnvironment::readDataFile("KeybProf.dbe"),
            "Teclado CAJA2         :100;101;102;103;104;105;106;107;108;109;110;111;112;113;114;115;116\r\n");

  // Other values for every key, so that a key taken from the profile (100 and up) can be told from
  // one left alone (200 and up).
  for (int i = 0; i < 19; ++i) M1.KeyAsign[i] = QString::number(200 + i);
  // Reading the table before the profile is chosen lets the later check catch a code that was kept
  // from here: it must go from 204 to 104.
  EXPECT_EQ(KeyTableCodes::Code(4), 204);
  main.mnuMain_Click(4);  // the system menu opens
  // Entry 0 is "Organizar...", entry 1 the separator, and the profiles follow from entry 2.
  ASSERT_EQ(main.mnuKeyb.size(), 3);
  EXPECT_EQ(main.mnuKeyb[2]->text(), "Teclado CAJA2");
  EXPECT_EQ(main.mnuSistema[17]->menu()->actions().last(), main.mnuKeyb[2]);
  M1.BeepPending = true;
  main.mnuKeyb[2]->trigger();
  EXPECT_EQ(M1.KeyAsign[0], "100");
  EXPECT_EQ(M1.KeyAsign[16], "116");
  EXPECT_EQ(M1.KeyAsign[17], "217") << "the keys after the 17th stay";
  EXPECT_EQ(MODULE1::GetSett("KeyAsign0", "none"), "100");
  EXPECT_EQ(MODULE1::GetSett("KeyAsign16", "none"), "116");
  EXPECT_EQ(MODULE1::GetSett("KeyAsign17", "none"), "none");
  EXPECT_EQ(KeyTableCodes::Code(4), 104) << "the sales window dispatches the new keys at once";
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\beep.wav"});
}

// The menu is first filled from a file of two profiles with an empty line between them, and then
// the file is replaced. The picture has to read it again and drop the old entries, otherwise "Uno"
// and "Tres" would still be listed.
TEST_F(SystemMenu, TheKeyboardPictureListsTheProfilesOfTheFileAsItIsNow) {
  TestEnvironment::writeDataFile("KeybProf.dbe", "Uno & Dos             :1;2\r\n\r\nTres                  :3\r\n");
  main.mnuMain_Click(4);
  TestEnvironment::writeDataFile("KeybProf.dbe", "Cuatro                :4\r\n");
  main.Image3_MouseDown(2);
  QMenu* profiles = main.mnuSistema[17]->menu();
  EXPECT_TRUE(profiles->isVisible());
  // The popup is closed by hand, since no user is there to do it.
  profiles->hide();
  ASSERT_EQ(main.mnuKeyb.size(), 3);
  EXPECT_EQ(main.mnuKeyb[1]->isSeparator(), true);
  EXPECT_EQ(main.mnuKeyb[2]->text(), "Cuatro");
  EXPECT_EQ(profiles->actions().size(), 3);

  TestEnvironment::writeDataFile("KeybProf.dbe", "Uno & Dos             :1;2\r\n");
  main.Image3_MouseDown(1);
  profiles->hide();
  // Qt takes a single ampersand in a menu text for the mark of a shortcut letter, so it has to be
  // doubled to be seen. The profile is still found by its entry, as its keys below show.
  EXPECT_EQ(main.mnuKeyb[2]->text(), "Uno && Dos") << "the name shows its ampersand";
  main.mnuKeyb[2]->trigger();
  EXPECT_EQ(M1.KeyAsign[0], "1");
  EXPECT_EQ(M1.KeyAsign[1], "2");
  EXPECT_EQ(MODULE1::GetSett("KeyAsign2", "none"), "none") << "a short profile keeps the keys it does not name";
}

// Each click turns the mark over and stores the new state at once: "Si" after the first and "No"
// after the second.
TEST_F(SystemMenu, TheCutOfAReceiptIsConfirmedWhileChecked) {
  main.mnuSistema[20]->trigger();
  EXPECT_TRUE(main.mnuSistema[20]->isChecked());
  EXPECT_EQ(MODULE1::GetSett("ConfirmarCierreDeComp", "none"), "Si");
  main.mnuSistema[20]->trigger();
  EXPECT_EQ(MODULE1::GetSett("ConfirmarCierreDeComp", "none"), "No");
}

// One pause is shown in three places, the button, the menu item and the message, and they must
// change together in both directions.
TEST_F(SystemMenu, ThePrinterIsPausedAndResumedFromTheMenu) {
  main.mnuSistema[15]->trigger();
  EXPECT_TRUE(main.SSPrinter->isChecked());
  EXPECT_TRUE(main.mnuSistema[15]->isChecked());
  // isHidden() is used because the window is not shown in this test, so isVisible() would be false
  // in either state.
  EXPECT_FALSE(main.SSPrinterMsg->isHidden());
  main.mnuSistema[15]->trigger();
  EXPECT_FALSE(main.SSPrinter->isChecked());
  EXPECT_FALSE(main.mnuSistema[15]->isChecked());
  EXPECT_TRUE(main.SSPrinterMsg->isHidden());
}

TEST_F(SystemMenu, TheButtonsPauseShowsOnTheMenu) {
  main.SSPrinter->click();
  EXPECT_TRUE(main.mnuSistema[15]->isChecked());
}

// A fixture apart from SystemMenu, because it needs the connection to a print server that
// FiscalTest offers.
class SystemMenuReset : public FiscalTest {};

TEST_F(SystemMenuReset, TheResetBringsTheFiscalPrinterToAKnownState) {
  FrmMain main;
  RawPrintServer server;
  connectRemote(server, 1, 1);
  // A disabled action ignores trigger(), so without this line no packet would be sent.
  main.mnuSistema[8]->setEnabled(true);  // as the menu leaves it with no sale in progress
  main.mnuSistema[8]->trigger();
  // The literals are split because a hex escape takes in every hex digit after it: "\x1cAnulado"
  // would swallow the A, and "\x1c100" the digits.
  EXPECT_EQ(server.packets(), (QList<QByteArray>{"D\x1c" "Anulado\x1c" "100.00\x1c" "C\x1c" "1", "E", "J",
                                                 "ReleaseControl"}));
}

// ---- Restore of the article file ----

// An article file with `articles` articles, each named `name`: the header, whose next
// free record follows them, and the articles.
QByteArray copyBytes(const QString& name, int articles) {
  PluRecord header = PluHeader::NewArticleFile();
  // Stock in the header holds the number of the next free record. With 3 articles the header is
  // record 1 and the articles are records 2 to 4, so it is 5.
  header.Stock = static_cast<float>(articles + 2);
  QByteArray bytes = header.ToBytes();
  for (int i = 0; i < articles; ++i) bytes += ArticleFixture::Article(7790000000000 + i, name).ToBytes();
  return bytes;
}

// A station with an open article file of three articles and a slave connected to it, so that the
// tests can see both what a restore does to the files and what it tells the stations.
class Restore : public SystemMenu {
 protected:
  void SetUp() override {
    SystemMenu::SetUp();
    // The weekday decides which folder an item stands for. Item 0 is the hourly copy, item 1 today
    // and item n the day n-1 days back: on a Saturday item 2 is "Viernes" and item 7 is "Domingo".
    Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));  // a Saturday
    live = copyBytes("VIVO", 3);
    // Written before OpenPluFile, which opens it as file number 1. The text in Codebar.dbp is no
    // real index; it only shows whether the file is kept or deleted.
    ArticleFixture::WriteFileBytes("Plu.dbe", live);
    ArticleFixture::WriteFileBytes("Codebar.dbp", "index");
    MODULE1::OpenPluFile();
    M1.StationMode = 1;
    main.OpenNetwork();
    ASSERT_TRUE(station.DialMaster(NetPeer::StationAddress(), "Caja 2"));
    ASSERT_TRUE(station.WaitFor("NewNetCl"));
    // Forgets the greeting, so that afterwards the list holds only the words sent by the restore.
    station.records.clear();
  }

  void putCopy(const QString& folder, const QByteArray& bytes) {
    TestEnvironment::writeFile(TestEnvironment::localDataDir() + "/Copias de Seguridad/" + folder + "/Plu.dbe", bytes);
  }

  // Chooses the item and checks that the refusal left no trace: the articles and the index keep
  // their bytes, file 1 is open and the program goes on.
  void expectRefused(int item) {
    prompts().expectMsgBox("Plu.dbe no se modificó");
    main.mnuRestore_Click(item);
    EXPECT_TRUE(prompts().allAnswered());
    EXPECT_EQ(prompts().shown()[0].style, vbCritical);
    EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), live);
    EXPECT_EQ(ArticleFixture::FileBytes("Codebar.dbp"), "index");
    EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
    EXPECT_TRUE(OpenFiles::IsOpen(1));
    EXPECT_TRUE(pauses.isEmpty()) << "the stations are not locked out for a copy that cannot be used";
  }

  QByteArray live;
  RawStation station;
};

struct RestoreCase {
  int item;
  QString folder;
};

class RestoreItems : public Restore, public ::testing::WithParamInterface<RestoreCase> {};

// Only the folder under test holds a copy, and its articles bear the folder's name, so an item
// that looked in another folder would find nothing to restore.
TEST_P(RestoreItems, PutTheirCopyInPlaceAndRestart) {
  const QByteArray copy = copyBytes(GetParam().folder, 2);
  // Two articles make 3 records with record 4 the next free one. The 4 extra records are numbers 4
  // to 7, of which only number 4 is carried over.
  putCopy(GetParam().folder, copy + QByteArray(289 * 4, 'x'));  // records past the next free one stay behind
  // The question quotes the text of the item, so it is set here to a known moment.
  main.mnuRestore[GetParam().item]->setText("Sábado 12-Dic-2026 09:00");
  prompts().expectMsgBox("ATENCION:\nEsta operación sustituirá el archivo de base de datos de precios Plu.dbe al "
                         "estado en que se encontraba el Sábado 12-Dic-2026 09:00. Cualquier modificación",
                         vbYes);
  EXPECT_TRUE(restarts([&] { main.mnuRestore_Click(GetParam().item); }));
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), copy + QByteArray(289, 'x')) << "records 1 to the next free one";
  // The index belonged to the articles that were replaced, so it must not stay beside the restored
  // file.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Codebar.dbp")));
  EXPECT_EQ(pauses, QList<int>{5});
  ASSERT_TRUE(station.WaitFor("RestartV"));
  // The exact list matters: the stations are blocked first and told to restart last, with nothing
  // else in between.
  EXPECT_EQ(station.Words(), (QStringList{"BlockSlv", "RestartV"}));
}

INSTANTIATE_TEST_SUITE_P(Copies, RestoreItems,
                         ::testing::Values(RestoreCase{0, "Hora anterior"}, RestoreCase{1, "Sábado"},
                                           RestoreCase{2, "Viernes"}, RestoreCase{7, "Domingo"}));

// The copy is a sound one, so it is the answer alone that stops the restore.
TEST_F(Restore, AnsweredNoChangesNothing) {
  putCopy("Sábado", copyBytes("COPIA", 1));
  prompts().expectMsgBox("Confirma que desea restaurar el archivo?", vbNo);
  main.mnuRestore_Click(1);
  EXPECT_EQ(ArticleFixture::FileBytes("Plu.dbe"), live);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_TRUE(pauses.isEmpty());
}

// Item 3 stands for Thursday, whose folder has no copy.
TEST_F(Restore, AMissingCopyIsRefused) { expectRefused(3); }

TEST_F(Restore, ACopyOfBrokenRecordsIsRefused) {
  // Three records less 10 bytes are 857, which is no multiple of 289, so the last record is
  // incomplete.
  putCopy("Sábado", copyBytes("COPIA", 2).chopped(10));
  expectRefused(1);
}

TEST_F(Restore, ACopyWhoseHeaderPromisesMissingArticlesIsRefused) {
  QByteArray copy = copyBytes("COPIA", 2);
  PluRecord header = PluRecord::FromBytes(copy.left(289));
  // A next free record of 9 promises records 1 to 8, while the file has only 3. Its size is a
  // whole number of records, so only the header can give it away.
  header.Stock = 9;
  copy.replace(0, 289, header.ToBytes());
  putCopy("Sábado", copy);
  expectRefused(1);
}

TEST_F(Restore, TheHourlyItemShowsTheHourlyCopysMoment) {
  // The literal is split because the b of "bado" is a hex digit and would otherwise become part of
  // the escape.
  TestEnvironment::writeFile(TestEnvironment::localDataDir() + "/Copias de Seguridad/Hora anterior/Fecha.inf",
                             "S\xe1" "bado 12-Dic-2026 09:00\r\n");  // Windows-1252
  // Emits the signal that Qt sends when the menu is about to open, which is when the item takes
  // its text from Fecha.inf.
  main.mnuPLU[2]->menu()->aboutToShow();
  EXPECT_EQ(main.mnuRestore[0]->text(), "Sábado 12-Dic-2026 09:00");
}

}  // namespace
