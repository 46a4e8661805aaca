// The order note files: their text, the note numbers and the recovery of deleted notes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "sale/OrderNoteFile.h"
#include "support/TestEnvironment.h"

namespace {

// Exercises the order note files without opening a window: notes go to disk through OrderNoteFile
// or as raw bytes, and are checked from the other side. A pending note is "Pedido N.dbe" in the
// data folder, N coming from the PedidoId setting; a deleted one lies in "Pedidos Eliminados"
// until the recovery moves it back. Whole files are compared byte for byte, so a change of format
// or encoding shows here.
class OrderNotes : public VendalTest {
 protected:
  QString deletedDir() const { return TestEnvironment::localDataDir() + "/Pedidos Eliminados"; }
  void writeDeleted(const QString& name, const QByteArray& bytes) const {
    TestEnvironment::writeFile(deletedDir() + "/" + name, bytes);
  }
};

TEST_F(OrderNotes, ANoteIsItsCreationTimeItsAlarmAndItsLines) {
  OrderNoteFile::Note note;
  note.Created = "09:45";
  note.Alarm = QDateTime(QDate(2024, 3, 4), QTime(10, 30));
  note.Lines = {"2 empanadas", "1 coca cola ñ"};
  OrderNoteFile::Write(OrderNoteFile::Path("7"), note);
  // The ñ must be the single byte F1, not a UTF-8 pair, and the last line also ends in CRLF.
  EXPECT_EQ(TestEnvironment::readDataFile("Pedido 7.dbe"),
            QByteArray("09:45\r\n04/03/2024 10:30:00\r\n2 empanadas\r\n1 coca cola \xF1\r\n"));
  const OrderNoteFile::Note read = OrderNoteFile::Read(OrderNoteFile::Path("7"));
  EXPECT_EQ(read.Created, "09:45");
  EXPECT_EQ(read.Alarm, note.Alarm);
  EXPECT_EQ(read.Lines, note.Lines);
}

TEST_F(OrderNotes, TheCreationTimeIsTheLastFiveCharactersAndABadAlarmIsNoDate) {
  TestEnvironment::writeDataFile("Pedido 3.dbe", "Nota 11:20\r\nmañana\r\n");
  const OrderNoteFile::Note read = OrderNoteFile::Read(OrderNoteFile::Path("3"));
  EXPECT_EQ(read.Created, "11:20");
  EXPECT_TRUE(read.Alarm.isNull());
  EXPECT_TRUE(read.Lines.isEmpty());
  // An alarm that failed to parse would have an invalid time, unequal to midnight, so this also
  // shows that a day and month without leading zeros are read.
  TestEnvironment::writeDataFile("Pedido 4.dbe", "11:20\r\n5/3/2024\r\nuno\r\n");
  EXPECT_EQ(OrderNoteFile::Read(OrderNoteFile::Path("4")).Alarm.time(), QTime(0, 0)) << "a date alone is midnight";
}

TEST_F(OrderNotes, EachNoteTakesTheNextNumberAndSavesIt) {
  // The setting holds the last number taken, not the next free one: 9 gives 10.
  MODULE1::SaveSett("PedidoId", "9");
  EXPECT_EQ(OrderNoteFile::TakeNumber(), "10");
  EXPECT_EQ(OrderNoteFile::TakeNumber(), "11");
  EXPECT_EQ(MODULE1::GetSett("PedidoId", 0), "11");
}

TEST_F(OrderNotes, PendingNotesAreTheNoteFilesOfTheDataFolder) {
  TestEnvironment::writeDataFile("Pedido 5.dbe", "10:00\r\n");
  TestEnvironment::writeDataFile("Pedido 9.dbe", "10:00\r\n");
  TestEnvironment::writeDataFile("Pedidos.txt", "");
  QStringList pending = OrderNoteFile::Pending();
  // Sorted so that the test does not depend on the order in which the folder is listed.
  pending.sort();
  EXPECT_EQ(pending, (QStringList{"Pedido 5.dbe", "Pedido 9.dbe"}));
}

TEST_F(OrderNotes, TheRecoveryCopiesBackOnlyWhatNoPendingNoteHolds) {
  writeDeleted("Pedido 4.dbe", "10:00\r\nborrada\r\n");
  writeDeleted("Pedido 6.dbe", "10:00\r\notra\r\n");
  // Note 6 is now both deleted and pending, note 4 only deleted, so just one can be copied back.
  TestEnvironment::writeDataFile("Pedido 6.dbe", "10:00\r\npendiente\r\n");
  EXPECT_EQ(OrderNoteFile::RecoverDeleted(), 1);
  EXPECT_EQ(TestEnvironment::readDataFile("Pedido 4.dbe"), "10:00\r\nborrada\r\n");
  EXPECT_EQ(TestEnvironment::readDataFile("Pedido 6.dbe"), "10:00\r\npendiente\r\n") << "the pending note is kept";
  EXPECT_FALSE(QFile::exists(deletedDir() + "/Pedido 4.dbe"));
  EXPECT_TRUE(QFile::exists(deletedDir() + "/Pedido 6.dbe")) << "what was not copied back stays";
}

TEST_F(OrderNotes, NothingToRecoverIsNoNote) {
  EXPECT_EQ(OrderNoteFile::RecoverDeleted(), 0) << "no folder";
  QDir().mkpath(deletedDir());
  EXPECT_EQ(OrderNoteFile::RecoverDeleted(), 0) << "an empty folder";
}

}  // namespace
