#pragma once
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// "Vendal - Monitor de Red": which of the shop's stations answer on the network. It
// pings this station and the stations of the settings SlaveName1 to SlaveName10, tests
// the command network end to end with an echo to one of them, and shows a wiring chart
// for network cables. Opened modally from the system menu; the dispatcher signals the
// echo's answer on Label3, loading the window unshown when it is not loaded.
class FrmNetMon : public QDialog {
  Q_OBJECT

 public:
  explicit FrmNetMon(QWidget* parent = nullptr);
  ~FrmNetMon() override;

  // The loaded window, loaded (not shown) when it is not.
  static FrmNetMon& Instance();
  // "EchoAnsw" for this station: the answer indicator reads "Ok.".
  static void EchoAnswered();

  // Station grid: row 0 the headers, row 1 this station, rows 2 to 11 SlaveName1 to 10.
  QTableWidget* Grd;
  QGroupBox* Frame1;  // "Llamada a PC"
  QComboBox* Combo1;
  QPushButton* Command2;  // "Test"
  QLabel* Label4;
  QLabel* Label3;  // the answer indicator
  std::array<QPushButton*, 3> Command1{};  // "&Refrescar", "Cerrar", "Diagrama de Conexión"
  QWidget* Picture1;  // the cable chart panel
  QTableWidget* Grd1;  // the chart grid
  QTimer* Timer1;      // 500 ms: blinks the indicator after an echo test
  QLabel* Image1;      // the station picture
  QLabel* Image2;      // the own-station picture

  // The grid's cell as text (row 0 the headers).
  QString TextMatrix(int row, int col) const;

  // Pings every named station and shows its address, time, state and message.
  void Ping_All();
  void Form_Activate();
  void Command1_Click(int Index);
  // The echo test: "EchoMsg" to the station chosen, and up to 5 seconds for its answer.
  void Command2_Click();
  void Timer1_Timer();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildGrid();
  void buildEchoFrame();
  void buildButtons();
  void buildChart();
  void Form_Load();
  void setTextMatrix(int row, int col, const QString& text);
  void pingRow(int row);
  void showChart();
  void hideChart();
  void unload();

  int16_t blinks_ = 0;
  bool pinging_ = false;
  bool unloaded_ = false;
};
