#pragma once
#include <QDialog>
#include <QList>
#include <array>

#include "office/TimeSheet.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTimer;

// "  Control de Horario": an employee picks their nick, types their password and is
// clocked in or out. An administrator's password typed on an employee's entry offers the
// administration view of that employee instead: the shifts with their hours, the pay,
// the correction of a time, the pay per hour and the deletion of the whole history.
class FrmPersonal : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPersonal(QWidget* parent = nullptr);

  // The clock page.
  QTabWidget* SSTab1;
  QLabel* Image1;
  QLabel* Clock;       // "hh:mm"
  QListWidget* List1;  // the nicks; item data the employee's Id
  QLineEdit* Text1;    // the password
  QLabel* Label1;      // "INGRESO REGISTRADO" or "SALIDA REGISTRADA"
  // 0 "Cerrar", 1 "&Cambiar Contraseña...", 2 "&Acceso a Administración"
  std::array<QPushButton*, 3> Command1{};

  // The administration view.
  QTabWidget* SSTab2;
  QTableWidget* Grd;  // "Fecha", "Entrada", "Salida", "Horas": one row a shift
  QLineEdit* Text3;   // the time being corrected, over its cell
  std::array<QLabel*, 2> Label2{};  // the hours worked, the pay
  QLineEdit* Text2;                 // pay per hour
  std::array<QPushButton*, 2> Command2{};  // "&Borrar todo", "&Cerrar"
  std::array<QLabel*, 6> Label3{};  // name, post, address, phone, DNI, pay per hour
  QTimer* Timer1;                   // 300 ms: the clock and the blinking message

  void List1_KeyDown(int16_t& KeyCode);
  void Text1_KeyDown(int16_t& KeyCode);
  void Command1_Click(int Index);
  void Command2_Click(int Index);
  void Grd_Click(int row, int column);
  void Text2_KeyDown(int16_t& KeyCode);
  void Text3_KeyDown(int16_t& KeyCode);
  void Timer1_Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void buildClockPage();
  void buildAdministration();
  void Form_Load();
  void passwordEntered();
  void openAdministration();
  void fillShifts();
  void Calc_Totals();
  void correctTime(int row, int column, const QString& text);
  void endCorrection();
  void setCorrecting(bool on);
  qint64 selectedId() const;
  QList<TimeSheet::Shift> shifts_;  // the grid's rows
  double payPerHour_ = 0;
  bool blink_ = false;
  int editedRow_ = -1, editedColumn_ = -1;
  bool unloaded_ = false;
};
