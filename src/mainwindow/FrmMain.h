#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <map>
#include <cstdint>
#include <memory>
#include <optional>

struct CloseJournal;
struct Z1Journal;
namespace Amounts {
struct ReceiptVat;
}
class DataControl;
enum class PrinterFault;
class FrmMemo;
class ReceiptModel;
class VbError;
class PrintServerLink;
class QAction;
class QCalendarWidget;
class QCheckBox;
class QDateTime;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QSpinBox;
class QTcpServer;
class QTcpSocket;
class QTimer;
class QToolButton;
namespace Vendal {
class ReceiptView;
class VtBanner;
class VtOption;
}
namespace TextFile {
class TextWriter;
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
  // What the presses before the last one took, in cash: it stays cash in the books and on
  // the paper whatever form of payment the last press takes the rest in.
  double PaidInCashBefore = 0;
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
  int32_t PrintSaldoNumCli = 0;     // account whose balance is printed (an account Id)
  bool DataArrivalDisabled = false;  // incoming network commands are ignored
  bool paramRecycle = false;         // the recycle-bin window changed the catalogue

  // ---- Receipt and entry area --------------------------------------------------------
  ReceiptModel* Receipt;              // the sale's lines, shown by the grid `Factura`
  Vendal::ReceiptView* Factura;       // the receipt grid, laid out at load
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
  QHash<QString, QPixmap> ImgL;  // pictures of the menu items, by key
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
  Vendal::VtBanner* VtBanner1;  // the scrolling banner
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

  // The window backgrounds (mainwindow/FrmMain_Skin.cpp): the frame of the picture store
  // Skins chosen last, and the window's background from it: the frame of the window's own
  // picture by its name, or the frame chosen last for a window without one. A picture
  // that cannot be had leaves the window's background as it was.
  int16_t SkinsFrame = 1;
  void Skin(QWidget* frm);

  // ---- Desk: window menu, theme pictures, shade settings, banner, volume, chime -------
  // (mainwindow/FrmMain_WindowMenu.cpp, mainwindow/FrmMain_Theme.cpp,
  // mainwindow/FrmMain_Shade.cpp, mainwindow/FrmMain_Banner.cpp, mainwindow/FrmMain_Volume.cpp,
  // mainwindow/FrmMain_Desk.cpp)
  // "Venta&na": 1 puts the window and the catalogue in their places, 2 the floating
  // customer display, 7 the classic price look-up, 10 shows or hides the banner by its
  // caption, 12 to 14 switch the theme picture, the logo and the gradients.
  void MnuWindow_Click(int Index);
  // The theme menu: "Paisajes" and one item for each entry of "Img\Temas\".
  void Fill_ThemeMenu();
  // A theme chosen: stored, a new picture order, and the program started again.
  void mnuTheme_Click(int Index);
  // The next landscape picture of the theme, brought in by a cross-fade.
  void DisplayImage();
  // One step of the fade: the new picture laid over the shown one at alpha 255 - Counter.
  void BlendStep(int16_t Counter);
  void TmrBlend_Timer();
  // The pointer's buttons on the pictures and the shade: 1 left, 2 right, 4 middle.
  void PctFrontCalendar_MouseDown(int Button);
  void PctFrontLogo_MouseDown(int Button);
  void PctShadeImg1_MouseDown(int Button, const QPoint& at);
  // The shade's settings panel.
  void Slider2_Change();
  void Label3_Click();
  void SSCheck1_Click(int Value);
  // The banner's editor.
  void PanelBanner_Click();
  void TxtBanner_Change();
  void Slider1_Change();
  void CmdBanner_Click();
  // The volume: its button, the up-down and its loss of focus, the mute toggle.
  void CmdVolume_Click();
  void UpDown1_Change();
  void UpDown1_LostFocus();
  void CmdMute_Click(int Value);
  // The status bar's labels: the clock label sounds the hourly chime.
  void Lbl_Change(int16_t Index);
  // The "x" of the entry area ends the system at once; "Items" does nothing.
  void SSPanel2_Click(int16_t Index);

  int16_t ImageNumber = 0;     // the landscape picture shown, 0 before the first
  int16_t BlendCounter = 255;  // the fade's step; 255 while no fade runs
  int16_t ShadeLevel = 0;      // tint of the shade: 0 plain, 1 to 255 the theme, 256 blue
  int16_t VolumeLevel = 0;     // the speakers' volume last set from the up-down, 0 to 100

  // ---- Menu bar ----------------------------------------------------------------------
  // 0 to 7 the menus of the bar; 8, 9, 10 and 12 popup menus (printer kind, receipt,
  // reconnection, memos). There is no element 11.
  std::array<QMenu*, 13> mnuMain{};

  // ---- Timers: none ticks until the load sets it going --------------------------------
  QTimer* TmrBlend;      // 25 ms: steps of the landscape picture's cross-fade
  QTimer* tmrCheckNet;   // network check of a slave
  QTimer* TmrReconnect;  // 5000 ms: re-dials the master
  QTimer* TmrKey;        // the one-shot task after the load, then the key-beep throttle
  QTimer* TmrCnslt;      // 4000 ms: housekeeping, once the catalogue lists are loaded

  // The key timer's first tick does the start-up work left after the load (the reminder
  // calendars, the catalogue lists); every tick lets the next key beep sound, and stops
  // the timer (daily/FrmMain_StartupOneShot.cpp).
  void TmrKey_Timer();
  // That start-up work now, unless it has run: the catalogue asked for within the second
  // after the load opens on the lists it builds.
  void StartupWorkNow();

  // ---- TCP sockets -------------------------------------------------------------------
  // The network of points of sale: a slave dials the master on TcpNet[0]; the master
  // listens on TcpNetListener (the listening side of element 0) and accepts each station
  // on a further element.
  QList<QTcpSocket*> TcpNet;
  QTcpServer* TcpNetListener;
  PrintServerLink* tcpClient;  // client of a fiscal print server on another station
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
  // The same under the station's and cashier's mark `Mark` ("PV1-ab "), where the setting's
  // is not the one to give: the line of an operation made by another cashier.
  void Write_Bkspc(const QString& Actividad, int16_t Tipo, bool Forced, const QString& Mark);

  // ---- Sale entry and receipt grid (sale/FrmMain_*.cpp) ---------------------------------
  // The sale in progress: every key of the window reaches Form_KeyDown first (the key
  // preview), which edits the entry buffer and the multiplier and dispatches the key
  // table; the line procedures add lines to the receipt grid, update the total, the
  // labels and the customer display, and write the sale to its crash-recovery file.
  // Other windows replay keys through Form_KeyDown, or set the entry and call Add_Plu or
  // Add_Dpto, as the sales window's own keys do.
  void Form_KeyDown(int16_t KeyCode, int16_t Shift);
  // Sells the article whose code is in the entry buffer (empty: the last one sold by code).
  void Add_Plu();
  // Sells the entry amount (hundredths with two decimals) on department KeyDpto.
  void Add_Dpto();
  // The carry-forward line: the previous receipt's total at the head of an empty receipt.
  void Add_Transporte();
  // The sale on screen and on the customer display shows the rounded running total.
  void SubTotal(int16_t NoBeep);
  // Covers the receipt grid with a dimmed picture of itself (tinted by ShadeLevel, the
  // time over it with ClockShadeOn) and plays sound 13. A first showing does nothing while
  // the cover shows and hides the cover's level panel; otherwise the cover is redrawn.
  void CreateShade(bool FirstShow);
  // Empties the grid and the entry, resets the document customer and removes the
  // crash-recovery file.
  void Factura_Clear();
  // Writes the sale as a receipt grid file (sale/ReceiptGridFile.h); failures reach the caller.
  void Factura_Save(const QString& FileName);
  // Count copies of Text, each after "|" (column 11 of an article line).
  static QString RepeatCode(const QString& Text, double Count);
  static bool CheckCodeBarEAN13(const QString& Code);
  static bool CheckCodeBarEAN8(const QString& Code);
  // The 12 digits of Code followed by their EAN-13 check digit.
  static QString CalcControlDigitEAN13(const QString& Code);
  // The labels LblIntro, LblTotal, LblTable and the clock label Lbl(0) have change
  // handlers: their captions are written through SetCaption, which runs the handler when
  // the caption changes.
  void SetCaption(QLabel* label, const QString& caption);
  void LblIntro_Change();
  void LblTotal_Change();
  void LblTable_Change(int16_t Index);

  // The window's own state of the sale; other windows leave it alone.
  bool DecimalTyped = false;     // the entry buffer holds a decimal point
  QString LastPluCode;           // last article sold by code; the sell key alone sells it again
  int16_t LastDpto = 0;          // department of the last department line, 0 none
  int16_t DptoRepeatCount = 0;   // repetitions of the last department line
  double LineAmount = 0;         // amount of the department line being sold
  double LineQty = 0;            // its quantity
  bool PartialPayment = false;   // part of the total tendered: no line may be added
  int16_t GridVisibleRows = 16;  // line rows in view at once (14 while the banner shows)
  bool TableMode = false;        // restaurant mode (setting RestoMode)
  bool RestoringCrash = false;   // the start-up rebuilds the sale from its recovery file
  bool LoadingFile = false;      // a receipt grid file is being sold again
  bool GridEditing = false;      // the in-grid line editor is open
  bool BannerEditing = false;    // the banner text is being edited

 private:
  // Every key pressed anywhere in the window reaches Form_KeyDown first.
  void installKeyPreview();
  void buildWindow();
  void buildTotalArea(QWidget* client);
  void buildEntryArea(QWidget* client);
  void buildStatusBar(QWidget* client);
  void buildStatusIcons(QWidget* client);
  void buildParkedSales(QWidget* client);
  void buildTables(QWidget* client);
  void buildBanner(QWidget* client);
  void buildDesk(QWidget* client);
  void createMenus();
  void buildMenus();
  void buildTimers();
  void buildSockets();
  void buildDataControls();
  void connectDesk();
  // The banner's layout: shown with its record, or hidden (the window menu's item 10).
  void showBanner();
  void hideBanner();
  int16_t chimedHour_ = -1;  // the hour whose chime has sounded

  // ---- Load: start-up settings, key table, printer start, receipt layout --------------
  // The load turns the station's settings into the running state, starts the printer
  // and puts the window on screen, step by step, reporting its progress on the start-up
  // form (mainwindow/FrmMain_Load.cpp and the files named below).
 public:
  // The load of the window: once per run, when the start-up form shows it.
  void Form_Load();
  // Brings the receipt printer of the settings into a known state; once, in the load
  // (mainwindow/FrmMain_PrinterStart.cpp).
  void Init_Printers();

 private:
  // Read at load for the window's own procedures of the sale, the printing and the
  // housekeeping (mainwindow/StartupSettings.cpp, mainwindow/KeyTable.cpp).
  bool ChangeResOn = false;      // the screen was switched to 640 x 480
  bool Price2NotDefault = false;
  bool Price2Persistent = false;
  bool ClockOnDisplay = false;   // the customer display shows the time when idle
  bool ConfirmClose = false;     // the close of a receipt asks for confirmation
  bool ShowStockOnSale = false;
  bool PrintOfferText = false;
  QString OfferText;
  bool PrintHideChar = false;
  QString HideCharCaption;
  std::array<int16_t, 11> ScaleDepts{};  // departments of scale barcodes 20 to 30
  QString ScaleCodeFormat;               // its leading number picks the scale barcode layout
  int16_t CurrentSkin = 0;
  bool Z1Pending = false;                // a daily close is due (mainwindow/ReceiptLayout.cpp)

  // Steps of the load.
  void showVersion();
  void switchResolution();
  void placeWindow();
  void readStationRole();
  void readSalesPoint();
  void readStationName();
  void readSaleSettings();
  void readLogsCashierAccess();
  void loadSkinPictures();
  void readKeyTable();
  void readSounds();
  void applyColours();
  void layoutReceipt();
  void readReceiptPrintLayout();
  void showOnScreen();

  // ---- Line corrections, voiding, in-grid editing and rebuilding a sale ----------------
  // (sale/FrmMain_Corrections.cpp, sale/FrmMain_Void.cpp, sale/FrmMain_GridEdit.cpp,
  // sale/FrmMain_DocumentLoad.cpp; SaveDocument in fiscal/FrmMain_SaleRecords.cpp)
 public:
  // Deletes the selected line (the last one when the selection lies below the lines);
  // the line deleted last can be brought back by Undo_DeleteItem.
  void Delete_Item();
  // Lowers the quantity of the selected line by the multiplier, which keeps its value.
  void Reduce_Item();
  // Sells the line deleted last again, as a new last line at today's price.
  void Undo_DeleteItem();
  // Ends the sale in progress without closing it. -1 only clears it; any other value
  // (callers pass 0) voids it in full: the sale is kept in UndoVoid.dbp, archived as
  // "Doc. Anulado", logged, and its undo is offered.
  void Anular(int16_t mode_suspend);
  // The undo of a void: the sale on screen is voided in its turn and the sale voided
  // before comes back. Nothing happens while no voided sale is stored.
  void Undo_Anular();
  // Sells every line of a receipt grid file again after the lines on screen, at today's
  // prices, and takes the file's document customer. With NoError a line that fails is
  // skipped; without it the first failure ends the load. A missing, cut-short or damaged
  // file is told to the cashier; only the lines it holds whole are sold.
  void Factura_Load(const QString& FileName, bool NoError);
  // What a reload found in a receipt grid file it could read.
  struct StoredSale {
    bool whole = true;  // it holds its whole header and every line its header announces
    int linesSold = 0;  // the lines it holds whole, each sold again
  };
  // Factura_Load of the full path `file`, telling nothing of a damaged file:
  // the caller names it. Empty when the file could not be read (that is told).
  std::optional<StoredSale> sellStoredSale(const QString& file, bool NoError);
  // Stores a copy of the data folder's file Filename in the document archive
  // Comprobantes.mdb, with its description, customer and amount; with `closeKey`, the row
  // is filed under that key of its close, to be found again by it. Dated `moment` (a
  // document printed before, its paper's), or now.
  void SaveDocument(const QString& Detalle, int16_t Cli, double importe, const QString& Filename,
                    const QString& closeKey = {}, const QDateTime& moment = {});

  // Events of the receipt grid and of its cell editor TxtEdit. A double click on a
  // quantity, description or unit price opens the editor over the cell; Enter writes the
  // value back and re-totals the receipt from its lines, Esc leaves the line as it was.
  void Factura_DblClick();
  void Factura_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
  void Factura_GotFocus();
  void Factura_SelChange();
  void Factura_Scroll();
  // A click on the status panel's progress bar dims the receipt at once.
  void Flood_Click();
  void TxtEdit_GotFocus();
  void TxtEdit_KeyDown(int16_t KeyCode, int16_t Shift);
  void TxtEdit_LostFocus();

  int16_t GridMouseX = 0;      // twips from the grid's left edge of the last press on it
  bool GridEditOffer = false;  // the cell being edited carried the offer mark "!"

 private:
  // The line deleted last, kept for its undo; a further delete replaces it.
  struct DeletedLineMemory {
    QString Code;         // empty for a department line
    double Quantity = 0;
    double LineTotal = 0;
    double UnitPrice = 0;  // re-enters a department line of more than one unit
    int16_t Department = 0;
    QString Description;
    QString NegativeMark;
    QString SecondPriceMark;
    QString ScaleDigit;
    bool Available = false;
  } DeletedLine;

  // The 13-character scale barcode a weighed article's 7-character line code came from,
  // rebuilt from the line's total; other codes come back as they are.
  QString ScaleBarcode(const QString& code, double lineTotal, const QString& scaleDigit) const;
  // An activity of the corrections; a log that cannot be written does not stop them.
  void LogCorrection(const QString& activity);
  void connectGridEvents();
  void commitGridEdit();

  // ---- Closing a receipt: tender, printing and posting; the fiscal receipt and its records ----
  // (sale/FrmMain_Tender.cpp, sale/FrmMain_Close.cpp, sale/FrmMain_Posting.cpp,
  // fiscal/FrmMain_Print.cpp, fiscal/FrmMain_ReceiptNotes.cpp, fiscal/FrmMain_PrintExtras.cpp,
  // fiscal/FrmMain_AuditTape.cpp, fiscal/FrmMain_PrintStd.cpp; Write_Bkspc_2 in
  // fiscal/FrmMain_SaleRecords.cpp)
 public:
  // The close key: one press takes one amount tendered; once the total is covered (or on a
  // press without amount) the tender dialogs run, and the sale is printed, posted and cleared.
  void CashTend();
  // Finishes a fiscal receipt left open as a receipt of one item of 0.01, booked like any
  // receipt; every call first reprograms the trailer lines the receipt notes use.
  void PrintDummyDoc();
  // Opens the next plain fiscal receipt at once and writes its head on the audit tape.
  void Print_FinalHeader();
  // Brings the last closed sale (Recall.dbp) back to the grid to be closed again.
  void Reprint_LastTique();
  // The paper-pause button: non-zero pauses the fiscal printer, 0 resumes it.
  void SSPrinter_Click(int16_t Value);
  // The sale records: one audit-tape line (its first 45 characters), one register row,
  // one line of today's account-movement log. The tape's row bears `moment`; none, now.
  void PrintToCinta(const QString& a, const QDateTime& moment = {});
  void Write_FactReg(const QDateTime& Fecha, int32_t Num, double importe, const QString& Cajero, int16_t Cliente,
                     const QString& cond);
  void Write_Bkspc_2(const QString& a);
  void Write_Bkspc_2(const QString& a, const QString& Mark);

  // The plain receipt of printer kinds 0 (printed on the standard printer) and -1 (not
  // printed); on both the receipt number advances. The header and trailer captions on
  // the standard printer, in its receipt font.
  void Print_TiqueStd();
  void Print_HeaderStd();
  void Print_TrailerStd();

  // A sale closed as a quotation: on the page printer (printer kinds below 1) a ruled
  // page of at most 48 items, true when it was printed; on the fiscal printer a
  // non-fiscal "PRESUPUESTO" with its lines on the audit tape.
  bool Print_PresupuestoStd();
  void Print_Presupuesto();
  // A sale closed as a delivery note on the fiscal printer, charged at once to the
  // customer's debt-book account, whose delivery-note counter advances.
  void Print_Remito();

  double AmountDue = 0;  // still due on the receipt being closed; 0 while no close has begun

 private:
  double LastChange = 0;             // change of the last close, shown again on an empty receipt
  double CommissionSalesAmount = 0;  // consignment lines of the receipt just printed
  double DepositAmount = 0;          // container-deposit lines of the receipt just printed
  QString DepositList;               // "word(quantity) " per deposit line, for the receipt's foot

  void closeEntryReset();
  void tenderPress();
  void PrintAndPost();
  bool printClosedSale(CloseJournal& journal);
  bool printClosedSaleOrTell(CloseJournal& journal);
  void cancelFiscalReceipt();
  bool printDocument(const CloseJournal& journal);
  void countCommissionAndDeposits();
  PrinterFault tryFiscalReceipt(CloseJournal& journal);
  void bookPrintedReceipt(const CloseJournal& journal);
  void saleStaysOnReceipt();
  void postClosedSale(CloseJournal& journal, bool resumed);
  void preparePosting(CloseJournal& journal, bool posts, int32_t number, std::map<int, QByteArray> articles);
  void Print_TiqueFiscal();
  void printReceiptBody();
  void finishReceipt();
  void storeInvoiceRow();
  void printInvoiceSummary(const Amounts::ReceiptVat& vat);
  void printTotals();
  void composeTrailer();
  void showLastPrint();
  // The sold articles' records with the sale's counters, by record number, read and not
  // written; the document customer's profile takes the articles it lacked.
  std::map<int, QByteArray> postedArticles(bool customerDocument, bool& profileChanged);
  // The article history, its rows dated `moment` (the paper's), and the sales by article
  // of the sale's lines.
  void postArticleRows(const QDateTime& moment);
  // The customer's visit, profile and purchase of the month the close began in, also when a
  // start in a later month finishes it (a journal of an earlier version names none: this
  // month's), its slot opened or emptied as CustomerFigures::PostInMonth says.
  void postCustomer(bool profileChanged, const CloseJournal& journal);

  // ---- Start-up data, station role, parked sales, window furniture, shutdown ----------
  // The rest of the load (mainwindow/StartupFiles.cpp, mainwindow/StationRole.cpp,
  // mainwindow/WindowFurniture.cpp, mainwindow/StartupDatabases.cpp,
  // sale/FrmMain_TablesAtStart.cpp, sale/FrmMain_ParkedAtStart.cpp) and the close of the
  // window (mainwindow/FrmMain_Shutdown.cpp).
 public:
  bool BannerOn = false;                 // the banner shows (setting BannerVisible)
  std::array<QString, 10> AccDirPath;    // shortcut folders 1 to 9 of "&Acceso Directo"
  std::array<QString, 10> AccDirAction;  // what the window does after opening each of them
  int16_t TablePageCount = 0;            // pages of 20 restaurant tables, 3 to 50
  QList<int16_t> TableGroupColor;        // entry t: colour of table t + 1, 0 where no group covers it
  int16_t TablePage = 0;                 // the table page shown, 0 = tables 1 to 20

  // ---- Customer order notes (sale/FrmMain_OrderNotes.cpp) ------------------------------
  // The orders menu: 0 shows the pending notes, 1 recovers the notes deleted today and
  // starts the program again, 2 opens a new note.
  void MnuPedidos_Click(int Index);
  // The pending notes without an alarm come forward in a cascade, the newest on top.
  void IconPedido_Click();
  // Every pending note comes forward (a right click on the order icon).
  void IconPedido_DblClick();

 private:
  // The start-up reopens every note file, hidden, under a new note number.
  void reopenOrderNotes();
  void connectOrderNotes();

 public:
  // ---- Restaurant tables (sale/FrmMain_Tables.cpp) -----------------------------------
  // The page buttons: 0 to 3 step back or forward one or two pages, 4 and 5 go to the
  // first and the last page, 6 asks for a table number and opens that table.
  void Command1_Click(int16_t Index);
  // A table button pressed (its table opens, the counter sale parked first) or released
  // (its table closes and, unless another table is opening, the counter sale comes back).
  void VtOption1_Click(int16_t Index, bool& Value);

 private:
  void Show_TablePage(int16_t Page);
  void Mark_OpenTables(int16_t Page);
  void connectTables();
  int16_t OpenTableButton = 0;  // 1 + index of the pressed table button, 0 at the counter
  bool TableSwitching = false;  // the window itself releases a table: the counter stays parked

 public:
  bool ClockShadeOn = false;             // the shade over an idle sale shows the time

  // ---- File menu and utilities menu (sale/FrmMain_FileMenu.cpp, mainwindow/FrmMain_ToolsMenu.cpp)
  // The file menu; other windows and the network's remote close run items 13 (end the
  // program) and 14 (close the system). Items whose windows the program does not have
  // do nothing.
  void MnuFile_Click(int Index);
  // The utilities of "&Acceso Directo": the maker's companion programs; the update of the
  // program is item 1.
  void mnuTools_Click(int Index);
  // "&Acceso Directo", any item or submenu header: "&Auto Actualizar Vendal.exe" is
  // offered on a master or stand-alone station only; 10 to 18 open the user's shortcuts
  // 1 to 9 and then minimise the window or end the program as each says.
  void MnuExec_Click(int Index);
  // "Explorar la carpeta Vendal": 0 the data folder.
  void mnuExploreVendal_Click(int Index);
  // "Copias de Seguridad": 0 the manual copy, 1 the account movements, 3 to 9 the weekday
  // copies of today and the six days before, 11 the removable drive's copy.
  void mnuExploreBackupDir_Click(int Index);
  // "Explorar la carpeta Vendal en": the shared program folder of the station named by
  // the element's caption.
  void mnuExploreIn_Click(int Index);
  // "&Ayuda": 1 the keyboard help, 2 the user manual, 8 the about window.
  void MnuHelp_Click(int Index);
  // "&Base de Datos PLU" (articles/FrmMain_PluMenu.cpp): item 1 "&Deshacer && Rehacer"
  // opens the article change journal and, after a change was undone or redone there,
  // rebuilds the catalogue lists with the code index.
  void mnuPLU_Click(int Index);

 private:
  void manualBackup();  // file menu item 9
  void openShortcut(int n);
  void pictureMenus();  // the load's pictures of the menu items

 public:
  // The window is asked to close. UnloadMode 0 the user, 1 the program itself (the file
  // menu, a remote close): the exit housekeeping, then the shutdown, which ends the
  // program; a refused close sets Cancel and leaves everything as it was. 2 and above
  // (the session ends, SIGTERM, SIGHUP): the same close, with nobody there to answer.
  void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
  // The window keeps its size; minimised, it hides the till's other windows.
  void Form_Resize();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void prepareStartupFolders();
  void bindAuditTape();
  void backUpPreviousVersion();
  void startStationRole();
  void fallBackToLocalFiles();
  void autoCopyAtStart();
  void openRunFiles();
  void connectNetwork();
  void showReceiptNumberAndCodes();
  void furnishWindow();
  void setUpTables();
  void bindSalesDatabases();
  void showDeliveriesAndDate();
  void restoreParkedSales();
  // A close that a previous run left between the printer and the posting (sale/FrmMain_CloseRecovery.cpp);
  // `printerStarted` false when the till starts without its printer, which is then not asked.
  void settleInterruptedClose(bool printerStarted = true);
  // False while the sale stays in the journal; `tellFailure` says so to the user.
  bool finishInterruptedClose(bool tellFailure = true);
  void loadJournalSale(const CloseJournal& journal);
  // A printed sale whose posting failed leaves the receipt and waits in the journal.
  void keepPrintedSaleInJournal(const CloseJournal& journal, const VbError& e);
  // Housekeeping: the sale waiting in the journal posted once the receipt is free.
  void postPendingClose();
  void announceParkedSales();
  void prepareShade();
  void drawLogo();
  void watchSessionEnd();
  void shutDown();

  // ---- Saved receipts, sending the sale, home deliveries ----
  // (sale/FrmMain_SavedReceipts.cpp, sale/FrmMain_SendSale.cpp, sale/FrmMain_HomeDeliveries.cpp)
  // A sale parked as a receipt grid file and taken back: saved receipts of the data folder
  // (file menu items 3 and 4, pickers sale/FrmOpenDoc), the sale sent to another station
  // through the master's folder, and the home deliveries the close wrote (sale/FrmOpenEnv).
 public:
  // "Enviar a": the sale goes to the station named by element Index's caption; it
  // leaves this station without archive row or log line. A sale that cannot be written
  // to the master's folder stays here and nothing is sent.
  void mnuSend_Click(int Index);
  // "Ver &Envíos a Domicilio" (receipt menu item 11): the sale is reset and the home
  // delivery chosen in the picker is loaded onto the receipt; its file stays.
  void OpenHomeDelivery();
  // The home-delivery icon runs the receipt menu's item 11.
  void Image4_Click();

 private:
  // File menu item 3: the sale kept as a saved receipt, archived as "Doc. Guardado" and
  // reset. A sale that cannot be written stays on the receipt.
  void SaveReceipt();
  // File menu item 4: the sale is reset and the saved receipt chosen in the picker loaded.
  void OpenSavedReceipt();

  // ---- Network and the sale: sales sent between stations, the return to the network ----
  // (network/FrmMain_ReceivedSale.cpp, network/FrmMain_NetReturn.cpp,
  // daily/FrmMain_SaleInProgress.cpp)
 public:
  // A sale sent here by another station waits in the master's folder to be offered.
  bool ReceivedDocPending = false;
  // A sale is being entered: items on the receipt, an entry, a decimal point or a
  // multiplier keyed, or part of the total still due. Jobs that would disturb the
  // cashier wait while it is true.
  bool SaleInProgress() const;

 private:
  // Offers the sale another station sent (Yes loads it onto the receipt, No keeps it for
  // the end of the next sale, Cancel drops it).
  void OpenReceivedDocument();
  // After a void: the offer is made once the caller is done, onto a receipt still empty.
  void offerReceivedSaleAfterVoid();
  // A stand-alone station whose master answers again goes back to the network.
  void returnToNetwork();
  bool receivedOfferOpen_ = false;
  bool reconnectTickRunning_ = false;

  // ---- Network of points of sale (network/FrmMain_Net*.cpp, network/NetDispatcher) ------
  // The star of stations over TCP: a master (role 1) listens on TcpNet's element 0 and
  // accepts each station on a further element, whose "Tag" property holds the name it
  // registered with; a slave dials the master on element 0. Records travel as NetCommand
  // records (network/NetCommand.h) and are dispatched by network/NetDispatcher.
 public:
  bool ReconnectPending = false;  // the slave's link to the master dropped and is being re-dialled
  bool ShutDownOnExit = false;    // the system is closing (file menu item 14)
  // The station menus "Enviar a" and "Explorar la carpeta Vendal en": element 0
  // "[Ninguno]" is made with the window and placed by the menus; the elements of the
  // stations follow it into every menu that holds it.
  QList<QAction*> mnuSend = {NetMenuElement(this, "mnuSend")};
  QList<QAction*> mnuExploreIn = {NetMenuElement(this, "mnuExploreIn")};

  // Sends one command record: on a master to every registered station but `Exclude`, on
  // a slave to the master. A number travels as its plain decimal text. Nothing is
  // reported and nothing is kept for later.
  void CommandToNet(const QString& Comm, const QVariant& Param = {}, const QString& Exclude = {});
  // The load's step "Conectando master-esclavos": ties the sockets and the network
  // timers to their handlers, then listens on port 2002 (2003 when 2002 is taken) on a
  // station of role 1, or dials port 2002 of the master on a slave. The address to
  // listen on or dial from is the environment's VENDAL_BIND_ADDRESS, any when unset.
  void OpenNetwork();
  // The network check: when the master no longer answers, the station falls back to its
  // local files (a restart, or at once on a price checker). Also called by Get_Plu.
  void tmrCheckNet_Timer();
  void TmrReconnect_Timer();
  // The print-server link's error event, from its check of the network on.
  void tcpClient_NetCheck();
  // True when the master's data folder can be listed and holds something (a share that
  // is not mounted leaves an empty folder behind).
  bool MasterFolderReachable();
  // Events of the socket array TcpNet.
  void TcpNet_ConnectionRequest(int Index);
  void TcpNet_Connect(int Index);
  void TcpNet_DataArrival(int Index);
  void TcpNet_Close(int Index);
  void TcpNet_Error(int Index, int Number, const QString& Description);
  // A station's time to register is up: a link that has not registered is closed.
  void TcpNet_RegistrationDue(int Index);

 private:
  friend class NetDispatcher;
  static QAction* NetMenuElement(FrmMain* window, const char* name);
  void watchLink(int Index);
  void dialMaster();
  void linkLost(bool closed);
  void unloadStation(int Index);
  bool makeRoomForLink();
  void leaveRegistry(QTcpSocket* link);
  void resumeAcceptingSoon();
  // False when the link has registered already: a link registers once.
  bool RegisterStation(int Index, const QString& Name);
  // The station menus and the list of stations ("NewNetCl") are made once for a burst
  // of registrations, when the burst has been handled.
  void announceStationsSoon();
  void announceStations();
  QTimer* stationsDue_ = nullptr;
  void SetLinkPicture(int Number);
  void ShowNetClients();
  void RefreshNetMenus();
  void checkNet(bool fromPrintServer);
  bool netCheckRunning_ = false;
  // Lets go of the sockets' events before the window's parts are destroyed.
  struct NetEventsRelease {
    FrmMain* window;
    ~NetEventsRelease();
  } netEventsRelease_{this};

  // ---- Daily close ----
  // (daily/FrmMain_Z1.cpp)
 public:
  // The daily close Z1: the fiscal Z (or the Z1 page on the standard printer), the final
  // report FrmX1, a row in each history database, a line in the consignment and deposit
  // lists, and the day's totals zeroed (the receipt number runs on); a master first
  // tells its stations to close too. It asks and tells the user itself. Callers empty
  // M1.ParamStr and set M1.DialogResult first: 0 the report waits for the user, -1 an
  // unattended close whose report closes itself.
  void Z1();
  // At the start: a close that the last run left in progress is finished once when the
  // printer made its Z, or told not made; either way the user is told.
  void finishInterruptedZ1();

 private:
  void finishZ1(Z1Journal& journal, bool resumed);

  // ---- Exit housekeeping ----
  // (daily/FrmMain_CloseSystem.cpp, daily/ExitPurges.cpp, daily/BestSellers.cpp)
 public:
  // Every orderly exit: the curtain, the daily-close question while a close is due and
  // somebody is there to answer it (Yes runs Z1 unattended, CANCELAR raises the curtain
  // again and returns false, leaving the run as it was), the station off the network (a
  // master closing the system sends "CloseSys" first), the shutdown line of the activity
  // log, the closed-till text on the display, the automatic copy, the purges, compactions
  // and best-seller statistics, and the machine's shutdown when the whole system closes
  // (ShutDownOnExit). A failure ends the housekeeping, never the exit: the result is then
  // true too.
  bool CloseSystem();
  // The curtain PctCortina slides down over the sales area, and back up out of sight.
  void CurtainClose();
  void CurtainOpen();

 private:
  void showCurtainPicture();  // mainwindow/FrmMain_Skin.cpp

  // ---- Run-once migrations ----
  // (daily/FrmMain_RunOnce.cpp)
 private:
  // The load's "scheduled update": the layouts of earlier versions brought up to date
  // once (daily/RunOnce.h), with the three long-lived files already open.
  void RunOnceUpdate();

  // ---- Desk: reminder calendars, memo windows and status icons ----
  // (mainwindow/FrmMain_Calendar.cpp, mainwindow/FrmMain_Memo.cpp) The three month calendars Calendar1
  // (previous, current and next month) mark the days that have reminders. The memo menu
  // (the popup mnuMain[12], made on its first use, which the load's memo step makes) opens
  // the station's memo windows, kept in PendingMemos in opening order; IconMemo shows
  // while any is open.
 public:
  // Sets the three months, rebuilds the reminders' dated copies, marks the days that have
  // reminders and lights IconReminder while one falls today (reminders on).
  void Fill_Calend();
  // 0 the memos due today, 2 every memo (both close the open ones first), 6 a new memo.
  void mnuMemo_Click(int16_t Index);
  // 0 tile, 1 cascade, 3 switch the automatic arrangement.
  void mnuMemoOrg_Click(int16_t Index);
  // Shows the open memo windows, or tiles them while the arrangement is automatic.
  void IconMemo_Click();
  // The active window is the sales window ("FrmMain"), not one of the till's other windows.
  bool SalesWindowActive() const;
  std::array<QAction*, 7> mnuMemo{};  // 1, 3 and 5 are separators; 4 holds mnuMemoOrg
  std::array<QAction*, 4> mnuMemoOrg{};  // 2 is a separator; 3 is checked while automatic
  QList<FrmMemo*> PendingMemos;

 private:
  // The load's memo step: the arrangement's check mark from MemoOrgAuto, then the memos
  // due today.
  void loadMemos();
  void buildMemoMenu();
  void openMemo(const QVariant& id);
  void tileMemos();
  void cascadeMemos();
  void showMemoCount();

  // ---- Department and category editors ----
  // (catalogue/FrmMain_CategoryEditors.cpp) The system menu's department editor
  // (mnuSistema 1) and category editor (mnuSistema 2).
 public:
  // Ties the items to their editors; once only.
  void AddCategoryEditorItems();
  void mnuSistemaDepts_Click();
  void mnuSistemaRubros_Click();

  // ---- Office tools: clock, year calendar, reminders and personnel ----
  // (office/FrmMain_Office.cpp) The view menu's year calendar (mnuVer 10), time control
  // (11) and clock (15), the system menu's personnel records (mnuSistema 3), the clicks
  // on the status bar's labels Lbl and a day click on the reminder calendars.
 public:
  // Ties the items, labels and calendars to their windows; once only.
  void AddOfficeWindowItems();
  // The view menu's items of the office tools, by index; others do nothing.
  void mnuVerOffice_Click(int Index);
  void mnuSistemaPersonAdmin_Click();
  // 1 the audit-tape viewer, 2 the year calendar, 3 and 4 nothing, any other the clock.
  void Lbl_Click(int Index);
  // The reminders of the day clicked on one of the three calendars.
  void Calendar1_DayClick(const QDate& day);

  // ---- Bookkeeping: fixed expenses, automatic debits and the supplier file ----
  // (books/FrmMain_Payments.cpp) The view menu's "&Gastos Fijos" (mnuVer 7),
  // "Proveedores" (14) and "Asistente de Débito Automático" (20), and the click on the
  // automatic-debit icon IconDebito.
 public:
  // Ties the items and the icon to their windows; once only.
  void AddPaymentWindowItems();
  // The view menu's items of the payment books, by index; others do nothing.
  void mnuVerPayments_Click(int Index);
  // As "Asistente de Débito Automático".
  void IconDebito_Click();

 private:
  void openPaymentWindow(int Index);

  // ---- Catalogue lists ----
  // (catalogue/FrmMain_LoadList.cpp, sale/FrmMain_PriceListLine.cpp,
  // network/FrmMain_ApplyListChange.cpp) The catalogue window's lists are built from the
  // category file and the article file by Load_List and kept in step with the changes
  // other stations report.
 public:
  // 0 the first build (the start-up's task), 1 a reload after rebuilding the code index,
  // 2 a plain reload; a reload before the first build does nothing, and one asked for
  // while a load runs follows it.
  void Load_List(int16_t Modo);
  // The catalogue line of the article in M1.PluRec.
  QString ItemListaPrec() const;
  // The short-code search (key KeyAsign16): the articles whose codes end with the last
  // four digits typed. One is sold at once; several open the catalogue on the
  // search-result list with the line chosen last time for those digits selected (section
  // "CodeBrev"), and the catalogue binds the line taken to the digits; none is refused as
  // not enabled.
  void SearchShortCode();
  // The View menu: item 0 "Lista de &Precios" shows the catalogue as it was, or at the
  // article last read when M1.ParamStr is "PLU" (nothing while the catalogue lists
  // load); 12 the cashiers, 13 the chat, 21 all memos, 22 a new memo.
  void mnuVer_Click(int16_t Index);
  // One "ModLista" change from another station ("Precio;code", "Nuevo;code",
  // "KillArt;code;list", ...), applied line by line to this station's lists. A change
  // that arrives while the lists load is applied when the load ends; one that arrives
  // before the first build is left to it, which reads the article file as it then is.
  void ApplyListChange(const QString& param);

 private:
  bool listsBuilt_ = false;         // the first build has made the list controls
  QStringList heldListChanges_;     // changes that arrived while the lists loaded
  bool loadRunning_ = false;        // a load is under way (it serves events as it goes)
  int16_t pendingReload_ = 0;       // a reload asked for meanwhile, run when it ends
  void readCategories(bool create);
  void scanArticles(int16_t lastRecord);

  // ---- Chat between stations and the network monitor ----
  // (network/FrmMain_NetWindows.cpp) The chat window FrmChat and the network monitor
  // FrmNetMon, opened from the view menu ("Chat!", mnuVer 13), the system menu ("Monitor
  // de Red", mnuSistema 14) and the chat status icon, and the master's receiver of the
  // chat stations' activation requests (tcpCall, port 1999).
 public:
  // Ties "Chat!" of the view menu and "Monitor de Red" of the system menu to their
  // windows, and makes the chat status icon, hidden until the chat loads, open the chat
  // on a click.
  void AddNetWindowItems();
  // Sound 0, the chat window shown (DialogResult 1) and restored when it is minimized.
  void mnuVerChat_Click();
  // Sound 0, the network monitor shown modally under the hourglass.
  void mnuSistemaNetMon_Click();
  // As "Chat!".
  void IconChat_Click();
  // On a station of role 1: listens on port 1999 for a chat station's request to open
  // this station's chat (nothing is said when the port is taken).
  void OpenChatCall();
  // A request on port 1999: the chat window shown minimized (DialogResult -1); the
  // request's connection is not taken.
  void tcpCall_ConnectionRequest();
  QTcpServer* tcpCallListener = nullptr;  // the listening side of tcpCall

  // ---- Menu bar: the items of the menus, their states, the network items ----
  // (mainwindow/MenuBar.cpp, mainwindow/FrmMain_ReportsMenu.cpp,
  // network/FrmMain_RemoteMenu.cpp) The menus of mnuMain hold control arrays of items
  // addressed by index; an item's objectName is its array's name, "_" and its index, and
  // an index the design leaves out is null. An item that opens a submenu holds it as its
  // menu(). Every menu is prepared as it opens (mnuMain_Click). Items whose windows the
  // program does not have do nothing when chosen. mnuSend, mnuExploreIn, mnuMemo and
  // mnuMemoOrg are declared with their own topics.
 public:
  std::array<QAction*, 15> MnuFile{};
  std::array<QAction*, 23> MnuFunc{};
  std::array<QAction*, 2> MnuExport{};             // under MnuFunc 22
  std::array<QAction*, 27> mnuVer{};
  std::array<QAction*, 3> MnuPedidos{};            // under mnuVer 25
  std::array<QAction*, 15> MnuReportes{};
  std::array<QAction*, 2> mnuInfoGlobal{};         // under MnuReportes 5
  std::array<QAction*, 21> mnuSistema{};           // there is no 11
  std::array<QAction*, 6> mnuPLU{};                // under mnuSistema 4
  std::array<QAction*, 8> mnuRestore{};            // under mnuPLU 2
  std::array<QAction*, 7> mnuRemote{};             // under mnuSistema 6
  std::array<QAction*, 12> mnuClon{};              // under mnuSistema 10; 0-9 the stations to clone from
  QList<QAction*> mnuKeyb;                         // under mnuSistema 17; the profiles from 2 on
  std::array<QAction*, 19> MnuExec{};              // there is no 9; 10-18 the user's shortcuts
  std::array<QAction*, 9> mnuTools{};              // under MnuExec 0
  std::array<QAction*, 2> mnuExploreVendal{};      // under MnuExec 1
  std::array<QAction*, 12> mnuExploreBackupDir{};  // under mnuExploreVendal 1
  std::array<QAction*, 15> MnuWindow{};
  QList<QAction*> mnuTheme;                        // under MnuWindow 11
  std::array<QAction*, 9> MnuHelp{};               // there is no 6
  std::array<QAction*, 6> MnuPrinter{};            // popup mnuMain 8
  std::array<QAction*, 17> mnuFact{};              // popup mnuMain 9; mnuSend under item 7
  QAction* mnuRetrayConnect = nullptr;             // popup mnuMain 10

  // The states the load gives the menus before the window shows: the calendar's year,
  // the sound and receipt-cut checks, the remote control of a master, the user's
  // shortcuts, the stations to clone from and the station menus.
  void SetMenuStatesAtStart();
  // A menu of mnuMain opens (from the bar or as a popup): its items' enabled, checked and
  // caption states follow the sale, the station and the printer.
  void mnuMain_Click(int Index);
  // The reports menu: 0 the partial report X1, 3 the daily close Z1.
  void MnuReportes_Click(int Index);
  // "Libro de &Deudas" (Ctrl+D), after the access check of restricted function 1: the
  // debt-book picker, its result left in M1.paramDeudas (customers/FrmMain_DebtBook.cpp).
  void mnuVerDeudas_Click();
  // "Libro de Clientes" (Ctrl+Z): the customer information window, modal.
  void mnuVerClientes_Click();
  // "Informe Global": 0 the stations' partial X, 1 their Z history.
  void mnuInfoGlobal_Click(int Index);
  // Remote control of the stations: one command word to every station.
  void mnuRemote_Click(int Index);
  // Copies another station's settings into this one and restarts; 11 asks for its name.
  void mnuClon_Click(int Index);
  // "Intentar reconexión": restarts once the master and its folder can be reached.
  void mnuRetrayConnect_Click();
  // "&Sistema" (mainwindow/FrmMain_SystemMenu.cpp): 8 resets the fiscal printer, 15
  // pauses or resumes it, 16 bypasses or reconnects the fiscal print server and restarts,
  // 19 silences the sounds, 20 has the cut of a receipt confirmed. The action turns the
  // check marks over itself.
  void mnuSistema_Click(int Index);
  // "&Restaurar Copia de Seguridad": the article file put back as a backup holds it, 0
  // the hourly copy, 1 to 7 the weekday copies of today and the six days before; then
  // the program restarts.
  void mnuRestore_Click(int Index);
  // The printer popup: the kind of printer the station starts with (item - 1); the kind
  // in use asks nothing.
  void MnuPrinter_Click(int Index);
  // The picture of ImgL under `Key` beside an item (mainwindow/FrmMain_MenuPictures.cpp):
  // the item of index `ItemPosition` of the menu at `MenuPosition` of the bar, 8 being
  // the receipt popup; an item that does not exist takes nothing.
  void SetMenuBitmap(int MenuPosition, int ItemPosition, const QString& Key);
  // The status bar's popups: the right button on the printer picture, any button on the
  // first network picture.
  void Image1_MouseDown(int Button);
  void ImgNet_MouseDown(int Index);
  // The keyboard picture: any button pops up the keyboard profiles, rebuilt first.
  void Image3_MouseDown(int Button);
  // The keyboard-profile menu: 0 the profile window, 2 and up the profile the item shows,
  // whose 17 keys take effect at once and are stored.
  void mnuKeyb_Click(int Index);

  // ---- Daily cycle: housekeeping timer, start-up one-shot, backups ----
  // (daily/FrmMain_Housekeeping.cpp, daily/FrmMain_StartupOneShot.cpp,
  // daily/FrmMain_Backups.cpp, daily/FrmMain_LogError.cpp)
 public:
  // One tick of the four-second housekeeping timer: the once-per-run reminder and start
  // programs, the date and idle clock, the daily minimum-stock update of a master and the
  // hourly pass (slave copy from the master, hourly article-file copy, memos, automatic
  // copy), then the clock window's time and its alarms that fall due. Jobs that would
  // disturb the cashier wait while a sale is in progress.
  void TmrCnslt_Timer();
  // The text error log LogError.dbp: the number 0 starts a new log, -1 closes it, any
  // other value is written as an entry after the present date and time.
  void LogError(const QVariant& Text);
  // At the first start of a day: the data files into the weekday's backup folder.
  void DayBackup();
  // The fixed list of data files from one folder to another (both ending in ""); failed
  // copies are passed over. Unless NoShowProgress, the start-up form shows percentages.
  void CopyFiles(const QString& Source, const QString& Dest, bool NoShowProgress);
  // On a slave: the shared files from the master's folder into the local one. NotTimer
  // (the start-up) shows percentages on the start-up form.
  void BackUpFilesFromMaster(bool NotTimer);
  // The line of the weekday backup's Fecha.inf (weekday 1 Sunday .. 7 Saturday; 0 .. -5
  // the days of the week before), or the weekday's name and " ??-???-???? ??:??".
  QString GetFechaInf(int16_t weekday) const;
  // The line of the hourly copy's Fecha.inf, or "?".
  QString GetFechaInfH() const;

 private:
  void CopyFromMaster(const QString& name);
  // The load's step: the weekday backups of today and the six days before in the restore
  // and backup-folder menus, and the removable drive of the automatic copy.
  void captionBackupMenus();
  void reminderStep();
  void startProgramsStep();
  void showDateAndClock();
  void clockAlarms();
  void pendingOrdersStep();
  void minimumStockUpdate();
  void hourlyPass();
  void lowBalanceWarning();
  void hourlyArticleCopy();
  int32_t OrderTicks = 0;              // ticks since the pending orders were last looked at
  int16_t HourTicks = 0;               // ticks since the last hourly pass
  bool ReminderDone = false;           // the once-per-run reminder step has run
  bool StartProgsDone = false;         // the start programs have been handled
  bool SlaveHourlyCopyDone = false;    // a slave's one hourly article-file copy of the run
  bool StartupDone = false;            // the start-up one-shot of TmrKey has run
  std::shared_ptr<TextFile::TextWriter> LogErrorFile;  // the open LogError.dbp

  // ---- Suspend slots and parked sales (sale/FrmMain_Suspend.cpp) ----
  // Two slots each park one sale in a receipt grid file of the data folder (Suspend.dbp,
  // Suspend2.dbp) with a picture of the window as it was (PctTh, PctThB); a slot holds a
  // sale while its file is there. The sale the idle service parks waits in TimeOut.dbp,
  // offered on PctThC.
 public:
  // Slot 1 (the function menu's "&Suspender", Ctrl+X; the receipt menu's first item; a
  // click on ImgSusp or PctTh): parks the sale in progress, brings the parked one back
  // onto an empty receipt, or exchanges the two.
  void Suspender();
  // Slot 2 (Shift+X, a click on PctThB), the same.
  void Suspender2();
  // Brings back the sale the idle service parked, onto an empty receipt (Space on an
  // empty receipt, a click on PctThC or LblTimeOut, the customer window).
  void PctThC_Click();
  // Slot 1 shown holding a sale or free: the suspend items of the function and receipt
  // menus read "&Retomar" or "&Suspender", and "C&ombinar" is enabled only while it holds one.
  void ShowSuspendSlot1(bool held);

 private:
  // The picture of slot 1 or 2: the window scaled to 178 x 134, kept in Suspend.bmp or Suspend2.bmp.
  void SnapSuspend();
  void SnapSuspend2();
  // Clicks on the parked sales' pictures; the parked-sale mark starts hidden.
  void prepareParkedSalePictures();

  // ---- Function menu, receipt export and the receipt menu ----
  // (sale/FrmMain_FunctionMenu.cpp, sale/FrmMain_ReceiptMenu.cpp)
 public:
  // "&Funciones": items standing for keys replay them through Form_KeyDown; the others
  // undo a void (11) or a deleted line (12), suspend (18, not at an open table) or combine
  // the first suspend slot into the sale (20). The receipt menu and other callers run it
  // whatever the items' enabled states.
  void MnuFunc_Click(int Index);
  // "Copiar al portapapeles": the receipt to the clipboard, 0 as text, 1 as a table.
  void mnuExport_Click(int Index);
  // The receipt menu popped up on the grid.
  void mnuFact_Click(int Index);

 private:
  void CombineSuspended();
};
