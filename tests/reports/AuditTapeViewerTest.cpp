// The audit-tape viewer: the tape's lines as loaded, the searches and find next as the
// user chooses them, the reopening of an archived receipt with Enter, Esc, a missing or
// empty tape, and the two menu items that open it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include "core/DataControl.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "fiscal/SaleRecords.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "reports/FrmCintaTest.h"
#include "support/SaleWindow.h"
#include "support/TypedFigures.h"

namespace {

const QString kConcluded = QStringLiteral("La búsqueda ha concluído");
const QString kStartAgain = QStringLiteral("Desea Ud. empezar a buscar desde la última fila nuevamente?");

struct Receipt {
  int number;
  int day;
  QString time;
  QStringList items;
  QString total;
  QString customer;  // the customer line's number, none when empty
};

// Four receipts over three days, newest last, after one loose line; other lines between.
const QList<Receipt> kReceipts = {
    {101, 2, "09:15:00", {"YERBA"}, "3.50", "123"},
    {102, 2, "18:40:12", {"RON AÑEJO", "QUESO"}, "12.50", "1234"},
    {103, 3, "10:05:00", {"GASEOSA LIMA"}, "2.00", ""},
    {104, 4, "10:30:45", {"QUESO"}, "9.99", "250"},
};

class AuditTapeViewer : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
    writeTape();
  }

  void TearDown() override {
    delete viewer.data();
    SaleWindowTest::TearDown();
  }

  void writeTape() {
    Database tape(SaleRecords::CintaTestigoPath(), SaleRecords::kCintaTestigoSchema);
    tape.Exec("DELETE FROM Main");
    lines = {"YERBA SUELTA"};
    for (const Receipt& r : kReceipts) {
      first[r.number] = int(lines.size());
      lines << "P.V.0001  -  No.T." + Vb::Format(r.number, "00000000")
            << "FECHA : " + Vb::Format(r.day, "00") + "-03-24      HORA : " + r.time;
      for (const QString& item : r.items) lines << MODULE1::PadBetween(item, "1.00");
      if (!r.customer.isEmpty()) lines << "Cli.(" + r.customer + "): CLIENTE";
      lines << MODULE1::PadBetween("TOTAL:", r.total);
      for (int i = 0; i < 30; ++i) lines << "- - - - - - - - - -";  // more than a window of lines
    }
    for (const QString& line : lines) tape.Exec("INSERT INTO Main (Linea) VALUES (?)", {line});
  }

  // The viewer as the user sees it: shown and activated.
  void open() {
    viewer = new FrmCintaTest;
    viewer->show();
    QCoreApplication::processEvents();
    viewer->Form_Activate();
  }

  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QCoreApplication::sendEvent(viewer->paper, &press);
  }

  // Chooses search `kind`, typing `typed`; the message boxes that follow get `answers`.
  void search(int kind, const QString& typed, const QList<QPair<QString, int>>& answers = {}) {
    prompts().expectInputBox("a buscar", typed);
    for (const auto& [text, answer] : answers) prompts().expectMsgBox(text, answer);
    viewer->mnuKind[kind]->trigger();
  }

  int current() const { return viewer->paper->currentIndex().row(); }
  int rows() const { return viewer->paper->model()->rowCount(); }
  QString text(int row) const { return viewer->paper->model()->index(row, 0).data().toString(); }
  void setCurrent(int row) { viewer->paper->setCurrentIndex(viewer->paper->model()->index(row, 0)); }
  int top() const { return viewer->paper->verticalScrollBar()->value(); }
  bool closed() {
    QCoreApplication::processEvents();
    return !viewer || !WindowRegistry::IsLoaded(viewer);
  }
  QString sound(int n) const { return M1.DataPath + M1.SoundFiles[n]; }

  QStringList lines;
  QMap<int, int> first;  // the header row of each receipt
  QPointer<FrmCintaTest> viewer;
};

TEST_F(AuditTapeViewer, ShowsTheWholeTapeOldestFirstWithTheNewestLinesInView) {
  open();
  EXPECT_EQ(viewer->windowTitle(), "Cinta Testigo Virtual");
  EXPECT_EQ(viewer->paper->width(), px(5310)) << "TktWd 40";
  EXPECT_EQ(viewer->width(), px(5550));
  EXPECT_EQ(viewer->paper->columnWidth(0), viewer->paper->width());
  ASSERT_EQ(rows(), lines.size());
  for (int r = 0; r < lines.size(); ++r) EXPECT_EQ(text(r), lines[r]) << r;
  EXPECT_EQ(current(), lines.size() - 1);
  EXPECT_GT(top(), 0);
  EXPECT_EQ(top(), std::min(int(lines.size()) - 20, viewer->paper->verticalScrollBar()->maximum()));
  key(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(top(), 0);
  key(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(current(), lines.size() - 1) << "Ctrl+End reaches the newest line";
  EXPECT_EQ(top(), viewer->paper->verticalScrollBar()->maximum());
}

TEST_F(AuditTapeViewer, TheFirstMatchOfEachSearchIsTheNewest) {
  struct Case {
    int kind;
    QString typed;
    int currentRow;
    int topRow;
  };
  const Case cases[] = {
      {0, "10", first[104] + 1, first[104]},      // the row before the hour's line goes on top
      {1, "3", first[103] + 1, first[103] + 1},   // the day of the month
      {1, "2.2", first[102] + 1, first[102] + 1}, // a leading number, rounded to the day
      {2, "102", first[102], first[102]},
      {3, "queso", first[104], first[104]},       // letters in any case; the receipt's first line
      {3, "suelta", 0, 0},                        // no receipt above: row 0
      {4, "12.5", first[102], first[102]},        // 12.5 is the tape's 12.50
      {5, "1234", first[102], first[102]},
      {5, "250", first[104], first[104]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    open();
    search(c.kind, c.typed);
    EXPECT_EQ(current(), c.currentRow);
    EXPECT_EQ(top(), c.topRow);
    delete viewer.data();
  }
}

TEST_F(AuditTapeViewer, ValuesOutOfRangeAreRefusedAndTheSearchStateStays) {
  const QList<QPair<int, QString>> refused = {{0, "24"}, {1, ""}, {1, "32"}, {2, "100000000"},
                                              {4, ""},   {4, "100000"}, {5, "199"}, {5, ""}};
  open();
  search(2, "104");
  for (const auto& [kind, typed] : refused) {
    SCOPED_TRACE(typed.toStdString());
    search(kind, typed, {{"Valor incorrecto.", vbOK}});
    EXPECT_EQ(prompts().shown().last().style, vbCritical);
    EXPECT_EQ(current(), first[104]);
  }
  key(Qt::Key_F3);
  EXPECT_EQ(current(), first[104]) << "still the receipt-number search: find next does nothing";
}

// A total typed with a comma finds its receipt; one that is no number is refused by name and
// leaves the search where it was.
TEST_F(AuditTapeViewer, TheTotalSearchReadsACommaAndRefusesALetter) {
  open();
  search(2, "104");
  TypedFigures::Check(prompts(), {{.window = QStringLiteral("Cinta Testigo Virtual"),
                                   .field = QStringLiteral("Importe total"),
                                   .prompt = QStringLiteral("Indique el importe total del documento a buscar:"),
                                   .reset = [this] { search(2, "104"); },
                                   .type = [this](const QString&) { viewer->mnuKind[4]->trigger(); },
                                   .stored = [this] { return QString::number(current()); },
                                   .taken = QString::number(first[102]),
                                   .emptyMessage = QStringLiteral("Valor incorrecto.")}});
}

// A total is read whole however wide: 10,000,012.50 is no 12.50.
TEST_F(AuditTapeViewer, TheTotalSearchReadsTheWholeFigure) {
  Database tape(SaleRecords::CintaTestigoPath());
  for (const QString& line : {QString("P.V.0001  -  No.T.00000105"), MODULE1::PadBetween("TOTAL:", "10000012.50")})
    tape.Exec("INSERT INTO Main (Linea) VALUES (?)", {line});
  open();
  search(4, "12,5");
  EXPECT_EQ(current(), first[102]);
}

TEST_F(AuditTapeViewer, CancelledPromptsSearchZeroOrNothing) {
  open();
  search(0, "", {{kStartAgain, vbNo}});  // hour 00: on no line
  EXPECT_EQ(prompts().shown().last().style, vbQuestion | vbYesNo);
  prompts().expectInputBox("descripción", "");
  viewer->mnuKind[3]->trigger();  // the product prompt cancelled: nothing happens
  EXPECT_EQ(current(), lines.size() - 1);
}

TEST_F(AuditTapeViewer, TheProductSearchLooksAtTheFirstTwentyCharactersOnly) {
  open();
  search(3, "1.00", {{kStartAgain, vbNo}});  // every item line ends with 1.00, beyond character 20
  EXPECT_EQ(current(), lines.size() - 1);
}

TEST_F(AuditTapeViewer, FindNextGoesUpWrapsOnceAndThenConcludes) {
  open();
  search(1, "2");
  EXPECT_EQ(current(), first[102] + 1);
  key(Qt::Key_F3);
  EXPECT_EQ(current(), first[101] + 1);
  prompts().expectMsgBox(kStartAgain, vbYes);
  key(Qt::Key_F3);
  EXPECT_EQ(current(), first[102] + 1) << "the search went on from the last row";
  key(Qt::Key_F3);
  EXPECT_EQ(current(), first[101] + 1);
  prompts().expectMsgBox(kConcluded);
  key(Qt::Key_F3);
  EXPECT_EQ(prompts().shown().last().style, vbInformation);
  const int row = current();
  key(Qt::Key_F3);  // no search under way: only one line up
  EXPECT_EQ(current(), row - 1);
}

TEST_F(AuditTapeViewer, FindNextOfAReceiptSearchLooksInOlderReceipts) {
  open();
  search(5, "1234");  // keeps "123": customers 123 and 1230 to 1239
  EXPECT_EQ(current(), first[102]);
  viewer->mnuBusq[1]->trigger();
  EXPECT_EQ(current(), first[101]);
  prompts().expectMsgBox(kStartAgain, vbNo);
  key(Qt::Key_F3);
  EXPECT_EQ(current(), first[101] - 1) << "the move up stays, the search ended";
}

TEST_F(AuditTapeViewer, ControlMOrBOpensTheSearchMenu) {
  open();
  for (Qt::Key k : {Qt::Key_M, Qt::Key_B}) {
    key(k, Qt::ControlModifier);
    EXPECT_TRUE(viewer->mnuMain->isVisible());
    viewer->mnuMain->hide();
  }
  key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_FALSE(viewer->mnuMain->isVisible());
}

TEST_F(AuditTapeViewer, EnterReopensTheArchivedReceiptAfterTheSaleOnScreen) {
  sell("1234");
  const QByteArray stored = serialisation();
  main.Anular(-1);
  sell("5678");
  TestEnvironment::writeDataFile("Recibo.tmp", stored);
  main.SaveDocument("Tkt#: 102", 0, 2.0, "Recibo.tmp");

  open();
  setCurrent(first[102] + 3);  // an item line of receipt 102
  key(Qt::Key_Return);
  EXPECT_EQ(TestEnvironment::readDataFile("tmp.dbe"), stored);
  EXPECT_EQ(main.Linea, 3) << "the stored line comes after the line on screen";
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_EQ(cell(2, 0), "1234");
  EXPECT_TRUE(closed());
  EXPECT_EQ(sounds.value(sounds.size() - 1), sound(14));
}

TEST_F(AuditTapeViewer, EnterOnAReceiptTheArchiveLacksOrAboveEveryReceiptDoesNothing) {
  TestEnvironment::writeDataFile("Otro.tmp", "1,");
  main.SaveDocument("Tkt#: 999", 0, 1.0, "Otro.tmp");  // the archive exists, without 103
  for (int row : {first[103] + 2, 0}) {
    open();
    setCurrent(row);
    key(Qt::Key_Return);
    EXPECT_FALSE(closed()) << row;
    EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("tmp.dbe")));
    delete viewer.data();
  }
}

TEST_F(AuditTapeViewer, AMissingArchiveIsToldAndTheViewerStaysOpen) {
  QFile::remove(TestEnvironment::localDataFile("Comprobantes.mdb"));
  open();
  setCurrent(first[104] + 2);
  prompts().expectMsgBox("en frmcintatest.Form_KeyDown");
  key(Qt::Key_Return);
  EXPECT_FALSE(closed());
  EXPECT_EQ(main.Linea, 1) << "nothing was added to the sale";
}

// Esc checks the sales window's bindings of the tape again and closes, also when a
// binding cannot be read; the check makes no database.
TEST_F(AuditTapeViewer, EscClosesAlsoWhenTheSalesWindowsTapeCannotBeRead) {
  for (const QString& bound : {SaleRecords::CintaTestigoPath(), M1.DataPath + "Perdida.mdb"}) {
    main.DataZ1->DatabaseName = bound;
    const qsizetype closings = sounds.count(sound(14));
    open();
    key(Qt::Key_Escape);
    EXPECT_TRUE(closed()) << bound.toStdString();
    EXPECT_EQ(sounds.count(sound(14)), closings + 1) << bound.toStdString();
  }
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Perdida.mdb")));
}

TEST_F(AuditTapeViewer, AnEmptyTapeOpensEmptyAndASearchFindsNothing) {
  Database(SaleRecords::CintaTestigoPath()).Exec("DELETE FROM Main");
  open();
  EXPECT_EQ(rows(), 0);
  search(3, "A", {{kStartAgain, vbYes}, {kConcluded, vbOK}});
  key(Qt::Key_Return);
  EXPECT_FALSE(closed());
}

TEST_F(AuditTapeViewer, AMissingTapeIsToldAndTheWindowStillOpens) {
  ASSERT_TRUE(QFile::remove(TestEnvironment::localDataFile("Cinta Testigo.mdb")));
  prompts().expectMsgBox("en frmcintatest.form_load");
  open();
  EXPECT_EQ(rows(), 0);
  EXPECT_FALSE(closed());
}

// Both items play sound 4 and show the viewer modally, loaded with the tape; it is gone
// afterwards.
class AuditTapeMenus : public AuditTapeViewer, public ::testing::WithParamInterface<bool> {};

TEST_P(AuditTapeMenus, OpenTheViewerModally) {
  int rowsShown = -1;
  QString soundBefore;
  Modal::SetHandler("FrmCintaTest", [&](QWidget& form) {
    rowsShown = static_cast<FrmCintaTest&>(form).paper->model()->rowCount();
    soundBefore = sounds.value(sounds.size() - 1);
  });
  if (GetParam())
    main.mnuFact_Click(10);
  else
    main.MnuReportes_Click(13);
  EXPECT_EQ(rowsShown, lines.size());
  EXPECT_EQ(soundBefore, sound(4));
  QCoreApplication::processEvents();
  EXPECT_EQ(WindowRegistry::Find("FrmCintaTest"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Items, AuditTapeMenus, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ReceiptMenu" : "ReportsMenu"; });

}  // namespace
