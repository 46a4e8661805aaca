/*
 * Checks which folder a numbered data file is taken from, and how a file copy treats its
 * destination. The path depends on the shared M1 state: in StationMode 1 it stays in the station's
 * own folder, and in mode 2 a file whose CentralFiles entry is "Si" comes from MasterPath. The
 * path tests therefore set the mode and the entries before they ask for a path.
 */
#include <QFile>

#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/VbError.h"
#include "support/TestEnvironment.h"

namespace {
// Marks every file as central, so a test only has to switch off the entries it wants local.
void slaveWithAllCentral() {
  M1.StationMode = 2;
  M1.DataPath = "c:\\vendal\\";
  M1.MasterPath = "\\\\MASTER\\Vendal\\";
  M1.CentralFiles.fill("Si");
}
}  // namespace

TEST(DataFile, MasterKeepsEveryFileLocal) {
  M1.StationMode = 1;
  M1.MasterPath = "\\\\MASTER\\Vendal\\";
  M1.CentralFiles.fill("Si");
  EXPECT_EQ(MODULE1::DataFile(8), "c:\\vendal\\Cli.mdb");
  EXPECT_EQ(MODULE1::DataFile2(2), "c:\\vendal\\Personal.mdb");
}

TEST(DataFile, SlaveTakesSharedFilesFromTheMaster) {
  slaveWithAllCentral();
  M1.CentralFiles[8] = "No";
  M1.CentralFiles[4] = "si";  // only exactly "Si" redirects
  EXPECT_EQ(MODULE1::DataFile(8), "c:\\vendal\\Cli.mdb");
  EXPECT_EQ(MODULE1::DataFile(0), "\\\\MASTER\\Vendal\\Plu.dbe");
  EXPECT_EQ(MODULE1::DataFile(4), "c:\\vendal\\Organizador Telefónico.mdb");
  EXPECT_EQ(MODULE1::DataFile(12), "\\\\MASTER\\Vendal\\Dpt.dbe");
  EXPECT_EQ(MODULE1::DataFile2(2), "\\\\MASTER\\Vendal\\Personal.mdb");
  EXPECT_EQ(MODULE1::DataFile2(12), "\\\\MASTER\\Vendal\\Comprobantes A y B.mdb");
}

TEST(DataFile, NumbersOutsideTheTableAreRefused) {
  EXPECT_THROW(MODULE1::DataFile(13), VbError);
  EXPECT_THROW(MODULE1::DataFile2(-1), VbError);
}

TEST(CopyFileTo, ReplacesTheDestinationAndReportsFailure) {
  QFile src(TestEnvironment::localDataFile("a.txt"));
  ASSERT_TRUE(src.open(QIODevice::WriteOnly));
  src.write("new");
  src.close();
  QFile dst(TestEnvironment::localDataFile("b.txt"));
  ASSERT_TRUE(dst.open(QIODevice::WriteOnly));
  // Longer than "new", so a copy that wrote over the start without truncating would leave a tail
  // and fail the comparison.
  dst.write("old contents");
  dst.close();
  EXPECT_TRUE(MODULE1::CopyFileTo("c:\\vendal\\a.txt", "c:\\vendal\\b.txt"));
  ASSERT_TRUE(dst.open(QIODevice::ReadOnly));
  EXPECT_EQ(dst.readAll(), "new");
  EXPECT_FALSE(MODULE1::CopyFileTo("c:\\vendal\\missing.txt", "c:\\vendal\\b.txt"));
  EXPECT_FALSE(MODULE1::CopyFileTo("c:\\vendal\\a.txt", "c:\\nofolder\\b.txt"));
}
