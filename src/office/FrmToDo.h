#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "office/ToDoFile.h"

class QLabel;
class QListWidget;
class QMenu;

// "Actividades por Hacer": seven lists of one-line activities, one for each working day
// from Monday to Saturday and one of pending ones, read from To_Do.dbe at opening and
// written back when the window closes.
class FrmToDo : public QDialog {
  Q_OBJECT

 public:
  explicit FrmToDo(QWidget* parent = nullptr);

  std::array<QListWidget*, ToDoFile::kLists> List1{};
  std::array<QLabel*, ToDoFile::kLists> Label1{};  // the headers
  QMenu* mnuMain;                                   // 0 new activity, 1 remove the selected one
  int CurrentList = 0;

  void List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
  void mnuEdit_Click(int Index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void focusList(int index, bool in);
  void addEntry(int index);
  void removeEntry(int index);
  bool unloaded_ = false;
};
