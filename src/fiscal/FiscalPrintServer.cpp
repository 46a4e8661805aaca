/*
 * Queues the packets of several clients and runs them on one printer, inside the Submit or
 * CloseClient call that lets them run. A client opens, submits, then fetches by job number.
 * Capture and release packets never reach the printer: they set and clear the owner, and while
 * there is one only its jobs run. PrintServerObject is one such client for as long as it lives.
 */
#include "fiscal/FiscalPrintServer.h"

#include <QTimer>

#include "core/Settings.h"
#include "fiscal/FiscalPacket.h"

namespace {
const QString kCapture = QStringLiteral("CaptureControl");
const QString kRelease = QStringLiteral("ReleaseControl");
const QString kRequest = QStringLiteral("RequestEnabled");
}  // namespace

FiscalPrintServer::FiscalPrintServer(std::shared_ptr<FiscalEmulator> printer, QObject* parent)
    : QObject(parent), printer_(std::move(printer)) {}

int FiscalPrintServer::OpenClient() { return nextClient_++; }

void FiscalPrintServer::CloseClient(int client) {
  queue_.removeIf([client](const Job& job) { return job.client == client; });
  if (owner_ == client) owner_ = 0;
  // Jobs that this client's control held back can run now.
  run();
}

int32_t FiscalPrintServer::Submit(int client, const QString& packet, bool wait) {
  // The permission question takes no job number and skips the queue, so a 1 here does not mean job
  // 1.
  if (packet == kRequest) return Enabled(client) ? 1 : 0;
  const int32_t job = nextJob_++;
  queue_.append({job, client, packet, wait});
  run();
  return job;
}

QString FiscalPrintServer::Fetch(int32_t job) { return answers_.take(job); }

QString FiscalPrintServer::State() const {
  const auto answer = printer_->Execute(QStringLiteral("*"));
  if (!answer) return QStringLiteral("La Impresora Fiscal no responde.");
  const auto printerStatus = FiscalPacket::SplitAnswer(*answer).value(0).toUInt(nullptr, 16);
  if (printerStatus & FiscalEmulator::kPaperOut) return QStringLiteral("La Impresora Fiscal no tiene papel.");
  return QStringLiteral("Ok.");
}

bool FiscalPrintServer::Enabled(int client) const {
  return (owner_ == 0 || owner_ == client) && State() == QLatin1String("Ok.");
}

// Runs every waiting job whose client may use the printer now, oldest first.
void FiscalPrintServer::run() {
  for (qsizetype i = 0; i < queue_.size();) {
    const Job job = queue_[i];
    if (owner_ != 0 && owner_ != job.client) {
      ++i;
      continue;
    }
    // The index stays where it is, as the next job slides into this place.
    queue_.removeAt(i);
    if (job.packet == kCapture) {
      owner_ = job.client;
    } else if (job.packet == kRelease) {
      owner_ = 0;
      // An answer nobody waits for is dropped. A printer that is silent but not disconnected
      // leaves no record, so Fetch stays empty for that job.
      i = 0;  // the jobs that waited for the printer may run now
    } else if (const auto answer = printer_->Execute(job.packet); answer && job.wait) {
      answers_.insert(job.number, *answer);
      emit answerReady(job.number);
    } else if (printer_->Disconnected()) {
      if (job.wait) lost_.insert(job.number);
      emit printerLost(job.client);
    }
  }
}

PrintServerObject::PrintServerObject(std::shared_ptr<FiscalPrintServer> server)
    : server_(std::move(server)), client_(server_->OpenClient()) {}

PrintServerObject::~PrintServerObject() { server_->CloseClient(client_); }

int32_t PrintServerObject::SubmitPacket(const QString& packet, int16_t, int16_t wait) {
  const int32_t result = server_->Submit(client_, packet, wait != 0);
  // With this object as its context the timer is dropped if the object dies first; the state is
  // asked for when it fires, not now.
  if (packet == QLatin1String("RequestEnabled"))
    QTimer::singleShot(0, this, [this] { MODULE1::SaveSett(QStringLiteral("FiscalServerMsg"), server_->State()); });
  return result;
}

QVariant PrintServerObject::FetchAnswer(int32_t job) {
  // Lost numbers stay in the set, so asking again gives the same result.
  if (server_->Lost(job)) return kPrinterLost;
  return server_->Fetch(job);
}
