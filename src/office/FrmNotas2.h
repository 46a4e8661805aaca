#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class FlexGrid;
class QLabel;

// "Libro de Notas", the list: every note with its date, the newest at the bottom and
// current at opening. Notes are searched upwards from the current one, edited, deleted
// and copied to the clipboard; Esc closes.
class FrmNotas2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmNotas2(QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label2{};  // the shadowed title
  FlexGrid* Grd;                    // Fecha, Nota, Id (hidden)
  // 0 "Eliminar", 1 "Editar", 2 "Buscar Siguiente", 3 "Buscar"
  std::array<QLabel*, 4> Label1{};
  QString SearchText;

  void Form_Activate();
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Label1_Click(int Index);
  // The grid's current row (1 the oldest note; 0 with none).
  int Row() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void buildWindow();
  void fill();
  void selectRow(int row);
  void deleteNote();
  void editNote();
  void search();
  void searchNext();
  bool bookMissing_ = false;
  bool unloaded_ = false;
};
