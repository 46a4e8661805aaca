#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>
#include <array>

// The Internet page of the PC utilities: the download speed measured on a test file of
// the shop's account (host InternetHost, a folder named after InternetUser), the texts
// of the transfer's states and the history of the last ten speeds (InetSpeed1 to 10).
namespace SpeedTest {

constexpr int kHistory = 10;
constexpr int kDownloads = 4;  // the first warms the line up and is not counted

// The test file of a connection kind (0 "Módem 56k", 1 "ASDL") on the account.
QUrl TestFileUrl(int connectionKind);
QString TestFileName(int connectionKind);

// The text of a transfer state 0 to 12; a null text for any other state (the status
// line keeps what it showed).
QString StateText(int state);

// Kilobytes a second, "0.0", from the file's length and the seconds of downloads 1 to 3.
// Downloads too quick for the clock count as a millisecond each.
QString SpeedText(qint64 bytes, const std::array<double, kDownloads>& seconds);

// The history with `speed` added last and the oldest dropped, ten values always.
QStringList Push(const QStringList& history, const QString& speed);

}  // namespace SpeedTest
