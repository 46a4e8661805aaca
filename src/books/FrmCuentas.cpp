/*
 * Lists the ledger's accounts in a grid and starts what can be done with them: open a sheet, edit,
 * add or delete. Keys reach keyDown through Grd_KeyDown, which reports a VbError; a code set to 0
 * there is used up. Row 0 is the heading, accounts start at row 1, and a Row() of 0 means no
 * selection. The chosen account's Id goes to the next window in paramCuentas, set before that
 * window is created. readList moves the selection to the first account, so a caller that wants the
 * old place must restore it.
 */
#include "books/FrmCuentas.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QHeaderView>
#include <QRadioButton>
#include <QScrollBar>

#include "books/FrmCuentas2.h"
#include "books/FrmCuentas3.h"
#include "books/LedgerBook.h"
#include "controls/FlexGrid.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 4590, kHeight = 5325;
constexpr int kGridWidth = 4215;
constexpr int kRowHeight = 270;
constexpr int kScrollStep = 8;  // a letter's account further below the top row than this becomes the top row

// The setting may hold the English or the Spanish word in any case, or VB's numeric True, -1;
// other texts count as false.
bool truthOf(const QString& stored) {
  return stored.compare(u"True"_s, Qt::CaseInsensitive) == 0 ||
         stored.compare(u"Verdadero"_s, Qt::CaseInsensitive) == 0 || stored == u"-1"_s;
}

}  // namespace

FrmCuentas::FrmCuentas(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(u"FrmCuentas"_s);
  setWindowTitle(u"Libro de Cuentas"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  // The order must be chosen before readList, which asks byName(). Option1_Click does not run
  // here, as setChecked emits no `clicked`.
  Option1[0]->setChecked(truthOf(MODULE1::GetSett(u"SortModeCuentasAlfa"_s, u"True"_s)));
  Option1[1]->setChecked(!Option1[0]->isChecked());
  readList();  // a book that cannot be read leaves no window behind
  WindowRegistry::Load(this);
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
  // The stored row means something only in the alphabetical list; for the other order openAccount
  // stores an Id, with 1 as the top row.
  if (byName()) {
    // A stored row the list no longer holds, or no row number at all, is passed over.
    selectRow(MODULE1::GetSett(u"LastCliSelCuentas"_s, 1).toInt());
    setTopRow(MODULE1::GetSett(u"LastTopRowCuentas"_s, 1).toInt());
  }
}

FrmCuentas* FrmCuentas::ShowList(QWidget* parent) {
  auto* list = qobject_cast<FrmCuentas*>(WindowRegistry::Find("FrmCuentas"));
  try {
    // The constructor throws when the book cannot be read; the message is shown here and the
    // caller gets null.
    if (!list) list = new FrmCuentas(parent);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(u" en FrmCuentas"_s), vbCritical);
    return nullptr;
  }
  list->show();
  list->raise();
  KeyHold::BroughtForward(*list);
  list->Grd->setFocus();
  return list;
}

void FrmCuentas::buildWindow() {
  QFont captionFont = Fonts::Font(u"Arial"_s, 9.75, true);
  for (int i = 1; i >= 0; --i) {  // the white copy below, offset by one pixel
    Label1[i] = Twips::Place(new QLabel(u"Seleccione una Cuenta:"_s, this), u"Label1_%1"_s.arg(i),
                             {120 + 15 * i, 120 + 15 * i, 2700, 285});
    Label1[i]->setFont(captionFont);
    Label1[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  Label1[0]->setStyleSheet(u"color: magenta;"_s);
  Label1[1]->setStyleSheet(u"color: white;"_s);
  Label1[0]->raise();

  Grd = new FlexGrid(this, u"Grd"_s, 0);
  Twips::Place(Grd, u"Grd"_s, {120, 480, kGridWidth, 3735});
  Grd->SetCols(4);
  Grd->SetRows(1);
  for (const auto& [col, name] : {std::pair{kNombre, u"Nombre"_s}, std::pair{kId, u"Id"_s},
                                  std::pair{kUltimoSaldo, u"UltimoSaldo"_s}, std::pair{kHits, u"Hits"_s}})
    Grd->SetTextMatrix(0, col, name);
  Grd->SetColWidth(kNombre, kGridWidth - 255);
  // Hidden, but SelectedId reads the Id of the selected account from here.
  for (int col : {kId, kUltimoSaldo, kHits}) Grd->setColumnHidden(col, true);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd->verticalHeader()->setDefaultSectionSize(px(kRowHeight));
  if (MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == u"1"_s) {  // a colour monitor
    QPalette palette = Grd->palette();
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 0));
    Grd->setPalette(palette);
  }
  connect(Grd, &QTableWidget::cellDoubleClicked, this, [this] { openAccount(); });

  Frame1 = Twips::Place(new QGroupBox(u"Ordenar:"_s, this), u"Frame1"_s, {120, 4290, kGridWidth, 855});
  Option1[0] = Twips::Place(new QRadioButton(u"Alfabéticamente"_s, Frame1), u"Option1_0"_s, {180, 315, 1890, 375});
  Option1[1] = Twips::Place(new QRadioButton(u"Por Frecuencia"_s, Frame1), u"Option1_1"_s, {2220, 315, 1875, 375});
  for (QRadioButton* option : Option1) connect(option, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  auto* keys = new KeyPreview(this, [this](int16_t& code, int16_t& shift) { Grd_KeyDown(code, shift); });
  keys->setParent(this);  // gone with the window
}

bool FrmCuentas::byName() const { return Option1[0]->isChecked(); }

void FrmCuentas::readList() {
  const QList<LedgerBook::Account> accounts = LedgerBook::Accounts(byName());
  Grd->SetRows(static_cast<int>(accounts.size()) + 1);
  for (int i = 0; i < accounts.size(); ++i) {
    const LedgerBook::Account& a = accounts[i];
    Grd->SetTextMatrix(i + 1, kNombre, a.Nombre);
    Grd->SetTextMatrix(i + 1, kId, QString::number(a.Id));
    Grd->SetTextMatrix(i + 1, kUltimoSaldo, LedgerBook::MoneyText(a.UltimoSaldo));
    Grd->SetTextMatrix(i + 1, kHits, QString::number(a.Hits));
  }
  selectRow(1);
}

// currentRow counts accounts from 0 and is -1 with none selected, so 1 is added: the first account
// is row 1 and no selection is 0.
int FrmCuentas::Row() const { return Grd->rowCount() == 0 ? 0 : Grd->currentRow() + 1; }

int32_t FrmCuentas::SelectedId() const { return Row() < 1 ? 0 : Grd->TextMatrix(Row(), kId).toInt(); }

// A row the list does not hold is passed over.
void FrmCuentas::selectRow(int row) {
  if (row < 1 || row >= Grd->Rows()) return;
  Grd->SetCurrentRow(row, kNombre);
}

// The scroll bar's value is taken as the number of accounts scrolled off: at 4, the top row is 5.
int FrmCuentas::topRow() const { return Grd->verticalScrollBar()->value() + 1; }

void FrmCuentas::setTopRow(int row) {
  if (row < 1 || row >= Grd->Rows()) return;
  Grd->verticalScrollBar()->setValue(row - 1);
}

void FrmCuentas::Grd_KeyDown(int16_t& KeyCode, int16_t Shift) {
  try {
    keyDown(KeyCode, Shift);
  } catch (const VbError& e) {
    // Taken back before the message, so the failed key is not passed on to the grid.
    KeyCode = 0;
    Prompt::MsgBox(e.message(u" en FrmCuentas.Grd_KeyDown"_s), vbCritical);
  }
}

void FrmCuentas::keyDown(int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  const bool letter = KeyCode >= KeyCodes::vbKeyA && KeyCode <= KeyCodes::vbKeyZ;
  if (KeyCode == KeyCodes::vbKeyReturn && !ctrl) openAccount();
  else if (KeyCode == KeyCodes::vbKeyEscape) close();
  else if (KeyCode == KeyCodes::vbKeyDelete && Shift == 0) deleteAccount();
  else if (ctrl && KeyCode == 'N') editAccount(0);
  else if (ctrl && KeyCode == 'E') { if (Row() >= 1) editAccount(SelectedId()); }
  else if (ctrl && KeyCode == 'A') MODULE1::ShowKeyHelp(u"frmcuentas"_s);
  else if (letter && !ctrl) selectByLetter(KeyCode);
  else if (!letter) return;  // movement keys belong to the grid
  // Reached by the handled keys and also by a Ctrl letter with no command, so no letter gets to
  // the grid.
  KeyCode = 0;
}

// Opens the selected account's sheet. The position is stored and the hit counted only once the
// sheet exists, so an account that cannot be opened leaves neither behind.
void FrmCuentas::openAccount() {
  const int row = Row();
  if (row < 1) return;
  if (auto* sheet = qobject_cast<FrmCuentas2*>(WindowRegistry::Find("FrmCuentas2"))) {
    sheet->raise();  // one sheet at a time: the one open comes forward
    KeyHold::BroughtForward(*sheet);
    return;
  }
  paramCuentas = SelectedId();
  // The sheet belongs to the sales window, so that it outlives a list closed before it.
  FrmCuentas2* sheet = nullptr;
  try {
    sheet = new FrmCuentas2(parentWidget());
  } catch (const VbError&) {
    readList();  // an account deleted meanwhile leaves the list
    throw;
  }
  MODULE1::SaveSett(u"LastCliSelCuentas"_s, byName() ? row : paramCuentas);
  MODULE1::SaveSett(u"LastTopRowCuentas"_s, byName() ? topRow() : 1);
  LedgerBook::AddHit(paramCuentas);
  MODULE1::Play_Sound(0);
  sheet->show();
}

// Four checks stand before the deletion: something is selected, its sheet is not open, the book
// still has it, and the balance is zero. Only then is the user asked, with No as the default
// button.
void FrmCuentas::deleteAccount() {
  const int row = Row();
  if (row < 1) return;
  const int32_t id = SelectedId();
  const QString name = Grd->TextMatrix(row, kNombre);
  const QString failed = u"Error al eliminar la Cuenta. Reintente la operación"_s;
  const QString notZero =
      u"No se puede eliminar esta Cuenta mientras tenga un Saldo diferente a cero. Equilibre la cuenta de manera "
      u"que su Saldo sea cero y reintente la operación."_s;
  auto* sheet = qobject_cast<FrmCuentas2*>(WindowRegistry::Find("FrmCuentas2"));
  if (sheet && sheet->AccountId() == id) {
    Prompt::MsgBox(u"La Cuenta está abierta. Cierre su hoja y reintente la operación."_s, vbExclamation);
    return;
  }
  // The balance as the book holds it now, not as the list read it.
  const std::optional<LedgerBook::Account> account = LedgerBook::FindAccount(id);
  if (!account) {
    Prompt::MsgBox(failed, vbCritical);
    return;
  }
  // Compared on the stored integer, in ten-thousandths, so even a balance of 0.01 (raw 100) stops
  // the deletion.
  if (account->UltimoSaldo.raw != 0) {
    Prompt::MsgBox(notZero, vbCritical);
    return;
  }
  if (Prompt::MsgBox(u"Confirma que desea eliminar la cuenta: "_s + name + u"?"_s,
                     vbYesNo | vbQuestion | vbDefaultButton2) != vbYes)
    return;
  // The book can change while the question is on the screen, so DeleteAccount's own answer is
  // heeded too.
  switch (LedgerBook::DeleteAccount(id)) {
    case LedgerBook::Deletion::Deleted: readList(); break;
    case LedgerBook::Deletion::BalanceNotZero: Prompt::MsgBox(notZero, vbCritical); break;
    case LedgerBook::Deletion::Missing: Prompt::MsgBox(failed, vbCritical); break;
  }
}

// An id of 0 stands for a new account; the list then stays on its first row. For an existing one
// the row and top row noted before the dialog are restored, since readList moves the selection.
void FrmCuentas::editAccount(int32_t id) {
  const int row = Row();
  const int top = topRow();
  paramCuentas = id;
  Modal::ShowModal(new FrmCuentas3(this));
  readList();
  if (id == 0) return;
  setTopRow(top);
  selectRow(row);
}

// Goes to the first account whose name begins with the letter, upper or lower case; with none,
// nothing moves. The search starts at the top each time, so the same letter again finds the same
// account.
void FrmCuentas::selectByLetter(int16_t letter) {
  for (int row = 1; row < Grd->Rows(); ++row) {
    const QString name = Grd->TextMatrix(row, kNombre);
    if (name.isEmpty() || name.left(1).toUpper() != QChar(letter)) continue;
    const int top = topRow();
    selectRow(row);
    // With row 3 on top, an account in row 11 leaves the top row alone, since 11 is not above 3 +
    // 8; one in row 12 becomes the top row.
    setTopRow(row > top + kScrollStep ? row : top);
    return;
  }
}

void FrmCuentas::Option1_Click() {
  readList();
  MODULE1::SaveSett(u"SortModeCuentasAlfa"_s, byName() ? u"True"_s : u"False"_s);
  Grd->setFocus();
}

void FrmCuentas::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    // Set first, because done and Unload may bring a second close event, which is then accepted
    // without unloading again.
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmCuentas::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
