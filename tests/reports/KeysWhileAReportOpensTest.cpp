// Keys typed after a report or the daily close has begun, while its window is made and
// before it has the keyboard (8 to 40 ms a key, through the window system to the window that
// has the keyboard): they go into the report's window once it has it, as they would had it
// come up at once; those after the window closes go to the sale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "platform/Modal.h"
#include "support/RunModally.h"
#include "support/FastHands.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"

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

}  // namespace
