// A restaurant table's order stays at its table: the idle time-out closes the table and
// keeps its account, the undo of a void brings the sale back only where it was voided (a
// void cut short at any change to a file included), what was paid of the counter sale comes
// back at a start, and a start names the table where a sale it did not close waits.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <string>
#include <vector>

#include "controls/LedOption.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "office/FrmClock.h"
#include "platform/Clock.h"
#include "sale/CloseJournal.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/SaleRecordRows.h"
#include "support/TestEnvironment.h"

namespace {

class TableOrder : public SaleCloseTest {
 public:
  static QList<PluRecord> saleArticles() {
    return {ArticleFixture::Article(4001, QStringLiteral("LECHE"), 1234.50f),
            ArticleFixture::Article(4002, QStringLiteral("YERBA"), 3500.00f),
            ArticleFixture::Article(4003, QStringLiteral("AZUCAR"), 900.00f)};
  }
  // Table mode, a sale left alone dimmed after 2 seconds and parked and voided after 5.
  void openTill() {
    set("RestoMode", "Si");
    set("TimeAbandonMode", "2");
    set("TimeAbandonPreset", "2");
    set("TimeAbandonCancelDoc", "5");
    loadFiscal(1, saleArticles());
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }
  void restart() {
    startAsNewRun(FiscalEmulator::kModel614F);
    M1.CodeIndex = ArticleFixture::IndexOf(saleArticles());
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_TRUE(WaitForKeyboard(&main));
    PressKey(k, modifiers);
  }
  void digits(const QString& typed) {
    for (const QChar c : typed) key(static_cast<Qt::Key>(Qt::Key_0 + c.digitValue()), Qt::KeypadModifier);
  }
  void scan(const QString& code) {
    digits(code);
    key(Qt::Key_Plus, Qt::KeypadModifier);
  }
  // "]" and the table's number.
  void openTable(int table) {
    prompts().expectInputBox("Indique el número de mesa que desea abrir:", QString::number(table));
    key(Qt::Key_BracketRight);
    ASSERT_EQ(main.LblTable[0]->text(), QString::number(table));
  }
  void toCounter() {
    key(Qt::Key_Escape);
    ASSERT_EQ(main.LblTable[0]->text(), "0");
  }
  // A table, or the counter (0), from wherever the screen is.
  void goTo(int place) {
    if (place != 0)
      openTable(place);
    else if (main.LblTable[0]->text() != "0")
      toCounter();
  }
  // Escape in the payment window that Enter opens voids the sale.
  void voidSale() {
    tenderCancelled();
    key(Qt::Key_Return);
    ASSERT_EQ(main.Linea, 1) << "voided";
  }
  void undoVoid() { main.findChild<QAction*>("mnuFact_16")->trigger(); }
  // Seconds pass, the clock window's service ticking at each.
  void idle(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      Clock::Advance(1000);
      FrmClock::Instance().Timer2_Timer();
    }
  }
  QStringList descriptions() const {
    QStringList lines;
    for (int r = 1; r < main.Linea; ++r) lines << cell(r, 2).trimmed();
    return lines;
  }
  static bool exists(const QString& file) { return QFile::exists(TestEnvironment::localDataFile(file)); }
  // The account of a table of the first page, or of the counter (0).
  static QString accountOf(int place) {
    return place == 0 ? QStringLiteral("Cuenta_Mesa_000000.vdl")
                      : QStringLiteral("Cuenta_Mesa_001%1.vdl").arg(place, 3, 10, QLatin1Char('0'));
  }
  static QStringList accountLines(const QString& file) {
    QStringList lines;
    for (const ReceiptGridFile::Row& row : ReceiptGridFile::Decode(ArticleFixture::FileBytes(file)).Rows)
      lines << row[2].trimmed();
    return lines;
  }
};

// Table 5's LECHE and YERBA are left until the time-out, then table 7's AZUCAR: each time-out
// closes its table, and table 5 opened again shows its order and 4,734.50. Nothing was parked
// in the time-out's slot, nor voided, nor archived. Table 5 came back empty, its lines left
// only in the archive as a void.
TEST_F(TableOrder, AnOrderLeftAloneWaitsAtItsTableThroughEveryTimeOut) {
  openTill();
  openTable(5);
  scan("4001");
  scan("4002");
  ASSERT_EQ(main.LblTotal->text(), "4734.50");
  idle(6);
  EXPECT_EQ(main.LblTable[0]->text(), "0") << "the time-out closed the table";
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(main.VtOption1[4]->LedOn()) << "its order waits at it";
  EXPECT_EQ(accountLines("Cuenta_Mesa_001005.vdl"), (QStringList{"LECHE", "YERBA"}));

  openTable(7);
  scan("4003");
  idle(6);
  EXPECT_EQ(main.LblTable[0]->text(), "0");
  EXPECT_EQ(accountLines("Cuenta_Mesa_001007.vdl"), QStringList{"AZUCAR"});

  openTable(5);
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  EXPECT_EQ(main.LblTotal->text(), "4734.50");
  EXPECT_FALSE(exists("TimeOut.dbp"));
  EXPECT_FALSE(exists("UndoVoid.dbp"));
  EXPECT_TRUE(main.PctThC->isHidden());
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
}

// The counter sale comes back when the time-out closes a table, and is left alone for its
// own time before it is parked.
TEST_F(TableOrder, TheCounterSaleBackFromATableStartsItsOwnIdleTime) {
  openTill();
  scan("4003");
  openTable(5);
  scan("4001");
  idle(6);
  ASSERT_EQ(main.LblTable[0]->text(), "0");
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_TRUE(main.PctShadeImg1->isHidden()) << "the counter sale is not covered by the table's picture";
  idle(5);
  EXPECT_EQ(main.Linea, 2) << "5 seconds is the cancel time itself";
  idle(1);
  EXPECT_EQ(main.Linea, 1) << "then the time-out parks it";
  EXPECT_TRUE(exists("TimeOut.dbp"));
  EXPECT_EQ(accountLines("Cuenta_Mesa_001005.vdl"), QStringList{"LECHE"});
}

struct Elsewhere {
  const char* name;
  int voidedAt;  // the table the sale is voided at; 0 the counter
  int undoneAt;  // where its undo is tried first
  const char* refusal;
};

void PrintTo(const Elsewhere& e, std::ostream* os) { *os << e.name; }

class AVoidUndoneElsewhere : public TableOrder, public ::testing::WithParamInterface<Elsewhere> {};

// LECHE and YERBA voided at one place, AZUCAR sold at another: the undo there is refused,
// naming where the sale was voided, and AZUCAR stays; at the place it was voided the undo
// brings LECHE and YERBA back. The undo put them over AZUCAR, which was left only in the
// undo copy.
TEST_P(AVoidUndoneElsewhere, IsRefusedAndTheSaleComesBackWhereItWasVoided) {
  const Elsewhere& e = GetParam();
  openTill();
  if (e.voidedAt > 0) openTable(e.voidedAt);
  scan("4001");
  scan("4002");
  voidSale();
  goTo(e.undoneAt);
  scan("4003");

  prompts().expectMsgBox(e.refusal);
  undoVoid();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_EQ(accountLines(accountOf(e.undoneAt)), QStringList{"AZUCAR"});
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1) << "only the void the cashier chose";

  goTo(e.voidedAt);
  EXPECT_TRUE(descriptions().isEmpty()) << "the place was left empty by the void";
  undoVoid();
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  EXPECT_EQ(main.LblTotal->text(), "4734.50");
  EXPECT_EQ(accountLines(accountOf(e.voidedAt)), (QStringList{"LECHE", "YERBA"}));
  EXPECT_EQ(accountLines(accountOf(e.undoneAt)), QStringList{"AZUCAR"});
}

INSTANTIATE_TEST_SUITE_P(
    Places, AVoidUndoneElsewhere,
    ::testing::Values(
        Elsewhere{"AtAnotherTable", 5, 7, "El comprobante anulado es de la mesa 5: ábrala para deshacer la anulación."},
        Elsewhere{"AtTheCounter", 5, 0, "El comprobante anulado es de la mesa 5: ábrala para deshacer la anulación."},
        Elsewhere{"VoidedAtTheCounter", 0, 7,
                  "El comprobante anulado es de la venta del mostrador: cierre la mesa 7 para deshacer la anulación."}),
    [](const auto& info) { return std::string(info.param.name); });

// Table 5's LECHE and YERBA voided; AZUCAR's void at table 7 cannot write its undo copy (the
// disk refuses it): the cashier is told, AZUCAR stays in table 7's account, and the undo at
// table 5 brings LECHE and YERBA back, once; table 7 opened again shows AZUCAR. The undo at
// table 5 was refused ("La anulación de la mesa 7 quedó sin terminar: no se puede
// deshacer.") until another void replaced the copy.
TEST_F(TableOrder, AVoidThatCouldNotWriteItsCopyLeavesTheEarlierVoidsUndo) {
  openTill();
  openTable(5);
  scan("4001");
  scan("4002");
  voidSale();
  openTable(7);
  scan("4003");
  prompts().clear();
  FileCalls::RefuseOnly(1, [](const QString& path) { return FullDisk::KnownName(path) == "UndoVoid.dbp"; });
  prompts().expectMsgBox("Disco lleno: no se pudo escribir UndoVoid.dbp en Anular");
  voidSale();
  FileCalls::RefuseOnly(0);
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  prompts().clear();
  EXPECT_EQ(accountLines(accountOf(7)), QStringList{"AZUCAR"});
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1) << "only the void whose copy was written";

  openTable(5);
  prompts().clear();
  undoVoid();
  EXPECT_TRUE(prompts().texts().isEmpty()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  EXPECT_EQ(main.LblTotal->text(), "4734.50");
  openTable(7);
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
}

constexpr int kEnded = 9;
constexpr int kDone = 7;

struct VoidCut {
  int place;   // where AZUCAR is voided: table 7, or the counter (0)
  int change;  // the void's change to a file the till ends after
};

void PrintTo(const VoidCut& c, std::ostream* os) { *os << c.place << '/' << c.change; }

// Table 5's LECHE and YERBA voided, then AZUCAR voided at table 7 or the counter by a till
// that ends right after the void's n-th change to a file (each of them, and one past the
// last), as a till cut off there ends; the till starts again on the disk it left.
class AVoidCut : public TableOrder, public ::testing::WithParamInterface<VoidCut> {
 protected:
  void SetUp() override {
    TableOrder::SetUp();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
  }
  void TearDown() override {
    QFile::remove(doneFile());
    TestEnvironment::ShareRootWithChildProcesses(false);
    TableOrder::TearDown();
  }
  // Beside the test's folder: the child wrote it when it ran its whole body.
  static QString doneFile() { return TestEnvironment::root() + QStringLiteral(".done"); }
  // True when the void made fewer changes than the cut's.
  bool voidsCut(const VoidCut& cut) {
    const QString done = doneFile();
    EXPECT_EXIT(
        {
          openTill();
          openTable(5);
          scan("4001");
          scan("4002");
          voidSale();
          goTo(cut.place);
          scan("4003");
          tenderCancelled();
          FileCalls::EndAfter(cut.change, kEnded);
          FileCalls::Count(true);
          key(Qt::Key_Return);
          QFile(done).open(QIODevice::WriteOnly);
          _exit(kDone);
        },
        [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == kEnded || WEXITSTATUS(status) == kDone); },
        "");
    return QFile::exists(done);
  }
  // The undo tried at `place`: what it said, if anything.
  QStringList undoAt(int place) {
    goTo(place);
    prompts().clear();
    prompts().expectMsgBox(QString());  // whatever it says
    undoVoid();
    QStringList said = prompts().texts();
    prompts().clear();
    return said;
  }
  // The sale at `place` closed in cash: its account goes (the counter sale comes back
  // onto the screen after a table's).
  void closeInCash(int place) {
    tenderWith(0);
    key(Qt::Key_Return);
    ASSERT_FALSE(exists(accountOf(place))) << "closed";
  }
  static QString placeName(int place) {
    return place == 0 ? QStringLiteral("la venta del mostrador") : QStringLiteral("la mesa %1").arg(place);
  }
  // The refusal of an undo at `here` of a sale voided at `voidedAt`, or of a void cut short there.
  static bool refused(const QStringList& said, int voidedAt, int here) {
    const QString go = voidedAt == 0 ? "cierre " + placeName(here) : QStringLiteral("ábrala");
    return said.size() == 1 &&
           (said[0] == "La anulación de " + placeName(voidedAt) + " quedó sin terminar: no se puede deshacer." ||
            said[0] == "El comprobante anulado es de " + placeName(voidedAt) + ": " + go +
                           " para deshacer la anulación.");
  }
};

// After the start the undo at table 5 brings back its own LECHE and YERBA, or is refused
// with a message; it brings them back whenever the void was cut before its undo copy took
// AZUCAR. AZUCAR is where it was sold, and closed there, unless the void took it;
// the undo there then brings it back only if the void took it, else it is refused with a
// message. No order is in two places, none is booked twice. After a cut between the undo
// copy and its place, the undo at table 5 brought AZUCAR there while its place kept it;
// after a cut before the voided sale left its place, the undo there brought AZUCAR back once
// it was closed: 1,800.00 booked for 900.00 either way. After a cut between the void's mark
// and its copy, table 5's undo was refused for good ("La anulación de la mesa 7 quedó sin
// terminar…"), its copy untouched.
TEST_P(AVoidCut, LeavesEachOrderInOnePlace) {
  const VoidCut& cut = GetParam();
  if (voidsCut(cut)) GTEST_SKIP() << "the void makes fewer changes";
  restart();
  const bool copyTaken = accountLines("UndoVoid.dbp") != QStringList{"LECHE", "YERBA"};

  const QStringList saidAtFive = undoAt(5);
  const QStringList atFive = descriptions();
  const bool fiveBack = !atFive.isEmpty();
  EXPECT_TRUE(fiveBack || copyTaken) << "the void never took effect, table 5's undo stands: "
                                     << saidAtFive.join('\n').toStdString();
  if (fiveBack) {
    EXPECT_EQ(atFive, (QStringList{"LECHE", "YERBA"}));
    EXPECT_TRUE(saidAtFive.isEmpty()) << saidAtFive.join('\n').toStdString();
    closeInCash(5);
  } else {
    EXPECT_TRUE(refused(saidAtFive, cut.place, 5)) << saidAtFive.join('\n').toStdString();
  }

  goTo(cut.place);
  const bool kept = !descriptions().isEmpty();
  if (kept) {
    EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
    closeInCash(cut.place);
  }
  const QStringList saidThere = undoAt(cut.place);
  const bool back = !descriptions().isEmpty();
  if (back) {
    EXPECT_FALSE(kept) << "AZUCAR back after it was charged";
    EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
    closeInCash(cut.place);
  } else {
    EXPECT_TRUE(refused(saidThere, fiveBack ? 5 : cut.place, cut.place)) << saidThere.join('\n').toStdString();
  }

  const auto register_ = rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs ORDER BY rowid");
  QStringList booked;
  for (const QSqlRecord& row : register_) booked << QString::number(row.value(0).toDouble(), 'f', 2);
  QStringList due;
  if (fiveBack) due << "4734.50";
  if (kept || back) due << "900.00";
  EXPECT_EQ(booked, due);
  EXPECT_FALSE(exists("Cuenta_Mesa_001005.vdl"));
  EXPECT_FALSE(exists("Cuenta_Mesa_001007.vdl"));
  EXPECT_FALSE(exists("Cuenta_Mesa_000000.vdl"));
}

std::vector<VoidCut> voidCuts() {
  std::vector<VoidCut> cuts;
  for (const int place : {7, 0})
    for (int change = 1; change <= 32; ++change) cuts.push_back({place, change});
  return cuts;
}

INSTANTIATE_TEST_SUITE_P(Changes, AVoidCut, ::testing::ValuesIn(voidCuts()), [](const auto& info) {
  return (info.param.place == 0 ? std::string("AtTheCounter") : std::string("AtTable7")) + "_" +
         std::to_string(info.param.change);
});

class AParkedSale : public TableOrder, public ::testing::WithParamInterface<int> {};

// LECHE parked in slot 2 (Shift+X) at the counter of table mode, or at table 5, then a visit
// to table 7 and back: the sale is in its slot alone, and comes back from there once. Its
// account kept it, so the visit brought LECHE back on the screen beside the slot holding it,
// to be charged twice.
TEST_P(AParkedSale, IsInItsSlotAloneThroughAVisitToATable) {
  const int place = GetParam();
  openTill();
  goTo(place);
  scan("4001");
  key(Qt::Key_X, Qt::ShiftModifier);
  ASSERT_EQ(main.Linea, 1) << "parked";
  EXPECT_TRUE(exists("Suspend2.dbp"));
  EXPECT_FALSE(exists(accountOf(place))) << "the account still holds the parked sale";
  openTable(7);
  goTo(place);
  EXPECT_EQ(descriptions(), QStringList{}) << "the parked sale back on the screen";
  key(Qt::Key_X, Qt::ShiftModifier);
  EXPECT_EQ(descriptions(), QStringList{"LECHE"});
  EXPECT_FALSE(exists("Suspend2.dbp"));
}

INSTANTIATE_TEST_SUITE_P(Places, AParkedSale, ::testing::Values(0, 5),
                         [](const auto& info) { return info.param == 0 ? "AtTheCounter" : "AtTableFive"; });

// 1,000.00 of the counter sale's 4,734.50 paid in table mode, and the till stops: the start
// sells the counter's account again with what was paid, and asks only the 3,734.50 still due.
TEST_F(TableOrder, WhatWasPaidOfTheCounterSaleComesBackAtAStart) {
  openTill();
  scan("4001");
  scan("4002");
  digits("100000");
  key(Qt::Key_Return);
  ASSERT_EQ(main.LblTotal->text(), "3734.50");
  restart();
  ASSERT_EQ(main.Linea, 3);
  EXPECT_TRUE(main.PartialPayment);
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "3734.50");
  EXPECT_EQ(ReceiptGridFile::Decode(ArticleFixture::FileBytes("Cuenta_Mesa_000000.vdl")).Paid, 1000.0);
}

// 1,000.00 of table 5's 4,734.50 paid, the close of the rest refused by the printer and
// cancelled, and the till stops: the start says that the sale waits at table 5, where it is
// opened again with what was paid. The start said that the sale was back on the screen,
// which stayed empty.
TEST_F(TableOrder, TheStartSaysThatASaleItDidNotCloseWaitsAtItsTable) {
  openTill();
  openTable(5);
  scan("4001");
  scan("4002");
  digits("100000");
  key(Qt::Key_Return);
  ASSERT_EQ(main.LblTotal->text(), "3734.50");
  TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, "refuse E 1");
  prompts().expectMsgBox("La Impresora Fiscal rechazó el comando.", vbCancel);
  tenderWith(0);
  key(Qt::Key_Return);  // the rest, exactly
  ASSERT_TRUE(prompts().allAnswered());
  ASSERT_EQ(main.Linea, 3) << "the sale stays at its table";
  QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));

  prompts().expectMsgBox(QStringLiteral("que se estaba cerrando. La venta espera en la mesa 5 sin registrar: ábrala y "
                                        "ciérrela de nuevo."));
  restart();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  EXPECT_EQ(main.Linea, 1);
  openTable(5);
  EXPECT_EQ(descriptions(), (QStringList{"LECHE", "YERBA"}));
  EXPECT_EQ(main.LblSbtl->text(), "RESTAN...");
  EXPECT_EQ(main.LblTotal->text(), "3734.50");
}

// Table 5's sale is printed, its posting failing while another station writes the sales by
// day, and the till stops with AZUCAR at the counter: the start posts the sale and table 5's
// account goes with it, while the counter sale stays. The start removed the counter's
// account, and table 5 kept the sale it had charged.
TEST_F(TableOrder, ASalePostedAtAStartLeavesItsTableAndTheCounterSaleStays) {
  openTill();
  scan("4003");
  openTable(5);
  scan("4001");
  scan("4002");
  Database::SetBusyTimeout(50);
  sqlite3* otherStation = nullptr;
  sqlite3_open_v2(QFile::encodeName(TestEnvironment::localDataFile("Diario.mdb")).constData(), &otherStation,
                  SQLITE_OPEN_READWRITE, nullptr);
  ASSERT_EQ(sqlite3_exec(otherStation, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  prompts().expectMsgBox("ya se imprimió, pero no se pudo registrar");
  tenderWith(0);
  key(Qt::Key_Return);
  ASSERT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  sqlite3_exec(otherStation, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(otherStation);
  Database::SetBusyTimeout(3000);

  restart();
  EXPECT_FALSE(CloseJournal::Read()) << "posted";
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_EQ(accountLines("Cuenta_Mesa_000000.vdl"), QStringList{"AZUCAR"});
  EXPECT_FALSE(exists("Cuenta_Mesa_001005.vdl"));
  EXPECT_FALSE(main.VtOption1[4]->LedOn());
}

// Another station writing the sales by day while it lives: a posting that reaches them fails.
class SalesByDayHeld {
 public:
  SalesByDayHeld() {
    Database::SetBusyTimeout(50);
    sqlite3_open_v2(QFile::encodeName(TestEnvironment::localDataFile("Diario.mdb")).constData(), &db_,
                    SQLITE_OPEN_READWRITE, nullptr);
    held = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~SalesByDayHeld() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    Database::SetBusyTimeout(3000);
  }
  bool held = false;

 private:
  sqlite3* db_ = nullptr;
};

enum class PostedBy { Tick, Start };

class APrintedTableSalePostedLater : public TableOrder, public ::testing::WithParamInterface<PostedBy> {};

// Table 5's LECHE and YERBA printed while another station holds the sales by day, so that
// the posting fails and table 5 stays open on an empty screen. Closed and opened again,
// table 5 offers nothing; its next order, AZUCAR, is taken there, and the posting of the
// printed sale, by the clock's tick or at a start, books it once and leaves AZUCAR at table
// 5, its light on. Table 5 opened again showed the printed sale as an open order, and the
// posting removed table 5's account with AZUCAR in it.
TEST_P(APrintedTableSalePostedLater, LeavesTheTablesNextOrderThere) {
  set("LastZ1Exec", "03/03/2024");  // no reminder of a missed daily close at the tick
  set("AdvFaltaZ1Showed", "0304");
  openTill();
  openTable(5);
  scan("4001");
  scan("4002");
  {
    const SalesByDayHeld otherStation;
    ASSERT_TRUE(otherStation.held);
    prompts().expectMsgBox("ya se imprimió, pero no se pudo registrar");
    tenderWith(0);
    key(Qt::Key_Return);
    ASSERT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
    ASSERT_EQ(main.LblTable[0]->text(), "5");
    ASSERT_EQ(main.Linea, 1);
    toCounter();
    EXPECT_FALSE(main.VtOption1[4]->LedOn()) << "the printed sale is not an order of table 5";
    openTable(5);
    EXPECT_TRUE(descriptions().isEmpty()) << descriptions().join(", ").toStdString();
    scan("4003");
    // Its close waits for the printed sale's posting, which waits for the table to close.
    prompts().expectMsgBox(
        "ya impreso, todavía no se registró: Vendal lo registrará en cuanto la pantalla quede sin venta (por ejemplo, "
        "al cerrar esta mesa).");
    tenderWith(0);
    key(Qt::Key_Return);
    ASSERT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
    EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
    toCounter();
  }
  if (GetParam() == PostedBy::Tick) {
    prompts().expectMsgBox("que estaba pendiente, quedó registrado.");
    main.TmrCnslt_Timer();
    EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  } else {
    restart();
  }
  EXPECT_FALSE(CloseJournal::Read()) << "posted";
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1);
  EXPECT_EQ(rows("Cinta Testigo.mdb", "SELECT COUNT(*) FROM ListaDocs").value(0).value(0).toInt(), 1);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(main.VtOption1[4]->LedOn()) << "table 5 has its next order";
  EXPECT_EQ(accountLines("Cuenta_Mesa_001005.vdl"), QStringList{"AZUCAR"});
  openTable(5);
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_EQ(main.LblTotal->text(), "900.00");
}

INSTANTIATE_TEST_SUITE_P(Postings, APrintedTableSalePostedLater, ::testing::Values(PostedBy::Tick, PostedBy::Start),
                         [](const auto& info) { return info.param == PostedBy::Tick ? "AtATick" : "AtAStart"; });

// The counter's LECHE and YERBA closed in table mode: printed, their posting fails, and the
// screen is cleared.
class ACounterSaleWhosePostingFailed : public TableOrder {
 protected:
  void SetUp() override {
    TableOrder::SetUp();
    set("LastZ1Exec", "03/03/2024");  // no reminder of a missed daily close at the tick
    set("AdvFaltaZ1Showed", "0304");
  }
  // Another station holds the sales by day meanwhile.
  void printedAndNotPosted() {
    scan("4001");
    scan("4002");
    prompts().expectMsgBox("ya se imprimió, pero no se pudo registrar");
    tenderWith(0);
    key(Qt::Key_Return);
    ASSERT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
    ASSERT_EQ(main.Linea, 1);
  }
  static QStringList booked() {
    QStringList amounts;
    for (const QSqlRecord& row : rows("Cinta Testigo.mdb", "SELECT Importe FROM ListaDocs ORDER BY rowid"))
      amounts << QString::number(row.value(0).toDouble(), 'f', 2);
    return amounts;
  }
};

// A visit to table 5 and back brings nothing onto the counter's screen, and the tick books
// the sale once: one register row, the day 4,734.50. The visit brought the printed sale back
// as an open sale of 4,734.50, and the tick then posted nothing.
TEST_F(ACounterSaleWhosePostingFailed, IsNotOfferedAgainAfterAVisitToATable) {
  openTill();
  {
    const SalesByDayHeld otherStation;
    ASSERT_TRUE(otherStation.held);
    printedAndNotPosted();
    openTable(5);
    toCounter();
    EXPECT_TRUE(descriptions().isEmpty()) << descriptions().join(", ").toStdString();
    EXPECT_FALSE(exists("Cuenta_Mesa_000000.vdl"));
  }
  prompts().expectMsgBox("que estaba pendiente, quedó registrado.");
  main.TmrCnslt_Timer();
  EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
  EXPECT_FALSE(CloseJournal::Read()) << "posted";
  EXPECT_EQ(booked(), QStringList{"4734.50"});
  EXPECT_EQ(diario().GranTotal.raw, 47345000);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_FALSE(exists("Cuenta_Mesa_000000.vdl"));
}

// Whether the sales by day are still held at the first start.
enum class HeldAtTheStart { No, Yes };

class ACounterSaleWhosePostingFailedThenTheNext : public ACounterSaleWhosePostingFailed,
                                                   public ::testing::WithParamInterface<HeldAtTheStart> {};

// The next customer's AZUCAR is rung at the counter and the till starts again before a tick
// (once more when the sales by day were still held at the first start): AZUCAR is on the
// counter's screen and in its account, the printed sale is booked once, and AZUCAR closed is
// booked too. The start's posting removed the counter's account, AZUCAR with it.
TEST_P(ACounterSaleWhosePostingFailedThenTheNext, StaysAtTheCounterThroughAStart) {
  openTill();
  {
    const SalesByDayHeld otherStation;
    ASSERT_TRUE(otherStation.held);
    printedAndNotPosted();
    scan("4003");
    if (GetParam() == HeldAtTheStart::Yes) {
      prompts().expectMsgBox("ya se imprimió, pero no se pudo registrar");
      restart();
      EXPECT_TRUE(prompts().allAnswered()) << prompts().texts().join('\n').toStdString();
      EXPECT_TRUE(CloseJournal::Read()) << "not posted while the sales by day are held";
      EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
    }
  }
  restart();
  EXPECT_FALSE(CloseJournal::Read()) << "posted";
  EXPECT_EQ(descriptions(), QStringList{"AZUCAR"});
  EXPECT_EQ(accountLines("Cuenta_Mesa_000000.vdl"), QStringList{"AZUCAR"});
  EXPECT_EQ(booked(), QStringList{"4734.50"});

  tenderWith(0);
  key(Qt::Key_Return);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(booked(), (QStringList{"4734.50", "900.00"}));
  EXPECT_EQ(diario().GranTotal.raw, 56345000);
  EXPECT_FALSE(exists("Cuenta_Mesa_000000.vdl"));
}

INSTANTIATE_TEST_SUITE_P(Restarts, ACounterSaleWhosePostingFailedThenTheNext,
                         ::testing::Values(HeldAtTheStart::No, HeldAtTheStart::Yes),
                         [](const auto& info) { return info.param == HeldAtTheStart::No ? "SalesByDayFree" : "SalesByDayHeld"; });

}  // namespace
