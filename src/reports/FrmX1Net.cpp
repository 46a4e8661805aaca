/*
 * Puts the day's figures of the network's stations side by side in two grids, a summary above and
 * the departments below. The constructor does the whole job: it builds the widgets, registers the
 * window, lays the grids out from the station names alone, shows them and then reads the stations
 * one after another. The results gather in one list in station order, and the grids are refilled
 * in a single step after the last read.
 */
#include "reports/FrmX1Net.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>

#include "controls/FlexGrid.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "platform/Fonts.h"
#include "platform/KeyPreview.h"
#include "platform/WindowRegistry.h"
#include "reports/GlobalReport.h"
#include "reports/ReportWindow.h"
#include "reports/StationShare.h"

namespace {

constexpr int kSummaryLabelWidth = 2055;
constexpr int kDepartmentLabelWidth = 2325;
constexpr int kStationWidth = 1050;
constexpr int kAmountWidth = 960;
constexpr int kCountWidth = 520;
constexpr int kSizedStationColumns = 12;  // the columns of the first six stations

}  // namespace

FrmX1Net::FrmX1Net(QWidget* parent) : StationsReport(parent) {
  setObjectName(QStringLiteral("FrmX1Net"));
  buildWindow();
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

FrmX1Net::~FrmX1Net() = default;

void FrmX1Net::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(px(9480), px(6795));
  setWindowTitle(QStringLiteral("Vendal - Informe X Global de Puntos de Venta"));
  Image1 = ReportWindow::Icon(this, Shape1, {120, 120, 975, 555}, {360, 180, 480, 480});
  Grd2 = Twips::Place(new FlexGrid(this, QStringLiteral("Grd2"), 1), QStringLiteral("Grd2"), {120, 780, 9255, 2415});
  Grd1 = Twips::Place(new FlexGrid(this, QStringLiteral("Grd1"), 1), QStringLiteral("Grd1"), {60, 3360, 9315, 3375});
  SSP = ReportWindow::ProgressPanel(this);
}

void FrmX1Net::Form_Load() {
  MODULE1::CenterForm(this);
  const QStringList names = GlobalReport::StationNames();
  const GlobalReport::GlobalX layout(names, GlobalReport::DepartmentLabels());
  Grd1->SetCells(layout.Grd1());
  Grd2->SetCells(layout.Grd2());
  TotalCol = layout.TotalCol();
  ReportWindow::StationColumns(Grd2, kSummaryLabelWidth, kStationWidth);
  ReportWindow::StationColumns(Grd1, kDepartmentLabelWidth, kStationWidth);
  // Each station takes two columns, an amount and a count: odd columns get 960, even ones 520, so
  // station 2 has columns 3 and 4.
  for (int col = 1; col <= kSizedStationColumns; ++col) Grd1->SetColWidth(col, col % 2 ? kAmountWidth : kCountWidth);
  // Shown and painted before the reading starts, because Load_Machine still runs inside the
  // constructor and the layout would otherwise stay unseen until it ends.
  show();
  repaint();
  Load_Machine(names);
}

// Each station's file is opened off the window's thread and given up after the share's
// time limit, while SSP names it; the window may be unloaded meanwhile.
void FrmX1Net::Load_Machine(const QStringList& names) {
  QPointer<FrmX1Net> self(this);
  MODULE1::Play_Sound(0);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto pointer = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  QList<std::optional<DiarioRecord>> days;
  for (int station = 1; station <= names.size(); ++station) {
    const QString name = names[station - 1];
    if (name.isEmpty()) {
      // An unnamed station still adds an entry, which keeps days in step with names: the third
      // name's totals stay at index 2 even when the second name is empty.
      days << std::nullopt;
      continue;
    }
    const QString folder = GlobalReport::StationFolder(station, name);
    ReportWindow::ShowOpening(SSP, folder + QStringLiteral("Diario.dbe"));
    days << StationShare::Read<DiarioRecord>([folder] { return GlobalReport::ReadDayTotals(folder); });
    // If the window was deleted during the read, SSP and the grids went with it, so no member may
    // be touched from here on. The cursor is still restored, since its guard captures nothing of
    // the window.
    if (!self) return;
  }
  GlobalReport::GlobalX report(names, GlobalReport::DepartmentLabels());
  report.Show(days);
  Grd1->SetCells(report.Grd1());
  Grd2->SetCells(report.Grd2());
  Grd1->WidenToContents();
  Grd2->WidenToContents();
  MODULE1::Play_Sound(13);
  SSP->hide();
}
