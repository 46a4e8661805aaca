// The sales window follows the mouse from a press on its own background only: a press on
// a control, which the control let go by, and the second press of a double click move
// nothing, so that the window manager never holds the keys meant for the till.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "controls/ReceiptView.h"
#include "support/Keyboard.h"
#include "support/Mouse.h"
#include "support/RecordingMoves.h"
#include "support/SaleWindow.h"

namespace {

class SalesWindowDrag : public SaleWindowTest {
 protected:
  void SetUp() override {
    SaleWindowTest::SetUp();
    load();
    main.show();
    ASSERT_TRUE(WaitForKeyboard(&main));
  }

  // A point of the window's own background, where no control lies (not its corner, which
  // QTest takes for "the centre").
  QPoint background() const {
    const QWidget* client = main.centralWidget();
    for (int y = 2; y < client->height(); y += 4)
      for (int x = 2; x < client->width(); x += 4)
        if (!client->childAt(x, y)) return {x, y};
    ADD_FAILURE() << "the window shows no background";
    return {};
  }

  RecordingMoves moves;
};

TEST_F(SalesWindowDrag, APressOfAnyButtonOnTheBackgroundMovesTheWindow) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QTest::mouseClick(main.centralWidget(), button, {}, background());
  }
  ASSERT_EQ(moves.moved().size(), 2);
  EXPECT_EQ(moves.moved()[0], &main);
  EXPECT_EQ(moves.moved()[1], &main);
}

TEST_F(SalesWindowDrag, EachPressOfADoubleClickMovesItAndTheDoubleClickNothingMore) {
  DoubleClick(main.centralWidget(), background());
  EXPECT_EQ(moves.moved().size(), 2);
}

TEST_F(SalesWindowDrag, APressOnAControlMovesNothing) {
  sell("5678");
  for (QWidget* control : std::initializer_list<QWidget*>{main.LblItems, main.LblSbtl, main.Factura->viewport()}) {
    DoubleClick(control, control->rect().center());
    EXPECT_TRUE(moves.moved().isEmpty()) << control->objectName().toStdString();
    if (main.GridEditing) PressKey(Qt::Key_Escape);
  }
}

}  // namespace
