/*
 * Shows the article file as a grid of coloured cells and, on request, rewrites it without its dead
 * records. The constructor builds the controls and then loads: it reads the records in one block,
 * classes them into cells_ and derives the legend counts and the size line from that list.
 * Compacting has a fixed order: block the other stations, copy the file, wait, replace it, send
 * the restart word, restart. While busy_ is set, during loading and compacting, the window refuses
 * to close.
 */
#include "articles/FrmCompactPlu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTcpSocket>
#include <QTimer>

#include "articles/PluCompaction.h"
#include "controls/ProgressBar.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/Sounds.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyHold.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "core/Twips.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using PluMap::Cell;

namespace {

int g_slaveWaitMs = 3100;  // "more than three seconds"

constexpr int kColumns = PluMap::kPerRow + 1;
constexpr int kVisibleRows = 21;  // what the map shows at once; drawn while the rest loads

QColor colourOf(Cell cell) {
  switch (cell) {
    case Cell::Normal: return {0, 0, 255};
    case Cell::Deleted: return Qt::white;
    case Cell::Orphan: return {255, 0, 0};
    case Cell::Slave: return {0, 192, 192};
    case Cell::Outside: break;
  }
  return {128, 128, 128};
}

// The legend's order: normal, deleted, orphan, slave.
constexpr std::array<Cell, 4> kLegend = {Cell::Normal, Cell::Deleted, Cell::Orphan, Cell::Slave};

bool masterFound(Vb::Currency master) {
  QString code = MODULE1::CodeText(master);
  return MODULE1::Get_Plu(code, false);
}

// Lets the other stations close the article file; the window itself takes no input meanwhile.
void waitForSlaves() {
  // A nested event loop, unlike a sleep, keeps sockets and painting alive during the wait.
  QEventLoop wait;
  QTimer::singleShot(g_slaveWaitMs, &wait, &QEventLoop::quit);
  wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void letPaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

// Replacing Plu.dbe by hand is offered only with a compacted file written whole.
QString failureText(const PluCompaction::Replacement& replacement) {
  if (replacement.unwritten.isEmpty())
    return QStringLiteral("No se pudo reemplazar el archivo Plu.dbe por su versión compacta. Repita la operación "
                          "o intente reemplazar manualmente el archivo. (Plu.dbe x Plu compacto.dbe)");
  // A full disk is told in DiskFull's own words, another write error by the file's name; both get
  // the ending that Plu.dbe was not modified.
  const QString unwritten = replacement.diskFull
                                ? DiskFull(replacement.unwritten).description()
                                : QStringLiteral("No se pudo escribir el archivo ") + replacement.unwritten;
  return unwritten + QStringLiteral(". La compactación se canceló y el archivo Plu.dbe no fue modificado.");
}

}  // namespace

bool FrmCompactPlu::Offered() { return !MODULE1::FromMaster(0); }

void FrmCompactPlu::SetSlaveWait(int milliseconds) { g_slaveWaitMs = milliseconds; }

FrmCompactPlu::FrmCompactPlu(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmCompactPlu"));
  // The menu creates the window with new and keeps no pointer to it, so closing has to free it.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("  Base de Datos PLU.dbe"));
  buildWindow();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmCompactPlu::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(px(9315), px(6585));
  Grd = Twips::Place(new QTableWidget(0, kColumns, this), QStringLiteral("Grd"), {120, 105, 9075, 5025});
  Grd->horizontalHeader()->hide();
  Grd->verticalHeader()->hide();
  // Qt holds sections to a minimum size; lowering it to 1 lets narrow rows and columns keep the
  // sizes asked for.
  Grd->verticalHeader()->setMinimumSectionSize(1);
  Grd->verticalHeader()->setDefaultSectionSize(px(240));
  Grd->horizontalHeader()->setMinimumSectionSize(1);
  Grd->setColumnWidth(0, px(525));
  // The label column's 525 plus 50 columns of 165 make 8775 of the grid's 9075 twips, leaving 300
  // for the frame and the vertical scroll bar.
  for (int c = 1; c < kColumns; ++c) Grd->setColumnWidth(c, px(165));
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  Grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd->setTextElideMode(Qt::ElideNone);
  Grd->setStyleSheet(QStringLiteral("QTableWidget::item { padding: 0px }"));
  connect(Grd, &QTableWidget::cellPressed, this, [this] { Grd_MouseDown(); });

  Label1 = Twips::Place(new QLabel(this), QStringLiteral("Label1"), {120, 5175, 9075, 255});
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setFrameShape(QFrame::Box);
  Label1->setStyleSheet(QStringLiteral("color: rgb(128, 255, 255); background: rgb(0, 0, 255)"));

  Label2 = Twips::Place(new QLabel(this), QStringLiteral("Label2"), {120, 5475, 9075, 240});
  Label2->setStyleSheet(QStringLiteral("color: rgb(0, 255, 255); background: black; font-weight: bold"));
  Label2->hide();

  buildLegend();

  Label3 = Twips::Place(new QLabel(QStringLiteral("Compactando..."), this), QStringLiteral("Label3"),
                        {5160, 5805, 1200, 255});
  Bar1 = Twips::Place(new Vendal::Bar(this), QStringLiteral("Bar1"), {6420, 5790, 2775, 285});
  const QStringList captions = {QStringLiteral("Compactar"), QStringLiteral("Cancelar")};
  const std::array<QRect, 2> places = {QRect(5700, 6135, 1650, 375), QRect(7545, 6135, 1650, 375)};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Twips::Place(new QPushButton(captions[i], this), QStringLiteral("Command1_%1").arg(i), places[i]);
    Command1[i]->setEnabled(false);
    // A QDialog makes its push buttons automatic defaults, so without this Enter could start a
    // compaction.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  QFont bold = Command1[0]->font();
  bold.setBold(true);
  Command1[0]->setFont(bold);
}

void FrmCompactPlu::buildLegend() {
  SSPanel1 = Twips::Place(new QFrame(this), QStringLiteral("SSPanel1"), {120, 5760, 4920, 720});
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SSPanel1->setLineWidth(2);
  SSPanel1->setAutoFillBackground(true);
  for (int i = 0; i < 4; ++i) {
    // Boxes 0 and 1 stand in the left column, 2 and 3 in the right, even indexes on the upper
    // line. The colours of kLegend and the texts of CountTexts are matched to them by index, so
    // their orders must agree.
    const int left = i < 2 ? 120 : 2520;
    const int top = i % 2 == 0 ? 90 : 375;
    Shape1[i] = Twips::Place(new QFrame(SSPanel1), QStringLiteral("Shape1_%1").arg(i), {left, top + 8, 240, 240});
    Shape1[i]->setFrameShape(QFrame::Box);
    Shape1[i]->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black").arg(colourOf(kLegend[i]).name()));
    SSPanel2[i] = Twips::Place(new QLabel(SSPanel1), QStringLiteral("SSPanel2_%1").arg(i), {left + 330, top, 1950, 255});
    SSPanel2[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanel2[i]->setIndent(px(60));
  }
}

void FrmCompactPlu::Form_Load() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto pointer = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label3);
  show();
  letPaint();
  SSPanel1->repaint();

  // This is the next free record number, not the number of articles: the article range is records
  // 2 to next - 1.
  const int next = MODULE1::PluCount();
  Grd->setRowCount(PluMap::Rows(next));
  Bar1->setMax(next);
  Label3->setText(QStringLiteral("Abriendo..."));
  Label3->repaint();
  QFont small = Grd->font();  // the labels' narrow column takes five digits in a smaller size
  small.setPointSizeF(7);
  for (int r = 0; r < Grd->rowCount(); ++r) {
    auto* label = new QTableWidgetItem(PluMap::RowLabel(r));
    label->setFont(small);
    label->setTextAlignment(Qt::AlignCenter);
    label->setFlags(Qt::ItemIsEnabled);  // a fixed column: a press there changes nothing
    label->setBackground(palette().button());
    Grd->setItem(r, 0, label);
  }
  paintMap(next);

  const PluMap::Counts counts = PluMap::Count(cells_);
  const QStringList texts = PluMap::CountTexts(counts);
  for (int i = 0; i < 4; ++i) SSPanel2[i]->setText(texts[i]);
  const int lastRow = Grd->rowCount() - 1;
  Grd->setCurrentCell(lastRow, PluMap::kPerRow);
  // Puts the last row at the bottom: for lastRow 100 the scroll value is 100 - 20 = 80, so rows 80
  // to 100 fill the 21 visible ones. A map of up to 21 rows is not scrolled.
  if (lastRow >= kVisibleRows) Grd->verticalScrollBar()->setValue(lastRow - (kVisibleRows - 1));
  setButtons(true);
  const qint64 size = QFileInfo(PathMapper::ToLocal(M1.DataPath + QStringLiteral("plu.dbe"))).size();
  showSizeLine(PluMap::SizeLine(next, size, counts));
  Label3->clear();
  Bar1->setValue(next);
  Grd_MouseDown();
  raise();
  KeyHold::BroughtForward(*this);
  busy_ = false;
  MODULE1::Play_Sound(13);
}

// The size line keeps its right edge where the map's is and grows to the left.
void FrmCompactPlu::showSizeLine(const QString& text) {
  const int right = Label2->geometry().right();
  Label2->setText(text);
  Label2->adjustSize();
  // QRect's right edge is left + width - 1, hence the + 1: with the edge at 149 and a new width of
  // 80 the label moves to 70 and ends at 149 again.
  Label2->move(right - Label2->width() + 1, Label2->y());
  Label2->show();
}

// Every record of the article range read in one pass; the first screenful is drawn row
// by row as it is coloured, the rest once at the end.
void FrmCompactPlu::paintMap(int nextFree) {
  const int articles = qMax(0, nextFree - 2);
  // The block starts at record 2, so record n lies at (n - 2) * kLength. With nextFree 102 there
  // are 100 articles, and the last, record 101, starts 99 lengths in.
  const QByteArray bytes = articles > 0 ? OpenFiles::Get(MODULE1::kPluFile).GetRange(2, articles) : QByteArray();
  cells_.clear();
  Grd->setUpdatesEnabled(false);
  for (int r = 0; r < Grd->rowCount(); ++r) {
    Bar1->setValue(r);
    for (int c = 1; c <= PluMap::kPerRow; ++c) {
      const int n = PluMap::RecordAt(r, c);
      const bool inRange = n > 1 && n < nextFree;
      const PluRecord rec =
          inRange ? PluRecord::FromBytes(bytes.mid(qsizetype(n - 2) * PluRecord::kLength, PluRecord::kLength)) : PluRecord{};
      const Cell cell = PluMap::KindOf(n, nextFree, rec, masterFound);
      // Grd_MouseDown looks a record up at n - 1, so the loops must append in record order
      // starting from 1: row 1, column 3 goes to index 1 * 50 + 2 = 52 and is read back as record
      // 53.
      cells_ << cell;
      auto* item = new QTableWidgetItem;
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setBackground(colourOf(cell));
      Grd->setItem(r, c, item);
    }
    if (r < kVisibleRows) {
      // Updates are on just long enough to paint this row; otherwise they stay off so that setting
      // cells causes no repaints.
      Grd->setUpdatesEnabled(true);
      letPaint();
      Grd->setUpdatesEnabled(false);
    }
  }
  Grd->setUpdatesEnabled(true);
}

void FrmCompactPlu::Grd_MouseDown() {
  const int column = Grd->currentColumn();
  const int n = PluMap::RecordAt(Grd->currentRow(), column);
  // Column 0 holds the row labels, and the current column is -1 when no cell is current. The size
  // is tested before cells_ is indexed.
  if (column < 1 || n < 1 || n > cells_.size() || cells_[n - 1] == Cell::Outside) {
    Label1->clear();
    return;
  }
  // The map kept just the kind of each record, so the details are read from the file, replacing
  // whatever record M1.PluRec held.
  M1.PluRec = PluRecord::FromBytes(OpenFiles::Get(MODULE1::kPluFile).Get(n));
  Label1->setText(PluMap::Details(n, M1.PluRec));
}

void FrmCompactPlu::Command1_Click(int Index) {
  if (Index == 0) {
    Compact_Plu();
    unload();
  } else {
    unload();
    MODULE1::Play_Sound(14);
  }
}

void FrmCompactPlu::Compact_Plu() {
  busy_ = true;
  setButtons(false);
  setCursor(Qt::WaitCursor);
  MODULE1::Play_Sound(0);
  FrmMain& sales = FrmMain::Instance();
  sales.CommandToNet(QStringLiteral("BlockSlv"));
  Label3->setText(QStringLiteral("Notificando a la Red..."));
  letPaint();
  // Without the copy there is no way back from a bad rewrite: nothing is touched, and the
  // blocked stations are set free again.
  if (!PluCompaction::KeepCopyBefore()) {
    sales.CommandToNet(QStringLiteral("RestartV"));
    unsetCursor();
    Label3->clear();
    // Command1_Click unloads the window next, and closeEvent ignores a close while busy_ is set.
    busy_ = false;
    Prompt::MsgBox(QStringLiteral("No se pudo hacer la copia \"") + PluCompaction::kCopyBefore +
                       QStringLiteral("\". La compactación se canceló y el archivo Plu.dbe no fue modificado."),
                   vbExclamation);
    return;
  }
  waitForSlaves();
  MODULE1::Play_Sound(0);
  Label3->setText(QStringLiteral("Compactando..."));
  // Counted anew after the wait, since articles may have been added after the map was loaded.
  const int next = MODULE1::PluCount();
  Bar1->setMax(next);
  Bar1->setValue(0);
  letPaint();
  const PluCompaction::Replacement replacement = PluCompaction::ReplaceArticleFile(Vb::ToOADate(Clock::Now()));
  Bar1->setValue(next);
  unsetCursor();
  MODULE1::Play_Sound(13);
  // A failed replacement does not end the run: the other stations are already blocked, so the
  // restart word and the restart still follow.
  if (!replacement.replaced) Prompt::MsgBox(failureText(replacement), vbExclamation);
  sales.CommandToNet(QStringLiteral("RestartV"));
  // The word leaves now: the restart closes the links at once.
  for (QTcpSocket* link : sales.TcpNet)
    if (link) link->flush();
  letPaint();
  MODULE1::Restart_App();
}

void FrmCompactPlu::setButtons(bool enabled) {
  for (QPushButton* button : Command1) button->setEnabled(enabled);
}

void FrmCompactPlu::unload() {
  if (unloading_) return;
  unloading_ = true;
  WindowRegistry::Unload(this);
}

void FrmCompactPlu::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape is consumed even while Cancelar is disabled; passed on, it would make QDialog reject
    // the window in the middle of the work.
    if (Command1[1]->isEnabled()) Command1_Click(1);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmCompactPlu::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void FrmCompactPlu::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
