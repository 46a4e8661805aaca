#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

#include "office/PhoneBook.h"

class FlexGrid;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;

// "Organizador Telefónico": the shop's address book of table `tel`, shown in a grid under
// five tabs (alphabetical, favourites, most used, by date, search result). The user finds
// an entry by its initial, creates, edits and deletes entries in OrgTel2, marks
// favourites, dials either phone through FrmPhone, copies, prints and exports the list.
// Closing on an entry counts one use of it. Its place in the grid and its tab are kept in
// the OrgTel... settings between openings.
class OrgTel : public QDialog {
  Q_OBJECT

 public:
  explicit OrgTel(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label2{};  // the shadowed title
  QTabBar* SSTab1;
  FlexGrid* Grid;  // row 0 the headings; columns 0 name ... 3 phone 2, 4 Serial, 5 ModifStr, 6 Modif
  QLabel* Label4;    // "row/entries"
  QLabel* LBLfecha;  // the date of the entry's last save
  QLabel* Pct;       // the overflow box: a cell's whole text over the cell
  std::array<QPushButton*, 2> Command1{};  // hidden: dial phone 1, phone 2
  QMenu* mnuMain;
  std::array<QAction*, 9> mnuEdit{};

  QString SearchText;
  int CurrentInitial = 0;
  QString TypedDigits;
  bool SkipNextActivate = false;
  bool RowVisited = false;

  static QString ExtractNum(const QString& text) { return PhoneBook::ExtractNum(text); }

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void SSTab1_Click(int tab);
  void Grid_RowColChange();
  void mnuEdit_Click(int Index);
  void Command1_Click(int Index);
  // Every empty column of every entry becomes empty text; then the window closes.
  void KillNull();
  // The rows of the current view on the page printer or the receipt printer.
  void Print_List();
  // The rows of the current view to OrgTel.tel, then the pocket organizer's link program.
  void Export_Organizer();

  // The grid's current row (1 the first entry; 0 when the view is empty) and its Serial.
  int Row() const;
  qint64 SelectedSerial() const;
  // The entries of the current view, in its order.
  const QList<PhoneBook::Entry>& ViewRows() const { return rows_; }

 protected:
  bool event(QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  void loadView();
  void fillGrid();
  void showOverflow();
  void showDate();
  void letterSearch(int16_t keyCode);
  void search();
  void editEntry(int16_t mode);
  void reselect();
  void deleteEntry();
  void toggleFavorite();
  void popupMenu(const QPoint& globalPos);
  int topRow() const;
  void setTopRow(int row);
  void makeVisible(int row);

  QList<PhoneBook::Entry> rows_;
  bool unloaded_ = false;
};
