// The desk calculator window: its keys, buttons, memory, tape file and the windows
// that show it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "books/FrmCalc2.h"
#include "catalogue/FrmBusq.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "support/SaleWindow.h"
#include "support/TestEnvironment.h"
#include "support/WindowFit.h"

using namespace KeyCodes;

namespace {

// The contrast ratio of two colours, as the accessibility guidelines reckon it (1 to 21).
double contrast(const QColor& a, const QColor& b) {
  // Relative luminance: each channel is first made linear, then weighted by how bright the eye
  // finds it. The weights add up to 1, so black gives 0 and white 1.
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double x = luminance(a), y = luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
  // the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

const QByteArray kTapeFile = "Cinta de Calculadora.dbe";
const QString kToday = QStringLiteral("04-Mar-24");  // the fixture's clock
// Function key codes follow one another from vbKeyF1, so F5 is vbKeyF1 + 4.
constexpr int16_t kF2 = vbKeyF1 + 1, kF5 = vbKeyF1 + 4, kF7 = vbKeyF1 + 6, kF8 = vbKeyF1 + 7,
                  kF9 = vbKeyF1 + 8, kF10 = vbKeyF1 + 9, kF11 = vbKeyF1 + 10;

// Calculators are opened on a loaded main window. MoneyFormat is set after load(), so the two
// decimals expected on the display and the tape do not depend on what loading left there.
class CalculatorWindow : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
    M1.MoneyFormat = QStringLiteral("0.00");
  }
  void TearDown() override {
    // Calculators a test leaves open are unloaded before the base fixture takes down its own
    // state.
    WindowRegistry::UnloadAllAfter(&main);
    SaleWindowTest::TearDown();
  }

  // A calculator loaded and made active in the mode `ParamStr` gives it.
  FrmCalc2* open(const QString& paramStr = {}) {
    // The mode has to be in place before the window is built and activated: empty is the normal
    // mode, "especial" the special one. Form_Activate is called by hand, so the window need not be
    // shown.
    M1.ParamStr = paramStr;
    auto* calculator = new FrmCalc2(&main);
    calculator->Form_Activate();
    return calculator;
  }

  // Keys of the numeric keypad, as typed: digits, ". + - * /" and "=" for Enter.
  static void keypad(FrmCalc2& calculator, const QString& keys) {
    // Works only for the characters listed above: anything else has no digit value and would
    // become a wrong key. The events go to key[11], the button that takes the focus when the
    // calculator becomes active.
    for (QChar c : keys) {
      const Qt::Key key = c == u'+'   ? Qt::Key_Plus
                          : c == u'-' ? Qt::Key_Minus
                          : c == u'*' ? Qt::Key_Asterisk
                          : c == u'/' ? Qt::Key_Slash
                          : c == u'.' ? Qt::Key_Period
                          : c == u'=' ? Qt::Key_Enter
                                      : Qt::Key(Qt::Key_0 + c.digitValue());
      QTest::keyClick(calculator.key[11], key, Qt::KeypadModifier);
    }
  }
  // Calls the form's key handler directly with a key code, bypassing Qt's events, so it works on a
  // calculator that is not shown.
  static void key(FrmCalc2& calculator, int16_t code, int16_t shift = 0) { calculator.Form_KeyDown(code, shift); }

  static QStringList tape(const FrmCalc2& calculator) { return calculator.cinta->toPlainText().split(u'\n'); }
  static QStringList lastLines(const FrmCalc2& calculator, int n) { return tape(calculator).mid(tape(calculator).size() - n); }
  // Sounds are counted by full path, so the number is an index into M1.SoundFiles.
  int played(int n) const { return int(sounds.count(M1.DataPath + M1.SoundFiles[n])); }
};

TEST_F(CalculatorWindow, KeypadSumGoesOnTheTapeAndTheDisplay) {
  FrmCalc2* calculator = open();
  EXPECT_EQ(lastLines(*calculator, 2), (QStringList{"", "AC *"})) << "activation clears all";
  EXPECT_EQ(calculator->LblAC->text(), "AC");
  keypad(*calculator, "7+2=");
  // A number is written beside the operator that follows it, so 7 gets the + and 2 the =; the
  // result comes next with *, then the closing line. The operator and AC labels are empty once the
  // sum is done.
  EXPECT_EQ(lastLines(*calculator, 4),
            (QStringList{"7.00 +", "2.00 =", "9.00 *", "002" + QString(13, u'·') + "  "}));
  EXPECT_EQ(calculator->LblIntro->text(), "9.00");
  EXPECT_EQ(calculator->Op->text(), "");
  EXPECT_EQ(calculator->LblAC->text(), "");
}

TEST_F(CalculatorWindow, ADivisionByZeroShowsEAndOnlyDeleteWorks) {
  FrmCalc2* calculator = open();
  // Shown first, because a window that was never shown counts as hidden and the check after Esc
  // would fail.
  calculator->show();
  keypad(*calculator, "8/0=");
  EXPECT_EQ(calculator->LblIntro->text(), "E");
  EXPECT_TRUE(tape(*calculator).last().startsWith("*ERROR: "));
  const QStringList before = tape(*calculator);
  keypad(*calculator, "5+");
  key(*calculator, kF11);
  key(*calculator, vbKeyBack);
  key(*calculator, vbKeyEscape);
  EXPECT_EQ(calculator->LblIntro->text(), "E");
  EXPECT_EQ(tape(*calculator), before);
  EXPECT_FALSE(calculator->isHidden()) << "Esc did not hide it";
  // Delete is sent as a real key event to the button, and has to find its way from there to the
  // calculator.
  QTest::keyClick(calculator->key[11], Qt::Key_Delete);
  EXPECT_EQ(calculator->LblIntro->text(), "0");
  EXPECT_EQ(lastLines(*calculator, 2), (QStringList{"", "AC *"}));
}

// The result needs nine significant digits, more than single precision holds; there it would come
// out as 1234567.88.
TEST_F(CalculatorWindow, CentsAddUpExactly) {
  FrmCalc2* calculator = open();
  keypad(*calculator, "1234567.89+0.01=");
  EXPECT_EQ(calculator->LblIntro->text(), "1234567.90");
}

// Activation writes a dash and a date header, and FechaCalc remembers the day, so a second
// calculator on the same day adds none. Unloading writes the tape to the file, and the next
// calculator reads it from there.
TEST_F(CalculatorWindow, TheTapeFileGetsOneDayHeaderAndKeepsItsEndInWindows1252) {
  QPointer<FrmCalc2> first = open();
  EXPECT_EQ(tape(*first).mid(0, 2), (QStringList{"-", kToday + "*********"}));
  EXPECT_EQ(MODULE1::GetSett("FechaCalc", QString()), kToday);
  WindowRegistry::Unload(first);
  FrmCalc2* again = open();
  EXPECT_EQ(again->cinta->toPlainText().count(kToday + "*********"), 1) << "one header a day";
  keypad(*again, "7+2=");
  key(*again, vbKeyDivide);
  // Set before the unload, since that is when the tape is cut to its last 40 characters and
  // written.
  MODULE1::SaveSett("CintaCalcMem", "40");
  WindowRegistry::Unload(again);
  const QByteArray bytes = TestEnvironment::readDataFile(kTapeFile);
  // 40 bytes of tape and a closing line end of two. The cut falls inside "2.00 =", which is why
  // the file starts with "00 =". In Windows-1252 the dot and the division sign take one byte each.
  EXPECT_EQ(bytes.size(), 42);
  EXPECT_EQ(bytes, "00 =\r\n9.00 *\r\n002\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7  \r\n9.00 \xF7\r\n");
}

// F9 is made the second price key while it also has a calculator function. In normal mode it does
// both and then hides the window; in special mode the price option has to stay as the first half
// left it.
TEST_F(CalculatorWindow, TheSecondPriceKeyTurnsThePriceOverAndHidesTheCalculator) {
  M1.KeyAsign[5] = QString::number(kF9);
  main.OptPrecio2->setChecked(false);
  FrmCalc2* calculator = open();
  calculator->show();
  keypad(*calculator, "3");
  key(*calculator, kF9);
  EXPECT_TRUE(main.OptPrecio2->isChecked());
  EXPECT_TRUE(calculator->isHidden());
  EXPECT_EQ(calculator->LblIntro->text(), "3") << "the key did its calculator work first";

  FrmCalc2* special = open("especial");
  special->show();
  key(*special, kF9);
  EXPECT_TRUE(main.OptPrecio2->isChecked()) << "not in special mode";
  EXPECT_FALSE(special->isHidden());
}

// Esc in normal mode hides the window but keeps it loaded, and the timer that activation stopped
// runs again. In special mode Esc unloads it, which also writes the tape.
TEST_F(CalculatorWindow, EscHidesInNormalModeAndClosesInSpecialMode) {
  main.TmrCnslt->start();
  FrmCalc2* calculator = open();
  calculator->show();
  EXPECT_FALSE(main.TmrCnslt->isActive()) << "the housekeeping pauses while the calculator is active";
  key(*calculator, vbKeyEscape);
  EXPECT_TRUE(calculator->isHidden());
  EXPECT_TRUE(WindowRegistry::IsLoaded(calculator));
  EXPECT_EQ(played(14), 1);
  EXPECT_TRUE(main.TmrCnslt->isActive());

  QString modeShown;
  Modal::SetHandler("FrmCalc2", [&](QWidget& form) {
    // Noted while the form is open, because ParamStr is empty again once ShowSpecial returns.
    modeShown = M1.ParamStr;
    auto& special = static_cast<FrmCalc2&>(form);
    // Activated by hand, since the handler takes the place of the modal loop.
    special.Form_Activate();
    keypad(special, "4*5=");
    key(special, vbKeyEscape);
  });
  FrmCalc2::ShowSpecial(&main);
  EXPECT_EQ(modeShown, "especial");
  EXPECT_EQ(M1.ParamStr, "");
  EXPECT_EQ(WindowRegistry::Find("FrmCalc2"), nullptr) << "the normal one was unloaded first, the special one by Esc";
  EXPECT_TRUE(TestEnvironment::readDataFile(kTapeFile).endsWith("4 x\r\n5.00 =\r\n20.00 *\r\n"));
}

TEST_F(CalculatorWindow, MemoryKeys) {
  FrmCalc2* calculator = open();
  key(*calculator, kF11);
  // isHidden() reads the label's own state, so it can be checked although the calculator is not on
  // screen.
  EXPECT_FALSE(calculator->LblM->isHidden()) << "M in shows M even for 0";
  key(*calculator, kF7);
  EXPECT_TRUE(calculator->LblM->isHidden());
  EXPECT_EQ(MODULE1::GetSett("MemCalc", "x"), "0");
  keypad(*calculator, "5+3");
  key(*calculator, kF5);  // completes 5 + 3 first
  EXPECT_EQ(calculator->LblIntro->text(), "8.00");
  EXPECT_EQ(MODULE1::GetSett("MemCalc", "x"), "8");
  EXPECT_EQ(calculator->LblIntro->toolTip(), "Memoria = 8.00");
  EXPECT_FALSE(calculator->LblM->isHidden());
  // The recalled 8 serves as the second operand, 2 + 8 = 10, and recalling leaves the memory at 8.
  keypad(*calculator, "2+");
  key(*calculator, kF8);  // the memory completes 2 +
  EXPECT_EQ(calculator->LblIntro->text(), "10.00");
  EXPECT_EQ(MODULE1::GetSett("MemCalc", "x"), "8");
}

// The total of the sale in progress wins while it is not zero: LastDocTotal is still 12.5 when the
// second recall gives 10.03.
TEST_F(CalculatorWindow, F2RecallsTheSaleOrElseThePreviousReceipt) {
  FrmCalc2* calculator = open();
  main.Total = 0;
  main.LastDocTotal = 12.5;
  key(*calculator, kF2);
  EXPECT_EQ(calculator->LblIntro->text(), "12.50");
  main.Total = 10.03;
  key(*calculator, kF2);
  EXPECT_EQ(calculator->LblIntro->text(), "10.03");
}

TEST_F(CalculatorWindow, LettersAndSlashOpenTheCatalogueOnlyInNormalMode) {
  FrmCalc2* special = open("especial");
  // A marker value: opening the catalogue sets DialogResult to 0, as the end of the test shows, so
  // finding -7 still there means it was not opened.
  M1.DialogResult = -7;
  key(*special, 'L');
  key(*special, 191);
  key(*special, 'P', kShiftMask);
  EXPECT_EQ(M1.DialogResult, -7);
  EXPECT_FALSE(FrmBusq::Instance().isVisible());
  WindowRegistry::Unload(special);

  FrmCalc2* calculator = open();
  // The same key that is ignored in special mode is also ignored in normal mode until the lists
  // have loaded.
  M1.ListsLoading = true;
  key(*calculator, 'L');
  EXPECT_EQ(M1.DialogResult, -7) << "not while the lists load";
  M1.ListsLoading = false;
  key(*calculator, 191);
  EXPECT_TRUE(FrmBusq::Instance().isVisible());
  EXPECT_EQ(M1.DialogResult, 0);
}

TEST_F(CalculatorWindow, CtrlKeysOpenTheViewMenusWindows) {
  FrmCalc2* calculator = open();
  int registers = 0, debtBooks = 0;
  // The handlers count the openings and close the forms at once, so the key calls below can
  // return.
  Modal::SetHandler("FrmRegCli", [&](QWidget& form) {
    ++registers;
    form.close();
  });
  Modal::SetHandler("FrmDeudas", [&](QWidget& form) {
    ++debtBooks;
    M1.paramDeudas = QStringLiteral("-1");
    form.close();
  });
  key(*calculator, 'Q', kCtrlMask);
  key(*calculator, 'D', kCtrlMask);
  key(*calculator, 'D', kShiftMask);  // not the debt book
  EXPECT_EQ(registers, 1);
  EXPECT_EQ(debtBooks, 1);
  QStringList books;
  for (const char* name : {"FrmFalt", "FrmPagos"})
    Modal::SetHandler(name, [&books, name](QWidget& form) {
      // The handler runs after the loop has ended, so it holds its own copy of the name and a
      // reference to the list.
      books << name;
      M1.DialogResult = -1;  // left without an entry: no list follows
      form.close();
    });
  key(*calculator, 'F', kCtrlMask);
  key(*calculator, 'G', kCtrlMask);
  EXPECT_EQ(books, (QStringList{"FrmFalt", "FrmPagos"}));
  // Leaves a sum half done, so that Ctrl+C has both a number and a pending operator to clear.
  keypad(*calculator, "5+");
  key(*calculator, 'C', kCtrlMask);
  EXPECT_EQ(calculator->LblIntro->text(), "0");
  EXPECT_EQ(calculator->Op->text(), "");
  EXPECT_EQ(lastLines(*calculator, 2), (QStringList{"", "AC *"}));
}

// Menu and catalogue share one loaded calculator: hiding keeps it registered, Ctrl+C in the
// catalogue shows that same window again, and Esc there hides it without unloading.
TEST_F(CalculatorWindow, TheViewMenuAndTheCatalogueShowItAndTheCataloguesEscHidesIt) {
  main.mnuVer[1]->trigger();
  auto* calculator = qobject_cast<FrmCalc2*>(WindowRegistry::Find("FrmCalc2"));
  ASSERT_NE(calculator, nullptr);
  EXPECT_TRUE(calculator->isVisible());
  calculator->hide();
  FrmBusq& catalogue = FrmBusq::Instance();
  catalogue.Show();
  int16_t code = 'C';
  catalogue.Form_KeyDown(code, kCtrlMask);
  EXPECT_EQ(WindowRegistry::Find("FrmCalc2"), calculator) << "the loaded calculator, shown again";
  EXPECT_TRUE(calculator->isVisible());
  code = vbKeyEscape;
  catalogue.Form_KeyDown(code, 0);
  EXPECT_TRUE(calculator->isHidden());
  EXPECT_TRUE(WindowRegistry::IsLoaded(calculator));
}

TEST_F(CalculatorWindow, TheDatePickerFindsADaysHeader) {
  // The 400 short lines after the header make the tape long enough to scroll, so the header can be
  // brought to the top of the view.
  TestEnvironment::writeDataFile(kTapeFile, "-\r\n02-Mar-24*********\r\n5.00 +\r\n" + QByteArray(400, 'x').replace("x", "1\r\n"));
  FrmCalc2* calculator = open();
  calculator->show();
  key(*calculator, kF10);
  EXPECT_TRUE(calculator->DTP->isVisible());
  calculator->DTP->setDate(QDate(2024, 3, 2));
  EXPECT_FALSE(calculator->DTP->isVisible());
  // The position near the corner gives the first line in view. Block 0 is the dash, so the header
  // of 2 March is block 1.
  EXPECT_EQ(calculator->cinta->cursorForPosition(QPoint(2, 2)).blockNumber(), 1) << "the header at the top";
  EXPECT_EQ(played(0) > 0, true);
  key(*calculator, kF10);
  // No header exists for this day, so the search fails and a different sound tells so.
  calculator->DTP->setDate(QDate(2024, 2, 1));
  EXPECT_EQ(played(5), 1);
  key(*calculator, kF10);
  keypad(*calculator, "1");
  EXPECT_FALSE(calculator->DTP->isVisible()) << "a key with the common ending hides the picker";
  key(*calculator, kF10);
  // Opening the picker's own calendar also takes the focus from it, with the popup reason; hiding
  // on that would make the calendar unusable. Losing the focus to the mouse does hide it.
  QFocusEvent toCalendar(QEvent::FocusOut, Qt::PopupFocusReason);
  QCoreApplication::sendEvent(calculator->DTP, &toCalendar);
  EXPECT_TRUE(calculator->DTP->isVisible());
  QFocusEvent away(QEvent::FocusOut, Qt::MouseFocusReason);
  QCoreApplication::sendEvent(calculator->DTP, &away);
  EXPECT_FALSE(calculator->DTP->isVisible()) << "losing the focus hides it";
}

TEST_F(CalculatorWindow, ButtonsSendTheirKeysAndLightUp) {
  FrmCalc2* calculator = open();
  calculator->key[7]->click();
  calculator->key[12]->click();
  calculator->key[2]->click();
  EXPECT_EQ(calculator->key[2]->palette().color(QPalette::ButtonText), QColor(Qt::white));
  EXPECT_EQ(calculator->key[12]->palette().color(QPalette::ButtonText), QColor(Qt::white));
  // Called directly instead of waiting for the timer; it puts the lit captions back to their
  // resting colour.
  calculator->Tmr_Timer();
  const QPalette resting = calculator->key[2]->palette();
  EXPECT_NE(resting.color(QPalette::ButtonText), QColor(Qt::white));
  // 4.5 is the least contrast the accessibility guidelines ask for normal text at level AA.
  EXPECT_GE(contrast(resting.color(QPalette::ButtonText), resting.color(QPalette::Button)), 4.5)
      << "a grey caption readable on its key";
  calculator->key[16]->click();  // "%" is the clear key
  EXPECT_EQ(calculator->LblAC->text(), "C");
  // The clear key dropped the 2 but kept the 7 and its operator, so finishing the sum gives 7.00.
  calculator->key[11]->click();
  EXPECT_EQ(calculator->LblIntro->text(), "7.00");
}

TEST_F(CalculatorWindow, ShowsWholeAtItsDesignSize) {
  FrmCalc2* calculator = open();
  ASSERT_EQ(calculator->LblAC->text(), "AC");
  EXPECT_EQ(LookFaults(calculator), QStringList{});
  // A pending operator and the memory mark are both lit, so the picture shows the indicators along
  // with the figures.
  keypad(*calculator, "1234.5+");
  key(*calculator, kF11);
  calculator->show();
  SaveScreenshot(calculator, "FrmCalc2");
  keypad(*calculator, "8/0=");  // the error's line wraps in the tape
  SaveScreenshot(calculator, "FrmCalc2E");
  EXPECT_EQ(LookFaults(calculator), QStringList{});
  EXPECT_EQ(LookFaults(calculator), QStringList{});
  EXPECT_EQ(calculator->size(), QSize(194, 457));
}

// Here the window system does the activating, unlike in open(), which calls Form_Activate itself.
// Activation arrives later than the call that asks for it, hence the waits before the timer is
// looked at.
TEST_F(CalculatorWindow, BecomingActiveClearsAllAndPausesTheHousekeepingUntilAnotherWindowIsActive) {
  main.show();
  main.TmrCnslt->start();
  main.mnuVer[1]->trigger();
  auto* calculator = qobject_cast<FrmCalc2*>(WindowRegistry::Find("FrmCalc2"));
  ASSERT_NE(calculator, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == calculator; }));
  EXPECT_FALSE(main.TmrCnslt->isActive());
  EXPECT_EQ(lastLines(*calculator, 2), (QStringList{"", "AC *"}));
  EXPECT_TRUE(calculator->key[11]->hasFocus());
  // Making the main window active takes the activation away from the calculator, which has to
  // restart the timer without being hidden or closed.
  KeyHold::BroughtForward(main);
  ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }));
  EXPECT_TRUE(main.TmrCnslt->isActive());
}

}  // namespace
