#pragma once
#include <QDialog>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "catalogue/CategoryExport.h"
#include "catalogue/ExportLayout.h"

class QCheckBox;
class QClipboard;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// " Exportar Rubro": the articles of the catalogue list on show, field by field, handed to
// the desktop's text editor or to a spreadsheet. The user picks the fields and their
// titles, the text style, the price width and rounding and the free columns' factors; a
// layout is kept only in export format files (".fxp"). Opened modeless from the
// catalogue's category menu, always from the same defaults.
class FrmExport : public QDialog {
  Q_OBJECT

 public:
  explicit FrmExport(QWidget* parent = nullptr);

  std::array<QListWidget*, 3> List1{};     // 0 exportable fields, 1 selected names, 2 their titles
  std::array<QPushButton*, 9> CMD{};       // ">", "<", "Exportar", "Cerrar", ">L", "...", "Guardar...", "Abrir...", "F"
  std::array<QRadioButton*, 4> Option1{};  // export kind
  std::array<QRadioButton*, 3> Option3{};  // text style
  std::array<QRadioButton*, 2> Option2{};  // "Sin Formato": Plu.csv; or the template of File1
  QCheckBox* Check1;                       // "Títulos de Columna"
  QCheckBox* Check2;                       // "Rellenar con puntos"
  QComboBox* Combo1;                       // rounding of the free columns
  QComboBox* Combo4;                       // price width, 5 to 12
  QListWidget* File1;                      // the data folder's "*.xlt" templates
  QStackedWidget* Frames;                  // the settings frame of each kind
  QStringList FactorIndex;                 // the free columns' factors by entry position
  int16_t SourceFactor = 0;                // the entry position the free columns multiply

  void CMD_Click(int Index);
  void Export_to_Notepad();
  void Export_to_Excel();
  void OpenFormat();
  void SaveFormat();
  QString RoundPrice(double value) const;

  // The window's choices as a layout, and the window set from one.
  ExportLayout::Layout CurrentLayout() const;
  void ApplyLayout(const ExportLayout::Layout& layout);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc, as "Cerrar"
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  QGroupBox* buildFieldsFrame();
  void buildKindFrames();
  void Form_Load();
  void addEntry(const QString& name, const QString& title);
  void highlight(int row);
  void setCurrentFormat(const QString& path);
  // The message of an export that could not hand its text over.
  void exportFailed();
  // The shown list's title and its articles handed to `write`, with the wait pointer, the
  // clipboard emptied first, and a failure told.
  using Writer = std::function<void(const QString& title, const QList<PluRecord>& articles,
                                    const CategoryExport::CategoryNames& categories, QClipboard& clipboard)>;
  void exportShownList(const Writer& write);

  QString currentFormat_;
};
