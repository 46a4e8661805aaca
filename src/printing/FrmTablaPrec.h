#pragma once
#include <QDialog>
#include <cstdint>
#include <memory>

#include "printing/PriceTableLayout.h"

class KeyPreview;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

// The full-screen price table of the price checker: the articles of a selection list file
// (its path in M1.ParamStr) in large type, descriptions and prices, under the list's name.
// It closes at the first key, handing the key code back in M1.ParamStr ("" for Esc), or
// after 65.5 seconds, leaving ParamStr as it was. Shown modally by the price look-up screen.
class FrmTablaPrec : public QDialog {
  Q_OBJECT

 public:
  explicit FrmTablaPrec(QWidget* parent = nullptr);
  ~FrmTablaPrec() override;

  // Loads the table for the list in M1.ParamStr, shows it modally and unloads it.
  static void ShowTable(QWidget* parent = nullptr);

  QTableWidget* Grd;  // row 0 the title; rows 1 to 12 the articles, one or two a row
  QTimer* Timer1;     // 65.5 s: closes the table

  void Grd_KeyDown(int16_t KeyCode);
  void Timer1_Timer();

 private:
  void Form_Load();
  void fillSlots(const QStringList& codes, const PriceTableLayout::Layout& layout);
  void fitLastColumn();
  void place(int row, int column, QTableWidgetItem* item);
  std::unique_ptr<KeyPreview> keys_;
};
