/*
 * Shows one shortage list in two orders, by date and by guide, beside a list worked out from the
 * stock. Each line of the first two carries the Id of its row, and by that Id rowOf finds its twin
 * in the other tab, so deleting, editing and copying keep both in step with the book. Keys, links
 * and menus lead to the same private actions. Stock lines carry no Id until copyToList files them
 * in the book.
 */
#include "books/FrmFalt2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

#include "books/ShortageBook.h"
#include "books/ShortageLines.h"
#include "books/StockControl.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Trapped.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "customers/ControlKeys.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/RestrictedFunction.h"
#include "office/OrgTel.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MenuItems.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "printing/PrintedList.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 8460, kHeight = 6540;
constexpr int kIdRole = Qt::UserRole;
constexpr int16_t kOrganizerFunction = 2;
const QString kTitle = u"Libro de Faltantes"_s;
const QString kTabSetting = u"TabStartFalt"_s;

// Menu items of the two lists and of the stock control.
constexpr int kDeleteItem = 0, kUndoItem = 1, kEditItem = 2, kPrintItem = 3, kExportItem = 4;
constexpr int kRefreshItem = 0, kOfferItem = 1, kBalanceItem = 3, kSelectAllItem = 5, kCopyItem = 6,
              kImportItem = 7, kStockPrintItem = 9;

// Meant for lines made by addLine; a stock line has no Id stored and would give 0.
qint64 idOf(const QListWidgetItem* item) { return item->data(kIdRole).toLongLong(); }

int rowOf(const QListWidget* list, qint64 id) {
  for (int i = 0; i < list->count(); ++i)
    if (idOf(list->item(i)) == id) return i;
  return -1;
}

// Sorted lists keep the order of the letters, letter case aside; equal lines stay in
// the order they came.
int sortedPlace(const QListWidget* list, const QString& line) {
  // Walks up from the end past each greater line. Adding "pan" to "Ajo", "Pan", "Vino" starts at
  // 3, passes "Vino" and stops after the equal "Pan", at place 2.
  int place = list->count();
  while (place > 0 && QString::compare(list->item(place - 1)->text(), line, Qt::CaseInsensitive) > 0) --place;
  return place;
}

void addLine(QListWidget* list, const QString& line, qint64 id, bool sorted) {
  // Made without a parent, so that insertItem alone decides its place; from then on the list owns
  // it.
  auto* item = new QListWidgetItem(line);
  item->setData(kIdRole, id);
  list->insertItem(sorted ? sortedPlace(list, line) : list->count(), item);
}

// The line under the top left corner of the visible part. An empty list has none and counts as 0.
int topIndex(const QListWidget* list) {
  const QModelIndex top = list->indexAt(QPoint(0, 0));
  return top.isValid() ? top.row() : 0;
}

void setTopIndex(QListWidget* list, int index) {
  if (QListWidgetItem* item = list->item(index)) list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void selectOnly(QListWidget* list, int row) {
  // clearSelection leaves the current row as it was, so after a row out of range a line can be
  // current without being selected. deleteLine and editLine test for both because of this.
  list->clearSelection();
  if (row < 0 || row >= list->count()) return;
  list->setCurrentRow(row);
  list->item(row)->setSelected(true);
}

// On an empty list this asks for row -1, which selects nothing.
void selectLast(QListWidget* list) { selectOnly(list, list->count() - 1); }

// A failure of the book's database is told, and the window stays as it is.
void trapped(const char* place, const std::function<void()>& action) {
  Trapped(u" en FrmFalt2."_s + QLatin1String(place), action, vbCritical);
}


}  // namespace

FrmFalt2::FrmFalt2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(u"FrmFalt2"_s);
  setWindowTitle(kTitle);
  // Taken before anything else runs, because M1.DialogResult is shared and fill() needs the
  // number.
  list_ = M1.DialogResult;
  buildWindow();
  buildMenus();
  // A book that cannot be read leaves no window behind: the failure goes to the caller.
  fill();
  WindowRegistry::Load(this);
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
  for (int i = 0; i < static_cast<int>(Label2.size()); ++i) {
    // Captions and shadows alternate: page n has its caption at 2n and its shadow at 2n + 1.
    if (i % 2 == 0) MODULE1::SkinLabelColor(Label2[i]);
    else MODULE1::SkinLabelColor2(Label2[i]);
  }
  for (QLabel* link : Label1) MODULE1::SkinLabelColor(link);
  // The general list, 0, leaves Label3 empty. For another list M1.ParamStr must already hold the
  // text to show.
  if (list_ > 0) Label3->setText(M1.ParamStr);
  setFixedSize(px(kWidth), px(kHeight));
}

void FrmFalt2::buildWindow() {
  SSTab1 = Twips::Place(new QTabWidget(this), u"SSTab1_0"_s, {120, 120, 8220, 6300});
  const std::array<QString, 3> captions = {u"Por &Fecha"_s, u"Por &Rubro"_s, u"Control de &Stock"_s};
  for (int tab = 0; tab < 3; ++tab) SSTab1->addTab(buildPage(tab), captions[tab]);
  SSTab1->installEventFilter(this);
  SSTab1->tabBar()->installEventFilter(this);
  // Connected after the pages are in, since adding the first tab sends currentChanged and would
  // run SSTab1_Click on a window half built.
  connect(SSTab1, &QTabWidget::currentChanged, this,
          [this](int tab) { trapped("SSTab1_Click", [this, tab] { SSTab1_Click(tab); }); });
  new KeyPreview(this, [this](int16_t& code, int16_t& shift) { Form_KeyDown(code, shift); });
}

// Links 0 to 2 belong to the date page, 3 to 5 to the guide page and 6 to 11 to the stock page.
// Label1_Click works the page and the action back out of these numbers, so the two have to change
// together.
QWidget* FrmFalt2::buildPage(int tab) {
  auto* page = new QWidget;
  page->setObjectName(u"Page_%1"_s.arg(tab));
  QFont titleFont = Fonts::Font(u"Arial"_s, 11.25, true);
  titleFont.setItalic(true);
  for (int i = 0; i < 2; ++i) {
    const int shadow = i;  // label 1 lies under label 0, one pixel down and to the right
    QLabel*& label = Label2[static_cast<size_t>(tab * 2 + i)];
    label = Twips::Place(new QLabel(kTitle, page), u"Label2_%1"_s.arg(tab * 2 + i),
                         {120 + 15 * shadow, 90 + 15 * shadow, 3000, 300});
    label->setFont(titleFont);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  Label2[static_cast<size_t>(tab * 2)]->raise();
  auto* list = Twips::Place(new QListWidget(page), tab == kStock ? u"List2"_s : u"List1_%1"_s.arg(tab),
                            {120, 480, 7860, 4500});
  list->setFont(Fonts::Font(u"Courier New"_s, 9));
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QFont linkFont = Fonts::Font(u"Arial"_s, 9.75, true);
  linkFont.setUnderline(true);
  auto link = [&](int index, const QString& caption, const QRect& place) {
    Label1[static_cast<size_t>(index)] = Twips::Place(new QLabel(caption, page), u"Label1_%1"_s.arg(index), place);
    Label1[static_cast<size_t>(index)]->setFont(linkFont);
    Label1[static_cast<size_t>(index)]->setCursor(Qt::PointingHandCursor);
    Label1[static_cast<size_t>(index)]->installEventFilter(this);
  };
  if (tab == kStock) {
    List2 = list;
    // Several stock lines can be copied at once; the other two lists keep single selection, as
    // their actions work on one line.
    List2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    new ControlKeys(List2, u" en FrmFalt2.List2_KeyDown"_s,
                    {[this](int16_t& code, int16_t& shift) { List2_KeyDown(code, shift); }});
    connect(List2, &QWidget::customContextMenuRequested, this, [this] { popUp(mnuStockMenu); });
    link(6, u"Actualizar Faltantes"_s, {120, 5070, 2145, 285});
    link(7, u"Balance"_s, {2400, 5070, 900, 285});
    link(8, u"Seleccionar todo"_s, {3435, 5070, 1770, 285});
    link(9, u"Copiar a Pedidos"_s, {5340, 5070, 1830, 285});
    link(10, u"Actualizar Faltantes de Oferta"_s, {120, 5400, 3255, 285});
    link(11, u"Importar desde Palm"_s, {3510, 5400, 2175, 285});
    return page;
  }
  List1[static_cast<size_t>(tab)] = list;
  new ControlKeys(list, u" en FrmFalt2.List1_KeyDown"_s,
                  {[this, tab](int16_t& code, int16_t& shift) { List1_KeyDown(tab, code, shift); }});
  connect(list, &QWidget::customContextMenuRequested, this, [this] { popUp(mnuEditMenu); });
  if (tab == kByDate) {
    Label3 = Twips::Place(new QLabel(page), u"Label3"_s, {3240, 120, 4740, 285});
    Label3->setFont(Fonts::Font(u"Arial"_s, 9.75, true));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  link(tab * 3, u"Eliminar"_s, {120, 5070, 1005, 285});
  link(tab * 3 + 1, u"Editar"_s, {1260, 5070, 780, 285});
  link(tab * 3 + 2, u"Imprimir"_s, {2175, 5070, 990, 285});
  return page;
}

void FrmFalt2::buildMenus() {
  mnuEditMenu = new QMenu(this);
  mnuEditMenu->setObjectName(u"mnuEdit"_s);
  const std::array<const char*, 5> edit = {
      "&Eliminar el artículo seleccionado  Ctrl+Del", "&Deshacer eliminar                        Ctrl+Z",
      "Edi&tar el artículo seleccionado     Ctrl+E", "&Imprimir lista de Pedidos              Ctrl+I",
      "E&xportar a MS Excel                    Ctrl+X"};
  for (int i = 0; i < 5; ++i) {
    mnuEdit[static_cast<size_t>(i)] = MenuItems::Add(mnuEditMenu, QString::fromUtf8(edit[static_cast<size_t>(i)]));
    connect(mnuEdit[static_cast<size_t>(i)], &QAction::triggered, this,
            [this, i] { trapped("mnuEdit_Click", [this, i] { mnuEdit_Click(i); }); });
  }
  // Choosing it would do nothing in mnuEdit_Click. It keeps its place so that the items after it
  // keep their numbers.
  mnuEdit[kUndoItem]->setVisible(false);
  mnuStockMenu = new QMenu(this);
  mnuStockMenu->setObjectName(u"mnuStock"_s);
  // The position here is the number mnuStock_Click receives, so the empty entry and the "-" ones
  // must stay: the balance is item 3 with the hidden item 2 before it.
  const std::array<const char*, 10> stock = {"Actualizar Faltantes", "Actualizar Faltantes de Oferta", "",
                                             "Balance de Mercadería", "-", "Seleccionar Todo",
                                             "Copiar a la lista de Pedidos", "Importar Faltantes desde Palm", "-",
                                             "Imprimir"};
  for (int i = 0; i < 10; ++i) {
    const QString caption = QString::fromUtf8(stock[static_cast<size_t>(i)]);
    QAction* item = MenuItems::Add(mnuStockMenu, caption);
    mnuStock[static_cast<size_t>(i)] = item;
    connect(item, &QAction::triggered, this, [this, i] { trapped("mnuStock_Click", [this, i] { mnuStock_Click(i); }); });
  }
  mnuStock[2]->setVisible(false);
}

// The date tab keeps the order in which Rows returns the rows, while the guide tab is sorted line
// by line. It only adds, so a second call would double every line.
void FrmFalt2::fill() {
  for (const ShortageBook::Shortage& row : ShortageBook::Rows(list_)) {
    addLine(List1[kByDate], ShortageLines::DateLine(row), row.Id, false);
    addLine(List1[kByGuide], ShortageLines::GuideLine(row), row.Id, true);
  }
}

bool FrmFalt2::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

// The tab the user left the book on, and its last line. Only the first activation: after
// a message or a dialog of its own the window stays where the user was.
void FrmFalt2::Form_Activate() {
  if (activated_) return;
  activated_ = true;
  // A stored 2 opens the stock tab, which through SSTab1_Click also works out its list. A number
  // outside 0 to 2 leaves the current tab.
  const double tab = Vb::Val(MODULE1::GetSett(kTabSetting, u"0"_s));
  if (tab >= 0 && tab <= kStock) SSTab1->setCurrentIndex(static_cast<int>(tab));
  const int shown = SSTab1->currentIndex();
  selectLast(shown == kStock ? List2 : List1[static_cast<size_t>(shown)]);
}

// Entering the stock tab works its list out afresh. Between the other two, the current line is
// carried over by its Id, so the user finds the same article in the other order.
void FrmFalt2::SSTab1_Click(int tab) {
  if (tab == kStock) {
    UpdateFaltantes(StockControl::kAllFormats);
    return;
  }
  QListWidget* shown = List1[static_cast<size_t>(tab)];
  // 1 - tab turns 0 into 1 and 1 into 0; it holds only because the stock tab has already returned
  // above.
  QListWidget* other = List1[static_cast<size_t>(1 - tab)];
  shown->setFocus();
  QListWidgetItem* selected = other->currentItem();
  if (!selected) return;
  const int found = rowOf(shown, idOf(selected));
  if (found < 0) return;
  selectOnly(shown, found);
  // Keeps the line at the same height on the screen: if it was row 10 with row 7 at the top, it
  // stood 3 lines down, so when found at row 40 the top becomes 37. Near the start the top stops
  // at 0.
  setTopIndex(shown, qMax(0, found - (other->currentRow() - topIndex(other))));
}

// Esc has to be handled here, because reject() does nothing in this window.
void FrmFalt2::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (KeyCode == KeyCodes::vbKeyEscape && Shift == 0) close();
  else if (KeyCode == 'O' && Shift == KeyCodes::kCtrlMask) trapped("Form_KeyDown", [this] { openPhoneOrganizer(); });
  else return;
  KeyCode = 0;
}

void FrmFalt2::openPhoneOrganizer() {
  if (!RestrictedFunction::Granted(kOrganizerFunction)) return;
  OrgTel* organizer = nullptr;
  {
    // The hourglass while the organizer reads its view.
    PrintedList::Hourglass hourglass;
    M1.DialogResult = 0;
    MODULE1::Play_Sound(0);
    organizer = new OrgTel(this);
  }
  // Outside the block above, so the hourglass is gone before the user works in the organizer.
  Modal::ShowModal(organizer);
}

// Shift is compared whole, so Ctrl+Shift+E is not taken as Ctrl+E. M opens the menu with or
// without Ctrl.
void FrmFalt2::List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  if (ctrl && KeyCode == KeyCodes::vbKeyDelete) deleteLine(Index);
  else if (ctrl && KeyCode == 'E') editLine(Index);
  else if (ctrl && KeyCode == 'I') Imprimir(Index);
  else if (ctrl && KeyCode == 'X') ExportList(Index);
  else if (ctrl && KeyCode == 'A') MODULE1::ShowKeyHelp(u"frmfalt2"_s);
  else if (KeyCode == 'M') popUp(mnuEditMenu);
  else return;
  KeyCode = 0;
}

// B lists the shortages of the offer format with or without Ctrl; the other keys need Ctrl alone.
void FrmFalt2::List2_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  if (ctrl && KeyCode == 'I') Imprimir(kStock);
  else if (ctrl && KeyCode == 'M') popUp(mnuStockMenu);
  else if (ctrl && KeyCode == 'Z') UpdateFaltantes(StockControl::kAllFormats);
  else if (ctrl && KeyCode == 'C') selectAll();
  else if (KeyCode == 'B') UpdateFaltantes(M1.OfferFormat);
  else return;
  KeyCode = 0;
}

void FrmFalt2::Label1_Click(int Index) {
  int16_t key = 0;
  if (Index < 6) {
    const std::array<int16_t, 3> keys = {KeyCodes::vbKeyDelete, 'E', 'I'};
    // Link 4 gives 4 % 3 = 1, the key E, and 4 / 3 = 1, the guide tab: it edits there just as
    // Ctrl+E would.
    key = keys[static_cast<size_t>(Index % 3)];
    List1_KeyDown(Index / 3, key, KeyCodes::kCtrlMask);
    return;
  }
  // The links stand in another order than the menu items, so this table translates: link 7 takes
  // entry 1, which is the balance.
  const std::array<int, 6> items = {kRefreshItem, kBalanceItem, kSelectAllItem, kCopyItem, kOfferItem, kImportItem};
  mnuStock_Click(items[static_cast<size_t>(Index - 6)]);
}

void FrmFalt2::mnuEdit_Click(int Index) {
  // Whatever tab is not the guide one counts as the date tab.
  const int tab = SSTab1->currentIndex() == kByGuide ? kByGuide : kByDate;
  switch (Index) {
    case kDeleteItem: deleteLine(tab); break;
    case kEditItem: editLine(tab); break;
    case kPrintItem: Imprimir(tab); break;
    case kExportItem: ExportList(tab); break;
    default: break;  // nothing to undo
  }
}

void FrmFalt2::mnuStock_Click(int Index) {
  switch (Index) {
    case kRefreshItem: UpdateFaltantes(StockControl::kAllFormats); break;
    case kOfferItem: UpdateFaltantes(M1.OfferFormat); break;
    case kBalanceItem: balance(); break;
    case kSelectAllItem: selectAll(); break;
    case kCopyItem: copyToList(); break;
    case kImportItem: ImportarPalm(); break;
    case kStockPrintItem: Imprimir(kStock); break;
    default: break;
  }
}

// The row goes from the book and from both tabs, its two lines found by its Id.
void FrmFalt2::deleteLine(int tab) {
  QListWidget* list = List1[static_cast<size_t>(tab)];
  QListWidget* other = List1[static_cast<size_t>(1 - tab)];
  const int row = list->currentRow();
  // A line can be current without being selected, and such a line is not deleted.
  if (row < 0 || !list->currentItem()->isSelected()) return;
  const qint64 id = idOf(list->item(row));
  // The book comes first: if Remove throws, both lists still show the line.
  ShortageBook::Remove(id);
  // takeItem hands the item over to the caller, so it has to be deleted here. A line that is not
  // found gives null, and deleting null does nothing.
  delete other->takeItem(rowOf(other, id));
  delete list->takeItem(row);
  // The next line has moved up into this row and is selected. After deleting row 4 of five lines,
  // the smaller of 4 and 3 selects the new last one; an emptied list gives -1 and selects nothing.
  selectOnly(list, qMin(row, list->count() - 1));
  MODULE1::Play_Sound(0);
}

void FrmFalt2::editLine(int tab) {
  QListWidget* list = List1[static_cast<size_t>(tab)];
  QListWidgetItem* item = list->currentItem();
  if (!item || !item->isSelected()) return;
  const qint64 id = idOf(item);
  QListWidget* byDate = List1[kByDate];
  QListWidget* byGuide = List1[kByGuide];
  selectOnly(List1[static_cast<size_t>(1 - tab)], rowOf(List1[static_cast<size_t>(1 - tab)], id));
  // The text offered is the guide line whichever tab the edit started from, so Edited always reads
  // the same layout.
  const QString answer = Prompt::InputBox(u"Editar el contenido de este ítem de la hoja de Faltantes"_s, u"Vendal"_s,
                                          byGuide->item(rowOf(byGuide, id))->text());
  // Cancelling and clearing the text both leave the row as it was.
  if (answer.isEmpty()) return;
  ShortageBook::Shortage row = ShortageLines::Edited(answer);
  // Stored before either list is touched, so a failure leaves both showing the old text.
  ShortageBook::Update(id, row.Guia, row.Faltante);
  QListWidgetItem* dated = byDate->item(rowOf(byDate, id));
  // The date is not part of the text edited, so it is taken back from the first six characters of
  // the old date line.
  row.Fecha = dated->text().left(6);
  dated->setText(ShortageLines::DateLine(row));
  // The date line is changed in place, but a new text may sort elsewhere in the guide tab, so
  // there the line is taken out and inserted again.
  delete byGuide->takeItem(rowOf(byGuide, id));
  addLine(byGuide, ShortageLines::GuideLine(row), id, true);
  // Searched anew, because in the guide tab the selected line was deleted and its replacement may
  // stand on another row.
  selectOnly(list, rowOf(list, id));
}

void FrmFalt2::UpdateFaltantes(int16_t format) {
  PrintedList::Hourglass hourglass;
  // Drawn at once, since the work below does not return to the event loop and a pending paint
  // would wait until its end.
  repaint();
  paintLinks(nullptr);
  List2->clear();
  QStringList lines = StockControl::ShortageLines(format);
  // The same rule as sortedPlace: letter case does not count, and equal lines keep the order they
  // came in.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
  List2->addItems(lines);
  List2->setFocus();
}

void FrmFalt2::balance() {
  Vb::Currency total;
  {
    PrintedList::Hourglass hourglass;
    paintLinks(nullptr);
    // The callback tells of each article handed to it while the stock is still being added up, so
    // those messages come before the total.
    total = StockControl::StockValue(
        [](const PluRecord& article) { Prompt::MsgBox(StockControl::NegativeStockMessage(article), vbOKOnly, u"Error"_s); });
  }
  Prompt::MsgBox(StockControl::StockValueMessage(total), vbOKOnly, u"Vendal"_s);
  List2->setFocus();
}

void FrmFalt2::selectAll() { List2->selectAll(); }

// Files the selected stock lines in the list this window shows. With none selected nothing is
// added, but the window still goes to the date tab.
void FrmFalt2::copyToList() {
  QList<ShortageBook::Shortage> rows;
  for (int i = 0; i < List2->count(); ++i) {
    if (!List2->item(i)->isSelected()) continue;
    const QString line = List2->item(i)->text();
    ShortageBook::Shortage row;
    // The first three characters are the guide code, the fourth is skipped and the rest is the
    // article: "ABC Leche" gives "ABC" and "Leche".
    row.Guia = line.left(3);
    row.Faltante = line.mid(4);
    rows.append(row);
  }
  const QDate today = Clock::Today();
  // ids[i] is taken as the Id of rows[i], so both must keep the same order. The lines are added
  // only after the book has the rows, so a failure leaves both tabs as they were.
  const QList<qint64> ids = ShortageBook::AddAll(rows, list_, today);
  for (int i = 0; i < rows.size(); ++i) {
    rows[i].Fecha = ShortageBook::Fecha(today);
    addLine(List1[kByDate], ShortageLines::DateLine(rows[i]), ids[i], false);
    addLine(List1[kByGuide], ShortageLines::GuideLine(rows[i]), ids[i], true);
  }
  // Changing the tab runs SSTab1_Click, which may move the selection to the guide tab's current
  // line, so the last line is selected afterwards.
  SSTab1->setCurrentIndex(kByDate);
  selectLast(List1[kByDate]);
  List1[kByDate]->setFocus();
}

// The handheld's shortages come in through the catalogue's import; the list window has
// no import of its own.
void FrmFalt2::ImportarPalm() {}

// The menu opens a third of the way into the window, not at the mouse, so a key and a right click
// bring it up in the same place.
void FrmFalt2::popUp(QMenu* menu) { menu->popup(mapToGlobal(QPoint(width() / 3, height() / 3))); }

// With a null pointer no link matches and all of them turn black.
void FrmFalt2::paintLinks(const QLabel* hovered) {
  for (QLabel* link : Label1) link->setStyleSheet(link == hovered ? u"color: white;"_s : u"color: black;"_s);
}

bool FrmFalt2::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SSTab1 || watched == SSTab1->tabBar()) {
    // Leaving a link is not watched for; it turns black again when the mouse enters the tabs or
    // another link.
    if (event->type() == QEvent::Enter) paintLinks(nullptr);
    // The focus is passed on to the list shown, so that the keys handled there work right after a
    // click on a tab.
    if (event->type() == QEvent::FocusIn) {
      const int tab = SSTab1->currentIndex();
      (tab == kStock ? List2 : List1[static_cast<size_t>(tab)])->setFocus();
    }
    return QDialog::eventFilter(watched, event);
  }
  const auto link = std::find(Label1.begin(), Label1.end(), watched);
  if (link == Label1.end()) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::Enter) paintLinks(*link);
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    const int index = static_cast<int>(link - Label1.begin());
    trapped("Label1_Click", [this, index] { Label1_Click(index); });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void FrmFalt2::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    // Form_Activate reads this number the next time the book opens.
    MODULE1::SaveSett(kTabSetting, SSTab1->currentIndex());
    MODULE1::Play_Sound(0);
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmFalt2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// A press that the pages and lists leave unhandled arrives here and drags the frameless window.
void FrmFalt2::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

// Esc is the window's own key.
void FrmFalt2::reject() {}
