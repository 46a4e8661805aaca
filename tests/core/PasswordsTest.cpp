/*
 * Checks the reversible scrambling of passwords. A random offset goes into each scrambled text, so
 * one password has several forms that must all read back the same. Letter case and outer blanks
 * are lost on the way.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/Passwords.h"

namespace {

TEST(Passwords, AbcScrambledWithOffsetOneUnscramblesToAbc) {
  EXPECT_EQ(MODULE1::DecodePwd("64676A1D"), "abc");
  EXPECT_EQ(MODULE1::DecodePwd("63666900"), "abc") << "offset 0 ends in 00";
}

TEST(Passwords, EveryScramblingIsOneOfTheEightFormsOfThePassword) {
  const QSet<QString> forms = {"63666900", "64676A1D", "65686B3A", "66696C57",
                               "676A6D74", "686B6E91", "696C6FAE", "6A6D70CB"};
  QSet<QString> seen;
  for (int i = 0; i < 200; ++i) {
    const QString scrambled = MODULE1::EncodePwd("abc");
    ASSERT_TRUE(forms.contains(scrambled)) << scrambled.toStdString();
    seen.insert(scrambled);
  }
  // With two hundred draws among eight forms, seeing a single form by chance is practically
  // impossible.
  EXPECT_GT(seen.size(), 1) << "the offset is drawn at random";
}

struct RoundTrip {
  const char* typed;
  const char* read;
};

class PasswordRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PasswordRoundTrip, UnscramblingGivesThePasswordInLowerCaseAndTrimmed) {
  const QString typed = QString::fromUtf8(GetParam().typed);
  // Repeated because each scrambling draws a new offset, and the result must not depend on it.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(MODULE1::DecodePwd(MODULE1::EncodePwd(typed)), QString::fromUtf8(GetParam().read));
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordRoundTrip,
                         ::testing::Values(RoundTrip{"abc", "abc"}, RoundTrip{"ABC", "abc"},
                                           RoundTrip{"  Clave 9 ", "clave 9"}, RoundTrip{"ÑANDÚ", "ñandú"},
                                           RoundTrip{"ÿÿÿÿÿÿÿÿÿ", "ÿÿÿÿÿÿÿÿÿ"}, RoundTrip{"", ""}));

TEST(Passwords, ScrambledTextsKeepTwoDigitsACharacterEvenPastTheByte) {
  // Nine characters at two digits each give 18, and the offset adds two more, hence 20. The
  // character ÿ is 255, already the top of a byte.
  const QString scrambled = MODULE1::EncodePwd("ÿÿÿÿÿÿÿÿÿ");
  EXPECT_EQ(scrambled.size(), 20);
}

TEST(Passwords, TextsTooShortToHoldAnOffsetGiveNoPassword) {
  EXPECT_EQ(MODULE1::DecodePwd(""), "");
  EXPECT_EQ(MODULE1::DecodePwd("1"), "");
}

}  // namespace
