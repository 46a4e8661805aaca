// Rebuilding a sale from a receipt grid file: the stored lines are sold again at today's
// prices, the stored customer comes back, and a damaged or missing file is told.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>

#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"

namespace {

using ReceiptGridFile::Document;
using ReceiptGridFile::Row;

// Writes receipt files to the data folder, loads them with Factura_Load and checks the sale it
// rebuilds. The row builders fill the columns by hand, sale() adds a plain customer header, and
// write() encodes the document. The stored description, price and time are deliberately out of
// date, so a value copied from the file is easily told from one obtained by selling the line
// again. Other tests cut or replace the encoded bytes to see what survives damage.
Row articleRow(const QString& code, const QString& quantity, const QString& lineTotal = {}) {
  Row row;
  row[0] = code;
  row[1] = quantity;
  row[2] = "OLD DESCRIPTION     ";
  row[3] = " " + QString("   1.50");  // the price of the day it was sold
  row[4] = lineTotal.isEmpty() ? "4.50" : lineTotal;
  row[5] = quantity;
  row[7] = "08:00:00";
  row[8] = " ";
  row[9] = " ";
  row[11] = "|" + code;
  return row;
}

// Column 0, the article code, stays empty and column 6 names the department; that is what sets
// these rows apart from article rows. The unit price may be empty for a quantity of one.
Row departmentRow(int department, const QString& quantity, const QString& unit, const QString& lineTotal) {
  Row row;
  row[1] = quantity;
  row[2] = "OLD NAME";
  row[3] = unit;
  row[4] = lineTotal;
  row[5] = quantity;
  row[6] = QString::number(department);
  row[7] = "08:00:00";
  row[9] = " ";
  return row;
}

Document sale(const QList<Row>& rows) {
  Document d;
  d.CliNombre = QString("0");
  d.CliResp = 4;
  d.Rows = rows;
  return d;
}

class DocumentLoad : public SaleWindowTest {
 protected:
  // Takes a well-formed document; the damage tests write their raw bytes directly instead.
  static void write(const QString& name, const Document& document) {
    ArticleFixture::WriteFileBytes(name, ReceiptGridFile::Encode(document));
  }
  // With noError a line that cannot be sold is skipped and the load goes on; without it the load
  // stops there with a message. A missing or damaged file is told in both modes.
  void loadFile(const QString& name, bool noError = false) { main.Factura_Load(M1.DataPath + name, noError); }
};

TEST_F(DocumentLoad, TheStartUpRebuildsACrashedSaleAtTodaysPrices) {
  load();
  write("Break_Restore.tmp", sale({articleRow("5678", "3"), departmentRow(5, "1", "", "12.50")}));
  // As the start-up does it: from a copy, since every line sold rewrites the original.
  ASSERT_TRUE(MODULE1::CopyFileTo(M1.DataPath + "Break_Restore.tmp", M1.DataPath + "Break_Restore2.tmp"));
  main.RestoringCrash = true;
  main.Factura_Load(M1.DataPath + "Break_Restore2.tmp", true);
  main.RestoringCrash = false;
  QFile::remove(TestEnvironment::localDataFile("Break_Restore2.tmp"));

  // Three at today's 2.00 make 6.00, not the stored 4.50, and the description and time are today's
  // as well. With the department's 12.50 the total is 18.50, and 3 + 1 units make 4 items.
  EXPECT_EQ(row(1), QStringList({"5678", "3", "GASEOSA LIMA        ", "    2.00", "6.00", "3", "4", "10:20:30", " ",
                                 " ", "", "|5678"}));
  EXPECT_EQ(row(2), QStringList({"", "1", "Departamento 5      ", "", "12.50", "1", "5", "10:20:30", "", " ", "", ""}));
  EXPECT_EQ(main.Linea, 3);
  EXPECT_DOUBLE_EQ(main.Total, 18.5);
  EXPECT_EQ(main.LblItems->text(), "4");
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  EXPECT_EQ(main.LblTotal->text(), "18.50");
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale()) << "the recovery file follows the rebuilt sale";
  EXPECT_FALSE(main.LoadingFile);
  // The load mutes the line beep, so the flag has to be off again afterwards or later sales would
  // stay silent.
  EXPECT_FALSE(M1.MuteSound2);
  EXPECT_EQ(sounds.count("c:\\vendal\\dpto.wav"), 0) << "the line beep is silent while loading";
}

// A department line's amount was checked when it was typed or worked out: one of today's
// size comes back whole, never refused as a code of seven digits would be at the keys.
TEST_F(DocumentLoad, ACrashedDepartmentLineOfTodaysSizeComesBackWhole) {
  load();
  // In cents these amounts are 1250000 and 12500000, seven and eight digits, beyond the six that a
  // typed entry may have.
  write("Break_Restore2.tmp", sale({departmentRow(5, "1", "", "12500.00"), departmentRow(7, "2", "125000.00",
                                                                                          "250000.00")}));
  main.RestoringCrash = true;
  loadFile("Break_Restore2.tmp", true);
  main.RestoringCrash = false;
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(cell(1, 4), "12500.00");
  EXPECT_EQ(cell(2, 3), "125000.00");
  EXPECT_EQ(cell(2, 4), "250000.00");
  EXPECT_EQ(main.LblTotal->text(), "262500.00");
}

TEST_F(DocumentLoad, ACrashedLineThatCanNoLongerBeSoldIsSkippedQuietly) {
  load();
  // Just the middle row can be sold: 2 x 12.30 = 24.60. Code 9999 fails as an article and the
  // department row has no amount, so the good line lands in row 1.
  write("Break_Restore2.tmp",
        sale({articleRow("9999", "1"), articleRow("1234", "2"), departmentRow(7, "1", "", "0.00")}));
  main.RestoringCrash = true;
  loadFile("Break_Restore2.tmp", true);
  main.RestoringCrash = false;
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "1234");
  EXPECT_EQ(cell(1, 4), "24.60");
  EXPECT_TRUE(prompts().shown().isEmpty());
  EXPECT_EQ(M1.EntryBuffer, "") << "no code is left behind for the next key";
  EXPECT_EQ(main.BufferMult, "1");
}

// The parameter is noError, so each damage test runs in both modes and expects the same outcome.
class DamagedFile : public DocumentLoad, public ::testing::WithParamInterface<bool> {};

TEST_P(DamagedFile, AFileHoldingFewerLinesThanItAnnouncesLoadsTheLinesItHolds) {
  load();
  QByteArray bytes = ReceiptGridFile::Encode(sale({articleRow("5678", "1")}));
  // The file starts with the number of the next free row, as in main.Linea: one stored line gives
  // 2, and 4 announces three.
  bytes.replace(0, 1, "4");  // three lines announced
  ArticleFixture::WriteFileBytes("Suspend.dbp", bytes);
  prompts().expectMsgBox(QString::fromUtf8("está dañado"), vbOK);
  loadFile("Suspend.dbp", GetParam());
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "5678");
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].text,
            QString::fromUtf8("El archivo c:\\vendal\\Suspend.dbp está dañado o incompleto. Se recuperaron 1 "
                              "líneas del comprobante."));
  EXPECT_EQ(prompts().shown()[0].title, "Vendal");
}

TEST_P(DamagedFile, ALineCutShortIsNeverSoldFromLeftOverValues) {
  load();
  const QByteArray whole = ReceiptGridFile::Encode(sale({articleRow("1234", "1"), articleRow("5678", "2")}));
  // The second line ends after its description: its code and quantity alone are there.
  const QByteArray cut = whole.left(whole.indexOf("OLD DESCRIPTION", whole.indexOf("|1234")) + 21);
  ArticleFixture::WriteFileBytes("Suspend.dbp", cut);
  prompts().expectMsgBox(QString::fromUtf8("está dañado"), vbOK);
  loadFile("Suspend.dbp", GetParam());
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "1234");
  EXPECT_EQ(cell(2, 0), "");
}

TEST_P(DamagedFile, AMissingFileIsToldAndChangesNothing) {
  load();
  sell("5678");
  prompts().expectMsgBox("No se ha encontrado el archivo c:\\vendal\\Suspend.dbp en Factura_Load", vbOK);
  // The article sold beforehand must still be the one line on screen, and both loading flags must
  // be down after the early exit.
  loadFile("Suspend.dbp", GetParam());
  EXPECT_EQ(main.Linea, 2);
  EXPECT_FALSE(main.LoadingFile);
  EXPECT_FALSE(M1.MuteSound2);
}

TEST_P(DamagedFile, AFileWithoutCommasChangesNothing) {
  load();
  sell("5678");
  // A customer code set beforehand shows whether a header that cannot be read overwrites the
  // current customer.
  M1.CliCodigo = 7;
  ArticleFixture::WriteFileBytes("Suspend.dbp", "garbage");
  prompts().expectMsgBox(QString::fromUtf8("está dañado"), vbOK);
  loadFile("Suspend.dbp", GetParam());
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(M1.CliCodigo, 7);
  EXPECT_FALSE(M1.MuteSound2);
}

INSTANTIATE_TEST_SUITE_P(Modes, DamagedFile, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "NoError" : "StopAtFailure"; });

TEST_F(DocumentLoad, ADepartmentOutOfRangeStopsTheLoadUnlessFailuresAreSkipped) {
  load();
  write("Suspend.dbp", sale({departmentRow(45, "1", "", "1.00"), articleRow("5678", "1")}));
  // Department 45 fails in both modes. Here the article after it is still loaded; the second load
  // ends at the bad row with a message. Loading does not clear the grid, so the article from the
  // first load remains.
  loadFile("Suspend.dbp", true);
  EXPECT_EQ(main.Linea, 2) << "the bad line skipped";
  EXPECT_EQ(cell(1, 0), "5678");
  prompts().expectMsgBox("en Factura_Load", vbOK);
  loadFile("Suspend.dbp", false);
  EXPECT_EQ(main.Linea, 2) << "the load ended at the bad line";
}

TEST_F(DocumentLoad, AHeaderAloneTakesTheCustomerAndAddsNoLine) {
  load();
  Document d = sale({});
  d.CliCodigo = 15;
  d.CliNombre = QString("Juan Perez");
  // Too large for 32 bits, but well within the whole numbers a double holds exactly, so the
  // comparison below can be exact.
  d.CliCUIT = 20123456789;
  d.CliDir = QString("Calle 1");
  d.CliResp = 1;
  d.CliDoc = 80;
  d.CliPerfil = "AB";
  d.CustomerAttached = true;
  write("Cliente.comp", d);
  loadFile("Cliente.comp");
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(M1.CliCodigo, 15);
  EXPECT_EQ(M1.CliCUIT, 20123456789.0);
  // The address is kept in a fixed field of 40 characters, so it comes back padded with blanks.
  EXPECT_EQ(M1.CliDir.str(), QString("Calle 1").leftJustified(40));
  EXPECT_EQ(M1.CliResp, 1);
  EXPECT_EQ(M1.CliDoc, 80);
  EXPECT_EQ(M1.CliPerfil, "AB");
  EXPECT_FALSE(main.ImgDocOpen->isHidden());
  EXPECT_EQ(main.windowTitle(), M1.MainCaption + " - Cli: (15) Juan Perez");

  // The same customer data without the attached flag: the icon is hidden and the caption returns
  // to the plain one, so both follow the flag and not the customer code.
  d.CustomerAttached = false;
  write("Cliente.comp", d);
  loadFile("Cliente.comp");
  EXPECT_TRUE(main.ImgDocOpen->isHidden());
  EXPECT_EQ(main.windowTitle(), M1.MainCaption);
}

TEST_F(DocumentLoad, TheMarksOfALineComeBack) {
  load();
  // The file holds a positive unit price with a negative total and the "-" mark. The rebuilt line
  // shows the sign on both, -2.50 and 3 x -2.50 = -7.50.
  Row negative = departmentRow(3, "3", "2.50", "-7.50");
  negative[9] = "-";
  Row second = articleRow("1234", "1");
  // The "#" mark brings back a different price: 11.00 for an article that otherwise sells at
  // 12.30. The total is then -7.50 + 11.00 - 1.00 = 2.50.
  second[8] = "#";
  Row discount = departmentRow(26, "1", "", "-1.00");
  discount[2] = "DESCUENTO 10%";
  write("Suspend.dbp", sale({negative, second, discount}));
  loadFile("Suspend.dbp");
  EXPECT_EQ(row(1).mid(0, 7), QStringList({"", "3", "Departamento 3      ", "-2.50", "-7.50", "3", "3"}));
  EXPECT_EQ(cell(1, 9), "-");
  EXPECT_EQ(cell(2, 4), "11.00");
  EXPECT_EQ(cell(2, 8), "#");
  // Department 26 keeps the stored description, while department 3 above takes its current name in
  // place of "OLD NAME".
  EXPECT_EQ(cell(3, 2), "DESCUENTO 10%");
  EXPECT_EQ(cell(3, 4), "-1.00");
  EXPECT_DOUBLE_EQ(main.Total, 2.5);
}

struct ScaleCase {
  const char* name;
  const char* cents;
  const char* lineTotal;
};

// Makes GoogleTest show the case by name instead of as the bytes of its pointers.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScaleLine : public DocumentLoad, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleLine, IsSoldAgainFromItsRebuiltBarcode) {
  set("CentsBalanza", GetParam().cents);
  load();
  // The seven-digit code and the stored total of 3.45 are what the line is sold from again. With
  // CentsBalanza at "Si" it returns as 3.45, with "No" as the whole units alone, 3.00.
  Row weighed = articleRow("2012345", "1", "3.45");
  weighed[11] = "|2012345003450";
  write("Suspend.dbp", sale({weighed}));
  loadFile("Suspend.dbp");
  EXPECT_EQ(cell(1, 0), "2012345");
  EXPECT_EQ(cell(1, 4), GetParam().lineTotal);
  EXPECT_EQ(cell(1, 11), "|2012345003450") << "the codes as they were read";
}

INSTANTIATE_TEST_SUITE_P(Amounts, ScaleLine,
                         ::testing::Values(ScaleCase{"InCents", "Si", "3.45"}, ScaleCase{"InUnits", "No", "3.00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentLoad, ALineJoinedToOneOnScreenLeavesTheOtherLinesCodesAlone) {
  load();
  sell("5678");
  sell("1234");
  Row pack = articleRow("5678", "1");
  // This stored code is not carried over, because the loaded article joins row 1 and does not open
  // a row of its own. Row 1 gains a second "|5678", and row 2, the last on screen, must keep its
  // own code.
  pack[11] = "|7790001000016";
  write("Suspend.dbp", sale({pack}));
  loadFile("Suspend.dbp");
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(1, 1), "2");
  EXPECT_EQ(cell(1, 11), "|5678|5678");
  EXPECT_EQ(cell(2, 11), "|1234");
}

TEST_F(DocumentLoad, ABareNameIsAFileOfTheDataFolder) {
  load();
  write("Pedido.tmp", sale({articleRow("5678", "1")}));
  // Passes the name without a folder, where loadFile() would put M1.DataPath in front of it.
  main.Factura_Load("Pedido.tmp", false);
  EXPECT_EQ(cell(1, 0), "5678");
}

}  // namespace
