#include "platform/MenuItems.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>

namespace MenuItems {
namespace {

// Qt's names for the short names the designed captions give some keys.
QString qtName(QString hint) {
  static const QRegularExpression backspace(QStringLiteral(R"(\bBackspc?\b)"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression space(QStringLiteral(R"(\bBarra espaciadora\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
  hint.replace(backspace, QStringLiteral("Backspace")).replace(space, QStringLiteral("Space"));
  hint = hint.trimmed();
  if (hint != QLatin1String("+")) hint.remove(u' ');  // "Ctrl + B"
  return hint;
}

// The key a hint names, or an empty sequence for a text that is no key. A letter or a
// digit alone is a word of the caption, not a key.
QKeySequence keyOf(const QString& hint) {
  const QKeySequence key = QKeySequence::fromString(qtName(hint), QKeySequence::PortableText);
  if (key.count() != 1 || key[0].key() == Qt::Key_unknown) return {};
  const Qt::Key k = key[0].key();
  const bool word = (k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9);
  if (word && key[0].keyboardModifiers() == Qt::NoModifier) return {};
  return key;
}

}  // namespace

QString KeyText(const QKeySequence& key) { return key.toString(QKeySequence::NativeText); }

QString Caption(const QString& designed) {
  // The caption, then the key: in brackets, in parentheses, or after a run of spaces.
  static const QRegularExpression hinted(
      QStringLiteral(R"(^(.*\S)\s*(?:\[([^\[\]]+)\]|\(([^()]+)\))\s*$|^(.*\S)\s{2,}(\S+)\s*$)"));
  const QRegularExpressionMatch match = hinted.match(designed);
  if (!match.hasMatch()) return designed;
  const bool enclosed = match.capturedStart(1) >= 0;
  const QKeySequence key = keyOf(enclosed ? match.captured(2) + match.captured(3) : match.captured(5));
  if (key.isEmpty()) return designed;
  return (enclosed ? match.captured(1) : match.captured(4)) + u'\t' + KeyText(key);
}

QAction* Add(QMenu* menu, const QString& designed) {
  if (designed == QLatin1String("-")) return menu->addSeparator();
  return menu->addAction(Caption(designed));
}

}  // namespace MenuItems
