#include "printing/FrmTablaPrec.h"

#include <QHeaderView>
#include <algorithm>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "printing/PriceTableLayout.h"

namespace {

constexpr int kRows = 13;
constexpr int kColumns = 5;

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment, const QColor& colour) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(alignment | Qt::AlignVCenter);
  item->setForeground(colour);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

// The grid's font, or a smaller size of it for a text the column's design width would cut:
// a long description or a price of many figures shows whole rather than elided.
QFont fitted(const QFont& font, const QString& text, int width) {
  QFont font2 = font;
  constexpr int kMargin = 14;  // the cell's own padding and a pixel of the grid line
  while (font2.pointSizeF() > 6 && QFontMetrics(font2).horizontalAdvance(text) > width - kMargin)
    font2.setPointSizeF(font2.pointSizeF() - 1);
  return font2;
}

}  // namespace

FrmTablaPrec::FrmTablaPrec(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog) {
  setObjectName(QStringLiteral("FrmTablaPrec"));
  setGeometry(px(15), px(15), px(9570), px(7170));
  setStyleSheet(QStringLiteral("FrmTablaPrec { background: black; }"));
  Grd = Twips::Place(new QTableWidget(kRows, kColumns, this), QStringLiteral("Grd"), {60, 120, 9495, 6975});
  Grd->horizontalHeader()->hide();
  Grd->verticalHeader()->hide();
  Grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd->setSelectionMode(QAbstractItemView::NoSelection);
  Grd->setFocusPolicy(Qt::StrongFocus);
  Grd->setStyleSheet(QStringLiteral("QTableWidget { background: black; gridline-color: #008000; border: none; }"));
  Timer1 = new QTimer(this);
  Timer1->setInterval(65500);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &FrmTablaPrec::Timer1_Timer);
  keys_ = std::make_unique<KeyPreview>(this, [this](int16_t& keyCode, int16_t&) {
    const int16_t key = keyCode;
    keyCode = 0;
    Grd_KeyDown(key);
  });
  WindowRegistry::Load(this);
  Form_Load();
}

FrmTablaPrec::~FrmTablaPrec() = default;

void FrmTablaPrec::ShowTable(QWidget* parent) {
  QPointer<FrmTablaPrec> table = new FrmTablaPrec(parent);
  Modal::ShowModal(table);
  if (table && WindowRegistry::IsLoaded(table)) WindowRegistry::Unload(table);
}

void FrmTablaPrec::Form_Load() {
  const QString title = PriceTableLayout::Title(M1.ParamStr);
  for (int column = 0; column < kColumns; ++column) {
    QTableWidgetItem* item = cell(title, Qt::AlignHCenter, palette().color(QPalette::ButtonText));
    item->setBackground(Vb::ColorFromVb(0xFFFF));
    Grd->setItem(0, column, item);
  }
  Grd->setSpan(0, 0, 1, kColumns);
  Timer1->start();
  QStringList lines;
  ResumeNext([&] { lines = TextFile::ReadLines(M1.ParamStr); });  // an unreadable list shows the title only
  const auto layout = PriceTableLayout::ForCount(lines.isEmpty() ? 0 : Vb::Val(lines.first()));
  Grd->setFont(Fonts::Font(QStringLiteral("Arial Narrow"), layout.fontSize, true));
  for (int column = 0; column < kColumns; ++column) Grd->setColumnWidth(column, px(layout.columnWidths[size_t(column)]));
  fitLastColumn();
  for (int row = 0; row < kRows; ++row) Grd->setRowHeight(row, px(layout.rowHeight));
  fillSlots(lines.mid(1), layout);
}

// A code the index does not hold leaves its slot empty rather than repeat the article read
// before it.
void FrmTablaPrec::fillSlots(const QStringList& codes, const PriceTableLayout::Layout& layout) {
  const QColor text =
      Vb::ColorFromVb(MODULE1::GetSett(QStringLiteral("MonoCromo"), QStringLiteral("1")) == QLatin1String("1") ? 0xFFFF00 : 0xFFFFFF);
  for (int i = 0; i < layout.capacity && i < codes.size(); ++i) {
    QString code = codes[i];
    if (!MODULE1::Get_Plu(code, false)) continue;
    const auto slot = PriceTableLayout::SlotOf(layout, i);
    place(slot.row, slot.descriptionColumn, cell(Vb::Trim(M1.PluRec.DescLarga), Qt::AlignLeft, text));
    place(slot.row, slot.priceColumn,
          cell(Vb::Format(Amounts::FromSingle(M1.PluRec.Precio), M1.MoneyFormat), Qt::AlignRight, text));
  }
}

// The design's columns of the two-to-a-row layout add up to a little more than the grid:
// its last column ends where the grid does, so that its right-aligned prices show whole.
void FrmTablaPrec::fitLastColumn() {
  const int last = kColumns - 1;
  const int room = Grd->width() - 2 * Grd->frameWidth() - Grd->columnViewportPosition(last);
  if (Grd->columnWidth(last) > room) Grd->setColumnWidth(last, std::max(0, room));
}

void FrmTablaPrec::place(int row, int column, QTableWidgetItem* item) {
  item->setFont(fitted(Grd->font(), item->text(), Grd->columnWidth(column)));
  Grd->setItem(row, column, item);
}

void FrmTablaPrec::Grd_KeyDown(int16_t KeyCode) {
  M1.ParamStr = PriceTableLayout::HandBack(KeyCode);
  Timer1->stop();
  close();
}

void FrmTablaPrec::Timer1_Timer() { close(); }
