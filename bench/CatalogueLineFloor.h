#pragma once
// The floors' own catalogue line: the 61 characters an article's line must show (guide,
// long description, offer mark, price in the shop's "0.00", changed-price mark, group
// mark, code right-aligned in 13), laid out straight from the fields read off the record
// image, with no formatting library: the least a list of articles can make for a line.
// The floors sort such lines by the catalogue's own key (Spanish order, case aside), with
// a plain sort of the keys.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/SpanishOrder.h"
#include "core/PluListFields.h"

namespace CatalogueLineFloor {

inline char16_t* rightAligned(char16_t* to, const char* text, const char* end, int width) {
  to = std::fill_n(to, std::max<qsizetype>(0, width - (end - text)), u' ');
  return std::copy(text, end, to);
}

inline QString Line(const PluListFields& article, int16_t offerFormat = 9) {
  QString line(61, Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(line.data());
  to = std::copy(article.Guia.begin(), article.Guia.end(), to);
  to = std::copy_n(u" | ", 3, to);
  to = std::copy(article.DescLarga.begin(), article.DescLarga.end(), to);
  *to++ = u'|';
  *to++ = article.Formato == offerFormat ? u'!' : u' ';
  const long long cents = std::llround(double(article.Precio) * 100);
  char price[24];
  char* end = std::to_chars(price, price + 20, cents / 100).ptr;
  *end++ = '.';
  *end++ = char('0' + cents % 100 / 10);
  *end++ = char('0' + cents % 10);
  to = rightAligned(to, price, end, 7);
  *to++ = article.PrecioModif ? u'*' : u' ';
  *to++ = u'|';
  *to++ = article.Grupo.raw == 0 ? u' ' : article.Grupo == article.Codigo ? u'+' : u'-';
  char code[24];
  to = rightAligned(to, code, std::to_chars(code, code + sizeof code, article.Codigo.raw / 10000).ptr, 13);
  line.truncate(to - reinterpret_cast<char16_t*>(line.data()));
  return line;
}

// The lines in the catalogue's order: each line's key once, then a plain sort of the keys.
inline QStringList Sorted(QStringList lines) {
  std::vector<std::pair<std::string, qsizetype>> keys;
  keys.reserve(size_t(lines.size()));
  for (qsizetype i = 0; i < lines.size(); ++i) keys.emplace_back(SpanishOrder::Key(lines[i]).value_or(std::string()), i);
  std::sort(keys.begin(), keys.end());
  QStringList sorted;
  sorted.reserve(lines.size());
  for (const auto& key : keys) sorted << std::move(lines[key.second]);
  return sorted;
}

}  // namespace CatalogueLineFloor
