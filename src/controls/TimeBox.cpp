/*
 * Holds the last accepted time behind a line edit. When editing finishes the text is parsed: a
 * time goes through setTime, which signals only a change, and anything else gives way to the held
 * time.
 */
#include "controls/TimeBox.h"

#include "core/TypedTime.h"
#include "platform/Prompt.h"

namespace {
const QString kFormat = QStringLiteral("HH:mm");
}

TimeBox::TimeBox(QWidget* parent) : QLineEdit(parent) {
  setText(time_.toString(kFormat));
  connect(this, &QLineEdit::editingFinished, this, &TimeBox::takeTyped);
}

void TimeBox::setTime(const QTime& time) {
  // Written even when the time is the same, so that what was typed takes the HH:mm form.
  setText(time.toString(kFormat));
  if (time == time_) return;
  time_ = time;
  emit timeChanged(time_);
}

void TimeBox::takeTyped() {
  const QString typed = text();
  if (const std::optional<QTime> read = ReadTypedTime(typed)) {
    setTime(*read);
    return;
  }
  setText(time_.toString(kFormat));  // before the message: leaving the box for it ends no second edit
  Prompt::MsgBox(QStringLiteral("La hora escrita no es válida: \"%1\".\n"
                                "Escríbala como HH:MM, entre 00:00 y 23:59 (por ejemplo 14:18).")
                     .arg(typed),
                 vbExclamation);
}
