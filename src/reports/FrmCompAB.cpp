/*
 * Two date pickers set the range, and show_ turns it into grid rows under fixed headings.
 * Form_Load fills in the previous month and calls show_ once, so the window opens with data. After
 * that, changing a date alone reads nothing: the grid keeps its rows until the first button is
 * pressed. The second button exports the body rows without looking at the dates.
 */
#include "reports/FrmCompAB.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include "controls/FlexGrid.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "fiscal/SaleRecords.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "reports/InvoicesABReport.h"
#include "windows/WindowLook.h"

namespace {

// One width per column, 8640 in total against the grid's 8940. The loops in show_ run over this
// array and not over the headings, so a new column needs an entry here too.
constexpr std::array<int, 11> kGridWidths = {900, 450, 825, 465, 1200, 1095, 345, 840, 840, 840, 840};
// Columns 7 to 10, the last four, are aligned to the right.
constexpr int kFirstAmount = 7;

}  // namespace

FrmCompAB::FrmCompAB(QWidget* parent)
    : GridReportDialog(parent) {
  setObjectName(QStringLiteral("FrmCompAB"));
  setWindowTitle(QStringLiteral("Comprobantes A y B"));
  setFixedSize(px(9150), px(4860));
  const std::array<const char*, 2> labels = {"Del:", "al:"};
  // Each label and picker pair sits 1860 after the previous one: the pickers start at 540 and
  // 2400, and the second ends at 3780, just before the button at 3840.
  for (int i = 0; i < 2; ++i) {
    Label1[i] = Twips::Place(new QLabel(QString::fromUtf8(labels[i]), this), QStringLiteral("Label1_%1").arg(i),
                             {120 + i * 1860, 180, 420, 255});
    DTP[i] = Twips::Place(new QDateEdit(this), QStringLiteral("DTP_%1").arg(i), {540 + i * 1860, 120, 1380, 375});
    DTP[i]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTP[i]->setCalendarPopup(true);
  }
  Command1[0] = Twips::Place(new QPushButton(QStringLiteral("Mostrar"), this), QStringLiteral("Command1_0"),
                             {3840, 120, 1215, 375});
  Command1[1] = Twips::Place(new QPushButton(QStringLiteral("Exportar"), this), QStringLiteral("Command1_1"),
                             {7680, 120, 1335, 375});
  QFont bold = Command1[1]->font();
  bold.setBold(true);
  Command1[1]->setFont(bold);
  for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), {120, 600, 8940, 4155});
  Grd->setFont(Fonts::Font(QStringLiteral("Arial"), 8.25));
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmCompAB::Form_Load() {
  MODULE1::CenterForm(this);
  const auto [first, last] = InvoicesABReport::PreviousMonth(Clock::Today());
  DTP[0]->setDate(first);
  DTP[1]->setDate(last);
  // Needs both dates set, since it reads them back from the pickers.
  show_();
  MODULE1::Play_Sound(0);
  for (QLabel* label : Label1) MODULE1::SkinLabelColor(label);
}

void FrmCompAB::Command1_Click(int Index) {
  if (Index == 0) show_();
  if (Index == 1) export_();
}

// The rows of the picked days, in either order of the two dates.
void FrmCompAB::show_() {
  QDate from = DTP[0]->date();
  QDate to = DTP[1]->date();
  // Swaps local copies only; the pickers keep the dates as the user left them.
  if (from > to) std::swap(from, to);
  // The headings go in first, so if Rows throws, the grid shows them alone and the previous
  // range's rows are gone.
  QList<QStringList> cells = {InvoicesABReport::kHeadings};
  try {
    cells += InvoicesABReport::Rows(SaleRecords::ComprobantesABPath(), from, to);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmCompAB.Command1_Click")), vbCritical);
  }
  Grd->SetCells(cells);
  for (int c = 0; c < int(kGridWidths.size()); ++c) Grd->SetColWidth(c, kGridWidths[c]);
  for (int c = kFirstAmount; c < int(kGridWidths.size()); ++c)
    Grd->SetColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

void FrmCompAB::export_() {
  const QList<QStringList> rows = bodyRows();
  exportAndOpen([&] { InvoicesABReport::Export(InvoicesABReport::ExportLines(rows)); },
                InvoicesABReport::ExportPath());
}
