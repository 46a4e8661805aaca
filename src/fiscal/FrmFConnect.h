#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
namespace Vendal {
class Bar;
}

// The fiscal printer connection window: the printer start-up shows it modally for
// printer kinds 1 to 3. It tries the route of PrinterShare (serial port, local print
// server, another station's print server through `FS.tcpClient`) and closes with
// `M1.DialogResult` non-zero when the printer answered, or 0 when the till starts
// without the printer (the printer kind is then -1). On failure it grows into a failure
// display whose buttons start without the printer, change the route and restart, retry,
// or start a companion program. The caller owns the window.
class FrmFConnect : public QDialog {
  Q_OBJECT

 public:
  explicit FrmFConnect(QWidget* parent = nullptr);

  // Countdown of the network attempt in ticks of Timer2; the link's error handler sets 2
  // when the host does not exist.
  int16_t TimeOutCounter = 0;

  QLabel* Label1;
  QLabel* Image1;
  std::array<QPushButton*, 9> Command1{};
  Vendal::Bar* Bar;
  QGroupBox* Frame1;
  QWidget* Picture1;
  QLabel* Label2;
  QLabel* LblNet;
  QLabel* Label3;
  QLabel* Image2;
  QTimer* Timer1;
  QTimer* Timer2;
  QTimer* Timer3;
  QTimer* Timer4;

  void Form_Load();
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  // Every 10 s: whether the master answers, shown in LblNet.
  void Timer4_Timer();
  void Command1_Click(int index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Esc is the key of "Cancelar", as on the window's cancel button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void attemptDirect();
  void attemptLocal();
  void attemptRemote();
  QString awaitServerMessage();
  void showFailure(const QString& message);
  void playSound(const char* key, const char* fallback);

  bool StopWaiting = false;
  int16_t PollTicks = 0;
  double LoadTime = 0;
};
