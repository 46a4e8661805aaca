/*
 * Checks what the VistaPrevia control shows of a stored receipt: the title, total and item count
 * labels and a grid of five columns. Most tests build a text with receipt(), hand it to
 * setFactura, or to setFilename as a file of the data folder, and read the result back from the
 * child widgets. What is shown also depends on the global M1 (money format, code index) and on the
 * open article file, so the fixture fills these before it creates the control. A code that the
 * article file holds takes its description and prices from there; other lines show what the text
 * stores.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "controls/VistaPrevia.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "support/ArticleFixture.h"

namespace {

using Line = QStringList;  // the cells of a stored receipt line, from column 0

// A receipt grid text: the nine header values, then twelve cells a line.
QString receipt(const QList<Line>& lines, const QString& attached = QStringLiteral("No"), const QString& code = "0",
                const QString& name = {}) {
  // The first value is the number of lines plus one: two lines give 3. The name is padded to 30
  // characters, which the title has to trim again.
  QStringList values = {QString::number(lines.size() + 1), "0", QString(40, ' '), "0",
                        name.leftJustified(30, ' '), "0", attached, code, ""};
  // Taken by copy because the line is padded to twelve cells. Without the padding, the cells of
  // the next line would slide into the missing places.
  for (Line cells : lines) {
    while (cells.size() < 12) cells << QString();
    values << cells;
  }
  // The last cell gets its comma too, so each value of the text is followed by one.
  return values.join(',') + ',';
}

// A preview over an article file of two articles. Code 7790001 has two different prices, 2.50 and
// 2.00, so a shown amount tells which one was used; 7790002 has a price with cents to multiply by
// a weight.
class VistaPreviaTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.MoneyFormat = QStringLiteral("0.00");
    PluRecord yerba = ArticleFixture::Article(7790001, QStringLiteral("YERBA MATE 1KG"), 2.5f);
    yerba.Precio2 = 2.0f;
    const QList<PluRecord> articles = {yerba, ArticleFixture::Article(7790002, QStringLiteral("QUESO"), 12.37f)};
    // Index and file come from the same list, because the place of a code in the index gives the
    // record that is read.
    M1.CodeIndex = ArticleFixture::IndexOf(articles);
    ArticleFixture::OpenPluFileWith(articles);
    // Created last: the total label is already written at creation, in the money format set above.
    preview = std::make_unique<Vendal::VistaPrevia>();
  }

  // Widgets are found by object name, so renaming one in the control makes these helpers return
  // null.
  QLabel* label(const char* name) const { return preview->findChild<QLabel*>(QString::fromLatin1(name)); }
  QTableWidget* grid() const { return preview->findChild<QTableWidget*>(QStringLiteral("Grd2")); }
  QStringList row(int r) const {
    QStringList texts;
    for (int c = 0; c < 5; ++c) texts << (grid()->item(r, c) ? grid()->item(r, c)->text() : QString());
    return texts;
  }
  // The rows that hold a line.
  QList<QStringList> shownLines() const {
    // The quantity column marks a line, not the code column, whose text may be empty in a
    // department line. Padding rows have no item there, so the loop ends at the first of them.
    QList<QStringList> lines;
    for (int r = 0; r < grid()->rowCount() && grid()->item(r, 1); ++r) lines << row(r);
    return lines;
  }

  std::unique_ptr<Vendal::VistaPrevia> preview;
};

TEST_F(VistaPreviaTest, AtCreationItShowsTheEmptyReceipt) {
  EXPECT_EQ(label("Label1")->text(), "");
  EXPECT_EQ(label("Label2")->text(), "0.00");
  EXPECT_EQ(label("Label3")->text(), "0");
  QStringList headers;
  for (int c = 0; c < grid()->columnCount(); ++c) headers << grid()->horizontalHeaderItem(c)->text();
  EXPECT_EQ(headers, QStringList({"Código", "Cant.", "Descripción", "Pr.Unit.", "Total"}));
  // The blank rows come with a document, even an empty one; before that the grid has none.
  EXPECT_EQ(grid()->rowCount(), 0);
  EXPECT_EQ(preview->size(), QSize(419, 224));
  EXPECT_FALSE(preview->Enabled());
  EXPECT_EQ(preview->Total(), QVariant(0));
}

TEST_F(VistaPreviaTest, ADocumentOfTwoLinesIsPaddedToEightRowsUnderTheHeader) {
  preview->setFactura(receipt({{"", "1", "VARIOS", "5.00", "5.00"}, {"", "1", "VARIOS", "2.00", "2.00"}}));
  EXPECT_EQ(shownLines().size(), 2);
  // The headings are the table's own horizontal header and are not in rowCount, so two lines leave
  // six blank rows.
  EXPECT_EQ(grid()->rowCount(), 8);
  EXPECT_EQ(row(7), QStringList(5, QString()));
}

TEST_F(VistaPreviaTest, DepartmentLinesShowTheirStoredAmounts) {
  preview->setFactura(receipt({{"", "1", "  VARIOS  ", "5.00", "5.00"},
                               {"", "2", "BAZAR", "3.50", "7.00"},
                               {"", "1", "DESCUENTO", "-1.50", "-1.50"}}));
  // A quantity of 1 leaves the unit price blank, and a negative amount shows without its sign:
  // -1.50 becomes 1.50.
  EXPECT_EQ(shownLines(), (QList<QStringList>{{"", "1", "VARIOS", "", "5.00"},
                                              {"", "2", "BAZAR", "3.50", "7.00"},
                                              {"", "1", "DESCUENTO", "", "1.50"}}));
}

TEST_F(VistaPreviaTest, ArticleLinesShowTheArticleFileAsItIsNow) {
  preview->setFactura(receipt({{"7790001", "2", "VIEJA", "9.99", "19.98"},
                               {"7790001", "2", "VIEJA", "9.99", "19.98", "", "", "", "#"},
                               {"7790001", "1", "VIEJA", "9.99", "9.99"},
                               {"7790002", "0.750", "QUESO", "12.37", "9.28"}}));
  // The stored description and amounts give way to the article's: 2 x 2.50 is 5.00 in place of
  // 19.98. The "#" in cell 8 of the second line takes Precio2, so 2 x 2.00 is 4.00. For the
  // weighed line, 0.750 x 12.37 is 9.2775, shown as 9.28.
  EXPECT_EQ(shownLines(), (QList<QStringList>{{"7790001", "2", "YERBA MATE 1KG", "2.50", "5.00"},
                                              {"7790001", "2", "YERBA MATE 1KG", "2.00", "4.00"},
                                              {"7790001", "1", "YERBA MATE 1KG", "", "2.50"},
                                              {"7790002", "0.750", "QUESO", "12.37", "9.28"}}));
}

TEST_F(VistaPreviaTest, AnArticleTheFileNoLongerHoldsShowsTheLineAsStored) {
  preview->setFactura(receipt({{"7790001", "1", "YERBA", "2.50", "2.50"}, {"2012345", "2", " PAN ", "1.20", "2.40"}}));
  // Code 2012345 is in neither the index nor the file, so the stored price and total stand; only
  // the description is trimmed.
  EXPECT_EQ(shownLines()[1], QStringList({"2012345", "2", "PAN", "1.20", "2.40"}));
}

TEST_F(VistaPreviaTest, StarredLinesAreLeftOut) {
  preview->setFactura(receipt({{"*7790001", "1", "X", "1.00", "1.00"}, {"", "1", "VARIOS", "5.00", "5.00"}}));
  EXPECT_EQ(shownLines(), (QList<QStringList>{{"", "1", "VARIOS", "", "5.00"}}));
  // The starred line is missing from the item count as well as from the grid.
  EXPECT_EQ(label("Label3")->text(), "1");
}

TEST_F(VistaPreviaTest, AWeighedLineCountsAsOneItem) {
  preview->setFactura(receipt({{"", "2", "A", "1.00", "2.00"}, {"", "0.750", "B", "4.00", "3.00"}, {"", "3", "C", "1.00", "3.00"}}));
  // 2 + 1 + 3: the 0.750 adds one item, not a fraction.
  EXPECT_EQ(label("Label3")->text(), "6");
}

TEST_F(VistaPreviaTest, TheTitleNamesAnAttachedCustomer) {
  preview->setFactura(receipt({{"", "1", "A", "1.00", "1.00"}}, "No", "12", "PEREZ JUAN"));
  EXPECT_EQ(label("Label1")->text(), "Vendal - Vista Previa");
  // Code and name are the same as before; the attached value alone decides whether the title shows
  // them.
  preview->setFactura(receipt({{"", "1", "A", "1.00", "1.00"}}, "Si", "12", "PEREZ JUAN"));
  EXPECT_EQ(label("Label1")->text(), "Vendal - Vista Previa - Cli: 12 - PEREZ JUAN");
}

TEST_F(VistaPreviaTest, ATextWithoutCommasChangesNothing) {
  preview->setFactura(receipt({{"", "1", "VARIOS", "5.00", "5.00"}}, "Si", "12", "PEREZ JUAN"));
  preview->setFactura(QStringLiteral("Documento sin datos"));
  EXPECT_EQ(label("Label1")->text(), "Vendal - Vista Previa - Cli: 12 - PEREZ JUAN");
  EXPECT_EQ(shownLines(), (QList<QStringList>{{"", "1", "VARIOS", "", "5.00"}}));
  // The property takes the new text even though the title and the grid keep the previous document.
  EXPECT_EQ(preview->Factura(), QVariant(QStringLiteral("Documento sin datos")));
}

TEST_F(VistaPreviaTest, ADocumentThatEndsEarlyShowsTheLinesItHolds) {
  QString text = receipt({{"", "1", "VARIOS", "5.00", "5.00"}, {"", "2", "BAZAR", "3.50", "7.00"}});
  text.replace(0, 1, QStringLiteral("6"));                  // announces five lines
  text.truncate(text.indexOf(QStringLiteral("BAZAR")) + 5);  // and ends in the second
  preview->setFactura(text);
  // The cells cut off read as zero, and BAZAR shows its unit price of 0.00 because its quantity is
  // 2, not 1. The three lines announced but not there add nothing.
  EXPECT_EQ(shownLines(), (QList<QStringList>{{"", "1", "VARIOS", "", "5.00"}, {"", "2", "BAZAR", "0.00", "0.00"}}));
}

TEST_F(VistaPreviaTest, AFileOfTheDataFolderIsReadAsWindows1252) {
  ArticleFixture::WriteFileBytes(QStringLiteral("Pedro .comp"),
                                 Ansi::encode(receipt({{"", "2", "AÑEJO", "3.00", "6.00"}}, "Si", "7", "MUÑOZ")));
  // The document text carries no total, so the total is set on its own.
  preview->setTotal(QStringLiteral("6.00"));
  preview->setFilename(M1.DataPath + QStringLiteral("Pedro .comp"));
  EXPECT_EQ(label("Label2")->text(), "6.00");
  EXPECT_EQ(label("Label1")->text(), "Vendal - Vista Previa - Cli: 7 - MUÑOZ");
  EXPECT_EQ(shownLines(), (QList<QStringList>{{"", "2", "AÑEJO", "3.00", "6.00"}}));
}

// A line of tens of millions widens its figure columns from the description's room, so
// that the amounts show whole; the next, ordinary document has the design's columns again.
TEST_F(VistaPreviaTest, AmountsOfTensOfMillionsShowWholeInTheirColumns) {
  const auto columnWidths = [this] {
    QList<int> widths;
    for (int c = 0; c < grid()->columnCount(); ++c) widths << grid()->columnWidth(c);
    return widths;
  };
  // Measured before a document is shown, as the reference for the widths at the end.
  const QList<int> design = columnWidths();
  preview->setFactura(receipt({{"", "3", "VARIOS", "10012338.37", "30037015.11"}}));
  ASSERT_EQ(shownLines(), (QList<QStringList>{{"", "3", "VARIOS", "10012338.37", "30037015.11"}}));
  // Called through the base class because sizeHintForColumn is public in QAbstractItemView but
  // protected in QTableView.
  const QAbstractItemView& cells = *grid();
  for (int c : {3, 4})
    EXPECT_LE(cells.sizeHintForColumn(c), grid()->columnWidth(c)) << grid()->horizontalHeaderItem(c)->text().toStdString();
  int total = 0;
  for (int width : columnWidths()) total += width;
  EXPECT_LE(total, grid()->viewport()->width()) << "the description gave the room";
  preview->setFactura(receipt({{"", "1", "VARIOS", "5.00", "5.00"}}));
  EXPECT_EQ(columnWidths(), design);
}

TEST_F(VistaPreviaTest, AFileThatCannotBeReadShowsAnEmptyDocument) {
  preview->setFactura(receipt({{"", "1", "VARIOS", "5.00", "5.00"}}, "Si", "12", "PEREZ JUAN"));
  // No such file is written, so the read fails. Unlike a text without commas, this replaces the
  // previous document: the customer leaves the title and the lines leave the grid.
  preview->setFilename(M1.DataPath + QStringLiteral("Borrado .comp"));
  EXPECT_EQ(label("Label1")->text(), "Vendal - Vista Previa");
  EXPECT_TRUE(shownLines().isEmpty());
  EXPECT_EQ(grid()->rowCount(), 8);
  EXPECT_EQ(label("Label3")->text(), "0");
}

TEST_F(VistaPreviaTest, PreviewingLeavesTheSaleInProgressAlone) {
  M1.CliNombre = QStringLiteral("GOMEZ");
  M1.CliCodigo = 3;
  M1.EntryBuffer = QStringLiteral("25");
  M1.ParamStr = QStringLiteral("x");
  // The receipt has an attached customer and a known article, so the preview handles a customer
  // and looks up an article while the sale's own values must stay put.
  preview->setFactura(receipt({{"7790001", "2", "Y", "1.00", "2.00"}}, "Si", "12", "PEREZ JUAN"));
  EXPECT_EQ(Vb::Trim(M1.CliNombre.str()), "GOMEZ");
  EXPECT_EQ(M1.CliCodigo, 3);
  EXPECT_EQ(M1.EntryBuffer, "25");
  EXPECT_EQ(M1.ParamStr, "x");
}

TEST_F(VistaPreviaTest, SavedPropertiesAreOnlyStored) {
  preview->ReadProperties({{"Enabled", true}, {"Filename", "x"}, {"Factura", "1,2"}, {"Total", "9.99"}});
  EXPECT_TRUE(preview->Enabled());
  EXPECT_EQ(preview->Filename(), QVariant("x"));
  EXPECT_EQ(preview->Factura(), QVariant("1,2"));
  EXPECT_EQ(preview->Total(), QVariant("9.99"));
  // The setters would redraw; ReadProperties does not, so Total gives 9.99 while the label keeps
  // the 0.00 of creation.
  EXPECT_EQ(label("Label2")->text(), "0.00");
  EXPECT_EQ(label("Label1")->text(), "");
}

TEST_F(VistaPreviaTest, ColoursComeFromTheSettings) {
  // This control was created in SetUp, before the test saves its settings.
  const QPalette monochrome = grid()->palette();
  EXPECT_EQ(monochrome.color(QPalette::HighlightedText), QColor(255, 255, 0));
  EXPECT_EQ(monochrome.color(QPalette::Highlight), QColor(192, 0, 0));
  EXPECT_EQ(monochrome.color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(label("Label2")->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  MODULE1::SaveSett(QStringLiteral("MonoCromo"), QStringLiteral("0"));
  // The colour number has red in its low byte, so 0xFF0000 is blue, QColor(0, 0, 255).
  MODULE1::SaveSett(QStringLiteral("FacturaBackColor"), 0xFF0000);
  // A new control is needed here: it takes its colours from the settings at creation.
  const Vendal::VistaPrevia coloured;
  const QPalette palette = coloured.findChild<QTableWidget*>(QStringLiteral("Grd2"))->palette();
  EXPECT_EQ(palette.color(QPalette::HighlightedText), QColor(255, 255, 255));
  EXPECT_EQ(palette.color(QPalette::Base), QColor(0, 0, 255));
  EXPECT_EQ(coloured.findChild<QLabel*>(QStringLiteral("Label2"))->palette().color(QPalette::WindowText),
            QColor(255, 255, 255));
}

}  // namespace
