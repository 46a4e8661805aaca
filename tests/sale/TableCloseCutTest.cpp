// A restaurant table's close cut right after each of its file calls, on the till's own
// printer, and the till started again without the printer ("Iniciar Sin Impresora"): the
// sale waits in one place, its table, whatever the cut met. The counter's screen stays
// empty through the start, the clock's ticks and another table's order; what the cashier
// is told names the table and never says that the sale is back on the screen. Table 5 is
// then closed without the printer, or left until the idle time-out closes it, and the till
// started again with the printer: whatever the printer answers, the order is booked once
// (one register row, one archive row, the day's total its 4,734.50), and the other table's
// order stays where it was taken.
//
// The close runs in a child process (a death test, this program started again on this
// test's folder) that ends itself with _exit() right after its n-th call that changes a
// file (FileCalls), as a till killed there ends; the starts then run in this process on the
// disk and the printer the child left.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <functional>
#include <string>
#include <vector>

#include "controls/LedOption.h"
#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "fiscal/FrmFConnect.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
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
// The changes to files of the table's close, from its Return to its end.
constexpr int kCloseChanges = 88;

// What becomes of table 5 after the start without the printer.
enum class Then { ClosedWithoutThePrinter, LeftUntilTheTimeOut };

struct Cut {
  Then then;
  int n;  // the change after which the till ends; one past the close's last: it runs whole
};

std::string nameOf(const Cut& cut) {
  return std::string(cut.then == Then::ClosedWithoutThePrinter ? "ClosedWithoutThePrinter" : "LeftUntilTheTimeOut") +
         std::to_string(cut.n);
}
void PrintTo(const Cut& cut, std::ostream* os) { *os << nameOf(cut); }

class TableCut : public TableWalk {
 protected:
  void SetUp() override {
    TableWalk::SetUp();
    set("RestoMode", "Si");
    set("TimeAbandonMode", "2");
    set("TimeAbandonPreset", "2");
    set("TimeAbandonCancelDoc", "5");
  }


  // Table 5's LECHE and YERBA closed in cash in a child that `endAt` makes end at a moment
  // of the close (the Return on); true when the close ran whole.
  // Closed at the counter for `table` 0.
  bool closeEndingAt(const std::function<void()>& endAt, int table = 5) {
    const QString done = doneFile();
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
          endAt();
          key(Qt::Key_Return);
          FileCalls::Count(false);
          if (main.Linea == 1) QFile(done).open(QIODevice::WriteOnly);
          _exit(kDone);
        },
        [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == kEnded || WEXITSTATUS(status) == kDone); },
        "");
    return QFile::exists(done);
  }
  // Right after the n-th change to a file.
  bool closeEndingAfter(int n, int table = 5) {
    return closeEndingAt(
        [n] {
          FileCalls::EndAfter(n, kEnded);
          FileCalls::Count(true);
        },
        table);
  }

  // Seconds pass, the clock window's service ticking at each.
  static void idle(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      Clock::Advance(1000);
      FrmClock::Instance().Timer2_Timer();
    }
  }
  static int registered() {
    return rows("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs").value(0).value(0).toInt();
  }


  // What the cashier was told since `from`, which says where the sale is: never on the
  // screen, which stays empty; at its table, table 5.
  void expectToldOnlyWhereItIs(qsizetype from) {
    for (const QString& text : told.texts.mid(from)) {
      EXPECT_FALSE(text.contains(QStringLiteral("vuelve a la pantalla")) ||
                   text.contains(QStringLiteral("volverá a la pantalla")))
          << text.toStdString();
      if (text.contains(QStringLiteral("espera en la mesa")))
        EXPECT_TRUE(text.contains(QStringLiteral("espera en la mesa 5 "))) << text.toStdString();
    }
  }
};

class TableCloseCut : public TableCut, public ::testing::WithParamInterface<Cut> {};

TEST_P(TableCloseCut, TheSaleWaitsAtItsTableAndIsBookedOnce) {
  const Cut cut = GetParam();
  const bool whole = closeEndingAfter(cut.n);
  if (cut.n > kCloseChanges) {
    ASSERT_TRUE(whole) << "the table stops short of the close's last change";
  } else if (whole) {
    GTEST_SKIP() << "fewer changes";
  }
  Prompt::SetHandler(&told);
  const auto scripted = qScopeGuard([this] { Prompt::SetHandler(&prompts()); });
  SCOPED_TRACE(nameOf(cut));

  startAgain(false);
  ASSERT_EQ(FS.PrinterKind[0], -1) << "started without the printer";
  EXPECT_EQ(main.Linea, 1) << "the counter's screen stays empty";
  EXPECT_TRUE(main.VtOption1[4]->LedOn() == exists(tableFive())) << "table 5's light shows its account";
  // The ticks, another table open and the counter again put nothing on the counter's screen.
  main.TmrCnslt_Timer();
  openTable(7);
  scan("4003");
  main.TmrCnslt_Timer();
  toCounter();
  main.TmrCnslt_Timer();
  EXPECT_EQ(main.Linea, 1) << "the counter's screen stays empty";
  expectToldOnlyWhereItIs(0);

  const bool atTableFive = exists(tableFive());
  EXPECT_TRUE(atTableFive || registered() == 1) << "at table 5, or booked";
  if (atTableFive) {
    openTable(5);
    EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
    EXPECT_EQ(main.LblTotal->text(), "4734.50");
    if (cut.then == Then::ClosedWithoutThePrinter) {
      closeInCash();
      EXPECT_EQ(main.LblTable[0]->text(), "0") << "closed";
    } else {
      idle(6);
      EXPECT_EQ(main.LblTable[0]->text(), "0") << "the time-out closed the table";
      EXPECT_TRUE(main.VtOption1[4]->LedOn()) << "its order waits at it";
    }
  }

  printerBack();
  const qsizetype before = told.texts.size();
  startAgain(true);
  main.TmrCnslt_Timer();
  EXPECT_EQ(main.Linea, 1) << "the counter's screen stays empty";
  expectToldOnlyWhereItIs(before);
  if (exists(tableFive())) {  // not printed: still table 5's order
    EXPECT_EQ(registered(), 0);
    openTable(5);
    EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
    closeInCash();
  }
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  EXPECT_EQ(registered(), 1) << "booked once";
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1) << "archived once";
  EXPECT_EQ(diario().GranTotal.raw, 47345000) << "the day holds the order once";
  EXPECT_FALSE(exists(tableFive()));
  EXPECT_EQ(accountLines("Cuenta_Mesa_001007.vdl"), QStringList{"AZUCAR"});
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_FALSE(CloseJournal::ReadHeld());
  EXPECT_EQ(main.Linea, 1);
}

std::vector<Cut> cuts() {
  std::vector<Cut> all;
  for (const Then then : {Then::ClosedWithoutThePrinter, Then::LeftUntilTheTimeOut})
    for (int n = 1; n <= kCloseChanges + 1; ++n) all.push_back({then, n});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Changes, TableCloseCut, ::testing::ValuesIn(cuts()),
                         [](const auto& info) { return nameOf(info.param); });

class CounterCloseCut : public TableCut, public ::testing::WithParamInterface<int> {};

// The counter's LECHE and YERBA of table mode, their close cut right after each of its file
// changes, and the till started without the printer: the sale is on the counter's screen
// (back from its close) or booked, never both, and stays so through the ticks and a visit to
// table 7, which takes AZUCAR. Closed there without the printer, and the till started again
// with it, whatever the printer answers the order is booked once, the counter's account
// gone, and table 7's order where it was taken.
TEST_P(CounterCloseCut, TheSaleIsOnTheCounterOrBookedAndBookedOnce) {
  const int n = GetParam();
  const bool whole = closeEndingAfter(n, 0);
  if (n > kCloseChanges) {
    ASSERT_TRUE(whole) << "the counter's close stops short of the table close's last change";
  } else if (whole) {
    GTEST_SKIP() << "fewer changes";
  }
  Prompt::SetHandler(&told);
  const auto scripted = qScopeGuard([this] { Prompt::SetHandler(&prompts()); });
  SCOPED_TRACE("cut after change " + std::to_string(n));

  startAgain(false);
  ASSERT_EQ(FS.PrinterKind[0], -1) << "started without the printer";
  const QStringList shown = descriptions();
  EXPECT_TRUE(shown == (QStringList{"LECHE", "YERBA"}) ? registered() == 0 : shown.isEmpty() && registered() == 1)
      << "on the counter's screen or booked: " << shown.join(", ").toStdString();
  main.TmrCnslt_Timer();
  openTable(7);
  scan("4003");
  main.TmrCnslt_Timer();
  toCounter();
  main.TmrCnslt_Timer();
  EXPECT_EQ(descriptions(), shown) << "the visit to table 7 changed the counter's screen";
  if (!shown.isEmpty()) {
    EXPECT_EQ(main.LblTotal->text(), "4734.50");
    closeInCash();
    EXPECT_EQ(main.Linea, 1) << "closed";
  }

  printerBack();
  startAgain(true);
  main.TmrCnslt_Timer();
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  EXPECT_EQ(main.Linea, 1) << "the counter's screen empty";
  EXPECT_EQ(registered(), 1) << "booked once";
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1) << "archived once";
  EXPECT_EQ(diario().GranTotal.raw, 47345000) << "the day holds the order once";
  EXPECT_FALSE(exists("Cuenta_Mesa_000000.vdl"));
  EXPECT_EQ(accountLines("Cuenta_Mesa_001007.vdl"), QStringList{"AZUCAR"});
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_FALSE(CloseJournal::ReadHeld());
}

INSTANTIATE_TEST_SUITE_P(Changes, CounterCloseCut, ::testing::Range(1, kCloseChanges + 2),
                         [](const auto& info) { return "After" + std::to_string(info.param); });

// Table 5's close cut as its document was being opened, and the start without the printer
// cannot write table 5's account (the disk refuses that one write): it says that the sale
// could not go back to table 5 and keeps it in its close's journal; the next tick puts it at
// table 5, not on the counter's screen, and says so, and table 5's light comes on. Closed
// there, it is booked once. The start and the tick put it on the counter's screen.
TEST_F(TableCut, ASaleTheStartCouldNotGiveBackGoesToItsTableAtATick) {
  closeEndingAt([] {
    CloseJournal::StepHook() = [](const char* step) {
      if (std::string(step) == "Abriendo") _exit(kEnded);
    };
  });
  Prompt::SetHandler(&told);
  const auto scripted = qScopeGuard([this] { Prompt::SetHandler(&prompts()); });
  FileCalls::RefuseOnly(1, [](const QString& path) { return FullDisk::KnownName(path) == tableFive(); });
  startAgain(false);
  FileCalls::RefuseOnly(0);
  const QString atTheStart = told.texts.join(" | ");
  EXPECT_TRUE(atTheStart.contains(QStringLiteral("la venta no se pudo devolver a la mesa 5 (")) &&
              atTheStart.contains(QString::fromUtf8("volverá a la mesa 5 en cuanto")))
      << atTheStart.toStdString();
  EXPECT_FALSE(exists(tableFive()));
  EXPECT_EQ(main.Linea, 1);

  const qsizetype before = told.texts.size();
  main.TmrCnslt_Timer();
  EXPECT_EQ(told.texts.mid(before).join(" | "),
            QString::fromUtf8("La venta del comprobante Tkt# 1, que no se había podido devolver, espera en la mesa 5 sin "
                              "registrar. Al cerrarla, Vendal le preguntará a la impresora si la imprimió antes de "
                              "imprimirla."));
  EXPECT_EQ(main.Linea, 1) << "the counter's screen stays empty";
  EXPECT_TRUE(main.VtOption1[4]->LedOn());
  expectToldOnlyWhereItIs(0);
  openTable(5);
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  closeInCash();
  EXPECT_EQ(main.LblTable[0]->text(), "0");
  printerBack();
  startAgain(true);
  EXPECT_EQ(registered(), 1);
  EXPECT_EQ(diario().GranTotal.raw, 47345000);
  EXPECT_FALSE(exists(tableFive()));
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_FALSE(CloseJournal::ReadHeld());
}

// How the till starts after table 5's close was cut: without the printer, or with it, the
// printer silent at the start and answering again from then on.
enum class Restart { WithoutThePrinter, PrinterSilentAtTheStart };

class AnotherTablesClose : public TableCut, public ::testing::WithParamInterface<Restart> {};

// Table 5's close cut once the printer had printed its ticket, before its journal said so,
// and the start, unanswered, gives the sale back to table 5. Table 7's AZUCAR is closed
// next: without the printer the close is refused, naming table 5, which is closed first;
// with the printer answering again the close asks it, and table 5's printed sale leaves its
// table and is posted at the tick. Each order is booked once and the ticket of table 5 is on
// the paper once. Table 5's sale went to the counter's screen as well, and table 7's close
// was refused saying that it had not come back to the screen.
TEST_P(AnotherTablesClose, WaitsForTheSaleAtItsTableToBeSettledFirst) {
  const Restart restart = GetParam();
  closeEndingAt([] {
    CloseJournal::StepHook() = [](const char* step) {
      if (std::string(step) == "Impreso") _exit(kEnded);
    };
  });
  Prompt::SetHandler(&told);
  const auto scripted = qScopeGuard([this] { Prompt::SetHandler(&prompts()); });
  if (restart == Restart::WithoutThePrinter)
    startAgain(false);
  else
    startAgainThePrinterSilentAtTheStart();
  EXPECT_TRUE(told.texts.join(" | ").contains(QStringLiteral("espera en la mesa 5 sin registrar")))
      << told.texts.join(" | ").toStdString();
  expectToldOnlyWhereItIs(0);
  EXPECT_EQ(accountLines(tableFive()), (QStringList{"LECHE", "YERBA"}));
  main.TmrCnslt_Timer();
  EXPECT_EQ(main.Linea, 1) << "the counter's screen stays empty";

  openTable(7);
  scan("4003");
  const qsizetype before = told.texts.size();
  closeInCash();
  ASSERT_EQ(main.LblTable[0]->text(), "7");
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"}) << "refused";
  const QString refusal = told.texts.mid(before).join(" | ");
  if (restart == Restart::WithoutThePrinter) {
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(
        "que espera en la mesa 5 sin registrar: ciérrela o anúlela antes de cerrar otra venta.")))
        << refusal.toStdString();
    EXPECT_EQ(accountLines(tableFive()), (QStringList{"LECHE", "YERBA"}));
    toCounter();
    openTable(5);
    closeInCash();
    ASSERT_EQ(main.LblTable[0]->text(), "0") << told.texts.join(" | ").toStdString();
    openTable(7);
    closeInCash();
    ASSERT_EQ(main.LblTable[0]->text(), "0") << told.texts.join(" | ").toStdString();
    printerBack();
    startAgain(true);
  } else {
    EXPECT_TRUE(refusal.contains(QString::fromUtf8("ya impreso, todavía no se registró"))) << refusal.toStdString();
    EXPECT_FALSE(exists(tableFive())) << "its printed sale is no longer table 5's order";
    toCounter();
    EXPECT_FALSE(main.VtOption1[4]->LedOn());
    main.TmrCnslt_Timer();
    EXPECT_FALSE(CloseJournal::Read()) << "posted at the tick";
    openTable(7);
    closeInCash();
    ASSERT_EQ(main.LblTable[0]->text(), "0") << told.texts.join(" | ").toStdString();
  }
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  expectToldOnlyWhereItIs(0);
  EXPECT_EQ(registered(), 2) << "each order booked once";
  EXPECT_EQ(SaleRecordRows::Archive().size(), 2);
  EXPECT_EQ(diario().GranTotal.raw, 56345000);
  EXPECT_EQ(tape().count(QStringLiteral("LECHE")), 1) << tape().toStdString();
  EXPECT_FALSE(exists(tableFive()));
  EXPECT_FALSE(exists(QStringLiteral("Cuenta_Mesa_001007.vdl")));
  EXPECT_FALSE(CloseJournal::Read());
  EXPECT_FALSE(CloseJournal::ReadHeld());
}

INSTANTIATE_TEST_SUITE_P(Restarts, AnotherTablesClose,
                         ::testing::Values(Restart::WithoutThePrinter, Restart::PrinterSilentAtTheStart),
                         [](const auto& info) {
                           return info.param == Restart::WithoutThePrinter ? "WithoutThePrinter" : "PrinterSilentAtTheStart";
                         });

// Whether the cashier visits table 5 before closing the counter sale again.
enum class Visit { None, ToTableFive };

class ACounterCloseCut : public TableCut, public ::testing::WithParamInterface<Visit> {};

// The counter's LECHE and YERBA closed in table mode, the close cut once the printer had
// printed its ticket, before its journal said so, and the till started with the printer
// silent at the start: the sale is back on the counter's screen and in the counter's
// account. Closed there (after a visit to table 5 and back), the printer says that it
// printed it: booked once, printed once, and the counter's account goes with it. The close
// was refused, saying that the sale had not come back to the screen, or, after the visit,
// that the printed sale was still to be registered.
TEST_P(ACounterCloseCut, IsBookedOnceFromTheCounter) {
  EXPECT_EXIT(
      {
        loadFiscal(1, saleArticles());
        main.show();
        scan("4001");
        scan("4002");
        tenderWith(0);
        CloseJournal::StepHook() = [](const char* step) {
          if (std::string(step) == "Impreso") _exit(kEnded);
        };
        key(Qt::Key_Return);
        _exit(kDone);
      },
      [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) == kEnded; }, "");
  Prompt::SetHandler(&told);
  const auto scripted = qScopeGuard([this] { Prompt::SetHandler(&prompts()); });
  startAgainThePrinterSilentAtTheStart();
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  EXPECT_TRUE(told.texts.join(" | ").contains(QStringLiteral("La venta vuelve a la pantalla")));
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  EXPECT_EQ(accountLines(QStringLiteral("Cuenta_Mesa_000000.vdl")), (QStringList{"LECHE", "YERBA"}));
  if (GetParam() == Visit::ToTableFive) {
    openTable(5);
    EXPECT_TRUE(descriptions().isEmpty());
    toCounter();
    EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  }
  const qsizetype before = told.texts.size();
  closeInCash();
  EXPECT_EQ(main.Linea, 1) << "closed: " << told.texts.mid(before).join(" | ").toStdString();
  EXPECT_EQ(registered(), 1);
  EXPECT_EQ(diario().GranTotal.raw, 47345000);
  EXPECT_EQ(tape().count(QStringLiteral("LECHE")), 1) << tape().toStdString();
  EXPECT_FALSE(exists(QStringLiteral("Cuenta_Mesa_000000.vdl")));
  EXPECT_FALSE(CloseJournal::Read());
  openTable(5);
  toCounter();
  EXPECT_EQ(main.Linea, 1) << "nothing comes back to the counter";
}

INSTANTIATE_TEST_SUITE_P(Restarts, ACounterCloseCut, ::testing::Values(Visit::None, Visit::ToTableFive),
                         [](const auto& info) { return info.param == Visit::None ? "ClosedStraightAway" : "AfterAVisitToATable"; });

// Table 5's close cut once the printer had printed its ticket, the printer silent at the
// start: the sale waits at table 5. Table 7's close asks the printer, which says that it
// printed table 5's ticket: that sale leaves table 5, and table 7's close is refused until
// it is posted. Table 5 takes its next order, AZUCAR, before the tick that posts the printed
// sale: AZUCAR stays at table 5. Read without its journal's word that the sale had left
// table 5, the posting took table 5's account, AZUCAR in it.
TEST_F(TableCut, ATablesNextOrderTakenBeforeThePostingOfItsPrintedSaleStaysThere) {
  closeEndingAt([] {
    CloseJournal::StepHook() = [](const char* step) {
      if (std::string(step) == "Impreso") _exit(kEnded);
    };
  });
  Prompt::SetHandler(&told);
  const auto scripted = qScopeGuard([this] { Prompt::SetHandler(&prompts()); });
  startAgainThePrinterSilentAtTheStart();
  ASSERT_EQ(accountLines(tableFive()), (QStringList{"LECHE", "YERBA"}));
  openTable(7);
  scan("4003");
  const qsizetype before = told.texts.size();
  closeInCash();
  ASSERT_EQ(main.LblTable[0]->text(), "7");
  ASSERT_TRUE(told.texts.mid(before).join(" | ").contains(QString::fromUtf8("ya impreso, todavía no se registró")))
      << told.texts.mid(before).join(" | ").toStdString();
  toCounter();
  openTable(5);
  EXPECT_TRUE(descriptions().isEmpty()) << descriptions().join(", ").toStdString();
  scan("4003");
  toCounter();

  main.TmrCnslt_Timer();
  SCOPED_TRACE(told.texts.join(" | ").toStdString());
  EXPECT_FALSE(CloseJournal::Read()) << "posted at the tick";
  EXPECT_EQ(registered(), 1);
  EXPECT_TRUE(main.VtOption1[4]->LedOn()) << "table 5 has its next order";
  EXPECT_EQ(accountLines(tableFive()), QStringList{"AZUCAR"});
  openTable(5);
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_EQ(main.LblTotal->text(), "900.00");
}

}  // namespace
