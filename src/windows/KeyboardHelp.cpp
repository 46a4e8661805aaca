/*
 * Turns a context name into rows of key help and shows them in the one shared help window. KeyHelp
 * recognises the key and calls ShowKeyHelp, which looks the rows up with KeyHelpRows, writes them
 * one at a time through AddHelpLine, then sizes, places and shows the window. g_helpRow links
 * these calls: it is set back to 0 before the first row, and each row written moves it on. The
 * table holds only text and binds no key, so a command changed in a window has to be changed here
 * too.
 */
#include "windows/KeyboardHelp.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <vector>

#include "core/Sounds.h"
#include "core/Twips.h"
#include "windows/frmhelp.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"

namespace MODULE1 {
namespace {

// One line of help as plain literals. An empty modifier means that the key is pressed alone.
struct Row {
  const char* modifier;
  const char* key;
  const char* description;
};

// The rows of one window, in the order they are shown; their number also decides the height of the
// help window.
struct Context {
  const char* name;
  std::vector<Row> rows;
};

constexpr const char* C = "Ctrl";
// Being empty, it makes AddHelpLine hide the modifier cap and the plus sign.
constexpr const char* N = "";

// Names are compared whole and with case, so a caller has to pass FrmRegCli just as it stands
// here, while the other names are in lower case. A key may have two rows where its effect depends
// on the text typed, as Enter has in frmdeud2. The vectors are filled during static
// initialisation, so static initialisers in other files must not rely on the table.
const Context kHelpTable[] = {
    {"frmmain",
     {{C, "L", "Ver Lista de Precios."},
      {C, "C", "Ver Calculadora."},
      {C, "D", "Ver Libro de Deudores/Datos de Cliente."},
      {C, "J", "Libro de Notas."},
      {C, "F", "Ver Hoja de Faltantes de Mercadería."},
      {C, "O", "Ver el Organizador Telefónico."},
      {C, "W", "Actividades Pendientes."},
      {C, "G", "Gastos Fijos."},
      {C, "Q", "Cupones."},
      {C, "H", "Control de Horario del Personal."},
      {C, "S", "Salir del Programa y de Windows."}}},
    {"frmbusq",
     {{C, "B", "Buscar PLU, basado en parte de su descripción."},
      {C, "C", "Ver Calculadora."},
      {C, "D", "Ver Libro de Deudores/Datos de Cliente."},
      {C, "F", "Anotar PLU seleccionado en la Lista de Faltantes."},
      {C, "Y", "Marcar ó Desmarcar el PLU seleccionado."},
      {C, "J", "Libro de Notas."},
      {C, "N", "Crear Nuevo PLU."},
      {C, "O", "Ver el Organizador Telefónico."},
      {C, "P", "Modificar Precio del PLU seleccionado."},
      {C, "T", "Edición Total de datos de PLU."},
      {C, "Del", "Eliminar el PLU seleccionado."},
      {C, "L", "Ver Índice de Rubros."},
      {N, "?", "Ver Índice de Rubros."},
      {N, "Enter", "Facturar PLU seleccionado."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmbusq0",
     {{C, "B", "Buscar PLU, basado en parte de su descripción."},
      {C, "C", "Ver Calculadora."},
      {C, "D", "Ver Libro de Deudores/Datos de Cliente."},
      {C, "F", "Ver Hoja de Faltantes de Mercadería."},
      {C, "M", "Ver Menú de Funciones sobre todos los PLU."},
      {C, "O", "Ver el Organizador Telefónico."},
      {C, "J", "Libro de Notas."},
      {C, "G", "Gastos Fijos."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmbusq1",
     {{C, "B", "Buscar PLU, basado en parte de su descripción."},
      {C, "C", "Ver Calculadora."},
      {C, "D", "Ver Libro de Deudores/Datos de Cliente."},
      {C, "F", "Anotar PLU seleccionado en la Lista de Faltantes."},
      {C, "Y", "Marcar ó Desmarcar el PLU seleccionado."},
      {C, "M", "Ver Menú de Funciones por Rubro"},
      {C, "L", "Ver Índice de Rubros."},
      {C, "I", "Imprimir."},
      {C, "J", "Libro de Notas."},
      {C, "G", "Gastos Fijos."},
      {N, "?", "Ver Índice de Rubros."},
      {C, "O", "Ver el Organizador Telefónico."},
      {N, "Enter", "Facturar PLU seleccionado."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmdeud",
     {{N, "Cursr", "Seleccionar Cliente o Descrip. Libre."},
      {N, "Enter", "Aceptar la Selección."},
      {C, "N", "Crear Nuevo Cliente."},
      {C, "E", "Editar datos del Cliente."},
      {C, "Del", "Eliminar Cliente seleccionado."},
      {C, "L", "Establecer un límite de crédito a todos los clientes."},
      {N, "Esc", "Cancelar y Regresar a Facturación."}}},
    {"frmdeud2",
     {{N, "Enter", "Sin texto: Ver cuentas de Clientes Varios."},
      {N, "Enter", "Con texto: Anota el nombre de cliente ingresado."},
      {N, "Esc", "Cancelar y Regresar a Facturación."}}},
    {"frmdeud3",
     {{N, "Enter", "Sin texto: Ver cuenta del cliente seleccionado."},
      {N, "Enter", "Con texto: Anota el importe a su cuenta."},
      {N, "Esc", "Cancelar y Regresar a Facturación."}}},
    {"frmdeud4",
     {{N, "Enter", "Guarda todos los datos ingresados."},
      {N, "Esc", "Cancelar y Regresar a Facturación."}}},
    {"frmdeud5",
     {{C, "I", "Imprimir la cuenta actual."},
      {C, "Del", "Eliminar la Cuenta seleccionada o Todas las cuentas."},
      {C, "Q", "Combinar todos los ítems en un solo Comprobante."},
      {C, "R", "Resumir los ítems seleccionados en una sola línea."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmdeud6",
     {{C, "I", "Imprimir."},
      {N, "F5", "Ordenar por Nombre de Cliente."},
      {N, "F6", "Ordenar por Número de Cliente."},
      {N, "F7", "Ordenar por Importe."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmfalt",
     {{N, "Enter", "Sin texto: Ver la hoja de Pedidos."},
      {N, "Enter", "Con texto: Anota el artículo ingresado en la lista."},
      {N, "Esc", "Cancelar y Regresar a Facturación."}}},
    {"frmfalt2",
     {{C, "I", "Imprimir la Lista de Pedidos."},
      {C, "E", "Editar el artículo seleccionado."},
      {C, "Del", "Eliminar el artículo seleccionado."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmfalt3",
     {{C, "N", "Crear Nueva Lista."},
      {N, "Enter", "Agregar a la lista ó ver el contenido."},
      {C, "Del", "Eliminar la Lista seleccionada."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmcalc",
     {{C, "D", "Ver Libro de Deudores/Datos de Cliente."},
      {C, "F", "Ver Hoja de Faltantes de Mercadería."},
      {C, "O", "Ver el Organizador Telefónico."},
      {C, "L", "Ver Lista de Precios."},
      {C, "Q", "Cupones."},
      {C, "G", "Gastos Fijos."},
      {N, "?", "Ver Lista de Precios."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmtodo",
     {{N, "Tab", "Cambiar de Día."},
      {C, "N", "Nueva Actividad."},
      {C, "Del", "Eliminar Actividad."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"orgtel",
     {{C, "N", "Crear Nuevo Item."},
      {C, "E", "Editar datos existentes."},
      {C, "Del", "Eliminar el item seleccionado."},
      {C, "I", "Imprimir un listado."},
      {C, "K", "Exportar a Agendas Casio."},
      {N, "Enter", "Marcar Teléfono 1"},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmrubros",
     {{C, "N", "Crear Nuevo Item."},
      {C, "Del", "Eliminar el item seleccionado."},
      {C, "E", "Editar datos existentes."}}},
    {"FrmRegCli",
     {{C, "N", "Registrar Nuevo Cliente."},
      {C, "E", "Editar el nombre del Cliente."},
      {C, "Del", "Eliminar el Cliente seleccionado."},
      {N, "Enter", "Abrir ventana de suma de Cupones."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmcuentas",
     {{C, "N", "Crear una nueva Cuenta."},
      {C, "E", "Editar la cuenta seleccionada."},
      {C, "Del", "Eliminar la Cuenta Seleccionada."},
      {N, "Enter", "Abrir la Cuenta seleccionada."},
      {N, "Esc", "Regresar a Facturación."}}},
    {"frmcuentas2",
     {{C, "I", "Imprimir la cuenta actual."},
      {C, "R", "Resumir los ítems seleccionados en una sola línea."},
      {C, "Del", "Eliminar todos los registros de esta Cuenta."},
      {N, "Esc", "Regresar a Facturación. Los cambios siempre son guardados."}}},
    {"frmcuentas3",
     {{C, "I", "Imprimir la cuenta actual."},
      {C, "R", "Resumir los ítems seleccionados en una sola línea."},
      {C, "F", "Configurar Funciones para F1 a F5."},
      {N, "Esc", "Regresar a Facturación. Los cambios siempre son guardados."}}},
};

int16_t g_helpRow = 0;  // the help window's next free row

}  // namespace

QList<HelpLine> KeyHelpRows(const QString& context) {
  for (const Context& entry : kHelpTable) {
    // The first entry with the name is the one used, so a second entry under the same name would
    // not be reached.
    if (QString::fromLatin1(entry.name) != context) continue;
    QList<HelpLine> rows;
    // Descriptions hold accented letters and are decoded as UTF-8; the context names are plain
    // ASCII, for which Latin-1 is enough.
    for (const Row& row : entry.rows)
      rows.append({QString::fromUtf8(row.modifier), QString::fromUtf8(row.key), QString::fromUtf8(row.description)});
    return rows;
  }
  return {};
}

// Fills, sizes and shows the window in that order. A shorter list does not clear the rows left by
// a longer one; the height, set from the number of rows, has to keep them out of sight.
void ShowKeyHelp(const QString& context) {
  Play_Sound(0);
  frmhelp& help = frmhelp::Instance();
  g_helpRow = 0;
  const QList<HelpLine> rows = KeyHelpRows(context);
  for (const HelpLine& row : rows) AddHelpLine(row.modifier, row.key, row.description);
  // The window's frame, plus 30 twips, and 425 twips a row.
  const int frame = twips(help.frameGeometry().height() - help.height()) + 30;
  // The 11 rows of frmmain take 11 * 425 = 4675 twips on top of the frame, the three of frmdeud2
  // only 1275.
  const int height = frame + 425 * static_cast<int>(rows.size());
  const QRect screen = help.screen()->geometry();
  // resize takes a height without title bar and borders, while the computed height includes them,
  // so their pixels are taken off again.
  help.resize(help.width(), px(height) - (help.frameGeometry().height() - help.height()));
  // Both halves use the outer size, so that the window is centred with its title bar and borders,
  // not just its contents.
  help.move((screen.width() - help.frameGeometry().width()) / 2, screen.height() / 2 - px(height) / 2);
  Modal::ShowModal(&help);
}

// Writes into row g_helpRow, so it relies on the reset in ShowKeyHelp; without it the new list
// would carry on below the last one.
void AddHelpLine(const QString& modifier, const QString& key, const QString& description) {
  if (g_helpRow >= frmhelp::kRows) return;  // the window has no room for more
  frmhelp& help = frmhelp::Instance();
  const auto r = static_cast<size_t>(g_helpRow);
  // Visibility is set in both directions, because the window is reused and an earlier list may
  // have hidden this row's modifier.
  help.cmdc[r]->setVisible(!modifier.isEmpty());
  help.cmdc[r]->setText(modifier);
  help.cmdkey[r]->setVisible(!key.isEmpty());
  help.cmdkey[r]->setText(key);
  // The plus sign needs a cap on either side: Ctrl and L show it, Esc alone does not.
  help.lblplus[r]->setVisible(!key.isEmpty() && !modifier.isEmpty());
  help.lblhelp[r]->setText(description);
  help.lblhelp[r]->adjustSize();
  ++g_helpRow;
}

// The whole modifier state is compared, not just the Ctrl bit, so Ctrl+A with a further modifier
// bit set is left to the caller. For the help key, true comes back only after the modal window has
// been hidden.
bool KeyHelp(const QKeyEvent& event, const QString& context) {
  if (KeyCodes::KeyCode(event) != KeyCodes::vbKeyA || KeyCodes::ShiftState(event.modifiers()) != KeyCodes::kCtrlMask)
    return false;
  ShowKeyHelp(context);
  return true;
}

}  // namespace MODULE1
