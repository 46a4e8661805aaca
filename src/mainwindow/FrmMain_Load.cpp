// The load of the sales window: the real start of the till. It runs once, when the
// start-up form shows the window, as one fixed list of steps in order, each writing its
// progress text on the start-up form. Two gates end the program: a regional decimal
// separator other than "." and a refused start-up access code.

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <functional>
#include <optional>
#include <vector>

#include "core/Database.h"
#include "core/DateText.h"
#include "core/Departments.h"
#include "core/ErrorLog.h"
#include "windows/FrmCode.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ProgramVersion.h"
#include "core/SettingsRecovery.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "windows/frmIntro.h"
#include "mainwindow/BulkRecovery.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupFiles.h"
#include "mainwindow/StartupSettings.h"
#include "platform/KeyHold.h"
#include "platform/KeyboardHandover.h"
#include "platform/ModChangeRes.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "platform/RegionalSettings.h"
#include "platform/WindowRegistry.h"
#include "platform/WindowsFolder.h"

using namespace Qt::StringLiterals;
using namespace StartupSettings;

namespace {

const QString kVariables = u"Inicializando variables"_s;

struct LoadStep {
  const char* name;
  QString status;                // written on the start-up form before the step, when any
  std::function<void()> action;  // none: the step only reports, or its work is still to come
};

void removeDataFile(const QString& name) { QFile::remove(PathMapper::ToLocal(M1.DataPath + name)); }

// The till's amounts are written with "."; it refuses to run on another separator.
void checkDecimalSeparator() {
  if (RegionalSettings::DecimalSeparator() == "."_L1) return;
  Prompt::MsgBox(u"Existe un problema con el formato de número y moneda especificado en la Sección de Configuración "
                 u"Regional del Panel de Control de Windows. Algunas funciones de Vendal pueden generar resultados "
                 u"erróneos y otras quedar inutilizadas si no se resuelve el problema. Especifique un punto y no una "
                 u"coma, como separador decimal. Luego, reinicie Vendal."_s,
                 vbExclamation | vbOKOnly);
  RegionalSettings::Open();
  Process::End(0);
}

void enterDataFolder() {
  QDir::setCurrent(PathMapper::ToLocal(M1.DataPath));
  removeDataFile(u"Settings.dbp"_s);  // a settings transfer left by the last run
  // What a file's replacement left when the last run ended in the middle of it: the file
  // itself is whole, and nobody else writes in the folder of this station's lock.
  TextFile::RemoveCutReplacements(PathMapper::ToLocal(M1.DataPath));
  // And a database that the last run ended while making: it is made whole when needed.
  Database::RemoveUnfinished(PathMapper::ToLocal(M1.DataPath));
}

// Restricted function 0 is the start of the program.
void checkStartupAccess() {
  if (M1.AccessRoles[0] == "Libre"_L1) return;
  M1.DialogResult = 0;
  Modal::ShowModal(new FrmCode);  // it unloads itself
  if (M1.AccessGranted == u"No"_s) Process::End(0);
}

// A step that fails is reported the way every procedure reports its failures, and the
// load goes on with the next step, so that the till comes up and its options can be
// mended from its own menus.
void reportFailure(const VbError& e) {
  const QString place = u"en frmmain.form_load"_s;
  ResumeNext([&] { MODULE1::WriteAppLog(e.number(), place); });
  Prompt::MsgBox(e.message(place), vbOKOnly);
}

// How long the window system may take to give the sales window the keyboard once it is up.
constexpr int kKeyboardAtTheStart = 3000;  // ms
constexpr int kKeyboardLook = 10;          // ms between two looks

// Until the sales window has the keyboard (or the window system keeps it from it), the
// till's events run with the keys held: those typed to the start-up form are taken before it
// goes, and those typed to the sales window wait behind them.
void waitForTheKeyboard(const QWidget& sales) {
  QCoreApplication::processEvents();
  if (!sales.isVisible() || sales.isMinimized()) return;  // a start that leaves the window down
  const QDeadlineTimer patience(kKeyboardAtTheStart);
  while (QApplication::activeWindow() != &sales && !patience.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, kKeyboardLook);
}

// The keys typed while the till started are the first sale's: held from the load's first
// step (a backup, the code index and the start-up form's pictures do not run the till's
// events), they go to the sales window in the order typed once it has the keyboard, and a
// question of the start refuses them with the error sound. The start-up form stays up until
// then, so that the window system always has a window of the till to send them to.
void handTheStartKeysToTheSale(const QWidget& sales, std::optional<KeyHold>& startKeys) {
  startKeys.reset();
  startKeys.emplace();  // the sales window, up since the hold began, is held too
  waitForTheKeyboard(sales);
  if (QWidget* intro = WindowRegistry::Find("frmIntro")) WindowRegistry::Unload(intro);
  startKeys.reset();
  KeyboardHandover::Taken();  // the run that started this one again refused them until now
}

}  // namespace

void FrmMain::Form_Load() {
  std::optional<KeyHold> startKeys(std::in_place);
  // Steps whose work is still to come are listed without an action, under the comment
  // that names the work they wait for.
  const std::vector<LoadStep> steps = {
      {"hourglass", kVariables, [this] { setCursor(Qt::WaitCursor); }},
      {"Windows folder", {}, [] { M1.WinDir = WindowsFolder::Path() + u'\\'; }},
      {"program version", {}, [] { M1.ProgramVersion = 3.4f; }},
      {"version panel", {}, [this] { showVersion(); }},
      {"screen resolution", {}, [this] { switchResolution(); }},
      {"decimal separator gate", {}, checkDecimalSeparator},
      {"skin pictures", {}, [this] { loadSkinPictures(); }},
      {"station role and master folder", {}, [this] { readStationRole(); }},
      {"data folder", {}, enterDataFolder},
      {"sales point and skin", {}, [this] { readSalesPoint(); }},
      {"window position", {}, [this] { placeWindow(); }},
      {"printer start", u"Inicializando impresora"_s,
       [this] {
         Init_Printers();
         frmIntro::ShowStatus(kVariables);
       }},
      {"line end", {}, [] { M1.CrLf = u"\r\n"_s; }},
      {"messages of the last run", {}, [] { removeDataFile(u"Mens.dbe"_s); }},
      {"station name", {}, [this] { readStationName(); }},
      {"key table", {}, [this] { readKeyTable(); }},
      {"taxes, amounts, sale screen and printing", {}, [this] { readSaleSettings(); }},
      {"sounds", {}, [this] { readSounds(); }},
      {"colours", {}, [this] { applyColours(); }},
      {"logs, cashier, access and folders", {}, [this] { readLogsCashierAccess(); }},
      {"start-up access gate", {}, checkStartupAccess},
      {"receipt grid layout", {}, [this] { layoutReceipt(); }},
      // An operation of many records cut short is written whole before any file is judged
      // damaged or copied to a backup; it is told once the files are open. A sale's close
      // and a daily close cut short only ever write whole records over records already
      // there, so they leave no file the checks take for a damaged one; they need the
      // printer and the open files, and are finished after them.
      {"bulk write cut short", {}, BulkRecovery::WriteAtStart},
      // Start-up files, backups and copies:
      {"sales-by-article repair and account-movement folder", {}, [this] { prepareStartupFolders(); }},
      {"audit tape", u"Preparando cinta testigo"_s, [this] { bindAuditTape(); }},
      {"version backup", {}, [this] { backUpPreviousVersion(); }},
      // Station role and network at start-up:
      {"station role", {}, [this] { startStationRole(); }},
      // Start-up files, backups and copies:
      {"automatic copy", {}, [this] { autoCopyAtStart(); }},
      // Backups of the daily cycle:
      {"backup menu captions", {}, [this] { captionBackupMenus(); }},
      {"departments", {}, [] { MODULE1::Load_Dpts(); }},
      {"files for the run", u"Abriendo archivos del sistema"_s, [this] { openRunFiles(); }},
      {"the till's databases", {}, StartupFiles::CheckTillDatabases},
      {"bulk writes cut short", {}, [this] { BulkRecovery::FinishAtStart(*this); }},
      // Run-once migrations:
      {"scheduled update", u"Ejecutando actualización programada"_s, [this] { RunOnceUpdate(); }},
      // Station role and network at start-up:
      {"network", u"Conectando master-esclavos"_s, [this] { connectNetwork(); }},
      {"ready", u"Listo."_s, {}},
      {"activity log", {}, [this] { Write_Bkspc(u"---------- Encendido ----------"_s, 0, true); }},
      {"receipt print layout, clock and document customer", {},
       [this] {
         readReceiptPrintLayout();
         showReceiptNumberAndCodes();
       }},
      {"window furniture", {}, [this] { furnishWindow(); }},
      {"menu states", {}, [this] { SetMenuStatesAtStart(); }},
      {"pending order notes", {}, [this] { reopenOrderNotes(); }},
      // Databases, memos, status icons, shade and logo at load:
      {"sales databases and search files", {}, [this] { bindSalesDatabases(); }},
      {"memos", {}, [this] { loadMemos(); }},
      {"home deliveries and date", {}, [this] { showDeliveriesAndDate(); }},
      {"on screen", {}, [this] { showOnScreen(); }},
      // Restaurant tables and pending orders at load:
      {"restaurant tables", {}, [this] { setUpTables(); }},
      // Restore of parked sales at start-up:
      {"parked sales", {}, [this] { restoreParkedSales(); }},
      // The daily close:
      {"daily close left in progress", {}, [this] { finishInterruptedZ1(); }},
      // Databases, memos, status icons, shade and logo at load:
      {"theme picture, shade, clock face and logo", {},
       [this] {
         prepareShade();
         drawLogo();
       }},
      // The settings this start succeeded with, the desk's as the window menu wrote them.
      {"settings copy", {}, SettingsRecovery::KeepCopy},
      {"arrow and hourglass", {}, [this] { setCursor(Qt::BusyCursor); }},  // the start-up timer's work ends it
  };
  for (const LoadStep& step : steps) {
    if (!step.status.isEmpty()) frmIntro::ShowStatus(step.status);
    if (!step.action) continue;
    try {
      step.action();
    } catch (const VbError& e) {
      reportFailure(e);
    }
  }
  handTheStartKeysToTheSale(*this, startKeys);
  // The one-shot start-up work a second after the load: armed once the start-up form has
  // gone, since the wait for the keyboard above runs the till's events, and a tick inside
  // it would do that work (the catalogue's lists, the debits' questions) with the start
  // not finished.
  MODULE1::Play_Sound(0);
  TmrKey->start(1000);
}

void FrmMain::showVersion() {
  lbl3d->setText(u"%1.%2.%3"_s.arg(kProgramMajor).arg(kProgramMinor).arg(kProgramRevision));
  lbl3d->setToolTip(MODULE1::DateText(QFileInfo(StartupFiles::ProgramFile()).lastModified()));
  lbl3d->repaint();
}

void FrmMain::switchResolution() {
  ChangeResOn = Si(u"ChangeResEnabled"_s, u"No"_s);
  if (ChangeResOn) ModChangeRes::ChangeResolution(640, 480);
}

void FrmMain::placeWindow() {
  move(px(Vb::CLng(NumericFigure(u"LeftForm"_s, 0))), px(Vb::CLng(NumericFigure(u"TopForm"_s, 0))));
}

void FrmMain::showOnScreen() {
  M1.PluChanged = false;
  if (ChangeResOn) {
    // Scaled to the screen, the window covers it whole, as it did the screen of its size,
    // frame and all. A window manager makes no window of fixed size full screen.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without a window manager nothing makes it full screen: it comes up the screen's size,
    // its sales area in the middle.
    if (const QScreen* screen = this->screen()) setGeometry(screen->geometry());
    showFullScreen();
    Form_Resize();
  } else {
    show();
  }
}
