// The properties sheet of the catalogue's selected article: 33 rows sorted by label, the
// category name from the category file, the units sold today only when sold today, and
// the barcode of the article's code.
#include <QTableWidget>

#include "articles/ArticleEditorFixture.h"
#include "articles/FrmProperty.h"
#include "articles/PropertyRows.h"
#include "controls/ImgBarCode.h"
#include "core/Module1State.h"
#include "core/VbDate.h"
#include "platform/Modal.h"

namespace {

class FrmPropertyTest : public ArticleEditorTest {
 protected:
  // The sheet the category menu's item 12 opens over the article of `code`, as shown.
  QList<QPair<QString, QString>> sheet(double code) {
    showList("cd", code);
    busq().List1_KeyUp(M1.ShownList, 0, 0);  // the selection's info strip reads the article
    QList<QPair<QString, QString>> rows;
    Modal::SetHandler("FrmProperty", [&](QWidget& form) {
      auto& property = static_cast<FrmProperty&>(form);
      EXPECT_EQ(property.windowTitle(), "Propiedades de PLU");
      EXPECT_EQ(property.Grd->horizontalHeaderItem(0)->text(), "Propiedad");
      barcode = property.ImgBarCode1->Value().toString();
      for (int row = 0; row < property.Grd->rowCount(); ++row)
        rows << qMakePair(property.Grd->item(row, 0)->text(), property.Grd->item(row, 1)->text());
      property.reject();
    });
    busq().mnurubro_Click(12);
    return rows;
  }
  static QString valueOf(const QList<QPair<QString, QString>>& rows, const QString& label) {
    for (const auto& row : rows)
      if (row.first == label) return row.second;
    ADD_FAILURE() << label.toStdString();
    return {};
  }
  QString barcode;
};

TEST_F(FrmPropertyTest, ThirtyThreeRowsSortedByLabel) {
  const QList<QPair<QString, QString>> rows = sheet(3001);
  ASSERT_EQ(rows.size(), 33);
  QStringList labels;
  for (const auto& row : rows) labels << row.first;
  EXPECT_EQ(labels.first(), "Código");
  EXPECT_LT(labels.indexOf("Costo"), labels.indexOf("Costo 2"));
  EXPECT_LT(labels.indexOf("Unidades vendidas"), labels.indexOf("Vendido por última vez el:"));
  EXPECT_EQ(labels.last(), "Vendido por última vez el:");
  EXPECT_EQ(valueOf(rows, "Rubro"), "CONGELADOS");
  EXPECT_EQ(valueOf(rows, "Descripción Corta"), "HELADO CREMA");
  EXPECT_EQ(valueOf(rows, "Código"), "3001");
  EXPECT_EQ(valueOf(rows, "Margen de Utilidad"), "1.50");
  EXPECT_EQ(valueOf(rows, "Precio Modificado"), "Sí");
  EXPECT_EQ(valueOf(rows, "Descuento"), "5%");
  EXPECT_EQ(valueOf(rows, "Proveedor"), "HELADERIA");
  EXPECT_EQ(valueOf(rows, "Grupo"), valueOf(rows, "Perteneciente a Grupo"));
  EXPECT_EQ(barcode, "3001");
}

TEST_F(FrmPropertyTest, UnitsSoldTodayCountOnlyOnTheDayOfTheLastSale) {
  PluRecord rec = store()[5];
  rec.VendidasHoy = 4;
  rec.VariacionCosto = 125;
  const QDate today(2026, 12, 12);
  const struct {
    QDate lastSale;
    QString soldToday;
  } cases[] = {{today, "4"}, {today.addDays(-1), "0"}, {today.addYears(-1), "0"}};
  for (const auto& c : cases) {
    rec.FechaUltVenta = Vb::ToOADate(QDateTime(c.lastSale, QTime(23, 59)));
    const auto rows = PropertyRows::Rows(rec, "AB,ALMACEN", today);
    EXPECT_EQ(valueOf(rows, "Unidades vendidas hoy"), c.soldToday) << c.lastSale.toString().toStdString();
    EXPECT_EQ(valueOf(rows, "Variación de Costo (%)"), "12.5");
    EXPECT_EQ(valueOf(rows, "Rubro"), "");  // the letters CD name no category of that text
  }
  rec.FechaCreacion = 0;
  EXPECT_EQ(valueOf(PropertyRows::Rows(rec, {}, today), "Fecha de Creación"), "30-Dic-1899");
}

}  // namespace
