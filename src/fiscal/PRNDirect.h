#pragma once
#include <QString>
#include <QVariant>

// The fiscal controller on this station's own serial port, through the vendor library
// WinFis32 (route -1). The port handle and the answer buffer live in `FS`.
namespace PRNDirect {

// Opens the port of setting PortSerial (default "1"; "EMU" names the printer emulator of
// the data folder) and initialises the printer: "Ok.", an error text, or an empty text
// when the printer kind is not 1.
QString Open_FiscalPort();

// The printer's answer text, or the library's error number when the send failed. An
// invalid handle reopens the port and sends again, a few times at most.
QVariant Send_Command(const QString& packet);

}  // namespace PRNDirect
