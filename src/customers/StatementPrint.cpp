/*
 * Turns statements and reports into fixed-width lines and sends page lines to the printer. The
 * builders compose text from the values handed to them, sharing a few alignment helpers so that
 * rows and totals end at the same column: 32 characters for a summary, 60 for the general report,
 * 40 for its receipt. Page builders draw rules by underlining; receipt builders use dashes, since
 * their plain strings carry no underline. PrintOnPage takes the finished page lines and makes one
 * print job of them.
 */
#include "customers/StatementPrint.h"

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"
#include "customers/DebtBook.h"
#include "platform/Printer.h"
#include "printing/Letterhead.h"

using namespace Qt::StringLiterals;
using MODULE1::AlignText;
using MODULE1::kAlignCenter;
using MODULE1::kAlignLeft;

namespace StatementPrint {
namespace {

QString left(const QString& text, int width) { return AlignText(text, int16_t(width), kAlignLeft); }
QString centred(const QString& text, int width) { return AlignText(text, int16_t(width), kAlignCenter); }
// Right-aligned in `width`, or whole when wider.
QString right(const QString& text, int width) { return Vb::Trim(text).rightJustified(width, u' '); }

PageLine plain(const QString& text) { return {{text, false}}; }
PageLine ruled(const QString& text) { return {{text, true}}; }

QString date(const QDate& day) { return Vb::Format(day, u"dd/mm/yyyy"_s); }

// 18 + 6 + 8 makes 32 characters, the width shared by the page summary and the statement receipt.
QString entryLine(const Entry& e) { return left(e.fecha, 18) + centred(e.cajero, 6) + right(e.importe, 8); }

// The exact sum of the amounts of the rows before `start`, in the money format.
QString carried(const Statement& statement, int start) {
  // Summed as Currency rather than double, so cents add up without rounding drift; the loop also
  // stops at the last row if start lies beyond it.
  Vb::Currency sum;
  for (int i = 0; i < start && i < statement.rows.size(); ++i)
    sum = sum + DebtBook::AmountValue(statement.rows[i].importe);
  return DebtBook::MoneyText(sum);
}

QString accountLine(const Statement& statement) {
  return u"Cli: ("_s + QString::number(statement.account) + u") "_s + statement.name;
}

}  // namespace

QList<PageLine> Summary(const Statement& statement, int start) {
  QList<PageLine> lines = {ruled(left(u"Fecha"_s, 18) + u"Cajero Importe"_s)};
  // The label fills the first two columns, 18 + 6 = 24, so the carried sum lands under the
  // amounts.
  if (start > 0) lines << plain(left(u"(Transporte)"_s, 24) + right(carried(statement, start), 8));
  for (int i = start; i < statement.rows.size(); ++i) lines << plain(entryLine(statement.rows[i]));
  // Underlined blanks draw the rule above the total; "TOTAL: " takes 7 characters and the amount
  // 25, which again makes 32.
  lines << ruled(Vb::Space(32)) << plain(u"TOTAL: "_s + right(statement.total, 25)) << PageLine{}
        << plain(u"Estado de Cuenta al "_s + date(statement.today));
  if (statement.account != 0) lines << plain(accountLine(statement));
  return lines;
}

QList<PageLine> Detailed(const Statement& statement, int start) {
  QList<PageLine> lines;
  if (start > 0) lines << ruled(left(u"(Transporte)"_s, 52) + right(carried(statement, start), 8));
  for (int i = start; i < statement.rows.size(); ++i) {
    const Entry& e = statement.rows[i];
    if (!e.comprobante.isEmpty()) {
      lines << ruled(u" Código         Cant. Descripción             Unit.    Total "_s);
      const QList<ReceiptGridFile::Row> sale = AttachedLines(e.comprobante);
      for (qsizetype j = 0; j < sale.size(); ++j) {
        const ReceiptGridFile::Row& c = sale[j];
        const QString line = u"|"_s + right(c[0], 13) + u"|"_s + right(c[1], 6) + u"|"_s + left(c[2], 20) + u"|"_s +
                             right(c[3], 8) + u"|"_s + right(c[4], 8) + u"|"_s;
        // The last article line is underlined to close the table. Its columns and six bars take 13
        // + 6 + 20 + 8 + 8 + 6 = 61 characters, as wide as the heading.
        lines << (j == sale.size() - 1 ? ruled(line) : plain(line));
      }
    }
    // Numbered by place in the whole statement, not on this printout: with start 3 the first row
    // printed is #0004.
    lines << plain(u"#"_s + Vb::Format(double(i + 1), u"0000"_s) + Vb::Space(10) + e.fecha + u"      ["_s +
                   left(e.cajero, 2) + u"]     TOTAL:"_s + right(e.importe, 10))
          << PageLine{};
  }
  // The closing line has two pieces so that only the amount is underlined; 50 characters of text
  // and 10 of amount make 60.
  lines << PageLine{}
        << PageLine{{u"Estado de Cuenta al "_s + date(statement.today) + u"         GRAN TOTAL:"_s, false},
                    {right(statement.total, 10), true}};
  if (statement.account != 0) lines << plain(accountLine(statement));
  return lines;
}

QString ReceiptTitle(const Statement& statement) {
  return u"-Estado de Cuenta: Cli: "_s + QString::number(statement.account) + u"-"_s;
}

QStringList Receipt(const Statement& statement, int receiptWidth) {
  QStringList lines = {left(u"Fecha"_s, 18) + u"Cajero Importe"_s};
  for (const Entry& e : statement.rows) lines << entryLine(e);
  lines << QString(receiptWidth, u'-') << u"T*TAL: "_s + right(statement.total, 25) << QString()
        << u"Estado de Cuenta al "_s + date(statement.today);
  if (statement.account != 0) lines << accountLine(statement);
  lines << QString(receiptWidth, u'-');
  return lines;
}

QList<PageLine> GeneralReport(const Report& report) {
  QList<PageLine> lines = {ruled(left(u"Cliente"_s, 30) + centred(u"Id"_s, 5) + centred(u"Ult. Pago"_s, 16) +
                                 AlignText(u"Importe"_s, 9, MODULE1::kAlignRight)),
                           PageLine{}};
  // 30 + 5 + 16 + 9 gives 60 columns, which the total line below matches with 7 + 53.
  for (const Account& a : report.rows)
    lines << plain(left(a.name, 30) + right(a.id, 5) + right(a.lastPayment, 16) + right(a.balance, 9));
  lines << ruled(Vb::Space(60)) << plain(u"TOTAL: "_s + right(report.total, 53)) << PageLine{}
        << plain(u"Estado de Cuentas al "_s + date(report.today));
  return lines;
}

QStringList GeneralReceipt(const Report& report, int receiptWidth) {
  QStringList lines = {left(u"Id."_s, 4) + centred(u"Cliente"_s, 28) + AlignText(u"Importe"_s, 8, MODULE1::kAlignRight)};
  // The id takes 5 columns here and 4 in the heading, the name 27 against 28, so both reach 32
  // before the 8 of the amount.
  for (const Account& a : report.rows) lines << left(a.id, 5) + left(a.name, 27) + right(a.balance, 8);
  lines << QString(receiptWidth, u'-') << u"T*TAL: "_s + right(report.total, 33) << QString()
        << u"Estado de Cuentas al "_s + date(report.today) << QString(receiptWidth, u'-');
  return lines;
}

void PrintOnPage(const QList<PageLine>& lines) {
  MODULE1::Print_Membrete();
  for (const PageLine& line : lines) {
    // The pieces of a line are printed without a line end; Print() then ends it, with underlining
    // already off. A PageLine without pieces comes out as a blank line.
    for (const Piece& piece : line) {
      Printer.setFontUnderline(piece.underline);
      Printer.PrintNoNewline(piece.text);
    }
    Printer.setFontUnderline(false);
    Printer.Print();
  }
  Printer.EndDoc();
}

QList<ReceiptGridFile::Row> AttachedLines(const QString& comprobante) {
  // The first character is the "·" mark, not file content, so it is cut off before the text is
  // turned back into the bytes that Decode reads.
  return ReceiptGridFile::Decode(Ansi::encode(comprobante.mid(1))).Rows;
}

}  // namespace StatementPrint
