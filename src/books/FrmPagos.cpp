/*
 * Takes one payment through three boxes walked with Enter and hands it to FixedExpenses from the
 * last one. OpenBook runs the entry modally and then reads M1.DialogResult, the one answer the two
 * share, to decide whether FrmPagos2 follows. Keys reach Txt_KeyDown through the window's
 * KeyPreview, and it moves the focus, stores or closes. Leaving by Esc, by the close box or after
 * storing passes through closeEvent, which does the unloading.
 */
#include "books/FrmPagos.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "books/BookAmounts.h"
#include "books/FixedExpenses.h"
#include "books/FrmPagos2.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "mainwindow/RestrictedFunction.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 7140, kHeight = 2145;
constexpr int16_t kDone = -1, kOpenList = 0;
constexpr int16_t kRestrictedFunction = 13;
constexpr int kDetail = 0, kAmount = 1, kPaidBy = 2;

const TypedNumber::Field kAmountField{u"Importe"_s};

// Shared by the check on leaving the amount box and by a refused Add, so both refusals read the
// same.
void tooWide() {
  Prompt::MsgBox(u"El importe no cabe en la columna de %1 caracteres: no se registra."_s.arg(
                     FixedExpenses::kAmountWidth),
                 vbExclamation);
}

}  // namespace

FrmPagos::FrmPagos(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(u"FrmPagos"_s);
  setWindowTitle(u"Pagos"_s);
  setFixedSize(px(kWidth), px(kHeight));
  setFont(Fonts::Font(u"MS Sans Serif"_s, 8));
  Label1 = Twips::Place(new QLabel(u"Fecha:"_s, this), u"Label1"_s, {120, 180, 1080, 255});
  DTPicker1 = Twips::Place(new QDateEdit(Clock::Today(), this), u"DTPicker1"_s, {1260, 120, 1680, 315});
  DTPicker1->setDisplayFormat(u"dd-MMM-yyyy"_s);
  DTPicker1->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
  DTPicker1->setCalendarPopup(true);
  const std::array<QString, 3> captions = {u"Detalle:"_s, u"Importe:"_s, u"Pagado por:"_s};
  // The amount's box takes every key typed: an amount cut to the stored width would be
  // another amount; the entry refuses one the book cannot keep.
  const std::array<int, 3> lengths = {FixedExpenses::kDetailLength, 0, FixedExpenses::kPaidByLength};
  const std::array<int, 3> widths = {5760, 1200, 480};
  for (int i = 0; i < 3; ++i) {
    // Tops come out at 600, 1050 and 1500, each label 60 lower than its box.
    const int top = 600 + 450 * i;
    Label2[i] = Twips::Place(new QLabel(captions[i], this), u"Label2_%1"_s.arg(i), {120, top + 60, 1080, 255});
    Txt[i] = Twips::Place(new QLineEdit(this), u"Txt_%1"_s.arg(i), {1260, top, widths[i], 345});
    Txt[i]->setFont(Fonts::Font(u"Fixedsys"_s, 9));
    // A length of 0 means no limit here; passed to setMaxLength it would let nothing be typed.
    if (lengths[i] > 0) Txt[i]->setMaxLength(lengths[i]);
  }
  new KeyPreview(this, [this](int16_t& code, int16_t&) {
    // The loop goes on after a match: Enter on the detail moves the focus to the amount, so i = 1
    // matches too. Only the code zeroed by Txt_KeyDown keeps that same Enter from acting again
    // there.
    for (int i = 0; i < 3; ++i)
      if (focusWidget() == Txt[i]) Txt_KeyDown(i, code);
  });
  // Set before any key can arrive, so a close that gives no other answer does not lead OpenBook to
  // the list.
  M1.DialogResult = kDone;
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  FixedExpenses::All();  // a book that cannot be opened is told before anything is typed
  Txt[kDetail]->setFocus();
}

void FrmPagos::OpenBook(QWidget* parent) {
  if (!RestrictedFunction::Granted(kRestrictedFunction)) return;
  MODULE1::Play_Sound(0);  // the caller's key click
  MODULE1::Play_Sound(0);
  Modal::ShowModal(new FrmPagos(parent));
  if (M1.DialogResult < 0) return;
  MODULE1::Play_Sound(0);
  Modal::ShowModal(new FrmPagos2(parent));
}

void FrmPagos::Txt_KeyDown(int Index, int16_t& KeyCode) {
  if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    close();
    return;
  }
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  QLineEdit* box = Txt[Index];
  switch (Index) {
    case kDetail:
      if (Vb::Trim(box->text()).isEmpty()) {
        M1.DialogResult = kOpenList;
        close();
        return;
      }
      box->setText(MODULE1::UcFirst(box->text()));
      Txt[kAmount]->setFocus();
      return;
    case kAmount: {
      const std::optional<double> amount = TypedNumber::Take(box, kAmountField);
      if (!amount) return;
      // Only whether the amount fits matters here; the aligned text is dropped.
      if (!BookAmounts::RightAligned(*amount, FixedExpenses::kAmountWidth)) {
        tooWide();
        return;
      }
      // store() reads this box again, so the formatted text, not the number first typed, is what
      // gets stored.
      box->setText(Vb::Format(*amount, M1.MoneyFormat));
      Txt[kPaidBy]->setFocus();
      return;
    }
    default:
      box->setText(box->text().toUpper());
      store();
      return;
  }
}

// The amount is taken anew because the box can be changed after its own Enter. When it is missing
// or refused, the window stays open with the entry intact.
void FrmPagos::store() {
  const std::optional<double> amount = TypedNumber::Take(Txt[kAmount], kAmountField);
  if (!amount) return;
  if (!FixedExpenses::Add(Txt[kDetail]->text(), DTPicker1->date(), *amount, Txt[kPaidBy]->text())) {
    tooWide();
    Txt[kAmount]->setFocus();
    return;
  }
  M1.DialogResult = kDone;
  close();
}

void FrmPagos::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    // Set before done() and Unload(), so a further close event is just accepted and neither runs
    // twice.
    unloaded_ = true;
    MODULE1::Play_Sound(0);
    // Rejected even after a payment was stored: OpenBook goes by M1.DialogResult, not by the
    // dialog's code.
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

// Esc leaves the entry without storing.
void FrmPagos::reject() { close(); }

void FrmPagos::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
