#pragma once
#include <QPoint>
#include <QTest>
#include <QWidget>

// A double click as a mouse gives it: a click, then the second press, which also comes as
// a double click, and its release. QTest::mouseDClick alone gives only the double click.
inline void DoubleClick(QWidget* widget, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(widget, button, {}, at);
  QTest::mousePress(widget, button, {}, at);
  QTest::mouseDClick(widget, button, {}, at);
  QTest::mouseRelease(widget, button, {}, at);
}
