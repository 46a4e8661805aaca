// Editing a line in place on the receipt grid, and the grid's other events.
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <cmath>
#include <functional>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbColor.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "platform/KeyCodes.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

using SaleEntry::MoneyText;
using Vb::Currency;

namespace {

constexpr int kQuantityCol = 1;
constexpr int kDescriptionCol = 2;
constexpr int kPriceCol = 3;
constexpr int kTotalCol = 4;
constexpr int kUnitsCol = 5;

// Hands an object's events to a function; true keeps the event from the object.
class EventHook : public QObject {
 public:
  EventHook(QObject* watched, std::function<bool(QEvent*)> hook) : QObject(watched), hook_(std::move(hook)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return hook_(event); }

 private:
  std::function<bool(QEvent*)> hook_;
};

int16_t mouseButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

bool movesSelection(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// A loss of focus to another window, or to a menu, is no leaving of the box.
bool leftTheBox(const QFocusEvent& event) {
  return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

QString cell(const FrmMain& main, int row, int col) { return main.Receipt->TextMatrix(row, col); }
void setCell(FrmMain& main, int row, int col, const QString& text) {
  main.Receipt->SetTextMatrix(row, col, text);
}

// The editable column under a press `x` twips from the grid's left edge: quantity,
// description or unit price, as the grid lays its columns out; 0 for any other.
int editableColumn(const QTableView& grid, int x) {
  const int col = grid.columnAt(px(x) - grid.viewport()->x());
  return col == kQuantityCol || col == kDescriptionCol || col == kPriceCol ? col : 0;
}

// The unit price of column 3, read after the offer mark.
double unitPrice(const QString& priceCell) {
  return Vb::Val(priceCell.startsWith(QLatin1Char('!')) ? priceCell.mid(1) : priceCell);
}

// The line's unit price; a single unit shows none, and its total is its price.
double linePrice(const FrmMain& main, int row) {
  const double p = unitPrice(cell(main, row, kPriceCol));
  return p == 0 ? Vb::Val(cell(main, row, kTotalCol)) : p;
}

// A quantity or a price is taken when the line's total it makes, a Currency, holds it.
TypedNumber::Field editedField(const FrmMain& main, int row, int col) {
  const double other = std::fabs(col == kQuantityCol ? linePrice(main, row) : Vb::Val(cell(main, row, kQuantityCol)));
  const double most = other > 1 ? TypedNumber::kCurrencyHighest / other : TypedNumber::kCurrencyHighest;
  return {.name = col == kQuantityCol ? QStringLiteral("Cantidad") : QStringLiteral("Precio"),
          .lowest = -most,
          .highest = most};
}

// The quantity is the one shown, printed and posted: a fourth decimal typed is rounded away.
void commitQuantity(FrmMain& main, int row, double typed) {
  const double v = Amounts::LineQuantity(typed);
  if (v <= 0) return;
  setCell(main, row, kQuantityCol, Vb::CStr(v));
  const Currency price = Currency::fromDouble(linePrice(main, row));
  setCell(main, row, kTotalCol, Amounts::ChargedText(Amounts::ChargedLine(price, v)));
  setCell(main, row, kPriceCol, v == 1 ? QString() : MoneyText(price));
  // A line that counts no units (a negative department) keeps counting none.
  const bool countsUnits = Vb::Val(cell(main, row, kUnitsCol)) != 0;
  if (SaleEntry::IsWhole(v) && countsUnits) setCell(main, row, kUnitsCol, Vb::CStr(v));
}

// The price keeps all its digits: a later correction or undo reads it back.
void commitPrice(FrmMain& main, int row, double v) {
  if (v == 0) return;
  const double q = Vb::Val(cell(main, row, kQuantityCol));
  const Currency price = Currency::fromDouble(v);
  setCell(main, row, kTotalCol, Amounts::ChargedText(Amounts::ChargedLine(price, q)));
  const QChar mark = main.GridEditOffer ? QLatin1Char('!') : QLatin1Char(' ');
  setCell(main, row, kPriceCol, mark + (q == 1 ? QString() : MoneyText(price)).rightJustified(7, QLatin1Char(' ')));
}

// The item count and the running total become the sums of the lines as they show.
void totalFromLines(FrmMain& main) {
  double units = 0;
  for (int row = 1; row < main.Linea; ++row) units += Vb::Val(cell(main, row, kUnitsCol));
  main.LblItems->setText(Vb::CStr(units));
  main.Total = Amounts::ReceiptTotal(*main.Receipt, main.Linea).toDouble();
}

}  // namespace

void FrmMain::connectGridEvents() {
  // The box lies over the grid on the window, not inside it: disabling the grid while a
  // line is edited must leave the box working.
  TxtEdit->setParent(Factura->parentWidget());
  TxtEdit->hide();
  new EventHook(Factura->viewport(), [this](QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
      Factura_SelChange();
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPointF at = Factura->viewport()->mapTo(Factura, mouse->position().toPoint());
      Factura_MouseDown(mouseButton(mouse->button()), KeyCodes::ShiftState(mouse->modifiers()),
                        static_cast<float>(twips(1) * at.x()), static_cast<float>(twips(1) * at.y()));
    } else if (event->type() == QEvent::MouseButtonDblClick) {
      Factura_DblClick();
    }
    return false;
  });
  // The cashier moves the selection with the mouse or the cursor keys; the sale's own
  // moves of the selection are no activity of the cashier's.
  new EventHook(Factura, [this](QEvent* event) {
    if (event->type() == QEvent::FocusIn)
      Factura_GotFocus();
    else if (event->type() == QEvent::KeyPress && movesSelection(*static_cast<QKeyEvent*>(event)))
      Factura_SelChange();
    return false;
  });
  new EventHook(TxtEdit, [this](QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
      TxtEdit_GotFocus();
    } else if (event->type() == QEvent::FocusOut && leftTheBox(*static_cast<QFocusEvent*>(event))) {
      TxtEdit_LostFocus();
    } else if (event->type() == QEvent::KeyPress) {
      const int16_t key = KeyCodes::KeyCode(*static_cast<QKeyEvent*>(event));
      if (key != KeyCodes::vbKeyReturn && key != KeyCodes::vbKeyEscape) return false;
      TxtEdit_KeyDown(key, KeyCodes::ShiftState(static_cast<QKeyEvent*>(event)->modifiers()));
      return true;
    }
    return false;
  });
  connect(Factura->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Factura_Scroll(); });
  PictureClick::OnClick(Flood, [this] { Flood_Click(); });
}

// The cover over an idle sale follows the grid it dims.
void FrmMain::Factura_Scroll() {
  if (!PctShadeImg1->isHidden()) CreateShade(false);
}

void FrmMain::Flood_Click() { CreateShade(false); }

void FrmMain::Factura_MouseDown(int16_t Button, int16_t /*Shift*/, float X, float Y) {
  GridMouseX = static_cast<int16_t>(std::lround(X));
  if (Button == 2) mnuMain[9]->popup(Factura->mapToGlobal(QPoint(px(std::lround(X)), px(std::lround(Y)))));
}

void FrmMain::Factura_GotFocus() { PctVolume->hide(); }

void FrmMain::Factura_SelChange() {
  TimeAbandon = SaleEntry::Now();
  PctShadeImg1->hide();
}

void FrmMain::Factura_DblClick() {
  const int row = Factura->Row();
  const int col = editableColumn(*Factura, GridMouseX);
  if (row < 1 || row >= Linea || col == 0) return;
  if (SaleEntry::ClosePending(*this)) return;
  TxtEdit->setProperty("Tag", QString::number(col));
  TxtEdit->setAlignment((col == kDescriptionCol ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
  const QPoint cellAt = Factura->viewport()->mapTo(
      TxtEdit->parentWidget(), QPoint(Factura->columnViewportPosition(col), Factura->rowViewportPosition(row - 1)));
  TxtEdit->setGeometry(cellAt.x() + px(15), cellAt.y() - px(15), Factura->columnWidth(col) + px(15), px(225));

  QString text = Vb::Trim(cell(*this, row, col)) + QLatin1Char(' ');
  if (text.startsWith(QLatin1Char('!'))) {
    text = Vb::Trim(text.mid(1));
    GridEditOffer = true;
  }
  if (col == kPriceCol && Vb::Val(cell(*this, row, kQuantityCol)) == 1) text = cell(*this, row, kTotalCol);
  TxtEdit->setText(text);

  TxtEdit->show();
  TxtEdit->raise();
  GridEditing = true;
  Factura->setEnabled(false);
  TimeAbandon = SaleEntry::Now();
  QPalette palette = Factura->palette();
  palette.setColor(QPalette::Base, Vb::ColorFromVb(static_cast<uint32_t>(M1.GridBackColor)));
  Factura->setPalette(palette);
  TxtEdit->setFocus();
  TxtEdit_GotFocus();
}

void FrmMain::TxtEdit_GotFocus() { TxtEdit->selectAll(); }

void FrmMain::TxtEdit_KeyDown(int16_t KeyCode, int16_t /*Shift*/) {
  if (KeyCode == KeyCodes::vbKeyReturn)
    commitGridEdit();
  else if (KeyCode == KeyCodes::vbKeyEscape)
    TxtEdit_LostFocus();
}

// Leaving the box changes nothing.
void FrmMain::TxtEdit_LostFocus() {
  TxtEdit->hide();
  GridEditing = false;
  GridEditOffer = false;
  Factura->setEnabled(true);
  Factura->setFocus();
}

void FrmMain::commitGridEdit() {
  const int row = Factura->Row();
  const int col = TxtEdit->property("Tag").toInt();
  if (col == kDescriptionCol) {
    setCell(*this, row, kDescriptionCol, ReceiptGridFile::CleanValue(TxtEdit->text()));
  } else if (col == kQuantityCol || col == kPriceCol) {
    // A quantity or a price that is no number stays in the box to be mended.
    const std::optional<double> v = TypedNumber::Take(TxtEdit, editedField(*this, row, col));
    if (!v) return;
    if (col == kQuantityCol)
      commitQuantity(*this, row, *v);
    else
      commitPrice(*this, row, *v);
  }

  totalFromLines(*this);
  GridEditing = false;
  GridEditOffer = false;
  SubTotal(0);
  TimeAbandon = SaleEntry::Now();
  Factura->setEnabled(true);
  TxtEdit->hide();
  const int selected = Factura->Row();
  SaleEntry::SaveRecovery(*this);
  Factura->Select(selected, 0, 7);
  Factura->setFocus();
}
