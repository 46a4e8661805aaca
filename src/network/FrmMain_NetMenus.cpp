// The two menus of the sales window that list the other stations.
#include <QAction>
#include <QMenu>
#include <functional>

#include "core/Module1State.h"
#include "mainwindow/FrmMain.h"

namespace {

// Element 0 stays; the stations' elements are made again, in the registry's order, in
// every menu that holds element 0, which shows only while there is no station.
void refill(QList<QAction*>& elements, QObject* owner, const std::function<void(int)>& click) {
  while (elements.size() > 1) delete elements.takeLast();
  QAction* none = elements[0];
  const QString name = none->objectName().chopped(1);
  for (const QString& station : M1.NetStations) {
    auto* element = new QAction(station, owner);
    element->setObjectName(name + QString::number(elements.size()));
    QObject::connect(element, &QAction::triggered, owner, [click, index = int(elements.size())] { click(index); });
    for (QObject* holder : none->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(holder)) menu->addAction(element);
    elements.append(element);
  }
  none->setVisible(elements.size() == 1);
}

}  // namespace

QAction* FrmMain::NetMenuElement(FrmMain* window, const char* name) {
  auto* none = new QAction(QStringLiteral("[Ninguno]"), window);
  none->setObjectName(QLatin1String(name) + QStringLiteral("_0"));
  return none;
}

void FrmMain::RefreshNetMenus() {
  refill(mnuSend, this, [this](int index) { mnuSend_Click(index); });
  refill(mnuExploreIn, this, [this](int index) { mnuExploreIn_Click(index); });
}
