#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

#include "core/VbFormat.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// "  Edición de Descripciones:": the guide code, the short description (the receipt text)
// and the long description of the article of the catalogue's selected line. OK checks
// them as the new-article window does, rewrites the article in place (read again just
// before, so that other fields changed meanwhile by another station survive), journals
// the change, updates the catalogue lines and tells the other stations. Made anew for
// every edit.
class FrmChangeDesc : public QDialog {
  Q_OBJECT

 public:
  explicit FrmChangeDesc(QWidget* parent = nullptr);

  QFrame* SSPanel1;
  std::array<QLabel*, 5> Lbl{};  // 0, 2, 3 and 4 are the captions
  QLabel* LblPlu;
  QLineEdit* TXTlarga;
  QComboBox* TXTcorta;
  QLineEdit* TXTindice;
  QPushButton* CMDok;
  QPushButton* CMDcancelar;

  void CMDok_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void fieldGotFocus(QWidget* field);
  void fieldLostFocus(QWidget* field);
  void fieldEnter(QWidget* field);
  bool checked();
  void updateCatalogue(const QString& line);

  // The article the window edits, by its code: a change of the catalogue lists while the
  // window is open never turns the edit onto another article. None when not found.
  bool found_ = false;
  Vb::Currency code_;
  QString longDescAtOpening_;
  QString guideAtOpening_;
  QString lastShortDesc_;
  int lastShortCaret_ = 0;
};
