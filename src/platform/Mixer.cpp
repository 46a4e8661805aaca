/*
 * Sets the speakers' master volume by running whichever command-line mixer tool answers on this
 * machine. Open() probes the tools in order and remembers the first that succeeds; the bound and
 * the setter then branch on that choice, so before Open() or after Close() they give nothing and
 * false. Tool runs go through runTool(), which a test's runner can replace, while a test's device
 * replaces the whole mixer.
 */
#include "platform/Mixer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Mixer {
namespace {

// Applies to each tool run, and the caller is blocked meanwhile: an Open() that tries all three
// tools can take three times as long.
constexpr int kWaitMs = 3000;

std::function<std::optional<QString>(const QString&, const QStringList&)> g_runner;

std::optional<QString> runTool(const QString& tool, const QStringList& arguments) {
  if (g_runner) return g_runner(tool, arguments);
  const QString program = QStandardPaths::findExecutable(tool);
  if (program.isEmpty()) return std::nullopt;
  QProcess process;
  // Its report is read in the C locale's words and numbers.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  // A tool that cannot start, overruns the wait, crashes or exits with a non-zero code counts as
  // no answer; one still running is killed when `process` is destroyed on return.
  if (!process.waitForFinished(kWaitMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The ways to the speakers' volume, the first that answers wins: a sound server routes
// every program's sound and ignores the card's own controls.
enum class Way { None, PipeWire, PulseAudio, Alsa };

class MachineMixer : public Device {
 public:
  bool Open() override {
    if (runTool(QStringLiteral("wpctl"), {QStringLiteral("status")}))
      way_ = Way::PipeWire;
    else if (runTool(QStringLiteral("pactl"), {QStringLiteral("info")}))
      way_ = Way::PulseAudio;
    else if (runTool(QStringLiteral("amixer"), {QStringLiteral("sget"), QStringLiteral("Master")}))
      way_ = Way::Alsa;
    else
      way_ = Way::None;
    return way_ != Way::None;
  }

  std::optional<uint32_t> SpeakersVolumeBound() override {
    switch (way_) {
      case Way::PipeWire:
      case Way::PulseAudio: return 100;  // per cent
      case Way::Alsa: return alsaBound();
      case Way::None: break;
    }
    return std::nullopt;
  }

  bool SetSpeakersVolume(uint32_t value) override {
    switch (way_) {
      case Way::PipeWire:
        return runTool(QStringLiteral("wpctl"), {QStringLiteral("set-volume"), QStringLiteral("@DEFAULT_AUDIO_SINK@"),
                                                 QStringLiteral("%1%").arg(value)})
            .has_value();
      case Way::PulseAudio:
        return runTool(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"),
                                                 QStringLiteral("%1%").arg(value)})
            .has_value();
      // The value goes without a per cent sign, as a raw step of the control, because alsaBound()
      // reads the bound in those same steps.
      case Way::Alsa:
        return runTool(QStringLiteral("amixer"),
                       {QStringLiteral("-q"), QStringLiteral("sset"), QStringLiteral("Master"), QString::number(value)})
            .has_value();
      case Way::None: break;
    }
    return false;
  }

  void Close() override { way_ = Way::None; }

 private:
  static std::optional<uint32_t> alsaBound() {
    const auto output = runTool(QStringLiteral("amixer"), {QStringLiteral("sget"), QStringLiteral("Master")});
    if (!output) return std::nullopt;
    // From "Limits: Playback 0 - 87" this captures 87; the lower limit is matched but dropped. A
    // report without such a line gives no bound.
    static const QRegularExpression limits(QStringLiteral(R"(Limits:\s*Playback\s+\d+\s*-\s*(\d+))"));
    const QRegularExpressionMatch match = limits.match(*output);
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toUInt();
  }

  Way way_ = Way::None;
};

MachineMixer g_machine;
Device* g_device = nullptr;

}  // namespace

// The device set by a test is borrowed, not owned: it must outlive its use here.
Device& Current() { return g_device ? *g_device : g_machine; }
void SetDevice(Device* device) { g_device = device; }
void SetToolRunner(std::function<std::optional<QString>(const QString&, const QStringList&)> runner) {
  g_runner = std::move(runner);
}

}  // namespace Mixer
