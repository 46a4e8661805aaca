/*
 * Adds amounts to 16-bit and 32-bit counts and checks that a result beyond the field's range stops
 * at its limit and does not wrap round.
 */
#include <gtest/gtest.h>

#include "core/StoredCount.h"

namespace {

struct ShortCase {
  int16_t field;
  double amount;
  int16_t stored;
};

class ShortCount : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortCount, StaysWithinTheField) {
  int16_t field = GetParam().field;
  StoredCount::Add(field, GetParam().amount);
  EXPECT_EQ(field, GetParam().stored);
}

// Halves go to the even neighbour: 10 + 2.5 is stored as 12 and 10 + 3.5 as 14. A count at its
// limit can still come down, as 32767 - 2 shows.
INSTANTIATE_TEST_SUITE_P(Counts, ShortCount,
                         ::testing::Values(ShortCase{5, 1, 6}, ShortCase{32766, 1, 32767}, ShortCase{32767, 1, 32767},
                                           ShortCase{0, 40000, 32767}, ShortCase{20000, 20000, 32767},
                                           ShortCase{32767, -2, 32765}, ShortCase{-32768, -1, -32768},
                                           ShortCase{0, -40000, -32768}, ShortCase{10, 2.5, 12},
                                           ShortCase{10, 3.5, 14}, ShortCase{0, 1e300, 32767}));

TEST(StoredCount, ALongFieldHoldsAtItsOwnLimit) {
  int32_t units = 2147483000;
  StoredCount::Add(units, 1000);
  EXPECT_EQ(units, 2147483647);
  // The amount is a double because the product, -6442450941, does not fit in 32 bits.
  StoredCount::Add(units, -2147483647.0 * 3);
  EXPECT_EQ(units, -2147483648);
  EXPECT_EQ(StoredCount::Held<int32_t>(40000), 40000);
  EXPECT_EQ(StoredCount::Held<int16_t>(40000), 32767);
}

}  // namespace
