/*
 * Draws one article's label on the shared Printer and keeps the count of labels used from the
 * roll. Print_Label calls draw, which loads the format named by the article's record, prints the
 * barcode and then sets the font, text, colour and position of each element in turn. A step number
 * is updated along the way and passed by reference, so that when a VbError breaks off the drawing,
 * showFailure can still say how far it got. The roll is counted only after draw returns true.
 * Positions in a format are fractions of the label's size, turned into twips here.
 */
#include "printing/SingleLabel.h"

#include <QFontDatabase>
#include <cmath>

#include "catalogue/CategoryFile.h"
#include "controls/ImgBarCode.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "printing/LabelSheet.h"
#include "printing/PrintFormat.h"

using namespace Qt::StringLiterals;

namespace SingleLabel {
namespace {

constexpr int16_t kBarHeight = 800;
constexpr int16_t kModulePitch = 17;
// Margins are fractions of the label's width, used only by left-aligned and right-aligned
// elements.
constexpr double kLeftMargin = 0.02;
constexpr double kRightMargin = 0.03;
constexpr int kPrinterFailure = 482;

// Where a label failed, as its message tells the shop to report it.
enum Step { kHeader = 0, kSize = 3, kElements = 4, kClosing = 5, kBeforeElements = 601, kFont = 61, kDraw = 62 };

int32_t storedNumber(const QString& key) { return Vb::CLng(Vb::Val(MODULE1::GetSett(key, u"0"_s))); }

// A setting that was never stored counts as on, since the default is "-1".
bool settingOn(const QString& key) { return Vb::Val(MODULE1::GetSett(key, u"-1"_s)) != 0; }

// The split of a long description, as the labels-by-format window left its options.
LabelSheet::SplitOptions splitOptions() {
  return {settingOn(u"PBFsscheck4"_s), settingOn(u"PBFsscheck5"_s), settingOn(u"PBFoption1"_s),
          int16_t(Vb::CInt(Vb::Val(MODULE1::GetSett(u"PBFoption3"_s, u"1"_s))))};
}

QString money(double amount) { return Vb::Format(amount, M1.MoneyFormat); }

// Chooses what an element prints by its Kind; kinds not listed here go to LabelSheet::ArticleText.
// In weight mode kind 1 shows the weighed amount instead of the price, and kinds 11 and 12 are
// empty outside that mode. Kinds 13 to 16 give a part of the price, not the price less that part:
// for 200 they show 20, 30, 40 and 50. They use the article's price even in weight mode.
QString text(const PrintFormatElement& e, const PluRecord& rec, bool price2, const WeightTexts& weight) {
  const double price = price2 ? rec.Precio2 : rec.Precio;
  switch (e.Kind) {
    case 1: return weight.On ? weight.Amount : money(price);
    case 5: return CategoryName(rec.Guia.str());
    case 6: return Vb::Trim(rec.Guia.str()).left(2);
    case 11: return weight.On ? weight.PricePerKg : QString();
    case 12: return weight.On ? weight.Weight : QString();
    case 13: return money(price * 0.1);
    case 14: return money(price * 0.15);
    case 15: return money(price * 0.2);
    case 16: return money(price * 0.25);
    default: return LabelSheet::ArticleText(e, rec, price2, {}, Clock::Today());
  }
}

// A font the system has neither by its name nor by a substitute prints in Arial.
QString printableFont(const QString& name) {
  // The substitute serves only for the test; the name goes back as the format holds it.
  return QFontDatabase::hasFamily(Fonts::Family(name)) ? name : u"Arial"_s;
}

// Sets all five properties for each element, because Printer is shared and would otherwise carry
// bold or italic over from the element before.
void setFont(const PrintFormatElement& e) {
  Printer.setFontName(printableFont(e.FontName));
  Printer.setFontSize(e.Points());
  Printer.setFontBold(e.Bold != 0);
  Printer.setFontUnderline(e.Underline != 0);
  Printer.setFontItalic(e.Italic != 0);
}

void printBarcode(const PrintFormat& format, const PluRecord& rec, const WeightTexts& weight,
                  Vendal::ImgBarCode& bar) {
  // Leaves before touching the control, so without a barcode `bar` keeps the value it had.
  if (!format.Barcode || !format.Barcode->On()) return;
  bar.setValue(weight.On ? weight.Barcode : Vb::Format(rec.Codigo, u"0"_s));
  bar.Imprimir(int16_t(std::lround(format.Barcode->BarcodeX * format.WidthTwips())),
               int16_t(std::lround(format.Barcode->BarcodeY * format.HeightTwips())), kBarHeight, kModulePitch, false);
}

// The font must be set before this call, since the text width that centring, right alignment and
// the split test rely on is measured with it. On a label 3000 wide, a text of 1000 starts at 1000
// when centred and at 3000 - 1000 - 90 = 1910 when right-aligned.
void drawElement(const PrintFormatElement& e, const QString& shown, double labelWidth, double labelHeight,
                 const LabelSheet::SplitOptions& split) {
  const double y = e.Y * labelHeight;
  const double width = Printer.TextWidth(shown);
  switch (e.Align) {
    case 0: Printer.setCurrentX(e.X * labelWidth); break;
    case 1: Printer.setCurrentX(kLeftMargin * labelWidth); break;
    case 2: Printer.setCurrentX((labelWidth - width) / 2); break;
    case 3: Printer.setCurrentX(labelWidth - width - kRightMargin * labelWidth); break;
    default: break;  // where the previous text left the print position
  }
  // Read back from the printer because an unlisted alignment sets no position of its own.
  const double x = Printer.CurrentX();
  // Only kind 2 is split, and only when it would run past the right edge. When PrintSplit returns
  // false, the text is printed in one piece below.
  if (e.Kind == 2 && split.Split && x + width > labelWidth && LabelSheet::PrintSplit(shown, x, y, 0, labelWidth, split))
    return;
  Printer.setCurrentY(y);
  Printer.Print(shown);
}

// Each step is set before the work it names, so after an exception it points at the part that
// failed. Load_PrintFormat receives the same variable for its own part.
bool draw(const PluRecord& rec, bool price2, const WeightTexts& weight, Vendal::ImgBarCode& bar, int& step) {
  std::optional<PrintFormat> format = Load_PrintFormat(rec.Formato, PrintFormatPart::Closing, &step);
  if (!format) return false;  // version 1.0, its message shown
  step = kClosing;
  printBarcode(*format, rec, weight, bar);
  step = kBeforeElements;
  const LabelSheet::SplitOptions split = splitOptions();
  for (const PrintFormatElement& e : format->Elements) {
    step = kFont;
    setFont(e);
    const QString shown = text(e, rec, price2, weight);
    Printer.setForeColor(uint32_t(e.Color));
    step = kDraw;
    drawElement(e, shown, format->WidthTwips(), format->HeightTwips(), split);
  }
  return true;
}

void showFailure(const VbError& error, int step) {
  // A printer error gets advice the user can act on, without a step number; other errors name the
  // step to report.
  if (error.number() == kPrinterFailure) {
    Prompt::MsgBox(error.description() + u".  Verifique que la Impresora esté disponible"_s, vbCritical);
    return;
  }
  // Steps 0 and 201 are shown as no number at all.
  const QString where = step == kHeader || step == 201 ? QString() : QString::number(step);
  Prompt::MsgBox(error.description() + u" en module1.getprec. Sub 002. "_s + where +
                 u" Informe este número a Vorantek, por favor. Acción cancelada."_s);
}

}  // namespace

LabelRoll LabelRoll::Load() {
  LabelRoll roll;
  roll.Counter = storedNumber(u"EtqCounter"_s);
  // Only the value in memory goes back to 0; the stored one is replaced by the next Count or
  // Reset.
  if (roll.Counter > 9999) roll.Counter = 0;
  roll.Max = storedNumber(u"EtqCounterMax"_s);
  return roll;
}

void LabelRoll::Count() {
  ++Counter;
  MODULE1::SaveSett(u"EtqCounter"_s, Counter);
}

void LabelRoll::Reset(int32_t max) {
  Max = max;
  Counter = 0;
  MODULE1::SaveSett(u"EtqCounterMax"_s, Max);
  MODULE1::SaveSett(u"EtqCounter"_s, Counter);
}

QString LabelRoll::Text() const { return Vb::Format(double(Counter), u"0000"_s); }

// The product is made in 64 bits, as 435 times a large counter would overflow 32. With Counter 250
// and Max 1000 the bar is 108750 / 1000 = 108 twips; past Max it stays at 435. No maximum gives an
// empty bar and avoids dividing by zero.
int LabelRoll::BarWidth() const {
  if (Max <= 0) return 0;
  return int(std::min<int64_t>(kBarWidth, int64_t(kBarWidth) * Counter / Max));
}

bool Print_Label(const PluRecord& rec, bool price2, const WeightTexts& weight, LabelRoll& roll,
                 Vendal::ImgBarCode& bar) {
  // Declared outside the try so that the handler can still read it.
  int step = kHeader;
  try {
    if (!draw(rec, price2, weight, bar, step)) return false;
    roll.Count();  // only a label that came out uses the roll
    return true;
  } catch (const VbError& error) {
    showFailure(error, step);
    return false;
  }
}

std::optional<QString> ScaleAmount(double amount, bool cents) {
  // Rounding comes before the range test, so 99999.5 in whole units becomes 100000 and gives
  // nothing. With cents, 12.34 becomes 1234 and then "01234".
  const double units = std::round(cents ? amount * 100 : amount);
  if (units < 0 || units > 99999) return std::nullopt;
  return Vb::Format(units, u"00000"_s);
}

// Reads the category file again on each call, so a changed name shows on the next label. If two
// categories share the letters, the first in the file wins.
QString CategoryName(const QString& guide) {
  const QString letters = Vb::Trim(guide).left(2);
  // A blank guide ends here, so it cannot match a category whose letters are blank.
  if (letters.isEmpty()) return {};
  for (const CategoryFile::Category& c : CategoryFile::Read())
    if (c.letters.compare(letters, Qt::CaseInsensitive) == 0) return c.name;
  return {};
}

}  // namespace SingleLabel
