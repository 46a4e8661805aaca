/*
 * Builds a full-window stock table from the articles listed in the catalogue and lets the user
 * re-sort it in place. The constructor makes the controls, connects the grid's signals and then
 * runs Form_Load, which reads each article through M1.PluRec and turns it into a row of text
 * cells. A press on a cell or a column head goes to Grd_MouseDown, which picks the sort column and
 * direction and leaves the moving of cells to sortOn. The column table ties this together: its
 * order must match the cells StockByCategory::Row returns, and sorting, alignment and help texts
 * all go by the same indexes.
 */
#include "articles/FrmStockRubr.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "articles/StockByCategory.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;
using Twips::Place;

namespace {

// A width of 0 marks a column that Form_Load hides, which is how the date keys travel with their
// row unseen.
struct Column {
  const char16_t* head;
  Qt::Alignment alignment;
  int width;  // twips
  const char16_t* help;
};

const Column kColumns[StockByCategory::kColumns] = {
    {u"Artículo", Qt::AlignLeft, 2610, u""},
    {u"Stk.U", Qt::AlignRight, 840, u"Stock existente en Unidades."},
    {u"Stk.B", Qt::AlignRight, 705, u"Stock existente en Bultos."},
    {u"Stk.U", Qt::AlignRight, 840, u"Stock Mínimo en Unidades."},
    {u"StkM.B", Qt::AlignRight, 705, u"Stock Mínimo en Bultos."},
    {u"U/B", Qt::AlignRight, 525, u"Unidades por Bulto"},
    {u"Modif.Stock", Qt::AlignHCenter, 1845, u"Fecha de la última modificación de Stock."},
    {u"Pedir", Qt::AlignRight, 945, u"Pedido necesario para reponer el Stock Mínimo. b=bultos u=unidades."},
    {u"UV", Qt::AlignRight, 735, u"Unidades vendidas desde la fecha indicada en la sig. columna."},
    {u"Desde", Qt::AlignHCenter, 1845, u"Fecha desde la cual se vendieron las unidades indicadas a la izq."},
    {u"UVH", Qt::AlignRight, 705, u"Unidades vendidas Hoy."},
    {u"Ult.Venta", Qt::AlignHCenter, 1845, u"Fecha de la última venta de este artículo."},
    {u"", Qt::AlignLeft, 0, u""},
    {u"", Qt::AlignLeft, 0, u""},
    {u"", Qt::AlignLeft, 0, u""},
    {u"", Qt::AlignLeft, 0, u""},
};

// The date columns sort on their hidden keys.
int sortKeyOf(int column) {
  // A press on column 6 sorts on column 12, whose text sortOn reads as a number. Other columns are
  // their own key, and Grd_MouseDown relies on that equality to tell the two cases apart.
  switch (column) {
    case 6: return 12;
    case 9: return 13;
    case 11: return 14;
    default: return column;
  }
}

// Column 0 is neither listed here nor mapped to a hidden key, so a press on one of its cells sorts
// nothing.
bool sortsAsNumber(int column) { return (column >= 1 && column <= 5) || column == 7 || column == 8 || column == 10; }

}  // namespace

FrmStockRubr::FrmStockRubr(QWidget* parent) : QDialog(parent, Qt::Window) {
  setObjectName(u"FrmStockRubr"_s);
  setWindowTitle(u"Control de Stock"_s);
  resize(px(9600), px(7200));
  Image1 = Place(new QLabel(this), u"Image1"_s, {60, 60, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(px(480), px(480)));
  const QFont title = Fonts::Font(u"Arial"_s, 11.25, true);
  // Counting down makes label 0 last, so it lies on top of label 1, the white copy set 15 twips
  // further right and down.
  for (int i = 1; i >= 0; --i) {
    Label2[size_t(i)] = Place(new QLabel(u"Libro de Faltantes"_s, this), u"Label2_"_s + QString::number(i),
                              {660 + 15 * i, 180 + 15 * i, 8000, 375});
    QFont italic = title;
    italic.setItalic(true);
    Label2[size_t(i)]->setFont(italic);
  }
  Label2[1]->setStyleSheet(u"color: white;"_s);
  Grd = Place(new QTableWidget(0, StockByCategory::kColumns, this), u"Grd"_s, {60, 660, 9480, 6180});
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->verticalHeader()->hide();
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  SB = new QStatusBar(this);
  SB->setObjectName(u"SB"_s);
  SB->setSizeGripEnabled(false);
  // A cell press passes false even in column 0; only the head of that column asks for the text
  // sort.
  connect(Grd, &QTableWidget::cellPressed, this, [this](int, int column) { Grd_MouseDown(column, false); });
  connect(Grd->horizontalHeader(), &QHeaderView::sectionPressed, this,
          [this](int column) { Grd_MouseDown(column, column == 0); });
  connect(Grd, &QTableWidget::currentCellChanged, this, [this] { Grd_RowColChange(); });
  WindowRegistry::Load(this);
  // Has to follow the making of the grid and labels, which it fills.
  Form_Load();
  setWindowState(Qt::WindowMaximized);
}

void FrmStockRubr::Form_Load() {
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label2[0]);
  MODULE1::SkinLabelColor2(Label2[1]);
  QStringList heads;
  for (const Column& column : kColumns) heads << QString::fromUtf16(column.head);
  Grd->setHorizontalHeaderLabels(heads);
  const CatalogueList& shown = *FrmBusq::Instance().Shown();
  const QDate today = Clock::Today();
  Grd->setUpdatesEnabled(false);
  for (int16_t i = 0; i < shown.ListCount(); ++i) {
    QString code = Vb::CStr(MODULE1::LineCode(i));
    // A line whose article is gone gives no row, rather than the last article read again.
    if (!MODULE1::Get_Plu(code, false)) continue;
    // Row works on the shared record that Get_Plu has just filled, so it must run before the next
    // line's article is read.
    const QStringList cells = StockByCategory::Row(M1.PluRec, today);
    const int row = Grd->rowCount();
    Grd->insertRow(row);
    for (int c = 0; c < StockByCategory::kColumns; ++c) {
      auto* item = new QTableWidgetItem(cells[c]);
      item->setTextAlignment(kColumns[c].alignment | Qt::AlignVCenter);
      Grd->setItem(row, c, item);
    }
  }
  Grd->setUpdatesEnabled(true);
  for (int c = 0; c < StockByCategory::kColumns; ++c) {
    Grd->setColumnWidth(c, px(kColumns[c].width));
    Grd->setColumnHidden(c, kColumns[c].width == 0);
  }
  const QListWidget* header = FrmBusq::Instance().lstrubr;
  const QString heading = header->count() > 0 ? header->item(0)->text() : QString();
  for (QLabel* label : Label2) label->setText(Vb::Mid(heading, 7));
}

int FrmStockRubr::CurrentColumn() const { return Grd->currentColumn(); }

void FrmStockRubr::setCurrentColumn(int column) {
  // With no current row, as before the first press, row 0 is used.
  Grd->setCurrentCell(std::max(Grd->currentRow(), 0), column);
}

void FrmStockRubr::Grd_MouseDown(int column, bool articleHead) {
  if (articleHead) {
    // The text sort acts on the column the user was last in; with no current cell it falls back to
    // the article names.
    const int current = std::max(CurrentColumn(), 0);
    // The flags cover columns 0 to 14; a current column beyond them is not sorted.
    if (current < int(descending_.size())) {
      // The flag starts false and is negated here, so the first text sort runs from A to Z and the
      // next one back. Number sorts pass the same flag as it is, so they start from the highest.
      sortOn(current, false, !descending_[size_t(current)]);
      descending_[size_t(current)] = !descending_[size_t(current)];
    }
    setCurrentColumn(1);
    return;
  }
  const int sortKey = sortKeyOf(column);
  if (sortKey == column && !sortsAsNumber(column)) return;
  setCurrentColumn(sortKey);
  // First press on column 9: the key is 13 and its flag is false, so the latest date comes first;
  // the flag turns true and a second press puts the earliest first.
  sortOn(sortKey, true, descending_[size_t(sortKey)]);
  descending_[size_t(sortKey)] = !descending_[size_t(sortKey)];
  // Brings the current cell back from the hidden key column, so that the status bar shows the help
  // of the column pressed.
  setCurrentColumn(column);
}

// Rows keep their order among equals, as they came from the catalogue list.
void FrmStockRubr::sortOn(int column, bool numeric, bool ascending) {
  // takeItem hands over each cell without deleting it, so the grid is empty while the rows are
  // sorted, and setItem gives the same objects back. Hidden cells are taken too, otherwise the
  // date keys would part from their article.
  QList<QList<QTableWidgetItem*>> rows;
  for (int r = 0; r < Grd->rowCount(); ++r) {
    QList<QTableWidgetItem*> cells;
    for (int c = 0; c < Grd->columnCount(); ++c) cells << Grd->takeItem(r, c);
    rows << cells;
  }
  // Both directions compare strictly, as stable_sort requires; negating the ascending result for
  // the descending order would make equal rows count as before each other.
  const auto before = [&](const QList<QTableWidgetItem*>& a, const QList<QTableWidgetItem*>& b) {
    const QString x = a[column]->text();
    const QString y = b[column]->text();
    if (numeric) {
      const double vx = Vb::Val(x);
      const double vy = Vb::Val(y);
      return ascending ? vx < vy : vx > vy;
    }
    return ascending ? x.compare(y, Qt::CaseInsensitive) < 0 : x.compare(y, Qt::CaseInsensitive) > 0;
  };
  std::stable_sort(rows.begin(), rows.end(), before);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < Grd->columnCount(); ++c) Grd->setItem(r, c, rows[r][c]);
}

void FrmStockRubr::Grd_RowColChange() {
  const int column = CurrentColumn();
  // The column is -1 while there is no current cell, which gives an empty help text.
  const QString help = column >= 0 && column < StockByCategory::kColumns ? QString::fromUtf16(kColumns[column].help)
                                                                        : QString();
  SB->showMessage(u"   "_s + help);
}

void FrmStockRubr::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    MODULE1::Play_Sound(14);
    // Hides the window and does not pass the key on to QDialog, whose own Escape handling would
    // reject the dialog.
    hide();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmStockRubr::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (isMinimized()) return;
  const int statusHeight = SB->sizeHint().height();
  SB->setGeometry(0, height() - statusHeight, width(), statusHeight);
  // The grid starts at 60, 660: 120 twips leave a margin of 60 on both sides, and 1020 leaves 360
  // below it for the status bar.
  Grd->resize(width() - px(120), height() - px(1020));
  MODULE1::PaintTexture(this, false);
}
