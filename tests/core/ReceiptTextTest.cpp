/*
 * Checks the text helpers that lay out receipt lines, clean text for a fiscal printer and format
 * names and phone numbers. The layout tests share one global, M1.ReceiptWidth, which the fixture
 * sets to 40 before each test and some tests then change to reach narrow or impossible widths.
 * PadBetween and CenterText read that global, while AlignText takes its width as an argument.
 */
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"

using namespace MODULE1;

namespace {

class ReceiptText : public ::testing::Test {
 protected:
  // Runs before each test, so a width of 20, 0 or -3 left by one test does not reach the next.
  void SetUp() override { M1.ReceiptWidth = 40; }
};

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

}  // namespace

TEST_F(ReceiptText, PadBetweenFillsTheReceiptWidth) {
  // Both texts are trimmed before the gap is measured: 10 characters + 24 blanks + 6 characters =
  // 40.
  EXPECT_EQ(PadBetween("  Descuento: ", " 123.45"), "Descuento:" + blanks(24) + "123.45");
  EXPECT_EQ(PadBetween("TOTAL:", "0.01").size(), 40);
  M1.ReceiptWidth = 20;
  EXPECT_EQ(PadBetween("", "5.00"), blanks(16) + "5.00");
}

// A blank always parts the text from its amount: "...QUESO1234.50" would read as another figure.
TEST_F(ReceiptText, PadBetweenCutsTheLeftTextToKeepTheAmountWholeAfterABlank) {
  const QString longName = QString(38, QLatin1Char('x'));
  // The amount takes 7 of the 40 columns and the blank one more, which leaves 32 for the name.
  EXPECT_EQ(PadBetween(longName, "1234.50"), QString(32, QLatin1Char('x')) + " 1234.50");
  // 33 + 7 would fill the 40 columns exactly, yet one x still gives way to the blank.
  EXPECT_EQ(PadBetween(QString(33, QLatin1Char('x')), "1234.50"), QString(32, QLatin1Char('x')) + " 1234.50");
  EXPECT_EQ(PadBetween(QString(32, QLatin1Char('x')), "1234.50"), QString(32, QLatin1Char('x')) + " 1234.50");
  // With 39 digits the blank takes the last free column and nothing of the left text remains.
  EXPECT_EQ(PadBetween("Total", QString(39, QLatin1Char('9'))), " " + QString(39, QLatin1Char('9')));
  // An amount wider than the receipt comes back whole, without the blank; a width of 0 below acts
  // the same way.
  EXPECT_EQ(PadBetween("Total", QString(45, QLatin1Char('9'))), QString(45, QLatin1Char('9')));
  M1.ReceiptWidth = 0;
  EXPECT_EQ(PadBetween("Total", "5.00"), "5.00");
}

// Half of the free columns goes before the text: 33 / 2 = 16.5 gives 16, but 35 / 2 = 17.5 gives
// 18. Nothing is added after the text.
TEST_F(ReceiptText, CenterTextRoundsHalvesToEven) {
  const struct {
    QString text;
    int blanksBefore;
  } cases[] = {{"1234567", 16}, {"12345", 18}, {"123456", 17}, {"  abc  ", 18}, {"", 20}};
  for (const auto& c : cases) EXPECT_EQ(CenterText(c.text), blanks(c.blanksBefore) + Vb::Trim(c.text)) << c.text.toStdString();
}

TEST_F(ReceiptText, CenterTextCutsALongText) {
  const QString text = QString(30, QLatin1Char('a')) + QString(20, QLatin1Char('b'));
  EXPECT_EQ(CenterText(text), text.left(40));
  M1.ReceiptWidth = -3;
  EXPECT_EQ(CenterText("abc"), "");
}

// The text is trimmed, cut to its first characters if too long, then filled to the width. Centring
// puts the rounded half in front: "ab" in 5 has 3 free, 1.5 becomes 2 before and 1 after. An
// unknown mode or a width of 0 or less gives an empty text.
TEST_F(ReceiptText, AlignTextModes) {
  const struct {
    const char* text;
    int width;
    int mode;
    const char* expected;
  } cases[] = {
      {"  abc ", 5, kAlignLeft, "abc  "},  {"  abc ", 5, kAlignRight, "  abc"},  {"  abc ", 5, kAlignCenter, " abc "},
      {"  abc ", 5, 7, ""},                {"abcdefg", 3, kAlignLeft, "abc"},   {"abcdefg", 3, kAlignRight, "abc"},
      {"abcdefg", 3, kAlignCenter, "abc"}, {"ab", 5, kAlignCenter, "  ab "},    {"abc", 8, kAlignCenter, "  abc   "},
      {"a", 4, kAlignCenter, "  a "},      {"", 3, kAlignRight, "   "},        {"abc", 0, kAlignLeft, ""},
      {"abc", -2, kAlignRight, ""},        {"abc", -2, kAlignCenter, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AlignText(c.text, c.width, c.mode), QString(c.expected)) << c.text << " " << c.width << " " << c.mode;
}

// The pointer form also writes the trimmed and cut text back to the caller, without the filling
// blanks, and does so even when the mode is unknown and the result empty.
TEST_F(ReceiptText, AlignTextGivesTheCutTextBack) {
  QString text = "  Descripción larga ";
  EXPECT_EQ(AlignText(&text, 11, kAlignRight), "Descripción");
  EXPECT_EQ(text, "Descripción");
  QString other = " 12.50 ";
  EXPECT_EQ(AlignText(&other, 9, 9), "");
  EXPECT_EQ(other, "12.50");
}

// The word is found in any case and inside another word, and becomes "T*TAL". The word and the
// accent are each replaced once, independently of the other.
TEST_F(ReceiptText, FiscalSafeTextReplacesTheFirstTotalAndAccent) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Subtotal y Total", "SubT*TAL y Total"},
      {"TOTAL´S ´X", "T*TAL'S ´X"},
      {"pan´lactal", "pan'lactal"},
      {"Yerba 1kg", "Yerba 1kg"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FiscalSafeText(c.text), QString(c.expected)) << c.text;
}

TEST_F(ReceiptText, UcFirst) {
  EXPECT_EQ(UcFirst("josé PÉREZ"), "José PÉREZ");
  EXPECT_EQ(UcFirst("ñandú"), "Ñandú");
  EXPECT_EQ(UcFirst("élite"), "Élite");
  EXPECT_EQ(UcFirst("1 kg"), "1 kg");
  EXPECT_EQ(UcFirst(""), "");
}

// Groups by length: 8 digits as 4-4, 10 as 2-4-4, 11 as 1-3-3-4, and 12 to 14 as 2-3-1 and the
// rest. Nine digits stay whole. "11-43215678" also has 11 characters but stays as typed, so length
// alone does not decide.
TEST_F(ReceiptText, FormatPhoneByLength) {
  const struct {
    const char* number;
    const char* expected;
  } cases[] = {
      {"43215678", "4321-5678"},
      {"1143215678", "11-4321-5678"},
      {"02214321567", "0-221-432-1567"},
      {"541143215678", "54-114-3-215678"},
      {"5491143215678", "54-911-4-3215678"},
      {"54911432156789", "54-911-4-32156789"},
      {"432156789", "432156789"},
      {"4321-5678", "4321-5678"},
      {"11-43215678", "11-43215678"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPhone(c.number), QString(c.expected)) << c.number;
}
