#pragma once
#include <QString>
#include <functional>

class VbError;

// The paper tape of the desk calculator: the text of its tape box, lines separated by
// CR LF with the newest last, and the file "Cinta de Calculadora.dbe" that keeps its end
// between runs (Windows-1252, CR LF).
class CalculatorTape {
 public:
  // The tape file in the data folder.
  static QString Path();

  // Reads the tape file, creating it with the single line "-" when it is missing.
  void Load();
  // Keeps the last `limit` characters of the tape, and CR LF after them, in the file.
  void Save(int limit) const;

  // CR LF and the line, at the end of the tape.
  void Append(const QString& line);
  // The day's header line ("dd-Mmm-yy*********" and CR LF) right after the text as it is.
  void AddDayHeader(const QString& dateText);
  // The line (0 the first) where the text first occurs, exactly as written; -1 if nowhere.
  int LineOf(const QString& text) const;

  const QString& Text() const { return text_; }
  // Told of every line appended (not of the header, which comes with the loaded text).
  std::function<void(const QString& line)> OnLine;

 private:
  QString text_;
};

// The arithmetic of the desk calculator: an entry typed digit by digit, a running
// accumulator with a pending operator, percentages and add-ons, VAT and the count of
// the terms of a sum, each step written on the tape. The display text carries every
// value, as the calculator shows it; "E" after an arithmetic error. The accumulator and
// the percent base are doubles, so that sums of amounts keep their cents.
class TapeCalculator {
 public:
  explicit TapeCalculator(CalculatorTape& tape) : tape_(tape) {}

  const QString& Display() const { return display_; }
  // The pending operator: empty, "+", "-", "x", "÷", "*" or "%".
  const QString& Operator() const { return operator_; }
  // The clear indicator: "AC", "C" or empty.
  const QString& ClearMark() const { return clearMark_; }
  bool ShowsError() const { return display_ == kError; }
  // The number the display stands for.
  double Value() const;

  // A new start: empty entry, "0" on the display, no operator, accumulator 0.
  void Reset();
  void Digit(int digit);
  // The decimal point; false (and nothing happens) when the number has one already.
  bool Point();
  // Delete: with no pending operator all clear; with one the first press clears the
  // entry ("C") and the second all.
  void Clear();
  // All clear that leaves the clear indicator and the count of terms alone.
  void ClearAllQuiet();
  void Times();
  void Divide();
  // Plus and minus; right after a percentage they add it to its base or take it off.
  void Plus();
  void Minus();
  void Equals();
  // The percentage of the base given at "x" (200 x 10 gives 20.00).
  void Percent();
  // The display plus VAT at `vatFactor` (1.21), rounded by the billing mode.
  void AddVat(double vatFactor);
  // Shows a value without touching the entry, the operator or the accumulator.
  void ShowValue(const QString& text);
  // Takes `text` as the typed entry (a recalled memory).
  void Enter(const QString& text);
  // The key went on to something else: the clear indicator goes out.
  void EndKey() { clearMark_.clear(); }

 private:
  static constexpr const char16_t* kError = u"E";

  void ApplyOperator();
  // Runs a key's step; an arithmetic failure ends it with "E" on the display.
  void run(const std::function<void()>& step);
  void plusMinus(bool plus);
  void allClear(bool resetCounter);
  void fail(const VbError& error);
  // The display with `suffix`, as shown or in the money format.
  void tapeShown(const QString& suffix);
  void tapeMoney(const QString& suffix);
  void showMoney(double value);
  void endEntry();

  CalculatorTape& tape_;
  QString entry_;
  bool point_ = false;
  double accumulator_ = 0;
  double percentBase_ = 0;
  int items_ = 0;
  QString display_ = QStringLiteral("0.");
  QString operator_;
  QString clearMark_;
};
