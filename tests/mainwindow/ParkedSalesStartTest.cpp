/*
 * Writes files of parked sales into the data folder, runs FrmMain::Form_Load and checks the grid,
 * the thumbnails and the files left behind. Sales are encoded with ReceiptGridFile, and articles
 * 5678 and 1234 are put on file first so their lines can be sold again. Because the load reads its
 * files and settings when it runs, each test prepares them before calling it. Linea is one more
 * than the number of lines in the grid, so 1 means an empty receipt.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "StartupFixture.h"
#include "core/ReceiptModel.h"
#include "sale/ReceiptGridFile.h"

namespace {

// Builds one row of twelve fields. The code goes in field 0, where the tests read it back as
// Rows[1][0], and the price fills two neighbouring fields.
ReceiptGridFile::Row line(const char* code, const char* description, const char* price) {
  return {code, "1", description, price, price, "1", "1", "09:00", "", "", "", ""};
}

QByteArray sale(const QList<ReceiptGridFile::Row>& rows) {
  ReceiptGridFile::Document document;
  document.CliResp = 4;
  document.Rows = rows;
  return ReceiptGridFile::Encode(document);
}

const QByteArray kTwoLines = sale({line("5678", "GASEOSA", "2.00"), line("1234", "RON", "12.30")});
// One line against two in the other sale, so Linea tells which file was loaded: 2 for this one, 3
// for kTwoLines.
const QByteArray kCounterSale = sale({line("1234", "RON", "12.30")});

// The window loads with two articles on file; the restore re-sells the parked lines.
class ParkedSalesStart : public StartupTest {
 protected:
  // Articles are written here but the window is not loaded, which leaves each test free to add its
  // own files before Form_Load.
  void SetUp() override {
    StartupTest::SetUp();
    ArticleFixture::WritePluFile(
        {ArticleFixture::Article(5678, "GASEOSA", 2.00f), ArticleFixture::Article(1234, "RON", 12.30f)});
  }
  QString code(int row) const { return Vb::Trim(main.Receipt->TextMatrix(row, 0)); }
  static bool exists(const QString& name) { return QFile::exists(TestEnvironment::localDataFile(name)); }
  // Returns void because the ASSERT macros need it. A failed save ends this helper, not the test
  // that called it.
  static void picture(const QString& name) {
    QImage thumbnail(178, 134, QImage::Format_RGB32);
    thumbnail.fill(Qt::blue);
    ASSERT_TRUE(thumbnail.save(TestEnvironment::localDataFile(name), "BMP"));
  }
};

TEST_F(ParkedSalesStart, ASaleCutShortByACrashIsBackInTheGrid) {
  TestEnvironment::writeDataFile("Break_Restore.tmp", kTwoLines);
  main.Form_Load();
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(code(1), "5678");
  EXPECT_EQ(code(2), "1234");
  EXPECT_FALSE(main.RestoringCrash);
  // The working copy is gone after the restore, while Break_Restore.tmp holds both lines again, so
  // the sale on screen still has its recovery file.
  EXPECT_FALSE(exists("Break_Restore2.tmp"));
  ASSERT_TRUE(exists("Break_Restore.tmp"));
  const ReceiptGridFile::Document kept = ReceiptGridFile::Decode(TestEnvironment::readDataFile("Break_Restore.tmp"));
  ASSERT_EQ(kept.Rows.size(), 2);
  EXPECT_EQ(Vb::Trim(kept.Rows[1][0]), "1234");
}

// A line that can no longer be sold is dropped without a question to the cashier.
TEST_F(ParkedSalesStart, ALineThatCanNoLongerBeSoldIsDroppedSilently) {
  TestEnvironment::writeDataFile("Break_Restore.tmp",
                                 sale({line("9999", "BORRADO", "1.00"), line("1234", "RON", "12.30")}));
  main.Form_Load();  // a message box here would fail the test as unexpected
  // One of two lines survives, so Linea is 2, and RON moves up from the second row to the first
  // with no gap left for 9999.
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(code(1), "1234");
  EXPECT_FALSE(main.RestoringCrash);
}

TEST_F(ParkedSalesStart, InTableModeTheCounterSaleIsLoadedInsteadOfTheCrashFile) {
  set("RestoMode", "Si");
  TestEnvironment::writeDataFile("Break_Restore.tmp", kTwoLines);
  TestEnvironment::writeDataFile("Cuenta_Mesa_000000.vdl", kCounterSale);
  main.Form_Load();
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(code(1), "1234");
  // The crash file is dropped without being restored, and the counter sale's own file remains
  // after loading; GetMesaTkt.tmp must not be left over.
  EXPECT_FALSE(exists("Break_Restore.tmp"));
  EXPECT_FALSE(exists("GetMesaTkt.tmp"));
  EXPECT_TRUE(exists("Cuenta_Mesa_000000.vdl"));
}

TEST_F(ParkedSalesStart, OutsideTableModeTheCounterSaleStaysInItsFile) {
  TestEnvironment::writeDataFile("Cuenta_Mesa_000000.vdl", kCounterSale);
  main.Form_Load();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(TestEnvironment::readDataFile("Cuenta_Mesa_000000.vdl"), kCounterSale);
}

// A working copy that cannot be made leaves the sale in its recovery file, and an old
// working copy is never taken for it.
TEST_F(ParkedSalesStart, AFailedCopyKeepsTheCrashFileAndReloadsNoStaleCopy) {
  TestEnvironment::writeDataFile("Break_Restore.tmp", kTwoLines);
  TestEnvironment::writeDataFile("Break_Restore2.tmp", kCounterSale);
  // A folder with something inside takes the .part name, so no file can be created there and a
  // plain delete cannot clear it. That is how the copy is made to fail.
  QDir().mkpath(TestEnvironment::localDataFile("Break_Restore2.tmp.part/blocked"));
  main.Form_Load();
  // An empty grid shows the old working copy was not used: its single RON line would have made
  // Linea 2.
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(TestEnvironment::readDataFile("Break_Restore.tmp"), kTwoLines);
  EXPECT_FALSE(exists("Break_Restore2.tmp"));
}

struct CutCase {
  const char* name;
  qsizetype kept;     // bytes of the two-line sale left in the file
  int linesBack;      // the lines it still holds whole
};

class CutRecoveryFile : public ParkedSalesStart, public ::testing::WithParamInterface<CutCase> {};

// A recovery file cut short is told under its own name, its bytes are kept aside as
// every damaged file's are, and the lines it holds whole come back; one that gives no
// line back is not told again at the next start.
TEST_P(CutRecoveryFile, IsToldByItsNameAndKeptAside) {
  // Dropping the last 10 bytes damages the second line and leaves the first whole; keeping just 20
  // bytes stops inside the header, so no line survives.
  const QByteArray cut = kTwoLines.left(GetParam().kept);
  TestEnvironment::writeDataFile("Break_Restore.tmp", cut);
  // The name holds the date and time of the start, so it depends on the clock standing at 09:05:00
  // on 6 March 2024. Dots replace the colons, which Windows does not allow in file names.
  const QString aside = QString::fromUtf8("Break_Restore dañado 2024-03-06 09.05.00.tmp");
  prompts().expectMsgBox("El archivo Break_Restore.tmp (" + M1.DataPath + "Break_Restore.tmp)");
  main.Form_Load();

  ASSERT_EQ(prompts().shown().size(), 1);
  const QString told = prompts().shown()[0].text;
  EXPECT_TRUE(told.contains(QString::fromUtf8("está dañado o incompleto. Se recuperaron %1 líneas del comprobante.")
                                .arg(GetParam().linesBack)))
      << told.toStdString();
  EXPECT_TRUE(told.contains(QString::fromUtf8("Se lo guardó aparte como \"") + aside + "\".")) << told.toStdString();
  // The load works through a copy, but the message must name the file the user can find, not that
  // copy.
  EXPECT_FALSE(told.contains("Break_Restore2")) << told.toStdString();
  EXPECT_EQ(TestEnvironment::readDataFile(aside), cut) << "kept byte for byte";
  EXPECT_FALSE(exists("Break_Restore2.tmp"));
  EXPECT_EQ(main.Linea, GetParam().linesBack + 1);
  // With no line back the file is removed, so the next start has nothing to report. With one line
  // back it is kept and decodes to that one line.
  if (GetParam().linesBack == 0) {
    EXPECT_FALSE(exists("Break_Restore.tmp"));
  } else {
    EXPECT_EQ(ReceiptGridFile::Decode(TestEnvironment::readDataFile("Break_Restore.tmp")).Rows.size(),
              GetParam().linesBack)
        << "the recovery file holds the sale on screen";
  }
}

// The generator makes the case names part of the test names, so they must be unique and hold only
// characters googletest accepts there.
INSTANTIATE_TEST_SUITE_P(ParkedSalesStart, CutRecoveryFile,
                         ::testing::Values(CutCase{"InItsSecondLine", kTwoLines.size() - 10, 1},
                                           CutCase{"InItsHeader", 20, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParkedSalesStart, WithNothingParkedTheGridIsEmptyAndNoThumbnailShows) {
  main.Form_Load();
  EXPECT_EQ(main.Linea, 1);
  // isHidden() reads the label's own state, so it gives a useful answer even when the window is
  // not on screen; isVisible() would be false for a label whose window is not shown.
  for (QLabel* thumbnail : {main.PctTh, main.PctTh2, main.PctThB, main.PctThB2, main.PctThC, main.PctThC2})
    EXPECT_TRUE(thumbnail->isHidden()) << thumbnail->objectName().toStdString();
}

TEST_F(ParkedSalesStart, SuspendedSalesAreAnnouncedByTheirThumbnails) {
  TestEnvironment::writeDataFile("Suspend.dbp", kTwoLines);
  picture("Suspend.bmp");
  // Without its picture the second suspended sale gets no thumbnail, so PctThB and PctThB2 stay
  // hidden although the file exists.
  TestEnvironment::writeDataFile("Suspend2.dbp", kCounterSale);  // its picture is missing
  main.Form_Load();
  EXPECT_FALSE(main.PctTh->isHidden());
  EXPECT_FALSE(main.PctTh2->isHidden());
  EXPECT_EQ(main.PctTh->pixmap().size(), QSize(178, 134));
  EXPECT_TRUE(main.PctThB->isHidden());
  EXPECT_TRUE(main.PctThB2->isHidden());
  EXPECT_EQ(main.Linea, 1) << "resumed by the user, not by the start";
  EXPECT_EQ(TestEnvironment::readDataFile("Suspend.dbp"), kTwoLines);
}

TEST_F(ParkedSalesStart, TheSaleParkedWhenIdleShowsItsTotal) {
  TestEnvironment::writeDataFile("TimeOut.dbp", kTwoLines);
  main.Form_Load();
  EXPECT_FALSE(main.PctThC->isHidden());
  EXPECT_FALSE(main.PctThC2->isHidden());
  // The lines in the file add up to 2.00 + 12.30 = 14.30, yet 0.00 is shown: with no LastDocTotal
  // stored, the load does not work the total out from the file.
  EXPECT_EQ(main.LblTimeOut->text(), "0.00");
  EXPECT_EQ(main.LblTimeOut->property("Tag").toString(), "0");
}

TEST_F(ParkedSalesStart, TheIdleSalesTotalIsTheOneStoredWhenItWasParked) {
  TestEnvironment::writeDataFile("TimeOut.dbp", kTwoLines);
  set("LastDocTotal", "14.30");
  main.Form_Load();
  EXPECT_EQ(main.LblTimeOut->text(), "14.30");
}

}  // namespace
