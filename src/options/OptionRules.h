#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

#include "options/OptionRow.h"

// How a stored setting turns into the text a page shows, and the shown text back into the
// value stored. Plain rules, no window.
namespace OptionRules {

// The number at the start of a text: blanks skipped, "." or a typed "," the decimal point,
// 0 without one.
double NumberOf(const QString& text);

// The message that refuses `shown`, no number, for a row of figures, naming the option.
QString NotANumberText(const OptionRow& row, const QString& shown);
// A number as the store and the grid write it: "1.21", "-1", "31".
QString NumberText(double value);

// The first letter of every word in upper case, the others in lower case.
QString ProperCase(const QString& text);

// How the grid shows a stored key combination: "Shift + " for mask 1, "Control + " for
// mask 2, no prefix for any other, then "Tecla " and the key code (851 shows "Tecla 83").
QString KeyText(int32_t keyValue);
// How the key editor writes a captured combination: as KeyText, with "Shift + Control + "
// for mask 3.
QString CapturedKeyText(int32_t keyValue);
// A shown key text read back ("Shift + ", "Control + ", "Shift + Control + ", then
// "Tecla n"); false when the text is not of that form.
bool KeyValueFromText(const QString& text, int32_t& keyValue);

// Item number (the number of `stored`) + offset of `list`, counting from 1; a number
// that names no item shows the stored text as it is.
QString ListItem(const QStringList& list, const QString& stored, int offset);
// (factor - 1) x 100: "1.21" shows "21".
QString PercentText(const QString& stored);
// "No" for 0, "Si" for any other number.
QString YesNoText(const QString& stored);
// Proper case, with a yes or no of an old editor shown as "Libre".
QString RoleText(const QString& stored);

// The value a row stores for the text `shown` of its grid line; key rows store
// `keyValue`, the combination the line carries.
QString StoredValue(const OptionRow& row, const QString& shown, int32_t keyValue);

// A header, trailer or fantasy-name line as the fiscal printer takes it: a leading "#"
// asks for centred printing and is dropped; a "@" after it asks for double width and
// becomes character 244.
struct PrinterLine {
  QString text;
  int16_t centred = 0;
};
PrinterLine PrinterLineOf(const QString& shown);

}  // namespace OptionRules
