/*
 * Drives the options window from outside: its pages, menu commands, closing and restart, down to
 * the values that end up stored. Each test sets M1.NetStations first, because open() builds the
 * window from that list. Edits go into a page's grid and mark the page changed; closing asks a
 * question for each changed page and stores only on a yes. The answers to message boxes and file
 * dialogs are queued through prompts() before the call that raises them, and the commands sent to
 * other stations are read back with sent() or sentWords().
 */
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "OptionsWindowFixture.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "options/MdiOptions.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "support/Keyboard.h"

namespace {

// The start of the question a changed page asks on closing. Tests append the station and a
// question mark, as in "CAJA2?", so a match also tells which page is asking.
const QString kQuestion = QStringLiteral("Desea Ud. guardar y aplicar los cambios realizados en la configuración de "
                                         "Vorantek Vendal en ");

class MdiOptionsTest : public OptionsWindowTest {
 protected:
  // Windows are not deleted by the tests, so any still open is closed here, ahead of the base
  // fixture's own teardown.
  void TearDown() override {
    for (QWidget* form : WindowRegistry::Forms())
      if (auto* window = qobject_cast<MdiOptions*>(form)) {
        // A page still marked changed would ask its question on close, and no answer is queued for
        // it at this point.
        for (FrmOpciones* page : window->Pages()) page->Dirty = false;
        window->close();
      }
    OptionsWindowTest::TearDown();
  }

  // Opens the options window; each station of `exporting` writes its settings file
  // whenever the file is missing while the window asks for them.
  MdiOptions* open(const QStringList& exporting = {}) {
    // The zero-interval timer fires whenever the window runs the event loop while it waits for the
    // stations, so the answers arrive during the construction or show below. It is local: once
    // open() returns, no station answers any more, and the captured `exporting` is no longer used.
    QTimer stations;
    QObject::connect(&stations, &QTimer::timeout, [&] {
      // A file is written only where none is found. An old file that the window failed to delete
      // would therefore stay in place and its values would show up in the page.
      for (const QString& station : exporting)
        if (shareFile(station).isEmpty()) exportSettings(station, "Iva=1.21|PrinterShare=2|\r\n");
    });
    stations.start(0);
    auto* window = new MdiOptions;
    window->show();
    return window;
  }

  // Creation order gives the order in which the pages were made, whichever of them is active or on
  // top at the moment.
  static QStringList titles(const MdiOptions& window) {
    QStringList shown;
    for (QMdiSubWindow* page : window.Area->subWindowList(QMdiArea::CreationOrder)) shown << page->windowTitle();
    return shown;
  }
};

// With no other station listed there is nobody to ask, so no command is sent and the single page
// is built from this station's own settings. Paste is disabled because nothing has been copied
// yet.
TEST_F(MdiOptionsTest, AStandAloneStationHasItsOwnPageOnly) {
  M1.NetStations.clear();
  MdiOptions* window = open();
  EXPECT_EQ(window->windowTitle(), "Editor de Opciones de Vorantek Vendal");
  EXPECT_EQ(titles(*window), QStringList({"Opciones - CAJA1"}));
  EXPECT_FALSE(window->MnuCopyPegar->isEnabled());
  EXPECT_TRUE(sentWords().isEmpty());
}

// Each other station is asked for its settings, its old file deleted first; this
// station's page comes last, on top.
TEST_F(MdiOptionsTest, OnePagePerStationOwnPageOnTop) {
  M1.NetStations = {"CAJA2", "CAJA3"};
  exportSettings("CAJA2", "Iva=9|\r\n");  // an old file, never read
  MdiOptions* window = open({"CAJA2", "CAJA3"});
  EXPECT_EQ(titles(*window), QStringList({"Opciones - CAJA2", "Opciones - CAJA3", "Opciones - CAJA1"}));
  // sent() hands over what has arrived so far, so it is taken once into a list and examined from
  // there.
  const QList<NetPeer::Received> commands = sent();
  ASSERT_EQ(commands.size(), 2);
  EXPECT_EQ(commands[0].word, "SettnReq");
  EXPECT_EQ(commands[0].param.trimmed(), "CAJA2");
  EXPECT_EQ(commands[1].param.trimmed(), "CAJA3");
  const QList<FrmOpciones*> pages = window->Pages();
  EXPECT_EQ(pages[0]->ValueOf(lineOf(*pages[0], "PrinterShare")), "2 - Compartida Cliente #2");
  // The new file holds Iva=1.21, shown as 21 percent: (1.21 - 1) * 100. The old file's 9 would
  // show as something else.
  EXPECT_EQ(pages[0]->ValueOf(lineOf(*pages[0], "Iva")), "21") << "the newly exported file is read";
  EXPECT_EQ(window->ActivePage(), pages[2]);
}

// No station is passed to open(), so the request goes out and no file ever appears. The wait has
// to end by itself, leaving this station's page alone.
TEST_F(MdiOptionsTest, AStationThatDoesNotAnswerGetsNoPageAndNoMessage) {
  M1.NetStations = {"CAJA4"};
  MdiOptions* window = open();
  EXPECT_EQ(titles(*window), QStringList({"Opciones - CAJA1"}));
  EXPECT_EQ(sentWords(), QStringList({"SettnReq"}));
}

// The list holds "caja1" while the station is CAJA1: the names are compared without regard to
// case. The entry gets neither a request nor a second page.
TEST_F(MdiOptionsTest, ThisStationsNameInTheNetworkIsWarnedOfOnce) {
  M1.NetStations = {"caja1"};
  // The window warns when it becomes active, and never again.
  prompts().expectMsgBox("ATENCIÓN:  Actualmente existen dos máquinas en la Red con el mismo nombre.");
  MdiOptions* window = open();
  // Activation is called directly, so the test does not depend on the desktop giving the window
  // focus. The count of one prompt below holds whether showing the window has already activated it
  // or not.
  window->Form_Activate();
  EXPECT_EQ(titles(*window), QStringList({"Opciones - CAJA1"}));
  EXPECT_TRUE(sentWords().isEmpty());
  window->Form_Activate();
  EXPECT_EQ(prompts().texts().size(), 1);
}

// The copy is taken from the active page and the paste goes to whichever page is active later.
// Here `own` is active after opening, being the last page made, and `other` is activated before
// the paste.
TEST_F(MdiOptionsTest, CopyingAGroupAndPastingItIntoAnotherPage) {
  M1.NetStations = {"CAJA2"};
  MdiOptions* window = open({"CAJA2"});
  FrmOpciones* own = window->Pages()[1];
  FrmOpciones* other = window->Pages()[0];
  window->MnuCopyGrupo_Click();
  window->MnuCopyTodo_Click();
  EXPECT_FALSE(window->MnuCopyPegar->isEnabled()) << "nothing copied with the root selected";

  accept(*own, "TktWd", "42");
  accept(*own, "ImprimirCajeroTrailer", "Si");
  // Port 3 is set here so that a paste reaching beyond the copied group would be seen: `other`
  // must still show port 1 at the end.
  accept(*own, "PortSerial", "3 - Port 3");  // of another group: not copied
  choose(*own, "Impresión");
  window->MnuCopyGrupo_Click();
  EXPECT_TRUE(window->MnuCopyPegar->isEnabled());
  window->Activate(other);
  // A different group is selected before the paste, which shows that the target is decided by what
  // was copied and not by the selection. The paste then moves the selection to G3A.
  choose(*other, "Teclado");
  window->MnuCopyPegar_Click();
  EXPECT_EQ(other->NodeSelkey, "G3A");
  EXPECT_TRUE(other->Dirty);
  const QStringList ownValues = own->ShownValues();
  const QStringList otherValues = other->ShownValues();
  // Both pages hold the same rows in the same order, so one index serves for both lists of shown
  // values.
  for (int i = 0; i < int(own->Rows().size()); ++i) {
    if (own->Rows()[size_t(i)].GroupName != "Impresión") continue;
    EXPECT_EQ(otherValues[i], ownValues[i]) << i;
  }
  EXPECT_EQ(other->ValueOf(lineOf(*other, "TktWd")), "42");
  EXPECT_EQ(other->ValueOf(lineOf(*other, "ImprimirCajeroTrailer")), "Si");
  EXPECT_EQ(other->ValueOf(lineOf(*other, "PortSerial")), "1 - Port 1");
}

// Key rows need more than their text. KeyAsign18 holds 851 but shows just "Tecla 83", which read
// on its own gives 83, so the combination itself is compared after the paste as well as the shown
// values.
TEST_F(MdiOptionsTest, CopyingAWholePageCarriesKeyCombinations) {
  M1.NetStations = {"CAJA2"};
  MdiOptions* window = open({"CAJA2"});
  FrmOpciones* own = window->Pages()[1];
  FrmOpciones* other = window->Pages()[0];
  edit(*own, "KeyAsign4", [](FrmOpciones2& editor) {
    // Ctrl+N is stored as 512 for Control plus 78 for the N key, the 590 expected below.
    QTest::keyClick(editor.Text3, Qt::Key_N, Qt::ControlModifier);
    editor.Command1[1]->click();
  });
  accept(*own, "PortSerial", "3 - Port 3");
  window->MnuCopyTodo_Click();
  window->Activate(other);
  window->MnuCopyPegar_Click();
  EXPECT_TRUE(other->Dirty);
  EXPECT_EQ(other->ShownValues(), own->ShownValues());
  EXPECT_EQ(other->KeyValueOf(lineOf(*other, "KeyAsign4")), 590);
  EXPECT_EQ(other->KeyValueOf(lineOf(*other, "KeyAsign18")), 851);
}

// A saved page is 500 lines, caption then shown value; read into another page it sets
// that page's values and marks it changed.
TEST_F(MdiOptionsTest, SavingAndOpeningAConfigurationFile) {
  // The proposed file name carries the current date, so the clock is held at 5 March 2004 to give
  // "05-Mar-2004".
  Clock::Fix(QDateTime(QDate(2004, 3, 5), QTime(10, 0)));
  M1.NetStations = {"CAJA2"};
  MdiOptions* window = open({"CAJA2"});
  FrmOpciones* own = window->Pages()[1];
  FrmOpciones* other = window->Pages()[0];
  accept(*own, "Iva", "10.5");
  const QString file = TestEnvironment::root() + "/config.cfg";
  prompts().expectFileDialog(Prompt::FileDialog::Save, file);
  // The name proposed is checked at the end of the prompt's text; the file really written is the
  // one queued as the dialog's answer.
  window->MnuFileSave_Click();
  EXPECT_TRUE(prompts().texts().last().endsWith("c:\\vendal\\Configuración en CAJA1 al 05-Mar-2004.cfg"))
      << prompts().texts().last().toStdString();
  const QByteArray bytes = TestEnvironment::readFile(file);
  // 250 rows with two lines each, every line ended by CR LF.
  EXPECT_EQ(bytes.count("\r\n"), 500);
  EXPECT_TRUE(bytes.startsWith("Impresora Fiscal en Port\r\n1 - Port 1\r\n"));
  // The file uses a one-byte code page in which í is ED. The literal is split after \xED because
  // the c that follows is itself a hex digit and would be read as part of the escape.
  EXPECT_TRUE(bytes.contains("\r\nAl\xED" "cuota de Iva Inscripto %:\r\n10.5\r\n"));

  // Opening a file fills the active page, so `other` has to be activated first.
  window->Activate(other);
  prompts().expectFileDialog(Prompt::FileDialog::Open, file);
  window->MnuFileOpen_Click();
  EXPECT_TRUE(other->Dirty);
  EXPECT_EQ(other->ValueOf(lineOf(*other, "Iva")), "10.5");
  EXPECT_EQ(other->NodeSelkey, "") << "the tree selection is not changed";

  TestEnvironment::writeFile(file, "Nadie\r\nx\r\n");
  // The flag is cleared first, since the earlier opening had set it and the check below would
  // otherwise prove nothing.
  other->Dirty = false;
  prompts().expectFileDialog(Prompt::FileDialog::Open, file);
  window->MnuFileOpen_Click();
  EXPECT_TRUE(other->Dirty) << "even when no caption is found";
}

// A numeric option of a file that holds no number, or a figure out of the option's range,
// keeps its value, and the message names it; a decimal comma is a number.
TEST_F(MdiOptionsTest, AConfigurationFileCannotPutTextIntoANumericOption) {
  MdiOptions* window = open();
  FrmOpciones* own = window->Pages()[0];
  const QString file = TestEnvironment::root() + "/config.cfg";
  // Four cases in one file: text instead of a number, a decimal comma, a number above the range
  // and one below it. Only the second is taken; the other three are gathered in a single message.
  TestEnvironment::writeFile(file, "Al\xED" "cuota de Iva Inscripto %:\r\nabc\r\n"
                                   "Al\xED" "cuota de Iva No Inscripto %:\r\n5,5\r\n"
                                   "Columnas de Impresi\xF3n\r\n99999\r\n"
                                   "Tipo de cambio $:\r\n-5\r\n");
  prompts().expectFileDialog(Prompt::FileDialog::Open, file);
  // Just the first part of the message is queued. The remaining parts are checked on the text that
  // was shown.
  prompts().expectMsgBox(QString::fromUtf8("La opción \"Alícuota de Iva Inscripto %:\" sólo admite números: \"abc\" "
                                           "no es un número válido.\n"));
  window->MnuFileOpen_Click();
  const QString told = prompts().shown().last().text;
  EXPECT_TRUE(told.contains(QString::fromUtf8("\nLa opción \"Columnas de Impresión\": \"99999\" está fuera de lo "
                                              "permitido: escriba un número de 1 a 255.\n")))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QString::fromUtf8("\nLa opción \"Tipo de cambio $:\": \"-5\" está fuera de lo permitido")))
      << told.toStdString();
  EXPECT_TRUE(told.endsWith("\nEstas opciones conservan su valor anterior.")) << told.toStdString();
  EXPECT_EQ(own->ValueOf(lineOf(*own, "Iva")), "21");
  // The page keeps the comma as typed; the conversion comes with storing, where 5,5 percent
  // becomes 1 + 5.5 / 100 = 1.055.
  EXPECT_EQ(own->ValueOf(lineOf(*own, "IvaNI")), "5,5");
  EXPECT_EQ(own->ValueOf(lineOf(*own, "TktWd")), "40");
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbYes);
  EXPECT_TRUE(window->ClosePages());
  EXPECT_EQ(MODULE1::GetSett("Iva", "-"), "1.21");
  EXPECT_EQ(MODULE1::GetSett("IvaNI", "-"), "1.055");
  EXPECT_EQ(MODULE1::GetSett("TktWd", "-"), "40");
  EXPECT_EQ(MODULE1::GetSett("TipoDeCambio", "-"), "1");
  // This station's page was stored, so unloading the window restarts the program. In the tests
  // that surfaces as a ProcessEnded exception.
  EXPECT_THROW(window->Form_Unload(), Process::ProcessEnded);
}

// Storing this station's page restarts the program when the window closes, not before;
// storing another station's page does not.
TEST_F(MdiOptionsTest, TheProgramRestartsWhenTheWindowClosesAfterTheOwnPageStored) {
  M1.NetStations = {"CAJA2"};
  MdiOptions* window = open({"CAJA2"});
  // Takes away the settings request sent while opening, so that the later check sees only what
  // closing the pages sends.
  sent();
  FrmOpciones* own = window->Pages()[1];
  FrmOpciones* other = window->Pages()[0];
  accept(*other, "Iva", "10.5");
  accept(*own, "Iva", "10.5");
  // The pages ask in their order, CAJA2 and then CAJA1. The yes stores the first and closes it;
  // the cancel stops the closing there but does not undo what is already stored.
  prompts().expectMsgBox(kQuestion + "CAJA2?", vbYes);
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbCancel);
  EXPECT_FALSE(window->ClosePages());
  EXPECT_EQ(window->Pages().size(), 1) << "the cancelled page stays open";
  EXPECT_FALSE(window->FlagRestartVdl);
  // Storing the other station's page sends it SettLoad. The restart flag stays down, as only this
  // station's page raises it.
  EXPECT_EQ(sentWords(), QStringList({"SettLoad"}));

  prompts().expectMsgBox(kQuestion + "CAJA1?", vbYes);
  EXPECT_TRUE(window->ClosePages());
  EXPECT_EQ(MODULE1::GetSett("Iva", "-"), "1.105");
  EXPECT_TRUE(window->FlagRestartVdl);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty()) << "no restart before the window closes";
  // ClosePages only raises the flag; Form_Unload is what acts on it. Calling the two separately
  // shows that the restart waits for the last step.
  EXPECT_THROW(window->Form_Unload(), Process::ProcessEnded);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds().front().restarted);
}

// Esc closes the editor as its close box does: a changed page asks first, and cancelling
// its question keeps the editor up.
TEST_F(MdiOptionsTest, EscOnAChangedPageAsksItsQuestionFirst) {
  M1.NetStations.clear();
  // A QPointer turns null if closing deletes the window, so the checks below can still ask about
  // it.
  const QPointer<MdiOptions> window = open();
  accept(*window->Pages()[0], "Iva", "10.5");
  ASSERT_TRUE(WaitForKeyboard(window));
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbCancel);
  PressKey(Qt::Key_Escape);
  EXPECT_TRUE(window && window->isVisible()) << "the cancelled question keeps the editor";
  // The second argument is what GetSett returns for a key with no stored value, so "-" means that
  // nothing was written.
  EXPECT_EQ(MODULE1::GetSett("Iva", "-"), "-");

  ASSERT_TRUE(WaitForKeyboard(window));
  // Answering no discards the edit and lets the window go: nothing is stored and no restart
  // follows.
  prompts().expectMsgBox(kQuestion + "CAJA1?", vbNo);
  PressKey(Qt::Key_Escape);
  // Closing may need some turns of the event loop, and either a deleted or a hidden window counts
  // as closed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); })) << "Esc leaves the editor up";
  EXPECT_EQ(MODULE1::GetSett("Iva", "-"), "-");
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

// Goes through close() itself, so the question, the storing and the unloading run in one go. With
// the restart flag never raised, the program carries on.
TEST_F(MdiOptionsTest, ClosingAfterStoringOnlyAnotherStationDoesNotRestart) {
  M1.NetStations = {"CAJA2"};
  MdiOptions* window = open({"CAJA2"});
  accept(*window->Pages()[0], "Iva", "10.5");
  prompts().expectMsgBox(kQuestion + "CAJA2?", vbYes);
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

// "&Opciones..." of the system menu asks for the code of restricted function 11 unless its
// role is free, and opens one options window beside the sale.
TEST_F(MdiOptionsTest, TheSystemMenuOpensTheEditorAfterItsAccessCheck) {
  M1.NetStations.clear();
  // All functions are made free and then only number 11 is restricted, so any question asked can
  // come from that one alone.
  M1.AccessRoles.fill("Libre");
  M1.AccessRoles[11] = "Administrador";
  QList<int> asked;
  bool grant = false;
  // Takes the place of the access code form. The number of the function is in M1.DialogResult when
  // the form opens, and the verdict goes back through M1.AccessGranted. `grant` is captured by
  // reference, so changing it later changes the next answer.
  Modal::SetHandler("FrmCode", [&](QWidget& form) {
    asked << M1.DialogResult;
    M1.AccessGranted = grant ? QStringLiteral("Si") : QStringLiteral("No");
    form.close();
  });
  main->mnuSistema_Click(0);
  EXPECT_EQ(asked, QList<int>({11}));
  // A refusal must leave no window behind, not even a hidden one in the registry.
  EXPECT_EQ(WindowRegistry::Find("MdiOptions"), nullptr);

  grant = true;
  main->mnuSistema_Click(0);
  auto* window = qobject_cast<MdiOptions*>(WindowRegistry::Find("MdiOptions"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(titles(*window), QStringList({"Opciones - CAJA1"}));

  M1.AccessRoles[11] = "Libre";
  // The window from the second call is still open. This third call must neither ask for the code
  // nor add a window, so `asked` stays at two entries and the count below at one.
  main->mnuSistema_Click(0);
  EXPECT_EQ(asked.size(), 2) << "a free function asks nothing";
  int open = 0;
  for (QWidget* form : WindowRegistry::Forms()) open += qobject_cast<MdiOptions*>(form) ? 1 : 0;
  EXPECT_EQ(open, 1) << "one options window at a time";
}

}  // namespace
