#pragma once
#include <QLineF>
#include <QWidget>
#include <array>
#include <memory>

#include "office/Alarms.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class ScanRefusal;
class TimeBox;

// The clock window "  Reloj": a dial with the digital time, three alarms and the hourly
// chime switch. It is made hidden when the sales window first needs it and lives until
// the system ends; the user only shows and hides it. The sales window's housekeeping tick
// watches the alarms and raises a due one through Form_Activate with its number in
// M1.DialogResult (3: a plain opening, no alarm). An alarm comes up in the middle of a
// sale: a scan typed to it sells nothing and changes nothing, and is refused with the error
// sound, as under a message box, until the window is put away.
class FrmClock : public QWidget {
  Q_OBJECT

 public:
  ~FrmClock() override;
  // The clock window, made (hidden) on first use.
  static FrmClock& Instance();
  // The clock window when it has been made, else nullptr.
  static FrmClock* Loaded();

  QLabel* Label1;  // the digital time
  QLabel* Label3;  // the day of the month, in the dial's date window
  QFrame* Clock;   // the dial
  // 0..2 alarm on ("&1", "&2", "&3"), 3..5 alarm armed, 6 "&Chime".
  std::array<QCheckBox*, 7> Check1{};
  std::array<TimeBox*, Alarms::kAlarms> TimeP{};
  // The alarms' texts; 3 lies outside the window, the flash target of the test.
  std::array<QPlainTextEdit*, 4> Text1{};
  QPushButton* Command1;  // "&Test"
  QTimer* Timer1;         // 250 ms: the alarm flasher
  QTimer* Timer2;         // 1000 ms: draws the clock while the window shows; the idle service
  static constexpr int16_t kTicksPerPicture = 120;
  int16_t ImageTicks = 0;  // ticks since the desk's landscape picture last changed
  // The hands, from the dial's centre (0, 0) in twips, y pointing down.
  QLineF Segundero, Minutero, Horero;

  // Raises the alarm whose number is in M1.DialogResult: beside the sales window, the
  // flashing and the beep (a daily alarm is disarmed); then the clock drawn and dated.
  void Form_Activate();
  void Show_Time();
  void Timer1_Timer();
  void Timer2_Timer();
  // "&Test": the alarm sounds, flashing nothing visible, until pressed again.
  void Command1_Click();
  // The alarms as the controls hold them, and kept in the settings.
  Alarms::Settings AlarmSettings() const;
  void SaveAlarms() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  explicit FrmClock(QWidget* parent = nullptr);
  void buildWindow();
  void buildAlarms();
  void Form_Load();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void placeBesideSalesWindow();
  void Check1_Click(int Index, bool ticked);
  // The sale's activity stamp for which the automatic subtotal was last considered.
  float SubtotalStamp = 0;
  // While an alarm that came up by itself shows, a scan typed to the window is refused.
  std::unique_ptr<ScanRefusal> scanRefusal_;
  bool flashPhase_ = false;
  int flashCount_ = 0;
};
