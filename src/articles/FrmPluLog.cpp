/*
 * Shows the article journal one row at a time and lets the user take a change back or apply it
 * again. The constructor builds the controls and then loads the journal, ending on the last row.
 * Navigation and button clicks both finish in Data1_Reposition, which reads the current row afresh
 * and repaints every part that depends on it. The undo work itself is left to PluLogUndo, while
 * this window supplies the means to swap the row's images. However the window is closed,
 * Form_Unload leaves the outcome in M1.DialogResult.
 */
#include "articles/FrmPluLog.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>

#include "articles/PluLogUndo.h"
#include "articles/PropertyRows.h"
#include "articles/RowNavigator.h"
#include "articles/WholeRecordFields.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/Twips.h"
#include "core/VbDate.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/Fonts.h"
#include "platform/Clock.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using WholeRecordFields::SingleText;
using WholeRecordFields::SingleValue;

namespace {

// Fill_Details indexes its list with this count and makes no check, so the common rows plus the
// two added there must come to at least 31.
constexpr int kDetailRows = 31;

// Valid actions are 1 to 8. Slot 0 is only a filler that lets the action index the table directly.
// Anything else gives an empty text, which Data1_Reposition takes as a row it cannot show.
QString actionText(int16_t action) {
  static const std::array<const char*, 9> texts = {
      "",           "Nuevo PLU",      "Cambio de Precio",      "Cambio de Descripción", "PLU Eliminado",
      "Cambio de Código", "Modificación de Alias", "Modificación de Stock", "Edición Total"};
  return action >= 1 && action <= 8 ? QString::fromUtf8(texts[action]) : QString();
}

QString money(float value) { return Vb::Format(SingleValue(value), M1.MoneyFormat); }
QString code(Vb::Currency value) { return MODULE1::CodeText(value); }

QLabel* label(QWidget* parent, const QString& name, const QRect& place, const QFont& font) {
  auto* text = Twips::Place(new QLabel(parent), name, place);
  text->setFont(font);
  return text;
}

}  // namespace

// The journal path goes into rows_ before the body runs, and the controls must exist before
// Form_Load, which writes to the labels and buttons.
FrmPluLog::FrmPluLog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      rows_(MODULE1::PluLogPath()) {
  setObjectName(QStringLiteral("FrmPluLog"));
  setWindowTitle(QStringLiteral("Registro de Actividades sobre Plu.dbe"));
  buildWindow();
  Form_Load();
}

void FrmPluLog::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  // The size is fixed first because the status bar at the end of this method is placed by hand
  // from height() and width().
  setFixedSize(px(5730), px(5010));
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {240, 180, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(px(480), px(480)));
  Label1 = label(this, QStringLiteral("Label1"), {900, 240, 4700, 420},
                 Fonts::Font(QStringLiteral("Arial"), 14.25, true));
  QFont italic = Label1->font();
  italic.setItalic(true);
  Label1->setFont(italic);
  Label1->setStyleSheet(QStringLiteral("color: red"));
  Label4 = label(this, QStringLiteral("Label4"), {1200, 660, 4380, 240}, font());
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2[0] = label(this, QStringLiteral("Label2_0"), {1200, 1230, 4500, 345}, Fonts::Font(QStringLiteral("Arial"), 12, true));
  Label2[0]->setStyleSheet(QStringLiteral("color: blue"));
  const QFont lines = Fonts::Font(QStringLiteral("Arial"), 11.25, true);
  Label2[1] = label(this, QStringLiteral("Label2_1"), {900, 1590, 4800, 300}, lines);
  Label2[2] = label(this, QStringLiteral("Label2_2"), {900, 1890, 4800, 300}, lines);
  Label3 = label(this, QStringLiteral("Label3"), {420, 2280, 2000, 225}, font());
  Label3->setText(QStringLiteral("Detalles:"));

  Grd = Twips::Place(new QTableWidget(kDetailRows, 2, this), QStringLiteral("Grd"), {383, 2520, 5055, 975});
  Grd->setHorizontalHeaderLabels({QString(), QString()});
  Grd->verticalHeader()->hide();
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->verticalHeader()->setDefaultSectionSize(Grd->fontMetrics().height() + 4);
  // Half the grid's width after setting 270 twips aside: 5055 - 270 = 4785, and the integer
  // division gives 2392 twips for each column.
  const int column = px((5055 - 270) / 2);
  Grd->setColumnWidth(0, column);
  Grd->setColumnWidth(1, column);

  for (int i = 0; i < 2; ++i) {
    CMD[i] = Twips::Place(new QPushButton(this), QStringLiteral("CMD_%1").arg(i), {233 + i * 2760, 3660, 2595, 435});
    CMD[i]->setEnabled(false);
    connect(CMD[i], &QPushButton::clicked, this, [this, i] { CMD_Click(i); });
  }
  Data1 = Twips::Place(new RowNavigator(this), QStringLiteral("Data1"), {2543, 4260, 2895, 375});
  connect(Data1, &RowNavigator::firstClicked, this, [this] { move(&PluLogRows::MoveFirst); });
  connect(Data1, &RowNavigator::previousClicked, this, [this] { move(&PluLogRows::MovePrevious); });
  connect(Data1, &RowNavigator::nextClicked, this, [this] { move(&PluLogRows::MoveNext); });
  connect(Data1, &RowNavigator::lastClicked, this, [this] { move(&PluLogRows::MoveLast); });
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setGeometry(0, height() - px(300), width(), px(300));
  // Form_Load finds this label with findChild, which relies on it being the one QLabel in the
  // status bar.
  StatusBar1->addWidget(new QLabel(StatusBar1), 1);
}

void FrmPluLog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// ---- Opening and closing -------------------------------------------------------------------

// The window opens on the newest change.
void FrmPluLog::Form_Load() {
  MODULE1::CenterForm(this);
  for (QLabel* text : {Label3, Label2[0], Label2[1], Label2[2], Label4, Label1}) MODULE1::SkinLabelColor(text);
  const QFileInfo articles(PathMapper::ToLocal(MODULE1::DataFile(0)));
  QDateTime t = articles.lastModified();
  // Drops the part below a second, so a file saved at 10:15:30.750 is handled as 10:15:30.000.
  t = t.addMSecs(-t.time().msec());
  StatusBar1->findChild<QLabel*>()->setText(QStringLiteral("Ultima modificación de Plu.dbe: ") +
                                            MODULE1::DayDateText(t) + Vb::Format(t, QStringLiteral("   hh:mm:ss")));
  try {
    rows_.Refresh();
  } catch (const VbError& e) {
    // A journal that cannot be read is reported and the load goes on, so the window still opens.
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmPluLog.Form_Load")), vbCritical);
  }
  rows_.MoveLast();
  Data1_Reposition();
}

void FrmPluLog::closeEvent(QCloseEvent* event) {
  // QDialog::closeEvent calls reject() on a visible dialog, so closing from the title bar passes
  // through both overrides, while Esc reaches reject() alone. The unloaded_ flag makes the result
  // be set once on either path.
  if (!unloaded_) Form_Unload();
  QDialog::closeEvent(event);
}

void FrmPluLog::reject() {
  if (!unloaded_) Form_Unload();
  QDialog::reject();
}

void FrmPluLog::Form_Unload() {
  unloaded_ = true;
  M1.DialogResult = Changed ? -1 : 0;
}

// ---- The row ---------------------------------------------------------------------------------

void FrmPluLog::move(void (PluLogRows::*step)()) {
  (rows_.*step)();
  // The step changes only the position in rows_; the controls still show the former row until this
  // call.
  Data1_Reposition();
}

void FrmPluLog::Data1_Reposition() {
  // The row starts out empty, so a read that brings nothing back falls into the "no data" branch
  // below instead of showing stale values.
  std::optional<PluLogRow> row;
  ResumeNext([&] { row = rows_.Current(); });
  // The undo and redo buttons take their captions from a change: without one they go.
  const bool shown = row && !actionText(row->action).isEmpty();
  for (int i = 0; i < 2; ++i) CMD[i]->setVisible(shown);
  if (!shown) {
    Label2[1]->setText(QStringLiteral("No existen datos disponibles."));
    return;
  }
  Label1->setText(actionText(row->action));
  Data1->setCaption(rows_.Caption());
  OldRec = row->oldImage;
  const PluRecord& rec = row->newImage;
  Fill_Details(rec);
  // Currency is a whole number scaled by 10000, so raw -10000 is the code -1. Such a record is
  // titled with its short description and marked as deleted.
  Label2[0]->setText(rec.Codigo.raw == -10000 ? Vb::Trim(rec.DescCorta) + QStringLiteral(" (Eliminado.)")
                                              : rec.DescLarga.str());
  // Appends to the action name set above, so it must come after it. A master code above zero makes
  // a new article a slave of that master.
  if (row->action == MODULE1::kLogNewPlu && rec.CodigoMaster.raw > 0) Label1->setText(Label1->text() + QStringLiteral(" Esclavo"));
  Label2[1]->setText(QStringLiteral("Cód.: ") + code(rec.Codigo));
  Label4->setText(MODULE1::DayDateText(row->when) + Vb::Format(row->when, QStringLiteral("     hh:mm:ss")));
  // Must follow the code line written above, because for a code change showChange replaces that
  // line with the previous code.
  showChange(*row);
  for (int i = 0; i < 2; ++i) {
    CMD[i]->setText(PluLogUndo::Caption(row->action, i));
    CMD[i]->setEnabled(PluLogUndo::Enabled(*row, i));
  }
}

// Writes what changed into the third line. An action without a case of its own, or a new article
// without a master code, leaves the text empty, and that clears whatever the previous row had put
// there.
void FrmPluLog::showChange(const PluLogRow& row) {
  const PluRecord& now = row.newImage;
  const PluRecord& before = row.oldImage;
  QString change;
  switch (row.action) {
    case MODULE1::kLogNewPlu:
      if (now.CodigoMaster.raw > 0) change = QStringLiteral("Cód. Máster: ") + code(now.CodigoMaster);
      break;
    case MODULE1::kLogPrice:
      change = QStringLiteral("de: $") + money(before.Precio) + QStringLiteral(" a: $") + money(now.Precio);
      break;
    case MODULE1::kLogDescription: change = QStringLiteral("Descr. Anterior: ") + before.DescLarga.str(); break;
    case MODULE1::kLogCode:
      // A code change needs both lines: the old code takes the line that normally holds the
      // article's code, and the new one goes below it.
      Label2[1]->setText(QStringLiteral("Cód. Anterior: ") + code(before.Codigo));
      change = QStringLiteral("Cód. Actual: ") + code(now.Codigo);
      break;
    case MODULE1::kLogAlias:
      change = QStringLiteral("de Alias: ") + code(before.Alias) + QStringLiteral(" a Alias: ") + code(now.Alias);
      break;
    case MODULE1::kLogStock:
      change = QStringLiteral("de Stock: ") + SingleText(before.Stock) + QStringLiteral(" a Stock: ") +
               SingleText(now.Stock);
      break;
    default: break;
  }
  Label2[2]->setText(change);
}

// Every field of the article, by label in alphabetical order.
void FrmPluLog::Fill_Details(const PluRecord& rec) {
  const bool soldToday = MODULE1::SameDay(Vb::FromOADate(rec.FechaUltVenta), QDateTime(Clock::Today(), QTime(0, 0)));
  PropertyRows::Sheet details = PropertyRows::CommonRows(rec, soldToday);
  details += {
      {QStringLiteral("Guía"), rec.Guia.str()},
      {QStringLiteral("Departamento"), QString::number(rec.Dpto)},
  };
  // Sorting comes after the two extra rows are appended, so that they take their alphabetical
  // places too.
  PropertyRows::SortByLabel(details);
  for (int row = 0; row < kDetailRows; ++row) {
    // The table owns its items and deletes the one it replaces, so refilling the grid for each row
    // does not pile them up.
    Grd->setItem(row, 0, new QTableWidgetItem(details[row].first));
    Grd->setItem(row, 1, new QTableWidgetItem(details[row].second));
  }
}

// ---- The buttons -----------------------------------------------------------------------------

// The row is shown again, so that captions and states follow the article file as it now is.
void FrmPluLog::CMD_Click(int Index) {
  // Set before the outcome is known, so a click that finds no row still makes the window report a
  // change on closing.
  Changed = true;
  std::optional<PluLogRow> row;
  ResumeNext([&] { row = rows_.Current(); });
  if (row) {
    // The callback passes on the bulk write it is handed, so the swap of the journal row's images
    // goes through that same write and not through one of its own.
    PluLogUndo undo(*row, [this](BulkWrite& bulk) { rows_.SwapImages(bulk); });
    undo.Run(Index);
  }
  Data1_Reposition();
}
