// A master whose sales window gets 3,000 "Register" records in one write on one link,
// with the cashier's next sale keyed at that moment: the time from the burst's arrival
// until the master has handled the whole burst and the key's line is in the receipt grid.
#include <QEventLoop>
#include <QKeyEvent>
#include <QTcpSocket>
#include <memory>
#include <unistd.h>

#include "BenchFixture.h"
#include "core/Ansi.h"
#include "core/Departments.h"
#include "core/ReceiptModel.h"
#include "mainwindow/FrmMain.h"
#include "network/NetCommand.h"

namespace {

using BenchFixture::codeOf;

constexpr int kBurst = 3000;
constexpr quint16 kMasterPort = 2002;

// A loopback address of this process's own, so that the master's fixed port meets no
// other program on the computer.
QString ownAddress() {
  const auto pid = static_cast<unsigned>(::getpid());
  const QString address =
      QStringLiteral("127.%1.%2.%3").arg((pid >> 14) & 0xff).arg((pid >> 6) & 0xff).arg(4 + (pid & 0x3f) * 3);
  qputenv("VENDAL_BIND_ADDRESS", address.toLatin1());
  return address;
}

QByteArray record(const QString& word, const QString& sender, const QString& param = {}) {
  return Ansi::encode(NetCommand::Record(word, sender, param));
}

bool pumpUntil(const std::function<bool()>& done) {
  for (int guard = 0; !done() && guard < 100000; ++guard) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

// A master station of its own with a full article file and its sales window listening.
class Master {
 public:
  Master() : address_(ownAddress()) {
    M1.MoneyFormat = QStringLiteral("0.00");
    M1.SoundsOff = true;
    M1.SecondPriceCode = 9999999999999.0;
    M1.KeyAsign = {"13", "107", "46", "8", "520", "559", "560", "191", "220", "109",
                   "189", "111", "619", "19", "585", "704", "221", "590", "851"};
    PluRecord article;
    article.DescCorta = QStringLiteral("ARTICULO DE PRUEBA");
    article.Precio = 1.25f;
    article.Precio2 = 1.25f;
    article.Dpto = 1;
    file_ = std::make_unique<BenchFixture::FullArticleFile>(article);
    MODULE1::Load_Dpts();
    M1.StationName = QStringLiteral("Master");
    window_ = std::make_unique<FrmMain>();
    window_->Factura_Clear();
    window_->OpenNetwork();
  }

  FrmMain& window() { return *window_; }
  const QString& address() const { return address_; }

  // The keys of one sale line, queued for the window's event loop as the keyboard does.
  void keySale(int64_t code) {
    for (const QChar digit : QString::number(code)) post(Qt::Key_0 + digit.digitValue(), digit);
    post(Qt::Key_Plus, QStringLiteral("+"));
  }

 private:
  void post(int key, const QString& text) {
    QCoreApplication::postEvent(window_.get(), new QKeyEvent(QEvent::KeyPress, key, Qt::KeypadModifier, text));
  }

  QString address_;
  std::unique_ptr<BenchFixture::FullArticleFile> file_;
  std::unique_ptr<FrmMain> window_;
};

std::unique_ptr<Master> g_master;

Master& master() {
  if (!g_master) g_master = std::make_unique<Master>();
  return *g_master;
}

void BM_RegisterBurst3000(benchmark::State& state) {
  Master& m = master();
  FrmMain& window = m.window();
  QByteArray burst;
  for (int i = 1; i <= kBurst; ++i) burst += record(QStringLiteral("Register"), QStringLiteral("Intruso %1").arg(i));
  // Answered once every record before it is handled.
  burst += record(QStringLiteral("EchoMsg"), QStringLiteral("Intruso"), QStringLiteral("Master"));
  static int article = 1;  // a new article each time: a repeated one may add to its line
  for (auto _ : state) {
    state.PauseTiming();
    if (window.Linea > ReceiptModel::kMaxLines) window.Factura_Clear();
    QTcpSocket peer;
    QByteArray answers;
    QObject::connect(&peer, &QTcpSocket::readyRead, [&] { answers += peer.readAll(); });
    peer.connectToHost(m.address(), kMasterPort);
    if (!pumpUntil([&] { return peer.state() == QAbstractSocket::ConnectedState && window.TcpNet.size() > 1; })) {
      state.SkipWithError("the master did not take the link");
      break;
    }
    const int lines = window.Linea;
    state.ResumeTiming();

    peer.write(burst);
    m.keySale(codeOf(article));
    const bool handled = pumpUntil([&] { return answers.contains("EchoAnsw") && window.Linea == lines + 1; });

    state.PauseTiming();
    if (!handled) {
      state.SkipWithError("the burst or the key was not handled");
      break;
    }
    peer.abort();
    pumpUntil([&] { return window.TcpNet.size() == 1; });
    article = (article + 997) % BenchFixture::kArticles + 1;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RegisterBurst3000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_master.reset(); });
}
