/*
 * Lists the receipts saved in the data folder, oldest first, and hands back the one chosen. The
 * constructor reads the folder once, fills the grid and selects the last row, which brings up the
 * first preview through the grid's row signal. From then on the grid itself is the model: its
 * hidden columns tell the preview, the opening and the deletion which file a row stands for. Each
 * way out ends in Command1_Click, which sets M1.ParamStr before it hides the window, so the caller
 * reads the answer there once the window is gone.
 */
#include "sale/FrmOpenDoc.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

#include "controls/VistaPrevia.h"
#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"
#include "sale/SaleEntry.h"
#include "sale/SavedReceiptFile.h"

namespace {

constexpr int kRowsInView = 8;

// A receipt between the folder and the grid: the rows are sorted as numbers here, since the grid's
// cells hold nothing but text.
struct Listed {
  qint64 sortKey;
  QString fileName;
  SavedReceiptFile::Entry entry;
};

// Qt's file calls need the mapped path. What goes out in M1.ParamStr and to the preview is the
// unmapped one, M1.DataPath with the name.
QString localDataFile(const QString& fileName) { return PathMapper::ToLocal(M1.DataPath + fileName); }

// The flags leave out editing; the grid owns the item once setItem has taken it.
QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

FrmOpenDoc::FrmOpenDoc(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Grd(Twips::Place(new QTableWidget(0, kColumnCount, this), QStringLiteral("Grd"), {120, 120, 6285, 2535})),
      File1(Twips::Place(new QListWidget(this), QStringLiteral("File1"), {120, 120, 1215, 450})),
      VistaPrevia1(Twips::Place(new Vendal::VistaPrevia(this), QStringLiteral("VistaPrevia1"), {120, 2775, 6285, 3360})) {
  setObjectName(QStringLiteral("FrmOpenDoc"));
  setWindowTitle(QStringLiteral("   Abrir Comprobante"));
  setFixedSize(px(6525), px(6810));
  File1->hide();

  Grd->setHorizontalHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Comprobante"), QStringLiteral("Importe"),
                                   QString(), QString()});
  Grd->verticalHeader()->hide();
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setColumnWidth(kFecha, px(2415));
  Grd->setColumnWidth(kComprobante, px(2115));
  Grd->setColumnWidth(kImporte, px(1455));
  // Hidden columns still answer item(), so a row carries its file name along when rows above it
  // are removed.
  Grd->setColumnHidden(kSortKey, true);
  Grd->setColumnHidden(kFileName, true);

  const std::array<const char*, 3> captions = {"Abrir", "&Eliminar", "Cancelar"};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), this),
                               QStringLiteral("Command1_%1").arg(i), {2205 + i * 1425, 6255, 1335, 435});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  MODULE1::Play_Sound(0);
  listSavedReceipts();
  // Connected before the selection below, which thus shows the first preview. In an empty folder
  // the row asked for is -1: selectRow ignores it and nothing is previewed.
  connect(Grd, &QTableWidget::currentCellChanged, this, [this] { Grd_RowColChange(); });
  selectRow(Grd->rowCount() - 1);
}

// The names that do not read as a saved receipt's are files of another origin: they are
// left out rather than shown with a made-up date.
void FrmOpenDoc::listSavedReceipts() {
  File1->addItems(QDir(PathMapper::ToLocal(M1.DataPath)).entryList({QStringLiteral("*.comp")}, QDir::Files, QDir::Name));
  QList<Listed> listed;
  for (int i = 0; i < File1->count(); ++i) {
    const QString name = File1->item(i)->text();
    // The key puts the widest unit first, so that number order is time order: 5 March 2021 at
    // 14:07 gives 202103051407, too large for 32 bits.
    if (const auto entry = SavedReceiptFile::Read(name))
      listed.append({Vb::Format(entry->Moment, QStringLiteral("yyyymmddhhmm")).toLongLong(), name, *entry});
  }
  // Receipts of the same minute have equal keys; the stable sort leaves them in the name order the
  // folder listing gave.
  std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.sortKey < b.sortKey; });
  for (const Listed& l : listed) {
    const int row = Grd->rowCount();
    Grd->insertRow(row);
    Grd->setItem(row, kFecha, cell(MODULE1::DayDateTimeText(l.entry.Moment)));
    Grd->setItem(row, kComprobante, cell(QStringLiteral("Tkt.# ") + l.entry.Number));
    Grd->setItem(row, kImporte, cell(QStringLiteral("  ") + l.entry.Total));
    Grd->setItem(row, kSortKey, cell(QString::number(l.sortKey)));
    Grd->setItem(row, kFileName, cell(l.fileName));
  }
}

void FrmOpenDoc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FrmOpenDoc::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmOpenDoc::Form_Activate() {
  if (Grd->rowCount() == 0) return;
  selectRow(Grd->rowCount() - 1);
  // The last eight rows are put in view: with 20 receipts row 12 goes to the top and 19 to the
  // bottom. With fewer than eight the subtraction is negative and row 0 is taken.
  Grd->scrollToItem(Grd->item(std::max(0, Grd->rowCount() - kRowsInView), kFecha), QAbstractItemView::PositionAtTop);
}

void FrmOpenDoc::selectRow(int row) {
  if (row < 0 || row >= Grd->rowCount()) return;
  Grd->setCurrentCell(row, kFecha);
  Grd->setRangeSelected(QTableWidgetSelectionRange(row, kFecha, row, kImporte), true);
}

void FrmOpenDoc::Grd_RowColChange() {
  const int row = Grd->currentRow();
  if (row < 0) return;
  // The amount comes back from the cell's text; Val skips the two blanks put before it.
  VistaPrevia1->setTotal(Vb::Format(Vb::Val(Grd->item(row, kImporte)->text()), M1.MoneyFormat));
  VistaPrevia1->setFilename(M1.DataPath + Grd->item(row, kFileName)->text());
}

// Index follows the order of the captions. hide() also ends a running exec(), whose result is the
// same for a choice and a cancel, so M1.ParamStr alone tells them apart.
void FrmOpenDoc::Command1_Click(int Index) {
  switch (Index) {
    case 0: {
      const int row = Grd->currentRow();
      M1.ParamStr = row < 0 ? QString() : M1.DataPath + Grd->item(row, kFileName)->text();
      hide();
      return;
    }
    case 1: deleteCurrent(); return;
    default:
      M1.ParamStr.clear();
      MODULE1::Play_Sound(14);
      hide();
      return;
  }
}

// QDialog's own reject would hide the window with M1.ParamStr still holding whatever was there
// before.
void FrmOpenDoc::reject() { Command1_Click(2); }

// The last saved receipt listed is never deleted here. A file that stays on disk keeps
// its row, so the list never shows less than the folder holds.
void FrmOpenDoc::deleteCurrent() {
  const int row = Grd->currentRow();
  if (Grd->rowCount() <= 1 || row < 0) return;
  const QString path = localDataFile(Grd->item(row, kFileName)->text());
  // remove() also fails for a file that is already gone; that one counts as deleted and its row
  // goes.
  if (!QFile::remove(path) && QFile::exists(path)) {
    SaleEntry::Refuse(StandardErrorText(75) + QStringLiteral(" en FrmOpenDoc"));
    return;
  }
  Grd->removeRow(row);
  // The row that moved up into the gap is selected, or the new last one: of rows 0 to 4, deleting
  // 4 selects 3.
  selectRow(std::min(row, Grd->rowCount() - 1));
  // Called directly because selecting a row that is already current sends no signal, and the
  // preview would stay on the deleted file.
  Grd_RowColChange();
}
