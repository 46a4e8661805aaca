// After a damaged Diario.dbe is kept aside, the day's totals grow from what the user
// chose, never from the damaged bytes.
#include <gtest/gtest.h>


#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"

namespace {

// Starts the till on a damaged day file, sells one article and checks that the new day record
// holds that sale and nothing else. Each case writes its bytes before loadFiscal(), which meets
// the damage, prompts and keeps the old file under this name. The sale is then closed and the
// record compared with a blank one.
const QString kAside = QString::fromUtf8("Diario dañado 2024-03-04 10.20.30.dbe");

struct DamageCase {
  const char* name;
  QByteArray bytes;
};

// GoogleTest calls this to show the parameter in its messages, which keeps the raw bytes out of
// them.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedDayTotalsSale : public SaleCloseTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDayTotalsSale, OneSaleMakesTheDaysTotalsThatSale) {
  ArticleFixture::WriteFileBytes("Diario.dbe", GetParam().bytes);
  prompts().expectMsgBox("El archivo Diario.dbe (c:\\vendal\\Diario.dbe)");
  loadFiscal();
  // Taken before the sale, because closing the receipt moves the number on by one.
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  EXPECT_GT(number, 0) << "the receipt number is the printer's";
  sell("5678");
  tenderWith(0);
  closeWith();
  const DiarioRecord day = diario();
  // raw counts ten-thousandths, so the article's 2.00 is 20000.
  EXPECT_EQ(day.GranTotal.raw, 20000);
  EXPECT_EQ(day.Efectivo.raw, 20000);
  EXPECT_EQ(day.DptoImporte[4].raw, 20000);
  EXPECT_EQ(day.Comprobantes, 1);
  EXPECT_EQ(day.NumeroComprobante, number + 1);
  // With the day's figures zeroed, the copy may differ from a blank record just in the number and
  // the migration mark, so any leftover damaged byte shows up.
  DiarioRecord onlyTheSale = day;
  onlyTheSale.ZeroDay();
  DiarioRecord nothing;
  nothing.NumeroComprobante = number + 1;
  nothing.Migrado = day.Migrado;  // the one-time migrations of a new station mark it
  EXPECT_EQ(onlyTheSale.ToBytes(), nothing.ToBytes()) << "no field holds anything but the sale";
  EXPECT_EQ(ArticleFixture::FileBytes(kAside), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedDayTotalsSale,
                         ::testing::Values(DamageCase{"empty", {}},
                                           DamageCase{"cut", DiarioRecord{}.ToBytes().left(1200)},
                                           DamageCase{"random", TestEnvironment::RandomBytes(1908, 5)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
