// Records that reach a slave while the single price label window is open wait, and are
// handled as the window closes.
#include <gtest/gtest.h>

#include "NetFixture.h"
#include "core/Module1State.h"
#include "printing/FrmPrinterEtq.h"

using NetPeer::Record;

namespace {

class LabelDialogNet : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    openSlave(master);
  }
  RawStation master;
};

TEST_F(LabelDialogNet, RecordsArrivingWhileOpenAreHandledWhenItCloses) {
  M1.ParamStr.clear();
  auto form = std::make_unique<FrmPrinterEtq>();
  form->show();
  master.Send(Record("PluDirty", "Master"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return main.TcpNet[0]->bytesAvailable() > 0; }));
  EXPECT_FALSE(M1.PluChanged);
  form->SSCommand1_Click(1);  // "Cancelar"
  EXPECT_TRUE(M1.PluChanged);
  EXPECT_FALSE(main.DataArrivalDisabled);
}

}  // namespace
