#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;

// "Envíos realizados a Domicilio": the picker of the home-delivery receipts ("*.env")
// the close left in the data folder, listed by name in a fixed-pitch font so that the
// names read as columns. It returns the chosen file's bare name in M1.ParamStr, empty
// when nothing is chosen. Made anew for every showing.
class FrmOpenEnv : public QDialog {
  Q_OBJECT

 public:
  explicit FrmOpenEnv(QWidget* parent = nullptr);

  QListWidget* File1;
  std::array<QPushButton*, 3> Command1{};  // "Abrir", "&Eliminar", "Cancelar"

  // The list is made wider once it needs its scroll bar (12 files or more).
  void Form_Activate();
  void Command1_Click(int Index);
  // The picker has no close box: Esc and any other way out cancel.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refreshList();
  void deleteSelected();
};
