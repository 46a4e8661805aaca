/*
 * Shows a modal window where notes and vouchers are counted and one cash movement can be entered.
 * The constructor builds the controls and fills them from CashDrawer and the day's totals in
 * M1.DiarioRec. The arrows change only the labels, which closeEvent hands back to CashDrawer. A
 * movement takes two steps: choosing it in the list unlocks the amount box, and Enter there
 * records it, saves and closes. Which of those two controls is enabled tells Form_KeyDown the
 * current step.
 */
#include "sale/frmCaja.h"

#include <QCloseEvent>
#include <QPointer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "sale/CashDrawer.h"
#include "sale/RaisedPanel.h"
#include "windows/WindowLook.h"

using namespace KeyCodes;
using namespace Qt::StringLiterals;

namespace {

constexpr int kCounterMax = 100;
// Column positions in twips inside Frame1: the fourth column starts at 120 + 3 * 1170 = 3630 and
// ends at 4725, within the frame's width of 4815. A fifth counter would not fit without new
// widths.
constexpr int kColumnLeft = 120;
constexpr int kColumnStep = 1170;
constexpr int kColumnWidth = 1095;

QRect twipsRect(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

QFont fixedPitch() {
  QFont font(u"Courier New"_s);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// A banknote of `value` pesos, drawn: the counters' pictures.
QPixmap banknote(const QString& value, QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter paint(&picture);
  paint.setRenderHint(QPainter::Antialiasing);
  paint.setPen(QColor(0x2e, 0x5e, 0x3a));
  paint.setBrush(QColor(0xa8, 0xd5, 0xa2));
  paint.drawRoundedRect(QRectF(picture.rect()).adjusted(1, 1, -1, -1), 3, 3);
  paint.drawEllipse(QPointF(size.width() * 0.25, size.height() / 2.0), size.height() * 0.3, size.height() * 0.3);
  QFont font(u"Arial"_s);
  font.setBold(true);
  font.setPixelSize(size.height() * 2 / 5);
  paint.setFont(font);
  paint.drawText(picture.rect().adjusted(size.width() * 2 / 5, 0, 0, 0), Qt::AlignCenter, value);
  return picture;
}

QToolButton* arrow(QWidget* parent, Qt::ArrowType type, const QString& name, const QRect& geometry) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setArrowType(type);
  // Holding the button down repeats its clicked signal, so a counter runs on without further
  // clicks. With no focus policy, a click leaves the keyboard with the list or the amount box.
  button->setAutoRepeat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(geometry);
  return button;
}

}  // namespace

frmCaja::frmCaja(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Frame1(new QGroupBox(u"Contador de Billetes:"_s, this)),
      CmdVaciar(new QPushButton(u"&Vaciar"_s, Frame1)),
      LblVaciado(new QLabel(Frame1)),
      Frame2(new QGroupBox(u"Movimientos de Efectivo:"_s, this)),
      List1(new QListWidget(Frame2)),
      Text1(new QLineEdit(Frame2)),
      LblSaldo(new QLabel(Frame2)) {
  setObjectName(u"frmCaja"_s);
  setWindowTitle(u"   Caja de dinero"_s);
  setFixedSize(px(4935), px(4530));
  buildCounters();
  buildMovements();
  // Both layers take the key code by reference, so the zero that Form_KeyDown stores for a handled
  // key gets back to the KeyPreview.
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t&) { Form_KeyDown(keyCode); });
  keys->setParent(this);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  MODULE1::Play_Sound(0);
  // The labels must be filled before the window can close, because closeEvent writes back whatever
  // they hold; the "0" set in buildCounters would otherwise replace the kept counts.
  for (int i = 0; i < kCounters; ++i) LblBill[i]->setText(CashDrawer::Counter(i));
  LblVaciado->setText(u"Última puesta a cero: "_s + CashDrawer::LastEmptiedTime());
  List1->addItems(CashDrawer::MovementNames());
  List1->setCurrentRow(0);
  LblSaldo->setText(CashDrawer::BalanceText(M1.DiarioRec));
  List1->setFocus();
}

void frmCaja::ShowModal(QWidget* parent) {
  // The pointer turns null if the window is destroyed while it is shown, so the unload below runs
  // only on a window that still exists.
  QPointer<frmCaja> drawer = new frmCaja(parent);
  Modal::ShowModal(drawer);
  if (drawer) WindowRegistry::Unload(drawer);
}

void frmCaja::buildCounters() {
  Frame1->setObjectName(u"Frame1"_s);
  Frame1->setGeometry(twipsRect(60, 60, 4815, 2340));
  const std::array<QString, kCounters> captions{u"100"_s, u"50"_s, u"20"_s, u"Tickets"_s};
  for (int i = 0; i < kCounters; ++i) {
    const int left = kColumnLeft + i * kColumnStep;
    const QString n = QString::number(i);
    PnlBill[i] = RaisedPanel(Frame1, u"PnlBill"_s + n, captions[i], {left, 300, kColumnWidth, 315});
    PnlBill[i]->setAlignment(Qt::AlignCenter);
    // Only the three banknote columns get a picture; the "Tickets" column leaves that space empty.
    if (i < 3) {
      auto* picture = new QLabel(Frame1);
      picture->setObjectName(u"ImgBill"_s + n);
      picture->setGeometry(twipsRect(left, 690, kColumnWidth, 555));
      picture->setPixmap(banknote(u"$"_s + captions[i], picture->size()));
    }
    LblBill[i] = new QLabel(Frame1);
    LblBill[i]->setObjectName(u"LblBill"_s + n);
    LblBill[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    LblBill[i]->setAlignment(Qt::AlignCenter);
    LblBill[i]->setText(u"0"_s);
    LblBill[i]->setGeometry(twipsRect(left, 1320, kColumnWidth - 255, 375));
    // The two arrows share the label's height of 375 twips, 188 above and 187 below, in the 240 at
    // the column's right edge.
    UpBill[i] = arrow(Frame1, Qt::UpArrow, u"UpBill"_s + n, twipsRect(left + kColumnWidth - 240, 1320, 240, 188));
    DownBill[i] = arrow(Frame1, Qt::DownArrow, u"DownBill"_s + n, twipsRect(left + kColumnWidth - 240, 1508, 240, 187));
    connect(UpBill[i], &QToolButton::clicked, this, [this, i] { Step_Counter(i, 1); });
    connect(DownBill[i], &QToolButton::clicked, this, [this, i] { Step_Counter(i, -1); });
  }
  CmdVaciar->setObjectName(u"CmdVaciar"_s);
  CmdVaciar->setAutoDefault(false);  // Enter belongs to the list and the amount box
  CmdVaciar->setGeometry(twipsRect(kColumnLeft, 1830, 1095, 375));
  connect(CmdVaciar, &QPushButton::clicked, this, &frmCaja::CmdVaciar_Click);
  LblVaciado->setObjectName(u"LblVaciado"_s);
  LblVaciado->setGeometry(twipsRect(1335, 1830, 3360, 375));
  LblVaciado->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
}

void frmCaja::buildMovements() {
  Frame2->setObjectName(u"Frame2"_s);
  Frame2->setGeometry(twipsRect(60, 2460, 4815, 2010));
  List1->setObjectName(u"List1"_s);
  List1->setFont(fixedPitch());
  List1->setGeometry(twipsRect(120, 300, 2655, 900));
  Text1->setObjectName(u"Text1"_s);
  Text1->setAccessibleName(u"Importe"_s);  // names the box in a refusal
  Text1->setFont(fixedPitch());
  Text1->setAlignment(Qt::AlignRight);
  // The box stays disabled until Choose_Movement, which also makes Enter act on the list first.
  Text1->setEnabled(false);
  Text1->setGeometry(twipsRect(2895, 300, 1800, 375));
  LblSaldo->setObjectName(u"LblSaldo"_s);
  LblSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont bold = LblSaldo->font();
  bold.setBold(true);
  LblSaldo->setFont(bold);
  LblSaldo->setGeometry(twipsRect(120, 1380, 4575, 375));
}

void frmCaja::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Escape closes at either step. Enter records when the amount box is enabled and otherwise chooses
// the list's row. Another key returns early with its code untouched, so it still reaches the
// focused control.
void frmCaja::Form_KeyDown(int16_t& KeyCode) {
  if (KeyCode == vbKeyEscape) {
    close();
  } else if (KeyCode == vbKeyReturn && Text1->isEnabled()) {
    Record_Movement();
  } else if (KeyCode == vbKeyReturn && List1->isEnabled()) {
    Choose_Movement();
  } else {
    return;
  }
  KeyCode = 0;
}

void frmCaja::CmdVaciar_Click() {
  const QDateTime now = Clock::Now();
  LblVaciado->setText(u"Ultima puesta a cero: "_s + now.toString(u"HH:mm"_s));
  // The labels are zeroed together with the stored counters: were they left alone, closing the
  // window would save the old counts again. The same `now` serves the label and CashDrawer.
  for (int i = 0; i < kCounters; ++i) LblBill[i]->setText(u"0"_s);
  CashDrawer::Empty(now);
}

// The close of a receipt raises a counter past the arrows' 100, and a hand-edited setting
// may hold no number: the arrows work from the number it reads as, and raise no counter
// beyond 100 themselves.
void frmCaja::Step_Counter(int i, int step) {
  const int value = static_cast<int>(Vb::Val(LblBill[i]->text()));
  // From 100 a step up stays at 100; from 130 a step up stays at 130 and a step down gives 129;
  // from 0 a step down stays at 0. A text without a leading number reads as 0.
  int next = std::max(0, value + step);
  if (step > 0 && value >= kCounterMax) next = value;
  LblBill[i]->setText(QString::number(next));
}

void frmCaja::Choose_Movement() {
  // No row is selected when the list is empty or its selection was lost, and then there is no
  // movement to record.
  if (List1->currentRow() < 0) return;
  // From here the choice is fixed: the list is locked, so its current row still names the movement
  // when the amount is recorded. Frame1 is locked too, with the arrows and the emptying button.
  // Nothing enables them again, so another choice needs a new window.
  List1->setEnabled(false);
  Frame1->setEnabled(false);
  Text1->setEnabled(true);
  MODULE1::Play_Sound(0);
  Text1->setFocus();
}

void frmCaja::Record_Movement() {
  const std::optional<double> typed = TypedNumber::Take(Text1, {Text1->accessibleName()});
  // A refused entry or a zero records nothing and leaves the window at the amount step for another
  // try.
  if (!typed || *typed == 0) return;
  // The row number is used directly as the enum's value, so the names from
  // CashDrawer::MovementNames must stand in the order of CashDrawer::Movement.
  const auto movement = static_cast<CashDrawer::Movement>(List1->currentRow());
  // Record works on M1.DiarioRec and returns the text for the activity log. It has to run before
  // the save below, which is passed nothing and so relies on the totals being updated already.
  const QString log = CashDrawer::Record(M1.DiarioRec, movement, Vb::Currency::fromDouble(*typed));
  FrmMain::Instance().Write_Bkspc(log, 4, true);
  DayTotalsFile::Save();
  MODULE1::Play_Sound(3);
  close();
}

void frmCaja::closeEvent(QCloseEvent* event) {
  // The arrows' changes are stored only here, whether the window closes by Escape, by its title
  // button or after a recorded movement.
  for (int i = 0; i < kCounters; ++i) CashDrawer::SaveCounter(i, LblBill[i]->text());
  QDialog::closeEvent(event);
}
