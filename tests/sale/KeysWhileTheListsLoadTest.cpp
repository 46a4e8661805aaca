// Keys typed while the till fills the catalogue's lists (a second after its start, or after
// a change of the categories), which runs the till's events as it goes: the keys that only
// work once the lists are there (F1's description, a letter) are kept and given once the
// lists are filled, in the order typed, never dropped without a sound.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include "core/Module1State.h"
#include "platform/Modal.h"
#include "support/RunModally.h"
#include "support/Keyboard.h"
#include "support/SaleClose.h"

namespace {

using KeysWhileTheListsLoad = SaleCloseTest;

void queueKey(QWindow* window, Qt::Key key) {
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(window, type, key,
                                                                                        Qt::NoModifier);
}

// `250` F1 `GALLETAS` Enter, typed as the load begins: the line is sold as GALLETAS at 2.50
// once the lists are filled.
TEST_F(KeysWhileTheListsLoad, TheDescriptionTypedAfterF1IsSoldOnceTheyAreFilled) {
  loadFiscal(1, articles());
  main.show();
  ASSERT_TRUE(WaitForKeyboard(&main));
  Modal::SetHandler("FrmF1imp", [](QWidget& form) { RunModally(form); });
  QWindow* window = main.windowHandle();
  QueueKeysThroughTheWindowSystem(window, QStringLiteral("250"));
  queueKey(window, Qt::Key_F1);
  QueueKeysThroughTheWindowSystem(window, QStringLiteral("GALLETAS\r"));

  // The lists filled again, as a moment after the start: the keys come while it runs the
  // till's events.
  QTimer::singleShot(0, &main, [this] { main.Load_List(2); });

  ASSERT_TRUE(QTest::qWaitFor([this] { return main.Linea == 2 && !QApplication::activeModalWidget(); }))
      << "entry \"" << M1.EntryBuffer.toStdString() << "\"";
  EXPECT_EQ(cell(1, 2).trimmed(), "GALLETAS");
  EXPECT_EQ(cell(1, 4).trimmed(), "2.50");
}

}  // namespace
