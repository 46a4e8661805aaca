#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class DataControl;
class QAction;
class QMenu;
class QTableView;
class TextRows;

// "Cinta Testigo Virtual": the audit tape shown as a narrow strip of paper, oldest line in
// row 0 and newest at the bottom. The user searches it by hour, day, receipt number,
// product text, receipt total or customer number (popup menu mnuMain, F3 finds the next
// match above), and Enter reopens the archived copy of the receipt under the current line
// in the sales window. It only reads the tape. Created with new and shown modally;
// closing it unloads it.
class FrmCintaTest : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCintaTest(QWidget* parent = nullptr);
  ~FrmCintaTest() override;

  QTableView* paper;  // the tape's lines, read-only, no fixed row or column
  TextRows* Lines;    // the texts of the tape's lines as loaded, shown by the grid
  DataControl* Data1;   // the tape query the grid is filled from
  QMenu* mnuMain;       // popup only
  std::array<QAction*, 2> mnuBusq{};  // 0 the "Buscar" submenu, 1 find next
  std::array<QAction*, 6> mnuKind{};

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void paper_KeyDown(int16_t& KeyCode, int16_t Shift);
  void mnuKind_Click(int Index);
  void mnuBusq_Click(int Index);
  // Runs the current search from the current row upward.
  void Search_Tape();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void buildMenu();
  void Form_Load();
  void searchFrom(int row);
  bool matches(const QString& line) const;
  void showMatch(int row);
  int receiptStart(int row) const;
  QString lineAt(int row) const;
  int rowCount() const;
  int currentRow() const;
  void setCurrentRow(int row);
  void setTopRow(int row);
  void openReceipt();
  void openStoredReceipt(int32_t number);
  void leave();

  int searchKind_ = -1;  // -1 none, else the mnuKind index
  double searchNumber_ = 0;
  QString searchText_;  // the product text, or the customer number's first characters
  bool wrapped_ = false;
  bool activated_ = false;
  bool unloading_ = false;
  bool closed_ = false;
};
