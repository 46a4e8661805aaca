/*
 * Drives the phone dialer against a pseudo-terminal in the place of a modem and checks the exact
 * bytes sent. The fixture points port 3 at that terminal, open passes the number through
 * M1.ParamStr, and the tests then act through activation, keys, buttons or the menu. Answers
 * travel back over the same terminal, while the time-out is driven by calling the timer's method
 * directly. The windows are unloaded before the terminal goes away.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "office/FrmPhone.h"
#include "platform/CommPort.h"
#include "platform/KeyCodes.h"
#include "platform/WindowRegistry.h"
#include "support/TestEnvironment.h"

namespace {

// Positions of three buttons in the dialer's key array, which are also the numbers key_Click
// takes.
constexpr int kMarcar = 13, kColgar = 14, kRedial = 16;

// A modem at the far end of a pseudo-terminal: the test reads what the dialer wrote and
// writes the modem's answers.
class PtyModem {
 public:
  PtyModem() {
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);  // a modem echoes nothing back and changes no line ends
    if (openpty(&master_, &slave_, name, &raw, nullptr) == 0) device_ = QString::fromLocal8Bit(name);
    // Without this, received would hang as soon as there was nothing more to read.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~PtyModem() {
    close(master_);
    close(slave_);
  }
  QString device() const { return device_; }
  // What reached the modem so far.
  QByteArray received() {
    char buffer[256];
    // Takes what is waiting until read reports nothing more. The bytes are added to the earlier
    // ones, so the tests compare against the whole conversation.
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) received_.append(buffer, n);
    return received_;
  }
  // Waits until the modem has received `text`.
  bool receives(const QByteArray& text) {
    // The event loop runs between the tries, so writes the dialer has put off can still go out.
    return QTest::qWaitFor([&] { return received().contains(text); });
  }
  void answer(const QByteArray& text) { ASSERT_EQ(write(master_, text.constData(), text.size()), text.size()); }

 private:
  int master_ = -1;
  // Held open here too, so the terminal lives on after the dialer closes its end and its last
  // bytes can still be read.
  int slave_ = -1;
  QString device_;
  QByteArray received_;
};

class PhoneDialer : public VendalTest {
 protected:
  void SetUp() override {
    VendalTest::SetUp();
    qputenv("VENDAL_COM3", modem.device().toLocal8Bit());
    MODULE1::SaveSett("ModemPort", "3");
  }
  void TearDown() override {
    // The windows go first, while the port's variable is still set and the terminal still open.
    WindowRegistry::UnloadAllAfter(nullptr);
    qunsetenv("VENDAL_COM3");
    VendalTest::TearDown();
  }
  // The dialer opened with `number` in ParamStr, as its callers open it.
  FrmPhone& open(const QString& number = {}) {
    // Set before the form is made, because the number is already on the display before
    // Form_Activate runs.
    M1.ParamStr = number;
    auto* phone = new FrmPhone;
    return *phone;
  }
  static void press(FrmPhone& phone, int16_t code, int16_t shift = 0) { phone.Form_KeyDown(code, shift); }
  static void ticks(FrmPhone& phone, int count) {
    // Fifty-one ticks take no real time this way.
    for (int i = 0; i < count; ++i) phone.TmrDial_Timer();
  }

  PtyModem modem;
};

TEST_F(PhoneDialer, ANumberFromTheCallerIsDialledWithThePrefixAndHungUpOnEsc) {
  MODULE1::SaveSett("Prefijo", " 9 ");
  FrmPhone& phone = open("4321-0000");
  EXPECT_EQ(phone.LblIntro->text(), "4321-0000");
  phone.Form_Activate();
  // The prefix loses its blanks and gets a comma after it, and the number loses its dash. The
  // display and the redial memory keep "4321-0000", without the prefix.
  ASSERT_TRUE(modem.receives("ATDT9,43210000;\r"));
  EXPECT_EQ(modem.received(), "ATDT9,43210000;\r");
  EXPECT_FALSE(phone.key[kMarcar]->isEnabled());
  modem.answer("\r\nOK\r\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return phone.LblIntro->text() == "Ok."; }));
  EXPECT_EQ(MODULE1::GetSett("ReDial", ""), "4321-0000");
  EXPECT_EQ(phone.key[kRedial]->toolTip(), "4321-0000");
  // Esc may destroy the form, so it is reached through a pointer that turns null by itself.
  const QPointer<FrmPhone> window = &phone;
  press(phone, KeyCodes::vbKeyEscape);
  EXPECT_EQ(modem.received(), "ATDT9,43210000;\rATH\r");  // written before the port closed
  EXPECT_TRUE(!window || !window->MSComm1->IsOpen());
}

TEST_F(PhoneDialer, ASilentModemGivesUpAfterFiftyOneTicksAndALowerCaseOkIsNoAnswer) {
  FrmPhone& phone = open("4321-0000");
  phone.Form_Activate();
  ASSERT_TRUE(modem.receives("ATDT43210000;\r"));
  modem.answer("ok\r\n");
  // Still waiting at the fiftieth tick, so "ok" in small letters was not taken for an answer.
  ticks(phone, 50);
  EXPECT_EQ(phone.LblIntro->text(), "4321-0000");
  EXPECT_FALSE(modem.received().contains("ATH"));
  ticks(phone, 1);
  EXPECT_EQ(phone.LblIntro->text(), "Nc.");
  ASSERT_TRUE(modem.receives("ATH\r"));
  EXPECT_TRUE(phone.key[kMarcar]->isEnabled());
  EXPECT_FALSE(phone.MSComm1->IsOpen());
  // A second dial waits its full time again.
  press(phone, KeyCodes::vbKeyR);
  ASSERT_TRUE(modem.receives("ATH\rATDT43210000;\r")) << modem.received().toStdString();
  ticks(phone, 50);
  EXPECT_EQ(phone.LblIntro->text(), "4321-0000");
  ticks(phone, 1);
  EXPECT_EQ(phone.LblIntro->text(), "Nc.");
}

TEST_F(PhoneDialer, KeypadDigitsAreShownFormattedKeptForRedialAndDialled) {
  FrmPhone& phone = open();
  EXPECT_EQ(phone.LblIntro->text(), ".");
  for (int digit : {4, 5, 5, 5, 1, 2, 3, 4}) phone.key_Click(digit);
  EXPECT_EQ(phone.LblIntro->text(), "45551234");
  press(phone, '4');  // the main keyboard's digits do not dial
  EXPECT_EQ(phone.DialDigits, "45551234");
  phone.key_Click(kMarcar);
  // Eight digits are shown in two groups of four, but the dash is not sent to the modem.
  EXPECT_EQ(phone.LblIntro->text(), "4555-1234");
  EXPECT_EQ(MODULE1::GetSett("ReDial", ""), "4555-1234");
  ASSERT_TRUE(modem.receives("ATDT45551234;\r"));
}

TEST_F(PhoneDialer, NothingToDialLeavesMarcarEnabledAndThePortAlone) {
  FrmPhone& phone = open();
  press(phone, KeyCodes::vbKeyReturn);  // the display "."
  EXPECT_TRUE(phone.key[kMarcar]->isEnabled());
  press(phone, KeyCodes::vbKeyR);  // no number kept for redial
  EXPECT_EQ(phone.LblIntro->text(), ".");
  EXPECT_TRUE(phone.key[kMarcar]->isEnabled());
  // Lets pending events run, so that a command queued by mistake would show up.
  QTest::qWait(0);
  EXPECT_TRUE(modem.received().isEmpty());
  EXPECT_FALSE(phone.MSComm1->IsOpen());
}

TEST_F(PhoneDialer, ClosingWhileWaitingForTheModemHangsUpAndReleasesThePort) {
  FrmPhone& phone = open("107");
  phone.Form_Activate();
  ASSERT_TRUE(modem.receives("ATDT107;\r"));
  const QPointer<FrmPhone> window = &phone;
  phone.key_Click(kColgar);
  // ATH is sent although the modem has not answered yet, and before the port is closed.
  EXPECT_EQ(modem.received(), "ATDT107;\rATH\r");
  EXPECT_TRUE(!window || (!window->MSComm1->IsOpen() && !window->TmrDial->isActive()));
}

TEST_F(PhoneDialer, AServiceNumberOfTheMenuIsDialled) {
  FrmPhone& phone = open();
  QStringList captions;
  for (QAction* item : phone.mnuMain->actions()) captions << (item->isSeparator() ? "-" : item->text());
  EXPECT_EQ(captions.size(), 13);
  EXPECT_EQ(captions[6], "107 - SAME");
  EXPECT_EQ(captions[7], "-");
  // Item 6 reads "107 - SAME", and what is dialled is the number in front of the dash.
  phone.mnuFreq_Click(6);
  EXPECT_EQ(phone.LblIntro->text(), "107");
  ASSERT_TRUE(modem.receives("ATDT107;\r"));
}

TEST_F(PhoneDialer, APortThatCannotBeOpenedIsToldAndNothingIsSent) {
  // Replaces the fixture's terminal with a path that does not exist, before the form is made.
  qputenv("VENDAL_COM3", (TestEnvironment::root() + "/no-such-modem").toLocal8Bit());
  prompts().expectMsgBox("Otro dispositivo está utilizando el módem o éste no está conectado.");
  FrmPhone& phone = open("4321-0000");
  phone.Form_Activate();
  ASSERT_EQ(prompts().shown().size(), 1);
  EXPECT_EQ(prompts().shown()[0].title, "Marcando el 43210000...");
  EXPECT_EQ(prompts().shown()[0].style & vbCritical, vbCritical);
  EXPECT_FALSE(phone.MSComm1->IsOpen());
}

TEST_F(PhoneDialer, ASecondDialDuringACallIsRefusedAndTheCallGoesOn) {
  FrmPhone& phone = open("4321-0000");
  phone.Form_Activate();
  ASSERT_TRUE(modem.receives("ATDT43210000;\r"));
  modem.answer("OK\r");
  ASSERT_TRUE(QTest::qWaitFor([&] { return phone.LblIntro->text() == "Ok."; }));
  prompts().expectMsgBox("Otro dispositivo está utilizando el módem");
  // The port still belongs to the first call. The refusal must neither close it nor send anything
  // more.
  phone.mnuFreq_Click(0);
  EXPECT_TRUE(phone.MSComm1->IsOpen());
  EXPECT_EQ(modem.received(), "ATDT43210000;\r");
}

}  // namespace
