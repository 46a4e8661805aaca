#pragma once
#include <QDialog>
#include <QList>
#include <array>
#include <cstdint>

#include "customers/DebtStatement.h"
#include "customers/StatementPrint.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// "Estado de Cuenta": the debt book's statement window, in the mode M1.paramDeudas gives
// it when it loads: one account's entries with its header, total and over-limit blink
// (above 0), the free-name pool (0), or every account with its balance (-3), sortable and
// exported to "Cli.Cta.Cte.txt". In a statement, deleting entries takes them as paid,
// Ctrl+R folds old lines into one, Ctrl+E gives a free-name entry a new amount, Enter
// reopens an attached sale in the sales window and Q combines the whole account into the
// sale in progress. Other stations are told "DeudModf" at close when the book changed.
class FrmDeudas2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmDeudas2(QWidget* parent = nullptr);
  ~FrmDeudas2() override;

  // Columns of Grd: those of Main.
  enum Column { kFecha, kCajero, kCli, kNombre, kImporte, kSerial, kComprobante, kColumnCount };
  static const QString kNoEntries;  // the placeholder row of an empty statement
  static const QString kOverLimit;

  QLabel* Image1;
  std::array<QLabel*, 9> Label2{};  // 0..5 header captions, 6 and 7 the title, 8 "TOTAL:"
  std::array<QLabel*, 6> Label1{};  // Nombre, Dirección, Tel1, limit, MontoUltPago, FechaUltPago
  QComboBox* Combo1;
  QTableWidget* Grd;   // the statement
  QTableWidget* Grd2;  // every account
  QPushButton* Command1;
  std::array<QLabel*, 2> Label3{};  // the over-limit warning and its shadow
  QLabel* LblTotal;
  QTimer* Timer1;

  bool FlagDeudModf = false;
  bool FlagNoConfirm = false;
  int paramDeudas3 = 2;
  bool paramDeudas4 = false;
  QString paramDeudasPrint;  // FrmDeudasPrint's answer

  // Ctrl+I on the statement: the statement on the page printer (once, summary or
  // detailed, as FrmDeudasPrint asks) or on the receipt printer (once a copy).
  void Imprimir();

  void ShowTotal();
  void ShowTotalAll();
  void Combo1_Click();
  void Command1_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void done(int result) override;

 private:
  void buildControls();
  void Form_Load();
  void loadAccounts();
  void loadStatement();
  void fillStatement();
  void Grd_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void Grd2_KeyDown(int key, Qt::KeyboardModifiers modifiers);
  void sortAccounts(int column, bool numeric, Qt::SortOrder order);
  // The entry of the current row; nothing on the placeholder row.
  const DebtStatement::Row* currentEntry() const;
  void deleteEntries();
  void deleteFreeEntry(const DebtStatement::Row& row);
  void summarise();
  void editFreeEntry();
  void reopen();
  void combine();
  bool loadAttachedSale(const QString& comprobante);
  void takeLinkedCustomer(int32_t from, int32_t to);
  void closeStatement();
  // Ctrl+I on every account: "Informe General de Cuentas".
  void PrintInformeGeneral();
  StatementPrint::Statement shownStatement() const;

  int32_t Account = 0;  // the paramDeudas of the load
  QList<DebtStatement::Row> Rows;
};
