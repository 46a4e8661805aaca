#pragma once
#include <QDateTime>
#include <QVariant>
#include <QMap>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "core/DepartmentRecord.h"
#include "core/DiarioRecord.h"
#include "core/FixedText.h"
#include "core/PluRecord.h"

// The state the windows and modules of the whole till share: where the data lives and
// the station's role, the in-memory indexes, the document customer, the dialog
// channels and the mirrors of the settings read at load. One instance per process
// (`M1`); everything starts empty and runs on the user-interface thread only.
struct Module1State {
  // Paths, station role and network
  QString DataPath;                      // local data folder, ending in "\"
  QString MasterPath;                    // the master's data folder, ending in "\"
  int32_t StationMode = 0;               // 1 master or stand-alone, 2 slave
  std::array<QString, 13> CentralFiles;  // "Si": on a slave, data file n lives on the master
  bool NetDown = false;
  QString StationName;
  QStringList NetStations;               // stations connected to this master
  QString SyncReceiptNo;
  QString AllowRemoteControl;
  QString WinDir;
  QString BackupPath;
  QString PriceLookUpMode;

  // Record buffers
  PluRecord PluRec;       // the current article: what Get_Plu read
  PluRecord PluRecAux;    // PluCount reads the header here; editors keep a second image
  PluRecord PluRecPrint;  // walked by label printing
  DepartmentTable Dptos;  // departments 1 to 30 of Dpt.dbe
  DiarioRecord DiarioRec;           // the day's totals, record 1 of Diario.dbe
  Personal2Record Personal2Rec;     // the last record read of Personal2.dbe

  // In-memory indexes and catalogue state
  QString CodeIndex;
  QString LongNameIndex;
  QString AliasIndex;
  QString ProvCodeIndex;
  QString RubroIndex;
  QStringList RubroNames;
  int16_t RubroCount = 0;
  int16_t ShownList = 0;
  int16_t MarkedCount = 0;
  int16_t ListedCount = 0;       // article lines of the category lists
  int16_t SearchFileNo = 0;      // the last search file saved in this run
  Vb::Currency EditListIndex;    // line of the shown list the price or stock window edits
  bool ListsLoading = false;
  bool PluChanged = false;
  int16_t PendingShortCode = 0;
  int16_t UnitsPerCode = 0;

  // Document customer
  FixedText<30> CliNombre;
  FixedText<40> CliDir;
  double CliCUIT = 0;
  int16_t CliResp = 0;
  int16_t CliDoc = 0;
  int16_t CliCodigo = 0;
  QString CliPerfil;
  int16_t CliCC = 0;
  int32_t CliRemito = 0;
  int32_t DocRemitoFrom = 0;
  int32_t DocRemitoTo = 0;

  // Print-dialog channel
  int16_t PrintCopies = 0;
  FixedText<30> PrintFontName;
  bool PrintFontBold = false;
  float PrintFontSize = 0;
  FixedText<255> PrintPurpose;
  bool PrintCancelled = false;
  int32_t PrintDest = 0;
  // The code book's two-column pages: lines of a column, the pages printed left and right,
  // and the lines of its line file.
  int16_t PrintColLines = 0;
  int32_t PrintColLeftPage = 0;
  int32_t PrintColRightPage = 0;
  int32_t PrintColLineCount = 0;

  // Dialog channels
  int16_t DialogResult = 0;
  QString ParamStr;
  FixedText<2> AccessGranted;
  QVariant paramDeudas;
  double SaldoAnterior = 0;   // amounts are kept in double, never accumulated in float
  double ImportePago = 0;
  QDateTime CalendarDate;
  struct {
    QString loaded;  // the line read from another station's Settings.dbp
    QString output;  // the line being collected for it
  } RemoteSettings;
  bool CashTendOpen = false;       // the tender dialog is open
  bool OrderNotePrinting = false;  // an order note is being printed

  // Sale entry and amounts
  QString EntryBuffer;
  QString MoneyFormat;
  int16_t RoundModeBill = 0;
  int16_t RoundModePrice = 0;
  double SecondPriceCode = 0;
  bool PublishCost = false;
  int16_t ShortDescLen = 0;
  int16_t CodeColWidth = 0;
  double VatFactor = 0;
  double VatFactorNI = 0;
  std::array<double, 10> VatRates{};
  double ConfirmAmount = 0;
  bool PaymentRequired = false;

  // Receipt printing and records
  std::array<QString, 10> HeaderLines;
  std::array<QString, 10> TrailerLines;
  QString LeftMargin;
  int16_t TopMargin = 0;
  int16_t ReceiptWidth = 0;
  int16_t SalesPointNo = 0;
  bool FinalHeaderOn = false;
  bool PrintItemsTrailer = false;
  bool PrintCashierTrailer = false;
  bool PromptPrevBalance = false;
  bool PromptRemarks = false;
  bool ShowSubtotal = false;
  bool LogActivities = false;
  bool SalesByArticle = false;
  int16_t OfferFormat = 0;
  bool PrinterDisplay = false;
  FixedText<2> CrLf;
  QString CutLine;
  QString LastZCounters;

  // Keys, access, sounds and look
  std::array<QString, 19> KeyAsign;
  QString KeyStock;
  QString KeyResto;
  std::array<QString, 14> AccessRoles;
  std::array<QString, 17> SoundFiles;
  bool BeepPending = false;
  bool SoundsOff = false;
  bool MuteSound2 = false;
  int16_t SkinNo = 0;
  QString ThemeDir;
  int32_t GridForeColor = 0;
  int32_t GridForeColorSel = 0;
  int32_t GridBackColor = 0;
  int32_t GridBackColorSel = 0;
  int32_t GridBackColorDisabled = 0;

  // Window state
  float ProgramVersion = 0;
  QString ShopCaption;
  QString MainCaption;
  bool ShowMessages = false;
  QString RubroPersistent;
  QString AutoShutOffTime;
  bool ReminderDue = false;
  bool RemindersOn = false;
  QList<QObject*> PedidosAbiertos;  // the open order-note windows, oldest first; each knows its Tag
  QStringList PendingMemos;
};

extern Module1State M1;

// Back to the state of a fresh start (a new process starts this way; tests call it).
void ResetModule1State();
