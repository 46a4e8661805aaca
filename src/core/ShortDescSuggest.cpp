#include "core/ShortDescSuggest.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QStringList>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"

namespace MODULE1 {
namespace {

bool isCapital(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isVowel(const QString& letter) { return letter.size() == 1 && QStringLiteral("AEIOU").contains(letter); }

// The text cut to `length` and trimmed.
QString cut(const QString& text, int length) { return Vb::Trim(Vb::Left(text, length)); }

// The text without its last word when that word was cut at `length`: everything up to
// the last blank before position `from` (1-based), when that blank is not the first
// character. Empty when there is no such blank.
QString withoutCutWord(const QString& text, int from) {
  const qsizetype blank = text.lastIndexOf(QLatin1Char(' '), from - 1);
  return blank > 0 ? Vb::Trim(text.left(blank + 1)) : QString();
}

// The first two words of `d` (which ends in a blank) swapped; a single word is doubled.
QString firstWordsSwapped(const QString& d, int length) {
  const qsizetype first = d.indexOf(QLatin1Char(' '));
  const QString firstWithBlank = d.left(first + 1);
  const QString rest = d.mid(first + 1);
  if (Vb::Trim(rest).isEmpty()) return cut(d.left(first) + QLatin1Char(' ') + firstWithBlank, length);
  const qsizetype second = rest.indexOf(QLatin1Char(' '));
  return cut(rest.left(second) + QLatin1Char(' ') + firstWithBlank + rest.mid(second + 1), length);
}

QString firstWordOf(const QString& text) {
  const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[ ,-]")));
  return end < 0 ? text : text.left(end);
}

QStringList categoryProposals(const QString& c, const QString& d, const QString& firstWithBlank, int length) {
  QStringList proposals;
  if (c.endsWith(QLatin1Char('S'))) {
    const QString singular = c.chopped(1);
    proposals << cut(singular + QLatin1Char(' ') + d, length) << cut(singular + QLatin1Char(' ') + firstWithBlank, length);
  }
  proposals << cut(c + QLatin1Char(' ') + d, length) << cut(c + QLatin1Char(' ') + firstWithBlank, length);
  int letters = 2;
  if (isVowel(Vb::Mid(c, 2, 1))) letters = isVowel(Vb::Mid(c, 3, 1)) ? 4 : 3;
  const QString abbreviated = cut(c.left(letters) + QStringLiteral(". ") + d, length);
  proposals << abbreviated;
  if (abbreviated.size() == length && isCapital(abbreviated.back())) {
    const QString shorter = withoutCutWord(abbreviated, length - 1);
    if (!shorter.isEmpty()) proposals << shorter;
  }
  return proposals;
}

void selectPreferred(QComboBox& box) {
  const double preferred = Vb::Val(GetSett(QStringLiteral("DescCortaPref"), QStringLiteral("0")));
  const int index = preferred > -1 && preferred < box.count() ? Vb::CInt(preferred) : 0;
  box.setCurrentIndex(index >= 0 && index < box.count() ? index : 0);
}

}  // namespace

void SuggestShortDesc(QString& longDesc, QString& categoryName, QComboBox& box) {
  const int length = M1.ShortDescLen;
  box.clear();
  const QString d = Vb::Left(longDesc, length).toUpper() + QLatin1Char(' ');
  longDesc = d;
  const QString c = firstWordOf(categoryName + QLatin1Char(' '));
  categoryName = c;

  QStringList proposals{Vb::Trim(d)};
  if (d.size() == length + 1 && isCapital(d.at(length - 1))) {
    const QString shorter = withoutCutWord(d, length);
    if (!shorter.isEmpty()) proposals << shorter;
  }
  proposals << firstWordsSwapped(d, length);
  // The search-result and news lists are no category.
  if (c != QLatin1String("RESULTADOS") && c != QLatin1String("LISTA"))
    proposals << categoryProposals(c, d, d.left(d.indexOf(QLatin1Char(' ')) + 1), length);

  box.addItems(proposals);
  selectPreferred(box);
}

}  // namespace MODULE1
