#include <gtest/gtest.h>

#include "core/VbLike.h"

TEST(VbLikeTest, PatternOperator) {
  const struct {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"AGUA MINERAL", "*a?ua*", true},   // letters without regard to case
      {"agua", "*A?UA*", true},
      {"AGUITA", "*a?ua*", false},
      {"", "**", true},                   // an empty text within "*" and "*"
      {"AGUA", "AGU", false},             // the whole text must match
      {"AGUA", "AGUA?", false},           // "?" needs a character
      {"AGUAS", "AGUA?", true},
      {"LOTE 7", "LOTE #", true},         // "#" one digit
      {"LOTE X", "LOTE #", false},
      {"GATO", "[GR]ATO", true},          // a set
      {"PATO", "[GR]ATO", false},
      {"PATO", "[!GR]ATO", true},         // outside the set
      {"mate", "[A-M]ATE", true},         // a range, case aside
      {"TATE", "[A-M]ATE", false},
      {"AÑO", "*ANO*", false},            // an accented letter is not the plain one
      {"año", "*AÑO*", true},
      {"CAFÉ", "*café*", true},
      {"A[B", "A[B", true},               // a "[" never closed stands for itself
      {"A*B", "A[*]B", true},             // a wildcard in a set is a plain character
      {"AXB", "A[*]B", false},
      {"ABCABCABD", "*ABD", true},        // the run backs up to find the ending
      {"ABCABCABC", "*ABD*", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vb::Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.matches)
        << c.text << " Like " << c.pattern;
}
