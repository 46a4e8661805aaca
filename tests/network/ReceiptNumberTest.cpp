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

class ReceiptNumber : public NetTest, public ::testing::WithParamInterface<NumberCase> {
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

}  // namespace
