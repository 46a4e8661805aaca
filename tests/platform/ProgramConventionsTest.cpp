// The till's own numbers under the locales of the shops: whatever the user's locale, the
// program reads and writes numbers with ".", and its start-up separator check reads the
// locale in force.
#include <gtest/gtest.h>

#include <QLocale>
#include <clocale>
#include <cstdlib>

#include "core/VbFormat.h"
#include "platform/RegionalSettings.h"
#include "sale/SaleEntry.h"
#include "support/ShopLocale.h"

namespace {

struct LocaleCase {
  const char* name;      // as localedef knows it; "C" is built in
  const char* separator; // the locale's own decimal separator
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class ProgramConventions : public ::testing::TestWithParam<LocaleCase> {
 protected:
  QString locale() const {
    const QString name = QString::fromLatin1(GetParam().name);
    return name == QLatin1String("C") ? name : ShopLocale::Generate(name);
  }
};

TEST_P(ProgramConventions, NumbersAreReadAndWrittenWithAPointUnderTheUsersLocale) {
  const QString name = locale();
  ASSERT_FALSE(name.isEmpty()) << "localedef could not build " << GetParam().name;
  ShopLocale::Scope scope(name);
  ASSERT_TRUE(scope.entered());
  EXPECT_EQ(RegionalSettings::DecimalSeparator(), QLatin1String(GetParam().separator)) << "the user's own locale";

  ASSERT_TRUE(RegionalSettings::UseProgramConventions());
  EXPECT_EQ(RegionalSettings::DecimalSeparator(), ".") << "the start-up's separator check passes";
  EXPECT_EQ(SaleEntry::FromSingle(2.5f).raw, 25000);
  EXPECT_EQ(SaleEntry::FromSingle(12.3f).raw, 123000);
  EXPECT_DOUBLE_EQ(std::strtod("2.50", nullptr), 2.5);
  EXPECT_DOUBLE_EQ(Vb::Val(QStringLiteral("2.50")), 2.5);
  EXPECT_EQ(Vb::CStr(2.5), "2.5");
  EXPECT_EQ(Vb::Format(2.5, QStringLiteral("0.00")), "2.50");
  EXPECT_EQ(QLocale().toString(2.5), "2.5");
}

INSTANTIATE_TEST_SUITE_P(Shops, ProgramConventions,
                         ::testing::Values(LocaleCase{"es_AR", ","}, LocaleCase{"es_ES", ","},
                                           LocaleCase{"en_US", "."}, LocaleCase{"C", "."}));

// When the program could not fix its conventions, the separator check sees the user's
// comma and stops the start with its message.
TEST(ProgramConventionsNotSet, TheSeparatorCheckReadsTheUsersComma) {
  const QString name = ShopLocale::Generate(QStringLiteral("es_AR"));
  ASSERT_FALSE(name.isEmpty());
  ShopLocale::Scope scope(name);
  ASSERT_TRUE(scope.entered());
  EXPECT_EQ(RegionalSettings::DecimalSeparator(), ",");
}

}  // namespace
