// What a close posts besides the day's totals: the scale employees' counters, the sales
// by article and the identified customer's statistics.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/RecordCodec.h"
#include "customers/CliDatabase.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"

namespace {

// The code followed by its EAN-13 check digit.
QString withCheckDigit(const QString& twelve) {
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += twelve[i].digitValue() * (i % 2 ? 3 : 1);
  return twelve + QString::number((10 - sum % 10) % 10);
}

class SalePosting : public SaleCloseTest {
 protected:
  static QList<PluRecord> withBarcodeArticle() {
    QList<PluRecord> records = articles();
    records << ArticleFixture::Article(withCheckDigit("779123456789").toLongLong(), "MATE COCIDO EN SAQUITOS", 4.5f);
    return records;
  }
};

TEST_F(SalePosting, AScaleLineCountsForItsEmployee) {
  set("FormatCodeBalanza", "2. Formato A");
  loadFiscal();
  sell(withCheckDigit("201234501257"));  // employee 7, 1.25
  sell(withCheckDigit("201234502007"));
  tenderWith(0);
  closeWith();
  const QByteArray file = ArticleFixture::FileBytes("Personal2.dbe");
  ASSERT_GE(file.size(), 8 * 10);
  const RecordBuffer employee7(file.mid(7 * 10, 10));
  EXPECT_EQ(employee7.Integer(0), 2);
  EXPECT_FLOAT_EQ(employee7.Single(2), 3.25f);
  EXPECT_EQ(RecordBuffer(file.mid(0, 10)).Integer(0), 0);
}

TEST_F(SalePosting, EachCodeReadIsASaleOfItsArticleThatDay) {
  set("RegisterSalesByArt", "Si");
  loadFiscal(1, withBarcodeArticle());
  const QString code = withCheckDigit("779123456789");
  keypad("3*");
  sell(code);
  sell("1234");  // an internal code is not recorded
  tenderWith(0);
  closeWith();
  sell(code);
  closeWith();
  const auto sales = rows(QString::fromUtf8("Ventas por Artículo.mdb"), "SELECT * FROM Main");
  ASSERT_EQ(sales.size(), 1);
  EXPECT_EQ(sales[0].value(0).toString(), code);
  EXPECT_EQ(sales[0].value(1).toString(), QString("MATE COCIDO EN SAQUITOS").leftJustified(30, ' '));
  EXPECT_EQ(sales[0].value(2).toString(), "    4.50");
  EXPECT_EQ(sales[0].value(3).toInt(), 4);
  EXPECT_EQ(sales[0].value(4).toString(), "240304");
}

// The unit price keeps its eight characters where its figure fits them and its value
// where it does not; never its first eight characters.
TEST_F(SalePosting, AWideUnitPriceOfTheSalesByArticleKeepsItsValue) {
  set("RegisterSalesByArt", "Si");
  QList<PluRecord> records = articles();
  const QList<QPair<QString, float>> priced = {{withCheckDigit("779123456781"), 125000},
                                               {withCheckDigit("779123456782"), 12500000},
                                               {withCheckDigit("779123456783"), 123456.78f}};
  for (const auto& [code, price] : priced) records << ArticleFixture::Article(code.toLongLong(), "ARTICULO", price);
  loadFiscal(1, records);
  for (const auto& [code, price] : priced) {
    sell(code);
    tenderWith(0);
    closeWith();
  }
  QStringList stored;
  for (const QSqlRecord& row : rows(QString::fromUtf8("Ventas por Artículo.mdb"), "SELECT * FROM Main ORDER BY rowid"))
    stored << row.value(2).toString();
  EXPECT_EQ(stored, QStringList({"  125000", "12500000", "123456.78"}));
}

TEST_F(SalePosting, TheIdentifiedCustomerGetsAVisitThePurchaseOfTheMonthAndTheProfile) {
  loadFiscal();
  {
    Database customers(CliDatabase::Path(), CliDatabase::kSchema);
    customers.Exec(
        "INSERT INTO Cli (Codigo, Nombre, Visitas, MesCompras, Compras3, Compras2, Perfil, Remito) "
        "VALUES (7, 'ANA', 4, 2, 99, 15, ';1234;', 11)");
  }
  sell("1234");
  main.OptPrecio2->setChecked(true);
  sell("1234");  // the second price
  main.OptPrecio2->setChecked(false);
  sell("5678");
  M1.CliCodigo = 7;
  M1.CliResp = 4;
  M1.CliPerfil = ";1234;";
  M1.CliRemito = 12;
  main.ImgDocOpen->show();
  tenderWith(0);
  closeWith();
  const auto customer = rows("Cli.mdb", "SELECT Visitas, MesCompras, Compras3, Compras2, Perfil, Remito FROM Cli");
  ASSERT_EQ(customer.size(), 1);
  EXPECT_EQ(customer[0].value(0).toInt(), 5);
  EXPECT_EQ(customer[0].value(1).toInt(), 3);
  EXPECT_DOUBLE_EQ(customer[0].value(2).toDouble(), 12.30 + 11.00 + 2.00) << "March begins again";
  EXPECT_DOUBLE_EQ(customer[0].value(3).toDouble(), 15);
  EXPECT_EQ(customer[0].value(4).toString(), ";1234;1234#;5678;");
  EXPECT_EQ(customer[0].value(5).toInt(), 12);
}

TEST_F(SalePosting, ACustomerNoLongerOnFileIsPassedOver) {
  loadFiscal();
  sell("5678");
  M1.CliCodigo = 99;
  tenderWith(0);
  closeWith();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(rows("Cli.mdb", "SELECT * FROM Cli").isEmpty());
}

// An article sold by weight, sold again on the line it joins: the line counts one unit for
// each weighed sale (and the units of a whole one), and a restart while the sale is open
// brings that count back, so that its department counts as many units as without one.
struct JoinedCase {
  const char* name;
  QStringList sales;  // the keys of each sale of the soda (department 4)
  int units;
};

void PrintTo(const JoinedCase& c, std::ostream* os) { *os << c.name; }

class JoinedWeighedLine : public SalePosting, public ::testing::WithParamInterface<JoinedCase> {};

TEST_P(JoinedWeighedLine, CountsItsUnitsForItsDepartmentAfterARestart) {
  loadFiscal();
  for (const QString& keys : GetParam().sales) sell(keys);
  ASSERT_EQ(main.Linea, 2) << "one joined line";
  ASSERT_EQ(cell(1, 5), QString::number(GetParam().units));
  main.LblItems->setText("0");  // as a new process shows it, before the sale comes back
  startAsNewRun();
  ASSERT_EQ(main.Linea, 2) << "the sale is back";
  EXPECT_EQ(cell(1, 5), QString::number(GetParam().units));
  EXPECT_EQ(main.LblItems->text(), QString::number(GetParam().units));
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1);
  EXPECT_EQ(diario().DptoUnid[4], GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Sales, JoinedWeighedLine,
                         ::testing::Values(JoinedCase{"TwoWeighings", {"0.5*5678", "0.75*5678"}, 2},
                                           JoinedCase{"TwoWeighingsOfAWholeKilo", {"0.5*5678", "0.5*5678"}, 2},
                                           JoinedCase{"AWeighingAndTwoUnits", {"0.5*5678", "2*5678"}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
