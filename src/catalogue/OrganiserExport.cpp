/*
 * Composes the memo file's lines as plain text, with the column widths worked out so that the main
 * figures end at the screen's right edge. Nothing is written to disk here.
 */
#include "catalogue/OrganiserExport.h"

#include "catalogue/FrmBusq.h"
#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace OrganiserExport {
namespace {

QString money(double amount) { return Vb::Format(amount, M1.MoneyFormat); }

// The minimum stock as plain number text: 5, 2.5.
QString plainNumber(float value) { return QString::number(double(value), 'g', 7); }

// A general VAT factor of 0 would divide by zero; the cost is then taken as it is.
double withoutVat(float cost, double vatFactor) { return vatFactor != 0 ? double(cost) / vatFactor : double(cost); }

}  // namespace

QString RightIn5(double amount) { return Amounts::ShownInWidth(Vb::Currency::fromDouble(amount), 5).rightJustified(5); }

QString CodeLine(const PluRecord& code, const PluRecord& article) {
  return Vb::Format(code.Codigo, u"0"_s) + u' ' + money(article.Precio);
}

QString HeadingLine(const QString& letters, const QString& name, int width) {
  // The run of dashes is longer than needed; the cut to width makes the heading fill the line.
  return Vb::Left(letters + u"  --- "_s + name + u" -------------------------------------------------"_s, width);
}

QString ArticleLine(const PluRecord& article, int style, int width, double vatFactor) {
  QString description = article.DescLarga.str();
  FrmBusq::StringConversion(description);
  const bool costs = style != 2;
  const double costWithoutVat = withoutVat(article.Costo, vatFactor);
  QString line = article.Guia.str() + u' ';
  // Guide 3, blank, description 22, blank and figure 5 fill the 32 columns exactly; the rest of
  // the description and the full cost follow after them. Style 2 puts the price in the figure's
  // place, the others the cost without VAT.
  if (width == 32) {
    line += Vb::Left(description, 22) + u' ' + RightIn5(costs ? costWithoutVat : double(article.Precio)) +
            Vb::Mid(description, 23, 8) + u' ' + money(article.Costo);
    if (style == 4) line += u'(' + plainNumber(article.StockMin) + u')';
  } else {
    // Here 3, 1, 24, 1, 5, 1 and 5 make 40 columns, followed by the description's last 6
    // characters. Style 2 shows cost and price, the others the cost without and with VAT.
    line += Vb::Left(description, 24) + u' ' + RightIn5(costs ? costWithoutVat : double(article.Costo)) + u' ' +
            RightIn5(costs ? double(article.Costo) : double(article.Precio)) + Vb::Mid(description, 25, 6);
    if (style == 4) line += u" ("_s + plainNumber(article.StockMin) + u')';
  }
  return line;
}

QString ClosingLine(const QDateTime& now) {
  return u"(Vorantek Vendal - "_s + now.toString(u"dd/MM/yyyy HH:mm"_s) + u')';
}

}  // namespace OrganiserExport
