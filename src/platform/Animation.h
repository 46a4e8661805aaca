#pragma once
#include <QLabel>

class QMediaPlayer;

// The animation strip of a window: a silent video clip played over and over.
class Animation : public QLabel {
  Q_OBJECT

 public:
  explicit Animation(QWidget* parent = nullptr);

  // Opens the clip and starts it; false (and nothing shown) when the file is missing.
  bool Open(const QString& platformPath);

 private:
  QMediaPlayer* player_ = nullptr;
};
