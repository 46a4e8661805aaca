/*
 * Runs the PFiscal commands against a RawPrintServer that plays the remote printer and compares
 * what arrives with exact bytes. connectRemote links the server and takes the printer kind; a
 * command then reads the shared state in FS and M1, joins its fields with FS.FiscalFieldSep and
 * sends them. Commands that need no further preparation sit in a table run through CommandPackets,
 * while CommandLayer holds the scenarios that alter the shared state, script an answer or chain
 * several calls. Those tests set the state after connecting and before the command that reads it.
 * packets() gives the commands alone, whereas received also shows the leading newline and the
 * answer fetches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "platform/Clock.h"
#include "support/FiscalTestPrinter.h"

namespace {

using Packets = QList<QByteArray>;

// A row of the table. The action is stored as a function because the table is built before a
// fixture or server exists; the command must not run until the test body has connected.
struct PacketCase {
  // Becomes the last part of the test's name, so it has to be unique and made of characters
  // GoogleTest accepts there: no blanks or dashes.
  const char* name;
  // Passed to connectRemote. Customer data goes out on kind 2 and not on kind 1, so the kind is
  // part of what a row checks.
  int16_t kind;
  std::function<void()> action;
  // The complete list in sending order; an empty list means the command must stay silent. The
  // literals are split after \x1c wherever the next character is a hex digit: "\x1c" "12.50" is a
  // separator and a price, while one joined literal would read the digits as part of the escape.
  Packets expected;
};

// Trimming has to come before the cut to 20: that gives "JAMóN COCIDO SUPERIO", whereas cutting
// first would spend two places on the leading blanks and end at "SUPER". The accented capital also
// goes out in lower case, as byte F3.
const QString kJamon = QStringLiteral("  JAMÓN COCIDO SUPERIOR XKG  ");  // 29 characters

// Centred text gets half of the free columns as blanks, a half going to the even number. Of 40
// columns, TOTAL leaves 35, so 17.5 becomes 18, and BIENVENIDOS leaves 29, so 14.5 becomes 14.
// Double width, marked by byte F4, halves the line to 20: REMITO gets 7 and ALMACEN LUZ 4.5, so 4.
// In items the VAT factor turns into a percentage, 1.105 to 10.50, and 1.25 in the last amount
// rounds up to 1.3, where printf's "%.1f" would give 1.2.
std::vector<PacketCase> packetCases() {
  return {
      {"OpenReceiptCutsTheTypeToOneLetter", 1, [] { PFiscal::Open_FiscalReceipt("Tique"); }, {"@\x1cT\x1cT"}},
      {"ItemSample", 1, [] { PFiscal::Print_Item(kJamon, 1.5, 12.5, 1.21, 1, 0); },
       {"B\x1cJAM\xf3N COCIDO SUPERIO\x1c" "1.500\x1c" "12.50\x1c" "21.00\x1cM\x1c" "0.0\x1c" "1\x1cT"}},
      {"ItemReducedVatAndReturn", 2, [] { PFiscal::Print_Item("Pan", 2, 0.99, 1.105, 2, 1.25); },
       {"B\x1cPan\x1c" "2.000\x1c" "0.99\x1c" "10.50\x1cm\x1c" "1.3\x1c" "1\x1cT"}},
      {"ItemOtherSignLeavesTheFieldEmpty", 1, [] { PFiscal::Print_Item("Pan", 1, 1, 1.21, 3, 0); },
       {"B\x1cPan\x1c" "1.000\x1c" "1.00\x1c" "21.00\x1c\x1c" "0.0\x1c" "1\x1cT"}},
      {"FiscalTextTrimmedTo28KeepsAccents", 1,
       [] { PFiscal::Print_FiscalText("  ÉXITO: gracias por su compra y hasta pronto  "); },
       {"A\x1c\xc9XITO: gracias por su compra\x1c" "0"}},
      {"Payment", 1, [] { PFiscal::Pay_Total("Efectivo en pesos argentinos", 50); },
       {"D\x1c" "Efectivo en pesos ar\x1c" "50.00\x1cT\x1c" "1"}},
      {"Cancel", 1, [] { PFiscal::Cancel_FiscalReceipt(); }, {"D\x1c" "Anulado\x1c" "100.00\x1c" "C\x1c" "1"}},
      {"OpenNonFiscalTakesThePrinterFirst", 1, [] { PFiscal::Open_NonFiscal(); }, {"CaptureControl", "H"}},
      {"CloseNonFiscalGivesThePrinterBack", 2, [] { PFiscal::Close_NonFiscal(); }, {"J", "ReleaseControl"}},
      {"NonFiscalCentred", 1, [] { PFiscal::Print_NonFiscalText("TOTAL", 1); },
       {"I\x1c" + QByteArray(18, ' ') + "TOTAL\x1c" "0"}},
      {"NonFiscalDoubleWidthCentred", 1, [] { PFiscal::Print_NonFiscalText(QChar(244) + QString("REMITO"), 1); },
       {"I\x1c\xf4" + QByteArray(7, ' ') + "REMITO\x1c" "0"}},
      {"NonFiscalUncentredIsCutNotTrimmed", 1,
       [] { PFiscal::Print_NonFiscalText("  Ítem " + QString(40, 'x'), 0); },
       {"I\x1c  \xedtem " + QByteArray(33, 'x') + "\x1c" "0"}},
      {"Feed", 1, [] { PFiscal::Feed_Paper(); }, {"P\x1c" "1"}},
      {"HeaderCentredDoubleWidth", 1, [] { PFiscal::Set_HeaderLine("#@ALMACEN LUZ", 1); },
       {"]\x1c" "1\x1c\xf4    ALMACEN LUZ"}},
      {"HeaderEmptyErasesTheLine", 1, [] { PFiscal::Set_HeaderLine("", 2); }, {"]\x1c" "2\x1c\x7f"}},
      {"HeaderCentredByAttribute", 1, [] { PFiscal::Set_HeaderLine("  BIENVENIDOS", 3, 1); },
       {"]\x1c" "3\x1c" + QByteArray(14, ' ') + "BIENVENIDOS"}},
      {"HeaderDoubleWidthThenHashIsNotCentred", 1, [] { PFiscal::Set_HeaderLine("@#OFERTA", 4); },
       {"]\x1c" "4\x1c\xf4#OFERTA"}},
      {"HeaderLine11SendsNothing", 1, [] { PFiscal::Set_HeaderLine("X", 11); }, {}},
      {"TrailerLine20", 1, [] { PFiscal::Set_TrailerLine("Gracias", 20); }, {"]\x1c" "20\x1cGracias"}},
      {"TrailerLines10And21SendNothing", 1,
       [] {
         PFiscal::Set_TrailerLine("X", 10);
         PFiscal::Set_TrailerLine("X", 21);
       },
       {}},
      {"FantasyNameUncentredUnchangedEvenPast40", 1, [] { PFiscal::Set_FantasyName("  " + QString(48, 'N'), 1); },
       {"_\x1c" "1\x1c  " + QByteArray(48, 'N')}},
      {"FantasyNameCentred", 2, [] { PFiscal::Set_FantasyName("#MI NEGOCIO", 2); },
       {"_\x1c" "2\x1c" + QByteArray(15, ' ') + "MI NEGOCIO"}},
      {"CustomerDataOnKind2", 2, [] { PFiscal::Set_CustomerData("JUAN PEREZ", 20123456789.0, 0, 0); },
       {"b\x1cJUAN PEREZ\x1c" "20123456789\x1cI\x1c" "C"}},
      {"CustomerDataCodesAndNameCut", 2,
       [] { PFiscal::Set_CustomerData(QString(35, 'Z'), 30111222, 5, 6); },
       {"b\x1c" + QByteArray(29, 'Z') + "\x1c" "30111222\x1c" "B\x1c"}},
      {"CustomerDataOnKind1SendsNothing", 1, [] { PFiscal::Set_CustomerData("JUAN", 1, 0, 0); }, {}},
      {"ResetSendsCancelCloseAndNonFiscalClose", 1, [] { PFiscal::Reset_Printer(); },
       {"D\x1c" "Anulado\x1c" "100.00\x1c" "C\x1c" "1", "E", "J", "ReleaseControl"}},
      {"SetPrinterTime", 2,
       [] { PFiscal::Set_PrinterTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33))); },
       {"X\x1c" "240305\x1c" "140733"}},
      {"AuditByDates", 1, [] { PFiscal::Print_AuditByDates(QDate(2024, 3, 1), QDate(2024, 3, 31)); },
       {":\x1c" "240301\x1c" "240331\x1cZ"}},
      {"DisplayNeedsKind1WithADisplay", 1, [] { PFiscal::Write_Display("Hola", 0); }, {}},
  };
}

// GoogleTest finds this by argument lookup and uses it in failure messages; without it a row would
// be shown as a dump of its bytes.
void PrintTo(const PacketCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface supplies GetParam() on top of the ordinary fiscal fixture.
class CommandPackets : public FiscalTest, public ::testing::WithParamInterface<PacketCase> {};

TEST_P(CommandPackets, SendExactlyTheseBytes) {
  RawPrintServer server;
  connectRemote(server, 1, GetParam().kind);
  GetParam().action();
  // Comparing whole lists also catches a surplus packet or a changed order, such as a non-fiscal
  // open that sends H before CaptureControl.
  EXPECT_EQ(server.packets(), GetParam().expected);
}

// The last argument replaces the default index in the test name, so the row "Feed" runs as
// Commands/CommandPackets.SendExactlyTheseBytes/Feed and can be filtered by that name.
INSTANTIATE_TEST_SUITE_P(Commands, CommandPackets, ::testing::ValuesIn(packetCases()),
                         [](const auto& info) { return std::string(info.param.name); });

class CommandLayer : public FiscalTest {};

// Kinds 1 and 2 are the ones that send. For the others every call below must return quietly, and
// the queries must give an empty or zero value instead of waiting for an answer.
TEST_F(CommandLayer, NothingIsSentForPrinterKindsOtherThanTheFiscalOnes) {
  for (const int16_t kind : {-1, 0, 3, 4}) {
    // A new server for each kind, so bytes from one pass can't be counted in the next.
    RawPrintServer server;
    connectRemote(server, 1, kind);
    // With the display switched on, the kind is the sole reason left for Write_Display to send
    // nothing.
    M1.PrinterDisplay = true;
    PFiscal::Open_FiscalReceipt("T");
    PFiscal::Print_Item("Pan", 1, 1, 1.21, 1, 0);
    PFiscal::Pay_Total("Efectivo", 1);
    PFiscal::Close_FiscalReceipt();
    PFiscal::Open_NonFiscal();
    PFiscal::Print_NonFiscalText("x", 0);
    PFiscal::Close_NonFiscal();
    PFiscal::Set_HeaderLine("x", 1);
    PFiscal::Set_FantasyName("x", 1);
    PFiscal::Write_Display("x", 0);
    PFiscal::Reset_Printer();
    PFiscal::Capture_Control();
    EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 0);
    EXPECT_EQ(PFiscal::Get_Subtotal(), QString());
    EXPECT_EQ(PFiscal::Get_Counters(), QString());
    EXPECT_EQ(PFiscal::Get_LastZ(), 0);
    EXPECT_FALSE(PFiscal::Request_Enabled().isValid());
    // Looks at received and not packets(), so a stray answer fetch would fail the test too.
    EXPECT_TRUE(server.received.isEmpty()) << "kind " << kind;
  }
}

// The separator is read from FS when the packet is built. With it empty the fields D, Efectivo,
// 5.00, T and 1 simply run together.
TEST_F(CommandLayer, PacketsBeforeTheStartUpConnectedCarryNoSeparators) {
  RawPrintServer server;
  connectRemote(server);
  FS.FiscalFieldSep.clear();
  PFiscal::Pay_Total("Efectivo", 5);
  EXPECT_EQ(server.packets(), Packets({"DEfectivo5.00T1"}));
}

TEST_F(CommandLayer, DisplayLinesOfThe614F) {
  RawPrintServer server;
  connectRemote(server);
  M1.PrinterDisplay = true;
  PFiscal::Write_Display("ÁRBOL DE NAVIDAD GRANDE", 0);
  PFiscal::Write_Display("$1.00", 1);
  PFiscal::Write_Display("fin", 2);
  PFiscal::Write_Display("nunca", 3);
  PFiscal::Write_Display("nunca", -1);
  EXPECT_EQ(server.packets(),
            Packets({"\xb2\x1c" "fL\xe1RBOL DE NAVIDAD", "\xb2\x1c" "fK$1.00", "\xb2\x1c" "fNfin"}));
}

TEST_F(CommandLayer, DisplayIsNotWrittenOnThePR4F) {
  RawPrintServer server;
  connectRemote(server, 1, 2);
  M1.PrinterDisplay = true;
  PFiscal::Write_Display("Hola", 0);
  EXPECT_TRUE(server.received.isEmpty());
}

// The display is written before the open command but after the close command. The total line is
// filled to 16 characters: "$12.50", three blanks and "GRACIAS".
TEST_F(CommandLayer, OpenAndCloseShowTheTotalOnTheDisplay) {
  RawPrintServer server;
  connectRemote(server);
  M1.PrinterDisplay = true;
  FS.OldTotal = [] { return 12.5; };
  PFiscal::Open_FiscalReceipt("T");
  // Open is -1 and not 1, so code that compares the flag with 1 would miss an open receipt.
  EXPECT_EQ(FS.FiscalDocOpen, -1);
  PFiscal::Close_FiscalReceipt();
  EXPECT_EQ(FS.FiscalDocOpen, 0);
  EXPECT_EQ(server.packets(), Packets({"\xb2\x1c" "fK$0.00", "\xb2\x1c" "fL", "@\x1cT\x1cT", "E",
                                       "\xb2\x1c" "fL$12.50   GRACIAS", "\xb2\x1c" "fK  POR SU COMPRA "}));
}

// "$1234567.89" takes 11 characters and "GRACIAS" 7, which is more than the 16 of a line, so the
// thanks are dropped and the amount stays whole.
TEST_F(CommandLayer, ATotalTooLongForTheThanksLineIsShownAlone) {
  RawPrintServer server;
  connectRemote(server);
  M1.PrinterDisplay = true;
  FS.OldTotal = [] { return 1234567.89; };
  PFiscal::Close_FiscalReceipt();
  // Index 0 is the close command E. value() yields an empty array when the packet is absent, so
  // the test fails without reading out of range.
  EXPECT_EQ(server.packets().value(1), QByteArray("\xb2\x1c" "fL$1234567.89"));
}

// The seven fields after the first two fill the seven labelled lines, in order, and each line ends
// in a newline, the last included.
TEST_F(CommandLayer, AWantedAnswerIsFetchedWithTabBlankAndTheJobNumber) {
  RawPrintServer server;
  server.answerFor = [](const QByteArray&) {
    return QByteArray("0000\x1c" "0600\x1c" "1\x1c" "2\x1c" "3\x1c" "00000004\x1c" "00000005\x1c" "6.00\x1c" "7.00");
  };
  connectRemote(server);
  EXPECT_EQ(PFiscal::Get_Counters(), QString("Cantidad de Tickets cancelados: 1\n"
                                             "Cantidad de documentos no fiscales emitidos: 2\n"
                                             "Cantidad de documentos fiscales emitidos: 3\n"
                                             "Ultimo ticket emitido: 00000004\n"
                                             "Ultima factura A emitida: 00000005\n"
                                             "Ventas acumuladas: 6.00\n"
                                             "Iva acumulado: 7.00\n"));
  // A query takes two messages: the command after a newline, then a tab, a blank and the job
  // number to collect the answer.
  EXPECT_EQ(server.received, Packets({"\ng", "\t 17"}));
}

// The same record is formatted twice. Number 12 is padded to 0012 both times, but 240305 becomes
// 05-03-24 when asked by number and 05/03/24 when asked by date.
TEST_F(CommandLayer, FiscalMemoryRowsByNumberAndByDate) {
  RawPrintServer server;
  server.answerFor = [](const QByteArray& packet) {
    if (packet.startsWith('7')) return QByteArray("0000\x1c" "0600\x1c" "240304\x1c" "12");
    return QByteArray("0000\x1c" "0600\x1c" "240305\x1c" "12\x1c" "00000345\x1c" "00000006\x1c" "1500.00\x1c"
                      "260.33\x1c" "0.00");
  };
  connectRemote(server);
  EXPECT_EQ(PFiscal::Get_LastZ(), 12);
  EXPECT_EQ(PFiscal::Get_ZByNumber(12), QString("0012\t05-03-24\t00000345\t00000006\t1500.00\t260.33\t0.00"));
  EXPECT_EQ(PFiscal::Get_ZByDate("240305"), QString("0012\t05/03/24\t00000345\t00000006\t1500.00\t260.33\t0.00"));
  EXPECT_EQ(server.packets(), Packets({"7", "<\x1c" "12\x1cZ", "<\x1c" "240305\x1c" "F"}));
}

// An answer that stops after two fields lacks the values asked for, so text queries give an empty
// string and Get_LastZ gives 0.
TEST_F(CommandLayer, ShortAnswersGiveTheDocumentedFallbacks) {
  RawPrintServer server;
  server.answerFor = [](const QByteArray&) { return QByteArray("0000\x1c" "8610"); };
  connectRemote(server);
  EXPECT_EQ(PFiscal::Get_Counters(), QString());
  EXPECT_EQ(PFiscal::Get_LastZ(), 0);
  EXPECT_EQ(PFiscal::Get_ZByNumber(99), QString());
}

// With 3 as the second argument the queries are met locally: the receipt number comes from the
// FS.NumeroComprobante callback and the time from the fixed Clock. Close_Day_Z sends nothing
// either.
TEST_F(CommandLayer, RemoteRouteAnswersSubtotalAndReceiptNumberWithoutSending) {
  RawPrintServer server;
  connectRemote(server, 3);
  FS.NumeroComprobante = [] { return 4321; };
  Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
  EXPECT_EQ(PFiscal::Get_Subtotal(), QString("0"));
  EXPECT_EQ(PFiscal::Get_ReceiptNumber(), 4321);
  PFiscal::Close_Day_Z();
  EXPECT_EQ(PFiscal::Get_PrinterTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
  EXPECT_TRUE(server.received.isEmpty());
}

// The argument is changed in place as well as returned, so callers lose the original text; Ñ and Ü
// keep their case.
TEST_F(CommandLayer, LowerAccentsLowersOnlyTheAccentedVowelCapitals) {
  QString text = QStringLiteral("ÁÉÍÓÚ ÑÜ áé");
  EXPECT_EQ(PFiscal::Lower_Accents(text), QStringLiteral("áéíóú ÑÜ áé"));
  EXPECT_EQ(text, QStringLiteral("áéíóú ÑÜ áé"));
}

}  // namespace
