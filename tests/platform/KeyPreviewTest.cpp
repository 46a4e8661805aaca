/*
 * Checks that a KeyPreview on a form runs its handler on a key before the control inside gets it,
 * and that the handler can hold the key back. Keys are sent straight to widgets that are never
 * shown, so no test depends on the keyboard focus.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/KeyPreview.h"

namespace {

// sendEvent returns only once the key is handled, so results can be checked right after it and the
// event can live on the stack.
void type(QWidget* target, Qt::Key key, const QString& text) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &event);
}

struct Window {
  QWidget form;
  QLineEdit* edit = new QLineEdit(&form);
  QLabel* label = new QLabel(&form);
  QList<int> seen;
};

TEST(KeyPreview, TheWindowSeesTheKeyOnceBeforeTheControl) {
  Window w;
  QString editAtPreview;
  const KeyPreview preview(&w.form, [&](int16_t& keyCode, int16_t&) {
    w.seen << keyCode;
    editAtPreview = w.edit->text();
  });
  type(w.edit, Qt::Key_A, "a");
  type(w.edit, Qt::Key_B, "b");
  EXPECT_EQ(w.seen, QList<int>({65, 66}));
  EXPECT_EQ(editAtPreview, "a") << "the control receives the key after the window";
  EXPECT_EQ(w.edit->text(), "ab");
  type(w.label, Qt::Key_C, "c");  // ignored by the label, it travels to the window
  // 67 is there once, though the key goes to the label and then to its parent.
  EXPECT_EQ(w.seen, QList<int>({65, 66, 67}));
}

TEST(KeyPreview, ACodeSetToZeroKeepsTheKeyFromTheControl) {
  Window w;
  const KeyPreview preview(&w.form, [](int16_t& keyCode, int16_t&) {
    if (keyCode == 66) keyCode = 0;
  });
  type(w.edit, Qt::Key_A, "a");
  type(w.edit, Qt::Key_B, "b");
  EXPECT_EQ(w.edit->text(), "a");
}

TEST(KeyPreview, KeysOfOtherWindowsAndKeysWithoutACodePass) {
  Window w;
  QWidget other;
  auto* otherEdit = new QLineEdit(&other);
  int previews = 0;
  // Zeroing every code would empty both boxes if the handler ran for either key.
  const KeyPreview preview(&w.form, [&](int16_t& keyCode, int16_t&) {
    ++previews;
    keyCode = 0;
  });
  type(otherEdit, Qt::Key_A, "a");
  type(w.edit, Qt::Key_Eacute, QString::fromUtf8("é"));
  EXPECT_EQ(previews, 0);
  EXPECT_EQ(otherEdit->text(), "a");
  EXPECT_EQ(w.edit->text(), QString::fromUtf8("é"));
}

}  // namespace
