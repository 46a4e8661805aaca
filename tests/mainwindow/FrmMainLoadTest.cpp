/*
 * Runs FrmMain's Form_Load from start to finish against prepared settings and data files. Tests
 * store settings with set() before the load, because the load turns them into the running state of
 * M1, FS and the window; afterwards they compare the reported statuses, that state and the files
 * left behind. Message boxes and modal windows have to be announced before the load reaches them.
 * Loads that must end the program are recognised by a Process::ProcessEnded exception, and the
 * statuses collected so far then show how far the load got. Parameterized fixtures derived from
 * FrmMainLoad cover access codes, settings, values out of range, scaling, cut lines and printer
 * kinds.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTimer>
#include <functional>

#include "controls/ReceiptView.h"
#include "core/Database.h"
#include "core/ReceiptModel.h"
#include "windows/FrmCode.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Passwords.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "windows/frmIntro.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "sale/FrmConf.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "support/FiscalTestPrinter.h"
#include "support/NetPeer.h"
#include "support/StartupDoubles.h"

#include "StartupFixture.h"

namespace {

// The first start of the day copies the data files into the weekday's backup folder,
// telling how far it got after every twentieth of them.
QStringList backupProgress() {
  // Gives 21 texts: the plain one first, then [5%] to [100%] in steps of five.
  const QString base = "Realizando copias de seguridad.";
  QStringList statuses = {base};
  for (int percent = 5; percent <= 100; percent += 5) statuses << base + QString(" [%1%]").arg(percent);
  return statuses;
}

// Positions matter here: other tests insert the printer's name at index 2, between the printer
// step and the second variables step, and take the first three entries as the part that runs
// before the access code.
const QStringList kPlainStart = QStringList{"Inicializando variables", "Inicializando impresora",
                                            "Inicializando variables", "Preparando cinta testigo",
                                            QString::fromUtf8("Guardando copia de seguridad de la versión anterior")} +
                                backupProgress() +
                                QStringList{"Abriendo archivos del sistema",
                                            QString::fromUtf8("Ejecutando actualización programada"),
                                            "Conectando master-esclavos", "Listo."};

// The load on Monday 4 March 2024.
class FrmMainLoad : public WindowLoadTest {
 protected:
  // The date is handed to the base fixture, which is built before the window member below, so the
  // window is already constructed on that day.
  FrmMainLoad() : WindowLoadTest(QDate(2024, 3, 4)) {}

  QList<QSqlRecord> activityLog() {
    // The table is created if it is missing, so a load that logged nothing gives an empty list
    // instead of a failing query.
    Database log(M1.DataPath + "Actividades.mdb", {"CREATE TABLE IF NOT EXISTS Main (Fecha TEXT, Actividad TEXT, Tipo INTEGER)"});
    return log.Select("SELECT Actividad, Tipo FROM Main");
  }

  FrmMain main;
};

TEST_F(FrmMainLoad, AStartWithoutFiscalPrinterReportsEachStepAndShowsTheWindow) {
  // As a stored setting, printer 4 ends the program (see TheDirectLineSaysWhyTheTillCannotStart).
  // That this start runs through shows the file's content is not taken over; the load only deletes
  // the file.
  TestEnvironment::writeDataFile("Settings.dbp", "PrinterId=4|");
  TestEnvironment::writeDataFile("Mens.dbe", "x");
  main.Form_Load();
  EXPECT_EQ(statuses, kPlainStart);
  EXPECT_TRUE(main.isVisible());
  EXPECT_EQ(WindowRegistry::Find("frmIntro"), nullptr) << "the start-up form is unloaded";
  // The load ends with the timer still waiting for its first tick. Until then only the beep has
  // sounded and the busy cursor stays; the start sound and the arrow cursor come with the tick.
  EXPECT_TRUE(main.TmrKey->isActive());
  EXPECT_EQ(main.TmrKey->interval(), 1000);
  EXPECT_EQ(sounds, QStringList{"c:\\vendal\\beep.wav"});
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Settings.dbp")));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Mens.dbe")));
  EXPECT_TRUE(M1.Dptos[25].Negativo) << "the departments of a new installation: 25 is a discount";
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Dpt.dbe")));
  const QList<QSqlRecord> log = activityLog();
  // Exactly one entry, the switching on, even though no setting turns the logging of activities
  // on.
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log[0].value("Actividad").toString().endsWith("---------- Encendido ----------"));
  EXPECT_EQ(log[0].value("Tipo").toInt(), 0);
  EXPECT_EQ(main.cursor().shape(), Qt::BusyCursor);
  EXPECT_EQ(M1.WinDir, "c:\\windows\\");
  EXPECT_FLOAT_EQ(M1.ProgramVersion, 3.4f);
  EXPECT_EQ(main.lbl3d->text(), "3.4.0");
  EXPECT_FALSE(main.lbl3d->toolTip().isEmpty());
  // Its tick, after the load however long the load took, does the start-up work, which
  // ends the hourglass.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main.TmrKey->isActive(); }, 60000));
  EXPECT_EQ(sounds, (QStringList{"c:\\vendal\\beep.wav", "c:\\vendal\\inicio.wav"}));
  EXPECT_EQ(main.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FrmMainLoad, TheFiscalPrinterStartIsReportedBetweenTheTwoVariableSteps) {
  set("PrinterId", "1");
  printer();
  connectAtOnce();
  main.Form_Load();
  // A fiscal printer adds one status to the plain start, its name, right after "Inicializando
  // impresora".
  QStringList expected = kPlainStart;
  expected.insert(2, QString::fromUtf8("Inicializando impresora Imp. Fiscal Hasar 614F"));
  EXPECT_EQ(statuses, expected);
}

TEST_F(FrmMainLoad, ACommaAsDecimalSeparatorEndsTheProgramBeforeThePrinterStarts) {
  // Makes the system report a comma as decimal separator and counts how often the regional
  // settings are opened.
  RecordingRegional comma(QStringLiteral(","));
  // A normal load deletes this file, so finding it afterwards shows that the load stopped before
  // that step.
  TestEnvironment::writeDataFile("Settings.dbp", "PrinterId=4|");
  set("PrinterId", "1");
  const QString message = QString::fromUtf8(
      "Existe un problema con el formato de número y moneda especificado en la Sección de Configuración Regional del "
      "Panel de Control de Windows. Algunas funciones de Vendal pueden generar resultados erróneos y otras quedar "
      "inutilizadas si no se resuelve el problema. Especifique un punto y no una coma, como separador decimal. Luego, "
      "reinicie Vendal.");
  // The message has to be announced before the load, since it is answered while Form_Load is still
  // running.
  prompts().expectMsgBox(message, vbOK);
  EXPECT_THROW(main.Form_Load(), Process::ProcessEnded);
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].text, message);
  EXPECT_EQ(prompts().shown()[0].style, vbExclamation | vbOKOnly);
  EXPECT_EQ(comma.opened, 1) << "the regional settings are opened";
  // Only the first status has been reported: the check comes before the printer, the settings and
  // the opening of files, and each expectation below looks for a trace one of those would leave.
  EXPECT_EQ(statuses, QStringList{"Inicializando variables"});
  EXPECT_EQ(FS.PrinterKind, (std::array<int16_t, 2>{-1, 0})) << "no printer start";
  EXPECT_EQ(M1.StationMode, 0) << "no settings read past the gate";
  for (int file : {1, 2, 4}) EXPECT_FALSE(OpenFiles::IsOpen(file)) << file;
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("EmuladorFiscal.dat")));
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Dpt.dbe")));
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Settings.dbp")));
  EXPECT_FALSE(main.isVisible());
}

// ---- The start-up access code

struct AccessCase {
  // The code typed at the start and whether it lets the cashier in.
  const char* typed;
  bool granted;
};

void PrintTo(const AccessCase& c, std::ostream* os) { *os << c.typed; }

class FrmMainLoadAccess : public FrmMainLoad, public ::testing::WithParamInterface<AccessCase> {
 protected:
  void SetUp() override {
    FrmMainLoad::SetUp();
    // The load looks the code up in this table, so it must exist beforehand, with the code stored
    // in its encoded form as EncodePwd gives it.
    Database personnel(M1.DataPath + "Personal.mdb", {"CREATE TABLE Empleados (Nombre TEXT, Pwd TEXT, Level INTEGER)"});
    personnel.Exec("INSERT INTO Empleados VALUES (?, ?, ?)", {"Cajera", MODULE1::EncodePwd("clave1"), 0});
    set("AccesoRestr0", "Operador");
    const QString typed = QString::fromLatin1(GetParam().typed);
    // The handler runs later, inside Form_Load, when this function's locals are gone; the typed
    // text is therefore captured by value.
    Modal::SetHandler("FrmCode", [typed](QWidget& form) {
      auto& code = static_cast<FrmCode&>(form);
      code.Text1->setText(typed);
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      // Sent straight to the box and handled before the call returns, so the result does not
      // depend on which window has the keyboard.
      QCoreApplication::sendEvent(code.Text1, &enter);
    });
  }
};

TEST_P(FrmMainLoadAccess, AWrongStartUpCodeEndsTheProgramBeforeTheAuditTape) {
  if (!GetParam().granted) {
    // Announced only for the wrong code; the right code must get through without any message.
    prompts().expectMsgBox("Acceso no Autorizado.", vbOK);
    EXPECT_THROW(main.Form_Load(), Process::ProcessEnded);
    // The three statuses are variables, printer, variables. The code is asked next, before the
    // audit tape is prepared, so Diario.dbe must not exist either.
    EXPECT_EQ(statuses, kPlainStart.mid(0, 3)) << "the printer has started; nothing after the code";
    EXPECT_FALSE(OpenFiles::IsOpen(2));
    EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Diario.dbe")));
    EXPECT_FALSE(main.isVisible());
  } else {
    main.Form_Load();
    EXPECT_EQ(statuses, kPlainStart);
    EXPECT_TRUE(main.isVisible());
  }
  // Checked for both answers: the refusal is recorded even though the load ended by an exception.
  EXPECT_EQ(M1.AccessGranted.str(), GetParam().granted ? "Si" : "No");
}

INSTANTIATE_TEST_SUITE_P(Answers, FrmMainLoadAccess, ::testing::Values(AccessCase{"clave9", false}, AccessCase{"clave1", true}));

TEST_F(FrmMainLoad, AFreeStartAsksForNoCode) {
  set("AccesoRestr0", "Si");  // an old yes or no means free
  main.Form_Load();  // a FrmCode shown here would fail the test as an unexpected window
  EXPECT_EQ(M1.AccessRoles[0], "Libre");
  EXPECT_EQ(statuses.last(), "Listo.");
}

// ---- Settings into the running state

struct SettingsCase {
  // The settings to store before the load and a check of what they became. An empty list tests the
  // defaults.
  const char* name;
  QList<QPair<QString, QString>> stored;
  std::function<void(const FrmMain&)> check;
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class FrmMainLoadSettings : public FrmMainLoad, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(FrmMainLoadSettings, TurnsTheSettingsIntoTheRunningState) {
  // Everything is stored before the load, because the load is where the settings are read.
  for (const auto& [key, value] : GetParam().stored) set(key, value);
  main.Form_Load();
  GetParam().check(main);
}

// Cases that leave a key out rely on its default, and several pairs differ only in that. Window
// positions are stored in twips, 15 to the pixel, so 1500 and 750 become the point 100, 50.
INSTANTIATE_TEST_SUITE_P(
    Conversions, FrmMainLoadSettings,
    ::testing::Values(
        SettingsCase{"BillingRoundingModeAlsoRoundsPrices", {{"Modo_Redond", "2"}},
                     [](const FrmMain&) {
                       // Only the billing mode is stored; the price mode follows it until it has a
                       // value of its own, as the next case shows.
                       EXPECT_EQ(M1.RoundModeBill, 2);
                       EXPECT_EQ(M1.RoundModePrice, 2);
                     }},
        SettingsCase{"PriceRoundingModeOfItsOwn", {{"Modo_Redond", "2"}, {"Modo_Redond_Prec", "3"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.RoundModePrice, 3); }},
        SettingsCase{"SecondPriceCodeZeroMeansNone", {{"CodeSecondPrice", "0"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.SecondPriceCode, 9999999999999.0); }},
        SettingsCase{"SecondPriceCode", {{"CodeSecondPrice", "777"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.SecondPriceCode, 777.0); }},
        SettingsCase{"IdleModeAsAWholeNumberText", {{"TimeAbandonMode", "2.0"}, {"UnBlockKey", "2  "}},
                     [](const FrmMain& m) {
                       // Both texts are brought to the same plain form: the decimals of "2.0" and
                       // the blanks after "2  " go.
                       EXPECT_EQ(m.TimeAbandonMode, "2");
                       EXPECT_EQ(m.UnBlockKey, "2");
                     }},
        SettingsCase{"IdleModeThatIsNoNumber", {{"TimeAbandonMode", "rapido"}},
                     [](const FrmMain& m) { EXPECT_EQ(m.TimeAbandonMode, "0"); }},
        SettingsCase{"StationNamedAfterNoSalesPoint", {},
                     [](const FrmMain&) {
                       EXPECT_EQ(M1.SalesPointNo, 0);
                       EXPECT_EQ(M1.StationName, "Caja 0");
                     }},
        SettingsCase{"StationNamedAfterItsSalesPoint", {{"SalesPoint", "3"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.StationName, "Caja 3"); }},
        SettingsCase{"StationNamedByItsSetting", {{"SalesPoint", "3"}, {"MiNombre", "Mostrador"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.StationName, "Mostrador"); }},
        SettingsCase{"SalesPointThatIsNoNumberCountsAsNone", {{"SalesPoint", "x3"}, {"LogErrors", "Si"}},
                     [](const FrmMain&) {
                       EXPECT_EQ(M1.SalesPointNo, 0);
                       // The log is written because LogErrors is on, and the line names the
                       // setting that could not be read.
                       EXPECT_TRUE(TestEnvironment::readDataFile("AppVendal.log").contains("(SalesPoint)"));
                     }},
        SettingsCase{"OldYesOrNoRolesAreFree",
                     {{"AccesoRestr3", "Si"}, {"AccesoRestr4", "No"}, {"AccesoRestr5", "Operador"}},
                     [](const FrmMain&) {
                       EXPECT_EQ(M1.AccessRoles[3], "Libre");
                       EXPECT_EQ(M1.AccessRoles[4], "Libre");
                       EXPECT_EQ(M1.AccessRoles[5], "Operador");
                       // Nothing is stored for role 13, so this is the default, which is the same
                       // as for an old yes or no.
                       EXPECT_EQ(M1.AccessRoles[13], "Libre");
                     }},
        SettingsCase{"SharedPrinterSharesTheReceiptNumbers", {{"PrinterShare", "2"}, {"SincroNumTkt", "No"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.SyncReceiptNo, "Si"); }},
        SettingsCase{"OwnPrinterKeepsTheStoredChoice", {{"SincroNumTkt", "No"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.SyncReceiptNo, "No"); }},
        SettingsCase{"CashierForgotten", {{"NombreCajeroActual", "Ana"}, {"NumeroCajeroActual", "5"}},
                     [](const FrmMain& m) {
                       // RecordarCajero is not stored, so the cashier of the last run is dropped
                       // and the free cashier takes over, with -1 meaning that a free cashier is
                       // permitted.
                       EXPECT_EQ(m.NumeroCajeroActual, 0);
                       EXPECT_EQ(m.NombreCajeroActual, "Cajero Libre");
                       EXPECT_EQ(m.PermitirCajeroLibre, -1);
                     }},
        SettingsCase{"CashierRemembered",
                     {{"RecordarCajero", "Si"}, {"NombreCajeroActual", "Ana"}, {"NumeroCajeroActual", "5"},
                      {"PermitirCajeroLibre", "No"}},
                     [](const FrmMain& m) {
                       EXPECT_EQ(m.NumeroCajeroActual, 5);
                       EXPECT_EQ(m.NombreCajeroActual, "Ana");
                       // The stored "No" becomes 0, against the -1 of the case before.
                       EXPECT_EQ(m.PermitirCajeroLibre, 0);
                     }},
        SettingsCase{"HeaderAndTrailerLinesTrimmed", {{"HeaderCaption2", "  Kiosco  "}, {"TrailerCaption9", " Gracias"}},
                     [](const FrmMain&) {
                       EXPECT_EQ(M1.HeaderLines[2], "Kiosco");
                       EXPECT_EQ(M1.TrailerLines[9], "Gracias");
                       EXPECT_TRUE(M1.HeaderLines[0].isEmpty());
                     }},
        SettingsCase{"MasterFolderFromTheMastersProgram", {{"Vdl_Path_R", "\\\\CAJA1\\Vendal\\vendal.exe"}},
                     [](const FrmMain&) { EXPECT_EQ(M1.MasterPath, "\\\\CAJA1\\Vendal\\"); }},
        SettingsCase{"DefaultMasterFolder", {},
                     [](const FrmMain&) {
                       EXPECT_EQ(M1.MasterPath, "c:\\vendal\\");
                       EXPECT_EQ(M1.StationMode, 1);
                     }},
        SettingsCase{"DefaultsOfANewInstallation", {},
                     [](const FrmMain& m) {
                       // Rates are held as factors to multiply by: 21 % is 1.21 and 10.5 % is
                       // 1.105.
                       EXPECT_DOUBLE_EQ(M1.VatFactor, 1.21);
                       EXPECT_DOUBLE_EQ(M1.VatFactorNI, 1.105);
                       EXPECT_DOUBLE_EQ(M1.VatRates[9], 1.21);
                       EXPECT_EQ(M1.VatRates[0], 0.0);
                       EXPECT_EQ(M1.ShortDescLen, 20);
                       EXPECT_EQ(M1.ReceiptWidth, 40);
                       EXPECT_EQ(M1.OfferFormat, 9);
                       EXPECT_EQ(M1.CodeColWidth, 13);
                       EXPECT_TRUE(M1.ShowSubtotal);
                       EXPECT_TRUE(M1.ShowMessages);
                       EXPECT_FALSE(M1.LogActivities);
                       EXPECT_EQ(M1.AutoShutOffTime, "Desactivado");
                       EXPECT_EQ(m.TimeAbandonMode, "1");
                       EXPECT_FLOAT_EQ(m.TimeAbandonPreset, 15);
                       EXPECT_FLOAT_EQ(m.TimeAbandonCancelDoc, 60);
                       EXPECT_EQ(m.CentsBalanza, "Si");
                       EXPECT_EQ(M1.CrLf.str(), "\r\n");
                       EXPECT_EQ(M1.PriceLookUpMode, "No");
                       EXPECT_EQ(M1.SoundFiles[10], "Llamada de Chat.wav");
                       EXPECT_EQ(M1.KeyAsign[0], "13");
                       EXPECT_EQ(M1.KeyAsign[18], "851");
                       EXPECT_EQ(M1.KeyResto, "187");
                       EXPECT_EQ(M1.KeyStock, "587");
                       EXPECT_EQ(M1.SkinNo, -1);
                       // "(none)" would come back if the key were missing, so "0" shows that the
                       // load stored the default itself.
                       EXPECT_EQ(MODULE1::GetSett("PFiscal_debug", "(none)"), "0") << "saved back";
                       EXPECT_EQ(M1.BackupPath, QString::fromUtf8("c:\\vendal\\Copias de Seguridad\\"));
                       EXPECT_TRUE(QFileInfo(TestEnvironment::localDataDir() + "/Copias de Seguridad").isDir());
                     }},
        SettingsCase{"NewMemoKeyMovedOffTheStockKey", {{"KeyAsign15", "587"}},
                     [](const FrmMain&) {
                       // 587 is the default of KeyStock. Two functions on one key would clash, so
                       // the memo key moves to 704, and the move is saved for the next start.
                       EXPECT_EQ(M1.KeyAsign[15], "704");
                       EXPECT_EQ(MODULE1::GetSett("KeyAsign15", "(none)"), "704");
                     }},
        SettingsCase{"NewMemoKeyByDefaultIsNotWritten", {},
                     [](const FrmMain&) {
                       EXPECT_EQ(M1.KeyAsign[15], "704");
                       // The running value is the same 704, but nothing is stored: the fallback
                       // "(none)" comes back. Only a key that had to be moved is saved.
                       EXPECT_EQ(MODULE1::GetSett("KeyAsign15", "(none)"), "(none)");
                     }},
        SettingsCase{"MonochromeMonitorSelectsInWhite", {{"MonoCromo", "2"}, {"FacturaForeColorSel", "65535"}},
                     [](const FrmMain& m) {
                       // 16777215 is white, all three colour bytes full. The monochrome setting
                       // wins over the stored 65535, which would have been yellow.
                       EXPECT_EQ(M1.GridForeColorSel, 16777215);
                       EXPECT_EQ(m.Factura->palette().color(QPalette::HighlightedText), QColor(Qt::white));
                     }},
        SettingsCase{"ColourMonitorLabels", {{"FacturaBackColorSel", "255"}},
                     [](const FrmMain& m) {
                       EXPECT_EQ(m.LblTotal->palette().color(QPalette::WindowText), QColor(0, 255, 0));
                       EXPECT_EQ(m.Lbl[3]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
                       EXPECT_EQ(m.Lbl[4]->palette().color(QPalette::WindowText), QColor(255, 255, 0));
                       EXPECT_EQ(FrmConf::Instance().LblIntro->palette().color(QPalette::WindowText), QColor(0, 255, 0))
                           << "the total typed again in the confirmation";
                       // Colours are stored with red in the lowest byte, so 255 is pure red. The
                       // text colour is not stored here and yellow is its default.
                       EXPECT_EQ(m.Factura->palette().color(QPalette::Highlight), QColor(255, 0, 0));
                       EXPECT_EQ(m.Factura->palette().color(QPalette::HighlightedText), QColor(255, 255, 0));
                     }},
        SettingsCase{"SoundsSwitchedOff", {{"DisableSounds", "Si"}, {"sonido0", "clic.wav"}},
                     [](const FrmMain&) {
                       EXPECT_TRUE(M1.SoundsOff);
                       // Switching sounds off does not drop the chosen files; they are still read.
                       EXPECT_EQ(M1.SoundFiles[0], "clic.wav");
                     }},
        SettingsCase{"WindowPlacedInTwips", {{"LeftForm", "1500"}, {"TopForm", "750"}},
                     [](const FrmMain& m) { EXPECT_EQ(m.pos(), QPoint(100, 50)); }}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(FrmMainLoad, AFailingStepIsReportedAndTheLoadGoesOn) {
  set("CurrentSkin", "99999");  // too large for its whole-number variable
  // Error 6 is overflow. The message names the procedure it happened in, and the load must then
  // carry on to its last step.
  prompts().expectMsgBox(StandardErrorText(6) + " en frmmain.form_load", vbOK);
  main.Form_Load();
  EXPECT_EQ(statuses.last(), "Listo.");
  EXPECT_TRUE(main.isVisible());
}

// ---- Options of figures stored out of their range (a Vendal.ini edited by hand)

struct OutOfRangeCase {
  // The stored value, the message it must cause and a check that the default is in use instead.
  const char* name;
  const char* key;
  const char* stored;
  const char* told;  // the option's name, what it holds and the default read instead
  std::function<void(const FrmMain&)> check;
};

void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.name; }

class FrmMainLoadOutOfRange : public FrmMainLoad, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(FrmMainLoadOutOfRange, IsReadAsItsDefaultToldOnceAndTheSettingsAfterItAreRead) {
  set(GetParam().key, GetParam().stored);
  set("RubroPersistente", "Si");
  set("PermitirControlRemoto", "Si");
  // Some cases give the whole sentence and some only its beginning, which is why the count below
  // looks for the text inside each message.
  const QString told = QString::fromUtf8(GetParam().told);
  prompts().expectMsgBox(told, vbOK);
  main.Form_Load();
  GetParam().check(main);
  int times = 0;
  // Counts the messages shown with this text, so a warning repeated by a second reading of the
  // same option fails the test.
  for (const ScriptedPrompts::Shown& shown : prompts().shown()) times += shown.text.contains(told) ? 1 : 0;
  EXPECT_EQ(times, 1);
  // These two settings are stored with valid values beside the bad one; had the bad one cut the
  // reading short, they would still hold their defaults.
  EXPECT_EQ(M1.RubroPersistent, "Si");
  EXPECT_EQ(M1.AllowRemoteControl, "Si");
  EXPECT_EQ(statuses.last(), "Listo.");
}

// VAT is stored as a factor, so "0.95" means minus 5 % and "2.5" means 150 %, both out of range,
// while the message gives the default as a percentage. The scale department has an empty check:
// for it only the message and the rest of the load are tested.
INSTANTIATE_TEST_SUITE_P(
    Options, FrmMainLoadOutOfRange,
    ::testing::Values(
        OutOfRangeCase{"ReceiptColumnsBeyondACount", "TktWd", "99999",
                       "La opción \"Columnas de Impresión\" tiene guardado \"99999\", un valor fuera de lo "
                       "permitido. Se usa su valor predeterminado, 40;",
                       [](const FrmMain&) {
                         EXPECT_EQ(M1.ReceiptWidth, 40);
                         // The cut line follows the default width, not the stored one: 7
                         // characters, 16 dashes and 17 characters make 40.
                         EXPECT_EQ(M1.CutLine, "o-----o" + QString(16, '-') + "o-------o-------o");
                       }},
        OutOfRangeCase{"NegativeVatRate", "iva", "0.95",
                       "La opción \"Alícuota de Iva Inscripto %:\" tiene guardado \"0.95\", un valor fuera de lo "
                       "permitido. Se usa su valor predeterminado, 21;",
                       [](const FrmMain&) { EXPECT_DOUBLE_EQ(M1.VatFactor, 1.21); }},
        OutOfRangeCase{"VatRateOfTheNinthBeyondAHundred", "Iva9", "2.5",
                       "La opción \"Alícuota de Iva Inscripto (9) %:\" tiene guardado",
                       [](const FrmMain&) { EXPECT_DOUBLE_EQ(M1.VatRates[9], 1.21); }},
        OutOfRangeCase{"ShortDescriptionBeyondACount", "LenDescrCorta", "99999",
                       "La opción \"Descripción corta de PLU\" tiene guardado \"99999\"",
                       [](const FrmMain&) { EXPECT_EQ(M1.ShortDescLen, 20); }},
        OutOfRangeCase{"RoundingModeBeyondACount", "Modo_Redond", "70000",
                       "La opción \"Modo de redondeo en facturación\" tiene guardado \"70000\"",
                       [](const FrmMain&) {
                         EXPECT_EQ(M1.RoundModeBill, 0);
                         // The price mode has no value of its own here, so it takes the default
                         // that replaced the bad billing mode.
                         EXPECT_EQ(M1.RoundModePrice, 0);
                       }},
        OutOfRangeCase{"SalesPointBeyondACount", "SalesPoint", "99999",
                       "La opción \"Punto de Venta\" tiene guardado \"99999\"",
                       [](const FrmMain&) {
                         EXPECT_EQ(M1.SalesPointNo, 0);
                         EXPECT_EQ(M1.StationName, "Caja 0");
                       }},
        OutOfRangeCase{"NegativeIdleTime", "TimeAbandonPreset", "-5",
                       "La opción \"Tiempo de espera en Facturación\" tiene guardado \"-5\"",
                       [](const FrmMain& m) { EXPECT_FLOAT_EQ(m.TimeAbandonPreset, 15); }},
        OutOfRangeCase{"ScaleDepartmentBeyondACount", "DptoBalanza3", "70000",
                       "La opción \"Dpto. asignado a cód. con prefijo 23\" tiene guardado \"70000\"", [](const FrmMain&) {}},
        OutOfRangeCase{"LeftMarginBeyondACount", "HorizontalTab", "99999",
                       "La opción \"Tabulación Horizontal\" tiene guardado \"99999\"",
                       [](const FrmMain&) { EXPECT_EQ(M1.LeftMargin, ""); }}),
    [](const ::testing::TestParamInfo<OutOfRangeCase>& info) { return std::string(info.param.name); });

class FrmMainLoadResolution : public FrmMainLoad, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrmMainLoadResolution, TheWindowsAreScaledSoThat640By480FillsTheScreenOnlyWhenAsked) {
  // 1280 is 2 times 640, while 1024 is about 2.13 times 480. The smaller factor, 2.0, is expected,
  // as the larger would not fit the width.
  RecordingDisplay display(QSize(1280, 1024));
  set("ChangeResEnabled", GetParam());
  main.Form_Load();
  // Only the exact text "Si" counts; "si" must behave like "No".
  const bool asked = QString(GetParam()) == "Si";
  EXPECT_EQ(display.switches, asked ? QList<QSize>{QSize(640, 480)} : QList<QSize>{});
  EXPECT_EQ(display.factors, asked ? QList<double>{2.0} : QList<double>{});
  EXPECT_EQ(main.isFullScreen(), asked) << "scaled, the window covers the screen";
}

INSTANTIATE_TEST_SUITE_P(Settings, FrmMainLoadResolution, ::testing::Values("No", "si", "Si"));

// ---- The receipt layout

TEST_F(FrmMainLoad, TheReceiptGridIsLaidOutAndTheSaleIsEmpty) {
  set("decimales", "0");
  set("SalesPoint", "3");
  set("caption", QString::fromUtf8("Almacén Sur"));
  main.Form_Load();
  // With no decimals the format keeps its point, so an empty sale shows "0." and not "0".
  EXPECT_EQ(main.LblTotal->text(), "0.");
  EXPECT_EQ(M1.MoneyFormat, "0.");
  EXPECT_EQ(main.windowTitle(), QString::fromUtf8("Vendal - Almacén Sur - CAJA 3"));
  EXPECT_EQ(M1.MainCaption, main.windowTitle());
  EXPECT_EQ(M1.ShopCaption, QString::fromUtf8("Almacén Sur - "));

  // The blanks at the end belong to the titles: they make the columns wider, as the width checks
  // below measure.
  const QStringList titles = {QString::fromUtf8("Código       "), "Cant. ", QString::fromUtf8("Descripción         "),
                              "Pr.Unit.", "Total   ", "Unid", "Dpto", "Hora    ", "P", "N", "C"};
  const QFontMetrics metrics(main.Factura->font());
  for (int c = 0; c < titles.size(); ++c) {
    EXPECT_EQ(main.Receipt->TextMatrix(0, c), titles[c]) << c;
    // No column sets an alignment of its own, so the header's default alignment, checked further
    // down, applies to every title.
    EXPECT_EQ(main.Factura->model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole), QVariant()) << c;
    // The marks of columns 8 on are the program's, out of the cashier's view from the start.
    if (c >= 8) {
      EXPECT_TRUE(main.Factura->isColumnHidden(c)) << c;
      continue;
    }
    EXPECT_GE(main.Factura->columnWidth(c), metrics.horizontalAdvance(titles[c])) << "as wide as its title, blanks included";
    EXPECT_FALSE(main.Factura->isColumnHidden(c)) << c;
  }
  EXPECT_GT(main.Factura->columnWidth(2), main.Factura->columnWidth(0));
  EXPECT_GT(main.Factura->columnWidth(7), metrics.horizontalAdvance("Hora")) << "the trailing blanks widen the column";
  EXPECT_TRUE(main.Factura->isColumnHidden(11)) << "the codes read are for the program only";
  EXPECT_EQ(main.Factura->horizontalHeader()->defaultAlignment(), Qt::AlignCenter) << "every title";
  // The grid counts its title line as row 0, while the model counts from the first receipt line.
  // Row 1 here and row 0 in the selection below are the same line.
  EXPECT_EQ(main.Factura->Row(), 1);
  const QItemSelection selected = main.Factura->selectionModel()->selection();
  ASSERT_EQ(selected.size(), 1);
  EXPECT_EQ(selected[0].top(), 0);
  EXPECT_EQ(selected[0].bottom(), 0);
  EXPECT_EQ(selected[0].left(), 0);
  // The selection ends at column 7, the last one in view; the hidden marks from column 8 on are
  // left out.
  EXPECT_EQ(selected[0].right(), 7);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.BufferMult, "1");
  EXPECT_EQ(main.LblMult->text(), "1");
}

// Nothing is stored, so this shows the defaults: two decimals, and a title that leaves out the
// CAJA part.
TEST_F(FrmMainLoad, TwoDecimalsAndNoSalesPointSuffix) {
  main.Form_Load();
  EXPECT_EQ(main.LblTotal->text(), "0.00");
  EXPECT_EQ(main.windowTitle(), "Vendal - Vorantek Vendal");
}

struct CutLineCase {
  // The width and left tab as stored, and the line expected. A null tab means that the setting is
  // not stored at all.
  const char* width;
  const char* tab;
  const char* line;
};

void PrintTo(const CutLineCase& c, std::ostream* os) { *os << c.width << "/" << c.tab; }

class FrmMainLoadCutLine : public FrmMainLoad, public ::testing::WithParamInterface<CutLineCase> {};

TEST_P(FrmMainLoadCutLine, TheCutLineIsAsWideAsTheReceipt) {
  set("TktWd", GetParam().width);
  if (GetParam().tab) set("HorizontalTab", GetParam().tab);
  main.Form_Load();
  EXPECT_EQ(M1.CutLine, GetParam().line);
}

// The fixed pieces take 7 and 17 characters, and dashes fill the rest: 40 gives 16, 26 gives 2, 24
// gives none. At 20 nothing is left to fill and the pieces stay whole, so the line keeps its 24
// characters. A tab of 3 puts three blanks in front without taking dashes away.
INSTANTIATE_TEST_SUITE_P(Widths, FrmMainLoadCutLine,
                         ::testing::Values(CutLineCase{"40", nullptr, "o-----o----------------o-------o-------o"},
                                           CutLineCase{"24", nullptr, "o-----oo-------o-------o"},
                                           CutLineCase{"26", "3", "   o-----o--o-------o-------o"},
                                           CutLineCase{"20", nullptr, "o-----oo-------o-------o"}));

TEST_F(FrmMainLoad, TheReceiptPrintLayoutAndTheDocumentCustomer) {
  set("VerticalTab", "2.5");
  set("FinalHeader", "Si");
  main.Form_Load();
  EXPECT_EQ(M1.LeftMargin, "");
  EXPECT_EQ(M1.TopMargin, 2) << "halves to the even number";
  EXPECT_TRUE(M1.FinalHeaderOn);
  EXPECT_EQ(main.Lbl[0]->text(), "09:05");
  EXPECT_EQ(M1.CliResp, 4);
  EXPECT_TRUE(M1.RemindersOn);
}

// ---- The printer start

TEST_F(FrmMainLoad, AFiscalPrinterGreetsTheCustomerDisplay) {
  // Kept so that the test can read, after the load, what the printer was told to show.
  std::shared_ptr<FiscalEmulator> fiscal = printer();
  set("PrinterId", "1");
  set("ControlerWithVisor", "Si");
  set("SalesPoint", "12");
  connectAtOnce();
  main.Form_Load();
  EXPECT_EQ(fiscal->DisplayLine(1), "- CAJA 12 -");
  EXPECT_EQ(fiscal->DisplayLine(0), "");
  // Character 28 is the ASCII file separator, which divides the fields of a fiscal command. It is
  // set only when a fiscal printer is started.
  EXPECT_EQ(FS.FiscalFieldSep, QString(QChar(28)));
  EXPECT_TRUE(M1.PrinterDisplay);
  EXPECT_EQ(main.Image1->toolTip(), "Imp. Fiscal Hasar 614F");
  EXPECT_TRUE(main.Image2->isHidden());
  EXPECT_EQ(FS.tcpClient, main.tcpClient);
  EXPECT_EQ(M1.SalesPointNo, 12);
}

TEST_F(FrmMainLoad, AReceiptLeftOpenWithAnAmountIsCancelledBeforeTheFirstSale) {
  // The last run left a receipt of 5.00 open on the printer.
  printer();
  // Without a load the kind and the field separator are still unset, so the test sets them by hand
  // before it sends commands of its own.
  FS.PrinterKind = {1, 0};
  FS.FiscalFieldSep = QString(QChar(28));
  PFiscal::Open_FiscalReceipt("T");
  PFiscal::Print_Item("ARTICULO", 1, 5.00, 1.21, 1, 0);
  // Makes sure that an open receipt with an amount really exists, or the zero after the load would
  // prove nothing.
  ASSERT_EQ(PFiscal::Get_Subtotal(), "5.00");
  // Forgets the program's side only, as a new run would; the printer still has its receipt open
  // when the load finds it.
  ResetFiscalState();

  set("PrinterId", "1");
  connectAtOnce();
  main.Form_Load();
  EXPECT_EQ(PFiscal::Get_Subtotal(), "0.00") << "the receipt was cancelled";
  EXPECT_TRUE(tape().contains("CANCELADO")) << tape().toStdString();
}

TEST_F(FrmMainLoad, AReceiptWithNothingToPayIsLeftAsItIs) {
  std::shared_ptr<FiscalEmulator> fiscal = printer();
  FS.PrinterKind = {1, 0};
  FS.FiscalFieldSep = QString(QChar(28));
  // Opened but without an item, so the subtotal is zero and the load has nothing to cancel.
  PFiscal::Open_FiscalReceipt("T");
  ResetFiscalState();

  set("PrinterId", "1");
  connectAtOnce();
  main.Form_Load();
  EXPECT_FALSE(M1.PrinterDisplay);
  EXPECT_EQ(fiscal->DisplayLine(1), "") << "no display without ControlerWithVisor";
  // The receipt is still open: an item can be added to it.
  PFiscal::Print_Item("ARTICULO", 1, 2.00, 1.21, 1, 0);
  // The item is accepted without opening a receipt again and gives 2.00, so the one opened before
  // the load is still there.
  EXPECT_EQ(PFiscal::Get_Subtotal(), "2.00");
}

struct KindCase {
  // The kind as stored, the tool tip expected on the printer's icon and the number the kind is
  // read as.
  const char* printerId;
  const char* toolTip;
  int16_t kind;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.printerId; }

class FrmMainLoadKind : public FrmMainLoad, public ::testing::WithParamInterface<KindCase> {};

TEST_P(FrmMainLoadKind, PrintersWithoutAConnectionWindow) {
  set("PrinterId", GetParam().printerId);
  // A marker that no printer kind uses as its name: for 7 and -2 it must still be there, which
  // shows that the load leaves the tool tip alone for kinds it does not name.
  main.Image1->setToolTip("design");
  main.Form_Load();  // a connection window here would fail the test as an unexpected window
  EXPECT_EQ(main.Image1->toolTip(), GetParam().toolTip);
  EXPECT_EQ(FS.PrinterKind[0], GetParam().kind);
  EXPECT_TRUE(FS.FiscalFieldSep.isEmpty());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("EmuladorFiscal.dat"))) << "no fiscal command";
  // No FCentral setting is stored, so each entry must come out as the default "Si".
  for (const QString& central : M1.CentralFiles) EXPECT_EQ(central, "Si");
  EXPECT_EQ(FS.RemoteServer, "SERVIDOR");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrmMainLoadKind,
                         ::testing::Values(KindCase{"0", "Impresora estándar", 0},
                                           KindCase{"-1", "Sin Impresora", -1}, KindCase{"7", "design", 7},
                                           KindCase{"-2", "design", -2}));

TEST_F(FrmMainLoad, TheDirectLineSaysWhyTheTillCannotStart) {
  set("PrinterId", "4");
  prompts().expectMsgBox("La impresora configurada (Línea Hasar, Conexión Directa) no está disponible", vbOK);
  // The message alone is not enough: this printer kind must also stop the load and end the
  // program.
  EXPECT_THROW(main.Form_Load(), Process::ProcessEnded);
  EXPECT_EQ(prompts().shown().last().style, vbOKOnly);
}

TEST_F(FrmMainLoad, AFractionalPrinterKindIsRoundedAndStartingWithoutItIsShown) {
  set("PrinterId", "2.6");
  set("FCentral3", "No");
  // Answers the connection window with its button 1, the choice to start without the printer.
  Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Command1_Click(1); });
  main.Form_Load();
  // 2.6 is rounded to 3, whose name is reported before the window is answered, so the status still
  // names the printer that is then left out.
  EXPECT_EQ(statuses[2], "Inicializando impresora Ticketeadora Virtual No Fiscal");
  EXPECT_EQ(main.Image1->toolTip(), "Sin Impresora");
  EXPECT_FALSE(main.Image2->isHidden());
  EXPECT_TRUE(FS.FiscalFieldSep.isEmpty());
  // The stored "No" is kept for this entry, against the default "Si" that the printer kinds test
  // finds.
  EXPECT_EQ(M1.CentralFiles[3], "No");
  // After the answer the kind is -1, the same state that a stored PrinterId of -1 gives, and the
  // tool tip agrees with it.
  EXPECT_EQ(FS.PrinterKind, (std::array<int16_t, 2>{-1, 0}));
}

}  // namespace
