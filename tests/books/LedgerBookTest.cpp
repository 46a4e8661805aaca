/*
 * Checks the ledger's arithmetic in memory and its book on disk. The LedgerRules tests pass typed
 * texts and lists of entries straight to the functions that work out amounts, balances and
 * summaries. The LedgerFile tests save accounts, write entries through CloseSheet and read them
 * back, through the ledger's own functions or with plain SQL. Balances have to be recomputed
 * before a sheet is closed, because the close stores the figures it is given.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "books/LedgerBook.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "platform/Prompt.h"
#include "support/TestEnvironment.h"

using Vb::Currency;
using namespace LedgerBook;

namespace {

Currency money(double value) { return Currency::fromDouble(value); }

Entry entry(double debe, double haber, const QString& detalle = {}) {
  Entry e;
  e.Debe = money(debe);
  e.Haber = money(haber);
  e.Detalle = detalle;
  return e;
}

class LedgerRules : public VendalTest {
 protected:
  // The expected cell texts below depend on this format with two decimals.
  void SetUp() override { M1.MoneyFormat = QStringLiteral("0.00"); }
};

class LedgerFile : public LedgerRules {
 protected:
  // Only the name is set; titles, focus and balance keep the defaults of Account. The result is
  // the new Id.
  static int32_t newAccount(const QString& name) {
    Account a;
    a.Nombre = name;
    return SaveAccount(a);
  }
  // Stores the entries of the account with their running balance.
  static QList<Entry> stored(int32_t account, QList<Entry> entries) {
    // Comes before the loop because each close hands on its entry's balance as the account's
    // closing balance; after the last one the account stands at the last entry's Saldo.
    RecomputeBalances(entries);
    for (const Entry& e : entries) {
      SheetClose close;
      close.account = account;
      close.added = e;
      close.closingBalance = e.Saldo;
      CloseSheet(close);
    }
    // Read back from the book, so the returned entries carry the Ids a later change needs.
    return Entries(account);
  }
  static QList<QSqlRecord> rows(const QString& sql) {
    // Plain SQL shows the stored columns as they are, without the ledger's own conversion.
    Database book(Path());
    return book.Select(sql);
  }
};

// Operators have no precedence: 2+3*4 is (2+3)*4 = 20, not 14. A comma serves as decimal sign, a
// leading minus is a sign, and an empty text is the amount zero.
TEST_F(LedgerRules, TypedAmountsAreWorkedOutFromLeftToRight) {
  const struct {
    const char* typed;
    double value;
  } cases[] = {{"80*2", 160}, {"100+50", 150}, {"2+3*4", 20}, {"0", 0}, {"", 0}, {"12.5", 12.5}, {"-7", -7},
               {"0.1+0.2", 0.3}, {"12,5", 12.5}, {"10,25+2", 12.25}};
  for (const auto& c : cases) {
    const std::optional<Currency> amount = TypedAmount(QString::fromUtf8(c.typed), QStringLiteral("Debe"));
    ASSERT_TRUE(amount.has_value()) << c.typed;
    // The comparison is made in Currency, where 0.1+0.2 equals 0.3; as doubles the two differ.
    EXPECT_EQ(*amount, money(c.value)) << c.typed;
  }
}

TEST_F(LedgerRules, ADivisionByZeroIsToldAndGivesNoAmount) {
  prompts().expectMsgBox("Error: División por cero. El resultado no es válido.");
  // No value at all is distinct from zero, which an empty text gives.
  EXPECT_FALSE(TypedAmount(QStringLiteral("50/0"), QStringLiteral("Debe")).has_value());
}

TEST_F(LedgerRules, AnAmountThatIsNoNumberOrNoAmountHoldsIsRefusedByItsColumnNotCut) {
  // "12abc" is not cut down to 12, a bad operand such as the x in "5+x" refuses the whole text,
  // and exponent notation is not accepted.
  for (const char* typed : {"abc", "12abc", "5+x", "1e5"}) {
    prompts().expectMsgBox(QStringLiteral("Haber: \"%1\" no es un número válido.").arg(typed));
    EXPECT_FALSE(TypedAmount(QString::fromUtf8(typed), QStringLiteral("Haber")).has_value()) << typed;
  }
  // The range is checked on the result as well: the second text multiplies two nine-digit numbers
  // to about 10^18.
  for (const char* typed : {"99999999999999999999", "999999999*999999999"}) {
    prompts().expectMsgBox(QStringLiteral("Haber: \"%1\" está fuera de lo permitido").arg(typed));
    EXPECT_FALSE(TypedAmount(QString::fromUtf8(typed), QStringLiteral("Haber")).has_value()) << typed;
  }
}

// A zero amount is an empty cell while MoneyText writes it out as 0.00. CellAmount reads an empty
// cell back as zero, so nothing is lost between grid and entry.
TEST_F(LedgerRules, CellsShowMoneyAndZeroAmountsStayEmpty) {
  EXPECT_EQ(AmountCell(money(160)), "160.00");
  EXPECT_EQ(AmountCell(Currency{}), "");
  EXPECT_EQ(MoneyText(Currency{}), "0.00");
  EXPECT_EQ(CellAmount("-160.00"), money(-160));
  EXPECT_EQ(CellAmount(""), Currency{});
  EXPECT_EQ(AccountName("caja chica"), "Caja chica");
  // Only the first letter is raised; the rest of the name stays as typed.
  EXPECT_EQ(AccountName("bANCO"), "BANCO");
  // A cashier code is cut to two characters and put in lower case.
  EXPECT_EQ(CashierCode("CDX"), "cd");
}

// Starting from zero: 0 - 160 = -160, then -160 + 100 = -60, then -60 - 40 + 60.5 = -39.5.
TEST_F(LedgerRules, EachBalanceIsThePreviousLessTheDebitPlusTheCredit) {
  QList<Entry> entries = {entry(160, 0), entry(0, 100), entry(40, 60.5)};
  RecomputeBalances(entries);
  EXPECT_EQ(entries[0].Saldo, money(-160));
  EXPECT_EQ(entries[1].Saldo, money(-60));
  EXPECT_EQ(entries[2].Saldo, money(-39.5));
}

// Ten cents a hundred thousand times: single precision would drift by whole pesos.
TEST_F(LedgerRules, ASummaryAddsInExactMoneyAndKeepsTheClosingBalance) {
  QList<Entry> entries;
  for (int i = 0; i < 100000; ++i) entries << entry(0.1, 0.01);
  // Id and date are put on the last entry alone, because the summary takes both from there.
  entries.last().Id = 7;
  entries.last().Fecha = QStringLiteral("Lu 04-Mar-24 10:20");
  RecomputeBalances(entries);
  const Currency closing = entries.last().Saldo;
  Summarise(entries, 0, int(entries.size()) - 1);
  ASSERT_EQ(entries.size(), 1);
  // 100000 times 0.10 is 10000 and 100000 times 0.01 is 1000, so the closing balance is -9000.
  EXPECT_EQ(entries[0].Debe, money(10000));
  EXPECT_EQ(entries[0].Haber, money(1000));
  EXPECT_EQ(entries[0].Detalle, "Resúmen de registros");
  EXPECT_EQ(entries[0].Id, 7);
  EXPECT_EQ(entries[0].Fecha, "Lu 04-Mar-24 10:20");
  // The single row must reach the same balance when worked out again, or the rows after a summary
  // would shift.
  RecomputeBalances(entries);
  EXPECT_EQ(entries[0].Saldo, closing);
}

TEST_F(LedgerFile, ANewAccountHasTheDefaultTitlesAndStartsUnusedAtZero) {
  const int32_t id = newAccount("caja chica");
  const QList<QSqlRecord> stored = rows("SELECT * FROM Cuentas");
  ASSERT_EQ(stored.size(), 1);
  const QSqlRecord& row = stored[0];
  // The columns in the order the account dialog and the sheet address them.
  const QStringList names = {"Nombre", "TituloDebe", "TituloHaber", "TituloDetalle", "FocoDebe",
                             "BorrarEnCero", "UltimoSaldo", "Hits", "Id"};
  // The position of each column is part of the contract, since they are addressed by number;
  // reordering the table breaks those readers.
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(row.fieldName(i), names[i]);
  EXPECT_EQ(row.value(0).toString(), "Caja chica");
  EXPECT_EQ(row.value(1).toString(), "Debe");
  EXPECT_EQ(row.value(2).toString(), "Haber");
  EXPECT_EQ(row.value(3).toString(), "Detalle");
  // A true value is stored as -1, so a test for 1 in SQL would miss it.
  EXPECT_EQ(row.value(4).toInt(), -1);
  EXPECT_EQ(row.value(5).toInt(), 0);
  EXPECT_EQ(row.value(6).toDouble(), 0.0);
  EXPECT_EQ(row.value(7).toInt(), 0);
  EXPECT_EQ(row.value(8).toInt(), id);
  // The row of function keys exists although nothing has written it yet.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Funciones").first().value(0).toInt(), 1);
}

TEST_F(LedgerFile, AccountsComeByNameOrByUseWithEqualUsesByName) {
  const int32_t banco = newAccount("Banco");
  newAccount("Alquiler");
  const int32_t caja = newAccount("Caja");
  // Caja ends with two uses, Banco with one and Alquiler with none, an order unlike both the names
  // and the creation.
  AddHit(caja);
  AddHit(banco);
  AddHit(caja);
  QStringList byName, byUse;
  for (const Account& a : Accounts(true)) byName << a.Nombre;
  for (const Account& a : Accounts(false)) byUse << a.Nombre;
  EXPECT_EQ(byName, QStringList({"Alquiler", "Banco", "Caja"}));
  EXPECT_EQ(byUse, QStringList({"Caja", "Banco", "Alquiler"}));
  EXPECT_EQ(FindAccount(caja)->Hits, 2);
}

TEST_F(LedgerFile, AnAccountIsDeletedOnlyAtAZeroBalanceAsTheBookHoldsItNow) {
  const int32_t id = newAccount("Banco");
  stored(id, {entry(100, 0)});
  EXPECT_EQ(FindAccount(id)->UltimoSaldo, money(-100));
  EXPECT_EQ(DeleteAccount(id), Deletion::BalanceNotZero);
  ASSERT_TRUE(FindAccount(id).has_value());
  SheetClose settle;
  settle.account = id;
  settle.added = entry(0, 100);
  // The credit of 100 settles the -100, and the caller states the resulting balance; with zero in
  // the book the deletion goes through.
  settle.closingBalance = Currency{};
  CloseSheet(settle);
  EXPECT_EQ(DeleteAccount(id), Deletion::Deleted);
  EXPECT_FALSE(FindAccount(id).has_value());
  EXPECT_EQ(Entries(id).size(), 2);  // the entries stay
  EXPECT_EQ(DeleteAccount(id), Deletion::Missing);
}

TEST_F(LedgerFile, TheCloseWritesTheChangedEntriesTheNewOneAndTheBalanceTogether) {
  const int32_t id = newAccount("Banco");
  QList<Entry> entries = stored(id, {entry(10, 0, "uno"), entry(20, 0, "dos")});
  entries[0].Detalle = QStringLiteral("primero");
  entries[0].Cajero = QStringLiteral("AB");
  Entry fresh = entry(0, 5, "tres");
  fresh.Fecha = QStringLiteral("Lu 04-Mar-24 10:20");
  fresh.Cajero = QStringLiteral("CD");
  fresh.Saldo = money(-25);
  SheetClose close;
  close.account = id;
  // Only the first entry is listed as changed; the second must come through the close untouched.
  close.changed = {entries[0]};
  close.added = fresh;
  close.closingBalance = money(-25);
  CloseSheet(close);
  const QList<Entry> after = Entries(id);
  ASSERT_EQ(after.size(), 3);
  EXPECT_EQ(after[0].Detalle, "primero");
  EXPECT_EQ(after[0].Cajero, "ab");
  EXPECT_EQ(after[1].Detalle, "dos");
  EXPECT_EQ(after[2].Fecha, "Lu 04-Mar-24 10:20");
  EXPECT_EQ(after[2].Cajero, "cd");
  // The new entry was given no account; the close fills it in from close.account.
  EXPECT_EQ(after[2].Cuenta, id);
  EXPECT_EQ(after[2].Saldo, money(-25));
  // -10 - 20 + 5 = -25, the figure passed as closing balance.
  EXPECT_EQ(FindAccount(id)->UltimoSaldo, money(-25));
}

TEST_F(LedgerFile, AZeroCloseEmptiesAnAccountThatAsksForItAndNoOther) {
  Account clears;
  clears.Nombre = QStringLiteral("Caja");
  clears.BorrarEnCero = true;
  const int32_t id = SaveAccount(clears);
  const int32_t keeps = newAccount("Banco");
  stored(id, {entry(10, 10)});
  stored(keeps, {entry(10, 10)});
  for (int32_t account : {id, keeps}) {
    // This close adds and changes nothing, so the account's own flag alone decides whether its
    // entries go.
    SheetClose close;
    close.account = account;
    close.clearAtZero = FindAccount(account)->BorrarEnCero;
    CloseSheet(close);
  }
  EXPECT_TRUE(Entries(id).isEmpty());
  EXPECT_EQ(Entries(keeps).size(), 1);
}

TEST_F(LedgerFile, TheFunctionKeysKeepOneRow) {
  Functions f;
  f.F[0] = QStringLiteral("*1.21");
  f.FD[0] = QStringLiteral("con IVA");
  f.ShowIA = true;
  WriteFunctions(f);
  const Functions read = ReadFunctions();
  EXPECT_EQ(read.F[0], "*1.21");
  EXPECT_EQ(read.FD[0], "con IVA");
  EXPECT_TRUE(read.ShowIA);
  EXPECT_FALSE(read.FocusToCJ);
  // Writing replaces the existing row instead of adding a second.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Funciones").first().value(0).toInt(), 1);
}

}  // namespace
