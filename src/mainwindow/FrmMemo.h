#pragma once
#include <QVariant>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

// One memo of the station's memo book, as a small note on the desk beside the sales
// window: no caption bar, sizable, not in the task bar. It is made by the sales window's
// memo menu, which has put into FrmMain.paramFrmMemo the Id of the memo to show, or the
// empty text for a new memo (a row is added for it). Its Tag holds the memo's Id. It
// keeps its body and its place in the row when it closes, and takes itself out of the
// sales window's PendingMemos.
class FrmMemo : public QWidget {
  Q_OBJECT

 public:
  explicit FrmMemo(QWidget* parent = nullptr);

  QVariant Tag;  // the memo's Id

  QLabel* Label2;      // when the memo was made
  QTabWidget* SSTab1;  // "&Memo" and "&Opciones"
  QTextEdit* txt;      // the memo's body
  std::array<QPushButton*, 2> Command1{};  // 0 hide for today, 1 delete

  // 0 "&Ocultar sólo por hoy": hidden until tomorrow, and closed. 1 "Eliminar
  // &Definitivamente": the memo is deleted at once, and closed.
  void Command1_Click(int Index);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  void Form_Unload();
  qint64 id() const { return Tag.toLongLong(); }
  QRect twipsGeometry() const;
  bool unloaded_ = false;
};
