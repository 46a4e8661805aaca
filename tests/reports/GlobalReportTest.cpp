// The network reports: the global X of the day so far and the global Z of a date's
// closes, each station read through its share; and the time limit of a share's read.
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "daily/HistoryDatabases.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmX1Net.h"
#include "reports/FrmZ1Net.h"
#include "reports/GlobalReport.h"
#include "reports/StationShare.h"
#include "support/NetPeer.h"
#include "support/SaleClose.h"
#include "WindowFit.h"

namespace {

using Vb::Currency;

Currency money(double amount) { return Currency::fromDouble(amount); }

// Starts below the heading row unless told otherwise, so the result has 24 cells for a department
// grid and 15 for a totals grid.
QStringList column(const FlexGrid* grid, int col, int firstRow = 1) {
  QStringList cells;
  for (int r = firstRow; r < grid->Rows(); ++r) cells << grid->TextMatrix(r, col);
  return cells;
}

QStringList headings(const FlexGrid* grid) {
  QStringList cells;
  // Column 0 holds the row captions and is skipped, so index 0 of the result is grid column 1, the
  // first station.
  for (int c = 1; c < grid->Cols(); ++c) cells << grid->TextMatrix(0, c);
  return cells;
}

QStringList repeated(const QString& text, int count) { return QStringList(count, text); }

// A day of a station: `amount` in department 3 (two units) and in the gross total.
DiarioRecord dayOf(double amount) {
  DiarioRecord d;
  d.DptoImporte[3] = money(amount);
  d.DptoUnid[3] = 2;
  d.DptoImporte[25] = money(-1);  // a discount department, never shown
  d.GranTotal = money(amount);
  // The VAT is taken as 21% of the whole amount, so 121 gives 25.41. Working it out from a total
  // that includes it would give 21.00, which lets a test tell the stored VAT from a recomputed
  // one.
  d.IvaGeneral = money(amount * 0.21);
  d.Retenciones = money(amount * 0.01);
  d.Comprobantes = 4;
  return d;
}

// Gives the network tests a loaded main window, department 3 named and this station called CAJA1.
// Tests lay out the stations with slaves, dayAt and closeAt first and open the report afterwards,
// since a report reads the stations when it opens.
class NetworkReport : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    load();
    M1.Dptos[3].Descripcion = QStringLiteral("LACTEOS");
    set("MiNombre", "CAJA1");
  }

  void TearDown() override {
    for (QWidget* form : WindowRegistry::Forms())
      if (form != &main) delete form;
    // The limit outlives a test, so one that shortens it would otherwise make later reads give up
    // early.
    StationShare::SetTimeLimit(5000);
    SaleCloseTest::TearDown();
  }

  static void slaves(const QStringList& names) {
    // All ten settings are written on each call. A position past the end of the list gives an
    // empty name, so shorter lists clear the rest, and an empty entry in the middle makes a gap.
    for (int k = 1; k <= 10; ++k) set(QStringLiteral("SlaveName%1").arg(k), names.value(k - 1));
  }

  // This station (MiNombre) keeps its files in its own data folder, which a till alone
  // shares with nobody; another station in its share.
  static bool isThisStation(const QString& station) { return station == MODULE1::GetSett("MiNombre", ""); }

  static void dayAt(const QString& station, const DiarioRecord& day) {
    // The station's name is compared with the current MiNombre setting, so a test that changes the
    // setting must do so before it writes any day or close.
    const QString folder =
        isThisStation(station) ? TestEnvironment::localDataDir() : TestEnvironment::localShareDir(station);
    TestEnvironment::writeFile(folder + "/Diario.dbe", day.ToBytes());
  }

  // A close as the station's own daily close writes it into its folder.
  static void closeAt(const QString& station, const QDateTime& moment, double amount) {
    // The history writers take no folder, so the data path is pointed at the station's share while
    // they run and put back afterwards. Without that, later reads of this station would go to the
    // other one's folder.
    const QString own = M1.DataPath;
    if (!isThisStation(station)) {
      TestEnvironment::localShareDir(station);
      M1.DataPath = "\\\\" + station + "\\Vendal\\";
    }
    HistoryDatabases::AddRegistro(dayOf(amount), moment);
    // The same moment goes to both databases: the close totals feed the lower grid and the
    // department rows the upper one.
    HistoryDatabases::AddDepartamentos(dayOf(amount), moment);
    M1.DataPath = own;
  }
};

// ---- Global X ---------------------------------------------------------------------------

class GlobalX : public NetworkReport {
 protected:
  FrmX1Net& open() {
    main.mnuInfoGlobal[0]->trigger();
    auto* window = qobject_cast<FrmX1Net*>(WindowRegistry::Find("FrmX1Net"));
    // EXPECT is used because ASSERT returns without a value and so works only in void functions.
    EXPECT_TRUE(window);
    return *window;
  }
};

TEST_F(GlobalX, WithNoSlavesTheTotalsAreThisStation) {
  dayAt("CAJA1", dayOf(121));
  FrmX1Net& x = open();
  EXPECT_EQ(x.windowTitle(), "Vendal - Informe X Global de Puntos de Venta");
  EXPECT_TRUE(x.isVisible());
  // The department grid gives a station two columns, amount and units, while the totals grid gives
  // it one.
  EXPECT_EQ(headings(x.Grd1).mid(0, 4), QStringList({"CAJA1", "Q", "TOTAL", "QT"}));
  EXPECT_EQ(headings(x.Grd2).mid(0, 2), QStringList({"CAJA1", "TOTAL"}));
  // The total follows the last station's pair of columns, at 2 x stations + 1: 3 for one station,
  // 7 for three and 23 for eleven.
  EXPECT_EQ(x.TotalCol, 3);
  EXPECT_EQ(x.Grd1->TextMatrix(3, 0), "3. LACTEOS");
  EXPECT_EQ(x.Grd1->TextMatrix(3, 1), "121.00");
  EXPECT_EQ(x.Grd1->TextMatrix(3, 3), "121.00");
  EXPECT_EQ(x.Grd1->TextMatrix(3, 4), "2");
  EXPECT_EQ(x.Grd1->TextMatrix(1, 3), "0.00");
  for (int r = 1; r <= 15; ++r)
    EXPECT_EQ(Vb::Val(x.Grd2->TextMatrix(r, 2)), Vb::Val(x.Grd2->TextMatrix(r, 1))) << r;
  // Columns past the total keep the mark of a station that was not read.
  for (int c = 3; c <= 11; ++c) EXPECT_EQ(column(x.Grd2, c), repeated("- nc", 15)) << c;
  EXPECT_EQ(x.Grd2->TextMatrix(5, 0), "Débito Fiscal");
  // 25.41 of VAT + 1.21 of surcharges = 26.62; the two parts stand in the rows below.
  EXPECT_EQ(x.Grd2->TextMatrix(5, 1), "26.62") << "the day's VAT and the surcharges it was charged";
  EXPECT_EQ(x.Grd2->TextMatrix(6, 0), "Iva General");
  EXPECT_EQ(x.Grd2->TextMatrix(6, 1), "25.41") << "the day's VAT as charged, never its total at the general rate";
  EXPECT_EQ(x.Grd2->TextMatrix(7, 1), "1.21");
  EXPECT_EQ(x.Grd2->TextMatrix(8, 1), "4");
  EXPECT_FALSE(x.SSP->isVisible());
}

// Long station and department names and large amounts at the window's design size.
TEST_F(GlobalX, EveryCaptionAndValueShowsWhole) {
  M1.Dptos[1].Descripcion = QStringLiteral("ALMACEN Y BEBIDAS");
  set("MiNombre", "MOSTRADOR-01");
  // Puts three looks into one picture: stations with data, a gap in the names, and MOSTRADOR-04,
  // which has no day file.
  slaves({"MOSTRADOR-02", "", "MOSTRADOR-04"});
  for (const QString station : {"MOSTRADOR-01", "MOSTRADOR-02"}) {
    DiarioRecord day = dayOf(1234567.89);
    day.DptoImporte[1] = money(987654.32);
    day.DptoUnid[1] = 32000;
    day.Comprobantes = 32000;
    dayAt(station, day);
  }
  FrmX1Net& x = open();
  SaveScreenshot(&x, "FrmX1Net");
  EXPECT_EQ(LookFaults(&x), QStringList());
}

TEST_F(GlobalX, AnUnreachableStationIsMarkedAndTheNextOneRead) {
  // CAJA2 is named but gets no day file, which makes it the unreachable one.
  slaves({"CAJA2", "CAJA3"});
  dayAt("CAJA1", dayOf(10));
  dayAt("CAJA3", dayOf(2.5));
  FrmX1Net& x = open();
  EXPECT_EQ(column(x.Grd1, 3), repeated("- nc", 24));
  // The units of an unread station show 0 while its amounts show the mark.
  EXPECT_EQ(column(x.Grd1, 4), repeated("0", 24));
  EXPECT_EQ(column(x.Grd2, 2), repeated("- nc", 15));
  EXPECT_EQ(x.Grd1->TextMatrix(3, 5), "2.50");
  EXPECT_EQ(x.Grd1->TextMatrix(0, 7), "TOTAL");
  // 10 + 2.50 = 12.50, with the unread station adding nothing. The units are 2 + 2 = 4 and the
  // receipts 4 + 4 = 8.
  EXPECT_EQ(x.Grd1->TextMatrix(3, 7), "12.50");
  EXPECT_EQ(x.Grd1->TextMatrix(3, 8), "4");
  EXPECT_EQ(x.Grd2->TextMatrix(0, 4), "TOTAL");
  EXPECT_EQ(x.Grd2->TextMatrix(1, 4), "12.5");
  EXPECT_EQ(x.Grd2->TextMatrix(8, 4), "8");
}

TEST_F(GlobalX, AGapInTheSlaveNamesLeavesNoStationOut) {
  slaves({"", "CAJA3"});
  dayAt("CAJA1", dayOf(10));
  dayAt("CAJA3", dayOf(5));
  FrmX1Net& x = open();
  // The unnamed slave keeps its pair of columns with blank headings, so CAJA3 stays in columns 5
  // and 6 and the total in 7.
  EXPECT_EQ(headings(x.Grd1).mid(0, 8), QStringList({"CAJA1", "Q", "", "", "CAJA3", "Q", "TOTAL", "QT"}));
  EXPECT_EQ(headings(x.Grd2).mid(0, 4), QStringList({"CAJA1", "", "CAJA3", "TOTAL"}));
  EXPECT_EQ(column(x.Grd2, 2), repeated("- nc", 15));
  EXPECT_EQ(x.Grd1->TextMatrix(3, 7), "15.00");
  EXPECT_EQ(x.Grd2->TextMatrix(1, 4), "15");
}

TEST_F(GlobalX, WithTenSlavesTheTotalsStandWithoutHeadings) {
  QStringList names;
  for (int k = 2; k <= 11; ++k) names << QStringLiteral("CAJA%1").arg(k);
  slaves(names);
  dayAt("CAJA1", dayOf(1));
  // The last of the ten slaves has the second day, so a loop that stopped one station short would
  // give 1.00 and not 3.00.
  dayAt("CAJA11", dayOf(2));
  FrmX1Net& x = open();
  EXPECT_EQ(x.TotalCol, 23);
  EXPECT_FALSE(headings(x.Grd1).contains("TOTAL"));
  EXPECT_FALSE(headings(x.Grd2).contains("TOTAL"));
  // Eleven stations put the totals in columns 23 and 24 here and in column 12 of the lower grid;
  // the sums are filled in even though no heading names them.
  EXPECT_EQ(x.Grd1->TextMatrix(3, 23), "3.00");
  EXPECT_EQ(x.Grd1->TextMatrix(3, 24), "4");
  EXPECT_EQ(x.Grd2->TextMatrix(1, 12), "3");
}

TEST_F(GlobalX, WithoutItsOwnNameThisStationIsLeftOut) {
  set("MiNombre", "");
  slaves({"CAJA2"});
  dayAt("CAJA2", dayOf(7));
  FrmX1Net& x = open();
  EXPECT_EQ(column(x.Grd2, 1), repeated("- nc", 15));
  // The department cell stays blank, while the lower grid shows the mark for the same station.
  EXPECT_EQ(x.Grd1->TextMatrix(3, 1), "");
  // Column 1 keeps its place without a name, so CAJA2 uses columns 3 and 4 and the total stands in
  // 5.
  EXPECT_EQ(x.Grd1->TextMatrix(3, 5), "7.00");
}

TEST_F(GlobalX, AFileWithoutAWholeRecordIsNotRead) {
  // A hundred zero bytes are too short for a record. If they were accepted, the station would show
  // zeros in place of the mark.
  TestEnvironment::writeFile(TestEnvironment::localDataDir() + "/Diario.dbe", QByteArray(100, '\0'));
  EXPECT_EQ(column(open().Grd2, 1), repeated("- nc", 15));
}

// A share that never answers: opening a named pipe waits until someone writes to it.
TEST_F(GlobalX, AShareThatDoesNotAnswerIsGivenUpAfterTheTimeLimit) {
  slaves({"CAJA2"});
  dayAt("CAJA1", dayOf(1));
  const QByteArray pipe = (TestEnvironment::localShareDir("CAJA2") + "/Diario.dbe").toLocal8Bit();
  // Without the pipe, the file would merely be absent and the time limit would not be put to the
  // test, so the test ends here if it cannot be made.
  ASSERT_EQ(mkfifo(pipe.constData(), 0600), 0);
  StationShare::SetTimeLimit(200);
  FrmX1Net& x = open();
  EXPECT_EQ(column(x.Grd2, 2), repeated("- nc", 15));
  EXPECT_EQ(x.Grd1->TextMatrix(3, 5), "1.00") << "the totals stand after the last station";
  // The read that was given up is still waiting to open the pipe. Opening the writing end wakes it
  // and closing it gives end of file. With O_NONBLOCK the open fails at once if nobody is reading,
  // so the test itself cannot hang.
  const int writer = ::open(pipe.constData(), O_WRONLY | O_NONBLOCK);  // lets the waiting read end
  if (writer >= 0) ::close(writer);
}

TEST_F(GlobalX, ChoosingTheItemAgainNeitherReloadsNorRefreshes) {
  dayAt("CAJA1", dayOf(1));
  FrmX1Net& x = open();
  // Changes the file under the open window: had the second choice of the item read again, the cell
  // would show 2.00.
  dayAt("CAJA1", dayOf(2));
  main.mnuInfoGlobal[0]->trigger();
  EXPECT_EQ(WindowRegistry::Find("FrmX1Net"), &x);
  EXPECT_EQ(x.Grd1->TextMatrix(3, 1), "1.00");
  int16_t esc = 27;
  x.Form_KeyDown(esc, 0);
  EXPECT_FALSE(WindowRegistry::Find("FrmX1Net"));
  EXPECT_EQ(open().Grd1->TextMatrix(3, 1), "2.00") << "a new window reads the stations again";
}

// ---- Global Z ---------------------------------------------------------------------------

class GlobalZ : public NetworkReport {
 protected:
  FrmZ1Net& open() {
    main.mnuInfoGlobal[1]->trigger();
    auto* window = qobject_cast<FrmZ1Net*>(WindowRegistry::Find("FrmZ1Net"));
    EXPECT_TRUE(window);
    return *window;
  }
  // Has to agree with the date the clock is fixed at for these tests: the window opens on this
  // day, and closes count as today's or earlier ones by it.
  const QDate today{2024, 3, 4};
};

TEST_F(GlobalZ, ADateWithoutClosesShowsNoCloseAndZeroTotals) {
  closeAt("CAJA1", QDateTime(today.addDays(-1), QTime(22, 0)), 5);
  FrmZ1Net& z = open();
  EXPECT_EQ(z.windowTitle(), "Vendal - Informe Global de Puntos de Venta");
  EXPECT_EQ(headings(z.Grd1).mid(0, 3), QStringList({"CAJA1", "TOTAL", "G.TOTAL"}));
  EXPECT_EQ(headings(z.Grd2).mid(0, 3), QStringList({"CAJA1", "TOTAL", "G.TOTAL"}));
  EXPECT_EQ(z.Label2->text(), "Lu 04-Mar-2024");
  // This mark means that the station was read but has no close on the date, unlike the one for a
  // station that could not be read.
  EXPECT_EQ(column(z.Grd1, 1), repeated("- fz", 24));
  EXPECT_EQ(column(z.Grd2, 1), repeated("- fz", 15));
  EXPECT_EQ(column(z.Grd1, 2), repeated("0.00", 24));
  EXPECT_EQ(z.Grd2->TextMatrix(1, 2), "0.00");
  EXPECT_EQ(z.Grd2->TextMatrix(8, 2), "0");
  // The close is dated the day before, so it is missing from the day's total but counted in the
  // grand total.
  EXPECT_EQ(z.Grd1->TextMatrix(3, 3), "5.00") << "yesterday's close is in the grand total";
  EXPECT_EQ(z.Label1->text(), "Gran Total desde el Sa 01-Ene-2005");
}

TEST_F(GlobalZ, AddsTheClosesOfTheChosenDate) {
  const QDate day(2024, 2, 20);
  slaves({"CAJA2"});
  closeAt("CAJA1", QDateTime(day, QTime(21, 0)), 10);
  closeAt("CAJA1", QDateTime(day, QTime(23, 0)), 2.5);  // a repeated close
  closeAt("CAJA2", QDateTime(day, QTime(20, 0)), 4);
  FrmZ1Net& z = open();
  z.MonthView1_DateClick(day);
  EXPECT_EQ(z.Label2->text(), "Ma 20-Feb-2024");
  // Both closes of the day are added: 10 + 2.50 = 12.50. With CAJA2's 4.00 the total is 16.50, and
  // the receipts are 4 + 4 = 8 for CAJA1 and 12 for both.
  EXPECT_EQ(z.Grd1->TextMatrix(3, 1), "12.50");
  EXPECT_EQ(z.Grd1->TextMatrix(3, 2), "4.00");
  EXPECT_EQ(z.Grd1->TextMatrix(3, 3), "16.50");
  EXPECT_EQ(z.Grd1->TextMatrix(1, 3), "0.00");
  EXPECT_EQ(z.Grd2->TextMatrix(1, 1), "12.50");
  EXPECT_EQ(z.Grd2->TextMatrix(8, 1), "8");
  EXPECT_EQ(z.Grd2->TextMatrix(8, 3), "12");
  EXPECT_EQ(z.Grd2->TextMatrix(1, 3), "16.50");
  EXPECT_EQ(z.Grd2->TextMatrix(1, 4), "") << "no grand total of the close totals";
}

TEST_F(GlobalZ, EveryCaptionAndValueShowsWhole) {
  M1.Dptos[1].Descripcion = QStringLiteral("ALMACEN Y BEBIDAS");
  set("MiNombre", "MOSTRADOR-01");
  slaves({"MOSTRADOR-02", "MOSTRADOR-03"});
  for (const QString station : {"MOSTRADOR-01", "MOSTRADOR-02"}) {
    closeAt(station, QDateTime(today, QTime(1, 0)), 1234567.89);
    // The older close makes the grand total the widest amount: 2 x 9876543.21 = 19753086.42,
    // against 2469135.78 for the day.
    closeAt(station, QDateTime(today.addDays(-300), QTime(21, 0)), 9876543.21);
  }
  FrmZ1Net& z = open();
  SaveScreenshot(&z, "FrmZ1Net");
  EXPECT_EQ(LookFaults(&z), QStringList());
}

TEST_F(GlobalZ, ACloseAtTheDatesMidnightIsNotOneOfItsCloses) {
  const QDate day(2024, 2, 20);
  closeAt("CAJA1", day.startOfDay(), 10);
  FrmZ1Net& z = open();
  z.MonthView1_DateClick(day);
  // The close totals are looked up by moment, and one at exactly 00:00 falls outside the day. The
  // department rows are found by the date's text, so the two grids differ for this close.
  EXPECT_EQ(column(z.Grd2, 1), repeated("- fz", 15));
  EXPECT_EQ(z.Grd1->TextMatrix(3, 1), "10.00") << "its department row carries the date's text";
}

TEST_F(GlobalZ, AStationWithoutItsCloseTotalsShowsItsDepartments) {
  const QDate day(2024, 2, 20);
  slaves({"CAJA2", "CAJA3"});
  closeAt("CAJA2", QDateTime(day, QTime(21, 0)), 3);
  closeAt("CAJA3", QDateTime(day, QTime(21, 0)), 1);
  // Removes just the close totals; the department history stays, so one station can fail in the
  // lower grid and still be read in the upper one.
  QFile::remove(TestEnvironment::localShareDir("CAJA2") + "/Registro Histórico.mdb");
  FrmZ1Net& z = open();
  z.MonthView1_DateClick(day);
  EXPECT_EQ(column(z.Grd1, 1), repeated("- nc", 24)) << "this station's share holds nothing";
  EXPECT_EQ(z.Grd1->TextMatrix(3, 2), "3.00");
  EXPECT_EQ(column(z.Grd2, 2), repeated("- nc", 15));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localShareDir("CAJA2") + "/Registro Histórico.mdb"))
      << "another station's database is only read, never created";
  // Column 3 is CAJA3 and column 4 the total. CAJA2 adds its 3.00 to the department total, 3 + 1 =
  // 4.00, but nothing to the close totals, which stay at 1.00.
  EXPECT_EQ(z.Grd2->TextMatrix(1, 3), "1.00");
  EXPECT_EQ(z.Grd1->TextMatrix(3, 4), "4.00");
  EXPECT_EQ(z.Grd2->TextMatrix(1, 4), "1.00");
}

TEST_F(GlobalZ, AGapInTheSlaveNamesLeavesNoStationOut) {
  slaves({"", "CAJA3", "CAJA4"});
  const QDate day(2024, 2, 20);
  closeAt("CAJA1", QDateTime(day, QTime(21, 0)), 1);
  closeAt("CAJA3", QDateTime(day, QTime(21, 0)), 2);
  closeAt("CAJA4", QDateTime(day, QTime(21, 0)), 4);
  FrmZ1Net& z = open();
  EXPECT_EQ(headings(z.Grd1).mid(0, 6), QStringList({"CAJA1", "", "CAJA3", "CAJA4", "TOTAL", "G.TOTAL"}));
  z.MonthView1_DateClick(day);
  EXPECT_EQ(z.Grd1->TextMatrix(3, 2), "");
  // One column a station, the gap included, puts the total in column 5: 1 + 2 + 4 = 7.00.
  EXPECT_EQ(z.Grd1->TextMatrix(3, 5), "7.00");
  EXPECT_EQ(z.Grd1->TextMatrix(3, 6), "7.00") << "every station in the grand total";
}

TEST_F(GlobalZ, WithTenSlavesThereIsNoGrandTotal) {
  QStringList names;
  for (int k = 2; k <= 11; ++k) names << QStringLiteral("CAJA%1").arg(k);
  slaves(names);
  // Closed on the day the window opens on, so its figures show without picking a date.
  closeAt("CAJA11", QDateTime(today, QTime(8, 0)), 6);
  FrmZ1Net& z = open();
  // Eleven stations fill columns 1 to 11, and the day's total follows in 12 without a heading.
  EXPECT_EQ(z.TotalCol, 12);
  EXPECT_FALSE(headings(z.Grd1).contains("TOTAL"));
  EXPECT_EQ(z.Grd1->TextMatrix(3, 11), "6.00");
  EXPECT_EQ(z.Grd1->TextMatrix(3, 12), "6.00");
}

TEST_F(GlobalZ, AfterAResetTheGrandTotalIsZeroUntilTheNextDay) {
  slaves({"CAJA2", "CAJA3"});
  closeAt("CAJA1", QDateTime(QDate(2024, 1, 10), QTime(21, 0)), 10);
  closeAt("CAJA3", QDateTime(QDate(2024, 2, 10), QTime(21, 0)), 5);
  closeAt("CAJA1", QDateTime(today, QTime(8, 0)), 1);  // today's: not yet in the grand total
  FrmZ1Net& z = open();
  EXPECT_EQ(z.Grd1->TextMatrix(0, 5), "G.TOTAL");
  // 10 + 5 = 15.00; today's close of 1 would have made it 16.00.
  EXPECT_EQ(z.Grd1->TextMatrix(3, 5), "15.00") << "the unreachable CAJA2 adds nothing";
  z.Command1_Click();
  // The reset stores the present moment, date and time, as the new start.
  EXPECT_EQ(MODULE1::GetSett("GTotalDptosFrom", ""), "04/03/2024 10:20:30");
  EXPECT_EQ(z.Label1->text(), "Gran Total desde el Lu 04-Mar-2024");
  // The range now starts today, and today's closes are not counted yet, so nothing is left to add,
  // not even the 1.00 closed at 8:00.
  EXPECT_EQ(column(z.Grd1, 5), repeated("0.00", 24));
}

TEST_F(GlobalZ, TheButtonTellsTheSlavesToClose) {
  NetCapture net;
  ASSERT_TRUE(net.Attach(main));
  M1.StationName = QStringLiteral("CAJA1");
  FrmZ1Net& z = open();
  // Empties the capture, so that the count below covers nothing but what the button sends.
  net.Take();
  z.Command2_Click();
  const auto records = net.Take();
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].bytes, NetPeer::Record("ExecZ1", "CAJA1"));
  // Spells the record out apart from the helper: the command filled to 8 characters, the name to
  // 30 and a closing bar, 39 bytes in all.
  EXPECT_EQ(records[0].bytes, "ExecZ1  CAJA1" + QByteArray(25, ' ') + "|");
}

TEST_F(GlobalZ, ChoosingTheItemAgainDoesNothing) {
  FrmZ1Net& z = open();
  // A text the window would not write itself: a reload would replace it with the date.
  z.Label2->setText("seen");
  main.mnuInfoGlobal[1]->trigger();
  EXPECT_EQ(WindowRegistry::Find("FrmZ1Net"), &z);
  EXPECT_EQ(z.Label2->text(), "seen");
}

// ---- The start of the grand total ----------------------------------------------------------

TEST_F(NetworkReport, TheGrandTotalStartReadsTheStoredTexts) {
  // The start when nothing is stored; a text that is no date, as in the last case, falls back to
  // it as well.
  EXPECT_EQ(GlobalReport::GrandTotalStart(), QDate(2005, 1, 1));
  set("GTotalDptosFrom", "15/02/2024 09:30:00");
  // The day comes first and the time is dropped.
  EXPECT_EQ(GlobalReport::GrandTotalStart(), QDate(2024, 2, 15));
  set("GTotalDptosFrom", "03/Jun/2023");
  EXPECT_EQ(GlobalReport::GrandTotalStart(), QDate(2023, 6, 3));
  set("GTotalDptosFrom", "nada");
  EXPECT_EQ(GlobalReport::GrandTotalStart(), QDate(2005, 1, 1));
}

// ---- The time limit of a share's read ------------------------------------------------------

// A till alone, with no share of its own anywhere: its global X reads its own day from
// its data folder, so its sale is there.
class SingleTill : public SaleCloseTest {
 protected:
  void TearDown() override {
    for (QWidget* form : WindowRegistry::Forms())
      if (form != &main) delete form;
    SaleCloseTest::TearDown();
  }
};

TEST_F(SingleTill, ItsGlobalXAfterASaleShowsItsOwnTotals) {
  set("MiNombre", "CAJA1");
  loadFiscal();
  // The typed digits carry two decimals, so 3500 is a sale of 35.00.
  sellOnDepartment("3500");
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1) << "the sale closed";
  // Checked before the report opens: with no day file in the share, the figures below can come
  // only from the data folder.
  ASSERT_FALSE(QFileInfo::exists(TestEnvironment::localShareDir("CAJA1") + "/Diario.dbe"));

  main.mnuInfoGlobal[0]->trigger();
  auto* x = qobject_cast<FrmX1Net*>(WindowRegistry::Find("FrmX1Net"));
  ASSERT_TRUE(x);
  EXPECT_EQ(x->Grd2->TextMatrix(0, 1), "CAJA1");
  EXPECT_EQ(x->Grd2->TextMatrix(1, 1), "35.00") << "Gran Total";
  EXPECT_EQ(x->Grd2->TextMatrix(8, 1), "1") << "Comprobantes";
  EXPECT_EQ(x->Grd1->TextMatrix(3, 1), "35.00") << "department 3 (key F3)";
  EXPECT_EQ(Vb::Val(x->Grd2->TextMatrix(1, 2)), 35) << "the total column";
}

TEST(StationShareRead, GivesTheValueOrNothing) {
  EXPECT_EQ(StationShare::Read<int>([] { return 7; }), 7);
  // An error inside the read becomes an empty result and does not reach the caller, which is how a
  // report can mark one station and go on to the next.
  EXPECT_EQ(StationShare::Read<int>([]() -> int { throw VbError(53); }), std::nullopt);
  EXPECT_EQ(StationShare::Path("CAJA2", "Diario.dbe"), "\\\\CAJA2\\Vendal\\Diario.dbe");
}

TEST(StationShareRead, AReadThatTakesTooLongIsGivenUp) {
  StationShare::SetTimeLimit(100);
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // The future is captured by value because the read may still be running after Read has returned;
  // a reference to a local could outlive what it refers to.
  EXPECT_EQ(StationShare::Read<int>([released] {
              released.wait();
              return 1;
            }),
            std::nullopt);
  // Released only after the result was checked, since an earlier release would let the read finish
  // with 1. It also lets the abandoned read end.
  release.set_value();
  // No fixture restores the limit here, so the test does it itself.
  StationShare::SetTimeLimit(5000);
}

}  // namespace
