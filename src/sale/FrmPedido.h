#pragma once
#include <QDateTime>
#include <QWidget>

class QDateTimeEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// A customer order note ("Nota de Pedido"): a small floating window holding one pending
// order as short text lines, with an optional alarm. Several can be open at once; each
// lives in the note file "Pedido " + Tag + ".dbe" of the data folder, so that it comes
// back at the next start. A note can be printed as a closed receipt of one-cent lines
// (the sale in progress is parked meanwhile) and deleted into "Pedidos Eliminados".
// It is made with M1.ParamStr holding the name of a note file to reopen, or empty for a
// new note; it loads at once and is shown by its caller.
class FrmPedido : public QWidget {
  Q_OBJECT

 public:
  explicit FrmPedido(QWidget* parent = nullptr);

  QString Tag;            // the note number
  bool AlarmSet = false;  // the alarm is armed: the order icon leaves the note hidden

  QListWidget* List1;          // the note's lines
  QLineEdit* Text1;            // a new line
  QPushButton* cmdLock;        // unlocks a note left alone (hidden while unlocked)
  QDateTimeEdit* DTPicker1;    // the alarm time
  QPushButton* cmdAlarm;       // "¿" sets an alarm 5 minutes ahead, "I" cancels it
  QPushButton* cmdPrint;       // "&Imprimir"
  QPushButton* cmdDelete;      // "&Eliminar"
  QTimer* Timer1;              // 60000 ms while armed, 250 ms while ringing

  // Writes the note file anew.
  void SavePedido();
  // Prints the note as a closed receipt on the sales window, the sale in progress parked
  // meanwhile and brought back.
  void PrintPedido();

  // The note's keys, seen before its controls; true when the key was used up here.
  bool Form_KeyDown(int16_t KeyCode, int16_t Shift);
  void cmdAlarm_Click();
  void cmdPrint_Click();
  void cmdDelete_Click();
  void cmdLock_Click();
  void Timer1_Timer();
  // The window comes to the front: a note left alone more than 180 seconds locks.
  void Form_Activate();
  // Enter in the entry box.
  void addLine();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Form_Load();
  void reopen(const QString& fileName);
  void armAlarm();
  void closingSteps();
  bool hasContent() const;
  void appendLine(const QString& line);
  bool sellCode(QString& text, int length);
  bool alarmDue() const;
  void setEntryColour(const QColor& colour);
  QDateTime entryClock_;
  bool blinkRed_ = false;
  bool unloaded_ = false;
};
