// The menu item search finds, in every arrangement, the action findChild finds: the
// window's own children first, then each child's tree in turn, actions under widgets,
// menus and plain objects, same-named widgets that are not actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <memory>

#include "sale/SaleEntry.h"
#include "support/SaleWindow.h"

namespace {

QAction* action(const char* name, QObject* parent) {
  auto* made = new QAction(QString::fromLatin1(name), parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

QWidget* widget(const char* name, QWidget* parent) {
  auto* made = new QWidget(parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

TEST(FindAction, FindsWhatFindChildFinds) {
  QWidget window;
  QWidget* client = widget("client", &window);
  widget("Save", client);  // a widget of an action's name
  QWidget* panel = widget("panel", client);
  widget("leaf", panel);
  QAction* deepSave = action("Save", widget("deep", panel));
  auto* menu = new QMenu(&window);
  QAction* menuSave = action("Save", menu);
  action("Open", menu);
  auto* plain = new QObject(&window);
  action("Plain", new QObject(plain));
  const QStringList names = {"Save", "Open", "Plain", "leaf", "Missing", QString()};
  const auto same = [&](const char* arrangement) {
    for (const QString& name : names)
      EXPECT_EQ(SaleEntry::FindAction(window, name), window.findChild<QAction*>(name))
          << arrangement << ": " << name.toStdString();
  };
  same("nested before the menu");
  EXPECT_EQ(SaleEntry::FindAction(window, "Save"), deepSave);
  QAction* ownSave = action("Save", &window);  // the window's own child comes first
  same("the window's own");
  EXPECT_EQ(SaleEntry::FindAction(window, "Save"), ownSave);
  delete ownSave;
  delete deepSave;
  same("only the menu's");
  EXPECT_EQ(SaleEntry::FindAction(window, "Save"), menuSave);
  menuSave->setObjectName("Renamed");
  same("renamed");
  EXPECT_EQ(SaleEntry::FindAction(window, "Save"), nullptr);
}

class SalesWindowMenuItems : public SaleWindowTest {};

// The items keying enables and disables are the menus' own, each the only object of its
// name in the window, so where they stand among the window's children decides nothing.
TEST_F(SalesWindowMenuItems, EachItemALineSetsIsTheMenusOwnAndTheOnlyOneOfItsName) {
  load();
  const std::pair<QString, QAction*> items[] = {
      {"MnuFile_3", main.MnuFile[3]},   {"MnuFunc_10", main.MnuFunc[10]}, {"MnuFunc_11", main.MnuFunc[11]},
      {"MnuFunc_18", main.MnuFunc[18]}, {"MnuFunc_20", main.MnuFunc[20]}, {"mnuFact_0", main.mnuFact[0]},
      {"mnuFact_2", main.mnuFact[2]},   {"mnuFact_4", main.mnuFact[4]}};
  for (const auto& [name, item] : items) {
    ASSERT_NE(item, nullptr) << name.toStdString();
    EXPECT_EQ(SaleEntry::FindAction(main, name), item) << name.toStdString();
    EXPECT_EQ(main.findChildren<QObject*>(name).size(), 1) << name.toStdString();
  }
}

// Setting an item acts on what the search by name finds: the menu's own item, an item of
// the same name among the window's own children before it, and nothing once the menu's
// item has another name.
TEST_F(SalesWindowMenuItems, SettingAnItemActsOnWhatTheSearchByNameFinds) {
  load();
  QAction* own = main.MnuFunc[18];
  own->setEnabled(true);
  SaleEntry::EnableMenuItem(main, "MnuFunc", 18, false);
  EXPECT_FALSE(own->isEnabled());

  QAction* standIn = action("MnuFunc_18", &main);
  SaleEntry::EnableMenuItem(main, "MnuFunc", 18, true);
  EXPECT_TRUE(standIn->isEnabled());
  EXPECT_FALSE(own->isEnabled());
  delete standIn;

  own->setObjectName("Renombrado");
  SaleEntry::EnableMenuItem(main, "MnuFunc", 18, true);
  EXPECT_FALSE(own->isEnabled());
}

}  // namespace
