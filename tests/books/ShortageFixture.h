#pragma once
#include <QList>

#include "core/OpenFiles.h"
#include "core/PluRecord.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "support/ArticleFixture.h"
#include "support/SaleWindow.h"

// The sales window loaded over a small article file with articles below their minimum
// stock, and the shortage book's windows it opens unloaded before it goes.
class ShortageTest : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    // A fiscal printer, for the lists printed on the receipt printer.
    printer();
    set(QStringLiteral("PrinterId"), QStringLiteral("1"));
    Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
    load(stockArticles());
  }
  void TearDown() override {
    WindowRegistry::UnloadAllAfter(&main);
    SaleWindowTest::TearDown();
  }

  // An article with a minimum stock.
  static PluRecord stocked(int64_t code, const QString& guide, const QString& desc, float stock, float minimum,
                           int16_t unitsPerPack) {
    PluRecord article = ArticleFixture::Article(code, desc, 1);
    article.Guia = guide;
    article.Stock = stock;
    article.StockMin = minimum;
    article.UnidPackStock = unitsPerPack;
    return article;
  }

  // The article file replaced by one of `records`.
  static void replaceArticles(const QList<PluRecord>& records) {
    OpenFiles::Close(1);
    ArticleFixture::OpenPluFileWith(records);
  }

  static QList<PluRecord> stockArticles() {
    PluRecord milk = stocked(7790000000102, "LEC", "LECHE ENTERA 1L", 3, 10, 6);
    milk.Alias = ArticleFixture::Code(55);
    PluRecord sugar = stocked(7790000000201, "AZU", "AZUCAR 1KG", 4, 10, 6);
    PluRecord rice = stocked(7790000000300, "ARR", "ARROZ LARGO FINO", 3, 10, 0);
    PluRecord enough = stocked(7790000000409, "FID", "FIDEOS", 10, 10, 1);
    PluRecord noMinimum = stocked(7790000000508, "GAL", "GALLETITAS", -2, 0, 1);
    PluRecord gone = ArticleFixture::Deleted();
    gone.StockMin = 5;
    return {milk, sugar, rice, enough, noMinimum, gone};
  }
};
