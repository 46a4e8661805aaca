#include "fiscal/PrintServerListener.h"

#include <QTcpSocket>

#include "core/Ansi.h"
#include "core/VbFormat.h"

namespace {
const QChar kWantAnswer{10};
const QChar kFetch{9};
}  // namespace

PrintServerListener::PrintServerListener(std::shared_ptr<FiscalPrintServer> server, QObject* parent)
    : QObject(parent), server_(std::move(server)) {
  connect(&tcp_, &QTcpServer::newConnection, this, &PrintServerListener::accept);
  // A client whose packet found the line to the printer lost loses its connection, as a
  // print server that lost its printer drops the stations printing on it.
  connect(
      server_.get(), &FiscalPrintServer::printerLost, this,
      [this](int client) {
        if (QTcpSocket* socket = clients_.value(client)) socket->abort();
      },
      Qt::QueuedConnection);
}

bool PrintServerListener::Listen(const QHostAddress& address, quint16 port) { return tcp_.listen(address, port); }

void PrintServerListener::accept() {
  while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
    const int client = server_->OpenClient();
    socket->setParent(this);
    clients_.insert(client, socket);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, client] { receive(socket, client); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket, client] {
      clients_.remove(client);
      server_->CloseClient(client);
      socket->deleteLater();
    });
  }
}

// The link has no terminator: the client sends one message and waits for its reply, so
// what has arrived is one message.
void PrintServerListener::receive(QTcpSocket* socket, int client) {
  const QString message = Ansi::decode(socket->readAll());
  if (!message.startsWith(kFetch)) {
    const bool wait = message.startsWith(kWantAnswer);
    socket->write(QByteArray::number(server_->Submit(client, wait ? message.mid(1) : message, wait)));
    return;
  }
  const auto job = static_cast<int32_t>(Vb::Val(message.mid(1)));
  if (const QString answer = server_->Fetch(job); !answer.isEmpty()) {
    socket->write(Ansi::encode(answer));
    return;
  }
  auto* pending = new QObject(socket);
  connect(server_.get(), &FiscalPrintServer::answerReady, pending, [this, socket, job, pending](int32_t ready) {
    if (ready != job) return;
    socket->write(Ansi::encode(server_->Fetch(job)));
    pending->deleteLater();
  });
}
