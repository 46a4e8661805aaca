/*
 * Drives the emulated fiscal printer the way the till does and compares what it answers, prints,
 * displays and keeps on disk. Calls of PFiscal become packets that reach the printer through the
 * print server in FS, while some tests hand packets straight to Execute to see the raw answer. The
 * printer's memory lives in EmuladorFiscal.dat, so a test can write that file, start the printer
 * and see it go on from there. FS, M1 and the clock are shared state, which the fixture sets
 * before a test and a restart leaves alone.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <ostream>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "platform/Clock.h"
#include "support/FileCalls.h"
#include "support/FiscalTestPrinter.h"

namespace {

// The till on its own printer through the local print server, as a new installation.
class Emulator : public FiscalTest {
 protected:
  void SetUp() override {
    FiscalTest::SetUp();
    Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)));
    useLocal(FiscalEmulator::kModel614F);
  }
  // Switches the till to a local printer of the given kind. The print server goes first, so that
  // no connection made for the former kind is used again. The separator is character 28, the \x1c
  // seen in the packets.
  void useLocal(int16_t kind) {
    FS.PrintServer.reset();
    FS.PrinterKind = {kind, 0};
    FS.FiscalFieldSep = QString(QChar(28));
  }
  // Sends a packet by the till's own path, unlike the run helpers below, which call Execute on the
  // printer directly.
  QString answer(const QString& packet) { return PFiscal::Send_Packet(packet, -1).toString(); }
  // The printer goes off and on: nothing of it stays in memory but its file.
  void restartPrinter() {
    FS.PrintServer.reset();
    forgetPrinter();
  }
  // Replaces the whole memory file, so a key not given is absent. Call it while no printer is
  // running, since a running one holds its memory and would not see the change. The ASSERT leaves
  // this helper but not the test that called it.
  void writeState(const QByteArray& lines) {
    QFile file(TestEnvironment::localDataFile("EmuladorFiscal.dat"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines);
  }
  // 1.5 x 12.50 = 18.75, of which 18.75 x 21 / 121 = 3.25 is VAT: the two figures that the Z rows
  // below repeat.
  void sellOne() {
    PFiscal::Open_FiscalReceipt("T");
    PFiscal::Print_Item("JAMÓN COCIDO", 1.5, 12.5, 1.21, 1, 0);
    PFiscal::Pay_Total("Efectivo", 20);
    PFiscal::Close_FiscalReceipt();
  }
};

TEST_F(Emulator, ReceiptNumberFromTheStatusWord) {
  writeState("UltimoTique=123\r\n");
  // The literals are split after \x1c because a hexadecimal escape takes in every hex digit that
  // follows: "\x1c0600" would be one oversized character, while "\x1cT" needs no split.
  EXPECT_EQ(answer("*"), QString("0000\x1c" "0600\x1c" "00000123\x1c" "00000000"));
  // With no receipt open the number given is that of the next one, 123 + 1.
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 124);
  EXPECT_EQ(FS.FiscalDocOpen, 0);
}

TEST_F(Emulator, ReceiptNumberWhileAReceiptIsOpen) {
  writeState("UltimoTique=123\r\nDocumento=T\r\nNumeroDocumento=123\r\n");
  // An open receipt adds 0x1000 to the second status word: 0600 becomes 1600.
  EXPECT_EQ(answer("*"), QString("0000\x1c" "1600\x1c" "00000123\x1c" "00000000"));
  // While a receipt is open the number is its own, 123, with nothing added. The same call also
  // sets FiscalDocOpen from the status.
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 123);
  EXPECT_EQ(FS.FiscalDocOpen, -1);
}

// The VAT is that within the receipt's total, 3.1673 in 18.25 at 21 %, as the till's
// books take it.
TEST_F(Emulator, AReceiptIsPrintedCountedAndTotalled) {
  // Set with #@ in front, the name is looked for on the paper with its letters spaced out. The
  // trailer line, set without it, keeps its normal spacing.
  PFiscal::Set_HeaderLine("#@ALMACEN LUZ", 1);
  PFiscal::Set_TrailerLine("Gracias por su compra", 11);
  PFiscal::Open_FiscalReceipt("T");
  PFiscal::Print_Item("JAMÓN COCIDO", 1.5, 12.5, 1.21, 1, 0);
  // The fifth argument is the sign: 1 sells and 2 takes back. The subtotal is 18.75 - 0.50 =
  // 18.25, and 20 paid gives 1.75 of change.
  PFiscal::Print_Item("Bolsa", 1, 0.5, 1.21, 2, 0);
  EXPECT_EQ(PFiscal::Get_Subtotal(), QString("18.25"));
  PFiscal::Pay_Total("Efectivo", 20);
  PFiscal::Close_FiscalReceipt();
  EXPECT_EQ(PFiscal::Get_Subtotal(), QString("0.00"));
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 2);
  EXPECT_EQ(PFiscal::Get_Counters(), QString("Cantidad de Tickets cancelados: 0\n"
                                             "Cantidad de documentos no fiscales emitidos: 0\n"
                                             "Cantidad de documentos fiscales emitidos: 1\n"
                                             "Ultimo ticket emitido: 00000001\n"
                                             "Ultima factura A emitida: 00000000\n"
                                             "Ventas acumuladas: 18.25\n"
                                             "Iva acumulado: 3.17\n"));
  const QString paper = tape();
  EXPECT_TRUE(paper.contains("A L M A C E N   L U Z")) << paper.toStdString();
  EXPECT_TRUE(paper.contains("05/03/24")) << paper.toStdString();
  EXPECT_TRUE(paper.contains("TIQUE")) << paper.toStdString();
  EXPECT_TRUE(paper.contains("1.500 x 12.50")) << paper.toStdString();
  // The capital Ó comes out in lower case on the paper, while the plain capitals around it stay as
  // sent.
  EXPECT_TRUE(paper.contains(QStringLiteral("JAMóN COCIDO (21.00)"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("TOTAL +18.25\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("SU VUELTO +1.75\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains("Gracias por su compra")) << paper.toStdString();
}

// Two receipts of a half-cent line, the printer off and on between them: each line is
// its amount to the cent, and the day's sales, kept in the memory file across the restart,
// add the receipts as printed; a return of such a line takes its whole cent back.
TEST_F(Emulator, TheDaysSalesAddTheReceiptsAsPrintedAcrossARestart) {
  // Half of 0.01 is 0.005, which prints as 0.01. With sign 2 the line is -0.01, and a whole item
  // of 0.01 follows to bring that receipt to 0.00.
  const auto sellHalfCent = [](int16_t sign) {
    PFiscal::Open_FiscalReceipt("T");
    PFiscal::Print_Item("CLAVO", 0.5, 0.01, 1.21, sign, 0);
    if (sign == 2) PFiscal::Print_Item("CLAVO", 1, 0.01, 1.21, 1, 0);
    PFiscal::Close_FiscalReceipt();
  };
  sellHalfCent(1);
  // The file keeps amounts as whole cents, so 0.01 is stored as 1.
  EXPECT_TRUE(TestEnvironment::readDataFile("EmuladorFiscal.dat").contains("VentasDia=1\r\n"));
  restartPrinter();
  sellHalfCent(1);
  EXPECT_EQ(tape().count(QRegularExpression("\nTOTAL +0.01\n")), 2) << tape().toStdString();
  // 0.02 is the sum of two rounded receipts. Adding the exact half cents first would give 0.01.
  PFiscal::Close_Day_Z();
  EXPECT_TRUE(tape().contains(QRegularExpression("\nTOTAL VENTAS +0.02\n"))) << tape().toStdString();

  // Marks where the first day ends on the tape, so that the counts below do not find its lines
  // again.
  const qsizetype secondDay = tape().size();
  sellHalfCent(2);  // -0.01 and 0.01 make 0.00
  sellHalfCent(1);
  PFiscal::Close_Day_Z();
  const QString paper = tape().mid(secondDay);
  EXPECT_TRUE(paper.contains(QRegularExpression("\nCLAVO \\(21.00\\) +-0.01\n"))) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL +0.00\n"))) << paper.toStdString();
  EXPECT_EQ(paper.count(QRegularExpression("\nTOTAL +0.01\n")), 1) << paper.toStdString();
  EXPECT_TRUE(paper.contains(QRegularExpression("\nTOTAL VENTAS +0.01\n"))) << paper.toStdString();
}

TEST_F(Emulator, TheDailyCloseShowsTheDaysSalesAsTheirOwnFigureOnTheSixteenColumns) {
  M1.PrinterDisplay = true;
  M1.MoneyFormat = "0.00";
  // "Ventas: " takes 8 of the 16 columns, which leaves 8 for the amount. $18.75 fits whole;
  // 12500.00 fills the 8 and loses the sign; 1250000.00 would need 10 and loses its cents;
  // 12500000.50 is rounded to 12500001; 125000000 has 9 digits and is shown as asterisks.
  const QList<QPair<QByteArray, QString>> cases = {{"1875", "Ventas: $18.75"},
                                                   {"1250000", "Ventas: 12500.00"},
                                                   {"125000000", "Ventas: 1250000"},
                                                   {"1250000000", "Ventas: 12500000"},
                                                   {"1250000050", "Ventas: 12500001"},
                                                   {"12500000000", "Ventas: ********"}};
  for (const auto& [cents, shown] : cases) {
    // The printer has to be off before the file is rewritten. The next one reads the new figure
    // when it starts, and nothing of the previous close is left over.
    restartPrinter();
    writeState("VentasDia=" + cents + "\r\n");
    PFiscal::Close_Day_Z();
    EXPECT_EQ(printer()->DisplayLine(1), shown) << cents.toStdString();
  }
}

// The takings of a shop of millions: every figure the till sends and the paper prints
// keeps its cents, the items, payments and display as the day's VAT and the Z. The day's
// VAT adds each receipt's VAT to the cent (2171564.12 + 1442262.77 + 867768.60 +
// 5144047.29), as the printer keeps each document.
TEST_F(Emulator, AmountsOfMillionsKeepTheirCentsOnThePaperAndInTheZ) {
  struct Item {
    double quantity;
    double price;
    QString printed;  // the quantity line, when the quantity is not 1
    QString amount;
  };
  struct Receipt {
    QList<Item> items;
    QString total;
  };
  // Two products test the rounding: 501 x 12345.67 = 6185180.67 exactly, and 2.125 x 1000000.03 =
  // 2125000.06375, printed as 2125000.06.
  const QList<Receipt> receipts = {
      {{{1, 12500000, {}, "12500000.00"}, {1, 12345.67, {}, "12345.67"}}, "12512345.67"},
      {{{501, 12345.67, "501.000 x 12345.67", "6185180.67"}, {2.125, 1000000.03, "2.125 x 1000000.03", "2125000.06"}},
       "8310180.73"},
      {{{1, 5000000.01, {}, "5000000.01"}}, "5000000.01"},
      {{{1, 29639510.60, {}, "29639510.60"}}, "29639510.60"},
  };
  M1.PrinterDisplay = true;
  // Matches a whole printed line, from one line break to the next, with spaces between label and
  // amount. Both texts are escaped because they hold brackets and points, which would otherwise
  // act as pattern signs.
  const auto line = [](const QString& left, const QString& right) {
    return QRegularExpression("\\n" + QRegularExpression::escape(left) + " +" + QRegularExpression::escape(right) + "\\n");
  };
  for (const Receipt& r : receipts) {
    PFiscal::Open_FiscalReceipt("T");
    for (const Item& i : r.items) PFiscal::Print_Item("ARROZ", i.quantity, i.price, 1.21, 1, 0);
    const double total = Vb::Val(r.total);
    // The total is captured by value because FS keeps the function after this pass of the loop,
    // when the variable is gone.
    FS.OldTotal = [total] { return total; };
    PFiscal::Pay_Total("Efectivo", total);
    PFiscal::Close_FiscalReceipt();
    const QString paper = tape();
    for (const Item& i : r.items) {
      if (!i.printed.isEmpty()) {
        EXPECT_TRUE(paper.contains(i.printed + "\n")) << i.printed.toStdString();
      }
      EXPECT_TRUE(paper.contains(line("ARROZ (21.00)", i.amount))) << i.amount.toStdString();
    }
    EXPECT_TRUE(paper.contains(line("Efectivo", r.total))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(line("TOTAL", r.total))) << paper.toStdString();
    EXPECT_EQ(printer()->DisplayLine(0), "$" + r.total);  // too long for "GRACIAS" beside it
  }
  // The sales are the four printed totals: 12512345.67 + 8310180.73 + 5000000.01 + 29639510.60 =
  // 55462037.01.
  EXPECT_TRUE(PFiscal::Get_Counters().endsWith("Ventas acumuladas: 55462037.01\nIva acumulado: 9625642.78\n"))
      << PFiscal::Get_Counters().toStdString();
  PFiscal::Close_Day_Z();
  EXPECT_TRUE(tape().contains(line("IVA", "9625642.78"))) << tape().toStdString();
  EXPECT_TRUE(tape().contains(line("TOTAL VENTAS", "55462037.01"))) << tape().toStdString();
  // The third field is the number of the last receipt and not the day's count: the second Z below
  // covers a single receipt and shows 00000005.
  EXPECT_EQ(PFiscal::Get_ZByNumber(1), "0001\t05-03-24\t00000004\t00000000\t55462037.01\t9625642.78\t0.00");

  PFiscal::Open_FiscalReceipt("T");
  // The largest amount of eight digits and two decimals. Its VAT is 99999999.99 x 21 / 121 =
  // 17355371.90.
  PFiscal::Print_Item("ARROZ", 1, 99999999.99, 1.21, 1, 0);
  PFiscal::Pay_Total("Efectivo", 99999999.99);
  PFiscal::Close_FiscalReceipt();
  PFiscal::Close_Day_Z();
  EXPECT_TRUE(tape().contains(line("TOTAL", "99999999.99"))) << tape().toStdString();
  EXPECT_TRUE(tape().contains(line("TOTAL VENTAS", "99999999.99"))) << tape().toStdString();
  EXPECT_EQ(PFiscal::Get_ZByNumber(2), "0002\t05-03-24\t00000005\t00000000\t99999999.99\t17355371.90\t0.00");
}

// Five receipts of 0.5 x 3.01: each prints TOTAL 1.51 and holds 0.26 of VAT (0.2621 within
// 1.51). The day and its Z add them as printed: 7.55 and 1.30, never 7.53 or 1.31.
TEST_F(Emulator, TheZAddsEachReceiptAsItWasPrinted) {
  for (int receipt = 0; receipt < 5; ++receipt) {
    PFiscal::Open_FiscalReceipt("T");
    // 3.01 has no exact binary form, so half of it is not exactly 1.505 as a double. The line must
    // still round up to 1.51.
    PFiscal::Print_Item("JAMON", 0.5, 3.01, 1.21, 1, 0);
    PFiscal::Close_FiscalReceipt();
  }
  EXPECT_EQ(tape().count(QRegularExpression("\nTOTAL +1.51\n")), 5) << tape().toStdString();
  EXPECT_TRUE(PFiscal::Get_Counters().endsWith("Ventas acumuladas: 7.55\nIva acumulado: 1.30\n"))
      << PFiscal::Get_Counters().toStdString();
  // The file holds the same sums in cents, 5 x 151 = 755 and 5 x 26 = 130, so the rounding is
  // already done before the Z reads them.
  EXPECT_TRUE(TestEnvironment::readDataFile("EmuladorFiscal.dat").contains("VentasDia=755\r\nIvaDia=130\r\n"));
  PFiscal::Close_Day_Z();
  EXPECT_TRUE(tape().contains(QRegularExpression("\nIVA +1.30\n"))) << tape().toStdString();
  EXPECT_TRUE(tape().contains(QRegularExpression("\nTOTAL VENTAS +7.55\n"))) << tape().toStdString();
  EXPECT_EQ(PFiscal::Get_ZByNumber(1), "0001\t05-03-24\t00000005\t00000000\t7.55\t1.30\t0.00");
}

TEST_F(Emulator, DailyCloseGoesIntoTheFiscalMemory) {
  M1.PrinterDisplay = true;
  sellOne();
  PFiscal::Close_Day_Z();
  EXPECT_EQ(MODULE1::GetSett("ZCounter", ""), QString("1"));
  EXPECT_EQ(printer()->DisplayLine(0), QString("INFORME Z1 05/03"));
  EXPECT_EQ(printer()->DisplayLine(1), QString("Ventas: $18.75"));
  EXPECT_EQ(PFiscal::Get_LastZ(), 1);
  const QString row = QString("0001\t05-03-24\t00000001\t00000000\t18.75\t3.25\t0.00");
  EXPECT_EQ(PFiscal::Get_ZByNumber(1), row);
  // The search by date takes year, month and day as two digits each and gives the same row, except
  // that its date is written with slashes instead of hyphens.
  EXPECT_EQ(PFiscal::Get_ZByDate("240305"), QString(row).replace("05-03-24", "05/03/24"));
  // A Z that was not made gives an empty text.
  EXPECT_EQ(PFiscal::Get_ZByNumber(2), QString());
  EXPECT_TRUE(PFiscal::Get_Counters().contains("Ventas acumuladas: 0.00\n"));
  EXPECT_TRUE(tape().contains("INFORME DIARIO DE CIERRE Z"));

  // The closes come back from the file, and the numbering goes on from it: the next Z is 2 and its
  // last receipt is 00000002.
  restartPrinter();
  EXPECT_EQ(PFiscal::Get_ZByNumber(1), row);
  sellOne();
  PFiscal::Close_Day_Z();
  EXPECT_EQ(PFiscal::Get_LastZ(), 2);
  EXPECT_EQ(PFiscal::Get_ZByNumber(2), QString("0002\t05-03-24\t00000002\t00000000\t18.75\t3.25\t0.00"));
}

TEST_F(Emulator, AReceiptLeftOpenSurvivesARestart) {
  PFiscal::Open_FiscalReceipt("T");
  PFiscal::Print_Item("Pan", 2, 1.25, 1.21, 1, 0);
  // Clears what the till remembers, so that the -1 found below can come only from the printer's
  // status.
  FS.FiscalDocOpen = 0;
  restartPrinter();
  // 2 x 1.25, so the line sold before the restart had reached the file by the time the printer was
  // off.
  EXPECT_EQ(PFiscal::Get_Subtotal(), QString("2.50"));
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 1);
  EXPECT_EQ(FS.FiscalDocOpen, -1);
  // Cancels the open receipt. Its number stays used: the next is 2, and the cancelled counter goes
  // to 1.
  PFiscal::Reset_Printer();
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 2);
  EXPECT_TRUE(PFiscal::Get_Counters().startsWith("Cantidad de Tickets cancelados: 1\n"));
  EXPECT_TRUE(tape().contains("COMPROBANTE CANCELADO"));
}

// The memory reaches its file at each fiscal event; the lines of an open receipt wait for
// the next one, so that a receipt is not written to the disk once per line.
TEST_F(Emulator, TheFileHoldsTheReceiptFromItsOpeningAndItsLinesFromItsClose) {
  // Reads the file anew at each call, so every check sees the disk as it is at that moment.
  const auto state = [] { return TestEnvironment::readDataFile("EmuladorFiscal.dat"); };
  PFiscal::Open_FiscalReceipt("T");
  EXPECT_TRUE(state().contains("Documento=T\r\nNumeroDocumento=1\r\n")) << state().toStdString();
  PFiscal::Print_Item("Pan", 2, 1.25, 1.21, 1, 0);
  PFiscal::Pay_Total("Efectivo", 5);
  EXPECT_FALSE(state().contains("Item=")) << state().toStdString();
  // The payment of 5 is held back like the item; the file still has the zero written when the
  // receipt was opened.
  EXPECT_TRUE(state().contains("Pagado=0\r\n"));
  PFiscal::Close_FiscalReceipt();
  EXPECT_TRUE(state().contains("UltimoTique=1\r\n"));
  EXPECT_TRUE(state().contains("Fiscales=1\r\nVentasDia=250\r\n")) << state().toStdString();
  EXPECT_TRUE(state().contains("Documento=\r\n"));
}

// A memory file the disk takes no more of: the command that would change the memory is not
// carried out (nothing printed, the file whole as it was) and is refused with the fiscal
// memory error, the failure naming the file; with room again the printer goes on from it.
TEST_F(Emulator, AMemoryTheDiskCannotTakeStaysWholeAndItsCommandIsRefused) {
  const auto run = [this](const QString& packet) { return printer()->Execute(packet).value_or(QString()); };
  const auto memory = [] { return TestEnvironment::readDataFile("EmuladorFiscal.dat"); };
  sellOne();
  const QByteArray before = memory();
  const QString paper = tape();
  // Matches on the beginning of the name, so a file written beside the memory under a longer name
  // finds the disk full too.
  FileCalls::FullFrom(1, [](const QString& path) { return QFileInfo(path).fileName().startsWith("EmuladorFiscal.dat"); });
  // 8601 is the idle 0600 with 0x8001 added, the bits of the memory error.
  EXPECT_EQ(run("@\x1cT\x1cT"), QString("0000\x1c" "8601"));
  EXPECT_EQ(memory(), before);
  EXPECT_EQ(tape(), paper) << "nothing printed";
  EXPECT_EQ(run("*"), QString("0000\x1c" "0600\x1c" "00000001\x1c" "00000000")) << "no receipt open";
  EXPECT_EQ(printer()->WriteFailure(), "Disco lleno: no se pudo escribir EmuladorFiscal.dat");
  EXPECT_EQ(PFiscal::FaultText(PrinterFault::Refused),
            "La Impresora Fiscal rechazó el comando. Disco lleno: no se pudo escribir EmuladorFiscal.dat.");
  FileCalls::FullFrom(0);
  // The refused opening used up no number: this receipt is 2, straight after the one sold at the
  // start. The success also clears the failure text, and FaultText goes back to its short form.
  EXPECT_EQ(run("@\x1cT\x1cT"), QString("0000\x1c" "1600\x1c" "00000002"));
  EXPECT_TRUE(printer()->WriteFailure().isEmpty());
  EXPECT_EQ(PFiscal::FaultText(PrinterFault::Refused), "La Impresora Fiscal rechazó el comando.");
  restartPrinter();
  EXPECT_EQ(run("*"), QString("0000\x1c" "1600\x1c" "00000002\x1c" "00000000")) << "from its file";
}

TEST_F(Emulator, NonFiscalDocumentsPrintTheirLines) {
  PFiscal::Open_NonFiscal();
  PFiscal::Print_NonFiscalText("LISTADO", 1);
  // A line that begins with character 244 prints its letters spaced out, whereas the one above
  // prints them close together.
  PFiscal::Print_NonFiscalText(QChar(244) + QString("REMITO"), 1);
  PFiscal::Feed_Paper();
  PFiscal::Close_NonFiscal();
  EXPECT_TRUE(tape().contains(QString(16, ' ') + "LISTADO\n"));
  EXPECT_TRUE(tape().contains("R E M I T O\n"));
  EXPECT_TRUE(PFiscal::Get_Counters().contains("no fiscales emitidos: 1\n"));
}

TEST_F(Emulator, PrinterClockFollowsTheLastSetting) {
  PFiscal::Set_PrinterTime(QDateTime(QDate(2024, 3, 6), QTime(8, 0, 0)));
  // 90,000 milliseconds are one minute and a half, so 8:00:00 becomes 8:01:30. The date set is a
  // day ahead of the fixed clock, and the restart must not bring the printer back to the till's
  // time.
  Clock::Advance(90'000);
  EXPECT_EQ(PFiscal::Get_PrinterTime(), QDateTime(QDate(2024, 3, 6), QTime(8, 1, 30)));
  restartPrinter();
  EXPECT_EQ(PFiscal::Get_PrinterTime(), QDateTime(QDate(2024, 3, 6), QTime(8, 1, 30)));
}

TEST_F(Emulator, AuditPrintsTheClosesOfThePeriod) {
  sellOne();
  PFiscal::Close_Day_Z();
  Clock::Fix(QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
  // A second close in April, with no sales, gives the audit something to leave out.
  PFiscal::Close_Day_Z();
  PFiscal::Print_AuditByDates(QDate(2024, 3, 1), QDate(2024, 3, 31));
  // Cuts the tape at the last audit heading, because the reports printed by the two closes stand
  // before it and could match the same texts.
  const QString audit = tape().mid(tape().lastIndexOf("AUDITORIA"));
  EXPECT_TRUE(audit.contains("Z 0001  05/03/24")) << audit.toStdString();
  EXPECT_FALSE(audit.contains("Z 0002")) << audit.toStdString();
  EXPECT_TRUE(audit.contains(QRegularExpression("TOTAL VENTAS +18.75\n"))) << audit.toStdString();
}

struct FaultCase {
  const char* name;
  FiscalEmulator::Fault fault;
  const char* packet;
  const char* answer;
};

// GoogleTest finds this function by the type of the argument and uses it to show the case by its
// name instead of its raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class EmulatorFaults : public Emulator, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(EmulatorFaults, AnswerWithTheirStatusWords) {
  PFiscal::Open_FiscalReceipt("T");
  // Set after the opening, which would otherwise meet the fault itself. That is why the second
  // word in these cases starts from 1600, the value with a receipt open.
  printer()->SetFault(GetParam().fault);
  EXPECT_EQ(answer(GetParam().packet), QString(GetParam().answer));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, EmulatorFaults,
    ::testing::Values(FaultCase{"PaperOutRefusesAnItem", FiscalEmulator::Fault::PaperOut, "B\x1cPan\x1c" "1.000\x1c" "1.00\x1c" "21.00\x1cM\x1c" "0.0\x1c" "1\x1cT", "8020\x1c" "1600"},
                      FaultCase{"PaperOutStillAnswersTheSubtotal", FiscalEmulator::Fault::PaperOut, "C\x1cN", "8020\x1c" "1600\x1c" "0\x1c" "0.00\x1c" "0.00\x1c" "0.00"},
                      FaultCase{"RefusedStatus", FiscalEmulator::Fault::Refuse, "*", "0000\x1c" "9620"},
                      FaultCase{"SecondOpenIsNotValidNow", FiscalEmulator::Fault::None, "@\x1cT\x1cT", "0000\x1c" "9620"},
                      FaultCase{"UnknownCommand", FiscalEmulator::Fault::None, "Q", "0000\x1c" "9608"},
                      FaultCase{"ItemWithAnInvalidQuantity", FiscalEmulator::Fault::None, "B\x1cPan\x1c" "uno\x1c" "1.00\x1c" "21.00\x1cM\x1c" "0.0\x1c" "1\x1cT", "0000\x1c" "9610"}));

struct PlanCase {
  const char* name;
  const char* plan;          // the control file's line
  const char* faultedAnswer; // of the packet that meets the fault
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class FaultPlans : public Emulator, public ::testing::WithParamInterface<PlanCase> {};

// Three items: the plan names the second; the first is carried out, the second is not,
// and the fault lasts until the control file goes.
TEST_P(FaultPlans, StartAtTheChosenPacketAndLastUntilTheFileGoes) {
  const QString item = QString("B\x1cPan\x1c" "1.000\x1c" "1.00\x1c" "21.00\x1cM\x1c" "0.0\x1c" "1\x1cT");
  // No answer at all becomes an empty text here, which is why the silent and disconnected plans
  // expect "".
  const auto run = [this](const QString& packet) { return printer()->Execute(packet).value_or(QString()); };
  PFiscal::Open_FiscalReceipt("T");
  TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, GetParam().plan);
  EXPECT_EQ(run(item), QString("0000\x1c" "1600"));
  EXPECT_EQ(run(item), QString::fromLatin1(GetParam().faultedAnswer));
  EXPECT_EQ(run(item), QString::fromLatin1(GetParam().faultedAnswer)) << "the fault lasts";
  ASSERT_TRUE(QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName)));
  EXPECT_EQ(run(item), QString("0000\x1c" "1600")) << "mended";
  // The third field of the subtotal counts the items: the first and the one after the file was
  // removed make 2.
  EXPECT_EQ(run("C\x1cN").split(QChar(28)).value(2), "2") << "the faulted items were not sold";
}

// The plans name command B and the count 2, so the fault begins at the second item. One of them
// ends in a line break, as a file written with an editor may.
INSTANTIATE_TEST_SUITE_P(
    Plans, FaultPlans,
    ::testing::Values(PlanCase{"PaperOut", "paper-out B 2", "8020\x1c" "1600"},
                      PlanCase{"Refuse", "refuse B 2\n", "0000\x1c" "9620"},
                      PlanCase{"Silent", "silent B 2", ""}, PlanCase{"Disconnect", "disconnect B 2", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both faults look the same to the caller of Execute, which gets no value. Disconnected() is what
// tells them apart.
TEST_F(Emulator, ADisconnectedPrinterSaysSoAndTheOtherFaultsDoNot) {
  printer()->SetFault(FiscalEmulator::Fault::Silent);
  EXPECT_FALSE(printer()->Execute("*").has_value());
  EXPECT_FALSE(printer()->Disconnected());
  printer()->SetFault(FiscalEmulator::Fault::Disconnected);
  EXPECT_FALSE(printer()->Execute("*").has_value());
  EXPECT_TRUE(printer()->Disconnected());
}

TEST(EmulatorFaultText, NamesAFaultAndOptionallyACommandAndACount) {
  const auto plan = FiscalEmulator::ParseFault("refuse E 3");
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->fault, FiscalEmulator::Fault::Refuse);
  EXPECT_EQ(plan->command, QChar('E'));
  EXPECT_EQ(plan->count, 3);
  EXPECT_EQ(FiscalEmulator::ParseFault("disconnect")->fault, FiscalEmulator::Fault::Disconnected);
  // A plan without a command leaves it null instead of choosing one.
  EXPECT_TRUE(FiscalEmulator::ParseFault("silent")->command.isNull());
  // The command and the count go together: a command alone, one of two letters, a count of 0 or
  // not a number, and words left over are each rejected, as are an empty line and an unknown
  // fault.
  for (const char* wrong : {"", "fire", "refuse E", "refuse EE 1", "refuse E 0", "refuse E x", "refuse E 1 2"})
    EXPECT_FALSE(FiscalEmulator::ParseFault(wrong).has_value()) << wrong;
}

TEST_F(Emulator, OnlyThePR4FTakesCustomerDataAndReceiptInvoices) {
  const QString customer = QString("b\x1cJUAN\x1c" "20123456789\x1cI\x1c" "C");
  // The 614F answers the customer packet as an unknown command, 8608, but the "A" receipt as an
  // invalid field, 8610, since it does know the command "@".
  EXPECT_EQ(answer(customer), QString("0000\x1c" "8608"));
  EXPECT_EQ(answer("@\x1c" "A\x1cT"), QString("0000\x1c" "8610"));
  useLocal(FiscalEmulator::kModelPR4F);
  EXPECT_EQ(answer(customer), QString("0000\x1c" "0600"));
  EXPECT_EQ(answer("@\x1c" "A\x1cT"), QString("0000\x1c" "1600\x1c" "00000001"));
  EXPECT_TRUE(tape().contains("FACTURA \"A\""));
  EXPECT_TRUE(tape().contains("JUAN"));
  // The PR4F does not know this command either. The answer is 9608 and not 8608 because the
  // invoice opened above is still open.
  EXPECT_EQ(answer(QChar(178) + QString("\x1c" "fLHola")), QString("0000\x1c" "9608"));
}

TEST_F(Emulator, The614FShowsItsDisplayLines) {
  M1.PrinterDisplay = true;
  PFiscal::Write_Display("Bienvenidos", 1);
  EXPECT_EQ(printer()->DisplayLine(1), QString("Bienvenidos"));
}

}  // namespace
