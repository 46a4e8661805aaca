#pragma once
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <memory>

#include "core/PluRecord.h"
#include "support/CatalogueFixture.h"

// A master station whose catalogue shows the category "AB,ALMACEN" with the articles 100
// to 104 and whose category "CD,CONGELADOS" holds the ice cream 3001 (price 10, second
// price 11, cost 80, supplier "HELADERIA"), and the category "AB" the scale article 2100001
// and the article 210001; the article editors open over it.
class ArticleEditorTest : public CatalogueTest {
 protected:
  void SetUp() override;

  // The catalogue list of the guide letters on show, with the line of `code` selected (0
  // for no line).
  void showList(const QString& letters, double code);
  // The window shown and active, so that its fields take the focus as a user's would.
  static void activate(QWidget& window);

  static QList<PluRecord> store();
  // The records of Plu.dbe from record 2, up to the header's next free record.
  static QList<PluRecord> articles();
  static int nextFreeRecord();
  // The rows of the change journal: action, new image, old image.
  static QList<QSqlRecord> journal();
  // The activity texts, oldest first.
  static QStringList activities();
};
