/*
 * Builds the address of the test file from two settings, turns measured download times into a
 * speed text and keeps the list of past speeds within its length. The downloads themselves are
 * timed by the caller. None of the functions remembers a result, so the caller passes the text
 * from SpeedText on to Push together with the history it holds.
 */
#include "daily/SpeedTest.h"

#include <algorithm>

#include "core/SettingDefaults.h"
#include "core/Settings.h"
#include "core/VbFormat.h"

namespace SpeedTest {
namespace {

// In seconds. Without this floor, downloads timed at 0 would make SpeedText divide by zero.
constexpr double kShortestDownload = 0.001;

}  // namespace

QString TestFileName(int connectionKind) {
  return connectionKind == 1 ? QStringLiteral("test-banda-ancha.bin") : QStringLiteral("test-modem.bin");
}

QUrl TestFileUrl(int connectionKind) {
  QUrl url;
  url.setScheme(QStringLiteral("https"));
  const QString host =
      MODULE1::GetSett(QStringLiteral("InternetHost"), QString::fromLatin1(SettingDefaults::kInternetHost));
  const QString user =
      MODULE1::GetSett(QStringLiteral("InternetUser"), QString::fromLatin1(SettingDefaults::kInternetUser));
  url.setHost(host);
  url.setPath(u'/' + user + u'/' + TestFileName(connectionKind));
  return url;
}

QString StateText(int state) {
  static const QStringList texts = {
      QStringLiteral(""),
      QStringLiteral("Buscando la dirección IP del Host..."),
      QStringLiteral("Dirección IP encontrada."),
      QStringLiteral("Conectando con el servidor..."),
      QStringLiteral("Conectado."),
      QStringLiteral("Enviando solicitud..."),
      QStringLiteral("Solicitud enviada."),
      QStringLiteral("El servidor está respondiendo..."),
      QStringLiteral("Respuesta recibida."),
      QStringLiteral("Desconectándose del servidor..."),
      QStringLiteral("Desconectado del servidor."),
      QStringLiteral("Se produjo un error en la comunicación con el servidor."),
      QStringLiteral("Transferencia completada."),
  };
  return state >= 0 && state < texts.size() ? texts[state] : QString();
}

QString SpeedText(qint64 bytes, const std::array<double, kDownloads>& seconds) {
  double counted = 0;
  // Starts at 1 to leave the warm-up out. For 102400 bytes in 0.5 s each, counted is 1.5, the mean
  // 0.5 and the speed 200 kilobytes a second.
  for (int i = 1; i < kDownloads; ++i) counted += std::max(seconds[i], kShortestDownload);
  return Vb::Format(static_cast<double>(bytes) / (counted / (kDownloads - 1)) / 1024, QStringLiteral("0.0"));
}

QStringList Push(const QStringList& history, const QString& speed) {
  QStringList pushed = history;
  pushed.append(speed);
  while (pushed.size() > kHistory) pushed.removeFirst();
  return pushed;
}

}  // namespace SpeedTest
