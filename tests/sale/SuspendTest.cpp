// The suspend slots: parking the sale in progress, taking it back, exchanging it with the
// parked one, and the sale parked by the idle service.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTcpServer>
#include <utility>

#include "controls/ReceiptView.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/ReceiptModel.h"
#include "sale/FrmScreen.h"
#include "sale/ReceiptGridFile.h"
#include "support/ArticleFixture.h"
#include "support/SaleRecordRows.h"
#include "support/SaleWindow.h"

namespace {

// The picture a slot keeps of the window: the sales area scaled to 178 x 134.
QImage thumbnailOf(FrmMain& window) {
  // Equality between images is pixel for pixel and also needs the same format, so this helper and
  // the two below convert to RGB32 before anything is compared. The aspect ratio is ignored
  // because 640 x 480 does not shrink exactly to 178 x 134.
  return window.grab(QRect(0, 0, 640, 480))
      .scaled(178, 134, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage shownOn(const QLabel* picture) { return picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

// A file that is missing or is no image gives a null QImage, which never equals a grabbed window.
QImage storedIn(const QString& name) {
  return QImage(TestEnvironment::localDataFile(name)).convertToFormat(QImage::Format_RGB32);
}

// QFile::exists is true for a folder as well and follows links, so a blocked name counts as
// present while a link to a missing target counts as absent. The failure tests rely on both.
bool exists(const QString& name) { return QFile::exists(TestEnvironment::localDataFile(name)); }

// Both events go straight to the widget through sendEvent, so whatever the click sets off has
// finished when this returns and no event loop has to run.
void click(QWidget* picture) {
  const QPointF at(5, 5);
  QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // On release the left button is named as the cause but is no longer among the buttons held down.
  QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(picture, &press);
  QCoreApplication::sendEvent(picture, &release);
}

// A path that cannot be written or read: a folder, with something in it, where the file would be.
void block(const QString& name) { QDir().mkpath(TestEnvironment::localDataFile(name + "/blocked")); }

// Adds to the sale window fixture two fixed sales with different totals, one way into each slot,
// and readers that let a receipt be compared line by line before and after it is parked.
class Suspend : public SaleWindowTest {
 protected:
  // findChild gives null for an unknown name and the callers dereference the result at once, so a
  // renamed action crashes the test instead of failing an expectation.
  QAction* menuItem(const char* name) const { return main.findChild<QAction*>(name); }

  // 14.30: the soda and the rum.
  void sellFirst() {
    // The soda is 2.00 and the rum 12.30, which makes the 14.30 that the archive and the total
    // label are checked against.
    sell("5678");
    sell("1234");
  }
  // 3.50: the yerba on offer.
  void sellSecond() { sell("7001"); }

  // Slot 1 is the function menu's Ctrl+X, slot 2 the window's Shift+X.
  void slot1() { main.Suspender(); }
  void slot2() { press(Qt::Key_X, Qt::ShiftModifier, "X"); }

  // Linea is the next free row and row 0 is skipped: with two articles Linea is 3 and rows 1 and 2
  // are read, while an empty receipt has Linea 1 and gives an empty list. The window is a
  // parameter so that a second, restarted window can be read too.
  static QList<QStringList> linesOf(const FrmMain& window) {
    QList<QStringList> all;
    for (int r = 1; r < window.Linea; ++r) {
      QStringList cells;
      for (int c = 0; c < ReceiptModel::kColumns; ++c) cells << window.Receipt->TextMatrix(r, c);
      all << cells;
    }
    return all;
  }
  QList<QStringList> lines() const { return linesOf(main); }
  // The same commands appear in two menus, so each state is checked on both actions. Only slot 1
  // changes them: the tests expect "&Suspender" and a disabled second command even while slot 2
  // holds a sale.
  void expectSlot1Captions(const char* caption, bool combine) {
    for (const char* name : {"MnuFunc_18", "mnuFact_0"}) EXPECT_EQ(menuItem(name)->text(), caption) << name;
    for (const char* name : {"MnuFunc_20", "mnuFact_2"}) EXPECT_EQ(menuItem(name)->isEnabled(), combine) << name;
  }
};

struct SlotCase {
  const char* name;
  const char* file;
  const char* picture;
  bool first;  // slot 1, else slot 2
};

// GoogleTest finds this by the argument's type and prints the slot's name in failures instead of
// the raw bytes of the struct.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

// Runs each test body once per slot; the accessors pick the key, picture, shadow and file of the
// slot under test, so the bodies name neither slot directly.
class SuspendSlot : public Suspend, public ::testing::WithParamInterface<SlotCase> {
 protected:
  void suspendKey() { GetParam().first ? slot1() : slot2(); }
  QLabel* picture() const { return GetParam().first ? main.PctTh : main.PctThB; }
  QLabel* shadow() const { return GetParam().first ? main.PctTh2 : main.PctThB2; }
  QByteArray slotFile() const { return TestEnvironment::readDataFile(GetParam().file); }
};

TEST_P(SuspendSlot, ParkingTakesTheSaleOffTheReceiptAndTakingItBackReturnsIt) {
  load();
  sellFirst();
  // Taken before parking, these bytes are the reference for the slot file, the archive record and,
  // after the return, the recovery file.
  const QByteArray sale = serialisationOfTheSale();
  const QList<QStringList> parked = lines();
  // Focus and subtotal both show in the window, so they are settled before the reference grab;
  // otherwise the exact comparison with the slot's picture could fail on a detail that has nothing
  // to do with parking.
  main.Factura->setFocus();
  main.SubTotal(0);
  const QImage windowAtPark = thumbnailOf(main);

  suspendKey();
  EXPECT_EQ(slotFile(), sale);
  EXPECT_EQ(main.Linea, 1);
  EXPECT_EQ(main.LblIntro->text(), "Suspendido");
  EXPECT_EQ(FrmScreen::Instance().LblDesc->text(), "Suspendido");
  EXPECT_FALSE(main.ImgSusp->isHidden());
  EXPECT_FALSE(picture()->isHidden());
  EXPECT_FALSE(shadow()->isHidden());
  EXPECT_EQ(shownOn(picture()), windowAtPark) << "the picture shows the receipt as it was parked";
  // Guards the check above it: a window that had not changed would also match a picture taken too
  // late, after the receipt was cleared.
  EXPECT_NE(thumbnailOf(main), windowAtPark) << "the window itself no longer does";
  EXPECT_EQ(storedIn(GetParam().picture), windowAtPark);
  EXPECT_FALSE(exists("Break_Restore.tmp")) << "the sale lives in its slot now";
  EXPECT_FALSE(exists("UndoVoid.dbp")) << "parking is no void";
  const auto archive = SaleRecordRows::Archive();
  ASSERT_EQ(archive.size(), 1);
  EXPECT_EQ(archive[0].value("Detalle").toString(), "Doc. Suspendido");
  EXPECT_EQ(archive[0].value("Cli").toString(), "C.F.");
  EXPECT_EQ(archive[0].value("Importe").toDouble(), 14.3);
  EXPECT_EQ(archive[0].value("Data").toByteArray(), sale);
  if (GetParam().first) expectSlot1Captions("&Retomar", true);
  else expectSlot1Captions("&Suspender", false);

  // The two ways back are split between the cases: slot 1 is emptied by a click on its picture,
  // slot 2 by its key pressed again on the now empty receipt.
  GetParam().first ? click(main.PctTh) : suspendKey();
  EXPECT_EQ(lines(), parked);
  EXPECT_EQ(main.LblTotal->text(), "14.30");
  EXPECT_EQ(recoveryFile(), sale);
  EXPECT_FALSE(exists(GetParam().file));
  EXPECT_TRUE(main.ImgSusp->isHidden());
  EXPECT_TRUE(picture()->isHidden());
  EXPECT_TRUE(shadow()->isHidden());
  expectSlot1Captions("&Suspender", false);
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1) << "the empty receipt voided first is not archived";
}

TEST_P(SuspendSlot, AnEmptyReceiptIsNotParked) {
  load();
  suspendKey();
  EXPECT_FALSE(exists(GetParam().file));
  EXPECT_TRUE(picture()->isHidden());
  EXPECT_TRUE(main.ImgSusp->isHidden());
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
  expectSlot1Captions("&Suspender", false);
}

// With the slot full and a sale on the receipt the two change places, twice over.
TEST_P(SuspendSlot, AFullSlotExchangesItsSaleWithTheOneInProgress) {
  load();
  sellFirst();
  const QByteArray first = serialisationOfTheSale();
  const QList<QStringList> firstLines = lines();
  suspendKey();
  sellSecond();
  const QByteArray second = serialisationOfTheSale();
  const QList<QStringList> secondLines = lines();
  // The slot's picture and shadow lie inside the grabbed area. They are hidden for the reference
  // grab only and shown again before the key, so the exchange starts from a slot that looks full.
  picture()->hide();  // the slot's own picture is not part of the new one
  shadow()->hide();
  main.Factura->setFocus();
  const QImage windowAtExchange = thumbnailOf(main);
  picture()->show();
  shadow()->show();

  suspendKey();
  EXPECT_EQ(lines(), firstLines);
  EXPECT_EQ(slotFile(), second);
  EXPECT_FALSE(exists("Intercambio.dbp")) << "the sale passed through it into the slot";
  EXPECT_EQ(shownOn(picture()), windowAtExchange);
  EXPECT_FALSE(picture()->isHidden());
  EXPECT_FALSE(main.ImgSusp->isHidden());
  if (GetParam().first) expectSlot1Captions("&Retomar", true);
  const auto archive = SaleRecordRows::Archive();
  // One record comes from the first parking and one from the exchange, which archives the sale
  // going into the slot, 3.50, and not the one coming out.
  ASSERT_EQ(archive.size(), 2);
  EXPECT_EQ(archive[1].value("Detalle").toString(), "Doc. Suspendido");
  EXPECT_EQ(archive[1].value("Importe").toDouble(), 3.5);
  EXPECT_EQ(archive[1].value("Data").toByteArray(), second);

  suspendKey();
  EXPECT_EQ(lines(), secondLines) << "the second exchange brings the other sale back";
  EXPECT_EQ(slotFile(), first);
}

// The name generator makes the tests end in /First and /Second; these names have to be unique and
// free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Slots, SuspendSlot,
                         ::testing::Values(SlotCase{"First", "Suspend.dbp", "Suspend.bmp", true},
                                           SlotCase{"Second", "Suspend2.dbp", "Suspend2.bmp", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Suspend, TheParkedSaleMarkServesSlotOneWhateverSlotTwoHolds) {
  load();
  sellFirst();
  const QByteArray first = serialisationOfTheSale();
  slot2();
  sellSecond();
  const QByteArray second = serialisationOfTheSale();
  // Only slot 2 is full here, yet the click parks the second sale in slot 1 and leaves slot 2's
  // file as it was.
  click(main.ImgSusp);
  EXPECT_EQ(TestEnvironment::readDataFile("Suspend2.dbp"), first);
  EXPECT_EQ(TestEnvironment::readDataFile("Suspend.dbp"), second);
  EXPECT_FALSE(main.PctTh->isHidden());
  EXPECT_FALSE(main.PctThB->isHidden());

  click(main.PctTh);
  EXPECT_EQ(serialisationOfTheSale(), second);
  EXPECT_TRUE(main.ImgSusp->isHidden()) << "although slot 2 still holds a sale";
  EXPECT_FALSE(main.PctThB->isHidden());

  // The receipt must be empty before the next click: with lines on it the slot would be exchanged
  // and its file would remain.
  press(Qt::Key_Backspace, Qt::ControlModifier);  // void it
  click(main.PctThB);
  EXPECT_EQ(serialisationOfTheSale(), first);
  EXPECT_FALSE(exists("Suspend2.dbp"));
}

TEST_F(Suspend, ParkedSalesSurviveARestart) {
  load();
  sellFirst();
  const QList<QStringList> first = lines();
  slot1();
  sellSecond();
  const QList<QStringList> second = lines();
  slot2();
  // Read from disk before the restart, so the new window's pictures are compared with what the
  // first run saved.
  const QImage firstPicture = storedIn("Suspend.bmp");
  const QImage secondPicture = storedIn("Suspend2.bmp");

  // A new run of the program on the same data folder.
  main.TcpNetListener->close();
  // The order matters: the old run's files are closed before the shared state is reset, and the
  // data path is set after the reset and before Form_Load, which has to find the parked sales
  // there.
  OpenFiles::CloseAll();
  ResetModule1State();
  M1.DataPath = TestEnvironment::dataPath();
  FrmMain restarted;
  restarted.Form_Load();
  M1.CodeIndex = ArticleFixture::IndexOf(articles());

  EXPECT_EQ(restarted.Linea, 1);
  for (const char* name : {"MnuFunc_18", "mnuFact_0"}) {
    EXPECT_EQ(restarted.findChild<QAction*>(name)->text(), "&Retomar") << name;
    EXPECT_TRUE(restarted.findChild<QAction*>(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(restarted.findChild<QAction*>("MnuFunc_20")->isEnabled());
  EXPECT_FALSE(restarted.PctTh->isHidden());
  EXPECT_FALSE(restarted.PctThB->isHidden());
  EXPECT_EQ(shownOn(restarted.PctTh), firstPicture);
  EXPECT_EQ(shownOn(restarted.PctThB), secondPicture);

  click(restarted.PctThB);
  EXPECT_EQ(linesOf(restarted), second);
  // Voids the sale just taken back, so that the next click empties slot 1 instead of exchanging.
  restarted.Anular(-1);
  click(restarted.PctTh);
  EXPECT_EQ(linesOf(restarted), first);
  EXPECT_EQ(restarted.findChild<QAction*>("MnuFunc_18")->text(), "&Suspender");
}

// ---- Failures that must not lose a sale ----

TEST_F(Suspend, ASlotFileThatCannotBeWrittenLeavesTheSaleOnTheReceipt) {
  load();
  sellFirst();
  const QByteArray sale = serialisationOfTheSale();
  // The link points into a folder that does not exist, so opening it for writing fails, yet the
  // slot still looks free because an existence check follows the link. A blocking folder would
  // make the slot look full and turn this into an exchange.
  ASSERT_TRUE(QFile::link(TestEnvironment::root() + "/missing/Suspend2.dbp",
                          TestEnvironment::localDataFile("Suspend2.dbp")));
  prompts().expectMsgBox("en Suspender");
  slot2();
  EXPECT_EQ(serialisationOfTheSale(), sale);
  EXPECT_EQ(recoveryFile(), sale);
  EXPECT_TRUE(main.PctThB->isHidden());
  EXPECT_TRUE(main.ImgSusp->isHidden());
  EXPECT_NE(main.LblIntro->text(), "Suspendido");
  EXPECT_TRUE(SaleRecordRows::Archive().isEmpty());
}

TEST_F(Suspend, AnExchangeThatCannotWriteItsSwapFileChangesNothing) {
  load();
  sellFirst();
  const QByteArray first = serialisationOfTheSale();
  slot1();
  const QImage firstPicture = shownOn(main.PctTh);
  sellSecond();
  const QByteArray second = serialisationOfTheSale();
  // A folder under the swap file's name makes the exchange fail at its first write, before either
  // sale has moved.
  block("Intercambio.dbp");
  prompts().expectMsgBox("en Suspender");
  slot1();
  EXPECT_EQ(serialisationOfTheSale(), second);
  EXPECT_EQ(TestEnvironment::readDataFile("Suspend.dbp"), first);
  EXPECT_EQ(shownOn(main.PctTh), firstPicture) << "the picture still shows the parked sale";
  // The one record is from the first parking; the failed exchange adds none.
  EXPECT_EQ(SaleRecordRows::Archive().size(), 1);
}

// A parked sale whose file is there but cannot be read is never given up for another.
TEST_F(Suspend, AnUnreadableSlotFileStaysParked) {
  load();
  // Nothing was parked in this test, so the marks of a full slot are shown by hand to go with the
  // blocked file.
  main.ImgSusp->show();
  main.PctThB->show();
  block("Suspend2.dbp");

  prompts().expectMsgBox("Suspend2.dbp en Factura_Load");
  slot2();  // onto an empty receipt
  EXPECT_TRUE(exists("Suspend2.dbp/blocked"));
  EXPECT_FALSE(main.PctThB->isHidden());
  EXPECT_FALSE(main.ImgSusp->isHidden());

  sellSecond();
  const QByteArray sale = serialisationOfTheSale();
  prompts().expectMsgBox("en Suspender");
  slot2();  // an exchange
  EXPECT_EQ(serialisationOfTheSale(), sale);
  EXPECT_TRUE(exists("Suspend2.dbp/blocked"));
  EXPECT_FALSE(exists("Intercambio.dbp"));
}

TEST_F(Suspend, ASlotFileGoneMissingLeavesTheSlotFree) {
  load();
  sellFirst();
  slot1();
  // Removed behind the program's back while the window still shows the slot as full, so the next
  // key press has to go by the file and not by the picture.
  QFile::remove(TestEnvironment::localDataFile("Suspend.dbp"));
  sellSecond();
  const QByteArray sale = serialisationOfTheSale();
  slot1();  // parks again rather than looking for a sale that is not there
  EXPECT_EQ(TestEnvironment::readDataFile("Suspend.dbp"), sale);
  EXPECT_EQ(main.Linea, 1);
}

// ---- The sale parked by the idle service ----

class IdleParked : public Suspend {
 protected:
  // Stands in for the idle service by leaving its file and showing its two pictures. The tests
  // call it after load(), with the window already up.
  void park(const QByteArray& sale) {
    TestEnvironment::writeDataFile("TimeOut.dbp", sale);
    main.PctThC->show();
    main.PctThC2->show();
  }
  // Encoded directly instead of being sold, so the receipt is still empty when the sale is
  // offered. The first cell of each row is the article code that the tests look for.
  static QByteArray storedSale() {
    ReceiptGridFile::Document document;
    document.Rows = {{"1234", "1", "RON", " ", "12.30", "1", "1", "09:00", "", "", "", ""},
                     {"5678", "1", "GASEOSA", " ", "2.00", "1", "4", "09:00", "", "", "", ""}};
    return ReceiptGridFile::Encode(document);
  }
};

TEST_F(IdleParked, SpaceOnAnEmptyReceiptBringsItBack) {
  load();
  park(storedSale());
  press(Qt::Key_Space, Qt::NoModifier, " ");
  // Two stored lines fill rows 1 and 2, which leaves 3 as the next free row.
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(1, 0), "1234");
  EXPECT_EQ(cell(2, 0), "5678");
  EXPECT_FALSE(exists("TimeOut.dbp"));
  EXPECT_TRUE(main.PctThC->isHidden());
  EXPECT_TRUE(main.PctThC2->isHidden());
}

TEST_F(IdleParked, SpaceOnAReceiptWithLinesShowsTheSubtotalOnly) {
  load();
  park(storedSale());
  sellSecond();
  press(Qt::Key_Space, Qt::NoModifier, " ");
  // Still the single yerba line: had the parked sale been loaded, its two rows would have changed
  // this count.
  EXPECT_EQ(main.Linea, 2);
  EXPECT_EQ(main.LblSbtl->text(), "SUBTOTAL");
  EXPECT_TRUE(exists("TimeOut.dbp"));
  main.PctThC_Click();  // a click on the picture does nothing either
  EXPECT_EQ(main.Linea, 2);
  EXPECT_TRUE(exists("TimeOut.dbp"));
}

TEST_F(IdleParked, AClickOnItsTotalBringsItBack) {
  load();
  park(storedSale());
  click(main.LblTimeOut);
  EXPECT_EQ(main.Linea, 3);
  EXPECT_FALSE(exists("TimeOut.dbp"));
}

TEST_F(IdleParked, AMissingFileOnlyHidesThePictures) {
  load();
  main.PctThC->show();
  main.PctThC2->show();
  main.PctThC_Click();  // no message: a failure here is ignored
  EXPECT_EQ(main.Linea, 1);
  EXPECT_TRUE(main.PctThC->isHidden());
  EXPECT_TRUE(main.PctThC2->isHidden());
}

TEST_F(IdleParked, AnUnreadableFileStaysOnOffer) {
  load();
  main.PctThC->show();
  main.PctThC2->show();
  // Unlike the missing file above, something exists under this name, so the failure is reported
  // and the offer stays, because the sale might still be recovered.
  block("TimeOut.dbp");
  prompts().expectMsgBox("TimeOut.dbp en Factura_Load");
  main.PctThC_Click();
  EXPECT_TRUE(exists("TimeOut.dbp/blocked"));
  EXPECT_FALSE(main.PctThC->isHidden());
}

}  // namespace
