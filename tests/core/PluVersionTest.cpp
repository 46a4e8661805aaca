/*
 * Checks what the start-up does with an article file whose version differs from the program's 3.4.
 * A 3.3 file is converted once the user agrees and a backup copy is made; a newer file, a damaged
 * header, a refusal or the master's older file ends the program with the file unchanged. The
 * fixture writes files in the old layout, opens them and loads the header into M1.PluRec before
 * the check is called. Progress is followed through the start-up window's status line, and
 * counters stand in for the repair window and the update tool.
 */
#include <QDir>
#include <QFile>
#include <unistd.h>

#include "core/ArticleFile.h"
#include "core/CoreUi.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluVersion.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "core/VbDate.h"
#include "windows/frmIntro.h"
#include "platform/Clock.h"
#include "platform/InstanceLock.h"
#include "support/ArticleFixture.h"
#include "support/ProcessEnd.h"
#include "support/RecordingSound.h"

using namespace ArticleFixture;

namespace {

// Byte offset of the order cost, the one field of the old record that is stored differently in the
// new one.
constexpr int kCostoPedido = 201;

// A version 3.3 record: the first 39 fields, with the order cost as a 32-bit integer.
QByteArray record33(const PluRecord& rec, int32_t orderCost) {
  // The old record is the first 235 bytes of the present one. A 32-bit integer and a Single both
  // take four bytes, so the cost can be overwritten in place and the fields after it keep their
  // offsets.
  RecordBuffer bytes(rec.ToBytes().left(PluRecord::kLength33));
  bytes.SetLong(kCostoPedido, orderCost);
  return bytes.bytes();
}

class PluVersionTest : public ArticleTest {
 protected:
  void SetUp() override {
    ArticleTest::SetUp();
    now = QDateTime(QDate(2024, 3, 4), QTime(8, 30));
    Clock::Fix(now);
    intro = new frmIntro;
    QObject::connect(intro, &frmIntro::statusChanged, [this](const QString& text) { status << text; });
    CoreUi::Install({.pluRepairWindow = [this] { ++repairWindows; }, .updateTool = [this] { ++updateTools; }});
  }
  void TearDown() override {
    delete intro;
    // The installed callbacks hold a pointer to this fixture, so they must be gone before it is
    // destroyed.
    CoreUi::Install({});
    ArticleTest::TearDown();
  }

  // Writes a file of the version with `articles` articles and opens it as the start-up does.
  void openFileOfVersion(float version, int articles) {
    WriteFileBytes("Plu.dbe", fileOfVersion(version, articles));
    openAsTheStartDoes();
  }
  // Closes the file number first so that the file just written is opened afresh. Record 1 is the
  // header, and M1.PluRec must hold it before the version check is called.
  static void openAsTheStartDoes() {
    OpenFiles::Close(MODULE1::kPluFile);
    M1.PluRec = PluRecord::FromBytes(MODULE1::OpenPluFile().Get(1));
  }
  // Builds the header and then the articles in the old layout. The header takes record 1, so the
  // next free record is articles + 2: two articles fill records 2 and 3, and the next is 4.
  // Article i has the order cost 120 + i, which lets a test tell the records apart after the
  // conversion.
  static QByteArray fileOfVersion(float version, int articles) {
    PluRecord header;
    header.Margen = version;
    header.Stock = float(articles + 2);
    header.FechaStock = 45000.25;
    QByteArray bytes = record33(header, 0);
    for (int i = 1; i <= articles; ++i) {
      PluRecord rec = Article(1000 + i, QStringLiteral("ARTICULO %1").arg(i), float(i));
      rec.Seleccion = -1;
      bytes += record33(rec, 120 + i);
    }
    return bytes;
  }

  QString backupCopy() const { return TestEnvironment::localDataDir() + "/Copias de Seguridad/Plu Versión 3.3/plu.dbe"; }

  QDateTime now;
  frmIntro* intro = nullptr;  // its status line shows the upgrade's progress
  QStringList status;
  int repairWindows = 0;
  int updateTools = 0;
};

}  // namespace

TEST_F(PluVersionTest, AVersionThreeThreeFileIsUpgradedWithItsDataKept) {
  openFileOfVersion(3.3f, 2);
  // Read before the upgrade, as the converted records and the backup copy are both compared with
  // these bytes.
  const QByteArray old = FileBytes("Plu.dbe");
  prompts().expectMsgBox("ATENCION: Su archivo PLU.DBE será actualizado de la versión 3.3 a la nueva versión del "
                         "ejecutable Vendal.exe 3.4.",
                         vbOK);
  Module2::Check_PluVersion();

  const QByteArray upgraded = FileBytes("Plu.dbe");
  ASSERT_EQ(upgraded.size(), 3 * 289);
  const double today = Vb::ToOADate(now);
  for (int r = 1; r <= 3; ++r) {
    // Records count from 1, so record r starts at (r - 1) times its length: record 3 begins at 470
    // in the old file and at 578 in the new one.
    const QByteArray was = old.mid((r - 1) * 235, 235);
    const QByteArray is = upgraded.mid((r - 1) * 289, 289);
    const PluRecord rec = PluRecord::FromBytes(is);
    // The header is left out because the upgrade rewrites its version and price date.
    if (r > 1) {
      EXPECT_EQ(is.left(201), was.left(201)) << r;
      // Bytes 201 to 204 hold the converted cost, so the comparison goes on at 205 and runs to the
      // old record's end at 235.
      EXPECT_EQ(is.mid(205, 30), was.mid(205, 30)) << r;
      EXPECT_EQ(rec.CostoPedido, float(120 + r - 1)) << r;  // the integer order cost as a Single
    }
    // The fields checked from here on lie past the old 235 bytes and have no earlier value. The
    // upgrade sets these dates to the present moment and the quantity and mode to zero.
    EXPECT_EQ(rec.FechaStockMin, today);
    EXPECT_EQ(rec.FechaVendidas, today);
    EXPECT_EQ(rec.FechaLectura, today);
    EXPECT_EQ(rec.FechaBaja, today);
    EXPECT_EQ(rec.Vendidas, 0.f);
    EXPECT_EQ(rec.ModoStockMin, 0);
  }
  EXPECT_EQ(RecordOf("Plu.dbe", 2).Seleccion, -1);
  const PluRecord header = RecordOf("Plu.dbe", 1);
  EXPECT_EQ(header.Margen, 3.4f);
  EXPECT_EQ(header.Stock, 4.f);
  EXPECT_EQ(header.FechaPrecio, today);
  EXPECT_EQ(header.FechaStock, 45000.25);  // the index stamp is kept

  QFile copy(backupCopy());
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), old);
  EXPECT_TRUE(OpenFiles::IsOpen(MODULE1::kPluFile));
  // For two articles this gives 4, the same number as the header's next free record.
  EXPECT_EQ(MODULE1::PluCount(), 4);
  EXPECT_EQ(MODULE1::GetSett("VersionExe", ""), "-1");
  EXPECT_EQ(status, QStringList{"Actualizando PLU.DBE"});
}

// The process ends half way through the conversion: the old file is whole at the next
// start, which says so and offers the upgrade again.
TEST_F(PluVersionTest, AnUpgradeEndedPartWayLeavesTheOldFileAndIsToldAtTheNextStart) {
  // The child is the station that upgrades: its start-up window takes the data folder,
  // and its start finds the file of this test's folder, so the file is written there.
  InstanceLock::Release();
  ProcessEnd::InChild([&] {
    openFileOfVersion(3.3f, 999);
    QObject::connect(intro, &frmIntro::statusChanged, [](const QString& text) {
      // _exit runs no destructors and no exit handlers, so nothing gets a chance to tidy up and
      // the parent sees only what had reached the disk.
      if (text.endsWith("(50%)")) _exit(ProcessEnd::kEnded);
    });
    prompts().expectMsgBox("ATENCION", vbOK);
    Module2::Check_PluVersion();
  });
  // Half of the records had been gone through, yet the file is still the old one byte for byte.
  EXPECT_EQ(FileBytes("Plu.dbe"), fileOfVersion(3.3f, 999));

  // What the child loaded stayed in its own memory, so the parent has to open the file and read
  // the header itself.
  openAsTheStartDoes();
  prompts().expectMsgBox("Vendal se cerró durante la actualización de PLU.DBE de la versión 3.3 a la 3.4.\nLa "
                         "operación no llegó a guardarse y se deshizo: los datos quedaron como estaban antes. Puede "
                         "realizarla nuevamente.");
  // The notice about the interrupted upgrade comes before the usual question, and the answers are
  // queued in that order.
  prompts().expectMsgBox("ATENCION", vbOK);
  Module2::Check_PluVersion();
  EXPECT_EQ(FileBytes("Plu.dbe").size(), 1000 * 289);
  EXPECT_EQ(RecordOf("Plu.dbe", 1).Margen, 3.4f);
  // Record 1000 is article 999, so its cost is 1119.
  EXPECT_EQ(RecordOf("Plu.dbe", 1000).CostoPedido, float(120 + 999));
}

TEST_F(PluVersionTest, TheStatusLineShowsTheProgressEveryFiveHundredRecords) {
  openFileOfVersion(3.3f, 999);  // next free 1001
  prompts().expectMsgBox("ATENCION", vbOK);
  Module2::Check_PluVersion();
  EXPECT_EQ(FileBytes("Plu.dbe").size(), 1000 * 289);
  // The file has 1000 records, so the step at 500 is reported as 50%. Reaching the last record
  // adds no further line.
  EXPECT_EQ(status, (QStringList{"Actualizando PLU.DBE", "Actualizando PLU.DBE (50%)"}));
}

TEST_F(PluVersionTest, StopsThatLeaveTheFileUntouched) {
  const struct {
    const char* name;
    float version;
    int stationMode;
    QString message;
    int answer;
    int style;
  } cases[] = {
      {"newer file", 3.5f, 1,
       "El ejecutable Vendal.exe está desactualizado. Se requiere por lo menos la versión 3.5 para poder abrir el "
       "archivo Plu.dbe actual.  Instale una nueva versión actualizada.",
       vbOK, vbOKOnly},
      {"master's file", 3.3f, 2,
       "Existe un conflicto entre el número de versión del archivo de PLU's residente en la PC máster (3.3) y la "
       "versión del ejecutable vendal.exe (3.4) en esta PC.\n\nActualize antes las versiones respectivas, ejecutando "
       "Vendal.exe en la PC máster antes de iniciarlo en éste equipo.",
       vbOK, vbCritical},
      {"refused", 3.3f, 1, "ATENCION: Su archivo PLU.DBE será actualizado", vbCancel, vbExclamation | vbOKCancel},
      {"damaged header", 0.f, 1,
       "La función de conversión de esta versión no está soportada. Obtenga una versión de Plu.dbe actualizada.", vbOK,
       vbOKOnly},
  };
  RecordingSound sound;
  M1.SoundFiles[1] = "error.wav";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rounds share one data folder, so files left open by the previous round are closed before
    // Plu.dbe is written again.
    OpenFiles::CloseAll();
    M1.StationMode = c.stationMode;
    M1.CentralFiles.fill("Si");
    M1.MasterPath = M1.DataPath;  // the master's file is this one
    openFileOfVersion(c.version, 3);
    const QByteArray before = FileBytes("Plu.dbe");
    prompts().expectMsgBox(c.message, c.answer);
    EXPECT_THROW(Module2::Check_PluVersion(), Process::ProcessEnded);
    // Only the beginning of the shown text is compared, so a case may give just the start of its
    // message, as "refused" does.
    EXPECT_EQ(prompts().shown().last().text.left(c.message.size()), c.message);
    EXPECT_EQ(prompts().shown().last().style, c.style);
    EXPECT_EQ(FileBytes("Plu.dbe"), before);
    // These stops come before any backup is made, so not even the folder may exist.
    EXPECT_FALSE(QDir(TestEnvironment::localDataDir() + "/Copias de Seguridad").exists());
  }
  // The counters and the sound list run on through all four rounds, so they are checked once after
  // the loop.
  EXPECT_EQ(repairWindows, 1);  // the damaged header was offered for repair first
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\error.wav"});  // with sound 1
  EXPECT_EQ(updateTools, 0);
}

TEST_F(PluVersionTest, ASlaveWithAnOlderProgramRunsTheUpdateTool) {
  M1.StationMode = 2;
  // With "No" here, a newer file on a slave calls the update tool. The slave case in the table
  // above has "Si" and an older file, and does not.
  M1.CentralFiles.fill("No");
  openFileOfVersion(3.5f, 1);
  prompts().expectMsgBox("no está soportada", vbOK);
  EXPECT_THROW(Module2::Check_PluVersion(), Process::ProcessEnded);
  EXPECT_EQ(updateTools, 1);
}

TEST_F(PluVersionTest, TheOldFileStaysWhenItsBackupCopyCannotBeMade) {
  openFileOfVersion(3.3f, 2);
  const QByteArray before = FileBytes("Plu.dbe");
  // A plain file takes the folder's name, so the folder cannot be created and the copy must fail.
  WriteFileBytes("Copias de Seguridad", "a file where the folder should be");
  prompts().expectMsgBox("ATENCION", vbOK);
  prompts().expectMsgBox("No se puede realizar la actualización de su archivo PLU.DBE", vbOK);
  // The user's consent is not enough: without a backup the program ends and the old file is not
  // converted.
  EXPECT_THROW(Module2::Check_PluVersion(), Process::ProcessEnded);
  EXPECT_EQ(FileBytes("Plu.dbe"), before);
}
