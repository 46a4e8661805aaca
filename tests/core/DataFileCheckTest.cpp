// The shapes of the day's totals, the departments and the article file that a till
// writes pass their check; empty, cut and random ones do not.
#include <gtest/gtest.h>


#include "core/DataFileCheck.h"
#include "core/DepartmentRecord.h"
#include "core/Departments.h"
#include "core/DiarioRecord.h"
#include "core/PluHeader.h"
#include "core/PluRecord.h"
#include "core/RecordCodec.h"
#include "support/ArticleFixture.h"
#include "support/TestEnvironment.h"

using DataFileCheck::Damage;

namespace {

// ---- Diario.dbe

DiarioRecord afterSales() {
  // The values sit at edges the check must still let through: the last receipt number before it
  // wraps to 0, the largest 16-bit Comprobantes, a negative amount and a negative count. The
  // amounts agree with one another: 1234567.89 - 12.5 = 1234555.39, which the hour, cash and
  // cashier totals repeat.
  DiarioRecord d;
  d.NumeroComprobante = 99999999;
  d.DptoImporte[25] = Vb::Currency::fromDouble(-12.5);  // a discount department
  d.DptoImporte[4] = Vb::Currency::fromDouble(1234567.89);
  d.DptoUnid[4] = -3;
  d.DptoCant[4] = 2.755;
  d.GranTotal = Vb::Currency::fromDouble(1234555.39);
  d.Comprobantes = 32767;
  d.Receipts = 12;
  d.HoraImporte[10] = d.GranTotal;
  d.HoraClientes[10] = 12;
  d.Efectivo = d.GranTotal;
  d.CajeroImporte[99] = d.GranTotal;
  d.RetiroEfectivo = Vb::Currency::fromDouble(500);
  d.Migrado = 1;
  return d;
}

// Covers a record never used, one in the middle of a day and one after ZeroDay. The closed one
// starts from the same sales, so whatever ZeroDay leaves in place has to pass as well.
TEST(DayTotalsCheck, EveryRecordATillWritesPasses) {
  DiarioRecord closed = afterSales();
  closed.ZeroDay();
  for (const DiarioRecord& day : {DiarioRecord{}, afterSales(), closed})
    EXPECT_EQ(DataFileCheck::OfDayTotals(day.ToBytes()), Damage::None);
}

// One way to spoil a day. The change is applied to a record that passes as it stands, so a refusal
// can come only from the field the case touches.
struct DayCase {
  const char* name;
  std::function<void(DiarioRecord&)> change;
};

// GoogleTest finds this through the type's namespace and prints the name; otherwise a failure
// would show the raw bytes of the struct.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class ImplausibleDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(ImplausibleDay, IsRefused) {
  DiarioRecord day = afterSales();
  GetParam().change(day);
  EXPECT_EQ(DataFileCheck::OfDayTotals(day.ToBytes()), Damage::Implausible);
}

// Raw amounts count ten-thousandths, so the cashier case is 10,000,000,000,000.0001, one unit
// above ten trillion, and the day total is a huge negative one: size is refused in both
// directions. Department units may be negative, as in afterSales, but these counters may not.
INSTANTIATE_TEST_SUITE_P(
    Fields, ImplausibleDay,
    ::testing::Values(
        DayCase{"receipt number past the last", [](DiarioRecord& d) { d.NumeroComprobante = 100000000; }},
        DayCase{"negative receipt number", [](DiarioRecord& d) { d.NumeroComprobante = -1; }},
        DayCase{"negative counter", [](DiarioRecord& d) { d.Facturas = -1; }},
        DayCase{"day total beyond any day",
                [](DiarioRecord& d) { d.GranTotal = Vb::Currency::fromRaw(-6712239832706649000); }},
        DayCase{"cashier total beyond any day",
                [](DiarioRecord& d) { d.CajeroImporte[3] = Vb::Currency::fromRaw(100'000'000'000'000'001); }},
        DayCase{"quantity that is no number", [](DiarioRecord& d) { d.DptoCant[1] = std::nan(""); }},
        DayCase{"negative customers", [](DiarioRecord& d) { d.HoraClientes[0] = -1; }}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores here, and the names must differ:
      // "negative counter" becomes negative_counter. The cast is needed because std::isalnum is
      // undefined for a negative char.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Two records in a row are Implausible rather than Cut, as no bytes are missing. The random files
// have the right length of 1908 bytes, so only their values can give them away.
TEST(DayTotalsCheck, EmptyCutLongAndRandomFilesAreDamaged) {
  const QByteArray day = afterSales().ToBytes();
  EXPECT_EQ(DataFileCheck::OfDayTotals({}), Damage::Empty);
  EXPECT_EQ(DataFileCheck::OfDayTotals(day.left(1000)), Damage::Cut);
  EXPECT_EQ(DataFileCheck::OfDayTotals(day + day), Damage::Implausible);
  for (quint32 seed = 1; seed <= 200; ++seed)
    EXPECT_EQ(DataFileCheck::OfDayTotals(TestEnvironment::RandomBytes(1908, seed)), Damage::Implausible) << seed;
}

// ---- Dpt.dbe

QByteArray newDepartments() {
  // The program's own routine writes the file, so the tests start from what a till puts on disk
  // and not from a copy built by hand.
  MODULE1::CreateDptFileIfMissing(TestEnvironment::dataPath() + "Dpt.dbe");
  return TestEnvironment::readDataFile("Dpt.dbe");
}

class DepartmentsCheck : public VendalTest {};

TEST_F(DepartmentsCheck, EveryFileATillWritesPasses) {
  const QByteArray fresh = newDepartments();
  // That is 30 records of 52 bytes. The offsets used below count on it, so another size ends the
  // test here.
  ASSERT_EQ(fresh.size(), 1560);
  QByteArray edited = fresh;
  DepartmentRecord d;
  d.Preset = -2.5f;  // the editor saves negative amounts as typed
  d.Descripcion = QString::fromUtf8("Almacén") + QChar(160);
  d.Negativo = true;
  d.Halo = 1000;
  d.Iva = 9;
  // Replaces the fifth record in place. ToBytes must give exactly 52 bytes, or the records after
  // it would shift.
  edited.replace(52 * 4, 52, d.ToBytes());
  QByteArray neverSet(52 * 30, '\0');  // names never set are NULs
  // The last file has a 31st record: a whole record past the thirtieth is no damage.
  for (const QByteArray& file : {fresh, edited, neverSet, fresh + QByteArray(52, '\0')})
    EXPECT_EQ(DataFileCheck::OfDepartments(file), Damage::None);
}

TEST_F(DepartmentsCheck, EmptyCutAndImplausibleFilesAreDamaged) {
  const QByteArray fresh = newDepartments();
  EXPECT_EQ(DataFileCheck::OfDepartments({}), Damage::Empty);
  // All 30 records are required: 29 whole ones are Cut, just like 800 bytes, which end 20 bytes
  // into the sixteenth.
  EXPECT_EQ(DataFileCheck::OfDepartments(fresh.left(52 * 29)), Damage::Cut);
  EXPECT_EQ(DataFileCheck::OfDepartments(fresh.left(800)), Damage::Cut);
  // An offset is the field's place in its record plus 52 for each record before it: 30 + 52 * 7 =
  // 394 lies in the eighth. Numbers are little-endian, so 0a00 is 10, one above the class 9 that
  // passes, and 0000c07f is the float 7fc00000, a NaN.
  for (const auto& [offset, bytes] : {std::pair{30 + 52 * 7, QByteArray::fromHex("0a00")},  // VAT class 10
                                      std::pair{24 + 52 * 2, QByteArray::fromHex("0100")},  // a flag that is 1
                                      std::pair{6, QByteArray("\x07")},                     // a bell in a name
                                      std::pair{26, QByteArray::fromHex("0000c07f")}}) {    // a limit of NaN
    QByteArray file = fresh;
    file.replace(offset, bytes.size(), bytes);
    EXPECT_EQ(DataFileCheck::OfDepartments(file), Damage::Implausible) << offset;
  }
  for (quint32 seed = 1; seed <= 200; ++seed)
    EXPECT_EQ(DataFileCheck::OfDepartments(TestEnvironment::RandomBytes(1560, seed)), Damage::Implausible) << seed;
}

// ---- Plu.dbe

QByteArray articleFile(const PluRecord& header, int articles, int length = PluRecord::kLength) {
  // Every record, the header included, is cut to the given length, which is how the shorter
  // records of version 3.3 are made from current ones.
  QByteArray bytes = header.ToBytes().left(length);
  for (int i = 0; i < articles; ++i) bytes += ArticleFixture::Article(100 + i).ToBytes().left(length);
  return bytes;
}

// Hands over the file's size and at most its first 289 bytes, so the verdict rests on the header
// and the length, never on the articles themselves.
Damage checkArticles(const QByteArray& file) { return DataFileCheck::OfArticleFile(file.size(), file.left(289)); }

// In the header record Margen carries the file version and Stock the next free record number. The
// header is record 1 and articles begin at 2, so ten articles fill 2 to 11 and leave 12 free.
PluRecord headerOf(float version, float nextFree) {
  PluRecord header = PluHeader::NewArticleFile();
  header.Margen = version;
  header.Stock = nextFree;
  header.FechaPrecio = 45356.5;
  header.FechaStock = 45356.25;
  return header;
}

TEST(ArticleFileCheck, EveryFileATillWritesPasses) {
  EXPECT_EQ(checkArticles(PluHeader::NewArticleFile().ToBytes()), Damage::None) << "a new installation's";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.4f, 12), 10)), Damage::None) << "after appends";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.4f, 12), 11)), Damage::None)
      << "a crash between an article and its header";
  // The 65536 bytes taken hold 226 whole articles and 222 bytes of another. The header vouches for
  // 11 records only, so what follows them may end anywhere.
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.4f, 12), 10) + articleFile(headerOf(3.4f, 12), 300).mid(289, 65536)),
            Damage::None)
      << "an operation's articles past the count, the last one cut part way";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.4f, 12), 10) + QByteArray(4096, '\xff')), Damage::None)
      << "a page of anything past the count";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.3f, 5), 3, PluRecord::kLength33)), Damage::None)
      << "a version 3.3 file before its upgrade";
  // Next free 5 would call for four records and the file has two, yet it passes: a newer version
  // is not held to this count, while the same kind of shortage at version 3.3 is Cut.
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.5f, 5), 1)), Damage::None) << "a newer program's file";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.4f, 32767), 32765)), Damage::None) << "the largest file";
}

TEST(ArticleFileCheck, EmptyCutAndImplausibleFilesAreDamaged) {
  const QByteArray sound = articleFile(headerOf(3.4f, 12), 10);
  EXPECT_EQ(checkArticles({}), Damage::Empty);
  EXPECT_EQ(checkArticles(sound.left(sound.size() - 100)), Damage::Cut) << "a partial last record";
  // The header calls for 11 records and 8 are left, so a length that is an exact multiple of 289
  // is not enough.
  EXPECT_EQ(checkArticles(sound.left(289 * 8)), Damage::Cut) << "records missing at the end";
  EXPECT_EQ(checkArticles(sound.left(100)), Damage::Cut) << "a partial header";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.3f, 5), 2, PluRecord::kLength33)), Damage::Cut);
  EXPECT_EQ(checkArticles(articleFile(headerOf(0, 12), 10)), Damage::Implausible) << "version 0";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.4f, 1), 0)), Damage::Implausible) << "next free 1";
  EXPECT_EQ(checkArticles(articleFile(headerOf(3.4f, 2.5f), 1)), Damage::Implausible) << "next free 2.5";
  // Next free 2 fits a file with no articles, so the stamp is the only thing wrong with it.
  PluRecord badDate = headerOf(3.4f, 2);
  badDate.FechaStock = 1e300;
  EXPECT_EQ(checkArticles(articleFile(badDate, 0)), Damage::Implausible) << "index stamp out of any date";
  for (quint32 seed = 1; seed <= 200; ++seed) {
    // Only None is ruled out, because random bytes may be told as Cut or as Implausible, depending
    // on what their header happens to say.
    EXPECT_NE(checkArticles(TestEnvironment::RandomBytes(289 * 20, seed)), Damage::None) << seed;
    EXPECT_NE(checkArticles(TestEnvironment::RandomBytes(5000, seed)), Damage::None) << seed;
  }
}

// The words are predicates without a subject, ready to follow the name of a file, so their wording
// and accents are compared exactly.
TEST(DataFileCheckWords, EachDamageIsToldInWords) {
  EXPECT_EQ(DataFileCheck::Described(Damage::Empty), QString::fromUtf8("está vacío"));
  EXPECT_EQ(DataFileCheck::Described(Damage::Cut), QString::fromUtf8("está cortado"));
  EXPECT_EQ(DataFileCheck::Described(Damage::Implausible), QString::fromUtf8("tiene valores que Vendal nunca escribe"));
}

}  // namespace
