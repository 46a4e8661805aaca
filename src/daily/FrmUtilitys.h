#pragma once
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QChartView;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTreeView;

// "Utilidades de PC": three checks of the station's computer. The disk page sizes the
// folders of a chosen folder; the performance page runs a 30-second test whose score is
// kept in Rendimiento.dbp and compared with the other stations' scores; the Internet
// page measures the download speed and keeps the last ten speeds. Modal; opens on the
// performance page; closing it rewrites Rendimiento.dbp with the scores its chart shows.
class FrmUtilitys : public QDialog {
  Q_OBJECT

 public:
  explicit FrmUtilitys(QWidget* parent = nullptr);

  QTabWidget* SSTab1;
  // "Espacio en Disco"
  QComboBox* Drive1;
  QTreeView* Dir1;
  QPushButton* Command1;  // "Comparar"
  QTableWidget* Grd;
  QChartView* Graph1;
  QProgressBar* Animation1;  // busy while the folders are sized
  QLabel* Label2;
  // "Rendimiento"
  std::array<QGroupBox*, 3> Frame1{};
  QPushButton* Command2;  // "&Iniciar"
  QLabel* LblTime;
  QLabel* LblResult;
  std::array<QLabel*, 1> Label1{};  // the last result stored
  QChartView* Graph2;
  // "InterNet"
  std::array<QRadioButton*, 2> SSOption1{};  // "Módem 56k", "ASDL"
  QPushButton* Command3;  // "&Iniciar"
  QProgressBar* Flood;
  QChartView* Graph3;
  QLabel* Label3;
  QProgressBar* Animation2;  // busy while downloading
  QListWidget* List1;        // the last ten speeds, hidden

  // The folder whose subfolders the disk page compares (a local path).
  QString Dir1Path() const;
  void SetDir1Path(const QString& localPath);
  void Dir1_Change();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void SSOption1_Click(int Index);
  // Downloads the test file into `localPath`; true when the transfer completed.
  bool Download_File(const QString& remoteName, const QString& localPath);

  // The charts' points as shown: labels and values.
  QStringList PointLabels(const QChartView* chart) const;
  QList<double> PointValues(const QChartView* chart) const;

  // The clock of the performance test, in milliseconds from any start; tests set their own.
  std::function<qint64()> elapsedMs;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildDiskPage(QWidget* page);
  void buildPerformancePage(QWidget* page);
  void buildInternetPage(QWidget* page);
  void loadScores();
  void loadSpeeds();
  void saveScores();
  void setPoints(QChartView* chart, const QStringList& labels, const QList<double>& values);
  QString downloadFile() const;

  struct Points {
    QStringList labels;
    QList<double> values;
  };
  QHash<const QChartView*, Points> points_;  // what each chart shows
  QFileSystemModel* folders_;
  bool saved_ = false;
};
