#pragma once
#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Modificar Propiedades de Departamentos:": the name, preset price, negative flag,
// highest amount and VAT class of departments 1 to 24, edited in the table in memory and
// written to Dpt.dbe (all 30 records) when the user confirms at closing.
class FrmDepts : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 24;

  explicit FrmDepts(QWidget* parent = nullptr);

  std::array<QLabel*, kRows> LblDpto{};
  std::array<QLineEdit*, kRows> txtCaption{};
  std::array<QLineEdit*, kRows> txtPreset{};
  std::array<QCheckBox*, kRows> chkNeg{};
  std::array<QLineEdit*, kRows> txtHalo{};
  std::array<QComboBox*, kRows> Combo1{};

  bool Changed() const { return changed_; }

 public slots:
  void reject() override;  // Esc closes through the save question

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildRows();
  void fillRows();
  void markChanged(int row);
  bool confirmClosing();  // false keeps the window open
  bool saveRows();  // false when the file could not be written

  bool changed_ = false;
  std::array<bool, kRows> rowChanged_{};
};
