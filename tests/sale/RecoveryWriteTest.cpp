// The crash-recovery file of the sale in progress, when the till cannot write it: the
// cashier is told, the line stays on the receipt, and the till sells on.
#include <gtest/gtest.h>

#include <QDir>

#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"
#include "support/ScarceDescriptors.h"
#include "support/TestEnvironment.h"

namespace {

class RecoveryWrite : public SaleWindowTest {};

// Error logging on: the log cannot be opened either, and still the message comes.
TEST_F(RecoveryWrite, WithNoDescriptorLeftTheCashierIsToldAndTheLineStays) {
  set("LogErrors", "Si");
  load();
  {
    ScarceDescriptors::Limit limit(1024);
    ScarceDescriptors::AllTaken exhausted;
    ASSERT_GT(exhausted.Count(), 0);
    prompts().expectMsgBox("en Factura_Save", vbOK);
    sell("5678");
    EXPECT_EQ(cell(1, 0), "5678");
    EXPECT_EQ(main.Linea, 2);
  }
  sell("1234");  // descriptors back: the next line writes the file whole
  const ReceiptGridFile::Document saved = ReceiptGridFile::Decode(recoveryFile());
  ASSERT_EQ(saved.Rows.size(), 2);
  EXPECT_EQ(saved.Rows[0][0], "5678");
  EXPECT_EQ(saved.Rows[1][0], "1234");
}

// The error log is as unwritable as the recovery file: the message still comes.
TEST_F(RecoveryWrite, AnUnwritableErrorLogDoesNotHideTheMessage) {
  set("LogErrors", "Si");
  load();
  QDir().mkpath(TestEnvironment::localDataFile("Break_Restore.tmp") + "/x");  // a folder in its way
  QDir().mkpath(TestEnvironment::localDataFile("AppVendal.log") + "/x");
  prompts().expectMsgBox("en Factura_Save", vbOK);
  sell("5678");
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_EQ(main.BufferMult, "1") << "the line was finished";
}

// The file holds every cell as the receipt holds it, whoever changed it: a cell emptied,
// a cell rewritten, and rows never written are written as the cell read one by one gives
// them.
TEST_F(RecoveryWrite, TheFileHoldsEveryCellAsTheGridShowsIt) {
  load();
  sell("5678");
  sell("1234");
  main.Receipt->SetTextMatrix(1, 2, QString());
  main.Receipt->SetTextMatrix(2, 4, "9.99");
  main.Linea = 5;
  main.Factura_Save(M1.DataPath + "Saved.dbp");
  EXPECT_EQ(ArticleFixture::FileBytes("Saved.dbp"), serialisation());
  EXPECT_EQ(cell(1, 2), "");
  EXPECT_EQ(cell(2, 4), "9.99");
}

}  // namespace
