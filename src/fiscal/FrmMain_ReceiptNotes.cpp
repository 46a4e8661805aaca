// The notes at the foot of a fiscal receipt: the printer's trailer lines 11 to 20,
// programmed just before the receipt closes, filled from the bottom up block by block.
// Lines no block writes keep the shop's own trailer on this receipt too: the printer holds
// it when a receipt begins, as a closed receipt puts it back, and so does the settling of a
// document that failed after its notes, which comes before the next receipt is opened.
#include <QLabel>
#include <QList>
#include <cmath>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"

namespace {

struct Note {
  QString text;
  int16_t centre = 0;
};

// The trailer being composed: the next line n, from 20 down, and whether a block drew a
// line of dashes (the closing dashes of line 20 follow then).
struct Trailer {
  int n = 20;
  bool framed = false;

  void line(int number, const QString& text, int16_t centre = 0) const {
    PFiscal::Set_TrailerLine(text, static_cast<int16_t>(number), centre);
  }
  // A block of notes ending just above line n, dashes first.
  void block(const QList<Note>& notes) {
    const int count = static_cast<int>(notes.size()) + 1;
    line(n - count, QString(M1.ReceiptWidth, QLatin1Char('-')));
    for (int i = 0; i < notes.size(); ++i) line(n - count + 1 + i, notes[i].text, notes[i].centre);
    n -= count;
    framed = true;
  }
};

// A figure charged, with its cents in a shop without cents too.
QString money(double amount) { return Amounts::ChargedText(Vb::Currency::fromDouble(amount)); }

// A figure after a double-width label, right-aligned in the `width` columns the label
// leaves of the printer's: a figure charged, with its cents in a shop without cents too;
// it keeps its value (the sign and the zero decimals go first, then the cents by rounding)
// or shows the mark.
QString doubleWidthFigure(const QString& sign, double amount, int width) {
  return Amounts::ChargedInWidth(sign, Vb::Currency::fromDouble(amount), width).rightJustified(width);
}

// The double-width field of a note: "$" and the amount in W / 2 less `less` columns,
// halves to the even width.
QString rightField(double amount, int less) {
  return doubleWidthFigure(QStringLiteral("$"), amount, Vb::CInt(M1.ReceiptWidth / 2.0 - less));
}

// The name of a customer as the receipt shows it: its private remark after "@" and the
// placeholder name "zcli" are left out.
QString visibleName(const QString& name) {
  const int at = name.indexOf(QLatin1Char('@'));
  const QString shown = Vb::Trim(at < 0 ? name : name.left(at));
  return shown.compare(QLatin1String("zcli"), Qt::CaseInsensitive) == 0 ? QString() : shown;
}

bool exactlyOneCent(double amount) { return Vb::Currency::fromDouble(amount) == Vb::Currency::fromRaw(100); }

}  // namespace

void FrmMain::composeTrailer() {
  Trailer t;
  const int width = M1.ReceiptWidth;
  if (FS.PrinterKind[0] == 1 && !ImgDocOpen->isHidden())
    t.block({{QStringLiteral("Cli.(") + QString::number(M1.CliCodigo) + QStringLiteral("): ") +
              visibleName(M1.CliNombre.str())},
             {QStringLiteral("Dir.: ") + M1.CliDir.str().left(width - 6)}});

  const double balance =
      (Vb::Currency::fromDouble(M1.SaldoAnterior) + Vb::Currency::fromDouble(CommissionSalesAmount)).toDouble();
  if ((balance != 0 && PrintHideChar) || M1.SaldoAnterior != 0) {
    const QString caption = M1.SaldoAnterior != 0 ? QStringLiteral("Saldo Anterior:") : HideCharCaption;
    t.block({{MODULE1::PadBetween(caption, QLatin1Char('$') + money(balance))},
             {QStringLiteral("@Saldo Actual") + rightField(balance + OldTotal, 12)}});
  }

  if (DepositAmount > 0) {
    const QString deposits = QStringLiteral("@Seña/Envases:") + rightField(DepositAmount, 13);
    const Note list{Vb::Trim(DepositList), 1};
    if (exactlyOneCent(OldTotal)) {
      t.block({{deposits}, list});
    } else {
      t.block({{deposits},
               list,
               {QStringLiteral("@Env. Incl.:") + rightField(OldTotal + DepositAmount, 11)}});
    }
  }

  if (FormaDePago == QLatin1String("Cupones")) {
    const bool oneCent = exactlyOneCent(OldTotal);
    double favour = std::abs(Vb::Val(LblTotal->text()));
    if (oneCent) favour += OldTotal;
    const QString paid = oneCent ? QStringLiteral("-.--") : money(M1.ImportePago);
    t.block({{MODULE1::PadBetween(QStringLiteral("Importe Abonado:"), paid)},
             {QStringLiteral("#@Saldo a favor:") + doubleWidthFigure({}, favour, 6)}});
  }

  if (PrintSaldoCliente > 0 && PrintSaldoNumCli > 0)
    t.block({{QStringLiteral("Cli: (") + QString::number(PrintSaldoNumCli) + QLatin1Char(')')},
             {QStringLiteral("#@Saldo C.C.:") + doubleWidthFigure(QStringLiteral("$"), PrintSaldoCliente, 9)}});

  if (M1.PrintItemsTrailer) {
    t.line(11, QStringLiteral("Cant. de Artículos: ") + LblItems->text(), 1);
    --t.n;
  }
  if (NumeroCajeroActual != 0 && M1.PrintCashierTrailer) {
    t.line(t.n - 1, QStringLiteral("Cajero: ") + NombreCajeroActual);
    --t.n;
  }
  if (!Vb::Trim(M1.ParamStr).isEmpty()) {
    M1.ParamStr = Vb::Trim(M1.ParamStr).left(40);
    t.line(t.n - 1, M1.ParamStr, 1);
    --t.n;
  }
  if (t.framed) t.line(20, QString(width, QLatin1Char('-')));
}
