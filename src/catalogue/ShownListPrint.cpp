/*
 * Tells list headers apart by their text, cuts the printed title out of them, and lays a list line
 * over 40 receipt columns. PrintTitle tests for the index header first, since HeaderTitle finds no
 * mark in it.
 */
#include "catalogue/ShownListPrint.h"

#include <algorithm>

#include "core/ReceiptText.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace ShownListPrint {
namespace {

const QString kIndexHeader = u"       ============= INDICE GENERAL DE RUBROS =========="_s;
const QString kTitleMark = u"| --- "_s;

bool wordBreak(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0); }

}  // namespace

bool IsIndexHeader(const QString& header) { return header.compare(kIndexHeader, Qt::CaseInsensitive) == 0; }

QString HeaderTitle(const QString& header) {
  const qsizetype mark = header.indexOf(kTitleMark);
  if (mark < 0) return {};
  const QString rest = header.mid(mark + kTitleMark.size());
  const qsizetype dash = rest.indexOf(u'-');
  // Stops one character before the dash to drop its blank; the floor of 0 matters because left()
  // with a negative length returns the whole text.
  return dash < 0 ? Vb::Trim(rest) : rest.left(qMax<qsizetype>(0, dash - 1));
}

QString PrintTitle(const QString& header) {
  if (IsIndexHeader(header)) return u"Indice general de Rubros"_s;
  const QString title = ProperCase(HeaderTitle(header));
  if (title == u"Lista De Novedades"_s) return u"Lista de Novedades"_s;
  return u"Rubro: "_s + title;
}

bool IsOffersHeader(const QString& header) {
  return Vb::Mid(header, 11, 20).compare(u"ARTÍCULOS EN OFERTA:"_s, Qt::CaseInsensitive) == 0;
}

QString ReceiptLine(const QString& line, const QString& price) {
  const QString flagAndPrice = price.isEmpty() ? Vb::Trim(Vb::Mid(line, 38, 8)) : Vb::Trim(Vb::Mid(line, 38, 1) + price.rightJustified(7));
  // Text over eight characters widens this field and narrows the description by as much: ten leave
  // it 30.
  const int right = std::max(8, int(flagAndPrice.size()));
  return MODULE1::AlignText(Vb::Mid(line, 7, 30), int16_t(40 - right), MODULE1::kAlignLeft) +
         MODULE1::AlignText(flagAndPrice, int16_t(right), MODULE1::kAlignRight);
}

// Signs inside a word open no new one ("coca-cola" gives "Coca-cola"), and a leading digit uses up
// the capital ("7UP" gives "7up").
QString ProperCase(const QString& text) {
  QString out = text.toLower();
  bool wordOpen = true;  // no letter or digit of the word yet
  for (QChar& c : out) {
    if (wordBreak(c)) {
      wordOpen = true;
    } else if (wordOpen && c.isLetterOrNumber()) {
      c = c.toUpper();
      wordOpen = false;
    }
  }
  return out;
}

}  // namespace ShownListPrint
