#pragma once
#include <QDialog>
#include <array>
#include <optional>

#include "articles/PluLogRows.h"
#include "core/PluRecord.h"

class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;
class RowNavigator;

// "Registro de Actividades sobre Plu.dbe": the article change journal (table "Main" of
// PluLog.mdb), newest row first shown. For the row it shows which change it was, on which
// article, when, what changed, and every field of the article after the change; its two
// buttons undo the change and apply it again (PluLogUndo). Opened modally from the
// system menu's "&Deshacer && Rehacer"; on closing M1.DialogResult is -1 when either
// button was clicked, so that the caller rebuilds the catalogue lists and the code index.
class FrmPluLog : public QDialog {
  Q_OBJECT

 public:
  explicit FrmPluLog(QWidget* parent = nullptr);

  QLabel* Image1;
  QLabel* Label1;                 // the action's name
  std::array<QLabel*, 3> Label2{};  // 0 description, 1 code line, 2 change line
  QLabel* Label3;                 // "Detalles:"
  QLabel* Label4;                 // the row's date and time
  QTableWidget* Grd;              // 31 rows of label and value, by label
  std::array<QPushButton*, 2> CMD{};  // 0 undo, 1 redo
  RowNavigator* Data1;
  QStatusBar* StatusBar1;

  PluRecord OldRec;      // the current row's old image
  bool Changed = false;  // a button was clicked since the window opened

  // Shows the current row of the journal.
  void Data1_Reposition();
  void CMD_Click(int Index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void Form_Unload();
  void Fill_Details(const PluRecord& rec);
  void showChange(const PluLogRow& row);
  void move(void (PluLogRows::*step)());

  PluLogRows rows_;
  bool unloaded_ = false;
};
