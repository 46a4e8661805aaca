// Selling one line from the keyboard with the most articles a 16-bit article file holds:
// the 13 digits of a code typed on the keypad and the sell key, through the key preview,
// the dispatcher, the code index and the article file, to the line in the receipt grid,
// the labels, the customer display and the crash-recovery file, with the sales window
// shown on the offscreen platform and the event loop run after the line, so that the
// window paints what changed.
#include <QTest>
#include <sys/resource.h>
#include <memory>

#include "BenchFixture.h"
#include "core/Departments.h"
#include "core/ReceiptModel.h"
#include "mainwindow/FrmMain.h"

namespace {

using BenchFixture::codeOf;
using BenchFixture::kArticles;

// A station of its own: a data folder with a full article file open as file number 1, its
// code index loaded, the departments of a new installation and the sales window with the
// key table of a new station.
class FullSalesWindow {
 public:
  FullSalesWindow() {
    M1.MoneyFormat = QStringLiteral("0.00");
    M1.ShowSubtotal = true;
    M1.SoundsOff = true;
    M1.SecondPriceCode = 9999999999999.0;
    M1.KeyAsign = {"13", "107", "46", "8", "520", "559", "560", "191", "220", "109",
                   "189", "111", "619", "19", "585", "704", "221", "590", "851"};
    file_ = std::make_unique<BenchFixture::FullArticleFile>(soldArticle());
    MODULE1::Load_Dpts();
    window_ = std::make_unique<FrmMain>();
    window_->Factura_Clear();
    window_->show();
    QCoreApplication::processEvents();
  }

  FrmMain& window() { return *window_; }

  // As the keyboard delivers a key: a spontaneous event that passes the shortcut map once
  // (an event sent by hand passes it again where the key preview hands it on).
  void press(Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, window_.get(), key, text, Qt::KeypadModifier);
  }

 private:
  static PluRecord soldArticle() {
    PluRecord article;
    article.DescCorta = QStringLiteral("ARTICULO DE PRUEBA");
    article.Precio = 1.25f;
    article.Precio2 = 1.25f;
    article.Dpto = 1;
    return article;
  }

  std::unique_ptr<BenchFixture::FullArticleFile> file_;
  std::unique_ptr<FrmMain> window_;
};

// Made on first use; gone before the application object, which its window needs.
std::unique_ptr<FullSalesWindow> g_station;

FullSalesWindow& station() {
  if (!g_station) g_station = std::make_unique<FullSalesWindow>();
  return *g_station;
}

// The process's CPU time so far, in user space and in the kernel (ms).
std::pair<double, double> cpuTimes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

// A new line each time, for articles spread over the whole file; a full receipt is
// cleared between iterations, outside the measured time (and counted in the split of the
// CPU time between user space and the kernel, `user_ms` and `kernel_ms` per line).
void BM_KeyToGrid(benchmark::State& state) {
  FullSalesWindow& s = station();
  int article = 1;
  const auto [user, kernel] = cpuTimes();
  for (auto _ : state) {
    if (s.window().Linea > ReceiptModel::kMaxLines) {
      state.PauseTiming();
      s.window().Factura_Clear();
      state.ResumeTiming();
    }
    for (const QChar digit : QString::number(codeOf(article))) s.press(Qt::Key(Qt::Key_0 + digit.digitValue()), digit);
    s.press(Qt::Key_Plus, QStringLiteral("+"));
    QCoreApplication::processEvents();
    article = (article + 997) % kArticles + 1;
  }
  const auto [userAfter, kernelAfter] = cpuTimes();
  state.counters["user_ms"] = benchmark::Counter(userAfter - user, benchmark::Counter::kAvgIterations);
  state.counters["kernel_ms"] = benchmark::Counter(kernelAfter - kernel, benchmark::Counter::kAvgIterations);
  if (s.window().Total == 0 || !s.window().isVisible()) state.SkipWithError("no line was sold on the window shown");
  if (BenchFixture::prompts().shown > 0) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_KeyToGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_station.reset(); });
}
