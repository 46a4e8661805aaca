#include "controls/ComboAuto.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/ValueText.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"

namespace Vendal {

using namespace KeyCodes;

ComboAuto::ComboAuto(QWidget* parent) : QWidget(parent), Combo1(new QComboBox(this)) {
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setEditable(true);
  Combo1->setCompleter(nullptr);  // the completion is this control's own
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setDuplicatesEnabled(true);  // so that Enter leaves the text alone
  Combo1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  QPalette palette = Combo1->palette();
  palette.setColor(QPalette::Base, Qt::white);
  Combo1->setPalette(palette);
  edit_ = Combo1->lineEdit();
  // The box, not its edit field, has the focus and receives the keys: it hands them on
  // to the field directly, past any filter the field has.
  Combo1->installEventFilter(this);
  connect(edit_, &QLineEdit::textChanged, this, &ComboAuto::Combo1_Change);
  setFocusProxy(Combo1);
  setFixedHeight(Combo1->sizeHint().height());
  Combo1->setGeometry(0, 0, width(), height());
}

void ComboAuto::AddItem(const QVariant& item) {
  const QString text = TextOf(item);
  int at = 0;
  while (at < Combo1->count() && QString::compare(Combo1->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  quietly([&] { Combo1->insertItem(at, text); });
}

void ComboAuto::RemoveItem(int16_t index) {
  quietly([&] { Combo1->removeItem(index); });
}

void ComboAuto::Clear() {
  quietly([&] { Combo1->clear(); });
}

int16_t ComboAuto::ListCount() const { return static_cast<int16_t>(Combo1->count()); }

int16_t ComboAuto::ListIndex() const {
  const int current = Combo1->currentIndex();
  return static_cast<int16_t>(current >= 0 && Combo1->itemText(current) == edit_->text() ? current : -1);
}

QString ComboAuto::List(int16_t index) const { return Combo1->itemText(index); }

QString ComboAuto::text() const { return edit_->text(); }

void ComboAuto::setText(const QString& text) {
  completing_ = true;
  edit_->setText(text);
  completing_ = false;
}

// A change of the list keeps the text as it is and leaves no item chosen (the inner box
// would choose one and show it as items come and go).
template <typename Edit>
void ComboAuto::quietly(Edit edit) {
  const QString kept = edit_->text();
  completing_ = true;
  edit();
  Combo1->setCurrentIndex(-1);
  if (edit_->text() != kept) edit_->setText(kept);
  completing_ = false;
}

// The first InsertPoint + 1 characters choose the first item that begins with them; its
// letters replace the last one typed and supply the rest, which is left selected.
void ComboAuto::Combo1_Change() {
  if (completing_) return;
  const QString typed = edit_->text();
  if (insertPoint_ < typed.size()) insertPoint_ = static_cast<int16_t>(typed.size() - 1);
  const int n = insertPoint_ + 1;
  for (int i = 0; i < Combo1->count(); ++i) {
    const QString item = Combo1->itemText(i);
    if (QString::compare(Vb::Left(item, n), Vb::Left(typed, n), Qt::CaseInsensitive) != 0) continue;
    completing_ = true;
    const QString completed = Vb::Left(typed, insertPoint_) + Vb::Mid(item, insertPoint_ + 1);
    edit_->setText(completed);
    const int start = qMin(n, static_cast<int>(completed.size()));
    edit_->setSelection(start, static_cast<int>(completed.size()) - start);
    completing_ = false;
    break;
  }
  emit Change();
}

bool ComboAuto::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Combo1 && !forwarding_) {
    switch (event->type()) {
      case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent&>(*event));
      case QEvent::KeyRelease:
        keyReleased(static_cast<QKeyEvent&>(*event));
        break;
      case QEvent::FocusIn:
        // the box first selects its text as it does when tabbed into
        Combo1->event(event);
        insertPoint_ = static_cast<int16_t>(selStart());
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The host sees the key first and may take it or change it; a typed letter goes in
// upper case in UcaseMode. True when the key is handled here.
bool ComboAuto::keyPressed(QKeyEvent& event) {
  const int16_t code = KeyCode(event);
  const int16_t shift = ShiftState(event.modifiers());
  int16_t hostCode = code;
  int16_t hostShift = shift;
  const bool taken = HandlerTakes(event, [&](int16_t& keyCode, int16_t& keyShift) {
    emit KeyDown(keyCode, keyShift);
    hostCode = keyCode;
    hostShift = keyShift;
  });
  if (taken) return true;
  const bool sameKey = hostCode == code && hostShift == shift;
  const QString text = sameKey ? event.text() : QString();
  const QString typed = ucaseMode_ ? text.toUpper() : text;
  if (sameKey && typed == text) return false;
  QKeyEvent handedOn(QEvent::KeyPress, sameKey ? event.key() : QtKey(hostCode),
                     sameKey ? event.modifiers() : Modifiers(hostShift), typed, event.isAutoRepeat());
  forwarding_ = true;
  QCoreApplication::sendEvent(Combo1, &handedOn);
  forwarding_ = false;
  return true;
}

void ComboAuto::keyReleased(const QKeyEvent& event) {
  const int16_t code = KeyCode(event);
  if (code == vbKeyBack || code == vbKeyEnd || code == vbKeyDelete) {
    insertPoint_ = static_cast<int16_t>(selStart());
  } else if (code == vbKeyLeft || code == vbKeyRight) {
    insertPoint_ = static_cast<int16_t>(selStart() + 1);
  } else if (code == vbKeyUp || code == vbKeyDown) {
    insertPoint_ = 0;
  } else if (code >= vbKeyA && code <= vbKeyZ) {
    ++insertPoint_;
  }
  Combo1->setToolTip(QString::number(insertPoint_));
}

// Where the selection starts, or the caret when nothing is selected.
int ComboAuto::selStart() const { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }

void ComboAuto::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Combo1->setGeometry(0, 0, width(), height());
  setText(QString());
}

}  // namespace Vendal
