// A sale whose close was cut once the printer had printed its ticket waits where it was
// given back (its restaurant table, or the counter's screen) until the printer can say so;
// what the waiter or the cashier adds to it meanwhile is an order still to be charged. When
// the printer then says that the ticket printed, the ticket is booked as printed and the lines
// added since stay where they were added, the cashier told where and for how much. A
// give-back never writes over an order a table took meanwhile, and a table holding a sale
// given back shows its light.
//
// The close runs in a child process (a death test, this program started again on this
// test's folder) that ends itself with _exit() at a step of the close, as a till killed there
// ends; the starts then run in this process on the disk and the printer the child left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "controls/LedOption.h"
#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "sale/CloseJournal.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"
#include "sale/TableWalk.h"

namespace {

constexpr int kEnded = 9;
constexpr int kDone = 7;

class WaitingSale : public TableWalk {
 protected:
  void TearDown() override {
    Prompt::SetHandler(&prompts());
    TableWalk::TearDown();
  }

  // LECHE and YERBA closed in cash at `table` (the counter for 0, outside table mode unless
  // `tableMode`) in a child that ends as the close reaches its step `step`; the cashier is
  // heard from then on.
  void closeCutAt(int table, const char* step, bool tableMode = false) {
    if (table > 0 || tableMode) set("RestoMode", "Si");
    EXPECT_EXIT(
        {
          loadFiscal(1, saleArticles());
          main.show();
          if (table > 0) {
            prompts().expectInputBox("Indique el número de mesa que desea abrir:", QString::number(table));
            key(Qt::Key_BracketRight);
          }
          scan("4001");
          scan("4002");
          tenderWith(0);
          CloseJournal::StepHook() = [step = std::string(step)](const char* reached) {
            if (step == reached) _exit(kEnded);
          };
          key(Qt::Key_Return);
          _exit(kDone);
        },
        [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == kEnded; }, "");
    Prompt::SetHandler(&told);
  }

  // The till starts again with the printer answering.
  void startWithThePrinter() {
    printerBack();
    startAgain(true);
  }

  // The register's rows, their amounts in order.
  static QStringList booked() {
    QStringList amounts;
    for (const QSqlRecord& row : rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs ORDER BY rowid"))
      amounts << QString::number(row.value(0).toDouble(), 'f', 2);
    return amounts;
  }
  QString said() const { return told.texts.join(" | "); }
};

// Where the sale waits for the printer, and when the printer says that its ticket printed.
enum class Place { TableFive, Counter, CounterOfTableMode };
enum class Said { AtAStart, AtItsOwnClose };

struct Walk {
  const char* name;
  Place place;
  Said said;
  const char* toldText;  // what the cashier is told of the order kept
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class AnOrderAddedWhileTheSaleWaits : public WaitingSale, public ::testing::WithParamInterface<Walk> {};

// Table 5's LECHE and YERBA (or the counter's) cut once the printer printed their ticket,
// and the till started without the printer: the sale waits at table 5 (on the counter's
// screen), where AZUCAR is added. The printer then says that the ticket printed, at a start
// with it, or at the sale's own close after a start where it was silent: 4,734.50 is booked
// as printed, and AZUCAR stays where it was added (the counter's screen in table mode too),
// the cashier told so, and at that close that what it took covers AZUCAR; table 5's light on;
// closed there, it is booked too, and the day holds each order once. AZUCAR went with the
// printed sale's account (or recovery file) without a word: the day 4,734.50 for 5,634.50 ordered.
TEST_P(AnOrderAddedWhileTheSaleWaits, StaysWhereItWasAddedWhenTheTicketTurnsOutPrinted) {
  const Walk& walk = GetParam();
  const bool atTheTable = walk.place == Place::TableFive;
  closeCutAt(atTheTable ? 5 : 0, "Impreso", walk.place == Place::CounterOfTableMode);
  if (walk.said == Said::AtAStart)
    startAgain(false);
  else
    startAgainThePrinterSilentAtTheStart();
  if (atTheTable) {
    ASSERT_TRUE(said().contains(QStringLiteral("espera en la mesa 5 sin registrar"))) << said().toStdString();
    openTable(5);
  } else {
    ASSERT_TRUE(said().contains(QStringLiteral("vuelve a la pantalla"))) << said().toStdString();
  }
  ASSERT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  scan("4003");
  ASSERT_EQ(main.LblTotal->text(), "5634.50");

  const qsizetype before = told.texts.size();
  if (walk.said == Said::AtAStart) {
    if (atTheTable) toCounter();
    startWithThePrinter();
  } else {
    closeInCash();
  }
  SCOPED_TRACE(said().toStdString());
  EXPECT_TRUE(told.texts.mid(before).contains(QString::fromUtf8(walk.toldText)));
  EXPECT_EQ(booked(), QStringList{"4734.50"}) << "the ticket booked as printed";
  EXPECT_EQ(diario().GranTotal.raw, 47345000);
  EXPECT_FALSE(CloseJournal::Read());
  if (atTheTable) {
    EXPECT_EQ(main.LblTable[0]->text(), "0");
    EXPECT_EQ(main.Linea, 1) << "the counter's screen stays empty";
    EXPECT_EQ(accountLines(tableFive()), QStringList{"AZUCAR"});
    EXPECT_TRUE(main.VtOption1[4]->LedOn()) << "table 5 keeps an order";
    openTable(5);
  }
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_EQ(main.LblTotal->text(), "900.00");
  closeInCash();
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(booked(), (QStringList{"4734.50", "900.00"})) << "each order booked once";
  EXPECT_EQ(diario().GranTotal.raw, 56345000);
  EXPECT_FALSE(exists(tableFive()));
  EXPECT_FALSE(exists("Break_Restore.tmp"));
  EXPECT_FALSE(exists("Cuenta_Mesa_000000.vdl"));
}

INSTANTIATE_TEST_SUITE_P(
    Walks, AnOrderAddedWhileTheSaleWaits,
    ::testing::Values(
        Walk{"AtTableFiveAStartWithThePrinter", Place::TableFive, Said::AtAStart,
             "La impresora fiscal imprimió el comprobante Tkt# 1 de la mesa 5, por 4734.50. Lo que se agregó después no "
             "está en ese comprobante: en la mesa 5 quedan 900.00 $ sin cobrar."},
        Walk{"AtTableFiveItsOwnClose", Place::TableFive, Said::AtItsOwnClose,
             "La impresora fiscal imprimió el comprobante Tkt# 1 de la mesa 5, por 4734.50. Lo que se agregó después no "
             "está en ese comprobante: en la mesa 5 quedan 900.00 $ sin registrar. Este cierre cobró 5634.50, eso "
             "incluido: al cerrarlo, regístrelo sin volver a cobrárselo al cliente."},
        Walk{"AtTheCounterAStartWithThePrinter", Place::Counter, Said::AtAStart,
             "La impresora fiscal imprimió el comprobante Tkt# 1, por 4734.50. Lo que se agregó después no está en ese "
             "comprobante: en la pantalla quedan 900.00 $ sin cobrar."},
        Walk{"AtTheCounterItsOwnClose", Place::Counter, Said::AtItsOwnClose,
             "La impresora fiscal imprimió el comprobante Tkt# 1, por 4734.50. Lo que se agregó después no está en ese "
             "comprobante: en la pantalla quedan 900.00 $ sin registrar. Este cierre cobró 5634.50, eso incluido: al "
             "cerrarlo, regístrelo sin volver a cobrárselo al cliente."},
        Walk{"AtTheCounterOfTableModeAStartWithThePrinter", Place::CounterOfTableMode, Said::AtAStart,
             "La impresora fiscal imprimió el comprobante Tkt# 1, por 4734.50. Lo que se agregó después no está en ese "
             "comprobante: en la pantalla quedan 900.00 $ sin cobrar."},
        Walk{"AtTheCounterOfTableModeItsOwnClose", Place::CounterOfTableMode, Said::AtItsOwnClose,
             "La impresora fiscal imprimió el comprobante Tkt# 1, por 4734.50. Lo que se agregó después no está en ese "
             "comprobante: en la pantalla quedan 900.00 $ sin registrar. Este cierre cobró 5634.50, eso incluido: al "
             "cerrarlo, regístrelo sin volver a cobrárselo al cliente."}),
    [](const auto& info) { return std::string(info.param.name); });

// The counter's LECHE and YERBA cut once the printer printed their ticket, and the till
// started without the printer: the sale comes back to the screen, where YERBA is deleted and
// AZUCAR added. A start with the printer books the ticket as printed; since a printed line
// was deleted, the screen keeps the sale as it was left, LECHE and AZUCAR, and the cashier is
// told to compare it with the ticket before charging it. The start cleared the screen.
TEST_F(WaitingSale, APrintedLineDeletedSinceLeavesTheWholeSaleToCompareWithTheTicket) {
  closeCutAt(0, "Impreso");
  startAgain(false);
  ASSERT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  key(Qt::Key_Backspace);  // the last line goes without a question
  ASSERT_EQ(descriptions(), QStringList{"LECHE"});
  scan("4003");

  const qsizetype before = told.texts.size();
  startWithThePrinter();
  SCOPED_TRACE(said().toStdString());
  EXPECT_TRUE(told.texts.mid(before).contains(QString::fromUtf8(
      "La impresora fiscal imprimió el comprobante Tkt# 1, por 4734.50, y después se quitó o se cambió alguna de sus "
      "líneas: la pantalla conserva la venta como quedó, 2134.50 $ sin cobrar. Compárelo con el comprobante impreso "
      "antes de cobrarlo, para no cobrar dos veces lo que ya se imprimió.")));
  EXPECT_EQ(booked(), QStringList{"4734.50"});
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "AZUCAR"}));
  EXPECT_FALSE(CloseJournal::Read());
}

// How table 5's sale, given back by the tick over the order it took, is settled.
enum class Then { ClosedWithoutThePrinter, PrintedAtAStart };

struct GiveBack {
  const char* name;
  const char* cutAt;  // the close's step the till ends at
  Then then;
};

void PrintTo(const GiveBack& g, std::ostream* os) { *os << g.name; }

class AGiveBackOverAnOrder : public WaitingSale, public ::testing::WithParamInterface<GiveBack> {};

// Table 5's close cut, and the start without the printer cannot write table 5's account: the
// sale waits in its close's journal. Table 5, opened meanwhile empty and unlit, takes AZUCAR;
// the tick then gives the sale back to table 5 with AZUCAR after its lines, the cashier
// told, the light on. Closed without the printer (its ticket never printed), the
// whole table is booked once; printed before the cut, the ticket is booked at a start with
// the printer and AZUCAR stays at table 5 to be closed: each order once either way. The tick
// wrote the sale over AZUCAR, which was lost.
TEST_P(AGiveBackOverAnOrder, KeepsTheOrderAndBooksEachOnce) {
  const GiveBack& g = GetParam();
  closeCutAt(5, g.cutAt);
  FileCalls::RefuseOnly(1, [](const QString& path) { return FullDisk::KnownName(path) == tableFive(); });
  startAgain(false);
  FileCalls::RefuseOnly(0);
  ASSERT_TRUE(said().contains(QStringLiteral("la venta no se pudo devolver a la mesa 5 ("))) << said().toStdString();
  ASSERT_FALSE(exists(tableFive()));
  openTable(5);
  ASSERT_TRUE(descriptions().isEmpty());
  scan("4003");
  toCounter();

  const qsizetype before = told.texts.size();
  main.TmrCnslt_Timer();
  SCOPED_TRACE(said().toStdString());
  EXPECT_EQ(told.texts.mid(before).join(" | "),
            QString::fromUtf8("La venta del comprobante Tkt# 1, que no se había podido devolver, espera en la mesa 5 sin "
                              "registrar, junto con el pedido que la mesa tomó mientras tanto, que sigue a sus líneas. Al "
                              "cerrarla, Vendal le preguntará a la impresora si la imprimió antes de imprimirla."));
  EXPECT_EQ(accountLines(tableFive()), (QStringList{"LECHE", "YERBA", "AZUCAR"}));
  EXPECT_TRUE(main.VtOption1[4]->LedOn());
  EXPECT_EQ(main.Linea, 1) << "the counter's screen stays empty";

  if (g.then == Then::ClosedWithoutThePrinter) {
    openTable(5);
    EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA", "AZUCAR"}));
    closeInCash();
    EXPECT_EQ(main.LblTable[0]->text(), "0");
    startWithThePrinter();
    EXPECT_EQ(booked(), QStringList{"5634.50"});
  } else {
    startWithThePrinter();
    EXPECT_EQ(booked(), QStringList{"4734.50"});
    EXPECT_EQ(accountLines(tableFive()), QStringList{"AZUCAR"});
    openTable(5);
    EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
    closeInCash();
    EXPECT_EQ(booked(), (QStringList{"4734.50", "900.00"}));
  }
  EXPECT_EQ(diario().GranTotal.raw, 56345000) << "each order once";
  EXPECT_FALSE(exists(tableFive()));
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_FALSE(CloseJournal::ReadHeld());
}

INSTANTIATE_TEST_SUITE_P(Ticks, AGiveBackOverAnOrder,
                         ::testing::Values(GiveBack{"NotPrinted", "Abriendo", Then::ClosedWithoutThePrinter},
                                           GiveBack{"Printed", "Impreso", Then::PrintedAtAStart}),
                         [](const auto& info) { return std::string(info.param.name); });

// Table 5's close cut as its document was being opened, and the start with the printer
// cannot write table 5's account: the sale waits in its journal, and table 5 is unlit. The
// system menu's printer reset gives it back to table 5 as the journal goes: table 5's light
// comes on, and opened, it shows the sale. The reset left the light off.
TEST_F(WaitingSale, APrinterResetThatGivesTheSaleBackLightsItsTable) {
  closeCutAt(5, "Abriendo");
  FileCalls::RefuseOnly(1, [](const QString& path) { return FullDisk::KnownName(path) == tableFive(); });
  startWithThePrinter();
  FileCalls::RefuseOnly(0);
  ASSERT_TRUE(said().contains(QStringLiteral("la venta no se pudo devolver a la mesa 5 ("))) << said().toStdString();
  ASSERT_FALSE(main.VtOption1[4]->LedOn());

  QAction* reset = main.findChild<QAction*>("mnuSistema_8");
  ASSERT_TRUE(reset && reset->isEnabled());
  reset->trigger();
  SCOPED_TRACE(said().toStdString());
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_EQ(accountLines(tableFive()), (QStringList{"LECHE", "YERBA"}));
  EXPECT_TRUE(main.VtOption1[4]->LedOn()) << "table 5 shows the sale it holds";
  openTable(5);
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
}

}  // namespace
