/*
 * Checks the small text helpers behind the option editors: which item of a list is selected on
 * opening, what is kept on accepting, which names come out of a browsed path and how a printer
 * line is previewed. They are plain functions without a window or shared state, so each case is an
 * input and its exact result.
 */
#include <gtest/gtest.h>

#include "options/OptionEditing.h"
#include "support/TestEnvironment.h"

using namespace OptionEditing;

// The whole text is compared first, ignoring case, and the leading number serves as a fallback.
// The order matters for "13:30": by its number 13 alone it would land on "13:15". "2" must not
// match "12 - Port 12", and -1 means that nothing fits.
TEST(OptionEditingTest, TheChoiceAListOpensOn) {
  const QStringList ports{"1 - Port 1", "2 - Port 2", "12 - Port 12"};
  const QStringList yesNo{"Si", "No"};
  const QStringList times{"Desactivado", "13:15", "13:30"};
  EXPECT_EQ(ListChoiceIndex(ports, "12 - Port 12"), 2);
  EXPECT_EQ(ListChoiceIndex(ports, "2 - port 2"), 1);
  EXPECT_EQ(ListChoiceIndex(ports, "2"), 1);  // the same leading number
  EXPECT_EQ(ListChoiceIndex(ports, "7"), -1);
  EXPECT_EQ(ListChoiceIndex(yesNo, "si"), 0);
  EXPECT_EQ(ListChoiceIndex(yesNo, "Quizás"), -1);
  EXPECT_EQ(ListChoiceIndex(times, "13:30"), 2);
  EXPECT_EQ(ListChoiceIndex(QStringList{"-1 - Directo", "0 - Propia"}, "-1"), 0);
}

// Index -1 means no selection, and the old value comes back even when the list does not contain
// it.
TEST(OptionEditingTest, AcceptingWithNothingChosenKeepsTheOldValue) {
  const QStringList yesNo{"Si", "No"};
  EXPECT_EQ(AcceptedChoice(yesNo, 1, "Si"), "No");
  EXPECT_EQ(AcceptedChoice(yesNo, -1, "Tal vez"), "Tal vez");
}

// The data folder is matched without regard to case and with its final separator, so c:\vendal2
// does not count as inside c:\vendal. A program's name loses its folder and its last extension
// only, and gets a capital first letter.
TEST(OptionEditingTest, NamesTakenFromABrowsedPath) {
  EXPECT_EQ(RelativeToDataFolder("c:\\vendal\\Prog\\x.exe", "c:\\vendal\\"), "Prog\\x.exe");
  EXPECT_EQ(RelativeToDataFolder("C:\\VENDAL\\x.exe", "c:\\vendal\\"), "x.exe");
  EXPECT_EQ(RelativeToDataFolder("c:\\vendal2\\x.exe", "c:\\vendal\\"), "c:\\vendal2\\x.exe");
  EXPECT_EQ(RelativeToDataFolder("/srv/tienda/datos/x.exe", "/srv/tienda/datos/"), "x.exe");  // any length
  EXPECT_EQ(RelativeToDataFolder("/usr/bin/calc", "/srv/tienda/datos/"), "/usr/bin/calc");
  EXPECT_EQ(MachineNameOf("/mnt/vendal/CAJA2/Vendal/Plu.dbe", "/mnt/vendal"), "CAJA2");
  EXPECT_EQ(MachineNameOf("/mnt/vendal/CAJA2", "/mnt/vendal/"), "CAJA2");
  EXPECT_EQ(MachineNameOf("\\\\CAJA2\\Vendal\\Plu.dbe", "/mnt/vendal"), "CAJA2");
  EXPECT_EQ(MachineNameOf("/home/caja/x", "/mnt/vendal"), "");
  EXPECT_EQ(ProgramNameOf("c:\\windows\\calc.exe"), "Calc");
  EXPECT_EQ(ProgramNameOf("/usr/bin/gnome-calculator"), "Gnome-calculator");
  EXPECT_EQ(ProgramNameOf("d:\\prog.v2\\agenda.tar.gz"), "Agenda.tar");
}

// A leading # centres the line and @ doubles the letter width, which halves the columns:
// "#@OFERTA" at 40 has 20 columns, so 6 letters get 7 blanks on each side. Text that is too long
// is cut, shorter text is padded with blanks.
TEST(OptionEditingTest, ThePrinterLinePreview) {
  const struct {
    const char* typed;
    int width;
    const char* line;
    bool doubleWidth;
  } cases[] = {{"#OFERTA", 40, "                 OFERTA                 ", false},
               {"#@OFERTA", 40, "       OFERTA       ", true},
               {"@OFERTA", 40, "OFERTA              ", true},
               {"Kiosco", 10, "Kiosco    ", false},
               {"Almacén de Luz y Fuerza", 10, "Almacén de", false},
               {"#@ABC", 5, "AB", true}};  // 2.5 columns round to the even 2
  for (const auto& c : cases) {
    const PreviewLine preview = PreviewOf(QString::fromUtf8(c.typed), c.width);
    EXPECT_EQ(preview.doubleWidth, c.doubleWidth) << c.typed;
    EXPECT_EQ(preview.text, QString::fromUtf8(c.line)) << c.typed;
  }
}
