#pragma once
#include <QDialog>
#include <QLabel>
#include <array>
#include <cstdint>
#include <functional>

#include "options/ColourSchemes.h"

class QFrame;
class QPushButton;
class QRadioButton;

// A rounded colour square filled with one colour (the platform's colour number).
class ColourSwatch : public QWidget {
 public:
  using QWidget::QWidget;
  int32_t FillColor() const { return colour_; }
  void SetFillColor(int32_t colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t colour_ = 0;
};

// A caption on a sunken panel that reports a click.
class ClickPanel : public QLabel {
 public:
  ClickPanel(const QString& caption, QWidget* parent, std::function<void()> onClick);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void()> onClick_;
};

// "  Colores de Factura y Lista de Precios": the five colours of the receipt grid, two of
// which also colour the catalogue lists, chosen as one of three schemes. The receipt grid
// shows the swatches while the window is open; "Aceptar" puts them in force and stores
// them, "Cancelar", Esc and the close box give the grid back the colours in force.
class FrmColorSel : public QDialog {
  Q_OBJECT

 public:
  explicit FrmColorSel(QWidget* parent = nullptr);

  QFrame* SSPanel1;
  std::array<QRadioButton*, 3> SSOption1{};
  std::array<ClickPanel*, 3> SSPanel3{};  // the design's panels 5 to 7
  std::array<QLabel*, 5> SSPanel2{};
  std::array<ColourSwatch*, 5> Shape1{};
  std::array<QPushButton*, 5> Command1{};  // "..." of each swatch
  std::array<QPushButton*, 2> Command3{};  // "Abrir...", "Guardar..."
  std::array<QPushButton*, 2> Command2{};  // "Aceptar", "Cancelar"

  void SSOption1_Click(int Index);
  void Command1_Click(int Index);
  void Command3_Click(int Index);
  void Command2_Click(int Index);

 public slots:
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void Form_Activate();
  ColourSchemes::Swatches swatches() const;
  void showSwatches(const ColourSchemes::Swatches& colours);
  void preview();
  void openScheme();
  void saveScheme();
  int option_ = ColourSchemes::Standard;
};
