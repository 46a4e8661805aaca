// How menu items show: the key a designed caption names moves to the key column in Qt's
// Spanish words, a caption that names no key stays as it is, "-" is a line alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "platform/MenuItems.h"

namespace {

// The designed caption is UTF-8 text as a menu carries it, with its key at the end, if it names
// one. In the shown one a tab parts the text from the key, since Qt draws what follows a tab in an
// action's text in the shortcut column.
struct CaptionCase {
  const char* designed;
  const char* shown;
};

// GoogleTest finds this by the argument's type and prints a failing case as its caption, not as
// the bytes of two pointers.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.designed; }

class MenuCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(MenuCaption, ShowsTheNamedKeyInTheKeyColumn) {
  EXPECT_EQ(MenuItems::Caption(QString::fromUtf8(GetParam().designed)).toStdString(), GetParam().shown);
}

// The spaces and brackets around a key go with it: "Buscar (Ctrl + B)" gives "Buscar", a tab and
// "Control+B". Brackets alone make no key, as "Informe (Diario)" shows, nor does a lone letter
// after wide spacing, as in "Opción   A". A key needs no brackets when spaces set it apart, as
// "Ctrl+Del" does. The "&" of an access key stays where it was designed.
INSTANTIATE_TEST_SUITE_P(
    Captions, MenuCaption,
    ::testing::Values(CaptionCase{"Cerrar el Sistema                   [Ctrl+Shift+S]", "Cerrar el Sistema\tControl+Mayúsculas+S"},
                      CaptionCase{"Borrar Item de &factura              [Backsp]", "Borrar Item de &factura\tBorrar"},
                      CaptionCase{"&Deshacer Anular Factura  [Alt+Backspc]", "&Deshacer Anular Factura\tAlt+Borrar"},
                      CaptionCase{"&Subtotal                 [ Barra espaciadora ]", "&Subtotal\tEspacio"},
                      CaptionCase{"Facturar Código &PLU                          [+]", "Facturar Código &PLU\t+"},
                      CaptionCase{"&Borrar                                              [Del]", "&Borrar\tSuprimir"},
                      CaptionCase{"Nuevo Memo   (Ctrl+Ñ)", "Nuevo Memo\tControl+Ñ"},
                      CaptionCase{"Salir a MS Windows            (Alt+F4)", "Salir a MS Windows\tAlt+F4"},
                      CaptionCase{"Buscar (Ctrl + B)", "Buscar\tControl+B"},
                      CaptionCase{"E&liminar el ítem seleccionado     Ctrl+Del", "E&liminar el ítem seleccionado\tControl+Suprimir"},
                      // no key named
                      CaptionCase{"&X1   Informe Parcial Diario", "&X1   Informe Parcial Diario"},
                      CaptionCase{"Marcar teléfono &1", "Marcar teléfono &1"},
                      CaptionCase{"Informe (Diario)", "Informe (Diario)"},
                      CaptionCase{"Opción   A", "Opción   A"},
                      CaptionCase{"[Ninguno]", "[Ninguno]"},
                      CaptionCase{"", ""}));

TEST(MenuItemsAdd, ADashIsALineAloneAndACaptionAnItemWithItsKeyColumn) {
  QMenu menu;
  QAction* line = MenuItems::Add(&menu, QStringLiteral("-"));
  QAction* item = MenuItems::Add(&menu, QStringLiteral("Nuevo Pedido                                  Ctrl+I"));
  EXPECT_TRUE(line->isSeparator());
  EXPECT_TRUE(line->text().isEmpty()) << "a text would be drawn beside the line";
  EXPECT_FALSE(item->isSeparator());
  EXPECT_EQ(item->text(), QStringLiteral("Nuevo Pedido\tControl+I"));
  // Both actions are in the menu in the order they were added, so a caller need not insert what
  // Add returns.
  EXPECT_EQ(menu.actions(), (QList<QAction*>{line, item}));
}

}  // namespace
