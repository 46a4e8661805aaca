#pragma once
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// "Administración de Personal": the shop's employees, created, edited, deleted and
// given a new password. The selected list entry is the employee shown; "&Nuevo" opens a
// new entry, which "&Guardar" stores (the nick is its first password) or Esc drops.
class FrmPersonAdmin : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPersonAdmin(QWidget* parent = nullptr);

  QTabWidget* SSTab1;
  QListWidget* List1;  // the nicks; item data the employee's Id
  // 0 name, 1 nick, 2 address, 3 phone, 4 DNI, 5 post, 6 pay per hour, 7 commission (not kept)
  std::array<QLineEdit*, 8> Text1{};
  QComboBox* Combo1;  // the level: "Operador", "Administrador", "Propietario"
  // 0 "&Nuevo", 1 "&Guardar", 2 "&Eliminar", 3 "&Cerrar", 4 "C&ambiar Contraseña"
  std::array<QPushButton*, 5> Command1{};

  // Shows the selected employee (a click or a key on the list).
  void List1_Click();
  void Command1_Click(int Index);

 protected:
  // Esc, or any other way of cancelling the dialog.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void Text1_KeyDown(int Index, int16_t& KeyCode);
  void newEntry();
  void save();
  void removeSelected();
  void changePassword();
  void endNewEntry();
  qint64 selectedId() const;
  bool unloaded_ = false;
};
