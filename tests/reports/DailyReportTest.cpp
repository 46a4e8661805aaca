// The day's report X1 and the final report Z1: what its grids show of the day's totals,
// the final report's lines on the audit tape, its buttons and its self-close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "platform/SystemTime.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmX1.h"
#include "sale/CajerosRecord.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"

namespace {

using Rows = QList<QStringList>;
const QString kFinal = QStringLiteral("Informe Final Diario Z1 - ");

Vb::Currency money(double amount) { return Vb::Currency::fromDouble(amount); }

// The real message boxes while it lives, as the cashier sees them.
struct RealBoxes {
  RealBoxes() { Prompt::SetHandler(nullptr); }
  // Gives the prompts back to the test handler; otherwise a later test would wait at a real box
  // that nobody answers.
  ~RealBoxes() { Prompt::SetHandler(&TestEnvironment::prompts()); }
};

// Answers every message box with Enter once it has the keyboard, as the cashier does, and
// keeps the texts in order; from the `enough`th box on, `stop` ends whatever keeps them
// coming.
class EnterAtEachBox : public QObject {
 public:
  EnterAtEachBox(int enough, std::function<void()> stop) : enough_(enough), stop_(std::move(stop)) {
    // A filter on the application sees the events of every widget, so it catches boxes that are
    // created deep inside the report's own code.
    qApp->installEventFilter(this);
  }
  QStringList texts;

 protected:
  // Acts on the first activation of each message box and returns false in every case, so the box
  // still receives its event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    // A box can be activated more than once; without the list of answered ones it would be counted
    // again and get a second Enter.
    if (event->type() != QEvent::WindowActivate || !box || answered_.contains(box)) return false;
    answered_ << box;
    texts << box->text();
    // Runs before the key is sent, so the cause of the repeated boxes is already gone when this
    // one closes.
    if (texts.size() >= enough_) stop_();
    // The key waits for the next turn of the event loop, when the activation has been delivered.
    // By then the box may have been destroyed, which the QPointer reveals.
    QTimer::singleShot(0, this, [box = QPointer<QMessageBox>(box)] {
      if (box) PressKey(Qt::Key_Return);
    });
    return false;
  }

 private:
  int enough_;
  std::function<void()> stop_;
  // The pointers turn null when their boxes die, so a new box that happens to get the same address
  // is not taken for an answered one.
  QList<QPointer<QMessageBox>> answered_;
};

// Builds the report from the global day record, the settings and the data files. A test fills
// these first and then calls open(), because the grids and the tape lines are produced while the
// window is being constructed. Afterwards it reads the grids, the audit tape, the recorded sounds
// or the prompts.
class DailyReport : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    load();
    main.Image4->hide();  // no home deliveries today
    // Starts from an empty record, so that the figures in the grids come from the test itself.
    M1.DiarioRec = DiarioRecord{};
  }

  void TearDown() override {
    // The report may have closed and destroyed itself; the QPointer is then null and the delete
    // does nothing.
    delete report.data();
    SaleCloseTest::TearDown();
  }

  // A day of sales in departments 3, 5 and 25, two hours, two cashiers and a scale employee.
  void busyDay() {
    // The hours listed, 40 and 101, add up to the 141.00 of the grand total, and so do the two
    // cashiers, 41 and 100, and the payments, 101 in cash and 40 by cheque. A change to one of
    // these figures has to be carried into the others and into the expected grids.
    DiarioRecord& d = M1.DiarioRec;
    M1.Dptos[3].Descripcion = QStringLiteral("LACTEOS");
    M1.Dptos[5].Descripcion = QStringLiteral("CARNES");
    M1.Dptos[25].Descripcion = QStringLiteral("DESCUENTOS");
    d.DptoImporte[0] = money(99);  // never shown
    d.DptoImporte[3] = money(30);
    d.DptoUnid[3] = 3;
    d.DptoImporte[5] = money(120.5);
    d.DptoUnid[5] = 2;
    d.DptoImporte[25] = money(-10);
    d.DptoUnid[25] = 1;
    d.HoraImporte[9] = money(40);
    d.HoraClientes[9] = 2;
    d.HoraImporte[12] = money(-5);  // a negative hour is not listed
    d.HoraImporte[17] = money(101);
    d.HoraClientes[17] = 1;
    d.CajeroImporte[0] = money(41);
    d.CajeroImporte[1] = money(100);
    d.GranTotal = money(141);
    d.TotalReceipts = money(141);
    // With the 0.50 of the next line this makes the 24.97 expected as Débito Fiscal.
    d.IvaGeneral = money(24.47);
    d.Retenciones = money(0.5);
    d.Comprobantes = 3;
    d.Receipts = 3;
    d.Efectivo = money(101);
    d.Cheque = money(40);
    // These five movements lead from the day's sales to the cash balance: 141 - 20 + 5 - 30 + 50 -
    // 7 = 139.00.
    d.CuentaCorrienteVenta = money(20);
    d.CuentaCorrienteRecibido = money(5);
    d.PagoProveedores = money(30);
    d.IngresoEfectivo = money(50);
    d.RetiroEfectivo = money(7);
    set("AcDiarioHideChar", "12.5");
    set("Bill0", "3");
    // Starts from a blank record, so cashier 0 keeps an empty name and no commission, while ANA
    // earns 2.5 % of 100.00, that is 2.50.
    CajerosRecord cashiers = CajerosRecord::FromBytes({});
    cashiers.CajeroNombre[1] = QStringLiteral("ANA");
    cashiers.CajeroComision[1] = 2.5f;
    TestEnvironment::writeDataFile("Cajeros.dbe", cashiers.ToBytes());
    Personal2Record employee2;
    employee2.Items = 2;
    employee2.Importe = 15.25f;
    // Records count from 1 and employees from 0, so employee 2 is kept in record 3.
    OpenFiles::Get(DayTotalsFile::kPersonal2File).Put(3, employee2.ToBytes());
  }

  // Sets the mode and the dialog result before the window is built, since they decide what it
  // becomes: an empty mode gives the partial report, kFinal the final one, and a dialog result of
  // -1 an unattended close. The pointer to an earlier report is overwritten, so a test that opens
  // a second one deletes the first beforehand.
  FrmX1& open(const QString& mode = {}, int16_t dialogResult = 0) {
    M1.ParamStr = mode;
    M1.DialogResult = dialogResult;
    report = new FrmX1(&main);
    return *report;
  }

  // Reads the whole grid as text, with its headings as row 0; a cell that has no item counts as an
  // empty string.
  static Rows rows(const QTableWidget* grid) {
    Rows all;
    for (int r = 0; r < grid->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid->columnCount(); ++c) cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
      all << cells;
    }
    return all;
  }

  // The full path of a sound, in the form in which the fixture records the sounds played.
  QString sound(int n) const { return M1.DataPath + M1.SoundFiles[n]; }

  QPointer<FrmX1> report;
};

TEST_F(DailyReport, ThePartialReportShowsTheDayByDepartmentHourAndCashier) {
  busyDay();
  FrmX1& x1 = open();
  // The report fills in its own heading when it is opened with an empty mode.
  EXPECT_EQ(M1.ParamStr, "Informe Parcial Diario X1 - ");
  EXPECT_EQ(x1.windowTitle(), "Informe Parcial Diario X1 - Lunes: 04/03/2024");
  EXPECT_EQ(rows(x1.GrdDpto), Rows({{"Departamento", "Monto", "Arts."},
                                    {"CARNES              ", "120.50", "2"},
                                    {"LACTEOS             ", "30.00", "3"},
                                    {"VEC", "12.50", "---"},
                                    {"DESCUENTOS          ", "-10.00", "1"},
                                    {"EMPL. BALANZA:", "", ""},
                                    {"    Empleado 2", "15.25", "2"}}))
      << "sorted by amount, since hours had sales; the scale employees after the sort";
  // Hour 12 with its -5.00 is left out, and the graph below takes its values and labels from the
  // same two hours.
  EXPECT_EQ(rows(x1.GrdHora), Rows({{"Hora", "Monto", "Comprob."}, {"9", "40.00", "2"}, {"17", "101.00", "1"}}));
  EXPECT_EQ(x1.GraphValues(), QList<double>({40, 101}));
  EXPECT_EQ(x1.GraphLabels(), QStringList({"9", "17"}));
  EXPECT_EQ(rows(x1.GrdCajero), Rows({{"Cajero", "Monto", "%", "Comisión"},
                                      {QString(20, ' '), "41.00", "0", "0.00"},
                                      {"ANA                 ", "100.00", "2.5", "2.50"}}));
  EXPECT_TRUE(auditTape().isEmpty()) << "only the final report goes to the audit tape";
  EXPECT_FALSE(x1.Command2[0]->isEnabled()) << "no fiscal printer";
  EXPECT_TRUE(x1.Command2[1]->isEnabled());
}

TEST_F(DailyReport, TheGeneralSummaryAddsUpTheDay) {
  busyDay();
  FrmX1& x1 = open();
  // The averages at the end come from three receipts: 141.00 / 3 = 47.00 for the sales, and 3 + 2
  // + 1 = 6 articles / 3 = 2.0, the discount's unit included. The 12.50 of consignment sales and
  // the three 100$ notes come from the settings, not from the day record.
  EXPECT_EQ(rows(x1.GrdGral), Rows({{"Ventas:", ""},
                                    {"GRAN TOTAL", "141.00"},
                                    {"     Total Tickets", "141.00"},
                                    {"     Total Tickets-Factura A - B", "0.00"},
                                    {"     Total Facturas", "0.00"},
                                    {"Débito Fiscal", "24.97"},
                                    {"     Iva general", "24.47"},
                                    {"     Retenciones", "0.50"},
                                    {"Comprobantes emitidos", "3"},
                                    {"     Tickets", "3"},
                                    {"     Tickets-Factura A - B", "0"},
                                    {"     Facturas", "0"},
                                    {"Redondeos", "0.00"},
                                    {"Descuentos", "0.00"},
                                    {"Recargos", "0.00"},
                                    {"Vtas, en Comisión", "12.50"},
                                    {"Señas por Envases", "0.00"},
                                    {"Formas de Pago:", ""},
                                    {"     Efectivo", "101.00"},
                                    {"         100$", "3"},
                                    {"          50$", "0"},
                                    {"          20$", "0"},
                                    {"     Cheque", "40.00"},
                                    {"     Tarjetas de Crédito", "0.00"},
                                    {"     Cupones", "0.00"},
                                    {"     Crédito", "0.00"},
                                    {"     Moneda Extranjera", "0.00"},
                                    {"     Cuenta Corriente", "20.00"},
                                    {"Dinero en caja:", ""},
                                    {"     Total Ventas", "141.00"},
                                    {"     Ventas en Cta. Cte.", "-20.00"},
                                    {"     Cobranza de Cta. Cte.", "5.00"},
                                    {"     Pago a Proveedores", "-30.00"},
                                    {"     Ingreso de Efectivo", "50.00"},
                                    {"     Retiro de Efectivo", "-7.00"},
                                    {"     SALDO:", "139.00"},
                                    {"Estadísticas:", ""},
                                    {"Prom. de Ventas por Cliente", "47.00"},
                                    {"Prom. de Artículos por Cliente", "2.0"},
                                    {"Prom. de Clientes por Hora", "1"}}));
  // Row 17 is "Formas de Pago:", one of the section headings, which differ from the figures in
  // colour, slant and size.
  const QTableWidgetItem* heading = x1.GrdGral->item(17, 0);
  EXPECT_EQ(heading->foreground().color(), QColor(Qt::red));
  EXPECT_TRUE(heading->font().italic());
  EXPECT_EQ(heading->font().pointSize(), 11);
}

TEST_F(DailyReport, ADayWithoutSalesHasNoAveragesAndAnEmptyGraph) {
  set("AcDiarioHideEnvases", "3");
  FrmX1& x1 = open();
  // The deposits have a row of their own as soon as their setting holds an amount, even on a day
  // without sales; the heading for the scale employees is absent because none of them sold.
  EXPECT_EQ(rows(x1.GrdDpto), Rows({{"Departamento", "Monto", "Arts."}, {"Envases", "3.00", "---"}}));
  EXPECT_EQ(x1.GrdHora->rowCount(), 1);
  EXPECT_TRUE(x1.GraphValues().isEmpty());
  EXPECT_TRUE(x1.GraphLabels().isEmpty());
  EXPECT_EQ(x1.GrdCajero->rowCount(), 1);
  // Without receipts there is nothing to divide by, so the three averages are left out and their
  // heading is the last row.
  EXPECT_EQ(rows(x1.GrdGral).last(), QStringList({"Estadísticas:", ""}));
}

TEST_F(DailyReport, ChoosingAColumnSortsTheCashiersDescending) {
  busyDay();
  FrmX1& x1 = open();
  // Moving the current cell is what triggers the sort. By commission ANA's 2.50 comes before 0.00.
  x1.GrdCajero->setCurrentCell(1, 3);
  EXPECT_EQ(rows(x1.GrdCajero).mid(1), Rows({{"ANA                 ", "100.00", "2.5", "2.50"},
                                             {QString(20, ' '), "41.00", "0", "0.00"}}));
  // By name the order stays the same: descending, "ANA" comes before a name made of blanks.
  x1.GrdCajero->setCurrentCell(1, 0);
  EXPECT_EQ(rows(x1.GrdCajero)[1][0], "ANA                 ") << "texts compare as texts";
}

TEST_F(DailyReport, TheFinalReportIsWrittenToTheAuditTape) {
  busyDay();
  M1.LastZCounters = QStringLiteral("Ultimo ticket emitido: 41\n");
  open(kFinal);
  const QStringList tape = auditTape();
  const QString dashes(40, '-');
  // Stops here if the tape is too short, because the checks below read lines by their index.
  ASSERT_GE(tape.size(), 60) << tape.join('\n').toStdString();
  EXPECT_EQ(tape.mid(0, 11),
            QStringList({QString(40, '_'), QString(13, ' ') + "- INFORME Z1 -",
                         "FECHA : 04-03-24      HORA : 10:20:30", dashes, QString(12, ' ') + "INFORME POR HORAS",
                         "Hora                  Comprob.     Monto", dashes,
                         "9                            2     40.00", "17                           1    101.00",
                         dashes, QString(8, ' ') + "INFORME POR DEPARTAMENTOS"}));
  // The department section repeats the grid in its sorted order, scale employees included, but
  // without the indent of their names.
  EXPECT_EQ(tape.mid(11, 8), QStringList({"Departamento               Monto   Arts.", dashes,
                                          "CARNES                    120.50       2",
                                          "LACTEOS                    30.00       3",
                                          "VEC                        12.50     ---",
                                          "DESCUENTOS                -10.00       1",
                                          QString("EMPL. BALANZA:").leftJustified(40),
                                          "Empleado 2                 15.25       2"}));
  EXPECT_EQ(tape.mid(19, 6), QStringList({dashes, QString(10, ' ') + "INFORME POR CAJEROS",
                                          "Cajero           Monto       %  Comisión", dashes,
                                          "                 41.00       0      0.00",
                                          "ANA             100.00     2.5      2.50"}));
  EXPECT_EQ(tape.mid(25, 6), QStringList({dashes, QString(8, ' ') + "INFORME POR EMPL. BALANZA", dashes,
                                          "Empleado                 Items   Importe", dashes,
                                          "Empleado 0                   0      0.00"}));
  EXPECT_EQ(tape[32], "Empleado 2                   2     15.25") << "all ten employees, whatever their sales";
  EXPECT_EQ(tape[39], "Empleado 9                   0      0.00");
  EXPECT_EQ(tape.mid(40, 5), QStringList({dashes, QString(12, ' ') + "INFORME GENERAL",
                                          QString("Ventas:").leftJustified(40), dashes,
                                          "GRAN TOTAL                        141.00"}));
  // Forty lines come before the general section and four make up its head, which already contains
  // the first grid row, "Ventas:". The other 39 of the 40 rows and the closing dashes bring the
  // tape to 84 lines. A new row in the general grid changes this sum.
  EXPECT_EQ(tape.size(), 40 + 4 + 39 + 1) << "every further general row, then a closing dash line";
  EXPECT_EQ(tape.last(), dashes);
  for (const QString& line : tape) EXPECT_LE(line.size(), 45) << line.toStdString();
}

TEST_F(DailyReport, AnUnattendedCloseClosesTheReportOnceItIsActive) {
  FrmX1& x1 = open(kFinal, -1);
  // Forgets the sounds of loading and opening, so that just the one made by closing is compared.
  sounds.clear();
  x1.show();
  x1.activateWindow();
  // The closing happens in the event loop after activation, so the test has to let events run
  // until the pointer turns null.
  ASSERT_TRUE(pumpUntil([&] { return report.isNull(); })) << "the window did not close itself";
  EXPECT_EQ(sounds, QStringList({sound(14)}));
  EXPECT_FALSE(WindowRegistry::Find("FrmX1"));
}

TEST_F(DailyReport, AFinalReportWarnsOfTodaysHomeDeliveries) {
  // The visible picture on the main window is what tells the report that home deliveries are still
  // pending.
  main.Image4->setVisible(true);
  FrmX1& x1 = open(kFinal, 0);
  prompts().expectMsgBox("No se han eliminado los Envíos a Domicilio de hoy.");
  x1.Form_Activate();
  EXPECT_FALSE(report.isNull()) << "a report opened from the menu waits for the user";
  EXPECT_EQ(prompts().shown().last().style, vbExclamation);

  // The picture is still visible when the second report opens, so its silence is due to the
  // partial mode alone.
  delete report.data();
  open();
  report->Form_Activate();  // no warning on the partial report
}

TEST_F(DailyReport, TheHomeDeliveriesWarningComesOnceAndTheReportIsThenUsedAndClosedByKeys) {
  // Has to come before anything that can show a box. Real boxes take the focus and give it back,
  // so the report is activated again after each one, which a recorded prompt would not cause.
  const RealBoxes boxes;
  main.Image4->setVisible(true);
  M1.LastZCounters = QStringLiteral("Contadores del Z");
  const QString warning = QStringLiteral("No se han eliminado los Envíos a Domicilio de hoy.");
  // Hiding the picture removes the reason for the warning, so a repeating one stops at the fourth
  // box and the test fails on its texts instead of hanging.
  EnterAtEachBox answers(4, [this] { main.Image4->hide(); });  // a warning that comes back for ever ends
  FrmX1& x1 = open(kFinal, 0);
  x1.show();
  // Waits until the warning has been answered and the report is the active window again; a click
  // or key sent earlier could go to the box.
  EXPECT_TRUE(pumpUntil([&] { return !answers.texts.isEmpty() && QApplication::activeWindow() == &x1; }));
  QTest::mouseClick(x1.Command1, Qt::LeftButton);  // its own message brings no warning back either
  PressKey(Qt::Key_Escape);
  EXPECT_TRUE(pumpUntil([&] { return report.isNull(); })) << "the report did not close";
  // Exactly two boxes in this order: the warning once, then the counters that the button shows.
  EXPECT_EQ(answers.texts, QStringList({warning, M1.LastZCounters}));
}

TEST_F(DailyReport, EscapeClosesTheReportWithItsSound) {
  FrmX1& x1 = open();
  sounds.clear();
  // The handler takes the key by reference and sets it to 0 to mark it as used, so a variable is
  // needed here.
  int16_t key = 27;
  x1.Form_KeyDown(key, 0);
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(WindowRegistry::Find("FrmX1"));
  EXPECT_EQ(sounds, QStringList({sound(14)}));
}

TEST_F(DailyReport, FiscalMemoryButtonShowsTheCountersReadBeforeTheZ) {
  M1.LastZCounters = QStringLiteral("Ultimo ticket emitido: 41\n");
  FrmX1& x1 = open(kFinal);
  EXPECT_TRUE(x1.Command1->isEnabled());
  prompts().expectMsgBox("Ultimo ticket emitido: 41");
  x1.Command1->click();
  EXPECT_EQ(prompts().shown().last().title, "Memoria Fiscal");
  EXPECT_EQ(prompts().shown().last().style, vbInformation);

  delete report.data();
  // The button's state is settled when the report is built, so the counters are cleared before the
  // next one opens.
  M1.LastZCounters.clear();
  EXPECT_FALSE(open(kFinal).Command1->isEnabled()) << "a shared printer left no counters";
}

TEST_F(DailyReport, APrinterThatGivesNoCountersIsToldAsNotAnswering) {
  FrmX1& x1 = open();
  prompts().expectMsgBox("La Impresora Fiscal no responde.");
  // Calls the handler directly, because click() does nothing on a disabled button.
  x1.Command1_Click();
}

TEST_F(DailyReport, TheClockButtonOfAPartialReportSchedulesTheTimeForTheNextZ) {
  FrmX1& x1 = open();
  prompts().expectMsgBox("Desea programar esta acción", vbYes);
  x1.Command2_Click(0);
  // "No" is the value returned when the setting was never written, so "Si" proves that the handler
  // stored it.
  EXPECT_EQ(MODULE1::GetSett("SetTimePFiscal", "No"), "Si");
}

TEST_F(DailyReport, ARefusalToSetThePCsClockIsTold) {
  // The recorder stands in for the system clock, and its false is what a refused change looks like
  // to the report.
  SystemTime::SetRecorder([](const QDateTime&) { return false; });  // no privilege to set it
  FS.PrinterKind = {3, 0};
  FrmX1& x1 = open();
  prompts().expectMsgBox("El sistema no permitió poner en hora la computadora.");
  x1.Command2_Click(1);
  // The recorder is global to the process, so it is removed before the test ends; otherwise later
  // tests would inherit the refusal.
  SystemTime::SetRecorder(nullptr);
  EXPECT_TRUE(prompts().allAnswered());
}

TEST_F(DailyReport, ThePrinterClockIsCopiedToThePC) {
  QList<QDateTime> set;
  SystemTime::SetRecorder([&](const QDateTime& moment) {
    set << moment;
    return true;
  });
  FS.PrinterKind = {3, 0};  // the virtual printer tells the PC's own time
  FrmX1& x1 = open();
  x1.Command2_Click(1);
  // The recorder holds a reference to the local list, so it must not outlive this test.
  SystemTime::SetRecorder(nullptr);
  // One single change, with the seconds kept; both labels show the same moment without them.
  EXPECT_EQ(set, QList<QDateTime>({QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30))}));
  EXPECT_EQ(x1.Label2[0]->text(), "04-03-2024  10:20");
  EXPECT_EQ(x1.Label2[1]->text(), "04-03-2024  10:20");
}

TEST_F(DailyReport, TheGaugeShowsTheFreeFiscalMemory) {
  struct Case {
    const char* zCounter;
    int percent;
    const char* tip;
  };
  // The gauge counts down from 1850 closings and takes one for each day from 4 March 2024. A
  // counter of 925 leaves 925, half of the memory, and 925 days reach the middle of September
  // 2026; 1850 leaves none, so the date stays in the current month. The first case has 1849 of
  // 1850 left, which is rounded to 100.
  const Case cases[] = {
      {nullptr, 100, "Aproximadamente hasta Marzo del año 2029"},  // Z = 1: 1849 days on
      {"925", 50, "Aproximadamente hasta Septiembre del año 2026"},
      {"1850", 0, "Aproximadamente hasta Marzo del año 2024"},
  };
  for (const Case& c : cases) {
    // A null counter leaves the setting unwritten, which tests the default of 1.
    if (c.zCounter) set("ZCounter", c.zCounter);
    FrmX1& x1 = open();
    EXPECT_EQ(x1.SSPanel1->value(), c.percent) << c.zCounter;
    EXPECT_EQ(x1.SSPanel1->toolTip(), c.tip) << c.zCounter;
    // Each case needs a new window, because the gauge is filled when the report is built.
    delete report.data();
  }
}

}  // namespace
