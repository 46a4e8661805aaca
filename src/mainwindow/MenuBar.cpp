// The menu bar of the sales window: the menus and their items as designed, the states
// the load gives them, the preparation of each menu as it opens, and the status-bar
// pictures that pop menus up.
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <functional>

#include "articles/FrmCompactPlu.h"
#include "articles/FrmPluCrash.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "options/frmKeyb.h"
#include "platform/Clock.h"
#include "platform/MenuItems.h"
#include "platform/Prompt.h"
#include "sale/SaleEntry.h"
#include "sale/frmCaja.h"

using namespace Qt::StringLiterals;

namespace {

// Room for ten stations, which take mnuClon 0 to 9. The separator and "Otra PC..." have the fixed
// indexes 10 and 11 right behind them, so raising this number means moving those two as well.
constexpr int kSlaveNames = 10;
// Shortcut n of the settings lives in MnuExec[9 + n]: the first is item 10 and the ninth is item
// 18.
constexpr int kShortcuts = 9;  // MnuExec 10 to 18

// An item of a control array as designed. "-" is a separator. Marks: H hidden, D
// disabled, C checked, K checkable (its mark turns over when it is chosen).
struct Item {
  // Place in the control array, and the number the click handler receives. The menu shows the
  // items in the order they are added, so this number may skip values, as mnuSistema does from 10
  // to 12.
  int index;
  // UTF-8. One ampersand marks the mnemonic letter, and a doubled one shows a real ampersand, as
  // in "&Deshacer && Rehacer".
  const char* caption;
  const char* marks = "";
  // Key and modifiers combined in one number, as ctrl() gives it; 0 leaves the item without a
  // shortcut.
  int key = 0;  // shortcut
};

// Packs Ctrl and a key into the single int that Item::key holds and QKeySequence accepts. Ctrl+E,
// for example, is 0x04000000 | 0x45 = 0x04000045.
constexpr int ctrl(Qt::Key key) { return (Qt::CTRL | key).toCombined(); }

// Turns one design row into an action at the end of the menu. The object name joins array and
// index, "MnuFunc_14" for example, and code that looks items up by name depends on that form, so
// renaming an array here breaks such a search.
QAction* makeItem(QMenu* menu, const QString& array, const Item& item) {
  const QString caption = QString::fromUtf8(item.caption);
  const QLatin1StringView marks(item.marks);
  QAction* action = MenuItems::Add(menu, caption);
  action->setObjectName(array + u'_' + QString::number(item.index));
  // C implies checkable too. This has to come before setChecked, because Qt ignores a check on an
  // action that is not checkable.
  action->setCheckable(marks.contains(u'K') || marks.contains(u'C'));
  action->setChecked(marks.contains(u'C'));
  action->setEnabled(!marks.contains(u'D'));
  action->setVisible(!marks.contains(u'H'));
  if (item.key) action->setShortcut(QKeySequence(item.key));
  return action;
}

// Adds the rows to the menu in the order listed and stores each action at its own index. Several
// calls may fill one menu, and then the order of the calls is the order on screen. An index beyond
// the array makes at() throw instead of writing outside it. An index the design leaves out gets no
// action, and its slot must stay null for connectItems to skip it.
template <std::size_t N>
void fill(QMenu* menu, std::array<QAction*, N>& items, const char* array, std::initializer_list<Item> design) {
  for (const Item& item : design) items.at(item.index) = makeItem(menu, QLatin1String(array), item);
}

// The same for a list that can grow. Here the row's index only goes into the object name, and the
// position is wherever append puts the action. The two agree only if the list starts empty and the
// rows run from 0 without a gap.
void fill(QMenu* menu, QList<QAction*>& items, const char* array, std::initializer_list<Item> design) {
  for (const Item& item : design) items.append(makeItem(menu, QLatin1String(array), item));
}

// Items with an empty caption, from `first` to `last`, each with the same marks.
template <std::size_t N>
void fillEmpty(QMenu* menu, std::array<QAction*, N>& items, const char* array, int first, int last, const char* marks) {
  // Both ends are included: 3 to 9 makes seven items, and 11 to 11 makes one. Making them all at
  // build time lets connectActions wire them once, and later code only has to set caption and
  // visibility.
  for (int i = first; i <= last; ++i) items.at(i) = makeItem(menu, QLatin1String(array), {i, "", marks});
}

// The submenu an item opens.
QMenu* submenu(FrmMain& main, QAction* item, const char* array) {
  // The window is the parent because QAction::setMenu does not take ownership of the menu. The
  // title is copied from the item now, so a later change of the item's caption does not reach it.
  auto* menu = new QMenu(item->text(), &main);
  menu->setObjectName(QLatin1String(array));
  item->setMenu(menu);
  return menu;
}

// Fills the first two menus of the bar, which createMenus must have made already.
void buildFileAndFunctions(FrmMain& m) {
  fill(m.mnuMain[0], m.MnuFile, "MnuFile",
       {{0, "&Guardar Archivos..."}, {1, "&Cargar Archivos..."}, {2, "-"}, {3, "&Guardar el Comprobante actual"},
        {4, "&Abrir un Comprobante guardado..."}, {5, "&Recuperar último Comprobante impreso"}, {6, "-"},
        {7, "&Ver archivo de Comprobantes..."}, {8, "-"}, {9, "Copia de Seguridad manual"}, {10, "", "H"}, {11, "-"},
        {12, "&Minimizar Vendal"}, {13, "&Salir a Windows"},
        {14, "Cerrar el Sistema                   [Ctrl+Shift+S]"}});
  // The keys written in brackets are part of the caption and register nothing with Qt. Just the
  // rows with a ctrl() value, 14 and 18, get a real shortcut.
  fill(m.mnuMain[1], m.MnuFunc, "MnuFunc",
       {{0, "Facturar Código &PLU                          [+]"},
        {1, "&Subtotal                 [ Barra espaciadora ]"},
        {2, "-"},
        {3, "&Cash Tend                                   [Enter]"},
        {4, "Cash Tend con &descuento   [Ctrl+Enter]", "H"},
        {5, "-"},
        {6, "&Multiplicar                                           [*]"},
        {7, "-"},
        {8, "&Borrar                                              [Del]"},
        {9, "Borrar Item de &factura              [Backsp]"},
        {10, "&Anular Factura                  [Ctrl+Backsp]"},
        {11, "&Deshacer Anular Factura  [Alt+Backspc]", "D"},
        {12, "Deshacer Borrar Item de factura"},
        {13, "-"},
        {14, "&Efectuar Descuento...", "", ctrl(Qt::Key_E)},
        {15, "", "H"},
        {16, "", "H"},
        {17, "-"},
        {18, "&Suspender", "D", ctrl(Qt::Key_X)},
        {19, "-"},
        {20, "C&ombinar", "D"},
        {21, "-"},
        {22, "Copiar al portapapeles"}});
  // The header item must exist before submenu() can hang a menu on it, so the parent array is
  // filled first. The same order holds for the other submenus.
  fill(submenu(m, m.MnuFunc[22], "MnuExport"), m.MnuExport, "MnuExport", {{0, "Como texto"}, {1, "Como tabla"}});
}

// Most shortcuts of the program are set here. Qt runs neither action when two enabled ones in a
// window share a key, so a new ctrl() value must be checked against the other builders too.
void buildView(FrmMain& m) {
  fill(m.mnuMain[2], m.mnuVer, "mnuVer",
       {{0, "Lista de &Precios", "", ctrl(Qt::Key_L)},
        {1, "&Calculadora", "", ctrl(Qt::Key_C)},
        {2, "Libro de &Deudas", "", ctrl(Qt::Key_D)},
        {3, "Libro de &Notas", "", ctrl(Qt::Key_J)},
        {4, "Libro de &Faltantes", "", ctrl(Qt::Key_F)},
        {5, "&Organizador Telefónico", "", ctrl(Qt::Key_O)},
        {6, "&Actividades Pendientes", "", ctrl(Qt::Key_W)},
        {7, "&Gastos Fijos", "", ctrl(Qt::Key_G)},
        {8, "C&upones", "", ctrl(Qt::Key_Q)},
        {9, "A&sistente de Pago", "", ctrl(Qt::Key_U)},
        {10, ""},  // the year calendar, captioned at start-up
        {11, "Control de &Horarios", "", ctrl(Qt::Key_H)},
        {12, "Lista de Cajeros", "", ctrl(Qt::Key_R)},
        {13, "Chat!"},
        {14, "Proveedores", "", ctrl(Qt::Key_Y)},
        {15, "Reloj"},
        {16, "Caja de dinero", "", ctrl(Qt::Key_P)},
        {17, "Lector de Correo", "H"},
        {18, "Marcador Telefónico", "", ctrl(Qt::Key_T)},
        {19, "Control Remoto de FM", "H"},
        {20, "Asistente de Débito Automático"},
        {21, "Todos los Memos"},
        {22, "Nuevo Memo   (Ctrl+Ñ)"},
        {23, "Libro de Clientes", "", ctrl(Qt::Key_Z)},
        {24, "Libro de Cuentas"},  // Ctrl+V prints price labels; the ledger has its own key
        {25, "Pedidos"},
        {26, "Teclado Virtual", "H"}});
  fill(submenu(m, m.mnuVer[25], "MnuPedidos"), m.MnuPedidos, "MnuPedidos",
       {{0, "Ver Pedidos pendientes"},
        {1, "Recuperar Pedidos eliminados hoy..."},
        {2, "Nuevo Pedido                                  Ctrl+I"}});
}

void buildReports(FrmMain& m) {
  fill(m.mnuMain[3], m.MnuReportes, "MnuReportes",
       {{0, "&X1   Informe Parcial Diario"},
        {1, "X2   Informe &Mensual"},
        {2, "-"},
        {3, "&Z1   INFORME FINAL DIARIO"},
        {4, "-"},
        {5, "Informe Global"},
        {6, "-"},
        {7, "&Listado de Tickets Emitidos..."},
        {8, "Listado de Comprobantes A y B..."},
        {9, "Consulta de Memoria Fiscal..."},
        {10, "&Reporte de Actividades Generales..."},
        {11, "&Informe de Ventas por Artículo..."},
        {12, "Visor de Carpeta de Mov. Cta.Cte..."},
        {13, "&Cinta Testigo Virtual..."},
        {14, "Estadística de Incremento de Precios..."}});
  fill(submenu(m, m.MnuReportes[5], "mnuInfoGlobal"), m.mnuInfoGlobal, "mnuInfoGlobal",
       {{0, "X. Parcial Diario"}, {1, "Z. Histórico"}});
}

// The marks are just the state before the first opening for items 2, 3, 8 and 10: mnuMain_Click(4)
// sets them again each time this menu opens. Item 8 is designed disabled, yet it becomes available
// on the first opening without a sale in progress.
void buildSystem(FrmMain& m) {
  fill(m.mnuMain[4], m.mnuSistema, "mnuSistema",
       {{0, "&Opciones..."},
        {1, "&Editor de Propiedades de Dptos. ..."},
        {2, "Editor de &Propiedades de Rubros..."},
        {3, "&Administración de Personal"},
        {4, "&Base de Datos PLU"},
        {5, "-"},
        {6, "Control Remoto", "D"},
        {7, "-"},
        {8, "&Reset de Impresora Fiscal", "D"},
        {9, "-"},
        {10, "Clonar Opciones desde:"},
        {12, "-"},
        {13, "Editor de &Bases de Datos...", "H"},
        {14, "Monitor de Red"},
        {15, "Deshabilitar Impresora temporalmente", "K"},  // marked while the printer is paused
        {16, "Skip FServer"},  // captioned as the menu opens
        {17, "Perfiles de Teclado"},
        {18, "-"},
        {19, "&Silenciar sonidos", "K"},
        {20, "Confirmar corte de Comprobante", "K"}});
  QMenu* articles = submenu(m, m.mnuSistema[4], "mnuPLU");
  fill(articles, m.mnuPLU, "mnuPLU",
       {{0, "&Doctor PLU...", "H"},
        {1, "&Deshacer && Rehacer"},
        {2, "&Restaurar Copia de Seguridad"},
        {3, "&Compactar Plu.dbe"},
        {4, "&Papelera de Reciclaje"},
        {5, "Deshacer quitar marca después de Imprimir novedades"}});
  // Eight blank, visible items. Opening this submenu runs mnuPLU_Click(2), by the connection made
  // in connectActions.
  fillEmpty(submenu(m, m.mnuPLU[2], "mnuRestore"), m.mnuRestore, "mnuRestore", 0, 7, "");  // captioned at run time
  fill(submenu(m, m.mnuSistema[6], "mnuRemote"), m.mnuRemote, "mnuRemote",
       {{0, "&Ejecutar informe Z1"},
        {1, "Actualizar &Listas de Precios"},
        {2, "&Actualizar versión"},
        {3, "-"},
        {4, "&Iniciar Vendal", "H"},
        {5, "&Salir a MS Windows"},
        {6, "&Cerrar Sistema"}});
  // Kept in a variable because two calls fill it: the ten hidden stations first, then the
  // separator and the last item, so that those end up below the stations.
  QMenu* clone = submenu(m, m.mnuSistema[10], "mnuClon");
  fillEmpty(clone, m.mnuClon, "mnuClon", 0, kSlaveNames - 1, "H");  // the stations, shown at start-up
  fill(clone, m.mnuClon, "mnuClon", {{10, "-"}, {11, "Otra PC..."}});
  fill(submenu(m, m.mnuSistema[17], "mnuKeyb"), m.mnuKeyb, "mnuKeyb", {{0, "Organizar..."}, {1, "-"}});
}

// Several calls build one menu, and their order is the layout: the three submenu headers, five
// hidden blanks, a separator, then the nine user shortcuts.
void buildShortcuts(FrmMain& m) {
  QMenu* menu = m.mnuMain[5];
  fill(menu, m.MnuExec, "MnuExec",
       {{0, "Utilidades"}, {1, "Explorar la carpeta Vendal"}, {2, "Explorar la carpeta Vendal en"}});
  fillEmpty(menu, m.MnuExec, "MnuExec", 3, 7, "H");
  fill(menu, m.MnuExec, "MnuExec", {{8, "-"}});
  // From 10 to 18. No item is made for index 9, so its slot stays without an action and
  // connectItems passes over it.
  fillEmpty(menu, m.MnuExec, "MnuExec", 10, 9 + kShortcuts, "H");  // the user's shortcuts, shown at start-up
  fill(submenu(m, m.MnuExec[0], "mnuTools"), m.mnuTools, "mnuTools",
       {{0, "&Editor de Formatos de Impresión"},
        {1, "&Auto Actualizar Vendal.exe"},
        {2, "Asistente de &Configuración de Red"},
        {3, "Compactar &Bases de Datos"},
        {4, "Configuración &Rápida de Red"},
        {5, "-"},
        {6, "Utilidades de PC"},
        {7, "-"},
        {8, "A&sistente de Actualización por Internet"}});
  fill(submenu(m, m.MnuExec[1], "mnuExploreVendal"), m.mnuExploreVendal, "mnuExploreVendal",
       {{0, "Carpeta principal"}, {1, "Copias de Seguridad"}});
  // Filled in five steps to alternate captioned items with blank ones. The indexes run from 0 to
  // 11 without a gap.
  QMenu* backups = submenu(m, m.mnuExploreVendal[1], "mnuExploreBackupDir");
  fill(backups, m.mnuExploreBackupDir, "mnuExploreBackupDir",
       {{0, "Copia de Seguridad Manual"}, {1, "Movimientos en Cta.Cte"}, {2, "-"}});
  fillEmpty(backups, m.mnuExploreBackupDir, "mnuExploreBackupDir", 3, 9, "");  // the weekday backups
  fill(backups, m.mnuExploreBackupDir, "mnuExploreBackupDir", {{10, "-"}});
  fillEmpty(backups, m.mnuExploreBackupDir, "mnuExploreBackupDir", 11, 11, "");  // the removable drive
  // Already made before the menus are built, since it is used here without being created. It goes
  // into the submenu as a disabled entry, so the submenu is not empty.
  QAction* none = m.mnuExploreIn[0];
  none->setEnabled(false);
  submenu(m, m.MnuExec[2], "mnuExploreIn")->addAction(none);
}

// Index 6 of MnuHelp is left out, which shifts nothing: the separator keeps 7 and "Acerca de"
// keeps 8, the numbers MnuHelp_Click receives.
void buildWindowAndHelp(FrmMain& m) {
  fill(m.mnuMain[6], m.MnuWindow, "MnuWindow",
       {{0, "&Ver ventana reducida", "H"},
        {1, "C&entrar ventanas"},
        {2, "&Ventana auxiliar flotante"},
        {3, "-"},
        {4, "Seleccionar Fondo de Ventanas..."},
        {5, "Colores de Factura y Lista de Precios..."},
        {6, "-"},
        {7, "&Modo PriceLookUp estilo Clásico"},
        {8, "&Modo PriceLookUp estilo Nuevo"},
        {9, "-"},
        {10, "Mostrar Banner"},
        {11, "Seleccionar tema"},
        {12, "Mostrar Tema en ventana principal", "K"},
        {13, "Mostrar Logo en ventana principal", "K"},
        {14, "Mostrar Gradientes en ventana principal", "C"}});
  fill(submenu(m, m.MnuWindow[11], "mnuTheme"), m.mnuTheme, "mnuTheme", {{0, "Paisajes"}});
  fill(m.mnuMain[7], m.MnuHelp, "MnuHelp",
       {{0, "&Contenido", "H"},
        {1, "&Ayuda de Teclado", "", ctrl(Qt::Key_A)},
        {2, "&Manual del usuario"},
        {3, "Historial de Novedades", "H"},
        {4, "-", "H"},
        {5, "Ac&tualizar SoftWare...", "H"},
        {7, "-"},
        {8, "Ac&erca de..."}});
}

// Fills menus 8, 9 and 10, which are not on the bar and open at the mouse pointer. The order of
// the printer items matters: item i stands for printer kind i - 1, and mnuMain_Click(8) places the
// mark by that rule.
void buildPopups(FrmMain& m) {
  fill(m.mnuMain[8], m.MnuPrinter, "MnuPrinter",
       {{0, "&0. Sin Impresora", "K"},
        {1, "&1. Impresora estándar", "K"},
        {2, "&2. Hasar 614F", "K"},
        {3, "&3. Hasar PRF4", "K"},
        {4, "&4. Ticketeadora Virtual No Fiscal", "K"},
        {5, "&5. Línea Hasar (Conexión Directa)", "HK"}});
  fill(m.mnuMain[9], m.mnuFact, "mnuFact",
       {{0, "&Suspender", "D"},
        {1, "-"},
        {2, "C&ombinar", "D"},
        {3, "-"},
        {4, "&Guardar"},
        {5, "&Abrir"},
        {6, "-"},
        {7, "Enviar a"},
        {8, "-"},
        {9, "&Ver archivo de Comprobantes..."},
        {10, "Ver &Cinta Testigo"},
        {11, "Ver &Envíos a Domicilio"},
        {12, "-"},
        {13, "&Recuperar último combrobante impreso"},
        {14, "-"},
        {15, "A&nular comprobante"},
        {16, "&Deshacer Anular"}});
  // Like mnuExploreIn[0], an existing action that serves as the disabled first entry of its
  // submenu.
  QAction* none = m.mnuSend[0];
  none->setEnabled(false);
  submenu(m, m.mnuFact[7], "mnuSend")->addAction(none);
  m.mnuRetrayConnect = m.mnuMain[10]->addAction(u"Intentar reconexión"_s);
  m.mnuRetrayConnect->setObjectName(u"mnuRetrayConnect"_s);
}

// Each item of the array runs `click` with its index; separators and items that open a
// submenu run nothing. A failure the action does not trap itself is told the way every
// procedure tells its failures, and the till goes on.
template <std::size_t N>
void connectItems(FrmMain& main, const std::array<QAction*, N>& items, const char* handler,
                  const std::function<void(int)>& click) {
  // The tail of the error text that names the procedure, for instance " en frmmain.MnuFile_Click".
  // It is built once for the array and copied into each connection.
  const QString place = u" en frmmain."_s + QLatin1String(handler);
  for (int i = 0; i < static_cast<int>(N); ++i) {
    QAction* item = items[i];
    // Submenu headers are recognised by the menu they already carry, so every submenu has to be
    // attached before this runs. A header missed here would get a click connection like an
    // ordinary item.
    if (!item || item->isSeparator() || item->menu()) continue;
    // The lambda holds its own copies of click, index and place, because the parameters are gone
    // when the user chooses the item. The window is the context object, so Qt drops the connection
    // when the window is destroyed.
    QObject::connect(item, &QAction::triggered, &main, [item, click, i, place] {
      // The action itself sets the item's mark, as the items' own code always has: the
      // mark the platform turned over on the click is put back first.
      if (item->isCheckable()) item->setChecked(!item->isChecked());
      // Just VbError is turned into a message. Another kind of exception would go on into Qt's
      // signal code.
      try {
        click(i);
      } catch (const VbError& e) {
        Prompt::MsgBox(e.message(place));
      }
    });
  }
}

// Runs once, after all the builders: it needs each action in its slot and each submenu attached. A
// second run would double the connections, and each choice would then act twice.
void connectActions(FrmMain& m) {
  // The handler name is text for the error message and nothing checks it against the method
  // called, so the two must be changed together.
  connectItems(m, m.MnuFile, "MnuFile_Click", [&m](int i) { m.MnuFile_Click(i); });
  connectItems(m, m.MnuReportes, "MnuReportes_Click", [&m](int i) { m.MnuReportes_Click(i); });
  connectItems(m, m.mnuInfoGlobal, "mnuInfoGlobal_Click", [&m](int i) { m.mnuInfoGlobal_Click(i); });
  connectItems(m, m.mnuRemote, "mnuRemote_Click", [&m](int i) { m.mnuRemote_Click(i); });
  connectItems(m, m.mnuClon, "mnuClon_Click", [&m](int i) { m.mnuClon_Click(i); });
  connectItems(m, m.mnuTools, "mnuTools_Click", [&m](int i) { m.mnuTools_Click(i); });
  connectItems(m, m.mnuPLU, "mnuPLU_Click", [&m](int i) { m.mnuPLU_Click(i); });
  // Item 13 gets a second connection further down. Qt calls the slots in the order they were
  // connected, so mnuSistema_Click(13) runs before the repair window is shown.
  connectItems(m, m.mnuSistema, "mnuSistema_Click", [&m](int i) { m.mnuSistema_Click(i); });
  connectItems(m, m.mnuRestore, "mnuRestore_Click", [&m](int i) { m.mnuRestore_Click(i); });
  connectItems(m, m.MnuPrinter, "MnuPrinter_Click", [&m](int i) { m.MnuPrinter_Click(i); });
  connectItems(m, m.MnuExec, "MnuExec_Click", [&m](int i) { m.MnuExec_Click(i); });
  connectItems(m, m.mnuExploreVendal, "mnuExploreVendal_Click", [&m](int i) { m.mnuExploreVendal_Click(i); });
  connectItems(m, m.mnuExploreBackupDir, "mnuExploreBackupDir_Click",
               [&m](int i) { m.mnuExploreBackupDir_Click(i); });
  connectItems(m, m.MnuHelp, "MnuHelp_Click", [&m](int i) { m.MnuHelp_Click(i); });
  connectItems(m, m.MnuFunc, "MnuFunc_Click", [&m](int i) { m.MnuFunc_Click(i); });
  connectItems(m, m.MnuExport, "mnuExport_Click", [&m](int i) { m.mnuExport_Click(i); });
  connectItems(m, m.mnuFact, "mnuFact_Click", [&m](int i) { m.mnuFact_Click(i); });
  connectItems(m, m.MnuPedidos, "MnuPedidos_Click", [&m](int i) { m.MnuPedidos_Click(i); });
  connectItems(m, m.MnuWindow, "MnuWindow_Click", [&m](int i) { m.MnuWindow_Click(i); });
  QObject::connect(m.mnuTheme[0], &QAction::triggered, &m, [&m] { m.mnuTheme_Click(0); });
  QObject::connect(m.mnuKeyb[0], &QAction::triggered, &m, [&m] { m.mnuKeyb_Click(0); });
  // "Editor de &Bases de Datos...": the repair window, whatever article PluRec holds.
  QObject::connect(m.mnuSistema[13], &QAction::triggered, &m, [&m] { FrmPluCrash::Show(&m); });
  // The index is captured by value, since the loop variable no longer exists when the item is
  // chosen.
  for (int i : {0, 1, 2, 4, 8, 9, 12, 16, 21, 22, 23, 24})
    QObject::connect(m.mnuVer[i], &QAction::triggered, &m, [&m, i] { m.mnuVer_Click(static_cast<int16_t>(i)); });
  // A submenu header is an item of its own array as well: opening its submenu runs it.
  for (int i : {0, 1, 2})
    QObject::connect(m.MnuExec[i]->menu(), &QMenu::aboutToShow, &m, [&m, i] { m.MnuExec_Click(i); });
  // aboutToShow comes before the menu is drawn, so what the handler changes in the restore items
  // is visible in that same opening.
  QObject::connect(m.mnuPLU[2]->menu(), &QMenu::aboutToShow, &m, [&m] { m.mnuPLU_Click(2); });
  QObject::connect(m.mnuRetrayConnect, &QAction::triggered, &m, &FrmMain::mnuRetrayConnect_Click);
  for (int i = 0; i < static_cast<int>(m.mnuMain.size()); ++i)
    if (QMenu* menu = m.mnuMain[i]) QObject::connect(menu, &QMenu::aboutToShow, &m, [&m, i] { m.mnuMain_Click(i); });
}


}  // namespace

// The bar and the popup menus are the window's first children: a sold line looks its menu
// items up by name, and a search by name walks the window's children in order, so it
// finds them without going through every control of the client area.
void FrmMain::createMenus() {
  // The position in this list is the menu's number everywhere else: the builders fill mnuMain by
  // it and mnuMain_Click switches on it. A menu inserted in the middle would shift them all.
  const std::array<const char*, 8> bar = {"&Archivo", "&Funciones",      "&Ver",      "&Informes",
                                          "&Sistema", "&Acceso Directo", "Venta&na", "&Ayuda"};
  for (int i = 0; i < static_cast<int>(bar.size()); ++i) {
    mnuMain[i] = menuBar()->addMenu(QString::fromUtf8(bar[i]));
    mnuMain[i]->setObjectName(u"mnuMain_"_s + QString::number(i));
  }
  // No menu is made for 11, which is why connectActions tests each entry of mnuMain for null
  // before connecting it.
  for (int i : {8, 9, 10, 12}) {  // popup menus, not on the bar
    mnuMain[i] = new QMenu(this);
    mnuMain[i]->setObjectName(u"mnuMain_"_s + QString::number(i));
  }
}

// Needs createMenus to have run, and the pictures and LblTotal to exist. The builders come first
// and connectActions after them, because connecting skips empty slots without a word: an item
// built later would show in its menu and do nothing.
void FrmMain::buildMenus() {
  buildFileAndFunctions(*this);
  buildView(*this);
  buildReports(*this);
  buildSystem(*this);
  buildShortcuts(*this);
  buildWindowAndHelp(*this);
  buildPopups(*this);
  buildMemoMenu();
  connectActions(*this);
  pictureMenus();
  PictureClick::OnPress(Image1, [this](int button) { Image1_MouseDown(button); });
  PictureClick::OnPress(Image3, [this](int button) { Image3_MouseDown(button); });
  for (int i = 0; i < static_cast<int>(ImgNet.size()); ++i)
    PictureClick::OnPress(ImgNet[i], [this, i](int) { ImgNet_MouseDown(i); });
  PictureClick::OnClick(Image4, [this] { Image4_Click(); });
  PictureClick::OnClick(LblTotal, [this] { frmCaja::ShowModal(this); });  // the cash drawer
}

// Applies settings and station mode to the finished items, so it belongs after buildMenus. It
// shows station items but does not hide any, and relies on their having been built hidden.
void FrmMain::SetMenuStatesAtStart() {
  // The year is read once here, so the caption keeps it until this method runs again.
  mnuVer[10]->setText(u"Almanaque "_s + QString::number(Clock::Today().year()));
  // Marked just for the exact text "Si"; any other value, and the default "No", leaves the item
  // unmarked.
  mnuSistema[19]->setChecked(MODULE1::GetSett(u"DisableSounds"_s, u"No"_s) == "Si"_L1);
  mnuSistema[20]->setChecked(MODULE1::GetSett(u"ConfirmarCierreDeComp"_s, u"No"_s) == "Si"_L1);
  // This item is the header of mnuRemote, so disabling it keeps the whole submenu from opening.
  mnuSistema[6]->setEnabled(M1.StationMode == 1);
  // Shortcut 3, for example, reads AccDirPath3 and AccDirCaption3 and uses MnuExec[12].
  for (int n = 1; n <= kShortcuts; ++n) {
    QAction* item = MnuExec[9 + n];
    // The path alone decides whether a shortcut shows. A caption without a path is not read at
    // all.
    const bool set = !MODULE1::GetSett(u"AccDirPath"_s + QString::number(n), QString()).isEmpty();
    if (set) item->setText(MODULE1::GetSett(u"AccDirCaption"_s + QString::number(n), QString()));
    item->setVisible(set);
  }
  // The stations named in the settings fill the items above the separator, in order.
  int next = 0;
  // Empty names are skipped without leaving a hole: if just SlaveName2 and SlaveName5 are set,
  // they land in mnuClon[0] and mnuClon[1]. The item's index is therefore not the number of the
  // setting. At most ten names are read, so next stays within the ten station items.
  for (int n = 1; n <= kSlaveNames; ++n) {
    const QString name = MODULE1::GetSett(u"SlaveName"_s + QString::number(n), QString());
    if (name.isEmpty()) continue;
    // Doubled so that Qt shows the ampersand instead of taking it as a mnemonic: "A&B" becomes
    // "A&&B".
    mnuClon[next]->setText(QString(name).replace(u'&', u"&&"_s));
    mnuClon[next++]->setVisible(true);
  }
  RefreshNetMenus();
}

// Runs from aboutToShow with the number of the menu about to open, on the bar or as a popup, and
// brings its items in line with the current sale, printer and station.
void FrmMain::mnuMain_Click(int Index) {
  const bool saleOpen = SaleInProgress();
  switch (Index) {
    // These items are available just while no sale is in progress; the others keep the state they
    // had.
    case 0:
      for (int i : {0, 1, 4, 5, 7, 13, 14}) MnuFile[i]->setEnabled(!saleOpen);
      break;
    case 1:
      // This case only switches off cancelling and suspending while a table is open; it has no
      // branch that switches them on again.
      if (SaleEntry::TableOpen(*this)) {
        MnuFunc[10]->setEnabled(false);
        MnuFunc[18]->setEnabled(false);
      }
      break;
    case 3:
      for (int i : {0, 1, 3}) MnuReportes[i]->setEnabled(!saleOpen);
      MnuReportes[11]->setEnabled(M1.SalesByArticle);
      break;
    case 4:
      for (int i : {2, 3, 8, 10}) mnuSistema[i]->setEnabled(!saleOpen);
      mnuPLU[3]->setEnabled(FrmCompactPlu::Offered());
      // The two captions share their ending. Kind 0 or higher gives "No conectar a Serv. de Impr.
      // Fiscal", and a negative kind gives "Conectar a Serv. de Impr. Fiscal".
      mnuSistema[16]->setText((FS.PrinterKind[1] >= 0 ? u"No c"_s : u"C"_s) + u"onectar a Serv. de Impr. Fiscal"_s);
      frmKeyb::RefreshMenuKeyb();
      break;
    case 5:  // the update is offered where the station's items reach it first
      mnuTools[1]->setEnabled(M1.StationMode != 2);
      break;
    case 8: {
      // All marks are cleared first, so that at most one remains. Choosing an item does not move
      // the mark by itself, because connectItems puts it back, so what shows here comes from
      // FS.PrinterKind.
      for (QAction* item : MnuPrinter) item->setChecked(false);
      // Kind -1 marks item 0, "Sin Impresora", and kind 2 marks item 3. A kind outside the range
      // leaves every item unmarked, and the bounds test keeps it from indexing past the array.
      const int checked = FS.PrinterKind[0] + 1;
      if (checked >= 0 && checked < static_cast<int>(MnuPrinter.size())) MnuPrinter[checked]->setChecked(true);
      break;
    }
    case 9:
      mnuFact[5]->setEnabled(!saleOpen);
      // Disabled while Linea is 0 or 1, and enabled from 2 on.
      mnuFact[7]->setEnabled(Linea > 1);
      break;
    default: break;
  }
  // Outside the switch, so it is applied whichever menu opens. Item 2 is the header of mnuRestore,
  // and disabling it closes that submenu to stations in mode 2.
  if (M1.StationMode == 2) {
    mnuPLU[0]->setEnabled(false);
    mnuPLU[2]->setEnabled(false);
  }
}

// Just button 2 opens the printer menu. The marks are refreshed on the way, since popup() emits
// aboutToShow and so reaches mnuMain_Click(8).
void FrmMain::Image1_MouseDown(int Button) {
  if (Button == 2) mnuMain[8]->popup(QCursor::pos());
}

void FrmMain::Image3_MouseDown(int) {
  // The submenu is opened directly here, without its parent menu, so the refresh in
  // mnuMain_Click(4) does not happen and has to be done first.
  frmKeyb::RefreshMenuKeyb();
  mnuSistema[17]->menu()->popup(QCursor::pos());
}

// Each network picture reports its index and any button counts, but just picture 0 has a menu: the
// one with the reconnection item.
void FrmMain::ImgNet_MouseDown(int Index) {
  if (Index == 0) mnuMain[10]->popup(QCursor::pos());
}
