#pragma once
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

class DataControl;
class QCalendarWidget;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTableWidget;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QToolButton;
namespace Vendal {
class VtOption;
}

// The sales window: the one main window of the till, open from the end of the start-up to
// the end of the run. Every sale is keyed, shown and closed in it; it also carries the
// status bar, the parked sales, the restaurant tables, the banner and the desk, and the
// timers and network sockets of the whole run. Other windows reach it through
// Instance(): its public variables, its public methods and its controls by name.
//
// Its members are defined by topic, each in the folder of the subsystem that owns it
// (sale/FrmMain_Entry.cpp and the like); this file's own FrmMain.cpp builds the frame.
// The design is 9600 x 7200 twips (640 x 480 pixels); control positions are twips of the
// client area, below the menu bar.
class FrmMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit FrmMain(QWidget* parent = nullptr);
  ~FrmMain() override;

  // The sales window of this run, loaded (not shown) on first use.
  static FrmMain& Instance();

  // ---- Public variables: the sale in progress and channels between windows ----------
  // Amounts are doubles: single precision would lose cents on a long receipt.
  double Total = 0;              // running total of the receipt in progress
  int16_t KeyDpto = 0;           // department (1 to 30) of the next department sale
  QString BufferMult;            // quantity multiplier of the next line ("1" when none)
  int16_t Linea = 0;             // next free row of the receipt grid (1 = empty)
  double oldbuffer = 0;          // amount of the last department line
  double OldTotal = 0;           // total of the receipt being closed
  double ImporteAbonado = 0;     // amount tendered so far on the receipt being closed
  double LastDocTotal = 0;       // total of the previous receipt
  int16_t NumeroCajeroActual = 0;  // current cashier (0 = none)
  QString NombreCajeroActual;
  int16_t PermitirCajeroLibre = 0;  // a receipt may be closed with no cashier
  QString FormaDePago;              // form of payment of the receipt being closed
  float TimeAbandon = 0;            // time of day in seconds of the last activity on the sale
  float TimeAbandonPreset = 0;      // seconds idle before an open sale is locked or dimmed
  QString TimeAbandonMode;          // "2": lock, dim and cancel an abandoned sale
  float TimeAbandonCancelDoc = 0;   // seconds idle before an abandoned sale is parked and voided (0 never)
  QString UnBlockKey;               // key that unlocks a locked sale ("1" Esc, "2" space)
  QString CentsBalanza;             // "Si": scale barcodes carry the amount in cents
  QVariant paramFrmMemo;            // parameter handed to a new memo window
  bool UnloadModeMemo = false;      // the memo windows are being closed by the memo menu
  bool FlagEnvioDom = false;        // the receipt being closed is a home delivery
  QString tcpClientLastError;       // last error of the print-server client socket
  double PrintSaldoCliente = 0;     // customer balance to print on the next receipt
  int16_t PrintSaldoNumCli = 0;     // customer whose balance is printed
  bool DataArrivalDisabled = false;  // incoming network commands are ignored
  bool paramRecycle = false;         // the recycle-bin window changed the catalogue

  // ---- Receipt and entry area --------------------------------------------------------
  QTableWidget* Factura;              // the receipt grid, laid out at load
  QLineEdit* TxtEdit;                 // editor laid over a grid cell (hidden while no edit is open)
  std::array<QLabel*, 4> SSPanel1{};  // frames: 0 total, 1 item count, 2 status bar, 3 entry
  QLabel* PctBackLblIntro;
  QLabel* LblIntro;                   // the entry buffer as typed
  QLabel* PctBackLblMult;
  QLabel* LblMult;                    // the quantity multiplier
  std::array<QLabel*, 5> Lbl{};       // 0 clock, 1 receipt number, 2 date, 3 "Neg", 4 "Stk"
  std::array<QLabel*, 2> SSPanel2{};  // 0 the "x" of the entry area, 1 "Items"
  QCheckBox* OptPrecio2;              // second price for the lines sold
  QLabel* PctBackLblTotal;
  QLabel* LblTotal;                   // the running total
  QLabel* LblSbtl;                    // "TOTAL" or "SUBTOTAL"
  QLabel* LblQ;                       // quantity of the last article
  QLabel* LblStock;                   // stock of the last article
  QLabel* ShapeBlink;                 // blink mark of the total
  QLabel* lbl3d;                      // 3-D frame of the total
  QLabel* PctBackLblLastPrint;
  QLabel* LblLastPrint;               // total of the last printed receipt
  QLabel* PctBackLblItems;
  QLabel* LblItems;                   // items in the receipt

  // ---- Status bar and status icons ---------------------------------------------------
  QLabel* PctBackLblClock;  // holds Lbl[0]
  QProgressBar* Flood;      // progress while the catalogue lists load
  QLabel* Image1;           // printer-kind popup
  QLabel* Image2;
  QLabel* Image3;           // keyboard-profile popup
  QLabel* Image4;           // home deliveries
  std::array<QLabel*, 4> ImgNet{};  // network state
  QLabel* ImgSusp;          // a suspended sale exists
  QLabel* ImgDocOpen;       // the sale was loaded from a receipt grid file
  QLabel* IconMemo;
  QLabel* IconPedido;
  QLabel* IconDebito;
  QLabel* IconMail;
  QLabel* IconChat;
  std::array<QLabel*, 2> ImgIconMemo{};    // the two pictures of the memo icon
  std::array<QLabel*, 2> ImgIconpedido{};  // the two pictures of the order icon
  QFrame* IconReminder;     // a reminder is due
  QToolButton* SSPrinter;   // switches the fiscal printer off and on for lack of paper
  QLabel* SSPrinterMsg;     // shown while the fiscal printer is switched off
  QLabel* PctVolume;        // holds CmdMute, UpDown1 and Label1
  QToolButton* CmdMute;
  QSpinBox* UpDown1;
  QLabel* Label1;
  QPushButton* CmdVolume;
  QList<QPixmap> imlNet;      // pictures of the network states
  QList<QPixmap> ImgL;        // pictures of the menu items
  QList<QPixmap> ImgLbackup;

  // ---- Parked sales and restaurant tables --------------------------------------------
  QLabel* PctTh;   // the sale in the first suspend slot, in its frame PctTh2
  QLabel* PctTh2;
  QLabel* PctThB;  // the second suspend slot, in its frame PctThB2
  QLabel* PctThB2;
  QLabel* PctThC;  // the sale parked by the idle time-out, in its frame PctThC2
  QLabel* PctThC2;
  QLabel* PctBackLblTimeOut;
  QLabel* LblTimeOut;
  QLabel* PctTable;                        // the open restaurant table
  std::array<QLabel*, 2> LblTable{};
  QLabel* Picture1;                        // panel of the restaurant tables
  std::array<Vendal::VtOption*, 20> VtOption1{};  // the table buttons of the current page
  std::array<QPushButton*, 7> Command1{};  // table pages, and a jump to a table by number
  QListWidget* File1;                      // the table account files of a page

  // ---- Banner, desk and appearance ---------------------------------------------------
  QLabel* PanelBanner;   // opens the banner settings
  QLabel* pctBanner;
  QLabel* VtBanner1;     // the scrolling banner
  QLabel* PanelBanner2;  // editor of the banner text
  QPushButton* CmdBanner;
  QSlider* Slider1;
  QLineEdit* TxtBanner;
  QLabel* PctFrontLogo;
  QLabel* PctLogo;
  QLabel* PctBackLogo;
  QLabel* PctFrontCalendar;
  QLabel* PctBackCalendar;
  QLabel* PctBackCalendarSource;
  std::array<QCalendarWidget*, 3> Calendar1{};  // the month calendars with the reminders
  QLabel* PctCortina;  // curtain animation
  QLabel* PctTexture;  // the skin texture
  QLabel* PctShadeImg0;
  QLabel* PctShadeImg1;  // the dimming cover of the receipt grid, holding SSPanel3
  QLabel* PctShadeImg2;
  QLabel* PctShadeImg3;
  QLabel* PctShadeImg4;
  QLabel* PctShadeImg5;
  QLabel* SSPanel3;      // the shading level: SSCheck1, Slider2, Label2, Label3
  QCheckBox* SSCheck1;
  QSlider* Slider2;
  QLabel* Label2;
  QLabel* Label3;

  // ---- Menu bar ----------------------------------------------------------------------
  // 0 to 7 the menus of the bar; 8, 9, 10 and 12 popup menus (printer kind, receipt,
  // reconnection, memos). There is no element 11.
  std::array<QMenu*, 13> mnuMain{};

  // ---- Timers: none ticks until the load sets it going --------------------------------
  QTimer* TmrBlend;      // 25 ms: steps of the desk's shading animation
  QTimer* tmrCheckNet;   // network check of a slave
  QTimer* TmrReconnect;  // 5000 ms: re-dials the master
  QTimer* TmrKey;        // the one-shot task after the load, then the key-beep throttle
  QTimer* TmrCnslt;      // 4000 ms: housekeeping, once the catalogue lists are loaded

  // The key timer's tick lets the next key beep sound, and stops the timer.
  void TmrKey_Timer();

  // ---- TCP sockets -------------------------------------------------------------------
  // The network of points of sale: a slave dials the master on TcpNet[0]; the master
  // listens on TcpNetListener (the listening side of element 0) and accepts each station
  // on a further element.
  QList<QTcpSocket*> TcpNet;
  QTcpServer* TcpNetListener;
  QTcpSocket* tcpClient;  // client of a fiscal print server on another station
  QTcpSocket* tcpCall;    // calls of the chat between stations
  QTcpSocket* tcpCall2;

  // ---- Data controls -----------------------------------------------------------------
  DataControl* DataCompAB;
  DataControl* DataSalesByDate;
  DataControl* DataPluSales;
  DataControl* DataPluSales2;
  DataControl* DataZ1;  // record source "Main"
  DataControl* DataZ1b;
  DataControl* Data1;

  // ---- Sale records ------------------------------------------------------------------
  // Appends one row to the activity log when `Forced` or while activities are logged.
  void Write_Bkspc(const QString& Actividad, int16_t Tipo, bool Forced);

 private:
  void buildWindow();
  void buildTotalArea(QWidget* client);
  void buildEntryArea(QWidget* client);
  void buildStatusBar(QWidget* client);
  void buildStatusIcons(QWidget* client);
  void buildParkedSales(QWidget* client);
  void buildTables(QWidget* client);
  void buildBanner(QWidget* client);
  void buildDesk(QWidget* client);
  void buildMenus();
  void buildTimers();
  void buildSockets();
  void buildDataControls();
};
