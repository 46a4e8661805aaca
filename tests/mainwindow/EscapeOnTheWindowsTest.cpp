// Esc typed in a window the menus open closes it, as the window's close box does, whichever
// of its controls has the keyboard.
#include <gtest/gtest.h>

#include <QPointer>
#include <QtTest/QTest>
#include <functional>

#include "core/Module1State.h"
#include "options/MdiOptions.h"
#include "printing/FrmPrinterEtq.h"
#include "support/Keyboard.h"
#include "support/SaleWindow.h"

namespace {

struct EscapeCase {
  const char* name;
  std::function<QWidget*()> make;
};

QList<EscapeCase> windows() {
  return {
      // The options editor of a station alone, nothing changed: it asks nothing.
      {"MdiOptions",
       [] {
         M1.NetStations.clear();
         return new MdiOptions;
       }},
      {"FrmPrinterEtq", [] { return new FrmPrinterEtq; }},
  };
}

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class EscapeOnAWindow : public SaleWindowTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(EscapeOnAWindow, ClosesIt) {
  load();
  const QPointer<QWidget> window = GetParam().make();
  window->show();
  ASSERT_TRUE(WaitForKeyboard(window)) << "the window takes the keyboard";
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  PressKey(Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); })) << "Esc leaves the window up";
  delete window.data();
}

INSTANTIATE_TEST_SUITE_P(Windows, EscapeOnAWindow, ::testing::ValuesIn(windows()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
