// The catalogue lists and the list on show on the receipt printer: one non-fiscal document
// a copy, on the emulated fiscal printer.
#include <QComboBox>
#include <QLineEdit>

#include "catalogue/FrmBusq.h"
#include "core/Ansi.h"
#include "core/Module1State.h"
#include "platform/Modal.h"
#include "printing/CatalogueLists.h"
#include "printing/FrmPrint.h"
#include "support/CatalogueFixture.h"
#include "support/SaleClose.h"

namespace {

// Runs the same print routines with the receipt printer chosen in the print window, and reads the
// result from the packets the emulated printer received. Tests load a shop first, then answer the
// window, print, and compare document() with the expected lines.
class CatalogueReceipt : public SaleCloseTest {
 protected:
  void loadShop() {
    CatalogueFixture::WriteCategoryFile({"AL,ALMACEN", "BE,BEBIDAS"});
    PluRecord yerba = CatalogueFixture::Article(7001, "ALM", "YERBA", 3.5f);
    // YERBA is on offer because its format equals M1.OfferFormat, set to 9 below; GASEOSA LIMA is
    // not.
    yerba.Formato = 9;
    loadFiscal(1, {yerba, CatalogueFixture::Article(5678, "BEB", "GASEOSA LIMA", 2)});
    M1.OfferFormat = 9;
    FrmMain::Instance().Load_List(0);
    // Recording starts last, so packets sent while the shop loads do not count.
    recordPackets();
  }
  static void answerPrint(const QString& copies) {
    Modal::SetHandler("FrmPrint", [=](QWidget& form) {
      auto& print = static_cast<FrmPrint&>(form);
      print.Text1->setText(copies);
      // The second entry of the combo sends the list to the receipt printer. It has to be chosen
      // before the button is pressed, since the click ends the window.
      print.Combo1->setCurrentIndex(1);
      print.Command1_Click(0);
    });
  }
  // The non-fiscal documents' packets: "H", each line's text, "J".
  QStringList document() const {
    QStringList out;
    for (const QByteArray& packet : server->packets) {
      if (packet == "H" || packet == "J") out << QString::fromLatin1(packet);
      // A text packet is the letter "I", a 0x1C separator and then its fields. mid(2) skips the
      // first two bytes and the split keeps the first field: "I", 0x1C, "YERBA", 0x1C, "0" gives
      // "YERBA".
      if (packet.startsWith("I\x1c")) out << Ansi::decode(packet.mid(2).split('\x1c').first());
    }
    return out;
  }
};

TEST_F(CatalogueReceipt, TheOrderNoteIsOneDocumentACopy) {
  loadShop();
  answerPrint("2");
  CatalogueFixture::ChooseCategories("2,2,1,");
  MODULE1::Print_OrderNote();
  const QStringList sent = document();
  // A copy has seven entries: opening, title, two categories with one article each, and closing.
  ASSERT_EQ(sent.size(), 2 * 7) << sent.join("\n").toStdString();
  EXPECT_EQ(sent[0], "H");
  EXPECT_EQ(sent[1].trimmed(), "- NOTA DE PEDIDO -");
  EXPECT_EQ(sent[2], QChar(244) + QString("BEBIDAS"));
  // Name, padding and quantity box fill the forty columns: 12 + 24 + 4, and 5 + 31 + 4 for YERBA.
  EXPECT_EQ(sent[3], "GASEOSA LIMA" + QString(24, ' ') + "[  ]");
  EXPECT_EQ(sent[4], QChar(244) + QString("ALMACEN"));
  EXPECT_EQ(sent[5], "YERBA" + QString(31, ' ') + "[  ]");
  EXPECT_EQ(sent[6], "J");
  EXPECT_EQ(sent.mid(7), sent.mid(0, 7));
}

TEST_F(CatalogueReceipt, ThePriceListShowsTheOfferFlag) {
  loadShop();
  answerPrint("1");
  CatalogueFixture::ChooseCategories("1,1,");
  MODULE1::Print_PriceList();
  const QStringList sent = document();
  ASSERT_EQ(sent.size(), 5);
  EXPECT_EQ(sent[1].trimmed(), "- LISTA DE PRECIOS -");
  // The flag and price take the last eight columns, which leaves 32 for the description.
  EXPECT_EQ(sent[3], "YERBA" + QString(27, ' ') + "!   3.50");
}

TEST_F(CatalogueReceipt, TheListOnShowPrintsFortyCharacterLines) {
  loadShop();
  // Typing "al" brings up the category whose code is AL. Form_KeyPress takes its argument by
  // reference, hence the named variable.
  for (QChar c : QString("al")) {
    int16_t ascii = int16_t(c.unicode());
    FrmBusq::Instance().Form_KeyPress(ascii);
  }
  answerPrint("1");
  FrmBusq::Instance().Imprimir();
  const QStringList sent = document();
  // One article between two rules, under the heading, with the opening and closing packets: six
  // entries.
  ASSERT_EQ(sent.size(), 6) << sent.join("\n").toStdString();
  EXPECT_EQ(sent[1].trimmed(), "ALMACEN");
  EXPECT_EQ(sent[2], QString(40, '-'));
  EXPECT_EQ(sent[3], "YERBA" + QString(27, ' ') + "!   3.50");
  EXPECT_EQ(sent[3].size(), 40);
  EXPECT_EQ(sent[4], QString(40, '-'));
}

// Today's prices on the printer's forty columns: each whole, from the article's record,
// the description giving way where a price needs more than its eight columns.
TEST_F(CatalogueReceipt, TheListOnShowPrintsEachWidePriceWhole) {
  CatalogueFixture::WriteCategoryFile({"AL,ALMACEN"});
  struct Case {
    int64_t code;
    float amount;
    QString price;
  };
  const QList<Case> cases = {{101, 12500, "12500.00"},
                             {102, 125000, "125000.00"},
                             {103, 1250000, "1250000.00"},
                             {104, -125000, "-125000.00"},
                             {105, 12500000, "12500000.00"}};
  QList<PluRecord> records;
  for (const Case& c : cases)
    records << CatalogueFixture::Article(c.code, "ALM", QString("ACEITE %1").arg(c.code), c.amount);
  loadFiscal(1, records);
  FrmMain::Instance().Load_List(0);
  recordPackets();
  for (QChar c : QString("al")) {
    int16_t ascii = int16_t(c.unicode());
    FrmBusq::Instance().Form_KeyPress(ascii);
  }
  answerPrint("1");
  FrmBusq::Instance().Imprimir();
  const QStringList sent = document();
  // Five entries surround the articles: opening, heading, two rules and closing.
  ASSERT_EQ(sent.size(), 5 + cases.size()) << sent.join("\n").toStdString();
  for (const Case& c : cases) {
    // The description gets what the price leaves: "12500000.00" has 11 characters, so "ACEITE 105"
    // is padded to 29 and the line stays at 40.
    const QString line = QString("ACEITE %1").arg(c.code).leftJustified(40 - c.price.size()) + c.price;
    EXPECT_TRUE(sent.contains(line)) << line.toStdString() << "\n" << sent.join("\n").toStdString();
  }
  // The packets show what was sent; the tape shows that the widest price also came out whole on
  // paper.
  const QString paper = tape();
  EXPECT_TRUE(paper.contains("12500000.00")) << paper.toStdString();
}

}  // namespace
