#pragma once
#include <QString>
#include <functional>

// What the core and the small system windows ask of the layers above them, which they
// may not include: the sales window, the busy window, the start-up form and the fiscal
// layer. The program wires them once at its start (mainwindow/LayerWiring); a call with
// nothing installed does nothing and answers empty, so the base runs on its own.
namespace LayerHooks {

struct Hooks {
  // The sales window (FrmMain), which loads itself on its first use.
  std::function<void()> checkNetwork;                        // tmrCheckNet_Timer
  std::function<void(const QString& command)> commandToNet;  // CommandToNet
  std::function<void(const QString& activity)> logActivity;  // Write_Bkspc(activity, 0, False)
  std::function<void()> loadSalesWindow;                     // Form_Load
  // The busy window (FrmBusy) and the status line of the start-up form (frmIntro).
  std::function<void(int max, bool shown)> busyStart;
  std::function<void(int value)> busyProgress;
  std::function<void()> busyEnd;
  std::function<void(const QString& text)> startupStatus;
  // The fiscal layer: the host of the remote print server (setting ServidorRemoto), and
  // a header, trailer or fantasy-name line of an imported settings file for the
  // station's own fiscal printer.
  std::function<QString()> remoteServer;
  std::function<void(const QString& key, const QString& value)> printerLine;
};

void Install(Hooks hooks);

// A read of the master's files failed: the sales window checks the network at once.
void CheckNetwork();
// A command to the other stations of the network.
void CommandToNet(const QString& command);
// An activity for the activity log, as the sales window records it.
void LogActivity(const QString& activity);
// The start-up form's last step: the sales window loads and the program starts.
void LoadSalesWindow();

// The busy window over a long operation: its bar runs from 0 to `max`; `shown` off
// keeps the window out of sight (a start minimised). The end hides it.
void BusyStart(int max, bool shown);
void BusyProgress(int value);
void BusyEnd();
// A text on the start-up form's status line, while the form is loaded.
void StartupStatus(const QString& text);

QString RemoteServer();
void PrinterLine(const QString& key, const QString& value);

}  // namespace LayerHooks
