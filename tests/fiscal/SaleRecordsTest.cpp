// The audit tape, the document register and the account-movement log as their readers
// find them.
#include <gtest/gtest.h>

#include <QFile>
#include <iomanip>
#include <ostream>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "fiscal/SaleRecords.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

// Writes through FrmMain or SaleRecords and reads the files back with plain SQL. The clock stands
// at Monday 4 March 2024, 14:07:33, and the sales point is 3; both show up in the expected rows
// and log lines.
class SaleRecordStores : public VendalTest {
 protected:
  void SetUp() override {
    TestEnvironment::localDataDir();
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(14, 7, 33)));
    M1.SalesPointNo = 3;
  }
  // Opens the database anew for each query, so the rows come from the file and not from anything
  // the window holds.
  static QList<QSqlRecord> select(const QString& path, const QString& sql) {
    Database db(path, {}, false);
    return db.Select(sql);
  }
  FrmMain window;
};

TEST_F(SaleRecordStores, AnAuditTapeLineKeepsItsFirst45Characters) {
  window.PrintToCinta(QString(60, 'x'));
  // An empty line is a row of its own, stored as an empty text with the next Indice, so blank
  // lines keep their place on the tape.
  window.PrintToCinta(QString());
  const auto lines = select(M1.DataPath + "Cinta Testigo.mdb", "SELECT Linea, Indice, Fecha FROM Main ORDER BY Indice");
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].value(0).toString(), QString(45, 'x'));
  EXPECT_EQ(lines[1].value(0).toString(), "");
  EXPECT_LT(lines[0].value(1).toInt(), lines[1].value(1).toInt());
  EXPECT_EQ(lines[0].value(2).toString(), "2024-03-04T14:07:33");
}

// Lines built for a receipt wider than the tape, as the tape keeps them: the figure at the
// end stays whole; the blanks, then the text before it, give way.
TEST_F(SaleRecordStores, AWideLineKeepsItsFigureWholeOnTheTape) {
  struct Case {
    QString printed;
    QString kept;
  };
  // Trailing blanks go first: the centred report title loses its 121 and then gives up leading
  // ones, 120 down to 31, to reach 45. Inner gaps shrink next and share the loss: A, B and C with
  // two gaps of 30 make 63 characters, so each gap loses 9. Text is cut last, just before the
  // final figure: 40 X and 12 characters of figure make 52, so 7 X go. A line that fits is left as
  // it is, and one without blanks is cut at 45.
  const QList<Case> cases = {
      {"TOTAL:" + QString(245, ' ') + "3.20", "TOTAL:" + QString(35, ' ') + "3.20"},
      {"COLA 2L" + QString(37, ' ') + "3.20", "COLA 2L" + QString(34, ' ') + "3.20"},
      {"A" + QString(30, ' ') + "B" + QString(30, ' ') + "C", "A" + QString(21, ' ') + "B" + QString(21, ' ') + "C"},
      {QString(120, ' ') + "- INFORME Z1 -" + QString(121, ' '), QString(31, ' ') + "- INFORME Z1 -"},
      {QString(40, 'X') + " 12345678.90", QString(33, 'X') + " 12345678.90"},
      {"UNA DESCRIPCION MUY LARGA DE UN ARTICULO RARO 3.20", "UNA DESCRIPCION MUY LARGA DE UN ARTICULO 3.20"},
      {"FECHA : 04-03-24      HORA : 10:20:30", "FECHA : 04-03-24      HORA : 10:20:30"},
      {"TOTAL:" + QString(35, ' ') + "3.20   ", "TOTAL:" + QString(35, ' ') + "3.20"},
      {QString(255, '_'), QString(45, '_')},
      {QString(), QString()},
  };
  // Each case is checked twice, on the result of TapeLine and on the row that PrintToCinta stores,
  // so the two cannot drift apart.
  for (const Case& c : cases) {
    window.PrintToCinta(c.printed);
    EXPECT_EQ(SaleRecords::TapeLine(c.printed), c.kept) << c.printed.toStdString();
  }
  const auto lines = select(M1.DataPath + "Cinta Testigo.mdb", "SELECT Linea FROM Main ORDER BY Indice");
  ASSERT_EQ(lines.size(), cases.size());
  for (qsizetype k = 0; k < cases.size(); ++k) EXPECT_EQ(lines[k].value(0).toString(), cases[k].kept);
}

// An amount as handed to Write_FactReg and the Importe expected in the ListaDocs row.
struct RegisterCase {
  double amount;
  double stored;
};

// Nine significant digits show 1234567.89 whole; the stream's default of six would round it in the
// test's name.
void PrintTo(const RegisterCase& c, std::ostream* os) { *os << std::setprecision(9) << c.amount; }

class RegisterAmounts : public SaleRecordStores, public ::testing::WithParamInterface<RegisterCase> {};

TEST_P(RegisterAmounts, AreCutDownToWholeCents) {
  window.Write_FactReg(Clock::Now(), 12, GetParam().amount, "Cajero Libre", 0, "CF");
  const auto rows = select(M1.DataPath + "Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_DOUBLE_EQ(rows[0].value(0).toDouble(), GetParam().stored);
}

// Down means towards minus infinity, so -1.005 becomes -1.01 and not -1.00. The exact cents guard
// against a bare floor: 0.29 * 100 is 28.999999999999996 in a double and would be stored as 0.28.
INSTANTIATE_TEST_SUITE_P(Amounts, RegisterAmounts,
                         ::testing::Values(RegisterCase{12.349, 12.34}, RegisterCase{-1.005, -1.01},
                                           RegisterCase{0.29, 0.29}, RegisterCase{18.3, 18.3},
                                           RegisterCase{1234567.89, 1234567.89}));

TEST_F(SaleRecordStores, ARegisterRowKeepsSixCharactersOfCashierAndCustomer) {
  // The row takes the date it is given, not the clock's. The cashier's name is cut to six
  // characters, the customer's number is stored as text, and customer 0 becomes the text 0 rather
  // than an empty field.
  window.Write_FactReg(QDateTime(QDate(2024, 3, 4), QTime(9, 1, 2)), 99999999, 5, "Administrador", 1234, "NI");
  window.Write_FactReg(Clock::Now(), 3, 5, "Ana", 0, " I");
  const auto rows = select(M1.DataPath + "Cinta Testigo.mdb",
                           "SELECT Fecha, Numero, Cajero, Cliente, Condicion FROM ListaDocs ORDER BY rowid");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value(0).toString(), "2024-03-04T09:01:02");
  EXPECT_EQ(rows[0].value(1).toInt(), 99999999);
  EXPECT_EQ(rows[0].value(2).toString(), "Admini");
  EXPECT_EQ(rows[0].value(3).toString(), "1234");
  EXPECT_EQ(rows[0].value(4).toString(), "NI");
  EXPECT_EQ(rows[1].value(3).toString(), "0");
  EXPECT_EQ(rows[1].value(4).toString(), " I");
}

TEST_F(SaleRecordStores, AStationPrintingOnAnotherStationsPrinterWritesTheMastersStores) {
  M1.StationMode = 2;
  M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
  // This local folder stands for the share named in MasterPath, so the test can look for the files
  // a station writes there.
  TestEnvironment::localShareDir("MASTERPC");
  FS.PrinterKind = {1, 2};
  window.PrintToCinta("linea");
  EXPECT_TRUE(QFile::exists(TestEnvironment::localShareDir("MASTERPC") + "/Cinta Testigo.mdb"));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Cinta Testigo.mdb")));
  EXPECT_EQ(SaleRecords::DiarioMdbPath(), "\\\\MASTERPC\\Vendal\\Diario.mdb");
  // Back on a printer of its own, the station keeps the tape in its own folder, yet the day's
  // sales still belong to the master. The tape follows the printer, while Diario.mdb follows the
  // station mode.
  FS.PrinterKind = {1, -1};
  EXPECT_EQ(SaleRecords::CintaTestigoPath(), "c:\\vendal\\Cinta Testigo.mdb");
  EXPECT_EQ(SaleRecords::DiarioMdbPath(), "\\\\MASTERPC\\Vendal\\Diario.mdb");
  // FS is shared by the whole program, so the route is put back at the end of the test.
  FS.PrinterKind = {1, 0};
}

// A master prints on a print server like any station; its stores are still its own,
// whatever folder the setting of the master's program names.
TEST_F(SaleRecordStores, AMasterOnAPrintServerKeepsItsStoresInItsOwnFolder) {
  M1.StationMode = 1;
  M1.MasterPath = "\\\\SERVIDOR\\Vendal\\";
  FS.PrinterKind = {1, 1};
  window.PrintToCinta("linea");
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Cinta Testigo.mdb")));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localShareDir("SERVIDOR") + "/Cinta Testigo.mdb"));
  EXPECT_EQ(SaleRecords::DiarioMdbPath(), "c:\\vendal\\Diario.mdb");
  EXPECT_EQ(SaleRecords::ComprobantesPath(), "c:\\vendal\\Comprobantes.mdb");
  FS.PrinterKind = {1, 0};
}

TEST_F(SaleRecordStores, TheRegisterClassFollowsTheVatCondition) {
  // The index is the VAT condition. Conditions 4 and 5 share CF, 6 has no class, and the class of
  // condition 0 keeps its leading blank to fill two characters.
  const QStringList classes = {" I", "NI", "NR", "EX", "CF", "CF", ""};
  for (int16_t condition = 0; condition <= 6; ++condition)
    EXPECT_EQ(SaleRecords::RegisterVatClass(condition), classes[condition]);
}

TEST_F(SaleRecordStores, AnAccountMovementIsAppendedToTodaysLog) {
  MODULE1::SaveSett("LastCajeroDeud", "a");
  window.Write_Bkspc_2("Pago Cta.Cte. por $ 50.00 Cli:7");
  window.Write_Bkspc_2("Venta en C.C. por $ 10.00 Cli:7");
  QFile log(TestEnvironment::localDataFile("Copias de Seguridad/Movimientos en Cta.Cte/2024-03-04.txt"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // The file is named after the clock's date, the second movement is added behind the first, and
  // each line ends in CR LF.
  EXPECT_EQ(log.readAll(), QByteArray("Lu 04-Mar-24 14:07 PV3-a  Pago Cta.Cte. por $ 50.00 Cli:7\r\n"
                                      "Lu 04-Mar-24 14:07 PV3-a  Venta en C.C. por $ 10.00 Cli:7\r\n"));
}

TEST_F(SaleRecordStores, ASlaveWritesTheMastersLogAndKeepsACopy) {
  M1.StationMode = 2;
  M1.MasterPath = "\\\\MASTERPC\\Vendal\\";
  const QString master = TestEnvironment::localShareDir("MASTERPC");
  window.Write_Bkspc_2("Pago Cta.Cte. por $ 5.00 Cli:1");
  QFile masters(master + "/Copias de Seguridad/Movimientos en Cta.Cte/2024-03-04.txt");
  QFile own(TestEnvironment::localDataFile("Copias de Seguridad/Movimientos en Cta.Cte/2024-03-04.txt"));
  ASSERT_TRUE(masters.open(QIODevice::ReadOnly));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  const QByteArray text = masters.readAll();
  EXPECT_TRUE(text.endsWith("PV3-?? Pago Cta.Cte. por $ 5.00 Cli:1\r\n"));
  // Both files must hold the same bytes, so the copy is the very line the master got and not one
  // put together again.
  EXPECT_EQ(own.readAll(), text);
}

TEST_F(SaleRecordStores, TheDaysSalesCollectEveryDocumentOfTheDayExactly) {
  const QString path = M1.DataPath + "Diario.mdb";
  // Ten calls for one date must end in one row, with Ventas summed and Q counting the documents;
  // another date opens a new row. The sum is compared exactly because Currency adds in fixed
  // point, where adding 0.1 ten times as a double gives 0.9999999999999999.
  for (int i = 0; i < 10; ++i) SaleRecords::AddToDaySales(path, Vb::Currency::fromDouble(0.1), QDate(2024, 3, 4));
  SaleRecords::AddToDaySales(path, Vb::Currency::fromDouble(2.5), QDate(2024, 3, 5));
  const auto rows = select(path, "SELECT Fecha, Ventas, Q FROM Main ORDER BY Id");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value(0).toString(), "2024-03-04");
  EXPECT_EQ(rows[0].value(1).toDouble(), 1.0) << "ten times 0.1, not 0.9999999";
  EXPECT_EQ(rows[0].value(2).toInt(), 10);
  EXPECT_EQ(rows[1].value(0).toString(), "2024-03-05");
  EXPECT_EQ(rows[1].value(2).toInt(), 1);
}

}  // namespace
