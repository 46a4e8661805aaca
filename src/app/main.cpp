#include <QApplication>
#include <QImage>
#include <QTimer>

#include "windows/frmIntro.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/LayerWiring.h"

namespace {

// VENDAL_SCREENSHOT=file.png: once the sales window is up, its picture is saved there and
// the program ends (for checking a start on a machine without a screen).
void saveScreenshotAndQuit(const QString& file) {
  const bool saved = FrmMain::Instance().grab().toImage().save(file, "PNG");
  QCoreApplication::exit(saved ? 0 : 1);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vendal"));
  // The run ends through the sales window's shutdown, not when the start-up form closes.
  QApplication::setQuitOnLastWindowClosed(false);
  WireLayers();

  auto* intro = new frmIntro;  // its load starts the program
  QTimer::singleShot(0, &app, [intro] {
    intro->Form_Activate();
    const QString screenshot = qEnvironmentVariable("VENDAL_SCREENSHOT");
    if (!screenshot.isEmpty()) saveScreenshotAndQuit(screenshot);
  });
  return QApplication::exec();
}
