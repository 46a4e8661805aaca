#include "mainwindow/ApplicationSetup.h"

#include <QApplication>

#include "mainwindow/LayerWiring.h"
#include "platform/CaptionFit.h"
#include "platform/DialogLanguage.h"
#include "platform/Fonts.h"
#include "platform/RegionalSettings.h"
#include "platform/WindowBehaviour.h"

void SetUpApplication() {
  // The application object took the user's locale; the till keeps its own numbers (when
  // it cannot, the start-up's decimal-separator check tells the user).
  RegionalSettings::UseProgramConventions();
  DialogLanguage::InstallSpanish();
  Fonts::Install();
  CaptionFit::Install();
  WindowBehaviour::Install();
  // The run ends through the sales window's shutdown, not when the start-up form closes.
  QApplication::setQuitOnLastWindowClosed(false);
  WireLayers();
}
