// Customer order notes as the cashier uses them: new notes from the orders menu, lines
// typed, the note file, printing as a receipt, deleting and recovering, the cascade of
// the order icon and the notes reopened at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QtTest/QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Process.h"
#include "platform/Twips.h"
#include "sale/FrmPedido.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/TestEnvironment.h"

namespace {

// Drives the order notes from the sales window and reads the outcome from the note's widgets, its
// file, the rows of the sale and the day's totals. M1.PedidosAbiertos holds the open notes, the
// newest last, and a note's Tag is the number in its file name. Settings and note files meant for
// start-up have to be in place before load(), which reopens the pending notes. Alarms need no real
// waiting: a test advances Clock and calls Timer1_Timer() itself.
class OrderNoteWindow : public SaleCloseTest {
 protected:
  void TearDown() override {
    // Walks a copy, because a note that closes leaves M1.PedidosAbiertos and would change the list
    // under the loop.
    for (QObject* note : QList<QObject*>(M1.PedidosAbiertos)) static_cast<QWidget*>(note)->close();
    SaleCloseTest::TearDown();
  }

  // "Nuevo Pedido" chosen in the orders menu.
  FrmPedido* newNote() {
    // Triggering the menu action opens the note before returning, so the last entry of the list is
    // the new one.
    main.MnuPedidos[2]->trigger();
    return qobject_cast<FrmPedido*>(M1.PedidosAbiertos.last());
  }
  // Replaces whatever the box held and sends Return straight to it, so the note needs neither the
  // focus nor an active window.
  static void type(FrmPedido* note, const QString& line) {
    note->Text1->setText(line);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(note->Text1, &enter);
  }
  // Escape goes to the list, not to the text box, so these tests cover the key as handled from
  // there.
  static void escape(FrmPedido* note) {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(note->List1, &esc);
  }
  static QByteArray noteFile(const QString& tag) { return TestEnvironment::readDataFile("Pedido " + tag + ".dbe"); }
  QString deletedDir() const { return TestEnvironment::localDataDir() + "/Pedidos Eliminados"; }
};

TEST_F(OrderNoteWindow, ANewNoteKeepsItsLinesInItsFile) {
  MODULE1::SaveSett("PedidoId", "9");
  load();
  FrmPedido* note = newNote();
  EXPECT_EQ(note->Tag, "10");
  EXPECT_TRUE(note->isVisible());
  EXPECT_FALSE(main.IconPedido->isHidden());
  EXPECT_TRUE(note->windowTitle().startsWith("Nota de Pedido #"));
  EXPECT_TRUE(note->windowTitle().endsWith("          10:20"));
  type(note, "2 empanadas");
  // A line of blanks is dropped, which is why the count below is 2 after three entries.
  type(note, "  ");
  type(note, "1 flan");
  EXPECT_EQ(note->List1->count(), 2);
  EXPECT_EQ(note->Text1->text(), "");
  // A note whose alarm was never set still has its second line: today's date at midnight.
  EXPECT_EQ(noteFile("10"), QByteArray("10:20\r\n") +
                                Clock::Now().date().toString("dd/MM/yyyy").toLatin1() +
                                " 00:00:00\r\n2 empanadas\r\n1 flan\r\n");
}

TEST_F(OrderNoteWindow, ATypedCodeSellsTheArticleAndTheWordsBecomeALine) {
  load();
  FrmPedido* note = newNote();
  type(note, "mesa 7790001000016");
  // Linea is 1 on an empty sale, so 2 means that one row was sold.
  EXPECT_EQ(main.Linea, 2) << "the slave code sold its master";
  EXPECT_EQ(note->List1->count(), 1);
  EXPECT_EQ(note->List1->item(0)->text(), "mesa");
  // Once the code is taken out no words are left, so the list stays at the one line added before.
  type(note, "7790001000016");
  EXPECT_EQ(note->List1->count(), 1) << "a code alone adds no line";
}

TEST_F(OrderNoteWindow, ThreeLinesPrintAsAClosedReceiptAndTheSaleComesBack) {
  loadFiscal();
  sell("5678");
  FrmPedido* note = newNote();
  for (const char* line : {"uno", "dos", "tres"}) type(note, line);
  // The tender is prepared before printing because the note is closed as a receipt of its own,
  // while the sale of "5678" is set aside and then restored.
  tenderWith(0);
  const auto before = diario().DptoImporte[12].raw;
  note->cmdPrint_Click();
  // Raw amounts count ten-thousandths: 5 rows of 0.01 make 0.05, which is 500. Comparing with the
  // total taken before leaves out whatever the department already held.
  EXPECT_EQ(diario().DptoImporte[12].raw - before, 500) << "5 rows of 0.01 on department 12";
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "5678") << "the sale in progress came back";
  EXPECT_TRUE(note->isVisible()) << "the note stays open";
  // The temporary file must be gone after printing, while the note's own file stays because the
  // note is still open.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Pedido.tmp")));
  EXPECT_TRUE(QFile::exists(TestEnvironment::localDataFile("Pedido " + note->Tag + ".dbe")));
}

TEST_F(OrderNoteWindow, AnEmptyNoteDoesNotPrint) {
  load();
  sell("5678");
  FrmPedido* note = newNote();
  note->cmdPrint_Click();
  EXPECT_EQ(main.Linea, 2);
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("Pedido.tmp")));
}

TEST_F(OrderNoteWindow, ANoteOfMoreThan96LinesIsRefused) {
  load();
  sell("5678");
  FrmPedido* note = newNote();
  // Fills the list directly, without typing 97 lines; 97 is the first count over the limit of 96.
  for (int i = 0; i < 97; ++i) note->List1->addItem(QString::number(i));
  prompts().expectMsgBox("más de 96 líneas");
  note->cmdPrint_Click();
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(cell(1, 0), "5678");
}

TEST_F(OrderNoteWindow, ADeletedNoteGoesToTheDeletedNotesAndCanBeRecovered) {
  load();
  FrmPedido* note = newNote();
  const QString tag = note->Tag;
  type(note, "pizza");
  prompts().expectMsgBox("Confirma que desea eliminar este Pedido?", vbYes);
  note->cmdDelete_Click();
  EXPECT_TRUE(M1.PedidosAbiertos.isEmpty());
  EXPECT_TRUE(main.IconPedido->isHidden());
  EXPECT_TRUE(noteFile(tag).isEmpty());
  // The last 7 bytes are the five letters of "pizza" and its CRLF, so the time and alarm lines
  // before them are not compared.
  EXPECT_EQ(TestEnvironment::readFile(deletedDir() + "/Pedido " + tag + ".dbe").right(7), "pizza\r\n");
  // A successful recovery ends the process so that the program restarts; here that end arrives as
  // an exception. The setting checked next records where the restart was asked for.
  EXPECT_THROW(main.MnuPedidos_Click(1), Process::ProcessEnded);
  EXPECT_EQ(MODULE1::GetSett("DebugRestartVendalFrom", ""), "frmmain.mnupedidos");
  // The file is back under its old number, since no start has run since to reopen the note under a
  // new one.
  EXPECT_FALSE(noteFile(tag).isEmpty());
}

TEST_F(OrderNoteWindow, NothingToRecoverIsToldAndNothingRestarts) {
  load();
  prompts().expectMsgBox("No existen pedidos eliminados hoy que se puedan recuperar.");
  main.MnuPedidos_Click(1);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(OrderNoteWindow, EscapeOnAnEmptyNoteClosesItAndKeepsAWrittenOne) {
  load();
  FrmPedido* empty = newNote();
  escape(empty);
  EXPECT_TRUE(M1.PedidosAbiertos.isEmpty());
  FrmPedido* note = newNote();
  // The text is typed but not entered, so the list is still empty when Escape comes. Escape has to
  // turn the text into a line before judging whether the note is empty, or "cafe" would be lost.
  note->Text1->setText("cafe");
  escape(note);
  EXPECT_EQ(M1.PedidosAbiertos.size(), 1);
  EXPECT_EQ(note->List1->count(), 1) << "the text typed became a line";
}

TEST_F(OrderNoteWindow, NotesWithoutAlarmStackFromTheOrderIcon) {
  load();
  QList<FrmPedido*> notes;
  for (int i = 0; i < 3; ++i) notes << newNote();
  EXPECT_EQ(M1.DialogResult, 0);
  main.IconPedido_Click();
  // Each later note lies 300 twips further up and to the left: 3300, 3000, 2700 across and 2085,
  // 1785, 1485 down.
  EXPECT_EQ(notes[0]->pos(), QPoint(px(3300), px(2085)));
  EXPECT_EQ(notes[1]->pos(), QPoint(px(3000), px(1785)));
  EXPECT_EQ(notes[2]->pos(), QPoint(px(2700), px(1485)));

  // A new order moves the open notes up and left, leaving the centre to the new one.
  newNote();
  // Every open note moves one more step of 300 twips, so the first goes from 3300, 2085 to 3000,
  // 1785, where the second was.
  EXPECT_EQ(notes[0]->pos(), QPoint(px(3000), px(1785)));
  EXPECT_EQ(notes[1]->pos(), QPoint(px(2700), px(1485)));
  EXPECT_EQ(notes[2]->pos(), QPoint(px(2400), px(1185)));
}

TEST_F(OrderNoteWindow, TheOrderIconShowsTheNotesWithoutAlarmAndADoubleClickShowsThemAll) {
  load();
  FrmPedido* plain = newNote();
  FrmPedido* armed = newNote();
  armed->cmdAlarm_Click();
  plain->hide();
  armed->hide();
  // The events are built by hand and sent to the icon, so the single press and the double click
  // are told apart by their type, not by timing.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(main.IconPedido, &press);
  EXPECT_FALSE(plain->isHidden());
  EXPECT_TRUE(armed->isHidden()) << "a note with an alarm waits for it";
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(main.IconPedido, &twice);
  EXPECT_FALSE(armed->isHidden());
  // With the armed note included, the stack follows the order of opening: plain was opened first
  // and takes the first position.
  EXPECT_EQ(plain->pos(), QPoint(px(3300), px(2085))) << "a double click stacks every note, the first on top";
  EXPECT_EQ(armed->pos(), QPoint(px(3000), px(1785)));
}

TEST_F(OrderNoteWindow, AnAlarmRingsAtItsMinuteAndEscapeSnoozesIt) {
  load();
  FrmPedido* note = newNote();
  type(note, "torta");
  note->cmdAlarm_Click();
  EXPECT_TRUE(note->AlarmSet);
  EXPECT_EQ(note->cmdAlarm->text(), "I");
  EXPECT_EQ(note->Timer1->interval(), 60000);
  note->hide();
  // The minute check runs before the alarm is due and must leave the note hidden.
  note->Timer1_Timer();
  EXPECT_TRUE(note->isHidden()) << "not yet";
  // One second past five minutes, so that the alarm set by cmdAlarm_Click() is surely due.
  Clock::Advance((5 * 60 + 1) * 1000);
  note->Timer1_Timer();
  EXPECT_TRUE(note->isVisible());
  // The same timer serves both states: every 60000 ms while waiting for the alarm, every 250 ms
  // while ringing.
  EXPECT_EQ(note->Timer1->interval(), 250);
  note->Timer1_Timer();
  EXPECT_EQ(sounds.filter("Beep2.wav").size(), 1) << "sound 13";
  EXPECT_EQ(note->Text1->palette().color(QPalette::Base), QColor(Qt::red));
  // While ringing, successive ticks switch the text box between red and white.
  note->Timer1_Timer();
  EXPECT_EQ(note->Text1->palette().color(QPalette::Base), QColor(Qt::white));
  // Escape on a ringing note sets the alarm five minutes from now and returns to the slow timer,
  // instead of closing the note.
  escape(note);
  EXPECT_EQ(note->Timer1->interval(), 60000);
  EXPECT_EQ(note->DTPicker1->dateTime().toString("HH:mm"), Clock::Now().addSecs(5 * 60).toString("HH:mm"));
  EXPECT_TRUE(note->isHidden()) << "an armed note hides";
}

TEST_F(OrderNoteWindow, PendingNotesReopenHiddenUnderNewNumbersAtStart) {
  TestEnvironment::writeDataFile("Pedido 5.dbe", "09:00\r\n04/03/2024 00:00:00\r\ncinco\r\n");
  TestEnvironment::writeDataFile("Pedido 9.dbe", "09:30\r\n04/03/2024 00:00:00\r\nnueve\r\n");
  MODULE1::SaveSett("PedidoId", "9");
  load();
  ASSERT_EQ(M1.PedidosAbiertos.size(), 2);
  // Two notes reopened from a last number of 9 take 10 and 11; the files 5 and 9 must then go, or
  // the next start would open them again.
  EXPECT_EQ(MODULE1::GetSett("PedidoId", 0), "11");
  EXPECT_TRUE(noteFile("5").isEmpty());
  EXPECT_TRUE(noteFile("9").isEmpty());
  QStringList lines{QString::fromLatin1(noteFile("10")), QString::fromLatin1(noteFile("11"))};
  // Which note gets 10 and which 11 is left open, so the contents are sorted before they are
  // compared.
  lines.sort();
  EXPECT_TRUE(lines[0].endsWith("cinco\r\n"));
  EXPECT_TRUE(lines[1].endsWith("nueve\r\n"));
  for (QObject* note : M1.PedidosAbiertos) EXPECT_TRUE(static_cast<QWidget*>(note)->isHidden());
  EXPECT_FALSE(main.IconPedido->isHidden());
}

TEST_F(OrderNoteWindow, TheLettersTypedAfterCtrlILandInTheNewNote) {
  load();
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QTest::keyClick(&main, Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(M1.PedidosAbiertos.size(), 1);
  auto* note = qobject_cast<FrmPedido*>(M1.PedidosAbiertos.last());
  ASSERT_TRUE(QTest::qWaitForWindowActive(note));
  // The letters go to whichever widget has the focus, so a note that opened without taking it
  // would fail here.
  QTest::keyClicks(QApplication::focusWidget(), "pan");
  EXPECT_EQ(note->Text1->text(), "pan");
  EXPECT_EQ(main.Linea, 1) << "no letter reached the sales window";
}

// The note rings whether it waited hidden or on show under the sales window, and takes
// the keyboard from the sale either way.
TEST_F(OrderNoteWindow, ARingingNoteTakesTheKeyboard) {
  load();
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  for (const bool hidden : {true, false}) {
    FrmPedido* note = newNote();
    ASSERT_TRUE(WaitForKeyboard(note));
    note->cmdAlarm_Click();
    if (hidden) note->hide();
    // The sales window takes the keyboard back first; otherwise a note left on show would still
    // have it and the ring would prove nothing.
    main.activateWindow();
    ASSERT_TRUE(WaitForKeyboard(&main));
    Clock::Advance((5 * 60 + 1) * 1000);
    note->Timer1_Timer();
    ASSERT_EQ(note->Timer1->interval(), 250) << "ringing";
    EXPECT_TRUE(WaitForKeyboard(note)) << (hidden ? "hidden" : "on show");
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->window(), note);
    // Closed so that the second pass starts without the ringing note of the first.
    note->close();
  }
}

TEST_F(OrderNoteWindow, TheNewNoteKeyOpensANote) {
  load();
  main.Form_KeyDown('I', 2);
  EXPECT_EQ(M1.PedidosAbiertos.size(), 1);
}

}  // namespace
