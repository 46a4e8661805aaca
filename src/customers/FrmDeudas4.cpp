/*
 * Edits one free-name entry with the keyboard: an event filter on the five boxes turns Enter into
 * a walk from detail to change, new amount and cashier, and the last Enter either replaces the
 * entry or asks whether to leave. Amounts live only as text in the boxes and are parsed again at
 * each step. The outcome goes back through a bool the caller owns, which must outlive the window.
 */
#include "customers/FrmDeudas4.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "core/Settings.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "customers/DebtBook.h"
#include "customers/DebtEntry.h"
#include "customers/DebtStatement.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/RaisedPanel.h"

using namespace Qt::StringLiterals;
using Vb::Currency;

namespace {

// The amount of a box, typed with a decimal comma or point (TypedNumber has refused a text
// that is no number); a text beyond money's range counts as no amount.
Currency valueOf(const QString& text) {
  try {
    return DebtBook::AmountValue(TypedNumber::WithDecimalPoint(text));
  } catch (const VbError&) {
    return {};
  }
}

}  // namespace

FrmDeudas4::FrmDeudas4(int32_t serial, bool& replaced, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), serial_(serial), replaced_(replaced) {
  setObjectName(u"FrmDeudas4"_s);
  setWindowTitle(u"   Edición de Cuenta"_s);
  setFixedSize(px(4065), px(2400));
  Txt[kDetail] = Twips::Place(new QLineEdit(this), u"Txt_3"_s, {120, 120, 3795, 315});
  Txt[kDetail]->setMaxLength(30);
  const QStringList captions = {u"Saldo Actual:"_s, u"Modificación:"_s, u"Nuevo Saldo:"_s, u"Atendió:"_s};
  // Box numbers follow the Box enum, not the screen order: the rows from top to bottom hold Txt 0,
  // 1, 2 and 4, since 3 is the detail box above them.
  const std::array<int, 4> boxes = {kCurrent, kChange, kNew, kCashier};
  for (int i = 0; i < 4; ++i) {
    const int top = 540 + i * 420;
    lbl[i] = RaisedPanel(this, u"lbl_%1"_s.arg(i), captions[i], {120, top, 1575, 315});
    Txt[boxes[i]] = Twips::Place(new QLineEdit(this), u"Txt_%1"_s.arg(boxes[i]), {1740, top, 1455, 315});
    if (boxes[i] != kCashier) Txt[boxes[i]]->setAlignment(Qt::AlignRight);
  }
  Txt[kCurrent]->setReadOnly(true);
  Txt[kCashier]->setMaxLength(2);
  // The loop needs all five boxes to exist, so it comes after they are built.
  for (QLineEdit* box : Txt) box->installEventFilter(this);
  // Cleared at the start, so every way out that replaces nothing leaves false in the caller's
  // variable.
  replaced_ = false;
  WindowRegistry::Load(this);
  if (parent) move(parent->geometry().center() - rect().center());
}

bool FrmDeudas4::eventFilter(QObject* watched, QEvent* event) {
  const int box = static_cast<int>(std::find(Txt.begin(), Txt.end(), watched) - Txt.begin());
  // An object that is none of the boxes gives find's end, index 5, and is passed on untouched.
  if (box >= static_cast<int>(Txt.size())) return false;
  switch (event->type()) {
    // Selecting waits for the event loop, because a mouse press that gives the focus would
    // otherwise place the cursor afterwards and drop the selection.
    case QEvent::FocusIn: QTimer::singleShot(0, Txt[box], &QLineEdit::selectAll); return false;
    case QEvent::FocusOut:
      if (box == kChange || box == kNew) rewriteAsMoney(box);
      return false;
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
      enterIn(box);
      return true;
    }
    default: return false;
  }
}

void FrmDeudas4::enterIn(int box) {
  switch (box) {
    case kDetail: Txt[kChange]->setFocus(); return;
    case kChange:
      if (!TypedNumber::AllTaken({{Txt[kChange], {u"Modificación"_s}}})) return;
      // Enter here overwrites whatever the new amount held: 100.00 with a change of -30 gives
      // 70.00. A new amount typed afterwards stands, as the last step doesn't recompute it.
      showNewAmount();
      Txt[kNew]->setFocus();
      return;
    case kNew: Txt[kCashier]->setFocus(); return;
    case kCashier: {
      if (!TypedNumber::AllTaken({{Txt[kChange], {u"Modificación"_s}}, {Txt[kNew], {u"Nuevo Saldo"_s}}})) return;
      rewriteAsMoney(kNew);
      // Both must be non-zero: a change of -100 on 100 gives a new amount of 0 and leads to the
      // leave question instead of a replacement. An amount out of range reads as zero and goes the
      // same way.
      const bool changed = valueOf(Txt[kChange]->text()) != Currency{} && valueOf(Txt[kNew]->text()) != Currency{};
      changed ? replaceEntry() : askToLeave();
      return;
    }
    default: return;
  }
}

void FrmDeudas4::showNewAmount() {
  Txt[kNew]->setText(DebtBook::MoneyText(valueOf(Txt[kCurrent]->text()) + valueOf(Txt[kChange]->text())));
}

// A box that holds no number keeps its text, to be refused with its Enter.
void FrmDeudas4::rewriteAsMoney(int box) {
  if (TypedNumber::Read(Txt[box]->text())) Txt[box]->setText(DebtBook::MoneyText(valueOf(Txt[box]->text())));
}

void FrmDeudas4::replaceEntry() {
  const Currency amount = valueOf(Txt[kNew]->text());
  // Checked before anything is written; the window stays open so the amount can be corrected.
  if (!DebtBook::FitsEntry(amount)) {
    Prompt::MsgBox(DebtEntry::kTooLarge, vbExclamation);
    return;
  }
  const QString cashier = Txt[kCashier]->text().toLower();
  try {
    DebtStatement::ReplaceFreeEntry(serial_, Txt[kDetail]->text(), amount, cashier);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.description(), vbCritical);
    return;
  }
  // Reached only once the replacement has gone through; after an error the flag stays false and
  // the window stays open.
  replaced_ = true;
  MODULE1::SaveSett(u"LastCajeroDeud"_s, cashier);
  done(Accepted);
}

void FrmDeudas4::askToLeave() {
  if (Prompt::MsgBox(u"Confirma que desea salir SIN modificar el saldo actual del cliente?"_s,
                     vbYesNo | vbQuestion | vbDefaultButton2) == vbYes) {
    // Calls done directly, since reject would ask the same question again.
    done(Rejected);
    return;
  }
  Txt[kChange]->setFocus();
}

void FrmDeudas4::reject() { askToLeave(); }
