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

class CatalogueReceipt : public SaleCloseTest {
 protected:
  void loadShop() {
    CatalogueFixture::WriteCategoryFile({"AL,ALMACEN", "BE,BEBIDAS"});
    PluRecord yerba = CatalogueFixture::Article(7001, "ALM", "YERBA", 3.5f);
    yerba.Formato = 9;
    loadFiscal(1, {yerba, CatalogueFixture::Article(5678, "BEB", "GASEOSA LIMA", 2)});
    M1.OfferFormat = 9;
    FrmMain::Instance().Load_List(0);
    recordPackets();
  }
  static void answerPrint(const QString& copies) {
    Modal::SetHandler("FrmPrint", [=](QWidget& form) {
      auto& print = static_cast<FrmPrint&>(form);
      print.Text1->setText(copies);
      print.Combo1->setCurrentIndex(1);
      print.Command1_Click(0);
    });
  }
  // The non-fiscal documents' packets: "H", each line's text, "J".
  QStringList document() const {
    QStringList out;
    for (const QByteArray& packet : server->packets) {
      if (packet == "H" || packet == "J") out << QString::fromLatin1(packet);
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
  ASSERT_EQ(sent.size(), 2 * 7) << sent.join("\n").toStdString();
  EXPECT_EQ(sent[0], "H");
  EXPECT_EQ(sent[1].trimmed(), "- NOTA DE PEDIDO -");
  EXPECT_EQ(sent[2], QChar(244) + QString("BEBIDAS"));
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
  EXPECT_EQ(sent[3], "YERBA" + QString(27, ' ') + "!   3.50");
}

TEST_F(CatalogueReceipt, TheListOnShowPrintsFortyCharacterLines) {
  loadShop();
  for (QChar c : QString("al")) {
    int16_t ascii = int16_t(c.unicode());
    FrmBusq::Instance().Form_KeyPress(ascii);
  }
  answerPrint("1");
  FrmBusq::Instance().Imprimir();
  const QStringList sent = document();
  ASSERT_EQ(sent.size(), 6) << sent.join("\n").toStdString();
  EXPECT_EQ(sent[1].trimmed(), "ALMACEN");
  EXPECT_EQ(sent[2], QString(40, '-'));
  EXPECT_EQ(sent[3], "YERBA" + QString(27, ' ') + "!   3.50");
  EXPECT_EQ(sent[3].size(), 40);
  EXPECT_EQ(sent[4], QString(40, '-'));
}

}  // namespace
