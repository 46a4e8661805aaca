#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The phone organizer's entry editor: a new entry (M1.DialogResult 1) or the organizer's
// selected one (2). Names and addresses take a capital at every word; Enter in a phone
// box regroups its digits with dashes. It answers M1.ParamStr "Ok" after a save and empty
// after a cancel.
class OrgTel2 : public QDialog {
  Q_OBJECT

 public:
  explicit OrgTel2(QWidget* parent = nullptr);

  std::array<QLineEdit*, 4> Txt{};  // name, address, phone 1, phone 2
  std::array<QLabel*, 4> lbl{};
  QCheckBox* SSCheck1;  // favourite
  QLabel* Label1;       // "Favorito"
  QPushButton* CMDok;
  QPushButton* CMDcancelar;
  int16_t EditMode = 1;

  void Txt_KeyDown(int Index, int16_t& KeyCode);
  void Txt_LostFocus(int Index);
  void CMDok_Click();
  void CMDcancelar_Click();

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWindow();
  void Form_Load();
  qint64 serial_ = 0;  // the entry edited; 0 for a new one
  bool unloaded_ = false;
};
