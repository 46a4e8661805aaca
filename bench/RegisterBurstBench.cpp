// A master whose sales window gets 3,000 "Register" records in one write on one link,
// with the cashier's next sale keyed at that moment: the time from the burst's arrival
// until the master has handled the whole burst and the key's line is in the receipt grid;
// beside it, its floor in the same run.
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "AgainstFloor.h"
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

// The event loop run until `done`, for ten seconds at most.
bool pumpUntil(const std::function<bool()>& done) {
  QElapsedTimer waited;
  waited.start();
  while (!done() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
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
  QString folder() const { return file_->localDataFolder(); }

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

// The floor: the same burst on a link of its own to a plain server of this program, on the
// same address, which takes every record as it arrives (split at its terminator, its word
// and sender read), registers the sender of the first "Register" alone, answers the echo;
// and the cashier's line as the least sale line makes it (the code read as a number, one
// probe of a hash of the codes, the record read, its line made, appended to the receipt's
// crash-recovery copy and flushed: the one flush a sold line needs). Registering a
// station keeps nothing on disk.
class PlainServer {
 public:
  explicit PlainServer(const QString& address) {
    server_.listen(QHostAddress(address), 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      link_ = server_.nextPendingConnection();
      QObject::connect(link_, &QTcpSocket::readyRead, [this] { take(link_->readAll()); });
    });
    for (int i = 1; i <= BenchFixture::kArticles; ++i) records_.emplace(codeOf(i), i + 1);
    file_.setFileName(master().folder() + QStringLiteral("/Plu.dbe"));
    file_.open(QIODevice::ReadOnly);
    recovery_.setFileName(master().folder() + QStringLiteral("/floor-recovery"));
    // Made once at its size, so that a line's flush carries the line alone.
    recovery_.open(QIODevice::ReadWrite);
    recovery_.resize(4096);
  }
  quint16 port() const { return server_.serverPort(); }
  bool linked() const { return link_ != nullptr; }
  void drop() {
    delete link_;
    link_ = nullptr;
    registered_.clear();
  }

  QByteArray line(int64_t code) {
    const auto it = records_.find(QByteArray::number(code).toLongLong());
    if (it == records_.end() || !file_.seek(qint64(it->second - 1) * PluRecord::kLength)) return {};
    const QByteArray record = file_.read(PluRecord::kLength);
    constexpr int kDescCorta = 19, kPrecio = 39;  // the fields' places in a record
    const long long cents = std::llround(double(qFromLittleEndian<float>(record.constData() + kPrecio)) * 100);
    const QByteArray line = record.mid(kDescCorta, 20) + ' ' + QByteArray::number(cents / 100) + '.' +
                            QByteArray::number(cents % 100).rightJustified(2, '0');
    recovery_.seek(0);
    recovery_.write(line.leftJustified(63, ' ', true) + '\n');
    recovery_.flush();
    ::fdatasync(recovery_.handle());
    return line;
  }

 private:
  void take(const QByteArray& arrived) {
    pending_ += arrived;
    qsizetype start = 0;
    for (qsizetype end; (end = pending_.indexOf(NetCommand::kTerminator, start)) >= 0; start = end + 1) {
      const QByteArray piece = QByteArray::fromRawData(pending_.constData() + start, end - start);
      const QByteArray word = piece.left(NetCommand::kWordWidth).trimmed();
      const QByteArray sender = piece.mid(NetCommand::kWordWidth, NetCommand::kSenderWidth).trimmed();
      if (word == "Register" && registered_.isEmpty()) registered_ = sender;
      if (word == "EchoMsg") link_->write(answer("EchoAnsw", "Master", sender));
    }
    pending_.remove(0, start);
  }
  static QByteArray answer(const char* word, const char* sender, const QByteArray& param) {
    return QByteArray(word).leftJustified(NetCommand::kWordWidth, ' ') +
           QByteArray(sender).leftJustified(NetCommand::kSenderWidth, ' ') + param + NetCommand::kTerminator;
  }

  QTcpServer server_;
  QTcpSocket* link_ = nullptr;
  QByteArray pending_;
  QByteArray registered_;
  std::unordered_map<int64_t, int> records_;
  QFile file_;
  QFile recovery_;
};

// Beyond its floor the burst costs each record read through the dispatcher like any
// station's record (a profile: the master's handling of the records is four and a half
// times the floor's, each record split off the link's buffer, decoded from the code page,
// parsed into a command and dispatched). The cashier's line set in the sales window's
// grid, totals, labels and customer display (the window is not shown) costs little beside.
void BM_RegisterBurst3000(benchmark::State& state) {
  Master& m = master();
  FrmMain& window = m.window();
  QByteArray burst;
  for (int i = 1; i <= kBurst; ++i) burst += record(QStringLiteral("Register"), QStringLiteral("Intruso %1").arg(i));
  // Answered once every record before it is handled.
  burst += record(QStringLiteral("EchoMsg"), QStringLiteral("Intruso"), QStringLiteral("Master"));
  static int article = 1;  // a new article each time: a repeated one may add to its line
  PlainServer plain(m.address());
  std::unique_ptr<QTcpSocket> peer;
  QByteArray answers;
  // A new link to `port`, connected, its answers gathered in `into`.
  const auto link = [&](quint16 port, QByteArray& into) {
    auto socket = std::make_unique<QTcpSocket>();
    QTcpSocket* s = socket.get();
    QObject::connect(s, &QTcpSocket::readyRead, [s, &into] { into += s->readAll(); });
    into.clear();
    s->connectToHost(m.address(), port);
    return socket;
  };
  bool linked = true;
  bool handled = true;
  int lines = 0;
  int prepared = 0;
  AgainstFloor::Run(
      state,
      [&] {
        // Before each run a link of its own, as a new station's: the plain server's before
        // the floor, the master's before the close of the master's last one.
        if (window.Linea > ReceiptModel::kMaxLines) window.Factura_Clear();
        if (peer) peer->abort();
        peer.reset();
        plain.drop();
        pumpUntil([&] { return window.TcpNet.size() == 1; });
        const bool floorNext = prepared++ % 2 == 0;
        peer = link(floorNext ? plain.port() : kMasterPort, answers);
        linked = pumpUntil([&] {
                   return peer->state() == QAbstractSocket::ConnectedState &&
                          (floorNext ? plain.linked() : window.TcpNet.size() > 1);
                 }) && linked;
        lines = window.Linea;
      },
      [&] {
        peer->write(burst);
        const QByteArray line = plain.line(codeOf(article));
        handled = pumpUntil([&] { return answers.contains("EchoAnsw"); }) && !line.isEmpty() && handled;
      },
      [&] {
        peer->write(burst);
        m.keySale(codeOf(article));
        handled = pumpUntil([&] { return answers.contains("EchoAnsw") && window.Linea == lines + 1; }) && handled;
        article = (article + 997) % BenchFixture::kArticles + 1;
      });
  if (peer) peer->abort();
  peer.reset();
  plain.drop();
  pumpUntil([&] { return window.TcpNet.size() == 1; });
  if (!linked) state.SkipWithError("the master did not take the link");
  if (!handled) state.SkipWithError("the burst or the key was not handled");
}
BENCHMARK(BM_RegisterBurst3000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return BenchFixture::RunBenchmarks(argc, argv, [] { g_master.reset(); });
}
