// The menu item search finds, in every arrangement, the action findChild finds: the
// window's own children first, then each child's tree in turn, actions under widgets,
// menus and plain objects, same-named widgets that are not actions.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QWidget>
#include <memory>

#include "sale/SaleEntry.h"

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

}  // namespace
