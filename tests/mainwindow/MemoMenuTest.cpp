/*
 * Exercises the memo commands of the sales window end to end: rows are inserted straight into the
 * memo database, a command is run through mnuMemo_Click, mnuMemoOrg_Click or a menu action, and
 * the result is read from main.PendingMemos, the icon and the table itself. The clock is pinned to
 * a Monday, because which memos are due depends on the day and on when one was last hidden. Rows
 * must be added before the command that should show them, since a command reads the table when it
 * runs. Window places are compared in twips, the unit the table stores.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "DeskFixture.h"
#include "core/DateText.h"
#include "core/Settings.h"
#include "mainwindow/FrmMemo.h"
#include "office/MemoBook.h"

namespace {

const QString kMemos = QStringLiteral("c:\\vendal\\Memos.mdb");
// Weekday 2 in the table's Sunday-first numbering, so a memo with chk2 set is due on it and one
// with chk3 set is due the day after.
const QDateTime kMonday(QDate(2026, 5, 18), QTime(10, 0));

// Describes one row for add(). An empty dtPicker or disabled is stored as NULL, so {} means no
// date and not hidden. Both are ISO text: a day such as 2026-05-18 for dtPicker, a full time stamp
// for disabled.
struct MemoRow {
  const char* texto;
  int mode;
  QList<int> weekdays;  // 1 Sunday .. 7 Saturday
  QString dtPicker;
  QString disabled;
};

class MemoMenu : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    fix(kMonday);
  }

  // Returns the Id of the inserted row. In a fresh book the Ids count up from 1 in the order of
  // the calls, which the tests rely on when they check Tag or select Id = 2.
  static qint64 add(const MemoRow& row) {
    Database book(kMemos, MemoBook::kSchema);
    QVariantList values = {QString::fromUtf8(row.texto), row.mode};
    // Fills chk1 to chk7 with -1 for a chosen day and 0 otherwise: weekdays {2} gives 0, -1, 0, 0,
    // 0, 0, 0. With the text, the mode and the two dates that makes the eleven values the
    // placeholders expect.
    for (int day = 1; day <= 7; ++day) values << (row.weekdays.contains(day) ? -1 : 0);
    values << (row.dtPicker.isEmpty() ? QVariant() : QVariant(row.dtPicker))
           << (row.disabled.isEmpty() ? QVariant() : QVariant(row.disabled));
    book.Exec(QStringLiteral("INSERT INTO Main (Texto, Mode, chk1, chk2, chk3, chk4, chk5, chk6, chk7, dtPicker, "
                             "Disabled, Fecha, \"Left\", \"Top\", Width, Height, OnTop) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Lu 11/05 09:00', 1500, 750, 2820, 3150, 0)"),
              values);
    // SQLite keeps this number per connection, so it has to be asked through the same book object
    // that did the insert.
    return book.Select(QStringLiteral("SELECT last_insert_rowid()")).first().value(0).toLongLong();
  }

  QStringList openTexts() const {
    QStringList texts;
    for (FrmMemo* memo : main.PendingMemos) texts << memo->txt->toPlainText();
    return texts;
  }

  void openSome(int count) {
    for (int i = 0; i < count; ++i) add({"Nota", MemoBook::Always, {}, {}, {}});
    main.mnuMemo_Click(0);
    ASSERT_EQ(main.PendingMemos.size(), count);
  }

  // Window k (from 1) of the collection, in twips.
  QRect place(int k) const {
    // Widgets measure in pixels, taken here as 15 twips each: a stored Left of 1500 is x 100. k is
    // not checked, so it must lie between 1 and the number of open memos.
    const FrmMemo* memo = main.PendingMemos[k - 1];
    return {memo->x() * 15, memo->y() * 15, memo->width() * 15, memo->height() * 15};
  }

  // Ids run from 1 to 9 in this order. On the pinned Monday rows 1, 2, 4 and 8 are due: Martes and
  // Mañana belong to the next day, A pedido opens only when all are asked for, Oculto hoy was
  // hidden at 08:15 that day, and Sin fecha has a date mode without a date.
  void addRows() {
    add({"Siempre", MemoBook::Always, {}, {}, {}});
    add({"Lunes", MemoBook::OnWeekdays, {2}, {}, {}});
    add({"Martes", MemoBook::OnWeekdays, {3}, {}, {}});
    add({"Hoy", MemoBook::OnDate, {}, "2026-05-18", {}});
    add({"Mañana", MemoBook::OnDate, {}, "2026-05-19", {}});
    add({"A pedido", MemoBook::OnRequest, {}, {}, {}});
    add({"Oculto hoy", MemoBook::Always, {}, {}, "2026-05-18T08:15:00"});
    add({"Oculto ayer", MemoBook::Always, {}, {}, "2026-05-17T20:00:00"});
    add({"Sin fecha", MemoBook::OnDate, {}, {}, {}});
  }
};

TEST_F(MemoMenu, ShowMemosOpensTheMemosDueTodayInTableOrder) {
  addRows();
  main.mnuMemo_Click(0);
  EXPECT_EQ(openTexts(), (QStringList{"Siempre", "Lunes", "Hoy", "Oculto ayer"}));
  for (FrmMemo* memo : main.PendingMemos) EXPECT_TRUE(memo->isVisible());
  EXPECT_FALSE(main.IconMemo->isHidden());
  EXPECT_EQ(main.IconMemo->toolTip(), "4 Memos");
  EXPECT_EQ(main.PendingMemos[1]->Tag.toLongLong(), 2);
}

TEST_F(MemoMenu, OnTuesdayTheMondayMemoStaysClosed) {
  addRows();
  // On Tuesday Martes and Mañana come in, Lunes and Hoy drop out, and Oculto hoy returns because
  // its stamp is now a day old.
  fix(kMonday.addDays(1));
  main.mnuMemo_Click(0);
  EXPECT_EQ(openTexts(), (QStringList{"Siempre", "Martes", "Mañana", "Oculto hoy", "Oculto ayer"}));
}

TEST_F(MemoMenu, ShowAllOpensEveryMemoAfterClosingTheOpenOnes) {
  addRows();
  main.mnuMemo_Click(0);
  const QList<FrmMemo*> before = main.PendingMemos;
  main.mnuMemo_Click(2);
  // No event loop runs here, so deletions still pending from the close are carried out by hand
  // before the registry is searched. The old pointers are only compared afterwards, not followed.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(openTexts().size(), 9);
  EXPECT_EQ(openTexts()[5], "A pedido");
  EXPECT_EQ(main.IconMemo->toolTip(), "9 Memos");
  for (QWidget* form : WindowRegistry::Forms())
    for (FrmMemo* gone : before) EXPECT_NE(form, gone);
}

TEST_F(MemoMenu, WithNoMemoDueTheIconHides) {
  add({"A pedido", MemoBook::OnRequest, {}, {}, {}});
  // Shown beforehand, so that finding it hidden later is the command's doing and not its starting
  // state.
  main.IconMemo->show();
  main.mnuMemo_Click(0);
  EXPECT_TRUE(main.PendingMemos.isEmpty());
  EXPECT_TRUE(main.IconMemo->isHidden());
  EXPECT_EQ(main.IconMemo->toolTip(), "0 Memos");
}

TEST_F(MemoMenu, AMemoTakesItsStoredPlaceAndDate) {
  add({"Nota", MemoBook::Always, {}, {}, {}});
  main.mnuMemo_Click(0);
  EXPECT_EQ(place(1), QRect(1500, 750, 2820, 3150));
  EXPECT_EQ(main.PendingMemos[0]->Label2->text(), "Lu 11/05 09:00");
}

TEST_F(MemoMenu, NewMemoAddsARowAndShowsItsWindow) {
  add({"Vieja", MemoBook::Always, {}, {}, {}});
  main.mnuMemo_Click(6);
  // Only the new window opens. Vieja, though due, stays closed until the due memos are shown at
  // the end.
  ASSERT_EQ(main.PendingMemos.size(), 1);
  FrmMemo* memo = main.PendingMemos[0];
  EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->Tag.toLongLong(), 2);
  EXPECT_EQ(main.IconMemo->toolTip(), "1 Memos");
  EXPECT_EQ(sound.played(), QStringList{"c:\\vendal\\Beep.wav"});
  const QList<QSqlRecord> row = rows(kMemos, QStringLiteral("SELECT * FROM Main WHERE Id = 2"));
  ASSERT_EQ(row.size(), 1);
  EXPECT_EQ(row[0].value("Mode").toInt(), 0);
  EXPECT_EQ(row[0].value("Fecha").toString(), MODULE1::DayTimeText(kMonday));
  EXPECT_EQ(memo->Label2->text(), MODULE1::DayTimeText(kMonday));
  EXPECT_TRUE(row[0].value("Disabled").isNull());
  // A new memo is due from then on.
  main.mnuMemo_Click(0);
  EXPECT_EQ(main.PendingMemos.size(), 2);
}

TEST_F(MemoMenu, ClosingAMemoKeepsItsTextAndPlace) {
  add({"Nota", MemoBook::Always, {}, {}, {}});
  main.mnuMemo_Click(0);
  FrmMemo* memo = main.PendingMemos[0];
  memo->txt->setPlainText("Llamar al proveedor");
  // In pixels: times 15 this gives the 1500, 900, 3000 and 3450 twips expected once the memo is
  // opened again from its row.
  memo->setGeometry(100, 60, 200, 230);
  memo->close();
  EXPECT_TRUE(main.PendingMemos.isEmpty());
  EXPECT_TRUE(main.IconMemo->isHidden());
  main.mnuMemo_Click(0);
  ASSERT_EQ(main.PendingMemos.size(), 1);
  EXPECT_EQ(main.PendingMemos[0]->txt->toPlainText(), "Llamar al proveedor");
  EXPECT_EQ(place(1), QRect(1500, 900, 3000, 3450));
}

TEST_F(MemoMenu, HiddenForTodayAMemoWaitsForTomorrowButShowsAmongAll) {
  add({"Primera", MemoBook::Always, {}, {}, {}});
  add({"Segunda", MemoBook::Always, {}, {}, {}});
  main.mnuMemo_Click(0);
  main.PendingMemos[0]->hide();
  QTest::mouseClick(main.PendingMemos[0]->Command1[0], Qt::LeftButton);
  // The other memo stays, shown again, and the icon with it.
  EXPECT_EQ(openTexts(), QStringList{"Segunda"});
  EXPECT_FALSE(main.IconMemo->isHidden());
  // The stamp is the pinned time. It holds the memo back for that day only, and showing all memos
  // ignores it.
  EXPECT_EQ(rows(kMemos, "SELECT Disabled FROM Main WHERE Id = 1")[0].value(0).toString(), "2026-05-18T10:00:00");
  main.mnuMemo_Click(0);
  EXPECT_EQ(openTexts(), QStringList{"Segunda"});
  main.mnuMemo_Click(2);
  EXPECT_EQ(openTexts(), (QStringList{"Primera", "Segunda"}));
  fix(kMonday.addDays(1));
  main.mnuMemo_Click(0);
  EXPECT_EQ(openTexts(), (QStringList{"Primera", "Segunda"}));
}

TEST_F(MemoMenu, DeletedForGoodTheLastMemoTakesTheIconWithIt) {
  add({"Borrar", MemoBook::Always, {}, {}, {}});
  main.mnuMemo_Click(0);
  // Button 1 removes the row itself, whereas button 0 in the test above only stamps it.
  main.PendingMemos[0]->Command1_Click(1);
  EXPECT_TRUE(main.PendingMemos.isEmpty());
  EXPECT_TRUE(main.IconMemo->isHidden());
  EXPECT_TRUE(rows(kMemos, "SELECT * FROM Main").isEmpty());
}

TEST_F(MemoMenu, AMemoGoneFromTheBookOpensEmpty) {
  // Hands the row's Id to the form's constructor. There is no row 7, so the window keeps the Id in
  // Tag without a text, and closing it must not create a row.
  main.paramFrmMemo = qint64(7);
  auto* memo = new FrmMemo;
  EXPECT_EQ(memo->Tag.toLongLong(), 7);
  EXPECT_TRUE(memo->txt->toPlainText().isEmpty());
  memo->close();
  EXPECT_TRUE(rows(kMemos, "SELECT * FROM Main").isEmpty());
}

TEST_F(MemoMenu, ADamagedMemoBookIsNotTrappedAndLeavesTheOpenMemos) {
  add({"Nota", MemoBook::Always, {}, {}, {}});
  main.mnuMemo_Click(0);
  // Overwrites the database with bytes that are none. The open window survives the error, so the
  // book has to be read before the open memos are closed.
  TestEnvironment::writeDataFile("Memos.mdb", QByteArray(4096, 'x'));
  EXPECT_EQ(TestEnvironment::errorNumberOf([this] { main.mnuMemo_Click(0); }), kDbDamaged);
  EXPECT_EQ(main.PendingMemos.size(), 1);
  EXPECT_FALSE(main.IconMemo->isHidden());
}

TEST_F(MemoMenu, FromTheMenuADamagedBookIsToldToTheUser) {
  main.mnuMemo_Click(0);
  TestEnvironment::writeDataFile("Memos.mdb", QByteArray(4096, 'x'));
  // Going through the menu action adds the error handling that the direct call lacks, so the
  // failure ends in a message box naming the procedure.
  prompts().expectMsgBox("en frmmain.mnuMemo_Click");
  main.mnuMemo[2]->trigger();
  EXPECT_TRUE(main.PendingMemos.isEmpty());
}

TEST_F(MemoMenu, TheMenuHoldsItsItemsInOrder) {
  main.mnuMemo_Click(0);
  QStringList items;
  // Separators take up an index too, which is why the commands are numbered 0, 2, 4 and 6.
  for (QAction* action : main.mnuMain[12]->actions()) items << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(items, (QStringList{"Mostrar Memos", "-", "Ver Todos los Memos", "-", "Organizar", "-", "Nuevo Memo"}));
  QStringList arrangements;
  for (QAction* action : main.mnuMemo[4]->menu()->actions())
    arrangements << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(arrangements, (QStringList{"Mosaico", "Cascada", "-", "Organización Automática"}));
  EXPECT_TRUE(main.mnuMemoOrg[3]->isCheckable());
}

TEST_F(MemoMenu, TheMenuItemsRunTheirCommands) {
  add({"A pedido", MemoBook::OnRequest, {}, {}, {}});
  main.mnuMemo_Click(0);
  main.mnuMemo[2]->trigger();
  EXPECT_EQ(openTexts(), QStringList{"A pedido"});
  main.mnuMemo[6]->trigger();
  EXPECT_EQ(main.PendingMemos.size(), 2);
  main.mnuMemo[0]->trigger();
  EXPECT_EQ(main.PendingMemos.size(), 1);  // only the new memo is due
}

TEST_F(MemoMenu, AClickOnTheIconShowsTheHiddenMemos) {
  openSome(2);
  for (FrmMemo* memo : main.PendingMemos) memo->hide();
  QTest::mouseClick(main.IconMemo, Qt::LeftButton);
  for (FrmMemo* memo : main.PendingMemos) EXPECT_TRUE(memo->isVisible());
  EXPECT_EQ(main.IconMemo->toolTip(), "2 Memos");
}

TEST_F(MemoMenu, TheRightButtonOnTheIconPopsUpTheMemoMenu) {
  openSome(1);
  QTest::mouseClick(main.IconMemo, Qt::RightButton);
  EXPECT_TRUE(main.mnuMain[12]->isVisible());
  main.mnuMain[12]->close();
}

TEST_F(MemoMenu, TheSalesWindowIsActiveOnlyWhenItHasTheFocus) {
  openSome(1);
  main.show();
  QApplication::setActiveWindow(&main);
  EXPECT_TRUE(main.SalesWindowActive());
  QApplication::setActiveWindow(main.PendingMemos[0]);
  EXPECT_FALSE(main.SalesWindowActive());
}

struct TileCase {
  int windows;
  QList<QPoint> places;  // twips
};

class MemoTile : public MemoMenu, public ::testing::WithParamInterface<TileCase> {};

TEST_P(MemoTile, PlacesEachWindowOnItsPlace) {
  openSome(GetParam().windows);
  main.mnuMemoOrg_Click(0);
  for (int k = 1; k <= GetParam().windows; ++k) {
    // Tiling gives the windows one size, 196 by 218 pixels, in place of the stored 2820 by 3150
    // twips.
    EXPECT_EQ(place(k), QRect(GetParam().places[k - 1], QSize(2940, 3270))) << "window " << k;
    EXPECT_TRUE(main.PendingMemos[k - 1]->isVisible());
  }
}

// Columns start one window width apart (2940) and rows half a height apart (1635), so neighbouring
// rows overlap. The groups are centred on 4800, 3600: two windows span 1860 to 4800 + 2940 = 7740,
// whose middle is 4800.
INSTANTIATE_TEST_SUITE_P(Counts, MemoTile,
                         ::testing::Values(TileCase{1, {{3330, 1965}}},
                                           TileCase{2, {{1860, 1965}, {4800, 1965}}},
                                           // a dice five: the corners and the middle
                                           TileCase{5, {{390, 330}, {6270, 330}, {3330, 1965}, {390, 3600}, {6270, 3600}}},
                                           TileCase{9, {{390, 330}, {3330, 330}, {6270, 330}, {390, 1965}, {3330, 1965},
                                                        {6270, 1965}, {390, 3600}, {3330, 3600}, {6270, 3600}}}));

TEST_F(MemoMenu, TileStartsFromTheSalesAreasCorner) {
  MODULE1::SaveSett("LeftForm", "150");
  MODULE1::SaveSett("TopForm", "300");
  openSome(1);
  main.mnuMemoOrg_Click(0);
  // A single window tiles to 3330, 1965, and the saved corner adds 150 and 300.
  EXPECT_EQ(place(1).topLeft(), QPoint(3480, 2265));
}

TEST_F(MemoMenu, TenWindowsOnTheTileStayWhereTheyAre) {
  openSome(10);
  main.mnuMemoOrg_Click(0);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_EQ(place(k), QRect(1500, 750, 2820, 3150));
    EXPECT_TRUE(main.PendingMemos[k - 1]->isVisible());
  }
}

// The windows step by 300 twips, counted back from the last: of three, window k stands 300 * (3 -
// k) right of and below 2880, 1515. Unlike the tile, the cascade keeps the stored size.
TEST_F(MemoMenu, CascadePutsTheFirstWindowLowestRightAndOnTop) {
  openSome(3);
  main.mnuMemoOrg_Click(1);
  EXPECT_EQ(place(3), QRect(2880, 1515, 2820, 3150));
  EXPECT_EQ(place(2), QRect(3180, 1815, 2820, 3150));
  EXPECT_EQ(place(1), QRect(3480, 2115, 2820, 3150));
}

// Item 3 is a switch: a click flips its mark, saves the state as text and, when turning it on,
// tiles at once. While it is on, a click on the icon undoes the move to 0, 0; once it is off, the
// window stays there.
TEST_F(MemoMenu, AutomaticArrangementTilesAtOnceAndOnEveryIconClick) {
  openSome(2);
  main.mnuMemoOrg_Click(3);
  EXPECT_TRUE(main.mnuMemoOrg[3]->isChecked());
  EXPECT_EQ(MODULE1::GetSett("MemoOrgAuto", ""), "True");
  EXPECT_EQ(place(1).topLeft(), QPoint(1860, 1965));
  main.PendingMemos[0]->move(0, 0);
  main.IconMemo_Click();
  EXPECT_EQ(place(1).topLeft(), QPoint(1860, 1965));

  main.mnuMemoOrg_Click(3);
  EXPECT_FALSE(main.mnuMemoOrg[3]->isChecked());
  EXPECT_EQ(MODULE1::GetSett("MemoOrgAuto", ""), "False");
  main.PendingMemos[0]->move(0, 0);
  main.IconMemo_Click();
  EXPECT_EQ(place(1).topLeft(), QPoint(0, 0));
}

}  // namespace
