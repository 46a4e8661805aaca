// A message or question of the till up in the middle of a sale is never answered by the
// scanner: the next scan's digits and Enter are refused with the error sound, the box stays
// until the cashier's own key, and the sale goes on from there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
#include <functional>
#include <memory>

#include "fiscal/FiscalEmulator.h"
#include "support/FileCalls.h"
#include "support/FullDisk.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"

namespace {

// Keys as a scanner types them: to the control that has the keyboard.
void type(const QString& keys) {
  for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void scan(const QString& code) {
  type(code);
  PressKey(Qt::Key_Return);
}

// Acts on each message box of the till once it has the keyboard: the first is given to
// `first`; any later one is closed with Esc, so that a box nobody expected ends the wait.
class AtEachMessage : public QObject {
 public:
  explicit AtEachMessage(std::function<void(QMessageBox&)> first) : first_(std::move(first)) {
    qApp->installEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() != QEvent::WindowActivate || !box || handled_.contains(box)) return false;
    handled_ << box;
    ++count;
    QTimer::singleShot(0, this, [this, box = QPointer<QMessageBox>(box)] {
      if (!box) return;
      if (count == 1)
        first_(*box);
      else
        PressKey(Qt::Key_Escape);
    });
    return false;
  }

 private:
  std::function<void(QMessageBox&)> first_;
  QList<QPointer<QMessageBox>> handled_;
};

// What the cashier saw of the first message while the scanner typed into it.
struct Seen {
  QString text;
  bool upAfterTheScan = false;
  QStringList sounds;  // while the scan was typed
};

class MessagesAtTheTill : public SaleCloseTest {
 protected:
  void SetUp() override {
    SaleCloseTest::SetUp();
    Prompt::SetHandler(nullptr);  // the real boxes, as the cashier sees them
  }
  void TearDown() override {
    FileCalls::FullFrom(0);
    FileCalls::BeforeWriteTo({}, {});
    Prompt::SetHandler(&TestEnvironment::prompts());
    SaleCloseTest::TearDown();
  }

  void showTill() {
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }

  // At the first message: `beforeScan`, the scan of `code` typed to the box, what is seen,
  // then the cashier's `key`.
  std::unique_ptr<AtEachMessage> scanIntoTheMessage(const QString& code, Qt::Key key,
                                                    std::function<void()> beforeScan = {}) {
    return std::make_unique<AtEachMessage>([=, this](QMessageBox& box) {
      const QPointer<QMessageBox> shown(&box);
      if (beforeScan) beforeScan();
      seen.text = box.text();
      const qsizetype heard = sounds.size();
      scan(code);
      seen.upAfterTheScan = shown && shown->isVisible();
      seen.sounds = sounds.mid(heard);
      if (seen.upAfterTheScan) PressKey(key);
    });
  }

  static void askFault(const QString& plan) {
    TestEnvironment::writeDataFile(FiscalEmulator::kFaultFileName, plan.toLatin1());
  }

  Seen seen;
};

const QStringList kRefusedScanSounds(8, QStringLiteral("error.wav"));

QStringList fileNames(const QStringList& paths) {
  QStringList names;
  for (const QString& path : paths) names << path.section(QLatin1Char('\\'), -1);
  return names;
}

// The disk fills as a scan sells: its message is up when the next article is scanned. That
// scan sells nothing and leaves the message up; the cashier's Enter closes it, and the
// article scanned again sells.
TEST_F(MessagesAtTheTill, AScanUnderAFullDiskMessageIsRefusedAndTheMessageStays) {
  load();
  showTill();
  const auto cashier = scanIntoTheMessage("2112345", Qt::Key_Return, [] { FileCalls::FullFrom(0); });
  FileCalls::FullFrom(1, FullDisk::OnTheShopsDisk);
  scan("100001");
  ASSERT_EQ(cashier->count, 1);
  EXPECT_TRUE(seen.text.startsWith("Disco lleno: no se pudo escribir Break_Restore.tmp")) << seen.text.toStdString();
  EXPECT_TRUE(seen.upAfterTheScan) << "the scan's Enter closed the message unread";
  EXPECT_EQ(fileNames(seen.sounds), kRefusedScanSounds);
  EXPECT_EQ(main.Linea, 2) << "the refused scan sold nothing";
  EXPECT_EQ(cell(1, 0), "100001");

  ASSERT_TRUE(WaitForKeyboard(&main));
  scan("2112345");
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(2, 0), "2112345");
  EXPECT_EQ(cashier->count, 1);
}

// The printer runs out of paper at the close, and the paper is put in while the question is
// up: the next customer's scan does not press "Reintentar"; the cashier's Esc leaves the sale
// on the receipt, unprinted.
TEST_F(MessagesAtTheTill, AScanUnderThePaperOutQuestionDoesNotRetry) {
  loadFiscal();
  showTill();
  sell("5678");
  const int32_t number = diario().NumeroComprobante;
  askFault("paper-out E 1");
  tenderWith(0);
  const auto cashier = scanIntoTheMessage("2112345", Qt::Key_Escape, [] {
    QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));
  });
  closeWith("1000");
  ASSERT_EQ(cashier->count, 1);
  EXPECT_TRUE(seen.text.contains("no tiene papel")) << seen.text.toStdString();
  EXPECT_TRUE(seen.upAfterTheScan) << "the scan's Enter pressed Reintentar";
  EXPECT_EQ(fileNames(seen.sounds), kRefusedScanSounds);
  EXPECT_EQ(main.Linea, 2) << "the sale stays on the receipt";
  EXPECT_EQ(cell(1, 0), "5678");
  EXPECT_EQ(diario().NumeroComprobante, number) << "no receipt printed";
}

// Keys as the keyboard sends them, through the window system to `window`, the window that
// had the keyboard while they were typed (5 ms a key): handled whenever the till next runs
// its events.
void typeThroughTheWindowSystem(QWindow* window, const QString& keys) {
  for (const QChar c : keys) {
    const bool enter = c == QLatin1Char('\r');
    const int key = enter ? int(Qt::Key_Return) : c.unicode();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                          Qt::NoModifier, QString(c));
    QTest::qWait(5);
  }
}

bool hourglassShown() {
  return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

struct SilentCase {
  const char* name;
  Qt::Key cashiersKey;  // at the question "no responde"
  bool printerBack;     // the printer answers again before that key
};

void PrintTo(const SilentCase& c, std::ostream* os) { *os << c.name; }

class ScanWhileThePrinterIsSilent : public MessagesAtTheTill, public ::testing::WithParamInterface<SilentCase> {};

// The printer does not answer the close, and the next customer's scan is typed while the
// till waits for it, the hourglass showing. The question comes, and the scan, not meant for
// it, is refused with the error sound, key by key: never lost without a sound, never sold
// behind the cashier's back. The cashier's own key then leaves the sale on the receipt, or
// prints it once the printer is back.
TEST_P(ScanWhileThePrinterIsSilent, TheScanIsRefusedWithTheErrorSoundAtTheQuestion) {
  loadFiscal();
  showTill();
  scan("2112345");
  QWindow* till = main.windowHandle();
  askFault("silent");
  tenderWith(0);
  const QString nextScan = QStringLiteral("5678\r");
  bool hourglass = false;
  qsizetype heard = -1;
  QTimer::singleShot(0, [&] {  // the first moment the till runs its events after the close began
    hourglass = hourglassShown();
    heard = sounds.size();
    typeThroughTheWindowSystem(till, nextScan);
  });
  const auto cashier = std::make_unique<AtEachMessage>([this](QMessageBox& box) {
    seen.text = box.text();
    seen.sounds = sounds;
    if (GetParam().printerBack) QFile::remove(TestEnvironment::localDataFile(FiscalEmulator::kFaultFileName));
    PressKey(GetParam().cashiersKey);
  });
  closeWith();
  QCoreApplication::processEvents();  // anything still on its way from the keyboard

  EXPECT_TRUE(hourglass) << "the till shows that it waits for the printer";
  ASSERT_EQ(cashier->count, 1);
  EXPECT_TRUE(seen.text.contains("no responde")) << seen.text.toStdString();
  ASSERT_GE(heard, 0);
  EXPECT_EQ(fileNames(seen.sounds.mid(heard)), QStringList(nextScan.size() + 1, QStringLiteral("error.wav")))
      << "the question's own sound, and one for each key of the scan";
  EXPECT_FALSE(tape().contains("GASEOSA")) << "the scan was sold behind the cashier's back";
  if (GetParam().printerBack) {
    EXPECT_TRUE(tape().contains("ACEITUNAS"));
    EXPECT_EQ(main.Linea, 1) << "printed, the receipt is cleared, and nothing else is on it";
  } else {
    EXPECT_EQ(main.Linea, 2) << "the sale stays on the receipt, and nothing else is on it";
    EXPECT_EQ(cell(1, 0), "2112345");
  }
}

INSTANTIATE_TEST_SUITE_P(CashiersAnswer, ScanWhileThePrinterIsSilent,
                         ::testing::Values(SilentCase{"Escape", Qt::Key_Escape, false},
                                           SilentCase{"RetryOnceThePrinterIsBack", Qt::Key_Return, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Types `keys` to what has the keyboard as the first message box of the till is shown,
// before it has the keyboard itself.
class TypedAsTheBoxComesUp : public QObject {
 public:
  TypedAsTheBoxComesUp(QString keys, const QStringList& sounds) : keys_(std::move(keys)), sounds_(sounds) {
    qApp->installEventFilter(this);
  }
  qsizetype heard = -1;  // sounds before the keys

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || heard >= 0 || !qobject_cast<QMessageBox*>(watched)) return false;
    heard = sounds_.size();
    for (const QChar c : keys_) {
      if (c == QLatin1Char('\r'))
        PressKey(Qt::Key_Return);
      else
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    return false;
  }

 private:
  QString keys_;
  const QStringList& sounds_;
};

// The printer does not answer the close, and the next customer's scan is typed just as the
// question comes up, before it has the keyboard: the scan, not meant for it, is refused with
// the error sound, key by key, and sells nothing; the cashier's Escape then leaves the sale
// on the receipt.
TEST_F(MessagesAtTheTill, AScanTypedAsTheQuestionComesUpIsRefused) {
  loadFiscal();
  showTill();
  scan("2112345");
  askFault("silent");
  tenderWith(0);
  const QString nextScan = QStringLiteral("5678\r");
  const TypedAsTheBoxComesUp typed(nextScan, sounds);
  const auto cashier = std::make_unique<AtEachMessage>([this](QMessageBox& box) {
    seen.text = box.text();
    seen.sounds = sounds;
    PressKey(Qt::Key_Escape);
  });
  closeWith();

  ASSERT_EQ(cashier->count, 1);
  EXPECT_TRUE(seen.text.contains("no responde")) << seen.text.toStdString();
  ASSERT_GE(typed.heard, 0);
  EXPECT_EQ(fileNames(seen.sounds.mid(typed.heard)), QStringList(nextScan.size(), QStringLiteral("error.wav")))
      << "one error sound for each key of the scan";
  EXPECT_FALSE(tape().contains("GASEOSA")) << "the scan was sold behind the cashier's back";
  EXPECT_EQ(main.Linea, 2) << "the sale stays on the receipt, and nothing else is on it";
  EXPECT_EQ(cell(1, 0), "2112345");
}

// Keys the keyboard sent to `window` while the till could not run its events: waiting in the
// window system's queue, all of them, for the till's next turn.
void queueThroughTheWindowSystem(QWindow* window, const QString& keys) {
  for (const QChar c : keys) {
    const bool enter = c == QLatin1Char('\r');
    const int key = enter ? int(Qt::Key_Return) : c.unicode();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
      QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                          Qt::NoModifier, QString(c));
  }
}

bool inTheManualCopy(const QString& path) { return path.contains(QStringLiteral("Copia Manual")); }

// Archivo › "Copia de Seguridad manual" copies without running the till's events, and the
// next customer's scan is typed while it copies (the copy held at its first write for as
// long as the scan takes). The message that ends the copy comes up, and the scan, not meant
// for it, is refused with the error sound, key by key: never lost without a sound, never
// sold behind the cashier's back. Typed again once the message is answered, it sells.
TEST_F(MessagesAtTheTill, AScanTypedDuringTheManualBackupIsRefusedAtItsMessage) {
  load();
  showTill();
  scan("100001");
  const QString nextScan = QStringLiteral("2112345\r");
  qsizetype heard = -1;
  FileCalls::BeforeWriteTo(inTheManualCopy, [&, till = main.windowHandle()] {
    heard = sounds.size();
    queueThroughTheWindowSystem(till, nextScan);
  });
  const auto cashier = std::make_unique<AtEachMessage>([this](QMessageBox& box) {
    seen.text = box.text();
    seen.sounds = sounds;
    PressKey(Qt::Key_Return);
  });
  main.MnuFile[9]->trigger();
  QCoreApplication::processEvents();  // anything still on its way from the keyboard

  ASSERT_GE(heard, 0) << "the copy wrote nothing";
  ASSERT_EQ(cashier->count, 1);
  EXPECT_TRUE(seen.text.contains("Se ha realizado la Copia de Seguridad")) << seen.text.toStdString();
  EXPECT_EQ(fileNames(seen.sounds.mid(heard)).count(QStringLiteral("error.wav")), nextScan.size())
      << "one error sound for each key of the scan";
  EXPECT_EQ(main.Linea, 2) << "the scan sold nothing";
  EXPECT_EQ(cell(1, 0), "100001");

  ASSERT_TRUE(WaitForKeyboard(&main));
  scan("2112345");
  EXPECT_EQ(main.Linea, 3);
  EXPECT_EQ(cell(2, 0), "2112345");
  EXPECT_EQ(cashier->count, 1);
}

}  // namespace
