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
#include <ctime>
#include <algorithm>
#include <memory>
#include <unordered_map>

#include "AgainstFloor.h"
#include "BenchFixture.h"
#include "FloorWindow.h"
#include "controls/ReceiptView.h"
#include "core/Departments.h"
#include "core/ReceiptModel.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyHold.h"

namespace {

using BenchFixture::codeOf;
using BenchFixture::kArticles;

// A station of its own: a data folder with a full article file open as file number 1, its
// code index loaded, the departments of a new installation and the sales window with the
// key table of a new station.
class FullSalesWindow {
 public:
  FullSalesWindow() {
    BenchFixture::UseTillConventions();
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
  // what changed; with `keyByKey`, the events of each key run before the next, as the till
  // takes a cashier's keys or a scanner's slower than it (the entry painted at each digit),
  // else after the last, as it takes a scanner faster than it (the entry typed and emptied
  // by the sell key before the window paints, so never painted). A function of its own, so
  // that a profiler can collect the line alone
  // (valgrind --tool=callgrind --toggle-collect='*FullSalesWindow::sell*').
  [[gnu::noinline]] void sell(int64_t code, bool keyByKey) {
    for (const QChar digit : QString::number(code)) {
      press(Qt::Key(Qt::Key_0 + digit.digitValue()), digit);
      if (keyByKey) QCoreApplication::processEvents();
    }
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

// The floor of a sale line: each key's digit added to the typed code and the code shown in
// an entry of its own as typed, the code read as a number, one probe of the floor's own hash
// of the file's codes, the article's one record read, its line made as the grid's eight
// columns in view hold it (code, quantity, description, the empty unit price of a single
// unit, amount, units, department and time) and the receipt's total and item count made,
// as plain text; the line painted cell by cell in the grid's columns and selected, the line
// it takes the selection from painted again plain, and the total and the count painted, on
// a window of the sales window's size (the lines scrolled up a row, pixels moved, once the
// grid's rows in view are full, as the sales grid scrolls); and the line appended to a
// recovery file kept open, then flushed: one write of the line and one flush, what keeps a
// sold line through a crash. No sale line can do less: take the code and show it as typed,
// find the article, read it, show its line as the grid's current one and the total, keep
// it. The entry is painted when the events of a key run before the next (`keyByKey`); else
// the sell key empties it before the window paints, and nothing of it is painted, as on
// the sales window. (The floor once wrote the whole receipt to a new file at each line and
// renamed it over the copy, and laid out and repainted a whole list at each line, where the
// sales window paints the cells that changed: it ran slower than the operation. It then
// showed neither the typed code nor the total, and later drew its line as one text, with
// no selection.)
class SaleLineFloor {
  static constexpr int kColumnsInView = 8;  // Código to Hora; the working marks are hidden

 public:
  SaleLineFloor() {
    for (int i = 1; i <= kArticles; ++i) records_.emplace(codeOf(i), i + 1);
    file_ = ::open(QFile::encodeName(station().folder() + QStringLiteral("/Plu.dbe")).constData(), O_RDONLY);
    kept_ = ::open(QFile::encodeName(station().folder() + QStringLiteral("/floor-recovery")).constData(),
                   O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
    strip_.resize(station().window().size());
    const int height = strip_.fontMetrics().height();
    const int third = strip_.width() / 3;
    entry_ = QRect(0, strip_.height() - height, third, height);
    items_ = QRect(third, strip_.height() - height, third, height);
    total_ = QRect(2 * third, strip_.height() - height, strip_.width() - 2 * third, height);
    strip_.setText(entry_, {});
    strip_.setText(items_, QStringLiteral("0"));
    strip_.setText(total_, QStringLiteral("0.00"));
    strip_.showRows(station().window().GridVisibleRows);
    // The grid's columns in view, and its selection, which each new line takes.
    const ReceiptModel& receipt = *station().window().Receipt;
    std::vector<FloorWindow::Column> columns;
    for (int col = 0; col < kColumnsInView; ++col)
      columns.push_back({station().window().Factura->columnWidth(col), receipt.ColumnAlignment(col)});
    strip_.setColumns(std::move(columns));
    strip_.selectLast();
    strip_.show();
    // The sales window keeps the keyboard, as at the till: an inactive one paints otherwise.
    station().window().activateWindow();
    QCoreApplication::processEvents();
  }
  ~SaleLineFloor() {
    ::close(file_);
    ::close(kept_);
  }

  [[gnu::noinline]] void sell(int64_t code, bool keyByKey) {  // noinline: a profile collects it alone
    char digits[20];
    const char* const last = std::to_chars(digits, digits + sizeof digits, code).ptr;
    for (const char* digit = digits; digit < last; ++digit) {
      typed_[typedLength_++] = *digit;
      strip_.setText(entry_, QString::fromLatin1(typed_, typedLength_));
      if (keyByKey) strip_.showChanged();
    }
    addTypedLine();
  }

 private:
  // Named apart from `sell`: a profile collecting `*SaleLineFloor::sell*` turns off inside
  // a second function whose name matches, when the compiler keeps it out of line.
  void addTypedLine() {
    int64_t typed = 0;
    std::from_chars(typed_, typed_ + typedLength_, typed);
    typedLength_ = 0;
    strip_.setText(entry_, {});
    const auto it = records_.find(typed);
    if (it == records_.end()) return;
    char record[PluRecord::kLength];
    if (::pread(file_, record, sizeof record, off_t(it->second - 1) * PluRecord::kLength) != PluRecord::kLength) return;
    constexpr int kDescCorta = 19, kPrecio = 39, kDpto = 91;  // the fields' places in a record
    const long long cents = std::llround(double(qFromLittleEndian<float>(record + kPrecio)) * 100);
    // The grid's eight columns in view: code, quantity, description, no unit price for a
    // single unit, amount, units, department and the time of the sale.
    char line[96];
    char* end = std::to_chars(line, line + 20, typed).ptr;
    end = std::copy_n("\t1\t", 3, end);
    end = std::copy_n(record + kDescCorta, 20, end);
    end = std::copy_n("\t\t", 2, end);
    end = centsText(end, end + 24, cents);
    end = std::copy_n("\t1\t", 3, end);
    end = std::to_chars(end, end + 6, qFromLittleEndian<int16_t>(record + kDpto)).ptr;
    *end++ = '\t';
    end = timeOfDay(end);
    *end = '\n';
    if (::write(kept_, line, size_t(end + 1 - line)) != end + 1 - line || ::fdatasync(kept_) != 0) return;
    totalCents_ += cents;
    char total[24];
    strip_.setText(total_, QString::fromLatin1(total, centsText(total, total + sizeof total, totalCents_) - total));
    char items[8];
    strip_.setText(items_, QString::fromLatin1(items, std::to_chars(items, items + sizeof items, ++itemsSold_).ptr - items));
    strip_.addLine(QString::fromLatin1(line, end - line));
  }

  // The time of day as "hh:mm:ss", from `at`; where the text ends.
  static char* timeOfDay(char* at) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    for (const int part : {local.tm_hour, local.tm_min, local.tm_sec}) {
      *at++ = char('0' + part / 10);
      *at++ = char('0' + part % 10);
      *at++ = ':';
    }
    return at - 1;
  }

  // An amount of cents as "0.00", from `at`; where the text ends.
  static char* centsText(char* at, char* limit, long long cents) {
    at = std::to_chars(at, limit - 3, cents / 100).ptr;
    *at++ = '.';
    *at++ = char('0' + cents % 100 / 10);
    *at++ = char('0' + cents % 10);
    return at;
  }

  std::unordered_map<int64_t, int> records_;
  int file_ = -1;
  int kept_ = -1;
  char typed_[20] = {};
  int typedLength_ = 0;
  long long totalCents_ = 0;
  int itemsSold_ = 0;
  FloorWindow strip_;
  QRect entry_;
  QRect items_;
  QRect total_;
};

// Two whole receipts a run, so that a profile of each line knows its place in its receipt
// (bench/README.md): the first starts on the window's first line, and its scroll bar makes
// the pictures it keeps of its slider's places; the second is a receipt as the till sells
// one after another.
constexpr int kLinesARun = 2 * ReceiptModel::kMaxLines;

// A new line each time, for articles spread over the whole file; a full receipt is
// cleared before the line that would not fit, and the grid cleared is painted, outside the
// measured time, as the close that clears a receipt paints it before the next sale's keys:
// the cleared cells at the next round of events, the columns the clear laid out again at the
// round after (a table lays its resized columns out a round later).
void keyToGrid(benchmark::State& state, bool keyByKey) {
  FullSalesWindow& s = station();
  SaleLineFloor floor;
  KeyHold::BroughtForward(s.window());  // the keys are the sales window's, as the cashier's are
  int article = 1;
  AgainstFloor::Run(
      state,
      [&] {
        if (s.window().Linea <= ReceiptModel::kMaxLines) return;
        s.window().Factura_Clear();
        for (int round = 0; round < 2; ++round) QCoreApplication::processEvents();
      },
      [&] { floor.sell(codeOf(article), keyByKey); },
      [&] {
        s.sell(codeOf(article), keyByKey);
        article = (article + 997) % kArticles + 1;
      });
  if (s.window().Total == 0 || !s.window().isVisible()) state.SkipWithError("no line was sold on the window shown");
  if (BenchFixture::prompts().shown > 0) state.SkipWithError("a message box was shown");
}

// The keys of a scanner faster than the till: the 13 digits and the sell key, then the
// events. The line costs more than its floor mostly in painting (bench/README.md gives the
// account line by line): the new row and the one it leaves drawn cell by cell through the
// grid's delegate, once the grid is full a third row and the scroll bar, the total's and
// the item count's layered labels over the window's texture, and the whole grid again
// after a code widens its column (two or three times a receipt), where the floor draws its
// line's cells and the row it leaves, each cell laid out once, a total and a count of plain
// text, and moves its lines' pixels up a row once the rows in view are full. The rest is
// the fourteen keys through the key preview and the dispatcher, each echoed on the entry
// and the customer display, and the line
// posted, its recovery copy the whole receipt written to a new file, flushed and renamed
// over the old one.
void BM_KeyToGrid(benchmark::State& state) { keyToGrid(state, false); }
BENCHMARK(BM_KeyToGrid)->Iterations(kLinesARun)->Unit(benchmark::kMicrosecond);

// The keys of a cashier, or of a scanner slower than the till: each key's events run before
// the next, so that the entry shows the code as it is typed; on the sales window, the entry
// and what lies beneath it painted at each digit.
void BM_KeyToGrid_KeyByKey(benchmark::State& state) { keyToGrid(state, true); }
BENCHMARK(BM_KeyToGrid_KeyByKey)->Iterations(kLinesARun)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_station.reset(); });
}
