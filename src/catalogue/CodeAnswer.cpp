#include "catalogue/CodeAnswer.h"

#include <algorithm>
#include <cmath>

#include "articles/NewArticleRules.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"

namespace CodeAnswer {
namespace {

constexpr double kFirstShortCode = 100;
constexpr double kScaleBlockSize = 100000;
constexpr int kMostDigits = 13;

NewCode codeOf(double code) { return {Outcome::Code, Vb::CStr(code)}; }

// "z25" names its block; any other z answer continues the block used last. Only two
// digits name a block: "z2a" is a slip of the keys, not block 2.
NewCode scaleCode(const QString& answer) {
  if (answer.size() == 3) {
    const std::optional<double> block = WholeNumber(answer.right(2));
    if (block && *block > 19 && *block < 30) return codeOf(NewArticleRules::FirstFreeCode(*block * kScaleBlockSize));
  }
  const QString last = MODULE1::GetSett(QStringLiteral("LastNewPluBal"), QStringLiteral("2000000"));
  const double base = Vb::Val(last.left(2)) * kScaleBlockSize;
  return codeOf(NewArticleRules::FirstFreeCode(base + 1));
}

// A typed code; text that reads as no number at all (letters only) is no answer.
NewCode typedCode(const QString& answer) {
  const std::optional<double> number = WholeNumber(answer);
  if (!number) return {Vb::Val(QString(answer).remove(u' ')) == 0 ? Outcome::Stop : Outcome::Refused, {}};
  if (*number == 0) return {};
  return codeOf(*number);
}

}  // namespace

NewCode FromAnswer(const QString& answer, std::mt19937_64& random) {
  const QChar first = answer.isEmpty() ? QChar() : answer.front().toLower();
  if (first == u'b') return codeOf(NewArticleRules::FirstFreeCode(kFirstShortCode));
  if (first == u'e') return {Outcome::Code, NewArticleRules::RandomStoreCode(random)};
  if (first == u'z') return scaleCode(answer);
  return typedCode(answer);
}

std::optional<double> WholeNumber(const QString& text) {
  QString digits = text;
  digits.remove(u' ');
  if (digits.startsWith(u'-') || digits.startsWith(u'+')) digits.remove(0, 1);
  const bool whole = !digits.isEmpty() && digits.size() <= kMostDigits &&
                     std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!whole) return std::nullopt;
  return Vb::Val(digits);
}

bool CheckDigitsHold(const QString& code) {
  if (code.size() == 8) return FrmMain::CheckCodeBarEAN8(code);
  if (code.size() == 13) return FrmMain::CheckCodeBarEAN13(code);
  return true;
}

}  // namespace CodeAnswer
