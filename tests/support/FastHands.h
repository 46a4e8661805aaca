#pragma once
#include <QApplication>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <variant>

#include "support/Keyboard.h"

// A cashier's quick hands: keys typed one every `interval` ms, whenever the till runs its
// events, as the keyboard sends them: to the control that has the keyboard as each goes
// down (a menu that is up, see KeyboardFocus). Text is typed a character a key, a line's
// end as Enter; a key of its own (F1, Escape, an arrow) as such, with Ctrl or another
// modifier held when given as a combination (Qt::CTRL | Qt::Key_B).
class FastHands : public QObject {
 public:
  using Typing = std::variant<QString, Qt::Key, QKeyCombination>;

  FastHands(std::initializer_list<Typing> keys, int interval) : interval_(interval) {
    for (const Typing& typed : keys) {
      if (const auto* key = std::get_if<Qt::Key>(&typed)) {
        strokes_.append(Stroke{*key, QString()});
        continue;
      }
      if (const auto* combination = std::get_if<QKeyCombination>(&typed)) {
        strokes_.append(Stroke{combination->key(), QString(), combination->keyboardModifiers()});
        continue;
      }
      for (const QChar c : std::get<QString>(typed)) {
        if (c == QLatin1Char('\n'))
          strokes_.append(Stroke{Qt::Key_Return, {}});
        else
          strokes_.append(Stroke{Qt::Key(c.toUpper().unicode()), QString(c)});
      }
    }
  }

  // The first key goes down `interval` ms from now, each next one `interval` ms after it.
  void start() { QTimer::singleShot(interval_, this, &FastHands::typeNext); }

  // The next `count` keys go down now, while the till makes a window, to the control that
  // still has the keyboard.
  void typeAtOnce(int count) {
    for (int n = 0; n < count && typed_ < strokes_.size(); ++n) send(strokes_[typed_++]);
  }

  qsizetype typed() const { return typed_; }
  bool done() const { return typed_ == strokes_.size(); }

 private:
  struct Stroke {
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  };

  void typeNext() {
    if (done()) return;
    // The next key is on its way before this one, which may open a window, is handled.
    if (typed_ + 1 < strokes_.size()) QTimer::singleShot(interval_, this, &FastHands::typeNext);
    send(strokes_[typed_++]);
  }

  static void send(const Stroke& stroke) {
    if (stroke.text.isEmpty())
      QTest::keyClick(KeyboardFocus(), stroke.key, stroke.modifiers);
    else
      QTest::keyClick(KeyboardFocus(), stroke.text[0].toLatin1());
  }

  int interval_;
  QList<Stroke> strokes_;
  qsizetype typed_ = 0;
};

