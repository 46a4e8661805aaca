// Selling one line from the keyboard with the most articles a 16-bit article file holds:
// the 13 digits of a code typed on the keypad and the sell key, through the key preview,
// the dispatcher, the code index and the article file, to the line in the receipt grid,
// the labels, the customer display and the crash-recovery file, with the sales window
// shown on the offscreen platform and the event loop run after the line, so that the
// window paints what changed; beside it, its floor in the same run.
#include <fcntl.h>
#include <unistd.h>

#include <QListView>
#include <QStringListModel>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "AgainstFloor.h"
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
  QString folder() const { return file_->localDataFolder(); }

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

// The floor of a sale line: the typed code read as a number, one probe of the floor's own
// hash of the file's codes, the article's one record read, its line made (description and
// price, the total) as plain text, the line appended to the crash-recovery copy of the
// receipt and flushed (the one flush that keeps a sold line through a crash), and shown
// in a plain list of the window's size, laid out and painted at once (so that none of it
// is left for the operation's turn of the event loop). No sale line can do less: find
// the article, read it, show it, keep it.
class SaleLineFloor {
 public:
  SaleLineFloor() {
    for (int i = 1; i <= kArticles; ++i) records_.emplace(codeOf(i), i + 1);
    file_ = ::open(QFile::encodeName(station().folder() + QStringLiteral("/Plu.dbe")).constData(), O_RDONLY);
    view_.setModel(&model_);
    view_.setUniformItemSizes(true);
    view_.resize(station().window().size());
    view_.show();
  }
  ~SaleLineFloor() { ::close(file_); }

  void sell(const QString& typed) {
    const auto it = records_.find(typed.toLongLong());
    if (it == records_.end()) return;
    char record[PluRecord::kLength];
    if (::pread(file_, record, sizeof record, off_t(it->second - 1) * PluRecord::kLength) != PluRecord::kLength) return;
    constexpr int kDescCorta = 19, kPrecio = 39;  // the fields' places in a record
    const long long cents = std::llround(double(qFromLittleEndian<float>(record + kPrecio)) * 100);
    total_ += cents;
    QByteArray line(record + kDescCorta, 20);
    line += ' ' + QByteArray::number(cents / 100) + '.' + QByteArray::number(cents % 100).rightJustified(2, '0');
    if (model_.rowCount() > ReceiptModel::kMaxLines) {
      model_.removeRows(0, model_.rowCount());
      receipt_.clear();
    }
    receipt_ += line + '\n';
    keep(receipt_);
    model_.insertRow(model_.rowCount());
    model_.setData(model_.index(model_.rowCount() - 1), QString::fromLatin1(line));
    // The list laid out and painted now, not at the operation's turn of the event loop.
    view_.doItemsLayout();
    view_.scrollToBottom();
    view_.repaint();
  }

 private:
  // The receipt so far written whole to a new file, flushed and renamed over the copy: one
  // flush, and a crash leaves the copy before the line or after it, whole.
  void keep(const QByteArray& receipt) {
    const QString copy = station().folder() + QStringLiteral("/floor-recovery");
    QFile written(copy + QStringLiteral(".tmp"));
    if (!written.open(QIODevice::WriteOnly)) return;
    written.write(receipt);
    written.flush();
    ::fdatasync(written.handle());
    written.close();
    ::rename(QFile::encodeName(copy + QStringLiteral(".tmp")).constData(), QFile::encodeName(copy).constData());
  }

  std::unordered_map<int64_t, int> records_;
  int file_ = -1;
  QByteArray receipt_;
  QStringListModel model_;
  QListView view_;
  long long total_ = 0;
};

// A new line each time, for articles spread over the whole file; a full receipt is
// cleared before the line that would not fit, outside the measured time.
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
        for (const QChar digit : QString::number(codeOf(article))) s.press(Qt::Key(Qt::Key_0 + digit.digitValue()), digit);
        s.press(Qt::Key_Plus, QStringLiteral("+"));
        QCoreApplication::processEvents();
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
