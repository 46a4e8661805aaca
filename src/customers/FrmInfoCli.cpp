/*
 * Finds or creates a customer, edits the record and can put it on the sale. Typed data or a pick
 * from a list ends in CboCli_KeyDown, which leads to load for a customer found, to startNew for an
 * empty box, or to a free search. Both load and startNew fill record_ and swap the selection frame
 * for the data frame. save copies the boxes over record_, stores it, for "Facturar" passes it to
 * the sale through M1, and closes. A loaded customer stays locked for this station until
 * closeWindow or the destructor releases it.
 */
#include "customers/FrmInfoCli.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "customers/ControlKeys.h"
#include "customers/CustomerFigures.h"
#include "customers/DebtBook.h"
#include "customers/FrmDeudas2.h"
#include "customers/FrmEstadistic.h"
#include "customers/FrmPerfil.h"
#include "customers/TaxNumber.h"
#include "mainwindow/FrmMain.h"
#include "office/FrmPhone.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/OrderNoteFile.h"
#include "sale/SaleEntry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;
using CustomerStore::Customer;

namespace {

// Indexes into Text1. They must cover 0 to 8 without gaps, because buildData attaches the keys to
// all nine boxes by number. The typing order is a separate list, in moveOn.
constexpr int kName = 0, kTax = 1, kAddress = 2, kPhone2 = 3, kPhone1 = 4, kPostcode = 5, kGrossIncome = 6,
              kTown = 7, kAccount = 8;
// Indexes into Combo1.
constexpr int kCondition = 0, kDocType = 1;
// Indexes into Command1, in the order of the captions in buildData, which is also the order on
// screen.
constexpr int kInvoice = 0, kSaveClose = 1, kDelete = 2, kProfile = 3, kNote = 4, kStatistics = 5;
// Position of "Consumidor Final" in kConditions; the two must change together.
constexpr int kFinalConsumer = 4;
constexpr int kShortListRows = 13;
constexpr int kRowHeight = 195;
constexpr int16_t kF5 = 116;
constexpr int16_t kF6 = 117;
constexpr int kWidth = 8115;           // inside the border
// Room for the selection frame: its top 60 plus its height 5865, and 60 below. kDataHeight does
// the same for the shorter data frame.
constexpr int kSelectHeight = 5985;
constexpr int kDataHeight = 3750;
// Together 7290 of the 7635 twips of a short list, which leaves 345 for the frame and the vertical
// scroll bar.
const QList<int> kColumnWidths = {600, 1935, 2805, 1200, 750};
const QString kPlace = u" en FrmInfoCli"_s;
// Put in the tax box for a final consumer, which also meets the rule in updateSaveButtons that the
// box may not be empty.
const QString kFinalConsumerTax = u"99999999999"_s;

QLabel* label(QWidget* parent, const QString& name, const QString& caption, const QRect& twipsRect) {
  return Twips::Place(new QLabel(caption, parent), name, twipsRect);
}

// Changes a copy of the widget's palette, so its other colours stay as they were.
void setBase(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

QTableWidgetItem* cell(const QString& text, bool bold) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  QFont font = item->font();
  font.setBold(bold);
  item->setFont(font);
  return item;
}

// A customer without the date (never invoiced) shows none.
QString dateText(const QDateTime& moment) { return moment.isValid() ? MODULE1::DateText(moment) : QString(); }

// Gives exactly `width` characters: with width 5, "Ana" becomes "Ana" and two spaces, and
// "Fernando" becomes "Ferna".
QString padOrCut(const QString& text, int width) { return text.left(width).leftJustified(width, u' '); }

}  // namespace

// The position in this list is what the record keeps in Resp, and in the next list what it keeps
// in Doc; the settings remember the same numbers. Reordering either list would change the meaning
// of stored customers. save also relies on the first two conditions being the ones that need a
// CUIT, document type 0.
const QStringList FrmInfoCli::kConditions = {u"Resp. Inscripto"_s, u"Resp. No Inscripto"_s, u"No Responsable"_s,
                                             u"Exento"_s,          u"Consumidor Final"_s,   u"Venta de Bienes de Uso"_s};
const QStringList FrmInfoCli::kDocumentTypes = {u"CUIT"_s, u"DNI"_s, u"LE"_s, u"LC"_s, u"CI"_s, u"Pasaporte"_s};
// Besides being shown, this text in the first cell is how CboCli_KeyDown and List1_KeyDown
// recognise a search without results.
const QString FrmInfoCli::kNotFound = u"No se ha encontrado ningun cliente con ese dato."_s;

// The window flags ask for a title but no close button; leaving goes through Esc or the buttons.
// Both frames are built before the lists are filled, and the data frame stays hidden until a
// customer is chosen.
FrmInfoCli::FrmInfoCli(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmInfoCli"_s);
  setWindowTitle(u"Información de Cliente:"_s);
  setFixedSize(px(kWidth), px(kSelectHeight));
  buildSelection();
  buildData();
  WindowRegistry::Load(this);
  FrmMain::Instance().Skin(this);

  // Opening.
  MODULE1::CenterForm(this);
  MODULE1::Play_Sound(0);
  FrmMain& main = FrmMain::Instance();
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
  // Taken once at opening; attachToSale uses this value and not the one Linea has by then.
  saleInProgress_ = main.Linea > 1;
  fillSelection();
}

// A window closed any way at all gives its customer back to the other stations.
FrmInfoCli::~FrmInfoCli() { releaseLock(); }

void FrmInfoCli::releaseLock() {
  // closeWindow and the destructor both come here, so the second call must do nothing. The flag is
  // cleared before the call to the store, so a failed release is not tried again.
  if (!locked_) return;
  locked_ = false;
  // This also runs from the destructor, where an exception that escaped would end the program.
  try {
    CustomerStore::Unlock(record_.Codigo, M1.StationName);
  } catch (const VbError&) {
    // the lock goes stale on its own
  }
}

void FrmInfoCli::buildSelection() {
  FraSelect = Twips::Place(new QGroupBox(u"Seleccione cliente:"_s, this), u"FraSelect"_s, {120, 60, 7875, 5865});
  // Handlers receive the key by reference and set it to 0 once they have used it. Esc, F5 and F6
  // thus work from every control given this handler.
  const auto form = [this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); };
  const QStringList heads = {u"Número"_s, u"Nombre"_s, u"Dirección"_s, u"Teléfono"_s};
  // Only the left edge and the width of each rectangle are used; the loop supplies the tops and
  // heights.
  const QList<QRect> columns = {{120, 0, 960, 0}, {1140, 0, 2400, 0}, {3600, 0, 2640, 0}, {6300, 0, 1455, 0}};
  for (int i = 0; i < 4; ++i) {
    const QRect& at = columns[i];
    label(FraSelect, u"LblHead_%1"_s.arg(i), heads[i], {at.x(), 240, at.width(), 225});
    CboCli[i] = Twips::Place(new QLineEdit(FraSelect), u"CboCli_%1"_s.arg(i), {at.x(), 465, at.width(), 300});
    CboList[i] = Twips::Place(new QListWidget(FraSelect), u"CboList_%1"_s.arg(i), {at.x(), 765, at.width(), 780});
    // The order is that of text, also for the numbers: "10" comes before "9".
    CboList[i]->setSortingEnabled(true);
    // A click in the list leaves the focus in the box above, where the chosen text appears and
    // Enter takes it.
    CboList[i]->setFocusPolicy(Qt::NoFocus);
    connect(CboList[i], &QListWidget::currentTextChanged, CboCli[i], &QLineEdit::setText);
    // Activating an entry acts like Enter in its box, which already holds the text because the
    // entry became current first.
    connect(CboList[i], &QListWidget::itemActivated, this, [this, i] {
      int16_t enter = KeyCodes::vbKeyReturn;
      CboCli_KeyDown(i, enter, 0);
    });
    new ControlKeys(CboCli[i], kPlace,
                    {form, [this, i](int16_t& keyCode, int16_t shift) { CboCli_KeyDown(i, keyCode, shift); }},
                    {[this, i] { paintFocus(CboCli[i]); }, {}});
  }
  const QStringList captions = {u"Los clientes más frecuentes:"_s, u"Los últimos facturados:"_s};
  for (int i = 0; i < 2; ++i) {
    // The second list starts at 1605 + 2130 = 3735; its grid runs from 3960 to 5730, just inside
    // the frame's 5865.
    const int top = 1605 + i * 2130;
    LblList[i] = label(FraSelect, u"LblList_%1"_s.arg(i), captions[i], {120, top, 4000, 225});
    List1[i] = Twips::Place(new QTableWidget(0, 6, FraSelect), u"List1_%1"_s.arg(i), {120, top + 225, 7635, 1770});
    List1[i]->horizontalHeader()->hide();
    List1[i]->verticalHeader()->hide();
    List1[i]->setSelectionBehavior(QAbstractItemView::SelectRows);
    List1[i]->setSelectionMode(QAbstractItemView::SingleSelection);
    List1[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List1[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new ControlKeys(List1[i], kPlace, {form, [this, i](int16_t& keyCode, int16_t) { List1_KeyDown(i, keyCode); }},
                    {[this, i] { paintFocus(List1[i]); }, {}});
  }
  // Covers the search boxes and both short lists while it is shown, from 240 down to 5745.
  PnlNotes = Twips::Place(new QFrame(FraSelect), u"PnlNotes"_s, {120, 240, 7635, 5505});
  PnlNotes->setFrameShape(QFrame::Panel);
  List2 = Twips::Place(new QListWidget(PnlNotes), u"List2"_s, {60, 60, 7515, 5385});
  List2->setFont(QFont(u"Fixedsys"_s, 9));
  new ControlKeys(List2, kPlace, {form, [this](int16_t& keyCode, int16_t) { List2_KeyDown(keyCode); }});
  PnlNotes->hide();
}

void FrmInfoCli::buildData() {
  FraData = Twips::Place(new QGroupBox(u"Datos:"_s, this), u"FraData"_s, {120, 60, 7875, 3570});
  const auto form = [this](int16_t& keyCode, int16_t shift) { Form_KeyDown(keyCode, shift); };
  label(FraData, u"LblNumero"_s, u"Número de Cliente:"_s, {120, 300, 1455, 225});
  Data_Codigo = label(FraData, u"Data_Codigo"_s, {}, {1620, 300, 780, 225});
  QFont bold = Data_Codigo->font();
  bold.setBold(true);
  Data_Codigo->setFont(bold);
  LblNuevo = label(FraData, u"LblNuevo"_s, u"Nuevo"_s, {2400, 300, 660, 225});
  LblNuevo->setFont(bold);
  LblNuevo->setStyleSheet(u"color: red"_s);
  label(FraData, u"LblAlta"_s, u"Fecha de Alta:"_s, {3240, 300, 1095, 225});
  LblFechaAlta = label(FraData, u"LblFechaAlta"_s, {}, {4335, 300, 1080, 225});
  label(FraData, u"LblVisita"_s, u"Ultima visita:"_s, {5520, 300, 1035, 225});
  LblUltimaVisita = label(FraData, u"LblUltimaVisita"_s, {}, {6570, 300, 1080, 225});

  auto* required = Twips::Place(new QGroupBox(u"Obligatorios:"_s, FraData), u"FraRequired"_s, {120, 600, 4815, 2160});
  auto* optional = Twips::Place(new QGroupBox(u"Opcionales:"_s, FraData), u"FraOptional"_s, {5040, 600, 2715, 2160});
  // Makes one text box and stores it under its index. A maxLength of 0 sets no limit. Every change
  // of text, typed or set by code, checks the buttons again.
  const auto place = [&](QWidget* frame, int index, int maxLength, const QRect& at) {
    Text1[index] = Twips::Place(new QLineEdit(frame), u"Text1_%1"_s.arg(index), at);
    if (maxLength > 0) Text1[index]->setMaxLength(maxLength);
    connect(Text1[index], &QLineEdit::textChanged, this, [this] { updateSaveButtons(); });
  };
  label(required, u"LblNombre"_s, u"Nombre:"_s, {120, 300, 1000, 225});
  place(required, kName, 30, {1140, 270, 3555, 300});
  Text1[kName]->setToolTip(u"Parte Visible@parte Invisible"_s);
  label(required, u"LblDir"_s, u"Dirección:"_s, {120, 720, 1000, 225});
  place(required, kAddress, 34, {1140, 690, 3555, 300});
  label(required, u"LblDoc"_s, u"Doc.:"_s, {120, 1140, 1000, 225});
  Combo1[kDocType] = Twips::Place(new QComboBox(required), u"Combo1_1"_s, {1140, 1110, 1335, 315});
  // The tax number takes every key, "20-12345678-9" as people write it, for the save to
  // take its digits or refuse it.
  place(required, kTax, 0, {2520, 1110, 2175, 300});
  label(required, u"LblCond"_s, u"Condición:"_s, {120, 1560, 1000, 225});
  Combo1[kCondition] = Twips::Place(new QComboBox(required), u"Combo1_0"_s, {1140, 1530, 3555, 315});
  Combo1[kCondition]->addItems(kConditions);
  Combo1[kDocType]->addItems(kDocumentTypes);
  // `activated` comes only from a choice by the user. Code that calls setCurrentIndex must
  // therefore call conditionChosen itself, as showRecord and startNew do.
  connect(Combo1[kCondition], &QComboBox::activated, this, [this] { conditionChosen(); });
  connect(Combo1[kDocType], &QComboBox::activated, this, [this] { updateSaveButtons(); });

  const QStringList optionalCaptions = {u"Localidad:"_s, u"Cod. Postal:"_s, u"Telef.1:"_s,
                                        u"Telef.2:"_s,   u"Ing.Brutos:"_s,  u"Cuenta Corriente:"_s};
  // Runs parallel to the captions above and the limits below. Row 2, for example, is "Telef.1:",
  // box kPhone1, 12 characters, at 270 + 2 * 315 = 900.
  const QList<int> optionalBoxes = {kTown, kPostcode, kPhone1, kPhone2, kGrossIncome, kAccount};
  // The account number is a figure: its box takes every key, for the save to take or refuse.
  const QList<int> limits = {20, 5, 12, 12, 14, 0};
  for (int i = 0; i < 6; ++i) {
    const int top = 270 + i * 315;
    label(optional, u"LblOpt_%1"_s.arg(i), optionalCaptions[i], {120, top + 30, 1335, 225});
    place(optional, optionalBoxes[i], limits[i], {1455, top, 1140, 300});
  }
  Text1[kPhone1]->setToolTip(u"F5"_s);
  Text1[kPhone2]->setToolTip(u"F6"_s);

  // The two functions stay empty for boxes that need nothing on entry or exit. They are made anew
  // for each box, so one box's action does not pass to the next.
  for (int i = 0; i < 9; ++i) {
    std::function<void()> entered;
    std::function<void()> left;
    if (i == kTown)
      entered = [this] {
        // The proposal is made only for an empty town and left selected, so that typing replaces
        // it.
        if (!Text1[kTown]->text().isEmpty()) return;
        Text1[kTown]->setText(u"Capital Federal"_s);
        Text1[kTown]->selectAll();
      };
    // The number is formatted when the box is left, not while it is being typed.
    if (i == kPhone1 || i == kPhone2)
      left = [this, i] { Text1[i]->setText(MODULE1::FormatPhone(Text1[i]->text())); };
    new ControlKeys(Text1[i], kPlace, {form, [this, i](int16_t& keyCode, int16_t) { Text1_KeyDown(i, keyCode); }},
                    {entered, left});
  }
  for (QComboBox* list : Combo1)
    new ControlKeys(list, kPlace, {form, [this, list](int16_t& keyCode, int16_t) { moveOn(list, keyCode); }});

  const QStringList buttons = {u"&Facturar"_s, u"Guardar y &Cerrar"_s, u"&Eliminar"_s,
                               u"&Ver perfil..."_s, u"&Nota"_s, u"E&stadísticas"_s};
  for (int i = 0; i < 6; ++i) {
    Command1[i] = Twips::Place(new QPushButton(buttons[i], FraData), u"Command1_%1"_s.arg(i),
                               {120 + i * 1275, 2940, 1215, 435});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    new ControlKeys(Command1[i], kPlace, {form});
  }
  // Off until an edit makes a complete record; see updateSaveButtons.
  Command1[kSaveClose]->setEnabled(false);
  FraData->hide();
}

// ---- Selection ------------------------------------------------------------------------------

void FrmInfoCli::fillSelection() {
  // A new customer gets the highest number in use plus one: 3, 7 and 5 give 8, and an empty store
  // gives 1. Gaps below the highest are not filled.
  int32_t highest = 0;
  for (const Customer& customer : CustomerStore::All()) {
    CboList[0]->addItem(QString::number(customer.Codigo));
    CboList[1]->addItem(customer.Nombre);
    CboList[2]->addItem(customer.Dir);
    // A customer without a first phone adds no blank line to the phone list.
    if (!Vb::Trim(customer.Tel1).isEmpty()) CboList[3]->addItem(customer.Tel1);
    highest = std::max(highest, customer.Codigo);
  }
  nextNumber_ = highest + 1;
  fillRows(List1[0], CustomerStore::MostFrequent(kShortListRows), true);
  fillRows(List1[1], CustomerStore::LastInvoiced(kShortListRows), false);
  // Marks the number box as the active one from the start; later changes come from the focus
  // actions given to ControlKeys.
  paintFocus(CboCli[0]);
}

void FrmInfoCli::fillRows(QTableWidget* grid, const QList<Customer>& customers, bool visits) {
  grid->setRowCount(0);
  for (const Customer& customer : customers) {
    const int row = grid->rowCount();
    grid->insertRow(row);
    // The last column shows the visit count in the list of frequent customers and day and month of
    // the last visit in the other, blank when there is no valid date.
    const QString last = visits ? QString::number(customer.Visitas)
                         : customer.UltimaVisita.isValid() ? Vb::Format(customer.UltimaVisita, u"dd/mm"_s)
                                                           : QString();
    const QStringList texts = {QString::number(customer.Codigo), customer.Nombre, customer.Dir, customer.Tel1, last};
    for (int column = 0; column < texts.size(); ++column) grid->setItem(row, column, cell(texts[column], column > 0));
  }
  layOutGrid(grid);
}

void FrmInfoCli::layOutGrid(QTableWidget* grid) {
  // A search without results stretches its message over the whole first row. Without this, the
  // next customer in that row would show only the number.
  grid->clearSpans();
  for (int column = 0; column < kColumnWidths.size(); ++column) grid->setColumnWidth(column, px(kColumnWidths[column]));
  for (int row = 0; row < grid->rowCount(); ++row) grid->setRowHeight(row, px(kRowHeight));
  // Selects the first row, so Enter in the grid has a customer to take at once.
  if (grid->rowCount() > 0) grid->selectRow(0);
}

void FrmInfoCli::searchResults(const QString& text) {
  setCursor(Qt::WaitCursor);
  LblList[0]->setText(u"Resultados de la búsqueda:"_s);
  QList<Customer> found = CustomerStore::FreeSearch(text);
  // Changes only the copies in `found`; the counts in the store stay as they are.
  for (Customer& customer : found) customer.Visitas = 0;
  fillRows(List1[0], found, true);
  // fillRows has written a visit count of 0 in the last column of each row; the results show
  // nothing there.
  for (int row = 0; row < List1[0]->rowCount(); ++row) List1[0]->setItem(row, 4, cell({}, true));
  if (found.isEmpty()) {
    // The message needs a row of its own, and its height is set here because layOutGrid ran while
    // the grid was still empty.
    List1[0]->setRowCount(1);
    List1[0]->setItem(0, 0, cell(kNotFound, false));
    List1[0]->setSpan(0, 0, 1, List1[0]->columnCount());
    List1[0]->setRowHeight(0, px(kRowHeight));
  }
  unsetCursor();
}

void FrmInfoCli::CboCli_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
  if (KeyCode == 'I' && Shift == KeyCodes::kCtrlMask) {
    KeyCode = 0;
    showOrderNotes();
    return;
  }
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  const QString text = CboCli[Index]->text();
  // An empty box or a plain "0" means a new customer, whichever of the four boxes it was typed in.
  if (Vb::Trim(text).isEmpty() || text == u"0"_s) {
    startNew();
    return;
  }
  // The cast relies on SearchBox having the order of the boxes: number, name, address, phone.
  const auto box = static_cast<CustomerStore::SearchBox>(Index);
  // Only the number box is checked for being a whole number; when the check refuses it, nothing is
  // looked up.
  if (box == CustomerStore::SearchBox::Number &&
      !TypedNumber::Take(CboCli[Index], {.name = u"Número de cliente"_s, .whole = true}))
    return;
  const std::optional<Customer> found = CustomerStore::FindBy(box, text);
  if (!found) {
    searchResults(text);
    CboCli[Index]->clear();
    // The row count is tested first, so item(0, 0) is read only when there is a row. With results
    // the focus goes to the grid, where Enter opens the selected one; with none it returns to the
    // number box.
    const bool nothing = List1[0]->rowCount() == 1 && List1[0]->item(0, 0)->text() == kNotFound;
    (nothing ? static_cast<QWidget*>(CboCli[0]) : List1[0])->setFocus();
    return;
  }
  load(*found);
}

void FrmInfoCli::List1_KeyDown(int Index, int16_t& KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  const int row = List1[Index]->currentRow();
  // currentRow is -1 when no row is current. The "not found" message is no customer either, so
  // both cases end here.
  const QTableWidgetItem* number = row >= 0 ? List1[Index]->item(row, 0) : nullptr;
  if (!number || number->text() == kNotFound) return;
  // Goes through the number box, so a pick from a list is looked up and locked exactly like a
  // typed number.
  CboCli[0]->setText(number->text());
  int16_t enter = KeyCodes::vbKeyReturn;
  CboCli_KeyDown(0, enter, 0);
}

// Gives the box or grid in use a white ground and all the others the button colour. A widget that
// is neither leaves them all in that colour.
void FrmInfoCli::paintFocus(QWidget* focused) {
  const QColor face = palette().color(QPalette::Button);
  for (QLineEdit* box : CboCli) setBase(box, box == focused ? Qt::white : face);
  for (QTableWidget* grid : List1) setBase(grid, grid == focused ? Qt::white : face);
}

// ---- Order notes ----------------------------------------------------------------------------

void FrmInfoCli::showOrderNotes() {
  PnlNotes->show();
  PnlNotes->raise();
  List2->clear();
  List2->setFocus();
  MODULE1::Play_Sound(0);
  // The notes are read again at each showing, so ones written since the last time appear. Each
  // gives a heading with the last five characters of its creation text, then its own lines.
  for (const QString& name : OrderNoteFile::Pending()) {
    const OrderNoteFile::Note note = OrderNoteFile::Read(M1.DataPath + name);
    List2->addItem(u"--------------"_s + Vb::Right(note.Created, 5) + u"---"_s);
    List2->addItems(note.Lines);
  }
  if (List2->count() > 0) List2->setCurrentRow(0);
}

void FrmInfoCli::List2_KeyDown(int16_t& KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  const QListWidgetItem* line = List2->currentItem();
  // A line that yields no number leaves the panel open. Otherwise the number is only placed in the
  // box, and the customer opens when Enter is pressed there.
  const QString number = line ? CustomerFigures::PickOrderNumber(line->text()) : QString();
  if (number.isEmpty()) return;
  CboCli[0]->setText(number);
  PnlNotes->hide();
  CboCli[0]->setFocus();
  MODULE1::Play_Sound(0);
}

// ---- Data -----------------------------------------------------------------------------------

void FrmInfoCli::startNew() {
  // No lock is taken, because the record is not in the store yet. The number was worked out when
  // the window opened.
  record_ = Customer{};
  record_.Codigo = nextNumber_;
  record_.UltimaVisita = Clock::Now();
  isNew_ = true;
  showRecord();
  // Proposes the condition and document type of the last save. The value is kept within the list,
  // so a remembered 9 would select 5, the last entry.
  Combo1[kCondition]->setCurrentIndex(
      std::clamp(MODULE1::GetSett(u"InfoCliLastCondSelected"_s, 0).toInt(), 0, int(kConditions.size()) - 1));
  Combo1[kDocType]->setCurrentIndex(
      std::clamp(MODULE1::GetSett(u"InfoCliLastDocTypeSelected"_s, 0).toInt(), 0, int(kDocumentTypes.size()) - 1));
  // showRecord already did this for the blank record's condition; the remembered one may differ
  // and setCurrentIndex does not report it.
  conditionChosen();
  showData();
  // Delete, profile, note and statistics stay off for a customer not yet stored. "Facturar" and
  // "Guardar y Cerrar" come back through updateSaveButtons once name, tax number and address are
  // filled.
  for (QPushButton* button : Command1) button->setEnabled(false);
  // A provisional name, left selected so that the first key replaces it.
  Text1[kName]->setText(u"Zcli"_s);
  Text1[kName]->selectAll();
  Text1[kName]->setFocus();
}

void FrmInfoCli::load(const Customer& customer) {
  // The lock comes before anything is shown; when it is refused, the selection stays as it was.
  // locked_ is set only on success, so this window never gives back a lock it did not get.
  if (!CustomerStore::Lock(customer.Codigo, M1.StationName)) {
    Prompt::MsgBox(u"No se puede realizar esta operación en este momento.\n\nLa Base de Datos de Cliente está siendo "
                   u"utilizada por otro cajero en la red."_s,
                   vbCritical);
    return;
  }
  locked_ = true;
  record_ = customer;
  isNew_ = false;
  showRecord();
  showData();
  // Filling the boxes has just turned this button on if the record is complete. Nothing has been
  // edited yet, so it goes off until the first change.
  Command1[kSaveClose]->setEnabled(false);
  Command1[kInvoice]->setFocus();
  MODULE1::Play_Sound(0);
}

// The record into the boxes and lists.
void FrmInfoCli::showRecord() {
  // Each setText below reports a change. The flag keeps updateSaveButtons from judging a
  // half-filled record; conditionChosen makes the one check at the end.
  filling_ = true;
  Data_Codigo->setText(QString::number(record_.Codigo));
  LblNuevo->setVisible(isNew_);
  const QDateTime today = Clock::Now();
  LblFechaAlta->setText(dateText(isNew_ ? today : record_.FechaAlta));
  LblUltimaVisita->setText(dateText(isNew_ ? today : record_.UltimaVisita));
  const QList<std::pair<int, const QString*>> boxes = {
      {kName, &record_.Nombre}, {kTax, &record_.CUIT},  {kAddress, &record_.Dir},         {kPhone2, &record_.Tel2},
      {kPhone1, &record_.Tel1}, {kPostcode, &record_.CP}, {kGrossIncome, &record_.IngB}, {kTown, &record_.Localidad}};
  for (const auto& [index, text] : boxes) Text1[index]->setText(*text);
  // 0 stands for no current account and is shown as an empty box.
  Text1[kAccount]->setText(record_.CC != 0 ? QString::number(record_.CC) : QString());
  // A stored value outside the list is shown as the nearest entry, 9 as 5 and -1 as 0, and a later
  // save stores the index shown.
  Combo1[kCondition]->setCurrentIndex(std::clamp(record_.Resp, 0, int(kConditions.size()) - 1));
  Combo1[kDocType]->setCurrentIndex(std::clamp(record_.Doc, 0, int(kDocumentTypes.size()) - 1));
  filling_ = false;
  conditionChosen();
}

void FrmInfoCli::showData() {
  FraSelect->hide();
  FraData->show();
  // The data frame is shorter, so the window shrinks and has to be centred again.
  setFixedSize(px(kWidth), px(kDataHeight));
  MODULE1::CenterForm(this);
}

void FrmInfoCli::conditionChosen() {
  // Replaces whatever the tax box held; the other conditions leave its text alone.
  if (Combo1[kCondition]->currentIndex() == kFinalConsumer) Text1[kTax]->setText(kFinalConsumerTax);
  updateSaveButtons();
}

void FrmInfoCli::updateSaveButtons() {
  // Both buttons follow the same rule: name, tax number and address filled. It tests only for
  // empty text; the content of the tax number is judged at saving.
  if (filling_) return;
  const bool complete =
      !Text1[kName]->text().isEmpty() && !Text1[kTax]->text().isEmpty() && !Text1[kAddress]->text().isEmpty();
  Command1[kInvoice]->setEnabled(complete);
  Command1[kSaveClose]->setEnabled(complete);
}

void FrmInfoCli::Text1_KeyDown(int Index, int16_t& KeyCode) { moveOn(Text1[Index], KeyCode); }

// Enter in a box or list of the data frame: the next one in the typing order; from the
// account box to "&Facturar" when it may be used.
void FrmInfoCli::moveOn(QWidget* from, int16_t& KeyCode) {
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  // This list, not the Text1 numbers, decides where Enter goes: from the name (0) to the address
  // (2), then to the document type.
  const QList<QWidget*> order = {Text1[kName],       Text1[kAddress], Combo1[kDocType], Text1[kTax],
                                 Combo1[kCondition], Text1[kTown],    Text1[kPostcode], Text1[kPhone1],
                                 Text1[kPhone2],     Text1[kGrossIncome], Text1[kAccount]};
  const qsizetype at = order.indexOf(from);
  if (at < 0) return;
  if (at + 1 < order.size())
    order[at + 1]->setFocus();
  else if (Command1[kInvoice]->isEnabled())
    Command1[kInvoice]->setFocus();
}

void FrmInfoCli::Form_KeyDown(int16_t& KeyCode, int16_t) {
  // Esc leaves one level at a time: an open notes panel is closed first, a new customer being
  // typed needs a confirmation, and otherwise the window closes.
  switch (KeyCode) {
    case KeyCodes::vbKeyEscape:
      KeyCode = 0;
      if (!PnlNotes->isHidden()) {
        PnlNotes->hide();
        CboCli[0]->setFocus();
        MODULE1::Play_Sound(13);
      } else if (isNew_ && !FraData->isHidden()) {
        MODULE1::Play_Sound(1);
        // The second button, No, is the default, so a hasty Enter keeps what was typed.
        if (Prompt::MsgBox(u"Confirma que desea salir SIN registrar el nuevo Cliente?"_s,
                           vbYesNo + vbExclamation + vbDefaultButton2) == vbYes)
          closeWindow();
      } else {
        closeWindow();
      }
      return;
    case kF5: KeyCode = 0; dial(kPhone1); return;
    case kF6: KeyCode = 0; dial(kPhone2); return;
    default: return;
  }
}

void FrmInfoCli::dial(int box) {
  // The number travels in M1.ParamStr and is set before the phone window is made.
  M1.ParamStr = Text1[box]->text();
  Modal::ShowModal(new FrmPhone(this));
}

void FrmInfoCli::reject() {
  // QDialog calls reject for its own Esc and for a close request. Sending both through
  // Form_KeyDown keeps the confirmation for a new customer; closeWindow ends with done, so it does
  // not come back here.
  int16_t escape = KeyCodes::vbKeyEscape;
  Form_KeyDown(escape, 0);
}

void FrmInfoCli::closeWindow() {
  // The lock is given back at once and does not wait for the window to be destroyed.
  releaseLock();
  done(Accepted);
}

void FrmInfoCli::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// ---- Buttons --------------------------------------------------------------------------------

void FrmInfoCli::Command1_Click(int Index) {
  MODULE1::Play_Sound(0);
  // A store error in any of these actions ends in a message, and the window stays open.
  try {
    switch (Index) {
      case kInvoice: save(true); return;
      case kSaveClose: save(false); return;
      case kDelete:
        // Cancel is the default button, so Enter alone deletes nothing.
        if (Prompt::MsgBox(u"Eliminar el cliente número: "_s + QString::number(record_.Codigo) +
                               u".\nEsta Ud. seguro?"_s,
                           vbOKCancel + vbExclamation + vbDefaultButton2, u"Vendal"_s) != vbOK)
          return;
        CustomerStore::Remove(record_.Codigo);
        // record_ still holds the number, which closeWindow needs to release the lock.
        closeWindow();
        return;
      case kProfile: {
        M1.DialogResult = Vb::CInt(record_.Codigo);
        // The pointer turns null if the window is destroyed while it is shown, so Unload runs only
        // on one that still exists.
        QPointer<FrmPerfil> profile = new FrmPerfil(this);
        Modal::ShowModal(profile);
        if (profile) WindowRegistry::Unload(profile);
        Command1[kInvoice]->setFocus();
        return;
      }
      case kStatistics: {
        // The statistics use record_ as last loaded or saved, not the text now in the boxes.
        QPointer<FrmEstadistic> statistics = new FrmEstadistic(record_, this);
        Modal::ShowModal(statistics);
        if (statistics) WindowRegistry::Unload(statistics);
        return;
      }
      case kNote: {
        const QString answer = Prompt::InputBox(u"Escriba una Nota para este cliente:"_s);
        // An empty or cancelled answer is no note.
        if (answer.isEmpty()) return;
        // The note is only in record_ for now and reaches the store with the next save.
        // offerNoteRemoval splits the text after 14 characters, so the date put in front must keep
        // that length.
        record_.Nota = MODULE1::DayTimeText(Clock::Now()) + MODULE1::UcFirst(answer);
        // Keeps save from offering to remove the note just written.
        noteWritten_ = true;
        Command1[kSaveClose]->setEnabled(true);
        Command1[kSaveClose]->setFocus();
        return;
      }
      default: return;
    }
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(kPlace), vbCritical);
  }
}

void FrmInfoCli::save(bool invoice) {
  // The largest value an int32_t holds, 2147483647, so the cast to CC below cannot overflow.
  constexpr double kMostAccount = std::numeric_limits<int32_t>::max();
  const std::optional<double> account = TypedNumber::Take(
      Text1[kAccount], {.name = u"Cuenta Corriente"_s, .lowest = 0, .highest = kMostAccount, .whole = true});
  if (!account) return;
  const int condition = Combo1[kCondition]->currentIndex();
  const int docType = Combo1[kDocType]->currentIndex();
  // Conditions 0 and 1 accept only document type 0, CUIT. A DNI (1) is stopped with "Resp.
  // Inscripto" (0) but passes with "Consumidor Final" (4).
  if (docType > 0 && condition <= 1) {
    Prompt::MsgBox(u"La condición de INSCRIPTO y NO INSCRIPTO requiere que se indique como tipo de Documento el "
                   u"número de CUIT."_s,
                   vbCritical, u"Vendal"_s);
    Combo1[kDocType]->setFocus();
    return;
  }
  const std::optional<QString> taxNumber = takeTaxNumber(docType);
  if (!taxNumber) return;
  // Starting from record_ keeps the fields that have no box, such as the note and the purchases.
  // Working on a copy leaves record_ untouched if the store refuses the save.
  Customer typed = record_;
  typed.Nombre = Text1[kName]->text();
  typed.CUIT = *taxNumber;
  typed.Dir = Text1[kAddress]->text();
  typed.Tel2 = Text1[kPhone2]->text();
  typed.Tel1 = Text1[kPhone1]->text();
  typed.CP = Text1[kPostcode]->text();
  typed.IngB = Text1[kGrossIncome]->text();
  typed.Localidad = Text1[kTown]->text();
  typed.CC = static_cast<int32_t>(*account);
  typed.Resp = condition;
  typed.Doc = docType;
  // Only "Facturar" counts as a visit; "Guardar y Cerrar" keeps the earlier date.
  if (invoice) typed.UltimaVisita = Clock::Now();
  if (isNew_) typed.FechaAlta = Clock::Now();
  try {
    CustomerStore::Save(typed, isNew_);
  } catch (const VbError& e) {
    // The window stays open with the typed text, and isNew_ is unchanged, so another try is again
    // saved as new.
    Prompt::MsgBox(u"Error: "_s + e.description(), vbOKOnly, u"Vendal"_s);
    return;
  }
  // Takes the record as the store now holds it, or the typed one if it cannot be found there.
  record_ = CustomerStore::Find(typed.Codigo).value_or(typed);
  isNew_ = false;
  if (invoice) attachToSale();
  MODULE1::SaveSett(u"InfoCliLastCondSelected"_s, condition);
  MODULE1::SaveSett(u"InfoCliLastDocTypeSelected"_s, docType);
  // Both offers work on the stored record and run before the window closes, so the customer is
  // still locked meanwhile.
  offerNoteRemoval();
  offerStatement();
  closeWindow();
}

// The digits of the tax number box for the document type chosen; a refused box keeps its
// text, selected, for correction.
std::optional<QString> FrmInfoCli::takeTaxNumber(int docType) {
  QLineEdit* box = Text1[kTax];
  const QString document = Combo1[kDocType]->currentText();
  // A refusal carries the message to show; Digits is called only for a text that passed.
  if (const std::optional<QString> refusal = TaxNumber::Refusal(box->text(), docType, document)) {
    Prompt::MsgBox(*refusal, vbExclamation);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
  }
  return TaxNumber::Digits(box->text(), docType);
}

void FrmInfoCli::attachToSale() {
  FrmMain& main = FrmMain::Instance();
  // Comes before the M1 fields are changed, so the click still runs with the previous customer's
  // data in them.
  if (!main.PctThC->isHidden() && saleInProgress_) main.PctThC_Click();
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
  M1.CliCUIT = TaxNumber::Number(record_.CUIT, record_.Doc);
  // The sale gets fixed widths, 40 for the address and 30 for the name. The address box takes at
  // most 34 characters, so its text is filled up with spaces.
  M1.CliDir = padOrCut(record_.Dir, 40);
  M1.CliDoc = static_cast<int16_t>(record_.Doc);
  M1.CliNombre = padOrCut(record_.Nombre, 30);
  M1.CliResp = static_cast<int16_t>(record_.Resp);
  M1.CliCodigo = Vb::CInt(record_.Codigo);
  M1.CliCC = Vb::CInt(record_.CC);
  M1.CliRemito = record_.Remito;
  M1.CliPerfil = record_.Perfil;
  main.ImgDocOpen->setVisible(true);
  main.setWindowTitle(M1.MainCaption + u" - Cli: ("_s + QString::number(record_.Codigo) + u") "_s +
                      Vb::Trim(record_.Nombre));
  // Called last, when all the customer fields of M1 are in place.
  SaleEntry::CustomerChanged(main);
}

void FrmInfoCli::offerNoteRemoval() {
  // Asks only about a note that was there before this window; one written now, or none, passes in
  // silence.
  if (noteWritten_ || record_.Nota.isEmpty()) return;
  MODULE1::Play_Sound(1);
  // The first 14 characters are the date put in front by the note button, the rest is the text.
  if (Prompt::MsgBox(u"FECHA: "_s + record_.Nota.left(14) + u"\n\nNOTA: "_s + record_.Nota.mid(14) +
                         u"\n\nEliminar esta Nota?"_s,
                     vbYesNo + vbExclamation) != vbYes)
    return;
  record_.Nota.clear();
  CustomerStore::Save(record_, false);
}

void FrmInfoCli::offerStatement() {
  const int32_t account = record_.CC;
  // An account of 0 means none, and one without entries has no statement to open.
  if (account == 0 || !DebtBook::HasEntries(account)) return;
  MODULE1::Play_Sound(1);
  if (Prompt::MsgBox(u"Este cliente registra "_s + DebtBook::MoneyText(DebtBook::Balance(account)) +
                         u" de saldo en Cuenta Corriente ("_s + QString::number(account) +
                         u").\n\nDesea Ud. abrir el Libro de Deudas?"_s,
                     vbYesNo + vbInformation + vbDefaultButton2) != vbYes)
    return;
  // Tells the statement window which account to open, so it is set before that window is made.
  M1.paramDeudas = account;
  MODULE1::Play_Sound(0);
  // Redraws this window at once, because building the statement keeps the event loop waiting.
  repaint();
  setCursor(Qt::WaitCursor);
  auto* statement = new FrmDeudas2(&FrmMain::Instance());
  Modal::ShowModal(statement);
  WindowRegistry::Unload(statement);
  unsetCursor();
}
