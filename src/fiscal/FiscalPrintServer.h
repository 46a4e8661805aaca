#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>

#include "fiscal/FiscalEmulator.h"

// The fiscal print server: it owns one printer and runs the packets of its clients (the
// till on this PC, other stations over the network) as numbered jobs, in order. While a
// client holds control ("CaptureControl" until "ReleaseControl"), the jobs of the others
// wait, so that the packets of two documents never mix.
class FiscalPrintServer : public QObject {
  Q_OBJECT

 public:
  explicit FiscalPrintServer(std::shared_ptr<FiscalEmulator> printer, QObject* parent = nullptr);

  int OpenClient();
  // The client is gone: its control and its waiting jobs go with it.
  void CloseClient(int client);

  // The job number of the packet; for "RequestEnabled" the client's permission instead
  // (1 when it may print now, 0 otherwise).
  int32_t Submit(int client, const QString& packet, bool wait);
  // The answer of a job whose answer was wanted, once; empty while it is not ready.
  QString Fetch(int32_t job);
  // The line to the printer was lost while the job ran: no answer will ever come.
  bool Lost(int32_t job) const { return lost_.contains(job); }

  // "Ok." when the printer answers and has paper, else what is wrong with it.
  QString State() const;
  bool Enabled(int client) const;

 signals:
  void answerReady(int32_t job);
  // The line to the printer was lost while a job of `client` ran.
  void printerLost(int client);

 private:
  struct Job {
    int32_t number;
    int client;
    QString packet;
    bool wait;
  };
  void run();

  std::shared_ptr<FiscalEmulator> printer_;
  int owner_ = 0;  // the client holding control; 0 none
  int nextClient_ = 1;
  int32_t nextJob_ = 1;
  QList<Job> queue_;
  QHash<int32_t, QString> answers_;
  QSet<int32_t> lost_;
};

// The local print server's automation object, as route 0 reaches it: `SubmitPacket` and
// `FetchAnswer`. After every permission question it reports the server's state in the
// setting `FiscalServerMsg` ("Ok." when ready), a moment later, as the separate server
// program always did.
class PrintServerObject : public QObject {
 public:
  explicit PrintServerObject(std::shared_ptr<FiscalPrintServer> server);
  ~PrintServerObject() override;

  int32_t SubmitPacket(const QString& packet, int16_t reserved, int16_t wait);
  // The answer text; empty while it is not ready; the number kPrinterLost when the line
  // to the printer was lost while the job ran (no answer will come).
  QVariant FetchAnswer(int32_t job);
  static constexpr int32_t kPrinterLost = -1;

 private:
  std::shared_ptr<FiscalPrintServer> server_;
  int client_;
};
