#pragma once
#include <QDialog>
#include <array>

class QListWidget;
class QPushButton;

// "Perfiles de Teclado": the keyboard profiles of KeybProf.dbe, one line each. Saves the
// assignments now in force under a new name and deletes profiles; the file is rewritten
// when the window closes after either button was pressed. While the network is lost the
// profiles can be seen but not changed.
class frmKeyb : public QDialog {
  Q_OBJECT

 public:
  explicit frmKeyb(QWidget* parent = nullptr);

  // Loads the window, shows it modally and unloads it.
  static void ShowModal(QWidget* parent = nullptr);
  // What the sales window does as its system menu or its keyboard picture opens: loads
  // this window hidden (reading the file), rebuilds the profile items and unloads it.
  static void RefreshMenuKeyb();

  QListWidget* List1;                      // the profile lines, whole
  std::array<QPushButton*, 2> Command1{};  // "Guardar Perfil actual como...", "Eliminar"

  void Command1_Click(int Index);
  // Rebuilds the sales window's profile items (FrmMain.mnuKeyb 2 and up) from List1: one
  // per profile, captioned with its name and carrying its line. Items 0 and 1 stay.
  void SetMenuKeyb();

 protected:
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  void writeIfChanged();
  bool changed_ = false;
};
