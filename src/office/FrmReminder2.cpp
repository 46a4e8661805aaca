/*
 * Asks for a new reminder in two steps driven by the Enter key: first the text, then a choice from
 * the list of recurrences, which stays disabled until the text is accepted. An event filter hands
 * the key presses of both boxes to their handlers. Each outcome passes through answer, which
 * leaves the result in M1.DialogResult for the caller and closes the window; M1.ParamStr is
 * written only when a recurrence is chosen.
 */
#include "office/FrmReminder2.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Twips.h"
#include "office/Reminders.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

namespace {

constexpr int kWidth = 3930, kHeight = 3060;
constexpr int kCancelled = -1;

// The typed text without the line breaks around it.
QString typedText(const QPlainTextEdit* box) {
  // Only line breaks are cut, not blanks, so a text made of spaces still counts as typed.
  QString text = box->toPlainText();
  while (text.endsWith(u'\n') || text.endsWith(u'\r')) text.chop(1);
  while (text.startsWith(u'\n') || text.startsWith(u'\r')) text.remove(0, 1);
  return text;
}

}  // namespace

FrmReminder2::FrmReminder2(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmReminder2"));
  setWindowTitle(QStringLiteral("Nuevo Recordatorio"));
  setFixedSize(px(kWidth), px(kHeight));
  Label1 = Twips::Place(new QLabel(QStringLiteral("Motivo:"), this), QStringLiteral("Label1"), {120, 90, 3690, 255});
  Text1 = Twips::Place(new QPlainTextEdit(this), QStringLiteral("Text1"), {120, 345, 3690, 1035});
  Text1->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->installEventFilter(this);
  Label2 = Twips::Place(new QLabel(QStringLiteral("Recordar..."), this), QStringLiteral("Label2"),
                        {120, 1470, 3690, 255});
  List1 = Twips::Place(new QListWidget(this), QStringLiteral("List1"), {120, 1725, 3690, 1215});
  List1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  List1->setEnabled(false);
  List1->installEventFilter(this);
  M1.DialogResult = kCancelled;  // however it closes, until an answer is chosen
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
}

bool FrmReminder2::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || (watched != Text1 && watched != List1))
    return QDialog::eventFilter(watched, event);
  return KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event), [&](int16_t& code, int16_t& shift) {
    if (watched == Text1)
      Text1_KeyDown(code, shift);
    else
      List1_KeyDown(code, shift);
  });
}

void FrmReminder2::Text1_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    answer(kCancelled);
  } else if (KeyCode == KeyCodes::vbKeyReturn) {
    KeyCode = 0;
    // With nothing but line breaks in the box, it is emptied and the window goes on waiting.
    if (typedText(Text1).isEmpty())
      Text1->clear();
    else
      offerSentences();
  }
}

void FrmReminder2::List1_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    answer(kCancelled);
  } else if (KeyCode == KeyCodes::vbKeyReturn && List1->currentRow() >= 0) {
    KeyCode = 0;
    // The row chosen is itself the recurrence code, so Reminders::Sentences must return its
    // sentences in the order of those codes.
    M1.ParamStr = MODULE1::UcFirst(typedText(Text1));
    answer(List1->currentRow());
  }
}

void FrmReminder2::offerSentences() {
  // The text stays disabled from here on, so what List1_KeyDown reads later is what was accepted
  // now.
  Text1->setEnabled(false);
  List1->clear();
  List1->addItems(Reminders::Sentences(M1.CalendarDate.date()));
  // A disabled widget cannot take the focus, so enabling comes before setFocus.
  List1->setEnabled(true);
  List1->setCurrentRow(0);
  List1->setFocus();
}

void FrmReminder2::answer(int recurrence) {
  // Stored before closing, because the caller reads it as soon as the modal showing ends.
  M1.DialogResult = static_cast<int16_t>(recurrence);
  close();
}

void FrmReminder2::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    // Rejected even after a valid answer: the outcome travels in M1.DialogResult, not in the
    // dialog's own result.
    QDialog::done(QDialog::Rejected);  // ends a modal showing
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmReminder2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmReminder2::reject() { answer(kCancelled); }
