// The document archive Comprobantes.mdb: one row per stored document, holding the file's
// bytes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Database.h"
#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"

namespace {

// The bytes are picked to break if the file passes through text: \xD1 is a letter in Latin-1 but
// malformed alone in UTF-8, as \xFF is anywhere, and \x01 is a control character. The column must
// therefore give back the same bytes.
const QByteArray kDocument("2,0,MU\xD1OZ,\x01\xFF,");

class DocumentArchive : public VendalTest {
 protected:
  void SetUp() override {
    // 4 March 2024 is a Monday. The archive's Fecha, "Lu 04/03 14:07", and the weekday folder of
    // yesterday's backup both follow from this date, so they change together with it.
    Clock::Fix(QDateTime(QDate(2024, 3, 4), QTime(14, 7, 33)));
    M1.DataPath = TestEnvironment::dataPath();
    M1.MoneyFormat = "0.00";
    TestEnvironment::writeDataFile("Recall.dbp", kDocument);
    FS.PrinterKind = {-1, 0};
  }
  void TearDown() override {
    // FS is global and outlives the fixture, so the kind a test puts in PrinterKind[1] has to be
    // taken back here, before the base class's own teardown.
    FS.PrinterKind = {-1, 0};
    VendalTest::TearDown();
  }
  FrmMain window;
};

TEST_F(DocumentArchive, ARowHoldsTheDescriptionCustomerAmountAndTheFilesBytes) {
  // Customer 0 is stored as "C.F." and another number as its digits. The second amount, 12345.678,
  // has three decimals so that the rounding to 12345.68 shows.
  window.SaveDocument("Tkt#: 1234", 0, 5.5, "Recall.dbp");
  window.SaveDocument("Doc. Anulado", 15, 12345.678, "Recall.dbp");
  const auto rows = SaleRecordRows::Archive();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].value("Fecha").toString(), "Lu 04/03 14:07");
  EXPECT_EQ(rows[0].value("Detalle").toString(), "Tkt#: 1234");
  EXPECT_EQ(rows[0].value("Cli").toString(), "C.F.");
  EXPECT_EQ(rows[0].value("Importe").typeId(), QMetaType::Double) << "a number";
  EXPECT_EQ(rows[0].value("Importe").toDouble(), 5.5);
  EXPECT_EQ(rows[0].value("Data").toByteArray(), kDocument);
  EXPECT_EQ(rows[1].value("Cli").toString(), "15");
  EXPECT_EQ(rows[1].value("Importe").toDouble(), 12345.68) << "to the cent";
  EXPECT_LT(rows[0].value("Serial").toInt(), rows[1].value("Serial").toInt());
}

TEST_F(DocumentArchive, AStationPrintingOnAnotherStationsPrinterArchivesOnTheMaster) {
  // Stands in for the share of the host named in MasterPath. The two checks at the end go
  // together: the archive has to appear in this folder and must not appear among the station's own
  // data.
  const QString masterFolder = TestEnvironment::localShareDir("MASTER");
  M1.StationMode = 2;
  M1.MasterPath = "\\\\MASTER\\Vendal\\";
  FS.PrinterKind[1] = 1;
  window.SaveDocument("Doc. Anulado", 0, 1, "Recall.dbp");
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Comprobantes.mdb")));
  EXPECT_TRUE(QFile::exists(masterFolder + "/Comprobantes.mdb"));
}

TEST_F(DocumentArchive, AMissingFileIsToldAndStoresNoRow) {
  prompts().expectMsgBox("No se ha encontrado el archivo En frmmain.SaveDocument", vbOK);
  // SetUp writes Recall.dbp alone, so UndoVoid.dbp does not exist and the one expected prompt is
  // the message naming SaveDocument.
  window.SaveDocument("Doc. Anulado", 0, 1, "UndoVoid.dbp");
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
}

class DamagedArchive : public DocumentArchive {
 protected:
  void SetUp() override {
    DocumentArchive::SetUp();
    // A run of x has no database header, so the archive exists but cannot be opened as one.
    TestEnvironment::writeDataFile("Comprobantes.mdb", QByteArray(4096, 'x'));
    // Yesterday, a Sunday, was backed up with one row.
    M1.BackupPath = M1.DataPath + "Copias de Seguridad\\";
    const QString sunday = M1.BackupPath + "Domingo\\";
    // The folder has to exist before the backup database is created in it.
    QDir().mkpath(PathMapper::ToLocal(sunday));
    Database backup(sunday + "Comprobantes.mdb", {"CREATE TABLE Main (Serial INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                  "Fecha TEXT, Detalle TEXT, Cli TEXT, Importe TEXT, Data BLOB)"});
    backup.Exec("INSERT INTO Main (Detalle) VALUES ('Doc. Guardado')");
  }
  // Just the beginning of the question, which is enough for the prompt to be matched. Its end is
  // compared separately in the test that answers No.
  static constexpr const char* kQuestion = "La base de datos Comprobantes.mdb está dañada";
};

TEST_F(DamagedArchive, IsKeptWhenTheUserSaysNo) {
  prompts().expectMsgBox(QString::fromUtf8(kQuestion), vbNo);
  window.SaveDocument("Doc. Anulado", 0, 1, "Recall.dbp");
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo | vbExclamation);
  EXPECT_TRUE(prompts().shown()[0].text.endsWith(
      QString::fromUtf8("Windows.\nDesea Ud. sustituir el archivo dañado con la copia de seguridad del día de ayer?")));
  EXPECT_EQ(TestEnvironment::readDataFile("Comprobantes.mdb"), QByteArray(4096, 'x'));
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(DamagedArchive, IsReplacedByYesterdaysCopyAndTheSystemRestarts) {
  prompts().expectMsgBox(QString::fromUtf8(kQuestion), vbYes);
  // With Yes the call does not return: the end of the process arrives as an exception, so the
  // document being saved is lost and the restored archive holds just the backup's row.
  EXPECT_THROW(window.SaveDocument("Doc. Anulado", 0, 1, "Recall.dbp"), Process::ProcessEnded);
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
  const auto rows = SaleRecordRows::Archive();
  ASSERT_EQ(rows.size(), 1) << "yesterday's rows; the document itself is not stored";
  EXPECT_EQ(rows[0].value("Detalle").toString(), "Doc. Guardado");
}

}  // namespace
