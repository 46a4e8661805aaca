#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "printing/PrintableList.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Imprimir Tabla": a catalogue list captured as a price table of one title row over up to
// four fields in one to four column groups, shown as a preview and copied to the
// clipboard as a large picture for another program to print. The choices and the codes
// are kept in printable list files (".ltb"), so a table drawn again shows today's prices.
// Opened modeless from the catalogue's category menu; it opens with the open dialog.
class FrmPrintTable : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPrintTable(QWidget* parent = nullptr);

  QTabWidget* SSTab1;                    // 0 "Configuración", 1 "Vista previa"
  std::array<QComboBox*, 4> Combo1{};    // the fields of a column group
  std::array<QComboBox*, 2> Combo2{};    // 0 the number of column groups, 1 the origin
  QLineEdit* Text1;                      // the title
  QLineEdit* Text2;                      // the captured codes
  // 0 "&Capturar", 1 "Guardar como...", 2 "Copiar al Portapapeles", 3 "Abrir...", 5 "Guardar"
  std::array<QPushButton*, 6> Command1{};
  QTableWidget* Grd;                     // the preview
  QTableWidget* Grd2;                    // the same table at picture size, hidden
  QLabel* Picture1;                      // carries the picture to the clipboard, hidden

  void Command1_Click(int Index);
  void DrawTable();
  void SaveTableFile();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

  // The choices the controls show, and the controls set from a file's choices.
  PrintableList::Choices CurrentChoices() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  QWidget* buildSettingsPage();
  void Form_Load();
  void capture();
  void saveAs();
  void open();
  void copyPicture();
  void setCurrentFile(const QString& path);
  void resetGrids(int rows, int cols);
  int cellMargins() const;

  QString currentFile_;
  bool captured_ = false;
};
