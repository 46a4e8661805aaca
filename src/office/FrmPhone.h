#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class CommPort;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

// "Marcador Telefónico": a phone keypad that dials through a voice modem on a serial port
// ("ATDT...;" and the modem's "OK"), so that the user picks up the handset and talks. A
// number the caller leaves in M1.ParamStr is shown at load and dialled when the window is
// activated. The modem is hung up ("ATH") and released whenever the window closes.
class FrmPhone : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPhone(QWidget* parent = nullptr);
  ~FrmPhone() override;

  QLabel* LblIntro;  // the display: "." when empty
  QLabel* Led;       // the status lamp
  // 0-9 the digits, 10 "·", 11 TONE, 12 "#", 13 "Marcar", 14 "Colgar", 15 clear,
  // 16 "ReDial", 17 "Mem"
  std::array<QPushButton*, 18> key{};
  std::array<QLabel*, 10> Label2{};  // the letters over the keys
  QMenu* mnuMain;                    // the service numbers
  CommPort* MSComm1;
  QTimer* Tmr;      // ends the flash of a pressed key
  QTimer* TmrDial;  // blinks the lamp and counts the wait for "OK"

  QString DialDigits;
  QString PendingNumber;
  int LitKey = -1;
  int DialTicks = 0;
  bool DialTimedOut = false;

  // Dials `N` (the number as shown); N becomes the text dialled (prefix, comma, digits).
  void Dial(QString& N);
  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void key_Click(int Index);
  void mnuFreq_Click(int Index);
  void Tmr_Timer();
  void TmrDial_Timer();

  // The service numbers' captions, by menu index ("-" is the separator).
  static const std::array<const char*, 13> kServiceNumbers;

 protected:
  bool event(QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void display(const QString& text);
  QString displayed() const;
  void setLamp(uint32_t color);
  void modemAnswered();
  void dialTimedOut();
  void hangUp();
  void refuse(const QString& number);

  uint32_t LedOnColor = 0xFF;
  bool BlinkOn = false;
  bool waiting_ = false;  // a dial waits for the modem's "OK"
  QByteArray answer_;
  bool unloaded_ = false;
};
