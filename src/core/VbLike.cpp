#include "core/VbLike.h"

#include <QList>
#include <QPair>
#include <vector>

namespace Vb {
namespace {

// Case is ignored by comparing both sides folded to one case. The letters of a
// description are mostly plain ASCII, folded here without the table.
QChar folded(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80) return QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
  return c.toCaseFolded();
}

}  // namespace

struct LikeToken {
  enum Kind { Literal, AnyOne, Digit, Set, AnyRun } kind = Literal;
  QChar literal;
  QList<QPair<QChar, QChar>> ranges;  // of a set, folded
  bool negated = false;

  bool matches(QChar c) const {
    switch (kind) {
      case Literal: return folded(c) == literal;
      case AnyOne: return true;
      case Digit: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
      case Set: {
        const QChar f = folded(c);
        bool inside = false;
        for (const auto& [low, high] : ranges) inside = inside || (f >= low && f <= high);
        return inside != negated;
      }
      case AnyRun: return true;
    }
    return false;
  }
};

namespace {

using Token = LikeToken;

// The set that starts at pattern[at] ("["); false when it is never closed.
bool parseSet(const QString& pattern, qsizetype& at, Token& token) {
  const qsizetype close = pattern.indexOf(QLatin1Char(']'), at + 1);
  if (close < 0) return false;
  qsizetype i = at + 1;
  token.kind = Token::Set;
  if (i < close && pattern[i] == QLatin1Char('!')) {
    token.negated = true;
    ++i;
  }
  while (i < close) {
    const QChar low = folded(pattern[i]);
    if (i + 2 < close && pattern[i + 1] == QLatin1Char('-')) {
      const QChar high = folded(pattern[i + 2]);
      token.ranges.append({qMin(low, high), qMax(low, high)});
      i += 3;
    } else {
      token.ranges.append({low, low});
      ++i;
    }
  }
  at = close;
  return true;
}

std::vector<Token> parse(const QString& pattern) {
  std::vector<Token> tokens;
  for (qsizetype at = 0; at < pattern.size(); ++at) {
    Token token;
    const QChar c = pattern[at];
    if (c == QLatin1Char('*')) {
      if (!tokens.empty() && tokens.back().kind == Token::AnyRun) continue;
      token.kind = Token::AnyRun;
    } else if (c == QLatin1Char('?')) {
      token.kind = Token::AnyOne;
    } else if (c == QLatin1Char('#')) {
      token.kind = Token::Digit;
    } else if (c != QLatin1Char('[') || !parseSet(pattern, at, token)) {
      token.literal = folded(c);
    }
    tokens.push_back(token);
  }
  return tokens;
}

}  // namespace

LikePattern::LikePattern(const QString& pattern) : tokens_(parse(pattern)) {}
LikePattern::~LikePattern() = default;
LikePattern::LikePattern(const LikePattern&) = default;
LikePattern& LikePattern::operator=(const LikePattern&) = default;

// Matched left to right; on a mismatch the last "*" takes one more character and the
// match goes on from there, so no text costs more than length x pattern steps.
bool LikePattern::Matches(QStringView text) const {
  const std::vector<Token>& tokens = tokens_;
  size_t t = 0;
  qsizetype c = 0;
  size_t starToken = tokens.size();
  qsizetype starText = 0;
  while (c < text.size()) {
    if (t < tokens.size() && tokens[t].kind == Token::AnyRun) {
      starToken = t++;
      starText = c;
    } else if (t < tokens.size() && tokens[t].matches(text[c])) {
      ++t;
      ++c;
    } else if (starToken < tokens.size()) {
      t = starToken + 1;
      c = ++starText;
    } else {
      return false;
    }
  }
  while (t < tokens.size() && tokens[t].kind == Token::AnyRun) ++t;
  return t == tokens.size();
}

bool Like(const QString& text, const QString& pattern) { return LikePattern(pattern).Matches(text); }

}  // namespace Vb
