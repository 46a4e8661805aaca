#pragma once
#include <QVariant>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QToolButton;

// One memo of the station's memo book, as a small note on the desk beside the sales
// window: no caption bar, sizable, not in the task bar. It is made by the sales window's
// memo menu, which has put into FrmMain.paramFrmMemo the Id of the memo to show, or the
// empty text for a new memo (a row is added for it). Its Tag holds the memo's Id. The
// note keeps its rule for showing itself, can stay above other windows (the pin), is
// printed on the receipt printer and sent to another station; an article code typed on
// a line of its own is sold. It keeps its row up to date as it is used and when it
// closes, and takes itself out of the sales window's PendingMemos.
class FrmMemo : public QWidget {
  Q_OBJECT

 public:
  explicit FrmMemo(QWidget* parent = nullptr);

  QVariant Tag;  // the memo's Id

  QToolButton* SSRibbon1;  // the pin: the note stays above other windows
  QLabel* Label2;          // when the memo was made
  QTabWidget* SSTab1;      // "&Memo", "&Recordar" and "&Opciones"
  QTextEdit* txt;          // the memo's body, in bullet mode
  QLabel* lblOpt;          // the rule's number, "0" to "3" (hidden)
  // "&Siempre", "&Los días:", "E&l día:", "&Sólo a petición."
  std::array<QRadioButton*, 4> Option1{};
  std::array<QCheckBox*, 7> Chk{};  // Sunday .. Saturday
  QDateEdit* DTPicker1;
  // 0 hide for today, 1 delete, 2 print
  std::array<QPushButton*, 3> Command1{};
  QComboBox* Combo1;  // the other stations, to send the memo to

  // 0 "&Ocultar sólo por hoy": hidden until tomorrow, and closed. 1 "Eliminar
  // &Definitivamente": the memo is deleted at once, and closed. 2 "&Imprimir": printed on
  // the receipt printer.
  void Command1_Click(int Index);
  // The rule: 0 and 3 need neither weekdays nor a date, 1 the weekdays, 2 the date.
  void Option1_Click(int Index);
  // A copy of the memo goes to the station chosen.
  void Combo1_Click();
  void SSRibbon1_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fitTabs();
  void buildRulePage(QWidget* page);
  void buildOptionsPage(QWidget* page);
  void Form_Load();
  void loadMemo();
  void Form_Unload();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void SSTab1_Click(int tab);
  void txt_Enter();
  void printMemo();
  void storeRow();
  void setBulletMode();
  void setPinned(bool pinned);
  qint64 id() const { return Tag.toLongLong(); }
  QRect twipsGeometry() const;
  bool unloaded_ = false;
};
