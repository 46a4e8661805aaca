#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "customers/CustomerStore.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

// "Información de Cliente:": finds a customer of Cli.mdb by number, name, address or
// phone (or by any part of them), or starts a new one; edits the tax data under an edit
// lock of its own, and with "&Facturar" attaches the customer to the sale in progress.
// Opened modally by the sales window; made anew for every use.
class FrmInfoCli : public QDialog {
  Q_OBJECT

 public:
  explicit FrmInfoCli(QWidget* parent = nullptr);
  ~FrmInfoCli() override;

  static const QStringList kConditions;     // the tax condition list, by stored index
  static const QStringList kDocumentTypes;  // the document type list, by stored index
  static const QString kNotFound;

  // Selection frame: the four search boxes with their open lists, the two short lists.
  QGroupBox* FraSelect;
  std::array<QLineEdit*, 4> CboCli{};       // 0 number, 1 name, 2 address, 3 phone
  std::array<QListWidget*, 4> CboList{};    // the list under each search box
  std::array<QLabel*, 2> LblList{};         // the captions over the two grids
  std::array<QTableWidget*, 2> List1{};     // most frequent, last invoiced (or the search results)
  QFrame* PnlNotes;                         // the pending order notes
  QListWidget* List2;

  // Data frame.
  QGroupBox* FraData;
  QLabel* Data_Codigo;
  QLabel* LblNuevo;
  QLabel* LblFechaAlta;
  QLabel* LblUltimaVisita;
  std::array<QLineEdit*, 9> Text1{};   // name, tax number, address, phone 2, phone 1, postcode,
                                       // gross income, town, account
  std::array<QComboBox*, 2> Combo1{};  // condition, document type
  std::array<QPushButton*, 6> Command1{};

  // Keys of a search box (Index 0 number .. 3 phone): Enter finds or starts a customer,
  // Ctrl+I shows the pending order notes.
  void CboCli_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
  void List1_KeyDown(int Index, int16_t& KeyCode);
  void List2_KeyDown(int16_t& KeyCode);
  void Text1_KeyDown(int Index, int16_t& KeyCode);
  void Command1_Click(int Index);
  // The keys of the whole window, before its controls': Esc, F5 and F6.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

  // The record the data frame shows (the statistics window reads it).
  const CustomerStore::Customer& Record() const { return record_; }
  bool IsNew() const { return isNew_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void buildSelection();
  void buildData();
  void fillSelection();
  void fillRows(QTableWidget* grid, const QList<CustomerStore::Customer>& customers, bool visits);
  void layOutGrid(QTableWidget* grid);
  void searchResults(const QString& text);
  void startNew();
  void load(const CustomerStore::Customer& customer);
  void showData();
  void showRecord();
  void conditionChosen();
  void updateSaveButtons();
  void moveOn(QWidget* from, int16_t& KeyCode);
  void paintFocus(QWidget* focused);
  void showOrderNotes();
  void save(bool invoice);
  std::optional<QString> takeTaxNumber(int docType);
  void attachToSale();
  void offerNoteRemoval();
  void offerStatement();
  // F5/F6: the phone of `box` goes into ParamStr and the phone dialer `FrmPhone` is shown
  // modally; it dials that number as soon as it is activated.
  void dial(int box);
  void closeWindow();
  void releaseLock();

  CustomerStore::Customer record_;
  int32_t nextNumber_ = 1;
  bool saleInProgress_ = false;
  bool noteWritten_ = false;
  bool isNew_ = false;
  bool locked_ = false;
  bool filling_ = false;
};
