// A day's counts that outgrow their stored fields: the posting keeps each at its field's
// limit and goes on, so the sale is printed and posted once and the next sale follows.
// A printed sale whose posting fails anyway waits in its journal: the next sale stays on
// the receipt, unprinted, until the printed one is posted, once, and comes back after a
// restart.
#include <gtest/gtest.h>

#include <QFile>

#include "core/Module1State.h"
#include "core/PluRecord.h"
#include "core/RecordCodec.h"
#include "sale/CloseJournal.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/SaleClose.h"

namespace {

constexpr int64_t kNail = 9001;  // CLAVO, 0.01
constexpr int64_t kOil = 9002;   // ACEITE, 10.00
constexpr int kSoldTodayOffset = 205;  // the units sold today: a 16-bit count in the article record

class CountsPastTheirField : public SaleCloseTest {
 protected:
  static QList<PluRecord> withNailsAndOil() {
    QList<PluRecord> records = articles();
    records << ArticleFixture::Article(kNail, QStringLiteral("CLAVO"), 0.01f)
            << ArticleFixture::Article(kOil, QStringLiteral("ACEITE"), 10.00f);
    return records;
  }
  // The record number of the nails or the oil: the records follow the header, in order.
  static int recordOf(int64_t code) { return static_cast<int>(articles().size()) + (code == kNail ? 2 : 3); }
  static int16_t soldTodayOnDisk(int64_t code) {
    const QByteArray record =
        ArticleFixture::FileBytes("Plu.dbe").mid((recordOf(code) - 1) * PluRecord::kLength, PluRecord::kLength);
    return RecordBuffer(record).Integer(kSoldTodayOffset);
  }
  static int count(const QString& database, const QString& sql) {
    return rows(database, sql).value(0).value(0).toInt();
  }
  static bool exists(const QString& name) { return QFile::exists(TestEnvironment::localDataFile(name)); }
  int printed() { return static_cast<int>(tape().count(QStringLiteral("CF  "))); }

  // `quantity` × the article, paid exactly: Return, Return.
  void sellAndClose(int quantity, int64_t code) {
    if (quantity != 1) keypad(QString::number(quantity) + QLatin1Char('*'));
    sell(QString::number(code));
    tenderWith(0);
    closeWith();
  }
};

struct UnitsCase {
  const char* name;
  std::vector<int> sales;  // the units of the nails sold in each sale of the day
};

void PrintTo(const UnitsCase& c, std::ostream* os) { *os << c.name; }

class UnitsPastTheirField : public CountsPastTheirField, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(UnitsPastTheirField, ThePostingKeepsTheCountAtItsLimitAndTheNextSaleFollows) {
  loadFiscal(1, withNailsAndOil());
  int units = 0;
  for (const int quantity : GetParam().sales) {
    sellAndClose(quantity, kNail);
    units += quantity;
    EXPECT_EQ(main.Linea, 1);
  }
  sellAndClose(1, kOil);

  const int sales = static_cast<int>(GetParam().sales.size()) + 1;
  EXPECT_TRUE(prompts().shown().isEmpty()) << prompts().texts().join(" | ").toStdString();
  EXPECT_FALSE(exists(CloseJournal::FileName())) << "nothing left pending";
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(printed(), sales);
  EXPECT_TRUE(tape().contains("TOTAL") && tape().contains("ACEITE")) << tape().toStdString();
  EXPECT_EQ(soldTodayOnDisk(kNail), 32767) << "held at the field's limit";
  EXPECT_EQ(soldTodayOnDisk(kOil), 1);
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", recordOf(kNail)).Vendidas, float(units)) << "the wide counts keep every unit";
  EXPECT_EQ(diario().Comprobantes, sales);
  EXPECT_EQ(diario().GranTotal.raw, Vb::Currency::fromDouble(units * 0.01 + 10.00).raw);
  EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main"), sales);
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), sales);
}

INSTANTIATE_TEST_SUITE_P(Days, UnitsPastTheirField,
                         ::testing::Values(UnitsCase{"OneSaleOf40000", {40000}},
                                           UnitsCase{"TwoSalesOf20000", {20000, 20000}},
                                           UnitsCase{"UpToTheLimit", {32766, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The posting's first journal write is refused after the printer printed the soda: the
// soda waits in its journal. The next sale is neither printed nor cleared while it waits;
// a restart posts the soda once and brings the next sale back, which then closes.
TEST_F(CountsPastTheirField, ASaleAfterAPrintedSaleLeftUnpostedIsKeptUntilThatOneIsPosted) {
  loadFiscal(1, withNailsAndOil());
  const int32_t number = M1.DiarioRec.NumeroComprobante;
  FileCalls::RefuseOnly(3, [](const QString& path) { return FullDisk::KnownName(path) == CloseJournal::FileName(); });
  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1 ya se imprimió, pero no se pudo registrar").arg(number));
  sellAndClose(1, 5678);
  FileCalls::RefuseOnly(0);
  ASSERT_EQ(printed(), 1);
  ASSERT_EQ(main.Linea, 1);

  prompts().expectMsgBox(QStringLiteral("El comprobante Tkt# %1, ya impreso, todavía no se registró").arg(number));
  sellAndClose(1, kOil);
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  EXPECT_EQ(main.Linea, 2) << "the oil stays on the receipt";
  EXPECT_EQ(Vb::Trim(cell(1, 0)), QString::number(kOil));
  EXPECT_EQ(printed(), 1) << "nothing printed meanwhile:\n" << tape().toStdString();

  startAsNewRun();
  M1.CodeIndex = ArticleFixture::IndexOf(withNailsAndOil());
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join(" | ").toStdString();
  EXPECT_FALSE(exists(CloseJournal::FileName())) << "the soda is posted at the start";
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), 1);
  EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main"), 1);
  EXPECT_EQ(diario().Comprobantes, 1);
  EXPECT_EQ(ArticleFixture::RecordOf("Plu.dbe", 2).Vendidas, 1.0f);
  ASSERT_EQ(main.Linea, 2) << "the oil is back on the receipt";
  EXPECT_EQ(Vb::Trim(cell(1, 0)), QString::number(kOil));

  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(printed(), 2) << "each sale printed once:\n" << tape().toStdString();
  EXPECT_EQ(count("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs"), 2);
  EXPECT_EQ(count("Comprobantes.mdb", "SELECT COUNT(*) FROM Main"), 2);
  EXPECT_EQ(diario().Comprobantes, 2);
  EXPECT_EQ(soldTodayOnDisk(kOil), 1);
}

}  // namespace
