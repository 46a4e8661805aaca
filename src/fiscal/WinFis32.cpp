/*
 * Carries packets to a fiscal printer and keeps each answer until it is asked for. Opening a port
 * picks a serial or an emulator transport and files it under a handle; sending goes through that
 * transport and stores answer and result in the handle's slot, where UltimaRespuesta reads them.
 * The table of open ports is shared by all the calls and owns the transports, so removing an entry
 * also closes its port.
 */
#include "fiscal/WinFis32.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <map>
#include <memory>
#include <optional>

#include "core/Ansi.h"
#include "core/Module1State.h"
#include "fiscal/FiscalEmulator.h"
#include "fiscal/FiscalPacket.h"
#include "fiscal/FiscalState.h"

namespace WinFis32 {
namespace {

// The framing belongs to the serial line alone; the emulator is handed the bare packet.
constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;

// What carries a packet to the printer and brings its answer back.
class Transport {
 public:
  virtual ~Transport() = default;
  virtual int32_t port() const = 0;
  // The answer, or nothing when none came within the time.
  virtual std::optional<QByteArray> Exchange(const QByteArray& packet, int timeoutMs) = 0;
  // The line to the printer is gone (the device was unplugged): the port must be opened again.
  virtual bool Lost() const = 0;
};

// The emulator is called directly, so the timeout plays no part; an empty result from Execute
// stands for a printer that did not answer.
class EmulatorTransport : public Transport {
 public:
  EmulatorTransport()
      : printer_(FiscalEmulator::Connect(M1.DataPath, FS.PrinterKind[0] == 2 ? FiscalEmulator::kModelPR4F
                                                                              : FiscalEmulator::kModel614F)) {}
  int32_t port() const override { return EmulatorPort; }
  std::optional<QByteArray> Exchange(const QByteArray& packet, int) override {
    const auto answer = printer_->Execute(Ansi::decode(packet));
    if (!answer) return std::nullopt;
    return Ansi::encode(*answer);
  }
  bool Lost() const override { return printer_->Disconnected(); }

 private:
  std::shared_ptr<FiscalEmulator> printer_;
};

class SerialTransport : public Transport {
 public:
  explicit SerialTransport(int32_t port) : number_(port) {}

  int32_t port() const override { return number_; }

  int32_t Open() {
    // Port 3 looks for VENDAL_COM3 and otherwise opens /dev/ttyS2, since the system counts its
    // ports from 0.
    const QByteArray configured = qgetenv(QStringLiteral("VENDAL_COM%1").arg(number_).toLatin1().constData());
    serial_.setPortName(configured.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(number_ - 1)
                                             : QString::fromLocal8Bit(configured));
    if (!serial_.open(QIODevice::ReadWrite)) {
      switch (serial_.error()) {
        // Qt reports this error when another process holds the device, but also when the user
        // lacks the rights to it.
        case QSerialPort::PermissionError: return kPortAlreadyOpen;
        case QSerialPort::DeviceNotFoundError: return kCommunicationError;
        default: return kGeneralError;
      }
    }
    serial_.setBaudRate(QSerialPort::Baud9600);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::OneStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    return 0;
  }

  std::optional<QByteArray> Exchange(const QByteArray& packet, int timeoutMs) override {
    // One deadline covers sending and receiving: with 2000 ms allowed and 300 spent writing, 1700
    // remain for the answer.
    const QDeadlineTimer deadline(timeoutMs);
    serial_.readAll();  // what a previous, abandoned answer left behind
    serial_.write(kStx + packet + kEtx);
    if (!serial_.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) return std::nullopt;
    QByteArray received;
    while (true) {
      // An answer may arrive in pieces, so the whole buffer is searched again after each read.
      // Bytes before STX are skipped, and ETX counts only after it: for a stray byte, STX, "ab",
      // ETX, start is 1, end is 4, and the two bytes from 2 are returned.
      const qsizetype start = received.indexOf(kStx);
      const qsizetype end = start < 0 ? -1 : received.indexOf(kEtx, start);
      if (end >= 0) return received.mid(start + 1, end - start - 1);
      if (deadline.hasExpired() || !serial_.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        return std::nullopt;
      received += serial_.readAll();
    }
  }
  // Qt sets ResourceError when a device vanishes while in use; a mere timeout is a different error
  // and leaves the port open.
  bool Lost() const override { return serial_.error() == QSerialPort::ResourceError; }

 private:
  int32_t number_;
  QSerialPort serial_;
};

struct Slot {
  std::unique_ptr<Transport> transport;
  QByteArray lastAnswer;
  int32_t lastResult = 0;
};

// A std::map keeps its entries in place as others come and go, so a Slot pointer from slotOf stays
// valid until its own handle is erased.
std::map<int32_t, Slot>& openPorts() {
  static std::map<int32_t, Slot> open;
  return open;
}

Slot* slotOf(int32_t handle) {
  const auto it = openPorts().find(handle);
  return it == openPorts().end() ? nullptr : &it->second;
}

// Gives the lowest free number: with 0, 1 and 2 open, closing 1 makes the next handle 1 again. A
// caller must therefore forget a handle once closed.
int32_t freeHandle() {
  int32_t handle = 0;
  while (openPorts().count(handle)) ++handle;
  return handle;
}

}  // namespace

// Handles are 0 or more and errors negative, so the sign tells them apart. The slot is filed only
// after a successful open, so a failure leaves no entry behind.
int32_t OpenComFiscal(int32_t port, int32_t) {
  for (const auto& [handle, slot] : openPorts())
    if (slot.transport->port() == port) return kPortAlreadyOpen;
  std::unique_ptr<Transport> transport;
  if (port == EmulatorPort) {
    transport = std::make_unique<EmulatorTransport>();
  } else if (port >= 1 && port <= 255) {
    auto serial = std::make_unique<SerialTransport>(port);
    if (const int32_t error = serial->Open(); error != 0) return error;
    transport = std::move(serial);
  } else {
    return kCommunicationError;
  }
  const int32_t handle = freeHandle();
  openPorts()[handle].transport = std::move(transport);
  return handle;
}

int32_t InitFiscal(int32_t handle) {
  Slot* slot = slotOf(handle);
  if (!slot) return kInvalidHandle;
  // This answer is not kept in the slot, so UltimaRespuesta still gives that of the last
  // MandaPaqueteFiscal.
  const auto answer = slot->transport->Exchange(QByteArray("*"), FS.AnswerTimeoutMs);
  if (!answer) return kCommunicationError;
  // A fiscal printer answers at least its two status words.
  return answer->count(FiscalPacket::kFieldSep.toLatin1()) >= 1 ? 0 : kGeneralError;
}

int32_t MandaPaqueteFiscal(int32_t handle, const QByteArray& packet) {
  Slot* slot = slotOf(handle);
  if (!slot) return kInvalidHandle;
  const auto answer = slot->transport->Exchange(packet, FS.AnswerTimeoutMs);
  if (!answer && slot->transport->Lost()) {
    // The handle died with the line; the caller opens the port again.
    openPorts().erase(handle);
    return kInvalidHandle;
  }
  // A timeout clears the previous answer, so it cannot be taken for the reply to this packet.
  slot->lastAnswer = answer.value_or(QByteArray());
  slot->lastResult = answer ? 0 : kCommunicationError;
  return slot->lastResult;
}

// The caller sizes the buffer beforehand: a 4-byte answer in a 10-byte buffer is followed by 6
// zeros, and one longer than the buffer is cut.
int32_t UltimaRespuesta(int32_t handle, QByteArray& buffer) {
  Slot* slot = slotOf(handle);
  if (!slot) return kInvalidHandle;
  const QByteArray answer = slot->lastAnswer.left(buffer.size());
  buffer.replace(0, answer.size(), answer);
  buffer.replace(answer.size(), buffer.size() - answer.size(), QByteArray(buffer.size() - answer.size(), '\0'));
  return slot->lastResult;
}

// An unknown or already dropped handle also gives 0, so closing twice does no harm unless the
// number has been given out again.
int32_t CloseComFiscal(int32_t handle) {
  openPorts().erase(handle);
  return 0;
}

}  // namespace WinFis32
