#pragma once
#include <QColor>
#include <QRect>
#include <QString>
#include <initializer_list>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the article editors, placed in twips on their 3-D panel: bold captions,
// plain hints, entry fields in the fixed-pitch font, and the rules their fields share.
namespace EntryFields {

QFrame* Panel(QWidget* window, const QRect& place);  // named "SSPanel1"
QLabel* Caption(QWidget* panel, const QString& name, const QString& text, const QRect& place);
QLabel* Hint(QWidget* panel, const QString& name, const QString& text, const QRect& place);
// A text box of at most `maxLength` characters (0 for no limit).
QLineEdit* Field(QWidget* panel, const QString& name, int maxLength, const QRect& place);
// The editable box of the short description ("TXTcorta") with its list of proposals.
QComboBox* ShortDescBox(QWidget* panel, const QRect& place);
QPushButton* Button(QWidget* panel, const QString& name, const QString& caption, const QRect& place, bool bold);
void Paint(QWidget* widget, const QColor& back);
// Tab goes from each control to the next of the list.
void TabOrder(std::initializer_list<QWidget*> order);

// The control of the window's panel that holds `widget` (a combo box's own editor counts
// as the combo box); none for a widget of another window.
QWidget* FieldOf(QWidget* window, QWidget* widget);

// The guide code field on entry: with three letters only the third is selected, to be
// typed over with the brand initial; otherwise all of it.
void SelectGuideLetter(QLineEdit* guide);
// The first character in upper case, the rest as it is.
QString InitialUpper(const QString& text);
// A text longer than `length` is replaced by the last one that fitted, with its caret.
void KeepWithin(QComboBox& box, int length, QString& lastText, int& lastCaret);

}  // namespace EntryFields
