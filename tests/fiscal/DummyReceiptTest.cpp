// The one-cent receipt that finishes a receipt left open, the paper pause of the fiscal
// printer and the recall of the last receipt.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "core/DayTotalsFile.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "support/ArticleFixture.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"

namespace {

using Packets = QList<QByteArray>;

// Joins the fields with 0x1C, the separator of the printer's packets. The first field is the
// command itself, such as "B" for an item or "E" for the close.
QByteArray packet(const QList<QByteArray>& fields) { return fields.join("\x1c"); }

class DummyReceipt : public SaleCloseTest {
 protected:
  // Leaves a receipt open with a chosen number. The number goes into the day record and is saved
  // before the header is printed, so that the receipt opened in advance is the one later booked
  // under it.
  void openReceiptAhead(int32_t number) {
    M1.DiarioRec.NumeroComprobante = number;
    DayTotalsFile::Save();
    main.Print_FinalHeader();
  }
};

TEST_F(DummyReceipt, WithNoReceiptOpenOnlyTheTrailerLinesAreProgrammed) {
  set("TrailerCaption7", "HASTA PRONTO");
  set("ImprimirItemsTrailer", "Si");
  // The settings are written before this call, so that the printer set up here already finds them.
  loadFiscal();
  recordPackets();
  const QByteArray before = diarioBytes();
  main.PrintDummyDoc();
  EXPECT_EQ(server->packets,
            Packets({packet({"]", "11", "\x7f"}), packet({"]", "12", "\x7f"}), packet({"]", "16", "\x7f"}),
                     packet({"]", "17", "\x7f"}), packet({"]", "18", "HASTA PRONTO"}), packet({"]", "19", "\x7f"}),
                     packet({"]", "20", "\x7f"})}));
  EXPECT_EQ(diarioBytes(), before);
  EXPECT_TRUE(auditTape().isEmpty());
}

TEST_F(DummyReceipt, AnOpenReceiptIsSoldOneCentClosedAndBookedLikeAnyReceipt) {
  loadFiscal();
  NetCapture net;
  ASSERT_TRUE(net.Attach(main));
  openReceiptAhead(41);
  // Recording starts after the receipt is open, so the seven packets belong to PrintDummyDoc: five
  // come before the item, then the item and the close.
  recordPackets();
  const DiarioRecord before = diario();
  main.PrintDummyDoc();

  const Packets sent = server->packets;
  ASSERT_EQ(sent.size(), 7);
  EXPECT_EQ(sent[5], packet({"B", "DEPARTAMENTO 12", "1.000", "0.01", "21.00", "M", "0.0", "1", "T"}));
  EXPECT_EQ(sent[6], "E");
  EXPECT_EQ(FS.FiscalDocOpen, 0);
  const QStringList tape = auditTape();
  EXPECT_EQ(tape.mid(3), QStringList({MODULE1::PadBetween("DEPARTAMENTO 12", "0.01"),
                                      MODULE1::PadBetween("TOTAL:", "0.01"), QString(40, '_')}));
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Numero, Importe, Condicion FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toInt(), 41) << "the receipt just closed";
  EXPECT_DOUBLE_EQ(register_[0].value(1).toDouble(), 0.01);
  EXPECT_EQ(register_[0].value(2).toString(), "CF");

  const DiarioRecord after = diario();
  EXPECT_EQ(after.NumeroComprobante, 42);
  // raw counts ten-thousandths of the currency unit, so one cent is 0.01 x 10000 = 100. The same
  // 100 must reach the grand total, department 12, the receipts, the hour, the cashier and the
  // cash.
  EXPECT_EQ(after.GranTotal.raw - before.GranTotal.raw, 100);
  EXPECT_EQ(after.DptoImporte[12].raw - before.DptoImporte[12].raw, 100);
  EXPECT_EQ(after.DptoUnid[12], before.DptoUnid[12] + 1);
  EXPECT_EQ(after.TotalReceipts.raw - before.TotalReceipts.raw, 100);
  EXPECT_EQ(after.Receipts, before.Receipts + 1);
  EXPECT_EQ(after.Comprobantes, before.Comprobantes + 1);
  EXPECT_EQ(after.HoraImporte[10].raw - before.HoraImporte[10].raw, 100);
  EXPECT_EQ(after.CajeroImporte[0].raw - before.CajeroImporte[0].raw, 100);
  EXPECT_EQ(after.Efectivo.raw - before.Efectivo.raw, 100);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000042");
  EXPECT_EQ(MODULE1::GetSett("z1dirty", "No"), "Si");
  const auto day = rows("Diario.mdb", "SELECT Ventas, Q FROM Main");
  ASSERT_EQ(day.size(), 1);
  EXPECT_DOUBLE_EQ(day[0].value(0).toDouble(), 0.01);
  const auto words = net.Take();
  ASSERT_EQ(words.size(), 1);
  // The other stations are told the next number, 42, and not the 41 just closed.
  EXPECT_EQ(words[0].word, "IncNumTk");
  EXPECT_EQ(words[0].param, "42");

  main.PrintDummyDoc();
  EXPECT_EQ(diario().NumeroComprobante, 42) << "no receipt open the second time";
}

TEST_F(DummyReceipt, TheLastReceiptNumberWrapsAndHoldsAtTheDaysLimit) {
  loadFiscal();
  // Set before openReceiptAhead, which saves the record. 32767 is the largest 16-bit signed value,
  // so one more receipt must leave the counter there instead of turning it negative.
  M1.DiarioRec.Comprobantes = 32767;
  // The largest number of eight digits: it is booked as it is, and the next one starts again at 0.
  openReceiptAhead(99999999);
  main.PrintDummyDoc();
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Numero FROM ListaDocs");
  ASSERT_EQ(register_.size(), 1);
  EXPECT_EQ(register_[0].value(0).toInt(), 99999999);
  EXPECT_EQ(diario().NumeroComprobante, 0);
  EXPECT_EQ(diario().Comprobantes, 32767);
  EXPECT_EQ(main.Lbl[1]->text(), "Tkt.# 00000000");
}

TEST_F(DummyReceipt, APausedPrinterIsEnabledOnlyWhenTheCashierSaysSo) {
  loadFiscal();
  sellOnDepartment("500");
  main.SSPrinter->click();  // the cashier pauses the printer
  EXPECT_TRUE(main.SSPrinter->isChecked());
  EXPECT_FALSE(main.SSPrinterMsg->isHidden());
  EXPECT_EQ(main.SSPrinter->toolTip(), "Impresora Fiscal sin papel!");

  keypad("3*");
  prompts().expectMsgBox("La Impresora Fiscal está inhabilitada temporalmente", vbNo);
  press(Qt::Key_Return);
  EXPECT_EQ(main.BufferMult, "3") << "No leaves even the entry as it was";
  // Linea is one more than the rows sold: 2 with this one item, and 1 again when the sale has
  // closed.
  EXPECT_EQ(main.Linea, 2);
  // The second button, No, is the default, so a stray Enter does not resume the printer.
  EXPECT_EQ(prompts().shown().last().style, vbYesNo | vbCritical | vbDefaultButton2);

  // Undoes the 3 keyed before the refused entry, which is still waiting as multiplier.
  main.BufferMult = "1";
  prompts().expectMsgBox("La Impresora Fiscal está inhabilitada temporalmente", vbYes);
  tenderWith(0);
  closeWith();
  EXPECT_FALSE(main.SSPrinter->isChecked());
  EXPECT_TRUE(main.SSPrinterMsg->isHidden());
  EXPECT_EQ(main.SSPrinter->toolTip(), "Impresora Fiscal habilitada.");
  EXPECT_EQ(main.Linea, 1) << "the sale closed";
}

TEST_F(DummyReceipt, ResumingWithTheFinalHeaderFinishesTheReceiptOpenedInAdvance) {
  set("FinalHeader", "Si");
  loadFiscal();
  openReceiptAhead(7);
  sellOnDepartment("500");
  // Unlike a click, setChecked emits no clicked signal; the button simply stands pressed when the
  // sale is tendered.
  main.SSPrinter->setChecked(true);
  // Answering Yes first finishes receipt 7 with its one cent. The sale of 5.00, keyed as 500, then
  // becomes receipt 8, and rowid shows that they were booked in this order.
  prompts().expectMsgBox("La Impresora Fiscal está inhabilitada temporalmente", vbYes);
  tenderWith(0);
  closeWith();
  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Numero, Importe FROM ListaDocs ORDER BY rowid");
  ASSERT_EQ(register_.size(), 2);
  EXPECT_EQ(register_[0].value(0).toInt(), 7);
  EXPECT_DOUBLE_EQ(register_[0].value(1).toDouble(), 0.01) << "the dummy receipt first";
  EXPECT_EQ(register_[1].value(0).toInt(), 8);
  EXPECT_DOUBLE_EQ(register_[1].value(1).toDouble(), 5.0);
}

TEST_F(DummyReceipt, TheLastReceiptComesBackToBeClosedAgain) {
  set("RegistrarActividades", "Si");
  loadFiscal();
  sell("5678");
  sell("1234");
  tenderWith(0);
  closeWith();
  const QByteArray recalled = ArticleFixture::FileBytes("Recall.dbp");
  const int32_t next = diario().NumeroComprobante;
  // A sale still in progress when the recall comes. Its row must be gone afterwards: Linea 3 means
  // two rows, those of the closed receipt in their first order.
  sellOnDepartment("700");
  main.Reprint_LastTique();
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_EQ(cell(2, 0), "1234");
  EXPECT_EQ(serialisation(), recalled);
  // The day record holds the number of the next receipt, so the one reprinted is next - 1.
  EXPECT_TRUE(SaleRecordRows::Activities().last().endsWith(QString::fromUtf8("Re-impresión Ult.Ticket #") +
                                                           QString::number(next - 1)));
}

}  // namespace
