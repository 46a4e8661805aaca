#include "catalogue/SpreadsheetImport.h"

#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace SpreadsheetImport {
namespace {

enum Cell { kDescription = 0, kPrice = 1, kCost = 2, kAlias = 4 };

QString cell(const QString& row, int index) { return row.section(u'\t', index, index); }

}  // namespace

std::optional<QStringList> Rows(const QString& clipboard) {
  if (clipboard.count(u'\r') < 3) return std::nullopt;
  QStringList rows = clipboard.split(u'\r');
  rows.removeLast();  // after the last line break
  for (QString& row : rows)
    if (row.startsWith(u'\n')) row.remove(0, 1);
  return rows;
}

QString GuideLetters(const QString& answer) { return Vb::Left(answer + u"aa"_s, 2).toUpper(); }

double FirstCode(const QString& answer) {
  const double code = Vb::Val(answer);
  return code < 1 ? 1 : code;
}

float Margin(const QString& answer) {
  const double margin = Vb::Val(answer);
  return margin < 1 ? 1.2f : float(margin);
}

int16_t Department(const QString& answer) {
  const double department = Vb::Val(answer);
  return Vb::CInt(department < 1 || department > 24 ? 1 : department);
}

QString Description(const QString& row) { return Vb::Trim(cell(row, kDescription)); }

PluRecord NewArticle(const QString& row, const QString& letters, double code, float margin, int16_t department,
                     const QDateTime& now) {
  PluRecord article;
  article.Codigo = Vb::Currency::fromDouble(code);
  article.DescLarga = Vb::Left(Description(row), 30);
  const QString description = article.DescLarga.str();
  article.Guia = letters + Vb::Left(description, 1).toUpper();
  article.DescCorta = MODULE1::FiscalSafeText(Vb::Left(description, M1.ReceiptWidth)).toUpper();
  article.Margen = margin;
  article.Costo = float(Vb::Val(cell(row, kCost)));
  article.Precio = float(Vb::Val(MODULE1::RoundPrice(Vb::Val(cell(row, kPrice)))));
  article.Precio2 = article.Precio;
  article.Dpto = department;
  article.Formato = 1;
  article.PrecioModif = true;
  article.FechaPrecio = Vb::ToOADate(now);
  article.UnidPack = 1;
  article.Alias = Vb::Currency::fromDouble(Vb::Val(cell(row, kAlias)));
  return article;
}

}  // namespace SpreadsheetImport
