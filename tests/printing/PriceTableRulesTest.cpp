/*
 * Checks the rules behind the price tables without opening a window: how list names and their keys
 * are stored and compared, how the number of articles decides a table's layout, and how a slide
 * show picks colours and order. The file tests need the fixture, because they write to the test
 * data folder and read the bytes back. The layout and slide rules are plain functions of their
 * arguments; randomness is passed in as a number or a callable, so the results are fixed.
 */
#include "core/Module1State.h"
#include "printing/PriceTableFile.h"
#include "printing/PriceTableLayout.h"
#include "printing/SlideShow.h"
#include "support/TestEnvironment.h"

using PriceTableFile::Pair;

class PriceTableRules : public VendalTest {
 protected:
  // Puts both paths on one folder, so the key file is the same whichever of them is used to reach
  // it.
  void SetUp() override { M1.MasterPath = M1.DataPath; }
};

// A pair takes two lines, name then key, and a pair with an empty key is left out. Writing
// replaces the former contents, so a set without keys leaves an empty file.
TEST_F(PriceTableRules, WritesOnlyKeyedPairsInRowOrder) {
  PriceTableFile::Write({{"Bebidas.sel", ""}, {"Lista1.sel", "[F5]"}, {"Ofertas.sel", "7790001000012"}});
  EXPECT_EQ(TestEnvironment::readDataFile("Tablas PriceLookUp.dbe"),
            "Lista1.sel\r\n[F5]\r\nOfertas.sel\r\n7790001000012\r\n");
  PriceTableFile::Write({{"Bebidas.sel", ""}});
  EXPECT_EQ(TestEnvironment::readDataFile("Tablas PriceLookUp.dbe"), "");
}

TEST_F(PriceTableRules, ReadsPairsSkippingEmptyNameLinesAndCreatesAMissingFile) {
  EXPECT_TRUE(PriceTableFile::Read().isEmpty());
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Tablas PriceLookUp.dbe")));
  // A blank line is skipped where a name is expected, as at the start and after "12". C.sel ends
  // the file without a key line and reads with an empty key.
  TestEnvironment::writeDataFile("Tablas PriceLookUp.dbe", "\r\nA.sel\r\n12\r\n\r\nB.sel\r\n[F1]\r\nC.sel");
  EXPECT_EQ(PriceTableFile::Read(), (QList<Pair>{{"A.sel", "12"}, {"B.sel", "[F1]"}, {"C.sel", ""}}));
}

// Codes 112 to 123 map to F1 to F12 (116 - 111 = 5); a code on either side gives an empty text.
TEST_F(PriceTableRules, FunctionKeysAndPrintedKeys) {
  EXPECT_EQ(PriceTableFile::FunctionKeyText(112), "[F1]");
  EXPECT_EQ(PriceTableFile::FunctionKeyText(116), "[F5]");
  EXPECT_EQ(PriceTableFile::FunctionKeyText(123), "[F12]");
  EXPECT_EQ(PriceTableFile::FunctionKeyText(111), "");
  EXPECT_EQ(PriceTableFile::FunctionKeyText(124), "");
  EXPECT_TRUE(PriceTableFile::IsPrintedKey("7790001000012"));
  EXPECT_FALSE(PriceTableFile::IsPrintedKey("[F5]"));
  EXPECT_FALSE(PriceTableFile::IsPrintedKey(""));
  EXPECT_EQ(PriceTableFile::PrintedName("Lista1.sel"), "Lista1.");
}

// Keys are compared without regard to case, so "[f1]" clashes with "[F1]". Two empty keys do not
// count as a repeat.
TEST_F(PriceTableRules, ARepeatedKeyNamesBothLists) {
  EXPECT_FALSE(PriceTableFile::RepeatedKey({{"A.sel", "12"}, {"B.sel", ""}, {"C.sel", ""}}));
  const auto repeated = PriceTableFile::RepeatedKey({{"A.sel", "[f1]"}, {"B.sel", "12"}, {"C.sel", "[F1]"}});
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->first, "A.sel");
  EXPECT_EQ(repeated->second, "C.sel");
}

TEST(PriceTableLayoutRule, TheCountPicksTheLayout) {
  struct Case {
    double count;
    int fontSize;
    std::array<int, 5> widths;
    int rowHeight;
    int capacity;
  };
  // Each single-column layout is tested at both ends of its range. From 13 on, and also for 0, the
  // two-column layout applies, with room for 24.
  const Case cases[] = {
      {1, 33, {0, 8000, 1530, 0, 0}, 775, 8},          {8, 33, {0, 8000, 1530, 0, 0}, 775, 8},
      {9, 28, {580, 7000, 1350, 580, 0}, 645, 10},     {10, 28, {580, 7000, 1350, 580, 0}, 645, 10},
      {11, 26, {655, 7000, 1200, 655, 0}, 540, 12},    {12, 26, {655, 7000, 1200, 655, 0}, 540, 12},
      {13, 16, {3900, 780, 150, 3900, 780}, 540, 24},  {0, 16, {3900, 780, 150, 3900, 780}, 540, 24},
  };
  for (const Case& c : cases) {
    const auto layout = PriceTableLayout::ForCount(c.count);
    EXPECT_EQ(layout.fontSize, c.fontSize) << c.count;
    EXPECT_EQ(layout.columnWidths, c.widths) << c.count;
    EXPECT_EQ(layout.rowHeight, c.rowHeight) << c.count;
    EXPECT_EQ(layout.capacity, c.capacity) << c.count;
  }
}

// With two columns the slots run across before going down: slot 1 sits beside slot 0, and slot 23
// lands in row 23 / 2 + 1 = 12. With one column, slot 2 is simply row 3.
TEST(PriceTableLayoutRule, SlotsTitleAndHandBack) {
  const auto two = PriceTableLayout::ForCount(20);
  EXPECT_EQ(PriceTableLayout::SlotOf(two, 0).row, 1);
  EXPECT_EQ(PriceTableLayout::SlotOf(two, 1).descriptionColumn, 3);
  EXPECT_EQ(PriceTableLayout::SlotOf(two, 1).priceColumn, 4);
  EXPECT_EQ(PriceTableLayout::SlotOf(two, 23).row, 12);
  EXPECT_EQ(PriceTableLayout::SlotOf(PriceTableLayout::ForCount(3), 2).row, 3);
  EXPECT_EQ(PriceTableLayout::Title("c:\\vendal\\Ofertas.sel"), "OFERTAS");
  EXPECT_EQ(PriceTableLayout::Title("c:\\vendal\\Resultados de la Búsqueda.tmp"), "RESULTADOS DE LA BÚSQUEDA");
  EXPECT_EQ(PriceTableLayout::Title("Lista.sel"), "LISTA");
  EXPECT_EQ(PriceTableLayout::Title("/srv/vendal/datos/Ofertas.sel"), "OFERTAS");
  EXPECT_EQ(PriceTableLayout::HandBack(27), "");
  EXPECT_EQ(PriceTableLayout::HandBack(112), "112");
  EXPECT_EQ(PriceTableLayout::HandBack(52), "52");
}

// A number from 0 up to 1 picks a scheme of three different digits, and each digit stands for one
// pair of text and background colours.
TEST(SlideShowRule, SchemesGiveThreeDifferentColourPairs) {
  EXPECT_EQ(SlideShow::SchemeFor(0), "012");
  EXPECT_EQ(SlideShow::SchemeFor(0.5), "201");
  EXPECT_EQ(SlideShow::SchemeFor(0.999), "321");
  EXPECT_EQ(SlideShow::ColoursOf('0').text, 0xFF00u);
  EXPECT_EQ(SlideShow::ColoursOf('0').back, 0x4000u);
  EXPECT_EQ(SlideShow::ColoursOf('2').back, 0x400000u);
  EXPECT_EQ(SlideShow::ColoursOf('3').text, 0xFFFFu);
  EXPECT_EQ(SlideShow::ColoursOf('3').back, 0xFFu);
}

// Numbers are inserted one by one at r times the current length, rounded down. With 0.99, 2 goes
// to place 0, 3 to place 1 and 4 to place 2, which pushes 1 to the end.
TEST(SlideShowRule, EachSlideIsInsertedAtItsDrawnPlace) {
  // r = 0.99 puts each number just before the last entry; r = 0 puts it first.
  EXPECT_EQ(SlideShow::SlideOrder(4, [] { return 0.99; }), (QStringList{"2", "3", "4", "1"}));
  EXPECT_EQ(SlideShow::SlideOrder(3, [] { return 0.0; }), (QStringList{"3", "2", "1"}));
  EXPECT_TRUE(SlideShow::SlideOrder(0, [] { return 0.5; }).isEmpty());
}
