// What a close writes to its databases goes in one transaction per database, and is on
// disk, for any other station to read, before the grid is cleared.
#include <gtest/gtest.h>

#include <QDir>
#include <QtEndian>

#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/TestEnvironment.h"

namespace {

// SQLite's file change counter (the big-endian word at byte 24 of the file): raised once
// by every write transaction committed in rollback-journal mode.
QMap<QString, quint32> changeCounters() {
  QMap<QString, quint32> counters;
  const QDir folder(TestEnvironment::localDataDir());
  for (const QString& name : folder.entryList({QStringLiteral("*.mdb")}, QDir::Files)) {
    const QByteArray header = TestEnvironment::readFile(folder.filePath(name)).left(28);
    if (header.size() == 28) counters.insert(name, qFromBigEndian<quint32>(header.constData() + 24));
  }
  return counters;
}

class CloseTransactions : public SaleCloseTest {
 protected:
  void sellThreeLinesAndClose() {
    sell("5678");
    sell("1234");
    sell("7001");
    tenderWith(0);
    closeWith();
    ASSERT_EQ(main.Linea, 1) << "closed";
  }
};

TEST_F(CloseTransactions, EachDatabaseAClosePostsToIsWrittenInOneTransaction) {
  set("RegistrarActividades", "Si");
  loadFiscal();
  sellThreeLinesAndClose();  // the first close of the day makes the databases and their tables
  const QMap<QString, quint32> before = changeCounters();
  sellThreeLinesAndClose();
  const QMap<QString, quint32> after = changeCounters();
  QStringList written;
  for (auto it = after.begin(); it != after.end(); ++it) {
    if (it.value() == before.value(it.key())) continue;
    written << it.key();
    EXPECT_EQ(it.value() - before.value(it.key()), 1u) << it.key().toStdString();
  }
  EXPECT_TRUE(written.contains("Cinta Testigo.mdb")) << written.join(", ").toStdString();
  EXPECT_TRUE(written.contains("Comprobantes.mdb")) << written.join(", ").toStdString();
  EXPECT_GE(auditTape().size(), 6) << "the printed lines of both receipts";
}

TEST_F(CloseTransactions, TheClosesRowsAreOnDiskWhenTheGridIsCleared) {
  loadFiscal();
  sellThreeLinesAndClose();
  sell("5678");
  sell("1234");
  tenderWith(0);
  QMap<QString, quint32> seenAtClear;
  const auto atClear = [&] {
    if (seenAtClear.isEmpty() && main.Receipt->TextMatrix(1, 0).isEmpty()) seenAtClear = changeCounters();
  };
  QObject::connect(main.Factura->model(), &QAbstractItemModel::dataChanged, &main, atClear);
  QObject::connect(main.Factura->model(), &QAbstractItemModel::modelReset, &main, atClear);
  const QMap<QString, quint32> before = changeCounters();
  closeWith();
  ASSERT_FALSE(seenAtClear.isEmpty()) << "the grid was cleared";
  EXPECT_NE(seenAtClear, before) << "the close wrote";
  EXPECT_EQ(seenAtClear, changeCounters()) << "nothing of the close committed after the grid was cleared";
}

}  // namespace
