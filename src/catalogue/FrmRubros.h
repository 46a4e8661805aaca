#pragma once
#include <QDialog>

#include "catalogue/CategoryFile.h"

class QLineEdit;
class QTableWidget;

// "Editor de Rubros": the categories of Rubr.dbe as a grid of guide letters and names,
// sorted by letters at opening. Ctrl+N adds, Ctrl+Del deletes, Ctrl+E edits the current
// cell in the text box laid over it; saving writes the file in grid order, rewrites the
// F1 word list with the new names and restarts this station.
class FrmRubros : public QDialog {
  Q_OBJECT

 public:
  explicit FrmRubros(QWidget* parent = nullptr);

  QTableWidget* grd = nullptr;
  QLineEdit* Text1 = nullptr;

  bool Changed() const { return changed_; }
  QList<CategoryFile::Category> Rows() const;
  // The closing question and the save; false keeps the window open. A save ends with
  // the restart of the program, so it does not return then.
  bool Unload();

 public slots:
  void reject() override;  // Esc closes through Unload

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void addRow(const CategoryFile::Category& category);
  void newCategory();
  void deleteCategory();
  void editCell();
  void endEditing();
  void acceptEditing();
  bool refusedLetters(const QString& letters);
  bool gridKey(const QKeyEvent& key);
  int firstIncompleteRow(int& emptyColumn) const;
  void saveAndRestart();

  bool changed_ = false;
  bool closing_ = false;
};
