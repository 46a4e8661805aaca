// Selling one line from the keyboard with the most articles a 16-bit article file holds:
// the 13 digits of a code typed on the keypad and the sell key, through the key preview,
// the dispatcher, the code index and the article file, to the line in the receipt grid,
// the labels, the customer display and the crash-recovery file, with the sales window
// shown on the offscreen platform and the event loop run after the line, so that the
// window paints what changed; beside it, its floor in the same run.
#include <fcntl.h>
#include <unistd.h>

#include <QTest>
#include <QtEndian>
#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "FloorWindow.h"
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
  QString folder() const { return file_->localDataFolder(); }

  // As the keyboard delivers a key: a spontaneous event that passes the shortcut map once
  // (an event sent by hand passes it again where the key preview hands it on).
  void press(Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, window_.get(), key, text, Qt::KeypadModifier);
  }

  // The code's digits and the sell key, then the event loop run, so that the window paints
  // what changed. A function of its own, so that a profiler can collect the line alone
  // (valgrind --tool=callgrind --toggle-collect='*FullSalesWindow::sell*').
  [[gnu::noinline]] void sell(int64_t code) {
    for (const QChar digit : QString::number(code)) press(Qt::Key(Qt::Key_0 + digit.digitValue()), digit);
    press(Qt::Key_Plus, QStringLiteral("+"));
    QCoreApplication::processEvents();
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

// The floor of a sale line: the typed code read as a number, one probe of the floor's own
// hash of the file's codes, the article's one record read, its line made (description and
// price) as plain text, painted alone on a window of the sales window's size, and appended
// to a recovery file kept open, then flushed: one write of the line and one flush, what
// keeps a sold line through a crash. No sale line can do less: find the article, read
// it, show it, keep it. (The floor once wrote the whole receipt to a new file at each line
// and renamed it over the copy, and laid out and repainted a whole list at each line,
// where the sales window paints the cells that changed: it ran slower than the operation.)
class SaleLineFloor {
 public:
  SaleLineFloor() {
    for (int i = 1; i <= kArticles; ++i) records_.emplace(codeOf(i), i + 1);
    file_ = ::open(QFile::encodeName(station().folder() + QStringLiteral("/Plu.dbe")).constData(), O_RDONLY);
    kept_ = ::open(QFile::encodeName(station().folder() + QStringLiteral("/floor-recovery")).constData(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    strip_.resize(station().window().size());
    strip_.show();
    QCoreApplication::processEvents();
  }
  ~SaleLineFloor() {
    ::close(file_);
    ::close(kept_);
  }

  [[gnu::noinline]] void sell(const QString& typed) {  // noinline: a profile collects it alone
    const auto it = records_.find(typed.toLongLong());
    if (it == records_.end()) return;
    char record[PluRecord::kLength];
    if (::pread(file_, record, sizeof record, off_t(it->second - 1) * PluRecord::kLength) != PluRecord::kLength) return;
    constexpr int kDescCorta = 19, kPrecio = 39;  // the fields' places in a record
    const long long cents = std::llround(double(qFromLittleEndian<float>(record + kPrecio)) * 100);
    char line[40];
    std::memcpy(line, record + kDescCorta, 20);
    char* end = line + 20;
    *end++ = ' ';
    end = std::to_chars(end, line + sizeof line - 4, cents / 100).ptr;
    *end++ = '.';
    *end++ = char('0' + cents % 100 / 10);
    *end++ = char('0' + cents % 10);
    *end++ = '\n';
    if (::write(kept_, line, size_t(end - line)) != end - line || ::fdatasync(kept_) != 0) return;
    strip_.addLine(QString::fromLatin1(line, end - line - 1));
  }

 private:
  std::unordered_map<int64_t, int> records_;
  int file_ = -1;
  int kept_ = -1;
  FloorWindow strip_;
};

// A new line each time, for articles spread over the whole file; a full receipt is
// cleared before the line that would not fit, outside the measured time. The line costs
// more than its floor mostly in painting (a profile: about seven tenths of its
// instructions): the new row and the one it leaves drawn cell by cell through the grid's
// delegate, the scroll bar once the grid scrolls at each line, and the total's layered
// labels over the window's texture, where the floor draws one line of text. The rest is
// the fourteen keys through the key preview and the dispatcher, each echoed on the entry
// and the customer display, and the line posted; its recovery copy, the whole receipt
// written to a new file and renamed over the old one (a crash leaves one copy or the other,
// whole), costs little beside them but its flush.
void BM_KeyToGrid(benchmark::State& state) {
  FullSalesWindow& s = station();
  SaleLineFloor floor;
  int article = 1;
  AgainstFloor::Run(
      state,
      [&] {
        if (s.window().Linea > ReceiptModel::kMaxLines) s.window().Factura_Clear();
      },
      [&] { floor.sell(QString::number(codeOf(article))); },
      [&] {
        s.sell(codeOf(article));
        article = (article + 997) % kArticles + 1;
      });
  if (s.window().Total == 0 || !s.window().isVisible()) state.SkipWithError("no line was sold on the window shown");
  if (BenchFixture::prompts().shown > 0) state.SkipWithError("a message box was shown");
}
BENCHMARK(BM_KeyToGrid)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_station.reset(); });
}
