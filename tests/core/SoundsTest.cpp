/*
 * Checks which file each numbered sound plays, when sounds stay silent and how the master volume
 * is set. Play_Sound takes file names and mute flags from M1. Sound 0, the key beep, also starts
 * the main window's key timer, and it stays quiet until that timer has ticked. The tests call the
 * tick by hand, so no real time passes. Paths played are collected by RecordingSound, and
 * RecordingMixer notes the mixer calls in order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTimer>

#include "core/ModVolume.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"
#include "support/RecordingMixer.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

namespace {

// The position in this list is the sound number, from 0 for the key beep to 16, so reordering it
// changes what the tests below expect.
const QStringList kDefaultSounds = {
    "beep.wav",  "error.wav", "dpto.wav",            "cashtend.wav", "report.wav",     "void.wav",
    "inicio.wav", "exit.wav", "Alarma2.wav",         "Cukoo.wav",    "Llamada de Chat.wav", "Chat.wav",
    "Nuevo Mail.wav", "Beep2.wav", "CloseWindow.wav", "Type.wav", "Dpto2.wav"};

class SoundsTest : public VendalTest {
 protected:
  void SetUp() override {
    for (int i = 0; i < kDefaultSounds.size(); ++i) M1.SoundFiles[i] = kDefaultSounds[i];
    M1.BeepPending = true;  // as the start-up leaves it
    TestEnvironment::localDataDir();
  }

  // Lets `ms` milliseconds pass for the key timer: it ticks when it runs and its interval is up.
  void elapse(FrmMain& main, int ms) {
    // Each call is compared with the full interval on its own and gaps are not added up: two calls
    // of 20 ms do not make a 40 ms tick. That suits a timer which every key starts afresh.
    if (main.TmrKey->isActive() && ms >= main.TmrKey->interval()) main.TmrKey_Timer();
  }

  RecordingSound sound;
};

struct BeepGap {
  int milliseconds;
  int beeps;
};

// GoogleTest finds this overload through the type's namespace and uses it to name the case in its
// output, so it has to stay beside BeepGap.
void PrintTo(const BeepGap& g, std::ostream* os) { *os << g.milliseconds << " ms"; }

class KeyBeepGapTest : public SoundsTest, public ::testing::WithParamInterface<BeepGap> {};

TEST_P(KeyBeepGapTest, TwoKeyBeepsSoundTwiceOnlyWhenTheKeyTimerTickedBetweenThem) {
  FrmMain main;
  MODULE1::Play_Sound(0);
  EXPECT_TRUE(main.TmrKey->isActive());
  EXPECT_EQ(main.TmrKey->interval(), 40);
  // After 39 ms the 40 ms interval is not yet up, the timer does not tick and the second beep is
  // swallowed. At exactly 40 ms it ticks and both are heard.
  elapse(main, GetParam().milliseconds);
  MODULE1::Play_Sound(0);
  EXPECT_EQ(sound.played().size(), GetParam().beeps);
  for (const QString& path : sound.played()) EXPECT_EQ(path, "c:\\vendal\\beep.wav");
}

INSTANTIATE_TEST_SUITE_P(Gaps, KeyBeepGapTest,
                         ::testing::Values(BeepGap{10, 1}, BeepGap{39, 1}, BeepGap{40, 2}, BeepGap{100, 2}));

TEST_F(SoundsTest, ABurstOfKeysBeepsOnceAndTheFirstKeyAfterItBeepsAgain) {
  FrmMain main;
  for (int key = 0; key < 13; ++key) {  // a barcode reader typing a code, 5 ms a character
    // The first call comes before any key, when the timer is not running, and does nothing. Later
    // gaps of 5 ms stay under the interval, so 13 keys give one beep.
    elapse(main, 5);
    MODULE1::Play_Sound(0);
  }
  EXPECT_EQ(sound.played().size(), 1);
  EXPECT_TRUE(main.TmrKey->isActive()) << "every key restarts the key timer";
  elapse(main, 200);
  EXPECT_FALSE(main.TmrKey->isActive()) << "the tick stops the key timer";
  MODULE1::Play_Sound(0);
  EXPECT_EQ(sound.played().size(), 2);
}

TEST_F(SoundsTest, DisabledSoundsPlayNothingAndLeaveTheKeyTimerAlone) {
  FrmMain main;
  M1.SoundsOff = true;
  // The range includes sound 0, which would otherwise start the key timer checked below.
  for (int16_t n = 0; n <= 16; ++n) MODULE1::Play_Sound(n);
  EXPECT_TRUE(sound.played().isEmpty());
  EXPECT_FALSE(main.TmrKey->isActive());
  EXPECT_TRUE(M1.BeepPending);
}

TEST_F(SoundsTest, WhileAStoredDocumentLoadsOnlySound2IsSilent) {
  M1.MuteSound2 = true;
  MODULE1::Play_Sound(2);
  MODULE1::Play_Sound(16);
  MODULE1::Play_Sound(3);
  M1.MuteSound2 = false;
  MODULE1::Play_Sound(2);
  // The muted sound 2 is dropped and not played later: dpto.wav appears once, at the end, from the
  // call made after the flag was cleared.
  EXPECT_EQ(sound.played(), QStringList({"c:\\vendal\\Dpto2.wav", "c:\\vendal\\cashtend.wav", "c:\\vendal\\dpto.wav"}));
}

TEST_F(SoundsTest, EachNumberPlaysTheFileItsSettingNames) {
  // Counting starts at 1, so sound n is found at position n - 1 of the recorded paths.
  for (int16_t n = 1; n <= 16; ++n) MODULE1::Play_Sound(n);
  ASSERT_EQ(sound.played().size(), 16);
  for (int n = 1; n <= 16; ++n) EXPECT_EQ(sound.played()[n - 1], "c:\\vendal\\" + kDefaultSounds[n]);
  MODULE1::Play_Sound(17);
  MODULE1::Play_Sound(-1);
  EXPECT_EQ(sound.played().size(), 16) << "numbers outside 0 to 16 play nothing";
}

TEST_F(SoundsTest, ADataFolderWithoutTheTillsSoundFileGetsItOnFirstUse) {
  M1.SoundFiles[8] = "ALARMA2.WAV";
  MODULE1::Play_Sound(8);
  QFile installed(TestEnvironment::localDataFile("ALARMA2.WAV"));
  ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
  // A WAV file begins with these four letters, so this tells real sound data from an empty or
  // placeholder file.
  EXPECT_TRUE(installed.read(4) == "RIFF");
  // The installed copy must be writable by its owner, or the shop could not put its own sound over
  // it.
  EXPECT_TRUE(installed.permissions() & QFile::WriteOwner);
}

TEST_F(SoundsTest, AFileOfTheShopsOwnIsNeverReplaced) {
  QFile own(TestEnvironment::localDataFile("beep.wav"));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  // These bytes are not a sound, so any reinstalled file would show up in the comparison at the
  // end.
  own.write("mine");
  own.close();
  M1.SoundFiles[5] = "otro.wav";
  MODULE1::Play_Sound(0);
  MODULE1::Play_Sound(5);
  EXPECT_EQ(sound.played(), QStringList({"c:\\vendal\\beep.wav", "c:\\vendal\\otro.wav"}));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_EQ(own.readAll(), "mine");
  // A name the till has no sound for is still passed to the player, but no file is made for it.
  EXPECT_FALSE(QFile::exists(TestEnvironment::localDataFile("otro.wav")));
}

struct VolumeCase {
  int volume;
  bool opens;
  // An empty value makes the mixer fail to tell its upper bound; otherwise this is the value that
  // volume 100 maps to.
  std::optional<uint32_t> bound;
  bool sets;
  bool result;
  QStringList calls;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << "volume " << c.volume << (c.opens ? "" : ", no mixer"); }

class SetMasterVolumeTest : public VendalTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SetMasterVolumeTest, SetsTheSpeakersVolumeAndLeavesTheMixerClosed) {
  const VolumeCase& c = GetParam();
  RecordingMixer mixer;
  mixer.opens = c.opens;
  mixer.bound = c.bound;
  mixer.sets = c.sets;
  EXPECT_EQ(ModVolume::SetMasterVolume(c.volume), c.result);
  EXPECT_EQ(mixer.calls, c.calls);
}

// The volume is a percentage of the mixer's bound: 50 of 65535 is 32767.5, set as 32768, and 100
// of 87 is 87. Values outside 0 to 100 are refused before the mixer is opened. A failed open is
// not followed by a close, but once open the mixer is closed even when reading the bound or
// setting the volume fails.
INSTANTIATE_TEST_SUITE_P(
    Volumes, SetMasterVolumeTest,
    ::testing::Values(VolumeCase{101, true, 65535, true, false, {}},
                      VolumeCase{-1, true, 65535, true, false, {}},
                      VolumeCase{0, true, 65535, true, true, {"open", "bound", "set 0", "close"}},
                      VolumeCase{50, true, 65535, true, true, {"open", "bound", "set 32768", "close"}},
                      VolumeCase{100, true, 87, true, true, {"open", "bound", "set 87", "close"}},
                      VolumeCase{50, false, 65535, true, false, {"open"}},
                      VolumeCase{50, true, std::nullopt, true, false, {"open", "bound", "close"}},
                      VolumeCase{50, true, 65535, false, false, {"open", "bound", "set 32768", "close"}}));

}  // namespace
