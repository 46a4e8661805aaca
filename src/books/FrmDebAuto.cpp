/*
 * Runs a two-tab window over the automatic debits: the pending ones with an entry form, and the
 * ones already made. FillGrids is the path from the tables to the screen; adding and deleting both
 * end in it, so the grids, the pending total and pendingIds_ change together. The concept and
 * amount boxes switch the add button through updateAddButton, and Form_KeyDown leads Enter from
 * box to box. The account balance stands apart: it is read once on opening and stored once on
 * closing.
 */
#include "books/FrmDebAuto.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "books/AutoDebits.h"
#include "controls/ComboAuto.h"
#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 7320, kHeight = 5220;
// The pending grid has this fourth column and the grid of debits made does not; fill() tells them
// apart by it.
constexpr int kDueDateColumn = 3;
const QString kTooWide = u"El importe es demasiado grande para registrarlo."_s;
const TypedNumber::Field kAmountField{u"Importe"_s};
const TypedNumber::Field kBalanceField{u"Saldo en Cuenta"_s};

QString money(double amount) { return Vb::Format(amount, M1.MoneyFormat); }

// Names and widths are read by the same index, so widths needs at least as many entries as names.
// Row 0 holds the headings, and the grid is left without any debit.
void headings(FlexGrid* grid, const QStringList& names, const QList<int>& widths) {
  grid->SetCols(static_cast<int>(names.size()));
  grid->SetRows(1);
  for (int col = 0; col < names.size(); ++col) {
    grid->SetTextMatrix(0, col, names[col]);
    grid->SetColWidth(col, widths[col]);
  }
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void fill(FlexGrid* grid, const QList<AutoDebits::Debit>& debits) {
  // One row more than there are debits: three debits give rows 0 to 3, with debit i written on row
  // i + 1. An empty list leaves the headings alone.
  grid->SetRows(static_cast<int>(debits.size()) + 1);
  for (int i = 0; i < debits.size(); ++i) {
    grid->SetTextMatrix(i + 1, 0, debits[i].Concepto);
    grid->SetTextMatrix(i + 1, 1, debits[i].Fecha);
    grid->SetTextMatrix(i + 1, 2, debits[i].Importe);
    if (grid->Cols() > kDueDateColumn)
      grid->SetTextMatrix(i + 1, kDueDateColumn, debits[i].Vencimiento.toString(u"dd/MM/yyyy"_s));
  }
}

}  // namespace

FrmDebAuto::FrmDebAuto(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(u"FrmDebAuto"_s);
  setWindowTitle(u"Asistente de Débito Automático"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  FillGrids();
  loadConcepts();
  ComboAuto1->setUcaseMode(true);
  // FillGrids does not touch the balance, so a figure typed here but not yet stored survives
  // adding and deleting debits.
  Text1[0]->setText(money(AutoDebits::Balance()));
  DTPicker1->setDate(Clock::Today());
}

void FrmDebAuto::buildWindow() {
  setFont(Fonts::Font(u"MS Sans Serif"_s, 8));
  SSTab1 = Twips::Place(new QTabWidget(this), u"SSTab1"_s, {90, 90, 7140, 5040});
  auto* pending = new QWidget;
  auto* made = new QWidget;
  SSTab1->addTab(pending, u"&Pendientes"_s);
  SSTab1->addTab(made, u"&Debitados"_s);
  buildPendingPage(pending);
  Grd2 = new FlexGrid(made, u"Grd2"_s, 0);
  Twips::Place(Grd2, u"Grd2"_s, {90, 90, 6870, 4350});
  headings(Grd2, {u"Concepto"_s, u"Fecha"_s, u"Importe"_s}, {3600, 1200, 1500});
  Grd2->SetColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  new KeyPreview(this, [this](int16_t& code, int16_t& shift) { Form_KeyDown(code, shift); });
}

void FrmDebAuto::buildPendingPage(QWidget* page) {
  Grd = new FlexGrid(page, u"Grd"_s, 0);
  Twips::Place(Grd, u"Grd"_s, {90, 90, 6870, 2490});
  headings(Grd, {u"Concepto"_s, u"Fecha"_s, u"Importe"_s, u"Vencimiento"_s}, {3600, 1200, 1500, 1200});
  Grd->setColumnHidden(kDueDateColumn, true);
  Grd->SetColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  const std::array<QString, 2> captions = {u"Saldo en Cuenta:"_s, u"Total:"_s};
  const std::array<int, 2> lefts = {90, 4080};
  const std::array<int, 2> widths = {1380, 600};
  for (int i = 0; i < 2; ++i) {
    Label1[i] = Twips::Place(new QLabel(captions[i], page), u"Label1_%1"_s.arg(i), {lefts[i], 2760, widths[i], 255});
    // Each box starts 60 twips after its caption: 90 + 1380 + 60 = 1530 for the balance, 4080 +
    // 600 + 60 = 4740 for the total.
    Text1[i] = Twips::Place(new QLineEdit(page), u"Text1_%1"_s.arg(i), {lefts[i] + widths[i] + 60, 2700, 1500, 315});
    Text1[i]->setAlignment(Qt::AlignRight);
    Text1[i]->installEventFilter(this);
  }
  QFont bold = Text1[0]->font();
  bold.setBold(true);
  Text1[0]->setFont(bold);
  Text1[1]->setReadOnly(true);
  Frame1 = Twips::Place(new QGroupBox(u"&Nuevo:"_s, page), u"Frame1"_s, {90, 3180, 6870, 1260});
  ComboAuto1 = Twips::Place(new Vendal::ComboAuto(Frame1), u"ComboAuto1"_s, {120, 480, 3000, 315});
  DTPicker1 = Twips::Place(new QDateEdit(Frame1), u"DTPicker1"_s, {3240, 480, 1320, 315});
  DTPicker1->setDisplayFormat(u"dd-MMM-yy"_s);
  DTPicker1->setLocale(QLocale(QLocale::Spanish, QLocale::Argentina));
  DTPicker1->setCalendarPopup(true);
  // The box starts with the text of the money format itself, the same text Command1_Click puts
  // back after an add.
  Text2 = Twips::Place(new QLineEdit(M1.MoneyFormat, Frame1), u"Text2"_s, {4680, 480, 1080, 315});
  Text2->setAlignment(Qt::AlignRight);
  Text2->setFont(Fonts::Font(u"Fixedsys"_s, 9));
  Text2->installEventFilter(this);
  Command1 = Twips::Place(new QPushButton(u"&Agregar"_s, Frame1), u"Command1"_s, {5880, 450, 870, 375});
  Command1->setEnabled(false);
  Command1->setAutoDefault(false);  // Enter is the boxes' own key
  connect(Command1, &QPushButton::clicked, this, &FrmDebAuto::Command1_Click);
  connect(ComboAuto1, &Vendal::ComboAuto::Change, this, &FrmDebAuto::updateAddButton);
  connect(Text2, &QLineEdit::textChanged, this, &FrmDebAuto::updateAddButton);
  // Picking a day leads on to the amount, as Enter does in the date box. calendarWidget() returns
  // null unless the popup is on, so setCalendarPopup(true) has to come before this line.
  connect(DTPicker1->calendarWidget(), &QCalendarWidget::clicked, this, [this] { Text2->setFocus(); });
}

// The grid, the Ids and the total all come from one reading of the pending debits, so they agree
// with each other even if another station changes the table meanwhile. Calling Pending()
// separately for each would lose that.
void FrmDebAuto::FillGrids() {
  const QList<AutoDebits::Debit> pending = AutoDebits::Pending();
  fill(Grd, pending);
  pendingIds_.clear();
  for (const AutoDebits::Debit& debit : pending) pendingIds_ << debit.Id;
  fill(Grd2, AutoDebits::Debited());
  Text1[1]->setText(Vb::Format(AutoDebits::Total(pending), M1.MoneyFormat));
}

void FrmDebAuto::loadConcepts() {
  for (const QString& known : AutoDebits::Concepts()) ComboAuto1->AddItem(known);
}

// A concept of blanks alone, or an amount that does not read above 0, keeps the button off. This
// runs on each change; Command1_Click reads the amount again through Take, which can still refuse
// it.
void FrmDebAuto::updateAddButton() {
  Command1->setEnabled(!Vb::Trim(ComboAuto1->text()).isEmpty() && TypedNumber::Leading(Text2->text()) > 0);
}

void FrmDebAuto::Command1_Click() {
  const std::optional<double> amount = TypedNumber::Take(Text2, kAmountField);
  if (!amount) return;
  // When Add refuses, nothing is cleared: concept, date and figure stay, and the focus goes to the
  // amount so that it can be corrected.
  if (!AutoDebits::Add(ComboAuto1->text(), DTPicker1->date(), *amount)) {
    Prompt::MsgBox(kTooWide, vbExclamation);
    Text2->setFocus();
    return;
  }
  FillGrids();
  const QString name = Vb::Trim(ComboAuto1->text());
  bool known = false;
  // Both sides are trimmed, so a listed "LUZ " matches a typed "LUZ". The comparison does tell
  // upper from lower case.
  for (int16_t i = 0; i < ComboAuto1->ListCount(); ++i) known = known || Vb::Trim(ComboAuto1->List(i)) == name;
  // Learnt without its trailing blanks, so that typing it so again finds it known.
  if (!known) {
    AutoDebits::AddConcept(name);
    ComboAuto1->AddItem(name);
  }
  ComboAuto1->setText({});
  Text2->setText(M1.MoneyFormat);
  // textChanged is not sent when the text stays the same, so the button is brought up to date here
  // in any case.
  updateAddButton();
  Grd->setFocus();
}

// Enter walks from the concept to the date, the amount and the add button. A key handled here
// leaves KeyCode at 0; any other keeps its code.
void FrmDebAuto::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  QWidget* focused = focusWidget();
  if (KeyCode == KeyCodes::vbKeyReturn && Shift == 0) {
    // The focus may sit on an inner widget of the combo or of the date box, so ancestry is tested
    // and not just the box itself.
    if (focused && ComboAuto1->isAncestorOf(focused)) {
      DTPicker1->setFocus();
    } else if (focused == DTPicker1 || (focused && DTPicker1->isAncestorOf(focused))) {
      Text2->setFocus();
    } else if (focused == Text2) {
      // With the button off, Enter stays in the amount box and is still counted as handled.
      if (Command1->isEnabled()) Command1->setFocus();
    } else if (focused == Text1[0]) {
      // A text that gives no figure is left as typed; storeBalance judges it on closing.
      if (const std::optional<double> balance = TypedNumber::Figure(Text1[0]->text(), kBalanceField))
        Text1[0]->setText(money(*balance));
    } else {
      return;
    }
    KeyCode = 0;
  } else if (KeyCode == KeyCodes::vbKeyDelete && Shift == KeyCodes::kCtrlMask && focused == Grd) {
    deleteCurrentDebit();
    KeyCode = 0;
  }
}

void FrmDebAuto::deleteCurrentDebit() {
  // The debit shown on the row, whatever another station booked or added meanwhile.
  const int row = Grd->currentRow();
  // A row with no Id behind it, as when no row is current, deletes nothing.
  if (row < 0 || row >= pendingIds_.size()) return;
  AutoDebits::Remove(pendingIds_[row]);
  FillGrids();
}

bool FrmDebAuto::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  // The pending total also has this filter installed, but its events pass through untouched.
  if (box && (box == Text2 || box == Text1[0])) {
    // Selecting waits for the next turn of the event loop, because the mouse click that gave the
    // focus would otherwise drop the selection at once.
    if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // A text that is no number stays as typed, for the add button to refuse.
    if (event->type() == QEvent::FocusOut && box == Text2)
      if (const std::optional<double> amount = TypedNumber::Figure(Text2->text(), kAmountField))
        Text2->setText(money(*amount));
  }
  return QDialog::eventFilter(watched, event);
}

// A balance that is no number keeps the stored one, and the user is told.
void FrmDebAuto::storeBalance() {
  const QString typed = Text1[0]->text();
  // This test has to come first: the result of Read is used below without checking that it holds a
  // value.
  if (const std::optional<QString> refusal = TypedNumber::Refusal(typed, kBalanceField)) {
    Prompt::MsgBox(*refusal + u" Se conserva el saldo anterior."_s, vbExclamation);
    return;
  }
  AutoDebits::SetBalance(*TypedNumber::Read(typed));
}

void FrmDebAuto::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    // Raised before storeBalance, whose message box could let another close event in. A refused
    // balance does not stop the closing: storeBalance returns and the window goes.
    unloaded_ = true;
    storeBalance();
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmDebAuto::reject() { close(); }

void FrmDebAuto::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
