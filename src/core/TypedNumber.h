#pragma once
#include <QString>
#include <initializer_list>
#include <limits>
#include <optional>

class QLineEdit;

// Numbers a person types into a box that takes an amount, a price, a quantity or a
// percentage. In an Argentine shop "12,50" is how a price is written, so a comma is the
// decimal point as much as "."; data files and network records keep "." and are read
// with Vb::Val. A typed text that is not a number is refused, never cut to its leading
// digits.
namespace TypedNumber {

// The number of a typed text: blanks around it, a sign, digits with one "," or "." and
// decimals, an optional exponent. The empty text is 0. None for any other text ("abc",
// "12abc", "1.234,50") or a number too large for a Double.
std::optional<double> Read(const QString& typed);

// The typed text with its decimal comma as a point ("12,50" gives "12.50"), for readers
// of "." decimals; a text that holds a point already comes back as it is.
QString WithDecimalPoint(const QString& typed);

// The leading number of a text with a comma read as the decimal point ("12,50" is 12.5),
// for texts already taken by Read or written by the program itself; 0 without one.
double Leading(const QString& text);

// The message that refuses `typed`; with a field's name, the name leads it
// ("Comisión: \"abc\" no es un número válido. ...").
QString RefusalText(const QString& typed);
QString RefusalText(const QString& typed, const QString& field);

// What a box or an answer takes: its name in the messages, the figures it accepts, and
// whether only whole numbers (a code, a count the record keeps as an integer).
struct Field {
  QString name;
  double lowest = -std::numeric_limits<double>::infinity();
  double highest = std::numeric_limits<double>::infinity();
  bool whole = false;
};

// The message that refuses `typed` for `field`, or none when the field takes it.
std::optional<QString> Refusal(const QString& typed, const Field& field);

// The figure of `typed` for `field`; none after the refusal's message.
std::optional<double> Take(const QString& typed, const Field& field);
// The box's figure for `field`; a refused box keeps its text and gets the focus, selected.
std::optional<double> Take(QLineEdit* box, const Field& field);

// Whether every box holds a figure its field takes; the first that does not is refused as
// Take refuses it.
struct Box {
  QLineEdit* box;
  Field field;
};
bool AllTaken(std::initializer_list<Box> boxes);

// Whether every box holds a number Read takes. The first that does not is refused with
// the message (named by the box's accessible name, when it has one), keeps its text for
// the user to correct and gets the focus, selected.
bool AllNumbers(std::initializer_list<QLineEdit*> boxes);

// A figure for `field` asked for with an input box: a refused answer is asked for again,
// shown for correction; none when the answer is empty (Cancel).
std::optional<double> Ask(const QString& prompt, const QString& title, const QString& defaultText,
                          const Field& field);

// An amount asked for with an input box: a text that is not a number is refused with the
// message and asked for again; none when the answer is empty (Cancel).
std::optional<double> AskAmount(const QString& prompt, const QString& title);

}  // namespace TypedNumber
