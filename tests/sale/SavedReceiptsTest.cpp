// Saved receipts: the sale kept as a file of the data folder and archived, the picker
// that lists, previews, deletes and opens them, and the failures that must lose nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>

#include "controls/VistaPrevia.h"
#include "core/Module1State.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "sale/FrmOpenDoc.h"
#include "sale/FrmScreen.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SavedReceiptFile.h"
#include "support/ArticleFixture.h"
#include "support/SaleRecordRows.h"

#include "LoggedSaleFixture.h"

namespace {

// Saves the sale on screen through the File menu, then lists, previews, deletes and reopens saved
// files in the picker. A sale is captured as bytes or rows first, MnuFile_Click(3) writes it under
// a name and archives it, and MnuFile_Click(4) runs the picker while a handler plays the cashier.
// The choice comes back through M1.ParamStr, and its lines return to the receipt. Results are read
// from the data folder, the archive rows and main.Linea, the next free line, so 1 means an empty
// receipt.
const QString kSaved = "Tkt 0000123 05-mar-04 14.22.10     12.50 .comp";

class SavedReceipts : public LoggedSaleTest {
 protected:
  void SetUp() override {
    LoggedSaleTest::SetUp();
    // The fixed moment, the number 123 and a total of 12.50 together spell kSaved; changing one of
    // them means changing that constant too.
    Clock::Fix(QDateTime(QDate(2004, 3, 5), QTime(14, 22, 10)));
    load();
    M1.DiarioRec.NumeroComprobante = 123;
  }
  // 12.50: an article of 2.00 and 10.50 on department 3.
  void sellTwelveFifty() {
    sell("5678");
    // Keyed without a point, 1050 counts as 10.50.
    keypad("1050");
    press(Qt::Key_F3);
  }
  // A saved receipt of one article, as an earlier save left it.
  static void writeSaved(const QString& name) {
    // Goes straight to the encoder and the disk, so the receipt on screen and the archive are
    // untouched by it.
    ReceiptGridFile::Document sale;
    sale.CliNombre = QString("0");
    sale.CliResp = 4;
    ReceiptGridFile::Row line;
    // The fields follow the receipt grid's columns: code, quantity, description, unit price and
    // amount come first, and the code as it was sold, after a bar, comes last.
    line = {"5678", "1", "GASEOSA LIMA        ", "    2.00", "2.00", "1", "4", "10:00:00", " ", " ", "", "|5678"};
    sale.Rows = {line};
    ArticleFixture::WriteFileBytes(name, ReceiptGridFile::Encode(sale));
  }
  // The day also goes into the number, so each day has its own name: day 4 at 9 gives number
  // 0000104 and 04-mar-04 09.00.00.
  static QString savedOn(int day, int hour) {
    return SavedReceiptFile::Name(100 + day, QDateTime(QDate(2004, 3, day), QTime(hour, 0)), "2.00");
  }
  // Opens a saved receipt, with `pick` acting in the picker as the cashier does.
  void openWith(const std::function<void(FrmOpenDoc&)>& pick) {
    // The handler must be set before the menu click, because the picker runs and closes inside
    // that click.
    Modal::SetHandler("FrmOpenDoc", [pick](QWidget& form) {
      auto& picker = static_cast<FrmOpenDoc&>(form);
      picker.Form_Activate();
      pick(picker);
    });
    main.MnuFile_Click(4);
  }
  // Every cell of the row must hold an item, since a QTableWidget returns null for a cell never
  // filled.
  static QStringList gridRow(const FrmOpenDoc& picker, int row) {
    QStringList texts;
    for (int c = 0; c < FrmOpenDoc::kColumnCount; ++c) texts << picker.Grd->item(row, c)->text();
    return texts;
  }
  // Name order is number order here, because the names differ first in their seven-digit number.
  static QStringList savedFiles() {
    return QDir(TestEnvironment::localDataDir()).entryList({"*.comp"}, QDir::Files, QDir::Name);
  }
};

TEST_F(SavedReceipts, TheSaleIsSavedArchivedAndTheReceiptLeftEmpty) {
  sellTwelveFifty();
  // Taken before the save, which empties the receipt; the file and the archive row must both match
  // these bytes.
  const QByteArray sale = serialisation();

  main.MnuFile_Click(3);
  EXPECT_EQ(savedFiles(), QStringList{kSaved});
  EXPECT_EQ(ArticleFixture::FileBytes(kSaved), sale);
  const auto archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(archive[0].value("Detalle").toString(), "Doc. Guardado");
  EXPECT_EQ(archive[0].value("Cli").toString(), "C.F.");
  EXPECT_EQ(archive[0].value("Importe").toDouble(), 12.5);
  EXPECT_EQ(archive[0].value("Data").toByteArray(), sale);

  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.Total, 0);
  EXPECT_EQ(main.LblIntro->text(), "Guardado");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "Guardado");
  EXPECT_TRUE(activities().isEmpty()) << "a saved sale is not a void";
  EXPECT_TRUE(ArticleFixture::FileBytes("UndoVoid.dbp").isEmpty());
}

TEST_F(SavedReceipts, ThePickerListsTheLatestLastAndOpensItsChoice) {
  sellTwelveFifty();
  const QList<QStringList> lines = {row(1), row(2)};
  main.MnuFile_Click(3);
  // Written after kSaved but dated a day earlier, so its place in row 0 shows that the moment in
  // the name sets the order, not the time of writing.
  writeSaved(savedOn(4, 9));
  writeSaved("Notas varias.comp");  // not a saved receipt's name

  openWith([](FrmOpenDoc& picker) {
    ASSERT_EQ(picker.Grd->rowCount(), 2);
    EXPECT_EQ(picker.Grd->horizontalHeaderItem(FrmOpenDoc::kFecha)->text(), "Fecha");
    EXPECT_EQ(gridRow(picker, 0)[FrmOpenDoc::kComprobante], "Tkt.# 0000104");
    // 05-mar-04 14.22.10 is shown with its weekday, Friday, and packed again in the fourth column
    // as year, month, day, hour and minute; the seconds are dropped in both.
    EXPECT_EQ(gridRow(picker, 1),
              QStringList({"Vi 05-Mar-04 14:22", "Tkt.# 0000123", "      12.50", "200403051422", kSaved}));
    EXPECT_EQ(picker.Grd->currentRow(), 1);
    EXPECT_EQ(picker.VistaPrevia1->Total().toString(), "12.50");
    EXPECT_EQ(picker.VistaPrevia1->Filename().toString(), "c:\\vendal\\" + kSaved);
    // Leaving the row and coming back shows that the preview follows the current row before the
    // choice is made.
    picker.Grd->setCurrentCell(0, 0);
    EXPECT_EQ(picker.VistaPrevia1->Filename().toString(), "c:\\vendal\\" + savedOn(4, 9));
    picker.Grd->setCurrentCell(1, 0);
    picker.Command1_Click(0);
  });
  EXPECT_EQ(M1.ParamStr, "c:\\vendal\\" + kSaved);
  ASSERT_EQ(main.Linea, 3);
  EXPECT_EQ(row(1), lines[0]);
  EXPECT_EQ(row(2), lines[1]);
  EXPECT_EQ(main.LblTotal->text(), "12.50");
  // The three are the two receipts and "Notas varias.comp", which the *.comp filter counts
  // although the picker leaves it out.
  EXPECT_EQ(savedFiles().size(), 3) << "an opened receipt stays saved";
}

TEST_F(SavedReceipts, EliminarDeletesTheCurrentRowsFileButNeverTheLastOne) {
  for (int day : {1, 2, 3}) writeSaved(savedOn(day, 8));
  // Puts a line on the receipt, so that the empty receipt at the end proves something.
  sell("5678");

  openWith([](FrmOpenDoc& picker) {
    picker.Grd->setCurrentCell(0, 0);
    picker.Command1_Click(1);
    ASSERT_EQ(picker.Grd->rowCount(), 2);
    // With row 0 deleted, the receipt of day 2 moves up into index 0, and the preview must change
    // to it.
    EXPECT_EQ(picker.Grd->currentRow(), 0) << "the same row index stays current";
    EXPECT_EQ(picker.Grd->item(0, FrmOpenDoc::kFileName)->text(), savedOn(2, 8));
    EXPECT_EQ(picker.VistaPrevia1->Filename().toString(), "c:\\vendal\\" + savedOn(2, 8));

    picker.Command1_Click(1);
    ASSERT_EQ(picker.Grd->rowCount(), 1);
    picker.Command1_Click(1);
    EXPECT_EQ(picker.Grd->rowCount(), 1) << "the last saved receipt listed is not deleted";
    // Leaves the picker without a choice, hence the empty M1.ParamStr below.
    picker.Command1_Click(2);
  });
  EXPECT_EQ(savedFiles(), QStringList{savedOn(3, 8)});
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(main.Linea, 1) << "the sale on screen when the picker opened is gone";
  EXPECT_TRUE(ArticleFixture::FileBytes("UndoVoid.dbp").isEmpty()) << "without an undo copy";
}

TEST_F(SavedReceipts, DeletingTheLastRowMakesTheRowBeforeItCurrent) {
  for (int day : {1, 2, 3}) writeSaved(savedOn(day, 8));
  openWith([](FrmOpenDoc& picker) {
    // The picker starts on its last row, index 2 of three; that index is gone after the deletion,
    // so the selection falls back to 1.
    picker.Command1_Click(1);
    ASSERT_EQ(picker.Grd->rowCount(), 2);
    EXPECT_EQ(picker.Grd->currentRow(), 1);
    EXPECT_EQ(picker.VistaPrevia1->Filename().toString(), "c:\\vendal\\" + savedOn(2, 8));
    picker.reject();  // Esc
  });
  EXPECT_EQ(savedFiles(), QStringList({savedOn(1, 8), savedOn(2, 8)}));
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(SavedReceipts, AnEmptyFolderOpensNothing) {
  openWith([](FrmOpenDoc& picker) {
    EXPECT_EQ(picker.Grd->rowCount(), 0);
    // With no row current, both deleting and opening must do nothing.
    picker.Command1_Click(1);
    picker.Command1_Click(0);
  });
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(main.Linea, 1);
}

// A save that cannot be written keeps the sale on the receipt and archives nothing.
TEST_F(SavedReceipts, ASaveThatFailsKeepsTheSale) {
  sellTwelveFifty();
  const QByteArray sale = serialisation();
  // A folder already bearing the receipt's name makes the write fail.
  ASSERT_TRUE(QDir(TestEnvironment::localDataDir()).mkdir(kSaved));  // the name is taken
  prompts().expectMsgBox("en MnuFile_Click");

  main.MnuFile_Click(3);
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(serialisation(), sale);
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
  EXPECT_NE(main.LblIntro->text(), "Guardado");
}

TEST_F(SavedReceipts, AFileGoneSinceTheListingIsToldAndNothingIsLoaded) {
  writeSaved(kSaved);
  prompts().expectMsgBox("No se ha encontrado el archivo c:\\vendal\\" + kSaved + " en Factura_Load");
  openWith([](FrmOpenDoc& picker) {
    // Removed after the listing and before the choice, so the row is still there to be picked.
    QFile::remove(TestEnvironment::localDataFile(kSaved));
    picker.Command1_Click(0);
  });
  EXPECT_EQ(main.Linea, 1);
}

TEST_F(SavedReceipts, ADamagedFileIsToldAndStaysSaved) {
  // The name is well formed, so the picker lists the file; only reading its content can show the
  // damage.
  ArticleFixture::WriteFileBytes(kSaved, "3,0,,0,");
  prompts().expectMsgBox(QString::fromUtf8("está dañado"));
  openWith([](FrmOpenDoc& picker) { picker.Command1_Click(0); });
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(ArticleFixture::FileBytes(kSaved), "3,0,,0,");
}

}  // namespace
