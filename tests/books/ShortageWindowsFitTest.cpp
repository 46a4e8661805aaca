/*
 * Shows the three shortage windows with long sample texts and expects an empty fault list from the
 * look check for each. The entry window is built before the chooser, which takes a reference to
 * it; the list window follows and is examined once per tab. M1 carries their inputs, so its fields
 * are filled before the entry and list windows are constructed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>

#include "ShortageFixture.h"
#include "books/FrmFalt.h"
#include "books/FrmFalt2.h"
#include "books/FrmFalt3.h"
#include "books/ShortageBook.h"
#include "core/Module1State.h"
#include "platform/Clock.h"
#include "support/WindowFit.h"

namespace {

class ShortageWindowsFit : public ShortageTest {
 protected:
  // The window shown at its design size: what shows cut off or covered.
  static QStringList faultsOf(QWidget* window, const QString& name) {
    // Showing comes first, so that the screenshot and the check work on a visible window.
    window->show();
    SaveScreenshot(window, name);
    return LookFaults(window);
  }
};

TEST_F(ShortageWindowsFit, EveryCaptionAndValueShowsWhole) {
  for (const char* name : {"Distribuidora Norte", "Lácteos del Sur SA"}) ShortageBook::AddList(name);
  ShortageBook::Add("LEC", "Leche entera descremada larga vida 1 litro", 2, Clock::Today());
  ShortageBook::Add("PAN", "Pan lactal", 2, Clock::Today());
  M1.ParamStr = "LEC (55) LECHE ENTERA 1L";
  auto* entry = new FrmFalt;
  EXPECT_EQ(faultsOf(entry, "FrmFalt"), QStringList());
  auto* chooser = new FrmFalt3(*entry);
  EXPECT_EQ(faultsOf(chooser, "FrmFalt3"), QStringList());
  // The chooser closes before the entry window it was constructed on.
  chooser->close();
  entry->close();

  M1.DialogResult = 2;
  M1.ParamStr = "Lácteos del Sur SA";
  auto* list = new FrmFalt2;
  list->Form_Activate();
  EXPECT_EQ(faultsOf(list, "FrmFalt2"), QStringList());
  list->SSTab1->setCurrentIndex(FrmFalt2::kByGuide);
  EXPECT_EQ(faultsOf(list, "FrmFalt2_Rubro"), QStringList());
  list->SSTab1->setCurrentIndex(FrmFalt2::kStock);
  EXPECT_EQ(faultsOf(list, "FrmFalt2_Stock"), QStringList());
  list->close();
}

}  // namespace
