/*
 * Sends packets to the fiscal printer through the WinFis32 library and returns the answer as text,
 * or a number when the send failed. Open_FiscalPort leaves its handle in FS.FiscalPortHandle,
 * which Send_Command uses and, when the library calls it invalid, renews by reopening the port.
 */
#include "fiscal/PRNDirect.h"

#include <algorithm>

#include "core/Ansi.h"
#include "core/Settings.h"
#include "core/VbFormat.h"
#include "fiscal/FiscalState.h"
#include "fiscal/WinFis32.h"

namespace PRNDirect {
namespace {

// Reopening a port that keeps answering "invalid handle" has to end somewhere: a printer
// that is unplugged would otherwise hold the till for ever.
constexpr int kReopenAttempts = 3;

QString errorText(int32_t code) {
  switch (code) {
    case 1: return QStringLiteral("Error general.");
    case 2: return QStringLiteral("Handler inválido.");
    case 3: return QStringLiteral("Intento de enviar un comando cuando se estaba procesando.");
    case 4:
      return QStringLiteral(
          "Error de comunicaciones. Verifique que la Impresora esté conectada y que el Port serial esté bien "
          "configurado.");
    case 5: return QStringLiteral("Puerto ya abierto.");
    case 6: return QStringLiteral("No hay memoria.");
    default: return {};
  }
}

int32_t configuredPort() {
  const QString text = MODULE1::GetSett(QStringLiteral("PortSerial"), QStringLiteral("1"));
  if (Vb::Trim(text).compare(QLatin1String("EMU"), Qt::CaseInsensitive) == 0) return WinFis32::EmulatorPort;
  // Clamped before the conversion, so an oversized setting such as 99999 becomes 256 instead of
  // overflowing.
  return Vb::CLng(std::clamp(Vb::Val(text), 0.0, 256.0));  // beyond any COM port: refused by the library
}

}  // namespace

QString Open_FiscalPort() {
  FS.FiscalPortHandle = 0;
  const int32_t port = configuredPort();
  // For other printer kinds the handle stays 0 and the text is empty.
  if (FS.PrinterKind[0] != 1) return {};
  WinFis32::CloseComFiscal(0);
  FS.FiscalPortHandle = WinFis32::OpenComFiscal(port, 1);
  // Errors come back negated: -5 reads "Puerto ya abierto."
  if (FS.FiscalPortHandle < 0)
    return QStringLiteral("Error al abrir el puerto serial de comunicaciones: ") + errorText(-FS.FiscalPortHandle);
  const int32_t r = WinFis32::InitFiscal(FS.FiscalPortHandle);
  if (r >= 0) return QStringLiteral("Ok.");
  return QStringLiteral("Error al inicializar la Impresora Fiscal :") + errorText(-r);
}

QVariant Send_Command(const QString& packet) {
  const QByteArray bytes = Ansi::encode(packet);
  int32_t r = WinFis32::MandaPaqueteFiscal(FS.FiscalPortHandle, bytes);
  // Only an invalid handle is retried, so at most four sends; the reopening's own error text is
  // dropped, as the next send shows the outcome.
  for (int attempt = 0; r == WinFis32::kInvalidHandle && attempt < kReopenAttempts; ++attempt) {
    WinFis32::CloseComFiscal(0);
    Open_FiscalPort();
    r = WinFis32::MandaPaqueteFiscal(FS.FiscalPortHandle, bytes);
  }
  const int32_t last = WinFis32::UltimaRespuesta(FS.FiscalPortHandle, FS.FiscalAnswerBuffer);
  // The number, not being text, tells the caller that there is no answer.
  if (r != 0) return last;
  // The answer ends at the first NUL; without one the whole buffer is taken.
  const qsizetype end = FS.FiscalAnswerBuffer.indexOf('\0');
  return Ansi::decode(end < 0 ? FS.FiscalAnswerBuffer : FS.FiscalAnswerBuffer.left(end));
}

}  // namespace PRNDirect
