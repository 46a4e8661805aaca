#pragma once
#include <QDialog>
#include <array>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QStatusBar;

// "Papelera de Reciclaje": the deleted articles of this station's bin, oldest deletion
// first. Its popup menu restores the selected ones into the article file, shows the
// properties of one, or empties the bin. A restore sets FrmMain::paramRecycle, so that the
// caller tells the other stations and reloads the lists. Opened modally; Esc closes it.
class FrmRecycle : public QDialog {
  Q_OBJECT

 public:
  explicit FrmRecycle(QWidget* parent = nullptr);

  QLabel* Image1;
  std::array<QLabel*, 2> Label2{};  // the title and its shadow
  QLabel* Label1;                   // "Eliminado el:"
  QLabel* Label3;                   // the number of listed articles
  QListWidget* List1;               // each line's item data is its bin record
  QStatusBar* StatusBar1;           // the selection line
  QMenu* mnuMain;
  std::array<QAction*, 4> mnuOp{};  // 0 restore, 1 properties, 2 separator, 3 empty

  // 0 restore, 1 properties, 3 empty.
  void mnuOp_Click(int Index);
  // Pops the menu up, its commands enabled only while there are articles listed.
  void popupMenu(const QPoint& at);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void restoreSelected();
  void showProperties();
  void emptyBin();
  void showSelectionCount();
  QLabel* selectionText_ = nullptr;
};
