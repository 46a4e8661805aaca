/*
 * Edits one account's ledger in memory, shown in a grid with a single text box laid over the
 * current cell. layOut copies the book's entries into stored_ and rows_ and appends the new row;
 * the store functions change rows_ and redraw the grid, and the close compares rows_ with stored_
 * to write the differences plus the new entry. Grid rows count the heading as 0, so the entry at
 * index i sits in grid row i + 1, while QTableWidget's own calls count from the first entry.
 * Deleting everything and summarising reach the book at once.
 */
#include "books/FrmCuentas2.h"

#include <QCloseEvent>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include "books/FrmCuentas.h"
#include "books/FrmCuentas4.h"
#include "controls/FlexGrid.h"
#include "core/DateText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;
using LedgerBook::Entry;

namespace {

constexpr int kWidth = 9420, kHeight = 5010;
constexpr int kRowHeight = 270;
constexpr int kNoCurrentRecord = 3021;
constexpr int kDetailWidth = 1905;
constexpr std::array<int, FrmCuentas2::kColumns> kWidths = {1815, 1920, 1920, 960, kDetailWidth, 315, 0, 0};
constexpr uint32_t kBlue = 0xFF0000, kRed = 255, kBlack = 0, kShade = 0xFFF2DD;
const QString kNoPrinting = u"Función de Impresión aún NO DISPONIBLE!"_s;

QColor colour(uint32_t vbColour) { return Vb::ColorFromVb(vbColour); }

bool amountColumn(int col) { return col == FrmCuentas2::kDebe || col == FrmCuentas2::kHaber; }

// Whether the book's copy already holds what the sheet shows.
bool sameAsStored(const Entry& shown, const Entry& stored) {
  // The shown texts are shortened as the book keeps them before comparing, otherwise a longer one
  // would count as changed. The date is not compared, so a difference there alone would not be
  // written.
  return shown.Debe == stored.Debe && shown.Haber == stored.Haber && shown.Saldo == stored.Saldo &&
         shown.Detalle.left(LedgerBook::kDetailLength) == stored.Detalle &&
         LedgerBook::CashierCode(shown.Cajero) == stored.Cajero;
}

}  // namespace

// The widgets must exist before layOut fills them. The editor does not open yet, as shown_ is
// still false; showEvent does that.
FrmCuentas2::FrmCuentas2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(u"FrmCuentas2"_s);
  setWindowTitle(u"Libro de Cuentas"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  // An account another station deleted meanwhile gets no sheet, and no entry without its account.
  const std::optional<LedgerBook::Account> account = LedgerBook::FindAccount(FrmCuentas::paramCuentas);
  if (!account) RaiseError(kNoCurrentRecord);
  account_ = *account;
  for (QLabel* title : Label1) title->setText(account_.Nombre);
  layOut();  // a book that cannot be read leaves no window behind
  WindowRegistry::Load(this);
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
}

void FrmCuentas2::buildWindow() {
  QFont titleFont = Fonts::Font(u"Arial"_s, 14.25, true);
  titleFont.setItalic(true);
  for (int i = 1; i >= 0; --i) {  // the white copy below, offset by one pixel
    Label1[i] = Twips::Place(new QLabel(this), u"Label1_%1"_s.arg(i), {120 + 15 * i, 60 + 15 * i, 9150, 435});
    Label1[i]->setFont(titleFont);
    Label1[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  Label1[0]->setStyleSheet(u"color: magenta;"_s);
  Label1[1]->setStyleSheet(u"color: white;"_s);
  Label1[0]->raise();

  Grd = new FlexGrid(this, u"Grd"_s, 0);
  Twips::Place(Grd, u"Grd"_s, {120, 555, kWidth - 240, kHeight - 675});
  Grd->SetCols(kColumns);
  Grd->SetRows(1);
  for (int col : {kDebe, kHaber, kSaldo}) Grd->SetColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
  Grd->verticalHeader()->setDefaultSectionSize(px(kRowHeight));
  Grd->verticalHeader()->setMinimumSectionSize(px(kRowHeight));
  Grd->setColumnHidden(kCuenta, true);
  Grd->setColumnHidden(kId, true);
  connect(Grd, &QTableWidget::cellClicked, this, [this] { OpenEditor(); });
  // The grid is disabled while a cell is edited, yet its entries stay as readable.
  QPalette palette = Grd->palette();
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
    palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
  Grd->setPalette(palette);

  TxtEdit = new QLineEdit(this);
  TxtEdit->setObjectName(u"TxtEdit"_s);
  TxtEdit->setStyleSheet(u"QLineEdit { background: yellow; border: 1px solid black; }"_s);
  TxtEdit->hide();
  // A key that was dealt with leaves here with code 0. Errors are told here, because an exception
  // must not travel out through Qt's event handling.
  auto* keys = new KeyPreview(this, [this](int16_t& code, int16_t& shift) {
    try {
      if (Editing()) TxtEdit_KeyDown(code, shift);
      else Grd_KeyDown(code, shift);
    } catch (const VbError& e) {
      code = 0;
      Prompt::MsgBox(e.message(u" en FrmCuentas2"_s), vbCritical);
    }
  });
  keys->setParent(this);  // gone with the window
}

bool FrmCuentas2::Editing() const { return !TxtEdit->isHidden(); }

// rows_ ends with the new row and the heading takes grid row 0, so the count is also its grid row:
// with five stored entries rows_ holds six, and the new row is grid row 6 at index 5.
int FrmCuentas2::NewRow() const { return static_cast<int>(rows_.size()); }

// The sheet as it opens, and again after every entry was deleted: the book's entries,
// then a new row dated now, with the editor waiting in the debit or the credit column.
void FrmCuentas2::layOut() {
  MODULE1::PaintTexture(this);
  stored_ = LedgerBook::Entries(account_.Id);
  rows_ = stored_;
  Entry fresh;
  fresh.Fecha = MODULE1::DayDateTimeText(Clock::Now());
  rows_ << fresh;
  // Both are cleared because deleteAll comes through here again: nothing is typed in the row just
  // made, and its balance stays blank until an amount is stored.
  FlagNewRow = false;
  newBalanceShown_ = false;
  Grd->SetRows(NewRow() + 1);
  Grd->SetTextMatrix(0, kFecha, u"Fecha"_s);
  Grd->SetTextMatrix(0, kDebe, account_.TituloDebe);
  Grd->SetTextMatrix(0, kHaber, account_.TituloHaber);
  Grd->SetTextMatrix(0, kSaldo, u"Saldo"_s);
  Grd->SetTextMatrix(0, kDetalle, account_.TituloDetalle);
  Grd->SetTextMatrix(0, kCajero, u"Ca"_s);
  Grd->SetTextMatrix(0, kCuenta, u"Cuenta"_s);
  Grd->SetTextMatrix(0, kId, u"Id"_s);
  for (int col : {kFecha, kSaldo}) Grd->horizontalHeaderItem(col)->setForeground(colour(kBlue));
  Grd->horizontalHeaderItem(kDebe)->setForeground(colour(kRed));
  setColumnWidths();
  showAll();
  Grd->SetCurrentRow(NewRow(), account_.FocoDebe ? kDebe : kHaber);
  if (shown_) OpenEditor();
}

// Starts from the fixed widths, then widens the detail column to the last stored entry's text plus
// 4.5 percent. A text of 2000 twips gives 2090, above 1905, and is applied; one of 1800 gives 1881
// and the fixed width stays.
void FrmCuentas2::setColumnWidths() {
  for (int col = 0; col < kColumns; ++col)
    if (kWidths[col] > 0) Grd->SetColWidth(col, kWidths[col]);
  if (stored_.isEmpty()) return;
  const int detail = static_cast<int>(twips(Grd->fontMetrics().horizontalAdvance(stored_.last().Detalle)) * 1.045);
  if (detail > kDetailWidth) Grd->SetColWidth(kDetalle, detail);
}

void FrmCuentas2::showAll() {
  for (int i = 0; i < rows_.size(); ++i) showRow(i);
}

// One entry into its grid row (index 0 is grid row 1).
void FrmCuentas2::showRow(int index) {
  const Entry& e = rows_[index];
  const int row = index + 1;
  const bool fresh = row == NewRow();
  Grd->SetTextMatrix(row, kFecha, e.Fecha);
  Grd->SetTextMatrix(row, kDebe, LedgerBook::AmountCell(e.Debe));
  Grd->SetTextMatrix(row, kHaber, LedgerBook::AmountCell(e.Haber));
  const bool balance = !fresh || newBalanceShown_;
  Grd->SetTextMatrix(row, kSaldo, balance ? LedgerBook::MoneyText(e.Saldo) : QString());
  Grd->SetTextMatrix(row, kDetalle, e.Detalle);
  Grd->SetTextMatrix(row, kCajero, e.Cajero);
  Grd->SetTextMatrix(row, kCuenta, QString::number(account_.Id));
  Grd->SetTextMatrix(row, kId, e.Id > 0 ? QString::number(e.Id) : QString());
  Grd->item(index, kSaldo)->setForeground(colour(e.Saldo.raw < 0 ? kRed : kBlack));
  for (int col : {kFecha, kSaldo}) Grd->item(index, col)->setBackground(colour(kShade));
}

void FrmCuentas2::OpenEditor() {
  const int col = Grd->currentColumn();
  const int row = Grd->currentRow() + 1;
  // Also the guard against opening twice: moving on must close the box first. A grid without a
  // current cell gives row 0.
  if (Editing() || row < 1 || Grd->SelectedRows().size() > 1) return;
  if (col != kDebe && col != kHaber && col != kDetalle && col != kCajero) return;
  // visualRect counts from the viewport while the box is a child of the window, so the corner is
  // mapped across; the extra pixels cover the cell's edges.
  const QRect cell = Grd->visualRect(Grd->model()->index(row - 1, col));
  const QPoint topLeft = Grd->viewport()->mapTo(this, cell.topLeft());
  TxtEdit->setGeometry(topLeft.x() - 1, topLeft.y() - 1, cell.width() + 2, cell.height());
  TxtEdit->setAlignment(amountColumn(col) ? Qt::AlignRight : Qt::AlignLeft);
  TxtEdit->setText(Grd->TextMatrix(row, col));
  TxtEdit->selectAll();
  TxtEdit->show();
  TxtEdit->raise();
  // commit and keepTypedValue find their cell through the grid's current position, so it must not
  // move while the box is open.
  Grd->setEnabled(false);
  TxtEdit->setFocus();
}

void FrmCuentas2::closeEditor() {
  TxtEdit->hide();
  TxtEdit->clear();
  Grd->setEnabled(true);
  Grd->setFocus();
}

void FrmCuentas2::moveEditorTo(int row, int col) {
  closeEditor();
  Grd->SetCurrentRow(row, col);
  OpenEditor();
}

QString FrmCuentas2::cashierDefault() const {
  return MODULE1::GetSett(u"LastCajeroDeud"_s, Vb::Left(FrmMain::Instance().NombreCajeroActual, 2).toLower());
}

// The cashier cell of the row receives the default and the editor opens on it.
void FrmCuentas2::offerCashier(int row) {
  // Written into the row before the editor opens, which copies the cell's text; Esc there
  // therefore leaves the default in place.
  rows_[row - 1].Cajero = cashierDefault();
  showRow(row - 1);
  moveEditorTo(row, kCajero);
}

void FrmCuentas2::TxtEdit_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  const int col = Grd->currentColumn();
  if (KeyCode == KeyCodes::vbKeyReturn) commit();
  else if (KeyCode == KeyCodes::vbKeyEscape) closeEditor();
  else if (KeyCode >= KeyCodes::vbKeyF1 && KeyCode <= KeyCodes::vbKeyF1 + 4) {
    // F1 to F5 become 0 to 4, so F3 runs function 2. On the detail and cashier cells the keys are
    // swallowed without effect.
    if (amountColumn(col)) functionKey(KeyCode - KeyCodes::vbKeyF1);
  } else if (ctrl && KeyCode == 'F') Modal::ShowModal(new FrmCuentas4(this));
  else if (ctrl && KeyCode == 'A') MODULE1::ShowKeyHelp(u"frmcuentas3"_s);
  else if (ctrl && KeyCode == 'I') Prompt::MsgBox(kNoPrinting);
  else return;  // typing
  KeyCode = 0;
}

// Enter in the editor: the text becomes the cell's value and, on the new row, the editor
// moves on through debit, credit, detail and cashier.
bool FrmCuentas2::commit() {
  const int row = Grd->currentRow() + 1;
  const int col = Grd->currentColumn();
  const int index = row - 1;
  const bool fresh = row == NewRow();
  if (amountColumn(col)) return commitAmount(index, col);
  if (col == kDetalle) {
    MODULE1::Play_Sound(0);
    storeDetail(index);
    if (fresh) offerCashier(row);
    else closeEditor();
    return true;
  }
  storeCashier(index);
  closeEditor();
  // The cashier is the last cell of a new entry, so the sheet closes and thereby saves. The editor
  // is already shut, so closeEvent does not store the cell a second time.
  if (fresh) close();
  return true;
}

QString FrmCuentas2::columnName(int col) const { return Vb::Trim(Grd->TextMatrix(0, col)); }

bool FrmCuentas2::commitAmount(int index, int col) {
  // An expression that cannot be worked out stays in the editor to be mended.
  const std::optional<Vb::Currency> amount = LedgerBook::TypedAmount(TxtEdit->text(), columnName(col));
  if (!amount) return false;
  MODULE1::Play_Sound(0);
  storeAmount(index, col, *amount);
  if (index + 1 < NewRow()) closeEditor();
  else moveEditorTo(index + 1, col == kDebe ? kHaber : kDetalle);
  return true;
}

// The amount into its cell: the new row's balance follows from the row above; a change
// further up works every balance out again.
void FrmCuentas2::storeAmount(int index, int col, Vb::Currency amount) {
  (col == kDebe ? rows_[index].Debe : rows_[index].Haber) = amount;
  newBalanceShown_ = true;
  if (index + 1 < NewRow()) {
    LedgerBook::RecomputeBalances(rows_);
    showAll();
    return;
  }
  FlagNewRow = true;
  // The first entry of an account starts from zero. With 100.00 above, a debit of 30.00 gives
  // 70.00 and a credit of 30.00 gives 130.00.
  const Vb::Currency before = index > 0 ? rows_[index - 1].Saldo : Vb::Currency{};
  rows_[index].Saldo = before - rows_[index].Debe + rows_[index].Haber;
  showRow(index);
}

void FrmCuentas2::storeDetail(int index) {
  rows_[index].Detalle = TxtEdit->text().left(LedgerBook::kDetailLength);
  showRow(index);
  if (index + 1 == NewRow()) FlagNewRow = true;
}

void FrmCuentas2::storeCashier(int index) {
  rows_[index].Cajero = TxtEdit->text().left(LedgerBook::kCashierLength);
  showRow(index);
  if (!rows_[index].Cajero.isEmpty()) MODULE1::SaveSett(u"LastCajeroDeud"_s, LedgerBook::CashierCode(rows_[index].Cajero));
  if (index + 1 == NewRow()) FlagNewRow = true;
}

// Closing while a cell is edited keeps what was typed there as Enter would, without
// moving on; an amount that cannot be worked out is dropped, as Esc drops it.
void FrmCuentas2::keepTypedValue() {
  const int index = Grd->currentRow();
  const int col = Grd->currentColumn();
  // commit is not used here: on the new row it would open the next cell, or call close again from
  // within closeEvent.
  if (amountColumn(col)) {
    if (const std::optional<Vb::Currency> amount = LedgerBook::TypedAmount(TxtEdit->text(), columnName(col)))
      storeAmount(index, col, *amount);
  } else if (col == kDetalle) {
    storeDetail(index);
  } else {
    storeCashier(index);
  }
  closeEditor();
}

// Key Fk on an amount: the amount with the key's suffix worked out, the key's comment
// added to the detail, then Enter.
void FrmCuentas2::functionKey(int k) {
  const int index = Grd->currentRow();
  const LedgerBook::Functions functions = LedgerBook::ReadFunctions();
  const std::optional<Vb::Currency> amount = LedgerBook::TypedAmount(TxtEdit->text(), columnName(Grd->currentColumn()));
  if (!amount) return;
  const QString before = LedgerBook::MoneyText(*amount);
  // commit works the text out a second time, now with the suffix. If the box came to 100 and the
  // key holds +10, it is given 100 as MoneyText writes it, followed by +10.
  TxtEdit->setText(before + Vb::Trim(functions.F[k]));
  QString& detail = rows_[index].Detalle;
  if (!detail.isEmpty()) detail += u", "_s;
  detail += Vb::Trim(functions.FD[k]);
  if (functions.ShowIA) detail += u": "_s + before;
  detail = detail.left(LedgerBook::kDetailLength);
  showRow(index);
  // commit may have moved the editor to another column but not to another row, so the index still
  // holds.
  if (commit() && functions.FocusToCJ) offerCashier(index + 1);
}

void FrmCuentas2::Grd_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  if (KeyCode == KeyCodes::vbKeyReturn && Shift == 0) {
    MODULE1::Play_Sound(0);
    OpenEditor();
  } else if (KeyCode == KeyCodes::vbKeyEscape) close();
  else if (ctrl && KeyCode == 'A') MODULE1::ShowKeyHelp(u"frmcuentas2"_s);
  else if (ctrl && KeyCode == 'I') Prompt::MsgBox(kNoPrinting);
  else if (ctrl && KeyCode == KeyCodes::vbKeyDelete) deleteAll();
  else if (ctrl && KeyCode == KeyCodes::vbKeyR) summarise();
  else return;  // the grid's own movement and selection
  KeyCode = 0;
}

void FrmCuentas2::deleteAll() {
  if (Prompt::MsgBox(u"Confirma que desea eliminar TODOS los registros de esta cuenta?"_s,
                     vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
    return;
  // Written at once, unlike typed changes. layOut then reads the book again, so edits and a
  // half-typed new row held in memory go with the entries.
  LedgerBook::DeleteEntries(account_.Id);
  layOut();
}

void FrmCuentas2::summarise() {
  const QList<int> selected = Grd->SelectedRows();
  if (selected.size() < 2) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(
        u"  Para utilizar la función Resumir se deben seleccionar al menos 2 líneas consecutivas. Para seleccionar 2 "
        u"o más líneas mediante ratón: haga click en la primera línea y luego sin soltar el botón arrastre hasta "
        u"seleccionar la última línea deseada. Mediante teclado: utilize las teclas de cursor para seleccionar la "
        u"primera línea y luego presione la tecla cursor abajo mientras mantiene presionada la tecla Shift "
        u"(Mayúsc.)."_s,
        vbInformation);
    return;
  }
  MODULE1::Play_Sound(0);
  if (Prompt::MsgBox(u"Confirma que desea resumir los importes de todos los registros actualmente seleccionados en "
                     u"una solo?\n(Esto no afectará el saldo actual, ya que el propósito de esta función es tan solo "
                     u"simplificar el detalle de movimientos antiguos resumiéndolos en una sola línea.)"_s,
                     vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
    return;
  // SelectedRows gives grid rows, here taken as ascending and adjoining. Rows 3, 4 and 5 give
  // first 2 and last 4: the Ids at indexes 2 and 3 are removed, the last entry's Id is left out of
  // that list, and the summary then stands at index 2.
  const int first = selected.first() - 1;
  const int last = selected.last() - 1;
  QList<int32_t> removed;
  for (int i = first; i < last; ++i) removed << rows_[i].Id;
  // Worked on a copy: a book that refuses the summary leaves the sheet as it was.
  QList<Entry> summed = rows_;
  LedgerBook::Summarise(summed, first, last);
  LedgerBook::RecomputeBalances(summed);
  // changedEntries also picks up edits made earlier in other rows, so after this call the book
  // holds all of the sheet but the new row. If it throws, rows_ and stored_ are untouched.
  LedgerBook::StoreSummary(removed, changedEntries(summed));
  rows_ = summed;
  newBalanceShown_ = true;
  // stored_ must again mirror the book, with texts cut as it keeps them, or the close would take
  // unchanged entries for changed ones.
  stored_ = rows_.mid(0, rows_.size() - 1);
  for (Entry& e : stored_) {
    e.Detalle = e.Detalle.left(LedgerBook::kDetailLength);
    e.Cajero = LedgerBook::CashierCode(e.Cajero);
  }
  Grd->SetRows(NewRow() + 1);
  showAll();
  const int summaryRow = first + 1;
  // When the selection reached down to the new row, the summary is that row: it is not among the
  // changed entries, so it has to be marked for writeClose to add it.
  if (summaryRow == NewRow()) FlagNewRow = true;
  // OpenEditor refuses while several rows are selected.
  Grd->clearSelection();
  Grd->SetCurrentRow(summaryRow, kCajero);
  offerCashier(summaryRow);
}

// The stored entries the sheet shows otherwise than the book holds them.
QList<Entry> FrmCuentas2::changedEntries(const QList<Entry>& rows) const {
  QHash<int32_t, const Entry*> byId;
  for (const Entry& e : stored_) byId.insert(e.Id, &e);
  QList<Entry> changed;
  for (int i = 0; i + 1 < rows.size(); ++i) {
    const Entry* stored = byId.value(rows[i].Id);
    // Balances are compared too, so one amount changed higher up brings in the entries below.
    // Raising the debit of entry 3 of 8 by 10 lowers the balances of 3 to 8, which makes six
    // changed entries.
    if (!stored || !sameAsStored(rows[i], *stored)) changed << rows[i];
  }
  return changed;
}

// What the close writes; false when the book could not take it, and the sheet stays open.
bool FrmCuentas2::writeClose() {
  LedgerBook::SheetClose close;
  close.account = account_.Id;
  close.changed = changedEntries(rows_);
  const Entry& fresh = rows_.last();
  // Pressing Enter through empty cells sets FlagNewRow as well, so an amount or a detail is
  // required; a cashier alone makes no entry.
  const bool typed = fresh.Debe.raw != 0 || fresh.Haber.raw != 0 || !fresh.Detalle.isEmpty();
  if (FlagNewRow && typed) close.added = fresh;
  // An untouched new row adds nothing, so the last entry's balance is then the closing one. With
  // 250 there and a debit of 50 typed below, it is 200.
  const Vb::Currency before = rows_.size() > 1 ? rows_[rows_.size() - 2].Saldo : Vb::Currency{};
  close.closingBalance = before - fresh.Debe + fresh.Haber;
  close.clearAtZero = account_.BorrarEnCero;
  try {
    LedgerBook::CloseSheet(close);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(u" en FrmCuentas2"_s), vbCritical);
    return false;
  }
  return true;
}

// The dialog's own reject would hide the window without passing through closeEvent below, where
// the saving is done.
void FrmCuentas2::reject() { close(); }

void FrmCuentas2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  OpenEditor();
}

void FrmCuentas2::closeEvent(QCloseEvent* event) {
  // A close arriving after the sheet was saved passes straight through; writing again would add
  // the new entry twice.
  if (unloaded_) {
    event->accept();
    return;
  }
  // Order matters: the open cell goes into rows_ first, then the book is written, and only a
  // successful write lets the window go.
  if (Editing()) keepTypedValue();
  if (!writeClose()) {
    event->ignore();
    return;
  }
  unloaded_ = true;
  MODULE1::Play_Sound(0);
  QDialog::done(QDialog::Rejected);
  WindowRegistry::Unload(this);
  event->accept();
}

void FrmCuentas2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
