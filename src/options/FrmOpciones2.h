#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

class FrmOpciones;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Modificar valor:": edits the value of one line of an options page with the editor of
// its row: free text (with the printed look of a header, trailer or fantasy-name line),
// a list of choices, a file location with a browse button, a key combination captured
// from the keyboard, or a sound of the data folder with a test button. Aceptar writes the
// new value back into the page's line and marks the page changed; nothing is stored here.
class FrmOpciones2 : public QDialog {
  Q_OBJECT

 public:
  // Prepared for line `line` of `page`.
  FrmOpciones2(FrmOpciones& page, int line);

  // ---- Public variables, as the page prepares them ----
  int16_t mode = 0;       // the row's editor: 0 text, 1 list, 2 location, 3 key, 4 sound
  QString cmdFilter;      // the browse dialog's filter
  QString cmdGrupo;       // the row's group
  FrmOpciones* frmSource;  // the page that opened the editor
  int32_t KeybData = 0;   // the key combination, shift state x 256 + key code

  QLabel* Panel[3];       // 0 help text, 1 default value or preview, 2 the row's caption
  QLabel* Image1;
  QLabel* ImgPrev;        // the printer line's preview, inside Panel(1)
  QLabel* Label1;         // the column ruler of a printer line
  QLineEdit* Text1;       // free text
  QLineEdit* Text2;       // file location or machine name
  QPushButton* Cmd1;      // "&Examinar"
  QLineEdit* Text3;       // key combination
  QComboBox* Combo1;      // choices or sound files
  QPushButton* Command1[3];  // Cancelar, Aceptar, the sound test

  // Draws the printer line of Text1 as the printer will print it, into the preview file
  // "PctFiscalPrev.tmp" of the data folder and the preview picture.
  void DrawPreview();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void prepare();
  void showEditorControls();
  void browse();
  void accept() override;
  void captureKey(const QKeyEvent& event);

  int line_;
  bool previewing_ = false;
  QString programName_;  // a shortcut's caption, from the program browsed for it
};
