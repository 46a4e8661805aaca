/*
 * Checks RecordFile, BinaryFile and OpenFiles against the bytes they leave on disk. RecordFile
 * addresses fixed-length records and BinaryFile single bytes, both counted from 1; OpenFiles keeps
 * record files under numbers for the whole program. The tests usually prepare a file with
 * TestEnvironment, act through one of the classes and read the file back by another way, so a
 * mistake shared by Get and Put would still show. Failures are compared by their error number.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

#include "core/OpenFiles.h"
#include "core/RecordCodec.h"
#include "core/RecordFile.h"
#include "core/VbError.h"
#include "support/TestEnvironment.h"

namespace {


using RecordFileTest = VendalTest;
using BinaryFileTest = VendalTest;
using OpenFilesTest = VendalTest;

// The classes under test take this full path, while the TestEnvironment helpers take the bare file
// name. Folders inside the name are parted by a backslash.
QString platformFile(const QString& name) { return TestEnvironment::dataPath() + name; }




}  // namespace

TEST_F(RecordFileTest, An289ByteRecordRoundTripsThroughTheBytesOnDisk) {
  RecordBuffer record(289);
  record.SetLong(0, 7790001);
  record.SetText(4, 30, QStringLiteral("Café molido"));
  // The 8 bytes of the currency end exactly at the end of the record: 281 + 8 = 289.
  record.SetCurrency(281, 12345);
  // An existing first record shows that record 2 starts at byte 289 and that writing it leaves
  // record 1 alone.
  TestEnvironment::writeDataFile("Plu.dbe", QByteArray(289, 'x'));

  RecordFile file(platformFile("Plu.dbe"), 289);
  file.Put(2, record.bytes());

  const QByteArray disk = TestEnvironment::readDataFile("Plu.dbe");
  ASSERT_EQ(disk.size(), 2 * 289);
  EXPECT_EQ(disk.left(289), QByteArray(289, 'x'));
  EXPECT_EQ(disk.mid(289), record.bytes());
  EXPECT_EQ(file.Get(2), record.bytes());
  EXPECT_EQ(RecordBuffer(file.Get(2)).Text(4, 11), QStringLiteral("Café molido"));
}

TEST_F(RecordFileTest, ARecordPastTheEndReadsAsZerosWithoutGrowingTheFile) {
  TestEnvironment::writeDataFile("Diario.dbe", "abcdefghijklmnopqrstuvwxy");  // two records and a half
  RecordFile file(platformFile("Diario.dbe"), 10);

  // Record 3 starts at byte 20 and has 5 of its 10 bytes on disk; zeros make up the rest.
  EXPECT_EQ(file.Get(3), QByteArray("uvwxy") + QByteArray(5, '\0'));
  EXPECT_EQ(file.Get(9), QByteArray(10, '\0'));
  EXPECT_EQ(file.Lof(), 25);
  // The half record counts: 25 bytes in records of 10 make 3.
  EXPECT_EQ(file.RecordCount(), 3);
  EXPECT_EQ(TestEnvironment::readDataFile("Diario.dbe"), QByteArray("abcdefghijklmnopqrstuvwxy"));
}

TEST_F(RecordFileTest, PutPastTheEndZeroFillsTheGap) {
  RecordFile file(platformFile("Personal2.dbe"), 10);
  ASSERT_EQ(file.Lof(), 0);  // opening created the file

  // Record 5 starts at byte (5 - 1) * 10 = 40, so the four records before it come into being as
  // zeros.
  file.Put(5, "0123456789");

  EXPECT_EQ(file.Lof(), 50);
  EXPECT_EQ(TestEnvironment::readDataFile("Personal2.dbe"), QByteArray(40, '\0') + "0123456789");
}

TEST_F(RecordFileTest, AShortRecordIsPaddedWithZerosAndALongOneRefused) {
  RecordFile file(platformFile("Personal2.dbe"), 4);
  file.Put(1, "ab");
  // The explicit size is needed, because a QByteArray made from a plain literal would end at the
  // first zero byte.
  EXPECT_EQ(TestEnvironment::readDataFile("Personal2.dbe"), QByteArray("ab\0\0", 4));
  // Error 59 is a bad record length. The check comes before the write, so the file keeps its
  // bytes.
  EXPECT_EQ(TestEnvironment::errorNumberOf([&] { file.Put(1, "abcde"); }), 59);
  EXPECT_EQ(TestEnvironment::readDataFile("Personal2.dbe"), QByteArray("ab\0\0", 4));
}

// Seek() tells the number of the next record, 1 after opening. Get and Put move it to the record
// after the one they used, whether or not a number was given.
TEST_F(RecordFileTest, GetAndPutWithoutANumberUseTheRecordAfterTheLastOne) {
  TestEnvironment::writeDataFile("Plu.dbe", "AAAABBBBCCCC");
  RecordFile file(platformFile("Plu.dbe"), 4);
  EXPECT_EQ(file.Seek(), 1);
  EXPECT_EQ(file.Get(), QByteArray("AAAA"));
  EXPECT_EQ(file.Get(), QByteArray("BBBB"));
  EXPECT_EQ(file.Seek(), 3);

  file.Put(1, "aaaa");
  EXPECT_EQ(file.Seek(), 2);
  file.Put("bbbb");
  EXPECT_EQ(file.Seek(), 3);

  // Record 4 is just past the three in the file, so the next Put appends.
  file.Seek(4);
  file.Put("DDDD");
  file.Seek(1);
  EXPECT_EQ(file.Get(), QByteArray("aaaa"));
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), QByteArray("aaaabbbbCCCCDDDD"));
}

TEST_F(RecordFileTest, PutRangeWritesWholeRecordsTogetherAndRefusesAPartOfOne) {
  TestEnvironment::writeDataFile("Plu.dbe", "AAAABBBB");
  RecordFile file(platformFile("Plu.dbe"), 4);
  // Twelve bytes are records 2 to 4, which replaces one record and adds two.
  file.PutRange(2, "bbbbccccdddd");
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), QByteArray("AAAAbbbbccccdddd"));
  // Unlike Put, PutRange does not move the current record.
  EXPECT_EQ(file.Seek(), 1);
  // Record 6 starts at byte 20 and the file ends at 16, so record 5 is filled with zeros.
  file.PutRange(6, "ffff");
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe"), QByteArray("AAAAbbbbccccdddd") + QByteArray(4, '\0') + "ffff");

  // Five bytes are not a multiple of the record length 4.
  EXPECT_EQ(TestEnvironment::errorNumberOf([&] { file.PutRange(1, "xxxxx"); }), 59);
  // From here on writes stay in memory: Get sees them while the file keeps its old bytes. Release
  // hands back the held records by number.
  file.Hold();
  file.PutRange(1, "aaaaBBBB");
  EXPECT_EQ(file.Get(2), QByteArray("BBBB"));
  EXPECT_EQ(TestEnvironment::readDataFile("Plu.dbe").left(8), QByteArray("AAAAbbbb")) << "held, not written";
  EXPECT_EQ(file.Release().keys(), QList<int>({1, 2}));
}

TEST_F(RecordFileTest, ReportsThePlatformErrorNumbers) {
  // The case that opens a folder as a file needs the folder to exist; otherwise a new file would
  // be created under that name.
  QDir().mkpath(TestEnvironment::localDataFile("Carpeta"));
  const struct {
    const char* what;
    std::function<void()> statement;
    int error;
  } cases[] = {
      {"record length 0", [] { RecordFile(platformFile("Plu.dbe"), 0); }, 5},
      {"missing folder", [] { RecordFile(platformFile("NoExiste\\Plu.dbe"), 10); }, 76},
      {"a folder as the file", [] { RecordFile(platformFile("Carpeta"), 10); }, 75},
      {"Get record 0", [] { RecordFile(platformFile("Plu.dbe"), 10).Get(0); }, 63},
      {"Put record -1", [] { RecordFile(platformFile("Plu.dbe"), 10).Put(-1, "x"); }, 63},
      {"Seek record 0", [] { RecordFile(platformFile("Plu.dbe"), 10).Seek(0); }, 63},
      {"binary position 0", [] { BinaryFile(platformFile("Plu.dbe")).ReadBytes(0, 1); }, 63},
  };
  // Each statement opens its own file inside the lambda, so an error raised while opening is
  // caught like one raised by Get, Put or Seek.
  for (const auto& c : cases) EXPECT_EQ(TestEnvironment::errorNumberOf(c.statement), c.error) << c.what;
}

TEST_F(BinaryFileTest, ReadsAndWritesBytesAtOneBasedPositions) {
  BinaryFile file(platformFile("Datos.bin"));
  // Writing at position 4 fills positions 1 to 3 with zeros.
  file.WriteBytes(4, "abc");
  EXPECT_EQ(TestEnvironment::readDataFile("Datos.bin"), QByteArray("\0\0\0abc", 6));
  file.WriteBytes(1, "X");
  EXPECT_EQ(file.ReadBytes(1, 2), QByteArray("X\0", 2));
  // Positions 5 and 6 exist and 7 and 8 do not; they read as zeros and the length stays 6.
  EXPECT_EQ(file.ReadBytes(5, 4), QByteArray("bc\0\0", 4));
  EXPECT_EQ(file.Lof(), 6);
}

TEST_F(OpenFilesTest, KeepsTheRunLongFilesByNumber) {
  OpenFiles::Open(1, platformFile("Plu.dbe"), 289);
  OpenFiles::Open(2, platformFile("Diario.dbe"), 1908);
  // Numbers need not follow each other; 3 stays free.
  OpenFiles::Open(4, platformFile("Personal2.dbe"), 10);

  EXPECT_EQ(OpenFiles::Get(2).RecordLength(), 1908);
  OpenFiles::Get(4).Put(2, "0123456789");
  // Skips record 1, the first 10 bytes, which exists only as the gap before record 2.
  EXPECT_EQ(TestEnvironment::readDataFile("Personal2.dbe").mid(10), QByteArray("0123456789"));
  EXPECT_FALSE(OpenFiles::IsOpen(3));

  OpenFiles::Close(1);
  EXPECT_FALSE(OpenFiles::IsOpen(1));
  EXPECT_TRUE(OpenFiles::IsOpen(2));
  OpenFiles::Open(1, platformFile("Plu.dbe"), 289);  // a closed number opens again
  EXPECT_TRUE(OpenFiles::IsOpen(1));
}

TEST_F(OpenFilesTest, ReportsNumbersInUseOrNotOpen) {
  OpenFiles::Open(1, platformFile("Plu.dbe"), 289);
  // The number is what counts as in use: another file name and record length are refused too.
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { OpenFiles::Open(1, platformFile("Otro.dbe"), 10); }), 55);
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { OpenFiles::Get(3); }), 52);
  // 0 and 512 lie just outside the range of numbers, 1 to 511, and give the same error 52 as a
  // number that is not open.
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { OpenFiles::Open(0, platformFile("Otro.dbe"), 10); }), 52);
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { OpenFiles::Open(512, platformFile("Otro.dbe"), 10); }), 52);
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { OpenFiles::Open(3, platformFile("NoExiste\\Otro.dbe"), 10); }), 76);
  EXPECT_FALSE(OpenFiles::IsOpen(3));  // a failed open leaves the number free
}

TEST_F(OpenFilesTest, CloseAllClosesEveryNumber) {
  OpenFiles::Open(1, platformFile("Plu.dbe"), 289);
  OpenFiles::Open(4, platformFile("Personal2.dbe"), 10);
  OpenFiles::CloseAll();
  EXPECT_FALSE(OpenFiles::IsOpen(1));
  EXPECT_FALSE(OpenFiles::IsOpen(4));
  EXPECT_EQ(TestEnvironment::errorNumberOf([] { OpenFiles::Get(1); }), 52);
}
