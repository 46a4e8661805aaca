/*
 * Checks the application's error log and the restart that writes to it and closes links and files.
 * The tests fix the clock and switch logging on through a setting, then read the log's bytes back.
 * A restart shows up as a thrown ProcessEnded, so control comes back to the test, which can then
 * look at the closed links, the closed file and the recorded process end.
 */
#include <QFile>

#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "support/TestEnvironment.h"

namespace {

QByteArray logBytes() { return TestEnvironment::readDataFile("AppVendal.log"); }

void atMarch5() { Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33))); }

}  // namespace

TEST(WriteAppLog, AppendsOneLineWhileLoggingIsOn) {
  atMarch5();
  MODULE1::SaveSett("LogErrors", "Si");
  // Code 0 has no description, so nothing stands between the "-" and the ":"; code 53 puts its
  // text there.
  MODULE1::WriteAppLog(0, "Restart_vendal");
  MODULE1::WriteAppLog(53, "en Get_Plu");
  EXPECT_EQ(logBytes(), QByteArray("05-Mar-24 14:07-:Restart_vendal\r\n"
                                   "05-Mar-24 14:07-No se ha encontrado el archivo:en Get_Plu\r\n"));
}

TEST(WriteAppLog, WritesNothingUnlessTheSettingIsExactlySi) {
  TestEnvironment::localDataDir();
  for (const char* value : {"si", "No", ""}) {
    if (*value) MODULE1::SaveSett("LogErrors", value);
    MODULE1::WriteAppLog(0, "Restart_vendal");
    EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("AppVendal.log"))) << value;
  }
}

TEST(Restart_App, ClosesOnlyTheMasterLinkOnASlave) {
  QList<int> closed;
  // The first hook gives 3 as the highest link index, so a full close runs from 0 to 3.
  TcpNetHooks = {[] { return 3; }, [&](int i) { closed << i; }};
  M1.StationMode = 2;
  EXPECT_THROW(MODULE1::Restart_App(), Process::ProcessEnded);
  EXPECT_EQ(closed, QList<int>({0}));
  closed.clear();
  M1.StationMode = 1;
  EXPECT_THROW(MODULE1::Restart_App(), Process::ProcessEnded);
  EXPECT_EQ(closed, QList<int>({0, 1, 2, 3}));
  // The hooks hold a reference to the local list, so they must be emptied before it goes out of
  // scope.
  TcpNetHooks = {};
}

TEST(Restart_App, ClosesTheOpenFilesLogsAndStartsTheProgramAgain) {
  atMarch5();
  MODULE1::SaveSett("LogErrors", "Si");
  OpenFiles::Open(1, "c:\\vendal\\Plu.dbe", 289);
  EXPECT_THROW(MODULE1::Restart_App(), Process::ProcessEnded);
  EXPECT_FALSE(OpenFiles::IsOpen(1));
  EXPECT_EQ(logBytes(), QByteArray("05-Mar-24 14:07-:Restart_vendal\r\n"));
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds().first().restarted);
  EXPECT_FALSE(TestEnvironment::processEnds().first().executable.isEmpty());
}
