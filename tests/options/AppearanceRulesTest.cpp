/*
 * Checks the rules behind the appearance options without opening a window: keyboard profile lines
 * and their file, colour schemes and their files, and the numbering of skins. Profiles and schemes
 * act in two places, the shared state in M1 and the stored settings, and the tests compare both.
 * Text formats are checked byte for byte, since a file written by one call must be readable by the
 * next.
 */
#include "core/Module1State.h"
#include "core/Settings.h"
#include "options/ColourSchemes.h"
#include "options/KeyboardProfiles.h"
#include "options/SkinSet.h"
#include "support/TestEnvironment.h"

// M1 starts with "100" to "118" in 19 slots, while a profile covers the first 17. The last two
// values show whether applying or writing a profile reaches too far.
class KeyboardProfileRules : public VendalTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < 19; ++i) M1.KeyAsign[i] = QString::number(100 + i);
  }
};

// The name is trimmed, cut to 20 characters and padded to 22, which puts the colon at index 22
// whatever the name. A name of 25 characters loses its last five and still gets two blanks.
TEST_F(KeyboardProfileRules, ALineIsTheNamePaddedColonAndSeventeenAssignments) {
  const QString line = KeyboardProfiles::LineOf(" Teclado CAJA2 ");
  EXPECT_EQ(line, "Teclado CAJA2         :100;101;102;103;104;105;106;107;108;109;110;111;112;113;114;115;116");
  EXPECT_EQ(line.indexOf(':'), 22);
  EXPECT_EQ(KeyboardProfiles::NameOf(line), "Teclado CAJA2");
  const QString longName = KeyboardProfiles::LineOf("Veinticinco caracteres!!!");
  EXPECT_EQ(longName.left(23), "Veinticinco caracter  :");
  EXPECT_EQ(KeyboardProfiles::NameOf(longName), "Veinticinco caracter");
}

TEST_F(KeyboardProfileRules, ApplyingSetsMemoryAndSettingsOfTheSeventeenOnly) {
  QStringList keys;
  // 13 to 29 are seventeen values; the "99" added after them is an eighteenth and must be ignored,
  // leaving slot 17 at "117" and its setting unwritten.
  for (int i = 13; i <= 29; ++i) keys << QString::number(i);
  KeyboardProfiles::Apply(QString("P").leftJustified(22) + ":" + keys.join(';') + ";99");
  EXPECT_EQ(M1.KeyAsign[0], "13");
  EXPECT_EQ(M1.KeyAsign[16], "29");
  EXPECT_EQ(M1.KeyAsign[17], "117");
  EXPECT_EQ(MODULE1::GetSett("KeyAsign0", ""), "13");
  EXPECT_EQ(MODULE1::GetSett("KeyAsign16", ""), "29");
  EXPECT_EQ(MODULE1::GetSett("KeyAsign17", "none"), "none");
}

TEST_F(KeyboardProfileRules, AShortLineKeepsTheAssignmentsItDoesNotName) {
  KeyboardProfiles::Apply(QString("P").leftJustified(22) + ":7;8");
  EXPECT_EQ(M1.KeyAsign[0], "7");
  EXPECT_EQ(M1.KeyAsign[1], "8");
  EXPECT_EQ(M1.KeyAsign[2], "102");
  // A line without a colon names no assignments, so the "7" applied before stays.
  KeyboardProfiles::Apply("broken");
  EXPECT_EQ(M1.KeyAsign[0], "7");
}

// Reading a missing file gives an empty list and creates the file. Blank lines are dropped on
// reading.
TEST_F(KeyboardProfileRules, TheFileKeepsNonEmptyLinesAndIsCreatedEmpty) {
  EXPECT_TRUE(KeyboardProfiles::Read().isEmpty());
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("KeybProf.dbe")));
  TestEnvironment::writeDataFile("KeybProf.dbe", "A:1\r\n\r\nB:2\r\n");
  EXPECT_EQ(KeyboardProfiles::Read(), (QStringList{"A:1", "B:2"}));
  KeyboardProfiles::Write({"Ñandú:1"});
  // The file holds one byte per letter, Latin-1 style: D1 for "Ñ" and FA for "ú". The literal is
  // split after D1 because the "a" that follows would otherwise be read as another hex digit.
  EXPECT_EQ(TestEnvironment::readDataFile("KeybProf.dbe"), "\xD1" "and\xFA:1\r\n");
  KeyboardProfiles::Write({});
  EXPECT_EQ(TestEnvironment::readDataFile("KeybProf.dbe"), "");
}

class ColourSchemeRules : public VendalTest {};

// Accepting writes the settings and M1 together. The custom scheme is whatever is in force, so
// after this it equals the inverted one.
TEST_F(ColourSchemeRules, TheInvertedSchemeAcceptedIsStoredAndInForce) {
  ColourSchemes::Accept(ColourSchemes::OfOption(ColourSchemes::Inverted), ColourSchemes::Inverted);
  EXPECT_EQ(MODULE1::GetSett("FacturaBackColor", ""), "0");
  EXPECT_EQ(MODULE1::GetSett("FacturaBackColorSel", ""), "16777166");
  EXPECT_EQ(MODULE1::GetSett("FacturaForeColor", ""), "16777215");
  EXPECT_EQ(MODULE1::GetSett("FacturaForeColorSel", ""), "16711680");
  EXPECT_EQ(MODULE1::GetSett("FacturaBackColorDisabled", ""), "3092271");
  EXPECT_EQ(MODULE1::GetSett("FrmSelColorOption", ""), "1");
  EXPECT_EQ(M1.GridBackColor, 0);
  EXPECT_EQ(M1.GridForeColor, 16777215);
  EXPECT_EQ(ColourSchemes::OfOption(ColourSchemes::Custom), ColourSchemes::OfOption(ColourSchemes::Inverted));
}

TEST_F(ColourSchemeRules, AColourFileRoundTripsAndBadFilesAreRefused) {
  const ColourSchemes::Swatches swatches{16777215, 192, 0, 65535, 14737632};
  const QByteArray bytes = ColourSchemes::FileBytes(swatches);
  EXPECT_EQ(bytes, " 16777215 \r\n 192 \r\n 0 \r\n 65535 \r\n 14737632 \r\n");
  EXPECT_EQ(ColourSchemes::Parse(bytes), swatches);
  // Refused in turn: four values instead of five, a value that is not a number, and 16777216, one
  // more than the largest 24-bit colour.
  EXPECT_FALSE(ColourSchemes::Parse(" 1 \r\n 2 \r\n 3 \r\n 4 \r\n"));
  EXPECT_FALSE(ColourSchemes::Parse(" 1 \r\n 2 \r\n x \r\n 4 \r\n 5 \r\n"));
  EXPECT_FALSE(ColourSchemes::Parse(" 1 \r\n 2 \r\n 16777216 \r\n 4 \r\n 5 \r\n"));
}

// Skins are laid out thirty to a column, counted from 0: 37 is 1 * 30 + 7, and column 4, row 29
// gives 4 * 30 + 29 = 149.
TEST(SkinSetRule, CellsAndFiles) {
  EXPECT_EQ(SkinSet::ColumnOf(37), 1);
  EXPECT_EQ(SkinSet::RowOf(37), 7);
  EXPECT_EQ(SkinSet::SkinAt(4, 29), 149);
  EXPECT_EQ(SkinSet::SkinAt(0, 0), 0);
}

TEST_F(ColourSchemeRules, SkinPicturesAreNumberedWithThreeDigits) {
  EXPECT_EQ(SkinSet::ThumbnailPath(7), M1.DataPath + "Skin\\T007.vdl");
  EXPECT_EQ(SkinSet::TexturePath(149), M1.DataPath + "Skin\\B149.vdl");
}
