// The receipt number announced by another station ("IncNumTk"): taken by stations that
// share the numbering when it is ahead of their own, and the day's totals written back in
// every case.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "core/DayTotalsFile.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "network/NetDispatcher.h"

namespace {

struct NumberCase {
  const char* sync;   // setting SincroNumTkt
  const char* param;  // as it travelled
  int32_t expected;   // the station's receipt number afterwards
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.sync << " '" << c.param << "'"; }

// Caja 2, its day's totals open, holding the receipt number 57.
class StationAt57 : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    M1.StationMode = 2;
    M1.StationName = "Caja 2";
    OpenFiles::Open(DayTotalsFile::kDiarioFile, M1.DataPath + "Diario.dbe", DiarioRecord::kLength);
    DayTotalsFile::Save();  // yesterday's record on disk: all zeros
    M1.DiarioRec.NumeroComprobante = 57;
    M1.DiarioRec.GranTotal = Vb::Currency::fromDouble(123.45);
    M1.DiarioRec.Comprobantes = 3;
    main.Lbl[1]->setText("Tkt.# 00000057");
  }
};

class ReceiptNumber : public StationAt57, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(ReceiptNumber, IsTakenWhenSharedAndAheadAndTheDaysTotalsAreWrittenInAnyCase) {
  const NumberCase c = GetParam();
  M1.SyncReceiptNo = c.sync;
  NetDispatcher::Dispatch(main, 0, {"IncNumTk", "Master", c.param});
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, c.expected);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# " + Vb::Format(c.expected, "00000000"));
  const QByteArray onDisk = TestEnvironment::readDataFile("Diario.dbe");
  EXPECT_EQ(onDisk, M1.DiarioRec.ToBytes());
  EXPECT_EQ(DiarioRecord::FromBytes(onDisk).GranTotal, Vb::Currency::fromDouble(123.45));
}

INSTANTIATE_TEST_SUITE_P(Params, ReceiptNumber,
                         ::testing::Values(NumberCase{"Si", "1234", 1234}, NumberCase{"No", "1234", 57},
                                           NumberCase{"Si", "58", 58}, NumberCase{"Si", "57", 57},
                                           NumberCase{"Si", "56", 57}, NumberCase{"Si", "0", 57},
                                           NumberCase{"Si", "99999999", 99999999},
                                           NumberCase{"Si", "100000000", 57}, NumberCase{"Si", "-3", 57},
                                           NumberCase{"Si", "12.5", 57}, NumberCase{"Si", "", 57},
                                           NumberCase{"Si", "12abc", 57}));

TEST_F(ReceiptNumber, TheMasterTakesItToo) {
  M1.StationMode = 1;
  M1.SyncReceiptNo = "Si";
  NetDispatcher::Dispatch(main, 0, {"IncNumTk", "Caja 3", "142"});
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000142");
  EXPECT_EQ(DiarioRecord::FromBytes(TestEnvironment::readDataFile("Diario.dbe")).NumeroComprobante, 142);
}

// Without the day's totals open the failure is logged; the station goes on.
TEST_F(ReceiptNumber, ADaysTotalsFileThatCannotBeWrittenIsLogged) {
  MODULE1::SaveSett("LogErrors", "Si");
  OpenFiles::Close(DayTotalsFile::kDiarioFile);
  M1.SyncReceiptNo = "Si";
  NetDispatcher::Dispatch(main, 0, {"IncNumTk", "Master", "142"});
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, 142);
  EXPECT_TRUE(TestEnvironment::readDataFile("AppVendal.log").contains("TcpNet_DataArrival IncNumTk"));
}

// A station that shares the numbering tells its own number right after registering, so
// that a sale closed while its master was away is never numbered again elsewhere; one that
// keeps its own numbering has nothing to tell.
TEST_F(ReceiptNumber, ASlaveTellsItsNumberRightAfterRegisteringWhenItSharesTheNumbering) {
  bool dialled = false;
  for (const char* sync : {"Si", "No"}) {
    SCOPED_TRACE(sync);
    M1.SyncReceiptNo = sync;
    RawStation master;
    ASSERT_TRUE(master.ListenAsMaster(address));
    if (dialled) main.TmrReconnect_Timer();  // the lost link is dialled again
    else main.OpenNetwork();
    dialled = true;
    ASSERT_TRUE(master.WaitFor("Register"));
    main.CommandToNet("Flushed");
    ASSERT_TRUE(master.WaitFor("Flushed"));
    if (QByteArray(sync) == "Si") {
      EXPECT_EQ(master.Words(), (QStringList{"Register", "IncNumTk", "Flushed"}));
      EXPECT_EQ(master.records[1].bytes, "IncNumTk" + QByteArray("Caja 2").leftJustified(30) + "57|");
    } else {
      EXPECT_EQ(master.Words(), (QStringList{"Register", "Flushed"}));
    }
    master.Close();
    ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.ReconnectPending; }));
  }
}

struct JoiningCase {
  const char* told;  // the number the joining slave tells right after registering
  int32_t held;      // the master's number afterwards
};

void PrintTo(const JoiningCase& c, std::ostream* os) { *os << c.told; }

class JoiningSlave : public StationAt57, public ::testing::WithParamInterface<JoiningCase> {};

// The master shares the numbering and holds 57; Caja 2 is registered; Caja 3 joins and
// tells its number. The master goes on from the higher of the two and relays Caja 3's
// word to Caja 2, which takes it only when it is ahead of its own.
TEST_P(JoiningSlave, BringsTheMasterUpToTheHigherNumberAndTheMasterRelaysIt) {
  const JoiningCase c = GetParam();
  M1.StationMode = 1;
  M1.StationName = "Master";
  M1.SyncReceiptNo = "Si";
  main.OpenNetwork();
  auto caja2 = join("Caja 2");
  RawStation caja3;
  ASSERT_TRUE(caja3.DialMaster(address, "Caja 3"));
  caja3.Send(NetPeer::Record("IncNumTk", "Caja 3", c.told));
  // The answer to Caja 3's registration reaches Caja 2 too; then the relay.
  ASSERT_TRUE(caja2->WaitFor("IncNumTk", 2));
  QList<QByteArray> told;
  for (const NetPeer::Received& record : caja2->records)
    if (record.word == "IncNumTk") told << record.bytes;
  EXPECT_EQ(told, (QList<QByteArray>{"IncNumTk" + QByteArray("Master").leftJustified(30) + "57|",
                                     "IncNumTk" + QByteArray("Master").leftJustified(30) + c.told + "|"}));
  EXPECT_EQ(M1.DiarioRec.NumeroComprobante, c.held);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# " + Vb::Format(c.held, "00000000"));
  EXPECT_EQ(DiarioRecord::FromBytes(TestEnvironment::readDataFile("Diario.dbe")).NumeroComprobante, c.held);
  // Caja 3 had the master's number with the answer to its registration, and never its own back.
  flushTo(caja3);
  const QStringList words = caja3.Words();
  ASSERT_EQ(words.count("IncNumTk"), 1) << words.join(' ').toStdString();
  EXPECT_EQ(caja3.records[words.indexOf("IncNumTk")].param, "57");
}

INSTANTIATE_TEST_SUITE_P(Numbers, JoiningSlave,
                         ::testing::Values(JoiningCase{"142", 142}, JoiningCase{"58", 58}, JoiningCase{"57", 57},
                                           JoiningCase{"12", 57}));

}  // namespace
