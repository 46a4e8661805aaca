#include "sale/FrmCashT.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptText.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/FrmCashDol.h"
#include "sale/RaisedPanel.h"
#include "sale/SaleEntry.h"

using namespace KeyCodes;

namespace {

// The close reads the banknote's amount from character 10 of its text and keeps the first
// eight, "Efectivo": the widths of these texts are part of that agreement.
const char* const kFormsOfPayment[] = {
    "Efectivo",           "Efectivo 100 $", "Efectivo  50 $", "Efectivo  20 $", "Cupones", "Dólares",
    "Tarjeta de Crédito", "Crédito",        "Cheque",         "Presupuesto",    "Remito",  "Envío a Domicilio"};
constexpr int kCash = 0;
constexpr int kCoupons = 4;
constexpr int kDollars = 5;

QFont fixedsys() {
  QFont font(QStringLiteral("Fixedsys"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSizeF(9);
  return font;
}

bool isDigitKey(int16_t key) {
  return (key >= vbKey0 && key <= vbKey9) || (key >= vbKeyNumpad0 && key <= vbKeyNumpad9);
}

void stampActivity() {
  FrmMain& main = FrmMain::Instance();
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
}

// The carried-forward amount: the previous receipt's total when the receipt begins with it.
double carriedForward() {
  const FrmMain& main = FrmMain::Instance();
  return main.Receipt->TextMatrix(1, 2) == QLatin1String("-----TRANSPORTE-----") ? main.LastDocTotal
                                                                                               : 0.0;
}

// What the window names for the customer to pay: what the close asks less the amount
// carried forward.
Vb::Currency named(Vb::Currency asked) { return asked - Vb::Currency::fromDouble(carriedForward()); }

// Keys typed into the note or the balance are the cashier's own typing.
class TypingFilter : public QObject {
 public:
  TypingFilter(QObject* parent, int16_t& lastKey) : QObject(parent), lastKey_(lastKey) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) lastKey_ = 0;
    return false;
  }

 private:
  int16_t& lastKey_;
};

}  // namespace

FrmCashT::FrmCashT(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(RaisedPanel(this, QStringLiteral("Label1"), QString(), {60, 60, 4695, 375})),
      List1(new QListWidget(this)),
      Text1(new QLineEdit(this)),
      Text2(new QLineEdit(this)) {
  setObjectName(QStringLiteral("FrmCashT"));
  setWindowTitle(QStringLiteral("  Vendal"));
  setFixedSize(px(4815), px(3750));
  Lbl[0] = RaisedPanel(this, QStringLiteral("Lbl_0"), QStringLiteral("Forma de Pago:"), {60, 495, 1695, 315});
  Lbl[1] = RaisedPanel(this, QStringLiteral("Lbl_1"), QStringLiteral("Nota:"), {60, 2700, 1695, 315});
  Lbl[2] = RaisedPanel(this, QStringLiteral("Lbl_2"), QStringLiteral("Saldo Anterior:"), {60, 3120, 1695, 315});
  List1->setObjectName(QStringLiteral("List1"));
  List1->setFont(fixedsys());
  List1->setGeometry(px(1815), px(495), px(2940), px(2100));
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setFont(fixedsys());
  Text1->setGeometry(px(1815), px(2700), px(2940), px(315));
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setAccessibleName(QStringLiteral("Saldo anterior"));  // names the box in a refusal
  Text2->setFont(fixedsys());
  Text2->setGeometry(px(1815), px(3120), px(2940), px(315));
  for (const char* form : kFormsOfPayment) List1->addItem(QString::fromUtf8(form));
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  auto* typing = new TypingFilter(this, LastKey);
  Text1->installEventFilter(typing);
  Text2->installEventFilter(typing);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  move(MODULE1::SalesAreaTopLeft().toPoint() + QPoint(px(2775), px(2100)));
  stampActivity();
}

FrmCashT& FrmCashT::Instance() {
  if (auto* loaded = qobject_cast<FrmCashT*>(WindowRegistry::Find("FrmCashT"))) return *loaded;
  return *new FrmCashT(&FrmMain::Instance());
}

void FrmCashT::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FrmCashT::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmCashT::Form_Activate() {
  M1.CashTendOpen = true;
  const FrmMain& main = FrmMain::Instance();
  Label1->setText(main.Lbl[1]->text() + QStringLiteral(", por el importe de $") + Amounts::ChargedText(named(Asked)) +
                  QStringLiteral(". Listo para imprimir..."));
  Text1->clear();
  Text2->clear();
  List1->setCurrentRow(kCash);
  // An order note being printed takes "Efectivo" by itself.
  if (M1.OrderNotePrinting)
    QCoreApplication::postEvent(List1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  if (carriedForward() != 0) Text2->setText(SaleEntry::MoneyText(main.LastDocTotal));
  LastKey = 0;
  List1->setFocus();
}

void FrmCashT::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  Q_UNUSED(Shift);
  if (KeyCode == vbKeyEscape) {
    KeyCode = 0;
    cancel();
  } else if (KeyCode == vbKeyReturn) {
    KeyCode = 0;
    takeChoice();
  } else {
    LastKey = KeyCode;
  }
}

void FrmCashT::cancel() {
  M1.DialogResult = 0;
  M1.CashTendOpen = false;
  hide();
}

void FrmCashT::reject() {
  M1.DialogResult = 0;
  M1.CashTendOpen = false;
  QDialog::reject();
}

// A scanned article code is no note and no balance: the box is emptied and the dialog stays.
bool FrmCashT::takeScannedCode(QLineEdit* box) {
  if (!MODULE1::IsEan(box->text())) return false;
  box->clear();
  return true;
}

// Cash on a home delivery: the amount the customer will pay with, so that the change
// travels with the delivery. None makes it an ordinary receipt. An amount below what is
// still due would send a change below zero: it is refused, naming what is due, and asked
// again.
bool FrmCashT::askHomeDeliveryChange() {
  FrmMain& main = FrmMain::Instance();
  const Vb::Currency due = named(Asked);
  std::optional<double> amount;
  for (;;) {
    MODULE1::Play_Sound(0);
    amount =
        TypedNumber::Ask(QStringLiteral("Ingrese el monto para el cual se envía el vuelto."), QStringLiteral("Vendal"),
                         {}, {.name = QStringLiteral("Monto para el vuelto"), .lowest = 0});
    if (!amount || *amount == 0 || Vb::Currency::fromDouble(*amount) >= due) break;
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(QStringLiteral("El monto para el vuelto (") + Amounts::ChargedText(Vb::Currency::fromDouble(*amount)) +
                       QStringLiteral(" $) es menor que lo que falta abonar (") + Amounts::ChargedText(due) +
                       QStringLiteral(" $).\nIngrese el monto con el que paga el cliente: ") +
                       Amounts::ChargedText(due) + QStringLiteral(" $ o más."),
                   vbExclamation, QStringLiteral("Vendal"));
  }
  if (!amount) main.FlagEnvioDom = false;
  main.ImporteAbonado = amount.value_or(0);
  return true;
}

bool FrmCashT::askCoupons() {
  MODULE1::Play_Sound(0);
  const std::optional<double> amount =
      TypedNumber::Ask(QStringLiteral("Ingrese el monto total de Cupones"), QStringLiteral("Vendal"), {},
                       {.name = QStringLiteral("Monto total de Cupones"), .lowest = 0});
  if (!amount) return false;
  M1.ImportePago = *amount;
  return true;
}

bool FrmCashT::askDollars() {
  MODULE1::Play_Sound(0);
  auto* dollars = new FrmCashDol(this);
  Modal::ShowModal(dollars);
  WindowRegistry::Unload(dollars);
  return M1.ImportePago != 0;
}

void FrmCashT::takeChoice() {
  stampActivity();
  if (isDigitKey(LastKey)) return;  // the Enter of a barcode reader
  if (takeScannedCode(Text1) || takeScannedCode(Text2)) return;
  const std::optional<double> balance = TypedNumber::Take(Text2, {Text2->accessibleName()});
  if (!balance) return;
  FrmMain& main = FrmMain::Instance();
  const int chosen = List1->currentRow();
  if (chosen == kCash && main.FlagEnvioDom && main.ImporteAbonado == 0) askHomeDeliveryChange();
  if (chosen == kCoupons && main.ImporteAbonado == 0) {
    if (!askCoupons()) return;
  } else if (main.ImporteAbonado > 0) {
    M1.ImportePago = main.ImporteAbonado;
  }
  if (chosen == kDollars && main.ImporteAbonado == 0 && !askDollars()) return;
  main.FormaDePago = List1->currentItem() ? List1->currentItem()->text() : QString();
  M1.DialogResult = static_cast<int16_t>(chosen + 1);
  M1.ParamStr = MODULE1::UcFirst(Text1->text());
  M1.SaldoAnterior = *balance;
  M1.CashTendOpen = false;
  hide();
}
