/*
 * Lets the cashier pick an account or the free-name pool, then takes an amount, a cashier and
 * perhaps a note, and records them through DebtEntry::Record. The boxes are enabled one at a time,
 * so the enabled control tells which step the entry has reached. Key handlers take the key by
 * reference and set it to 0 when they have used it up. CliSelected, CliSaldo, CliLimit and
 * PendingDoc carry the entry from step to step, and askCashier must run before record because it
 * loads the balance and limit. The outcome is left in M1.paramDeudas by finish.
 */
#include "customers/FrmDeudas.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "core/Ansi.h"
#include "core/DataFiles.h"
#include "windows/KeyboardHelp.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Rounding.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "windows/WindowLook.h"
#include "customers/ControlKeys.h"
#include "customers/DebtBook.h"
#include "customers/frmgetcli.h"
#include "fiscal/QuotationLines.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/RaisedPanel.h"

using namespace Qt::StringLiterals;
using Vb::Currency;

namespace {

constexpr int16_t kF2 = 113;
constexpr int16_t kF5 = 116;
constexpr int16_t kPageUp = 33;
constexpr int16_t kPageDown = 34;
constexpr int16_t kCtrlOnly = KeyCodes::kCtrlMask;
// In twips, like the other measures of this window; px converts it.
constexpr int kRowHeight = 240;

const QString kPlace = u" en FrmDeudas"_s;

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& twipsRect) {
  return Twips::Place(new QLabel(caption, parent), name, twipsRect);
}

// A maxLength of 0 leaves the box with QLineEdit's own limit.
QLineEdit* box(QWidget* parent, const QString& name, int maxLength, const QRect& twipsRect) {
  auto* made = Twips::Place(new QLineEdit(parent), name, twipsRect);
  if (maxLength > 0) made->setMaxLength(maxLength);
  return made;
}

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

// An amount text beyond money's range is no amount the book could keep.
std::optional<Currency> amountOf(const QString& text) {
  try {
    return DebtBook::AmountValue(text);
  } catch (const VbError&) {
    return std::nullopt;
  }
}

// Cut to two characters, which is all the cashier box Text3 accepts.
QString defaultCashier() { return Vb::Left(FrmMain::Instance().NombreCajeroActual, 2).toLower(); }

}  // namespace

const QString FrmDeudas::kFreeNames = u"--- NOMBRE LIBRE ---"_s;
const QString FrmDeudas::kAllAccounts = u"* Ver Todos los Clientes *"_s;

// The controls have to exist before Form_Load fills the grid. A book that cannot be read does not
// raise from here: it sets LoadFailed, which whoever builds the window without showing it must
// test.
FrmDeudas::FrmDeudas(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(u"FrmDeudas"_s);
  setWindowTitle(u"Libro de Clientes"_s);
  setFixedSize(px(5505), px(4635));
  buildControls();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmDeudas::buildControls() {
  Picture1 = label(this, u"Picture1"_s, {}, {120, 120, 495, 495});
  Picture1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Picture1->setAlignment(Qt::AlignCenter);
  Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(px(375), px(375)));
  QFont title = font();
  title.setPointSizeF(14);
  title.setBold(true);
  // The white copy is made first, so the other, 15 twips up and to the left, is drawn over it and
  // the white shows as a shadow. Label4 and Label3 below repeat this for the balance.
  Label2[1] = label(this, u"Label2_1"_s, u"Libro de Clientes"_s, {750, 180, 4635, 435});
  Label2[0] = label(this, u"Label2_0"_s, u"Libro de Clientes"_s, {735, 165, 4635, 435});
  for (QLabel* caption : Label2) caption->setFont(title);
  setColour(Label2[1], QPalette::WindowText, Qt::white);

  Grd = Twips::Place(new QTableWidget(0, kColumnCount, this), u"Grd"_s, {120, 735, 5265, 2415});
  Grd->setHorizontalHeaderLabels({u"Nombre"_s, u"Id"_s, u"Dirección"_s, u"Tel1"_s, u"Tel2"_s, u"FechaUltPago"_s,
                                  u"MontoUltPago"_s});
  Grd->verticalHeader()->hide();
  // The minimum is lowered first, because Qt raises a default size that is below the minimum in
  // force.
  Grd->verticalHeader()->setMinimumSectionSize(px(kRowHeight));
  Grd->verticalHeader()->setDefaultSectionSize(px(kRowHeight));
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grd->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Grd->horizontalHeader()->setHighlightSections(false);
  Grd->setColumnWidth(kNombre, px(3780));
  Grd->setColumnWidth(kId, px(1155));
  // The hidden columns still hold their data: ShowSaldo reads the credit limit from kTel2 instead
  // of querying the book for it.
  for (int column = kDireccion; column < kColumnCount; ++column) Grd->setColumnHidden(column, true);

  Label5 = label(this, u"Label5"_s, {}, {120, 3180, 3495, 225});
  QFont small = font();
  small.setPointSizeF(7);
  Label5->setFont(small);

  lbl[2] = RaisedPanel(this, u"lbl_2"_s, u"Cliente:"_s, {120, 3450, 1095, 315});
  Text1 = box(this, u"Text1"_s, 30, {1260, 3450, 4125, 315});
  lbl[0] = RaisedPanel(this, u"lbl_0"_s, u"Importe:"_s, {120, 3840, 1095, 315});
  Text2 = box(this, u"Text2"_s, 0, {1260, 3840, 1335, 315});
  Text2->setAccessibleName(u"Importe"_s);  // names the box in a refusal
  Label1[0] = label(this, u"Label1_0"_s, u"F2: Copiar"_s, {2670, 3885, 1020, 255});
  lbl[1] = RaisedPanel(this, u"lbl_1"_s, u"Atendió:"_s, {120, 4230, 1095, 315});
  Text3 = box(this, u"Text3"_s, 2, {1260, 4230, 495, 315});
  Label1[1] = label(this, u"Label1_1"_s, u"F5: Nota"_s, {1830, 4275, 900, 255});
  for (QLabel* help : Label1) setColour(help, QPalette::WindowText, Qt::blue);
  QFont bold = font();
  bold.setBold(true);
  Label4 = label(this, u"Label4"_s, {}, {2790, 4245, 2610, 315});
  Label3 = label(this, u"Label3"_s, {}, {2775, 4230, 2610, 315});
  for (QLabel* saldo : {Label3, Label4}) {
    saldo->setFont(bold);
    saldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  setColour(Label4, QPalette::WindowText, Qt::white);

  // At the start just the list takes input. chooseRow opens the first box according to the row
  // chosen, and each later step opens the next.
  lbl[2]->hide();
  Text1->hide();
  Label1[1]->hide();
  Text2->setEnabled(false);
  Text3->setEnabled(false);

  new ControlKeys(Grd, kPlace, {[this](int16_t& keyCode, int16_t& shift) { Grd_KeyDown(keyCode, shift); }});
  new ControlKeys(Text1, kPlace, {[this](int16_t& keyCode, int16_t& shift) { Text1_KeyDown(keyCode, shift); }},
                  {{}, [this] { Text1->setText(MODULE1::UcFirst(Text1->text())); }});
  new ControlKeys(Text2, kPlace, {[this](int16_t& keyCode, int16_t& shift) { Text2_KeyDown(keyCode, shift); }});
  new ControlKeys(Text3, kPlace, {[this](int16_t& keyCode, int16_t& shift) { Text3_KeyDown(keyCode, shift); }});
  connect(Grd, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
    // Moving between columns of one row is ignored, since each call sums the account's entries in
    // the book.
    if (row != previous) ShowRowSaldo();
  });
}

void FrmDeudas::Form_Load() {
  LoadFailed = false;
  FrmMain& main = FrmMain::Instance();
  main.Skin(this);
  const QPoint area = MODULE1::SalesAreaTopLeft().toPoint();
  move(area.x() + px(MODULE1::kSalesAreaWidth) / 2 - width() / 2, area.y() + px(2100));
  for (QLabel* caption : {Label1[0], Label1[1], Label2[0], Label5, Label3}) MODULE1::SkinLabelColor(caption);
  for (QLabel* caption : {Label2[1], Label4}) MODULE1::SkinLabelColor2(caption);
  if (M1.CentralFiles[1] == u"Si"_s) MODULE1::WarnNetDown();
  try {
    fillList();
  } catch (const VbError& e) {
    Prompt::MsgBox(e.description() + u"\n\nATENCION: Verifique que el archivo no tenga puesto el atributo de solo lectura."_s,
                   vbCritical);
    // The window cannot be closed while it is still being built, so the failure is kept here and
    // Form_Activate closes it once it is shown.
    LoadFailed = true;
    return;
  }
  // fillList blocks the grid's signals, so this is the first move that reaches ShowRowSaldo.
  highlight(0);
  const bool monochrome = MODULE1::GetSett(u"MonoCromo"_s, u"1"_s) == u"1"_s;
  setColour(Grd, QPalette::HighlightedText, monochrome ? QColor(Qt::yellow) : palette().color(QPalette::HighlightedText));
  PendingDoc = {};
  // Drops a balance that an earlier over-limit entry left for the next receipt; record sets it
  // again when needed.
  main.PrintSaldoNumCli = 0;
}

// The two extra rows go round the accounts at every rebuild.
void FrmDeudas::fillList() {
  // Read before the grid is emptied, so a failure leaves the old rows on screen.
  const QList<DebtBook::Account> accounts = DebtBook::Accounts();
  // With signals blocked the balance is not queried while rows come and go. Emptying the grid also
  // loses the current row, so callers must highlight one afterwards.
  const QSignalBlocker quiet(Grd);
  Grd->setRowCount(0);
  // With three accounts there are five rows: free names at 0, the accounts at 1 to 3, all accounts
  // at 4. Loops over accounts therefore run from 1 to rowCount() - 2.
  Grd->setRowCount(static_cast<int>(accounts.size()) + 2);
  auto put = [this](int row, int column, const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (column == kId) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Grd->setItem(row, column, item);
  };
  // The two extra rows get a name cell and no Id cell; HighlightedId relies on that to return 0
  // for them.
  put(0, kNombre, kFreeNames);
  int row = 1;
  for (const DebtBook::Account& a : accounts) {
    // The order must be that of the column constants and of the headings set in buildControls,
    // because the cells are placed by index.
    const QStringList cells = {a.Nombre,          QString::number(a.Id), a.Direccion,   a.Tel1,
                               a.Tel2,            a.FechaUltPago,        a.MontoUltPago};
    for (int column = 0; column < kColumnCount; ++column) put(row, column, cells[column]);
    ++row;
  }
  put(row, kNombre, kAllAccounts);
}

void FrmDeudas::highlight(int row) {
  // A row out of range is ignored and the highlight stays where it was.
  if (row < 0 || row >= Grd->rowCount()) return;
  Grd->setCurrentCell(row, kNombre);
  Grd->scrollToItem(Grd->item(row, kNombre));
}

// Passes over both extra rows, so a match is at least 1; -1 means the account is no longer listed.
int FrmDeudas::rowOfId(int32_t id) const {
  for (int row = 1; row < Grd->rowCount() - 1; ++row)
    if (Grd->item(row, kId) && Grd->item(row, kId)->text().toInt() == id) return row;
  return -1;
}

// Gives 0 for either extra row and when no row is current, so callers test for an Id above 0
// before treating the row as an account.
int32_t FrmDeudas::HighlightedId() const {
  const int row = Grd->currentRow();
  const QTableWidgetItem* id = row >= 0 ? Grd->item(row, kId) : nullptr;
  return id ? id->text().toInt() : 0;
}

void FrmDeudas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QTimer::singleShot(0, this, [this] { Form_Activate(); });  // once the window is up
}

void FrmDeudas::Form_Activate() {
  if (!LoadFailed) return;
  MODULE1::Play_Sound(0);
  finish(-2);
}

void FrmDeudas::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmDeudas::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

// Closing the window by other means is Esc where the cashier is.
void FrmDeudas::reject() {
  MODULE1::Play_Sound(0);
  // While the list is enabled no entry has been started, so the window closes without a question;
  // after a row is chosen, -1 makes finish ask first.
  finish(Grd->isEnabled() ? -2 : -1);
}

// Results: -3 all accounts, -2 nothing more to do, -1 entry cancelled, 0 the free-name pool, above
// 0 the account whose statement is wanted. The window is hidden and not deleted here, so freeing
// it stays with its creator.
void FrmDeudas::finish(const QVariant& result) {
  M1.paramDeudas = result;
  // A "No" keeps the window open with -1 already stored; the next finish overwrites it.
  if (result == QVariant(-1) &&
      Prompt::MsgBox(u"Confirma que desea cancelar esta operación sin anotar ninguna cuenta?"_s,
                     vbYesNo | vbExclamation | vbDefaultButton2, Prompt::kDefaultTitle) == vbNo)
    return;
  hide();
}

void FrmDeudas::Grd_KeyDown(int16_t& KeyCode, int16_t Shift) {
  // Matches Ctrl by itself. Other combinations fall through to the second switch, where the
  // modifier no longer counts: Ctrl+Shift+N searches for the letter N.
  if (Shift == kCtrlOnly) {
    switch (KeyCode) {
      case 'N': createAccount(); KeyCode = 0; return;
      case 'E': editAccount(); KeyCode = 0; return;
      case KeyCodes::vbKeyDelete: deleteAccount(); KeyCode = 0; return;
      case 'L': setLimitOnAll(); KeyCode = 0; return;
      case 'A': MODULE1::ShowKeyHelp(u"frmdeud"_s); KeyCode = 0; return;
      default: break;
    }
  }
  switch (KeyCode) {
    case KeyCodes::vbKeyUp:
    case KeyCodes::vbKeyDown:
    case kPageUp:
    // Returning with KeyCode untouched is what leaves these keys to the grid.
    case kPageDown: return;  // the list moves the highlight itself
    case KeyCodes::vbKeyReturn: chooseRow(); break;
    case KeyCodes::vbKeyEscape:
      MODULE1::Play_Sound(0);
      finish(-2);
      break;
    default:
      // The key codes from A to Z equal the capital letters' character codes, so the code itself
      // is the letter to look for.
      if (KeyCode >= KeyCodes::vbKeyA && KeyCode <= KeyCodes::vbKeyZ) searchLetter(QChar(KeyCode));
      break;
  }
  KeyCode = 0;  // no other key moves the list
}

// Accounts without a name are passed over; the extra rows begin with no letter.
void FrmDeudas::searchLetter(QChar letter) {
  // Each search starts from the top, so pressing the same letter again finds the same account. The
  // comparison is exact: a name that begins with a small or accented letter is not found.
  for (int row = 1; row < Grd->rowCount() - 1; ++row) {
    const QString name = Grd->item(row, kNombre)->text();
    if (!name.isEmpty() && name[0] == letter) {
      highlight(row);
      return;
    }
  }
}

void FrmDeudas::ShowRowSaldo() {
  const int32_t id = HighlightedId();
  if (id <= 0) {
    // An extra row shows no balance, and the one from the row before must not stay on screen.
    Label5->clear();
    return;
  }
  try {
    CliSaldo = DebtBook::Balance(id);
    Label5->setText(DebtBook::MoneyText(CliSaldo));
  } catch (const VbError&) {
    Label5->clear();  // the next move tries again
  }
}

void FrmDeudas::chooseRow() {
  const int row = Grd->currentRow();
  if (row < 0) return;
  if (row == Grd->rowCount() - 1) {
    // The last row is a request for the list of all accounts, not an account, so no entry is
    // begun.
    finish(-3);
    return;
  }
  // 0 on the free-name row, and from here on CliSelected > 0 is what tells an account entry from a
  // free-name one.
  CliSelected = HighlightedId();
  CliSelectedName = Grd->item(row, kNombre)->text();
  // Keeps the chosen row fixed during the entry, and is also the sign reject goes by.
  Grd->setEnabled(false);
  // An account already has its name, so the amount comes first and Text1 is relabelled as an
  // optional note that F5 opens later. A free name has to be typed before the amount.
  if (CliSelected > 0) {
    Text2->setEnabled(true);
    Text2->setFocus();
    lbl[2]->setText(u"Nota:"_s);
    Label1[1]->show();
  } else {
    lbl[2]->show();
    Text1->show();
    Text1->setFocus();
  }
  MODULE1::Play_Sound(0);
}

// Text1 serves two steps: the free name before the amount, or the note after the cashier.
// CliSelected tells Enter which one it is ending.
void FrmDeudas::Text1_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (KeyCode == KeyCodes::vbKeyA && Shift == kCtrlOnly) {
    MODULE1::ShowKeyHelp(u"frmdeud2"_s);
  } else if (KeyCode == KeyCodes::vbKeyEscape) {
    MODULE1::Play_Sound(0);
    finish(-1);
  } else if (KeyCode != KeyCodes::vbKeyReturn) {
    // The key is not used up, so ordinary typing reaches the box.
    return;
  } else if (CliSelected > 0) {
    record();  // the note of an account entry is the last box
  } else {
    Text1->setText(Vb::Trim(Text1->text()));
    if (Text1->text().isEmpty()) {
      // Enter on an empty name asks for the free-name pool itself, whose Id is 0.
      finish(0);
    } else if (DebtEntry::IsScannedCode(Text1->text())) {
      // A scanner sends Enter after its digits, so a barcode would otherwise be taken as the
      // customer's name.
      Text1->clear();
    } else {
      Text2->setEnabled(true);
      Text1->setEnabled(false);
      Text2->setFocus();
      MODULE1::Play_Sound(0);
    }
  }
  KeyCode = 0;
}

void FrmDeudas::Text2_KeyDown(int16_t& KeyCode, int16_t& Shift) {
  switch (KeyCode) {
    case KeyCodes::vbKeyReturn: validateAmount(); break;
    case kF2: copySale(); break;
    case KeyCodes::vbKeyEscape:
      MODULE1::Play_Sound(0);
      finish(-1);
      break;
    case KeyCodes::vbKeyA:
      if (Shift != kCtrlOnly) return;
      MODULE1::ShowKeyHelp(u"frmdeud3"_s);
      break;
    default: return;
  }
  KeyCode = 0;
}

void FrmDeudas::validateAmount() {
  const QString typed = Text2->text();
  // Tested before the number is read, since a scanned barcode is all digits and would pass as an
  // amount.
  if (DebtEntry::IsScannedCode(typed)) {
    Text2->clear();
    return;
  }
  // Text1 is empty here for an account just chosen. With a free name already typed, an empty
  // amount goes on to typedAmount instead.
  if (Vb::Trim(typed).isEmpty() && Text1->text().isEmpty()) {
    finish(CliSelected);  // the caller shows the account's statement
    return;
  }
  const std::optional<Currency> amount = typedAmount();
  if (!amount) return;
  // The limit is on characters, not on size: 1234567.00 fits because its zero decimals can be
  // dropped, while 1234567.50 needs ten characters and is refused.
  if (*amount != Currency{} && DebtBook::FitsEntry(*amount)) {
    // The money format goes into the box before askCashier, because ShowSaldo reads the amount
    // back from it.
    Text2->setText(DebtBook::MoneyText(*amount));
    askCashier();
    MODULE1::Play_Sound(0);
    return;
  }
  Prompt::MsgBox(*amount != Currency{} ? DebtEntry::kTooLarge : DebtEntry::kZero, vbCritical);
  Text2->setFocus();
}

// The sale in progress (the amount still due while part of it is paid), or the last
// closed sale, becomes the entry's amount and attachment.
void FrmDeudas::copySale() {
  FrmMain& main = FrmMain::Instance();
  const bool saleInProgress = main.Total != 0;
  QString amountText;
  if (!saleInProgress)
    amountText = DebtBook::MoneyText(Currency::fromDouble(main.LastDocTotal));
  else if (main.LblSbtl->text() == u"RESTAN..."_s)
    amountText = main.LblTotal->text();
  else
    amountText = DebtBook::MoneyText(DebtBook::AmountValue(MODULE1::RoundBilling(main.Total)));
  const std::optional<Currency> amount = amountOf(amountText);
  // Cleared before any refusal below, so a sale copied earlier cannot stay attached to a different
  // amount.
  PendingDoc = {};
  if (!amount || *amount == Currency{}) {
    Text2->clear();  // nothing to charge, and nothing attached
    return;
  }
  // This path goes to askCashier without validateAmount, so it makes the zero and width checks
  // itself.
  if (!DebtBook::FitsEntry(*amount)) {
    Text2->clear();
    Prompt::MsgBox(DebtEntry::kTooLarge, vbCritical);
    return;
  }
  QByteArray contents;
  if (saleInProgress) {
    // The sale is written to disk and read back because the entry stores the file's text, while
    // the file is used again when DebtEntry archives a charge.
    main.Factura_Save(M1.DataPath + u"tmp.dbe"_s);
    contents = TextFile::ReadAll(M1.DataPath + u"tmp.dbe"_s);
    // The attachment carries the total of the whole sale, even when the amount charged is just
    // what remains to be paid.
    PendingDoc = {u"·"_s + Ansi::decode(contents), u"tmp.dbe"_s, main.Total};
  } else {
    try {
      contents = TextFile::ReadAll(M1.DataPath + u"Recall.dbp"_s);
    } catch (const VbError&) {
      contents.clear();  // no last sale kept: nothing but the mark is attached
    }
    PendingDoc = {u"·"_s + Ansi::decode(contents), u"Recall.dbp"_s, main.LastDocTotal};
  }
  Text2->setText(amountText);
  askCashier();
}

// The amount box's figure; none after its refusal.
std::optional<Currency> FrmDeudas::typedAmount() {
  const std::optional<double> typed = TypedNumber::Take(Text2, {Text2->accessibleName()});
  if (!typed) return std::nullopt;
  return Currency::fromDouble(*typed);
}

void FrmDeudas::askCashier() {
  // A disabled box cannot take the focus, so Text3 is enabled before setFocus.
  Text3->setEnabled(true);
  Text2->setEnabled(false);
  // Offers the cashier of the last recorded entry, which DebtEntry::Record keeps, and the current
  // cashier when there is none.
  Text3->setText(MODULE1::GetSett(u"LastCajeroDeud"_s, defaultCashier()));
  Text3->selectAll();
  ShowSaldo();
  Text3->setFocus();
}

void FrmDeudas::ShowSaldo() {
  if (CliSelected > 0) {
    if (const int row = rowOfId(CliSelected); row > 0) {
      // A limit text beyond money's range counts as 0, which means no limit.
      CliLimit = amountOf(Grd->item(row, kTel2)->text()).value_or(Currency{});
      // The name is still empty when the account was set directly, as ChargeDeliveryNote does, and
      // not through chooseRow.
      if (CliSelectedName.isEmpty()) CliSelectedName = Grd->item(row, kNombre)->text();
    }
  }
  CliSaldo = DebtBook::Balance(CliSelected);
  // The caption includes the amount being entered but CliSaldo does not, since record adds it
  // itself: with 800.00 owed and 150.00 typed it reads 950.00 while CliSaldo stays at 800.00.
  if (CliSelected > 0) setSaldo(u"Saldo: "_s + DebtBook::MoneyText(CliSaldo + amountOf(Text2->text()).value_or(Currency{})));
}

void FrmDeudas::setSaldo(const QString& caption) {
  Label3->setText(caption);
  Label4->setText(caption);
}

void FrmDeudas::Text3_KeyDown(int16_t& KeyCode, int16_t& Shift) {
  switch (KeyCode) {
    case KeyCodes::vbKeyReturn: record(); break;
    case kF5:
      // The F5 hint is shown when an account is chosen from the list, so its visibility tells
      // whether a note may be added.
      if (CliSelected <= 0 || Label1[1]->isHidden()) return;
      lbl[2]->show();
      Text1->show();
      // The cashier box is left for good: Enter in the note box is what records the entry from
      // here.
      Text3->setEnabled(false);
      Text1->setFocus();
      break;
    case KeyCodes::vbKeyEscape:
      MODULE1::Play_Sound(0);
      finish(-1);
      break;
    case KeyCodes::vbKeyA:
      if (Shift != kCtrlOnly) return;
      MODULE1::ShowKeyHelp(u"frmdeud4"_s);
      break;
    default: return;
  }
  KeyCode = 0;
}

// Enter in the cashier box or in the note box ends here. The amount is read and checked again from
// Text2, whichever way it was filled.
void FrmDeudas::record() {
  const std::optional<Currency> amount = typedAmount();
  if (!amount) return;
  if (*amount == Currency{} || !DebtBook::FitsEntry(*amount)) {
    Prompt::MsgBox(*amount != Currency{} ? DebtEntry::kTooLarge : DebtEntry::kZero, vbCritical);
    return;
  }
  const QString amountText = DebtBook::MoneyText(*amount);
  // Over the limit the entry is recorded all the same, and the next receipt shows the balance.
  const auto excess = CliSelected > 0 ? DebtEntry::LimitExcess(CliSaldo, *amount, CliLimit) : std::nullopt;
  // The balance is the one ShowSaldo read when the amount was accepted. With 950.00 owed, a limit
  // of 1000.00 and a charge of 100.00, the warning gives an excess of 50.00 and the receipt gets
  // 1050.00.
  if (excess) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(DebtEntry::LimitWarning(*excess, CliLimit), vbExclamation);
  }
  if (!DebtEntry::Record({CliSelected, CliSelectedName, Text1->text(), amountText, Text3->text(), PendingDoc}))
    return;  // nothing was recorded: the cashier may try again or give up
  // Set after Record has succeeded, so a charge that was not made never reaches a receipt.
  if (excess) {
    FrmMain& main = FrmMain::Instance();
    main.PrintSaldoCliente = (CliSaldo + *amount).toDouble();
    main.PrintSaldoNumCli = CliSelected;
  }
  MODULE1::Play_Sound(0);
  finish(-2);
}

void FrmDeudas::createAccount() {
  MODULE1::Play_Sound(0);
  // Tells the editor whether it is to create or to change an account.
  paramDeudasEdit = false;
  auto* editor = new frmgetcli(this);
  Modal::ShowModal(editor);
  WindowRegistry::Unload(editor);
  // The editor answers through M1.paramDeudas: the account's Id, or empty, in which case the list
  // is left as it is.
  if (M1.paramDeudas.toString().isEmpty()) return;
  rebuildAt(M1.paramDeudas.toInt(), 0);
  MODULE1::Play_Sound(0);
}

void FrmDeudas::editAccount() {
  if (HighlightedId() <= 0) return;
  MODULE1::Play_Sound(0);
  paramDeudasEdit = true;
  auto* editor = new frmgetcli(this);
  Modal::ShowModal(editor);
  WindowRegistry::Unload(editor);
  if (M1.paramDeudas.toString().isEmpty()) return;
  // An offset of -1 keeps the account above in view, where a new account is placed at the very
  // top.
  rebuildAt(M1.paramDeudas.toInt(), -1);
  MODULE1::Play_Sound(0);
}

// The list read again, the account `id` highlighted and `topOffset` rows from the top
// (the first row when another station deleted it meanwhile).
void FrmDeudas::rebuildAt(int32_t id, int topOffset) {
  fillList();
  // An Id no longer listed gives -1, raised here to row 0.
  const int row = std::max(0, rowOfId(id));
  highlight(row);
  // With the account at row 7 and an offset of -1, row 6 is put at the top; at row 0 the offset is
  // cut off so that the item exists.
  Grd->scrollToItem(Grd->item(std::max(0, row + topOffset), kNombre), QAbstractItemView::PositionAtTop);
}

void FrmDeudas::deleteAccount() {
  const int32_t id = HighlightedId();
  if (id <= 0) return;
  MODULE1::Play_Sound(0);
  const QString pending =
      u"No se puede eliminar este cliente ya que aún tiene anotaciones pendientes. Ingrese a su cuenta, elimine todas "
      u"las anotaciones y repita la operación."_s;
  // A first look that spares a pointless question. DeleteEmptyAccount tests again in its own
  // statement, because an entry can arrive while the question is open.
  if (DebtBook::HasEntries(id)) {
    Prompt::MsgBox(pending, vbCritical);
  } else if (Prompt::MsgBox(u"Confirma que desea eliminar los datos del Cliente: "_s +
                                Grd->item(Grd->currentRow(), kNombre)->text() + u"?"_s,
                            vbYesNo | vbExclamation | vbDefaultButton2) == vbYes) {
    // Read before the deletion, since the log lines need the values that are about to disappear.
    const std::optional<DebtBook::Account> account = DebtBook::FindAccount(id);
    if (!DebtBook::DeleteEmptyAccount(id)) {
      // No account was found either when another station had already deleted it; then there is
      // nothing to tell and the list is just rebuilt.
      if (account) Prompt::MsgBox(pending, vbCritical);  // an entry arrived meanwhile
    } else {
      DebtEntry::WriteAccountBlock(
          {u"[Baja de Cliente]            Cli:"_s + QString::number(id), u"   Nombre="_s + account->Nombre,
           u"   Dirección="_s + account->Direccion, u"   Teléfono="_s + account->Tel1,
           u"   Límite="_s + DebtBook::MoneyText(amountOf(account->Tel2).value_or(Currency{})),
           u"   Creado el "_s + account->FechaUltPago, u"[Fin de baja de cliente]"_s});
    }
  }
  // The grid still shows the old rows here, so this is the Id that was to be deleted: after a
  // refusal it stays highlighted, after a deletion it is not found and the first row is.
  rebuildAt(HighlightedId(), 0);
}

void FrmDeudas::setLimitOnAll() {
  if (Prompt::MsgBox(u"Esta operación establecerá el mismo Límite de crédito en Cuenta Corriente a TODOS los "
                     u"clientes. Confirma que desea continuar?"_s,
                     vbOKCancel | vbExclamation | vbDefaultButton2) != vbOK)
    return;
  const std::optional<double> limit = TypedNumber::Ask(
      u"Especifique el límite a asignar a todas las cuentas:  (Cero significa que la cuenta no tiene límite)"_s,
      u"Límite de Crédito en Cuenta Corriente"_s, M1.MoneyFormat, {u"Límite de crédito"_s});
  if (!limit) return;
  DebtBook::SetLimitOnAll(DebtBook::MoneyText(Vb::Currency::fromDouble(*limit)));
  // Taken before fillList, which empties the grid. An account is found again by Id, and an extra
  // row, which has none, by its row number.
  const int32_t id = HighlightedId();
  const int row = Grd->currentRow();
  fillList();
  highlight(id > 0 ? std::max(0, rowOfId(id)) : row);
  Grd->setFocus();
}

// Charges a delivery note by driving this window's own key handlers without showing it, so copying
// the sale, the limit warning and the recording work as they do for a cashier. Without a customer
// and a current account it does nothing.
void FrmDeudas::ChargeDeliveryNote(const QString& noteAmount) {
  if (M1.CliCodigo <= 0 || M1.CliCC <= 0) return;
  auto* book = new FrmDeudas(&FrmMain::Instance());  // loaded, never shown
  // Frees the window on every way out, including the early return and an exception.
  const auto unload = qScopeGuard([book] { WindowRegistry::Unload(book); });
  if (book->LoadFailed) return;
  book->CliSelected = M1.CliCC;
  // Text1 is the note of an account entry, so the delivery note's number is stored with the
  // charge.
  book->Text1->setText(u"Remito Nro. "_s + QuotationLines::DeliveryNoteNumber(M1.SalesPointNo, M1.CliCC, M1.CliRemito));
  book->Text2->setText(noteAmount);
  int16_t key = kF2;
  int16_t shift = 0;
  book->Text2_KeyDown(key, shift);
  // Replaces the last entry's cashier, which askCashier has just put there, with the current one.
  book->Text3->setText(defaultCashier());
  // The previous handler set the key to 0 when it used it up, so it has to be given again.
  key = KeyCodes::vbKeyReturn;
  shift = 0;
  book->Text3_KeyDown(key, shift);
  M1.paramDeudas = -2;
  ++M1.CliRemito;
}
