/*
 * Each tab is a separate query whose whole result refills the grid; a click runs showType,
 * setWidths and selectNewest in that order. showType finds where the date and activity columns
 * fall and keeps the two numbers in dateColumn_ and activityColumn_, which the other steps and the
 * export use, so it has to run first. The export takes its rows from the grid, without a new
 * query. Selecting the newest row waits for the window's first activation, then follows each tab
 * change.
 */
#include "reports/FrmBksp.h"

#include <QEvent>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabBar>

#include "controls/FlexGrid.h"
#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "fiscal/SaleRecords.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "reports/ActivityReport.h"
#include "windows/WindowLook.h"

namespace {

// Also the base for the activity column's width: 9255 - 3120 = 6135 beside a date of 2500, or 9255
// - 2760 = 6495 beside 2140. Both pairs add up to 8635, inside the grid's 9015.
constexpr int kWindowWidth = 9255;
constexpr int kRowsWithoutScroll = 20;  // header row included
constexpr int kRowsInView = 16;

}  // namespace

FrmBksp::FrmBksp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmBksp"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Reporte de Actividades Generales"));
  setFixedSize(px(kWindowWidth), px(6225));
  SSTab1 = Twips::Place(new QTabBar(this), QStringLiteral("SSTab1"), {120, 60, 9015, 405});
  // Tabs go in with the order of kTabs, so a tab's index is also its entry there; SSTab1_Click
  // relies on it.
  for (const ActivityReport::Tab& tab : ActivityReport::kTabs) SSTab1->addTab(QString::fromUtf8(tab.caption));
  SSTab1->setExpanding(true);
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), {120, 480, 9015, 5145});
  Grd->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Command1 = Twips::Place(new QPushButton(QStringLiteral("Exportar"), this), QStringLiteral("Command1"),
                          {7500, 5760, 1335, 375});
  Command1->setToolTip(QStringLiteral("Exportar al Block de Notas"));
  Data1 = new DataControl(QStringLiteral("Data1"), this);
  // Connected after the tabs exist: adding the first one emits currentChanged, which would
  // otherwise run a query before Grd and Data1 are created.
  connect(SSTab1, &QTabBar::currentChanged, this, &FrmBksp::SSTab1_Click);
  connect(Command1, &QPushButton::clicked, this, &FrmBksp::Command1_Click);
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmBksp::Form_Load() {
  MODULE1::CenterForm(this);
  showType(ActivityReport::kTabs[0].type);
  setWidths(false);
  // The load's own widths: the general tab's, whichever tab shows.
  Grd->SetColWidth(dateColumn_, 2500);
  Grd->SetColWidth(activityColumn_, kWindowWidth - 3120);
}

// The grid shows the query's columns; only the date and the activity are in view.
void FrmBksp::showType(int type) {
  QList<QStringList> cells;
  QList<QSqlRecord> rows;
  try {
    Data1->DatabaseName = ActivityReport::LogPath();
    Data1->RecordSource = ActivityReport::Query(type);
    Database(Data1->DatabaseName, SaleRecords::kActividadesSchema);  // a new installation's empty log
    rows = Data1->Recordset();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmBksp")), vbCritical);
  }
  QSqlRecord fields = rows.isEmpty() ? QSqlRecord() : rows.first();
  QStringList header;
  // With no record to take names from, whether the log is empty or the read failed, fixed headings
  // still give the date column 0 and the activity column 1.
  if (rows.isEmpty()) {
    header = {QStringLiteral("Fecha"), QStringLiteral("Actividad"), QStringLiteral("Tipo")};
  } else {
    for (int c = 0; c < fields.count(); ++c) header << fields.fieldName(c);
  }
  cells << header;
  for (const QSqlRecord& row : rows) {
    QStringList line;
    for (int c = 0; c < row.count(); ++c) line << row.value(c).toString();
    cells << line;
  }
  Grd->SetCells(cells);
  // Looked up by name, so a query may place these columns anywhere; a name it lacks gives -1.
  dateColumn_ = int(header.indexOf(QStringLiteral("Fecha")));
  activityColumn_ = int(header.indexOf(QStringLiteral("Actividad")));
  for (int c = 0; c < header.size(); ++c) Grd->setColumnHidden(c, c != dateColumn_ && c != activityColumn_);
}

void FrmBksp::setWidths(bool generalTab) {
  Grd->SetColWidth(dateColumn_, generalTab ? 2500 : 2140);
  Grd->SetColWidth(activityColumn_, kWindowWidth - (generalTab ? 3120 : 2760));
}

bool FrmBksp::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  // The window is activated again whenever it regains the focus, for instance after a message box;
  // activated_ keeps that from moving the user's current row.
  if (event->type() == QEvent::WindowActivate && !activated_) Form_Activate();
  return handled;
}

void FrmBksp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

void FrmBksp::Form_Activate() {
  activated_ = true;
  selectNewest();
}

// The newest row is current; a long list shows its last rows.
void FrmBksp::selectNewest() {
  const int rows = Grd->Rows();
  // The header counts as a row, so fewer than two means there is no record to select.
  if (rows < 2) return;
  Grd->SetCurrentRow(rows - 1, dateColumn_);
  // With 30 rows, row 29 is current and row 30 - 16 - 1 = 13 goes to the top; up to 20 rows
  // nothing is scrolled.
  if (rows > kRowsWithoutScroll)
    if (QTableWidgetItem* top = Grd->item(rows - kRowsInView - 1, dateColumn_))
      Grd->scrollToItem(top, QAbstractItemView::PositionAtTop);
}

void FrmBksp::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  MODULE1::Play_Sound(0);
  // Last, because the window deletes itself on close.
  WindowRegistry::Unload(this);
}

void FrmBksp::SSTab1_Click(int tab) {
  // QTabBar reports -1 when it has no current tab.
  if (tab < 0 || tab >= int(ActivityReport::kTabs.size())) return;
  showType(ActivityReport::kTabs[tab].type);
  setWidths(tab == ActivityReport::kGeneralTab);
  selectNewest();
}

void FrmBksp::Command1_Click() {
  QList<ActivityReport::Row> rows;
  // Starts at 1 to leave out the header row.
  for (int r = 1; r < Grd->Rows(); ++r)
    rows << ActivityReport::Row{Grd->TextMatrix(r, dateColumn_), Grd->TextMatrix(r, activityColumn_)};
  try {
    ActivityReport::Export(rows, SSTab1->currentIndex() == ActivityReport::kGeneralTab);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmBksp.Command1_Click")), vbCritical);
    // Leaves before the viewer opens, so a failed export doesn't show a file from an earlier one.
    return;
  }
  Shell::Open(ActivityReport::ExportPath());
}
