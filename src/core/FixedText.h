#pragma once
#include <QString>

// A text of exactly N characters: a shorter value is padded with blanks on the
// right, a longer one keeps its first N characters.
template <int N>
class FixedText {
 public:
  FixedText() : text_(N, QLatin1Char(' ')) {}
  FixedText(const QString& value) { assign(value); }  // NOLINT: used like a text
  FixedText(const char* value) { assign(QString::fromUtf8(value)); }  // NOLINT

  FixedText& operator=(const QString& value) {
    assign(value);
    return *this;
  }
  operator QString() const { return text_; }  // NOLINT
  const QString& str() const { return text_; }
  bool operator==(const QString& other) const { return text_ == other; }

 private:
  void assign(const QString& value) { text_ = value.left(N).leftJustified(N, QLatin1Char(' ')); }
  QString text_;
};
