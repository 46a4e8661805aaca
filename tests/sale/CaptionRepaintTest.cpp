// The captions of the sales window change at every key and line over see-through pictures,
// panels and frames; what the window shows after each change, and after any piece of it
// is painted again, is what it shows when painted whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <string>

#include "support/SaleWindow.h"
#include "support/WindowFit.h"

namespace {

// Where two pictures of the window differ, for the message of a failure.
std::string differences(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  QRect area;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) area |= QRect(x, y, 1, 1);
  return QStringLiteral("differ in %1,%2 %3x%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height()).toStdString();
}

class CaptionRepaint : public SaleWindowTest {
 protected:
  void loadShown() {
    load();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    // The clock's colon blinks and the icons flash on timers: the window changes only as
    // the test changes it.
    for (QWidget* window : QApplication::topLevelWidgets())
      for (QTimer* timer : window->findChildren<QTimer*>()) timer->stop();
    QCoreApplication::processEvents();
  }
  // The window as it stands on the screen, after the paints asked so far.
  QImage shown() const {
    QCoreApplication::processEvents();
    return main.windowHandle()->screen()->grabWindow(main.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Empty when the window on the screen is the window painted afresh.
  std::string mismatch() {
    const QImage screen = shown();
    const QImage whole = main.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(screen.rect());
    return screen == whole ? std::string() : differences(screen, whole);
  }
  // Each caption through the texts the sale gives it: growing, shrinking and emptied, right
  // aligned (the total, the entry), centred (the item count) and left aligned (the quantity).
  void changeCaptions(const char* backdrop) {
    const struct {
      QLabel* label;
      QStringList texts;
    } captions[] = {
        {main.LblTotal, {"0.00", "1.25", "12345.67", "-3.50", "999999.99", "7.00", "", "0.00"}},
        {main.LblIntro, {"1", "12", "1234567890123", "7", "", "Enviado.", ""}},
        {main.LblItems, {"1", "2", "10", "9", "1000", "0"}},
        {main.LblQ, {"3", "12.5", "", "2"}},
    };
    for (const auto& caption : captions)
      for (const QString& text : caption.texts) {
        main.SetCaption(caption.label, text);
        ASSERT_EQ(mismatch(), "") << backdrop << " " << caption.label->objectName().toStdString() << " \""
                                           << text.toStdString() << "\"";
      }
  }
  // A small piece of the window painted again across each edge of each panel and frame.
  void repaintPanelEdges(const char* backdrop) {
    for (QLabel* panel : {main.SSPanel1[0], main.SSPanel1[1], main.SSPanel1[3], main.lbl3d, main.SSPanel2[1]}) {
      const QRect r(panel->mapTo(&main, QPoint(0, 0)), panel->size());
      const QPoint middle = r.center();
      for (const QRect& piece : {QRect(r.left() - 2, middle.y(), 5, 5), QRect(r.right() - 2, middle.y(), 5, 5),
                                 QRect(middle.x(), r.top() - 2, 5, 5), QRect(middle.x(), r.bottom() - 2, 5, 5)}) {
        main.update(piece);
        ASSERT_EQ(mismatch(), "") << backdrop << " " << panel->objectName().toStdString() << " at "
                                           << piece.x() << "," << piece.y();
      }
    }
  }
};

TEST_F(CaptionRepaint, KeyedLinesShowAsTheWindowPaintedWhole) {
  loadShown();
  ASSERT_EQ(mismatch(), "");
  for (const QString& code : {QStringLiteral("5678"), QStringLiteral("4444"), QStringLiteral("1234")}) {
    for (const QChar digit : code) {
      keypad(QString(digit));
      ASSERT_EQ(mismatch(), "") << "typed " << main.LblIntro->text().toStdString();
    }
    sell();
    ASSERT_EQ(mismatch(), "") << "sold " << code.toStdString();
  }
  ASSERT_EQ(main.LblItems->text(), "3");
  SaveScreenshot(&main, QStringLiteral("captions-after-lines"));
}

TEST_F(CaptionRepaint, EachCaptionChangeShowsAsTheWindowPaintedWhole) {
  loadShown();
  ASSERT_FALSE(main.lbl3d->text().isEmpty()) << "the version shows in the total's frame, behind the total";
  changeCaptions("as loaded");
  repaintPanelEdges("as loaded");
  // Pictures behind the captions, half see-through over the frames below them.
  QPixmap shade(8, 8);
  shade.fill(QColor(0, 0, 255, 96));
  for (QLabel* back : {main.PctBackLblTotal, main.PctBackLblMult, main.PctBackLblItems, main.PctBackLblIntro})
    back->setPixmap(shade);
  ASSERT_EQ(mismatch(), "");
  changeCaptions("with pictures");
  repaintPanelEdges("with pictures");
}

}  // namespace
