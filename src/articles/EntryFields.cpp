/*
 * Builds the controls of the article editors and holds the small text and focus rules that go with
 * them. Panel creates the frame under a fixed object name, and the other builders place their
 * controls on the widget they are given. FieldOf later finds a control by looking for that name
 * among its ancestors, so an editor's fields must be direct children of the panel.
 */
#include "articles/EntryFields.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "core/Twips.h"
#include "platform/Fonts.h"

namespace EntryFields {
namespace {

// Shared by Panel and FieldOf; if the two names differed, no field would be recognised.
const QString kPanelName = QStringLiteral("SSPanel1");
QFont captionFont(bool bold) { return Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, bold); }
QFont entryFont() { return Fonts::Font(QStringLiteral("Fixedsys"), 9); }

}  // namespace

QFrame* Panel(QWidget* window, const QRect& place) {
  auto* panel = Twips::Place(new QFrame(window), kPanelName, place);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  return panel;
}

QLabel* Caption(QWidget* panel, const QString& name, const QString& text, const QRect& place) {
  auto* label = Twips::Place(new QLabel(text, panel), name, place);
  label->setFont(captionFont(true));
  return label;
}

QLabel* Hint(QWidget* panel, const QString& name, const QString& text, const QRect& place) {
  auto* label = Twips::Place(new QLabel(text, panel), name, place);
  label->setFont(captionFont(false));
  return label;
}

QLineEdit* Field(QWidget* panel, const QString& name, int maxLength, const QRect& place) {
  auto* field = Twips::Place(new QLineEdit(panel), name, place);
  field->setFont(entryFont());
  if (maxLength > 0) field->setMaxLength(maxLength);
  return field;
}

QComboBox* ShortDescBox(QWidget* panel, const QRect& place) {
  auto* box = Twips::Place(new QComboBox(panel), QStringLiteral("TXTcorta"), place);
  box->setEditable(true);
  // Enter in the box must not add the typed text to the list of proposals.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setFont(entryFont());
  return box;
}

QPushButton* Button(QWidget* panel, const QString& name, const QString& caption, const QRect& place, bool bold) {
  auto* button = Twips::Place(new QPushButton(caption, panel), name, place);
  button->setFont(captionFont(bold));
  // In a dialog an auto-default button would be pressed by Enter typed in a field.
  button->setAutoDefault(false);
  return button;
}

void Paint(QWidget* widget, const QColor& back) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::WindowText, Qt::black);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  if (auto* label = qobject_cast<QLabel*>(widget)) label->setFrameStyle(QFrame::Box | QFrame::Plain);
}

void TabOrder(std::initializer_list<QWidget*> order) {
  QWidget* previous = nullptr;
  for (QWidget* next : order) {
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

// Climbs from the widget until its parent is the panel: the line edit inside TXTcorta yields
// TXTcorta. A widget with no such panel above it runs out of parents and yields null, as does the
// panel itself.
QWidget* FieldOf(QWidget* window, QWidget* widget) {
  if (!widget || widget->window() != window) return nullptr;
  while (widget->parentWidget() && widget->parentWidget()->objectName() != kPanelName) widget = widget->parentWidget();
  return widget->parentWidget() ? widget : nullptr;
}

void SelectGuideLetter(QLineEdit* guide) {
  if (guide->text().size() == 3) guide->setSelection(2, 1);
  else guide->setSelection(0, 3);
}

QString InitialUpper(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

// The caller keeps lastText and lastCaret between calls, and they change only when the text fits.
// With a length of 3, "ABC" is remembered and "ABCD" is turned back into "ABC".
void KeepWithin(QComboBox& box, int length, QString& lastText, int& lastCaret) {
  QLineEdit* edit = box.lineEdit();
  if (box.currentText().size() <= length) {
    lastText = box.currentText();
    lastCaret = edit ? edit->cursorPosition() : int(lastText.size());
    return;
  }
  // Putting the old text back would emit editTextChanged again and re-enter this function.
  const QSignalBlocker quiet(&box);
  box.setEditText(lastText);
  if (edit) edit->setCursorPosition(qMin(lastCaret, int(lastText.size())));
}

}  // namespace EntryFields
