#pragma once
#include <QLabel>
#include <QWidget>
#include <array>
#include <cstdint>

class KeyPreview;
class QAction;
class QMenu;

// A label whose caption writes raise Change when they change the text, as the
// platform's labels do.
class DisplayLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;
  void setText(const QString& text);

 signals:
  void Change();
};

// The customer display: a small window that stays above every other, placed anywhere on
// the screen (often on a second monitor turned to the customer), showing a description
// line and an amount. The sale procedures write its two labels; every change is also
// written to the display of a fiscal printer that has one. Its place, size and
// visibility persist in the settings ScrFloatLeft, ScrFloatTop, ScrFloatWidth,
// ScrFloatHeight (twips) and ScrFloatVisible.
class FrmScreen : public QWidget {
  Q_OBJECT

 public:
  explicit FrmScreen(QWidget* parent = nullptr);

  // The display of this run, made on first use, shown only when ScrFloatVisible is "Si".
  static FrmScreen& Instance();

  DisplayLabel* LblDesc;  // the description line
  DisplayLabel* LblPrec;  // the amount
  QMenu* mnuMain;         // the pop-up menu of the right button
  std::array<QAction*, 5> mnuOption{};

  // 0 hide, 2 full screen width, 3 to the top edge, 4 to the bottom edge.
  void mnuOption_Click(int16_t Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void fitLines();
  void LblDesc_Change();
  void LblPrec_Change();
  void Form_Unload();

  KeyPreview* keys_;
  QFont heightFont_;  // the font of both lines for the display's height
};
