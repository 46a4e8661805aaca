// The banner's editor and file, the speakers' volume, the hourly chime and the quick exit.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "DeskFixture.h"
#include "controls/ReceiptView.h"
#include "controls/VtBanner.h"
#include "core/ModVolume.h"
#include "core/RecordCodec.h"
#include "core/Settings.h"
#include "mainwindow/BannerFile.h"
#include "office/FrmClock.h"
#include "support/RecordingMixer.h"

namespace {

// ---- Banner file and editor

TEST(BannerRecordBytes, TextColourAndSpeedAtTheirOffsets) {
  // The record is 550 bytes of text, 4 of colour and 2 of speed, 556 together. The ó takes a
  // single byte in the ANSI code page, so the nine letters fill nine bytes and 541 blanks follow.
  BannerRecord banner;
  banner.Text = QString::fromUtf8("Promoción");
  banner.BackColor = 0x00C0FFEE;
  banner.Speed = 9;
  const QByteArray bytes = banner.ToBytes();
  ASSERT_EQ(bytes.size(), 556);
  EXPECT_EQ(bytes.left(9), QByteArray("Promoci\xF3n"));
  EXPECT_EQ(bytes.mid(9, 541), QByteArray(541, ' '));
  EXPECT_EQ(RecordBuffer(bytes).Long(550), 0x00C0FFEE);
  EXPECT_EQ(RecordBuffer(bytes).Integer(554), 9);
  EXPECT_EQ(BannerRecord::FromBytes(bytes).Text, QString::fromUtf8("Promoción"));
}

// Both fillers must read as no text: blanks are what the record itself pads with, and zero bytes
// are what a file never written to may hold.
TEST(BannerRecordBytes, BlanksOrAnEmptyFileReadAsNoText) {
  EXPECT_TRUE(BannerRecord::FromBytes(QByteArray(556, ' ')).Text.isEmpty());
  EXPECT_TRUE(BannerRecord::FromBytes(QByteArray(556, '\0')).Text.isEmpty());
  EXPECT_EQ(BannerRecord::FromBytes(QByteArray(556, '\0')).Speed, 0);
}

class BannerEditor : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    // The grid starts out white, so the tests can tell the greyed state from the normal one and
    // see the white return.
    M1.GridBackColor = 0xFFFFFF;
    main.show();
    main.MnuWindow_Click(10);  // the banner shown, from a new (empty) file
  }
  void open() { QTest::mouseClick(main.PanelBanner, Qt::LeftButton); }
};

// While editing, the menu entry that shows or hides the banner is disabled, so the banner cannot
// be switched off under its open editor.
TEST_F(BannerEditor, OpensInPlaceOfThePanelAndGreysTheGrid) {
  open();
  EXPECT_TRUE(main.BannerEditing);
  EXPECT_TRUE(main.PanelBanner->isHidden());
  EXPECT_FALSE(main.PanelBanner2->isHidden());
  EXPECT_FALSE(main.MnuWindow[10]->isEnabled());
  EXPECT_NE(main.Factura->palette().color(QPalette::Base), QColor(Qt::white));
  main.TxtBanner->setText("Hoy 2x1");
  EXPECT_EQ(main.VtBanner1->Text(), "Hoy 2x1");  // the banner previews the text
}

// Trimming comes before padding: the seven characters left are filled up to 550 with blanks. OK
// also has to undo what opening the editor changed in the panels, the menu and the grid.
TEST_F(BannerEditor, OkStoresTheTrimmedTextColourAndSpeed) {
  open();
  main.TxtBanner->setText("  Hoy 2x1  ");
  main.Slider1->setValue(8);
  main.CmdBanner->click();
  const QByteArray stored = TestEnvironment::readDataFile("Banner.dbe");
  ASSERT_EQ(stored.size(), 556);
  EXPECT_EQ(stored.left(550), QByteArray("Hoy 2x1").leftJustified(550, ' '));
  EXPECT_EQ(RecordBuffer(stored).Long(550), 0);
  EXPECT_EQ(RecordBuffer(stored).Integer(554), 8);
  EXPECT_FALSE(main.BannerEditing);
  EXPECT_FALSE(main.PanelBanner->isHidden());
  EXPECT_TRUE(main.PanelBanner2->isHidden());
  EXPECT_TRUE(main.MnuWindow[10]->isEnabled());
  EXPECT_EQ(main.Factura->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(BannerEditor, ALongerTextIsCutTo550) {
  open();
  // The edit box is allowed 1000 characters so that it cannot do the cutting itself. Of 600
  // letters the record must take 550 and still measure 556 bytes, with colour and speed in their
  // places.
  main.TxtBanner->setMaxLength(1000);
  main.TxtBanner->setText(QString(600, 'a'));
  main.CmdBanner->click();
  const QByteArray stored = TestEnvironment::readDataFile("Banner.dbe");
  ASSERT_EQ(stored.size(), 556);
  EXPECT_EQ(stored.left(550), QByteArray(550, 'a'));
}

TEST_F(BannerEditor, TheSpeedSliderShowsItsStepFromTheDefault) {
  struct Case {
    int value;
    const char* tip;
  };
  // The tip is the value less the default of 5, so 3 gives -2 and 9 gives 4. The default comes
  // last, after 9, because a Qt slider sends no change signal when set to the value it already
  // has.
  for (const Case& c : {Case{3, "Velocidad (-2)"}, Case{9, "Velocidad (4)"}, Case{5, "Velocidad (0)"}}) {
    main.Slider1->setValue(c.value);
    EXPECT_EQ(main.Slider1->toolTip(), c.tip);
    EXPECT_EQ(main.VtBanner1->Speed(), c.value);
  }
}

TEST_F(BannerEditor, TheBannerScrollsWhileShownWithAText) {
  main.TxtBanner->setText("Ofertas");
  main.Slider1->setValue(9);
  const int before = main.VtBanner1->Offset();
  // Moves the banner by hand instead of waiting for a timer; at speed 9 one step is 7.
  main.VtBanner1->Step();
  EXPECT_EQ(main.VtBanner1->Offset(), before + 7);
}

// ---- Volume

class Volume : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    mixer.bound = 100;  // a level is the value the mixer is set to
  }
  // With no "set" call recorded, the index is -1 and value() returns an empty string instead of
  // failing.
  QString lastSet() const { return mixer.calls.filter("set ").value(mixer.calls.filter("set ").size() - 1); }
  RecordingMixer mixer;
};

// Level and position agree up to 10, then the level climbs faster: 20 gives 24, 40 gives 67, and
// the top position 50 gives 100.
TEST(VolumeLevels, PositionsOfTheUpDown) {
  const std::pair<int, int> rows[] = {{0, 0}, {5, 5}, {10, 10}, {20, 24}, {30, 42}, {40, 67}, {45, 83}, {49, 97}, {50, 100}};
  for (const auto& [position, level] : rows) EXPECT_EQ(ModVolume::LevelForPosition(position), level) << position;
}

TEST_F(Volume, TheUpDownSetsTheSpeakersAndIsStored) {
  main.UpDown1->setValue(20);
  EXPECT_EQ(main.VolumeLevel, 24);
  EXPECT_EQ(lastSet(), "set 24");
  main.UpDown1->setValue(30);
  EXPECT_EQ(main.VolumeLevel, 42);
  EXPECT_EQ(lastSet(), "set 42");
  // The position is stored, not the level: 30, where the speakers got 42. Storing the level would
  // move the control when it is read back.
  EXPECT_EQ(MODULE1::GetSett("VolumeActual", ""), "30");
  main.UpDown1->setValue(50);
  EXPECT_EQ(main.VolumeLevel, 100);  // the top position is the full volume
  EXPECT_EQ(lastSet(), "set 100");
}

// Muting sends 0 to the mixer but leaves the control at 30, from which the release gets its 42
// again.
TEST_F(Volume, MuteAndReleaseBringTheVolumeBack) {
  main.UpDown1->setValue(30);
  main.CmdMute->click();
  EXPECT_TRUE(main.CmdMute->isChecked());
  EXPECT_EQ(lastSet(), "set 0");
  main.CmdMute->click();
  EXPECT_EQ(lastSet(), "set 42");
}

// The new position has to reach the speakers at once. If the button stayed pressed it would show a
// mute that no longer holds.
TEST_F(Volume, MovingTheUpDownWhileMutedReleasesTheMute) {
  main.UpDown1->setValue(30);
  main.CmdMute->click();
  main.UpDown1->setValue(20);
  EXPECT_FALSE(main.CmdMute->isChecked());
  EXPECT_EQ(lastSet(), "set 24");
}

TEST_F(Volume, ThePanelOpensOnTheButtonAndClosesWhenTheUpDownLosesTheFocus) {
  main.show();
  main.PctVolume->hide();
  main.CmdVolume->setEnabled(true);
  main.CmdVolume->click();
  EXPECT_FALSE(main.PctVolume->isHidden());
  // The event is sent by hand, so the test does not depend on the window really holding the focus.
  QFocusEvent lost(QEvent::FocusOut);
  QApplication::sendEvent(main.UpDown1, &lost);
  EXPECT_TRUE(main.PctVolume->isHidden());
}

// ---- Hourly chime and quick exit

class Chime : public DeskTest {
 protected:
  void SetUp() override {
    DeskTest::SetUp();
    M1.SoundFiles[9] = QStringLiteral("Chime.wav");
  }
  // Counts by file name, since other sounds of the desk go to the same recorder.
  int chimes() const { return int(sound.played().filter("Chime.wav").size()); }
  void clock(const QString& caption) { main.SetCaption(main.Lbl[0], caption); }
};

TEST_F(Chime, SoundsOnceAtTheFullHourWhileTheBoxIsTicked) {
  FrmClock::Instance().Check1[6]->setChecked(true);
  // The caption blinks between a colon and a blank, so both forms of a time must be understood as
  // the same minute.
  clock("09 59");
  clock("09:59");
  EXPECT_EQ(chimes(), 0);
  clock("10 00");
  EXPECT_EQ(chimes(), 1);
  // Starts with the colon because the caption now has the blank, so all five calls change the text
  // and could set off a second chime.
  for (int second = 0; second < 5; ++second) clock(second % 2 ? "10 00" : "10:00");
  EXPECT_EQ(chimes(), 1);  // the blinking colon does not chime again
  // The clock has to leave the full hour before the next one counts, which brings the total to
  // two.
  clock("10:01");
  clock("11:00");
  EXPECT_EQ(chimes(), 2);
}

TEST_F(Chime, NeverWithTheBoxClearNorOnOtherLabels) {
  FrmClock::Instance().Check1[6]->setChecked(false);
  clock("10:00");
  EXPECT_EQ(chimes(), 0);
  FrmClock::Instance().Check1[6]->setChecked(true);
  // The box is ticked again here, so only the index of the label can keep it silent: the time of
  // label 0 chimes, that of label 1 does not.
  main.Lbl_Change(2);
  main.Lbl[1]->setText("10:00");
  main.Lbl_Change(1);
  EXPECT_EQ(chimes(), 0);
}

class QuickExit : public DeskTest {};

// The end of the process shows up as an exception and as one recorded end without a restart. No
// question is registered, and one sound is played on the way out.
TEST_F(QuickExit, TheXEndsTheSystemAtOnceWithoutAsking) {
  EXPECT_THROW(main.SSPanel2_Click(0), Process::ProcessEnded);
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_FALSE(TestEnvironment::processEnds()[0].restarted);
  EXPECT_EQ(sound.played().size(), 1);
}

TEST_F(QuickExit, ItemsDoesNothing) {
  main.SSPanel2_Click(1);
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

}  // namespace
