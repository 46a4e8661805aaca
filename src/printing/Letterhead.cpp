/*
 * Both routines draw straight onto the shared page printer, moving its current position and
 * changing its font as they go, and take their settings from M1. The letterhead ends with the list
 * font set, ready for the body, while the column page leaves its own Courier font behind.
 */
#include "printing/Letterhead.h"

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/VbFormat.h"
#include "platform/Printer.h"
#include "printing/FrmMembrete.h"
#include "printing/PrintedList.h"

using namespace Qt::StringLiterals;

namespace MODULE1 {

namespace {

constexpr int kLineFile = 15;
constexpr double kLetterheadShare = 3.5;  // the letterhead is this part of the page width
constexpr double kTitleGap = 300;         // twips between the letterhead and the title
constexpr double kTitleX = 50;

}  // namespace

void Print_Membrete() {
  const FrmMembrete& letterhead = FrmMembrete::Instance();
  const QSizeF box = letterhead.BoxSize();
  const double width = Printer.ScaleWidth() / kLetterheadShare;
  const bool pictured = !letterhead.Picture().isNull();
  const double height = pictured ? width * box.height() / box.width() : 0;  // no picture, no blank band
  if (pictured) Printer.PaintPicture(letterhead.Picture(), 0, 0, width, height);
  // A page 11900 twips wide with a picture twice as wide as high gives 3400 by 1700, so the title
  // starts at 2000.
  const int16_t y = Vb::CInt(kTitleGap + height);
  Printer.setFontName(u"Arial"_s);
  Printer.setFontSize(18);
  Printer.setFontBold(true);
  Printer.setFontItalic(true);
  Printer.setFontUnderline(false);
  Printer.setFontStrikethru(false);
  Printer.setForeColor(0);
  Printer.setCurrentX(kTitleX);
  Printer.setCurrentY(y);
  Printer.Print(PrintedList::Purpose());
  Printer.setFontName(PrintedList::FontName());
  Printer.setFontItalic(false);
  Printer.setFontSize(M1.PrintFontSize);
  Printer.setFontBold(M1.PrintFontBold);
  // This empty line comes after the font changes, so its height follows the list font and not the
  // title's.
  Printer.Print();
}

void Print_Columns(int16_t tab) {
  Printer.setFontName(u"Courier New"_s);
  Printer.setFontSize(9);
  Printer.setFontBold(true);
  RecordFile& lines = OpenFiles::Get(kLineFile);
  const auto lineOf = [&lines](int32_t n) { return Ansi::decode(lines.Get(n)); };
  // Measured once the font is set, as the width of a blank depends on it; tab 41 starts the right
  // column 40 blanks in.
  const double rightX = (tab - 1) * Printer.TextWidth(u" "_s);
  for (int32_t i = M1.PrintColLines; i >= 1; --i) {
    // As i counts down, a counts up: page 2 of 60 lines runs from 61 to 120.
    const int32_t a = M1.PrintColLines * M1.PrintColLeftPage - i + 1;
    Printer.setCurrentX(0);
    if (a <= M1.PrintColLineCount) Printer.PrintNoNewline(lineOf(a));
    const int32_t b = M1.PrintColLines * M1.PrintColRightPage - i + 1;
    Printer.setCurrentX(qMax(0.0, rightX));
    // Printed even when empty, since this call ends the line that the left column left open.
    Printer.Print(b <= M1.PrintColLineCount ? lineOf(b) : QString());
  }
}

}  // namespace MODULE1
