// The page quotation's ruled form and the texts put into its cells.
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "fiscal/QuotationPage.h"
#include "support/TestEnvironment.h"

namespace {

using QuotationPage::Cell;
using QuotationPage::Item;

// Checks the blank form and the cells laid over it separately. A cell is a text with the column
// and row where it starts, both counted from 0 as in FormRows.
class QuotationPageCells : public VendalTest {
 protected:
  void SetUp() override {
    M1.MoneyFormat = "0.00";
    M1.VatFactor = 1.21;
    M1.VatFactorNI = 1.105;
  }
  static QuotationLines::Customer customer(int16_t resp) {
    return {12, QString("Ana Gómez").leftJustified(30), QString("Mitre 10").leftJustified(40), resp, 20123456789};
  }
  // What an invoice of 121.00 at 21 % charges the buyer, on a printer that charges a buyer
  // not registered for VAT the surcharge.
  static QuotationLines::Figures figures(int16_t resp, double saleTotal = 121.00) {
    // The last argument switches the surcharge on for condition 1 alone. saleTotal can differ from
    // the 121.00 behind the VAT split, which lets a test widen the total by itself.
    return QuotationLines::FiguresOf(Amounts::VatByRate({{2100, Vb::Currency::fromDouble(121.00)}}),
                                     Vb::Currency::fromDouble(saleTotal), resp, resp == 1);
  }
  // Gives a marker text for a place without a cell, so a missing cell can be told from one that
  // holds an empty text.
  static QString at(const QList<Cell>& cells, int column, int row) {
    for (const Cell& cell : cells)
      if (cell.column == column && cell.row == row) return cell.text;
    return "(none)";
  }
};

TEST_F(QuotationPageCells, TheFormHas65RowsOf91CharactersWith48ItemRows) {
  const QStringList rows = QuotationPage::FormRows();
  ASSERT_EQ(rows.size(), 65);
  for (const QString& row : rows) EXPECT_EQ(row.size(), 91) << row.toStdString();
  EXPECT_EQ(rows[1].mid(45, 5), "| X |");
  EXPECT_EQ(rows.count("    |             |      |                                              |        |        |"),
            48);
  // Rows 11 to 58 are the 48 item rows, and the ruling above them in row 10 is repeated below them
  // in row 59.
  EXPECT_EQ(rows[11], rows[58]);
  EXPECT_EQ(rows[59], rows[10]);
  EXPECT_EQ(rows[63].mid(71, 6), "TOTAL:");
  // The item rows' bars stand where the cells end.
  for (int column : {4, 18, 25, 72, 81, 90}) EXPECT_EQ(rows[11][column], '|') << column;
}

TEST_F(QuotationPageCells, ARegisteredBuyerSeesNetPricesTheVatAndItsTaxNumber) {
  // Item prices include VAT and are divided by the item's own factor for this buyer: 60.50 / 1.21
  // = 50.00 and 121.00 / 1.21 = 100.00. Items start at row 11, one row each. Rows 60 to 63 hold
  // the net, the VAT, the surcharge and the total, and a figure that does not apply gets no cell.
  const QList<Cell> cells = QuotationPage::Cells(
      customer(0), {{"5678", "2", "GASEOSA LIMA", "60.50", "121.00", 1.21}, {"", "1", "VARIOS", "", "0", 1.21}},
      figures(0));
  EXPECT_EQ(at(cells, 50, 4), "CLI: (12) " + customer(0).nombre);
  EXPECT_EQ(at(cells, 50, 5), "DIR: " + customer(0).dir);
  EXPECT_EQ(at(cells, 50, 6), "IVA: Resp. Inscripto");
  EXPECT_EQ(at(cells, 50, 7), "CUIT: 20-12345678-9");
  EXPECT_EQ(at(cells, 5, 11), "         5678");
  EXPECT_EQ(at(cells, 19, 11), "     2");
  EXPECT_EQ(at(cells, 27, 11), QString("GASEOSA LIMA").leftJustified(46));
  EXPECT_EQ(at(cells, 73, 11), "   50.00");
  EXPECT_EQ(at(cells, 82, 11), "  100.00");
  EXPECT_EQ(at(cells, 73, 12), "(none)") << "no unit price, no cell";
  EXPECT_EQ(at(cells, 82, 12), "    0.00");
  EXPECT_EQ(at(cells, 82, 60), "  100.00");
  EXPECT_EQ(at(cells, 82, 61), "   21.00");
  EXPECT_EQ(at(cells, 82, 62), "(none)");
  EXPECT_EQ(at(cells, 82, 63), "  121.00");
}

TEST_F(QuotationPageCells, ANonRegisteredBuyerPaysTheSurchargeAndAFinalConsumerFullPrices) {
  const QList<Item> items{{"5678", "1", "GASEOSA LIMA", "121.00", "121.00", 1.21}};
  // The total is 100.00 + 21.00 + 10.50 = 131.50.
  QList<Cell> cells = QuotationPage::Cells(customer(1), items, figures(1));
  EXPECT_EQ(at(cells, 50, 6), "(none)") << "the page names registered buyers only";
  EXPECT_EQ(at(cells, 82, 60), "  100.00");
  EXPECT_EQ(at(cells, 82, 61), "   21.00");
  EXPECT_EQ(at(cells, 82, 62), "   10.50");
  EXPECT_EQ(at(cells, 82, 63), "  131.50");
  // Without a customer the prices stay undivided, so the subtotal equals the total and the VAT row
  // gets no cell.
  cells = QuotationPage::Cells(QuotationLines::Customer{}, items, figures(4));
  EXPECT_EQ(at(cells, 50, 4), "(none)");
  EXPECT_EQ(at(cells, 73, 11), "  121.00");
  EXPECT_EQ(at(cells, 82, 60), "  121.00");
  EXPECT_EQ(at(cells, 82, 61), "(none)");
  EXPECT_EQ(at(cells, 82, 63), "  121.00");
}

TEST_F(QuotationPageCells, AnAmountWiderThanItsCellIsPrintedWholeEndingWhereTheCellEnds) {
  // The amount cells are 8 wide. 12345.67 just fits, while 123456.70 has 9 characters and starts
  // at column 81 instead of 82, over the bar, so that it still ends at column 89.
  const QList<Cell> cells =
      QuotationPage::Cells(QuotationLines::Customer{}, {{"4444", "10", "BICICLETA", "12345.67", "123456.70", 1.21}},
                           figures(4, 123456.70));
  EXPECT_EQ(at(cells, 73, 11), "12345.67");
  EXPECT_EQ(at(cells, 81, 11), "123456.70");
  EXPECT_EQ(at(cells, 81, 63), "123456.70");
}

}  // namespace
