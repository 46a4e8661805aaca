/*
 * Exercises the editor window that opens on one row of the options page, in the forms it takes for
 * lists, key combinations, sounds, printer lines, figures, machines and programs. Settings a test
 * needs are saved before it builds its page; edit then opens the editor on a row and hands it to a
 * callback, where Command1[1] accepts and Command1[0] cancels. The result is read back from the
 * page. Message boxes and file dialogs are announced through prompts() before the step that raises
 * them.
 */
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "OptionsWindowFixture.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/PathMapper.h"
#include "support/RecordingSound.h"

namespace {

using FrmOpciones2Test = OptionsWindowTest;

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(target, key, modifiers);
}

// Numbered choices are matched by their number: the stored "12" selects "12 - Port 12". A row of
// plain choices, such as a time, is matched by its text, and rows with nothing saved here open on
// their default.
TEST_F(FrmOpciones2Test, AListOpensOnTheShownChoice) {
  MODULE1::SaveSett("ModemPort", "12");
  MODULE1::SaveSett("AutoShutOff", "13:30");
  FrmOpciones page("CAJA1");
  const struct {
    const char* key;
    const char* selected;
  } cases[] = {{"PortSerial", "1 - Port 1"}, {"ModemPort", "12 - Port 12"}, {"AutoShutOff", "13:30"},
               {"PubCosto", "No"}};
  for (const auto& c : cases)
    edit(page, c.key, [&](FrmOpciones2& editor) {
      EXPECT_EQ(editor.windowTitle(), "Modificar valor:");
      // isVisibleTo asks whether the control would show along with its window, so the check does
      // not depend on the editor being on screen.
      EXPECT_TRUE(editor.Combo1->isVisibleTo(&editor));
      EXPECT_FALSE(editor.Text1->isVisibleTo(&editor));
      EXPECT_EQ(editor.Combo1->currentText(), QString::fromUtf8(c.selected)) << c.key;
      editor.Command1[0]->click();
    });
  EXPECT_FALSE(page.Dirty) << "Cancelar changes nothing";
}

// A stored number that is no choice opens on the choice with the same number; accepting
// with nothing chosen keeps the old value, never an empty one.
TEST_F(FrmOpciones2Test, AValueMatchingNoChoice) {
  MODULE1::SaveSett("Modo_Redond_Prec", "3");
  MODULE1::SaveSett("ScannerId", "7");
  FrmOpciones page("CAJA1");
  edit(page, "Modo_Redond_Prec", [](FrmOpciones2& editor) {
    EXPECT_EQ(editor.Combo1->currentText(), "3 - Redondeo a 5 y 9");
    editor.Command1[0]->click();
  });
  const QString shown = page.ValueOf(lineOf(page, "ScannerId"));
  edit(page, "ScannerId", [](FrmOpciones2& editor) {
    EXPECT_EQ(editor.Combo1->currentIndex(), -1);
    editor.Command1[1]->click();
  });
  EXPECT_EQ(page.ValueOf(lineOf(page, "ScannerId")), shown);
  // Accepting marks the page as changed even though the row's text stays the same.
  EXPECT_TRUE(page.Dirty);
}

// KeybData packs a combination in one number: the key code plus 256 for Shift, 512 for Control and
// 1024 for Alt. Qt numbers its keys differently, so F1 is first translated to 112; with Shift that
// gives 112 + 256 = 368.
TEST_F(FrmOpciones2Test, TheKeyEditorCapturesCombinations) {
  FrmOpciones page("CAJA1");
  edit(page, "KeyAsign1", [](FrmOpciones2& editor) {
    EXPECT_TRUE(editor.Text3->isVisibleTo(&editor));
    EXPECT_EQ(editor.Panel[1]->text(), "Valor por defecto: Tecla 107");
    const QString before = editor.Text3->text();
    press(editor.Text3, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(editor.Text3->text(), before) << "Shift alone changes nothing";
    press(editor.Text3, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(editor.Text3->text(), before);
    press(editor.Text3, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(editor.Text3->text(), "Shift + Tecla 112");
    EXPECT_EQ(editor.KeybData, 368);
    press(editor.Text3, Qt::Key_F1, Qt::AltModifier);
    EXPECT_EQ(editor.Text3->text(), "Tecla 112");
    // The text leaves Alt out and reads like a bare F1, while the number keeps it: 112 + 1024 =
    // 1136.
    EXPECT_EQ(editor.KeybData, 1136);
    press(editor.Text3, Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(editor.Text3->text(), "Shift + Control + Tecla 83");
    press(editor.Text3, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(editor.Text3->text(), "Control + Tecla 78");
    EXPECT_EQ(editor.KeybData, 590);
    editor.Command1[1]->click();
  });
  const int line = lineOf(page, "KeyAsign1");
  EXPECT_EQ(page.ValueOf(line), "Control + Tecla 78");
  EXPECT_EQ(page.KeyValueOf(line), 590);
  edit(page, "KeyAsign4", [](FrmOpciones2& editor) {
    EXPECT_EQ(editor.Panel[1]->text(), "Valor por defecto: Control + Tecla 8");
    editor.Command1[0]->click();
  });
}

// The list takes .wav names in any letter case and sorts without regard to case; a case-sensitive
// order would put beep.wav last. All the files written hold the same bytes, so it is the name that
// decides.
TEST_F(FrmOpciones2Test, ASoundRowListsTheDataFoldersSoundsAndPlaysOne) {
  for (const char* name : {"beep.wav", "Alarma2.wav", "Cukoo.WAV", "notas.txt"})
    TestEnvironment::writeDataFile(name, "RIFF");
  RecordingSound sound;
  FrmOpciones page("CAJA1");
  edit(page, "Sonido9", [](FrmOpciones2& editor) {
    QStringList listed;
    for (int i = 0; i < editor.Combo1->count(); ++i) listed << editor.Combo1->itemText(i);
    EXPECT_EQ(listed, QStringList({"Alarma2.wav", "beep.wav", "Cukoo.WAV"}));
    EXPECT_EQ(editor.Combo1->currentText(), "Cukoo.WAV") << "the current sound, in any letter case";
    EXPECT_TRUE(editor.Command1[2]->isVisibleTo(&editor));
    EXPECT_EQ(editor.Command1[2]->toolTip(), "Probar sonido");
    editor.Combo1->setCurrentIndex(0);
    editor.Command1[2]->click();
    editor.Command1[1]->click();
  });
  // A single entry shows that picking a sound is silent and that the button plays it once. The
  // player gets the Windows path, not the folder the test wrote to.
  EXPECT_EQ(sound.played(), QStringList({"c:\\vendal\\Alarma2.wav"}));
  EXPECT_EQ(page.ValueOf(lineOf(page, "Sonido9")), "Alarma2.wav");
}

// The preview shows the line as the printer prints it: "#" centres, "@" doubles the width.
TEST_F(FrmOpciones2Test, APrinterLinePreview) {
  FrmOpciones page("CAJA1");
  ASSERT_EQ(page.WidthActual, 40);
  edit(page, "HeaderCaption2", [](FrmOpciones2& editor) {
    EXPECT_TRUE(editor.Label1->isVisibleTo(&editor));
    EXPECT_TRUE(editor.ImgPrev->isVisibleTo(&editor));
    editor.Text1->setText("#OFERTA");
    // Each setText draws the preview again into the same file, so the first picture has to be
    // loaded before the text changes; QImage keeps its own pixels.
    const QImage single(TestEnvironment::localDataFile("PctFiscalPrev.tmp"));
    ASSERT_FALSE(single.isNull());
    EXPECT_EQ(editor.ImgPrev->width(), single.width());
    editor.Text1->setText("#@OFERTA");
    const QImage doubled(TestEnvironment::localDataFile("PctFiscalPrev.tmp"));
    EXPECT_LT(doubled.width(), single.width()) << "half the columns";
    // With "@" the 40 columns hold 20 letters: the file keeps the narrower picture and the label
    // does the stretching.
    EXPECT_EQ(editor.ImgPrev->width(), 2 * doubled.width()) << "shown stretched twice as wide";
    editor.Command1[0]->click();
  });
  edit(page, "Caption", [](FrmOpciones2& editor) {
    EXPECT_FALSE(editor.ImgPrev->isVisibleTo(&editor));
    EXPECT_FALSE(editor.Label1->isVisibleTo(&editor));
    editor.Command1[0]->click();
  });
}

TEST_F(FrmOpciones2Test, TheReceiptWidthRowSetsThePreviewWidth) {
  FrmOpciones page("CAJA1");
  accept(page, "TktWd", "42");
  EXPECT_EQ(page.WidthActual, 42);
  prompts().expectMsgBox(QString::fromUtf8("La opción \"Columnas de Impresión\" sólo admite números: \"ancho\""));
  accept(page, "TktWd", "ancho");
  EXPECT_EQ(page.WidthActual, 42) << "a width that is no number keeps the last one";
  EXPECT_EQ(page.ValueOf(lineOf(page, "TktWd")), "42") << "and is refused";
  // The announced text may be just a part of the message: this one stops before the allowed range,
  // 1 to 255, which the same box goes on to name.
  prompts().expectMsgBox(QString::fromUtf8("La opción \"Columnas de Impresión\": \"99999\" está fuera de lo permitido"));
  accept(page, "TktWd", "99999");
  EXPECT_EQ(page.WidthActual, 42) << "nor does a width no printer has";
}

// Each option of figures takes the figures its readers keep (a 16-bit count, a Single)
// and that make sense for it (a percentage from 0 to 100, a rate above 0); any other is
// refused by the option's name, and the option keeps its value.
TEST_F(FrmOpciones2Test, AnOptionOfFiguresRefusesAFigureOutOfItsRange) {
  // The refusals differ: an empty or blank text is no number rather than a zero; "2,5" is a number
  // but not a whole one; 40000 is whole but passes 32767, the top of a 16-bit count.
  const struct {
    const char* key;
    const char* typed;
    const char* told;
  } cases[] = {
      {"TktWd", "99999", "La opción \"Columnas de Impresión\": \"99999\" está fuera de lo permitido: escriba un número de 1 a 255."},
      {"TktWd", "0", "La opción \"Columnas de Impresión\": \"0\" está fuera de lo permitido"},
      {"Iva", "-5", "La opción \"Alícuota de Iva Inscripto %:\": \"-5\" está fuera de lo permitido: escriba un número de 0 a 100."},
      {"Iva3", "150", "La opción \"Alícuota de Iva Inscripto (3) %:\": \"150\" está fuera de lo permitido"},
      {"Iva", "", "La opción \"Alícuota de Iva Inscripto %:\" sólo admite números: \"\""},
      {"IvaNI", "  ", "La opción \"Alícuota de Iva No Inscripto %:\" sólo admite números"},
      {"TipoDeCambio", "-5", "La opción \"Tipo de cambio $:\": \"-5\" está fuera de lo permitido"},
      {"TipoDeCambio", "0", "La opción \"Tipo de cambio $:\": \"0\" está fuera de lo permitido"},
      {"Cupon_Desc", "-1", "La opción \"Descuento sobre Cupones %:\": \"-1\" está fuera de lo permitido"},
      {"SalesPoint", "40000", "La opción \"Punto de Venta\": \"40000\" está fuera de lo permitido"},
      {"SalesPoint", "2,5", "La opción \"Punto de Venta\": \"2,5\" no es válido: escriba un número entero"},
      {"LenDescrCorta", "99999", "La opción \"Descripción corta de PLU\": \"99999\" está fuera de lo permitido"},
      {"TimeAbandonPreset", "-5", "La opción \"Tiempo de espera en Facturación\": \"-5\" está fuera de lo permitido"},
      {"MaxCantNumEtq", "99999", "La opción \"Cantidad máxima de etiquetas a imprimir.\": \"99999\" está fuera"},
  };
  FrmOpciones page("CAJA1");
  for (const auto& c : cases) {
    const int line = lineOf(page, c.key);
    // Read anew for each case, as some keys come up more than once and a refusal must leave what
    // the row held just before.
    const QString before = page.ValueOf(line);
    prompts().expectMsgBox(QString::fromUtf8(c.told));
    accept(page, c.key, QString::fromUtf8(c.typed));
    EXPECT_EQ(page.ValueOf(line), before) << c.key << " " << c.typed;
  }
  EXPECT_FALSE(page.Dirty);
  // Both ends of the percentage range are allowed, and a decimal comma is kept as typed. No box is
  // announced, since these must pass without one.
  const struct {
    const char* key;
    const char* typed;
  } taken[] = {{"Iva", "0"}, {"Iva", "100"}, {"TipoDeCambio", "1465,50"}, {"TktWd", "30"}};
  for (const auto& t : taken) {
    accept(page, t.key, t.typed);
    EXPECT_EQ(page.ValueOf(lineOf(page, t.key)), t.typed) << "a figure within the range is taken";
  }
}

TEST_F(FrmOpciones2Test, BrowsingAMachineTakesTheStationsFolder) {
  const QString root = TestEnvironment::root() + "/shares";
  PathMapper::SetSharesRoot(root);
  QDir().mkpath(root + "/CAJA2/Vendal");
  FrmOpciones page("CAJA1");
  prompts().expectFileDialog(Prompt::FileDialog::Folder, root + "/CAJA2/Vendal");
  edit(page, "SlaveName1", [](FrmOpciones2& editor) {
    EXPECT_TRUE(editor.Cmd1->isVisibleTo(&editor));
    editor.Cmd1->click();
    EXPECT_EQ(editor.Text2->text(), "CAJA2");
    editor.Command1[1]->click();
  });
  EXPECT_EQ(page.ValueOf(lineOf(page, "SlaveName1")), "CAJA2");
  // The shares root outlives the test, so it is put back, or later tests would look in this one's
  // folders. A failed EXPECT does not leave the function, so this line is still reached.
  PathMapper::ResetRoots();
}

// Picking a program fills two rows: the path, left absolute for a file outside the data folder,
// and a caption not yet written, built from the file name without its extension and with a
// capital, so calc.exe gives Calc.
TEST_F(FrmOpciones2Test, BrowsingAShortcutProgram) {
  FrmOpciones page("CAJA1");
  const QString calc = TestEnvironment::root() + "/programas/calc.exe";
  prompts().expectFileDialog(Prompt::FileDialog::Open, calc);
  edit(page, "AccDirPath1", [](FrmOpciones2& editor) {
    editor.Cmd1->click();
    editor.Command1[1]->click();
  });
  EXPECT_EQ(page.ValueOf(lineOf(page, "AccDirPath1")), calc);
  EXPECT_EQ(page.ValueOf(lineOf(page, "AccDirCaption1")), "Calc");

  // Inside the data folder the path is relative; a caption already written is kept.
  page.SetValue(lineOf(page, "AccDirCaption2"), "Mi agenda", 0);
  prompts().expectFileDialog(Prompt::FileDialog::Open, TestEnvironment::localDataDir() + "/Agenda/agenda.exe");
  edit(page, "AccDirPath2", [](FrmOpciones2& editor) {
    editor.Cmd1->click();
    editor.Command1[1]->click();
  });
  EXPECT_EQ(page.ValueOf(lineOf(page, "AccDirPath2")), "Agenda/agenda.exe");
  EXPECT_EQ(page.ValueOf(lineOf(page, "AccDirCaption2")), "Mi agenda");
}

}  // namespace
