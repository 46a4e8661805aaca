/*
 * Lets the user pick a window skin from a grid of thumbnails. On opening, pictures that are not
 * there yet are drawn first, then the grid is filled and the current skin selected. The buttons
 * either store a choice in SkinImg and restart the program, or try the selected texture. A trial
 * swaps the texture picture of the sales window for as long as the sample window is open, then
 * loads one again by M1.SkinNo.
 */
#include "options/FrmSkins.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>

#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "options/FrmSkins2.h"
#include "options/SkinPictures.h"
#include "options/SkinSet.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"
#include "reports/ReportWindow.h"
#include "windows/FrmBusy.h"
#include "windows/WindowLook.h"

namespace {

// Five columns take 7500 of the grid's 7890 twips; the rest is left for the frame and the vertical
// scroll bar.
constexpr int kCellTwips = 1500;

// A cell shows its picture from its top-left corner, as much as the cell holds; the
// selected cell is framed in the selection colour.
class PictureCells : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    painter->fillRect(option.rect, option.palette.base());
    const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
    // The source rectangle has the cell's size, so the picture is cut and not scaled. A cell
    // without a picture shows just the base colour.
    painter->drawPixmap(option.rect.topLeft(), picture, QRect(QPoint(0, 0), option.rect.size()));
    if (option.state & QStyle::State_Selected) {
      // A pen 4 wide reaches 2 pixels to each side of its line, so the frame is drawn 2 pixels
      // inside the cell to stay within it.
      painter->setPen(QPen(option.palette.highlight().color(), 4));
      painter->drawRect(option.rect.adjusted(2, 2, -2, -2));
    }
  }
};

// The texture of the skin into the sales window's texture picture; one that cannot be
// read leaves the picture as it was.
void loadTexture(int skin) {
  // The texture is held by the sales window. When that window or its PctTexture label is not
  // found, nothing is loaded.
  QWidget* sales = WindowRegistry::Find("FrmMain");
  auto* texture = sales ? sales->findChild<QLabel*>(QStringLiteral("PctTexture")) : nullptr;
  if (!texture) return;
  SkinPictures::Provide(skin);
  QPixmap picture;
  if (picture.load(PathMapper::ToLocal(SkinSet::TexturePath(skin)))) texture->setPixmap(picture);
}

// The pictures the data folder lacks, drawn under the busy window's bar.
void provideMissingPictures() {
  // The missing skins are gathered first, so that the bar knows its total and no busy window
  // appears when there are none. With three missing, the bar is started with 3 and moves through
  // 1, 2 and 3.
  QList<int> missing;
  for (int skin = 0; skin < SkinSet::kCount; ++skin)
    if (!SkinPictures::Provided(skin)) missing << skin;
  if (missing.isEmpty()) return;
  FrmBusy::Start(int(missing.size()), true);
  for (int i = 0; i < missing.size(); ++i) {
    SkinPictures::Provide(missing[i]);
    FrmBusy::Progress(i + 1);
  }
  FrmBusy::End();
}

}  // namespace

FrmSkins::FrmSkins(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmSkins"));
  setWindowTitle(QStringLiteral("  Fondos de Ventana"));
  // The dialog is deleted when it closes, so it must be created with new, and its pointer must not
  // be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  resize(px(9480), px(6315));
  buildControls();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmSkins::buildControls() {
  Grd = Twips::Place(new QTableWidget(SkinSet::kRows, SkinSet::kColumns, this), QStringLiteral("Grd"),
                     {90, 105, 7890, 6105});
  Grd->horizontalHeader()->hide();
  Grd->verticalHeader()->hide();
  Grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setItemDelegate(new PictureCells(Grd));
  const std::array<const char*, 5> captions = {"Aplicar", "Probar", "Usar aspecto tradicional",
                                               "Selección al azar al iniciar", "Cancelar"};
  const std::array<QRect, 5> places = {QRect{8115, 105, 1260, 495}, QRect{8115, 690, 1260, 495},
                                       QRect{8115, 1350, 1260, 735}, QRect{8115, 2175, 1260, 735},
                                       QRect{8115, 5715, 1260, 495}};
  // The index ties together caption, place and the case in Command1_Click(), so all three must
  // keep the same order.
  for (int i = 0; i < 5; ++i) {
    const QString caption = QString::fromUtf8(captions[size_t(i)]);
    Command1[i] = Twips::Place(new QPushButton(this), QStringLiteral("Command1_%1").arg(i), places[size_t(i)]);
    ReportWindow::WrapCaption(Command1[i], caption);
    // Without this a button would become the default on getting the focus. Now Enter goes to
    // "Aplicar", set as the default below.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);
}

void FrmSkins::Form_Load() {
  MODULE1::CenterForm(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Must come before the loop, which loads the thumbnails from these files.
  provideMissingPictures();
  for (int column = 0; column < SkinSet::kColumns; ++column) {
    Grd->setColumnWidth(column, px(kCellTwips));
    for (int row = 0; row < SkinSet::kRows; ++row) {
      Grd->setRowHeight(row, px(kCellTwips));
      auto* cell = new QTableWidgetItem;
      QPixmap thumbnail;
      // A thumbnail that cannot be read leaves its cell empty; the skin can still be chosen.
      if (thumbnail.load(PathMapper::ToLocal(SkinSet::ThumbnailPath(SkinSet::SkinAt(column, row)))))
        cell->setData(Qt::DecorationRole, thumbnail);
      Grd->setItem(row, column, cell);
    }
  }
  // A number outside 0 to kCount - 1 means that no single skin is in force. Skin 0 is then
  // selected so that the grid has a current cell, and the grid is not scrolled.
  const bool skinInForce = M1.SkinNo >= 0 && M1.SkinNo < SkinSet::kCount;
  const int skin = skinInForce ? M1.SkinNo : 0;
  Grd->setCurrentCell(SkinSet::RowOf(skin), SkinSet::ColumnOf(skin));
  if (skinInForce) Grd->scrollToItem(Grd->currentItem(), QAbstractItemView::PositionAtTop);
  QApplication::restoreOverrideCursor();
}

// Without a current cell the grid reports -1, which becomes 0 here, so the result is skin 0. With
// thirty rows to a column, column 2 and row 5 give 2 * 30 + 5 = 65.
int FrmSkins::selectedSkin() const {
  const int row = std::max(Grd->currentRow(), 0);
  const int column = std::max(Grd->currentColumn(), 0);
  return SkinSet::SkinAt(column, row);
}

void FrmSkins::Command1_Click(int Index) {
  switch (Index) {
    case 0:
      MODULE1::SaveSett(QStringLiteral("SkinImg"), selectedSkin());
      MODULE1::Restart_App();
    case 1:
      tryTexture();
      return;
    case 2:
      MODULE1::SaveSett(QStringLiteral("SkinImg"), SkinSet::kTraditional);
      MODULE1::Restart_App();
    case 3:
      MODULE1::SaveSett(QStringLiteral("SkinImg"), SkinSet::kRandom);
      MODULE1::Restart_App();
    default:
      reject();
  }
}

// The sample window shows the selected texture; afterwards the texture in force (or the
// one kept loaded in the traditional look) goes back.
void FrmSkins::tryTexture() {
  loadTexture(selectedSkin());
  // The sample may be deleted while it is shown; the QPointer then turns null and the unloading is
  // skipped.
  QPointer<FrmSkins2> sample = new FrmSkins2(this);
  Modal::ShowModal(sample);
  if (sample) WindowRegistry::Unload(sample);
  // SkinNo can lie outside the skins, so it is checked before it is used as one; otherwise
  // kTrialFallback is loaded.
  loadTexture(M1.SkinNo >= 0 && M1.SkinNo < SkinSet::kCount ? M1.SkinNo : SkinSet::kTrialFallback);
}

void FrmSkins::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The texture is painted anew for the new size, after the base class has handled the event.
  MODULE1::PaintTexture(this);
}
