#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>

#include "BooksFixture.h"
#include "books/AutoDebits.h"
#include "books/FixedExpenses.h"
#include "books/FrmDebAuto.h"
#include "books/FrmPagos.h"
#include "books/FrmPagos2.h"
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

TEST_F(BooksWindowsFit, TheFixedExpenseWindowsShowWhole) {
  ASSERT_TRUE(FixedExpenses::Add("pago del alquiler del local", Clock::Today(), 99999.99, "cd"));
  ASSERT_TRUE(FixedExpenses::Add("agua", Clock::Today(), 250.5, "ab"));
  auto* entry = new FrmPagos;
  entry->show();
  entry->Txt[0]->setText("Pago del alquiler del local");
  entry->Txt[1]->setText("99999.99");
  entry->Txt[2]->setText("CD");
  EXPECT_EQ(LookFaults(entry), QStringList());
  SaveScreenshot(entry, "FrmPagos");
  entry->close();
  auto* list = new FrmPagos2;
  list->show();
  EXPECT_EQ(LookFaults(list), QStringList());
  SaveScreenshot(list, "FrmPagos2");
  list->close();
}

}  // namespace
