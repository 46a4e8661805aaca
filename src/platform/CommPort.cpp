/*
 * Drives a serial port through a QSerialPort that exists only while the port is open. SetCommPort
 * picks the number, Open creates and sets up the device, and Close destroys it. Received tells the
 * owner that Input has bytes to fetch.
 */
#include "platform/CommPort.h"

#include <QSerialPort>

CommPort::CommPort(QObject* parent) : QObject(parent) {}

CommPort::~CommPort() { Close(); }

// The variable is read at each call, so a change takes effect at the next Open. Without one, port
// 1 is /dev/ttyS0.
QString CommPort::DevicePath(int number) {
  const QByteArray configured = qgetenv(QStringLiteral("VENDAL_COM%1").arg(number).toLatin1().constData());
  return configured.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(number - 1) : QString::fromLocal8Bit(configured);
}

bool CommPort::SetCommPort(int number) {
  if (IsOpen() || number < 1) return false;
  number_ = number;
  return true;
}

bool CommPort::Open() {
  if (IsOpen()) return false;
  // Held locally until the device is open and set up; a failed open discards it and the port still
  // counts as closed.
  auto serial = std::make_unique<QSerialPort>();
  serial->setPortName(DevicePath(number_));
  if (!serial->open(QIODevice::ReadWrite)) return false;
  serial->setBaudRate(QSerialPort::Baud9600);
  serial->setDataBits(QSerialPort::Data8);
  serial->setParity(QSerialPort::NoParity);
  serial->setStopBits(QSerialPort::OneStop);
  serial->setFlowControl(QSerialPort::NoFlowControl);
  connect(serial.get(), &QSerialPort::readyRead, this, &CommPort::Received);
  serial_ = std::move(serial);
  return true;
}

bool CommPort::IsOpen() const { return serial_ && serial_->isOpen(); }

void CommPort::Close() {
  if (!serial_) return;
  // What was written reaches the line before the port goes: a hang-up must not be lost.
  if (serial_->isOpen() && serial_->bytesToWrite() > 0) serial_->waitForBytesWritten(1000);
  serial_->close();
  serial_.reset();
}

void CommPort::Output(const QByteArray& bytes) {
  if (!IsOpen()) return;
  serial_->write(bytes);
  // Starts sending at once instead of waiting for the event loop.
  serial_->flush();
}

QByteArray CommPort::Input() { return IsOpen() ? serial_->readAll() : QByteArray(); }

void CommPort::ClearInput() {
  if (!IsOpen()) return;
  serial_->clear(QSerialPort::Input);
  serial_->readAll();
}
