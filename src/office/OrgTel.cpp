/*
 * Runs the phone book window as a grid over rows read from PhoneBook. A tab change, a search, a
 * save or a delete ends in loadView, which reads the rows again and refills the grid; moving to
 * another cell refreshes the overflow box, the counter and the date. M1.DialogResult takes the
 * mode to the editor and M1.ParamStr brings its answer back, or takes the number to the dialer, so
 * both are set before those windows are built. The place is restored on activation and saved on
 * closing.
 */
#include "office/OrgTel.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include "controls/FlexGrid.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "office/FrmPhone.h"
#include "office/OrgTel2.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MenuItems.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 9540, kHeight = 7035;
// The order must match kHeadings and the cells built in fillGrid. Command1_Click adds 0 or 1 to
// kPhone1, so the two phones must stay side by side.
constexpr int kName = 0, kAddress = 1, kPhone1 = 2, kPhone2 = 3, kSerial = 4, kModifStr = 5, kModif = 6;
// The editor reads the mode from M1.DialogResult and compares it with its own constant for
// editing, also 2; the two must stay equal.
constexpr int kNew = 1, kEdit = 2;  // the editor's modes
constexpr int kFavoriteItem = 8;
const QString kTitle = u"Organizador Telefónico"_s;
const QStringList kHeadings = {u"Nombre"_s, u"Dirección"_s, u"Teléfono 1"_s, u"Teléfono 2"_s,
                               u"Serial"_s, u"ModifStr"_s,  u"Modif"_s};
const std::array<int, 4> kColumnWidths = {2610, 3750, 1275, 1275};
constexpr int kVisibleRows = 16;  // rows the overflow box follows while the grid scrolls

// A setting read as a whole number.
int intSetting(const QString& key, int defaultValue) {
  return Vb::CInt(Vb::Val(MODULE1::GetSett(key, defaultValue)));
}

// "Ana" gives 65, which is also the key code of A, so letterSearch can compare a name with a key
// directly. Empty text gives 0, which no letter key has.
int firstCode(const QString& text) { return text.isEmpty() ? 0 : text.at(0).unicode(); }

}  // namespace

OrgTel::OrgTel(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(u"OrgTel"_s);
  setWindowTitle(kTitle);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  Form_Load();
}

void OrgTel::buildWindow() {
  const QFont titleFont = Fonts::Font(u"Arial"_s, 15.75, true);
  for (int i = 0; i < 2; ++i) {
    Label2[i] = Twips::Place(new QLabel(kTitle, this), u"Label2_%1"_s.arg(i), {180 + 15 * i, 90 + 15 * i, 5000, 450});
    Label2[i]->setFont(titleFont);
    Label2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  Label2[1]->setStyleSheet(u"color: white;"_s);
  Label2[1]->raise();
  SSTab1 = Twips::Place(new QTabBar(this), u"SSTab1"_s, {120, 600, 9300, 375});
  SSTab1->setExpanding(false);
  SSTab1->setFont(Fonts::Font(u"MS Sans Serif"_s, 8.25, true));
  SSTab1->setStyleSheet(u"QTabBar::tab { background: #E0E0E0; color: black; padding: 4px 10px; "
                        u"border: 1px solid gray; } QTabBar::tab:selected { background: white; }"_s);
  // The order of the tabs is the order of PhoneBook::View, since loadView casts the tab's index to
  // it.
  for (const QString& caption : {u"Lista &alfabética"_s, u"&Favoritos"_s, u"&Los más frecuentes"_s, u"&Por Fecha"_s,
                                 u"&Buscar"_s})
    SSTab1->addTab(caption);
  // Connected after the tabs are added: QTabBar announces its first tab as current, and loadView
  // would then run before the grid exists.
  connect(SSTab1, &QTabBar::currentChanged, this, &OrgTel::SSTab1_Click);
  Grid = new FlexGrid(this, u"Grid"_s, 0);
  Twips::Place(Grid, u"Grid"_s, {120, 975, 9300, 5550});
  Grid->SetCols(7);
  Grid->SetRows(1);
  for (int col = 0; col < kHeadings.size(); ++col) Grid->SetTextMatrix(0, col, kHeadings[col]);
  Grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  connect(Grid, &QTableWidget::currentCellChanged, this, &OrgTel::Grid_RowColChange);
  // The box is no part of the grid and does not scroll with it. With row 5 on top it follows a
  // current row from 5 to 20 and is hidden for any other.
  connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    const int row = Row(), top = topRow();
    if (row >= top && row < top + kVisibleRows) showOverflow();
    else Pct->hide();
  });
  Grid->viewport()->installEventFilter(this);
  Grid->installEventFilter(this);  // the menu the keyboard asks for
  Label4 = Twips::Place(new QLabel(this), u"Label4"_s, {120, 6600, 2000, 285});
  Label4->setToolTip(u"Arts./Total Arts."_s);
  LBLfecha = Twips::Place(new QLabel(this), u"LBLfecha"_s, {5400, 6600, 4020, 285});
  LBLfecha->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LBLfecha->setToolTip(u"Fecha Ult. Modif."_s);
  for (QLabel* label : {Label4, LBLfecha}) label->setFont(Fonts::Font(u"Arial"_s, 9.75, true));
  // A child of the grid's parent and not of its viewport, so the box may reach past the cells;
  // showOverflow therefore places it in window coordinates.
  Pct = new QLabel(Grid->parentWidget());
  Pct->setObjectName(u"Pct"_s);
  Pct->setFont(Fonts::Font(u"Fixedsys"_s, 9));
  Pct->setStyleSheet(u"background-color: red; color: white;"_s);
  Pct->installEventFilter(this);
  Pct->hide();
  for (int i = 0; i < 2; ++i) {
    Command1[i] = new QPushButton(i == 0 ? u"&Marcar"_s : u"Ma&rcar"_s, this);
    Command1[i]->setObjectName(u"Command1_%1"_s.arg(i));
    Command1[i]->hide();
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  mnuMain = new QMenu(this);
  mnuMain->setObjectName(u"mnuMain"_s);
  const std::array<QString, 9> captions = {u"Crear &nuevo ítem                     Ctrl+N"_s,
                                           u"&Editar el ítem seleccionado...   Ctrl+E"_s,
                                           u"E&liminar el ítem seleccionado     Ctrl+Del"_s,
                                           u"&Imprimir un listado                    Ctrl+I"_s,
                                           u"E&xportar a Agendas Casio       Ctrl+K"_s,
                                           u"Marcar teléfono &1"_s,
                                           u"Marcar teléfono &2"_s,
                                           u"-"_s,
                                           u"Agregar a Favoritos"_s};
  for (int i = 0; i < static_cast<int>(captions.size()); ++i) {
    mnuEdit[i] = MenuItems::Add(mnuMain, captions[i]);
    mnuEdit[i]->setObjectName(u"mnuEdit_%1"_s.arg(i));
    connect(mnuEdit[i], &QAction::triggered, this, [this, i] { mnuEdit_Click(i); });
  }
  new KeyPreview(this, [this](int16_t& code, int16_t& shift) { Form_KeyDown(code, shift); });
}

void OrgTel::Form_Load() {
  MODULE1::CenterForm(this);
  FrmMain::Instance().Skin(this);
  for (QLabel* label : Label2) MODULE1::SkinLabelColor(label);
  // Read before the tab is chosen, because the search tab loads its rows with this text.
  SearchText = MODULE1::GetSett(u"OrgTelSearchStr"_s, QString());
  const int tab = qBound(0, intSetting(u"OrgTelTabSelected"_s, 0), SSTab1->count() - 1);
  // The tab bar already stands on tab 0, and setting the same index again emits nothing, so that
  // view is loaded by hand. Any other tab loads through currentChanged.
  if (tab == 0) SSTab1_Click(0);
  else SSTab1->setCurrentIndex(tab);
  for (int col = 0; col < static_cast<int>(kColumnWidths.size()); ++col) {
    Grid->SetColWidth(col, kColumnWidths[col]);
    Grid->SetColAlignment(col, col <= kAddress ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
  }
  Grid->setColumnHidden(kSerial, true);
  unsetCursor();
  if (MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == u"1"_s) {
    Grid->setStyleSheet(u"QTableWidget { selection-color: yellow; }"_s);
    Pct->setStyleSheet(u"background-color: red; color: yellow;"_s);
  }
}

bool OrgTel::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

// Every activation but the one after the entry editor goes back to the place of the
// last closing (the return from the dialer included).
void OrgTel::Form_Activate() {
  // Set by editEntry. Without it the activation after the editor would move the grid to the saved
  // place and undo the row reselect has chosen.
  if (SkipNextActivate) {
    SkipNextActivate = false;
    return;
  }
  Grid->setUpdatesEnabled(false);
  CurrentInitial = firstCode(Grid->TextMatrix(Row(), 0));
  const int col = intSetting(u"OrgTelItemCol"_s, 0);
  if (Grid->Rows() > 1) {
    setTopRow(intSetting(u"OrgTelTopRow"_s, 1));
    const int row = intSetting(u"OrgTelItemSelected"_s, 1);
    // The saved place may come from a longer view or, as row 0, from an empty one, so it is
    // checked against the rows now loaded. Columns from kSerial on are refused.
    if (row >= 1 && row < Grid->Rows() && col >= 0 && col < kSerial) Grid->SetCurrentRow(row, col);
  }
  Grid->setUpdatesEnabled(true);
}

// ---- Views -------------------------------------------------------------------------------

void OrgTel::SSTab1_Click(int) { loadView(); }

// fillGrid keeps the grid's signals quiet, so Grid_RowColChange does not run for the new rows; the
// counter and the date are therefore written here. The box is hidden first because its text
// belongs to the old rows.
void OrgTel::loadView() {
  Pct->hide();
  rows_ = PhoneBook::Listed(static_cast<PhoneBook::View>(SSTab1->currentIndex()), SearchText);
  fillGrid();
  Grid->setColumnHidden(kModifStr, true);
  Grid->setColumnHidden(kModif, true);
  Label4->setText(u"%1/%2"_s.arg(Row()).arg(Grid->Rows() - 1));
  showDate();
  Grid->setFocus();
}

void OrgTel::fillGrid() {
  // Holds until the function ends, so the final move to row 1 is silent too and filling alone
  // never sets RowVisited, which would let closing count a use.
  const QSignalBlocker quiet(Grid);
  Grid->SetRows(static_cast<int>(rows_.size()) + 1);
  for (int i = 0; i < rows_.size(); ++i) {
    const PhoneBook::Entry& e = rows_[i];
    const QStringList cells = {e.Nombre, e.Direccion, e.Telefono1, e.Telefono2, QString::number(e.Serial),
                               e.ModifStr, e.Modif ? u"True"_s : u"False"_s};
    for (int col = 0; col < cells.size(); ++col) Grid->SetTextMatrix(i + 1, col, cells[col]);
  }
  Grid->SetCurrentRow(1, 0);
}

// The table widget counts entries from 0 and the headings are row 0 here. With no current cell,
// currentRow() is -1 and the result is 0.
int OrgTel::Row() const { return Grid->currentRow() + 1; }

qint64 OrgTel::SelectedSerial() const {
  return Row() >= 1 ? Grid->TextMatrix(Row(), kSerial).toLongLong() : 0;
}

// rowAt(0) is the entry at the viewport's upper edge, or -1 if there is none; the result is then
// 1.
int OrgTel::topRow() const { return qMax(0, Grid->rowAt(0)) + 1; }

void OrgTel::setTopRow(int row) {
  if (row < 1 || row >= Grid->Rows()) return;
  // The scroll bar is used as counting whole rows from 0, so row 12 sets it to 11.
  Grid->verticalScrollBar()->setValue(row - 1);
}

// Scrolls only when the row is out of sight, and then puts it on top. If the view shows rows 5 to
// 20, `bottom` is 19: row 20 leaves the grid alone, row 21 scrolls. When the rows end above the
// lower edge `bottom` is -1, and only a row above the top needs scrolling.
void OrgTel::makeVisible(int row) {
  const int top = topRow();
  const int bottom = Grid->rowAt(Grid->viewport()->height() - 1);
  if (row < top || (bottom >= 0 && row > bottom + 1)) setTopRow(row);
}

// Runs on each change of the current cell and is also called by deleteEntry. RowVisited is the
// condition for counting a use on closing.
void OrgTel::Grid_RowColChange() {
  RowVisited = true;
  CurrentInitial = firstCode(Grid->TextMatrix(Row(), kName));
  showOverflow();
  Label4->setText(u"%1/%2"_s.arg(Row()).arg(Grid->Rows() - 1));
  showDate();
}

// A cell too narrow for its text shows the whole text in a box over it; a phone's box
// ends at the cell's right edge.
void OrgTel::showOverflow() {
  const int row = Row() - 1, col = Grid->currentColumn();
  if (row < 0 || col < 0) {
    Pct->hide();
    return;
  }
  const QString text = Vb::Trim(Grid->TextMatrix(Row(), col));
  const int textWidth = QFontMetrics(Pct->font()).horizontalAdvance(text);
  const QRect cell = Grid->visualRect(Grid->model()->index(row, col));
  if (textWidth <= cell.width() - px(60)) {
    Pct->hide();
    return;
  }
  const QPoint origin = Grid->viewport()->mapTo(this, QPoint(0, 0));
  // The phone's box grows to the left. For a cell at 400, 85 wide, a text of 110 and a margin of
  // 3, the box starts at 400 - (110 - 85 + 3) = 372 and is 113 wide, so it ends at 485, the cell's
  // right edge. Other columns grow to the right.
  const int left = col == kPhone1 || col == kPhone2 ? cell.left() - (textWidth - cell.width() + px(45))
                                                     : cell.left() + px(30);
  Pct->setGeometry(origin.x() + left, origin.y() + cell.top(), textWidth + px(45), cell.height());
  Pct->setText(text);
  Pct->show();
  Pct->raise();
}

void OrgTel::showDate() {
  const QString stamp = Row() >= 1 ? Grid->TextMatrix(Row(), kModifStr) : QString();
  if (SSTab1->currentIndex() == PhoneBook::kByDate) {
    // Compares with the word fillGrid writes for Modif; changing one means changing the other.
    const bool edited = Grid->TextMatrix(Row(), kModif) == u"True"_s;
    LBLfecha->setText(stamp.isEmpty() ? QString() : (edited ? u"Modificado"_s : u"Creado"_s) + u" el: "_s + stamp);
  } else {
    LBLfecha->setText(stamp.isEmpty() ? u"00-Ene-2004"_s : stamp);
  }
}

// ---- Keys --------------------------------------------------------------------------------

void OrgTel::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  // Needs Ctrl alone: Ctrl with Shift falls through to the plain keys below. A code set to 0 tells
  // the caller the key is used up; an unknown Ctrl combination returns with its code untouched.
  if (Shift == KeyCodes::kCtrlMask) {
    TypedDigits.clear();
    switch (KeyCode) {
      case 'B': search(); break;
      case 'N': editEntry(kNew); break;
      case 'E': editEntry(kEdit); break;
      case KeyCodes::vbKeyDelete: deleteEntry(); break;
      case 'A':
        MODULE1::Play_Sound(0);
        MODULE1::ShowKeyHelp(u"orgtel"_s);
        break;
      case 'I': Print_List(); break;
      case 'K': Export_Organizer(); break;
      case 'C': MODULE1::CopyGridToClipboard(Grid); break;
      case 'M': popupMenu(mapToGlobal(QPoint(width() / 2, height() / 3))); break;
      default: return;
    }
    KeyCode = 0;
    return;
  }
  if (KeyCode >= KeyCodes::vbKeyA && KeyCode <= KeyCodes::vbKeyZ) {
    letterSearch(KeyCode);
    TypedDigits.clear();
    KeyCode = 0;
  } else if (KeyCode >= KeyCodes::vbKey0 && KeyCode <= KeyCodes::vbKey9) {
    // Digits are only collected, and the code stays as it is. Enter, Esc, a letter or a Ctrl
    // combination empties the collection, so digits typed before one of these never join a later
    // barcode.
    TypedDigits += QChar(KeyCode);
  } else if (KeyCode == KeyCodes::vbKeyReturn) {
    // A code of 8 or 13 digits is what a barcode reader types: an article, not a call.
    const bool barcode = MODULE1::IsEan(TypedDigits);
    TypedDigits.clear();
    KeyCode = 0;
    if (!barcode) Command1_Click(Grid->currentColumn() == kPhone2 ? 1 : 0);
  } else if (KeyCode == KeyCodes::vbKeyEscape) {
    TypedDigits.clear();
    MODULE1::Play_Sound(0);
    KeyCode = 0;
    close();
  }
}

// Relies on names in alphabetical order to search one side only. On row 40 with initial M (77), C
// (67) looks through rows 1 to 40 and P (80) from row 40 to the end. The current row is included,
// so its own letter stays on it. If nothing matches, the row is kept and the name column becomes
// current.
void OrgTel::letterSearch(int16_t keyCode) {
  const int current = qMax(1, Row());
  const int first = keyCode < CurrentInitial ? 1 : current;
  const int last = keyCode < CurrentInitial ? current : Grid->Rows() - 1;
  for (int row = first; row <= last; ++row) {
    if (firstCode(Grid->TextMatrix(row, kName)) != keyCode) continue;
    Grid->SetCurrentRow(row, kName);
    makeVisible(row);
    return;
  }
  Grid->SetCurrentRow(current, kName);
}

void OrgTel::search() {
  // Leaving the search tab first makes the return to it a real change of tab, which loads the new
  // result. If the prompt is cancelled the window stays on the alphabetical list.
  if (SSTab1->currentIndex() == PhoneBook::kSearch) SSTab1->setCurrentIndex(PhoneBook::kAlphabetical);
  const QString typed = Prompt::InputBox(u"Buscar en el Organizador Telefónico, el siguiente texto:"_s);
  if (typed.isEmpty()) return;
  MODULE1::SaveSett(u"OrgTelSearchStr"_s, typed);
  // Must come before the change of tab, because loadView reads it at once.
  SearchText = typed;
  if (SSTab1->currentIndex() == PhoneBook::kSearch) loadView();
  else SSTab1->setCurrentIndex(PhoneBook::kSearch);
}

// ---- Entries -----------------------------------------------------------------------------

void OrgTel::editEntry(int16_t mode) {
  // An empty view has no entry to edit.
  if (mode == kEdit && SelectedSerial() == 0) return;
  SkipNextActivate = true;
  MODULE1::Play_Sound(0);
  // OrgTel2 reads the mode and clears M1.ParamStr in its constructor, so the mode has to be there
  // before `new`.
  M1.DialogResult = mode;
  auto* editor = new OrgTel2(this);
  Modal::ShowModal(editor);
  WindowRegistry::Unload(editor);
  reselect();
}

// After a save the view is read again and the saved entry becomes the current row.
void OrgTel::reselect() {
  // The editor leaves this empty unless it saved, and then the view and the current row stay as
  // they are.
  if (M1.ParamStr.isEmpty()) return;
  loadView();
  const QString saved = QString::number(PhoneBook::LastSaved());
  // A saved entry may not belong to this view, such as a new one without the mark in the
  // favourites. The loop then finds nothing and the first row stays current, as fillGrid left it.
  for (int row = 1; row < Grid->Rows(); ++row) {
    if (Grid->TextMatrix(row, kSerial) != saved) continue;
    Grid->SetCurrentRow(row, Grid->currentColumn());
    makeVisible(row);
    return;
  }
}

void OrgTel::deleteEntry() {
  MODULE1::Play_Sound(0);
  const qint64 serial = SelectedSerial();
  if (serial == 0 || !PhoneBook::Find(serial)) return;
  if (Prompt::MsgBox(u"Confirma que desea eliminar el item actualmente seleccionado?"_s,
                     vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
    return;
  // Taken before loadView, which goes back to row 1. With ten entries, deleting row 4 keeps 4,
  // where the next entry moves up; deleting row 10 gives 9. Deleting the only entry gives 0, and
  // no row is chosen.
  const int keep = Row() == Grid->Rows() - 1 ? Row() - 1 : Row();
  const int col = Grid->currentColumn();
  PhoneBook::Remove(serial);
  loadView();
  if (keep >= 1) {
    Grid->SetCurrentRow(keep, col);
    makeVisible(keep);
  }
  // Called directly because choosing row 1, column 0 changes nothing after loadView and so emits
  // no signal.
  Grid_RowColChange();
}

// In the favourites view the mark is taken off and the entry leaves the view; elsewhere
// it is set.
void OrgTel::toggleFavorite() {
  const qint64 serial = SelectedSerial();
  const bool found = serial != 0 && PhoneBook::Find(serial).has_value();
  if (SSTab1->currentIndex() == PhoneBook::kFavorites) {
    if (found) PhoneBook::SetFavorite(serial, false);
    // Reloads even if the entry was not found, so one deleted meanwhile also leaves the view.
    loadView();
  } else if (found) {
    PhoneBook::SetFavorite(serial, true);
  }
}

void OrgTel::Command1_Click(int Index) {
  // The heading row is no entry: an empty view dials nothing.
  if (Row() < 1) return;
  M1.ParamStr = Vb::Trim(Grid->TextMatrix(Row(), kPhone1 + Index));
  auto* phone = new FrmPhone(this);
  Modal::ShowModal(phone);
  WindowRegistry::Unload(phone);
}

// Index follows the order of the captions in buildWindow. The first five items are replayed as
// their Ctrl keys, so menu and keyboard share one path; 5 and 6 become phones 0 and 1, and the
// separator, 7, does nothing.
void OrgTel::mnuEdit_Click(int Index) {
  int16_t code = 0;
  switch (Index) {
    case 0: code = 'N'; break;
    case 1: code = 'E'; break;
    case 2: code = KeyCodes::vbKeyDelete; break;
    case 3: code = 'I'; break;
    case 4: code = 'K'; break;
    case 5:
    case 6: Command1_Click(Index - 5); return;
    case kFavoriteItem: toggleFavorite(); return;
    default: return;
  }
  Form_KeyDown(code, KeyCodes::kCtrlMask);
}

void OrgTel::popupMenu(const QPoint& globalPos) {
  mnuEdit[kFavoriteItem]->setText(SSTab1->currentIndex() == PhoneBook::kFavorites ? u"Remover de Favoritos"_s
                                                                                   : u"Agregar a Favoritos"_s);
  mnuMain->popup(globalPos);
}

void OrgTel::KillNull() {
  PhoneBook::KillNull();
  close();
}

// ---- Window ------------------------------------------------------------------------------

bool OrgTel::eventFilter(QObject* watched, QEvent* event) {
  if (const std::optional<QPoint> at = WindowBehaviour::MenuAsked(*Grid, watched, *event)) {
    popupMenu(*at);
    return true;
  }
  // The box lies over the cell and receives the click in its place, so it has to open the menu
  // itself.
  if (watched == Pct && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    popupMenu(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The place goes to the settings, and the entry closed on has one more use.
void OrgTel::closeEvent(QCloseEvent* event) {
  // The flag is raised first so that a close event arriving during done() or Unload() neither
  // saves the place nor counts the use a second time.
  if (!unloaded_) {
    unloaded_ = true;
    MODULE1::SaveSett(u"OrgTelItemSelected"_s, Row());
    MODULE1::SaveSett(u"OrgTelItemCol"_s, Grid->currentColumn());
    MODULE1::SaveSett(u"OrgTelTopRow"_s, topRow());
    MODULE1::SaveSett(u"OrgTelTabSelected"_s, SSTab1->currentIndex());
    try {
      if (Row() >= 1 && RowVisited) PhoneBook::CountUse(SelectedSerial());
    } catch (const std::exception&) {
      // A use that cannot be counted (the database locked) never keeps the window open.
    }
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void OrgTel::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// The window has no frame, so it is dragged by its own surface.
void OrgTel::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

// Esc is the window's own key.
void OrgTel::reject() {}
