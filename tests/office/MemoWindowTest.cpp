/*
 * Checks the memos from their text to what leaves the window: printed lines, a copy in another
 * station's book, stored rows and sold articles. The first tests call MemoBook::PrintLines alone;
 * the others open memo windows through newMemo and act on their widgets. A window's Tag holds the
 * id of its stored row, which is how a test compares the two. For sending, a RawStation connects
 * as another till and records the commands it receives.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

#include "OfficeFixture.h"
#include "core/Database.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMemo.h"
#include "office/MemoBook.h"
#include "platform/Clock.h"
#include "support/NetPeer.h"

namespace {

// ---- The printed form of a memo -----------------------------------------------------

TEST(MemoPrintLines, WordsFillLinesShorterThanTheReceipt) {
  const QString line = "Llamar al proveedor de bebidas para pedir doce cajones de gaseosa y seis de agua mineral";
  const QStringList printed = MemoBook::PrintLines(line, 40);
  ASSERT_GE(printed.size(), 3);
  EXPECT_EQ(printed[0], "*Llamar al proveedor de bebidas para");
  // The second line shows the limit. It has 37 characters with its indent, and adding " de" would
  // make 40, which is no longer shorter than the receipt, so the word moves on.
  EXPECT_EQ(printed[1], " pedir doce cajones de gaseosa y seis");
  for (const QString& text : printed) EXPECT_LT(text.size(), 40) << text.toStdString();
  // Without spaces and bullets both sides must be equal, which shows that wrapping neither loses
  // nor repeats a letter.
  EXPECT_EQ(printed.join("").remove(' ').remove('*'), QString(line).remove(' '));
}

TEST(MemoPrintLines, EachLineOfTheMemoHasItsBulletAndLongWordsAreCut) {
  const QStringList printed = MemoBook::PrintLines("uno\n\n" + QString(50, 'x'), 20);
  // At width 20 a line holds 19 characters: the bullet or indent and 18 of text. Fifty letters are
  // thus cut into 18, 18 and 14. The empty line still gets its bullet.
  EXPECT_EQ(printed, (QStringList{"*uno", "*", "*" + QString(18, 'x'), " " + QString(18, 'x'), " " + QString(14, 'x')}));
}

// ---- The memo window ----------------------------------------------------------------

class MemoWindow : public OfficeTest {
 protected:
  // A new memo of the sales window, typed with `text`.
  FrmMemo& newMemo(const QString& text = {}) {
    // The parameter is set before the window is built: an empty one asks for a new memo, while a
    // row id opens a stored one.
    main.paramFrmMemo = QString();
    auto* memo = new FrmMemo;
    main.PendingMemos.append(memo);
    if (!text.isEmpty()) memo->txt->setPlainText(text);
    return *memo;
  }

  // The result of Find is used unchecked, so the memo must already have its row in the book.
  static QSqlRecord row(const FrmMemo& memo) { return *MemoBook::Find(memo.Tag.toLongLong()); }

  static void key(QWidget* target, Qt::Key pressed) {
    // The event is delivered straight to the widget before this returns, so the window needs
    // neither to be shown nor to have the focus.
    QKeyEvent event(QEvent::KeyPress, pressed, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }

  // The lines the emulated printer printed from "-MEMO-" to its closing rule, both included.
  QStringList printedMemo() {
    const QStringList lines = tape().split('\n');
    // A list search by regular expression has to match the whole line, hence the ".*" on both
    // sides of the title.
    const qsizetype first = lines.indexOf(QRegularExpression(".*-MEMO-.*"));
    // Without a title the result is empty, so the size checks in the tests fail before a line is
    // read.
    if (first < 0) return {};
    QStringList memo;
    for (qsizetype i = first; i < lines.size(); ++i) {
      memo << lines[i];
      if (lines[i].contains(QString(40, '-'))) break;
    }
    return memo;
  }
};

TEST_F(MemoWindow, AHundredCharacterLineOnAFortyColumnReceipt) {
  loadWithDisplay();
  M1.ReceiptWidth = 40;
  const QString line =
      "Revisar el vencimiento de los yogures de la heladera del fondo antes de las diez y avisar a Marta ya";
  ASSERT_EQ(line.size(), 100);
  FrmMemo& memo = newMemo(line);
  memo.Command1[2]->click();
  const QStringList printed = printedMemo();
  // Five is the least possible: the title, three lines of text and the rule. A hundred characters
  // cannot fit on two lines of 40.
  ASSERT_GE(printed.size(), 5) << tape().toStdString();
  EXPECT_EQ(printed.first().trimmed(), "-MEMO-");
  EXPECT_EQ(printed.last(), QString(40, '-'));
  QStringList body = printed.mid(1, printed.size() - 2);
  body.removeAll(QString());  // the paper fed after the title
  ASSERT_GE(body.size(), 3);
  EXPECT_TRUE(body.first().startsWith("*Revisar")) << body.first().toStdString();
  // Only the first line of the paragraph has the bullet; the others start with the indent.
  for (int i = 1; i < body.size(); ++i) EXPECT_TRUE(body[i].startsWith(' ')) << body[i].toStdString();
  for (const QString& text : body) EXPECT_LE(text.size(), 40) << text.toStdString();
  EXPECT_EQ(body.join("").remove(' ').remove('*'), QString(line).remove(' '));
}

TEST_F(MemoWindow, WithTheStandardPrinterPrintingIsNotAvailable) {
  load();
  // Kind 0 answers with the message and kind -1 stays silent. One message is expected for the two
  // clicks, and it belongs to the first.
  FS.PrinterKind[0] = 0;
  FrmMemo& memo = newMemo("Nota");
  prompts().expectMsgBox("Función aún no implementada.");
  memo.Command1[2]->click();
  FS.PrinterKind[0] = -1;
  memo.Command1[2]->click();  // no printer: nothing at all
}

TEST_F(MemoWindow, SendingToAnUnreachableStationSendsNoCommand) {
  set("SlaveName1", "CAJA9");
  load();
  RawStation station;
  ASSERT_TRUE(station.DialMaster(NetPeer::StationAddress(), "Caja 2"));
  ASSERT_TRUE(station.WaitFor("NewNetCl"));
  FrmMemo& memo = newMemo("Reponer cambio");
  ASSERT_EQ(memo.Combo1->count(), 1);
  // The memo goes to CAJA9, for which this test makes no share folder, so the copy cannot be
  // written and the error message is expected.
  prompts().expectMsgBox(
      "No se pudo completar el envío. La PC destino no está lista o la ruta no es válida.", vbOK);
  memo.Combo1->setCurrentIndex(0);
  memo.Combo1_Click();
  EXPECT_EQ(prompts().shown().last().style, vbCritical);
  // This command serves as a marker. The station receives commands in the order sent, so once
  // "Flushed" is there, an earlier SendMemo would be among its words too.
  main.CommandToNet("Flushed");
  ASSERT_TRUE(station.WaitFor("Flushed"));
  EXPECT_FALSE(station.Words().contains("SendMemo"));
}

TEST_F(MemoWindow, SendingCopiesTheMemoIntoTheOtherStationsBook) {
  set("SlaveName1", "");
  set("SlaveName2", "CAJA2");
  const QString share = TestEnvironment::localShareDir("CAJA2");
  // The temporary object creates the other station's book with its table and is gone at the end of
  // the statement, before the memo is sent.
  Database(share + "/Memos.mdb", MemoBook::kSchema);
  load();
  RawStation station;
  ASSERT_TRUE(station.DialMaster(NetPeer::StationAddress(), "Caja 2"));
  ASSERT_TRUE(station.WaitFor("NewNetCl"));
  FrmMemo& memo = newMemo("Reponer cambio");
  memo.Option1[1]->click();
  memo.Chk[1]->click();
  prompts().expectMsgBox("El envío se ha realizado exitosamente.");
  memo.Combo1->setCurrentIndex(0);
  memo.Combo1_Click();
  ASSERT_TRUE(station.WaitFor("SendMemo"));
  // The command carries the name of the destination station, not the text, which travels through
  // the shared book.
  EXPECT_EQ(station.records.last().param, "CAJA2");
  Database there(share + "/Memos.mdb", {}, false);
  const QList<QSqlRecord> copies = there.Select("SELECT * FROM Main");
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(copies[0].value("Texto").toString().contains("Reponer cambio"));
  EXPECT_EQ(copies[0].value("Mode").toInt(), 1);
  EXPECT_NE(copies[0].value("chk2").toInt(), 0);
  // The copy keeps the date of the original row.
  EXPECT_EQ(copies[0].value("Fecha"), row(memo).value("Fecha"));
}

TEST_F(MemoWindow, TheRuleAndThePinAreKeptAsTheyChange) {
  load();
  FrmMemo& memo = newMemo("Pedir pan");
  // A new memo starts with rule 0, under which the check boxes and the date are disabled. Choosing
  // rule 2 enables the date.
  EXPECT_TRUE(memo.Option1[0]->isChecked());
  EXPECT_FALSE(memo.Chk[0]->isEnabled());
  EXPECT_FALSE(memo.DTPicker1->isEnabled());
  memo.Option1[2]->click();
  EXPECT_TRUE(memo.DTPicker1->isEnabled());
  memo.DTPicker1->setDate(QDate(2024, 3, 8));
  EXPECT_EQ(row(memo).value("Mode").toInt(), 2);
  EXPECT_EQ(row(memo).value("dtPicker").toString(), "2024-03-08");
  memo.SSRibbon1->click();
  EXPECT_TRUE(memo.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_NE(row(memo).value("OnTop").toInt(), 0);
  // Under rule 2 the memo is due on its date alone: yes on the 8th, no on the 9th.
  EXPECT_TRUE(MemoBook::DueOn(row(memo), QDate(2024, 3, 8)));
  EXPECT_FALSE(MemoBook::DueOn(row(memo), QDate(2024, 3, 9)));

  // The id is taken while the window is still open; after close() the test no longer touches this
  // window, only its stored row.
  const qint64 id = memo.Tag.toLongLong();
  memo.close();
  main.paramFrmMemo = id;
  FrmMemo& again = *new FrmMemo;
  EXPECT_TRUE(again.Option1[2]->isChecked());
  EXPECT_EQ(again.DTPicker1->date(), QDate(2024, 3, 8));
  EXPECT_TRUE(again.SSRibbon1->isChecked());
  EXPECT_TRUE(again.txt->toPlainText().contains("Pedir pan"));
}

TEST_F(MemoWindow, EnterSellsAnArticleCodeTypedOnItsOwnLine) {
  load();
  FrmMemo& memo = newMemo("comprar pan\n7790001000016");
  // Setting the text leaves the cursor at the start, on "comprar pan". It has to move to the line
  // with the code before Enter is pressed.
  memo.txt->moveCursor(QTextCursor::End);
  key(memo.txt, Qt::Key_Return);
  EXPECT_EQ(main.Linea, 2) << "the article was sold";
  EXPECT_FALSE(memo.txt->toPlainText().contains("7790001000016"));
  EXPECT_TRUE(memo.txt->toPlainText().startsWith("comprar pan"));
  // The code must be gone from the stored row too, or reopening the memo would bring it back.
  EXPECT_FALSE(MemoBook::Find(memo.Tag.toLongLong())->value("Texto").toString().contains("7790001000016"));
}

TEST_F(MemoWindow, EnterCapitalisesTheLastLineAndATwelveDigitNumberStaysText) {
  load();
  FrmMemo& memo = newMemo("llamar a 123456789012");
  memo.txt->moveCursor(QTextCursor::End);
  key(memo.txt, Qt::Key_Return);
  EXPECT_TRUE(memo.txt->toPlainText().startsWith("Llamar a 123456789012"));
  // Twelve digits are one short of the thirteen in the article code above. Even alone on its line
  // the number is kept, and Linea stays at 1.
  FrmMemo& number = newMemo("123456789012");
  key(number.txt, Qt::Key_Return);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(number.txt->toPlainText().contains("123456789012"));
}

TEST_F(MemoWindow, EscPutsAwayEveryNoteButThePinnedOnes) {
  load();
  FrmMemo& loose = newMemo("Uno");
  FrmMemo& pinned = newMemo("Dos");
  loose.show();
  pinned.show();
  pinned.SSRibbon1->click();
  sounds.clear();
  M1.BeepPending = true;
  // Esc is pressed in one note but acts on all of them, which is why the pinned note has to be
  // checked too.
  key(loose.txt, Qt::Key_Escape);
  EXPECT_FALSE(loose.isVisible());
  EXPECT_TRUE(pinned.isVisible());
  EXPECT_EQ(played(0), 1);
  // Putting a note away hides it without losing its text, which is in the book.
  EXPECT_TRUE(row(loose).value("Texto").toString().contains("Uno"));
}

TEST_F(MemoWindow, ANoteIsNeverSmallerThanItsLeast) {
  load();
  FrmMemo& memo = newMemo();
  memo.resize(10, 10);
  EXPECT_EQ(memo.size(), QSize(150, 82));
}

// The tabs keep the window's font at the note's design size, and take a smaller one only as
// far as the narrowest note needs: their captions show whole at either.
TEST_F(MemoWindow, ItsTabsShowTheirCaptionsWhole) {
  load();
  FrmMemo& memo = newMemo();
  memo.show();
  QTabBar& tabs = *memo.SSTab1->tabBar();
  // Returns the captions that are cut, so an empty list means that all are whole. A caption is cut
  // if its tab is narrower than its text or reaches past the right end of the bar.
  const auto whole = [&tabs] {
    QStringList cut;
    for (int i = 0; i < tabs.count(); ++i) {
      // The "&" only marks the shortcut letter and is not drawn, so it must not count in the
      // width.
      const QString caption = tabs.tabText(i).remove('&');
      if (tabs.tabRect(i).width() < tabs.fontMetrics().horizontalAdvance(caption) ||
          tabs.tabRect(i).right() >= tabs.width())
        cut << caption;
    }
    return cut;
  };
  EXPECT_EQ(tabs.font().pointSizeF(), memo.font().pointSizeF());
  EXPECT_EQ(whole(), QStringList());
  memo.resize(10, 10);
  EXPECT_EQ(whole(), QStringList()) << "at the note's least size";
  // The font may shrink to fit the smallest note, but not below 6 points.
  EXPECT_GE(tabs.font().pointSizeF(), 6.0);
}

}  // namespace
