#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "catalogue/FrmBusq.h"
#include "core/PluRecord.h"
#include "platform/RecordingPrinter.h"
#include "support/ArticleFixture.h"
#include "support/RecordingSound.h"

// Category files and articles for the catalogue lists, and a master station whose lists
// are built from them.
namespace CatalogueFixture {

// Rubr.dbe in the data folder: record 1 the number of categories minus one, then one
// 46-character record per category ("AB,ALMACEN": guide letters, ",", the name).
void WriteCategoryFile(const QStringList& categories);
// An unmarked article of guide code `guide`.
PluRecord Article(int64_t code, const QString& guide, const QString& longDesc, float price = 1);
// The article with its price-changed mark set.
PluRecord Marked(PluRecord rec);
// The 61-character line of an article, as written by hand: guide, description, offer
// flag, price text, mark, group flag and code text.
QString Line(const QString& guide, const QString& desc, const QString& price, const QString& code,
             bool marked = false, QChar offer = u' ', QChar group = u' ');
// Scripts the category choice a printed list asks for: the dialog hands back `selection`
// ("2,1,2,": the count, then the category numbers); "" is the choice cancelled.
void ChooseCategories(const QString& selection);

}  // namespace CatalogueFixture

class CatalogueTest : public ArticleTest {
 protected:
  void SetUp() override;

  // Writes the category file and the article file, opens the article file with its code
  // index and runs the first build of the lists.
  void build(const QStringList& categories, const QList<PluRecord>& articles);
  // The lines of List1(list), in order.
  QStringList lines(int list);
  FrmBusq& busq() { return FrmBusq::Instance(); }

  RecordingSound sound;
};

// The catalogue's lists printed on the recording printer `paper`, as a page printer with
// the letterhead Membrete.bmp in the data folder.
class PrintedCatalogueTest : public CatalogueTest {
 protected:
  void SetUp() override;

  // The print dialog answers `copies` for the destination `dest`.
  static void answerPrint(const QString& copies, int dest = 0);

  RecordingPrinter paper;
};
