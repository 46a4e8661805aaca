#include <QApplication>
#include <QImage>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "windows/frmIntro.h"
#include "mainwindow/ApplicationSetup.h"
#include "mainwindow/FrmMain.h"
#include "core/ProgramVersion.h"
#include "core/VendalApplication.h"
#include "platform/EventLoop.h"
#include "platform/ProgramIcon.h"

namespace {

constexpr const char* kUsage =
    "Uso: vendal [opciones]\n"
    "Vendal, punto de venta y facturación. Sin opciones abre la caja de esta estación.\n"
    "\n"
    "Opciones:\n"
    "  -h, --help     muestra esta ayuda y termina\n"
    "  -v, --version  muestra la versión y termina\n"
    "\n"
    "Variables de entorno:\n"
    "  XDG_CONFIG_HOME       carpeta de la configuración (Vendal/Vendal.ini)\n"
    "  VENDAL_DRIVE_C        carpeta que hace de unidad C: (y así cada letra)\n"
    "  VENDAL_SHARES         carpeta donde se montan las carpetas de las otras estaciones\n"
    "  VENDAL_BIND_ADDRESS   dirección de red propia de la estación\n"
    "  VENDAL_PRINT_SERVER_PORT_BASE  base de los puertos del servidor de impresión fiscal\n"
    "                        (999: la impresora n se sirve en el puerto 999 + n)\n"
    "  VENDAL_COM<n>         dispositivo del puerto COM n (por omisión /dev/ttyS<n-1>)\n"
    "  VENDAL_UNATTENDED     sin nadie ante la caja: los mensajes van a la salida de errores\n"
    "  VENDAL_SCREENSHOT     archivo PNG: guarda la imagen de la ventana de ventas al abrirla\n"
    "                        y termina\n"
    "  QT_LOGGING_RULES      \"vendal.guard.debug=true\" anota las instrucciones salteadas tras un error\n";

enum class CommandLine { Run, Answered, Refused };

// --help and --version answer on the terminal without opening a window; any other
// argument is refused, so that a mistyped option does not start the till unnoticed.
CommandLine readCommandLine(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::fputs(kUsage, stdout);
      return CommandLine::Answered;
    }
    if (!std::strcmp(argv[i], "--version") || !std::strcmp(argv[i], "-v")) {
      std::printf("Vendal %d.%d.%d\n", kProgramMajor, kProgramMinor, kProgramRevision);
      return CommandLine::Answered;
    }
  }
  if (argc > 1) {
    std::fprintf(stderr, "vendal: opción desconocida: %s\nUse «vendal --help» para ver las opciones.\n", argv[1]);
    return CommandLine::Refused;
  }
  return CommandLine::Run;
}

// VENDAL_SCREENSHOT=file.png: once the sales window is up, its picture is saved there and
// the program ends (for checking a start on a machine without a screen).
void saveScreenshotAndQuit(const QString& file) {
  QCoreApplication::processEvents();  // the window system's last geometry and paint events first
  const bool saved = FrmMain::Instance().grab().toImage().save(file, "PNG");
  QCoreApplication::exit(saved ? 0 : 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  switch (readCommandLine(argc, argv)) {
    case CommandLine::Answered: return 0;
    case CommandLine::Refused: return 2;
    case CommandLine::Run: break;
  }
  EventLoop::UseQtsOwn();
  VendalApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vendal"));
  QGuiApplication::setDesktopFileName(QStringLiteral("vendal"));
  ProgramIcon::Install();
  QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3").arg(kProgramMajor).arg(kProgramMinor).arg(kProgramRevision));
  SetUpApplication();

  auto* intro = new frmIntro;  // its load starts the program
  QTimer::singleShot(0, &app, [intro] {
    intro->Form_Activate();
    const QString screenshot = qEnvironmentVariable("VENDAL_SCREENSHOT");
    if (!screenshot.isEmpty()) saveScreenshotAndQuit(screenshot);
  });
  return QApplication::exec();
}
