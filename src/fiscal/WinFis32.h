#pragma once
#include <QByteArray>
#include <cstdint>

// The fiscal printer vendor's library, written for this system with the five calls the
// till makes. A port number n names the serial port COM n: the device in the
// environment variable VENDAL_COM<n>, else /dev/ttyS<n-1>. Packets travel framed as
// STX, the packet, ETX, and the printer answers framed the same way. The port
// `EmulatorPort` is the printer emulator of the data folder instead.
// Results below 0 are error codes; their texts are the till's (PRNDirect).
namespace WinFis32 {

inline constexpr int32_t EmulatorPort = -1;

inline constexpr int32_t kGeneralError = -1;
inline constexpr int32_t kInvalidHandle = -2;
inline constexpr int32_t kCommunicationError = -4;  // no device, or no answer in time
inline constexpr int32_t kPortAlreadyOpen = -5;

// A handle (0 or more) for the port; `mode` is accepted as the till passes it (1).
int32_t OpenComFiscal(int32_t port, int32_t mode);
// 0 when the printer answers its status.
int32_t InitFiscal(int32_t handle);
// 0 when the packet was sent and answered; the wait for the answer is bounded by
// FS.AnswerTimeoutMs.
int32_t MandaPaqueteFiscal(int32_t handle, const QByteArray& packet);
// Writes the last answer over the start of `buffer`, which keeps its length (zeros after
// the answer); returns 0 when there was an answer, else the error of the last send.
int32_t UltimaRespuesta(int32_t handle, QByteArray& buffer);
int32_t CloseComFiscal(int32_t handle);

}  // namespace WinFis32
