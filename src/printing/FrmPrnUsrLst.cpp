/*
 * Lays out, fills and prints a page of price tables built from the .sel lists of the data folder.
 * range_ links the steps: a click on Grd snaps it to a description and price pair, the insert
 * panel stretches it over the area the chosen list needs, and writing and clearing then work on
 * whatever it covers. Texts go into Grd and Grd2 together, but joined title cells and number
 * alignment are kept in Grd2 alone, the grid rendered to the printer. PageOrientation has to be
 * set before the first layout, and a list has to be loaded before its insert area is worked out.
 */
#include "printing/FrmPrnUsrLst.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <cmath>
#include <tuple>

#include "controls/GridPicture.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "printing/PriceTablePage.h"
#include "windows/WindowLook.h"

using PriceTablePage::kHorizontal;
using PriceTablePage::kVertical;

namespace {

// Height over width of the upright page: Layout_Page divides the height of the rows by it to get
// the width of the screen grid.
constexpr double kPageRatio = 1.41414650537634;
const QColor kTitleBack(0, 0, 128);

template <typename W>
W* place(W* widget, QWidget* parent, const QString& name, const QRect& pixels) {
  return Twips::PlacePixels(widget, parent, name, pixels);
}

QTableWidget* pageGrid() {
  auto* grid = new QTableWidget;
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setMinimumSectionSize(1);  // rows as low as their font, for the whole page
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Contiguous selection keeps the marked cells in one block, which lets Grd_Click read just the
  // first selected range.
  grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
  return grid;
}

// The cell, made when it has none yet.
QTableWidgetItem* cellOf(QTableWidget* grid, int row, int col) {
  QTableWidgetItem* item = grid->item(row, col);
  if (!item) {
    item = new QTableWidgetItem;
    // setItem hands the item over to the grid, which deletes it, so callers must not keep or free
    // it on their own.
    grid->setItem(row, col, item);
  }
  return item;
}

void paint(QTableWidgetItem* cell, const QColor& back, const QColor& fore) {
  cell->setBackground(back);
  cell->setForeground(fore);
}

// The page's orientation as the printer is set: its page wider than high is landscape.
QString printerOrientation() {
  // A page as wide as it is high counts as vertical, since only a strictly greater width gives
  // horizontal.
  return Printer.ScaleWidth() > Printer.ScaleHeight() ? kHorizontal : kVertical;
}

// Rounds to the nearest whole twip before the pixel conversion, so 2112.9 goes in as 2113 rather
// than being cut to 2112.
int twipsPx(double twipsValue) { return px(int(std::lround(twipsValue))); }

}  // namespace

FrmPrnUsrLst::FrmPrnUsrLst(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmPrnUsrLst"));
  // Qt deletes the window once it has closed, so it must be created with new and no pointer to it
  // may be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Impresión de Precios en forma de Tabla"));
  buildWindow();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmPrnUsrLst::buildWindow() {
  setFixedSize(px(9450), px(6810));
  Toolbar1 = place(new QToolBar, this, QStringLiteral("Toolbar1"), {2, 4, 34, height() - 8});
  Toolbar1->setOrientation(Qt::Vertical);
  Toolbar1->setIconSize(QSize(20, 20));
  const std::array<std::tuple<const char*, const char*, QStyle::StandardPixmap>, 7> buttons = {{
      {"zIn", "Ver página completa", QStyle::SP_FileDialogContentsView},
      {"zOut", "Ver detalles", QStyle::SP_FileDialogDetailedView},
      {"vertical", "Página Vertical", QStyle::SP_ArrowUp},
      {"horizontal", "Página Horizontal", QStyle::SP_ArrowRight},
      {"del", "Eliminar", QStyle::SP_TrashIcon},
      {"insert", "Insertar selección de artículos", QStyle::SP_FileDialogNewFolder},
      {"print", "Imprimir", QStyle::SP_DialogSaveButton},
  }};
  for (const auto& [key, tip, icon] : buttons) {
    QAction* button = Toolbar1->addAction(style()->standardIcon(icon), QString::fromUtf8(tip));
    // The key becomes the action's object name, which is what Button() searches for; renaming a
    // key here breaks that lookup and the comparisons in Toolbar1_ButtonClick.
    button->setObjectName(QString::fromLatin1(key));
    button->setToolTip(QString::fromUtf8(tip));
    // The key is copied into the lambda because the loop's own variables are gone by the time the
    // button is pressed.
    connect(button, &QAction::triggered, this, [this, name = QString::fromLatin1(key)] { Toolbar1_ButtonClick(name); });
  }
  Grd = place(pageGrid(), this, QStringLiteral("Grd"), {40, 4, width() - 44, height() - 8});
  connect(Grd, &QTableWidget::cellClicked, this, [this] { Grd_Click(); });
  Grd2 = place(pageGrid(), this, QStringLiteral("Grd2"), {0, 0, 10, 10});
  Grd2->setFont(Fonts::Font(QStringLiteral("Arial"), 14, true));
  Grd2->hide();
  buildInsertPanel();
}

void FrmPrnUsrLst::buildInsertPanel() {
  SSPanel1 = place(new QFrame, this, QStringLiteral("SSPanel1"), {150, 100, 360, 246});
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SSPanel1->setAutoFillBackground(true);
  auto* prompt = place(new QLabel(QStringLiteral("Indique el nombre de la Lista de Arts. seleccionados a insertar:")),
                       SSPanel1, QStringLiteral("Label1"), {12, 8, 336, 34});
  prompt->setWordWrap(true);
  Combo1 = place(new QComboBox, SSPanel1, QStringLiteral("Combo1"), {12, 44, 336, 22});
  connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
  SSFrame1 = place(new QGroupBox(QStringLiteral("Distribución:")), SSPanel1, QStringLiteral("SSFrame1"), {12, 72, 200, 96});
  auto* prices = place(new QGroupBox(QStringLiteral("Precios:")), SSPanel1, QStringLiteral("SSFrame2"), {220, 72, 128, 96});
  const std::array<const char*, 5> captions = {"1 columna", "2 columnas", "3 columnas", "Precio 1", "Precio 2"};
  for (int i = 0; i < 5; ++i) {
    // Radio buttons exclude one another only among those with the same parent. Two frames
    // therefore give two independent choices, columns (0 to 2) and price (3 and 4); in one frame,
    // choosing a price would clear the column choice.
    QWidget* frame = i < 3 ? static_cast<QWidget*>(SSFrame1) : static_cast<QWidget*>(prices);
    const int y = 20 + (i < 3 ? i : i - 3) * 24;
    SSOption1[i] = place(new QRadioButton(QString::fromUtf8(captions[i])), frame, QStringLiteral("SSOption1_%1").arg(i),
                         {10, y, i < 3 ? 182 : 110, 22});
    connect(SSOption1[i], &QRadioButton::clicked, this, [this, i] { SSOption1_Click(i); });
  }
  Label2 = place(new QLabel, SSPanel1, QStringLiteral("Label2"), {12, 174, 336, 24});
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setStyleSheet(QStringLiteral("QLabel { color: #FFFFC0; background: red; font-weight: bold; }"));
  const std::array<const char*, 2> buttons = {"Aceptar", "Cancelar"};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = place(new QPushButton(QString::fromUtf8(buttons[i])), SSPanel1, QStringLiteral("Command1_%1").arg(i),
                        {92 + i * 92, 208, 84, 28});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);
  SSPanel1->hide();
}

void FrmPrnUsrLst::Form_Load() {
  MODULE1::CenterForm(this);
  // Must come before the "zIn" call below, which runs Layout_Page and reads the orientation for
  // the shape and sizes of both grids.
  PageOrientation = printerOrientation();
  Toolbar1_ButtonClick(QStringLiteral("zIn"));
  QStringList names = QDir(PathMapper::ToLocal(M1.DataPath)).entryList({QStringLiteral("*.sel")}, QDir::Files);
  names.sort(Qt::CaseInsensitive);
  // Drops the four characters of ".sel", so "carnes.sel" is offered as "carnes"; Load_SelList puts
  // the extension back.
  for (const QString& name : names) Combo1->addItem(name.chopped(4));
}

QAction* FrmPrnUsrLst::Button(const QString& key) const { return Toolbar1->findChild<QAction*>(key); }

void FrmPrnUsrLst::Toolbar1_ButtonClick(const QString& key) {
  if (key == u"zIn" || key == u"zOut") {
    ZoomMode = key;
    Layout_Page();
  } else if (key == u"del") {
    clearRange();
  } else if (key == u"insert") {
    openInsertPanel();
  } else if (key == u"print") {
    Print_Page();
  }
}

// ---- The page --------------------------------------------------------------------------------

void FrmPrnUsrLst::Layout_Page() {
  const PriceTablePage::Shape shape = PriceTablePage::ShapeOf(PageOrientation);
  if (shape.rows == 0) return;
  const bool whole = ZoomMode == u"zIn";
  Grd->setFont(whole ? Fonts::Font(QStringLiteral("SmallFonts"), 5) : Fonts::Font(QStringLiteral("Arial"), 8, true));
  // The screen grid is scaled from its font: the row height comes from the font just set, and the
  // column widths follow from that height, so the font has to be set first.
  const int rowHeight = QFontMetrics(Grd->font()).height() + 2;
  const double rh = twips(rowHeight);
  const bool portrait = PageOrientation == kVertical;
  // Upright with rows of 200 twips, w is 200 * 36 / 1.41414650537634, about 5091. Half of that,
  // some 2546, is one pair, split into about 2113 for the description and 433 for the price.
  const double w = rh * (portrait ? 36 : 26) / kPageRatio;
  const double descShare = portrait ? 0.83 : 0.85;
  // Space left free on the paper, in twips; the 600 and the 1350 change sides with the
  // orientation.
  const double pageWidth = Printer.ScaleWidth() - (portrait ? 600 : 1350);
  const double pageHeight = Printer.ScaleHeight() - (portrait ? 1350 : 600);
  const int pairs = shape.cells / 2;
  for (QTableWidget* grid : {Grd, Grd2}) {
    grid->setRowCount(shape.rows);
    grid->setColumnCount(shape.cells);
  }
  for (int c = 0; c < shape.cells; ++c) {
    const double share = c % 2 == 0 ? descShare : 1 - descShare;
    Grd->setColumnWidth(c, twipsPx(w / 2 * share));
    // Even cells hold descriptions and odd ones prices. An upright page 10600 wide with two pairs
    // leaves 10000, so 5000 a pair: 4250 for the description and 750 for the price.
    Grd2->setColumnWidth(c, twipsPx(pageWidth / pairs * (c % 2 == 0 ? 0.85 : 0.15)));
  }
  for (int r = 0; r < shape.rows; ++r) {
    Grd->setRowHeight(r, rowHeight);
    Grd2->setRowHeight(r, twipsPx(pageHeight / shape.rows));
  }
  for (int r = 0; r < shape.rows; ++r)
    for (int c = 0; c < shape.cells; ++c) cellOf(Grd, r, c)->setFont(Grd->font());
  // Marks the remembered range again on the resized grids, so the current cell stays the same
  // across a zoom.
  SetSelectedRange(range_);
}

void FrmPrnUsrLst::SetSelectedRange(const QRect& range) {
  range_ = range;
  for (QTableWidget* grid : {Grd, Grd2}) {
    // A grid without rows has no cell to mark; range_ is still remembered.
    if (grid->rowCount() == 0) continue;
    grid->clearSelection();
    // NoUpdate moves the current cell without touching the selection, which the next line sets as
    // a whole.
    grid->setCurrentCell(range.top(), range.left(), QItemSelectionModel::NoUpdate);
    grid->setRangeSelected(QTableWidgetSelectionRange(range.top(), range.left(), range.bottom(), range.right()), true);
  }
}

void FrmPrnUsrLst::Grd_Click() {
  // Integer division snaps to the even cell where the pair starts: a click in cell 3 gives 3 / 2 *
  // 2 = 2, so cells 2 and 3 are marked. Tables therefore start on a description cell.
  const int pair = Grd->currentColumn() / 2 * 2;
  int top = Grd->currentRow(), bottom = Grd->currentRow();
  if (const QList<QTableWidgetSelectionRange> selected = Grd->selectedRanges(); !selected.isEmpty()) {
    top = selected.first().topRow();
    bottom = selected.first().bottomRow();
  }
  SetSelectedRange(QRect(QPoint(pair, top), QPoint(pair + 1, bottom)));
}

void FrmPrnUsrLst::clearRange() {
  for (QTableWidget* grid : {Grd, Grd2})
    for (int r = range_.top(); r <= range_.bottom(); ++r)
      for (int c = range_.left(); c <= range_.right(); ++c) {
        QTableWidgetItem* cell = cellOf(grid, r, c);
        cell->setText(QString());
        paint(cell, Qt::white, Qt::black);
      }
  // Joined cells depend on their texts, so the spans are worked out again once both grids are
  // cleared. Rows outside the range come out as they were.
  for (int row : mergedRows_) mergeRow(row);
}

// Equal neighbouring texts of a merged row of the print grid show as one cell.
void FrmPrnUsrLst::mergeRow(int row) {
  // Old spans are undone first, because a run that has become shorter or vanished would otherwise
  // stay joined.
  for (int c = 0; c < Grd2->columnCount(); ++c)
    if (Grd2->columnSpan(row, c) > 1) Grd2->setSpan(row, c, 1, 1);
  const auto text = [this, row](int c) { return Grd2->item(row, c) ? Grd2->item(row, c)->text() : QString(); };
  for (int c = 0; c < Grd2->columnCount();) {
    // Finds the end of the run of equal texts starting at c. Texts A, A, B, B give spans over
    // cells 0-1 and 2-3. An empty text ends its run at once, so blank cells stay separate, while
    // two equal titles side by side join into one.
    int end = c + 1;
    while (end < Grd2->columnCount() && !text(c).isEmpty() && text(end) == text(c)) ++end;
    if (end - c > 1) Grd2->setSpan(row, c, 1, end - c);
    c = end;
  }
}

// ---- The insert panel ------------------------------------------------------------------------

int FrmPrnUsrLst::distribution() const {
  for (int i = 0; i < 3; ++i)
    if (SSOption1[i]->isChecked()) return i;
  return 0;
}

void FrmPrnUsrLst::openInsertPanel() {
  // Grid and toolbar stay disabled while the panel is open, so the cell the table starts from
  // cannot be moved; Command1_Click enables them again on both its paths.
  Grd->setEnabled(false);
  Toolbar1->setEnabled(false);
  Combo1->setCurrentIndex(-1);
  const int cell = CurrentCell().x();
  const bool portrait = PageOrientation == kVertical;
  // A table column takes two cells, so the wider distributions are offered only where they fit to
  // the right. On a horizontal page two columns may start at cell 0 or 2, and three only at cell
  // 0.
  SSOption1[1]->setEnabled(portrait ? cell == 0 : cell < 3);
  SSOption1[2]->setEnabled(!portrait && cell == 0);
  SSFrame1->setEnabled(false);
  SSPanel1->show();
  SSPanel1->raise();
  // setChecked does not emit clicked, so these defaults do not set off SSOption1_Click.
  SSOption1[0]->setChecked(true);
  SSOption1[3]->setChecked(true);
  for (int i = 0; i < 3; ++i) SSOption1[i]->setText(i == 0 ? QStringLiteral("1 columna") : QStringLiteral("%1 columnas").arg(i + 1));
  Label2->hide();
  Combo1->setFocus();
}

void FrmPrnUsrLst::Load_SelList(const QString& name) {
  if (name.isEmpty()) return;
  // Emptied before reading: if the load fails, the message is shown and callers carry on with no
  // lines instead of those of the previous list.
  List1.clear();
  try {
    List1 = PriceTablePage::LoadLines(M1.DataPath + name + QStringLiteral(".sel"), SSOption1[4]->isChecked());
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmPrnUsrLst.Load_SelList")), vbExclamation);
  }
}

void FrmPrnUsrLst::Combo1_Click() {
  // Loading comes first because the captions and the insert area below are both computed from the
  // number of lines in List1.
  Load_SelList(Combo1->currentText());
  for (int i = 0; i < 3; ++i) SSOption1[i]->setText(PriceTablePage::DistributionCaption(i + 1, int(List1.size())));
  SSFrame1->setEnabled(true);
  Select_InsertArea();
}

void FrmPrnUsrLst::SSOption1_Click(int Index) {
  // The price choice has no effect on the area; Insert_List picks it up when it reads the list
  // again.
  if (Index < 3) Select_InsertArea();
}

void FrmPrnUsrLst::Select_InsertArea() {
  if (Combo1->currentIndex() < 0) return;
  const PriceTablePage::Area area = PriceTablePage::InsertArea(
      CurrentCell().y(), CurrentCell().x(), distribution() + 1, int(List1.size()), Grd->rowCount());
  // The strip only warns. "Aceptar" still inserts, and writeTable drops what falls outside the
  // area.
  Label2->setText(area.cut ? QStringLiteral("No existe espacio suficiente!") : QString());
  Label2->setVisible(area.cut);
  SetSelectedRange(area.cells);
}

void FrmPrnUsrLst::Command1_Click(int Index) {
  // Without a list chosen there is nothing to insert: "Aceptar" closes as "Cancelar" does.
  if (Index == 0 && Combo1->currentIndex() >= 0) {
    Insert_List();
  } else {
    const QPoint current = CurrentCell();
    // Shrinks the selection back to one pair in one row: with the current cell at 2 in row 7,
    // cells 2 and 3 of row 7.
    SetSelectedRange(QRect(current, QSize(2, 1)));
  }
  Grd->setEnabled(true);
  Toolbar1->setEnabled(true);
  SSPanel1->hide();
}

void FrmPrnUsrLst::Insert_List() {
  const QString name = Combo1->currentText();
  // Read again because the price option may have changed since the list was chosen, and List1
  // holds the prices of the option checked at loading.
  Load_SelList(name);
  writeTable(PriceTablePage::TableRows(name.toUpper(), List1, distribution() + 1));
}

// Fills the selected range with the rows, the first being the title. There must be at least one
// row, as the title is taken from rows.first().
void FrmPrnUsrLst::writeTable(const QList<QStringList>& rows) {
  const QRect area = range_;
  // Both loops stop at the edge of the area, so surplus rows or cells are left out and
  // neighbouring tables stay untouched.
  for (int i = 0; i < rows.size() && area.top() + i <= area.bottom(); ++i)
    for (int j = 0; j < rows[i].size() && area.left() + j <= area.right(); ++j)
      for (QTableWidget* grid : {Grd, Grd2}) cellOf(grid, area.top() + i, area.left() + j)->setText(rows[i][j]);
  for (int r = area.top(); r <= area.bottom(); ++r)
    for (int c = area.left(); c <= area.right(); ++c) {
      paint(cellOf(Grd, r, c), Qt::white, Qt::black);
      QTableWidgetItem* printed = cellOf(Grd2, r, c);
      paint(printed, Qt::white, Qt::black);
      printed->setFont(Grd2->font());
      // The grid's general alignment: texts to the left, numbers to the right.
      printed->setTextAlignment(Vb::IsNumeric(printed->text()) ? Qt::AlignRight | Qt::AlignVCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter);
    }
  const QString title = rows.first().value(0);
  for (int c = area.left(); c <= area.right(); ++c) {
    QTableWidgetItem* printed = cellOf(Grd2, area.top(), c);
    // The title goes into each cell of the top row, since mergeRow joins only equal texts. This
    // runs after the general alignment, so a title that is a number is centred too.
    printed->setText(title);
    printed->setTextAlignment(Qt::AlignCenter);
    for (QTableWidget* grid : {Grd, Grd2}) paint(cellOf(grid, area.top(), c), kTitleBack, Qt::white);
  }
  // Remembered so that clearRange can work out this row's spans again later.
  mergedRows_.insert(area.top());
  mergeRow(area.top());
  SetSelectedRange(area);
}

void FrmPrnUsrLst::reject() {
  if (SSPanel1->isVisible()) Command1_Click(1);
  else close();
}

// ---- Printing --------------------------------------------------------------------------------

void FrmPrnUsrLst::Print_Page() {
  // PageOrientation was taken when the window opened, so the two differ if the printer's setting
  // has changed since. The prompt defaults to its second button, No.
  if (PageOrientation != printerOrientation()) {
    const int answer = Prompt::MsgBox(
        QStringLiteral("La orientación del papel no coincide con la configurada actualmente en la impresora. Desea Ud. "
                       "continuar con la impresión?"),
        vbYesNo | vbExclamation | vbDefaultButton2);
    if (answer != vbYes) return;
  }
  // The picture comes from Grd2, whose cells were sized to the printer's page by Layout_Page, so
  // the zoom on screen has no effect on the print.
  Printer.PaintPicture(GridPicture::Render(*Grd2, 1), 0, 0);
  Printer.EndDoc();
  Prompt::MsgBox(QStringLiteral("Printed"), vbOKOnly);
}

void FrmPrnUsrLst::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}
