// Selling by article code: catalogue codes, EAN barcodes, slave codes and scale barcodes.
#include <QCheckBox>
#include <QLabel>
#include <array>

#include "controls/ReceiptView.h"
#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "sale/BillingLock.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

using SaleEntry::MoneyText;
using Vb::Currency;

namespace {

int digitAt(const QString& code, int position) {
  const QChar c = position <= code.size() ? code[position - 1] : QChar();
  return c.isDigit() ? c.digitValue() : 0;
}

// The EAN check digit of the first `length` characters: weight 1 on odd positions,
// 3 on even ones.
int checkDigit(const QString& code, int length) {
  int sum = 0;
  for (int position = 1; position <= length; ++position) sum += digitAt(code, position) * (position % 2 ? 1 : 3);
  return (10 - sum % 10) % 10;
}

int lastDigit(const QString& code) { return code.isEmpty() ? -1 : digitAt(code, static_cast<int>(code.size())); }

// The unit price shown in column 3 keeps all its digits: the receipt is rebuilt from it.
QString priceColumn(QChar offerMark, Currency price) {
  return offerMark + MoneyText(price).rightJustified(7, QLatin1Char(' '));
}

// The sale's article line being sold.
struct ArticleSale {
  double quantity = 0;
  Currency price;
  bool scaleLine = false;
  bool scaleLayout2 = false;
};

}  // namespace

QString FrmMain::RepeatCode(const QString& Text, double Count) {
  QString repeated;
  for (int i = 1; i <= Count; ++i) repeated += QLatin1Char('|') + Text;
  return repeated;
}

bool FrmMain::CheckCodeBarEAN13(const QString& Code) { return checkDigit(Code, 12) == lastDigit(Code); }

bool FrmMain::CheckCodeBarEAN8(const QString& Code) {
  return checkDigit(QLatin1Char('0') + Code, 8) == lastDigit(Code);
}

QString FrmMain::CalcControlDigitEAN13(const QString& Code) { return Code + QString::number(checkDigit(Code, 12)); }

namespace {

// The ending of every attempt but the second-price code, an empty entry and a scale
// amount sold on its department.
void pluTail(FrmMain& main, bool keepSecondPrice) {
  SaleEntry::EndOfAttempt(main);
  main.LastDpto = 0;
  if (!keepSecondPrice) main.OptPrecio2->setChecked(false);
}

// A code that cannot be sold: the cashier is told, unless a stored receipt is being sold
// again (the line is skipped) or the start-up is rebuilding a crashed sale (which is
// told by the error).
void notFound(const FrmMain& main) {
  if (main.RestoringCrash) throw VbError(SaleEntry::kLineNotSellable, QStringLiteral("Artículo inexistente"));
  if (!main.LoadingFile) SaleEntry::ShowNotEnabled();
}

// The first line of the same article at the same price and sign; a scale line and a
// line of another price or sign stand apart.
int lineOf(const FrmMain& main, QChar secondPriceMark, QChar negativeMark) {
  const double code = M1.PluRec.Codigo.toDouble();
  for (int row = 1; row < main.Linea; ++row) {
    const QString cell = main.Receipt->TextMatrix(row, 0);
    if (!cell.isEmpty() && Vb::Val(cell) == code &&
        main.Receipt->TextMatrix(row, 8) == secondPriceMark &&
        main.Receipt->TextMatrix(row, 9) == negativeMark)
      return row;
  }
  return main.Linea;
}

void writeNewLine(FrmMain& main, const ArticleSale& sale, QChar offerMark, QChar secondPriceMark,
                  QChar negativeMark, double units) {
  ReceiptModel& grid = *main.Receipt;
  const int row = main.Linea;
  const QString description = ReceiptGridFile::CleanValue(M1.PluRec.DescCorta.str());
  const QString amount = Amounts::ChargedText(Amounts::ChargedLine(sale.price, sale.quantity));
  main.Factura->Select(row, 0, 7);
  grid.SetTextMatrix(row, 0, MODULE1::CodeText(M1.PluRec.Codigo));
  grid.SetTextMatrix(row, 1, main.BufferMult);
  grid.SetTextMatrix(row, 2, description);
  SaleEntry::ShowOnDisplay((sale.quantity != 1 ? Vb::CStr(sale.quantity) + QLatin1Char(' ') : QString()) + description,
                           amount);
  grid.SetTextMatrix(row, 4, amount);
  grid.SetTextMatrix(row, 3,
                             sale.quantity == 1 ? offerMark + Vb::Space(7) : priceColumn(offerMark, sale.price));
  grid.SetTextMatrix(row, 6, QString::number(main.KeyDpto));
  grid.SetTextMatrix(row, 7, Vb::Format(Clock::TimeOfDay(), QStringLiteral("hh:mm:ss")));
  main.LblItems->setText(Vb::CStr(Vb::Val(main.LblItems->text()) + units));
  grid.SetTextMatrix(row, 5, Vb::CStr(units));
  grid.SetTextMatrix(row, 8, secondPriceMark);
  grid.SetTextMatrix(row, 9, negativeMark);
  grid.SetTextMatrix(row, 10, sale.scaleLayout2 ? Vb::Mid(M1.EntryBuffer, 12, 1) : QString());
  grid.SetTextMatrix(row, 11, FrmMain::RepeatCode(M1.EntryBuffer, units));
  ++main.Linea;
  SaleEntry::LineAddedMenus(main);
  main.LblQ->setText(units != 1 ? main.BufferMult : QString());
}

void addToLine(FrmMain& main, int row, const ArticleSale& sale, QChar offerMark, double units) {
  ReceiptModel& grid = *main.Receipt;
  main.Factura->Select(row, 0, 7);
  const double quantity = Amounts::LineQuantity(Vb::Val(grid.TextMatrix(row, 1)) + sale.quantity);
  grid.SetTextMatrix(row, 1, SaleEntry::QuantityText(quantity));
  main.LblItems->setText(Vb::CStr(Vb::Val(main.LblItems->text()) + units));
  grid.SetTextMatrix(row, 5, Vb::CStr(Vb::Val(grid.TextMatrix(row, 5)) + units));
  grid.SetTextMatrix(row, 3, priceColumn(offerMark, sale.price));
  grid.SetTextMatrix(row, 4, Amounts::ChargedText(Amounts::ChargedLine(sale.price, quantity)));
  grid.SetTextMatrix(row, 11,
                             grid.TextMatrix(row, 11) + FrmMain::RepeatCode(M1.EntryBuffer, units));
  SaleEntry::ShowOnDisplay(Vb::CStr(quantity) + QLatin1Char(' ') + grid.TextMatrix(row, 2),
                           grid.TextMatrix(row, 4));
  main.LblQ->setText(grid.TextMatrix(row, 1));
}

// What the sale reads of the window's settings.
struct PluSettings {
  bool price2NotDefault;  // the second-price switch on sells at the second price
  bool showStock;
  std::array<int16_t, 11> scaleDepts;  // departments of unknown scale articles, prefixes 20 on
  bool scaleLayout2;                   // scale barcodes carry 4 amount digits and the employee
  QString centsBalanza;
};

enum class Ending { Tail, NoTail };
enum class ScaleResult { Found, SoldOnDepartment, NotFound };

// The prefix 20 to 29 of a 13-character scale barcode; 0 for any other code.
int scalePrefix(const QString& entry) {
  if (entry.size() != 13) return 0;
  const double prefix = Vb::Val(entry.left(2));
  return prefix > 19 && prefix < 30 ? static_cast<int>(prefix) : 0;
}

// A scale barcode: the article of its first seven digits at the amount it carries, or,
// for an article not in the catalogue with a right check digit, the amount on the
// department of the prefix.
ScaleResult findScaleArticle(FrmMain& main, const PluSettings& settings, int prefix, ArticleSale& sale) {
  const QString barcode = M1.EntryBuffer;
  const QString amountText = Vb::Mid(barcode, 8, settings.scaleLayout2 ? 4 : 5);
  QString code = barcode.left(7);
  if (MODULE1::Get_Plu(code, false)) {
    const double amount = Vb::Val(amountText);
    sale.price = Currency::fromDouble(settings.centsBalanza == QLatin1String("Si") ? amount / 100 : amount);
    sale.quantity = 1;
    sale.scaleLine = true;
    sale.scaleLayout2 = settings.scaleLayout2;
    main.KeyDpto = M1.PluRec.Dpto;
    return ScaleResult::Found;
  }
  MODULE1::WriteAppLog(0, barcode);
  const int16_t department = settings.scaleDepts[prefix - 20];
  if (!FrmMain::CheckCodeBarEAN13(barcode) || department < 1 || department > 30) return ScaleResult::NotFound;
  main.KeyDpto = department;
  M1.EntryBuffer = amountText;
  main.BufferMult = QStringLiteral("1");
  main.Add_Dpto();
  return ScaleResult::SoldOnDepartment;
}

// Any other code, slave codes included, at the price the switches choose. The article
// part of a scale barcode (seven digits from 20 or 25) sells only inside its barcode.
bool findArticle(FrmMain& main, const PluSettings& settings, ArticleSale& sale) {
  const bool found = MODULE1::Get_Plu(M1.EntryBuffer, true);
  const QString& code = M1.EntryBuffer;
  const bool scalePart = code.size() == 7 && (code.startsWith(QLatin1String("20")) || code.startsWith(QLatin1String("25")));
  if (!found || scalePart) return false;
  main.KeyDpto = M1.PluRec.Dpto;
  main.LastPluCode = code;
  const bool switchOn = main.OptPrecio2->isChecked();
  float price = M1.PluRec.Precio;
  if (M1.PublishCost) price = M1.PluRec.Costo;
  else if (switchOn == settings.price2NotDefault) price = M1.PluRec.Precio2;
  sale.price = SaleEntry::FromSingle(price);
  return true;
}

void showLineTotal(FrmMain& main, Currency lineAmount) {
  if (M1.ShowSubtotal) {
    main.LblSbtl->setText(QStringLiteral("SUBTOTAL"));
    main.SetCaption(main.LblTotal, Amounts::BilledText(Currency::fromDouble(main.Total)));
  } else {
    main.LblSbtl->setText(QStringLiteral("UNITARIO"));
    main.SetCaption(main.LblTotal, Amounts::ChargedText(lineAmount));
  }
}

// Steps after the article and its price are known: the line is added or joined.
Ending postLine(FrmMain& main, const PluSettings& settings, ArticleSale sale) {
  // The quantity shown, printed and posted: a fourth decimal typed is rounded away.
  sale.quantity = Amounts::LineQuantity(sale.quantity * M1.UnitsPerCode);
  if (sale.price == Currency{}) {
    SaleEntry::Refuse(QStringLiteral("ERROR: Este artículo no tiene precio."));
    return Ending::Tail;
  }
  if (sale.quantity == 0) {
    SaleEntry::Refuse(QStringLiteral("ERROR: No se pueden facturar CERO unidades"));
    return Ending::Tail;
  }
  main.BufferMult = SaleEntry::QuantityText(sale.quantity);
  const bool negative = SaleEntry::NegativeOn(main);
  if (negative) sale.price = Currency{} - sale.price;

  const QChar offerMark = M1.PluRec.Formato == M1.OfferFormat ? QLatin1Char('!') : QLatin1Char(' ');
  const QChar secondPriceMark = main.OptPrecio2->isChecked() ? QLatin1Char('#') : QLatin1Char(' ');
  const QChar negativeMark = negative ? QLatin1Char('-') : QLatin1Char(' ');
  const double units = SaleEntry::IsWhole(sale.quantity) ? sale.quantity : 1;
  const int row = sale.scaleLine ? main.Linea : lineOf(main, secondPriceMark, negativeMark);
  if (row == main.Linea) writeNewLine(main, sale, offerMark, secondPriceMark, negativeMark, units);
  else addToLine(main, row, sale, offerMark, units);
  main.Total = Amounts::ReceiptTotal(*main.Receipt, main.Linea).toDouble();
  showLineTotal(main, Amounts::ChargedLine(sale.price, sale.quantity));

  SaleEntry::ScrollTo(main, row);
  SaleEntry::LineSound(main);
  SaleEntry::SaveRecovery(main);
  main.Factura->Select(row, 0, 7);
  if (settings.showStock) {
    const double stock = SaleEntry::FromSingle(M1.PluRec.Stock).toDouble();
    main.LblStock->setText(stock == 0 ? QString() : Vb::CStr(stock));
  }
  return Ending::Tail;
}

Ending sellArticle(FrmMain& main, const PluSettings& settings) {
  if (!SaleEntry::IsWhole(Vb::Val(M1.EntryBuffer))) {
    SaleEntry::Refuse(QStringLiteral("[ ") + M1.EntryBuffer +
                      QStringLiteral(" ] ERROR: El numero de PLU no debe contener punto decimal."));
    return Ending::Tail;
  }
  ArticleSale sale;
  sale.quantity = Vb::Val(main.BufferMult);
  if (M1.EntryBuffer.isEmpty()) M1.EntryBuffer = main.LastPluCode;
  if (Vb::Val(M1.EntryBuffer) == 0) return Ending::NoTail;  // nothing to sell
  if (sale.quantity == 0) {
    SaleEntry::Refuse(QStringLiteral("ERROR: No se pueden facturar CERO unidades"));
    return Ending::Tail;
  }
  if (const int prefix = scalePrefix(M1.EntryBuffer)) {
    switch (findScaleArticle(main, settings, prefix, sale)) {
      case ScaleResult::Found:
        return postLine(main, settings, sale);
      case ScaleResult::SoldOnDepartment:
        return Ending::NoTail;
      case ScaleResult::NotFound:
        break;
    }
  } else if (findArticle(main, settings, sale)) {
    return postLine(main, settings, sale);
  }
  notFound(main);
  return Ending::Tail;
}

}  // namespace

void FrmMain::Add_Plu() {
  if (Linea == 1) SaleEntry::StartOfReceipt(*this, true);
  if (Vb::Val(M1.EntryBuffer) == M1.SecondPriceCode) {
    OptPrecio2->setChecked(!OptPrecio2->isChecked());
    M1.EntryBuffer.clear();
    SetCaption(LblIntro, QString());
    return;
  }
  const PluSettings settings{Price2NotDefault, ShowStockOnSale, ScaleDepts, Vb::Val(ScaleCodeFormat) == 2,
                             CentsBalanza};
  if (BillingLock::Abandoned(*this)) {
    BillingLock::Lock(*this, BillingLock::kArticleSale);
    pluTail(*this, Price2Persistent);
    return;
  }
  if (SaleEntry::LineRefused(*this) || sellArticle(*this, settings) == Ending::Tail) pluTail(*this, Price2Persistent);
}
