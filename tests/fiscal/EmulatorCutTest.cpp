// A command of the emulated printer that prints and changes its memory, cut right after
// each file change it makes (the process ended there, as a till killed or a power cut
// ends it), or in the middle of its paper's write, then the printer started again: what
// the counters say was printed (the receipts numbered, closed and cancelled, the Z closes,
// a receipt left open) is what the paper shows, as on a printer.
//
// The command runs in a child process (a death test, this program started again) that
// ends itself with _exit() right after its n-th file change; the printer then starts in
// this process on the disk the child left.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <ostream>
#include <sstream>

#include "fiscal/FiscalEmulator.h"
#include "platform/Clock.h"
#include "support/FileCalls.h"
#include "support/FiscalTestPrinter.h"

namespace {

constexpr int kEnded = 9;
constexpr int kWhole = 7;

const QString kTapeName = QStringLiteral("EmuladorFiscal.txt");

// What the printer has printed, as counted by its memory or read on its paper.
struct Printed {
  int receipts = 0;   // receipts numbered
  int closed = 0;     // receipts closed since the last Z
  int cancelled = 0;  // documents cancelled since the last Z
  int zCloses = 0;
  bool open = false;  // a receipt open

  bool operator==(const Printed&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Printed& p) {
  return os << "receipts " << p.receipts << ", closed " << p.closed << ", cancelled " << p.cancelled << ", Z "
            << p.zCloses << (p.open ? ", one open" : "");
}

Printed onThePaper(const QString& paper) {
  static const QRegularExpression heading(QStringLiteral("^TIQUE +Nro\\. \\d{8}$"));
  Printed p;
  for (const QString& line : paper.split(QLatin1Char('\n'))) {
    if (heading.match(line).hasMatch()) {
      ++p.receipts;
      p.open = true;
    } else if (line.trimmed().startsWith(QLatin1String("CF  "))) {
      ++p.closed;
      p.open = false;
    } else if (line.contains(QLatin1String("COMPROBANTE CANCELADO"))) {
      ++p.cancelled;
      p.open = false;
    } else if (line.contains(QLatin1String("INFORME DIARIO DE CIERRE Z"))) {
      ++p.zCloses;
      p.closed = p.cancelled = 0;
    }
  }
  return p;
}

struct Cut {
  const char* name;
  QStringList before;  // the packets that bring the printer to the command
  QString command;
  int change;          // the command's file change after which the process ends
  bool insideThePaper = false;  // ended in the middle of the paper's write instead
};

void PrintTo(const Cut& cut, std::ostream* os) {
  *os << cut.name << (cut.insideThePaper ? std::string("InsideThePaper") : "AfterChange" + std::to_string(cut.change));
}

const QString kOpen = QStringLiteral("@\x1cT\x1cT");
const QString kItem = QStringLiteral("B\x1cPan\x1c" "2.000\x1c" "1.25\x1c" "21.00\x1cM\x1c" "0.0\x1c" "1\x1cT");
const QString kPay = QStringLiteral("D\x1c" "Efectivo\x1c" "5.00\x1cT\x1c" "1");
const QString kClose = QStringLiteral("E");
const QString kCancel = QStringLiteral("D\x1c" "Anulado\x1c" "100.00\x1c" "C\x1c" "1");
const QString kZ = QStringLiteral("9\x1cZ");

// A command changes its files fewer times than this: the cut after the last row ends nothing.
constexpr int kMostChanges = 4;

std::vector<Cut> cuts() {
  const QStringList sold{kOpen, kItem, kPay, kClose};
  const std::vector<Cut> commands{{"Open", sold, kOpen, 0},
                                  {"Close", {kOpen, kItem, kPay}, kClose, 0},
                                  {"Cancel", {kOpen, kItem}, kCancel, 0},
                                  {"DailyClose", sold, kZ, 0}};
  std::vector<Cut> all;
  for (const Cut& command : commands) {
    for (int change = 1; change <= kMostChanges; ++change) {
      Cut cut = command;
      cut.change = change;
      all.push_back(cut);
    }
    Cut inside = command;
    inside.insideThePaper = true;
    all.push_back(inside);
  }
  return all;
}

class EmulatorCut : public FiscalTest, public ::testing::WithParamInterface<Cut> {
 protected:
  void SetUp() override {
    FiscalTest::SetUp();
    Clock::Fix(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestEnvironment::ShareRootWithChildProcesses(true);
  }
  void TearDown() override {
    TestEnvironment::ShareRootWithChildProcesses(false);
    FiscalTest::TearDown();
  }

  // The printer as the packets before the command leave it, from a new one, off: the same
  // files whenever it runs (the child, started again, runs it too).
  void bringThePrinterToTheCommand() {
    forgetPrinter();
    QDir folder(TestEnvironment::localDataDir());
    for (const QString& name : folder.entryList({QStringLiteral("EmuladorFiscal*")}, QDir::Files)) folder.remove(name);
    for (const QString& packet : GetParam().before) ASSERT_TRUE(printer()->Execute(packet)) << packet.toStdString();
    forgetPrinter();
  }

  Printed inTheMemory() {
    const auto fields = [this](const QString& packet) { return printer()->Execute(packet).value_or(QString()).split(QChar(28)); };
    const QStringList counters = fields(QStringLiteral("g"));
    const QStringList status = fields(QStringLiteral("*"));
    const QStringList lastZ = fields(QStringLiteral("7"));
    return {counters.value(5).toInt(), counters.value(4).toInt(), counters.value(2).toInt(), lastZ.value(3).toInt(),
            (status.value(1).toUInt(nullptr, 16) & FiscalEmulator::kFiscalDocOpen) != 0};
  }
};

TEST_P(EmulatorCut, AfterAStartThePaperShowsWhatTheCountersSayWasPrinted) {
  const Cut cut = GetParam();
  bringThePrinterToTheCommand();
  const qint64 paperBefore = QFileInfo(TestEnvironment::localDataFile(kTapeName)).size();
  // The row past the command's last change finds it whole: the table cuts at every one.
  const int endsWith = cut.change == kMostChanges && !cut.insideThePaper ? kWhole : kEnded;
  EXPECT_EXIT(
      {
        const auto theTape = [](const QString& path) { return path.endsWith(QLatin1Char('/') + kTapeName); };
        if (cut.insideThePaper) FileCalls::EndAfterWriteTo(theTape, kEnded);
        else FileCalls::EndAfter(cut.change, kEnded);
        FileCalls::Count(true);
        printer()->Execute(cut.command);
        _exit(kWhole);
      },
      ::testing::ExitedWithCode(endsWith), "");
  if (cut.insideThePaper) {
    const QString tape = TestEnvironment::localDataFile(kTapeName);
    const qint64 printed = QFileInfo(tape).size();
    ASSERT_GT(printed, paperBefore);
    QFile::resize(tape, paperBefore + (printed - paperBefore) / 2);
  }

  const Printed memory = inTheMemory();
  EXPECT_EQ(onThePaper(tape()), memory) << tape().toStdString();

  // And the printer goes on from there as one that was never cut.
  if (memory.open) printer()->Execute(kCancel);
  printer()->Execute(kOpen);
  printer()->Execute(kClose);
  forgetPrinter();
  EXPECT_EQ(onThePaper(tape()), inTheMemory()) << tape().toStdString();
}

INSTANTIATE_TEST_SUITE_P(FileChanges, EmulatorCut, ::testing::ValuesIn(cuts()),
                         [](const ::testing::TestParamInfo<Cut>& info) {
                           std::ostringstream name;
                           PrintTo(info.param, &name);
                           return name.str();
                         });

}  // namespace
