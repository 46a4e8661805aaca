#pragma once
#include <QDialog>
#include <QPointer>
#include <array>
#include <cstdint>

#include "books/TapeCalculator.h"

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// The desk calculator with its paper tape, a small borderless window beside the sales
// window. Normal mode: shown without a modal loop by the View menu and the catalogue,
// hidden by Esc. Special mode ("especial" in M1.ParamStr when it becomes active): shown
// modally by the article windows, closed by Esc. Keys and buttons work an accumulator
// (TapeCalculator), the memory "MemCalc" in the settings, the sale's total and the tape
// "Cinta de Calculadora.dbe"; its Ctrl keys open the book windows of the sales window's
// View menu, and letters open the catalogue.
class FrmCalc2 : public QDialog {
  Q_OBJECT

 public:
  explicit FrmCalc2(QWidget* parent = nullptr);
  ~FrmCalc2() override;

  // Normal mode: the loaded calculator (loaded over the sales window on first use),
  // shown and made the active window.
  static void ShowNormal();
  // Special mode: any loaded calculator is unloaded, and a new one is shown modally with
  // M1.ParamStr "especial", which is emptied when it returns.
  static void ShowSpecial(QWidget* caller);

  QPlainTextEdit* cinta;  // the tape
  QLabel* LblIntro;       // the display
  QLabel* Op;             // the pending operator
  QLabel* LblM;           // "M" while the memory holds a value
  QLabel* LblAC;          // "AC", "C" or nothing
  QDateEdit* DTP;         // the date to find on the tape, shown by F10
  QTimer* Tmr;            // ends the highlight of a pressed digit or memory key
  // Indexes 0 to 16 and 29 to 36 (see keyTable in the source); the others stay empty.
  std::array<QPushButton*, 37> key{};

  void Form_Activate();
  void Form_Deactivate();
  // The key handler: every key pressed in the window, and the buttons' keys. Shift is
  // the shift state (1 Shift, 2 Ctrl, 4 Alt).
  void Form_KeyDown(int16_t KeyCode, int16_t Shift);
  void key_Click(int Index);
  void DTP_Change();
  void Tmr_Timer();

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void buildKeys();
  void loadTape();
  void saveTape();
  void place();
  bool special() const;
  bool handleKey(int16_t KeyCode, int16_t Shift);
  bool otherKey(int16_t KeyCode, int16_t Shift);
  void clearKey();
  void equalsKey();
  void recall();
  void memoryKey(int16_t KeyCode);
  void functionKey(int16_t KeyCode);
  void openCatalogue(int16_t letter, bool plain);
  // A window of the sales window's View menu; the mode stays what it is.
  void openViewItem(int16_t item);
  void commonEnding(int16_t KeyCode, int16_t Shift);
  void showMemory(double memory, bool always);
  void refresh();
  void highlightFunction(int index);
  void highlightDigit(int index);
  void paintKey(int index, bool lit);

  CalculatorTape tape_;
  TapeCalculator calc_{tape_};
  QString mode_;
  bool tapeLoaded_ = false;
  bool tapeSaved_ = false;
  QPointer<QTimer> pausedTimer_;  // the sales window's housekeeping, while this is active
  int functionLit_ = -1;
  int digitLit_ = -1;
};
