// The customers of Cli.mdb as the customer information window finds, lists, saves and
// locks them.
#include <gtest/gtest.h>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "customers/CliDatabase.h"
#include "customers/CustomerStore.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

using namespace CustomerStore;

// The data path and the clock are set before each test opens the database. The clock stands still
// until Clock::Advance moves it, which the date comparison and the lock ages rely on.
class CustomerFile : public VendalTest {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    M1.DataPath = TestEnvironment::dataPath();
    Clock::Fix(QDateTime(QDate(2026, 3, 5), QTime(10, 20)));
  }
  // Writes the row by SQL, without going through Save, so the visit fields can be set directly. An
  // empty ultima is stored as NULL, and each row gets the same town, which the free search test
  // uses.
  static void add(int codigo, const QString& nombre, const QString& dir, const QString& tel1, int visitas = 0,
                  const QString& ultima = {}) {
    Database db(CliDatabase::Path(), CliDatabase::kSchema);
    db.Exec("INSERT INTO Cli (Codigo, Nombre, Dir, Localidad, Tel1, Visitas, UltimaVisita) VALUES (?, ?, ?, "
            "'Capital Federal', ?, ?, ?)",
            {codigo, nombre, dir, tel1, visitas, ultima.isEmpty() ? QVariant() : QVariant(ultima)});
  }
  static QList<int32_t> numbers(const QList<Customer>& customers) {
    QList<int32_t> codes;
    for (const Customer& customer : customers) codes << customer.Codigo;
    return codes;
  }
  // Reduces the customer to its number, so a miss compares as nullopt.
  static std::optional<int32_t> found(SearchBox box, const QString& text) {
    const std::optional<Customer> customer = FindBy(box, text);
    return customer ? std::optional<int32_t>(customer->Codigo) : std::nullopt;
  }
};

// The number box reads the leading digits, so 12abc finds 12. The other boxes need the whole text:
// "Perez" alone does not find "Perez SA". The apostrophe in O'Brien must pass through the query as
// plain text.
TEST_F(CustomerFile, SearchBoxesFindByLeadingNumberOrWholeTextInAnyCase) {
  add(12, "Perez SA", "Mitre 10", "4455-6677");
  add(14, "O'Brien", "Rivadavia 2", "");
  add(15, "perez sa", "Otra 1", "");
  EXPECT_EQ(found(SearchBox::Number, "12abc"), 12);
  EXPECT_EQ(found(SearchBox::Number, "13"), std::nullopt);
  EXPECT_EQ(found(SearchBox::Name, "O'Brien"), 14);
  EXPECT_EQ(found(SearchBox::Name, "PEREZ SA"), 12);  // the first of two matches
  EXPECT_EQ(found(SearchBox::Name, "Perez"), std::nullopt);
  EXPECT_EQ(found(SearchBox::Address, "rivadavia 2"), 14);
  EXPECT_EQ(found(SearchBox::Phone, "4455-6677"), 12);
}

// Results come in name order, not number order: "brien" matches the address of 3 and the name of
// 7, and O'Brien sorts before Zapata. "capital" matches the town that add gives to all three.
TEST_F(CustomerFile, FreeSearchLooksInNumberNameAddressTownAndPhoneByName) {
  add(3, "Zapata", "Av. Brien 5", "");
  add(7, "O'Brien", "Mitre 10", "");
  add(9, "Alvarez", "Mitre 20", "555-0123");
  EXPECT_EQ(numbers(FreeSearch("brien")), (QList<int32_t>{7, 3}));
  EXPECT_EQ(numbers(FreeSearch("0123")), (QList<int32_t>{9}));
  EXPECT_EQ(numbers(FreeSearch("capital")), (QList<int32_t>{9, 7, 3}));
  EXPECT_TRUE(FreeSearch("nadie").isEmpty());
}

// The argument caps the length of a list. Customer 2 has no invoice date and comes last among the
// last invoiced. The next number is the highest plus one, 41 after 40, so the gap from 3 to 39 is
// not filled; an empty file starts at 1.
TEST_F(CustomerFile, ShortListsByVisitsAndByLastInvoiceAndTheNextNumber) {
  EXPECT_EQ(NextNumber(), 1);
  add(1, "Ana", "", "", 5, "2026-03-01T10:00:00");
  add(2, "Beto", "", "", 9);
  add(40, "Ciro", "", "", 1, "2026-03-04T09:00:00");
  EXPECT_EQ(numbers(MostFrequent(13)), (QList<int32_t>{2, 1, 40}));
  EXPECT_EQ(numbers(MostFrequent(2)), (QList<int32_t>{2, 1}));
  EXPECT_EQ(numbers(LastInvoiced(13)), (QList<int32_t>{40, 1, 2}));
  EXPECT_EQ(NextNumber(), 41);
}

TEST_F(CustomerFile, SavingKeepsWhatTheSaleCloseRecorded) {
  Customer customer;
  customer.Codigo = 5;
  customer.Nombre = "Perez SA";
  customer.CUIT = "30123456789";
  customer.FechaAlta = Clock::Now();
  Save(customer, true);
  Database db(CliDatabase::Path(), CliDatabase::kSchema);
  // The customer object in memory does not see this update and still holds its old visits, profile
  // and purchases. The save below must therefore leave those columns alone, or it would wipe them.
  // Compras3 is read back as Compras[2].
  db.Exec("UPDATE Cli SET Visitas = 3, Perfil = ';42;', Compras3 = 150.5, MesCompras = 3 WHERE Codigo = 5");

  customer.Dir = "Mitre 10";
  customer.Resp = 4;
  Save(customer, false);
  const std::optional<Customer> stored = Find(5);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Dir, "Mitre 10");
  EXPECT_EQ(stored->Resp, 4);
  EXPECT_EQ(stored->FechaAlta, Clock::Now());
  EXPECT_FALSE(stored->UltimaVisita.isValid());
  EXPECT_EQ(stored->Visitas, 3);
  EXPECT_EQ(stored->Perfil, ";42;");
  EXPECT_EQ(stored->MesCompras, 3);
  EXPECT_DOUBLE_EQ(stored->Compras[2], 150.5);

  // With true, Save only adds a row; it does not overwrite the existing customer 5.
  EXPECT_EQ(TestEnvironment::errorNumberOf([&] { Save(customer, true); }), kDbFailed);  // the number is taken
  Remove(5);
  EXPECT_FALSE(Find(5));
}

// A lock belongs to a customer and a station together: the same station may take it again, and
// only the station that holds it can release it.
TEST_F(CustomerFile, AnotherStationsLockHoldsUntilReleasedOrStale) {
  EXPECT_TRUE(Lock(12, "Caja 2"));
  EXPECT_FALSE(Lock(12, "Caja 1"));
  EXPECT_TRUE(Lock(12, "Caja 2"));  // its own lock again
  EXPECT_TRUE(Lock(13, "Caja 1"));  // another customer
  Unlock(12, "Caja 1");             // not its lock
  EXPECT_FALSE(Lock(12, "Caja 1"));
  Unlock(12, "Caja 2");
  EXPECT_TRUE(Lock(12, "Caja 1"));

  // Moves to one minute before the lock expires, where it still holds. The next 120 seconds go one
  // minute past the limit, and the refused attempt in between must not have renewed it.
  Clock::Advance(1000LL * (60LL * kLockMinutes - 60));
  EXPECT_FALSE(Lock(12, "Caja 2"));
  Clock::Advance(120000);
  EXPECT_TRUE(Lock(12, "Caja 2"));  // a station that never released it
}

}  // namespace
