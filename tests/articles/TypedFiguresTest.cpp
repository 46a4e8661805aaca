// Figures typed in the new-article window: a comma or a point is the decimal point, a text
// that is no number is refused with a message naming the box, and a whole-number box (the
// code, the units per pack) refuses a fraction rather than storing it cut.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "articles/ArticleEditorFixture.h"
#include "articles/FrmNuevo.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "support/ArticleFixture.h"
#include "support/TypedFigures.h"

using TypedFigures::Box;

namespace {

class TypedFiguresInTheNewArticle : public ArticleEditorTest {
 protected:
  // The window over the category AB with entries that pass every check for the code 500.
  void open() {
    window.reset();
    OpenFiles::Close(MODULE1::kPluFile);  // opened anew with the records
    ArticleFixture::OpenPluFileWith(store());
    M1.CodeIndex = ArticleFixture::IndexOf(store());
    showList("ab", 100);
    window = std::make_unique<FrmNuevo>(&busq());
    activate(*window);
    window->TxtPlu->setText("500");
    window->TXTlarga->setText("Yerba Suave 1kg");
    window->TXTcorta->setEditText("Yerba suave");
    window->TXTindice->setText("ABY");
    window->TxtUnit->setText("10");
    window->TXTutilidad->setText("1.30");
    window->TXTcosto->setText("1000");
    window->txtDesc->setText("0");
    window->TXTprecio->setText("130");
    window->TXTPrecio2->setText("0");
    window->TXTdepto->setText("2");
    window->TXTtipo->setText("1");
  }
  // Types into the box as the user does, then presses OK.
  void typeAndOk(QLineEdit* box, const QString& typed) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    window->CMDok->setFocus();
    QTest::keyClick(window->CMDok, Qt::Key_Space);
  }
  // The field of the article the window wrote; "none" when it wrote none.
  static std::function<QString()> written(std::function<double(const PluRecord&)> field) {
    return [field] {
      const QList<PluRecord> all = articles();
      return all.size() > store().size() ? QString::number(field(all.last())) : QStringLiteral("none");
    };
  }
  Box box(const QString& field, QLineEdit* FrmNuevo::*member, std::function<double(const PluRecord&)> stored,
          std::optional<QString> taken, std::optional<QString> empty, const QString& emptyMessage = {}) {
    return {.window = QStringLiteral("Creación de Nuevo PLU"),
            .field = field,
            .reset = [this] { open(); },
            .type = [this, member](const QString& typed) { typeAndOk((*window).*member, typed); },
            .stored = written(std::move(stored)),
            .taken = std::move(taken),
            .empty = std::move(empty),
            .emptyMessage = emptyMessage};
  }

  std::unique_ptr<FrmNuevo> window;
};

TEST_F(TypedFiguresInTheNewArticle, EveryBoxReadsACommaAndRefusesALetterOrAFractionItCannotHold) {
  QList<Box> boxes = {
      box("PLU", &FrmNuevo::TxtPlu, [](const PluRecord& r) { return r.Codigo.toDouble(); }, {}, "105",
          "El número de PLU asignado ya existe."),
      box("Unidades por Bulto", &FrmNuevo::TxtUnit, [](const PluRecord& r) { return r.UnidPack; }, {}, "none",
          "El número de Unidades de producto por Bulto es incorrecto."),
      box("Porcentaje de utilidad", &FrmNuevo::TXTutilidad, [](const PluRecord& r) { return r.Margen; }, "1.45",
          "0"),
      box("Costo Final", &FrmNuevo::TXTcosto, [](const PluRecord& r) { return r.Costo; }, "12.5", "none",
          "No se ha introducido el COSTO del producto."),
      box("Descuento", &FrmNuevo::txtDesc, [](const PluRecord& r) { return r.Descuento; }, "12.5", "0"),
      box("Precio", &FrmNuevo::TXTprecio, [](const PluRecord& r) { return r.Precio; }, "12.5", "none",
          "No se ha determinado el PRECIO del producto."),
      box("Precio 2", &FrmNuevo::TXTPrecio2, [](const PluRecord& r) { return r.Precio2; }, "12.5", "0"),
      box("Departamento", &FrmNuevo::TXTdepto, [](const PluRecord& r) { return r.Dpto; }, "2", "none",
          "El número de DEPARTAMENTO es incorrecto."),
      box("Tipo de Impresión", &FrmNuevo::TXTtipo, [](const PluRecord& r) { return r.Formato; }, "2", "0",
          "NO imprimirá su precio"),
  };
  boxes[0].figure = "500,5";
  boxes[1].figure = "2,5";
  boxes[2].figure = "1,45";
  boxes[5].confirm = "El precio de Venta es inferior al precio de Compra.";
  boxes[5].confirmAnswer = 1;  // OK: the article goes on as typed
  boxes[7].figure = boxes[8].figure = "2,5";
  TypedFigures::Check(prompts(), boxes);
}

TEST_F(TypedFiguresInTheNewArticle, ACodeWithALetterCreatesNoArticle) {
  open();
  prompts().expectMsgBox("PLU: \"8a8\" no es un número válido.");
  typeAndOk(window->TxtPlu, "8a8");
  EXPECT_EQ(articles().size(), store().size());
  EXPECT_TRUE(window->TxtPlu->hasFocus());
  EXPECT_EQ(window->TxtPlu->selectedText(), "8a8");
}

}  // namespace
