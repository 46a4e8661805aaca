/*
 * Checks the word lists the shop builds for its entry boxes: short description proposals, supplier
 * names and the F1 list. Each test puts its input in a box, in settings, in data files or in the
 * shared M1 state, calls one or two MODULE1 functions, and compares the exact items or file bytes.
 * Order matters in every list, and entries are cut at 20 characters.
 */
#include <QComboBox>
#include <QDir>

#include "core/DataFiles.h"
#include "core/Database.h"
#include "core/F1List.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/ShortDescSuggest.h"
#include "core/SupplierList.h"
#include "support/ArticleFixture.h"

using namespace ArticleFixture;

namespace {

QStringList itemsOf(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

}  // namespace

TEST_F(ArticleTest, ShortDescriptionProposalsForACategory) {
  QComboBox box;
  box.setEditable(true);
  box.addItem("old");
  QString longDesc = "leche entera larga vida";
  QString category = "LACTEOS Y DERIVADOS";
  MODULE1::SuggestShortDesc(longDesc, category, box);
  // "old" is gone, so the box is emptied first. Where the cut splits a word, a second proposal
  // drops the fragment: "LAC. LECHE ENTERA LA" is followed by "LAC. LECHE ENTERA".
  EXPECT_EQ(itemsOf(box), (QStringList{"LECHE ENTERA LARGA V", "LECHE ENTERA LARGA", "ENTERA LECHE LARGA V",
                                       "LACTEO LECHE ENTERA", "LACTEO LECHE", "LACTEOS LECHE ENTERA", "LACTEOS LECHE",
                                       "LAC. LECHE ENTERA LA", "LAC. LECHE ENTERA"}));
  EXPECT_EQ(box.currentIndex(), 0);
  // Both strings are passed by reference and come back changed: the description upper-cased and
  // cut, the category reduced to its first word.
  EXPECT_EQ(longDesc, "LECHE ENTERA LARGA V ");
  EXPECT_EQ(category, "LACTEOS");
}

TEST_F(ArticleTest, ShortDescriptionProposalsOutsideACategory) {
  const struct {
    QString longDesc;
    QString list;
    QStringList proposals;
  } cases[] = {
      {"leche entera larga vida", "RESULTADOS DE LA BÚSQUEDA:",
       {"LECHE ENTERA LARGA V", "LECHE ENTERA LARGA", "ENTERA LECHE LARGA V"}},
      {"azucar", "LISTA DE NOVEDADES", {"AZUCAR", "AZUCAR AZUCAR"}},
      {"yerba", "Almacen-Seco", {"YERBA", "YERBA YERBA", "Almacen YERBA", "Almacen YERBA", "Al. YERBA"}},
      {"té", "AIEOU", {"TÉ", "TÉ TÉ", "AIEOU TÉ", "AIEOU TÉ", "AIEO. TÉ"}},
  };
  // Search results and novelties add no category prefix. "Almacen-Seco" ends at the hyphen and
  // keeps its case, and repeated proposals stay in the list.
  for (const auto& c : cases) {
    QComboBox box;
    QString longDesc = c.longDesc;
    QString category = c.list;
    MODULE1::SuggestShortDesc(longDesc, category, box);
    EXPECT_EQ(itemsOf(box), c.proposals) << c.list.toStdString();
  }
}

TEST_F(ArticleTest, ThePreferredProposalIsSelectedWhenThereIsOne) {
  const struct {
    QString preference;
    // Three proposals give indexes 0 to 2, so "3" is just past the end and falls back to 0, as do
    // negative and non-numeric values.
    int selected;
  } cases[] = {{"2", 2}, {"1", 1}, {"3", 0}, {"-1", 0}, {"x", 0}};
  for (const auto& c : cases) {
    MODULE1::SaveSett("DescCortaPref", c.preference);
    QComboBox box;
    QString longDesc = "leche entera larga vida";
    QString category = "RESULTADOS";
    MODULE1::SuggestShortDesc(longDesc, category, box);
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.currentIndex(), c.selected) << c.preference.toStdString();
  }
}

namespace {

// What an auto-complete box offers the supplier list.
struct RecordingBox {
  bool ucase = false;
  QStringList items;
  void setUcaseMode(bool on) { ucase = on; }
  // Items are kept as received, so the capitals expected below come from the loader and not from
  // the box.
  void AddItem(const QString& item) { items << item; }
};

}  // namespace

TEST_F(ArticleTest, TheSupplierListIsMadeFromTheSupplierDatabaseOnce) {
  {
    Database db(MODULE1::DataFile(6), {"CREATE TABLE Main (Id INTEGER, \"Empresa\" TEXT)"});
    db.Exec("INSERT INTO Main VALUES (1, ?), (2, ?)", {"Lácteos del Sur", "distribuidora norte y asociados"});
  }
  RecordingBox box;
  MODULE1::Load_ProvCombo(box);
  EXPECT_TRUE(box.ucase);
  EXPECT_EQ(box.items, (QStringList{"LÁCTEOS DEL SUR", "DISTRIBUIDORA NORTE ", "DOZOR", "RERARIZ"}));
  // The file keeps the full name that the box cuts. The literal is split after \xC1 because the
  // following C would be read as another hex digit.
  EXPECT_EQ(FileBytes("Proveedores.dbe"), "L\xC1" "CTEOS DEL SUR\r\nDISTRIBUIDORA NORTE Y ASOCIADOS\r\nDOZOR\r\nRERARIZ\r\n");

  // Names added to the file by the editors; blank lines are skipped.
  WriteFileBytes("Proveedores.dbe", "acme\r\n   \r\n\r\nDOZOR\r\n");
  // Once the file exists it alone supplies the names: the database rows and RERARIZ don't return.
  EXPECT_EQ(MODULE1::ProvComboItems(), (QStringList{"ACME", "DOZOR"}));
}

TEST_F(ArticleTest, AShopWithoutSupplierDatabaseHasTheTwoFixedNames) {
  EXPECT_EQ(MODULE1::ProvComboItems(), (QStringList{"DOZOR", "RERARIZ"}));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Proveedores.mdb")));
}

TEST_F(ArticleTest, TheF1ListHoldsDepartmentNamesAndCategoryWords) {
  // Thirty departments are filled but only 24 are saved, without their leading space.
  for (int n = 1; n <= 30; ++n) M1.Dptos[n].Descripcion = QStringLiteral(" dpto %1").arg(n);
  // Character 160 is not trimmed as a space is; it reaches the file as byte A0.
  M1.Dptos[3].Descripcion = QStringLiteral("Fiambrería") + QChar(160);
  // Entry 0 is not saved. Names split at commas and at "Y " even inside a word, so "SOY DULCE"
  // gives "SO" and "DULCE".
  M1.RubroNames = {"INDICE", "FIAMBRES Y QUESOS, VINOS", "SOY DULCE", "GOLOSINAS Y CHOCOLATES DE TODO TIPO"};
  M1.RubroCount = 3;
  MODULE1::Save_F1List();

  QByteArray expected = "DPTO 1\r\nDPTO 2\r\nFIAMBRER\xCD" "A\xA0\r\n";
  for (int n = 4; n <= 24; ++n) expected += QStringLiteral("DPTO %1\r\n").arg(n).toLatin1();
  expected += "FIAMBRES\r\nQUESOS\r\nVINOS\r\nSO\r\nDULCE\r\nGOLOSINAS\r\nCHOCOLATES DE TODO T\r\n";
  EXPECT_EQ(FileBytes("F1List.dbp"), expected);
}
