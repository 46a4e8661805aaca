#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "Notificación de Red": tells a slave station working on its local files that the
// master answers again. It restarts the program to reconnect, at once or by itself after
// 9.5 seconds, unless the user chooses to keep working on the local files.
class FrmReconect : public QDialog {
  Q_OBJECT

 public:
  explicit FrmReconect(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QProgressBar* bar;
  std::array<QPushButton*, 2> Command1{};
  QTimer* Timer1;

  void Timer1_Timer();
  void Command1_Click(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  int16_t countdown_ = 0;  // half seconds left
};
