#include "reports/FrmHor.h"

#include <QEvent>
#include <QSqlRecord>

#include "controls/FlexGrid.h"
#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "fiscal/SaleRecords.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowRegistry.h"
#include "reports/DocumentRange.h"
#include "reports/ReportWindow.h"
#include "windows/WindowLook.h"

namespace {

constexpr int kRowsInView = 19;
// The VAT class column is wide enough for its heading; the cashier's, which holds at most
// six characters, gives it the room.
constexpr std::array<int, 6> kWidths = {2030, 1140, 1140, 975, 1110, 480};
constexpr int kNumberColumn = 1;
constexpr int kAmountColumn = 2;

// A register row as the grid shows it: the moment as day and time, the amount in cents.
QStringList registerLine(const QSqlRecord& row) {
  QStringList line;
  for (int c = 0; c < row.count(); ++c) line << row.value(c).toString();
  const QDateTime moment = QDateTime::fromString(line.value(0), Qt::ISODate);
  if (moment.isValid()) line[0] = Vb::Format(moment, QStringLiteral("dd/mm/yy hh:nn"));
  if (line.size() > kAmountColumn) line[kAmountColumn] = QString::number(row.value(kAmountColumn).toDouble(), 'f', 2);
  return line;
}

}  // namespace

FrmHor::FrmHor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmHor"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Listado de Tickets Emitidos"));
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  setFixedSize(px(7380), px(5730));
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), {113, 98, 7155, 5535});
  Grd->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Grd->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Grd->viewport()->installEventFilter(this);
  Grd->installEventFilter(this);  // the menu key asks for the sum too
  Data1 = new DataControl(QStringLiteral("Data1"), this);
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmHor::Form_Load() {
  MODULE1::CenterForm(this);
  QList<QSqlRecord> rows;
  try {
    Data1->DatabaseName = SaleRecords::CintaTestigoPath();
    Data1->RecordSource = QStringLiteral("Select ListaDocs.* From ListaDocs Order By ListaDocs.Fecha");
    Database(Data1->DatabaseName, SaleRecords::kCintaTestigoSchema);  // a new installation's empty register
    rows = Data1->Recordset();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmHor.Form_Load")), vbCritical);
  }
  QList<QStringList> cells = {{QStringLiteral("Fecha"), QStringLiteral("Número"), QStringLiteral("Importe"),
                               QStringLiteral("Cajero"), QStringLiteral("Cliente"), QStringLiteral("IVA")}};
  for (const QSqlRecord& row : rows) cells << registerLine(row);
  Grd->SetCells(cells);
  for (int c = 0; c < int(kWidths.size()) && c < Grd->Cols(); ++c) Grd->SetColWidth(c, kWidths[c]);
  Grd->SetColAlignment(kNumberColumn, Qt::AlignRight | Qt::AlignVCenter);
  Grd->SetColAlignment(kAmountColumn, Qt::AlignRight | Qt::AlignVCenter);
}

bool FrmHor::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate && !activated_) Form_Activate();
  return handled;
}

void FrmHor::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

// The newest documents are in view and the newest is selected.
void FrmHor::Form_Activate() {
  activated_ = true;
  ReportWindow::SelectNewest(Grd, kRowsInView);
}

void FrmHor::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  WindowRegistry::Unload(this);
}

// A right click, or the menu key, tells the sum and leaves the selection as it is.
bool FrmHor::eventFilter(QObject* watched, QEvent* event) {
  if (WindowBehaviour::MenuAsked(*Grd, watched, *event)) {
    Grd_RightClick();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmHor::Grd_RightClick() {
  const QList<int> selected = Grd->SelectedRows();
  if (selected.isEmpty()) return;
  // The current row is where the selection was carried to; the anchor is the other end.
  const int end = Grd->currentRow() + 1;
  const int anchor = end == selected.first() ? selected.last() : selected.first();
  QList<DocumentRange::Row> rows;
  const int step = anchor <= end ? 1 : -1;
  for (int r = anchor;; r += step) {
    rows << DocumentRange::Row{Grd->TextMatrix(r, kNumberColumn), Grd->TextMatrix(r, kAmountColumn)};
    if (r == end) break;
  }
  Prompt::MsgBox(DocumentRange::Summary(rows), vbInformation, QStringLiteral("Información"));
}
