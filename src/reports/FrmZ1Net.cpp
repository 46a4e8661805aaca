/*
 * Shows the closes of a chosen date at the named stations side by side with their sum, and the
 * departments' grand total since a stored start date. Loading builds the controls, creates the
 * GlobalZ that holds the cells, shows the window, then reads today's closes and the grand total.
 * The stations are read one after another through StationShare; the results go into report_, and
 * showGrids copies its cells to the grids. names_, report_ and TotalCol must be set before a load
 * runs. The window can be unloaded during a read, so the loads test a QPointer before touching
 * members again.
 */
#include "reports/FrmZ1Net.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyPreview.h"
#include "platform/WindowRegistry.h"
#include "reports/ReportWindow.h"
#include "reports/StationShare.h"

using GlobalReport::Sums;

namespace {

constexpr int kSummaryLabelWidth = 2055;
constexpr int kDepartmentLabelWidth = 2325;
constexpr int kStationWidth = 1050;


}  // namespace

// The controls must exist before Form_Load, which fills them and starts the first reads from
// inside the constructor. The key handler is made a child of the window, so Qt deletes it with the
// window.
FrmZ1Net::FrmZ1Net(QWidget* parent) : StationsReport(parent) {
  setObjectName(QStringLiteral("FrmZ1Net"));
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

FrmZ1Net::~FrmZ1Net() = default;

void FrmZ1Net::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(px(9480), px(6690));
  setWindowTitle(QStringLiteral("Vendal - Informe Global de Puntos de Venta"));
  Image1 = ReportWindow::Icon(this, Shape1, {120, 60, 975, 555}, {360, 120, 480, 480});
  Command2 = Twips::Place(new QPushButton(this), QStringLiteral("Command2"), {7740, 120, 1695, 495});
  ReportWindow::WrapCaption(Command2, QStringLiteral("Ejecutar Z1 en esclavos"));
  MonthView1 = Twips::Place(new QCalendarWidget(this), QStringLiteral("MonthView1"), {120, 660, 2595, 2370});
  MonthView1->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
  MonthView1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 7));
  MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  MonthView1->setGridVisible(false);
  Grd2 = Twips::Place(new FlexGrid(this, QStringLiteral("Grd2"), 1), QStringLiteral("Grd2"), {2940, 660, 6495, 2415});
  Label2 = Twips::Place(new QLabel(this), QStringLiteral("Label2"), {120, 3130, 3600, 225});
  QFont bold = Label2->font();
  bold.setBold(true);
  Label2->setFont(bold);
  Label1 = Twips::Place(new QLabel(this), QStringLiteral("Label1"), {3840, 3130, 4290, 225});
  // Right-aligned so that the text ends beside the Reset button: 3840 + 4290 = 8130, and the
  // button starts at 8220.
  Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Command1 = Twips::Place(new QPushButton(QStringLiteral("Reset"), this), QStringLiteral("Command1"),
                          {8220, 3110, 675, 255});
  Grd1 = Twips::Place(new FlexGrid(this, QStringLiteral("Grd1"), 1), QStringLiteral("Grd1"), {120, 3390, 9315, 3255});
  SSP = ReportWindow::ProgressPanel(this);
  // In a Qt dialog Enter can press an auto-default button, which here would reset the total or
  // start the slaves' closes.
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, &FrmZ1Net::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &FrmZ1Net::Command2_Click);
  connect(MonthView1, &QCalendarWidget::clicked, this, &FrmZ1Net::MonthView1_DateClick);
}

void FrmZ1Net::Form_Load() {
  MODULE1::CenterForm(this);
  names_ = GlobalReport::StationNames();
  // The grids take their headings and the place of the totals from the names, so these are read
  // first.
  report_ = std::make_unique<GlobalReport::GlobalZ>(names_, GlobalReport::DepartmentLabels());
  TotalCol = report_->TotalCol();
  showGrids();
  ReportWindow::StationColumns(Grd1, kDepartmentLabelWidth, kStationWidth);
  ReportWindow::StationColumns(Grd2, kSummaryLabelWidth, kStationWidth);
  showStart();
  // Shown and painted before the reads, so that the headings are visible while the stations are
  // being waited for.
  show();
  repaint();
  QPointer<FrmZ1Net> self(this);
  const QDate today = Clock::Today();
  MonthView1->setSelectedDate(today);
  // setSelectedDate does not emit clicked, so the handler is called directly to load today's
  // closes.
  MonthView1_DateClick(today);
  // The first load may have ended because the window was unloaded; going on would use a deleted
  // object.
  if (self) Load_GrandTotal();
}

// The grids hold only a copy of the cells, so this has to follow each change made in report_.
void FrmZ1Net::showGrids() {
  Grd1->SetCells(report_->Grd1());
  Grd2->SetCells(report_->Grd2());
  Grd1->WidenToContents();
  Grd2->WidenToContents();
}

void FrmZ1Net::showStart() {
  Label1->setText(QStringLiteral("Gran Total desde el ") + MODULE1::DayDateText(GlobalReport::GrandTotalStart()));
}

// Load_Machine stays the last step, since the window may be gone when it returns.
void FrmZ1Net::MonthView1_DateClick(const QDate& DateClicked) {
  Label2->setText(MODULE1::DayDateText(DateClicked));
  Load_Machine(DateClicked);
}

// Each database is opened off the window's thread and given up after the share's time
// limit, while SSP names it; the window may be unloaded meanwhile.
void FrmZ1Net::Load_Machine(const QDate& date) {
  QPointer<FrmZ1Net> self(this);
  MODULE1::Play_Sound(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Restores the cursor on the early returns too, and captures nothing of the window, which may no
  // longer exist then.
  const auto pointer = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QList<Sums> departments;
  QList<Sums> totals;
  for (int station = 1; station <= GlobalReport::kStations; ++station) {
    const QString name = names_.value(station - 1);
    // An unnamed station still gets an empty entry, because ShowCloses looks up a station at index
    // station - 1; skipping it would shift the later stations one column to the left.
    if (name.isEmpty() || station >= TotalCol) {
      departments << Sums{};
      totals << Sums{};
      continue;
    }
    const QString folder = GlobalReport::StationFolder(station, name);
    ReportWindow::ShowOpening(SSP, folder + QStringLiteral("Venta por Departamentos.mdb"));
    // The folder and date are captured by value because the read runs on another thread. When no
    // result comes back, the default Sums has the state NotConnected and the column shows "- nc".
    departments << StationShare::Read<Sums>([folder, date] { return GlobalReport::ReadDepartmentCloses(folder, date); })
                       .value_or(Sums{});
    if (!self) return;
    ReportWindow::ShowOpening(SSP, folder + QStringLiteral("Registro Histórico.mdb"));
    totals << StationShare::Read<Sums>([folder, date] { return GlobalReport::ReadCloseTotals(folder, date); })
                  .value_or(Sums{});
    if (!self) return;
  }
  // Rewrites the day's columns and their total but leaves the grand total column as it was, so a
  // new date does not need Load_GrandTotal again.
  report_->ShowCloses(departments, totals);
  showGrids();
  MODULE1::Play_Sound(13);
  SSP->hide();
}

void FrmZ1Net::Load_GrandTotal() {
  if (!report_->HasGrandTotal()) return;
  QPointer<FrmZ1Net> self(this);
  const QDate from = GlobalReport::GrandTotalStart();
  const QDate today = Clock::Today();
  QList<std::optional<QList<Vb::Currency>>> sums;
  for (int station = 1; station < TotalCol; ++station) {
    const QString name = names_.value(station - 1);
    // No placeholder is needed here, unlike in Load_Machine: ShowGrandTotal only adds the entries
    // up and does not ask which station each came from.
    if (name.isEmpty()) continue;
    const QString folder = GlobalReport::StationFolder(station, name);
    ReportWindow::ShowOpening(SSP, folder + QStringLiteral("Venta por Departamentos.mdb"));
    sums << StationShare::Read<QList<Vb::Currency>>(
        [folder, from, today] { return GlobalReport::ReadDepartmentsSince(folder, from, today); });
    if (!self) return;
  }
  report_->ShowGrandTotal(sums);
  showGrids();
  SSP->hide();
}

// The new start has to be saved first, because showStart and Load_GrandTotal both read it back
// from the setting.
void FrmZ1Net::Command1_Click() {
  GlobalReport::ResetGrandTotal();
  showStart();
  Load_GrandTotal();
  Grd1->setFocus();
}

// The slaves that allow remote control run their daily close; this station does not.
void FrmZ1Net::Command2_Click() { FrmMain::Instance().CommandToNet(QStringLiteral("ExecZ1")); }
