// The home deliveries: the receipts the close kept as "*.env" files, listed, opened,
// deleted, and the home-delivery icon that goes with them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "platform/Modal.h"
#include "sale/FrmOpenEnv.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleWindow.h"

namespace {

// The number is padded with zeros to seven digits, so delivery(3) starts "Tkt 0000003" and sorting
// by name also sorts by number.
QString delivery(int number) {
  return QString("Tkt %1 04-03 10.20         2      2.00  Cli(0)  .env").arg(number, 7, 10, QChar('0'));
}

class HomeDeliveries : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
  }
  // `count` deliveries of one soda each, as the close leaves them, and the icon shown.
  void deliver(int count) {
    sell("5678");
    // The row is kept before the receipt is voided, so that a test can compare the reopened line
    // with the one sold.
    sold = row(1);
    // The same one-line receipt is saved under each number, so the files differ in name only.
    for (int n = 1; n <= count; ++n) main.Factura_Save(M1.DataPath + delivery(n));
    main.Anular(-1);
    // The icon is shown by hand because these files are saved directly, without going through a
    // close.
    main.Image4->show();
  }
  // Clicks the home-delivery icon, with `pick` acting in the picker as the cashier does.
  void openWith(const std::function<void(FrmOpenEnv&)>& pick) {
    // The handler has to be in place before the click, since the click opens the picker and `pick`
    // acts while it is open.
    Modal::SetHandler("FrmOpenEnv", [pick](QWidget& form) {
      auto& picker = static_cast<FrmOpenEnv&>(form);
      picker.Form_Activate();
      pick(picker);
    });
    main.Image4_Click();
  }
  static QStringList listed(const FrmOpenEnv& picker) {
    QStringList names;
    for (int i = 0; i < picker.File1->count(); ++i) names << picker.File1->item(i)->text();
    return names;
  }
  // Read from the folder itself and not from the picker, so a test can tell a file deleted from a
  // name merely taken off the list.
  static QStringList deliveryFiles() {
    return QDir(TestEnvironment::localDataDir()).entryList({"*.env"}, QDir::Files, QDir::Name);
  }

  QStringList sold;
};

TEST_F(HomeDeliveries, TheLatestIsChosenAndOpensOntoAnEmptyReceipt) {
  deliver(3);
  sell("1234");  // a sale in progress is reset, not kept
  openWith([](FrmOpenEnv& picker) {
    EXPECT_EQ(picker.windowTitle(), QString::fromUtf8("Envíos realizados a Domicilio"));
    EXPECT_EQ(listed(picker), QStringList({delivery(1), delivery(2), delivery(3)}));
    // Rows count from 0, so row 2 is the third and latest of the three.
    EXPECT_EQ(picker.File1->currentRow(), 2);
    EXPECT_EQ(picker.File1->width(), px(6495));
    picker.Command1_Click(0);
  });
  EXPECT_EQ(M1.ParamStr, delivery(3));
  // Linea is the next free line: 2 means one line on the receipt, 1 means none.
  ASSERT_EQ(main.Linea, 2);
  // Had the 1234 in progress been kept, the soda would not be in row 1 with Linea at 2.
  EXPECT_EQ(row(1), sold);
  EXPECT_EQ(deliveryFiles().size(), 3) << "an opened delivery stays until it is deleted";
  EXPECT_FALSE(main.Image4->isHidden());
}

// The list is 6735 twips wide with twelve files and 6495 with eleven or three. Deleting one of the
// twelve must therefore set the width again while the picker is open.
TEST_F(HomeDeliveries, TwelveFilesMakeTheListWider) {
  deliver(12);
  openWith([](FrmOpenEnv& picker) {
    EXPECT_EQ(picker.File1->width(), px(6735));
    picker.Command1_Click(1);
    EXPECT_EQ(picker.File1->width(), px(6495)) << "eleven left";
    picker.Command1_Click(2);
  });
}

TEST_F(HomeDeliveries, DeletingTheLastDeliveryClosesThePickerAndHidesTheIcon) {
  deliver(2);
  openWith([](FrmOpenEnv& picker) {
    // Button 1 deletes the chosen file. The choice starts on the latest, delivery(2), and then
    // falls to row 0, so the second click deletes delivery(1) without a new selection.
    picker.Command1_Click(1);
    EXPECT_EQ(listed(picker), QStringList{delivery(1)});
    EXPECT_EQ(picker.File1->currentRow(), 0);
    picker.Command1_Click(1);
    EXPECT_EQ(picker.File1->count(), 0);
  });
  EXPECT_TRUE(deliveryFiles().isEmpty());
  EXPECT_TRUE(main.Image4->isHidden());
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(HomeDeliveries, WithoutASelectionNothingIsDeletedOrOpened) {
  deliver(2);
  openWith([](FrmOpenEnv& picker) {
    // Row -1 clears the choice the picker made on opening. Both buttons must then leave the files,
    // ParamStr and the receipt as they are.
    picker.File1->setCurrentRow(-1);
    picker.Command1_Click(1);
    EXPECT_EQ(picker.File1->count(), 2);
    picker.Command1_Click(0);
  });
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(deliveryFiles().size(), 2);
}

TEST_F(HomeDeliveries, CancelLoadsNothingAndTheSaleInProgressIsGone) {
  deliver(1);
  sell("1234");
  // The picker is left without a choice, so ParamStr stays empty, yet the 1234 keyed before is not
  // put back.
  openWith([](FrmOpenEnv& picker) { picker.reject(); });
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(ArticleFixture::FileBytes("UndoVoid.dbp").isEmpty()) << "reset without an undo copy";
  EXPECT_EQ(deliveryFiles().size(), 1);
}

TEST_F(HomeDeliveries, AFileGoneSinceTheListingIsToldAndNothingIsLoaded) {
  deliver(1);
  prompts().expectMsgBox("No se ha encontrado el archivo c:\\vendal\\" + delivery(1) + " en Factura_Load");
  openWith([](FrmOpenEnv& picker) {
    // The file goes after the picker has listed it, so its name can still be chosen and the load
    // itself finds it missing. The message gives the till's own path, while the removal uses the
    // local one.
    QFile::remove(TestEnvironment::localDataFile(delivery(1)));
    picker.Command1_Click(0);
  });
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(HomeDeliveries, AnEmptyFolderListsNothing) {
  openWith([](FrmOpenEnv& picker) {
    EXPECT_EQ(picker.File1->count(), 0);
    // With no files there is no last row to choose, and the open button must cope with row -1.
    EXPECT_EQ(picker.File1->currentRow(), -1);
    picker.Command1_Click(0);
  });
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(main.Linea, 1);
}

// The delivery the close kept comes back as it was sold, to be closed again.
class ClosedHomeDelivery : public SaleCloseTest {};

TEST_F(ClosedHomeDelivery, TheIconOpensTheDeliveryTheCloseKept) {
  loadFiscal();
  sellOnDepartment("8500");
  const QStringList sold = row(1);
  // The answer is queued before the tender, because the close asks for it while the key press is
  // still being handled.
  prompts().expectInputBox("Ingrese el monto para el cual se envía el vuelto.", "100");
  tenderWith(0);
  press(Qt::Key_Return, Qt::ControlModifier);
  // The receipt is empty again before the icon is clicked, so the row found later can only come
  // from the kept file.
  ASSERT_EQ(main.Linea, 1);
  ASSERT_FALSE(main.Image4->isHidden());

  Modal::SetHandler("FrmOpenEnv", [](QWidget& form) {
    auto& picker = static_cast<FrmOpenEnv&>(form);
    ASSERT_EQ(picker.File1->count(), 1);
    // Only the end of the name is checked, as the close makes up the rest itself.
    EXPECT_TRUE(picker.File1->item(0)->text().endsWith("  Cli(0)  .env"));
    picker.Command1_Click(0);
  });
  main.Image4_Click();
  ASSERT_EQ(main.Linea, 2);
  EXPECT_EQ(row(1), sold);
  // The amount was keyed as 8500 without a decimal point, its last two digits being cents.
  EXPECT_EQ(main.LblTotal->text(), "85.00");
}

}  // namespace
