#pragma once
#include <QIcon>
#include <QListWidget>
#include <QList>
#include <QStringList>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "catalogue/CatalogueList.h"
#include "catalogue/CategoryChanges.h"
#include "catalogue/HistoryEntry.h"
#include "core/Module1State.h"
#include "platform/WindowRegistry.h"

class FrmSearch;
class QKeyEvent;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;
namespace SpreadsheetImport {
struct Row;
}
namespace Vendal {
class ImgBarCode;
}

// The catalogue window: a borderless panel laid over the sales window that holds the
// catalogue lists (List1: 0 the category index, 1 to RubroCount one list per category,
// then the news, search-result and selection lists). The cashier opens a list by typing
// its two guide letters and a line by the third. Loaded on first use (normally by the
// first build of the lists, which hides it) and kept, shown or hidden, to the end of the
// run. Its one-second timer also blinks the sales window's status icons.
//
// Other windows show it modeless after setting M1.DialogResult: -1 as it was, -2 at the
// article in M1.PluRec, or the code of a letter typed on the sales window.
class FrmBusq : public QWidget {
  Q_OBJECT

 public:
  explicit FrmBusq(QWidget* parent = nullptr);
  ~FrmBusq() override;

  // The catalogue window of this run, loaded (not shown) on first use.
  static FrmBusq& Instance();
  // Readies the hidden window for its first showing, once its lists are filled: the
  // toolbar's pictures, the skin at the shown size, its fonts loaded and the lines of
  // the list it shows first laid out, so that the cashier's first look costs no more
  // than the next ones. Nothing once the window is shown.
  void PrepareFirstShowing();

  // ---- Controls --------------------------------------------------------------------
  QLabel* Label1;                     // the typed guide letters; written through SetLabel1
  QLabel* carat;                      // typing mark under Label1
  QToolBar* Toolbar1;
  QLabel* Led;                        // the refresh light
  Vendal::ImgBarCode* ImgBarCode1;    // barcode of the selected article
  std::array<QLabel*, 5> LBLcosto{};  // 0 final cost, 1 cost before VAT, 2 price 2, 3 print format, 4 discount
  QLabel* LBLfecha;                   // date of the last change
  QLabel* LblQty;                     // lines of a list "/" ListedCount
  std::array<QLabel*, 4> Label3{};    // 0 cost before VAT, 1 final cost, 2 alias, 3 units per pack
  QListWidget* lstrubr;               // the list header line, the title of the list on show
  QList<CatalogueList*> List1;        // element 0 exists from the design; the loader adds the rest
  QTimer* Timer2;                     // 1000 ms, from the load to the end of the run
  // The toolbar's pictures: 1 back, 2 forward, 3 refresh, 4 index, 5 search, 6 and 7
  // back and forward greyed (element 0 is not used). Loaded when the window is first
  // shown: the first build of the lists makes the window hidden.
  std::array<QIcon, 8> ImageList1;
  // The picture each toolbar button shows, by button (1 to 5).
  int ButtonImage(int button) const;

  // ---- Public variables ------------------------------------------------------------
  int16_t ctrl_mirror = 0;       // -1 while Ctrl is held: typed characters are discarded
  bool BlinkLedRefresh = false;  // the lists no longer match the article file

  // ---- Lists -------------------------------------------------------------------------
  // A new element of List1 at the place, size, font, colours and sorting of element 0,
  // hidden, with `tag` as its title.
  CatalogueList* AddList(const QString& tag);
  // List1(index); error 9 when there is no such element.
  CatalogueList* ListAt(int16_t index) const;
  // The list on show, List1(ShownList).
  CatalogueList* Shown() const { return ListAt(M1.ShownList); }
  // LblQty: the line count of List1(list), "/" and ListedCount.
  void ShowQty(int16_t list);
  // The one line of lstrubr.
  void WriteHeader(const QString& line);
  // Rewrites every line of List1(Lista) from its article record. A line whose code is no
  // longer in the code index stays as it was.
  void RefreshList(int16_t Lista);
  // Writes Label1, running its change handler when the text changes.
  void SetLabel1(const QString& caption);
  // The search-result list in front with `title` as its name, under the header made of
  // the guide letters and that name.
  void ShowFoundList(const QString& title);

  // Shows the window (modeless) and makes it the active one, which runs its activation
  // with M1.DialogResult; the start's one-shot work first, when it has not run yet.
  void Show();

  // ---- Events ------------------------------------------------------------------------
  void Form_Activate();
  void Form_Deactivate();
  // One character typed in the window: the guide letters. A character consumed comes
  // back as 0.
  void Form_KeyPress(int16_t& KeyAscii);
  void Form_KeyUp(int16_t KeyCode, int16_t Shift);
  void Label1_Change();
  void lstrubr_DblClick();
  void lstrubr_GotFocus();
  void Timer2_Timer();

  // ---- Command keys --------------------------------------------------------------------
  // Every key pressed in the window reaches this first. KeyCode comes back 0 when the key
  // is consumed; any other key then reaches the focused list as usual. Other windows call
  // it with made-up keys.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);

  // ---- Info strip and pick into the sale -------------------------------------------------
  // The strip shows the figures of the selected line's article; the index, an empty list
  // or a line whose article is gone empty it. Key and mouse release refresh it alike.
  void List1_KeyUp(int16_t Index, int16_t KeyCode, int16_t Shift);
  void List1_MouseUp(int16_t Index);
  void List1_GotFocus(int16_t Index);
  // "Click" on the alias label shows the whole alias.
  void Label3_Click(int16_t Index);
  // On the index: opens the category of the selected line. On an article list: sells the
  // article of the selected line through the sale's own sell operation and brings the
  // sales window back, first binding a pending short code to the line.
  void List1_DblClick(int16_t Index);

  // ---- History and toolbar ---------------------------------------------------------------
  // Records the place on show on the back history; callers record before they change it.
  void AddToNavigate();
  // 1 back, 2 forward, 3 reload the lists, 4 the category index, 5 the search dialog.
  void Toolbar1_ButtonClick(int Index);
  // Refills the list on show with the articles of search file n ("n.search").
  void LoadSearch(int16_t n);
  const QStringList& BackHistory() const { return back_; }
  const QStringList& ForwardHistory() const { return forward_; }

  // ---- Fast index searches -----------------------------------------------------------------
  // The search dialog's text in the long descriptions, through LongNameIndex: every
  // article whose description holds it (letter case aside) goes once into the
  // search-result list, which the dialog has already prepared.
  void ExtractLongName(FrmSearch& search);

  // ---- Popup menus ---------------------------------------------------------------------
  // Ctrl+M or a right click on a list pops up mnuMain(0), the category operations menu,
  // over an article list and mnuMain(1), the general operations menu, over the index.
  // Each array holds the items of one menu by their index; an index the menu lacks holds
  // no item.
  std::array<QMenu*, 2> mnuMain{};
  QList<QAction*> mnurubro, mnuPluHist, mnuMarca, MnuModif, mnuStockOp, mnuDescrCta, mnuPluHistEnabled, mnuHide,
      mnuSel;
  QList<QAction*> mnugral, mnuPrint, mnuExport, mnuFuente;
  // Runs as root menu `Index` opens: the selection items and the category deletion are
  // offered as the list on show allows.
  void mnuMain_Click(int16_t Index);
  void mnurubro_Click(int16_t Index);
  void mnugral_Click(int16_t Index);
  // The print submenu: 0 the order note, 1 the price list, 2 the costs and stock sheet,
  // 3 the shortages sheet.
  void mnuPrint_Click(int16_t Index);
  // Prints the list on show, as the window shows it, on the page printer or the receipt
  // printer, titled after its header.
  void Imprimir();
  // Hides lines of the list on show until it is filled again: 0 the selected one, 2 the
  // marked, 3 the unmarked, 5 those not flagged "=", 6 those not flagged "-".
  void mnuHide_Click(int16_t Index);
  // The lists' font: 0 Fixedsys, 1 Courier, 2 Courier New; kept in setting ListFont.
  void mnuFuente_Click(int16_t Index);
  // The sales-history switch of every article of the list on show: 0 on, 1 off.
  void mnuPluHistEnabled_Click(int16_t Index);
  // The sales history: 0 of the selected article, 1 of every article.
  void mnuPluHist_Click(int16_t Index);
  // The scope the best-sellers window reads as it opens: "***" every category, or the
  // two guide letters of the list on show and "*".
  QString paramFrmBestSell;
  // The best sellers of `scope`; an open best-sellers window is only brought forward.
  void showBestSellers(const QString& scope);
  // A window of the menus (class W, named `className`), shown beside the catalogue without
  // waiting; one already open is only brought forward.
  template <typename W>
  void showBeside(const char* className) {
    QWidget* window = WindowRegistry::Find(className);
    if (!window) window = new W(this);
    window->show();
    window->raise();
    window->activateWindow();
  }

  // ---- Imports and exports of the whole catalogue ---------------------------------------
  // (catalogue/FrmBusq_Exchange.cpp) The import and export menu: 0 plu.csv, 1 the import
  // of spreadsheet rows (the window is hidden after it), 3 the organiser's Plu.mem, 6 the
  // database Plu.mdb, 9 and 10 the handheld file and its way back, 12 plu.txt; any other
  // index does nothing.
  void mnuExport_Click(int16_t Index);
  // The articles of chosen categories as Palm Desktop to-do items in plu.tda, handed to
  // Palm Desktop by key strokes.
  void ExportToPalmDesktop();
  // Palm Desktop writes its to-do items to plu.tda; the ticked ones become shortages.
  void ImportShortagesFromPalm();

  // ---- Changes to every article of the list on show ---------------------------------------
  // (catalogue/FrmBusq_CategoryChanges.cpp) One field, or a group of related fields, of
  // each article of the list on show, in one pass, each record written back in place.
  // MnuModif: 0 costs, 1 prices, 2 prices from costs, 3 margin, 4 costs and prices by a
  // percentage, 6 department, 7 print format, 9 units per pack, 11 second price, 12
  // price group, 13 discount, 14 supplier, 16 guide letters, 17 margin from the present
  // price, 19 units sold back to 0; any other index does nothing.
  void MnuModif_Click(int16_t Index);
  // 0 stock, 1 minimum stock, 2 automatic minimum-stock mode, 3 units per box for
  // stock, 4 the stock control window of the list.
  void mnuStockOp_Click(int16_t Index);
  // The short descriptions: 0 from the long ones, 1 kept apart, 2 no longer kept apart.
  void mnuDescrCta_Click(int16_t Index);

  // ---- Price-modified marks ----------------------------------------------------------------
  // Turns the mark of the selected article over, its price group taking the same mark,
  // in Plu.dbe and in the lists, and tells the other stations.
  void swap_mark();
  // Sets or clears the mark of every article of the list on show (a group leader's line
  // carries its whole group).
  void clear_mark(bool Marked);
  // 0 "Marcar", 1 "Desmarcar".
  void mnuMarca_Click(int16_t Index);

  // ---- Selection list ---------------------------------------------------------------------
  // 0 take the selected article out, 1 take every article shown out, 2 add the selected
  // article, 3 add every article shown, 5 open a selection file, 6 save one.
  void mnuSel_Click(int16_t Index);

  // ---- Changes to the selected line's article ------------------------------------------------
  // After a confirmation: a copy to the recycle bin, the record marked deleted in place,
  // its code out of the code index and its lines out of the lists.
  void DeleteArticle();
  // A new code typed, or found by the answers b, e and z; the record keeps its place.
  void ChangeCode();
  // A new alias code; several articles may share one.
  void ChangeAlias();

  // Replaces the Spanish accented letters of `a` by the single bytes the organiser
  // exports expect; returns the converted text and leaves it in `a`.
  static QString StringConversion(QString& a);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void openAtArticle();
  void selectInIndex(QChar typed);
  void typeGuideLetter(int16_t& KeyAscii);
  void openList(int16_t list);
  void selectByThirdLetter(QChar typed);
  void toSale(QChar digit);
  void selectFirstWhenNone(CatalogueList* list);
  int16_t listIndexOf(const QObject* watched) const;
  bool keyPressed(QWidget* target, const QKeyEvent& key);
  // The article pass: each line's article read into M1.PluRec, changed by `change`
  // (false leaves it unwritten) and written in place, then `written` with the line's
  // number; a line whose code the code index no longer holds is passed over.
  void changeEveryArticle(const std::function<bool(PluRecord&)>& change,
                          const std::function<void(int line)>& written = {});
  // The pass of a price item, the lists kept in step with the new prices, the other
  // stations told; nothing when a new price is refused.
  void changePrices(const std::function<CategoryChanges::PriceChange(PluRecord&)>& change);
  // Whether every article of the list takes the new prices or cost `change` gives it, tried
  // on a copy of each; false after the refusal of the first that does not.
  bool everyPriceKept(const std::function<CategoryChanges::PriceChange(PluRecord&)>& change);
  // The pass of a change whose every figure is kept, as everyPriceKept tries it; false
  // after its refusal, with nothing written.
  bool changeEveryKept(const std::function<CategoryChanges::PriceChange(PluRecord&)>& change);
  void keepPriceLineInStep(int line, bool wasMarked);
  void percentItem(int16_t Index);
  void priceFromCostItem();
  void marginItem();
  void price2Item();
  void guideLettersItem();
  void fieldItem(int16_t Index);
  // The end of a pass: the normal pointer back and the key beep.
  void passThenBeep(const std::function<bool(PluRecord&)>& change);

  void openFromIndex();
  void sellSelected();
  void showIndex();
  void backToSale();
  void refreshStrip();
  HistoryEntry currentPlace() const;
  void walkHistory(bool back);
  void setButtonImage(int button, int image);
  void loadPictures();
  bool picturesLoaded_ = false;
  void searchDialog();
  enum class KeyEnd { End, Focus, Price2Test };
  KeyEnd plainKey(int16_t& KeyCode);
  KeyEnd ctrlKey(int16_t& KeyCode);
  // Ctrl+O and Ctrl+J: the phone organizer and the notes book.
  void openPhoneOrganizer();
  void openNotesBook();
  // Ctrl+F: the selected article proposed to the shortage book's quick entry.
  void noteShortage();
  KeyEnd wholeRecordEditor();
  KeyEnd altKey(int16_t KeyCode);
  void endKey(KeyEnd end, int16_t KeyCode, int16_t Shift);
  KeyEnd functionKey(int16_t KeyCode);
  void popupMenu();
  void operationsMenuAsked();
  void buildMenus();
  QMenu* makeMenu(const QString& name, const QStringList& captions, QList<QAction*>& items,
                  const std::function<void(int16_t)>& click, const std::map<int, QMenu*>& submenus = {});
  void ExportToCsv();
  void ImportFromExcel();
  void importRows(const QList<SpreadsheetImport::Row>& rows, const QString& letters, double code, float margin,
                  int16_t department);
  void ExportToCasio();
  QByteArray organiserLines(int style);
  void ExportToMDB();
  void ExportToPalm();
  void ImportFromPalm();
  void Dbe_To_Txt();
  // The category choice of `purpose`: the chosen list numbers in order; nothing when the
  // choice was cancelled.
  std::optional<QList<int16_t>> chooseCategories(const QString& purpose);
  void deleteCategory();
  void resetSoldUnits();
  void searchChained();
  void searchSameSupplier();
  void SearchAlias();
  void SearchProvCode();
  void listFound(const QList<int16_t>& records, const std::function<bool()>& accept = {});
  void markChanged(bool marked, const QString& oldLine);
  void removeGroupNewsLine(Vb::Currency group);
  void removeDeletedLines(double code, const QString& guide, bool marked);
  bool newCodeFree(const QString& code);
  void writeNewCode(int16_t record, const QString& oldCode, const QString& newCode);
  QString replaceChangedLines(double oldCode);
  void takeOutSelected();
  void takeOutAll();
  void addSelected(int16_t line);
  bool openSelection();
  bool saveSelection();

  const QEvent* forwarding_ = nullptr;  // a key handed on to its control after the handler
  QString lastLetter_;     // the last third letter typed (index letter in index selection mode)
  int lastLetterLine_ = -1;  // the line its first typing selected
  int idleCount_ = 0;      // ticks since Label1 last changed
  uint32_t blinkColor_ = 255;
  bool blinkOn_ = false;   // the phase of the timer
  QStringList back_;       // history entries, the newest last
  QStringList forward_;
};
