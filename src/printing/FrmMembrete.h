#pragma once
#include <QImage>
#include <QWidget>

class QLabel;

// The hidden window that holds the shop's letterhead, "Membrete.bmp" of the data folder,
// read once when the window loads; never shown. Its picture box sizes itself to the
// picture. A missing or unreadable file is told once and leaves the box empty.
class FrmMembrete : public QWidget {
  Q_OBJECT

 public:
  explicit FrmMembrete(QWidget* parent = nullptr);

  // The window of this run, loaded on first use.
  static FrmMembrete& Instance();

  QLabel* PctMembrete;
  // The picture held; null while the box is empty.
  const QImage& Picture() const { return picture_; }
  // The size of the picture box, in twips.
  QSizeF BoxSize() const;

 private:
  void Form_Load();
  QImage picture_;
};
