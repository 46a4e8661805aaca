// The debt book's database and amounts, and the rules of an entry, without a window.
#include <gtest/gtest.h>

#include <QFile>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "customers/DebtBook.h"
#include "customers/DebtEntry.h"
#include "support/TestEnvironment.h"

namespace {

using Vb::Currency;

// Uses the book's own reader, which the AmountValues cases check against raw figures.
Currency money(const char* text) { return DebtBook::AmountValue(QString::fromUtf8(text)); }

class DebtBookFile : public VendalTest {
 protected:
  // The money format is set again for each test because it is global and one test below changes it
  // to "0.".
  void SetUp() override {
    VendalTest::SetUp();
    M1.DataPath = TestEnvironment::dataPath();
    M1.MoneyFormat = "0.00";
  }
  // The amount goes in as the text given, without passing through EntryAmountText, so callers
  // write it already padded.
  static void entry(int cli, const QString& amount) {
    DebtBook::AppendEntry({"Lu 04/03 10:20", "ab", cli, {}, amount, {}});
  }
};

// raw counts ten-thousandths, so 300.00 is 3'000'000.
struct ValueCase {
  const char* text;
  int64_t raw;
};

class AmountValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(AmountValues, ReadTheLeadingAmountExactly) {
  EXPECT_EQ(DebtBook::AmountValue(QString::fromUtf8(GetParam().text)).raw, GetParam().raw);
}

// Reading stops at the first character that does not belong to a plain number: "1,5" gives 1, and
// "1e3" gives 1 rather than 1000. Beyond four decimals the figure is rounded to the nearest:
// 1.23456 gives 12346, and -1.23454 gives -12345.
INSTANTIATE_TEST_SUITE_P(Texts, AmountValues,
                         ::testing::Values(ValueCase{"", 0}, ValueCase{"   300.00", 3'000'000},
                                           ValueCase{"  -250.00", -2'500'000}, ValueCase{"+1.5", 15'000},
                                           ValueCase{"12abc", 120'000}, ValueCase{"abc", 0}, ValueCase{"0.1", 1'000},
                                           ValueCase{"1.23456", 12'346}, ValueCase{"-1.23454", -12'345},
                                           ValueCase{"999999.99", 9'999'999'900}, ValueCase{"1,5", 10'000},
                                           ValueCase{" 5.", 50'000}, ValueCase{"1e3", 10'000}));

// Money is a 64-bit count of ten-thousandths, which ends near 922 trillion; twenty nines are far
// beyond it. Error 6 is Visual Basic's overflow.
TEST(AmountOverflow, ANumberBeyondMoneysRangeIsAnOverflow) {
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { DebtBook::AmountValue("99999999999999999999"); }), 6);
}

TEST_F(DebtBookFile, EntryAmountsAreRightAlignedInNineCharactersWholeOrRefused) {
  struct Case {
    const char* amount;
    const char* stored;  // empty: refused
  };
  // The decimals go only when the text with them is too long and they are zero: -125000.00 takes
  // ten characters and becomes -125000, padded to nine. 1000000.5 fits in exactly nine as it is,
  // while -1000000.5 needs ten and is refused, because dropping its half would change the debt.
  for (const Case& c : {Case{"5", "     5.00"}, Case{"-1234.5", " -1234.50"}, Case{"-250", "  -250.00"},
                        Case{"999999.99", "999999.99"}, Case{"12500", " 12500.00"}, Case{"125000", "125000.00"},
                        Case{"-125000", "  -125000"}, Case{"1000000", "  1000000"}, Case{"1250000", "  1250000"},
                        Case{"1000000.5", "1000000.5"}, Case{"12500000", " 12500000"},
                        Case{"-12500000", "-12500000"}, Case{"999999999", "999999999"}, Case{"1234567.89", ""},
                        Case{"-1000000.5", ""}, Case{"1000000000", ""}}) {
    SCOPED_TRACE(c.amount);
    const QString stored = QString::fromLatin1(c.stored);
    // FitsEntry and EntryAmountText must agree on each figure, since a caller may ask the first
    // before relying on the second.
    EXPECT_EQ(DebtBook::FitsEntry(money(c.amount)), !stored.isEmpty());
    if (stored.isEmpty()) {
      EXPECT_EQ(TestEnvironment::errorNumberOf([&] { DebtBook::EntryAmountText(money(c.amount)); }), 6)
          << "a figure that does not fit is refused, never cut";
      continue;
    }
    EXPECT_EQ(DebtBook::EntryAmountText(money(c.amount)), stored);
    EXPECT_EQ(DebtBook::AmountValue(stored), money(c.amount)) << "read back as the same figure";
  }
  // Without decimals the padded text is seven characters, two fewer than with them. The format
  // also leaves room for larger figures: 99999999 with its point takes exactly nine.
  M1.MoneyFormat = "0.";
  EXPECT_EQ(DebtBook::EntryAmountText(money("5")), "     5.") << "shorter than 9 with no decimals";
  EXPECT_TRUE(DebtBook::FitsEntry(money("99999999")));
}

// Accounts() comes first because the first use creates the book. The database is then opened
// without a schema, so the columns listed are the ones the book made itself.
TEST_F(DebtBookFile, ANewBookHasBothTablesWithTheirColumnsInOrder) {
  EXPECT_TRUE(DebtBook::Accounts().isEmpty());
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Libro de Deudas.mdb")));
  Database book(DebtBook::Path());
  QStringList cli;
  for (const auto& row : book.Select("PRAGMA table_info(Cli)")) cli << row.value("name").toString();
  EXPECT_EQ(cli, QStringList({"Nombre", "Id", "Dirección", "Tel1", "Tel2", "FechaUltPago", "MontoUltPago"}));
  QStringList main;
  for (const auto& row : book.Select("PRAGMA table_info(Main)")) main << row.value("name").toString();
  EXPECT_EQ(main, QStringList({"Fecha", "Cajero", "Cli", "Nombre", "Importe", "Serial", "Comprobante"}));
}

// Ten entries of 0.10 must give exactly 1.00, raw 10'000; summed in binary floating point they
// would fall just short of it. The -100.00 and 100.00 cancel out. Number 0 adds up the entries
// under free names and stays apart from account 3.
TEST_F(DebtBookFile, BalancesAreExactSumsOfTheEntries) {
  EXPECT_EQ(DebtBook::Balance(3).raw, 0);
  EXPECT_EQ(DebtBook::Balance(0).raw, 0) << "an empty free-name pool";
  for (int i = 0; i < 10; ++i) entry(3, "     0.10");
  entry(3, "  -100.00");
  entry(3, "   100.00");
  entry(0, "    12.30");
  EXPECT_EQ(DebtBook::Balance(3).raw, 10'000);
  EXPECT_EQ(DebtBook::Balance(0).raw, 123'000);
  EXPECT_TRUE(DebtBook::HasEntries(3));
  EXPECT_FALSE(DebtBook::HasEntries(4));
}

// The Id of 0 passed in is not used; the new one is returned. After the highest id is deleted, the
// next account gets second + 1 and not second again, so an old number cannot come to mean another
// customer. The list is in name order: Beto comes before Zulema despite the higher id.
TEST_F(DebtBookFile, AnAccountsIdIsTheKeyOfItsRowAndIsNeverGivenAgain) {
  const int first = DebtBook::CreateAccount({"Zulema", 0, {}, {}, {}, "Lu 04/03 10:20", "0.00"});
  const int second = DebtBook::CreateAccount({"Ana", 0, {}, {}, "500.00", "Lu 04/03 10:20", "0.00"});
  EXPECT_EQ(second, first + 1);
  EXPECT_TRUE(DebtBook::DeleteEmptyAccount(second));
  EXPECT_EQ(DebtBook::CreateAccount({"Beto", 0, {}, {}, {}, {}, {}}), second + 1);
  const auto accounts = DebtBook::Accounts();
  ASSERT_EQ(accounts.size(), 2);
  EXPECT_EQ(accounts[0].Nombre, "Beto");
  EXPECT_EQ(accounts[1].Nombre, "Zulema");
}

// The refusal keeps the entry from being left under a number that no account has.
TEST_F(DebtBookFile, AnAccountWithEntriesIsNotDeleted) {
  const int id = DebtBook::CreateAccount({"Zulema", 0, {}, {}, {}, {}, {}});
  entry(id, "     1.00");
  EXPECT_FALSE(DebtBook::DeleteEmptyAccount(id));
  EXPECT_TRUE(DebtBook::FindAccount(id).has_value());
}

TEST_F(DebtBookFile, EditsAndOneLimitForAll) {
  const int a = DebtBook::CreateAccount({"Zulema", 0, "x", "1", "10.00", "Lu 04/03 10:20", "0.00"});
  DebtBook::CreateAccount({"Ana", 0, {}, {}, {}, {}, {}});
  // An edit does not write the last payment's date or amount, so the texts passed for them here
  // must not reach the row. Tel2 carries the limit.
  DebtBook::UpdateAccount({"Zulema B", a, "Mitre 1", "22", "20.00", "ignored", "ignored"});
  const auto edited = DebtBook::FindAccount(a);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->Nombre, "Zulema B");
  EXPECT_EQ(edited->Direccion, "Mitre 1");
  EXPECT_EQ(edited->Tel2, "20.00");
  EXPECT_EQ(edited->FechaUltPago, "Lu 04/03 10:20");
  DebtBook::SetLimitOnAll("300.00");
  for (const auto& account : DebtBook::Accounts()) EXPECT_EQ(account.Tel2, "300.00");
}

struct CodeCase {
  const char* text;
  bool scanned;
};

class ScannedCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ScannedCodes, OnlyEightOrThirteenDigitsAreACode) {
  EXPECT_EQ(DebtEntry::IsScannedCode(QString::fromUtf8(GetParam().text)), GetParam().scanned);
}

// Length alone does not decide: "10000.00", "-1234567" and " 1234567" all have eight characters,
// but a point, sign or space keeps them from being a code. An amount typed with decimals is
// therefore not taken for a scan.
INSTANTIATE_TEST_SUITE_P(Texts, ScannedCodes,
                         ::testing::Values(CodeCase{"7790001234567", true}, CodeCase{"12345678", true},
                                           CodeCase{"10000.00", false}, CodeCase{"-1234567", false},
                                           CodeCase{" 1234567", false}, CodeCase{"123456789", false},
                                           CodeCase{"", false}));

struct LimitCase {
  const char* balance;
  const char* amount;
  const char* limit;
  const char* excess;  // null: no warning
};

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

// The excess is balance plus amount minus limit, and it exists only when that is above zero and
// the limit is positive.
TEST_P(LimitTest, WarnsOnlyWhenTheNewBalancePassesALimit) {
  M1.MoneyFormat = "0.00";
  const auto excess = DebtEntry::LimitExcess(money(GetParam().balance), money(GetParam().amount), money(GetParam().limit));
  if (!GetParam().excess) {
    EXPECT_FALSE(excess.has_value());
  } else {
    ASSERT_TRUE(excess.has_value());
    EXPECT_EQ(excess->raw, money(GetParam().excess).raw);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LimitTest,
                         ::testing::Values(LimitCase{"250", "300", "500", "50"}, LimitCase{"250", "250", "500", nullptr},
                                           LimitCase{"9000", "1", "0", nullptr},
                                           LimitCase{"600", "-50", "500", "50"},
                                           // single precision sees 999999.9375 on both sides here
                                           LimitCase{"999999.90", "0.05", "999999.93", "0.02"},
                                           LimitCase{"0.1", "0.2", "0.3", nullptr}));

// The sign of the amount chooses between sale and payment wording. The amount's text is
// right-aligned in nine characters, so the lines of the log line up.
TEST(DebtEntryTexts, TheWarningAndTheLogLines) {
  M1.MoneyFormat = "0.00";
  EXPECT_EQ(DebtEntry::LimitWarning(money("50"), money("500")),
            "ATENCION:\n\nCon este importe, el saldo de la cuenta exede en 50.00 el límite autorizado de 500.00 para "
            "este cliente.");
  EXPECT_EQ(DebtEntry::LogText(money("300"), "300.00", "7"), "Venta en C.C. por $   300.00 Cli:7");
  EXPECT_EQ(DebtEntry::LogText(money("-5"), "-5.00", "7 - Juan"), "Pago Cta.Cte. por $    -5.00 Cli:7 - Juan");
}

}  // namespace
