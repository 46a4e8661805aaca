#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include "core/PluRecord.h"
#include "support/CatalogueFixture.h"

// A catalogue of one category ("AB,ALMACEN") built from the given articles, the first
// category list on show, and readers of what the article editors write.
class PriceStockTest : public CatalogueTest {
 protected:
  void SetUp() override;

  // Builds the catalogue and shows the category list with the line of `code` selected.
  void open(const QList<PluRecord>& articles, int64_t code);
  // The article record of `code` as it is on disk.
  PluRecord onDisk(int64_t code);
  // Writes a record over the one of the same code, as another station would.
  void writeOver(const PluRecord& record);
  // Rows of PluSales.mdb: "Plu", "Op", "Qty".
  QList<QSqlRecord> historyRows();
  // Journal rows: "Acción", "Plu", "OldPlu".
  QList<QSqlRecord> journalRows();
  // Activity texts of Actividades.mdb.
  QStringList activities();

  // The words sent since the last call, without the capture's own closing records.
  QStringList sentByEditor();

  QList<PluRecord> written_;
};
