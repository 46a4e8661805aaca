// Keys typed after a report or the daily close has begun, while its window is made and
// before it has the keyboard (8 to 40 ms a key, through the window system to the window that
// has the keyboard): they go into the report's window once it has it, as they would had it
// come up at once; those after the window closes go to the sale. A viewer's menu answers
// keys typed at that speed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/Modal.h"
#include "support/RunModally.h"
#include "support/FastHands.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/ScriptedPrompts.h"

namespace {

struct ReportCase {
  const char* name;
  int menuItem;      // of the reports menu
  const char* form;  // the window it opens
  int interval;      // ms a key
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class KeysWhileAReportOpens : public SaleCloseTest, public ::testing::WithParamInterface<ReportCase> {};

// Escape, typed while the report is made, closes its window; the scan typed after it sells.
TEST_P(KeysWhileAReportOpens, GoIntoItsWindowOnceItHasTheKeyboard) {
  loadFiscal(1);
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  FastHands hands({Qt::Key_Escape, "2112345\n"}, GetParam().interval);
  int shown = 0;
  int leftUp = 0;
  Modal::SetHandler(GetParam().form, [&](QWidget& form) {
    ++shown;
    hands.typeAtOnce(1);  // while the window is made
    hands.start();
    if (RunModally(form, 5000)) ++leftUp;
  });
  main.MnuReportes[GetParam().menuItem]->trigger();

  ASSERT_EQ(shown, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return hands.done() && main.Linea == 2; }))
      << "the scan after the report did not sell";
  EXPECT_EQ(leftUp, 0) << "the Escape typed while the report was made did not close it";
  EXPECT_EQ(cell(1, 0), "2112345");
  EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(), [](const QString& s) { return s.endsWith("error.wav"); }), 0)
      << sounds.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, KeysWhileAReportOpens,
                         ::testing::Values(ReportCase{"TheX1", 0, "FrmX1", 8}, ReportCase{"TheX1Slower", 0, "FrmX1", 40},
                                           ReportCase{"TheActivities", 10, "FrmBksp", 20},
                                           ReportCase{"TheAccountMovements", 12, "FrmMovCtaCte", 8},
                                           ReportCase{"TheDailyClosesReport", 3, "FrmX1", 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// In the audit tape viewer, Ctrl+B, Down, Right and P, typed 0 to 20 ms a key, open the
// search menu, its "Buscar" submenu and its "Por producto" item, which asks for the letters
// to look for; Escape then closes the viewer.
class KeysInTheTapeViewersMenu : public SaleCloseTest, public ::testing::WithParamInterface<int> {};

TEST_P(KeysInTheTapeViewersMenu, ReachTheSearchAndEscapeClosesTheViewer) {
  loadFiscal(1);
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  FastHands hands({Qt::CTRL | Qt::Key_B, Qt::Key_Down, Qt::Key_Right, "p", Qt::Key_Escape}, GetParam());
  prompts().expectInputBox("descripción del producto", "");
  int shown = 0;
  bool leftUp = false;
  Modal::SetHandler("FrmCintaTest", [&](QWidget& form) {
    ++shown;
    QTimer look;  // the cashier types once the viewer has the keyboard
    QObject::connect(&look, &QTimer::timeout, &form, [&] {
      if (QApplication::activeWindow() != &form) return;
      look.stop();
      hands.start();
    });
    look.start(1);
    leftUp = RunModally(form, 5000);
  });
  main.MnuReportes[13]->trigger();

  ASSERT_EQ(shown, 1);
  EXPECT_TRUE(hands.done());
  EXPECT_FALSE(leftUp) << "the Escape did not close the viewer";
  EXPECT_TRUE(prompts().allAnswered()) << "\"Por producto\" asked nothing";
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Typed, KeysInTheTapeViewersMenu, ::testing::Values(0, 8, 20),
                         [](const auto& info) { return "Every" + std::to_string(info.param) + "ms"; });

}  // namespace
