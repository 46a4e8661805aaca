/*
 * Shows the closes held in the fiscal printer's memory as a grid and exports them. The constructor
 * builds the controls and then runs Form_Load, which takes the printer's picture and name from the
 * main window and lets readMemory fill Grd through FiscalMemoryReport. The export starts from
 * bodyRows() and does not ask the printer again.
 */
#include "reports/FrmFiscalMem.h"

#include <QLabel>
#include <QPushButton>
#include <array>

#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"
#include "reports/FiscalMemoryReport.h"
#include "windows/FrmBusy.h"
#include "windows/WindowLook.h"

namespace {

// One width for each column of kLayout, in the same order; readMemory loops over this array, so a
// new column needs an entry in both.
constexpr std::array<int, 8> kWidths = {495, 825, 900, 900, 1020, 1020, 1020, 1020};
// The close number is an ordinary column, so that its heading "Nro.Z" shows: the grid's
// corner above a fixed column carries no text.
const QString kLayout = QStringLiteral("^Nro.Z|^Fecha|^Ult.Tkt|^Ult.'A'|>Importe|>I.V.A.|>Imp.Int.|>G.Total");

}  // namespace

FrmFiscalMem::FrmFiscalMem(QWidget* parent)
    : GridReportDialog(parent) {
  setObjectName(QStringLiteral("FrmFiscalMem"));
  setWindowTitle(QStringLiteral("Memoria Fiscal"));
  setFixedSize(px(7695), px(5535));
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {90, 60, 480, 480});
  Image1->setScaledContents(true);
  Label1 = Twips::Place(new QLabel(this), QStringLiteral("Label1"), {660, 180, 5400, 285});
  Label1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 9.75, true));
  Command1 = Twips::Place(new QPushButton(QStringLiteral("Exportar"), this), QStringLiteral("Command1_1"),
                          {6630, 150, 975, 330});
  QFont bold = Command1->font();
  bold.setBold(true);
  Command1->setFont(bold);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), {90, 555, 7500, 4845});
  Grd->setFont(Fonts::Font(QStringLiteral("Arial"), 8.25));
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmFiscalMem::Form_Load() {
  MODULE1::Play_Sound(4);
  MODULE1::CenterForm(this);
  // Picture and name are borrowed from the main window's Image1, which must already carry its
  // pixmap and tooltip when this window is created.
  const QLabel* printer = FrmMain::Instance().Image1;
  Image1->setPixmap(printer->pixmap());
  Label1->setText(printer->toolTip() + QStringLiteral(" en port ") +
                  QString::number(int(Vb::Val(MODULE1::GetSett(QStringLiteral("PortSerial"), QStringLiteral("1"))))));
  Label1->adjustSize();
  // With other printer kinds nothing is read and the window opens without rows; FrmBusy::End still
  // runs.
  if (FS.PrinterKind[0] == 1 || FS.PrinterKind[0] == 2) readMemory();
  FrmBusy::End();
}

// Every close in turn; the busy bar shows how far the reading went.
void FrmFiscalMem::readMemory() {
  // The call with k == 0 opens the bar with the last close as its length; later calls move it.
  const FiscalMemoryReport::Reading reading = FiscalMemoryReport::ReadCloses([](int k, int last) {
    if (k == 0) FrmBusy::Start(last, true);
    else FrmBusy::Progress(k);
  });
  QList<QStringList> cells = {FiscalMemoryReport::kHeadings};
  cells += reading.rows;
  Grd->SetCells(cells);
  Grd->SetFormatString(kLayout);
  // Widths are set last, so that they hold over whatever the layout string brings.
  for (int c = 0; c < int(kWidths.size()); ++c) Grd->SetColWidth(c, kWidths[c]);
}

void FrmFiscalMem::Command1_Click() {
  const QList<QStringList> rows = bodyRows();
  // The lambda refers to the local rows, so it may run only while this method does.
  exportAndOpen([&] { FiscalMemoryReport::Export(FiscalMemoryReport::ExportLines(rows)); },
                FiscalMemoryReport::ExportPath());
}
