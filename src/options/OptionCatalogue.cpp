/*
 * Builds the table of the program's options as rows holding key, caption, group, value type,
 * editor, default and help text. Definitions creates one Builder and hands it to twelve functions
 * in a fixed order; each appends its rows through the Builder's helpers, which all end in add. The
 * only outside input is the context, which supplies the data folder and the station name used as
 * defaults. GroupNames lists the groups separately: rows of one group are spread over several
 * functions, so a row belongs to a group by its GroupName and not by its place.
 */
#include "options/OptionCatalogue.h"

#include "core/SettingDefaults.h"

namespace OptionCatalogue {

namespace {

using VT = int16_t;
namespace Type = OptionValueType;
namespace Edit = OptionEditKind;

// The same constants fill the GroupName of the rows and the list in GroupNames, so the two cannot
// drift apart in spelling. They are created during static initialisation; calling Definitions or
// GroupNames from a static initialiser in another source file may find them not yet built.
const QString kHardware = QStringLiteral("Hardware");
const QString kBilling = QStringLiteral("Facturación");
const QString kReports = QStringLiteral("Informes");
const QString kRestaurant = QStringLiteral("Modo Restaurant");
const QString kGeneral = QStringLiteral("General");
const QString kKeyboard = QStringLiteral("Teclado");
const QString kSecurity = QStringLiteral("Seguridad");
const QString kRestricted = QStringLiteral("Acceso Restringido");
const QString kLabels = QStringLiteral("Imp. de Etq.");
const QString kSounds = QStringLiteral("Sonidos");
const QString kPayment = QStringLiteral("Asistente de Pago");
const QString kPrinting = QStringLiteral("Impresión");
const QString kCashiers = QStringLiteral("Cajeros");
const QString kFantasy = QStringLiteral("Nombre de Fantasía");
const QString kHeader = QStringLiteral("Encabezado");
const QString kTrailer = QStringLiteral("Al Pie");
const QString kNetwork = QStringLiteral("Red");
const QString kShared = QStringLiteral("Funciones Centralizadas");
const QString kAutomated = QStringLiteral("Funciones Automatizadas");
const QString kScales = QStringLiteral("Balanzas");
const QString kShortcuts = QStringLiteral("Menú de Acceso Directo");
const QString kStartPrograms = QStringLiteral("Iniciar programas");
const QString kMachines = QStringLiteral("Registro de Máquinas");
const QString kInternet = QStringLiteral("Internet");

// A choice list is one text with semicolons between the items, so an item cannot contain a
// semicolon itself.
const QString kYesNo = QStringLiteral("Si;No");
// The description stands before the bar and the file pattern after it.
const QString kPrograms = QStringLiteral("Archivos de Programa|*.exe");
const QString kAnyFile = QStringLiteral("Seleccione cualquier Archivo|*.*");

// The number is part of the setting's key: numbered("Iva", 3) gives "Iva3". Inserting or dropping
// a member in the middle of a family would therefore tie the later captions to another member's
// stored value. Some families below start at 0 and others at 1, so check the loop before adding to
// one.
QString numbered(const QString& key, int n) { return key + QString::number(n); }

// "1 - Port 1;2 - Port 2;..." for n from 1 to count.
QString numberedChoices(const QString& middle, int count) {
  // join puts semicolons only between items, so there is none at the end, and a count of 0 gives
  // an empty text. With the middle " - Dpto. " and a count of 12, the last item is "12 - Dpto.
  // 12".
  QStringList items;
  for (int n = 1; n <= count; ++n) items << QString::number(n) + middle + QString::number(n);
  return items.join(QLatin1Char(';'));
}

// Desactivado, then every quarter hour of the day.
QString shutOffChoices() {
  // The result has 1 + 24 * 4 = 97 items: the word first, then 00:00 up to 23:45. Both numbers are
  // filled with zeros to two digits, so hour 7 and minute 0 give "07:00" and not "7:0".
  QStringList items{QStringLiteral("Desactivado")};
  for (int hour = 0; hour < 24; ++hour)
    for (int minute : {0, 15, 30, 45})
      items << QStringLiteral("%1:%2").arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
  return items.join(QLatin1Char(';'));
}

// Collects rows in the order of the calls. Each public method fixes the value type and the editor
// that belong to one kind of option, so the table functions pass only what differs between
// options. Keys are not compared, so calling twice with one key gives two rows.
class Builder {
 public:
  std::vector<OptionDefinition> rows;

  // A list of two fixed items with a text value, so the default is the word Si or No itself. An
  // option whose default is a number, such as PubCosto, calls list directly with another type.
  void yesNo(const QString& key, const QString& caption, const QString& group, const QString& def, Display display,
             const QString& help) {
    list(key, caption, group, Type::kText, display, 0, kYesNo, def, help);
  }
  // Sets no display, list offset or display texts; those keep the values an OptionDefinition
  // starts with.
  void text(const QString& key, const QString& caption, const QString& group, const QString& def,
            const QString& help) {
    add(key, caption, group, Type::kText, Edit::kText, def, help);
  }
  // Uses the same plain text editor as text() and differs in the value type. The display comes
  // last and has a default, so the calls that need Money or PlainNumber are the ones that name it.
  void number(const QString& key, const QString& caption, const QString& group, const QString& def,
              const QString& help, Display display = Display::AsStored) {
    add(key, caption, group, Type::kNumber, Edit::kText, def, help).display = display;
  }
  // The offset follows the numbering of the items, so that number plus offset is the one-based
  // place in the list. Lists numbered from 1 use 0: item 3 is third. Lists numbered from 0 use 1:
  // 0 + 1 = 1, the first. PrinterShare uses 2 because its display texts start at -1: -1 + 2 = 1
  // and 0 + 2 = 2. Renumbering a list means revisiting its offset. A displayList gives wording
  // apart from the choices; three calls pass one.
  void list(const QString& key, const QString& caption, const QString& group, VT type, Display display, int offset,
            const QString& choices, const QString& def, const QString& help, const QStringList& displayList = {}) {
    // The reference points into rows and holds only until the next push_back, which may move the
    // elements. Finish this row before another is added.
    OptionDefinition& d = add(key, caption, group, type, Edit::kList, def, help);
    d.row.Choices = choices;
    d.display = display;
    d.listOffset = offset;
    d.displayList = displayList;
  }
  // The filter is set on the reference that add returns, within the same statement, so no later
  // row can have moved the element.
  void location(const QString& key, const QString& caption, const QString& group, const QString& filter,
                const QString& def, const QString& help) {
    add(key, caption, group, Type::kText, Edit::kLocation, def, help).row.FileFilter = filter;
  }
  // The group is fixed to kSounds, and the filter is a bare pattern without the description and
  // bar that kPrograms and kAnyFile have.
  void sound(const QString& key, const QString& caption, const QString& def, const QString& help) {
    add(key, caption, kSounds, Type::kText, Edit::kSound, def, help).row.FileFilter = QStringLiteral("*.wav");
  }
  // The default comes in as an integer key code but is kept as decimal text, so 187 becomes "187".
  // The value type is text for the same reason, and the KeyCombination display marks the row as a
  // key and not as a figure to read.
  void key(const QString& key, const QString& caption, const QString& group, int def, const QString& help) {
    add(key, caption, group, Type::kText, Edit::kKey, QString::number(def), help).display = Display::KeyCombination;
  }
  // The group is fixed to kBilling. Defaults are given as factors, not as the 0 to 100 figure that
  // the help text asks the user for: 1.21 is 1 + 21 / 100, and 1.105 is 1 + 10.5 / 100.
  void percent(const QString& key, const QString& caption, const QString& def, const QString& help) {
    add(key, caption, kBilling, Type::kPercent, Edit::kText, def, help).display = Display::Percent;
  }
  // The default is empty, so an unset line has no text. The row is edited as plain text but has a
  // value type of its own, which sets it apart from the rows made by text().
  void printerLine(const QString& key, const QString& caption, const QString& group, const QString& help) {
    add(key, caption, group, Type::kPrinterLine, Edit::kText, QString(), help);
  }

 private:
  // The one place where a row is created, so a field common to all options is set here. It returns
  // the stored row and not the local copy, which lets the caller fill in what only its kind of
  // option has.
  OptionDefinition& add(const QString& key, const QString& caption, const QString& group, VT type, VT edit,
                        const QString& def, const QString& help) {
    OptionDefinition d;
    d.row.SettingKey = key;
    // The options editor pastes copied values by caption, so the caption is more than a label: it
    // has to read the same on the page copied from and on the page pasted into.
    d.row.OptionName = caption;
    d.row.GroupName = group;
    d.row.ValueType = type;
    d.row.EditKind = edit;
    d.row.DefaultValue = def;
    d.row.HelpText = help;
    rows.push_back(d);
    return rows.back();
  }
};

// Shorthand for the tables below. This kList is a way of displaying a value; Edit::kList, which
// list() sets, is the editor. A row can have the list editor with another display, as DriveBkp
// does.
constexpr Display kProper = Display::ProperCase;
constexpr Display kStored = Display::AsStored;
constexpr Display kList = Display::ListByNumber;

void hardwareAndReports(Builder& b) {
  // The default is given as the item's number alone. Other lists, such as MonoCromo and
  // MasterSlave, give the whole item text instead, so code that reads DefaultValue meets both
  // forms.
  b.list(QStringLiteral("PortSerial"), QStringLiteral("Impresora Fiscal en Port"), kHardware, Type::kNumber, kList, 0,
         QStringLiteral("1 - Port 1;2 - Port 2;3 - Port 3;4 - Port 4"), QStringLiteral("1"),
         QStringLiteral("Seleccione el puerto serial al que se conecta la Impresora Fiscal."));
  b.list(QStringLiteral("ModemPort"), QStringLiteral("Módem en Port"), kHardware, Type::kNumber, kList, 0,
         numberedChoices(QStringLiteral(" - Port "), 12), QStringLiteral("2"),
         QStringLiteral("Seleccione el puerto serial al que se conecta el módem (Utilizado solo por la función de "
                        "discado automático del Organizador Telefónico)."));
  // Kept as text, so a prefix that begins with zero keeps its zero, and an empty value means that
  // nothing is dialled first.
  b.text(QStringLiteral("Prefijo"), QStringLiteral("Prefijo en discado automático."), kHardware, QString(),
         QStringLiteral("Permite especificar uno o más números que deben ser discados antes que el número "
                        "telefónico. Esto es útil cuando el modem está conectado a un interno que debe discar un "
                        "prefijo para acceder a la línea externa."));
  // The offset of 2 belongs with the type kNumberLess1. The items are numbered 0 to 4; one less
  // gives -1 to 3, and adding 2 gives places 1 to 5 in the list. Change the type and the offset
  // together or not at all.
  b.list(QStringLiteral("PrinterId"), QStringLiteral("Tipo de Impresora"), kHardware, Type::kNumberLess1, kList, 2,
         QStringLiteral("0 - Sin Impresora;1 - Impresora Estándar;2 - Impresora Fiscal Hasar SMH/P -614F;"
                        "3 - Impresora Fiscal Hasar SMH/P -PR4F;4 - Ticketeadora Virtual No Fiscal"),
         QStringLiteral("0"), QStringLiteral("Seleccione la impresora en la que esta estación emite sus comprobantes."));
  b.yesNo(QStringLiteral("ControlerWithVisor"), QStringLiteral("Impresora con Visor"), kHardware, QStringLiteral("No"),
          kStored, QStringLiteral("Indique si la Impresora Fiscal tiene un visor para el cliente."));
  b.text(QStringLiteral("InitTryFPS2"), QStringLiteral("Tiempo de espera del Servidor Fiscal"), kHardware,
         QStringLiteral("700"),
         QStringLiteral("Especifica el tiempo que el Servidor de Imp. Fiscal espera a que el Controlador de Imp. "
                        "Fiscal inicie la impresora Fiscal. Incremente el tiempo para hardware lento."));
  // The number is that of the choice and not a count of decimals: 1 means no decimals and 2
  // happens to mean two.
  b.list(QStringLiteral("Decimales"), QStringLiteral("Formato de Moneda"), kBilling, Type::kNumber, kList, 0,
         QStringLiteral("1 - Sin decimales (1.);2 - Con dos decimales (1.00)"), QStringLiteral("2"),
         QStringLiteral("Determina si los importes se muestran e imprimen con o sin centavos."));
  b.yesNo(QStringLiteral("z2auto"), QStringLiteral("Resumen Z2 automático"), kReports, QStringLiteral("Si"), kProper,
          QStringLiteral("Determina si el resumen Z2 se ejecutará automáticamente al ejecutar el ultimo Z1 del mes."));
  b.yesNo(QStringLiteral("MostrarMensajes"), QStringLiteral("Advertir falta de Resúmen Z1"), kReports,
          QStringLiteral("No"), kProper,
          QStringLiteral("Determina si se advierte al iniciar el día que no se ejecutó el Informe Z1 del día anterior."));
  // The sense is reversed: Si switches the report off, so the default No leaves it available.
  b.yesNo(QStringLiteral("Z1_Disabled"), QStringLiteral("Deshabilitar Informe Z1"), kReports, QStringLiteral("No"),
          kProper,
          QStringLiteral("Inhabilita la función Z1. Esto puede ser útil cuando quedan pocas posiciones de memoria en el "
                         "controlador Fiscal y no se desea agotarlas."));
  // This option rounds the total of a receipt, while Modo_Redond_Prec in vatAndGeneral rounds
  // calculated article prices. The two are set independently. Items are numbered from 0, hence the
  // offset of 1.
  b.list(QStringLiteral("Modo_Redond"), QStringLiteral("Modo de redondeo en facturación"), kBilling, Type::kNumber,
         kList, 1,
         QStringLiteral("0 - Sin redondeo;1 - Redondeo a 5 ctvs.;2 - Redondeo a 10 ctvs.;3 - Redondeo a 5 y 9."),
         QStringLiteral("0"), QStringLiteral("Determina cómo se redondea el total de cada comprobante."));
}

void restaurant(Builder& b) {
  b.yesNo(QStringLiteral("RestoMode"), QStringLiteral("Habilitar Modo Restaurante"), kRestaurant, QStringLiteral("No"),
          kProper, QStringLiteral("Habilita la facturación por mesas, con varios comprobantes abiertos a la vez."));
  // The bounds of 60 and 999 appear only in the help text; the call passes nothing but the
  // default, which is the lower bound.
  b.number(QStringLiteral("TablesQty"), QStringLiteral("Cantidad de Mesas"), kRestaurant, QStringLiteral("60"),
           QStringLiteral("Indique el número de mesas (es decir la cantidad de comprobantes que pueden estar abiertos "
                          "simultáneamente). Este número puede ser como mínimo de 60 y como máximo 999."));
  b.list(QStringLiteral("ColorLedRestoMode"), QStringLiteral("Color del Led indicador de mesa abierta"), kRestaurant,
         Type::kNumber, kList, 0, QStringLiteral("1 - Verde;2 - Rojo;3 - Azul;4 - Celeste;5 - Magenta"),
         QStringLiteral("1"), QStringLiteral("Seleccione el color del indicador de las mesas que tienen un comprobante abierto."));
  // The key has no number at its end, so this shortcut is not part of the KeyAsign0 to KeyAsign16
  // range that KeyboardProfiles saves and applies.
  b.key(QStringLiteral("KeyAsignResto"), QStringLiteral("Tecla de acceso directo a una mesa"), kRestaurant, 187,
        QStringLiteral("Presione la combinación de teclas con las que desea acceder directamente a una determinada "
                       "mesa. Se admite cualquier combinación de Tecla con las teclas Control y Shift. (Caso "
                       "Especial: Para seleccionar la tecla ENTER, presione Alt+Enter)"));
  // Upper table numbers of the three colour groups, in ascending order. Going by the help text,
  // the defaults put tables 1 to 15 in group 1, 16 to 45 in group 2 and 46 to 60 in group 3. The
  // last limit equals the default of TablesQty.
  const QStringList limits{QStringLiteral("15"), QStringLiteral("45"), QStringLiteral("60")};
  for (int n = 1; n <= 3; ++n) {
    const QString number = QString::number(n);
    // The group's own number is also its default colour: group 1 starts as 1 - Negro, group 2 as 2
    // - Rojo and group 3 as 3 - Azul. The fourth colour is no group's default.
    b.list(numbered(QStringLiteral("GroupColorResto"), n), QStringLiteral("Color del Grupo ") + number, kRestaurant,
           Type::kNumber, kList, 0, QStringLiteral("1 - Negro;2 - Rojo;3 - Azul;4 - Verde"), number,
           QStringLiteral("Seleccione el color del número en los botones de la botonera de selección de Mesa que "
                          "corresponden al grupo ") + number + QStringLiteral("."));
    // The loop counts from 1 to match the keys and captions, while the list of limits counts from
    // 0, hence n - 1: group 2 takes limits.at(1), which is 45.
    b.number(numbered(QStringLiteral("GroupLimitResto"), n), QStringLiteral("Límite del Grupo ") + number, kRestaurant,
             limits.at(n - 1),
             QStringLiteral("Indique el número de la última mesa que tiene un botón con el color del Grupo ") + number +
                 QStringLiteral("."));
  }
  // The value type is text although the items are numbered and displayed by number. All twelve
  // departments are offered; the advice against 1 and 10 is given in the help text and does not
  // shorten the list.
  b.list(QStringLiteral("KeyDptoPagoAct"), QStringLiteral("Departamento asignado a Pago a Cuenta"), kRestaurant,
         Type::kText, kList, 0, numberedChoices(QStringLiteral(" - Dpto. "), 12), QStringLiteral("2"),
         QStringLiteral("Seleccione el Departamento que se utilizará para ingresar Pagos a Cuenta sin cerrar un "
                        "combrobante. Se recomienda NO utilizar los departamentos 1 ó 10."));
}

void vatAndGeneral(Builder& b) {
  // The display texts repeat the choices with one difference, the full stop after the last item. A
  // change to the wording has to be made in both lists, in the same order, since both are numbered
  // from 0 with an offset of 1.
  b.list(QStringLiteral("Modo_Redond_Prec"), QStringLiteral("Modo de redondeo en precios"), kBilling, Type::kNumber,
         kList, 1,
         QStringLiteral("0 - Sin redondeo;1 - Redondeo a 5 ctvs.;2 - Redondeo a 10 ctvs.;3 - Redondeo a 5 y 9"),
         QStringLiteral("0"), QStringLiteral("Determina cómo se redondean los precios calculados de los artículos."),
         {QStringLiteral("0 - Sin redondeo"), QStringLiteral("1 - Redondeo a 5 ctvs."),
          QStringLiteral("2 - Redondeo a 10 ctvs."), QStringLiteral("3 - Redondeo a 5 y 9.")});
  // Shared by the eleven rate rows below: Iva, Iva1 to Iva9 and IvaNI.
  const QString vatHelp =
      QStringLiteral("Ingrese un número entre 0 y 100 que representa el porcentaje de la alícuota de Iva.");
  // The plain key Iva is a rate of its own beside the numbered ones. The loop after it starts at
  // 1, so there is no Iva0.
  b.percent(QStringLiteral("Iva"), QStringLiteral("Alícuota de Iva Inscripto %:"), QStringLiteral("1.21"), vatHelp);
  for (int n = 1; n <= 9; ++n)
    b.percent(numbered(QStringLiteral("Iva"), n),
              QStringLiteral("Alícuota de Iva Inscripto (") + QString::number(n) + QStringLiteral(") %:"),
              QStringLiteral("1.21"), vatHelp);
  b.percent(QStringLiteral("IvaNI"), QStringLiteral("Alícuota de Iva No Inscripto %:"), QStringLiteral("1.105"),
            vatHelp);
  // The items are the values themselves, not numbered captions, so the row is text displayed as
  // stored and the default repeats an item exactly.
  b.list(QStringLiteral("DriveBkp"), QStringLiteral("Unidad de disco"), kHardware, Type::kText, kStored, 0,
         QStringLiteral("a:\\;b:\\"), QStringLiteral("a:\\"),
         QStringLiteral("Seleccione la unidad de disco extraíble que se utiliza para copiar archivos."));
  // The user picks Si or No, but the default is the number 0. That is why this row uses the
  // YesNoNumber type and display instead of yesNo(), whose defaults are words.
  b.list(QStringLiteral("PubCosto"), QStringLiteral("Facturar al Costo"), kBilling, Type::kYesNoNumber,
         Display::YesNoNumber, 0, kYesNo, QStringLiteral("0"),
         QStringLiteral("Determina si los artículos se facturan a su precio de costo en lugar de su precio de venta."));
  // The filter names a single kind of program, so it is written here and not shared like
  // kPrograms.
  b.location(QStringLiteral("Casio_Path"), QStringLiteral("Ubicación de Prog. Conexión a Ag. Casio"), kGeneral,
             QStringLiteral("Ejecutable de Conexión a Casio|*.exe"), QStringLiteral("c:\\casifw\\casiw.exe"),
             QStringLiteral("Indique la ruta del programa que conecta la Agenda Casio con esta PC."));
  // The items are bare numbers without a caption, so they are displayed as plain numbers and not
  // looked up by place; 32 is the value and not the position of an item.
  b.list(QStringLiteral("CasioWideScreen"), QStringLiteral("Número de columnas en Agenda Casio"), kGeneral,
         Type::kNumber, Display::PlainNumber, 0, QStringLiteral("32;40"), QStringLiteral("32"),
         QStringLiteral("Seleccione el ancho en columnas de la pantalla de la Agenda Casio."));
  b.yesNo(QStringLiteral("InitMimimized"), QStringLiteral("Iniciar minimizado"), kGeneral, QStringLiteral("No"),
          kProper, QStringLiteral("Determina si Vendal se inicia con la ventana principal minimizada."));
  // The %1 is filled separately for each of the two rows. The unit is pixels times 15, so a window
  // 100 pixels from the edge needs 1500.
  const QString placeHelp =
      QStringLiteral("Establece la posición inicial de la ventana principal de Vendal. El valor debe ser el "
                     "desplazamiento %1 en píxeles multiplicado por 15.");
  b.text(QStringLiteral("LeftForm"), QStringLiteral("Posición Horizontal de la Ventana"), kGeneral, QStringLiteral("0"),
         placeHelp.arg(QStringLiteral("izquierdo")));
  b.text(QStringLiteral("TopForm"), QStringLiteral("Posición Vertical de la Ventana"), kGeneral, QStringLiteral("0"),
         placeHelp.arg(QStringLiteral("superior")));
  // The default has to match the first item of shutOffChoices letter for letter, because the value
  // is text and not a position. The other values are times such as 07:15.
  b.list(QStringLiteral("AutoShutOff"), QStringLiteral("Apagado Automático"), kGeneral, Type::kText, kProper, 0,
         shutOffChoices(), QStringLiteral("Desactivado"),
         QStringLiteral("Establece la hora a la que Vendal se apagará automáticamente cerrando todo el sistema."));
  b.yesNo(QStringLiteral("RubroPersistente"), QStringLiteral("Rubro Persistente en Listas de Precios"), kGeneral,
          QStringLiteral("No"), kProper,
          QStringLiteral("Determina si las Listas de Precios se abren en el último rubro consultado."));
}

void keyboardAndSecurity(Builder& b, const DefaultsContext& context) {
  // The position in this array is the number in the key, and the same index picks the default from
  // SettingDefaults::kKeyAsign. Reordering the captions without the defaults would put a key on
  // the wrong function. KeyboardProfiles handles indexes 0 to 16, so the last two, Libro de
  // Cuentas and Cerrar Sistema, stay outside the profiles.
  static const char* const kCaptions[19] = {"Cash Tend",
                                            "PLU",
                                            "Borrar",
                                            "Borrar última línea",
                                            "Cancelar",
                                            "Facturar con segundo precio",
                                            "Descuento 2",
                                            "Lista de Precios",
                                            "Duplicacion de Dpto. 12",
                                            "Modificar Código",
                                            "Negativo",
                                            "Movimiento de Stock",
                                            "Disminuir Items",
                                            "Continuar Comprobante",
                                            "Nueva Nota de Pedido",
                                            "Nuevo Memo",
                                            "Código de Barras abreviado",
                                            "Libro de Cuentas",
                                            "Cerrar Sistema"};
  const QString keyHelp =
      QStringLiteral("Presione la combinación de teclas que desea asignar a esta función. Se admite cualquier "
                     "combinación de Tecla con las teclas Control y Shift. (Caso Especial: Para seleccionar la tecla "
                     "ENTER, presione Alt+Enter)");
  // The limit of 19 is written out, so a new function needs a caption, a default in kKeyAsign and
  // a higher limit together. The captions have accents and are read as UTF-8, so this source has
  // to stay in that encoding.
  for (int n = 0; n < 19; ++n)
    b.key(numbered(QStringLiteral("KeyAsign"), n), QString::fromUtf8(kCaptions[n]), kKeyboard,
          SettingDefaults::kKeyAsign[size_t(n)], keyHelp);
  b.yesNo(QStringLiteral("RegistrarActividades"), QStringLiteral("Registrar todas las actividades"), kSecurity,
          QStringLiteral("No"), kProper,
          QStringLiteral("Determina si se registrarán todas las actividades del operador en el archivo BackSpc.dbe."));
  // The default is the data folder passed in by the caller, so it differs between installations,
  // unlike the fixed defaults around it.
  b.text(QStringLiteral("BackUpDir"), QStringLiteral("Carpeta de Copias de Seguridad"), kSecurity, context.dataPath,
         QStringLiteral("Indique la carpeta en la cual se guardarán las Copias de Seguridad. Por defecto la carpeta "
                        "es Vendal, pero también podría ser una carpeta en otra unidad de disco, o en la Red."));
  // Each caption names what its number guards where the till asks for the access code.
  static const char* const kRestrictedCaptions[14] = {"Inicio de Programa",
                                                      "Libro de Deudas y Libro de Notas",
                                                      "Organizador Telefónico",
                                                      "Sin uso (3)",
                                                      "Actividades Pendientes",
                                                      "Informe X1",
                                                      "Informe X2",
                                                      "Informe Z1",
                                                      "Sin uso (8)",
                                                      "Comprobantes Emitidos",
                                                      "Reporte de Actividades",
                                                      "Opciones",
                                                      "Sin uso (12)",
                                                      "Gastos Fijos"};
  // The number ties each caption to its AccesoRestr key. Entries 3, 8 and 12 are marked as without
  // use but hold their places: taking out entry 3 would move Actividades Pendientes from
  // AccesoRestr4 to AccesoRestr3, and every later caption with it.
  for (int n = 0; n < 14; ++n)
    b.list(numbered(QStringLiteral("AccesoRestr"), n), QString::fromUtf8(kRestrictedCaptions[n]), kRestricted,
           Type::kText, Display::Role, 0, QStringLiteral("Libre;Operador;Administrador;Propietario"),
           QStringLiteral("No"),
           QStringLiteral("Determina las funciones de Vendal que requerirán una contraseña para su acceso."));
}

void labelsSoundsAndPayment(Builder& b) {
  // The limit itself counts: with 100 entered, an amount of exactly 100 is confirmed and 99.99 is
  // not. Zero is special and turns the question off instead of asking for every amount. Money is
  // passed last to replace the default display.
  b.number(QStringLiteral("MountConfirm"), QStringLiteral("Confirmar Importe a partir de $:"), kBilling,
           QStringLiteral("0"),
           QStringLiteral("Los importes iguales o superiores a este valor deben confirmarse antes de facturarse. "
                          "Cero no pide confirmación."),
           Display::Money);
  // The default is the full item text and has to follow any change to the wording of the first
  // choice.
  b.list(QStringLiteral("MonoCromo"), QStringLiteral("Tipo de Monitor"), kHardware, Type::kNumber, kList, 0,
         QStringLiteral("1 - Color;2 - Monócromo"), QStringLiteral("1 - Color"),
         QStringLiteral("Seleccione el tipo de monitor, para que los colores de Vendal se vean correctamente."));
  b.yesNo(QStringLiteral("ChangeResEnabled"), QStringLiteral("Habilitar Cambio de Resolución"), kHardware,
          QStringLiteral("No"), kStored,
          QStringLiteral("Habilita el cambio de resolución de pantalla a 640x480 al iniciar Vendal y permite cambiar "
                         "la resolución mediante teclado Ctrl+8 y Ctrl+2."));
  // The text editor and text type are used although the value is a figure, so the row itself says
  // nothing about it being numeric.
  b.text(QStringLiteral("MaxCantNumEtq"), QStringLiteral("Cantidad máxima de etiquetas a imprimir."), kLabels,
         QStringLiteral("24"), QStringLiteral("Indique la mayor cantidad de etiquetas que se imprimen de una sola vez."));
  b.text(QStringLiteral("AdvertPesoEtq"), QStringLiteral("Advertir impresión de pesos superiores a: (kg.)"), kLabels,
         QStringLiteral("1"),
         QStringLiteral("Se pide confirmación antes de imprimir una etiqueta con un peso superior a este valor."));
  // The position is the number in the Sonido key and also the index into
  // SettingDefaults::kSoundFiles, so both arrays need sixteen entries in the same order. Add new
  // sounds at the end, or stored files will move to another event.
  static const char* const kSoundCaptions[16] = {"Beep",    "Errores",         "PLU/DPTO",        "Cash Tend",
                                                 "Informes", "Anular",         "Inicio",          "Salida",
                                                 "Alarma",  "Chime",           "Llamada de Chat", "Mensaje de Chat",
                                                 "Anuncio de Nuevo Mail", "Beep 2", "Cerrar ventana", "Tecla"};
  for (int n = 0; n < 16; ++n)
    b.sound(numbered(QStringLiteral("Sonido"), n), QString::fromUtf8(kSoundCaptions[n]),
            QString::fromUtf8(SettingDefaults::kSoundFiles[size_t(n)]),
            QStringLiteral("Asigne los sonidos correspondientes a cada acción."));
  // A percentage entered as it is, with the default 0 for no discount. It does not go through
  // percent(), so it is not written as a factor like the VAT rates.
  b.number(QStringLiteral("Cupon_Desc"), QStringLiteral("Descuento sobre Cupones %:"), kPayment, QStringLiteral("0"),
           QStringLiteral("Porcentaje que el Asistente de Pago descuenta de los pagos con cupones."));
  b.number(QStringLiteral("Tarj_Desc"), QStringLiteral("Descuento sobre Tarjetas %:"), kPayment, QStringLiteral("0"),
           QStringLiteral("Porcentaje que el Asistente de Pago descuenta de los pagos con tarjeta."));
  // The default of 1 makes one unit of foreign currency worth one peso until a rate is entered.
  // Money is named because number() would otherwise display the value as stored.
  b.number(QStringLiteral("TipoDeCambio"), QStringLiteral("Tipo de cambio $:"), kPayment, QStringLiteral("1"),
           QStringLiteral("Valor en pesos de una unidad de moneda extranjera, para los pagos en esa moneda."),
           Display::Money);
  // Counts balances and not a sum of money, so it is displayed as a plain number although it sits
  // in the payment group.
  b.number(QStringLiteral("DaysReminderProv"), QStringLiteral("Cantidad de saldos guardados (Proveedores)"), kPayment,
           QStringLiteral("31"), QStringLiteral("Cantidad de saldos de proveedores que se conservan."),
           Display::PlainNumber);
}

void printingAndCashiers(Builder& b) {
  // The range of 30 to 45 is only told to the user in the help text; the row carries just the
  // default of 40.
  b.number(QStringLiteral("TktWd"), QStringLiteral("Columnas de Impresión"), kPrinting, QStringLiteral("40"),
           QStringLiteral("Ingrese la cantidad de columnas (entre 30 y 45), que permite la impresora. Esta propiedad "
                          "afecta principalmente al centrado de textos impresos en el comprobante."));
  // The default of 20 is also the upper end of the range named in the help text.
  b.number(QStringLiteral("LenDescrCorta"), QStringLiteral("Descripción corta de PLU"), kPrinting, QStringLiteral("20"),
           QStringLiteral("Ingrese la cantidad de caracteres (entre 8 y 20), que se utilizarán para imprimir la "
                          "descripción corta de cada PLU."));
  b.yesNo(QStringLiteral("ImprimirItemsTrailer"), QStringLiteral("Imprimir Cantidad de Items"), kPrinting,
          QStringLiteral("Si"), kProper, QStringLiteral("Determina si al pie del comprobante se imprime la cantidad de ítems."));
  b.yesNo(QStringLiteral("ImprimirCajeroTrailer"), QStringLiteral("Imprimir Nombre de Cajero"), kPrinting,
          QStringLiteral("Si"), kProper, QStringLiteral("Determina si al pie del comprobante se imprime el nombre del cajero."));
  // Going by the help text, with Si the heading of a receipt is printed at the end of the one
  // before it, so the setting affects two receipts and not one.
  b.yesNo(QStringLiteral("Finalheader"), QStringLiteral("Imprimir Encabezamiento al final"), kPrinting,
          QStringLiteral("Si"), kProper,
          QStringLiteral("Determina si el encabezamiento del comprobante se imprime al final del comprobante anterior."));
  b.yesNo(QStringLiteral("MontoDePagoObligatorio"), QStringLiteral("Monto de Pago Obligatorio"), kBilling,
          QStringLiteral("No"), kProper,
          QStringLiteral("Determina si es obligatorio ingresar el importe pagado antes de cerrar un comprobante."));
  // The question is put as permission, so No is the strict setting: a cashier's name must then be
  // given before any receipt is issued.
  b.yesNo(QStringLiteral("PermitirCajeroLibre"), QStringLiteral("Permitir Cajero Libre"), kCashiers,
          QStringLiteral("Si"), kProper,
          QStringLiteral("Establezca esta propiedad a No, si desea que sea obligatorio definir un nombre de cajero "
                         "antes de poder emitir comprobantes."));
  // With No, the name goes back to the free cashier when the program closes. If
  // PermitirCajeroLibre is No as well, a name therefore has to be entered again after each start.
  b.yesNo(QStringLiteral("RecordarCajero"), QStringLiteral("Recordar Nombre de Cajero"), kCashiers,
          QStringLiteral("Si"), kProper,
          QStringLiteral("Establezca esta propiedad a No, si desea que cualquier nombre de Cajero establecido, se "
                         "restablezca a cajero Libre al cerrar el programa."));
  // Horizontal tabulation shifts each line by columns, and vertical tabulation adds rows once,
  // before the first line. For both, 0 adds nothing.
  b.number(QStringLiteral("HorizontalTab"), QStringLiteral("Tabulación Horizontal"), kPrinting, QStringLiteral("0"),
           QStringLiteral("Ingrese la cantidad de columnas que desea introducir antes de imprimir cada línea del "
                          "comprobante. Esta propiedad solo afecta la impresión en Impresoras estándar."));
  b.number(QStringLiteral("VerticalTab"), QStringLiteral("Tabulación Vertical"), kPrinting, QStringLiteral("0"),
           QStringLiteral("Ingrese la cantidad de renglones que desea introducir antes de imprimir la primera línea "
                          "del comprobante. Esta propiedad solo afecta la impresión en Impresoras estándar."));
  // This period covers the contents of the journal; DiasCintaTestFact below covers the list of
  // issued documents. They are separate, so with the defaults a document can still be listed for
  // 90 days when its journal data is kept for 14.
  b.number(QStringLiteral("DiasCintaTest"), QStringLiteral("Dias almacenados en Cinta Testigo"), kPrinting,
           QStringLiteral("14"),
           QStringLiteral("Ingrese la cantidad de días que deben permanecer los datos al macenados en la Cinta Testigo "
                          "Virtual."));
  b.number(QStringLiteral("DiasCintaTestFact"), QStringLiteral("Listado de documentos en Cinta Testigo"), kPrinting,
           QStringLiteral("90"),
           QStringLiteral("Ingrese la cantidad de días que deben permanecer los datos al macenados en el Listado de "
                          "Documentos emitidos."));
  // The default comes from SettingDefaults and is not written here, so it is changed there.
  b.number(QStringLiteral("SalesPoint"), QStringLiteral("Punto de Venta"), kBilling,
           QString::fromLatin1(SettingDefaults::kSalesPoint),
           QStringLiteral("Número de punto de venta de esta estación."));
  b.text(QStringLiteral("Caption"), QStringLiteral("Título de la ventana"), kGeneral, QStringLiteral("Vorantek Vendal"),
         QStringLiteral("Texto que se muestra en la barra de título de la ventana principal."));
  // The items include the unit and the row is text, so the value is "7 días" and not 7. Rewording
  // an item would leave settings stored in the old wording without a matching choice.
  b.list(QStringLiteral("CompactEveryDays"), QStringLiteral("Compactar Bases de Datos cada:"), kGeneral, Type::kText,
         kStored, 0, QStringLiteral("3 días;7 días;15 días;30 días"), QStringLiteral("7 días"),
         QStringLiteral("Establece cada cuántos días se compactan las bases de datos."));
  // A list with a single item, which is therefore also the default. A further look would be added
  // after a semicolon, with its own number in the text.
  b.list(QStringLiteral("CurrentScreen"), QStringLiteral("Aspecto"), kGeneral, Type::kText, kStored, 0,
         QStringLiteral("0. Estándar"), QStringLiteral("0. Estándar"),
         QStringLiteral("Seleccione el aspecto de la ventana principal."));
  b.yesNo(QStringLiteral("DisplayClockMain"), QStringLiteral("Mostrar Reloj Principal"), kGeneral, QStringLiteral("No"),
          kStored, QStringLiteral("Determina si se muestra el reloj en la ventana principal."));
  b.number(QStringLiteral("CintaCalcMem"), QStringLiteral("Memoria en Cinta de Calculadora"), kGeneral,
           QStringLiteral("5000"),
           QStringLiteral("Ingrese el número de caracteres de memoria de la cinta de la calculadora."));
}

void printerLines(Builder& b) {
  // The order of the marks matters: # for centring comes first and @ for double width second, so a
  // line using both starts with #@.
  const QString fantasyHelp =
      QStringLiteral("Anteceda # para Centrado y @ para Doble Ancho (en ese órden). Estas líneas se imprimen al "
                     "pricipio de cada comprobante aunque no todos los modelos de Hasar lo soportan.");
  for (int n = 0; n < 2; ++n)
    b.printerLine(numbered(QStringLiteral("NombreDeFantasia"), n), QStringLiteral("Línea de Fantasía ") +
                  QString::number(n + 1), kFantasy, fantasyHelp);
  const QString headerHelp =
      QStringLiteral("Anteceda # para Centrado y @ para Doble Ancho (en ese órden). Líneas 1 a 4 se imprimen antes "
                     "de la frase 'A CONSUMIDOR FINAL' y las demás a continuación. (Línea Hasar)");
  for (int n = 0; n < 10; ++n)
    b.printerLine(numbered(QStringLiteral("HeaderCaption"), n), QStringLiteral("Línea de Encabezado ") +
                  QString::number(n + 1), kHeader, headerHelp);
  const QString trailerHelp =
      QStringLiteral("Anteceda # para Centrado y @ para Doble Ancho (en ese órden). Estas líneas pueden ser "
                     "reemplazadas según las necesidades de facturación.");
  for (int n = 0; n < 10; ++n)
    b.printerLine(numbered(QStringLiteral("TrailerCaption"), n), QStringLiteral("Línea al Pie ") +
                  QString::number(n + 1), kTrailer, trailerHelp);
}

// Takes the context for one row, the path to the master. The first row belongs to the billing
// group although it is added here, which is why groups cannot be read from these functions' names.
void network(Builder& b, const DefaultsContext& context) {
  b.yesNo(QStringLiteral("ModeDisplayMain"), QStringLiteral("Mostrar Sub-Total"), kBilling, QStringLiteral("Si"),
          kProper, QStringLiteral("Determina si la ventana principal muestra el subtotal del comprobante en curso."));
  // The station role decides whose files are used: a master works on its own, a slave on those of
  // the master. The default text has to stay equal to the first item, accent included.
  b.list(QStringLiteral("MasterSlave"), QStringLiteral("Estación de Trabajo"), kNetwork, Type::kNumber, kList, 0,
         QStringLiteral("1 - Máster;2 - Esclavo"), QStringLiteral("1 - Máster"),
         QStringLiteral("Determina la forma de trabajo de esta Estación. Cuando es configurada como Máster, Vendal "
                        "utiliza los archivos locales para realizar sus funciones (Precios, Faltantes, Deudas, Org. "
                        "Telef., etc.). Por el contrario, cuando se configura como Esclavo, Vendal utiliza los "
                        "archivos residentes en la PC de la red que haya sido establecida como Máster. Si utiliza "
                        "esta función, establezca también la ruta del ejecutable Vendal.exe en la PC Máster."));
  // The default is this station's own data folder. The help text asks for the path on the network
  // when the station is a slave, so the default is a starting point for a master and has to be
  // replaced on a slave.
  b.location(QStringLiteral("Vdl_Path_R"), QStringLiteral("Ruta de ''Vendal.exe'' en la Red."), kNetwork, kPrograms,
             context.dataPath,
             QStringLiteral("Establezca esta propiedad cuando utilize el modo de operación de esta PC como Esclavo, "
                            "cuando se trabaja en Red."));
  // A station driving its own printer directly on its port (-1, set by the printer's
  // connection window) shows that route as an item of its own, and keeps it when its page
  // is stored, unless another choice is made.
  b.list(QStringLiteral("PrinterShare"), QStringLiteral("Impresora Fiscal"), kNetwork, Type::kNumber, kList, 2,
         QStringLiteral("0 - Propia;1 - Compartida Cliente #1;2 - Compartida Cliente #2;3 - Compartida Cliente #3"),
         QStringLiteral("0 - Propia"),
         QStringLiteral("Determina si esta estación posee o no su propia Impresora Fiscal y establece la "
                        "identificación de Cliente. Si utiliza esta función, establezca también el nombre del "
                        "Servidor Remoto."),
         {QStringLiteral("-1 - Propia (Con. Directa)"), QStringLiteral("0 - Propia"),
          QStringLiteral("1 - Compartida Cliente #1"), QStringLiteral("2 - Compartida Cliente #2"),
          QStringLiteral("3 - Compartida Cliente #3")});
  // Meant for a station that has its own printer and also prints for others: their receipts
  // advance the printer's number too, so the station's own count has to be matched to it.
  b.yesNo(QStringLiteral("SincroNumTkt"), QStringLiteral("Sincronizar Número de Comprobante."), kNetwork,
          QStringLiteral("No"), kProper,
          QStringLiteral("Establezca esta propiedad a Si, cuando esta máquina esté configurada como con impresora "
                         "Propia, pero tiene clientes en la red que imprimen por esta impresora."));
  // This is set on the slave and decides whether the master may act on it. The FAutom options at
  // the end of this function depend on it, according to their help text.
  b.yesNo(QStringLiteral("PermitirControlRemoto"), QStringLiteral("Permitir control remoto desde Master."), kNetwork,
          QStringLiteral("No"), kProper,
          QStringLiteral("Establezca esta propiedad a Si, cuando desee que esta máquina pueda ser controlada "
                         "remotamente desde la PC Máster."));
  // The position is the number in the FCentral key, so each entry is tied to one shared function.
  // Add new ones at the end and raise the loop limit with them.
  static const char* const kSharedCaptions[13] = {"Precios",
                                                  "Libro de Deudas",
                                                  "Cuaderno de Notas",
                                                  "Libro de Faltantes",
                                                  "Organizador Telefónico",
                                                  "Actividades Pendientes",
                                                  "Proveeedores",
                                                  "Pagos",
                                                  "Clientes",
                                                  "Texto en Modo PriceLookUp",
                                                  "Mensajes en Modo PriceLookUp",
                                                  "Rubros",
                                                  "Departamentos"};
  // The default Si applies to all thirteen functions, so a station starts with all of them shared
  // and each one can be taken back to local files by itself.
  for (int n = 0; n < 13; ++n)
    b.yesNo(numbered(QStringLiteral("FCentral"), n), QString::fromUtf8(kSharedCaptions[n]), kShared,
            QStringLiteral("Si"), kStored,
            QStringLiteral("Determine si Vendal utiliza esta función guardando los datos en los archivos locales ó "
                           "en los archivos de la PC establecida como Máster."));
  static const char* const kAutomatedCaptions[3] = {"Ejecutar Informe Z1", "Actualizar Listas de precios",
                                                    "Cerrar Sistema"};
  // A function runs on a slave only if two settings agree: this one, and PermitirControlRemoto on
  // that slave. Both default to No, so nothing is run remotely until somebody sets them.
  for (int n = 0; n < 3; ++n)
    b.yesNo(numbered(QStringLiteral("FAutom"), n), QString::fromUtf8(kAutomatedCaptions[n]), kAutomated,
            QStringLiteral("No"), kStored,
            QStringLiteral("Determina si estas funciones se ejecutarán automática y sincronizadamente en todos los "
                           "esclavos que tengan la propiedad Permitir Control Remoto establecida a Si, en forma "
                           "simultánea con la PC máster."));
}

void pricesAndScales(Builder& b) {
  // The value is a code to be scanned or typed and not a price or a percentage, despite being
  // entered as a number.
  b.number(QStringLiteral("CodeSecondPrice"), QStringLiteral("Código segundo Precio"), kBilling, QStringLiteral("0"),
           QStringLiteral("Código que, leído o tecleado, factura los artículos siguientes con su segundo precio."));
  // Precio2Default and Precio2Persistent answer different questions: the first says which price
  // applies when nothing is indicated, the second whether the second price, once chosen, stays on
  // for the next articles of the receipt.
  b.yesNo(QStringLiteral("Precio2Default"), QStringLiteral("Segundo precio predeterminado"), kBilling,
          QStringLiteral("No"), kStored,
          QStringLiteral("Determina si los artículos se facturan con su segundo precio salvo que se indique otro."));
  b.yesNo(QStringLiteral("Precio2Persistent"), QStringLiteral("Segundo Precio persistente"), kBilling,
          QString::fromLatin1(SettingDefaults::kPrice2Persistent), kStored,
          QStringLiteral("Determina si el segundo precio sigue activo para los artículos siguientes del comprobante."));
  // A 13-digit code splits into 7 + 5 + 1 digits, as the help text explains. Take 2012345012345:
  // the PLU is 2012345 and the next five digits are 01234. The standard format reads all five as
  // the amount; format A reads 0123 as the amount and 4 as the employee number. The last digit is
  // ignored in both.
  b.list(QStringLiteral("FormatCodeBalanza"), QStringLiteral("Formato de Código de Balanza"), kScales, Type::kNumber,
         kList, 0, QStringLiteral("1 - Estándar;2 - Formato A"), QStringLiteral("1 - Estándar"),
         QStringLiteral("Establece de que forma se interpretan los números del codigo de barras impreso por balanza. "
                        "Todos los formatos toman los primeros 7 dígitos como PLU y los siguientes 5 son "
                        "interpretados de la siguiente forma: El formato estándar interpreta los 5 dígitos como el "
                        "importe. El Formato A interpreta los siguientes 4 dígitos como importe y el siguiente como "
                        "el número de empleado. En todos los formatos, el dígito 13 no tiene significado."));
  // Decides the scale of the amount taken from the code: with Si, the digits 01234 mean 12.34.
  b.yesNo(QStringLiteral("CentsBalanza"), QStringLiteral("Importe de Balanza utiliza centavos"), kScales,
          QStringLiteral("Si"), kProper,
          QStringLiteral("Determina si se consideran como centavos los ultimos dos dígitos del importe indicado por el "
                         "código de barras impreso por la balanza."));
  // The key counts from 0 while the caption shows the code prefix, 20 + n, so DptoBalanza0 is for
  // codes starting with 20 and DptoBalanza9 for those starting with 29. All ten start on
  // department 12. Keep the loop at ten: an eleventh would be captioned 30.
  for (int n = 0; n < 10; ++n)
    b.number(numbered(QStringLiteral("DptoBalanza"), n),
             QStringLiteral("Dpto. asignado a cód. con prefijo ") + QString::number(20 + n), kScales,
             QStringLiteral("12"),
             QStringLiteral("Establece a qué departamento se sumarán los importes facturados a travez de códigos de "
                            "barras impresos por Balanza, así como también la descripción de departamento que se "
                            "utilizará con estos arts. en caso de que no tengan asignado un PLU."));
}

void abandonAndOffers(Builder& b) {
  // The choices and the display texts word the first item differently, Cambiar Sonido against
  // Cambio de Sonido. Both lists need the same order and numbering, since the number is what links
  // them.
  b.list(QStringLiteral("TimeAbandonMode"), QStringLiteral("Acción por Doc. Abandonado"), kBilling, Type::kNumber,
         kList, 0, QStringLiteral("1 - Cambiar Sonido;2 - Bloquear"), QStringLiteral("1"),
         QStringLiteral("Determina qué hace Vendal cuando un comprobante queda abandonado."),
         {QStringLiteral("1 - Cambio de Sonido"), QStringLiteral("2 - Bloquear")});
  // Seconds without activity before a document counts as abandoned and the action chosen in
  // TimeAbandonMode applies.
  b.number(QStringLiteral("TimeAbandonPreset"), QStringLiteral("Tiempo de espera en Facturación"), kBilling,
           QStringLiteral("15"),
           QStringLiteral("Especifica el tiempo en segundos que se espera hasta considerar un documento abandonado."));
  // A separate time, also in seconds, after which the abandoned document is cancelled. Zero
  // switches the cancelling off; it does not mean at once.
  b.number(QStringLiteral("TimeAbandonCancelDoc"), QStringLiteral("Tiempo de espera hasta anular doc. abandonado"),
           kBilling, QStringLiteral("60"),
           QStringLiteral("Determina el tiempo en segundos que transcurre hasta que se anula un documento abandonado. "
                          "Establezca este valor a cero para desactivar esta función."));
  // Has a use when TimeAbandonMode is 2 - Bloquear, since the other action blocks nothing. The
  // number is that of the choice and not a key code like those of the KeyAsign options.
  b.list(QStringLiteral("UnBlockKey"), QStringLiteral("Tecla para Desbloquear"), kBilling, Type::kNumber, kList, 0,
         QStringLiteral("1 - Escape;2 - Barra Espaciadora"), QStringLiteral("1"),
         QStringLiteral("Seleccione la tecla que desbloquea la facturación bloqueada por un documento abandonado."));
  b.yesNo(QStringLiteral("AdvertNoFormatPrint"), QStringLiteral("Advertir falta de Formato"), kBilling,
          QStringLiteral("Si"), kStored,
          QStringLiteral("Determina si se advierte cuando falta el formato de impresión de un documento."));
  b.number(QStringLiteral("FormatoOferta"), QStringLiteral("Formato de arts. en Oferta"), kBilling, QStringLiteral("9"),
           QStringLiteral("Número del formato con que se imprimen los precios de los artículos en oferta."));
  // Works as a pair with TextOferta below: this one decides whether the text is printed, and the
  // other what it says.
  b.yesNo(QStringLiteral("PrintTextOferta"), QStringLiteral("Imprimir texto de Oferta"), kBilling, QStringLiteral("Si"),
          kStored, QStringLiteral("Determina si se imprime el texto de oferta junto a los artículos en oferta."));
  b.text(QStringLiteral("TextOferta"), QStringLiteral("Texto de Oferta"), kBilling, QStringLiteral("OFERTA!"),
         QStringLiteral("Texto que se imprime junto a los artículos en oferta."));
  // Recording sales by article and showing stock while billing are separate switches, and both
  // start off.
  b.yesNo(QStringLiteral("RegisterSalesByArt"), QStringLiteral("Registrar Ventas por Artículo"), kBilling,
          QStringLiteral("No"), kStored, QStringLiteral("Determina si se registran las ventas de cada artículo."));
  b.yesNo(QStringLiteral("ShowStockFact"), QStringLiteral("Mostrar Stock al facturar"), kBilling, QStringLiteral("No"),
          kStored, QStringLiteral("Determina si se muestra el stock de cada artículo al facturarlo."));
  b.yesNo(QStringLiteral("PrintHideCharImporte"), QStringLiteral("Imprimir Ventas en Comisión"), kBilling,
          QStringLiteral("No"), kStored,
          QStringLiteral("Determina si el importe de las ventas en comisión se imprime en el comprobante."));
  // The text that goes with the amount which PrintHideCharImporte allows to be printed, so it has
  // no visible effect while that option is at its default of No.
  b.text(QStringLiteral("PrintHideCharImporteCaption"), QStringLiteral("Texto a Imprimir en Ventas en Comisión"),
         kBilling, QStringLiteral("Saldo Anterior:"),
         QStringLiteral("Texto que acompaña al importe de las ventas en comisión en el comprobante."));
}

// Adds the remaining hardware rows. They come after the billing and scale rows but carry the same
// group constant as those in hardwareAndReports.
void hardwareTail(Builder& b) {
  // A multiplying factor, so 1 changes nothing. Less than one prints fewer columns here, and fewer
  // rows in the vertical factor below. Zero is not a neutral value.
  b.number(QStringLiteral("FactWidthPrintable"),
           QStringLiteral("Factor de corrección horizontal en Impresión de Precios en Impresora estándar."), kHardware,
           QStringLiteral("1"),
           QStringLiteral("Modifique este valor cuando existan problemas con los márgenes derechos al imprimir "
                          "Precios. El valor por defecto es 1. Un valor menor a uno, imprime menos columnas."));
  b.number(QStringLiteral("FactHeightPrintable"),
           QStringLiteral("Factor de corrección vertical en Impresión de Precios en Impresora estándar."), kHardware,
           QStringLiteral("1"),
           QStringLiteral("Modifique este valor cuando existan problemas con los márgenes inferiores al imprimir "
                          "Precios. El valor por defecto es 1. Un valor menor a uno, imprime menos filas."));
  // With the PC speaker chosen, the sound files set under the Sonido options are not used, because
  // the help text says that sounds cannot then be customised.
  b.list(QStringLiteral("SoundDevice"), QStringLiteral("Dispositivo de salida de Sonidos"), kHardware, Type::kNumber,
         kList, 0, QStringLiteral("1 - Tarjeta de Sonido;2 - Parlante de PC IBM"), QStringLiteral("1"),
         QStringLiteral("Especifica el destino de los sonidos del programa. En una máquina sin tarjeta de sonido o sin "
                        "parlantes conectados a ella, puede utilizarse el parante interno de la PC, seleccionando la "
                        "opción 2. En este caso, los sonidos no serán personalizables."));
  b.yesNo(QStringLiteral("ControlVolEnabled"), QStringLiteral("Habilitar control de volúmen"), kHardware,
          QStringLiteral("No"), kStored, QStringLiteral("Determina si Vendal puede cambiar el volumen de los sonidos."));
  // Numbered from 0, so the offset is 1: the keyboard emulator, 0, is at place 0 + 1 = 1. Choosing
  // the serial type makes ScannerPort below matter as well.
  b.list(QStringLiteral("ScannerId"), QStringLiteral("Lector de Código de Barras"), kHardware, Type::kNumber, kList, 1,
         QStringLiteral("0 - Emulador de Teclado;1 - Serial RS-232"), QStringLiteral("0"),
         QStringLiteral("Seleccione el tipo de Lector de Teclado. Si utiliza el tipo Serial, deberá indicar también el "
                        "puerto al que está conectado."));
  // Numbered from 1 and so without an offset, unlike the reader type just above. The port has a
  // meaning only for the serial reader.
  b.list(QStringLiteral("ScannerPort"), QStringLiteral("Lector de Código de Barras en Port"), kHardware, Type::kNumber,
         kList, 0, QStringLiteral("1 - Port 1;2 - Port 2;3 - Port 3;4 - Port 4"), QStringLiteral("1"),
         QStringLiteral("Seleccione el puerto serial al que se conecta el Lector de Código de Barras."));
}

void programsAndMachines(Builder& b, const DefaultsContext& context) {
  // Adds three rows for each of nine shortcuts, 27 in all. The number n joins path, description
  // and follow-up action into one shortcut, and adding them within one pass keeps the three next
  // to each other in the table.
  for (int n = 1; n <= 9; ++n) {
    const QString number = QString::number(n);
    b.location(numbered(QStringLiteral("AccDirPath"), n), QStringLiteral("Ruta de Acceso Directo ") + number,
               kShortcuts, kPrograms, QString(),
               QStringLiteral("Indique la ruta del ejecutable que desea asignar a este acceso directo. Para eliminar "
                              "este ítem, seleccione toda la ruta y presione la tecla DEL."));
    b.text(numbered(QStringLiteral("AccDirCaption"), n), QStringLiteral("Descripción de Acceso Directo ") + number,
           kShortcuts, QString(), QStringLiteral("Ingrese la descripción que se verá en el Menú de Acceso Directo."));
    // The items are stored as words and not by number, so the default has to equal the first item,
    // and rewording one would leave stored values without a match.
    b.list(numbered(QStringLiteral("AccDirAction"), n), QStringLiteral("Acción Posterior ") + number, kShortcuts,
           Type::kText, kStored, 0, QStringLiteral("Ninguna;Minimizar Vendal;Cerrar Vendal"), QStringLiteral("Ninguna"),
           QStringLiteral("Indique la acción posterior a la ejecución del Acceso Directo."));
  }
  // Five programs with two rows each. The path says what to start and the title how its main
  // window begins; the shared number n pairs them, so the two must be edited together.
  for (int n = 1; n <= 5; ++n) {
    const QString number = QString::number(n);
    b.location(numbered(QStringLiteral("StartProg"), n), QStringLiteral("Programa ") + number, kStartPrograms,
               kPrograms, QString(),
               QStringLiteral("Indique la ruta de cualquier programa que desee que se inicie DESPUES de que Vendal se "
                              "inicie. Esto da prioridad a Vendal e inicia otras aplicaciones en segundo plano."));
    b.text(numbered(QStringLiteral("StartProgCaption"), n), QStringLiteral("Título de la ventana principal ") + number,
           kStartPrograms, QString(),
           QStringLiteral("Ingrese la primera parte del título de la ventana principal del programa a iniciar."));
  }
  // A name edited with the file location editor, hence the filter that accepts any file. The
  // warning in MdiOptions::Form_Activate sends the user to this option by its groups and caption,
  // so a new caption or group has to be carried over to that message. The default is the station
  // name passed in the context.
  b.location(QStringLiteral("MiNombre"), QStringLiteral("Nombre de esta PC en la red."), kMachines, kAnyFile,
             context.stationName,
             QStringLiteral("Indique el nombre que identifica a esta PC. (El nombre que aparece en la sección Red del "
                            "panel de control de Windows.)"));
  // Needed where the station prints on another's fiscal printer, and also used for the chat. It is
  // empty by default, and an IP address is accepted in place of a name.
  b.location(QStringLiteral("ServidorRemoto"), QStringLiteral("Nombre del Servidor Remoto"), kMachines, kAnyFile,
             QString(),
             QStringLiteral("Ingrese el nombre de la PC (o dirección IP) donde reside el Servidor Fiscal de Impresión. "
                            "Es necesario establecer esta propiedad cuando se utiliza la característica de Impresora "
                            "Fiscal compartida. Así mismo, la función de Chat, utiliza esta propiedad."));
  // The file editor serves as a way to pick a machine: when the exact name is not known, the user
  // browses to any file on that machine. Slaves count from 1 here in both key and caption, and the
  // loop limit sets the maximum of ten.
  for (int n = 1; n <= 10; ++n)
    b.location(numbered(QStringLiteral("SlaveName"), n), QStringLiteral("Máquina #") + QString::number(n), kMachines,
               kAnyFile, QString(),
               QStringLiteral("Escriba el nombre de la PC esclava. Si no conoce exactamente el nombre, puede buscarlo "
                              "en el Entorno de red y seleccionar cualquier archivo en esa máquina."));
  // The defaults of the three Internet rows come from SettingDefaults, so changing an address or a
  // user name there changes it here too.
  b.text(QStringLiteral("HomePage"), QStringLiteral("Home Page"), kInternet,
         QString::fromLatin1(SettingDefaults::kHomePage),
         QStringLiteral("Dirección de la página de Internet de Vendal."));
  b.text(QStringLiteral("InternetHost"), QStringLiteral("Servidor FTP para descarga de Archivos"), kInternet,
         QString::fromLatin1(SettingDefaults::kInternetHost),
         QStringLiteral("Servidor FTP desde el que se descargan las actualizaciones de archivos."));
  b.text(QStringLiteral("InternetUser"), QStringLiteral("Nombre de Usuario"), kInternet,
         QString::fromLatin1(SettingDefaults::kInternetUser),
         QStringLiteral("Nombre de usuario con el que se ingresa al servidor FTP."));
}

}  // namespace

// Builds a new table at each call and returns it to the caller, who owns it; the defaults reflect
// the context at that moment. The order of the calls below is the order of the rows, including
// those that share a group. A new function of rows has to be called from here to have an effect.
std::vector<OptionDefinition> Definitions(const DefaultsContext& context) {
  Builder b;
  hardwareAndReports(b);
  restaurant(b);
  vatAndGeneral(b);
  keyboardAndSecurity(b, context);
  labelsSoundsAndPayment(b);
  printingAndCashiers(b);
  printerLines(b);
  network(b, context);
  pricesAndScales(b);
  abandonAndOffers(b);
  hardwareTail(b);
  programsAndMachines(b, context);
  return b.rows;
}

// Returns the 24 groups in the order in which the constants are declared, which is not the order
// in which rows first use them. A new group constant has to be added here by hand, otherwise its
// rows carry a group that this list does not name.
QStringList GroupNames() {
  return {kHardware, kBilling, kReports,  kRestaurant, kGeneral,  kKeyboard, kSecurity,     kRestricted,
          kLabels,   kSounds,  kPayment,  kPrinting,   kCashiers, kFantasy,  kHeader,       kTrailer,
          kNetwork,  kShared,  kAutomated, kScales,    kShortcuts, kStartPrograms, kMachines, kInternet};
}

}  // namespace OptionCatalogue
