// fiscal-emulator: the fiscal printer emulator of the till, served as a print server on
// the network, so that a station with PrinterShare n prints on it through port 999 + n
// (or VENDAL_PRINT_SERVER_PORT_BASE + n). Its memory and paper tape live in the data
// folder: EmuladorFiscal.dat and EmuladorFiscal.txt.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QTextStream>
#include <memory>
#include <optional>

#include "fiscal/FiscalEmulator.h"
#include "fiscal/FiscalPrintServer.h"
#include "fiscal/PrintServerLink.h"
#include "fiscal/PrintServerListener.h"
#include "platform/DialogLanguage.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("fiscal-emulator"));
  DialogLanguage::InstallSpanish();  // the frame of --help in Spanish, like the options' own texts
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Emulador de Impresora Fiscal servido como Servidor de Impresión."));
  // Qt's own help option describes itself in English: this one in Spanish.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Muestra esta ayuda y termina."));
  parser.addOption(help);
  parser.addOptions({
      {QStringLiteral("data"), QStringLiteral("Carpeta de datos (texto de la plataforma o ruta Linux)."),
       QStringLiteral("carpeta"), QStringLiteral("c:\\vendal\\")},
      {QStringLiteral("model"), QStringLiteral("Modelo: 1 (614F) o 2 (PR4F)."), QStringLiteral("modelo"),
       QStringLiteral("1")},
      {QStringLiteral("printer"), QStringLiteral("Número de impresora compartida, 1 a 3."), QStringLiteral("n"),
       QStringLiteral("1")},
      {QStringLiteral("listen"), QStringLiteral("Dirección en la que escucha."), QStringLiteral("ip"),
       QStringLiteral("0.0.0.0")},
      {QStringLiteral("fault"),
       QStringLiteral("Falla simulada: none, paper-out, refuse, silent o disconnect, seguida opcionalmente de un "
                      "comando y una cuenta (\"refuse E 1\": se rechaza el primer cierre). También se puede pedir "
                      "en marcha con el archivo EmuladorFiscal.falla de la carpeta de datos."),
       QStringLiteral("falla"), QStringLiteral("none")},
  });
  parser.process(app);
  if (parser.isSet(help)) {
    QTextStream(stdout) << parser.helpText();
    return 0;
  }

  QTextStream err(stderr);
  const int model = parser.value(QStringLiteral("model")).toInt();
  const int printer = parser.value(QStringLiteral("printer")).toInt();
  const auto fault = FiscalEmulator::ParseFault(parser.value(QStringLiteral("fault")));
  const QHostAddress address(parser.value(QStringLiteral("listen")));
  if ((model != 1 && model != 2) || printer < 1 || printer > 3 || !fault || address.isNull()) {
    err << parser.helpText();
    return 2;
  }

  auto emulator = std::make_shared<FiscalEmulator>(parser.value(QStringLiteral("data")), static_cast<int16_t>(model));
  emulator->SetFault(*fault);
  PrintServerListener listener(std::make_shared<FiscalPrintServer>(emulator));
  const quint16 port = PrintServerPort(static_cast<int16_t>(printer));
  if (!listener.Listen(address, port)) {
    err << "No se puede escuchar en el puerto " << port << ": " << listener.ErrorText() << Qt::endl;
    return 1;
  }
  QTextStream(stdout) << "Impresora fiscal " << (model == 1 ? "614F" : "PR4F") << " escuchando en el puerto " << port
                      << "; cinta: " << emulator->TapeFile() << Qt::endl;
  return app.exec();
}
