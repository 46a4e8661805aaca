#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QTimer;

// The price checker's screen: a code scanned or keyed in shows the article's description
// and price in very large figures. It covers the sales area, modeless, and takes every key
// itself. A code assigned to a price table opens that table; a code of more than four
// digits is looked up directly; four digits or fewer are an abbreviated code, matched
// against the last four digits of the articles of the enabled categories. Besides the
// look-up it shows the shop, the date, the version, a scrolling banner and, after a
// minute without keys, an idle panel with rotating messages; a small menu behind an icon
// holds what the shop's staff need in this mode.
class FrmPriceLU : public QWidget {
  Q_OBJECT

 public:
  explicit FrmPriceLU(QWidget* parent = nullptr);
  ~FrmPriceLU() override;

  // The screen of this run, loaded (not shown) on first use.
  static FrmPriceLU& Instance();
  // The screen when it is loaded, else nullptr (the network code shows its icon only then).
  static FrmPriceLU* Loaded();
  // A price checker's screen after the start-up and every reload of the lists: this one
  // for style 0 (ModePriceLookUpStyle), the slide show FrmPriceLU2 for style 1.
  static void ShowForStyle();
  // Shows the screen modeless over the sales area and gives it the keys.
  void Show();

  // The full-screen price table, shown modally: it reads the path of a selection list
  // file in M1.ParamStr and leaves there the code of the key that closed it ("" for Esc).
  // The table window `FrmTablaPrec` unless another is installed here (tests record the
  // tables asked for); installing nothing gives the window back.
  static void InstallPriceTable(std::function<void()> showModal);

  // ---- Controls --------------------------------------------------------------------
  std::array<QLabel*, 4> Lbl{};    // 0 digits typed / code, 1 description, 2 price, 3 code digits
  std::array<QLabel*, 3> Lbl3D{};  // 0 date, 1 shop name, 2 program version
  QLabel* Image1;                  // "Menú"
  QLabel* Image2;                  // "Sin Red": shown while the station runs without its master
  QWidget* BannerStrip;            // the bottom strip the banner scrolls in
  QLabel* Banner;                  // the banner text, twice
  QLabel* SSPanel2;                // the idle panel, over everything
  QLabel* LblLogo;
  QLabel* LblTime;
  QListWidget* List1;              // the codes of the abbreviated-code hits
  QTimer* Timer1;                  // moves the banner
  QTimer* Timer2;                  // 3 s: idle check and next idle message
  QTimer* Timer3;                  // 60 s: clock, messages and banner
  QMenu* mnuMain;
  std::array<QAction*, 12> mnuItem{};

  // ---- Public variables ------------------------------------------------------------
  QString CodeBuffer;                 // the digits typed since the last look-up
  int32_t LastKeyTime = 0;            // the last key, whole seconds since midnight
  int32_t IdleSeconds = 60;           // seconds without a key before the idle panel shows
  bool BlockNoNet = true;             // no look-up while the network is down
  QHash<QString, QString> PriceTables;  // list file name by its code, the code in capitals
  QStringList Messages;               // the idle messages
  int16_t MessageIndex = 0;           // the idle message shown next
  int32_t BannerSpan = 0;             // twips of one copy of the banner text and its separator
  QString RubrEnabled;                // the categories enabled for abbreviated codes

  // ---- Events ----------------------------------------------------------------------
  // Every key of the screen; a key that closed a price table comes back through it too.
  void Form_KeyDown(int16_t KeyCode, int16_t Shift);
  void Image1_Click();
  // A menu opens: item 6 is for slave stations only.
  void mnuMain_Popup();
  void mnuMain_Click(int Index);
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The window manager takes Alt+F4 for itself and asks the screen to close instead.
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void buildMenu();
  void Form_Load();
  void Find_Price();
  void showArticle();
  void showPrice(const QString& price);
  void showMessage(const QString& text);
  void openPriceTable(const QString& listPath);
  bool findAbbreviated(const QString& code);
  void writeHits();
  void Load_Tables();
  void Load_Messages();
  void loadBanner();
  void Next_Message();
  void showStatus(const QString& text);
  void setBannerLeft(int twipsLeft);

  int bannerLeft_ = 0;  // twips
};
