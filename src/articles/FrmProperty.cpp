/*
 * Shows the article held in M1.PluRec as a table of labels and values with its barcode above. The
 * constructor creates the widgets first and then fills them, so the caller must have put the
 * article into M1.PluRec before it constructs the window. After that only the layout changes, with
 * the size of the window.
 */
#include "articles/FrmProperty.h"

#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>

#include "articles/PropertyRows.h"
#include "controls/ImgBarCode.h"
#include "core/Ansi.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/PathMapper.h"
#include "windows/WindowLook.h"

namespace {

// Form_Load indexes the list from PropertyRows::Rows up to this count without a check, so that
// list must hold at least 33 pairs.
constexpr int kRows = 33;

// The whole category file as one text; a missing file reads as none.
QString categoryText() {
  QFile file(PathMapper::ToLocal(MODULE1::DataFile(11)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return Ansi::decode(file.readAll());
}

}  // namespace

FrmProperty::FrmProperty(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmProperty"));
  setWindowTitle(QStringLiteral("Propiedades de PLU"));
  buildWindow();
  Form_Load();
}

void FrmProperty::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  // Qt holds back the resize event of a hidden widget until it is shown, so Grd exists when
  // resizeEvent first uses it.
  resize(px(5500), px(6600));
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {240, 180, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(px(480), px(480)));
  ImgBarCode1 = Twips::Place(new Vendal::ImgBarCode(this), QStringLiteral("ImgBarCode1"), {2400, 180, 2700, 780});
  Grd = new QTableWidget(kRows, 2, this);
  Grd->setObjectName(QStringLiteral("Grd"));
  Grd->move(px(105), px(1140));
  Grd->setHorizontalHeaderLabels({QStringLiteral("Propiedad"), QStringLiteral("Valor")});
  Grd->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Grd->verticalHeader()->hide();
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->verticalHeader()->setDefaultSectionSize(Grd->fontMetrics().height() + 4);
}

// Reads PluRec once: the sheet keeps the values of the moment it opened.
void FrmProperty::Form_Load() {
  MODULE1::CenterForm(this);
  const QList<QPair<QString, QString>> rows = PropertyRows::Rows(M1.PluRec, categoryText(), Clock::Today());
  for (int row = 0; row < kRows; ++row) {
    Grd->setItem(row, 0, new QTableWidgetItem(rows[row].first));
    Grd->setItem(row, 1, new QTableWidgetItem(rows[row].second));
  }
  ImgBarCode1->setValue(MODULE1::CodeText(M1.PluRec.Codigo));
}

void FrmProperty::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    MODULE1::Play_Sound(14);
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmProperty::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The margins are in twips: 105 left of the table and 120 right of it, 1140 above and 127 below.
  // A window 5500 wide gives a table of 5275 and two columns of about 2502. qMax keeps a very
  // small window from giving negative sizes.
  Grd->resize(qMax(0, width() - px(225)), qMax(0, height() - px(1267)));
  const int column = qMax(0, (Grd->width() - px(270)) / 2);
  Grd->setColumnWidth(0, column);
  Grd->setColumnWidth(1, column);
  MODULE1::PaintTexture(this);
}
