// The payment assistant's entries, net values and state file.
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "sale/PaymentAssistant.h"
#include "support/TestEnvironment.h"

namespace {

using namespace PaymentAssistant;

// Checks the payment assistant's rules without its window: amounts become list entries and back,
// coupons and cards lose their percentage, and a State becomes the bytes of its file and back. The
// file tests build their lists with the same entry functions, so the text of an entry is also what
// is stored.
Vb::Currency money(double amount) { return Vb::Currency::fromDouble(amount); }

class PaymentAssistantRules : public VendalTest {
 protected:
  // Entries are formatted with M1.MoneyFormat, so it is fixed here for the expected texts to hold.
  void SetUp() override { M1.MoneyFormat = "0.00"; }
};

TEST_F(PaymentAssistantRules, EntriesShowTheirKindAndReadBackTheirAmount) {
  const std::tuple<double, QString, QString> cases[] = {
      {150, "Factura    |    150.00", " 150.00"},
      {-150, "N.Crédito  |   -150.00", "-150.00"},
      // Wider than the field: kept whole rather than cut.
      {1234567.5, "Factura    | 1234567.50", "1234567.50"},
  };
  for (const auto& [amount, invoice, voucher] : cases) {
    EXPECT_EQ(InvoiceEntry(money(amount)), invoice);
    EXPECT_EQ(InvoiceValue(InvoiceEntry(money(amount))), amount);
    EXPECT_EQ(VoucherEntry(money(amount)), voucher);
    EXPECT_EQ(VoucherValue(VoucherEntry(money(amount))), amount);
  }
}

TEST_F(PaymentAssistantRules, CouponsAndCardsAreWorthTheirFaceLessTheirPercentage) {
  // 3.63 % of 1000 is 36.30, which leaves 963.70.
  EXPECT_EQ(Net(money(1000), 3.63), money(963.70));
  EXPECT_EQ(Net(money(500), 0), money(500));
  // Half of 0.07 stays 0.035: the net value is not rounded to cents.
  EXPECT_EQ(Net(money(0.07), 50), money(0.035));
}

TEST_F(PaymentAssistantRules, TheStateFileHasNineCrLfLinesAndReadsBackTheSame) {
  State state;
  state.coupons = " 1000.00 ";
  state.dollars = "20";
  state.invoices = {InvoiceEntry(money(150)), InvoiceEntry(money(-20))};
  state.invoiceSelected = 1;
  state.deliver = {VoucherEntry(money(200))};
  state.deliverSelected = 0;
  const QByteArray bytes = StateBytes(state);
  // Three amounts come first, the blanks around them trimmed, then each list, joined by commas,
  // with its selected index below it; -1 means none selected.
  EXPECT_EQ(bytes,
            "1000.00\r\n20\r\n\r\nFactura    |    150.00,N.Cr\xe9" "dito  |    -20.00\r\n 1\r\n 200.00\r\n 0\r\n\r\n-1\r\n");
  bool complete = false;
  const State read = ReadState(bytes, &complete);
  EXPECT_TRUE(complete);
  EXPECT_EQ(read.coupons, "1000.00");
  EXPECT_EQ(read.invoices, state.invoices);
  EXPECT_EQ(read.invoiceSelected, 1);
  EXPECT_EQ(read.deliver, state.deliver);
  EXPECT_EQ(read.deliverSelected, 0);
  EXPECT_TRUE(read.keep.isEmpty());
  EXPECT_EQ(read.keepSelected, -1);
}

TEST_F(PaymentAssistantRules, AShortOrDamagedFileLoadsWhatPrecedesItsFirstBadLine) {
  bool complete = true;
  State read = ReadState("5\r\n7\r\n", &complete);
  EXPECT_FALSE(complete);
  EXPECT_EQ(read.coupons, "5");
  EXPECT_EQ(read.dollars, "7");
  EXPECT_EQ(read.linesRead, 2);  // the card box keeps what it held
  // Index 4 does not fit a list of one invoice, so reading stops there: the invoice stays, but the
  // well-formed 1.00 after it is not loaded.
  read = ReadState("\r\n\r\n\r\nFactura    |     10.00\r\n 4\r\n 1.00\r\n 0\r\n\r\n-1\r\n", &complete);
  EXPECT_FALSE(complete);  // an index outside its list
  EXPECT_EQ(read.invoices.size(), 1);
  EXPECT_TRUE(read.deliver.isEmpty());
  read = ReadState("", &complete);
  EXPECT_FALSE(complete);
  EXPECT_TRUE(read.coupons.isEmpty());
  EXPECT_EQ(read.linesRead, 0);
}

}  // namespace
