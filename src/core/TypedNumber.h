#pragma once
#include <QList>
#include <QString>
#include <initializer_list>
#include <limits>
#include <optional>

class QLineEdit;

// Numbers a person types into a box that takes an amount, a price, a quantity or a
// percentage. In an Argentine shop "12,50" is how a price is written, so a comma is the
// decimal point as much as "."; data files and network records keep "." and are read
// with Vb::Val. A typed text that is not a number is refused, never cut to its leading
// digits, and so is a figure the record it goes to cannot hold.
namespace TypedNumber {

// The number of a typed text: blanks around it, a sign, digits with one "," or "." and
// decimals. The empty text is 0. None for any other text ("abc", "12abc", "1.234,50"),
// an exponent among them: nobody types "1e5" for 100000, it is a slip of the keys.
std::optional<double> Read(const QString& typed);

// The typed text with its decimal comma as a point ("12,50" gives "12.50"), for readers
// of "." decimals; a text that holds a point already comes back as it is.
QString WithDecimalPoint(const QString& typed);

// The leading number of a text with a comma read as the decimal point ("12,50" is 12.5),
// for texts the program wrote itself (a label, a setting, a grid cell); 0 without one.
// A box's text is read by Take, whose figure the caller keeps.
double Leading(const QString& text);

// The message that refuses `typed`; with a field's name, the name leads it
// ("Comisión: \"abc\" no es un número válido. ...").
QString RefusalText(const QString& typed);
QString RefusalText(const QString& typed, const QString& field);

// The largest figure a Currency holds, in whole units (its own bound, 922337203685477.5807,
// is no figure anyone types, and a whole one reads plainly in a message).
inline constexpr double kCurrencyHighest = 922337203685477;

// What the record keeps a figure in. Each holds a range of its own: a Currency is a
// 64-bit count of ten-thousandths; a Single is a 4-byte real, which the till reads back as
// a Currency (prices, costs, stock), so it holds no more than one, and only the figures
// that read back to the same cent; the whole numbers are 16 and 32 bits wide, judged as
// they are kept, rounded half to even.
enum class Store { Currency, Single, Integer, Long };

// What a box or an answer takes: its name in the messages, the figures it accepts, and
// whether only whole numbers (a code, a count the record keeps as an integer). The figures
// accepted are those of `lowest` to `highest` that its store holds and, for a record that
// keeps the figure as a text of `width` characters in the money format, that fit them.
struct Field {
  QString name;
  double lowest = -std::numeric_limits<double>::infinity();
  double highest = std::numeric_limits<double>::infinity();
  bool whole = false;
  Store store = Store::Currency;
  int width = 0;  // 0: the record keeps a number, not a text
};

// The message that refuses `typed` for `field`, or none when the field takes it.
std::optional<QString> Refusal(const QString& typed, const Field& field);
// The same for the figure a typed sum worked out to (`typed` the sum, as the message
// quotes it).
std::optional<QString> Refusal(double figure, const QString& typed, const Field& field);
// The same for a figure the program worked out itself (a price as the price mode rounds
// it, a price or cost scaled from another), quoted as that figure with a decimal comma.
std::optional<QString> WorkedOutRefusal(double figure, const Field& field);

// The figure of `typed` when `field` takes it, none otherwise, without a word: for the
// figures a window shows while the user is still typing.
std::optional<double> Figure(const QString& typed, const Field& field);

// The figure of `typed` for `field`; none after the refusal's message.
std::optional<double> Take(const QString& typed, const Field& field);
// The box's figure for `field`; a refused box keeps its text and gets the focus, selected.
std::optional<double> Take(QLineEdit* box, const Field& field);

// The figures of every box, in order, when each holds one its field takes; the first that
// does not is refused as Take refuses it, and there are none.
struct Box {
  QLineEdit* box;
  Field field;
};
std::optional<QList<double>> AllTaken(std::initializer_list<Box> boxes);

// A figure for `field` asked for with an input box: a refused answer is asked for again,
// shown for correction; none when the answer is empty (Cancel).
std::optional<double> Ask(const QString& prompt, const QString& title, const QString& defaultText,
                          const Field& field);

}  // namespace TypedNumber
