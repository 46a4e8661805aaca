// The daily close Z1: its refusals, the fiscal Z or the Z1 page, the final report, the
// history rows and lists, the day's totals it leaves, and the word it sends the stations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QCoreApplication>
#include <QEvent>

#include "core/Database.h"
#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/FiscalState.h"
#include "network/NetDispatcher.h"
#include "platform/Modal.h"
#include "platform/RecordingPrinter.h"
#include "platform/WindowRegistry.h"
#include "support/NetPeer.h"
#include "support/SaleClose.h"

namespace {

// Currency counts in ten-thousandths, so money(27.6) reaches the history as 276000. The totals
// checked below as whole numbers are in that unit.
Vb::Currency money(double amount) { return Vb::Currency::fromDouble(amount); }

// Fixture for a close that runs to its end in this process. It answers the report window and
// records what the report was given; the helpers below fill a day, say what must be left of it,
// and read back the histories and lists.
class DailyClose : public SaleCloseTest {
 protected:
  // The handler copies M1.DiarioRec while the report is up, which is how a test can tell that the
  // report comes before the day is zeroed. A test that sets its own FrmX1 handler replaces this
  // one, and reportTitles and reportSaw then stay empty.
  void SetUp() override {
    SaleCloseTest::SetUp();
    Modal::SetHandler("FrmX1", [this](QWidget& form) {
      reportTitles << form.windowTitle();
      reportSaw = M1.DiarioRec;
    });
  }

  // Sales on departments 3 and 25 and a department-0 line, kept on the day's record.
  void daySales() {
    // The figures agree with each other so that the history can be checked: 20 + 7.6 make the 27.6
    // of GranTotal, and 3 + 1 receipts make the 4 of Comprobantes. Change one and the expected
    // rows and pages change with it.
    DiarioRecord& d = M1.DiarioRec;
    d.NumeroComprobante = 1234;
    d.Reservado1 = 77;
    d.Migrado = 1;
    d.DptoImporte[0] = money(9);
    d.DptoUnid[0] = 1;
    d.DptoCant[0] = 1;
    d.DptoImporte[3] = money(30);
    d.DptoUnid[3] = 3;
    d.DptoCant[3] = 2.5;
    d.DptoImporte[25] = money(-2.5);
    d.DptoUnid[25] = 1;
    d.GranTotal = money(27.6);
    d.TotalReceipts = money(20);
    d.TotalReceiptsFactura = money(7.6);
    d.IvaGeneral = money(4.79);
    d.Retenciones = money(0.25);
    d.Comprobantes = 4;
    d.Receipts = 3;
    d.ReceiptsFactura = 1;
    d.HoraImporte[10] = money(27.6);
    d.HoraClientes[10] = 4;
    d.CajeroImporte[0] = money(27.6);
    d.Efectivo = money(27.6);
    d.CuentaCorrienteVenta = money(3);
    d.CuentaCorrienteRecibido = money(1);
    d.RetiroEfectivo = money(2);
    // Saved here so that a test taking diarioBytes() after daySales() has these sales in its
    // picture of the day before the close.
    DayTotalsFile::Save();
    Personal2Record employee;
    employee.Items = 4;
    employee.Importe = 12.5f;
    // The first, a middle and the last of the ten records the fiscal test reads back, so a loop
    // that stops short at either end is noticed.
    for (int record : {1, 4, 10}) OpenFiles::Get(DayTotalsFile::kPersonal2File).Put(record, employee.ToBytes());
    set("AcDiarioHideChar", "12.5");
    set("AcDiarioHideEnvases", "1234567.8");
    // Values other than those the close leaves ("0", "0:00", "No"), since a setting already at its
    // final value would prove nothing.
    for (const char* bill : {"Bill0", "Bill1", "Bill2", "Bill3"}) set(bill, "5");
    set("BillDate", "12:00");
    set("z1dirty", "Si");
  }

  // What the close must leave in Diario.dbe: the receipt number, the reserved bytes,
  // department entry 0 and the migration mark, every other byte 0.
  static QByteArray zeroedDay(const QByteArray& before) {
    // Starts from all zeros and copies back the kept ranges, so a total the close forgets to clear
    // shows as a difference even if no test names its field.
    QByteArray expected(DiarioRecord::kLength, '\0');
    const auto keep = [&](int offset, int size) { expected.replace(offset, size, before.mid(offset, size)); };
    keep(0, 12);     // receipt number and reserved
    // Each offset is where an array begins, so only its entry 0 is kept. With 27 entries (0 to 26)
    // the arrays follow one another: 12 + 27 * 8 = 228 and 228 + 27 * 4 = 336.
    keep(12, 8);     // DptoImporte(0)
    keep(228, 4);    // DptoUnid(0)
    keep(336, 8);    // DptoCant(0)
    keep(1904, 4);   // Migrado
    return expected;
  }

  // Takes a whole path, where rows() is given a file name, because the histories are looked up
  // where HistoryDatabases places them.
  static QList<QSqlRecord> historyRows(const QString& path, const QString& sql) {
    Database db(path, {}, false);
    return db.Select(sql);
  }

  // Every entry ends in CR LF, so the split leaves an empty piece after the last one; skipping
  // empty parts makes the size the number of entries.
  static QStringList listLines(const QString& file) {
    const QByteArray bytes = TestEnvironment::readDataFile(file);
    return QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts);
  }

  // The full path as the sounds list holds it, for comparing which of M1.SoundFiles was played.
  QString sound(int n) const { return M1.DataPath + M1.SoundFiles[n]; }
  void closeTwice(int answer, int expectedRows);

  // One title for each report shown, so its size also counts the reports.
  QStringList reportTitles;
  DiarioRecord reportSaw;
};

TEST_F(DailyClose, ADisabledCloseOnlySaysSo) {
  load();
  set("Z1_Disabled", "Si");
  daySales();
  const QByteArray before = diarioBytes();
  prompts().expectMsgBox("No se puede ejecutar el resúmen Z1, debido a que está deshabilitado desde el Panel de "
                         "Opciones.");
  main.Z1();
  EXPECT_EQ(prompts().shown().last().style, vbExclamation);
  // "none" is the default handed to GetSett; getting it back means the refused close wrote no date
  // at all.
  EXPECT_EQ(MODULE1::GetSett("LastZ1Exec", "none"), "none");
  EXPECT_EQ(diarioBytes(), before);
  EXPECT_TRUE(reportTitles.isEmpty());
}

// A close, then a second one the same day answered with `answer`; the history rows and
// list lines that are then there.
void DailyClose::closeTwice(int answer, int expectedRows) {
  // The first close meets no question; the date it leaves in LastZ1Exec is what makes the second
  // one ask. With vbNo the counts stay at the first close's 1, with vbYes they reach 2.
  load();
  main.Z1();
  ASSERT_EQ(MODULE1::GetSett("LastZ1Exec", ""), "04/03/2024");
  // Cleared so that the first sound in the list belongs to the second close.
  sounds.clear();
  prompts().expectMsgBox("Ya se ha ejecutado este informe hoy.\n\rPresione SI para repetir esta operación y NO "
                         "para cancelar (Recomendado).",
                         answer);
  main.Z1();
  // The second button, No, is the default, so a careless Enter does not repeat the close.
  EXPECT_EQ(prompts().shown().last().style, vbExclamation | vbYesNo | vbDefaultButton2);
  EXPECT_EQ(sounds.value(0), sound(1));
  EXPECT_EQ(historyRows(HistoryDatabases::RegistroPath(), "SELECT * FROM Main").size(), expectedRows);
  EXPECT_EQ(historyRows(HistoryDatabases::DepartamentosPath(), "SELECT * FROM Main").size(), expectedRows);
  EXPECT_EQ(listLines("Vtas. en Comisión.dbe"),
            QStringList(expectedRows, QString::fromLatin1("Lu 04-Mar-2024          0.00")))
      << "a day without sales is listed with 0";
  EXPECT_EQ(reportTitles.size(), expectedRows);
}

TEST_F(DailyClose, NoToASecondCloseTheSameDayChangesNothing) { closeTwice(vbNo, 1); }

TEST_F(DailyClose, YesToASecondCloseTheSameDayAddsItsRowsAndLines) { closeTwice(vbYes, 2); }

TEST_F(DailyClose, TheFiscalCloseMakesTheZAndStartsANewDay) {
  loadFiscal();
  daySales();
  // Both copies are taken before Z1(), which zeroes the file and the record in memory alike.
  const QByteArray before = diarioBytes();
  const DiarioRecord day = M1.DiarioRec;
  main.Z1();

  EXPECT_TRUE(tape().contains("INFORME DIARIO DE CIERRE Z")) << tape().toStdString();
  EXPECT_EQ(MODULE1::GetSett("ZCounter", ""), "1");
  EXPECT_TRUE(M1.LastZCounters.startsWith("Cantidad de Tickets cancelados: ")) << M1.LastZCounters.toStdString();
  EXPECT_EQ(reportTitles, QStringList({"Informe Final Diario Z1 - Lunes: 04/03/2024"}));
  EXPECT_EQ(reportSaw.GranTotal, day.GranTotal) << "the report shows the day before it is zeroed";
  EXPECT_TRUE(auditTape().contains(QString(13, ' ') + "- INFORME Z1 -")) << "the final report's lines";

  EXPECT_EQ(diarioBytes(), zeroedDay(before));
  // Memory is checked as well as the file: old totals left in M1.DiarioRec would go back to disk
  // with the next save.
  EXPECT_EQ(M1.DiarioRec.ToBytes(), zeroedDay(before));
  RecordFile personal(M1.DataPath + "Personal2.dbe", Personal2Record::kLength);
  for (int record = 1; record <= 10; ++record) EXPECT_EQ(personal.Get(record), QByteArray(10, '\0')) << record;

  // The close leaves one row in the register: number 0, the day's total, and "Inf:Z1" in the
  // cashier's column, which tells it from a receipt.
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Numero, Importe, Cajero, Cliente, Condicion FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toInt(), 0);
  EXPECT_DOUBLE_EQ(register_[0].value(1).toDouble(), 27.6);
  EXPECT_EQ(register_[0].value(2).toString(), "Inf:Z1");
  EXPECT_EQ(register_[0].value(3).toString(), "0");
  EXPECT_EQ(register_[0].value(4).toString(), "");

  for (const char* bill : {"Bill0", "Bill1", "Bill2", "Bill3"}) EXPECT_EQ(MODULE1::GetSett(bill, ""), "0") << bill;
  EXPECT_EQ(MODULE1::GetSett("BillDate", ""), "0:00");
  EXPECT_EQ(MODULE1::GetSett("z1dirty", ""), "No");
  EXPECT_EQ(MODULE1::GetSett("LastZ1Exec", ""), "04/03/2024");
  EXPECT_EQ(MODULE1::GetSett("AcDiarioHideChar", ""), "0");
  EXPECT_EQ(MODULE1::GetSett("AcDiarioHideEnvases", ""), "0");
}

TEST_F(DailyClose, TheHistoryKeepsTheDayAndTheListsItsSideAmounts) {
  loadFiscal();
  daySales();
  main.Z1();

  const auto registro = historyRows(HistoryDatabases::RegistroPath(), "SELECT * FROM Main");
  ASSERT_EQ(registro.size(), 1);
  QList<qlonglong> values;
  // Column 0 is the date as text and is checked apart, so values[0] here is column 1.
  for (int c = 1; c < registro[0].count(); ++c) values << registro[0].value(c).toLongLong();
  // In ten-thousandths: 200000 + 76000 = 276000 for the day, and 47900 + 2500 = 50400, the general
  // IVA of 4.79 and the 0.25 of Retenciones. The last two are the current account's 3 and 1.
  EXPECT_EQ(values, QList<qlonglong>({0, 276000, 200000, 76000, 0, 50400, 47900, 2500, 4, 3, 1, 0, 0, 0, 30000,
                                      10000}));
  EXPECT_EQ(registro[0].value(0).toString(), "2024-03-04T10:20:30");
  EXPECT_EQ(registro[0].fieldName(6), "DébitoFiscal");

  const auto departments = historyRows(HistoryDatabases::DepartamentosPath(), "SELECT * FROM Main");
  ASSERT_EQ(departments.size(), 1);
  const QSqlRecord& row = departments[0];
  // Fecha, FechaStr and D1 to D30. There is no column for department 0, so the 9 that daySales()
  // puts there appears nowhere in the row.
  EXPECT_EQ(row.count(), 32);
  EXPECT_EQ(row.value("Fecha").toString(), "2024-03-04T10:20:30");
  EXPECT_EQ(row.value("FechaStr").toString(), "04/03/2024");
  // The day's record ends at department 26: up to there an unsold department is 0, while D27 to
  // D30 stay NULL. The discount on 25 keeps its minus sign.
  for (int n = 1; n <= 30; ++n) {
    const QVariant value = row.value(QString("D%1").arg(n));
    if (n == 3)
      EXPECT_EQ(value.toLongLong(), 300000);
    else if (n == 25)
      EXPECT_EQ(value.toLongLong(), -25000);
    else if (n <= 26)
      EXPECT_EQ(value.toLongLong(), 0) << n;
    else
      EXPECT_TRUE(value.isNull()) << n;
  }

  // The amounts come from AcDiarioHideChar (12.5) and AcDiarioHideEnvases (1234567.8),
  // right-aligned in 14 characters after the date: nine spaces before 12.50, four before
  // 1234567.80.
  EXPECT_EQ(TestEnvironment::readDataFile("Vtas. en Comisión.dbe"), "Lu 04-Mar-2024         12.50\r\n");
  EXPECT_EQ(TestEnvironment::readDataFile("Señas por Envases.dbe"), "Lu 04-Mar-2024    1234567.80\r\n");
}

TEST_F(DailyClose, TheStandardPrinterPrintsTheZ1Page) {
  set("PrinterId", "0");
  set("HeaderCaption0", "ALMACEN LUZ");
  load();
  daySales();
  M1.DiarioRec.DptoImporte[3] = money(1234567.5);  // wider than its column
  // Four digits where the page pads to three, so the rest of the line moves right by one; like the
  // amount, it is printed whole and not cut.
  M1.DiarioRec.DptoUnid[3] = 1000;
  // The rounding and discount line is the total less the subtotal: 1234566 - 1234567.5 = -1.50. It
  // is not department 25's -2.50, and neither that department nor department 0 enters the
  // subtotal.
  M1.DiarioRec.GranTotal = money(1234566);
  RecordingPrinter paper;
  main.Z1();
  // Empty lines print no text.
  const QStringList expected = {"                      - Z1 -",
                                "        Q 1000 Departamento  3  1234567.50",
                                QString("           GSbtl.:          ") + "1234567.50",
                                QString("           redond.& desc.   ") + "    -1.50",
                                QString("           Total Tickets:   ") + "        4",
                                QString("           GRAN TOTAL:      ") + "1234566.00",
                                "        04/03/2024         Tkt.#  00001234",
                                "        ********************************"};
  const QStringList printed = paper.textStrings();
  ASSERT_GE(printed.size(), expected.size() + 1) << printed.join('\n').toStdString();
  EXPECT_EQ(printed.mid(0, expected.size()), expected);
  EXPECT_TRUE(printed.mid(expected.size()).contains("ALMACEN LUZ")) << "the shop's header follows";
  EXPECT_EQ(paper.endedDocuments, 1);
  // No fiscal Z was made, so there are no counters to keep.
  EXPECT_EQ(M1.LastZCounters, "");
}

TEST_F(DailyClose, TheZ1PageListsOnlyTheSoldDepartmentsBelowTheDiscounts) {
  set("PrinterId", "0");
  load();
  // Set in memory only, with no save: the page is made from M1.DiarioRec.
  M1.DiarioRec.DptoImporte[3] = money(30);
  M1.DiarioRec.DptoUnid[3] = 3;
  M1.DiarioRec.DptoImporte[25] = money(-2.5);
  M1.DiarioRec.GranTotal = money(27.5);
  M1.DiarioRec.Comprobantes = 2;
  RecordingPrinter paper;
  main.Z1();
  // Skips the title. The subtotal directly after department 3 shows that 25 gets no line of its
  // own; its amount appears only as 27.50 - 30.00 = -2.50.
  EXPECT_EQ(paper.textStrings().mid(1, 3), QStringList({"        Q 3   Departamento  3      30.00",
                                                        QString("           GSbtl.:          ") + "    30.00",
                                                        QString("           redond.& desc.   ") + "    -2.50"}));
}

TEST_F(DailyClose, AStationOnASharedPrinterWritesItsHistoryAtTheMaster) {
  load();
  daySales();
  FS.PrinterKind = {1, 1};
  M1.StationMode = 2;
  M1.MasterPath = QStringLiteral("\\\\MASTER\\Vendal\\");
  // Filled beforehand, so that finding it empty shows the close cleared it and did not just leave
  // it alone.
  M1.LastZCounters = QStringLiteral("left from before");
  const QDir master(TestEnvironment::localShareDir("MASTER"));
  main.Z1();
  EXPECT_EQ(M1.LastZCounters, "");
  EXPECT_FALSE(tape().contains("CIERRE Z"));
  EXPECT_TRUE(master.exists("Registro Histórico.mdb"));
  EXPECT_TRUE(master.exists("Venta por Departamentos.mdb"));
  // The histories are at the master and not in both places, while the two text lists are still
  // written in the station's own folder.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Registro Histórico.mdb")));
  EXPECT_EQ(listLines("Vtas. en Comisión.dbe").size(), 1) << "the lists stay local";
}

TEST_F(DailyClose, ARegisterThatCannotBeOpenedIsToldAndTheCloseGoesOn) {
  load();
  daySales();
  // SQLite cannot open a folder as a database, so the open itself fails, whatever rights the test
  // runs with.
  QDir().mkpath(TestEnvironment::localDataFile("Registro Histórico.mdb"));  // a folder in its place
  const QByteArray before = diarioBytes();
  prompts().expectMsgBox(" sub z1");
  main.Z1();
  EXPECT_EQ(historyRows(HistoryDatabases::DepartamentosPath(), "SELECT * FROM Main").size(), 1);
  // The failure is told, yet the departments' row is written and the day is zeroed, unlike the
  // next test, where the departments' history is the one that fails.
  EXPECT_EQ(diarioBytes(), zeroedDay(before));
}

TEST_F(DailyClose, AHistoryThatCannotBeWrittenKeepsTheDay) {
  load();
  daySales();
  QDir().mkpath(TestEnvironment::localDataFile("Venta por Departamentos.mdb"));
  const QByteArray before = diarioBytes();
  prompts().expectMsgBox(" sub z1");
  main.Z1();
  EXPECT_EQ(diarioBytes(), before) << "the day is not zeroed before it is in the history";
  // Still "Si", as daySales() left it: the day counts as not closed.
  EXPECT_EQ(MODULE1::GetSett("z1dirty", ""), "Si");
}

TEST_F(DailyClose, AnUnattendedCloseRunsThroughItsSelfClosingReport) {
  load();
  main.Image4->hide();  // no home deliveries today
  daySales();
  // The report becomes the active window, as the platform tells it once it is shown.
  Modal::SetHandler("FrmX1", [](QWidget& form) {
    // Sent by hand, since the handler stands in for showing the window. The handler does not close
    // the form, so its absence from WindowRegistry afterwards is the report's own doing.
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activated);
  });
  // Set just before the call, this is how the test asks for the unattended close.
  M1.DialogResult = -1;
  sounds.clear();
  main.Z1();
  EXPECT_EQ(sounds, QStringList({sound(14)}));
  EXPECT_FALSE(WindowRegistry::Find("FrmX1")) << "the report closed itself";
  EXPECT_EQ(M1.DiarioRec.GranTotal, Vb::Currency{});
  // Read back from the file: the receipt number outlives the zeroing, so numbering runs on the
  // next day.
  EXPECT_EQ(diario().NumeroComprobante, 1234);
}

// A station under the master's remote control closes its day on the master's word.
TEST_F(DailyClose, TheMastersWordRunsTheUnattendedClose) {
  load();
  main.Image4->hide();
  daySales();
  Modal::SetHandler("FrmX1", [](QWidget& form) {
    QEvent activated(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&form, &activated);
  });
  M1.StationMode = 2;
  M1.AllowRemoteControl = QStringLiteral("No");
  NetDispatcher::Dispatch(main, 0, {QStringLiteral("ExecZ1"), QStringLiteral("Master"), {}});
  // The same word is sent twice, and only AllowRemoteControl differs. This first half shows that
  // the zeroed total at the end comes from the permission.
  EXPECT_NE(M1.DiarioRec.GranTotal, Vb::Currency{}) << "a station that refuses remote control keeps its day";

  M1.AllowRemoteControl = QStringLiteral("Si");
  sounds.clear();
  NetDispatcher::Dispatch(main, 0, {QStringLiteral("ExecZ1"), QStringLiteral("Master"), {}});
  // Sound 14 is the one the unattended close plays above; sound 4 comes before it when the
  // master's word starts the close.
  EXPECT_EQ(sounds, QStringList({sound(4), sound(14)}));
  EXPECT_FALSE(WindowRegistry::Find("FrmX1")) << "the report closed itself";
  EXPECT_EQ(M1.DiarioRec.GranTotal, Vb::Currency{});
}

TEST_F(DailyClose, AMasterTellsItsStationsToCloseToo) {
  load();
  NetCapture net;
  ASSERT_TRUE(net.Attach(main));
  // The record sent to the stations carries this name as its sender.
  M1.StationName = QStringLiteral("Caja 1");
  main.Z1();
  // Take() also empties the capture, so the later call sees only what the second close sends.
  const auto records = net.Take();
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].bytes, NetPeer::Record("ExecZ1", "Caja 1"));
  EXPECT_EQ(records[0].param, "");

  M1.StationMode = 2;
  // The day is already closed, so the question comes again. It must be answered Yes: after a No
  // there would be no close, and the empty capture would prove nothing.
  prompts().expectMsgBox("Ya se ha ejecutado este informe hoy.", vbYes);
  main.Z1();
  EXPECT_TRUE(net.Take().isEmpty()) << "a slave's close sends nothing";
}

}  // namespace
