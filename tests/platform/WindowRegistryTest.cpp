/*
 * Checks that the registry keeps one entry per window, in load order, and closes later windows
 * from the last one back.
 */
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

#include "platform/WindowRegistry.h"
#include "support/TestEnvironment.h"

TEST(WindowRegistry, KeepsLoadOrderAndUnloadsTheNewestFirst) {
  auto* main = new QWidget;
  QPointer<QWidget> a = new QDialog;
  QPointer<QWidget> b = new QDialog;
  a->setObjectName("a");
  b->setObjectName("b");
  QStringList closed;
  // The name is copied at connect time, so the lambda asks nothing of a widget already being
  // destroyed.
  for (QWidget* w : {a.data(), b.data()})
    QObject::connect(w, &QObject::destroyed, [&closed, name = w->objectName()] { closed << name; });
  WindowRegistry::Load(main);
  WindowRegistry::Load(a);
  WindowRegistry::Load(b);
  WindowRegistry::Load(a);  // loading twice keeps one entry
  a->hide();                // hidden windows stay loaded
  EXPECT_EQ(WindowRegistry::Forms(), (QList<QWidget*>{main, a, b}));
  EXPECT_EQ(WindowRegistry::Find("QDialog"), a.data());

  WindowRegistry::UnloadAllAfter(main);
  // No event loop runs here, so deferred deletions are delivered by hand before the closing order
  // is read.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(closed, (QStringList{"b", "a"}));
  EXPECT_EQ(WindowRegistry::Forms(), QList<QWidget*>{main});
  WindowRegistry::Unload(main);
}
