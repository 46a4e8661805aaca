#pragma once
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

// "Eliminación de ítems": which entries of an account the statement deletes. Each button
// writes its index into the statement's answer and closes: 0 only the selected entry,
// 1 every entry, 2 cancel (also Esc).
class FrmDeudas3 : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSelected = 0;
  static constexpr int kAll = 1;
  static constexpr int kCancel = 2;

  FrmDeudas3(int& answer, QWidget* parent = nullptr);

  std::array<QLabel*, 2> Label1{};  // the title and its white shadow
  std::array<QPushButton*, 3> Command1{};

  void Command1_Click(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void reject() override;

 private:
  int& answer_;
};
