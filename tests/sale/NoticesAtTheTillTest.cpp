// Notices on the screen over the till: one that comes by itself leaves the cashier's and the
// scanner's keys to the sale; one that follows the cashier's own print comes above the till
// and stays until read, whatever window printed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "core/Module1State.h"
#include "core/VbDate.h"
#include "network/NetDispatcher.h"
#include "platform/Modal.h"
#include "platform/Notice.h"
#include "platform/PagePrinter.h"
#include "platform/Printer.h"
#include "platform/SystemTime.h"
#include "printing/FrmPrinterEtq.h"
#include "support/Keyboard.h"
#include "support/QuietWindows.h"
#include "support/SaleClose.h"

namespace {

const QString kPdfNotice = QStringLiteral("No hay una impresora instalada");

// The notices on the screen.
QList<QMessageBox*> notices() {
  QList<QMessageBox*> shown;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) shown << box;
  return shown;
}

// Keys as the keyboard (or a scanner) types them: to the control that has the keyboard,
// the window system's events handled between them.
void type(const QString& keys) {
  for (const QChar c : keys) {
    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QCoreApplication::processEvents();
  }
}

class NoticesAtTheTill : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    Notice::SetRecorder(nullptr);  // on the screen, as the cashier sees them
  }

  // The till loaded, with a standard printer (PrinterId 0) or none, and on the screen.
  void show(bool standardPrinter = false) {
    if (standardPrinter)
      loadFiscal(0);
    else
      load();
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }

  void TearDown() override {
    SystemTime::SetRecorder(nullptr);
    Printer.SetDevice(nullptr);
    SaleCloseTest::TearDown();
  }
};

TEST_F(NoticesAtTheTill, AClockNoticeLeavesTheScannersDigitsAndEnterToTheSale) {
  show();
  const QuietWindows windowSystem;  // as the till's screen answers a window shown without the keyboard
  M1.StationMode = 2;  // a slave, which takes the master's time at its registration
  SystemTime::SetRecorder([](const QDateTime&) { return false; });
  type("10");
  const QDateTime mastersTime(QDate(2024, 3, 4), QTime(10, 25));
  NetDispatcher::Dispatch(main, 0, {"SincTime", "Master", QString::number(Vb::ToOADate(mastersTime), 'g', 17)});
  ASSERT_EQ(notices().size(), 1);
  QMessageBox* notice = notices()[0];
  ASSERT_TRUE(QTest::qWaitForWindowExposed(notice));
  ASSERT_TRUE(WaitForKeyboard(&main)) << "the notice leaves the keyboard to the sale";
  type("0001");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(cell(1, 0), "100001") << "the code scanned is sold";
  EXPECT_EQ(QApplication::activeWindow(), &main);
  ASSERT_EQ(notices(), QList<QMessageBox*>{notice}) << "the notice stays until the cashier closes it";
  EXPECT_EQ(notice->windowHandle()->transientParent(), main.windowHandle()) << "above the till";
}

// Ctrl+V, a code, "Imprimir": the label window closes after its print, and the notice of
// where the PDF went stays above the till with the keyboard; the next PDF is not told.
TEST_F(NoticesAtTheTill, TheFirstPdfFromTheSingleLabelWindowIsToldAboveTheTill) {
  PagePrinter pdf{QString()};
  Printer.SetDevice(&pdf);
  show();
  Modal::SetHandler("FrmPrinterEtq", [](QWidget& form) {
    auto& label = static_cast<FrmPrinterEtq&>(form);
    label.show();
    ASSERT_TRUE(WaitForKeyboard(&label));
    type("5678");
    label.SSCommand1[0]->click();
  });
  press(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(notices().size(), 1);
  QMessageBox* notice = notices()[0];
  EXPECT_TRUE(notice->text().startsWith(kPdfNotice)) << notice->text().toStdString();
  EXPECT_EQ(notice->windowHandle()->transientParent(), main.windowHandle());
  ASSERT_TRUE(WaitForKeyboard(notice));
  PressKey(Qt::Key_Return);
  EXPECT_TRUE(notices().isEmpty());
  EXPECT_TRUE(WaitForKeyboard(&main));

  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(notices().isEmpty()) << "told once a run";
}

// A shop without a printer: the first receipt's notice of where its PDF went holds the
// keyboard when the next customer's article is scanned. The scan sells, once, and the
// notice stays until the cashier closes it with an Enter of its own.
TEST_F(NoticesAtTheTill, AScanWhileThePdfNoticeHoldsTheKeyboardSellsOnce) {
  PagePrinter pdf{QString()};
  Printer.SetDevice(&pdf);
  show(true);
  sell("5678");
  tenderWith(0);
  closeWith();
  ASSERT_EQ(main.Linea, 1) << "the first receipt is closed";
  ASSERT_EQ(notices().size(), 1);
  QMessageBox* notice = notices()[0];
  ASSERT_TRUE(notice->text().startsWith(kPdfNotice)) << notice->text().toStdString();
  ASSERT_TRUE(WaitForKeyboard(notice));

  type("100001");
  PressKey(Qt::Key_Return);
  EXPECT_EQ(main.Linea, 2) << "one line";
  EXPECT_EQ(cell(1, 0), "100001") << "the code scanned is sold";
  ASSERT_EQ(notices(), QList<QMessageBox*>{notice}) << "the notice stays until read";

  PressKey(Qt::Key_Return);
  EXPECT_TRUE(notices().isEmpty());
  EXPECT_EQ(main.Linea, 2) << "sold once";
  EXPECT_TRUE(WaitForKeyboard(&main));
}

}  // namespace
