/*
 * Drives the print dialog and the page output that follows it, through the shared M1 state. A list
 * sets its purpose and font there, the dialog writes back copies, destination and whether it was
 * cancelled, and the letterhead and column routines read their settings from it. Dialog tests call
 * the button handlers directly or answer through a modal handler, with expected messages queued
 * beforehand. Page tests compare the texts and pictures, with their positions, that a recording
 * printer has kept.
 */
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "printing/FrmPrint.h"
#include "printing/Letterhead.h"
#include "printing/PrintedList.h"
#include "support/Keyboard.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

QStringList items(const QComboBox& combo) {
  QStringList names;
  for (int i = 0; i < combo.count(); ++i) names << combo.itemText(i);
  return names;
}

class PrintDialog : public VendalTest {
 protected:
  // The printer kind is missing here on purpose of the tests: open sets it, and a test that goes
  // through AskPrintDialog sets it itself.
  void SetUp() override {
    M1.PrintPurpose = QString("Lista de Precios");
    M1.PrintFontName = QString("Arial");
    M1.PrintFontSize = 12;
    M1.PrintFontBold = true;
  }

  // The kind must be set before the dialog is built, since the printer choices are already filled
  // in when it returns. A further call destroys the previous dialog, so a reference from an
  // earlier call must not be used after it.
  FrmPrint& open(int16_t kind) {
    FS.PrinterKind[0] = kind;
    dialog = std::make_unique<FrmPrint>();
    return *dialog;
  }

  std::unique_ptr<FrmPrint> dialog;
  RecordingSound sound;
};

TEST_F(PrintDialog, AFiscalStationOffersThePagePrinterBesideItsReceiptPrinter) {
  FrmPrint& form = open(1);
  EXPECT_EQ(form.windowTitle(), "Imprimir");
  EXPECT_EQ(items(*form.Combo1), (QStringList{"Impresora Estándar", "Imp. Fiscal Hasar 614F"}));
  // The receipt printer is preselected, which is why the font and printer setup buttons start
  // disabled. Changing the index is followed by the handler call that updates the buttons.
  EXPECT_EQ(form.Combo1->currentIndex(), 1);
  EXPECT_FALSE(form.Command1[3]->isEnabled()) << "the font is the page printer's";
  EXPECT_FALSE(form.Command1[2]->isEnabled());
  form.Combo1->setCurrentIndex(0);
  form.Combo1_Click();
  EXPECT_TRUE(form.Command1[3]->isEnabled());
  form.Combo1->setCurrentIndex(1);
  form.Combo1_Click();
  EXPECT_FALSE(form.Command1[3]->isEnabled());
  EXPECT_EQ(form.Label1->text(), "Lista de Precios");
  EXPECT_EQ(form.LblFuente->text(), "Arial, 12, Negrita");
  EXPECT_EQ(form.Text1->text(), "1");
}

TEST_F(PrintDialog, EachPrinterKindIsNamed) {
  struct Case {
    int16_t kind;
    QStringList names;
  };
  // Names are compared exactly: the standard printer is written with a small "e" when it stands
  // alone and with a capital when a second printer is listed.
  const QList<Case> cases = {
      {-1, {"Sin Impresora"}},
      {0, {"Impresora estándar"}},
      {2, {"Impresora Estándar", "Imp. Fiscal Hasar PR4F"}},
      {3, {"Impresora Estándar", "Ticketeadora Virtual No Fiscal"}},
  };
  for (const Case& c : cases) EXPECT_EQ(items(*open(c.kind).Combo1), c.names) << c.kind;
}

TEST_F(PrintDialog, AStandardPrinterAloneLetsTheFontAndThePrinterBeSetUp) {
  FrmPrint& form = open(0);
  EXPECT_EQ(form.Combo1->currentIndex(), 0);
  EXPECT_TRUE(form.Command1[2]->isEnabled());
  EXPECT_TRUE(form.Command1[3]->isEnabled());
  form.Command1_Click(2);
  EXPECT_EQ(prompts().printerSetups, 1);
}

// Button 0 prints and button 1 cancels. With no printer the dialog still opens, but the copies
// field is disabled as well.
TEST_F(PrintDialog, NoPrinterCanOnlyBeCancelled) {
  FrmPrint& form = open(-1);
  EXPECT_FALSE(form.Command1[0]->isEnabled());
  EXPECT_FALSE(form.Text1->isEnabled());
  EXPECT_TRUE(form.Command1[1]->isEnabled());
}

TEST_F(PrintDialog, PrintTakesTheCopiesRoundedHalvesToEvenAndTheDestination) {
  struct Case {
    QString typed;
    int16_t copies;
  };
  // Both point and comma are accepted as the decimal sign. A half goes to the even neighbour, so
  // 3.5 becomes 4 but 2,5 becomes 2; 0,6 rounds up to the smallest count allowed.
  const QList<Case> cases = {{"3.5", 4}, {"2,5", 2}, {"2", 2}, {"1", 1}, {"0,6", 1}, {"32767", 32767}};
  for (const Case& c : cases) {
    FrmPrint& form = open(1);
    // Set to true first, so that the false found afterwards must come from the print button.
    M1.PrintCancelled = true;
    form.Text1->setText(c.typed);
    form.Combo1->setCurrentIndex(0);
    form.Command1_Click(0);
    EXPECT_EQ(M1.PrintCopies, c.copies) << c.typed.toStdString();
    EXPECT_FALSE(M1.PrintCancelled);
    EXPECT_EQ(M1.PrintDest, 0);
  }
  open(1).Command1_Click(0);
  EXPECT_EQ(M1.PrintDest, 1) << "the receipt printer, preselected";
  EXPECT_EQ(M1.PrintCopies, 1);
  // A count that is no number, one below a copy or one beyond the 16-bit count is refused
  // by name: the dialog stays, with the text selected.
  const QString noNumber = "no es un número válido.";
  const QString outside = "está fuera de lo permitido: escriba un número de 1 a 32767.";
  // The range is checked after rounding: 0,4 becomes 0 and is refused. An empty field is reported
  // as out of range, not as an invalid number, and exponent notation such as 1e5 is not accepted.
  const QList<QPair<QString, QString>> refused = {{"abc", noNumber}, {"3 copias", noNumber}, {"1e5", noNumber},
                                                  {"99999", outside}, {"0", outside},      {"0,4", outside},
                                                  {"-1", outside},    {"", outside}};
  for (const auto& [typed, why] : refused) {
    FrmPrint& form = open(1);
    M1.PrintCancelled = true;
    form.Text1->setText(typed);
    prompts().expectMsgBox("Copias: \"" + typed + "\" " + why);
    form.Command1_Click(0);
    EXPECT_TRUE(M1.PrintCancelled) << typed.toStdString();
    EXPECT_EQ(form.Text1->selectedText(), typed);
  }
}

// Copies below one would close the window as if printing, and print nothing.
TEST_F(PrintDialog, CopiesBelowOneAreRefusedAndTheWindowStays) {
  FS.PrinterKind[0] = 0;
  bool stayed = false;
  // Stands in for the user while the dialog is modal. The ASSERT leaves just this lambda, so if
  // the keyboard focus never arrives, stayed remains false and the check after the dialog fails.
  Modal::SetHandler("FrmPrint", [&stayed](QWidget& form) {
    auto& print = static_cast<FrmPrint&>(form);
    print.show();
    print.activateWindow();
    ASSERT_TRUE(WaitForKeyboard(&print));
    print.Text1->setFocus();
    print.Text1->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "-5");
    PressKey(Qt::Key_Return);
    stayed = print.isVisible() && print.Text1->text() == "-5";
    // Escape is pressed when the refusal has kept the window open; it ends the dialog as
    // cancelled, which is what AskPrintDialog then reports.
    if (stayed) PressKey(Qt::Key_Escape);
  });
  prompts().expectMsgBox(QString::fromUtf8("Copias: \"-5\" está fuera de lo permitido: escriba un número de 1 a 32767."));
  EXPECT_FALSE(PrintedList::AskPrintDialog());
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(M1.PrintCancelled);
}

TEST_F(PrintDialog, CancelAndTheCloseBoxCancel) {
  M1.PrintCancelled = false;
  open(0).Command1_Click(1);
  EXPECT_TRUE(M1.PrintCancelled);
  // The flag is cleared again so that the second check depends on the close box and not on the
  // Cancel button before it.
  M1.PrintCancelled = false;
  open(0).show();
  dialog->close();
  EXPECT_TRUE(M1.PrintCancelled);
}

TEST_F(PrintDialog, AChangedFontIsTheListsAndIsRemembered) {
  FrmPrint& form = open(0);
  // The answer is queued before the button is clicked, because the click opens the font dialog and
  // takes its reply at once. The dialog is offered the current font as its starting choice.
  prompts().expectFontDialog(Prompt::FontChoice{"Times New Roman", 9.75, false});
  form.Command1_Click(3);
  ASSERT_EQ(prompts().fontDialogs.size(), 1);
  EXPECT_EQ(prompts().fontDialogs[0].first, "Seleccione una Fuente");
  EXPECT_EQ(prompts().fontDialogs[0].second, (Prompt::FontChoice{"Arial", 12, true}));
  EXPECT_EQ(form.LblFuente->text(), "Times New Roman, 9.75, Normal");
  EXPECT_EQ(PrintedList::FontName(), "Times New Roman");
  EXPECT_EQ(M1.PrintFontSize, 9.75f);
  EXPECT_FALSE(M1.PrintFontBold);
  // Settings are kept as text, the size with a decimal point and the weight as "True" or "False"
  // words.
  EXPECT_EQ(MODULE1::GetSett("PrefFontName", ""), "Times New Roman");
  EXPECT_EQ(MODULE1::GetSett("PrefFontSize", ""), "9.75");
  EXPECT_EQ(MODULE1::GetSett("PrefFontBold", ""), "False");

  // Arial 12 is passed as a default and loses to the remembered choice.
  PrintedList::SetUp("Nota de Pedido", "Arial", 12);
  EXPECT_EQ(PrintedList::FontDescription(), "Times New Roman, 9.75, Normal") << "the next list takes it";
}

TEST_F(PrintDialog, ACancelledFontDialogChangesNothing) {
  FrmPrint& form = open(0);
  prompts().expectFontDialog(std::nullopt);
  form.Command1_Click(3);
  EXPECT_EQ(form.LblFuente->text(), "Arial, 12, Negrita");
  // Getting the default "none" back shows that no font name was saved.
  EXPECT_EQ(MODULE1::GetSett("PrefFontName", "none"), "none");
}

TEST_F(PrintDialog, AListReadsItsFontWithItsOwnDefaults) {
  PrintedList::SetUp("Planilla de Faltantes", "Courier New", 10);
  EXPECT_EQ(PrintedList::Purpose(), "Planilla de Faltantes");
  // The purpose is held in a fixed-length field of 255 characters, so code that wants the bare
  // text goes through Purpose().
  EXPECT_EQ(M1.PrintPurpose.str().size(), 255);
  EXPECT_EQ(PrintedList::FontDescription(), "Courier New, 10, Negrita");
  // Saved settings replace the defaults one by one: size and weight change, while the name, which
  // was not saved, stays Courier New.
  MODULE1::SaveSett("PrefFontBold", "False");
  MODULE1::SaveSett("PrefFontSize", "8.5");
  PrintedList::SetUp("Planilla de Faltantes", "Courier New", 10);
  EXPECT_EQ(PrintedList::FontDescription(), "Courier New, 8.5, Normal");
}

TEST_F(PrintDialog, TheDialogIsShownModallyAndItsAnswerRead) {
  FS.PrinterKind[0] = 0;
  Modal::SetHandler("FrmPrint", [](QWidget& form) {
    auto& print = static_cast<FrmPrint&>(form);
    print.Text1->setText("2");
    print.Command1_Click(0);
  });
  EXPECT_TRUE(PrintedList::AskPrintDialog());
  EXPECT_EQ(M1.PrintCopies, 2);
  // Replaces the first handler, so the same call now meets a user who cancels.
  Modal::SetHandler("FrmPrint", [](QWidget& form) { static_cast<FrmPrint&>(form).Command1_Click(1); });
  EXPECT_FALSE(PrintedList::AskPrintDialog());
}

// ---- Letterhead ------------------------------------------------------------------------------

class Letterhead : public VendalTest {
 protected:
  // The list font differs from the title's in name, size and weight, so a title font left in place
  // after printing would be noticed.
  void SetUp() override {
    M1.PrintPurpose = QString("Lista de Precios");
    M1.PrintFontName = QString("Courier New");
    M1.PrintFontSize = 10;
    M1.PrintFontBold = false;
  }
  static void writeLetterhead(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(TestEnvironment::localDataFile("Membrete.bmp"), "BMP"));
  }
  RecordingPrinter paper;
};

TEST_F(Letterhead, ThePictureIsAThirdAndAHalfOfThePageWideAndTheTitleBelowIt) {
  writeLetterhead(200, 100);
  MODULE1::Print_Membrete();
  // The width is the page width divided by 3.5, and the height keeps the picture's proportions: at
  // 200 by 100 it is half the width. The title starts 300 below the picture's lower edge, rounded
  // to a whole number.
  const double width = RecordingPrinter::kPageWidth / 3.5;
  ASSERT_EQ(paper.pictures.size(), 1);
  EXPECT_EQ(paper.pictures[0].x, 0);
  EXPECT_EQ(paper.pictures[0].y, 0);
  EXPECT_DOUBLE_EQ(paper.pictures[0].width, width);
  EXPECT_DOUBLE_EQ(paper.pictures[0].height, width / 2);
  EXPECT_EQ(paper.pictures[0].picture.size(), QSize(200, 100));
  ASSERT_EQ(paper.texts.size(), 1);
  const PrintedText& title = paper.texts[0];
  EXPECT_EQ(title.text, "Lista de Precios");
  EXPECT_EQ(title.x, 50);
  EXPECT_EQ(title.y, Vb::CInt(300 + width / 2));
  EXPECT_EQ(title.color, 0u);
  EXPECT_EQ(title.font.Name, "Arial");
  EXPECT_EQ(title.font.Size, 18);
  EXPECT_TRUE(title.font.Bold && title.font.Italic && !title.font.Underline);
  // The list font, the body on the second line below the title.
  EXPECT_EQ(Printer.FontName(), "Courier New");
  EXPECT_EQ(Printer.FontSize(), 10);
  EXPECT_FALSE(Printer.FontBold() || Printer.FontItalic() || Printer.FontUnderline());
  // TextHeight measures in the current font, so the title's height is taken in its own font before
  // the list font is put back. The body then starts one title line and one blank list line below
  // the title.
  Printer.setFontName("Arial");
  Printer.setFontSize(18);
  Printer.setFontBold(true);
  const double titleHeight = Printer.TextHeight("");
  Printer.setFontName("Courier New");
  Printer.setFontSize(10);
  Printer.setFontBold(false);
  EXPECT_DOUBLE_EQ(Printer.CurrentY(), title.y + titleHeight + Printer.TextHeight(""));
  EXPECT_EQ(Printer.CurrentX(), 0);
}

// A shop without a letterhead: its lists print the title at the top, without a word.
TEST_F(Letterhead, WithoutTheFileTheTitleTakesTheTopWithoutAMessage) {
  MODULE1::Print_Membrete();
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_TRUE(paper.pictures.isEmpty());
  ASSERT_EQ(paper.texts.size(), 1);
  EXPECT_EQ(paper.texts[0].text, "Lista de Precios");
  // With no picture its height counts as zero, and the offset of 300 is what remains.
  EXPECT_EQ(paper.texts[0].y, 300);
}

TEST_F(Letterhead, AnUnreadableFileIsToldOnceAndTheTitleStillPrinted) {
  TestEnvironment::writeDataFile("Membrete.bmp", "no es una imagen");
  prompts().expectMsgBox("No se encuentra el archivo Membrete.bmp. Si no dispone de este archivo, puede crearlo con "
                         "cualquier programa editor de gráficos.");
  MODULE1::Print_Membrete();
  MODULE1::Print_Membrete();  // the window stays loaded: no second message
  EXPECT_TRUE(paper.pictures.isEmpty());
  // Both calls print their title; only the message is limited to the first.
  ASSERT_EQ(paper.texts.size(), 2);
  EXPECT_EQ(paper.texts[0].text, "Lista de Precios");
  EXPECT_EQ(paper.texts[0].y, 300);
  EXPECT_EQ(prompts().shown()[0].style, vbCritical);
}

// The code book's page: two columns of the line file.
class ColumnPage : public Letterhead {
 protected:
  // Records have a fixed length of 61 bytes and no line ends. Latin-1 keeps one byte per
  // character, so padding to 61 characters matches the record length given when file 15 is opened.
  void writeLines(int count) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) bytes += QString("LINEA %1").arg(i).leftJustified(61).toLatin1();
    TestEnvironment::writeDataFile("plu.rnd", bytes);
    OpenFiles::Open(15, M1.DataPath + "plu.rnd", 61);
    M1.PrintColLineCount = count;
  }
  // Releases file number 15 before the base fixture is torn down, so the next test can open it
  // again.
  void TearDown() override {
    OpenFiles::Close(15);
    Letterhead::TearDown();
  }
  // The trimmed texts printed at the left edge and further right, in order.
  QStringList column(bool left) const {
    QStringList out;
    for (const PrintedText& t : paper.texts)
      if ((t.x == 0) == left) out << Vb::Trim(t.text);
    return out;
  }
};

TEST_F(ColumnPage, PageOneOfTenLinesFillsTheLeftColumnOnly) {
  writeLines(10);
  M1.PrintColLines = 56;
  M1.PrintColLeftPage = 1;
  M1.PrintColRightPage = 2;
  MODULE1::Print_Columns(76);
  QStringList expected;
  for (int i = 1; i <= 10; ++i) expected << QString("LINEA %1").arg(i);
  EXPECT_EQ(column(true), expected);
  EXPECT_TRUE(column(false).isEmpty());
  EXPECT_EQ(paper.texts[0].font.Name, "Courier New");
  EXPECT_EQ(paper.texts[0].font.Size, 9);
  EXPECT_TRUE(paper.texts[0].font.Bold);
  // The record is printed at its full length, padding included.
  EXPECT_EQ(paper.texts[0].text.size(), 61);
  Printer.setFontName("Courier New");
  Printer.setFontSize(9);
  EXPECT_DOUBLE_EQ(Printer.CurrentY(), 56 * Printer.TextHeight("")) << "56 lines, the blank ones too";
}

TEST_F(ColumnPage, TheRightColumnStartsAtItsPrintColumnWithTheNextPage) {
  writeLines(5);
  M1.PrintColLines = 2;
  M1.PrintColLeftPage = 1;
  M1.PrintColRightPage = 3;
  MODULE1::Print_Columns(76);
  EXPECT_EQ(column(true), (QStringList{"LINEA 1", "LINEA 2"}));
  EXPECT_EQ(column(false), (QStringList{"LINEA 5"}));
  // Sets the font the lines were printed in, so that the width of a space is measured as the
  // column position was.
  Printer.setFontName("Courier New");
  Printer.setFontSize(9);
  Printer.setFontBold(true);
  const auto right = std::find_if(paper.texts.begin(), paper.texts.end(),
                                  [](const PrintedText& t) { return t.text.startsWith("LINEA 5"); });
  ASSERT_NE(right, paper.texts.end());
  // Print columns count from 1, so column 76 begins after 75 spaces.
  EXPECT_DOUBLE_EQ(right->x, 75 * Printer.TextWidth(" "));
  EXPECT_EQ(right->y, paper.texts[0].y) << "line 5 beside line 1; line 6 does not exist";
}

}  // namespace
