#include "reports/FrmHor.h"

#include <QDateTime>
#include <QEvent>
#include <QSqlQuery>
#include <initializer_list>
#include <iterator>

#include "controls/TextGrid.h"
#include "controls/TextRows.h"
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
constexpr int kColumns = int(kWidths.size());

// The moment "2026-03-05T10:20:30" as the grid shows it, "05/03/26 10:20": its digits put
// in place, since a year of the register is 73,000 of them; a text of another shape
// through the date format.
QString momentText(const QString& stored) {
  const auto digitsAt = [&](std::initializer_list<int> places) {
    for (int i : places)
      if (!stored[i].isDigit()) return false;
    return true;
  };
  if (stored.size() >= 16 && stored[4] == u'-' && stored[7] == u'-' && stored[10] == u'T' && stored[13] == u':' &&
      digitsAt({0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15})) {
    const QChar shown[] = {stored[8], stored[9], u'/', stored[5], stored[6], u'/', stored[2], stored[3],
                           u' ', stored[11], stored[12], u':', stored[14], stored[15]};
    return QString(shown, std::size(shown));
  }
  const QDateTime moment = QDateTime::fromString(stored, Qt::ISODate);
  return moment.isValid() ? Vb::Format(moment, QStringLiteral("dd/mm/yy hh:nn")) : stored;
}

// A register row's cells as the grid shows them: the moment as day and time, the amount
// in cents.
void addRegisterRow(TextRows& rows, const QSqlQuery& row) {
  rows.Add(momentText(row.value(0).toString()));
  for (int c = 1; c < kColumns; ++c)
    rows.Add(c == kAmountColumn ? QString::number(row.value(c).toDouble(), 'f', 2) : row.value(c).toString());
}

}  // namespace

FrmHor::FrmHor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmHor"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Listado de Tickets Emitidos"));
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  setFixedSize(px(7380), px(5730));
  Grd = Twips::Place(new TextGrid(this, QStringLiteral("Grd")), QStringLiteral("Grd"), {113, 98, 7155, 5535});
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
  auto* rows = new TextRows(kColumns, this);
  rows->SetHeadings({QStringLiteral("Fecha"), QStringLiteral("Número"), QStringLiteral("Importe"),
                     QStringLiteral("Cajero"), QStringLiteral("Cliente"), QStringLiteral("IVA")});
  try {
    Data1->DatabaseName = SaleRecords::CintaTestigoPath();
    Data1->RecordSource = QStringLiteral("Select ListaDocs.* From ListaDocs Order By ListaDocs.Fecha");
    Database(Data1->DatabaseName, SaleRecords::kCintaTestigoSchema);  // a new installation's empty register
    Data1->EachRecord([rows](const QSqlQuery& row) { addRegisterRow(*rows, row); });
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmHor.Form_Load")), vbCritical);
  }
  Grd->SetRows(rows);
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
