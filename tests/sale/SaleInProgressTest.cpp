// When a sale counts as being entered, for the jobs that wait for the cashier.
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "support/SaleClose.h"

namespace {

// Checks which entries make the window report a sale in progress. A KeyedCase names one fixture
// method and the answer expected after it; the test loads a fresh window, runs that method through
// the member pointer and asks SaleInProgress(). The class is declared ahead because the case holds
// a pointer to its members while the class itself takes the case as its parameter.
class SaleInProgress;

struct KeyedCase {
  const char* name;
  void (SaleInProgress::*keys)();  // what the cashier did
  bool inProgress;
};

// Lets a failure show the case by name instead of the raw bytes of the struct.
void PrintTo(const KeyedCase& c, std::ostream* os) { *os << c.name; }

class SaleInProgress : public SaleCloseTest, public ::testing::WithParamInterface<KeyedCase> {
 public:
  void amount() { keypad("5"); }
  void zero() { keypad("0"); }
  void decimalPoint() { keypad("."); }
  void multiplier() { keypad("3*"); }
  // One is the multiplier at rest, so keying it changes nothing, whereas 3* does.
  void multiplierOfOne() { keypad("1*"); }
  void article() { sell("5678"); }
  // 5000 keyed against a sale of 8500 leaves part of it unpaid, so the receipt stays open.
  void partPaid() {
    sellOnDepartment("8500");
    closeWith("5000");
  }
  // No key is pressed: the flag by itself has to be enough, even with no line on the receipt.
  void amountDueAlone() { main.PartialPayment = true; }
  void closed() {
    sellOnDepartment("500");
    tenderWith(0);
    closeWith();
  }
  void voided() {
    sell("5678");
    press(Qt::Key_Backspace, Qt::ControlModifier);
  }
};

TEST_P(SaleInProgress, FollowsWhatTheCashierKeyed) {
  loadFiscal();
  EXPECT_FALSE(main.SaleInProgress()) << "a window just loaded";
  (this->*GetParam().keys)();
  EXPECT_EQ(main.SaleInProgress(), GetParam().inProgress);
}

using S = SaleInProgress;

// The case names become test names, so they must be unique and hold just letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, SaleInProgress,
                         ::testing::Values(KeyedCase{"an_amount_typed", &S::amount, true},
                                           KeyedCase{"a_zero_typed", &S::zero, false},
                                           KeyedCase{"a_decimal_point", &S::decimalPoint, true},
                                           KeyedCase{"a_multiplier", &S::multiplier, true},
                                           KeyedCase{"a_multiplier_of_one", &S::multiplierOfOne, false},
                                           KeyedCase{"an_article_sold", &S::article, true},
                                           KeyedCase{"part_of_the_total_paid", &S::partPaid, true},
                                           KeyedCase{"the_amount_due_alone", &S::amountDueAlone, true},
                                           KeyedCase{"a_sale_closed", &S::closed, false},
                                           KeyedCase{"a_sale_voided", &S::voided, false}),
                         [](const ::testing::TestParamInfo<KeyedCase>& info) { return std::string(info.param.name); });

}  // namespace
