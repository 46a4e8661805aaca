/*
 * Checks the year calendar window against a fixed clock: its twelve months and year labels, its
 * optional picture, and the ways it closes. Settings such as the picture's path are stored before
 * load(), and only then is the window built. Closing is judged by sound 14 and by the window
 * leaving the registry.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>

#include "OfficeFixture.h"
#include "office/FrmCalendar.h"
#include "platform/Clock.h"

namespace {

class YearCalendar : public OfficeTest {
 protected:
  void SetUp() override {
    OfficeTest::SetUp();
    Clock::Fix(QDateTime(QDate(2025, 8, 19), QTime(10, 0)));
  }
};

TEST_F(YearCalendar, TheTwelveMonthsOfTheYearFrameThePicture) {
  load();
  FrmCalendar& calendar = *new FrmCalendar;
  for (int n = 0; n < 12; ++n) {
    EXPECT_EQ(calendar.Calendar1[n]->yearShown(), 2025);
    EXPECT_EQ(calendar.Calendar1[n]->monthShown(), n + 1);
  }
  // Months 0 and 3 share a row, while month 11 sits lower than month 7.
  EXPECT_LT(calendar.Calendar1[0]->x(), calendar.Calendar1[3]->x());
  EXPECT_EQ(calendar.Calendar1[0]->y(), calendar.Calendar1[3]->y());
  EXPECT_GT(calendar.Calendar1[11]->y(), calendar.Calendar1[7]->y());
  EXPECT_EQ(calendar.Label1->text(), "2025");
  EXPECT_EQ(calendar.Label2->text(), "2025");
  EXPECT_TRUE(calendar.Image1->pixmap().isNull()) << "no picture of the day";
}

TEST_F(YearCalendar, ThePictureShownWholeClosesTheWindowWhenClicked) {
  const QString file = TestEnvironment::localDataDir() + "/paisaje.png";
  QImage picture(800, 600, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(file));
  set("ThemeSelectedFile", file);
  load();
  FrmCalendar& calendar = *new FrmCalendar;
  ASSERT_FALSE(calendar.Image1->pixmap().isNull());
  calendar.Image1_Click();
  EXPECT_FALSE(calendar.Picture1->isHidden());
  EXPECT_EQ(calendar.Picture1->size(), QSize(800, 600));
  // Dropping the earlier sounds makes the count of sound 14 cover the closing click alone.
  sounds.clear();
  calendar.Picture1_Click();
  EXPECT_EQ(played(14), 1);
  EXPECT_FALSE(WindowRegistry::IsLoaded(&calendar));
}

TEST_F(YearCalendar, EscClosesIt) {
  load();
  FrmCalendar& calendar = *new FrmCalendar;
  sounds.clear();
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // Esc goes to one of the month widgets, not to the window, so it must work from a child too.
  QCoreApplication::sendEvent(calendar.Calendar1[5], &esc);
  EXPECT_EQ(played(14), 1);
  EXPECT_FALSE(WindowRegistry::IsLoaded(&calendar));
}

}  // namespace
