// The menu bar of the sales window: its tree as designed, the states the load gives it,
// the preparation of each menu as it opens, the restricted reports and the status-bar
// popups.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include "core/DayTotalsFile.h"
#include "core/DiarioRecord.h"
#include "windows/FrmCode.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/Modal.h"
#include "reports/FrmX1.h"
#include "support/TestEnvironment.h"

namespace {

// One item as the user finds it: its name (indented by its depth in submenus), caption,
// marks (H hidden, D disabled, C checked, K checkable) and the key its key column shows.
struct Row {
  QString name;
  QString caption;
  // Letters are appended in the order H, D, then C or K, so a hidden checkable item reads HK. The
  // empty default lets a plain item be written with its name and caption alone.
  QString marks = {};
  QString key = {};
  // The defaulted comparison covers name, caption, marks and key, so a field added here joins the
  // check of the menu trees without more code.
  bool operator==(const Row&) const = default;
};

// googletest finds this through the type's namespace and prints a row with it when two lists
// differ; without it a failure would show the struct's raw bytes.
void PrintTo(const Row& row, std::ostream* os) {
  *os << '{' << row.name.toStdString() << " | " << row.caption.toStdString() << " | " << row.marks.toStdString()
      << " | " << row.key.toStdString() << '}';
}

// The key beside the caption: the item's shortcut, or the key its caption names there.
QKeySequence shownKey(const QAction& item) {
  // The item's own shortcut wins. Otherwise the caption's text after the tab is read back using
  // the local key names, so a tab followed by Espacio yields the Space key. A caption without a
  // tab gives an empty sequence.
  if (!item.shortcut().isEmpty()) return item.shortcut();
  return QKeySequence::fromString(item.text().section(u'\t', 1), QKeySequence::NativeText);
}

// Walks depth first: an item's own row goes in before those of its submenu, and the indent grows
// by two spaces per level. Under mnuPLU_2, itself two spaces in, mnuRestore_0 therefore gets four.
void walk(const QMenu* menu, const QString& indent, QList<Row>& rows) {
  for (const QAction* item : menu->actions()) {
    QString marks;
    if (!item->isVisible()) marks += u'H';
    if (item->isVisible() && !item->isEnabled()) marks += u'D';  // a hidden item reads as disabled
    // Checked takes the place of checkable, so K means an item that can be checked and at the
    // moment is not.
    if (item->isChecked()) marks += u'C';
    else if (item->isCheckable()) marks += u'K';
    // A separator is written as a dash whatever its text. For other items the caption stops at the
    // tab and the key goes to its own column in portable form, so the tables say Ctrl+Shift+S
    // although the menu shows Spanish key names.
    rows.append({indent + item->objectName(), item->isSeparator() ? QStringLiteral("-") : item->text().section(u'\t', 0, 0),
                 marks, shownKey(*item).toString(QKeySequence::PortableText)});
    if (item->menu()) walk(item->menu(), indent + QStringLiteral("  "), rows);
  }
}

QList<Row> rowsOf(const QMenu* menu) {
  QList<Row> rows;
  walk(menu, {}, rows);
  return rows;
}

// Gives each test a new sales window. The window is a member, so it is constructed with the
// fixture, before SetUp runs; a test that saves settings or changes the station mode has to call
// SetMenuStatesAtStart or open a menu for the items to follow.
class MenuBar : public VendalTest {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    // The fiscal state is global, so a printer kind set by one test could otherwise reach the
    // next.
    ResetFiscalState();
    main.BufferMult = "1";  // as the load leaves it: no multiplier keyed
  }

  // The menu opens: the platform announces it first.
  void open(int menu) { Q_EMIT main.mnuMain[menu]->aboutToShow(); }

  FrmMain main;
};

// Pairs an index in mnuMain with the rows expected there, flattened the way rowsOf() delivers
// them. Hidden items are listed too, so one that turns visible or disappears fails its case.
struct MenuCase {
  int menu;
  QList<Row> rows;
};

// Names a case by its menu number alone, which keeps the long row list out of the test's parameter
// text.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << "mnuMain " << c.menu; }

class MenuTree : public MenuBar, public ::testing::WithParamInterface<MenuCase> {};

// Looks at the window as constructed, before SetMenuStatesAtStart or an opening menu has touched
// it. That is why slots filled in later, such as mnuVer_10 and mnuClon_0, stand in the tables with
// an empty caption.
TEST_P(MenuTree, HoldsItsItemsAsDesigned) {
  const MenuCase& c = GetParam();
  // Ends the test on a null entry, because walking the menu would follow the pointer.
  ASSERT_TRUE(main.mnuMain[c.menu]);
  EXPECT_EQ(rowsOf(main.mnuMain[c.menu]), c.rows);
}

// The bar's menus and the popups, each item in the order it shows, submenus under their items.
INSTANTIATE_TEST_SUITE_P(
    Menus, MenuTree,
    ::testing::Values(
    MenuCase{0,
             {{"MnuFile_0", "&Guardar Archivos..."},
              {"MnuFile_1", "&Cargar Archivos..."},
              {"MnuFile_2", "-"},
              {"MnuFile_3", "&Guardar el Comprobante actual"},
              {"MnuFile_4", "&Abrir un Comprobante guardado..."},
              {"MnuFile_5", "&Recuperar último Comprobante impreso"},
              {"MnuFile_6", "-"},
              {"MnuFile_7", "&Ver archivo de Comprobantes..."},
              {"MnuFile_8", "-"},
              {"MnuFile_9", "Copia de Seguridad manual"},
              {"MnuFile_10", "", "H"},
              {"MnuFile_11", "-"},
              {"MnuFile_12", "&Minimizar Vendal"},
              {"MnuFile_13", "&Salir a Windows"},
              {"MnuFile_14", "Cerrar el Sistema", "", "Ctrl+Shift+S"}}},
    MenuCase{1,
             {{"MnuFunc_0", "Facturar Código &PLU", "", "+"},
              {"MnuFunc_1", "&Subtotal", "", "Space"},
              {"MnuFunc_2", "-"},
              {"MnuFunc_3", "&Cash Tend", "", "Enter"},
              {"MnuFunc_4", "Cash Tend con &descuento", "H", "Ctrl+Enter"},
              {"MnuFunc_5", "-"},
              {"MnuFunc_6", "&Multiplicar", "", "*"},
              {"MnuFunc_7", "-"},
              {"MnuFunc_8", "&Borrar", "", "Del"},
              {"MnuFunc_9", "Borrar Item de &factura", "", "Backspace"},
              {"MnuFunc_10", "&Anular Factura", "", "Ctrl+Backspace"},
              {"MnuFunc_11", "&Deshacer Anular Factura", "D", "Alt+Backspace"},
              {"MnuFunc_12", "Deshacer Borrar Item de factura"},
              {"MnuFunc_13", "-"},
              {"MnuFunc_14", "&Efectuar Descuento...", "", "Ctrl+E"},
              {"MnuFunc_15", "", "H"},
              {"MnuFunc_16", "", "H"},
              {"MnuFunc_17", "-"},
              {"MnuFunc_18", "&Suspender", "D", "Ctrl+X"},
              {"MnuFunc_19", "-"},
              {"MnuFunc_20", "C&ombinar", "D"},
              {"MnuFunc_21", "-"},
              {"MnuFunc_22", "Copiar al portapapeles"},
              {"  MnuExport_0", "Como texto"},
              {"  MnuExport_1", "Como tabla"}}},
    MenuCase{2,
             {{"mnuVer_0", "Lista de &Precios", "", "Ctrl+L"},
              {"mnuVer_1", "&Calculadora", "", "Ctrl+C"},
              {"mnuVer_2", "Libro de &Deudas", "", "Ctrl+D"},
              {"mnuVer_3", "Libro de &Notas", "", "Ctrl+J"},
              {"mnuVer_4", "Libro de &Faltantes", "", "Ctrl+F"},
              {"mnuVer_5", "&Organizador Telefónico", "", "Ctrl+O"},
              {"mnuVer_6", "&Actividades Pendientes", "", "Ctrl+W"},
              {"mnuVer_7", "&Gastos Fijos", "", "Ctrl+G"},
              {"mnuVer_8", "C&upones", "", "Ctrl+Q"},
              {"mnuVer_9", "A&sistente de Pago", "", "Ctrl+U"},
              {"mnuVer_10", ""},
              {"mnuVer_11", "Control de &Horarios", "", "Ctrl+H"},
              {"mnuVer_12", "Lista de Cajeros", "", "Ctrl+R"},
              {"mnuVer_13", "Chat!"},
              {"mnuVer_14", "Proveedores", "", "Ctrl+Y"},
              {"mnuVer_15", "Reloj"},
              {"mnuVer_16", "Caja de dinero", "", "Ctrl+P"},
              {"mnuVer_17", "Lector de Correo", "H"},
              {"mnuVer_18", "Marcador Telefónico", "", "Ctrl+T"},
              {"mnuVer_19", "Control Remoto de FM", "H"},
              {"mnuVer_20", "Asistente de Débito Automático"},
              {"mnuVer_21", "Todos los Memos"},
              {"mnuVer_22", "Nuevo Memo", "", "Ctrl+Ñ"},
              {"mnuVer_23", "Libro de Clientes", "", "Ctrl+Z"},
              {"mnuVer_24", "Libro de Cuentas"},
              {"mnuVer_25", "Pedidos"},
              {"  MnuPedidos_0", "Ver Pedidos pendientes"},
              {"  MnuPedidos_1", "Recuperar Pedidos eliminados hoy..."},
              {"  MnuPedidos_2", "Nuevo Pedido", "", "Ctrl+I"},
              {"mnuVer_26", "Teclado Virtual", "H"}}},
    MenuCase{3,
             {{"MnuReportes_0", "&X1   Informe Parcial Diario"},
              {"MnuReportes_1", "X2   Informe &Mensual"},
              {"MnuReportes_2", "-"},
              {"MnuReportes_3", "&Z1   INFORME FINAL DIARIO"},
              {"MnuReportes_4", "-"},
              {"MnuReportes_5", "Informe Global"},
              {"  mnuInfoGlobal_0", "X. Parcial Diario"},
              {"  mnuInfoGlobal_1", "Z. Histórico"},
              {"MnuReportes_6", "-"},
              {"MnuReportes_7", "&Listado de Tickets Emitidos..."},
              {"MnuReportes_8", "Listado de Comprobantes A y B..."},
              {"MnuReportes_9", "Consulta de Memoria Fiscal..."},
              {"MnuReportes_10", "&Reporte de Actividades Generales..."},
              {"MnuReportes_11", "&Informe de Ventas por Artículo..."},
              {"MnuReportes_12", "Visor de Carpeta de Mov. Cta.Cte..."},
              {"MnuReportes_13", "&Cinta Testigo Virtual..."},
              {"MnuReportes_14", "Estadística de Incremento de Precios..."}}},
    MenuCase{4,
             {{"mnuSistema_0", "&Opciones..."},
              {"mnuSistema_1", "&Editor de Propiedades de Dptos. ..."},
              {"mnuSistema_2", "Editor de &Propiedades de Rubros..."},
              {"mnuSistema_3", "&Administración de Personal"},
              {"mnuSistema_4", "&Base de Datos PLU"},
              {"  mnuPLU_0", "&Doctor PLU...", "H"},
              {"  mnuPLU_1", "&Deshacer && Rehacer"},
              {"  mnuPLU_2", "&Restaurar Copia de Seguridad"},
              {"    mnuRestore_0", ""},
              {"    mnuRestore_1", ""},
              {"    mnuRestore_2", ""},
              {"    mnuRestore_3", ""},
              {"    mnuRestore_4", ""},
              {"    mnuRestore_5", ""},
              {"    mnuRestore_6", ""},
              {"    mnuRestore_7", ""},
              {"  mnuPLU_3", "&Compactar Plu.dbe"},
              {"  mnuPLU_4", "&Papelera de Reciclaje"},
              {"  mnuPLU_5", "Deshacer quitar marca después de Imprimir novedades"},
              {"mnuSistema_5", "-"},
              {"mnuSistema_6", "Control Remoto", "D"},
              {"  mnuRemote_0", "&Ejecutar informe Z1"},
              {"  mnuRemote_1", "Actualizar &Listas de Precios"},
              {"  mnuRemote_2", "&Actualizar versión"},
              {"  mnuRemote_3", "-"},
              {"  mnuRemote_4", "&Iniciar Vendal", "H"},
              {"  mnuRemote_5", "&Salir a MS Windows"},
              {"  mnuRemote_6", "&Cerrar Sistema"},
              {"mnuSistema_7", "-"},
              {"mnuSistema_8", "&Reset de Impresora Fiscal", "D"},
              {"mnuSistema_9", "-"},
              {"mnuSistema_10", "Clonar Opciones desde:"},
              {"  mnuClon_0", "", "H"},
              {"  mnuClon_1", "", "H"},
              {"  mnuClon_2", "", "H"},
              {"  mnuClon_3", "", "H"},
              {"  mnuClon_4", "", "H"},
              {"  mnuClon_5", "", "H"},
              {"  mnuClon_6", "", "H"},
              {"  mnuClon_7", "", "H"},
              {"  mnuClon_8", "", "H"},
              {"  mnuClon_9", "", "H"},
              {"  mnuClon_10", "-"},
              {"  mnuClon_11", "Otra PC..."},
              {"mnuSistema_12", "-"},
              {"mnuSistema_13", "Editor de &Bases de Datos...", "H"},
              {"mnuSistema_14", "Monitor de Red"},
              {"mnuSistema_15", "Deshabilitar Impresora temporalmente", "K"},
              {"mnuSistema_16", "Skip FServer"},
              {"mnuSistema_17", "Perfiles de Teclado"},
              {"  mnuKeyb_0", "Organizar..."},
              {"  mnuKeyb_1", "-"},
              {"mnuSistema_18", "-"},
              {"mnuSistema_19", "&Silenciar sonidos", "K"},
              {"mnuSistema_20", "Confirmar corte de Comprobante", "K"}}},
    MenuCase{5,
             {{"MnuExec_0", "Utilidades"},
              {"  mnuTools_0", "&Editor de Formatos de Impresión"},
              {"  mnuTools_1", "&Auto Actualizar Vendal.exe"},
              {"  mnuTools_2", "Asistente de &Configuración de Red"},
              {"  mnuTools_3", "Compactar &Bases de Datos"},
              {"  mnuTools_4", "Configuración &Rápida de Red"},
              {"  mnuTools_5", "-"},
              {"  mnuTools_6", "Utilidades de PC"},
              {"  mnuTools_7", "-"},
              {"  mnuTools_8", "A&sistente de Actualización por Internet"},
              {"MnuExec_1", "Explorar la carpeta Vendal"},
              {"  mnuExploreVendal_0", "Carpeta principal"},
              {"  mnuExploreVendal_1", "Copias de Seguridad"},
              {"    mnuExploreBackupDir_0", "Copia de Seguridad Manual"},
              {"    mnuExploreBackupDir_1", "Movimientos en Cta.Cte"},
              {"    mnuExploreBackupDir_2", "-"},
              {"    mnuExploreBackupDir_3", ""},
              {"    mnuExploreBackupDir_4", ""},
              {"    mnuExploreBackupDir_5", ""},
              {"    mnuExploreBackupDir_6", ""},
              {"    mnuExploreBackupDir_7", ""},
              {"    mnuExploreBackupDir_8", ""},
              {"    mnuExploreBackupDir_9", ""},
              {"    mnuExploreBackupDir_10", "-"},
              {"    mnuExploreBackupDir_11", ""},
              {"MnuExec_2", "Explorar la carpeta Vendal en"},
              {"  mnuExploreIn_0", "[Ninguno]", "D"},
              {"MnuExec_3", "", "H"},
              {"MnuExec_4", "", "H"},
              {"MnuExec_5", "", "H"},
              {"MnuExec_6", "", "H"},
              {"MnuExec_7", "", "H"},
              {"MnuExec_8", "-"},
              {"MnuExec_10", "", "H"},
              {"MnuExec_11", "", "H"},
              {"MnuExec_12", "", "H"},
              {"MnuExec_13", "", "H"},
              {"MnuExec_14", "", "H"},
              {"MnuExec_15", "", "H"},
              {"MnuExec_16", "", "H"},
              {"MnuExec_17", "", "H"},
              {"MnuExec_18", "", "H"}}},
    MenuCase{6,
             {{"MnuWindow_0", "&Ver ventana reducida", "H"},
              {"MnuWindow_1", "C&entrar ventanas"},
              {"MnuWindow_2", "&Ventana auxiliar flotante"},
              {"MnuWindow_3", "-"},
              {"MnuWindow_4", "Seleccionar Fondo de Ventanas..."},
              {"MnuWindow_5", "Colores de Factura y Lista de Precios..."},
              {"MnuWindow_6", "-"},
              {"MnuWindow_7", "&Modo PriceLookUp estilo Clásico"},
              {"MnuWindow_8", "&Modo PriceLookUp estilo Nuevo"},
              {"MnuWindow_9", "-"},
              {"MnuWindow_10", "Mostrar Banner"},
              {"MnuWindow_11", "Seleccionar tema"},
              {"  mnuTheme_0", "Paisajes"},
              {"MnuWindow_12", "Mostrar Tema en ventana principal", "K"},
              {"MnuWindow_13", "Mostrar Logo en ventana principal", "K"},
              {"MnuWindow_14", "Mostrar Gradientes en ventana principal", "C"}}},
    MenuCase{7,
             {{"MnuHelp_0", "&Contenido", "H"},
              {"MnuHelp_1", "&Ayuda de Teclado", "", "Ctrl+A"},
              {"MnuHelp_2", "&Manual del usuario"},
              {"MnuHelp_3", "Historial de Novedades", "H"},
              {"MnuHelp_4", "-", "H"},
              {"MnuHelp_5", "Ac&tualizar SoftWare...", "H"},
              {"MnuHelp_7", "-"},
              {"MnuHelp_8", "Ac&erca de..."}}},
    MenuCase{8,
             {{"MnuPrinter_0", "&0. Sin Impresora", "K"},
              {"MnuPrinter_1", "&1. Impresora estándar", "K"},
              {"MnuPrinter_2", "&2. Hasar 614F", "K"},
              {"MnuPrinter_3", "&3. Hasar PRF4", "K"},
              {"MnuPrinter_4", "&4. Ticketeadora Virtual No Fiscal", "K"},
              {"MnuPrinter_5", "&5. Línea Hasar (Conexión Directa)", "HK"}}},
    MenuCase{9,
             {{"mnuFact_0", "&Suspender", "D"},
              {"mnuFact_1", "-"},
              {"mnuFact_2", "C&ombinar", "D"},
              {"mnuFact_3", "-"},
              {"mnuFact_4", "&Guardar"},
              {"mnuFact_5", "&Abrir"},
              {"mnuFact_6", "-"},
              {"mnuFact_7", "Enviar a"},
              {"  mnuSend_0", "[Ninguno]", "D"},
              {"mnuFact_8", "-"},
              {"mnuFact_9", "&Ver archivo de Comprobantes..."},
              {"mnuFact_10", "Ver &Cinta Testigo"},
              {"mnuFact_11", "Ver &Envíos a Domicilio"},
              {"mnuFact_12", "-"},
              {"mnuFact_13", "&Recuperar último combrobante impreso"},
              {"mnuFact_14", "-"},
              {"mnuFact_15", "A&nular comprobante"},
              {"mnuFact_16", "&Deshacer Anular"}}},
    MenuCase{10,
             {{"mnuRetrayConnect", "Intentar reconexión"}}},
    MenuCase{12,
             {{"mnuMemo_0", "Mostrar Memos"},
              {"mnuMemo_1", "-"},
              {"mnuMemo_2", "Ver Todos los Memos"},
              {"mnuMemo_3", "-"},
              {"mnuMemo_4", "Organizar"},
              {"  mnuMemoOrg_0", "Mosaico"},
              {"  mnuMemoOrg_1", "Cascada"},
              {"  mnuMemoOrg_2", "-"},
              {"  mnuMemoOrg_3", "Organización Automática", "K"},
              {"mnuMemo_5", "-"},
              {"mnuMemo_6", "Nuevo Memo"}}}));

// Lists what a user sees at the top level: hidden items are left out and submenus are not entered.
// Captions come raw, with their & marks and any key after a tab, unlike those walk() records.
QStringList shownCaptions(const QMenu* menu) {
  QStringList captions;
  for (const QAction* item : menu->actions())
    if (item->isVisible()) captions << (item->isSeparator() ? QStringLiteral("-") : item->text());
  return captions;
}

// Alt and a menu's letter, pressed again while menus that share the letter open one
// after the other, reaches every menu of the bar.
// The key column reads alike in every menu, in Spanish: the shortcuts Qt shows itself and
// the keys the designed captions name.
TEST_F(MenuBar, EveryKeyShowsInOneFormInSpanish) {
  // Prefers the text after the tab and falls back on the shortcut, the reverse of shownKey(),
  // since what counts here is the wording on the screen and not the key it stands for.
  const auto column = [this](const char* name) {
    const auto* item = main.findChild<QAction*>(QLatin1String(name));
    // A wrong object name becomes a readable mismatch instead of a null access.
    if (!item) return QStringLiteral("(no item)");
    return item->text().contains(u'\t') ? item->text().section(u'\t', 1) : item->shortcut().toString(QKeySequence::NativeText);
  };
  EXPECT_EQ(column("MnuFunc_14"), "Control+E");
  EXPECT_EQ(column("MnuFile_14"), "Control+Mayúsculas+S");
  EXPECT_EQ(column("MnuFunc_1"), "Espacio");
  // Borrar is the local name of the Backspace key here, not the verb in the item's caption; the
  // tree above lists the same item with Backspace.
  EXPECT_EQ(column("MnuFunc_9"), "Borrar");
  EXPECT_EQ(column("MnuFunc_10"), "Control+Borrar");
  EXPECT_EQ(column("mnuVer_22"), "Control+Ñ");
  EXPECT_EQ(column("MnuPedidos_2"), "Control+I");
  for (const QAction* item : main.findChildren<QAction*>()) {
    if (item->isSeparator()) continue;
    // Rejects English key names and keys written in square brackets. A bracket counts only in
    // front of one of the listed keys, so [Ninguno] passes while [Enter] would fail.
    EXPECT_FALSE(item->text().contains(QRegularExpression(QStringLiteral(R"(Ctrl|Shift|Backsp|\[(Enter|Del|\+|\*| Barra))"))))
        << item->objectName().toStdString() << ": " << item->text().toStdString();
  }
}

// A separator carrying a text draws it beside its line.
TEST_F(MenuBar, EverySeparatorIsALineAlone) {
  // Children are searched at any depth. The dash that the trees show for a separator comes from
  // walk(), not from the action's text, so a stray text would go unnoticed there.
  for (const QAction* item : main.findChildren<QAction*>()) {
    if (item->isSeparator()) {
      EXPECT_TRUE(item->text().isEmpty()) << item->objectName().toStdString();
    }
  }
}

TEST_F(MenuBar, AltAndItsLetterReachesEveryMenuOfTheBar) {
  main.show();
  // Qt delivers menu mnemonics only in the active window, so the key presses have to wait until
  // the platform has activated this one.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  for (int i = 0; i < 8; ++i) {
    QMenu* wanted = main.mnuMain[i];
    const QString title = wanted->title();
    // The letter after & is the menu's mnemonic. It is upper-cased because Qt::Key numbers the
    // letters by their capitals, so an a after the mark becomes Key_A.
    const QChar letter = title.at(title.indexOf(u'&') + 1).toUpper();
    bool reached = false;
    // When menus share a letter, a press may open another one first. Eight presses, one for each
    // menu of the bar, are allowed before the wanted menu counts as out of reach.
    for (int press = 0; press < 8 && !reached; ++press) {
      // While a menu is open the popup receives the keys, so the next press has to go there; with
      // none open it goes to the window.
      QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : &main;
      QTest::keyClick(target, Qt::Key(letter.unicode()), Qt::AltModifier);
      reached = QApplication::activePopupWidget() == wanted;
    }
    // The loop after this check closes popups until none is left, so the next letter starts from
    // the bare window.
    EXPECT_TRUE(reached) << title.toStdString();
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
}

TEST_F(MenuBar, TheLoadGivesTheMenusTheSettingsOfTheStation) {
  // Fixed before the states are set, because the year becomes part of a caption, Almanaque 2026.
  Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(8, 0)));
  MODULE1::SaveSett("DisableSounds", "Si");
  MODULE1::SaveSett("ConfirmarCierreDeComp", "si");  // only "Si" checks it
  // Folder slot 2 gets a path and a caption, slot 3 a caption only. Slot 2 shows as item 11, and a
  // slot without a path stays hidden, so of items 10 to 18 that one alone may be visible.
  MODULE1::SaveSett("AccDirPath2", "c:\\facturas\\");
  MODULE1::SaveSett("AccDirCaption2", "&Facturas");
  MODULE1::SaveSett("AccDirCaption3", "Sin carpeta");
  MODULE1::SaveSett("SlaveName1", "Caja 2");
  // The single & has to come out doubled, or Qt would take it for a mnemonic mark; the folder
  // caption above keeps its & as just such a mark. Slots 1 and 4 end up next to each other because
  // the empty ones between them are hidden.
  MODULE1::SaveSett("SlaveName4", "Caja & Bar");
  M1.StationMode = 1;
  main.SetMenuStatesAtStart();

  EXPECT_EQ(main.mnuVer[10]->text(), "Almanaque 2026");
  EXPECT_TRUE(main.mnuSistema[19]->isChecked());
  EXPECT_FALSE(main.mnuSistema[20]->isChecked());
  EXPECT_TRUE(main.mnuSistema[6]->isEnabled()) << "the remote control of a master";
  for (int item = 10; item <= 18; ++item) EXPECT_EQ(main.MnuExec[item]->isVisible(), item == 11) << item;
  EXPECT_EQ(main.MnuExec[11]->text(), "&Facturas");
  EXPECT_EQ(shownCaptions(main.mnuSistema[10]->menu()), (QStringList{"Caja 2", "Caja && Bar", "-", "Otra PC..."}));
}

TEST_F(MenuBar, OnASlaveTheRemoteControlStaysDisabled) {
  // Mode 2 is the slave, mode 1 in the test before the master. No setting is saved here, so the
  // sounds stay unmuted and the clone list shrinks to its fixed end.
  M1.StationMode = 2;
  main.SetMenuStatesAtStart();
  EXPECT_FALSE(main.mnuSistema[6]->isEnabled());
  EXPECT_FALSE(main.mnuSistema[19]->isChecked());
  EXPECT_EQ(shownCaptions(main.mnuSistema[10]->menu()), (QStringList{"-", "Otra PC..."}));
}

TEST_F(MenuBar, TheFileMenuFollowsTheSale) {
  // These are the items locked while the sale holds articles and released once its count is back
  // at 0.
  const QList<int> followers = {0, 1, 4, 5, 7, 13, 14};
  main.LblItems->setText("1");
  // Switched off by hand to show that opening the menu leaves this item as it finds it, both
  // during a sale and after one.
  main.MnuFile[3]->setEnabled(false);
  // open() only emits aboutToShow, which runs the preparation of the menu; nothing appears on the
  // screen, so there is no popup to close afterwards.
  open(0);
  // The expected state is enabled for 9 and 12 alone: the followers are locked by the sale, and 3
  // was already off.
  for (int item : {0, 1, 3, 4, 5, 7, 9, 12, 13, 14})
    EXPECT_EQ(main.MnuFile[item]->isEnabled(), !followers.contains(item) && item != 3) << item;
  main.LblItems->setText("0");
  open(0);
  for (int item : followers) EXPECT_TRUE(main.MnuFile[item]->isEnabled()) << item;
  EXPECT_FALSE(main.MnuFile[3]->isEnabled()) << "left as the sale set it";
}

TEST_F(MenuBar, AnOpenTableKeepsItsSaleFromBeingVoidedOrSuspended) {
  main.TableMode = true;
  // This item is disabled by design, so it is enabled first; otherwise the last check would hold
  // without the table having had an effect.
  main.MnuFunc[18]->setEnabled(true);
  // Table 0 stands for no open table and leaves both items usable. With table 7, voiding (10) and
  // suspending (18) are locked.
  main.LblTable[0]->setText("0");
  open(1);
  EXPECT_TRUE(main.MnuFunc[10]->isEnabled());
  EXPECT_TRUE(main.MnuFunc[18]->isEnabled());
  main.LblTable[0]->setText("7");
  open(1);
  EXPECT_FALSE(main.MnuFunc[10]->isEnabled());
  EXPECT_FALSE(main.MnuFunc[18]->isEnabled());
}

TEST_F(MenuBar, TheReportsOfTheDayWaitForTheSaleAndTheArticleReportForItsRegister) {
  // Items 0, 1 and 3 are the X1, X2 and Z1 reports, 11 the sales by article. With two articles in
  // the sale and the register off they are locked; an empty sale with the register on releases
  // them.
  main.LblItems->setText("2");
  M1.SalesByArticle = false;
  open(3);
  for (int item : {0, 1, 3, 11}) EXPECT_FALSE(main.MnuReportes[item]->isEnabled()) << item;
  main.LblItems->setText("0");
  M1.SalesByArticle = true;
  open(3);
  for (int item : {0, 1, 3, 11}) EXPECT_TRUE(main.MnuReportes[item]->isEnabled()) << item;
}

TEST_F(MenuBar, TheSystemMenuNamesThePrintServerChoice) {
  main.LblItems->setText("1");
  // The caption offers the change rather than telling the present state: kind 0 gives the text for
  // not connecting, kind -1 the one for connecting.
  FS.PrinterKind[1] = 0;
  open(4);
  EXPECT_EQ(main.mnuSistema[16]->text(), "No conectar a Serv. de Impr. Fiscal");
  for (int item : {2, 3, 8, 10}) EXPECT_FALSE(main.mnuSistema[item]->isEnabled()) << item;
  main.LblItems->setText("0");
  FS.PrinterKind[1] = -1;
  open(4);
  EXPECT_EQ(main.mnuSistema[16]->text(), "Conectar a Serv. de Impr. Fiscal");
  // The fiscal reset, item 8, is disabled by design, so finding it enabled here is the work of the
  // opening menu and not a leftover.
  for (int item : {2, 3, 8, 10}) EXPECT_TRUE(main.mnuSistema[item]->isEnabled()) << item;
}

// The checked item is the kind plus one, so that -1, no printer, falls on item 0, and kind 3 on
// item 4.
struct PrinterCase {
  int kind;
  int checked;
};

class PrinterPopup : public MenuBar, public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PrinterPopup, ChecksThePrinterKindOnly) {
  // None of the cases expects item 2, so this mark has to be taken away when the popup opens.
  main.MnuPrinter[2]->setChecked(true);
  FS.PrinterKind[0] = static_cast<int16_t>(GetParam().kind);
  // A real popup emits aboutToShow by itself, so open() is not needed here, but the menu has to be
  // closed again at the end.
  main.mnuMain[8]->popup(QPoint(10, 10));  // as the printer picture pops it up
  for (int item = 0; item < 6; ++item)
    EXPECT_EQ(main.MnuPrinter[item]->isChecked(), item == GetParam().checked) << item;
  main.mnuMain[8]->close();
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrinterPopup,
                         ::testing::Values(PrinterCase{-1, 0}, PrinterCase{0, 1}, PrinterCase{3, 4},
                                           PrinterCase{4, 5}));

TEST_F(MenuBar, TheReceiptPopupOpensOnlyOnAnEmptyReceiptAndSendsOnlyASale) {
  main.Linea = 1;
  open(9);
  EXPECT_TRUE(main.mnuFact[5]->isEnabled());
  EXPECT_FALSE(main.mnuFact[7]->isEnabled());
  main.Linea = 3;
  main.LblItems->setText("2");
  open(9);
  EXPECT_FALSE(main.mnuFact[5]->isEnabled());
  EXPECT_TRUE(main.mnuFact[7]->isEnabled());
}

TEST_F(MenuBar, OnASlaveEveryMenuKeepsTheArticleFileRepairAndRestoreAway) {
  M1.StationMode = 1;
  // On a master the restore item stays usable, which shows that the lock checked below comes from
  // the station mode.
  open(6);
  EXPECT_TRUE(main.mnuPLU[2]->isEnabled());
  M1.StationMode = 2;
  for (int menu : {0, 2, 5, 6, 7, 12}) {
    // Both items are enabled again before each menu opens, so a menu that failed to lock them
    // could not pass on the work of the one before it.
    main.mnuPLU[0]->setEnabled(true);
    main.mnuPLU[2]->setEnabled(true);
    open(menu);
    EXPECT_FALSE(main.mnuPLU[0]->isEnabled()) << menu;
    EXPECT_FALSE(main.mnuPLU[2]->isEnabled()) << menu;
  }
}

// The access-code window as the employee answers it: "Si" grants, closing refuses.
class RestrictedReports : public MenuBar {
 protected:
  // Replaces the two modal windows with handlers that act for the employee and note what they
  // find, so no test waits for input.
  void SetUp() override {
    MenuBar::SetUp();
    // The report reads the scale employees' counters, open for the whole run.
    OpenFiles::Open(DayTotalsFile::kPersonal2File, M1.DataPath + "Personal2.dbe", Personal2Record::kLength);
    // Libre lets a report open without a code. A test then restricts only the role it is about.
    M1.AccessRoles.fill("Libre");
    Modal::SetHandler("FrmCode", [this](QWidget& form) {
      // DialogResult carries the number of the wanted role into the code window: 5 for the X1
      // report, 7 for the daily close.
      askedFor << M1.DialogResult;
      if (grant) {
        M1.AccessGranted = QStringLiteral("Si");
        // The deletion waits for the event loop, so the form is not destroyed while the code
        // showing it is still on the stack.
        form.deleteLater();
      } else {
        // Refusing means closing the window without touching AccessGranted.
        form.close();
      }
    });
    Modal::SetHandler("FrmX1", [this](QWidget& form) {
      // These values are taken while the report is being shown, since the hourglass is gone again
      // by the time trigger() returns. The cast holds because this handler is registered under the
      // name FrmX1.
      shown << static_cast<FrmX1&>(form).windowTitle();
      paramAtShow = M1.ParamStr;
      resultAtShow = M1.DialogResult;
      cursorAtShow = main.cursor().shape();
    });
  }

  QList<int16_t> askedFor;
  // Read when the code is asked for, so a test can be refused first and granted on its next try.
  bool grant = false;
  QStringList shown;
  // This text and the 99 below are values the checks do not expect, so a handler that never ran
  // cannot be mistaken for a right result.
  QString paramAtShow = "unset";
  int16_t resultAtShow = 99;
  Qt::CursorShape cursorAtShow = Qt::ArrowCursor;
};

TEST_F(RestrictedReports, AFreeReportX1OpensAtOnceUnderTheHourglass) {
  // Leftovers of a daily close: its Z1 title, and -1 as the dialog result. The click has to
  // replace both, so that the report shows its X1 title and finds 0.
  M1.ParamStr = "Informe Final Diario Z1 - ";
  M1.DialogResult = -1;
  main.MnuReportes[0]->trigger();
  EXPECT_TRUE(askedFor.isEmpty());
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(paramAtShow, "Informe Parcial Diario X1 - ") << "an empty mode made it the partial report";
  EXPECT_EQ(resultAtShow, 0) << "a user reads it";
  EXPECT_EQ(cursorAtShow, Qt::WaitCursor);
  EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(RestrictedReports, ARoleSpelledLibreInLowerCaseStillAsksForTheCode) {
  // Role 5 guards the X1 report. The word is compared letter for letter, so libre restricts it
  // like any other text.
  M1.AccessRoles[5] = "libre";
  main.MnuReportes[0]->trigger();
  EXPECT_EQ(askedFor, QList<int16_t>{5});
  EXPECT_TRUE(shown.isEmpty()) << "refused";
  // The second click asks once more, which is why 5 is recorded twice: an earlier answer does not
  // carry over.
  grant = true;
  main.MnuReportes[0]->trigger();
  EXPECT_EQ(askedFor, (QList<int16_t>{5, 5}));
  EXPECT_EQ(shown.size(), 1);
}

TEST_F(RestrictedReports, ARefusedDailyCloseDoesNothing) {
  // Role 7 guards item 3, the Z1 close. grant is still false, so the code window is closed
  // unanswered and the command has to stop before its first prompt.
  M1.AccessRoles[7] = "Encargado";
  main.MnuReportes[3]->trigger();
  EXPECT_EQ(askedFor, QList<int16_t>{7});
  EXPECT_TRUE(prompts().shown().isEmpty()) << "the close never began";
}

TEST_F(MenuBar, AFailureOfAnItemIsToldAndTheTillGoesOn) {
  M1.AccessRoles.fill("Libre");  // the day's report, without its scale counters open
  // The error is caught in the menu's own handler, which names itself in the message. The arrow
  // checked below shows that the hourglass is put back on the failing path too.
  prompts().expectMsgBox("Nombre o número de archivo incorrecto en frmmain.MnuReportes_Click");
  main.MnuReportes[0]->trigger();
  EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MenuBar, AnItemReachesItsAction) {
  QStringList started;
  // Notes the program's path instead of starting it, and returns true as though the start had
  // worked.
  Companion::SetRecorder([&](const QString& path, const QStringList&) {
    started << path;
    return true;
  });
  main.mnuTools[0]->trigger();
  // The recorder holds a reference to the local list, so it has to be gone before the test
  // returns.
  Companion::SetRecorder(nullptr);
  EXPECT_EQ(started, QStringList{"c:\\vendal\\VendalFormatos"});
  main.show();
  main.MnuFile[12]->trigger();
  EXPECT_TRUE(main.windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(MenuBar, TheStatusBarPicturesPopUpTheirMenus) {
  // The printer picture ignores the left button and answers the right one. Of the network
  // pictures, a left press on ImgNet[0] opens the reconnection menu, while one on ImgNet[1] does
  // nothing.
  QTest::mousePress(main.Image1, Qt::LeftButton);
  EXPECT_FALSE(main.mnuMain[8]->isVisible());
  QTest::mousePress(main.Image1, Qt::RightButton);
  EXPECT_TRUE(main.mnuMain[8]->isVisible());
  main.mnuMain[8]->close();
  QTest::mousePress(main.ImgNet[1], Qt::LeftButton);
  EXPECT_FALSE(main.mnuMain[10]->isVisible());
  QTest::mousePress(main.ImgNet[0], Qt::LeftButton);
  EXPECT_TRUE(main.mnuMain[10]->isVisible());
  main.mnuMain[10]->close();
}

}  // namespace
