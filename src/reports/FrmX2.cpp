/*
 * Shows the history of daily closes, the same closes grouped by month and the daily sales by
 * department, and prints or exports a fiscal audit for a range of dates. The widgets are built
 * first and Form_Load then fills the grids, which the buttons later sum, clear or leave behind by
 * closing the window. Both audit buttons take their dates through confirmRange and their sections
 * from the same two tick boxes. A VbError ends in a message that names the handler, except where
 * ResumeNext lets the work go on without one.
 */
#include "reports/FrmX2.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <utility>

#include "controls/FlexGrid.h"
#include "core/Amounts.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "windows/WindowLook.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "reports/FiscalAudit.h"
#include "reports/FrmVtasComision.h"
#include "reports/MonthlyReport.h"

namespace {

const QString kCloses = QStringLiteral("^Fecha     |>Ventas  |>Comp. ");
const QString kMonths = QStringLiteral("^Mes              |>Ventas      |>Comp. ");
constexpr int kLastDepartment = 27;
constexpr int kGrd1TopFromEnd = 6;  // the department grid opens with the last closes in view

// The number is padded to two characters, giving "|>Dpto. 1" and "|>Dpto.10", so the headings line
// up in the fixed font. Column 0 is the date, which makes a department's number its column index
// as well.
QString departmentLayout() {
  QString layout = QStringLiteral("Fecha     ");
  for (int n = 1; n <= 30; ++n) layout += QStringLiteral("|>Dpto.%1").arg(n, 2, 10, QLatin1Char(' '));
  return layout;
}

// The tail of an error message, for example " en FrmX2.Form_Load"; callers pass the name of the
// event handler, even from a helper such as loadCloses.
QString place(const char* handler) { return QStringLiteral(" en FrmX2.") + QLatin1String(handler); }

}  // namespace

FrmX2::FrmX2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmX2"));
  // Closing deletes the window, so code that opens a nested event loop and holds a pointer to it
  // must allow for its disappearance.
  setAttribute(Qt::WA_DeleteOnClose);
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

FrmX2::~FrmX2() = default;

// ---- Layout ---------------------------------------------------------------------------

void FrmX2::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(px(8805), px(5625));
  const auto title = [this](int i, const QString& caption, const QRect& r) {
    Label1[i] = Twips::Place(new QLabel(caption, this), QStringLiteral("Label1"), r);
  };
  title(0, QStringLiteral("Ventas por Mes:"), {3900, 180, 2500, 210});
  title(1, QStringLiteral("Ventas diarias por Departamento:"), {240, 3060, 3800, 210});
  title(2, QStringLiteral("Ventas Diarias:"), {5220, 3060, 1900, 210});
  // The index given here is the one Command1_Click switches on, so a button's position in Command1
  // decides its action.
  const auto button = [this](int i, const QString& caption, const QString& tip, const QRect& r) {
    Command1[i] = Twips::Place(new QPushButton(caption, this), QStringLiteral("Command1"), r);
    Command1[i]->setToolTip(tip);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them; two of these start a purge.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  };
  button(0, QStringLiteral("Σ"), QStringLiteral("Sumatoria"), {4170, 3007, 315, 255});
  button(1, QStringLiteral("CLR"), QStringLiteral("Eliminar todos los datos por departamento"), {4530, 3007, 495, 255});
  button(2, QStringLiteral("CLR"), QStringLiteral("Eliminar todos los Registros Históricos"), {8100, 120, 495, 255});
  button(3, QStringLiteral("VEC"), QStringLiteral("Registro de Ventas en Comisión"), {7920, 3000, 675, 255});
  button(4, QStringLiteral("ENV"), QStringLiteral("Registro de Ventas en Comisión"), {7200, 3000, 675, 255});
  buildAudit();
  buildGrids();
}

void FrmX2::buildAudit() {
  SSFrame1 = Twips::Place(new QGroupBox(QStringLiteral(" Reporte de Auditoría Fiscal: "), this),
                          QStringLiteral("SSFrame1"), {150, 735, 3495, 2175});
  const auto panel = [this](const QString& caption, const QRect& r) {
    auto* label = Twips::Place(new QLabel(caption, SSFrame1), QStringLiteral("SSPanel1"), r);
    label->setAlignment(Qt::AlignCenter);
  };
  panel(QStringLiteral("Imprimir informes Z entre el:"), {180, 240, 3135, 300});
  panel(QStringLiteral("y el:"), {1230, 930, 1155, 255});
  // The first picker is the start of the range and the second, placed below it, the end.
  for (int i = 0; i < 2; ++i) {
    DTP[i] = Twips::Place(new QDateEdit(SSFrame1), QStringLiteral("DTP"), {960, i == 0 ? 600 : 1200, 1695, 315});
    DTP[i]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTP[i]->setCalendarPopup(true);
  }
  SSCheck2 = Twips::Place(new QCheckBox(QStringLiteral("Imp. Mem. Fiscal"), SSFrame1), QStringLiteral("SSCheck2"),
                          {120, 1590, 1620, 255});
  SSCheck2->setToolTip(QStringLiteral("Imprime la consulta de Memoria Fiscal."));
  SSCheck1 = Twips::Place(new QCheckBox(QStringLiteral("Imp. Vtas./Fecha"), SSFrame1), QStringLiteral("SSCheck1"),
                          {120, 1860, 1620, 255});
  SSCheck1->setToolTip(
      QStringLiteral("Imprime las ventas por fecha calendario independiente de los informes Z1"));
  SSCommand1 = Twips::Place(new QPushButton(QStringLiteral("&Imprimir"), SSFrame1), QStringLiteral("SSCommand1"),
                            {1740, 1740, 1035, 315});
  SSCommand1->setToolTip(QStringLiteral("Imprimir en Impresora Fiscal"));
  SSCommand2 = Twips::Place(new QPushButton(QStringLiteral("&Exp"), SSFrame1), QStringLiteral("SSCommand2"),
                            {2820, 1740, 555, 315});
  SSCommand2->setToolTip(QStringLiteral("Exportar al Block de Notas"));
  for (QPushButton* b : {SSCommand1, SSCommand2}) b->setAutoDefault(false);
  connect(SSCommand1, &QPushButton::clicked, this, &FrmX2::SSCommand1_Click);
  connect(SSCommand2, &QPushButton::clicked, this, &FrmX2::SSCommand2_Click);
}

void FrmX2::buildGrids() {
  const QFont fixed = Fonts::Font(QStringLiteral("Fixedsys"), 9);
  Grd2 = Twips::Place(new FlexGrid(this, QStringLiteral("Grd2"), 0), QStringLiteral("Grd2"), {3870, 390, 4755, 2505});
  Grd1 = Twips::Place(new FlexGrid(this, QStringLiteral("Grd1"), 0), QStringLiteral("Grd1"), {240, 3270, 4815, 2205});
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), {5190, 3270, 3435, 2205});
  for (FlexGrid* grid : {Grd, Grd1, Grd2}) {
    grid->setFont(fixed);
    grid->horizontalHeader()->setFont(fixed);
    grid->verticalHeader()->setFont(fixed);
  }
  // The columns must exist before loadDepartments adds its rows; the other two grids get theirs in
  // Form_Load.
  Grd1->SetFormatString(departmentLayout());
}

// ---- Load -----------------------------------------------------------------------------

void FrmX2::Form_Load() {
  MODULE1::CenterForm(this);
  for (QLabel* title : Label1) MODULE1::SkinLabelColor(title);
  // Disabling the group box disables its children too, so with a printer kind of 0 the dates, the
  // tick boxes and both audit buttons are out of reach.
  SSFrame1->setEnabled(FS.PrinterKind[0] > 0);
  const QDate today = Clock::Today();
  // The range opens on the whole previous month. On 15 March 2024 the first date is 1 March less a
  // month, 1 February; the second is that plus a month less a day, 29 February. In January the
  // same steps go back to December of the year before.
  DTP[0]->setDate(MODULE1::MakeDate(1, int16_t(today.month()), int16_t(today.year())).addMonths(-1));
  DTP[1]->setDate(DTP[0]->date().addMonths(1).addDays(-1));
  setWindowTitle(QStringLiteral("Vendal - Informes Mensuales"));
  Grd->SetFormatString(kCloses);
  Grd2->SetFormatString(kMonths);
  loadCloses();
  loadDepartments();
  // Widened after the rows are in, since the widths follow the texts, and before the last rows are
  // scrolled into view.
  for (FlexGrid* grid : {Grd, Grd1, Grd2}) grid->WidenToContents();
  selectLastRows();
}

// One read feeds both grids, so the months are grouped from exactly the closes listed. If it
// fails, both stay without rows and the rest of the load continues.
void FrmX2::loadCloses() {
  QList<MonthlyReport::Close> closes;
  try {
    closes = MonthlyReport::ReadCloses();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(place("Form_Load")));
    return;
  }
  for (const MonthlyReport::Close& close : closes) Grd->AddItem(MonthlyReport::CloseRow(close));
  for (const MonthlyReport::Month& month : MonthlyReport::GroupByMonth(closes))
    Grd2->AddItem(MonthlyReport::MonthRow(month));
}

// The department history; when its database cannot be read, the older text history.
void FrmX2::loadDepartments() {
  QList<QStringList> rows;
  // The fallback is read first. If the database read then throws, its assignment never happens and
  // rows keeps the text history; if it succeeds, its result replaces the text rows entirely, and
  // the two are not merged.
  ResumeNext([&] { rows = MonthlyReport::ReadTextHistory(); });
  ResumeNext([&] { rows = MonthlyReport::ReadDepartmentRows(); });
  for (const QStringList& row : rows) Grd1->AddItem(row.join(QLatin1Char('\t')));
}

void FrmX2::selectLastRows() {
  // A grid without data rows is skipped, as there would be no last row to select or item to scroll
  // to.
  if (Grd1->Rows() > 1) {
    Grd1->SetCurrentRow(Grd1->Rows() - 1, 1);
    Grd1->setRangeSelected({Grd1->rowCount() - 1, 0, Grd1->rowCount() - 1, Grd1->columnCount() - 1}, true);
    // With 40 rows, item 34 goes to the top and the last six are in view. With four rows the
    // subtraction gives -2, which qMax raises to 0.
    Grd1->scrollToItem(Grd1->item(qMax(0, Grd1->rowCount() - kGrd1TopFromEnd), 0), QAbstractItemView::PositionAtTop);
  }
  for (FlexGrid* grid : {Grd, Grd2}) {
    if (grid->Rows() < 2) continue;
    grid->SetCurrentRow(grid->Rows() - 1, 0);
    // The selection spans columns 0 to 2, the three that kCloses and kMonths define.
    grid->setRangeSelected({grid->rowCount() - 1, 0, grid->rowCount() - 1, 2}, true);
    grid->scrollToItem(grid->item(grid->rowCount() - 1, 0), QAbstractItemView::PositionAtTop);
  }
}

// ---- Events ---------------------------------------------------------------------------

void FrmX2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

void FrmX2::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  // KeyCode is a reference, so the zero travels back to the KeyPreview callback and marks the key
  // as used.
  KeyCode = 0;
  MODULE1::Play_Sound(14);
  unload();
}

void FrmX2::unload() {
  // The flag is set before Unload is called, so a second request that arrives while the window is
  // going returns at once. It is not reset, because the window does not come back.
  if (unloading_) return;
  unloading_ = true;
  WindowRegistry::Unload(this);
}

void FrmX2::Command1_Click(int Index) {
  switch (Index) {
    case 0: departmentSum(); return;
    case 1: purgeDepartments(); return;
    case 2: purgeHistory(); return;
    // Both buttons open the same list window; index 3 passes true and index 4 passes false.
    case 3:
    case 4: showList(Index == 3); return;
    default: return;
  }
}

// ---- Department sum and purges ----------------------------------------------------------

void FrmX2::departmentSum() {
  if (Grd1->Rows() < 3) return;
  MODULE1::Play_Sound(0);
  const QString answer = Prompt::InputBox(
      QStringLiteral("Indique el número de departamento (1 a 27) cuyos valores seleccionados se sumarán:"));
  if (Vb::Trim(answer).isEmpty()) return;
  const std::optional<double> value = TypedNumber::Take(
      answer, {.name = QStringLiteral("Departamento"), .lowest = 1, .highest = kLastDepartment, .whole = true});
  if (!value) return;
  const int department = Vb::CInt(*value);
  QStringList cells;
  // The department number serves directly as the column: department 5 reads column 5, headed
  // "Dpto. 5", because the date occupies column 0.
  for (int row : Grd1->SelectedRows()) cells << Grd1->TextMatrix(row, department);
  MODULE1::Play_Sound(0);
  Prompt::MsgBox(QStringLiteral("Resultado: ") + Amounts::ChargedText(MonthlyReport::SumLeadingNumbers(cells)),
                 vbInformation);
  Grd1->setFocus();
}

// Two questions stand before the purge. The first explains what is lost and stops on Cancel; the
// second goes on with nothing but Yes.
void FrmX2::purgeDepartments() {
  MODULE1::Play_Sound(1);
  if (Prompt::MsgBox(
          QStringLiteral("ATENCION: Esta función eliminará todos los datos de Ventas Diarias por Departamento. Use "
                         "esta función sólo cuando se acumulen demasiados datos y se note que la ventana de Informes "
                         "Mensuales tarda demasiado en abrirse. Se eliminarán solamente los datos de Ventas Diarias "
                         "por Departamento sin afectar los demás datos del registro histórico."),
          vbExclamation | vbOKCancel) == vbCancel)
    return;
  MODULE1::Play_Sound(0);
  if (Prompt::MsgBox(QStringLiteral("Confirma que desea eliminar los datos de Ventas Diarias por Departamento?"),
                     vbQuestion | vbYesNo) != vbYes)
    return;
  ResumeNext([] { MonthlyReport::PurgeDepartments(); });
  Grd1->ClearCells();
  Grd1->setFocus();
  MODULE1::Play_Sound(0);
}

// A failed purge reports the error and leaves the window open. After a successful one the window
// closes, since its grids still show the records just removed; opening it again reads the history
// afresh.
void FrmX2::purgeHistory() {
  MODULE1::Play_Sound(1);
  if (Prompt::MsgBox(QStringLiteral("ATENCION: Esta función eliminará definitivamente todos los registros de Ventas "
                                    "históricos. Confirma que desea realizar esta operación?"),
                     vbExclamation | vbYesNo) != vbYes)
    return;
  MODULE1::Play_Sound(0);
  try {
    MonthlyReport::PurgeHistory();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(place("Command1_Click")));
    return;
  }
  Prompt::MsgBox(QStringLiteral("Tarea realizada."), vbInformation);
  unload();
}

void FrmX2::showList(bool consignment) {
  MODULE1::Play_Sound(0);
  // Set before the list window is constructed, so that the choice is already in place while that
  // window loads.
  paramFrmVtasComision = consignment;
  QPointer<FrmVtasComision> list = new FrmVtasComision(this);
  Modal::ShowModal(list);
  // The QPointer turns null if the list was deleted during its modal run, so Unload is called on a
  // window that still exists.
  if (list) WindowRegistry::Unload(list);
}

// ---- Fiscal audit -----------------------------------------------------------------------

bool FrmX2::confirmRange(const QString& action, QDate& first, QDate& last) {
  first = DTP[0]->date();
  last = DTP[1]->date();
  if (first > last) std::swap(first, last);
  return Prompt::MsgBox(action + QStringLiteral(" reporte de Auditoría del período comprendido entre el ") +
                            MODULE1::DateText(first) + QStringLiteral(" y el ") + MODULE1::DateText(last) +
                            QStringLiteral("."),
                        vbQuestion | vbOKCancel, QStringLiteral("Vendal")) != vbCancel;
}

void FrmX2::SSCommand1_Click() {
  if (!SSCheck1->isChecked() && !SSCheck2->isChecked()) return;
  QDate first;
  QDate last;
  if (!confirmRange(QStringLiteral("Imprimir"), first, last)) return;
  FrmMain& main = FrmMain::Instance();
  // The order of the calls is the order on paper: the dummy document, the fiscal memory, the sales
  // by date and the final header. An error skips whatever follows it, the header included.
  try {
    main.PrintDummyDoc();
    if (SSCheck2->isChecked()) PFiscal::Print_AuditByDates(first, last);
    if (SSCheck1->isChecked()) FiscalAudit::PrintSalesSection(FiscalAudit::ReadDaySales(first, last));
    if (M1.FinalHeaderOn) main.Print_FinalHeader();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(place("SSCommand1_Click")));
  }
}

void FrmX2::SSCommand2_Click() {
  if (!SSCheck1->isChecked() && !SSCheck2->isChecked()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the pointer on each way out, including the early returns after a cancelled question
  // or an error.
  const auto pointer = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QDate first;
  QDate last;
  if (!confirmRange(QStringLiteral("Exportar"), first, last)) return;
  FrmMain& main = FrmMain::Instance();
  try {
    QStringList lines;
    // The printer is involved just for the memory section; an export of sales alone prints neither
    // the dummy document nor the final header.
    if (SSCheck2->isChecked()) {
      main.PrintDummyDoc();
      lines = FiscalAudit::MemorySection(first, last, Clock::Now());
      if (M1.FinalHeaderOn) main.Print_FinalHeader();
    }
    if (SSCheck1->isChecked()) {
      // Two empty lines part the sections, added when both are exported so that a lone sales
      // section starts on the first line.
      if (SSCheck2->isChecked()) lines << QString() << QString();
      lines += FiscalAudit::SalesSection(FiscalAudit::ReadDaySales(first, last));
    }
    FiscalAudit::WriteExport(lines);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(place("SSCommand2_Click")));
    // Leaves before the export is opened, so a failed run does not bring up a file from an earlier
    // one.
    return;
  }
  MODULE1::Play_Sound(4);
  Shell::Open(FiscalAudit::ExportPath());
}
