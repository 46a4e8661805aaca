// A scan typed while a report waits for a print server that answers late (5 ms a key, to what
// has the keyboard): the keys reach nothing of the report nor of the sale behind it, and are
// refused with the error sound at what comes up next, never lost without a sound.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "reports/FrmX1.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"
#include "support/TestEnvironment.h"

namespace {

void scanAtScannerSpeed(const QString& keys) {
  for (const QChar c : keys) {
    if (c == QLatin1Char('\n'))
      PressKey(Qt::Key_Return);
    else
      QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::qWait(5);
  }
}

qsizetype errorSounds(const QStringList& sounds) {
  return std::count_if(sounds.begin(), sounds.end(), [](const QString& s) { return s.endsWith("error.wav"); });
}

// The real message boxes, each answered with Enter once it has the keyboard; their texts
// and the sounds heard before each, in order.
class EnterAtEachBox : public QObject {
 public:
  explicit EnterAtEachBox(const QStringList& sounds) : sounds_(sounds) {
    Prompt::SetHandler(nullptr);
    qApp->installEventFilter(this);
  }
  ~EnterAtEachBox() override { Prompt::SetHandler(&TestEnvironment::prompts()); }
  QStringList texts;
  QList<QStringList> heard;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() != QEvent::WindowActivate || !box || answered_.contains(box)) return false;
    answered_ << box;
    texts << box->text();
    heard << sounds_;
    QTimer::singleShot(0, this, [box = QPointer<QMessageBox>(box)] {
      if (box) PressKey(Qt::Key_Return);
    });
    return false;
  }

 private:
  const QStringList& sounds_;
  QList<QPointer<QMessageBox>> answered_;
};

class KeysWhileAReportPrints : public SaleCloseTest {};

TEST_F(KeysWhileAReportPrints, AScanTypedWhileTheFiscalMemoryIsReadIsRefusedAtItsMessage) {
  loadFiscal(1);
  recordPackets();
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  const QString scan = QStringLiteral("2112345\n");
  qsizetype before = -1;
  bool typed = false;
  bool upAfterTheCommand = false;
  const auto answers = std::make_unique<EnterAtEachBox>(sounds);
  Modal::SetHandler("FrmX1", [&](QWidget& form) {
    auto& x1 = static_cast<FrmX1&>(form);
    x1.show();
    x1.activateWindow();
    ASSERT_TRUE(WaitForKeyboard(&x1));
    server->beforeReply = [&] {
      before = sounds.size();
      typed = QApplication::activeWindow() == &x1;
      scanAtScannerSpeed(scan);
    };
    QTest::mouseClick(x1.Command1, Qt::LeftButton);
    upAfterTheCommand = x1.isVisible();
    PressKey(Qt::Key_Escape);
  });
  main.MnuReportes[0]->trigger();

  ASSERT_TRUE(typed) << "the scan was typed to the report while the printer worked";
  EXPECT_TRUE(upAfterTheCommand) << "the scan closed the report";
  ASSERT_EQ(answers->texts.size(), 1) << answers->texts.join(" | ").toStdString();
  ASSERT_GE(before, 0);
  const QStringList heard = answers->heard[0].mid(before);
  EXPECT_EQ(errorSounds(heard), scan.size()) << "one error sound for each key: " << heard.join(", ").toStdString();
  EXPECT_EQ(main.Linea, 1) << "the scan sold nothing";
}

}  // namespace
