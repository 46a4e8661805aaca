/*
 * Shows either one account's statement or the balances of all accounts, and carries out the work
 * started from there: deleting, summarising, editing, reopening attached sales, exporting and
 * printing. The constructor builds both grids in the same place; Form_Load then reads
 * M1.paramDeudas, fills one grid and hides the other. Keys pass through eventFilter to the handler
 * of the grid in view, and VbErrors thrown there are shown as messages. Rows holds the statement's
 * entries in the order of Grd's rows, so a change to the entries must be followed by fillStatement
 * or by closing the window. FlagDeudModf remembers that entries changed until done() announces it
 * through the main window.
 */
#include "customers/FrmDeudas2.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSqlRecord>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "controls/ColumnFit.h"
#include "core/Ansi.h"
#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "customers/CliDatabase.h"
#include "customers/DebtBook.h"
#include "customers/FrmDeudas3.h"
#include "customers/FrmDeudas4.h"
#include "customers/FrmDeudasPrint.h"
#include "customers/StatementPrint.h"
#include "customers/TaxNumber.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "printing/PrintedList.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/WindowBehaviour.h"
#include "platform/WindowRegistry.h"
#include "sale/SaleEntry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;
using Vb::Currency;

namespace {

// Form_Load compares Account with this to choose between the two grids. It has to stay equal to
// the value the list window leaves in M1.paramDeudas.
constexpr int kAllAccounts = -3;
// In layout units, which px() converts; kCellMargin below is added to font widths and so is
// already in pixels.
constexpr int kRowHeight = 240;
constexpr int kCellMargin = 6;  // room a cell keeps beside its text, left and right together
constexpr int kNewestRowsShown = 17;
const QString kScratch = u"tmp.dbe"_s;
const QString kVarious = u"Artículos varios"_s;

// The order must match Grd2's four headings in buildControls, since cells, sorting, export and
// printing address the columns by these numbers.
enum AccountColumn { kAccName, kAccId, kAccLastPayment, kAccBalance };

// Both grids get the same rectangle, so one of them has to be hidden: loadAccounts hides Grd and
// loadStatement hides Grd2.
QTableWidget* grid(QWidget* parent, const QString& name, int columns) {
  auto* made = Twips::Place(new QTableWidget(0, columns, parent), name, {180, 900, 7920, 4875});
  made->verticalHeader()->hide();
  made->verticalHeader()->setDefaultSectionSize(px(kRowHeight));
  made->setEditTriggers(QAbstractItemView::NoEditTriggers);
  made->setSelectionBehavior(QAbstractItemView::SelectRows);
  // One unbroken block of rows is what summarise relies on, as it works on the first selected
  // range only.
  made->setSelectionMode(QAbstractItemView::ContiguousSelection);
  QFont fixed(u"Fixedsys"_s, 9);
  fixed.setStyleHint(QFont::TypeWriter);
  made->setFont(fixed);
  return made;
}

// The item has no owner until setItem hands it to a table, so a caller must place it at once.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(alignment);
  return item;
}

// Changes one role in a copy of the widget's palette and leaves the others as they are. For the
// Window role to show on a label, its autoFillBackground must be on as well.
void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

void tell(const VbError& e) { Prompt::MsgBox(e.description(), vbCritical); }

}  // namespace

const QString FrmDeudas2::kNoEntries = u"No se registran deudas."_s;
const QString FrmDeudas2::kOverLimit = u" Esta cuenta exede el límite autorizado! "_s;

// Form_Load has to come last, because it fills, colours and hides the widgets that buildControls
// creates.
FrmDeudas2::FrmDeudas2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(u"FrmDeudas2"_s);
  setFixedSize(px(8295), px(6255));
  buildControls();
  WindowRegistry::Load(this);
  Form_Load();
}

FrmDeudas2::~FrmDeudas2() = default;

void FrmDeudas2::buildControls() {
  Image1 = Twips::Place(new QLabel(this), u"Image1"_s, {180, 180, 495, 495});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(px(375), px(375)));
  QFont title(u"Arial"_s, 11);
  title.setBold(true);
  title.setItalic(true);
  // The white copy is made before the title and placed 15 units further right and down. Later
  // siblings are stacked above earlier ones, so the title covers it and the copy shows as a
  // shadow.
  Label2[7] = Twips::Place(new QLabel(u"Libro de Clientes"_s, this), u"Label2_7"_s, {915, 195, 2175, 285});
  Label2[6] = Twips::Place(new QLabel(u"Libro de Clientes"_s, this), u"Label2_6"_s, {900, 180, 2175, 285});
  for (int i : {6, 7}) Label2[i]->setFont(title);
  setColour(Label2[7], QPalette::WindowText, Qt::white);
  const std::array<QString, 6> captions = {u"Cli:"_s,       u"Dir:"_s, u"Tel:"_s,
                                           u"Ult. Pago:"_s, u"$"_s,    u"Límite:"_s};
  const std::array<QPoint, 6> captionAt = {QPoint(3180, 180), {3180, 360}, {3180, 540},
                                           {5760, 360},       {6360, 540}, {5985, 180}};
  // Values pair with captions by position, not by index. Value 3, at height 180, stands beside
  // caption 5 "Límite:", and value 5, at height 360, beside caption 3 "Ult. Pago:"; the other four
  // share their index.
  const std::array<QPoint, 6> valueAt = {QPoint(3540, 180), {3540, 360}, {3540, 540},
                                         {6540, 180},       {6540, 540}, {6540, 360}};
  QFont bold = font();
  bold.setBold(true);
  for (int i = 0; i < 6; ++i) {
    Label2[i] = Twips::Place(new QLabel(captions[i], this), u"Label2_%1"_s.arg(i),
                             {captionAt[i].x(), captionAt[i].y(), 600, 195});
    setColour(Label2[i], QPalette::WindowText, QColor(128, 0, 0));
    Label1[i] = Twips::Place(new QLabel(this), u"Label1_%1"_s.arg(i), {valueAt[i].x(), valueAt[i].y(), 2175, 195});
    Label1[i]->setFont(bold);
  }
  Combo1 = Twips::Place(new QComboBox(this), u"Combo1"_s, {5700, 480, 2415, 315});
  Combo1->addItems({u"Ordenar por Nombre"_s, u"Ordenar por Número de Cli."_s, u"Ordenar por Importe"_s});
  Combo1->hide();
  Grd2 = grid(this, u"Grd2"_s, 4);
  Grd2->setHorizontalHeaderLabels({u"         Cliente              "_s, u" Id. "_s, u"  Ult. Pago      "_s,
                                   u"  Importe"_s});
  Grd2->horizontalHeaderItem(kAccLastPayment)->setTextAlignment(Qt::AlignCenter);
  // The layout string's headings, blanks included, give the columns their widths in the
  // grid's font, the heading's own room the least.
  const QFontMetrics cells(Grd2->font());
  // The text of each heading sets a minimum width: a heading 90 pixels wide in the grid's font
  // asks for 96, unless the header's own size hint is larger.
  for (int c = 0; c < Grd2->columnCount(); ++c)
    Grd2->setColumnWidth(c, std::max(Grd2->horizontalHeader()->sectionSizeHint(c),
                                     cells.horizontalAdvance(Grd2->horizontalHeaderItem(c)->text()) + kCellMargin));
  Grd = grid(this, u"Grd"_s, kColumnCount);
  Grd->setHorizontalHeaderLabels(
      {u"Fecha"_s, u"Cajero"_s, u"Cli"_s, u"Nombre"_s, u"Importe"_s, u"Serial"_s, u"Comprobante"_s});
  Command1 = Twips::Place(new QPushButton(u"Exportar"_s, this), u"Command1"_s, {300, 5820, 1215, 315});
  Command1->hide();
  QFont warning = font();
  warning.setBold(true);
  warning.setPointSizeF(9.75);
  // Made before Label3[0] and offset from it by 15 units, so it lies underneath as the warning's
  // white shadow.
  Label3[1] = Twips::Place(new QLabel(this), u"Label3_1"_s, {735, 5880, 3975, 285});
  Label3[1]->setAutoFillBackground(true);
  setColour(Label3[1], QPalette::Window, Qt::white);
  Label3[0] = Twips::Place(new QLabel(kOverLimit, this), u"Label3_0"_s, {720, 5865, 3975, 285});
  Label3[0]->setFont(warning);
  Label3[0]->setAutoFillBackground(true);
  setColour(Label3[0], QPalette::Window, Qt::red);
  setColour(Label3[0], QPalette::WindowText, Qt::yellow);
  for (QLabel* shown : Label3) shown->hide();
  Label2[8] = Twips::Place(new QLabel(u"TOTAL:"_s, this), u"Label2_8"_s, {5400, 5865, 855, 255});
  Label2[8]->setFont(warning);
  setColour(Label2[8], QPalette::WindowText, Qt::blue);
  LblTotal = Twips::Place(new QLabel(this), u"LblTotal"_s, {6285, 5820, 1335, 315});
  LblTotal->setFrameStyle(QFrame::Box | QFrame::Plain);
  LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblTotal->setAutoFillBackground(true);
  setColour(LblTotal, QPalette::Window, Qt::white);
  Timer1 = new QTimer(this);
  Timer1->setInterval(200);
  // Both labels start hidden and swap state at each tick of 200 ms, so the warning blinks with a
  // full cycle of 400 ms while the timer runs.
  connect(Timer1, &QTimer::timeout, this, [this] {
    for (QLabel* shown : Label3) shown->setVisible(!shown->isVisible());
  });
  // Combo1 is filtered too, so that Esc closes the window from there; its other key presses go on
  // to the combo itself.
  for (QWidget* keyed : std::initializer_list<QWidget*>{Grd, Grd2, Combo1}) keyed->installEventFilter(this);
  // Connected only after the combo was filled. Adding the first items moves the index to 0, which
  // would otherwise run a sort before Grd2 exists.
  connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void FrmDeudas2::Form_Load() {
  FrmMain& main = FrmMain::Instance();
  main.Skin(this);
  FlagDeudModf = false;
  FlagNoConfirm = false;
  MODULE1::CenterForm(this);
  for (int i : {6, 8}) MODULE1::SkinLabelColor(Label2[i]);
  for (int i = 0; i < 6; ++i) {
    MODULE1::SkinLabelColor(Label1[i]);
    MODULE1::SkinLabelColor(Label2[i]);
  }
  MODULE1::SkinLabelColor2(Label2[7]);
  // A value that does not convert to a number gives 0, which is the free-name pool.
  Account = M1.paramDeudas.toInt();
  const bool monochrome = MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == u"1"_s;
  const QColor selected = monochrome ? QColor(Qt::yellow) : palette().color(QPalette::HighlightedText);
  for (QTableWidget* shown : {Grd, Grd2}) setColour(shown, QPalette::HighlightedText, selected);
  // A failed read is reported and the window still opens with what was filled so far. Catching it
  // here also lets the cursor be restored below.
  try {
    Account == kAllAccounts ? loadAccounts() : loadStatement();
  } catch (const VbError& e) {
    tell(e);
  }
  main.unsetCursor();
}

// Fills Grd2 with one row per account and swaps the account panel for the sort box and the export
// button. The total is taken from the finished cells, so it comes after the loop.
void FrmDeudas2::loadAccounts() {
  Grd->hide();
  for (int i = 0; i < 6; ++i) {
    Label1[i]->hide();
    Label2[i]->hide();
  }
  Combo1->show();
  Command1->show();
  const QList<DebtStatement::AccountBalance> accounts = DebtStatement::AllAccounts();
  Grd2->setRowCount(static_cast<int>(accounts.size()));
  for (int row = 0; row < Grd2->rowCount(); ++row) {
    const DebtStatement::AccountBalance& a = accounts[row];
    Grd2->setItem(row, kAccName, cell(a.Nombre));
    Grd2->setItem(row, kAccId, cell(QString::number(a.Id)));
    Grd2->setItem(row, kAccLastPayment, cell(a.FechaUltPago));
    Grd2->setItem(row, kAccBalance, cell(DebtBook::MoneyText(a.Balance), Qt::AlignRight | Qt::AlignVCenter));
  }
  ShowTotalAll();
  ColumnFit::WidenToContents(*Grd2, {kAccId, kAccLastPayment, kAccBalance}, kAccName);
  // The list opens in the order of index 2, largest balance first. The sort is stable, so running
  // it again on an ordered list changes nothing.
  Combo1->setCurrentIndex(2);
  Combo1_Click();
}

void FrmDeudas2::loadStatement() {
  setWindowTitle(u"Estado de Cuenta"_s);
  Grd2->hide();  // under the statement's grid
  // One width per column in the order of the Column values, in layout units. A width of 0 hides
  // the column, here the serial, which stays available in its cell and in Rows.
  const std::array<int, 7> widths = {1815, 330, 585, 3690, 1035, 0, 210};
  for (int column = 0; column < kColumnCount; ++column) {
    Grd->setColumnWidth(column, px(widths[column]));
    Grd->setColumnHidden(column, widths[column] == 0);
  }
  if (Account > 0) {
    if (const auto account = DebtBook::FindAccount(Account)) {
      // The order follows Label1's positions. The Tel2 field lands beside the caption "Límite:",
      // and ShowTotal reads that label as the account's credit limit.
      const QStringList values = {account->Nombre, account->Direccion,    account->Tel1,
                                  account->Tel2,   account->MontoUltPago, account->FechaUltPago};
      for (int i = 0; i < 6; ++i) Label1[i]->setText(values[i]);
    }
    // On an account the entry's name field holds a note, while in the free-name pool it holds the
    // customer's name, so only the account gets the other heading.
    Grd->horizontalHeaderItem(kNombre)->setText(u"Notas"_s);
  } else {
    // The pool has no account data to show. Hiding Label1[3] here also keeps ShowTotal from
    // checking a limit.
    for (int i = 0; i < 6; ++i) {
      Label1[i]->hide();
      Label2[i]->hide();
    }
  }
  fillStatement();
}

// Reads the entries again and rebuilds the grid from them. It replaces Rows, so a pointer from
// currentEntry must not be used after this call.
void FrmDeudas2::fillStatement() {
  Rows = DebtStatement::Entries(Account);
  // An empty statement leaves a span over its notice; without clearing it, the first real row
  // would show its name and amount cells merged.
  Grd->clearSpans();
  // Going through zero rows deletes the old items, the notice included, before the new ones are
  // placed.
  Grd->setRowCount(0);
  Grd->setRowCount(static_cast<int>(Rows.size()));
  for (int row = 0; row < Grd->rowCount(); ++row) {
    const DebtBook::Entry& e = Rows[row].Entry;
    Grd->setItem(row, kFecha, cell(e.Fecha));
    Grd->setItem(row, kCajero, cell(e.Cajero));
    Grd->setItem(row, kCli, cell(QString::number(e.Cli), Qt::AlignCenter));
    Grd->setItem(row, kNombre, cell(e.Nombre));
    Grd->setItem(row, kImporte, cell(e.Importe, Qt::AlignRight | Qt::AlignVCenter));
    Grd->setItem(row, kSerial, cell(QString::number(Rows[row].Serial)));
    // The grid shows just the first character of the attachment as a mark. The full text stays in
    // Rows, where reopening, combining and printing take it from.
    Grd->setItem(row, kComprobante, cell(e.Comprobante.left(1)));
  }
  ShowTotal();
  ColumnFit::WidenToContents(*Grd, {kFecha, kCajero, kCli, kImporte, kComprobante}, kNombre);
}

// Writes the sum of Rows, starts or stops the limit warning, puts a notice into an empty grid and
// selects the last row.
void FrmDeudas2::ShowTotal() {
  const Currency total = DebtStatement::Total(Rows);
  LblTotal->setText(DebtBook::MoneyText(total));
  // isVisibleTo tells whether the label will show once the window does; isVisible would still be
  // false during Form_Load. A limit that is not above zero counts as no limit.
  if (Label1[3]->isVisibleTo(this) && DebtBook::AmountValue(Label1[3]->text()) > Currency{})
    DebtStatement::OverLimit(Label1[3]->text(), total) ? Timer1->start() : Timer1->stop();
  // The grid now has one row while Rows has none. Code that goes from a grid row to an entry must
  // therefore check against Rows, as currentEntry and summarise do.
  if (Rows.isEmpty()) {
    Grd->setRowCount(1);
    Grd->setItem(0, kNombre, cell(kNoEntries));
    // The notice reaches over the empty amount cell, where the detail column is too narrow
    // for it; the selection of the row takes in both.
    Grd->setSpan(0, kNombre, 1, 2);
  }
  const int last = Grd->rowCount() - 1;
  Grd->setCurrentCell(last, kFecha);
  Grd->selectRow(last);
  Grd->scrollToBottom();
}

// Adds up the amounts as displayed, so the total agrees with the visible cells. Each row must
// already have its balance item, as the pointer is not checked.
void FrmDeudas2::ShowTotalAll() {
  Currency total;
  for (int row = 0; row < Grd2->rowCount(); ++row)
    total = total + DebtBook::AmountValue(Grd2->item(row, kAccBalance)->text());
  LblTotal->setText(DebtBook::MoneyText(total));
}

void FrmDeudas2::Combo1_Click() {
  // The indexes follow the order of the texts added in buildControls; default covers -1, when
  // nothing is chosen.
  switch (Combo1->currentIndex()) {
    case 0: sortAccounts(kAccName, false, Qt::AscendingOrder); return;
    case 1: sortAccounts(kAccId, true, Qt::AscendingOrder); return;
    case 2: sortAccounts(kAccBalance, true, Qt::DescendingOrder); return;
    default: return;
  }
}

// Rows are taken out and put back in the new order, so numbers sort as numbers and
// names whatever their case.
void FrmDeudas2::sortAccounts(int column, bool numeric, Qt::SortOrder order) {
  // takeItem removes an item from the table without deleting it, so until the loop at the end
  // these lists hold the only pointers. Leaving in between would leak the items and empty the
  // grid.
  QList<QList<QTableWidgetItem*>> rows;
  for (int row = 0; row < Grd2->rowCount(); ++row) {
    QList<QTableWidgetItem*> items;
    for (int c = 0; c < Grd2->columnCount(); ++c) items << Grd2->takeItem(row, c);
    rows << items;
  }
  const auto less = [&](const QList<QTableWidgetItem*>& a, const QList<QTableWidgetItem*>& b) {
    const QString x = a[column]->text();
    const QString y = b[column]->text();
    // Compares values, so 9 comes before 10, where comparing the texts would put "10" first.
    if (numeric) return DebtBook::AmountValue(x) < DebtBook::AmountValue(y);
    return x.compare(y, Qt::CaseInsensitive) < 0;
  };
  // Descending order swaps the arguments instead of negating the result, which would treat equal
  // rows as less than each other. Being stable, the sort keeps ties in their previous order:
  // sorted by name and then by balance, accounts with equal balances stay in name order.
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
  });
  for (int row = 0; row < rows.size(); ++row)
    for (int c = 0; c < Grd2->columnCount(); ++c) Grd2->setItem(row, c, rows[row][c]);
  if (Grd2->rowCount() > 0) Grd2->setCurrentCell(0, kAccName);
}

// Exports the headings and the rows in the order currently shown. The list starts with one empty
// row, which the first loop fills with the headings.
void FrmDeudas2::Command1_Click() {
  QList<QStringList> rows = {{}};
  for (int c = 0; c < Grd2->columnCount(); ++c) rows[0] << Grd2->horizontalHeaderItem(c)->text();
  for (int row = 0; row < Grd2->rowCount(); ++row) {
    QStringList cells;
    for (int c = 0; c < Grd2->columnCount(); ++c) cells << Grd2->item(row, c)->text();
    rows << cells;
  }
  const QString path = M1.DataPath + u"Cli.Cta.Cte.txt"_s;
  QSaveFile file(PathMapper::ToLocal(path));
  const QByteArray text = Ansi::encode(DebtStatement::ExportLines(rows).join(u"\r\n"_s) + u"\r\n"_s);
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
  // short write leaves an earlier export as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    Prompt::MsgBox(u"No se pudo escribir el archivo "_s + path, vbCritical);
    return;
  }
  Shell::Open(path);
}

bool FrmDeudas2::eventFilter(QObject* watched, QEvent* event) {
  // Accepting the override makes Qt deliver the key as an ordinary key press instead of triggering
  // a shortcut, so combinations such as Ctrl+E reach the handlers below. Access keys are let
  // through to keep working.
  if (event->type() == QEvent::ShortcutOverride) {
    if (WindowBehaviour::IsAccessKey(*static_cast<QKeyEvent*>(event))) return false;
    event->accept();
    return true;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // Tested before the grids are told apart, so that Esc closes the window from any of the three
  // filtered widgets.
  if (key->key() == Qt::Key_Escape) {
    MODULE1::Play_Sound(0);
    closeStatement();
    return true;
  }
  // The key handlers may throw VbError; it ends here as a message and the window stays open.
  try {
    if (watched == Grd) {
      Grd_KeyDown(key->key(), key->modifiers());
    } else if (watched == Grd2) {
      Grd2_KeyDown(key->key(), key->modifiers());
    } else {
      return false;
    }
  } catch (const VbError& e) {
    tell(e);
  }
  // Returning false lets the grid move its highlight, also with Shift held, which is how rows are
  // selected for summarise. Other keys stop here, so the grid's own search by typed letters does
  // not start.
  const bool control = key->modifiers() & Qt::ControlModifier;
  const bool navigation = !control && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down ||
                                       key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown ||
                                       key->key() == Qt::Key_Home || key->key() == Qt::Key_End);
  return !navigation;
}

// Most commands need Ctrl; Enter and Q act without it. E works only in the free-name pool, and Q
// only on a real account, because combine looks up the customer linked to that account.
void FrmDeudas2::Grd_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  const bool control = modifiers & Qt::ControlModifier;
  switch (key) {
    case Qt::Key_R:
      if (control) summarise();
      return;
    case Qt::Key_E:
      if (control && Account == 0) editFreeEntry();
      return;
    case Qt::Key_Delete:
      if (control) deleteEntries();
      return;
    case Qt::Key_A:
      if (control) MODULE1::ShowKeyHelp(u"frmdeud5"_s);
      return;
    case Qt::Key_C:
      if (control) MODULE1::CopyGridToClipboard(Grd);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: reopen(); return;
    case Qt::Key_Q:
      if (Account > 0) combine();
      return;
    case Qt::Key_I:
      if (control) Imprimir();
      return;
    default: return;
  }
}

void FrmDeudas2::Grd2_KeyDown(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_A:
      if (modifiers & Qt::ControlModifier) MODULE1::ShowKeyHelp(u"frmdeud6"_s);
      return;
    // F5 to F7 give the same three orders as Combo1_Click.
    case Qt::Key_F5: sortAccounts(kAccName, false, Qt::AscendingOrder); return;
    case Qt::Key_F6: sortAccounts(kAccId, true, Qt::AscendingOrder); return;
    case Qt::Key_F7: sortAccounts(kAccBalance, true, Qt::DescendingOrder); return;
    case Qt::Key_I:
      if (modifiers & Qt::ControlModifier) PrintInformeGeneral();
      return;
    default: return;
  }
}

// Returns null when no row is current or when the current row is the notice of an empty statement.
// The pointer leads into Rows and is valid only until the next fillStatement.
const DebtStatement::Row* FrmDeudas2::currentEntry() const {
  const int row = Grd->currentRow();
  return row >= 0 && row < Rows.size() ? &Rows[row] : nullptr;
}

// Settles the whole account or the highlighted entry, as chosen in the dialog. combine also calls
// it, with paramDeudas3 and FlagNoConfirm already set, and then neither the dialog nor the second
// question appears.
void FrmDeudas2::deleteEntries() {
  const DebtStatement::Row* row = currentEntry();
  if (!row) return;
  if (Account == 0) {
    deleteFreeEntry(*row);
    return;
  }
  const Currency total = DebtStatement::Total(Rows);
  // A balance of zero ends the command here, even if the statement has entries.
  if (total == Currency{}) return;
  if (!FlagNoConfirm) {
    // Set beforehand so that closing the dialog without a choice reaches the final else and
    // changes nothing.
    paramDeudas3 = FrmDeudas3::kCancel;
    auto* dialog = new FrmDeudas3(paramDeudas3, this);
    Modal::ShowModal(dialog);
    WindowRegistry::Unload(dialog);
  }
  if (paramDeudas3 == FrmDeudas3::kAll) {
    if (!FlagNoConfirm &&
        Prompt::MsgBox(u"Confirma que desea eliminar TODOS los ítems de este cliente?"_s,
                       vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
      return;
    DebtStatement::SettleAccount(FrmMain::Instance(), Account, Label1[0]->text(), Rows, total);
  } else if (paramDeudas3 == FrmDeudas3::kSelected) {
    DebtStatement::SettleEntry(FrmMain::Instance(), *row, QString::number(Account), Label1[0]->text());
  } else {
    return;
  }
  // Set before the refill, so the change is still announced on closing if reading the entries back
  // fails.
  FlagDeudModf = true;
  fillStatement();
}

// Pool entries belong to different customers, so there is no choice of deleting all, and the
// entry's own name is passed where an account passes its number.
void FrmDeudas2::deleteFreeEntry(const DebtStatement::Row& row) {
  MODULE1::Play_Sound(0);
  if (Prompt::MsgBox(u"Eliminar el ítem actualmente seleccionado.\nEstá Ud. seguro?"_s,
                     vbYesNo | vbExclamation | vbDefaultButton2, u"Vendal"_s) != vbYes)
    return;
  DebtStatement::SettleEntry(FrmMain::Instance(), row, row.Entry.Nombre, {});
  FlagDeudModf = true;
  fillStatement();
}

void FrmDeudas2::summarise() {
  if (Rows.isEmpty()) return;  // the placeholder row stands for no entry
  const QList<QTableWidgetSelectionRange> ranges = Grd->selectedRanges();
  if (ranges.isEmpty() || ranges.first().rowCount() < 2) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(
        u"  Para utilizar la función Resumir se deben seleccionar al menos 2 líneas consecutivas. Para seleccionar 2 o "
        u"más líneas mediante ratón: haga click en la primera línea y luego sin soltar el botón arrastre hasta "
        u"seleccionar la última línea deseada. Mediante teclado: utilize las teclas de cursor para seleccionar la "
        u"primera línea y luego presione la tecla cursor abajo mientras mantiene presionada la tecla Shift (Mayúsc.)."_s,
        vbInformation);
    return;
  }
  if (Prompt::MsgBox(u"Confirma que desea resumir los importes de todas la líneas actualmente seleccionadas en una "
                     u"sola?\n(Esto no afectará el saldo actual ni se tomará como pago a Cta. Corriente ya que el "
                     u"propósito de esta función es tan solo simplificar el detalle de movimientos antiguos "
                     u"resumiéndolos en una sola línea.)"_s,
                     vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
    return;
  // Grid rows and Rows share their indexes: a selection starting at row 2 with 3 lines passes
  // entries 2, 3 and 4.
  const QTableWidgetSelectionRange range = ranges.first();
  DebtStatement::Summarise(Rows.mid(range.topRow(), range.rowCount()));
  fillStatement();
  MODULE1::Play_Sound(0);
}

// Opens the editor on the highlighted pool entry, with its amount, name and cashier code filled
// in. paramDeudas4 carries the outcome back: when false the statement stays open as it was,
// otherwise the window closes instead of refilling.
void FrmDeudas2::editFreeEntry() {
  const DebtStatement::Row* row = currentEntry();
  if (!row) return;
  auto* editor = new FrmDeudas4(row->Serial, paramDeudas4, this);
  editor->Txt[FrmDeudas4::kCurrent]->setText(DebtBook::MoneyText(DebtBook::AmountValue(row->Entry.Importe)));
  editor->Txt[FrmDeudas4::kDetail]->setText(row->Entry.Nombre);
  editor->Txt[FrmDeudas4::kCashier]->setText(MODULE1::GetSett(
      u"LastCajeroDeud"_s, Vb::Left(FrmMain::Instance().NombreCajeroActual, 2).toLower()));
  Modal::ShowModal(editor);
  WindowRegistry::Unload(editor);
  if (!paramDeudas4) return;
  MODULE1::Play_Sound(0);
  FlagDeudModf = true;
  closeStatement();
}

// The attached sale goes through the scratch file the sales window loads receipts from.
bool FrmDeudas2::loadAttachedSale(const QString& comprobante) {
  const QString scratch = M1.DataPath + kScratch;
  QFile file(PathMapper::ToLocal(scratch));
  // The first character is the mark shown in the grid and not part of the sale, so it is left out
  // of the file.
  const QByteArray bytes = Ansi::encode(comprobante.mid(1));
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
  // Closing flushes the buffered bytes; the file must be complete before Factura_Load opens it by
  // name.
  file.close();
  if (written) FrmMain::Instance().Factura_Load(scratch, false);
  // Removed whether or not the write succeeded, so no partial sale stays behind under this name.
  QFile::remove(PathMapper::ToLocal(scratch));
  if (!written) Prompt::MsgBox(u"No se pudo escribir el archivo "_s + scratch, vbCritical);
  return written;
}

void FrmDeudas2::reopen() {
  const DebtStatement::Row* row = currentEntry();
  // Enter does nothing on the notice row or on an entry without an attached sale.
  if (!row || row->Entry.Comprobante.isEmpty()) return;
  const QString attached = row->Entry.Comprobante;
  // Must come before Anular(0) and the load, which act on the main window's sale; a true result
  // leaves everything as it is.
  if (SaleEntry::ClosePending(FrmMain::Instance())) return;
  FrmMain::Instance().Anular(0);
  if (loadAttachedSale(attached)) closeStatement();
}

// Turns the whole account into one sale: attached sales are loaded one after another, and the
// amounts of the remaining entries are added up into a single line. It then takes over the linked
// customer, offers to delete the entries and closes. If an attachment cannot be written to the
// scratch file it stops at once and the window stays open.
void FrmDeudas2::combine() {
  FrmMain& main = FrmMain::Instance();
  if (SaleEntry::ClosePending(main)) return;
  main.Anular(0);
  Currency sum;
  int32_t lowest = 0;
  int32_t highest = 0;
  for (const DebtStatement::Row& row : Rows) {
    if (row.Entry.Comprobante.isEmpty()) {
      sum = sum + DebtBook::AmountValue(row.Entry.Importe);
    } else if (!loadAttachedSale(row.Entry.Comprobante)) {
      return;
    }
    if (row.Entry.Nombre.startsWith(u"Remito"_s)) {
      // The number is read from the last six characters, so a detail ending in "000123" gives 123.
      // A lowest of 0 means that no delivery note has been met yet.
      const int32_t number = row.Entry.Nombre.right(6).trimmed().toInt();
      if (lowest == 0 || number < lowest) lowest = number;
      highest = std::max(highest, number);
    }
  }
  // Stays true when the sum is zero, since no line is needed then and the deletion may be offered.
  bool added = true;
  if (sum != Currency{}) {
    // Whole cents, the same for charges and payments.
    const int64_t magnitude = std::llabs(sum.raw);
    // The raw value counts ten-thousandths. For 12.345 it is 123450, which divides to 1234 with a
    // remainder of 50 and so rounds up to 1235 cents.
    const int64_t cents = magnitude / 100 + (magnitude % 100 >= 50 ? 1 : 0);
    const double totalBefore = main.Total;
    M1.ParamStr = kVarious;
    // With two decimals the entry is typed in cents, "1235" for 12.35; otherwise it is rounded to
    // whole units, (1235 + 50) / 100 = 12, while 12.50 becomes 13.
    M1.EntryBuffer = QString::number(M1.MoneyFormat == u"0.00"_s ? cents : (cents + 50) / 100);
    // The buffer holds the magnitude without a sign, so a negative sum is marked through this
    // label before Add_Dpto runs.
    if (sum < Currency{}) main.Lbl[3]->setVisible(true);
    main.KeyDpto = 1;
    main.Add_Dpto();
    // Whether the line went in is judged by the sale's total having moved.
    added = main.Total != totalBefore;
  }
  // The sale is already built at this point, so a failure to read the customer is reported and the
  // remaining steps still run.
  try {
    takeLinkedCustomer(lowest, highest);
  } catch (const VbError& e) {
    tell(e);
  }
  // Deleting the entries now would lose amounts that never reached the sale, so the question is
  // not asked.
  if (!added) {
    Prompt::MsgBox(u"No se pudo agregar la línea \""_s + kVarious + u"\": no se ofrece eliminar los ítems del cliente."_s,
                   vbExclamation);
  } else if (Prompt::MsgBox(u"Desea también eliminar TODOS los ítems de este cliente?"_s,
                            vbYesNo | vbExclamation | vbDefaultButton2) == vbYes) {
    // The user has just confirmed the deletion, so both values are preset to make deleteEntries go
    // straight to settling the whole account.
    paramDeudas3 = FrmDeudas3::kAll;
    FlagNoConfirm = true;
    try {
      deleteEntries();
    } catch (const VbError& e) {
      tell(e);
    }
  }
  closeStatement();
}

// Makes the customer whose CC field holds this account the customer of the sale. With no such
// customer the fields in M1 stay untouched; with several, the first row returned is used.
void FrmDeudas2::takeLinkedCustomer(int32_t from, int32_t to) {
  Database customers(CliDatabase::Path(), CliDatabase::kSchema);
  const QList<QSqlRecord> rows = customers.Select(u"SELECT * FROM Cli WHERE CC = ?"_s, {Account});
  if (rows.isEmpty()) return;
  const QSqlRecord& c = rows.first();
  M1.CliCUIT = TaxNumber::Number(c.value(u"CUIT"_s).toString(), c.value(u"Doc"_s).toInt());
  M1.CliDir = c.value(u"Dir"_s).toString();
  M1.CliDoc = static_cast<int16_t>(c.value(u"Doc"_s).toInt());
  M1.CliNombre = c.value(u"Nombre"_s).toString();
  M1.CliResp = static_cast<int16_t>(c.value(u"Resp"_s).toInt());
  M1.CliCodigo = static_cast<int16_t>(c.value(u"Codigo"_s).toInt());
  M1.CliCC = static_cast<int16_t>(c.value(u"CC"_s).toInt());
  M1.CliRemito = c.value(u"Remito"_s).toInt();
  M1.CliPerfil = c.value(u"Perfil"_s).toString();
  // The lowest and highest delivery note numbers found by combine, both 0 when there were none.
  M1.DocRemitoFrom = from;
  M1.DocRemitoTo = to;
  FrmMain& main = FrmMain::Instance();
  main.ImgDocOpen->setVisible(true);
  main.setWindowTitle(M1.MainCaption + u" - Cli: ("_s + QString::number(M1.CliCodigo) + u") "_s +
                      QString(M1.CliNombre).trimmed());
  // Called last, when the customer fields in M1 are complete.
  SaleEntry::CustomerChanged(main);
}

// Goes through the overridden done(), which stops the timer and announces changes.
void FrmDeudas2::closeStatement() { done(Accepted); }

// ---- Printing -------------------------------------------------------------------------------

namespace {

const QString kListFont = u"Courier New"_s;
constexpr double kListSize = 12;

}  // namespace

// What the window shows: the grid's cells, the total and the account's name.
StatementPrint::Statement FrmDeudas2::shownStatement() const {
  // Loops over Rows and not over the grid's row count, so the notice of an empty statement is not
  // printed as an entry. The attachment comes from Rows because the cell holds only its first
  // character. For the free-name pool the account name is empty.
  StatementPrint::Statement statement;
  for (int row = 0; row < Rows.size(); ++row)
    statement.rows.append({Grd->item(row, kFecha)->text(), Grd->item(row, kCajero)->text(),
                           Grd->item(row, kImporte)->text(), Rows[row].Entry.Comprobante});
  statement.total = LblTotal->text();
  statement.account = Account;
  statement.name = Label1[0]->text();
  statement.today = Clock::Today();
  return statement;
}

void FrmDeudas2::Imprimir() {
  // Remembered because it is both the possible starting point of the printout and the row to
  // highlight again afterwards; with no current row it becomes 0.
  const int startRow = std::max(0, Grd->currentRow());
  PrintedList::SetUp(u"Estado de Cuenta: Cli: "_s + QString::number(Account), kListFont, kListSize);
  if (!PrintedList::AskPrintDialog()) return;
  for (int copy = 1; copy <= M1.PrintCopies; ++copy) {
    const StatementPrint::Statement statement = shownStatement();
    // A destination above 0 is the receipt printer, where the loop itself produces the copies and
    // no layout question is asked.
    if (M1.PrintDest > 0) {
      PrintedList::Hourglass hourglass;
      PrintedList::PrintOnReceipt(StatementPrint::ReceiptTitle(statement),
                                  StatementPrint::Receipt(statement, M1.ReceiptWidth));
      continue;
    }
    Grd->setCurrentCell(startRow, kFecha);
    // Neither layout test below matches "0", so closing the dialog without a choice prints no
    // statement.
    paramDeudasPrint = u"0"_s;
    auto* dialog = new FrmDeudasPrint(paramDeudasPrint, this);
    Modal::ShowModal(dialog);
    WindowRegistry::Unload(dialog);
    PrintedList::Hourglass hourglass;
    // The first character picks the layout, 1 for the summary and 2 for the detailed one; a second
    // character of 1 starts at the highlighted row. With row 4 highlighted, "21" prints the
    // detailed layout from row 4 and "10" the summary from row 0.
    const int start = paramDeudasPrint.mid(1, 1) == u"1"_s ? startRow : 0;
    const bool printed = PrintedList::PrintPages([&] {
      if (paramDeudasPrint.startsWith(u'1')) StatementPrint::PrintOnPage(StatementPrint::Summary(statement, start));
      if (paramDeudasPrint.startsWith(u'2')) StatementPrint::PrintOnPage(StatementPrint::Detailed(statement, start));
      return true;
    });
    Grd->setCurrentCell(startRow, kFecha);
    if (printed) return;  // the page printer prints the statement once; after an error the next copy tries
  }
}

void FrmDeudas2::PrintInformeGeneral() {
  PrintedList::SetUp(u"Informe General de Cuentas"_s, kListFont, kListSize);
  if (!PrintedList::AskPrintDialog()) return;
  // Collected once, before the copies, from the cells as displayed, so the report keeps the order
  // the list is sorted in.
  StatementPrint::Report report;
  for (int row = 0; row < Grd2->rowCount(); ++row)
    report.rows.append({Grd2->item(row, kAccName)->text(), Grd2->item(row, kAccId)->text(),
                        Grd2->item(row, kAccLastPayment)->text(), Grd2->item(row, kAccBalance)->text()});
  report.total = LblTotal->text();
  report.today = Clock::Today();
  for (int copy = 1; copy <= M1.PrintCopies; ++copy) {
    PrintedList::Hourglass hourglass;
    if (M1.PrintDest > 0) {
      PrintedList::PrintOnReceipt(u"-Informe General de Cuentas-"_s,
                                  StatementPrint::GeneralReceipt(report, M1.ReceiptWidth));
      continue;
    }
    PrintedList::PrintPages([&] {
      StatementPrint::PrintOnPage(StatementPrint::GeneralReport(report));
      return true;
    });
    return;  // one copy on the page printer, and the grid does not take the focus back
  }
  Grd2->setFocus();
}

// QDialog's accept and reject both end here, so the announcement does not depend on how the window
// is closed. Clearing the flag sends it once, however many entries were changed.
void FrmDeudas2::done(int result) {
  Timer1->stop();
  if (FlagDeudModf) FrmMain::Instance().CommandToNet(u"DeudModf"_s);
  FlagDeudModf = false;
  QDialog::done(result);
}

void FrmDeudas2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// The grid in view takes the keyboard: the statement's, or every account's.
void FrmDeudas2::showEvent(QShowEvent* event) {
  // The choice below uses isHidden, which reflects the explicit hide() made while loading and not
  // whether the window is on screen.
  QDialog::showEvent(event);
  (Grd->isHidden() ? Grd2 : Grd)->setFocus();
}

// The window is frameless and has no title bar, so pressing on its own surface is what lets the
// user move it.
void FrmDeudas2::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}
