#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

class QSerialPort;

// The serial port control of the platform: a port chosen by its number while it is
// closed, opened with the line settings "9600,N,8,1", written to and read in whole.
// Port n is the system's n-th serial device (/dev/ttyS<n-1>) unless the environment
// variable VENDAL_COM<n> names another device path (a USB adapter, a pseudo-terminal).
class CommPort : public QObject {
  Q_OBJECT

 public:
  explicit CommPort(QObject* parent = nullptr);
  ~CommPort() override;

  // The device path port `number` stands for.
  static QString DevicePath(int number);

  // Chooses the port; false while the port is open or for a number below 1, as the
  // platform refuses a change of port then.
  bool SetCommPort(int number);
  int CommPortNumber() const { return number_; }

  // Opens the chosen port at 9600 baud, no parity, 8 data bits, 1 stop bit; false when
  // the device is missing or held by another program.
  bool Open();
  bool IsOpen() const;
  void Close();

  // Sends the bytes; nothing happens on a closed port.
  void Output(const QByteArray& bytes);
  // Everything received and not yet read; empty on a closed port.
  QByteArray Input();
  // Drops what was received and not yet read.
  void ClearInput();

 signals:
  // Bytes arrived and wait to be read.
  void Received();

 private:
  int number_ = 1;
  std::unique_ptr<QSerialPort> serial_;
};
