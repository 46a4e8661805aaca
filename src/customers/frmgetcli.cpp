/*
 * Creates or edits one debt-book account. The picker's state settles the mode once, in the
 * constructor. OK then follows a fixed course: check the limit, store the account, write the log,
 * put the account number in M1.paramDeudas and hide. The order counts because a new account has no
 * number until store returns. Cancelling leaves M1.paramDeudas empty instead. Keys and focus
 * changes of the four boxes arrive through BoxEvents.
 */
#include "customers/frmgetcli.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "windows/WindowLook.h"
#include "customers/DebtBook.h"
#include "customers/DebtEntry.h"
#include "customers/FrmDeudas.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/RaisedPanel.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kName = 1;
constexpr int kAddress = 2;
constexpr int kPhone = 3;
constexpr int kLimit = 4;

// The keys and the focus of one box go to the dialog's handlers for that box.
class BoxEvents : public QObject {
 public:
  // Owned by its box, so the filter is deleted along with it; the box must already be in txt when
  // this runs.
  BoxEvents(frmgetcli* dialog, int index) : QObject(dialog->txt[index]), dialog_(dialog), index_(index) {
    dialog->txt[index]->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn: {
        QLineEdit* box = dialog_->txt[index_];
        // With the box as context object, the queued call is dropped should the box be destroyed
        // first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });  // after the click that gave the focus
        return false;
      }
      case QEvent::FocusOut: dialog_->txt_LostFocus(index_); return false;
      case QEvent::KeyPress:
        return KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event),
                                      [this](int16_t& keyCode, int16_t&) { dialog_->txt_KeyDown(index_, keyCode); });
      default: return false;
    }
  }

 private:
  frmgetcli* dialog_;
  int index_;
};

const TypedNumber::Field kLimitField{u"Límite"_s};

QString limitText(double limit) { return DebtBook::MoneyText(Vb::Currency::fromDouble(limit)); }

}  // namespace

frmgetcli::frmgetcli(FrmDeudas* picker)
    : QDialog(picker, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      editing_(picker->paramDeudasEdit),
      id_(picker->paramDeudasEdit ? picker->HighlightedId() : 0) {
  setObjectName(u"frmgetcli"_s);
  setFixedSize(px(5655), px(2880));
  Panel1 = Twips::Place(new QFrame(this), u"Panel1"_s, {60, 60, 5535, 2085});
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // Slot 0 is a filler in these three arrays: the boxes are numbered from 1, and the loop makes no
  // widget for lbl[0] or txt[0].
  const std::array<const char*, 5> captions = {"", "Nombre:", "Dirección:", "Teléfono 1:", "Límite:"};
  // The limit is a figure: its box takes every key, for OK to take or refuse by name.
  const std::array<int, 5> lengths = {0, 30, 30, 12, 0};
  const std::array<int, 5> widths = {0, 3855, 3855, 1695, 1695};
  for (int i = kName; i <= kLimit; ++i) {
    // Rows lie 465 apart: the name at 165, the limit at 165 + 3 * 465 = 1560.
    const int top = 165 + (i - 1) * 465;
    lbl[i] = RaisedPanel(Panel1, u"lbl_"_s + QString::number(i), QString::fromUtf8(captions[i]), {120, top, 1335, 315});
    txt[i] = Twips::Place(new QLineEdit(Panel1), u"txt_"_s + QString::number(i), {1515, top, widths[i], 315});
    // A length of 0 means that no maximum is set; passed on, it would keep the box from taking any
    // character.
    if (lengths[i] > 0) txt[i]->setMaxLength(lengths[i]);
    new BoxEvents(this, i);
  }
  Command1[0] = Twips::Place(new QPushButton(u"&OK"_s, this), u"Command1_0"_s, {2880, 2280, 1275, 435});
  Command1[1] = Twips::Place(new QPushButton(u"Cancelar"_s, this), u"Command1_1"_s, {4260, 2280, 1275, 435});
  for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  if (!editing_) {
    setWindowTitle(u"Nuevo Cliente:"_s);
    return;
  }
  setWindowTitle(u"Editar Datos de Cliente:"_s + QString::number(id_));
  try {
    if (const auto account = DebtBook::FindAccount(id_)) {
      txt[kName]->setText(Vb::Trim(account->Nombre));
      txt[kAddress]->setText(Vb::Trim(account->Direccion));
      txt[kPhone]->setText(Vb::Trim(account->Tel1));
      // Tel2 carries the account's limit here, not a second phone number.
      txt[kLimit]->setText(Vb::Trim(account->Tel2));
    }
  } catch (const VbError&) {
    // the boxes stay empty
  }
}

void frmgetcli::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Esc arrives here and counts as "Cancelar", so M1.paramDeudas is cleared; the base reject alone
// would leave its old value.
void frmgetcli::reject() { Command1_Click(1); }

void frmgetcli::txt_KeyDown(int Index, int16_t& KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  if (Index < kLimit)
    txt[Index + 1]->setFocus();
  else
    Command1[0]->setFocus();
  // Zero marks the key as used up. Otherwise Enter could go on to the dialog and press a button
  // while the user is just moving to the next box.
  KeyCode = 0;
}

void frmgetcli::txt_LostFocus(int Index) {
  // A limit that is no figure stays as typed, for OK to refuse.
  if (Index == kLimit) {
    if (const std::optional<double> limit = TypedNumber::Figure(txt[kLimit]->text(), kLimitField))
      txt[kLimit]->setText(limitText(*limit));
  }
  txt[Index]->setText(MODULE1::UcFirst(txt[Index]->text()));
}

void frmgetcli::Command1_Click(int Index) {
  if (Index == 1) {
    M1.paramDeudas = QString();
    hide();
    return;
  }
  const std::optional<double> limit = TypedNumber::Take(txt[kLimit], kLimitField);
  if (!limit) return;  // nothing is stored until the limit is mended
  try {
    store(*limit);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(u" en frmgetcli"_s), vbCritical);
    return;  // nothing was stored: the user may try again or cancel
  }
  // The block is built after store because the id_ of a new account is still 0 before it. It has a
  // try of its own: the data is already stored, so a failed log is reported without returning, and
  // the window still finishes with the account's number.
  try {
    DebtEntry::WriteAccountBlock(editing_ ? logBlock(u"[Modificación de datos]      Cli:"_s,
                                                     u"[Fin de modificación de datos]"_s, *limit)
                                          : logBlock(u"[Alta de Cliente]            Cli:"_s,
                                                     u"[Fin de alta de cliente]"_s, *limit));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(u" en frmgetcli"_s), vbCritical);  // the account stands all the same
  }
  M1.paramDeudas = id_;
  hide();
}

void frmgetcli::store(double limit) {
  // A new account whose limit box was never filled has no limit at all.
  const bool noLimit = !editing_ && Vb::Trim(txt[kLimit]->text()).isEmpty();
  DebtBook::Account account{txt[kName]->text(), id_, txt[kAddress]->text(), txt[kPhone]->text(),
                            noLimit ? QString() : limitText(limit), {}, {}};
  if (editing_) {
    DebtBook::UpdateAccount(account);
    return;
  }
  account.FechaUltPago = MODULE1::DayTimeText(Clock::Now());
  account.MontoUltPago = M1.MoneyFormat;
  // Assigned only when CreateAccount returns: if it throws, id_ stays 0 and editing_ false, so
  // pressing OK again tries to create the account once more.
  id_ = DebtBook::CreateAccount(account);
}

QStringList frmgetcli::logBlock(const QString& head, const QString& tail, double limit) const {
  // Names, address and phone are read from the boxes as they now stand, trimmed; the limit is the
  // figure already checked, not the text of its box.
  return {head + QString::number(id_), u"   Nombre="_s + Vb::Trim(txt[kName]->text()),
          u"   Dirección="_s + Vb::Trim(txt[kAddress]->text()), u"   Teléfono1="_s + Vb::Trim(txt[kPhone]->text()),
          u"   Límite="_s + limitText(limit), tail};
}
