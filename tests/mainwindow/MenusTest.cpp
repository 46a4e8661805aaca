/*
 * Sets off menu items on a FrmMain and checks what follows: programs launched, folders opened,
 * settings written, modal windows and message boxes shown. The Menus fixture collects launches in
 * started and opened paths in opened, while ends() turns the end of the process, which arrives as
 * an exception, into a bool. ToolsMenu and Shortcuts run that fixture over tables of cases.
 * Station mode, settings and the clock are shared state, so a test sets them before the action
 * that reads them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>

#include "core/CoreUi.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "network/NetDispatcher.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/Modal.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "support/TestEnvironment.h"

namespace {

struct Started {
  QString program;
  QStringList arguments;
  // The defaulted comparison lets whole QList<Started> values be compared, so a test checks
  // programs, arguments, order and number of launches at once.
  bool operator==(const Started&) const = default;
};

// The file and utilities menus of the sales window; companion programs and the desktop's
// folder windows are recorded instead of being started.
class Menus : public VendalTest {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    ResetFiscalState();
    // The recorder reads installed at the moment of the call, so a test can set it to false after
    // SetUp and make later launches report failure. The attempt is still appended to started.
    Companion::SetRecorder([this](const QString& path, const QStringList& arguments) {
      started.append({path, arguments});
      return installed;
    });
    Shell::SetRecorder([this](const QString& path) {
      opened << path;
      return true;
    });
  }
  void TearDown() override {
    // Both recorders hold a pointer to this fixture, so they must be removed before it is
    // destroyed; a later call would otherwise write into dead members.
    Companion::SetRecorder(nullptr);
    Shell::SetRecorder(nullptr);
    VendalTest::TearDown();
  }

  // Clicks a tools item and tells whether it ended the process. Another exception type is not
  // caught here and fails the test.
  bool ends(int item) {
    try {
      main.mnuTools_Click(item);
    } catch (const Process::ProcessEnded&) {
      return true;
    }
    return false;
  }

  bool installed = true;
  QList<Started> started;
  QStringList opened;
  // Built with the fixture, before SetUp runs, so the window's constructor does not yet see the
  // recorders or the reset fiscal state.
  FrmMain main;
};

struct ToolCase {
  int item;
  QString program;
  QStringList arguments;
  bool endsTheTill;
};

class ToolsMenu : public Menus, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ToolsMenu, StartsItsProgramAndHandsTheComputerOver) {
  const ToolCase& tool = GetParam();
  // ends() must run first, since it performs the click that fills started. For item 1 the launch
  // is c:\vendal\VendalServicio with argument "6", recorded even though the process then ends.
  EXPECT_EQ(ends(tool.item), tool.endsTheTill);
  EXPECT_EQ(started, (QList<Started>{{"c:\\vendal\\" + tool.program, tool.arguments}}));
}

INSTANTIATE_TEST_SUITE_P(Items, ToolsMenu,
                         ::testing::Values(ToolCase{0, "VendalFormatos", {}, false},
                                           ToolCase{1, "VendalServicio", {"6"}, true},
                                           ToolCase{2, "VendalServicio", {"1"}, true},
                                           ToolCase{3, "VendalServicio", {"4"}, true},
                                           ToolCase{4, "VendalRedRapida", {}, true},
                                           ToolCase{8, "VendalActualizar", {}, true}));

TEST_F(Menus, TheDatabaseCompactionNotesItsDate) {
  // The fixed day and month differ, so the stored text proves the day comes first: 5 March gives
  // 05/03/2026, not 03/05/2026.
  Clock::Fix(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
  EXPECT_TRUE(ends(3));
  EXPECT_EQ(MODULE1::GetSett("LastDateCompactDB", ""), "05/03/2026");
}

TEST_F(Menus, AProgramThatDoesNotStartLeavesTheTillRunningSilently) {
  installed = false;
  for (int item : {1, 2, 3, 4, 8}) EXPECT_FALSE(ends(item)) << item;
  // Reading with the default "nunca" and getting it back shows that item 3 stored no date when its
  // program failed to start.
  EXPECT_EQ(MODULE1::GetSett("LastDateCompactDB", "nunca"), "nunca");
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(Menus, TheUpdateIsWhatTheArticleFileVersionCheckRuns) {
  EXPECT_THROW(CoreUi::UpdateTool(), Process::ProcessEnded);
  // The same launch as tools item 1: VendalServicio with "6".
  EXPECT_EQ(started, (QList<Started>{{"c:\\vendal\\VendalServicio", {"6"}}}));
}

TEST_F(Menus, TheStationFolderMenuOpensTheNamedStationsShare) {
  M1.StationMode = 2;
  M1.StationName = "Caja 2";
  // The last field carries the station names separated by semicolons. Two names plus the [Ninguno]
  // item at index 0 make the three entries checked below, and index 2 is "Caja 3".
  NetDispatcher::Dispatch(main, 0, {"NewNetCl", "Master", "Master;Caja 3"});
  ASSERT_EQ(main.mnuExploreIn.size(), 3);
  main.mnuExploreIn[2]->trigger();
  main.mnuExploreIn_Click(0);
  EXPECT_EQ(opened, QStringList{"\\\\Caja 3\\vendal\\"}) << "[Ninguno] opens nothing";
}

TEST_F(Menus, MinimisingHidesTheCatalogue) {
  QWidget catalogue;
  catalogue.setObjectName("FrmBusq");
  WindowRegistry::Load(&catalogue);
  catalogue.show();
  main.show();
  main.MnuFile_Click(12);
  EXPECT_FALSE(catalogue.isVisible());
  EXPECT_TRUE(main.isMinimized() || main.windowState().testFlag(Qt::WindowMinimized));
  // The catalogue is a local widget, so it leaves the registry while its pointer is still valid.
  WindowRegistry::Unload(&catalogue);
}

struct ShortcutCase {
  QString action;
  bool ends;
  bool minimised;
};

class Shortcuts : public Menus, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcuts, OpenTheirPathThenDoWhatTheySay) {
  MODULE1::SaveSett("AccDirPath3", "c:\\facturas\\lista.xls");
  MODULE1::SaveSett("AccDirCaption3", "Lista");
  // Stored as a marker: it must still read "Si" at the end, also in the case that closes the till.
  MODULE1::SaveSett("Run", "Si");
  main.AccDirPath[3] = "c:\\facturas\\lista.xls";  // as the load keeps them
  main.AccDirAction[3] = GetParam().action;
  main.SetMenuStatesAtStart();
  main.show();
  bool ended = false;
  try {
    // Item 12 runs shortcut slot 3, the slot filled above. The path must be opened in all three
    // cases, so it is opened even when the action then closes the program.
    main.MnuExec[12]->trigger();
  } catch (const Process::ProcessEnded& end) {
    // Counts as a close only when the process ends with code 0 and without a restart; another kind
    // of end leaves ended false and fails the "Cerrar Vendal" case.
    ended = !end.restarted && end.exitCode == 0;
  }
  EXPECT_EQ(opened, QStringList{"c:\\facturas\\lista.xls"});
  EXPECT_EQ(ended, GetParam().ends);
  EXPECT_EQ(main.isMinimized(), GetParam().minimised);
  EXPECT_EQ(MODULE1::GetSett("Run", ""), "Si") << "no exit housekeeping";
}

INSTANTIATE_TEST_SUITE_P(Actions, Shortcuts,
                         ::testing::Values(ShortcutCase{"Ninguna", false, false},
                                           ShortcutCase{"Minimizar Vendal", false, true},
                                           ShortcutCase{"Cerrar Vendal", true, false}));

// The state of the item is worked out again on three routes: opening the main menu, opening the
// submenu under MnuExec[0], and MnuExec_Click(1). The mode flips between 2 and 1 before each
// route, so a route that did not refresh the item would show the previous answer.
TEST_F(Menus, OnASlaveTheUpdateIsNotOffered) {
  M1.StationMode = 2;
  main.mnuMain[5]->aboutToShow();
  EXPECT_FALSE(main.mnuTools[1]->isEnabled());
  M1.StationMode = 1;
  main.MnuExec[0]->menu()->aboutToShow();
  EXPECT_TRUE(main.mnuTools[1]->isEnabled());
  M1.StationMode = 2;
  main.MnuExec_Click(1);
  EXPECT_FALSE(main.mnuTools[1]->isEnabled());
}

TEST_F(Menus, TheFolderItemsOpenTheSystemsFolders) {
  Clock::Fix(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));  // a Saturday
  M1.BackupPath = "c:\\vendal\\Copias de Seguridad\\";
  MODULE1::SaveSett("CopyToDiskSelectedDest", "e:\\");
  main.mnuExploreVendal[0]->trigger();
  // From item 3 on, the index less 3 is the number of days back. With the clock on Saturday the
  // 12th, item 3 is Sábado, item 4 is Viernes, and item 9 is six days back, the 6th, Domingo. Item
  // 11 takes its folder from the CopyToDiskSelectedDest setting.
  for (int item : {0, 1, 3, 4, 9, 11}) main.mnuExploreBackupDir[item]->trigger();
  EXPECT_EQ(opened, (QStringList{"c:\\vendal\\", "c:\\vendal\\Copias de Seguridad\\Copia Manual",
                                 "c:\\vendal\\Copias de Seguridad\\Movimientos en Cta.Cte",
                                 "c:\\vendal\\Copias de Seguridad\\Sábado\\",
                                 "c:\\vendal\\Copias de Seguridad\\Viernes\\",
                                 "c:\\vendal\\Copias de Seguridad\\Domingo\\", "e:\\"}));
}

TEST_F(Menus, ThePcUtilitiesOpenModally) {
  bool shown = false;
  // The handler plays the user's part and closes the window, so the modal call can return to the
  // click.
  Modal::SetHandler("FrmUtilitys", [&](QWidget& form) {
    shown = true;
    form.close();
  });
  main.mnuTools[6]->trigger();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Rendimiento.dbp")));
}

TEST_F(Menus, WithoutItsManualTheHelpMenuSaysWhichFileIsMissing) {
  const QString manual = TestEnvironment::localDataFile("Manual del Usuario.htm");
  // The expected box has to be announced before the click that raises it.
  prompts().expectMsgBox("No se encuentra el Manual del usuario: falta el archivo " + manual + ".");
  main.MnuHelp[2]->trigger();
  EXPECT_TRUE(prompts().allAnswered());
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Menus, TheHelpMenuOpensTheManualAndTheAboutWindow) {
  TestEnvironment::writeDataFile("Manual del Usuario.htm", "<html></html>");
  main.MnuHelp[2]->trigger();
  // The file was written in the test's data folder, yet the path handed to the desktop is the one
  // under c:\vendal.
  EXPECT_EQ(opened, QStringList{"c:\\vendal\\Manual del Usuario.htm"});
  bool shown = false;
  Modal::SetHandler("FrmHist", [&](QWidget& form) {
    shown = true;
    form.close();
  });
  main.MnuHelp[8]->trigger();
  EXPECT_TRUE(shown);
}

}  // namespace
