#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/VbLike.h"

struct PluRecord;

// The one condition of the catalogue's search dialog, tested on article records without
// a window. The fields and operators are addressed by their place in the dialog's lists.
struct SearchCriteria {
  enum class Page { Text, Number, Date, Price2, Offers };
  enum TextField { LongDesc, ShortDesc, Supplier };
  enum NumberField { Precio, Precio2, Margen, Costo, Costo2, Stock, StockMin, Formato, Dpto, Codigo, CodigoMaster,
                     UnidPack, UnidPackCodigo, Pack, Grupo, Alias, Descuento, VendidasPeriodo, Dorizoreda,
                     ShortCode, ModoStockMin };
  enum DateField { PriceDate, StockDate, CreationDate, LastSaleDate, SlaveReadDate };

  // The captions of the dialog's lists, in their order.
  static const QStringList& TextFields();
  static const QStringList& NumberFields();
  static const QStringList& NumberOperators();  // "Menor", "Igual", "Mayor"
  static const QStringList& DateFields();
  static const QStringList& DateOperators();    // "Anterior", "Igual", "Posterior"
  static const QStringList& Price2Operators();  // "Menor", "Mayor", "Igual", "Diferente"

  Page page = Page::Text;
  int field = 0;        // of the page's list
  int op = 0;           // of the page's operator list
  QString text;         // the text page: found at any position, wildcards acting
  double number = 0;    // the number page: the typed number
  QDate date;           // the date page: the picked day
  int16_t offerFormat = 9;

  // An article (neither deleted nor a slave code record) meets the condition. Prices,
  // costs and stocks are compared at their own single precision, so 12.35 typed finds
  // the 12.35 stored.
  bool Matches(const PluRecord& rec) const;
  // A slave code record meets the condition: its master code or short code equals the
  // number typed (whatever the operator), or its last read compares with the day picked.
  bool MatchesSlaveCode(const PluRecord& rec) const;
  // The text page's condition on the long description: a scan tests it on that field
  // alone, without the whole record.
  bool OnLongDescription() const { return page == Page::Text && field == LongDesc; }
  // The text page's pattern against one field's text.
  bool MatchesText(QStringView fieldText) const;

 private:
  bool textMatches(const PluRecord& rec) const;

  // The text page's pattern, read once for a whole scan of the article file.
  mutable std::optional<std::pair<QString, Vb::LikePattern>> textPattern_;
};
