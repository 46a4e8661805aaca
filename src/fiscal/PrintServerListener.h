#pragma once
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <memory>

#include "fiscal/FiscalPrintServer.h"

class QTcpSocket;

// The print server on the network: other stations send it their packets over TCP with
// the print-server link exchange. A packet (after character 10 when its answer is
// wanted) is answered with its job number; character 9 and a job number is answered
// with that job's answer as soon as the printer gave it.
class PrintServerListener : public QObject {
  Q_OBJECT

 public:
  explicit PrintServerListener(std::shared_ptr<FiscalPrintServer> server, QObject* parent = nullptr);

  bool Listen(const QHostAddress& address, quint16 port);
  quint16 Port() const { return tcp_.serverPort(); }
  QString ErrorText() const { return tcp_.errorString(); }

 private:
  void accept();
  void receive(QTcpSocket* socket, int client);

  QTcpServer tcp_;
  std::shared_ptr<FiscalPrintServer> server_;
  QHash<int, QTcpSocket*> clients_;
};
