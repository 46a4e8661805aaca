#pragma once
#include <QStringList>

#include "core/Module1State.h"
#include "support/SaleRecordRows.h"
#include "support/SaleWindow.h"

// The sales window of a station that logs its activities, with what the log gained since
// the window was loaded.
class LoggedSaleTest : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    set("RegistrarActividades", "Si");
  }
  void load(const QList<PluRecord>& records = articles()) {
    SaleWindowTest::load(records);
    loggedAtLoad = SaleRecordRows::Activities().size();
  }
  // The activities logged since the load.
  QStringList activities() const { return SaleRecordRows::Activities().mid(loggedAtLoad); }
  // An activity as the log keeps it: station-marked and cut to the log's width.
  static QString logged(const QString& activity) {
    return ("PV" + QString::number(M1.SalesPointNo) + "-?? " + activity).left(56);
  }

  qsizetype loggedAtLoad = 0;
};
