#include "articles/ArticleEditorFixture.h"

#include <QApplication>
#include <QTest>

#include "catalogue/CatalogueLines.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/PluHeader.h"
#include "core/PluJournal.h"
#include "platform/Clock.h"
#include "support/ArticleFixture.h"

using CatalogueFixture::Article;

void ArticleEditorTest::SetUp() {
  CatalogueTest::SetUp();
  M1.VatFactor = 1.21;
  Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 20, 30)));
  // The lists are built by the key timer's first tick, as at start-up; the key beeps of
  // the guide letters typed later restart that timer, whose later ticks build nothing.
  CatalogueFixture::WriteCategoryFile({"AB,ALMACEN", "CD,CONGELADOS"});
  ArticleFixture::OpenPluFileWith(store());
  M1.CodeIndex = ArticleFixture::IndexOf(store());
  main->TmrKey_Timer();
  busq().show();
  clearSent();  // the build's "ListRefr"
}

QList<PluRecord> ArticleEditorTest::store() {
  QList<PluRecord> records;
  for (int code = 100; code <= 104; ++code) records << Article(code, "ABA", QStringLiteral("ACEITE %1").arg(code));
  PluRecord ice = CatalogueFixture::Marked(Article(3001, "CDH", "Helado de crema", 10));
  ice.DescCorta = QStringLiteral("HELADO CREMA");
  ice.Precio2 = 11;
  ice.Costo = 80;
  ice.Descuento = 5;
  ice.Margen = 1.5f;
  ice.UnidPack = 6;
  ice.UnidPackCodigo = 2;
  ice.Dpto = 3;
  ice.Formato = 2;
  ice.Grupo = ArticleFixture::Code(3001);
  ice.Proveedor = QStringLiteral("HELADERIA");
  records << ice << Article(210001, "ABB", "BONDIOLA") << Article(2100001, "ABB", "BONDIOLA FETEADA");
  return records;
}

void ArticleEditorTest::showList(const QString& letters, double code) {
  if (M1.ShownList != 0) busq().lstrubr_DblClick();  // from the index, the letters open a list
  for (QChar c : letters) {
    int16_t ascii = int16_t(c.unicode());
    busq().Form_KeyPress(ascii);
  }
  CatalogueList& shown = *busq().Shown();
  shown.SetListIndex(code == 0 ? -1 : MODULE1::FindCodeLine(shown, code));
}

void ArticleEditorTest::activate(QWidget& window) {
  window.show();
  // A tool window is not activated by the platform while its owner is active.
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

QList<PluRecord> ArticleEditorTest::articles() {
  QList<PluRecord> records;
  for (int r = 2; r < nextFreeRecord(); ++r) records << ArticleFixture::RecordOf("Plu.dbe", r);
  return records;
}

int ArticleEditorTest::nextFreeRecord() { return PluHeader::NextFree(ArticleFixture::RecordOf("Plu.dbe", 1)); }

QList<QSqlRecord> ArticleEditorTest::journal() {
  Database db(MODULE1::PluLogPath(), {}, false);
  return db.Select("SELECT \"Acción\", \"Plu\", \"OldPlu\" FROM Main ORDER BY rowid");
}

QStringList ArticleEditorTest::activities() {
  Database db(M1.DataPath + "Actividades.mdb", {}, false);
  QStringList texts;
  for (const QSqlRecord& row : db.Select("SELECT Actividad FROM Main ORDER BY rowid")) texts << row.value(0).toString();
  return texts;
}
