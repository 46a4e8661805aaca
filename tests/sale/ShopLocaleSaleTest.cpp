// A till started under the locale of the shops it is for (es_AR, whose decimal separator is
// a comma) sells with the program's own numbers: the start-up's separator check passes and
// amounts read and write with ".".
#include <gtest/gtest.h>

#include <clocale>

#include "platform/RegionalSettings.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"
#include "support/ShopLocale.h"

namespace {

class ShopLocaleSale : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    const QString name = ShopLocale::Generate(QStringLiteral("es_AR"));
    ASSERT_FALSE(name.isEmpty()) << "localedef could not build es_AR";
    // As a program starts with LC_ALL=es_AR.UTF-8: the application object takes the
    // environment's locale, then the program fixes its own numbers.
    scope = std::make_unique<ShopLocale::Scope>(name);
    ASSERT_TRUE(scope->entered());
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    ASSERT_TRUE(RegionalSettings::UseProgramConventions());
    // The separator check reads the process's own locale, not the fixture's double.
    RegionalSettings::SetDouble(nullptr, [this] {
      ++regionalOpened;
      return true;
    });
  }
  void TearDown() override {
    scope.reset();
    SaleWindowTest::TearDown();
  }

  std::unique_ptr<ShopLocale::Scope> scope;
  int regionalOpened = 0;
};

TEST_F(ShopLocaleSale, SellingTwiceAt250Gives500InTheGridAndTheRecoveryFile) {
  load({ArticleFixture::Article(1234, QStringLiteral("YERBA"), 2.50f)});
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty()) << "the separator check let the till start";
  EXPECT_EQ(regionalOpened, 0);
  EXPECT_TRUE(main.isVisible());

  sell("1234");
  sell("1234");

  EXPECT_EQ(cell(1, 4), "5.00");
  EXPECT_EQ(main.Linea, 2) << "one line of two";
  EXPECT_DOUBLE_EQ(main.Total, 5.0);
  EXPECT_TRUE(recoveryFile().contains(",5.00,")) << recoveryFile().toStdString();
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
}

}  // namespace
