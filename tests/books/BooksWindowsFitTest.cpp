#include <gtest/gtest.h>

#include <QTabWidget>

#include "BooksFixture.h"
#include "books/AutoDebits.h"
#include "books/FrmDebAuto.h"
#include "platform/Clock.h"
#include "support/WindowFit.h"

namespace {

class BooksWindowsFit : public BooksTest {
 protected:
  void SetUp() override {
    BooksTest::SetUp();
    load();
  }
};

TEST_F(BooksWindowsFit, TheAutomaticDebitAssistantShowsWhole) {
  AutoDebits::SetBalance(123456.78);
  ASSERT_TRUE(AutoDebits::Add("SERVICIO DE INTERNET Y TELEFONIA", Clock::Today().addDays(3), 123456.78));
  ASSERT_TRUE(AutoDebits::Add("LUZ", Clock::Today().addDays(-3), 5.5));
  MODULE1::Check_AutoDebits();
  auto* window = new FrmDebAuto;
  window->show();
  EXPECT_EQ(LookFaults(window), QStringList());
  SaveScreenshot(window, "FrmDebAuto");
  window->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(LookFaults(window), QStringList());
  SaveScreenshot(window, "FrmDebAuto_debitados");
  window->close();
}

}  // namespace
