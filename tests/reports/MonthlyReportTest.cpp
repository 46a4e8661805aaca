// The monthly report: the daily closes and their months, the department history with its
// sum, the purges, and the fiscal audit printed or exported.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "controls/FlexGrid.h"
#include "core/Database.h"
#include "core/DiarioRecord.h"
#include "core/Module1State.h"
#include "daily/HistoryDatabases.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "reports/FiscalAudit.h"
#include "reports/FrmVtasComision.h"
#include "reports/FrmX2.h"
#include "reports/MonthlyReport.h"
#include "support/SaleClose.h"
#include "WindowFit.h"

namespace {

using Rows = QList<QStringList>;
using Vb::Currency;

// Test amounts are written as plain doubles and become Currency here, the type the records and the
// sums are kept in.
Currency money(double amount) { return Currency::fromDouble(amount); }
// The hour defaults to 21, so a close given by its date alone falls in the evening of that same
// calendar day.
QDateTime at(int y, int m, int d, int h = 21) { return QDateTime(QDate(y, m, d), QTime(h, 0)); }

// Sets just the total and the document count; the record's other fields keep their defaults. The
// row goes to the history of closes, which the window reads as it is built, so call this before
// open().
void addClose(const QDateTime& moment, double total, int16_t documents) {
  DiarioRecord day;
  day.GranTotal = money(total);
  day.Comprobantes = documents;
  HistoryDatabases::AddRegistro(day, moment);
}

// Indexes DptoImporte by the department number itself, with no shift from 0. Departments left out
// stay unset, which the grid shows as blank. This history is separate from the one addClose fills:
// a close added in one has no row in the other.
void addDepartments(const QDateTime& moment, const QList<std::pair<int, double>>& amounts) {
  DiarioRecord day;
  for (const auto& [department, amount] : amounts) day.DptoImporte[department] = money(amount);
  HistoryDatabases::AddDepartamentos(day, moment);
}

// The third store: sales by calendar date, one row a day. The audit's sales section reads it and
// the history purge empties it.
void addDaySales(const QDate& day, double sales, int documents) {
  Database db(SaleRecords::DiarioMdbPath(), SaleRecords::kDiarioSchema);
  db.Exec("INSERT INTO Main (Fecha, Ventas, Q) VALUES (?, ?, ?)", {SaleRecords::DateValue(day), sales, documents});
}

// COUNT(*) gives one row even for an empty table, so reading row 0 also works right after a purge.
int rowsIn(const QString& path, const QStringList& schema) {
  Database db(path, schema);
  return db.Select("SELECT COUNT(*) FROM Main")[0].value(0).toInt();
}

// Starts at row 1 because row 0 holds the headings; a grid with headings alone gives an empty
// list.
Rows cells(const FlexGrid* grid, int firstCol = 0) {
  Rows all;
  for (int r = 1; r < grid->Rows(); ++r) {
    QStringList row;
    for (int c = firstCol; c < grid->Cols(); ++c) row << grid->TextMatrix(r, c);
    all << row;
  }
  return all;
}

// ---- The months of the closes -------------------------------------------------------------

struct MonthCase {
  // Shown by PrintTo when a case fails. Names may hold spaces because the suite below gives no
  // name generator, so googletest numbers the cases and does not build test names from these.
  const char* name;
  QList<MonthlyReport::Close> closes;
  // The expected text of each month: name, sum and document count, parted by tabs.
  QStringList rows;
};

// googletest finds this through the argument's namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const MonthCase& c, std::ostream* os) { *os << c.name; }

class MonthGrouping : public SaleCloseTest, public ::testing::WithParamInterface<MonthCase> {};

// Takes each group through MonthRow as well, so the grouping and the text of the row are checked
// together. No closes must give no rows.
TEST_P(MonthGrouping, SumsTheClosesOfEachCalendarMonth) {
  load();
  QStringList rows;
  for (const MonthlyReport::Month& month : MonthlyReport::GroupByMonth(GetParam().closes))
    rows << MonthlyReport::MonthRow(month);
  EXPECT_EQ(rows, GetParam().rows);
}

// February adds 50 + 25 = 75.00 and 4 + 5 = 9 documents. March of 2025 and of 2026 stay two rows,
// so the year is part of the grouping. 5000000.03 + 5000000.04 must keep its cents as 10000000.07.
// Month names are padded to eleven columns before the apostrophe.
INSTANTIATE_TEST_SUITE_P(
    Closes, MonthGrouping,
    ::testing::Values(
        MonthCase{"none", {}, {}},
        MonthCase{"two months",
                  {{QDate(2026, 1, 30), money(100), 3},
                   {QDate(2026, 2, 2), money(50), 4},
                   {QDate(2026, 2, 3), money(25), 5}},
                  {"Enero      '2026\t100.00\t3", "Febrero    '2026\t75.00\t9"}},
        MonthCase{"the same month of two years",
                  {{QDate(2025, 3, 31), money(10), 1}, {QDate(2026, 3, 1), money(20), 2}},
                  {"Marzo      '2025\t10.00\t1", "Marzo      '2026\t20.00\t2"}},
        MonthCase{"cents of large amounts",
                  {{QDate(2026, 9, 1), money(5000000.03), 1}, {QDate(2026, 9, 2), money(5000000.04), 1}},
                  {"Septiembre '2026\t10000000.07\t2"}}));

// ---- The window ------------------------------------------------------------------------------

class MonthlyReportWindow : public SaleCloseTest {
 protected:
  // The recorder a derived fixture sets captures that fixture, so it is dropped first. The window
  // goes next, while its parent main still stands; if a test has already unloaded and destroyed
  // it, the pointer is null and delete does nothing.
  void TearDown() override {
    Shell::SetRecorder(nullptr);
    delete report.data();
    SaleCloseTest::TearDown();
  }

  // The grids are filled during construction, so a test must add its closes first; rows added
  // later would not show.
  FrmX2& open() {
    report = new FrmX2(&main);
    return *report;
  }

  // A QPointer, because several tests make the window unload itself and a plain pointer could be
  // left dangling.
  QPointer<FrmX2> report;
};

// The closes of 2 and 3 February are added in reverse, so the expected order comes from the dates
// and not from the order of insertion.
TEST_F(MonthlyReportWindow, ShowsTheClosesAndTheirMonths) {
  load();
  addClose(at(2026, 1, 30), 100, 3);
  addClose(at(2026, 2, 3), 25, 5);
  addClose(at(2026, 2, 2), 50, 4);
  FrmX2& x2 = open();
  EXPECT_EQ(x2.windowTitle(), "Vendal - Informes Mensuales");
  EXPECT_EQ(x2.Grd->TextMatrix(0, 0), "Fecha     ");
  EXPECT_EQ(cells(x2.Grd), Rows({{"30/01/2026", "100.00", "3"}, {"02/02/2026", "50.00", "4"}, {"03/02/2026", "25.00", "5"}}));
  EXPECT_EQ(cells(x2.Grd2), Rows({{"Enero      '2026", "100.00", "3"}, {"Febrero    '2026", "75.00", "9"}}));
  // currentRow counts from 0 without the heading while TextMatrix counts the heading as row 0, so
  // 1 here is the February row, TextMatrix row 2.
  EXPECT_EQ(x2.Grd2->currentRow(), 1) << "the last month is current";
  EXPECT_FALSE(x2.SSFrame1->isEnabled()) << "no fiscal printer";
  EXPECT_EQ(x2.DTP[0]->date(), QDate(2024, 2, 1));
  // 2024 is a leap year, so a range over the whole of February ends on the 29th.
  EXPECT_EQ(x2.DTP[1]->date(), QDate(2024, 2, 29));
}

// Column 0 holds the date and column n the amount of department n. The later close is added first
// to show that the rows are sorted by date.
TEST_F(MonthlyReportWindow, ShowsTheDepartmentHistoryOldestFirst) {
  load();
  addDepartments(at(2026, 2, 3), {{1, 7}, {26, 1.5}});
  addDepartments(at(2026, 2, 2), {{3, 10.5}});
  FrmX2& x2 = open();
  ASSERT_EQ(x2.Grd1->Rows(), 3);
  EXPECT_EQ(x2.Grd1->TextMatrix(0, 3), "Dpto. 3");
  // A two-digit number takes the place of the space, so the headings keep one width.
  EXPECT_EQ(x2.Grd1->TextMatrix(0, 27), "Dpto.27");
  EXPECT_EQ(x2.Grd1->TextMatrix(1, 0), "02/02/2026");
  EXPECT_EQ(x2.Grd1->TextMatrix(1, 3), "10.50");
  EXPECT_EQ(x2.Grd1->TextMatrix(2, 1), "7.00");
  EXPECT_EQ(x2.Grd1->TextMatrix(2, 26), "1.50");
  EXPECT_EQ(x2.Grd1->TextMatrix(2, 27), "") << "a department the close leaves unset";
  EXPECT_EQ(x2.Grd1->currentRow(), 1);
}

// Three closes with amounts in department 3, of which the last two are selected. The 99 of the
// first shows up in the result if the sum strays outside the selection.
class DepartmentSum : public MonthlyReportWindow {
 protected:
  void SetUp() override {
    MonthlyReportWindow::SetUp();
    load();
    addDepartments(at(2026, 2, 1), {{3, 99}});
    addDepartments(at(2026, 2, 2), {{3, 10.5}});
    addDepartments(at(2026, 2, 3), {{3, 2.25}});
    open();
    report->Grd1->SetCurrentRow(2, 3);
    // Rows count from 0 without the heading: 1 to 2 are 2 and 3 February, and 1 February at row 0
    // stays out. The range is selected after the current row is set, since moving the current cell
    // can change the selection.
    report->Grd1->setRangeSelected({1, 0, 2, 3}, true);
  }
  static constexpr const char* kAsk = "Indique el número de departamento (1 a 27)";
};

// 10.50 + 2.25 = 12.75; adding the unselected close too would give 111.75.
TEST_F(DepartmentSum, AddsTheSelectedRowsOfTheDepartment) {
  // Answers are queued before the click because Command1_Click asks and reports before it returns.
  prompts().expectInputBox(kAsk, "3");
  prompts().expectMsgBox("Resultado: ");
  report->Command1_Click(0);
  EXPECT_EQ(prompts().shown().last().text, "Resultado: 12.75");
  EXPECT_EQ(prompts().shown().last().style, vbInformation);
}

TEST_F(DepartmentSum, AnAnswerOutsideTheDepartmentsDoesNothing) {
  // The prompt's range and a text that is no number are refused by name; nothing is summed.
  const std::pair<QString, QString> cases[] = {
      {"0", "Departamento: \"0\" está fuera de lo permitido: escriba un número de 1 a 27."},
      {"28", "Departamento: \"28\" está fuera de lo permitido"},
      {"2,5", "Departamento: \"2,5\" no es válido: escriba un número entero"},
      {"abc", "Departamento: \"abc\" no es un número válido."},
      {"", ""}};
  for (const auto& [answer, refusal] : cases) {
    // Clears what the previous answer showed, so that the count below belongs to this case alone.
    prompts().clear();
    prompts().expectInputBox(kAsk, answer);
    if (!refusal.isEmpty()) prompts().expectMsgBox(refusal);
    report->Command1_Click(0);
    EXPECT_TRUE(prompts().allAnswered()) << answer.toStdString();
    // The question itself counts as one; a refused answer adds its message, an empty answer ends
    // without any.
    EXPECT_EQ(prompts().shown().size(), refusal.isEmpty() ? 1 : 2) << answer.toStdString();
  }
}

// One close gives one row, and the button returns before it asks for a department.
TEST_F(MonthlyReportWindow, ADepartmentSumNeedsTwoRows) {
  load();
  addDepartments(at(2026, 2, 2), {{3, 10.5}});
  open().Command1_Click(0);
  EXPECT_TRUE(prompts().shown().isEmpty());
}

// One confirmation empties two stores, the closes and the sales by date. The department history
// has its own button and must keep its row.
TEST_F(MonthlyReportWindow, TheHistoryPurgeKeepsTheDepartmentHistory) {
  load();
  addClose(at(2026, 2, 2), 50, 4);
  addDepartments(at(2026, 2, 2), {{3, 10.5}});
  addDaySales(QDate(2026, 2, 2), 50, 4);
  FrmX2& x2 = open();
  prompts().expectMsgBox("eliminará definitivamente todos los registros de Ventas históricos", vbYes);
  prompts().expectMsgBox("Tarea realizada.");
  x2.Command1_Click(2);
  EXPECT_EQ(rowsIn(HistoryDatabases::RegistroPath(), HistoryDatabases::kRegistroSchema), 0);
  EXPECT_EQ(rowsIn(SaleRecords::DiarioMdbPath(), SaleRecords::kDiarioSchema), 0);
  EXPECT_EQ(rowsIn(HistoryDatabases::DepartamentosPath(), HistoryDatabases::kDepartamentosSchema), 1);
  EXPECT_FALSE(WindowRegistry::IsLoaded(report)) << "the window unloads";
}

// The first pass cancels at the first question and must leave the grid as it was; the second
// answers both. Unlike the history purge, this one leaves the window up with its grid emptied, and
// the history of closes keeps its row.
TEST_F(MonthlyReportWindow, TheDepartmentPurgeAsksTwiceAndEmptiesOnlyItsHistory) {
  load();
  addClose(at(2026, 2, 2), 50, 4);
  addDepartments(at(2026, 2, 2), {{3, 10.5}});
  FrmX2& x2 = open();
  prompts().expectMsgBox("ATENCION: Esta función eliminará todos los datos de Ventas Diarias", vbCancel);
  x2.Command1_Click(1);
  EXPECT_EQ(x2.Grd1->TextMatrix(1, 3), "10.50");

  prompts().expectMsgBox("ATENCION: Esta función eliminará todos los datos de Ventas Diarias", vbOK);
  prompts().expectMsgBox("Confirma que desea eliminar los datos de Ventas Diarias por Departamento?", vbYes);
  x2.Command1_Click(1);
  EXPECT_EQ(x2.Grd1->TextMatrix(1, 3), "");
  EXPECT_EQ(rowsIn(HistoryDatabases::DepartamentosPath(), HistoryDatabases::kDepartamentosSchema), 0);
  EXPECT_EQ(rowsIn(HistoryDatabases::RegistroPath(), HistoryDatabases::kRegistroSchema), 1);
}

// Both buttons open the same form, told apart by its caption. The handler runs in place of the
// modal display and notes the title.
TEST_F(MonthlyReportWindow, TheListButtonsOpenTheirList) {
  load();
  FrmX2& x2 = open();
  QStringList captions;
  Modal::SetHandler("FrmVtasComision", [&](QWidget& form) { captions << form.windowTitle(); });
  x2.Command1_Click(3);
  x2.Command1_Click(4);
  EXPECT_EQ(captions, QStringList({"Ventas en Comisión", "Señas por Envases"}));
  // The flag is static and outlives the window, so a value left true would still be there at the
  // next opening.
  EXPECT_FALSE(FrmX2::paramFrmVtasComision);
}

// Calls the handler directly with Escape's code, 27, so the window needs neither to be shown nor
// to have the keyboard.
TEST_F(MonthlyReportWindow, EscUnloadsTheWindow) {
  load();
  FrmX2& x2 = open();
  int16_t key = 27;
  x2.Form_KeyDown(key, 0);
  EXPECT_FALSE(WindowRegistry::IsLoaded(report));
}

// The title is read inside the handler, while the window exists; once trigger() returns, the modal
// window must be gone from the registry.
TEST_F(MonthlyReportWindow, TheReportsMenuOpensItModally) {
  load();
  bool shown = false;
  Modal::SetHandler("FrmX2", [&](QWidget& form) { shown = form.windowTitle() == "Vendal - Informes Mensuales"; });
  main.MnuReportes[1]->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(WindowRegistry::Find("FrmX2"));
}

// The window at its design size with long months and large amounts, the audit enabled.
TEST_F(MonthlyReportWindow, EveryCaptionAndValueShowsWhole) {
  // With loadFiscal the audit frame is enabled; plain load() leaves it disabled, as the first
  // window test checks.
  loadFiscal();
  addClose(at(2026, 8, 31), 1234567.89, 1234);
  addClose(at(2026, 9, 30), 9876543.21, 4321);
  addDepartments(at(2026, 9, 30), {{1, 123456.78}, {3, 99999.99}, {27, 5.5}});
  FrmX2& x2 = open();
  x2.SSCheck1->setChecked(true);
  x2.show();
  SaveScreenshot(&x2, "FrmX2");
  EXPECT_EQ(LookFaults(&x2), QStringList());
}

// ---- The fiscal audit --------------------------------------------------------------------

class FiscalAuditExport : public MonthlyReportWindow {
 protected:
  // Builds a fiscal memory of three closes and a separate table of sales by date, then opens the
  // window on a range that takes in part of each. The order matters: the clock is fixed before
  // each close, and the recording of packets begins last.
  void SetUp() override {
    MonthlyReportWindow::SetUp();
    // Keeps the path the export would open, so no outside program starts during the test.
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
    loadFiscal();
    M1.SalesPointNo = 1;
    // Closes of the fiscal memory on 1, 2 and 5 February 2024.
    for (int day : {1, 2, 5}) {
      // The close takes its date from the fixed clock, so it must be moved before each
      // Close_Day_Z.
      Clock::Fix(QDateTime(QDate(2024, 2, day), QTime(22, 0)));
      if (day == 1) {  // one receipt of 100.00 that day
        PFiscal::Open_FiscalReceipt("T");
        // At the 1.21 rate, 100.00 holds 100 - 100 / 1.21 = 17.36 of tax, the figure expected in
        // the first close.
        PFiscal::Print_Item("QUESO", 1, 100, 1.21, 1, 0);
        PFiscal::Pay_Total("Efectivo", 100);
        PFiscal::Close_FiscalReceipt();
      }
      PFiscal::Close_Day_Z();
    }
    // The moment of the report itself: its heading must show 04-03-24 and 10:20:30, not the date
    // of a close.
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(10, 20, 30)));
    addDaySales(QDate(2024, 2, 1), 120.5, 3);
    addDaySales(QDate(2024, 2, 2), 9.99, 1);  // one document: not listed
    addDaySales(QDate(2024, 2, 3), 1000, 12);
    addDaySales(QDate(2024, 3, 1), 7, 7);  // after the range
    open();
    // The range entered the other way round.
    report->DTP[0]->setDate(QDate(2024, 2, 3));
    // The start now lies after the end; the confirmation and the report must still run from the
    // 1st to the 3rd.
    report->DTP[1]->setDate(QDate(2024, 2, 1));
    // Started last, so the packets of the receipt and the closes above are left out and an empty
    // list means the report sent nothing.
    recordPackets();
  }

  // Splitting at CR LF leaves an empty last item when the text ends with a line break, which is
  // why the expected sections end with an empty string.
  static QStringList exported() {
    return QString::fromLatin1(TestEnvironment::readDataFile("Reporte de Auditoría Fiscal.txt"))
        .split("\r\n");
  }

  // The dates appear in calendar order although the fields hold them reversed.
  static constexpr const char* kConfirm =
      "Exportar reporte de Auditoría del período comprendido entre el 01-Feb-2024 y el 03-Feb-2024.";
  QStringList opened;
};

// Each line is forty wide: 15 for the day, 13 for the document count and 12 for the amount. 2
// February is missing for its single document and 1 March for lying outside the range.
const QStringList kSalesSection = {"      VENTAS POR FECHA CALENDARIO       ",
                                   QString(40, '-'),
                                   "Ju 01-Feb-2024:            3      120.50",
                                   "Sa 03-Feb-2024:           12     1000.00",
                                   QString(40, '-'),
                                   ""};

// SSCheck1 chooses the sales by date and SSCheck2 the fiscal memory; the memory is written first
// whichever was ticked first.
TEST_F(FiscalAuditExport, WithBothSectionsWritesTheFiscalMemoryThenTheSalesByDate) {
  report->SSCheck1->setChecked(true);
  report->SSCheck2->setChecked(true);
  prompts().expectMsgBox(kConfirm, vbOK);
  report->SSCommand2_Click();
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");
  const QStringList lines = exported();
  const QStringList memory = {"",
                              "P.V.0001",
                              "FECHA : 04-03-24         HORA : 10:20:30",
                              "",
                              "      *** INFORME DE AUDITORIA ***      ",
                              "",
                              "SOLICITADO : (01-02-2024 -> 03-02-2024)",
                              ""};
  const QStringList firstClose = {"Z0001                    FECHA: 01-02-24",
                                  "MONTO VENTAS COMP. FISCALES          100",
                                  "MONTO IVA DEBITOS FISCALES         17.36",
                                  "ULT. COMP. FISCAL A EMITIDO            0",
                                  "ULT. COMP. FISCAL B/C EMITIDO          1",
                                  "IMPUESTOS INTERNOS                     0",
                                  ""};
  // 8 heading lines, two closes of 7, 3 closing lines and 6 of sales make 31. The size is asserted
  // first because the fixed positions below would run past the end of a shorter list.
  ASSERT_EQ(lines.size(), memory.size() + 2 * firstClose.size() + 3 + kSalesSection.size());
  EXPECT_EQ(lines.mid(0, memory.size()), memory);
  EXPECT_EQ(lines.mid(8, 7), firstClose);
  EXPECT_EQ(lines[15], "Z0002                    FECHA: 02-02-24");
  EXPECT_EQ(lines[22], QString(40, '-')) << "the close of 5 February is after the range";
  EXPECT_EQ(lines.mid(23, 2), QStringList({"", ""}));
  EXPECT_EQ(lines.mid(25), kSalesSection);
  EXPECT_EQ(opened, QStringList({FiscalAudit::ExportPath()}));
  EXPECT_FALSE(server->packets.isEmpty()) << "the fiscal memory was asked";
}

// A day's sales in the line's twelve columns (the printer's forty hold the line): whole,
// else rounded to whole units, else the mark; never their first twelve characters.
TEST_F(FiscalAuditExport, ADaysSalesKeepTheirValueInTheirTwelveColumns) {
  const QDate day(2024, 2, 1);
  // 123456789.99 fills the twelve columns exactly. 123456789012.5 would need fifteen with its
  // cents, so it is rounded to 123456789013. 1234567890123 has thirteen digits even without cents,
  // so the mark takes its place.
  const QList<std::pair<double, QString>> cases = {{120.5, "      120.50"},
                                                   {123456789.99, "123456789.99"},
                                                   {123456789012.5, "123456789013"},
                                                   {1234567890123.0, "************"}};
  for (const auto& [sales, shown] : cases)
    EXPECT_EQ(FiscalAudit::SalesByDateLines({{day, sales, 3}}),
              QStringList{"Ju 01-Feb-2024:            3" + shown})
        << sales;
}

// The sales by date come from the database, so the file is written without a single packet to the
// printer.
TEST_F(FiscalAuditExport, WithOnlyTheSalesByDateNothingGoesToThePrinter) {
  report->SSCheck1->setChecked(true);
  prompts().expectMsgBox(kConfirm, vbOK);
  report->SSCommand2_Click();
  EXPECT_EQ(exported(), kSalesSection);
  EXPECT_TRUE(server->packets.isEmpty()) << "no one-cent receipt, no fiscal query";
}

// The question comes before any work: after Cancel there is no file, no packet and nothing opened.
TEST_F(FiscalAuditExport, CancelWritesNothing) {
  report->SSCheck1->setChecked(true);
  report->SSCheck2->setChecked(true);
  prompts().expectMsgBox(kConfirm, vbCancel);
  report->SSCommand2_Click();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Reporte de Auditoría Fiscal.txt")));
  EXPECT_TRUE(server->packets.isEmpty());
  EXPECT_TRUE(opened.isEmpty());
}

// Export and print both return before the confirmation when neither section is chosen.
TEST_F(FiscalAuditExport, NothingTickedDoesNothing) {
  report->SSCommand2_Click();
  report->SSCommand1_Click();
  EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_F(FiscalAuditExport, ThePrintAsksTheFiscalAuditAndPrintsTheSalesByDate) {
  EXPECT_TRUE(report->SSFrame1->isEnabled());
  report->SSCheck1->setChecked(true);
  report->SSCheck2->setChecked(true);
  prompts().expectMsgBox("Imprimir reporte de Auditoría del período comprendido entre el 01-Feb-2024 y el 03-Feb-2024.",
                         vbOK);
  report->SSCommand1_Click();
  QList<QByteArray> sent;  // the audit and the non-fiscal document
  // Keeps the packets whose first byte is one of the four commands checked here, so other traffic
  // does not shift the positions below.
  for (const QByteArray& packet : server->packets)
    if (QByteArray(":HIJ").contains(packet.left(1))) sent << packet;
  ASSERT_EQ(sent.size(), 8);
  // The literal is split after \x1c because a hex escape would swallow the digits that follow it.
  // The dates go as yymmdd, in calendar order.
  EXPECT_EQ(sent[0], ":\x1c" "240201\x1c" "240203\x1cZ");
  EXPECT_EQ(sent[1], "H");
  EXPECT_EQ(sent[2], "I\x1c      VENTAS POR FECHA CALENDARIO       \x1c" "0");
  EXPECT_EQ(sent[7], "J");
}

}  // namespace
