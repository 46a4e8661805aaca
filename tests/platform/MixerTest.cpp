// The machine's mixer reaches the speakers' volume through the desktop's sound server
// when one runs, else through the ALSA mixer. The tools are answered by a double: a test
// never changes the machine's volume.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/ModVolume.h"
#include "platform/Mixer.h"

namespace {

struct MixerCase {
  const char* name;
  QStringList running;  // the tools that answer
  bool accepted;
  QStringList set;  // the command that sets the volume, when any
};

void PrintTo(const MixerCase& c, std::ostream* os) { *os << c.name; }

class MachineMixer : public ::testing::TestWithParam<MixerCase> {
 protected:
  void SetUp() override {
    Mixer::SetToolRunner([this](const QString& tool, const QStringList& arguments) -> std::optional<QString> {
      if (!GetParam().running.contains(tool)) return std::nullopt;
      commands << (QStringList{tool} + arguments).join(u' ');
      return tool == "amixer" ? QStringLiteral("Simple mixer control 'Master',0\n  Limits: Playback 0 - 87\n")
                              : QString();
    });
  }
  void TearDown() override { Mixer::SetToolRunner(nullptr); }

  QStringList commands;
};

TEST_P(MachineMixer, TheVolumeGoesThroughTheSoundServerThatRuns) {
  EXPECT_EQ(ModVolume::SetMasterVolume(40), GetParam().accepted);
  const QStringList sets = commands.filter(QRegularExpression("set-volume|set-sink-volume|sset"));
  EXPECT_EQ(sets, GetParam().set);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, MachineMixer,
    ::testing::Values(
        MixerCase{"PipeWire", {"wpctl", "pactl", "amixer"}, true, {"wpctl set-volume @DEFAULT_AUDIO_SINK@ 40%"}},
        MixerCase{"PulseAudio", {"pactl", "amixer"}, true, {"pactl set-sink-volume @DEFAULT_SINK@ 40%"}},
        MixerCase{"ALSA only", {"amixer"}, true, {"amixer -q sset Master 35"}},  // 40% of 87
        MixerCase{"no sound", {}, false, {}}));

}  // namespace
