// The plain receipt of a station without a fiscal printer: on the standard printer
// (printer kind 0) a boxed table of the items under the shop's header captions, with the
// item count, the moment, the receipt number and the total, the trailer captions and,
// when the station asks for them, a previous balance and notes typed in at the close.
// With no printer at all (kind -1) nothing is printed but the questions are still asked.
// Either way the receipt number advances; the caller keeps the sale records.
#include <QLabel>
#include <algorithm>
#include <array>

#include "core/Amounts.h"
#include "core/DiarioRecord.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/ReceiptPosting.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"

using Vb::Currency;

namespace {

constexpr double kTextSize = 12;
constexpr double kTotalSize = 16;

// Right-aligned in `width` characters; a wider text is kept whole and pushes the rest of
// the line, so that no digit of an amount is lost.
QString rightAligned(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

void setCaptionFont() {
  Printer.setFontName(QStringLiteral("Courier New"));
  Printer.setFontBold(true);
  Printer.setFontItalic(false);
  Printer.setFontSize(kTextSize);
}

// "#" centres a caption in the receipt width (a wider one is cut to that width); "@", which
// asks a fiscal printer for large print, means nothing on paper.
void printCaptions(const std::array<QString, 10>& captions) {
  const int width = M1.ReceiptWidth;
  for (QString caption : captions) {
    if (caption.isEmpty()) continue;
    if (caption.startsWith(QLatin1Char('#'))) {
      caption.remove(0, 1);
      if (caption.startsWith(QLatin1Char('@'))) caption.remove(0, 1);
      caption = Vb::Left(caption, width);
      Printer.Print(M1.LeftMargin + Vb::Space(Vb::CInt((width - caption.size()) / 2.0)) + caption);
    } else {
      if (caption.startsWith(QLatin1Char('@'))) caption.remove(0, 1);
      Printer.Print(M1.LeftMargin + caption);
    }
  }
}

// The title over the descriptions, centred by hand for each receipt width that has room
// for one; other widths print none.
QString descriptionTitle(int width) {
  struct Title {
    int width;
    const char* word;
    int before;
    int after;
  };
  static constexpr Title kTitles[] = {
      {31, "Desc.", 0, 1},       {32, "Desc.", 1, 1},       {33, "Desc.", 1, 2},       {34, "Desc.", 2, 2},
      {35, "Descrip.", 1, 1},    {36, "Descrip.", 2, 1},    {37, "Descripción", 1, 0}, {38, "Descripción", 1, 1},
      {39, "Descripción", 1, 2}, {40, "Descripción", 2, 2}, {41, "Descripción", 2, 3}, {42, "Descripción", 3, 3},
      {43, "Descripción", 3, 4}, {44, "Descripción", 4, 4}, {45, "Descripción", 4, 5},
  };
  const auto* title =
      std::find_if(std::begin(kTitles), std::end(kTitles), [&](const Title& t) { return t.width == width; });
  if (title == std::end(kTitles)) return {};
  return Vb::Space(title->before) + QString::fromUtf8(title->word) + Vb::Space(title->after);
}

// The grid pads its cells with blanks (a unit price it does not show is all blanks); the
// line aligns their values.
QString itemLine(const ReceiptModel& grid, int row) {
  const auto cell = [&](int col) { return grid.TextMatrix(row, col); };
  const auto number = [&](int col, int width) { return rightAligned(Vb::Trim(cell(col)), width); };
  const int descriptionWidth = M1.ReceiptWidth - 25;
  const QString description = Vb::Trim(Vb::Left(cell(2), descriptionWidth)).leftJustified(descriptionWidth);
  return M1.LeftMargin + QLatin1Char('|') + number(1, 5) + QStringLiteral("| ") + description + QLatin1Char('|') +
         number(3, 7) + QLatin1Char('|') + number(4, 7) + QLatin1Char('|');
}

// The billing rounding under the items, in their Total column, so that the lines add up
// to the TOTAL charged.
QString roundingLine(Currency rounding) {
  const int descriptionWidth = M1.ReceiptWidth - 25;
  return M1.LeftMargin + QLatin1Char('|') + Vb::Space(5) + QStringLiteral("| ") +
         Vb::Left(QStringLiteral("REDONDEO"), descriptionWidth).leftJustified(descriptionWidth) + QLatin1Char('|') +
         Vb::Space(7) + QLatin1Char('|') + rightAligned(Amounts::ChargedText(rounding), 7) + QLatin1Char('|');
}

// The previous balance of the customer, asked for on every printer kind and printed with
// the sum to pay on paper; a balance of 0 (or no answer) prints nothing.
void previousBalance(bool onPaper, double total) {
  if (!M1.PromptPrevBalance) return;
  const double balance = TypedNumber::Ask(QStringLiteral("Introduzca el Saldo anterior del cliente:"),
                                          QStringLiteral("Saldo Anterior"), M1.MoneyFormat,
                                          {QStringLiteral("Saldo anterior")})
                             .value_or(0);
  if (balance == 0 || !onPaper) return;
  const QString indent = M1.LeftMargin + Vb::Space(Vb::CInt(M1.ReceiptWidth / 2.0 - 12));
  Printer.Print();
  Printer.Print(indent + QStringLiteral("Saldo Anterior: ") +
                rightAligned(Amounts::ChargedText(Currency::fromDouble(balance)), 8));
  Printer.PrintNoNewline(indent + QStringLiteral("Total a Pagar : "));
  Printer.setFontUnderline(true);
  Printer.Print(rightAligned(Amounts::ChargedText(Currency::fromDouble(total) + Currency::fromDouble(balance)), 8));
  Printer.setFontUnderline(false);
}

// Notes typed in at the close, asked for on every printer kind and printed on paper
// word by word in lines narrower than the receipt.
void remarks(bool onPaper) {
  if (!M1.PromptRemarks) return;
  const QString answer = Prompt::InputBox(QStringLiteral("Introduzca las Notas Adicionales: "),
                                          QStringLiteral("Notas Adicionales"), QString());
  if (Vb::Trim(answer).isEmpty() || !onPaper) return;
  const QString note = QStringLiteral("Nota.- ") + answer.left(1).toUpper() + answer.mid(1);
  Printer.Print();
  QString line;
  for (const QString& word : note.split(QLatin1Char(' '))) {
    if (line.size() + word.size() < M1.ReceiptWidth) {
      line += word + QLatin1Char(' ');
    } else {
      Printer.Print(M1.LeftMargin + line);
      line = word + QLatin1Char(' ');
    }
  }
  if (!line.isEmpty()) Printer.Print(M1.LeftMargin + line);
}

// A receipt goes on a page as wide as the roll: the margin and the receipt's width in
// characters of its font.
void startRoll() {
  setCaptionFont();
  Printer.StartRoll(Printer.TextWidth(M1.LeftMargin + Vb::Space(M1.ReceiptWidth)));
}

// The header (unless the previous receipt printed it at its end), the table of items, the
// count, the moment, the number and the total, and the trailer.
void printBody(FrmMain& main) {
  if (!M1.FinalHeaderOn) main.Print_HeaderStd();
  ResumeNext([] { Printer.setFontName(QStringLiteral("Courier New")); });
  ResumeNext([] { Printer.setFontBold(true); });
  ResumeNext([] { Printer.setFontItalic(false); });
  ResumeNext([] { Printer.setFontUnderline(false); });
  ResumeNext([] { Printer.setFontStrikethru(false); });
  Printer.setFontSize(kTextSize);

  Printer.Print(M1.CutLine);
  Printer.Print(M1.LeftMargin + QStringLiteral("|Cant.| ") + descriptionTitle(M1.ReceiptWidth) +
                QStringLiteral("| Unit. | Total |"));
  Printer.Print(M1.CutLine);
  for (int row = 1; row < main.Linea; ++row) {
    if (main.Receipt->TextMatrix(row, 1).startsWith(QLatin1Char('*'))) continue;
    Printer.Print(itemLine(*main.Receipt, row));
  }
  const Currency rounding = ReceiptPosting::BillingRounding(*main.Receipt, main.Linea);
  if (rounding != Currency{}) Printer.Print(roundingLine(rounding));
  Printer.Print(M1.CutLine);
  Printer.Print(M1.LeftMargin + QStringLiteral("Items:  ") + rightAligned(main.LblItems->text(), 9));
  Printer.Print(M1.LeftMargin + Vb::Format(Clock::Now(), QStringLiteral("dd/mm/yyyy  hh:mm")));

  Printer.PrintNoNewline(M1.LeftMargin + QStringLiteral("Tkt.#    ") +
                         Vb::Format(M1.DiarioRec.NumeroComprobante, QStringLiteral("00000000")) +
                         QStringLiteral("     TOTAL: "));
  Printer.setFontSize(kTotalSize);
  Printer.setFontBold(true);
  Printer.Print(rightAligned(Amounts::ChargedText(Currency::fromDouble(main.OldTotal)), 7));
  Printer.setFontSize(kTextSize);

  main.Print_TrailerStd();
}

}  // namespace

void FrmMain::Print_HeaderStd() {
  setCaptionFont();
  printCaptions(M1.HeaderLines);
}

void FrmMain::Print_TrailerStd() {
  setCaptionFont();
  Printer.Print();
  printCaptions(M1.TrailerLines);
}

// A failure leaves the receipt number as it was and drops the half-printed document, so
// that the receipt printed again after the error starts on its own paper.
void FrmMain::Print_TiqueStd() {
  const bool onPaper = FS.PrinterKind[0] == 0;
  try {
    if (onPaper) {
      startRoll();
      printBody(*this);
    }
    previousBalance(onPaper, OldTotal);
    remarks(onPaper);
    if (onPaper) {
      if (M1.FinalHeaderOn) {
        for (int i = 0; i < M1.TopMargin; ++i) Printer.Print();
        Print_HeaderStd();
      }
      Printer.EndDoc();
    }
  } catch (...) {
    if (onPaper) ResumeNext([] { Printer.KillDoc(); });
    throw;
  }
  M1.DiarioRec.NumeroComprobante = DiarioRecord::NextReceiptNumber(M1.DiarioRec.NumeroComprobante);
}
