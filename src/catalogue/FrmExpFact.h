#pragma once
#include <QDialog>
#include <array>

#include "catalogue/ExportLayout.h"

class FrmExport;
class QComboBox;
class QLabel;
class QLineEdit;

// "   Factorización": the factors of the export's free columns, one row per entry position
// of the first 15, and "Origen:", the entry whose value they multiply. It has no buttons:
// closing it stores what it shows into the export window. Shown modally by "F".
class FrmExpFact : public QDialog {
  Q_OBJECT

 public:
  explicit FrmExpFact(FrmExport& owner);

  QComboBox* Combo1;  // "Origen:": "1. Descripción Larga", ...
  std::array<QLabel*, ExportLayout::kEditableFactors> Label1{};     // the entry's field name
  std::array<QLabel*, ExportLayout::kEditableFactors> Label2{};     // "1." to "15."
  std::array<QLineEdit*, ExportLayout::kEditableFactors> Text1{};   // the factor

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Esc closes, storing as the close box does
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Form_Load();
  bool store();

  FrmExport& owner_;
  bool stored_ = false;
};
