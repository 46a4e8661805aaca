/*
 * Works out the cash still to pay on a set of invoices once coupons, dollars and card vouchers are
 * taken off. Keys reach Form_KeyDown through an event filter; Enter turns a box's text into a list
 * entry or a net value, the sums are rewritten, and the whole worksheet is saved to its state
 * file. The labels and list rows are the working store: each total is read back from the text
 * shown, so a value must be in its label before the sum that uses it runs. Coming back from
 * another window loads the file again, which is why each change ends in Save_State.
 */
#include "sale/FrmPay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

#include "controls/AmountLabel.h"
#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "options/OptionRanges.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace KeyCodes;
using namespace Qt::StringLiterals;

namespace {

constexpr int kInvoiceBox = 0;
// Positions in Text1, also used in the object names. Coupons, dollars and cards must stay
// consecutive and in this order: Form_KeyDown tests them as a range, and saving and loading reach
// them as kCouponBox + i.
constexpr int kCouponBox = 1;
constexpr int kDollarBox = 2;
constexpr int kCardBox = 3;
constexpr int kVoucherBox = 4;
constexpr int kRowsAbove = 4;     // entries kept in sight above a new one

QRect twipsRect(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

QFont fixedPitch() {
  QFont font(u"Courier New"_s);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// A box's figures are those its record takes; the box names itself in a refusal.
TypedNumber::Field fieldOf(const QLineEdit* box) { return {box->accessibleName()}; }

// A figure is as precise as the text its label was given, so the totals add up what the user sees.
double valueOf(const QLabel* label) { return Vb::Val(label->text()); }
Vb::Currency moneyOf(const QLabel* label) { return Vb::Currency::fromDouble(valueOf(label)); }

// Returns the widget with its own type, so that it can be created, named and placed in one
// expression. The rectangle is in twips, relative to the widget's parent.
template <typename W>
W* placed(W* widget, const QString& name, const QRect& twips) {
  widget->setObjectName(name);
  widget->setGeometry(twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
  return widget;
}

// The window reads its figures back from these labels; each shows its figure as its
// width holds it.
QLabel* amountLabel(QWidget* parent, const QString& name, const QRect& twips) {
  auto* label = placed(new Vendal::AmountLabel({}, parent), name, twips);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& twips) {
  auto* label = placed(new QLabel(text, parent), name, twips);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, const QRect& twips) {
  auto* pushButton = placed(new QPushButton(text, parent), name, twips);
  pushButton->setAutoDefault(false);  // Enter belongs to the boxes
  return pushButton;
}

// The worksheet's picture: a card and a coupon over a note.
QPixmap papers(QSize size) {
  QPixmap picture(size);
  // A new pixmap's content is undefined until it is filled. The shapes are fractions of the size
  // and cover one another in the order drawn, the card last.
  picture.fill(Qt::transparent);
  QPainter paint(&picture);
  paint.setRenderHint(QPainter::Antialiasing);
  const qreal w = size.width();
  const qreal h = size.height();
  paint.setPen(QColor(0x2e, 0x5e, 0x3a));
  paint.setBrush(QColor(0xa8, 0xd5, 0xa2));
  paint.drawRoundedRect(QRectF(w * 0.05, h * 0.15, w * 0.5, h * 0.6), 4, 4);
  paint.setPen(QColor(0x80, 0x50, 0x10));
  paint.setBrush(QColor(0xf3, 0xd9, 0x8b));
  paint.drawRoundedRect(QRectF(w * 0.25, h * 0.3, w * 0.45, h * 0.55), 4, 4);
  paint.setPen(QColor(0x1a, 0x2a, 0x6c));
  paint.setBrush(QColor(0x4a, 0x6f, 0xc9));
  const QRectF card(w * 0.5, h * 0.08, w * 0.45, h * 0.55);
  paint.drawRoundedRect(card, 6, 6);
  paint.setBrush(QColor(0xe0, 0xc0, 0x50));
  paint.drawRect(QRectF(card.x() + card.width() * 0.12, card.y() + card.height() * 0.3, card.width() * 0.2,
                        card.height() * 0.22));
  return picture;
}

}  // namespace

FrmPay::FrmPay(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      List1(new QListWidget(this)),
      Command2(new QPushButton(u"Borrar &Todo"_s, this)) {
  setObjectName(u"FrmPay"_s);
  setWindowTitle(u"Asistente de Pago"_s);
  setFixedSize(px(9180), px(6240));
  buildInvoices();
  buildPapers();
  buildVouchers();
  buildTotals();
  // Runs after the four build steps, since findChildren sees just the widgets that exist by then.
  // A control added later would miss the filter, and with it Enter, Esc and Ctrl+Del.
  for (QWidget* control : findChildren<QWidget*>())
    if (control->focusPolicy() != Qt::NoFocus) control->installEventFilter(this);
  WindowRegistry::Load(this);

  MODULE1::Play_Sound(0);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label2[1]);
  // The two percentages and the rate come from the settings; buildTotals leaves these three labels
  // blank for them. Without a stored rate, 1 keeps dollars at their face value.
  Label1[5]->setText(Amounts::MoneyText(Vb::Val(MODULE1::GetSett(u"Cupon_Desc"_s, u"0"_s))));
  Label1[3]->setText(Amounts::MoneyText(Vb::Val(MODULE1::GetSett(u"TipoDeCambio"_s, u"1"_s))));
  Label1[6]->setText(Amounts::MoneyText(Vb::Val(MODULE1::GetSett(u"Tarj_Desc"_s, u"0"_s))));
  Text1[kInvoiceBox]->setFocus();
}

// No pointer is kept here: the registry is asked at each call. A window made here is a child of
// the main window, which deletes it along with itself.
FrmPay& FrmPay::Instance() {
  if (auto* loaded = qobject_cast<FrmPay*>(WindowRegistry::Find("FrmPay"))) return *loaded;
  return *new FrmPay(&FrmMain::Instance());
}

void FrmPay::buildInvoices() {
  auto* frame = placed(new QGroupBox(u"Facturas:"_s, this), u"Frame1_0"_s, {2820, 60, 6300, 2760});
  frame->setStyleSheet(u"QGroupBox { color: red; }"_s);
  Text1[kInvoiceBox] = placed(new QLineEdit(frame), u"Text1_0"_s, {120, 300, 2400, 345});
  Text1[kInvoiceBox]->setAccessibleName(u"Facturas"_s);  // names the box in a refusal
  Text1[kInvoiceBox]->setAlignment(Qt::AlignRight);
  // The constructor made the list a child of the dialog; it moves into the frame first, because
  // the position that follows is relative to the frame.
  List1->setParent(frame);
  placed(List1, u"List1"_s, {120, 720, 4140, 1500});
  List1->setFont(fixedPitch());
  List1->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  SSCommand1[3] = button(frame, u"SSCommand1_3"_s, u"&Borrar todo"_s, {4440, 720, 1680, 405});
  SSCommand1[4] = button(frame, u"SSCommand1_4"_s, u"B&orrar último"_s, {4440, 1200, 1680, 405});
  Label3[0] = placed(new QLabel(u"0"_s, frame), u"Label3_0"_s, {4440, 1740, 1680, 345});
  Label3[0]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label3[0]->setAlignment(Qt::AlignCenter);
  Label2[0] = caption(frame, u"Label2_0"_s, u"Total facturas:"_s, {120, 2340, 1800, 315});
  Label1[0] = amountLabel(frame, u"Label1_0"_s, {2520, 2310, 1740, 345});
  connect(SSCommand1[3], &QPushButton::clicked, this, &FrmPay::Clear_Invoices);
  connect(SSCommand1[4], &QPushButton::clicked, this, [this] {
    Remove_Invoice();
    Text1[kInvoiceBox]->setFocus();
  });
}

void FrmPay::buildPapers() {
  // One row per frame, tying together the numbers its parts have in Text1, SSCommand1 and Label1.
  // For the dollars: box 2, button 1, the rate in Label1[3] and the value in Label1[2].
  struct Paper {
    int box;
    QString title;
    QRect frame;
    int button;
    QString buttonText;
    int setting;  // the label of the percentage or the rate
    int value;    // the label of the net value
  };
  const Paper papersOf[] = {
      {kCouponBox, u"Cupones:"_s, {2820, 2880, 3120, 1320}, 0, u"&Desc."_s, 5, 1},
      {kDollarBox, u"Dólares:"_s, {6000, 2880, 3120, 1320}, 1, u"&Cambio"_s, 3, 2},
      {kCardBox, u"Tarjetas Cred./Débito:"_s, {2820, 4260, 3120, 1320}, 2, u"D&esc."_s, 6, 7},
  };
  for (const Paper& paper : papersOf) {
    const QString n = QString::number(paper.box);
    auto* frame = placed(new QGroupBox(paper.title, this), u"Frame1_"_s + n, paper.frame);
    // The box takes every key typed: an amount cut to a few characters would be another
    // amount; Enter takes it or refuses it by the box's name.
    Text1[paper.box] = placed(new QLineEdit(frame), u"Text1_"_s + n, {120, 300, 1260, 345});
    // The title without its colon: \"Cupones:\" gives the name \"Cupones\" in a refusal.
    Text1[paper.box]->setAccessibleName(paper.title.chopped(1));
    Text1[paper.box]->setAlignment(Qt::AlignRight);
    Label1[paper.value] = amountLabel(frame, u"Label1_"_s + QString::number(paper.value), {1740, 300, 1260, 345});
    SSCommand1[paper.button] = button(frame, u"SSCommand1_"_s + QString::number(paper.button), paper.buttonText,
                                      {120, 780, 900, 375});
    Label1[paper.setting] =
        amountLabel(frame, u"Label1_"_s + QString::number(paper.setting), {1080, 795, 1080, 345});
    // The button's number is copied into the lambda, as paper no longer exists when the click
    // comes. It is also the row Change_Setting looks up in its own table, so the two tables must
    // keep the same order.
    connect(SSCommand1[paper.button], &QPushButton::clicked, this, [this, b = paper.button] { Change_Setting(b); });
  }
  // The frames were local to the loop, so their percent signs reach them through the labels
  // already placed inside.
  Label3[2] = caption(Label1[5]->parentWidget(), u"Label3_2"_s, u"%"_s, {2220, 795, 240, 345});
  Label3[6] = caption(Label1[6]->parentWidget(), u"Label3_6"_s, u"%"_s, {2220, 795, 240, 345});
  // Repeats the count of vouchers to deliver beside the card amount; Sum_Vouchers fills it.
  Label3[5] = placed(new QLabel(u"0"_s, Label1[6]->parentWidget()), u"Label3_5"_s, {2490, 795, 510, 345});
  Label3[5]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Label3[5]->setAlignment(Qt::AlignCenter);
  Label3[3] = caption(Text1[kDollarBox]->parentWidget(), u"Label3_3"_s, u"$us"_s, {1410, 300, 300, 345});
  auto* pictureFrame = placed(new QGroupBox(this), u"Frame1_5"_s, {6000, 4260, 3120, 1320});
  auto* picture = placed(new QLabel(pictureFrame), u"Image2"_s, {120, 180, 2880, 1050});
  picture->setPixmap(papers(picture->size()));
}

void FrmPay::buildVouchers() {
  auto* frame = placed(new QGroupBox(u"Tarjetas Cred./Débito:"_s, this), u"Frame1_4"_s, {60, 60, 2700, 6060});
  Text1[kVoucherBox] = placed(new QLineEdit(frame), u"Text1_4"_s, {120, 300, 2460, 345});
  Text1[kVoucherBox]->setAccessibleName(u"Tarjetas Cred./Débito"_s);
  Text1[kVoucherBox]->setAlignment(Qt::AlignRight);
  const QString titles[] = {u"Entregar:"_s, u"No Entregar:"_s};
  // The Label3 number of each list's count: 1 for \"Entregar\", 7 for \"No Entregar\". List2[0] is
  // the list whose sum goes on to the card box.
  const int counts[] = {1, 7};
  for (int i = 0; i < 2; ++i) {
    const QString n = QString::number(i);
    const int top = 780 + i * 2760;
    caption(frame, u"Label4_"_s + n, titles[i], {120, top, 2460, 285});
    List2[i] = placed(new QListWidget(frame), u"List2_"_s + n, {120, top + 300, 2460, 1620});
    List2[i]->setFont(fixedPitch());
    List2[i]->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    Label5[i] = amountLabel(frame, u"Label5_"_s + n, {120, top + 1980, 1560, 345});
    Label3[counts[i]] = placed(new QLabel(u"0"_s, frame), u"Label3_"_s + QString::number(counts[i]),
                               {1740, top + 1980, 840, 345});
    Label3[counts[i]]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label3[counts[i]]->setAlignment(Qt::AlignCenter);
  }
  Command1[0] = button(frame, u"Command1_0"_s, {}, {120, 3060, 1200, 375});
  Command1[1] = button(frame, u"Command1_1"_s, {}, {1380, 3060, 1200, 375});
  Command1[0]->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  Command1[1]->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  Command1[0]->setToolTip(u"No Entregar"_s);
  Command1[1]->setToolTip(u"Entregar"_s);
  // The button's number is the list the voucher leaves: 0 moves it down to \"No Entregar\", 1
  // brings it back up.
  for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Move_Voucher(i); });
}

void FrmPay::buildTotals() {
  Label2[1] = caption(this, u"Label2_1"_s, u"Efectivo a pagar:"_s, {2820, 5700, 1800, 375});
  QFont bold = Label2[1]->font();
  bold.setBold(true);
  Label2[1]->setFont(bold);
  Label1[4] = amountLabel(this, u"Label1_4"_s, {4680, 5670, 2220, 435});
  Label1[4]->setFont(bold);
  placed(Command2, u"Command2"_s, {7320, 5670, 1800, 435});
  Command2->setAutoDefault(false);
  connect(Command2, &QPushButton::clicked, this, &FrmPay::Clear_All);
  // Labels 3, 5 and 6 are left out because they hold the rate and the percentages, not amounts.
  // The others start at zero so that suma_todo finds a figure in each one it reads.
  for (int i : {0, 1, 2, 4, 7}) Label1[i]->setText(Amounts::MoneyText(0.0));
  for (QLabel* sum : Label5) sum->setText(Amounts::MoneyText(0.0));
}

void FrmPay::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Coming back to the worksheet, from the sale or any other window, shows what was saved;
// the answer to its own message is no coming back.
bool FrmPay::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate && WindowBehaviour::ActivatedFromAnotherWindow(*this)) Form_Activate();
  return QDialog::event(event);
}

// Load_State recomputes cards, dollars and invoices but not coupons, so their value is worked out
// here. This also happens when there is no file or a damaged one.
void FrmPay::Form_Activate() {
  Load_State();
  compute(kCouponBox, Refused::Kept);
}

bool FrmPay::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // A tool window lends its keys to the sales window's menu shortcuts: the worksheet
      // claims its own (Ctrl+Del, F2, Enter...), leaving Alt to the buttons' access keys.
      const auto* key = static_cast<QKeyEvent*>(event);
      if (KeyCode(*key) == 0 || key->modifiers().testFlag(Qt::AltModifier)) break;
      // Accepting the override makes Qt send the key on as an ordinary KeyPress, which the next
      // case handles, instead of firing a shortcut.
      event->accept();
      return true;
    }
    case QEvent::KeyPress:
      return HandlerTakes(*static_cast<QKeyEvent*>(event),
                          [&](int16_t& code, int16_t& shift) { Form_KeyDown(control, code, shift); });
    case QEvent::FocusIn:
      // Entering the invoice list drops a figure left half typed in its box and makes sure that a
      // row is current, so that Ctrl+Del has an entry to remove.
      if (control == List1) {
        Text1[kInvoiceBox]->clear();
        if (List1->count() > 0 && List1->currentRow() < 0) List1->setCurrentRow(0);
      }
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmPay::Form_KeyDown(QWidget* control, int16_t& KeyCode, int16_t Shift) {
  const bool ctrlDelete = Shift == kCtrlMask && KeyCode == vbKeyDelete;
  // For a control that is not one of the boxes this gives the size of Text1, which matches no box
  // number, so the tests on box below all fail.
  const auto box = std::find(Text1.begin(), Text1.end(), control) - Text1.begin();
  if (KeyCode == vbKeyEscape) {
    // hide() sends no close event, so closeEvent would not save on this way out.
    Save_State();
    MODULE1::Play_Sound(14);
    hide();
  } else if (KeyCode == vbKeyReturn && box == kInvoiceBox) {
    Invoice_Enter();
  } else if (KeyCode == vbKeyReturn && box == kVoucherBox) {
    Voucher_Enter();
  } else if (KeyCode == vbKeyReturn && box >= kCouponBox && box <= kCardBox) {
    Amount_Enter(static_cast<int>(box));
  } else if (KeyCode == vbKeyF1 + 1 && box == kCardBox) {
    // F2 puts the sale's total in the card box and nothing more; the card value and the cash to
    // pay follow at the next Enter there.
    Text1[kCardBox]->setText(Vb::CStr(FrmMain::Instance().Total));
  } else if (ctrlDelete && control == List1) {
    Remove_Invoice();
  } else if (ctrlDelete && (control == List2[0] || control == List2[1])) {
    Remove_Voucher(control == List2[0] ? 0 : 1);
  } else {
    return;
  }
  // Zero marks the key as used up. A key that matched no branch has returned above with its code
  // intact and goes on to the control.
  KeyCode = 0;
}

// A barcode typed or scanned into the worksheet goes to the sale in progress.
bool FrmPay::sold(QLineEdit* box) {
  // True means the box held a barcode, which has now been used. The callers ask this before they
  // read a number, because a barcode is all digits and would otherwise pass for an amount.
  if (!MODULE1::IsEan(box->text())) return false;
  M1.EntryBuffer = Vb::Trim(box->text());
  FrmMain& main = FrmMain::Instance();
  main.Add_Plu();
  main.raise();
  KeyHold::BroughtForward(main);
  box->clear();
  return true;
}

// The new entry is selected and shown with the entries before it.
void FrmPay::append(QListWidget* list, const QString& entry) {
  list->addItem(entry);
  const int row = list->count() - 1;
  list->setCurrentRow(row);
  // With a new entry in row 9, row 5 goes to the top and rows 5 to 9 are in sight; among the first
  // entries the top stays at row 0.
  list->scrollToItem(list->item(std::max(0, row - kRowsAbove)), QAbstractItemView::PositionAtTop);
}

void FrmPay::Invoice_Enter() {
  QLineEdit* box = Text1[kInvoiceBox];
  if (sold(box)) return;
  // A minus typed after the figure, as on a calculator, makes it negative.
  const QString typed = Vb::Trim(box->text());
  // \"150-\" becomes \"-150\". The sign moves just when the rest reads as a number; other text
  // stays as typed for Take to judge.
  if (typed.endsWith(u'-') && TypedNumber::Read(typed.chopped(1))) box->setText(u'-' + typed.chopped(1));
  const std::optional<double> value = TypedNumber::Take(box, fieldOf(box));
  // A refused figure or a zero adds no entry and leaves the box uncleared.
  if (!value || *value == 0) return;
  append(List1, PaymentAssistant::InvoiceEntry(Vb::Currency::fromDouble(*value)));
  box->clear();
  suma_fact();
  Save_State();
}

void FrmPay::Voucher_Enter() {
  QLineEdit* box = Text1[kVoucherBox];
  // A minus typed first changes the sign: a voucher is never negative.
  if (box->text().startsWith(u'-')) box->setText(box->text().mid(1));
  if (sold(box)) return;
  const std::optional<double> value = TypedNumber::Take(box, fieldOf(box));
  if (!value || *value == 0) return;
  // One leading minus was dropped above; \"--5\" still reads as -5 and ends here.
  if (*value < 0) {
    Prompt::MsgBox(u"No se admiten números negativos"_s, vbCritical);
    return;
  }
  append(List2[0], PaymentAssistant::VoucherEntry(Vb::Currency::fromDouble(*value)));
  box->clear();
  // The order matters: Sum_Vouchers writes the new sum into the card box, compute turns that text
  // into the card value and the cash to pay, and Save_State then stores the box as rewritten. A
  // new voucher starts in the list to deliver.
  Sum_Vouchers();
  compute(kCardBox, Refused::Told);
  Save_State();
}

// A figure refused is told and not kept.
void FrmPay::Amount_Enter(int box) {
  if (compute(box, Refused::Told)) Save_State();
}

// The value of coupons, dollars or cards from their box, the box rewritten as an amount
// ready to be typed over, and the cash to pay; false when the box holds no figure its field
// takes. Coming back to the window leaves such a box as it is, to be corrected, without a
// word: the message's own closing brings the window back.
bool FrmPay::compute(int box, Refused refused) {
  // One of the three value labels is rewritten, the one belonging to box: 20 dollars at a rate of
  // 3.50 put 70 in Label1[2]. suma_todo comes after it because it subtracts what those labels
  // show. When the text is refused, neither the labels nor the box change.
  QLineEdit* text = Text1[box];
  const std::optional<double> typed = refused == Refused::Told ? TypedNumber::Take(text, fieldOf(text))
                                                               : TypedNumber::Figure(text->text(), fieldOf(text));
  if (!typed) return false;
  const auto face = Vb::Currency::fromDouble(*typed);
  if (box == kCouponBox) Label1[1]->setText(Amounts::MoneyText(PaymentAssistant::Net(face, valueOf(Label1[5]))));
  if (box == kDollarBox) Label1[2]->setText(Amounts::MoneyText(face * valueOf(Label1[3])));
  if (box == kCardBox) Label1[7]->setText(Amounts::MoneyText(PaymentAssistant::Net(face, valueOf(Label1[6]))));
  text->setText(Amounts::MoneyText(face));
  text->selectAll();  // the next amount typed replaces the whole figure
  suma_todo();
  return true;
}

// The entries' text is the sole record of the invoices, so InvoiceValue must be able to read back
// what InvoiceEntry wrote. The sum is kept as Currency, a fixed-point type, so that many small
// amounts do not drift as doubles would. An empty list gives zero.
void FrmPay::suma_fact() {
  Vb::Currency total;
  for (int i = 0; i < List1->count(); ++i)
    total = total + Vb::Currency::fromDouble(PaymentAssistant::InvoiceValue(List1->item(i)->text()));
  Label1[0]->setText(Amounts::MoneyText(total));
  suma_todo();
  Label3[0]->setText(QString::number(List1->count()));
}

// Invoices less the value of coupons, dollars and cards: 500 - 90 - 70 - 200 leaves 140. There is
// no floor at zero: invoices of 100 against cards of 120 show -20.
void FrmPay::suma_todo() {
  const Vb::Currency due = moneyOf(Label1[0]) - moneyOf(Label1[1]) - moneyOf(Label1[2]) - moneyOf(Label1[7]);
  Label1[4]->setText(Amounts::MoneyText(due));
}

void FrmPay::Sum_Vouchers() {
  for (int i = 0; i < 2; ++i) {
    Vb::Currency sum;
    for (int row = 0; row < List2[i]->count(); ++row)
      sum = sum + Vb::Currency::fromDouble(PaymentAssistant::VoucherValue(List2[i]->item(row)->text()));
    Label5[i]->setText(Amounts::MoneyText(sum));
  }
  // The sum to deliver replaces whatever the card box held, a figure typed by hand included.
  // Label1[7] and the cash to pay still show the earlier amount until the caller runs
  // compute(kCardBox).
  Text1[kCardBox]->setText(Label5[0]->text());
  Label3[1]->setText(QString::number(List2[0]->count()));
  Label3[5]->setText(Label3[1]->text());
  Label3[7]->setText(QString::number(List2[1]->count()));
}

void FrmPay::Remove_Invoice() {
  const int row = List1->currentRow();
  if (row < 0) return;
  // takeItem gives the item up to the caller, so it has to be deleted here.
  delete List1->takeItem(row);
  // The entry that moved into the gap is selected, or the new last one. Removing the sole entry
  // gives min(0, -1), which is -1: no row selected.
  List1->setCurrentRow(std::min(row, List1->count() - 1));
  suma_fact();
  Save_State();
}

void FrmPay::Remove_Voucher(int list) {
  QListWidget* vouchers = List2[list];
  const int row = vouchers->currentRow();
  if (row < 0) return;
  delete vouchers->takeItem(row);
  // Unlike the invoices, the selection goes back to the first voucher, or to none when the list is
  // empty.
  vouchers->setCurrentRow(vouchers->count() > 0 ? 0 : -1);
  Sum_Vouchers();
  compute(kCardBox, Refused::Told);
  Save_State();
}

void FrmPay::Move_Voucher(int from) {
  QListWidget* source = List2[from];
  // 1 - from is the other of the two lists.
  QListWidget* target = List2[1 - from];
  const int row = source->currentRow();
  if (row < 0) return;
  // The text is copied before the item is deleted below. Of vouchers of 30 and 20 to deliver,
  // moving the 30 to \"No Entregar\" takes the card box from 50 to 20.
  target->addItem(source->item(row)->text());
  target->setCurrentRow(target->count() - 1);
  delete source->takeItem(row);
  source->setCurrentRow(std::min(row, source->count() - 1));
  Sum_Vouchers();
  compute(kCardBox, Refused::Told);
  Text1[kVoucherBox]->setFocus();
  Save_State();
}

void FrmPay::Clear_Invoices() {
  List1->clear();
  Text1[kInvoiceBox]->setFocus();
  // With the list empty, this sets the invoice total and the count to zero and works out the cash
  // to pay again.
  suma_fact();
  Save_State();
}

// A new percentage or rate applies at the next Enter in its box. Cancel or an empty
// answer keeps the one in force.
void FrmPay::Change_Setting(int button) {
  struct Change {
    QString prompt;
    QString field;
    int label;
    QString setting;
  };
  // Indexed by the button's number, 0 coupons, 1 dollars, 2 cards; label is the Label1 that shows
  // the setting.
  static const Change changes[] = {
      {u"Modificar Porcentaje de Descuento en Cupones:"_s, u"Descuento en Cupones"_s, 5, u"Cupon_Desc"_s},
      {u"Modificar Tipo de Cambio en Dólares:"_s, u"Tipo de Cambio"_s, 3, u"TipoDeCambio"_s},
      {u"Modificar Porcentaje de Descuento en Tarjetas:"_s, u"Descuento en Tarjetas"_s, 6, u"Tarj_Desc"_s},
  };
  const Change& change = changes[button];
  QLabel* label = Label1[change.label];
  // The options editor's own bounds: a percentage from 0 to 100, a rate above 0.
  TypedNumber::Field field = OptionRanges::Of(change.setting).value_or(OptionRanges::Range{}).field;
  field.name = change.field;
  const std::optional<double> typed = TypedNumber::Ask(change.prompt, Prompt::kDefaultTitle, label->text(), field);
  if (!typed) return;
  label->setText(Amounts::MoneyText(*typed));
  // Saved from the label rather than from the typed value, so that the stored setting is the
  // figure shown and used in the sums.
  MODULE1::SaveSett(change.setting, Vb::CStr(valueOf(label)));
}

void FrmPay::Clear_All() {
  const QString question =
      u"Confirma que desea eliminar todas las cuentas actuales para iniciar una nueva sesión de Pago?"_s;
  // \"No\" is the default button, so a stray Enter keeps the worksheet.
  if (Prompt::MsgBox(question, vbYesNo | vbExclamation | vbDefaultButton2) != vbYes) return;
  for (QLineEdit* box : Text1) box->clear();
  // The same amounts as in buildTotals: the rate and the two percentages outlast a new session.
  for (int i : {0, 1, 2, 4, 7}) Label1[i]->setText(Amounts::MoneyText(0.0));
  for (QLabel* sum : Label5) sum->setText(Amounts::MoneyText(0.0));
  List1->clear();
  for (QListWidget* vouchers : List2) vouchers->clear();
  for (int i : {0, 1, 5, 7}) Label3[i]->setText(u"0"_s);
  Save_State();
}

namespace {

// Keeps the order of the rows, so that the selected row's number saved beside the entries still
// points to the same one after loading.
QStringList entriesOf(const QListWidget* list) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
  return entries;
}

void fill(QListWidget* list, const QStringList& entries, int selected) {
  list->clear();
  list->addItems(entries);
  // Selected last, since clearing and refilling would lose it; -1 leaves no row selected.
  list->setCurrentRow(selected);
}

}  // namespace

// The worksheet is kept at every change; a file that cannot be written says why. A box
// whose text its field refuses keeps the figure last kept for it.
void FrmPay::Save_State() {
  // keptBoxes_ holds coupons, dollars and cards in that order. Text typed there without Enter is
  // saved too if its field takes it; the invoice and voucher boxes are not saved, as their figures
  // count once they are entries.
  for (int i = 0; i < 3; ++i) {
    const QLineEdit* box = Text1[kCouponBox + i];
    if (TypedNumber::Figure(box->text(), fieldOf(box))) keptBoxes_[i] = box->text();
  }
  PaymentAssistant::State state;
  state.coupons = keptBoxes_[0];
  state.dollars = keptBoxes_[1];
  state.cards = keptBoxes_[2];
  state.invoices = entriesOf(List1);
  state.invoiceSelected = List1->currentRow();
  state.deliver = entriesOf(List2[0]);
  state.deliverSelected = List2[0]->currentRow();
  state.keep = entriesOf(List2[1]);
  state.keepSelected = List2[1]->currentRow();
  try {
    TextFile::WriteFileAtomically(PaymentAssistant::StatePath(), PaymentAssistant::StateBytes(state));
  } catch (const VbError& error) {
    // The window keeps its figures after the message, and the next change tries to write them
    // again.
    Prompt::MsgBox(error.description(), vbCritical);
  }
}

// A damaged file loads up to its first bad line, quietly, and is then not recomputed. A
// box's text that its field refuses (the file written by hand, or by an older version)
// is read as empty, and told once a run for the same file.
void FrmPay::Load_State() {
  const QString path = PaymentAssistant::StatePath();
  // Without a file, or with one that cannot be read, the worksheet stays as it is on screen.
  if (!QFile::exists(PathMapper::ToLocal(path))) return;
  QByteArray bytes;
  try {
    bytes = TextFile::ReadAll(path);
  } catch (const VbError&) {
    return;
  }
  bool complete = false;
  const PaymentAssistant::State state = PaymentAssistant::ReadState(bytes, &complete);
  const QString boxes[] = {state.coupons, state.dollars, state.cards};
  QStringList refusals;
  // A file cut short within its first three lines sets just the boxes it has lines for; the others
  // keep their text, and the lists below are left alone.
  for (int i = 0; i < 3 && i < state.linesRead; ++i) {
    QLineEdit* box = Text1[kCouponBox + i];
    const std::optional<QString> refusal = TypedNumber::Refusal(boxes[i], fieldOf(box));
    if (refusal) refusals << *refusal;
    // The kept figure is emptied along with the box, so the next save does not write the refused
    // text back.
    keptBoxes_[i] = refusal ? QString() : boxes[i];
    box->setText(keptBoxes_[i]);
  }
  if (state.linesRead >= 3) {
    fill(List1, state.invoices, state.invoiceSelected);
    fill(List2[0], state.deliver, state.deliverSelected);
    fill(List2[1], state.keep, state.keepSelected);
  }
  if (complete) {
    // The vouchers come first, because they fill the card box that compute then reads. suma_fact
    // comes last and ends in suma_todo, so the cash to pay takes in the values just worked out.
    Sum_Vouchers();
    compute(kCardBox, Refused::Kept);
    compute(kDollarBox, Refused::Kept);
    suma_fact();
  }
  // The file's whole content is compared: the same bytes are not told again, while a changed file
  // that still has a refused box is.
  if (refusals.isEmpty() || bytes == refusalsTold_) return;
  // Noted before the message opens, so that loading the same file again while it is up does not
  // tell it twice.
  refusalsTold_ = bytes;
  Prompt::MsgBox(refusals.join(u'\n') + u"\nEl asistente lo toma como vacío."_s,
                 vbExclamation);
}

void FrmPay::closeEvent(QCloseEvent* event) {
  // The title bar's close button comes this way, so figures typed but not yet entered with Enter
  // are saved as they are on Esc.
  Save_State();
  QDialog::closeEvent(event);
}
