#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTabWidget;

// "Libro de Faltantes", the window of one list of the shortage book (the list number in
// M1.DialogResult at load, its name in M1.ParamStr): the rows by date and by guide code,
// edited, deleted, printed and exported; and the stock control, the articles below their
// minimum stock, copied into the list as they are chosen.
class FrmFalt2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmFalt2(QWidget* parent = nullptr);

  static constexpr int kByDate = 0, kByGuide = 1, kStock = 2;

  QTabWidget* SSTab1;
  std::array<QLabel*, 6> Label2{};      // the shadowed title of each tab
  std::array<QListWidget*, 2> List1{};  // by date, by guide code; item data the row's Id
  QListWidget* List2;                   // the stock control
  QLabel* Label3;                       // the list's name
  // 0-2 tab 0's, 3-5 tab 1's "Eliminar", "Editar", "Imprimir"; 6 "Actualizar Faltantes",
  // 7 "Balance", 8 "Seleccionar todo", 9 "Copiar a Pedidos", 10 "Actualizar Faltantes
  // de Oferta", 11 "Importar desde Palm"
  std::array<QLabel*, 12> Label1{};
  QMenu* mnuEditMenu;
  std::array<QAction*, 5> mnuEdit{};
  QMenu* mnuStockMenu;
  std::array<QAction*, 10> mnuStock{};

  // The list shown, for the whole life of the window (0 the general list).
  int16_t ListNumber() const { return list_; }

  // Prints list 0 (by date), 1 (by guide code) or 2 (the stock control).
  void Imprimir(int Index);

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift);
  void List2_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Label1_Click(int Index);
  void mnuEdit_Click(int Index);
  void mnuStock_Click(int Index);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void buildWindow();
  void buildMenus();
  QWidget* buildPage(int tab);
  void fill();
  void SSTab1_Click(int tab);
  void deleteLine(int tab);
  void editLine(int tab);
  void UpdateFaltantes(int16_t format);
  void balance();
  void selectAll();
  void copyToList();
  void ExportList(int Index);
  void ImportarPalm();
  void openPhoneOrganizer();
  void paintLinks(const QLabel* hovered);
  void popUp(QMenu* menu);
  QStringList texts(int Index) const;
  void printOnReceipt(int Index, const QStringList& lines);
  bool printPage(const QStringList& lines);

  int16_t list_ = 0;
  bool activated_ = false;
  bool unloaded_ = false;
};
