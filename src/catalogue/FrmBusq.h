#pragma once
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>

#include "catalogue/CatalogueList.h"
#include "core/Module1State.h"

class QLabel;
class QListWidget;
class QTimer;
class QToolBar;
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

  // Replaces the Spanish accented letters of `a` by the single bytes the organiser
  // exports expect; returns the converted text and leaves it in `a`.
  QString StringConversion(QString& a);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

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

  const QEvent* forwarding_ = nullptr;  // a key handed on to its control after the handler
  QString lastLetter_;     // the last third letter typed (index letter in index selection mode)
  int lastLetterLine_ = -1;  // the line its first typing selected
  int idleCount_ = 0;      // ticks since Label1 last changed
  uint32_t blinkColor_ = 255;
  bool blinkOn_ = false;   // the phase of the timer
};
