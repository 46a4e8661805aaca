#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "articles/WholeRecordFields.h"
#include "core/PluRecord.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QToolBar;
class QAction;

// "Edicion Total de PLU's": the raw editor of the article file. Twenty fields of any
// record from 2 to the last (deleted and slave code records included) in text boxes;
// the scroll bar, F8/F9 and Shift+F8/F9 move through the file; the toolbar saves the
// record in place (journalled as a whole-record edit), undoes unsaved typing, fills the
// boxes with the deleted-article values, and searches one field over the whole file.
//
// The catalogue opens it modally with Ctrl+T on the article of its selected line. On
// closing it tells the other stations ("PluDirty") and leaves M1.DialogResult -1 when
// the catalogue must reload its lists and code index; otherwise it refreshes the
// catalogue line itself. The record it edits and writes is its own copy, never the
// shared article buffer, which a network message or a timer may change meanwhile.
class FrmTotal : public QDialog {
  Q_OBJECT

 public:
  explicit FrmTotal(QWidget* parent = nullptr);

  std::array<QLineEdit*, WholeRecordFields::kCount> txt{};
  std::array<QLabel*, WholeRecordFields::kCount> lbl{};
  QLabel* lblbarval;  // the record number shown
  QScrollBar* Bar;    // record 2 to the next free record - 1
  QLabel* Label6;     // the real margin
  QToolBar* Toolbar1;
  // Buttons 2 "Guardar los cambios", 3 "Deshacer los cambios", 4 "Eliminar PLU",
  // 6 "Buscar", 7 "Buscar Siguiente"; 1 and 5 separate the groups.
  std::array<QAction*, 8> Buttons{};

  void Load_Record(int n);
  void Save_Record();
  void Undo_Changes();
  void Mark_Deleted();
  void Ask_Search();
  void Find_Next();

  // Every key of the window reaches this first; a consumed key comes back 0.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

  // The record as last shown or saved.
  const PluRecord& Record() const { return record_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void buildToolbar();
  void Form_Load();
  void Form_Unload();
  void Bar_Change(int value);
  void txt_GotFocus(int box);
  void txt_LostFocus(int box);
  void txt_Change(int box);
  void enterInBox(int box);
  double valueOr0(int box) const;
  void showRealMargin(const PluRecord& rec);
  void moveBy(int records);
  bool matches(const PluRecord& rec, const QString& pattern) const;
  void refreshCatalogueLine();
  void focusBox(int box);

  PluRecord record_;     // the record shown, with the fields no box shows
  PluRecord OldRecord;   // the record as shown, the journal's old image
  float OldPrice = 0;
  WholeRecordFields::Texts ShownTexts;
  bool RecordMoved = false;
  bool RecordSaved = false;
  bool CodeEdited = false;
  int CurrentField = 0;
  QString SearchText;
  bool unloaded_ = false;
};
