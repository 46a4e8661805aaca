/*
 * Keeps the calculator's paper tape as one text and does the sums that are written on it. Digit
 * and Point build the entry and copy it to the display; an operator key tapes the display, lets
 * ApplyOperator carry out the operator left by the key before, then leaves its own pending. The
 * display text is both operand and result, so each step goes on from the figure as shown. The
 * arithmetic keys do their work inside run, which turns a VbError into the error display.
 */
#include "books/TapeCalculator.h"

#include <cmath>

#include "core/Amounts.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/Rounding.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kFileNotFound = 53;
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;
const QString kLineEnd = u"\r\n"_s;

}  // namespace

// ---- The tape ----------------------------------------------------------------------------

QString CalculatorTape::Path() { return M1.DataPath + u"Cinta de Calculadora.dbe"_s; }

void CalculatorTape::Load() {
  QByteArray bytes;
  try {
    bytes = TextFile::ReadAll(Path());
  } catch (const VbError& e) {
    // Only a missing file is replaced by a new tape; any other failure goes on to the caller, so
    // that a tape that exists but cannot be read is not overwritten.
    if (e.number() != kFileNotFound) throw;
    bytes = "-\r\n";
    TextFile::WriteFileAtomically(Path(), bytes);
  }
  text_ = Ansi::decode(bytes);
}

void CalculatorTape::Save(int limit) const {
  // QString::right gives the whole text for a negative count, hence the floor of 0. The closing CR
  // LF lets AddDayHeader, which puts no line end before its text, start on a line of its own after
  // the next Load.
  TextFile::WriteFileAtomically(Path(), Ansi::encode(text_.right(std::max(limit, 0)) + kLineEnd));
}

void CalculatorTape::Append(const QString& line) {
  text_ += kLineEnd + line;
  if (OnLine) OnLine(line);
}

void CalculatorTape::AddDayHeader(const QString& dateText) { text_ += dateText + u"*********"_s + kLineEnd; }

int CalculatorTape::LineOf(const QString& text) const {
  const qsizetype at = text_.indexOf(text, 0, Qt::CaseSensitive);
  if (at < 0) return -1;
  return int(QStringView(text_).left(at).count(u'\n'));
}

// ---- The arithmetic ----------------------------------------------------------------------

namespace {

// The number a display or entry text stands for.
double number(const QString& text) { return Vb::Val(text); }

}  // namespace

double TapeCalculator::Value() const {
  try {
    return number(display_);
  } catch (const VbError&) {
    return 0;  // an entry too long to be a number
  }
}

void TapeCalculator::Reset() {
  endEntry();
  display_ = u"0"_s;
  operator_.clear();
  accumulator_ = 0;
}

void TapeCalculator::Digit(int digit) {
  entry_ += QChar(u'0' + digit);
  display_ = entry_;
}

bool TapeCalculator::Point() {
  if (point_) return false;
  entry_ += u'.';
  point_ = true;
  display_ = entry_;
  return true;
}

void TapeCalculator::Clear() {
  if (operator_.isEmpty()) {
    allClear(true);
    return;
  }
  // The accumulator and the pending operator survive the first press, so a mistyped second operand
  // can be typed again.
  endEntry();
  display_ = u"0"_s;
  if (clearMark_ == u"C"_s) allClear(false);
  else clearMark_ = u"C"_s;
}

void TapeCalculator::allClear(bool resetCounter) {
  ClearAllQuiet();
  clearMark_ = u"AC"_s;
  if (resetCounter) items_ = 0;
}

void TapeCalculator::ClearAllQuiet() {
  tape_.Append({});
  tape_.Append(u"AC *"_s);
  endEntry();
  display_ = u"0"_s;
  operator_.clear();
  accumulator_ = 0;
}

void TapeCalculator::Times() {
  run([this] {
    tapeShown(u" x"_s);
    // Percent needs the first factor later, and ApplyOperator is about to replace the display, so
    // it is kept here.
    percentBase_ = number(display_);
    ApplyOperator();
    operator_ = u"x"_s;
  });
}

void TapeCalculator::Divide() {
  run([this] {
    tapeShown(u" ÷"_s);
    ApplyOperator();
    operator_ = u"÷"_s;
  });
}

void TapeCalculator::Plus() { plusMinus(true); }
void TapeCalculator::Minus() { plusMinus(false); }

void TapeCalculator::plusMinus(bool plus) {
  const QString sign = plus ? u" +"_s : u" -"_s;
  run([&] {
    // After 200 x 10 % the accumulator holds the base 200 and the display 20.00, so plus shows
    // 220.00 and minus 180.00. The operator ends empty, and the next operator key starts from that
    // result.
    if (operator_ == u"%"_s) {  // the percentage just taken, added to its base or taken off
      tape_.Append({});
      tape_.Append(Amounts::MoneyText(accumulator_) + sign);
      tapeShown(u" ="_s);
      const double rate = number(display_);
      showMoney(plus ? accumulator_ + rate : accumulator_ - rate);
      tapeShown(u" *"_s);
      operator_.clear();
      endEntry();
      return;
    }
    tapeMoney(sign);
    ApplyOperator();
    operator_ = plus ? u"+"_s : u"-"_s;
  });
}

void TapeCalculator::Equals() {
  run([this] {
    tapeMoney(u" ="_s);
    ApplyOperator();
    // ApplyOperator counts one for each plus or minus it carries out, one less than the terms. In
    // 1 + 2 + 3 = it has counted 2, and this makes 3, taped as "003"; a lone product reaches 1 and
    // gets no count line.
    ++items_;
    operator_.clear();
    accumulator_ = 0;
    tapeShown(u" *"_s);
    if (items_ > 1) tape_.Append(Vb::Format(items_, u"000"_s) + QString(13, u'·') + u"  "_s);
    items_ = 0;
  });
}

void TapeCalculator::Percent() {
  run([this] {
    tapeShown(u" %"_s);
    ApplyOperator();
    // For 200 x 10 the product 2000 is now on the display, and dividing it by 100 gives 20.00. The
    // accumulator then goes back to the base, and "%" tells plusMinus that a percentage is
    // waiting.
    operator_ = u"*"_s;
    showMoney(number(display_) / 100);
    tapeShown(u" ="_s);
    accumulator_ = percentBase_;
    operator_ = u"%"_s;
  });
}

void TapeCalculator::AddVat(double vatFactor) {
  run([&] {
    // Worked out before anything is taped, so a display that is no valid number fails without
    // leaving half a step on the tape. A factor of 1.21 is taped as 21.00 %.
    const double withVat = number(display_) * vatFactor;
    tapeShown(u" +"_s);
    tape_.Append(u"iva: "_s + Vb::Format(vatFactor * 100 - 100, u"0.00"_s) + u" %"_s);
    display_ = MODULE1::RoundBilling(withVat);
    tapeShown(u" *"_s);
    operator_.clear();
    endEntry();
  });
}

void TapeCalculator::ShowValue(const QString& text) { display_ = text; }

void TapeCalculator::Enter(const QString& text) {
  entry_ = text;
  display_ = entry_;
}

// The pending operator applied to the accumulator and the display; the accumulator then
// takes the display. A failure raises, and ends the key's work (see run).
void TapeCalculator::ApplyOperator() {
  const double shown = number(display_);
  double result = shown;
  if (operator_ == u"x"_s) result = accumulator_ * shown;
  else if (operator_ == u"+"_s) result = accumulator_ + shown;
  else if (operator_ == u"-"_s) result = accumulator_ - shown;
  else if (operator_ == u"÷"_s) {
    if (shown == 0) throw VbError(accumulator_ == 0 ? kOverflow : kDivisionByZero);  // 0 / 0 overflows
    result = accumulator_ / shown;
  } else {
    // With no operator pending, or after a percentage, there is nothing to compute: the display
    // becomes the first operand.
    accumulator_ = shown;
    endEntry();
    return;
  }
  if (!std::isfinite(result)) throw VbError(kOverflow);
  showMoney(result);
  if (operator_ == u"+"_s || operator_ == u"-"_s) ++items_;
  // Read back from the display, so the rounding of the money format carries on: with two decimals,
  // 10 ÷ 3 x 3 gives 9.99.
  accumulator_ = number(display_);
  endEntry();
}

void TapeCalculator::run(const std::function<void()>& step) {
  try {
    step();
  } catch (const VbError& error) {
    fail(error);
  }
}

void TapeCalculator::fail(const VbError& error) {
  display_ = QString::fromUtf16(kError);
  operator_.clear();
  accumulator_ = 0;
  endEntry();
  tape_.Append(u"*ERROR: "_s + error.description() + u"*"_s);
}

void TapeCalculator::tapeShown(const QString& suffix) { tape_.Append(display_ + suffix); }

void TapeCalculator::tapeMoney(const QString& suffix) { tape_.Append(Amounts::MoneyText(number(display_)) + suffix); }

void TapeCalculator::showMoney(double value) { display_ = Amounts::MoneyText(value); }

void TapeCalculator::endEntry() {
  entry_.clear();
  point_ = false;
}
