/*
 * Shows the fixed-expense payments in a grid filled once, when the window is built, then sorts,
 * searches and deletes by working on the grid's cells. The key handler and the menu items end in
 * the same private methods. Two row counts are in use: the cells and Row() take the header as row
 * 0, while the table's own selectRow and removeRow start at the first payment. The hidden Id
 * column ties a row to its payment in FixedExpenses after a sort, and SearchText and SearchRow
 * carry a search from one call to the next.
 */
#include "books/FrmPagos2.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QScrollBar>
#include <algorithm>
#include <numeric>

#include "books/FixedExpenses.h"
#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MenuItems.h"
#include "platform/Prompt.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

// Twips, as are the sizes given to Twips::Place; px() turns them into pixels.
constexpr int kWidth = 8220, kHeight = 4800;
// Column positions in the grid. They must follow the order of the names in buildWindow and of the
// cells in fill.
constexpr int kDetail = 1, kId = 5, kColumns = 6;
// Positions in the menu's captions; the separator takes 5, so the search items start at 6.
constexpr int kSearch = 6, kSearchNext = 7;

// Ascending as the grid sorts: two numbers by value, anything else as text.
bool before(const QString& a, const QString& b) {
  // By value 9 comes before 10, where a text comparison would put 10 first. The sort by Id depends
  // on this.
  if (Vb::IsNumeric(a) && Vb::IsNumeric(b)) return Vb::Val(a) < Vb::Val(b);
  return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

}  // namespace

FrmPagos2::FrmPagos2(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(u"FrmPagos2"_s);
  setWindowTitle(u"Pagos"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  fill();
}

void FrmPagos2::buildWindow() {
  MSFlexGrid1 = new FlexGrid(this, u"MSFlexGrid1"_s, 0);
  Twips::Place(MSFlexGrid1, u"MSFlexGrid1"_s, {0, 0, kWidth, kHeight});
  MSFlexGrid1->setFont(Fonts::Font(u"Fixedsys"_s, 9));
  MSFlexGrid1->SetCols(kColumns);
  MSFlexGrid1->SetRows(1);
  const std::array<QString, kColumns> names = {u"Fecha"_s, u"Detalle"_s, u"Importe"_s, u"Cj"_s, u"PV"_s, u"Id"_s};
  // The widths add up to 7980 against the grid's 8220, and the Id column takes no room.
  const std::array<int, kColumns> widths = {1320, 4440, 1200, 480, 540, 0};
  for (int col = 0; col < kColumns; ++col) {
    MSFlexGrid1->SetTextMatrix(0, col, names[col]);
    MSFlexGrid1->SetColWidth(col, widths[col]);
  }
  // A hidden column still answers TextMatrix, which deleteCurrent and the sort by date need.
  MSFlexGrid1->setColumnHidden(kId, true);
  MSFlexGrid1->SetColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  // Mouse events arrive at the viewport and keyboard ones at the grid itself, so both need the
  // filter.
  MSFlexGrid1->viewport()->installEventFilter(this);
  MSFlexGrid1->installEventFilter(this);  // the menu the keyboard asks for
  mnuMain = new QMenu(this);
  mnuMain->setObjectName(u"mnuMain"_s);
  const std::array<QString, 8> captions = {u"Ordenar por &Fecha"_s,   u"Ordenar por &Detalle"_s,
                                           u"Ordenar por &Importe"_s, u"Ordenar por &Cajero"_s,
                                           u"Ordenar por &Punto de Venta"_s, u"-"_s,
                                           u"&Buscar..."_s,           u"Buscar &siguiente"_s};
  for (int i = 0; i < 8; ++i) {
    MnuSort[i] = MenuItems::Add(mnuMain, captions[i]);
    MnuSort[i]->setObjectName(u"MnuSort_%1"_s.arg(i));
    connect(MnuSort[i], &QAction::triggered, this, [this, i] { MnuSort_Click(i); });
  }
  // Shown beside the items; the keys themselves reach the grid's key handler.
  MnuSort[kSearch]->setShortcut(QKeySequence(u"Ctrl+B"_s));
  MnuSort[kSearchNext]->setShortcut(QKeySequence(Qt::Key_F3));
  // With the widget context these shortcuts do not act for the whole window, where they would take
  // the keys before the key handler sees them.
  for (QAction* item : {MnuSort[kSearch], MnuSort[kSearchNext]}) item->setShortcutContext(Qt::WidgetShortcut);
  new KeyPreview(this, [this](int16_t& code, int16_t& shift) { MSFlexGrid1_KeyDown(code, shift); });
}

void FrmPagos2::fill() {
  const QList<FixedExpenses::Payment> payments = FixedExpenses::All();
  // One row more than there are payments, for the header: payment i goes to row i + 1.
  MSFlexGrid1->SetRows(static_cast<int>(payments.size()) + 1);
  for (int i = 0; i < payments.size(); ++i) {
    const FixedExpenses::Payment& p = payments[i];
    const std::array<QString, kColumns> cells = {p.Fecha, p.Detalle, p.Importe, p.Cj, p.PV, QString::number(p.Id)};
    for (int col = 0; col < kColumns; ++col) MSFlexGrid1->SetTextMatrix(i + 1, col, cells[col]);
  }
  // With no payments this asks for row 0, which selectRow turns away.
  selectRow(MSFlexGrid1->Rows() - 1, true);
}

int FrmPagos2::Row() const { return MSFlexGrid1->currentRow() + 1; }

void FrmPagos2::selectRow(int row, bool toTop) {
  // Row 0 is the header, so an empty grid or a missing current row ends here.
  if (row < 1 || row >= MSFlexGrid1->Rows()) return;
  MSFlexGrid1->SetCurrentRow(row, 0);
  MSFlexGrid1->selectRow(row - 1);
  if (toTop) MSFlexGrid1->verticalScrollBar()->setValue(row - 1);
}

// A key acted upon leaves with code 0 and an unknown one leaves unchanged. Ctrl must be the only
// modifier for Delete and M, since Shift is compared with the whole mask.
void FrmPagos2::MSFlexGrid1_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  if (KeyCode == KeyCodes::vbKeyEscape) close();
  else if (ctrl && KeyCode == KeyCodes::vbKeyDelete) deleteCurrent();
  else if (ctrl && KeyCode == 'M') popupMenu(QCursor::pos());
  else if (KeyCode == 'B') search();
  else if (KeyCode == KeyCodes::vbKeyF1 + 2) searchNext();
  else return;
  KeyCode = 0;
}

void FrmPagos2::MnuSort_Click(int Index) {
  if (Index == kSearch) search();
  else if (Index == kSearchNext) searchNext();
  // The date text does not sort by date: the order of entry does.
  else if (Index == 0) sortBy(kId);
  else if (Index <= 4) sortBy(Index);
}

// Copies the cells out, sorts the copies and writes them back, hidden Id included, so that each Id
// stays with its payment. The sort is stable: payments equal in this column keep the order they
// had, so sorting by detail and then by cashier leaves the details ordered within a cashier.
void FrmPagos2::sortBy(int column) {
  const int count = MSFlexGrid1->Rows() - 1;
  QList<QStringList> rows;
  for (int row = 1; row <= count; ++row) {
    QStringList cells;
    for (int col = 0; col < kColumns; ++col) cells << MSFlexGrid1->TextMatrix(row, col);
    rows << cells;
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [column](const QStringList& a, const QStringList& b) { return before(a[column], b[column]); });
  for (int row = 1; row <= count; ++row)
    for (int col = 0; col < kColumns; ++col) MSFlexGrid1->SetTextMatrix(row, col, rows[row - 1][col]);
  // The row number stays current, not the payment that stood there before the sort.
  selectRow(Row(), false);
}

void FrmPagos2::search() {
  const QString typed = Prompt::InputBox(u"Introduzca el texto a buscar"_s);
  if (typed.isEmpty()) return;
  SearchText = typed;
  // The search begins on the current row itself, so a match there is found first.
  SearchRow = Row();
  searchNext();
}

// One full pass at most, from SearchRow on and round to the first row.
void FrmPagos2::searchNext() {
  const int count = MSFlexGrid1->Rows() - 1;
  if (SearchText.isEmpty() || count < 1) return;
  // Deletions can leave SearchRow beyond the last row; the search then starts again at row 1.
  const int start = SearchRow >= 1 && SearchRow <= count ? SearchRow : 1;
  for (int step = 0; step < count; ++step) {
    // With 5 rows and a start at 4, the steps visit 4, 5, 1, 2 and 3.
    const int row = (start - 1 + step) % count + 1;
    if (!MSFlexGrid1->TextMatrix(row, kDetail).contains(SearchText, Qt::CaseInsensitive)) continue;
    const int top = MSFlexGrid1->verticalScrollBar()->value() + 1;
    const int shown = MSFlexGrid1->viewport()->height() / std::max(1, MSFlexGrid1->rowHeight(0));
    // Scrolls only when the match is out of sight: with row 3 on top and 10 rows shown, rows 3 to
    // 12 stay where they are and row 13 is brought to the top.
    selectRow(row, row < top || row >= top + shown);
    SearchRow = row < count ? row + 1 : 1;
    return;
  }
}

// Any payment of the list, the first one included.
void FrmPagos2::deleteCurrent() {
  const int row = Row();
  if (row < 1) return;
  // The Id is read before removeRow takes the row, and with it the Id, out of the grid.
  FixedExpenses::Remove(MSFlexGrid1->TextMatrix(row, kId).toLongLong());
  MSFlexGrid1->removeRow(row - 1);
}

void FrmPagos2::popupMenu(const QPoint& at) { mnuMain->popup(at); }

bool FrmPagos2::eventFilter(QObject* watched, QEvent* event) {
  if (const std::optional<QPoint> at = WindowBehaviour::MenuAsked(*MSFlexGrid1, watched, *event)) {
    popupMenu(*at);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmPagos2::closeEvent(QCloseEvent* event) {
  // The closing steps run once, however many close events arrive. QDialog::done is called directly
  // because reject() leads back to close().
  if (!unloaded_) {
    unloaded_ = true;
    MODULE1::Play_Sound(0);
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmPagos2::reject() { close(); }

void FrmPagos2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
