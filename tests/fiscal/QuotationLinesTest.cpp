// The quotation's 40-column item lines and its VAT breakdown and total.
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "fiscal/QuotationLines.h"
#include "support/TestEnvironment.h"

namespace {

using namespace QuotationLines;

// Fixes amounts at two decimals, the VAT factor at 1.21 and the factor for buyers not registered
// for VAT at 1.105, so their surcharge is half the general rate.
class Quotation : public VendalTest {
 protected:
  void SetUp() override {
    M1.MoneyFormat = "0.00";
    M1.VatFactor = 1.21;
    M1.VatFactorNI = 1.105;
  }
};

// A single character set before the total. The text behind it fills 20 columns, half of the 40:
// T*TAL:, seven blanks and $131.50.
const QString kDoubleWidth(QChar(244));

TEST_F(Quotation, TheBreakdownDependsOnTheBuyersVatCondition) {
  struct Case {
    int16_t cliResp;
    bool surcharged;  // the station's sale charges the buyer the surcharge
    double itemsSum;
    QStringList lines;
  };
  const QString dashes(40, '-');
  const Case cases[] = {
      {1, true, 0,
       {dashes, "SUB-T*TAL:                        100.00", "IVA NO INSRIPTO:                   10.50",
        "IVA INSCRIPTO:                     21.00", kDoubleWidth + "T*TAL:       $131.50", dashes}},
      // A printer that charges no surcharge: the buyer is quoted what its sale charges.
      {1, false, 0,
       {dashes, "SUB-T*TAL:                        100.00", "IVA INSCRIPTO:                     21.00",
        kDoubleWidth + "T*TAL:       $121.00", dashes}},
      {0, false, 0,
       {dashes, "SUB-T*TAL:                        100.00", "IVA INSCRIPTO:                     21.00",
        kDoubleWidth + "T*TAL:       $121.00", dashes}},
      // Other buyers: full prices, and the total is what the item lines add up to.
      {4, false, 120.5, {dashes, kDoubleWidth + "T*TAL:       $120.50", dashes}},
  };
  // 121.00 at 21 % splits into 100.00 net and 21.00 VAT. Condition 1 with the surcharge adds 10.5
  // % of the net, 10.50, and reaches 131.50; without it the total stays 121.00. Condition 4 totals
  // itemsSum instead, hence 120.50 although the invoice says 121.00.
  const Amounts::ReceiptVat invoice = Amounts::VatByRate({{2100, Vb::Currency::fromDouble(121.00)}});
  for (const Case& c : cases) {
    const Figures figures = FiguresOf(invoice, Vb::Currency::fromDouble(121.00), c.cliResp, c.surcharged);
    EXPECT_EQ(TotalLines(figures, c.cliResp, c.itemsSum, 40), c.lines) << c.cliResp << " " << c.surcharged;
  }
  // Condition 0 divides prices by the factor to get them net; condition 3 gets 1.0, which leaves
  // them with the VAT included.
  EXPECT_DOUBLE_EQ(VatDivisor(0, 1.105), 1.105);
  EXPECT_DOUBLE_EQ(VatDivisor(3, 1.21), 1.0);
}

// At 10.5 % the invoice charges a buyer not registered for VAT 104.75: the quotation says so,
// never the 108.68 of the general rate on the whole total.
TEST_F(Quotation, TheBreakdownIsTheInvoicesRateByRate) {
  const QString dashes(40, '-');
  // Rates are in hundredths of a percent. Net is 100.00 / 1.105 + 1.51 / 1.21 = 90.498 + 1.248,
  // printed 91.75; VAT is 9.502 + 0.262, printed 9.76; the surcharge is half of that, 4.88. Added
  // to 101.51 it gives 106.39.
  const Amounts::ReceiptVat invoice = Amounts::VatByRate(
      {{1050, Vb::Currency::fromDouble(100.00)}, {2100, Vb::Currency::fromDouble(1.51)}});
  EXPECT_EQ(TotalLines(FiguresOf(invoice, Vb::Currency::fromDouble(101.51), 1, true), 1, 0, 40),
            QStringList({dashes, "SUB-T*TAL:                         91.75", "IVA NO INSRIPTO:                    4.88",
                         "IVA INSCRIPTO:                      9.76", kDoubleWidth + "T*TAL:       $106.39", dashes}));
}

TEST_F(Quotation, AWideTotalIsPrintedWhole) {
  // Label and amount need 22 characters where 20 columns are planned. The padding shrinks to
  // nothing and the line grows, so no digit is lost.
  const QStringList lines = TotalLines(Figures{}, 4, 123456789012.5, 40);
  EXPECT_EQ(lines[1], kDoubleWidth + "T*TAL:$123456789012.50");
}

TEST_F(Quotation, ItemLinesFillFortyColumnsAndAWideAmountTakesColumnsFromTheDescription) {
  // The columns are 5, 20, 6 and 6 wide with three bars, 40 in all. An amount of 7 characters
  // takes one column from the description, which drops to 19, and two such amounts leave it 18.
  EXPECT_EQ(ItemLine("2", "GASEOSA LIMA", "1.65", "3.31"), "2    |GASEOSA LIMA        |  1.65|  3.31");
  EXPECT_EQ(ItemLine("1", "BICICLETA DE PASEO RODADO", "", "1234.56"), "1    |BICICLETA DE PASEO |      |1234.56");
  EXPECT_EQ(ItemLine("1", "BICICLETA DE PASEO RODADO", "1234.56", "1234.56").size(), 40);
  EXPECT_EQ(ItemLine("1", "BICICLETA DE PASEO RODADO", "1234.56", "1234.56"), "1    |BICICLETA DE PASEO|1234.56|1234.56");
}

TEST_F(Quotation, TheTaxNumberIsDashedWhenItHasElevenDigits) {
  // Eleven digits are grouped 2, 8 and 1; a number of ten digits is given back without dashes.
  EXPECT_EQ(CuitText(20123456789), "20-12345678-9");
  EXPECT_EQ(CuitText(2012345678), "2012345678");
}

TEST_F(Quotation, TheHeadShowsTheCustomerAndItsVatDataForRegisteredAndNonRegisteredBuyers) {
  const QString dashes(40, '-');
  const QString head = "Cant.|    Descripción     | Unit.|  Imp.";
  Customer customer{12, QString("Ana Gómez").leftJustified(30), QString("Av. Corrientes 1234").leftJustified(40), 1,
                    20123456789};
  // An odd number of spare blanks puts the extra one on the right: 37 blanks around [X] split into
  // 18 and 19. Name and address keep the padding they were stored with. The ten lines are two
  // titles, five of customer data and three of table head, so a call without a customer gives
  // five.
  EXPECT_EQ(HeadLines("[X]", "PRESUPUESTO", customer, 40),
            QStringList({QString(18, ' ') + "[X]" + QString(19, ' '), QString(14, ' ') + "PRESUPUESTO" + QString(15, ' '),
                         "CLI: (12) " + customer.nombre, "DIR: " + customer.dir, "LOC: Capital Federal",
                         "IVA: Resp. No Inscripto", "CUIT: 20-12345678-9", dashes, head, dashes}));
  EXPECT_EQ(head.size(), 40);
  // No customer attached, a final consumer: title and table head only.
  EXPECT_EQ(HeadLines("[X]", "PRESUPUESTO", Customer{}, 40).size(), 5);
  customer.resp = 0;
  EXPECT_TRUE(HeadLines("[X]", "PRESUPUESTO", customer, 40).contains("IVA: Resp. Inscripto"));
}

TEST_F(Quotation, ADeliveryNoteIsNumberedBySalesPointAccountAndCounter) {
  // Sales point and counter are padded with zeros to 2 and 6 digits, the account is not padded,
  // and a counter of 7 digits is kept whole.
  EXPECT_EQ(DeliveryNoteNumber(3, 120, 41), "03-120-000041");
  EXPECT_EQ(DeliveryNoteNumber(12, 7, 1234567), "12-7-1234567");
}

}  // namespace
