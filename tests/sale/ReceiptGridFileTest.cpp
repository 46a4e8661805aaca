// The receipt grid file: its codec, and the crash-recovery copy of the sale in progress.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <functional>

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"

namespace {

using ReceiptGridFile::Document;

// Three rows of twelve cells with codes 100, 101 and 102. Cells 3 to 10 stay empty, so they encode
// as bare commas, and the last cell repeats the code after a bar. With both ends of a row marked,
// a value lost or gained in the codec shows up as a shifted cell.
Document threeLines() {
  Document d;
  d.CliCUIT = 20123456789;
  d.CliDir = QString("Av. Siempreviva 742");
  d.CliDoc = 80;
  d.CliNombre = QString("Juan Perez");
  d.CliResp = 1;
  d.CustomerAttached = true;
  d.CliCodigo = 15;
  d.CliPerfil = "ABC";
  for (int i = 0; i < 3; ++i) {
    ReceiptGridFile::Row row;
    row[0] = QString::number(100 + i);
    row[1] = "1";
    row[2] = "ART";
    row[11] = "|" + row[0];
    d.Rows << row;
  }
  return d;
}

TEST(ReceiptGridFileCodec, AHeaderOfNineValuesThenTwelvePerLineEachFollowedByAComma) {
  const QByteArray bytes = ReceiptGridFile::Encode(threeLines());
  // The leading 4 is the next free line, the three rows plus one. The address is padded to 40
  // characters and the name to 30, while the other values take their own length.
  EXPECT_TRUE(bytes.startsWith("4,20123456789,Av. Siempreviva 742                     ,80,Juan Perez                    ,1,"
                               "Si,15,ABC,100,1,ART,,,,,,,,,|100,"));
  EXPECT_TRUE(bytes.endsWith(",|102,"));
  // Nine header values and 3 x 12 cells make 45. The comma closing the last cell does not open a
  // 46th, empty value.
  EXPECT_EQ(ReceiptGridFile::Values(bytes).size(), 9 + 36);
  EXPECT_FALSE(bytes.contains('\r'));
  EXPECT_FALSE(bytes.contains('\n'));
}

TEST(ReceiptGridFileCodec, AnEmptySaleIsTheHeaderAlone) {
  Document empty;
  empty.CliNombre = QString("0");
  empty.CliResp = 4;
  // With no rows the next free line is 1. The name "0" is padded to 30 characters, hence the 29
  // blanks, and the two closing commas are the one after the customer code 0 and the one after an
  // empty profile.
  const QByteArray expected = "1,0," + QByteArray(40, ' ') + ",0,0" + QByteArray(29, ' ') + ",4,No,0,,";
  EXPECT_EQ(ReceiptGridFile::Encode(empty), expected);
}

TEST(ReceiptGridFileCodec, ReadsBackWhatItWrites) {
  const Document d = threeLines();
  const Document back = ReceiptGridFile::Decode(ReceiptGridFile::Encode(d));
  EXPECT_EQ(back.CliCUIT, d.CliCUIT);
  EXPECT_EQ(back.CliDir.str(), d.CliDir.str());
  EXPECT_EQ(back.CliDoc, 80);
  EXPECT_EQ(back.CliNombre.str(), d.CliNombre.str());
  EXPECT_EQ(back.CliResp, 1);
  EXPECT_TRUE(back.CustomerAttached);
  EXPECT_EQ(back.CliCodigo, 15);
  EXPECT_EQ(back.CliPerfil, "ABC");
  EXPECT_EQ(back.Rows, d.Rows);
  // The next free line comes back as the row count plus one, here 3 + 1.
  EXPECT_EQ(back.Linea(), 4);
}

// A file that keeps a sale between its places ends with the sale's identity, one value
// past its rows; one without it, as an earlier version wrote it, reads as before, and a
// last cell that only looks like the identity stays a cell.
TEST(ReceiptGridFileCodec, TheSalesIdentityIsOneValuePastTheRows) {
  Document d = threeLines();
  d.Sale = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
  const QByteArray bytes = ReceiptGridFile::Encode(d);
  EXPECT_TRUE(bytes.endsWith(",|102,Venta:1b4e28ba-2fa1-11d2-883f-0016d3cca427,")) << bytes.toStdString();
  // Values still counts 45 although the bytes now hold a 46th value, so code that walks header and
  // rows by position does not meet the identity as a cell.
  EXPECT_EQ(ReceiptGridFile::Values(bytes).size(), 9 + 36);
  const Document back = ReceiptGridFile::Decode(bytes);
  EXPECT_EQ(back.Sale, d.Sale);
  EXPECT_EQ(back.Rows, d.Rows);

  EXPECT_EQ(ReceiptGridFile::Decode(ReceiptGridFile::Encode(threeLines())).Sale, "");
  Document lookalike = threeLines();
  // This text is the 45th value, the twelfth cell of the third row, and so within the rows. Its
  // prefix alone must not turn it into an identity, or the row would lose a cell.
  lookalike.Rows.last()[11] = "Venta:x";
  const Document cell = ReceiptGridFile::Decode(ReceiptGridFile::Encode(lookalike));
  EXPECT_EQ(cell.Sale, "");
  EXPECT_EQ(cell.Rows, lookalike.Rows);
}

// What a close waiting for the rest took follows the identity, and leaves the rows as they were.
TEST(ReceiptGridFileCodec, WhatWasPaidFollowsTheIdentity) {
  Document d = threeLines();
  d.Sale = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
  d.Paid = 1000;
  const QByteArray bytes = ReceiptGridFile::Encode(d);
  // The amount is written with two decimals and a point. A decimal comma would split it in two,
  // since the comma ends a value.
  EXPECT_TRUE(bytes.endsWith(",|102,Venta:1b4e28ba-2fa1-11d2-883f-0016d3cca427,Abonado:1000.00,"))
      << bytes.toStdString();
  EXPECT_EQ(ReceiptGridFile::Values(bytes).size(), 9 + 36);
  const Document back = ReceiptGridFile::Decode(bytes);
  EXPECT_EQ(back.Sale, d.Sale);
  EXPECT_DOUBLE_EQ(back.Paid, 1000);
  EXPECT_EQ(back.Rows, d.Rows);
  d.Paid = 0;
  EXPECT_EQ(ReceiptGridFile::Decode(ReceiptGridFile::Encode(d)).Paid, 0);
}

// A restaurant table's account carries no identity: what was paid follows its rows alone.
TEST(ReceiptGridFileCodec, WhatWasPaidFollowsTheRowsOfAFileWithoutIdentity) {
  Document d = threeLines();
  d.Paid = 734.5;
  const QByteArray bytes = ReceiptGridFile::Encode(d);
  // The amount stands directly after the rows, in the place the identity takes when there is one.
  // Its own prefix is what lets the decoder tell the two apart, so Sale must come back empty here.
  EXPECT_TRUE(bytes.endsWith(",|102,Abonado:734.50,")) << bytes.toStdString();
  EXPECT_EQ(ReceiptGridFile::Values(bytes).size(), 9 + 36);
  const Document back = ReceiptGridFile::Decode(bytes);
  EXPECT_EQ(back.Sale, "");
  EXPECT_DOUBLE_EQ(back.Paid, 734.5);
  EXPECT_EQ(back.Rows, d.Rows);
}

TEST(ReceiptGridFileCodec, AFileCutShortGivesTheLinesItHolds) {
  QByteArray bytes = ReceiptGridFile::Encode(threeLines());
  // The ten bytes cut are the last cell with its comma, "|102,", and five of the commas before it.
  // The third row keeps its cells 0 to 5 whole and lacks 6 to 11, yet it is still given, with the
  // missing cells empty.
  bytes.chop(10);
  const Document back = ReceiptGridFile::Decode(bytes);
  ASSERT_EQ(back.Rows.size(), 3);
  EXPECT_EQ(back.Rows[2][0], "102");
  EXPECT_EQ(back.Rows[2][11], "");
  EXPECT_EQ(ReceiptGridFile::Decode("").Rows.size(), 0);
}

// The format has no quoting, so a comma left inside a value would move each later value one place
// along. The count of 45 and the third row's code still in its first cell show that nothing moved.
TEST(ReceiptGridFileCodec, ACommaInAValueBecomesAPoint) {
  Document d = threeLines();
  d.CliNombre = QString("Perez, Juan");
  d.CliDir = QString("Calle 1, piso 2");
  d.CliPerfil = "A,B";
  d.Rows[1][2] = "AZUCAR 1,5KG";
  const QByteArray bytes = ReceiptGridFile::Encode(d);
  EXPECT_EQ(ReceiptGridFile::Values(bytes).size(), 9 + 36);
  const Document back = ReceiptGridFile::Decode(bytes);
  EXPECT_EQ(back.CliNombre.str(), QString("Perez. Juan").leftJustified(30));
  EXPECT_EQ(back.CliPerfil, "A.B");
  EXPECT_EQ(back.Rows[1][2], "AZUCAR 1.5KG");
  EXPECT_EQ(back.Rows[2][0], "102");
}

TEST(ReceiptGridFileCodec, TextIsWindows1252) {
  Document d;
  d.CliNombre = QString::fromUtf8("MUÑOZ");
  const QByteArray bytes = ReceiptGridFile::Encode(d);
  // In Windows-1252 the letter is the single byte D1; in UTF-8 it would take two. Decoding pads
  // the name to its 30 characters, so only the first five are compared.
  EXPECT_TRUE(bytes.contains("MU\xD1OZ"));
  EXPECT_EQ(ReceiptGridFile::Decode(bytes).CliNombre.str().left(5), QString::fromUtf8("MUÑOZ"));
}

// Every value as CleanValue gives it, in the code page, followed by a comma: characters
// of the code page's upper half, outside it, and commas anywhere in a value.
TEST(ReceiptGridFileCodec, TheBytesAreEachValueCleanedInTheCodePageAndAComma) {
  Document d = threeLines();
  d.CliPerfil = QString::fromUtf8(",€ ✓,");
  d.Rows[0][2] = QString::fromUtf8("CAFÉ, 1€ \u00BF?");
  d.Rows[2][5] = QString::fromUtf8("日本");
  d.Rows[1][11] = QStringLiteral(",,");
  QString text;
  // The expected text is put together value by value, apart from the encoder. The address and the
  // name go in uncleaned because those of threeLines hold no comma.
  text += QStringLiteral("4,20123456789,") + d.CliDir.str() + QStringLiteral(",80,") + d.CliNombre.str() +
          QStringLiteral(",1,Si,15,") + ReceiptGridFile::CleanValue(d.CliPerfil) + QLatin1Char(',');
  for (const ReceiptGridFile::Row& row : d.Rows)
    for (const QString& cell : row) text += ReceiptGridFile::CleanValue(cell) + QLatin1Char(',');
  EXPECT_EQ(ReceiptGridFile::Encode(d), Ansi::encode(text));
  // The profile traced through: each comma turns into a point, the euro sign is byte 80, and the
  // check mark, which the code page lacks, becomes a question mark.
  EXPECT_TRUE(ReceiptGridFile::Encode(d).contains(".\x80 ?."));
}

class RecoveryFile : public SaleWindowTest {};

TEST_F(RecoveryFile, AfterEveryLineTheFileIsTheGrid) {
  load();
  // The clear also resets the customer, and the header checked at the end of this test relies on
  // that.
  main.Factura_Clear();  // as after a previous receipt
  // The file is read back from disk after each sale step and compared with the sale serialised at
  // that moment, so a step that changed the grid without saving it would fail here under its own
  // name.
  const auto check = [this](const char* step) {
    EXPECT_EQ(recoveryFile(), serialisationOfTheSale()) << step;
  };
  sell("1234");
  check("article");
  // The literal is split because E is a hexadecimal digit: in one piece, the escape would take it
  // in as part of the character's number.
  EXPECT_TRUE(recoveryFile().contains("RON A\xD1" "EJO")) << "Windows-1252";
  sell("1234");
  check("units added");
  keypad("250");
  press(Qt::Key_F5);
  check("department");
  press(Qt::Key_F5);
  check("repetition");
  sell("4444");
  check("another article");
  // Five entries give three lines: the second 1234 and the repeated department add units to a line
  // already there. The first line's quantity is therefore 2, and the header's next free line is 4.
  EXPECT_EQ(ReceiptGridFile::Values(recoveryFile()).size(), 9 + 3 * 12);
  EXPECT_TRUE(recoveryFile().startsWith("4,0," + QByteArray(40, ' ') + ",0,0" + QByteArray(29, ' ') + ",4,No,0,,1234,2,"))
      << "a cleared sale's customer: name \"0\", final consumer";
}

TEST_F(RecoveryFile, AnArticleWhoseDescriptionHoldsACommaKeepsTheFileInStep) {
  QList<PluRecord> records = articles();
  records << ArticleFixture::Article(3003, "AZUCAR 1,5KG", 2);
  load(records);
  sell("3003");
  // The comma is already a point in the grid's own cell, padded to 20 characters, so the grid and
  // its file agree without a difference made at saving.
  EXPECT_EQ(cell(1, 2), "AZUCAR 1.5KG        ");
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale());
  EXPECT_EQ(ReceiptGridFile::Values(recoveryFile()).size(), 9 + 12);
}

TEST_F(RecoveryFile, TheClearRemovesItAndEmptiesTheSale) {
  load();
  sell("5678");
  ASSERT_FALSE(recoveryFile().isEmpty());
  // Set by hand so that the check below shows the clear resetting the customer as well as the
  // lines.
  M1.CliNombre = QString("Cliente");
  main.Factura_Clear();
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.Total, 0);
  EXPECT_EQ(main.LblItems->text(), "0");
  EXPECT_EQ(row(1), QStringList(12, QString()));
  EXPECT_EQ(M1.CliNombre.str(), "0" + QString(29, ' '));
  EXPECT_EQ(M1.CliResp, 4);
  EXPECT_EQ(cell(0, 2), QString::fromUtf8("Descripción         ")) << "the headings";
  // A second clear finds no file and must pass quietly. The article sold next starts at one unit,
  // not added to the line cleared before.
  main.Factura_Clear();  // nothing left to remove
  sell("5678");
  EXPECT_EQ(cell(1, 1), "1") << "a new receipt";
}

TEST_F(RecoveryFile, InRestaurantModeTheSaleIsKeptInItsTableAccount) {
  load();
  main.TableMode = true;
  sell("5678");
  EXPECT_EQ(ArticleFixture::FileBytes("Cuenta_Mesa_000000.vdl"), serialisation()) << "the counter sale";
  // Changing the first label's caption carries over to the second, and from then on the sale is
  // saved under another account file's name. In this mode the ordinary recovery file must not
  // appear at all.
  main.SetCaption(main.LblTable[0], "25");
  EXPECT_EQ(main.LblTable[1]->text(), "25");
  sell("5678");
  EXPECT_EQ(ArticleFixture::FileBytes("Cuenta_Mesa_021025.vdl"), serialisation());
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Break_Restore.tmp")));
}

// Rows are kept encoded between saves: whatever changes the receipt's cells, the next file
// is the receipt as it stands, never a row as it was.
TEST_F(RecoveryFile, EveryChangeOfTheGridReachesTheNextFile) {
  load();
  sell("1234");
  sell("5678");
  sell("4444");
  ReceiptModel& receipt = *main.Receipt;
  // The changes pile up on one receipt, in this order: each starts from what the one before left.
  // They cover single cells, headings, a line past the three sold and a full clearing, the ways a
  // kept row could go stale.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a cell's text", [&] { receipt.SetTextMatrix(2, 2, "OTRA COSA"); }},
      {"a cell of the first line", [&] { receipt.SetTextMatrix(1, 4, "7.77"); }},
      {"a cell emptied", [&] { receipt.SetTextMatrix(2, 0, QString()); }},
      {"an empty cell written", [&] { receipt.SetTextMatrix(1, 11, "nota"); }},
      {"a heading", [&] { receipt.SetTextMatrix(0, 2, "Texto"); }},
      {"the headings laid out again", [&] { receipt.SetFormatString(">Cod|>Cant"); }},
      {"a line past the last", [&] { receipt.SetTextMatrix(4, 2, "NUEVA"); }},
      {"the cells emptied", [&] { receipt.ClearAndFormat(">Cod|>Cant"); }},
      {"a cell after the clearing", [&] { receipt.SetTextMatrix(3, 3, "1.50"); }},
  };
  for (const auto& c : changes) {
    c.change();
    // The cells are written straight to the model, so the test saves by itself before comparing.
    main.Factura_Save(SaleEntry::RecoveryFile(main));
    EXPECT_EQ(recoveryFile(), serialisationOfTheSale()) << c.what;
  }
  main.Factura_Clear();
  sell("5678");
  EXPECT_EQ(recoveryFile(), serialisationOfTheSale()) << "a new receipt";
  EXPECT_EQ(row(1)[0], "5678");
}

}  // namespace
