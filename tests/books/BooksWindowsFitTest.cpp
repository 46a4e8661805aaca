/*
 * Opens the books' windows with long texts and wide figures and requires LookFaults to return an
 * empty list for them, then saves pictures. Stored data is put in place before the window that
 * shows it is created, and load() has already run in SetUp. Some further views are only pictured,
 * without the check for faults.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QTabBar>

#include "BooksFixture.h"
#include "books/AutoDebits.h"
#include "books/FixedExpenses.h"
#include "books/FrmDebAuto.h"
#include "books/FrmPagos.h"
#include "books/FrmPagos2.h"
#include "books/FrmProv.h"
#include "books/SupplierFile.h"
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
  // This amount fills all nine characters of its column, the widest case for the grid.
  ASSERT_TRUE(AutoDebits::Add("SERVICIO DE INTERNET Y TELEFONIA", Clock::Today().addDays(3), 123456.78));
  ASSERT_TRUE(AutoDebits::Add("LUZ", Clock::Today().addDays(-3), 5.5));
  // Books the debit due three days ago, so that the window's second tab has a row to show as well.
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
  // 99999.99 takes up the whole eight characters of the expense column.
  ASSERT_TRUE(FixedExpenses::Add("pago del alquiler del local", Clock::Today(), 99999.99, "cd"));
  ASSERT_TRUE(FixedExpenses::Add("agua", Clock::Today(), 250.5, "ab"));
  auto* entry = new FrmPagos;
  entry->show();
  // The boxes are filled but never confirmed with Enter; the entry is only there to be looked at.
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

TEST_F(BooksWindowsFit, TheSupplierFileShowsWhole) {
  SupplierFile::Supplier s;
  s.Empresa = "Distribuidora Norte SRL";
  s.TelE1 = "11-4555-1234";
  s.TelE2 = "4999-1111";
  s.Cli = "00012345";
  s.Corredor = "Juan Perez";
  s.TelC1 = "15-4444-0000";
  s.FreqSemanal = true;
  s.DiaPedido[1] = s.DiaEntrega[3] = true;
  s.Saldo = 123456.78;
  s.FechaSaldo = "04-Mar-2024";
  // Two lines in the stored form: date, amount padded to nine characters and line end, newest
  // first.
  s.Historial = "04-Mar-2024123456.78\r\n01-Mar-2024   150.00\r\n";
  s.Notas = "Llamar antes del mediodia";
  SupplierFile::Insert(s, 0);
  auto* window = new FrmProv;
  window->show();
  window->Form_Activate();  // Monday: the order line
  EXPECT_EQ(LookFaults(window), QStringList());
  SaveScreenshot(window, "FrmProv");
  // The history and the view for a new supplier are pictured only; the check above covers the
  // window as it first opens.
  window->Image1_Click();
  SaveScreenshot(window, "FrmProv_history");
  window->Command1_Click(1);
  SaveScreenshot(window, "FrmProv_new");
  window->Command1_Click(1);
  window->close();
}

}  // namespace
