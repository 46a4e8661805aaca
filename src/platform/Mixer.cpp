#include "platform/Mixer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Mixer {
namespace {

constexpr int kWaitMs = 3000;

// The ALSA mixer's "Master" control, reached through the amixer tool.
class AlsaMixer : public Device {
 public:
  bool Open() override {
    program_ = QStandardPaths::findExecutable(QStringLiteral("amixer"));
    return !program_.isEmpty() && run({QStringLiteral("sget"), QStringLiteral("Master")}).has_value();
  }

  std::optional<uint32_t> SpeakersVolumeBound() override {
    const auto output = run({QStringLiteral("sget"), QStringLiteral("Master")});
    if (!output) return std::nullopt;
    static const QRegularExpression limits(QStringLiteral(R"(Limits:\s*Playback\s+\d+\s*-\s*(\d+))"));
    const QRegularExpressionMatch match = limits.match(*output);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toUInt();
  }

  bool SetSpeakersVolume(uint32_t value) override {
    return run({QStringLiteral("-q"), QStringLiteral("sset"), QStringLiteral("Master"), QString::number(value)})
        .has_value();
  }

  void Close() override { program_.clear(); }

 private:
  std::optional<QString> run(const QStringList& arguments) const {
    if (program_.isEmpty()) return std::nullopt;
    QProcess process;
    process.start(program_, arguments);
    if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
      return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
  }

  QString program_;
};

AlsaMixer g_alsa;
Device* g_device = nullptr;

}  // namespace

Device& Current() { return g_device ? *g_device : g_alsa; }
void SetDevice(Device* device) { g_device = device; }

}  // namespace Mixer
