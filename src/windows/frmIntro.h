#pragma once
#include <QDialog>
#include <array>
#include <cstdint>

class Animation;
class QLabel;
class QListWidget;

// The start-up form: the first window of the run. Its load finds the data folder (a
// new installation gets it here), honours a pending request for the fiscal-printer
// service tool, picks the background picture of the day and shows itself unless the
// setting InitMimimized says otherwise. Once it is up, Form_Activate shows the sales
// window, whose load reports its progress in this form's status line and unloads it.
class frmIntro : public QDialog {
  Q_OBJECT

 public:
  explicit frmIntro(QWidget* parent = nullptr);

  // Writes a progress text into the status line of the loaded start-up form and
  // repaints it at once; nothing when the form is not loaded.
  static void ShowStatus(const QString& text);

  // Shows the sales window, whose load runs now; once per run.
  void Form_Activate();
  // A new random order of the pictures 1 to ImageCount, stored in ImgSeries.
  void CreateImgSerie();

  int16_t ImageCount = 0;    // the pictures of the chosen folder
  int16_t BackgroundNo = 0;  // today's picture, 0 when there is none to show

  QLabel* Image4;    // the background picture of the day
  QLabel* Picture1;  // a second copy of it
  QListWidget* File1;
  Animation* Animation1;
  std::array<QLabel*, 2> Label3{};  // the year, and its shadow
  std::array<QLabel*, 2> Label1{};  // the version, and its shadow
  QLabel* lblStatus;
  QLabel* lblStatus2;  // shadow of lblStatus
  QLabel* imgNoNet;
  QLabel* lblNoNet;
  QLabel* lblNoNet2;
  QLabel* Image1;
  QLabel* Image2;
  std::array<QLabel*, 2> Label2{};  // "©" and its shadow

 signals:
  // The status line changed.
  void statusChanged(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void Form_Load();
  QString pictureFolder();
  void chooseTodaysPicture(const QString& folder);
  void setStatus(const QString& text);

  bool activated_ = false;
};
