#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

class FrmMain;

// Network tests on loopback. Each test process binds its station to a loopback address of
// its own (set as VENDAL_BIND_ADDRESS), so that the fixed ports 2002 and 2003 of several
// test processes never meet.
namespace NetPeer {

// 127.x.y.z, one per process; also put in VENDAL_BIND_ADDRESS.
QString StationAddress();

// A command record built by hand: word and sender padded to 8 and 30, the parameter, "|".
QByteArray Record(const QString& word, const QString& sender, const QString& param = {});

// Pumps events until `done` or a generous guard time passes.
bool PumpUntil(const std::function<bool()>& done);

struct Received {
  QString word;
  QString sender;
  QString param;
  QByteArray bytes;  // the record as it arrived, "|" included
};

}  // namespace NetPeer

// A station of the star spoken for by hand, beside the station under test: a master that
// listens on port 2002 of an address, or a slave that dials one and may register. It
// keeps every byte and every record it receives.
class RawStation : public QObject {
 public:
  RawStation();
  ~RawStation() override;

  bool ListenAsMaster(const QString& address);
  // Dials port 2002 of `address`; registers as `name` unless it is empty.
  bool DialMaster(const QString& address, const QString& name = {});

  // To every accepted link (a master) or to the master (a slave).
  void Send(const QByteArray& bytes);
  // Stops listening and drops every link.
  void Close();

  int Links() const;
  QStringList Words() const;
  // Pumps events until the word has arrived `count` times in all.
  bool WaitFor(const QString& word, int count = 1);

  QByteArray bytes;                    // everything received, in order
  QList<NetPeer::Received> records;    // split at "|"

 private:
  void watch(QTcpSocket* link);
  QTcpServer server_;
  QList<QTcpSocket*> links_;
  QByteArray pending_;
};

// What a master sales window sends to its stations: `Attach` opens the window's network
// and registers a raw station with it; `Take` returns the records sent since the last
// call (a closing record is sent and awaited, so every record sent before it is there).
class NetCapture {
 public:
  bool Attach(FrmMain& main);
  QList<NetPeer::Received> Take();
  // The words received up to the arrival of `word`, for a station whose links have since
  // closed (a restart), which Take could not mark the end of; false when it never arrives.
  bool WordsUpTo(const QString& word, QStringList& words);

 private:
  FrmMain* main_ = nullptr;
  RawStation station_;
};
