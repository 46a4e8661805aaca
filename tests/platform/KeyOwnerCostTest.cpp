// The keyboard's owner costs the till's work nothing it can feel: a key's way to its window
// does not grow with the widgets the program holds, and a window that comes up during a
// key's work (the payment window, inside the close) is painted once, when the work lets the
// events run, not once more by the owner's own handling of its show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "support/Keyboard.h"

namespace {

// The processor time this thread has used, in seconds: the load of other programs does not
// move it.
double threadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

class KeyOwnerCost : public ::testing::Test {
 protected:
  void SetUp() override {
    (new QVBoxLayout(&till))->addWidget(box);
    till.show();
    ASSERT_TRUE(WaitForKeyboard(&till));
    box->setFocus();
  }

  // The processor time the till takes to have `keys` typed through the window system into
  // its box, the least of three runs.
  double secondsToType(const QString& keys) {
    double least = 0;
    for (int run = 0; run < 3; ++run) {
      box->clear();
      const double start = threadSeconds();
      QueueKeysThroughTheWindowSystem(till.windowHandle(), keys);
      while (box->text().size() < keys.size()) QCoreApplication::processEvents();
      const double spent = threadSeconds() - start;
      least = run == 0 ? spent : std::min(least, spent);
    }
    return least;
  }

  QWidget till;
  QLineEdit* box = new QLineEdit;
};

// A program that holds many widgets (the till's windows, made once and kept, hold thousands):
// typing into it costs what it costs in a program of a few. Qt's list of the top-level
// widgets is made from every widget, and the owner once made it three times for each key.
TEST_F(KeyOwnerCost, AKeysWayDoesNotGrowWithTheWidgetsOfTheProgram) {
  const QString keys(200, QLatin1Char('7'));
  secondsToType(keys);  // the box and its font made ready
  const double few = secondsToType(keys);
  QWidget kept;
  for (int i = 0; i < 40000; ++i) new QWidget(&kept);
  const double many = secondsToType(keys);
  EXPECT_EQ(box->text(), keys);
  EXPECT_LT(many, 2 * few + 0.005) << "typing took " << many * 1e3 << " ms of processor time among 40,000 widgets, "
                                   << few * 1e3 << " ms among a few";
}

// A key's work shows a window and runs the events once, as the close shows the payment
// window and waits for the cashier's choice: the window is painted once. The owner's handling
// of the show ran the window system's events ahead of the work, painting the window before it
// was made the active one, which then painted it all again.
TEST_F(KeyOwnerCost, AWindowShownDuringAKeysWorkIsPaintedOnce) {
  QDialog payment(&till);
  auto* amount = new QLineEdit;
  auto* layout = new QVBoxLayout(&payment);
  layout->addWidget(new QLabel(QStringLiteral("Total: $ 25.00")));
  layout->addWidget(amount);
  payment.setModal(true);
  struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      count += event->type() == QEvent::Paint;
      return false;
    }
  } paints;
  payment.installEventFilter(&paints);
  struct Work : QObject {
    std::function<void()> during;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F9 || !during)
        return false;
      std::exchange(during, {})();
      return true;
    }
  } work;
  bool shown = false;
  work.during = [&] {
    payment.show();
    QCoreApplication::processEvents();
    shown = QTest::qWaitFor([&] { return paints.count > 0 && QApplication::activeWindow() == &payment; });
    QCoreApplication::processEvents();  // what the window asked to paint once up, painted
    payment.hide();
  };
  box->installEventFilter(&work);
  PressKey(Qt::Key_F9);
  ASSERT_TRUE(shown) << "the payment window was not painted with the keyboard";
  EXPECT_EQ(paints.count, 1);
}

}  // namespace
