// The EAN check digits shared by the sale, the catalogue and the label window, and the
// repeated code of column 11.
#include <gtest/gtest.h>

#include "mainwindow/FrmMain.h"

namespace {

// Checks the barcode helpers of FrmMain, which are static and so need no window. The two check
// functions take a whole code and judge its last digit, while CalcControlDigitEAN13 takes the
// digits before it and returns them with the digit appended.
TEST(BarcodeCheck, PublishedEan13CodesPassAndAnyOtherLastDigitFails) {
  for (const char* code : {"4006381333931", "5901234123457", "9780306406157", "0000000000000"}) {
    const QString valid = QString::fromLatin1(code);
    EXPECT_TRUE(FrmMain::CheckCodeBarEAN13(valid)) << code;
    for (int d = 0; d <= 9; ++d) {
      const QString other = valid.left(12) + QString::number(d);
      if (other != valid) {
        EXPECT_FALSE(FrmMain::CheckCodeBarEAN13(other)) << other.toStdString();
      }
    }
    EXPECT_EQ(FrmMain::CalcControlDigitEAN13(valid.left(12)), valid);
  }
}

TEST(BarcodeCheck, PublishedEan8CodesPass) {
  for (const char* code : {"96385074", "55123457", "40170725"}) {
    EXPECT_TRUE(FrmMain::CheckCodeBarEAN8(QString::fromLatin1(code))) << code;
    // None of these codes ends in 0, so this replacement is a wrong digit for each.
    EXPECT_FALSE(FrmMain::CheckCodeBarEAN8(QString::fromLatin1(code).left(7) + "0")) << code;
  }
}

TEST(BarcodeCheck, AShortCodeCountsItsMissingDigitsAsZeros) {
  // With weights 3 and 1 alternating from the last digit, 15+4+9+2+3+0+6 = 39, and 1 brings that
  // to 40.
  EXPECT_EQ(FrmMain::CalcControlDigitEAN13("2012345"), "20123451");
  EXPECT_EQ(FrmMain::CalcControlDigitEAN13(""), "0");
  EXPECT_FALSE(FrmMain::CheckCodeBarEAN13(""));
}

TEST(RepeatCode, OneCopyPerUnitEachAfterABar) {
  EXPECT_EQ(FrmMain::RepeatCode("77", 3), "|77|77|77");
  EXPECT_EQ(FrmMain::RepeatCode("77", 1), "|77");
  // Only whole units count: 0.5 gives no copy and 2.5 gives two.
  EXPECT_EQ(FrmMain::RepeatCode("77", 0.5), "");
  EXPECT_EQ(FrmMain::RepeatCode("77", 2.5), "|77|77");
}

}  // namespace
