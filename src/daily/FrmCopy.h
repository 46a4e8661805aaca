#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
namespace Vendal {
class Bar;
}

// Saving a chosen set of data files to a floppy, a removable drive or a folder ("Save"),
// and loading such a set back over the data files ("Load"), by M1.ParamStr when the
// dialog loads. The save mode also keeps the choice of files and the schedule of the
// automatic copy. A load keeps every replaced file in the data folder's
// "Copias de Seguridad\Archivos Reemplazados" and restarts the program.
class FrmCopy : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCopy(QWidget* parent = nullptr);

  QString CopyMode;       // "Save" or "Load"
  int16_t DestIndex = 0;  // 0 floppy "A:\", 1 removable drive, 2 folder
  QString CopyPath;       // the destination (save) or source (load), ending in "\"
  float SelectedKb = 0;   // total KB of the ticked rows
  int16_t SelectedCount = 0;
  bool AutoLog = false;  // load: the listed save log was written by the automatic copy
  bool Loading = false;

  QListWidget* List1;
  QLabel* Label1;
  std::array<QPushButton*, 4> Command1{};  // 0 Iniciar, 1 Ninguno, 2 Todo, 3 browse
  QGroupBox* SSFrame2;
  std::array<QRadioButton*, 3> SSOption1{};
  QComboBox* Combo1;
  QLineEdit* Text1;
  QCheckBox* SSCheck1;
  QComboBox* Combo2;
  QGroupBox* SSFrame1;
  Vendal::Bar* Flood;
  QLabel* SSPanel1;
  QLabel* Label2;
  QStatusBar* StatusBar1;

  void SaveFiles();
  void LoadFiles();

  void Form_Load();
  void List1_ItemCheck(int Item);
  void Command1_Click(int Index);
  void SSOption1_Click(int Index);
  void Combo1_Click();
  void Combo2_Click();
  void SSCheck1_Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void fitList();
  void fillSaveTable();
  void listSaveLog();
  void setAllTicks(bool ticked);
  QString checkedDestination();
  QString rowFileName(int row) const;
  bool loadOne(const QString& name, const QString& replacedFolder);
  bool isSave() const { return CopyMode == QLatin1String("Save"); }
  void setStatus(const QString& text);
};
