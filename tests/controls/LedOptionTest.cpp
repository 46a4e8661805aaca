/*
 * Tests an option button with a LED and a caption of its own, reading its look from the child
 * widgets and its reports from the recorded Click values. Writing a property and showing it are
 * separate steps for some properties, and several tests pin down which call brings the change to
 * the screen. Presses are sent straight to the child widgets, so no window has to be active.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "controls/LedOption.h"
#include "core/Twips.h"

namespace {

class VtOptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    option.resize(px(855), px(375));
    QObject::connect(&option, &Vendal::VtOption::Click, [this](bool& value) { clicks.append(value); });
  }

  QPushButton* button() const { return option.findChild<QPushButton*>("Option1"); }
  QLabel* caption() const { return option.findChild<QLabel*>("SSOption1"); }
  // The middle pixel of the 12 x 12 icon stands for the whole LED.
  QColor led() const { return button()->icon().pixmap(12, 12).toImage().pixelColor(6, 6); }
  QColor captionColor() const { return caption()->palette().color(QPalette::WindowText); }

  // Sends a press with no release, so the button itself never completes a click; what changes is
  // the work of the press alone.
  static void pressOn(QWidget* target) {
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
  }

  Vendal::VtOption option;
  QList<bool> clicks;
};

// The LED when off, with ColorLed 3, and with ColorLed 5.
const QColor kDark(60, 60, 60), kYellow(255, 230, 40), kOrange(255, 140, 0);

TEST_F(VtOptionTest, ColorLedOutsideOneToFiveIsStoredAsOne) {
  const std::pair<int, int> cases[] = {{9, 1}, {0, 1}, {-2, 1}, {6, 1}, {5, 5}, {3, 3}};
  for (const auto& [written, stored] : cases) {
    option.setColorLed(static_cast<int16_t>(written));
    EXPECT_EQ(option.ColorLed(), stored) << written;
  }
}

TEST_F(VtOptionTest, TheLedTakesItsColourWhenLedOnIsWritten) {
  EXPECT_EQ(led(), kDark);
  option.setColorLed(3);
  option.setLedOn(true);
  EXPECT_EQ(led(), kYellow);
  option.setColorLed(5);
  EXPECT_EQ(led(), kYellow) << "the picture waits for the next LedOn";
  // LedOn is already true, yet writing it again must redraw: that is how the new ColorLed reaches
  // the icon.
  option.setLedOn(true);
  EXPECT_EQ(led(), kOrange);
  option.setLedOn(false);
  EXPECT_EQ(led(), kDark);
  EXPECT_FALSE(option.LedOn());
}

TEST_F(VtOptionTest, ColorPaintsTheCaption) {
  // Blue comes first so that black, the value 0, is a visible change.
  const std::pair<int, QColor> cases[] = {{2, QColor(0, 0, 255)}, {0, QColor(0, 0, 0)}, {1, QColor(255, 0, 0)},
                                          {3, QColor(0, 128, 0)}};
  for (const auto& [color, shown] : cases) {
    option.setColor(static_cast<int16_t>(color));
    EXPECT_EQ(captionColor(), shown) << color;
  }
  option.setColor(7);
  EXPECT_EQ(option.Color(), 7);
  // The green is left from 3, the last known colour written; 7 is stored all the same.
  EXPECT_EQ(captionColor(), QColor(0, 128, 0)) << "an unknown colour leaves the caption as it was";
}

TEST_F(VtOptionTest, SavedPropertiesShowCaptionAndStateButOnlyStoreTheColours) {
  const QColor own = captionColor();
  option.ReadProperties({{"Caption", "12"}, {"State", true}, {"Color", 1}, {"LedOn", true}, {"ColorLed", 4}});
  EXPECT_EQ(option.Caption(), "12");
  EXPECT_TRUE(option.State());
  EXPECT_EQ(option.Color(), 1);
  EXPECT_TRUE(option.LedOn());
  EXPECT_EQ(option.ColorLed(), 4);
  EXPECT_EQ(captionColor(), own);
  // LedOn reads true while the icon is still dark, because loading stores it without drawing.
  EXPECT_EQ(led(), kDark);
  // The same value as the stored one still paints, so the setter must not return early when
  // nothing changes.
  option.setColor(1);
  EXPECT_EQ(captionColor(), QColor(255, 0, 0));
}

TEST_F(VtOptionTest, EachClickTurnsTheButtonOverAndMovesTheCaptionWithIt) {
  button()->click();
  EXPECT_EQ(clicks, QList<bool>{true});
  // Down, the caption sits 15 twips further right and lower than when up: 375, 75 against 360, 60.
  EXPECT_EQ(caption()->pos(), QPoint(px(375), px(75)));
  button()->click();
  EXPECT_EQ(clicks, QList<bool>({true, false}));
  EXPECT_EQ(caption()->pos(), QPoint(px(360), px(60)));
}

TEST_F(VtOptionTest, WritingStateReportsAClickOnlyWhenItChanges) {
  option.setState(true);
  // The second write finds the state already true and reports nothing.
  option.setState(true);
  EXPECT_EQ(clicks, QList<bool>{true});
  option.setState(false);
  EXPECT_EQ(clicks, QList<bool>({true, false}));
}

TEST_F(VtOptionTest, APressOnTheCaptionActsAsAPressOnTheButton) {
  // The caption lies over the button and has to pass the press on; here the press alone turns the
  // state over and reports it.
  pressOn(caption());
  EXPECT_TRUE(option.State());
  EXPECT_EQ(clicks, QList<bool>{true});
  pressOn(caption());
  EXPECT_FALSE(option.State());
  EXPECT_EQ(clicks, QList<bool>({true, false}));
}

TEST_F(VtOptionTest, ThePressOfAReleasedButtonSinksTheCaptionBeforeTheClick) {
  pressOn(button());
  // On the button the state waits for the release, which is never sent; only the caption moves.
  EXPECT_FALSE(option.State());
  EXPECT_TRUE(clicks.isEmpty());
  EXPECT_EQ(caption()->pos(), QPoint(px(375), px(75)));
}

TEST_F(VtOptionTest, TheButtonFillsTheControl) {
  // The size was set while hidden, so showing the control delivers the resize that lays out the
  // children.
  option.show();
  EXPECT_EQ(button()->geometry(), QRect(0, 0, px(855), px(375)));
  EXPECT_EQ(caption()->size(), QSize(px(435), px(255)));
}

}  // namespace
