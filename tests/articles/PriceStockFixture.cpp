/*
 * Sets up a small catalogue with one article selected, and reads back what the editors leave in
 * the article file, the history, the journal, the activity log and the sent words. The articles
 * given to open() are kept in written_, whose order is that of the file, so onDisk() and
 * writeOver() find a record by its place there. Both therefore need open() to have run first.
 */
#include "articles/PriceStockFixture.h"

#include <QVariant>

#include "catalogue/CatalogueList.h"
#include "core/CodeIndex.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluJournal.h"
#include "sale/ArticleSales.h"
#include "support/TestEnvironment.h"

void PriceStockTest::SetUp() {
  CatalogueTest::SetUp();
  M1.VatFactor = 1.21;
  M1.RoundModePrice = 0;
  // The tests build the catalogue themselves. A key sound would start the sales window's
  // key timer, whose first tick is the start-up one-shot that builds it a second time.
  M1.SoundsOff = true;
}

void PriceStockTest::open(const QList<PluRecord>& articles, int64_t code) {
  written_ = articles;
  build({"AB,ALMACEN"}, articles);
  MODULE1::SaveCodeIndex();
  busq().show();
  int16_t a = 'A';
  int16_t b = 'B';
  busq().Form_KeyPress(a);
  busq().Form_KeyPress(b);
  CatalogueList* shown = busq().Shown();
  // The space before the code keeps 1 from matching a line that ends in 11.
  for (int i = 0; i < shown->ListCount(); ++i)
    if (shown->List(i).endsWith(" " + QString::number(code))) shown->SetListIndex(i);
  // The words sent while the catalogue was built are dropped, so a test sees only the editor's.
  clearSent();
}

PluRecord PriceStockTest::onDisk(int64_t code) {
  for (int n = 0; n < written_.size(); ++n) {
    // The header is record 1, so the first article is record 2.
    const PluRecord rec = ArticleFixture::RecordOf("Plu.dbe", n + 2);
    if (rec.Codigo == ArticleFixture::Code(code)) return rec;
  }
  // The failure does not stop the test, which goes on with an empty record.
  ADD_FAILURE() << "no article " << code;
  return {};
}

// A code that open() was not given writes nothing.
void PriceStockTest::writeOver(const PluRecord& record) {
  for (int n = 0; n < written_.size(); ++n)
    if (written_[n].Codigo == record.Codigo) OpenFiles::Get(1).Put(n + 2, record.ToBytes());
}

QList<QSqlRecord> PriceStockTest::historyRows() {
  Database history(M1.DataPath + "PluSales.mdb", ArticleSales::kHistorySchema);
  return history.Select("SELECT Plu, Op, Qty FROM Main ORDER BY Id");
}

QList<QSqlRecord> PriceStockTest::journalRows() {
  Database journal(MODULE1::PluLogPath(), MODULE1::PluLogSchema());
  return journal.Select("SELECT \"Acción\", Plu, OldPlu FROM Main ORDER BY rowid");
}

QStringList PriceStockTest::activities() {
  Database log(M1.DataPath + "Actividades.mdb", {"CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, Actividad TEXT, Tipo INTEGER)"});
  QStringList texts;
  for (const QSqlRecord& row : log.Select("SELECT Actividad FROM Main ORDER BY rowid")) texts << row.value(0).toString();
  return texts;
}

QStringList PriceStockTest::sentByEditor() {
  QStringList words = sentWords();
  words.removeAll("Captured");
  return words;
}
