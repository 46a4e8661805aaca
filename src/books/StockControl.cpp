/*
 * Walks the article file to list what has to be reordered and to value the stock at cost.
 * ShortageLines and StockValue both go through eachCountedArticle, so they agree on which articles
 * count, and each adds its own test or sum in the callback. Line builds the text of one article
 * from UnitsPerPack and PacksToOrder.
 */
#include "books/StockControl.h"

#include <cmath>

#include "core/ArticleFile.h"
#include "core/Module1State.h"

using namespace Qt::StringLiterals;

namespace StockControl {
namespace {

constexpr int kDescriptionWidth = 43;

// Every counted article, in record order: a minimum stock above 0, neither a deleted
// article nor a slave code. The records are only read.
void eachCountedArticle(const std::function<void(const PluRecord&)>& visit) {
  MODULE1::EachPluRecord([&visit](PluRecord& article, int16_t) {
    const QString guide = article.Guia;
    if (article.StockMin > 0 && guide != u"@@@"_s && guide != u"^^^"_s) visit(article);
    return false;
  });
}

QString wholeNumber(Vb::Currency code) { return Vb::Format(code, u"0"_s); }

}  // namespace

// The 1 also keeps the divisions in PacksToOrder and Line from dividing by 0.
int UnitsPerPack(const PluRecord& article) { return article.UnidPackStock == 0 ? 1 : article.UnidPackStock; }

int64_t PacksToOrder(const PluRecord& article) {
  const double shortfall = double(article.StockMin) - double(article.Stock);
  // Minimum 24, stock 11, packs of 6: 13 / 6 + 0.9 is 3.07, so 3 packs. With packs of 12 a
  // shortfall of 13 gives 1.98, so 1, and a shortfall of 1 gives 0.98, so an article can be listed
  // with 0 packs to order.
  return int64_t(std::floor(shortfall / UnitsPerPack(article) + 0.9));
}

QString Line(const PluRecord& article) {
  const int units = UnitsPerPack(article);
  QString description = article.Guia.str() + u' ';
  if (article.Alias != Vb::Currency{}) description += u'(' + wholeNumber(article.Alias) + u") "_s;
  // Cutting and padding to one width lines up the brackets; a long description loses its end, not
  // the figures after it.
  description = (description + article.DescLarga.str()).left(kDescriptionWidth).leftJustified(kDescriptionWidth);
  // Rounds towards zero: in packs of 6 a stock of 5 shows 0 and one of -7 shows -1.
  const auto stockPacks = int64_t(std::trunc(double(article.Stock) / units));
  const QString pack = u'x' + QString::number(units) + u"u."_s;
  return description + u'[' + QString::number(stockPacks) + pack + u"] ("_s + QString::number(PacksToOrder(article)) +
         pack + u')';
}

QStringList ShortageLines(int16_t format) {
  QStringList lines;
  eachCountedArticle([&](const PluRecord& article) {
    // A stock equal to the minimum is not listed.
    if (article.Stock < article.StockMin && (format == kAllFormats || article.Formato == format))
      lines.append(Line(article));
  });
  return lines;
}

Vb::Currency StockValue(const std::function<void(const PluRecord&)>& negativeStock) {
  Vb::Currency total;
  eachCountedArticle([&](const PluRecord& article) {
    // The callback only reports: the negative stock still lowers the total below.
    if (article.Stock < 0) negativeStock(article);
    const Vb::Currency packCost = Vb::Currency::fromDouble(article.Costo);
    // The pack here is UnidPack, the one Costo is taken for, not the UnidPackStock of the order
    // lines. A cost of 120 with 18 units in packs of 12 adds 180; qMax makes a pack of 0 or less
    // count as 1.
    total = total + packCost * (double(article.Stock) / qMax<int16_t>(1, article.UnidPack));
  });
  return total;
}

QString NegativeStockMessage(const PluRecord& article) {
  return u"Plu: ("_s + wholeNumber(article.Codigo) + u") "_s + Vb::Trim(article.DescLarga) +
         u" registra un stock negativo. El resultado del balance resultará inexacto debido a esta irregularidad"_s;
}

QString StockValueMessage(Vb::Currency total) {
  return u"El valor al costo de las mercaderías en existencia a la fecha es de $"_s + Vb::Format(total, M1.MoneyFormat);
}

}  // namespace StockControl
