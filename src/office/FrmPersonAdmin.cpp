/*
 * Keeps the employees' records: a list of nicks on the left, the fields of the selected one on the
 * right, and buttons that act on that selection through Personnel. Selecting an entry loads it
 * afresh by the Id held in the list item, and the same routine restores the boxes when an entry or
 * edit is dropped. Whether a new entry is open is not held in a variable but read from the
 * disabled "&Nuevo" button, so newEntry and endNewEntry must switch the buttons and the list as a
 * pair. "&Guardar" is enabled by changes in the boxes or the level and disabled again after
 * loading or saving.
 */
#include "office/FrmPersonAdmin.h"

#include <QCloseEvent>
#include <algorithm>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "office/PasswordChange.h"
#include "office/Personnel.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

namespace {

constexpr int kWidth = 7710, kHeight = 4980;
// The values are positions in Command1, and the captions and places in buildWindow follow the same
// order.
enum Button { kNew = 0, kSave = 1, kDelete = 2, kClose = 3, kPassword = 4 };
// The first seven boxes, 0 to 6, match fields of the employee record; the commission, box 7, is
// neither loaded nor saved.
constexpr int kName = 0, kNick = 1, kPay = 6, kCommission = 7, kStoredBoxes = 7;

// A box of figures takes every key typed into it: a salary cut to the box's length would
// be another figure; saving refuses one its field cannot hold, by the field's name.
struct Box {
  const char* caption;
  int maxLength;  // 0: no limit
  int width;      // twips
};
constexpr std::array<Box, 8> kBoxes = {{{"Nombre:", 25, 3780},
                                        {"Nick:", 12, 1740},
                                        {"Dirección:", 30, 3780},
                                        {"Teléfono", 12, 1740},
                                        {"DNI:", 11, 1740},
                                        {"Cargo:", 0, 3780},
                                        {"Salario:", 0, 1740},
                                        {"Comisión:", 0, 1740}}};
// A new entry is open while "&Nuevo" is disabled.
bool inNewEntry(const std::array<QPushButton*, 5>& buttons) { return !buttons[kNew]->isEnabled(); }

constexpr int kRowPitch = 390, kCaptionLeft = 2400, kCaptionWidth = 1050, kBoxLeft = 3510, kRowHeight = 330;

}  // namespace

FrmPersonAdmin::FrmPersonAdmin(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmPersonAdmin"));
  setWindowTitle(QStringLiteral("Administración de Personal"));
  setFixedSize(px(kWidth), px(kHeight));
  // The controls must exist before Form_Load, whose first selection already writes to the boxes,
  // the level and the buttons.
  buildWindow();
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmPersonAdmin::buildWindow() {
  SSTab1 = Twips::Place(new QTabWidget(this), QStringLiteral("SSTab1"), {60, 60, kWidth - 120, kHeight - 120});
  auto* page = new QWidget;
  SSTab1->addTab(page, QStringLiteral("Personal"));
  const QFont fixed = Fonts::Font(QStringLiteral("Fixedsys"), 9);
  List1 = Twips::Place(new QListWidget(page), QStringLiteral("List1"), {120, 150, 2160, 3660});
  List1->setFont(fixed);
  connect(List1, &QListWidget::currentRowChanged, this, &FrmPersonAdmin::List1_Click);
  for (int i = 0; i < static_cast<int>(Text1.size()); ++i) {
    // Rows are 390 twips apart: the salary, box 6, lies at 150 + 390 * 6 = 2490, and the level
    // below the eight boxes at 3270.
    const int top = 150 + kRowPitch * i;
    auto* caption = Twips::Place(new QLabel(QString::fromUtf8(kBoxes[i].caption), page),
                                 QStringLiteral("Label1_%1").arg(i), {kCaptionLeft, top, kCaptionWidth, kRowHeight});
    caption->setFrameStyle(QFrame::Panel | QFrame::Raised);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1[i] = Twips::Place(new QLineEdit(page), QStringLiteral("Text1_%1").arg(i),
                            {kBoxLeft, top, kBoxes[i].width, kRowHeight});
    Text1[i]->setFont(fixed);
    // A limit of 0 is skipped because QLineEdit would take it literally and accept no text.
    if (kBoxes[i].maxLength) Text1[i]->setMaxLength(kBoxes[i].maxLength);
    Text1[i]->installEventFilter(this);
    // The buttons are created further down, which works because the lambda looks up Command1 only
    // when a text changes, and no box is written before then.
    connect(Text1[i], &QLineEdit::textChanged, this, [this] { Command1[kSave]->setEnabled(true); });
  }
  Twips::Place(new QLabel(QStringLiteral("%"), page), QStringLiteral("Label2"),
               {kBoxLeft + kBoxes[kPay].width + 60, 150 + kRowPitch * kPay, 240, kRowHeight});
  const int comboTop = 150 + kRowPitch * static_cast<int>(Text1.size());
  auto* access = Twips::Place(new QLabel(QStringLiteral("Acceso:"), page), QStringLiteral("Label1_8"),
                              {kCaptionLeft, comboTop, kCaptionWidth, kRowHeight});
  access->setFrameStyle(QFrame::Panel | QFrame::Raised);
  access->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Combo1 = Twips::Place(new QComboBox(page), QStringLiteral("Combo1"), {kBoxLeft, comboTop, 2010, kRowHeight + 30});
  Combo1->setFont(fixed);
  // activated comes only from a choice by the user, so setting the level from code does not enable
  // "&Guardar"; textChanged, in contrast, also follows setText.
  connect(Combo1, &QComboBox::activated, this, [this] { Command1[kSave]->setEnabled(true); });
  const std::array<const char*, 5> captions = {"&Nuevo", "&Guardar", "&Eliminar", "&Cerrar", "C&ambiar Contraseña"};
  const std::array<QRect, 5> places = {{{120, 3960, 1125, 405},
                                        {1305, 3960, 1125, 405},
                                        {2490, 3960, 1125, 405},
                                        {6300, 3960, 1125, 405},
                                        {3675, 3960, 2025, 405}}};
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), page),
                               QStringLiteral("Command1_%1").arg(i), places[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
}

void FrmPersonAdmin::Form_Load() {
  MODULE1::CenterForm(this);
  for (const Personnel::Employee& employee : Personnel::Listed()) {
    auto* item = new QListWidgetItem(employee.Nick, List1);
    item->setData(Qt::UserRole, employee.Id);
  }
  // The order is the meaning of the stored level: 0 "Operador", 1 "Administrador", 2
  // "Propietario". The items must be in place before the first selection, which sets the index
  // from the record.
  Combo1->addItems({QStringLiteral("Operador"), QStringLiteral("Administrador"), QStringLiteral("Propietario")});
  // Making the first row current emits currentRowChanged, and so fills the boxes through
  // List1_Click.
  if (List1->count() > 0) List1->setCurrentRow(0);
  Command1[kSave]->setEnabled(false);
}

qint64 FrmPersonAdmin::selectedId() const {
  const QListWidgetItem* item = List1->currentItem();
  // 0 stands for nobody. An item can be current without being selected, so both are checked before
  // its Id is used.
  return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

void FrmPersonAdmin::List1_Click() {
  const std::optional<Personnel::Employee> employee = Personnel::Find(selectedId());
  // With nobody selected, or a record no longer found, the boxes keep what they show.
  if (!employee) return;
  const std::array<QString, 6> values = {employee->Nombre, employee->Nick, employee->Dir,
                                         employee->Tel,    employee->DNI,  employee->Cargo};
  for (int i = 0; i < static_cast<int>(values.size()); ++i) Text1[i]->setText(values[i]);
  Text1[kPay]->setText(Vb::Format(employee->SxH, M1.MoneyFormat));
  Combo1->setCurrentIndex(employee->Level);
  // This must come last, since the setText calls above have enabled the button through
  // textChanged.
  Command1[kSave]->setEnabled(false);
}

void FrmPersonAdmin::Command1_Click(int Index) {
  switch (Index) {
    case kNew: newEntry(); break;
    case kSave: save(); break;
    case kDelete: removeSelected(); break;
    case kClose: close(); break;
    case kPassword: changePassword(); break;
    default: break;
  }
}

void FrmPersonAdmin::newEntry() {
  // Disabling "&Nuevo" is what marks the entry as open for save(). The list is locked too, so its
  // selection stays put and Esc can go back to that employee.
  for (int i : {kNew, kDelete, kClose}) Command1[i]->setEnabled(false);
  List1->setEnabled(false);
  for (int i = 0; i < kStoredBoxes; ++i) Text1[i]->clear();
  Combo1->setCurrentIndex(0);
  // Enabled explicitly because clearing boxes that were already empty emits no textChanged.
  Command1[kSave]->setEnabled(true);
  Text1[kName]->setFocus();
}

void FrmPersonAdmin::endNewEntry() {
  for (int i : {kNew, kDelete, kClose}) Command1[i]->setEnabled(true);
  List1->setEnabled(true);
}

// A new employee is stored and becomes the selected one; an edit never touches the
// password, which only "C&ambiar Contraseña" changes.
void FrmPersonAdmin::save() {
  // In a new entry an empty nick is made from the name; with both empty the message appears and
  // the entry stays open. An edit does not go through this check.
  const bool adding = inNewEntry(Command1);
  if (adding && Text1[kNick]->text().isEmpty()) {
    if (Text1[kName]->text().isEmpty()) {
      Prompt::MsgBox(QStringLiteral("Debe especificar al menos un Nick"), vbCritical);
      return;
    }
    Text1[kNick]->setText(Personnel::Make_Nick(Text1[kName]->text()));
  }
  Personnel::Employee employee;
  employee.Id = adding ? 0 : selectedId();
  // Without a selection there is no record to update, and Id 0 must not reach Personnel::Update.
  if (!adding && employee.Id == 0) return;
  // This comes before anything is stored, so a salary that is not accepted leaves the record, the
  // boxes and an open entry as they were.
  const std::optional<double> pay = TypedNumber::Take(Text1[kPay], {QStringLiteral("Salario")});
  if (!pay) return;
  employee.Nombre = Text1[0]->text();
  employee.Nick = Text1[1]->text();
  employee.Dir = Text1[2]->text();
  employee.Tel = Text1[3]->text();
  employee.DNI = Text1[4]->text();
  employee.Cargo = Text1[5]->text();
  employee.SxH = *pay;
  // A combo box with nothing chosen answers -1, which is stored as 0, "Operador".
  employee.Level = std::max(0, Combo1->currentIndex());
  if (adding) {
    // The employee is stored first because the Id comes from Personnel::Add, and the entry is
    // closed only afterwards, so if storing throws it remains open.
    employee.Id = Personnel::Add(employee);
    endNewEntry();
    auto* item = new QListWidgetItem(employee.Nick, List1);
    // The Id has to be on the item before it becomes current, since that change calls List1_Click,
    // which looks the employee up by it.
    item->setData(Qt::UserRole, employee.Id);
    List1->setCurrentItem(item);
  } else {
    Personnel::Update(employee);
    // The nick is the only field the list shows, so an edit just renames the item in place.
    if (QListWidgetItem* item = List1->currentItem()) item->setText(employee.Nick);
  }
  Command1[kSave]->setEnabled(false);
}

void FrmPersonAdmin::removeSelected() {
  const qint64 id = selectedId();
  if (id == 0) return;
  Personnel::Remove(id);
  const int row = List1->currentRow();
  // The entry above shows at once, so that the boxes never hold a deleted employee
  // while another one is selected.
  QSignalBlocker quiet(List1);
  // takeItem hands the item over to the caller, which therefore has to delete it.
  delete List1->takeItem(row);
  // Qt may already have moved the current row to a neighbour while signals were blocked. Going to
  // -1 first makes the next setCurrentRow a real change, so that it emits the signal that loads
  // the boxes.
  List1->setCurrentRow(-1);
  quiet.unblock();
  // Removing row 3 selects row 2. Removing row 0 selects nothing, and selectedId then answers 0,
  // which stops edits, deletion and password changes until an entry is chosen.
  if (row > 0) List1->setCurrentRow(row - 1);
}

void FrmPersonAdmin::changePassword() {
  const qint64 id = selectedId();
  if (id == 0) return;
  const PasswordChange::Outcome outcome = PasswordChange::Ask(id);
  // Focus moves to "&Cerrar" after these two outcomes; after another one it is left alone.
  if (outcome == PasswordChange::Outcome::Mismatch || outcome == PasswordChange::Outcome::Changed)
    Command1[kClose]->setFocus();
}

// ---- Boxes ----------------------------------------------------------------------------

bool FrmPersonAdmin::eventFilter(QObject* watched, QEvent* event) {
  const auto box = std::find(Text1.begin(), Text1.end(), watched);
  if (box == Text1.end()) return QDialog::eventFilter(watched, event);
  QLineEdit* edit = *box;
  switch (event->type()) {
    case QEvent::FocusIn:
      // Queued because a mouse press that brings the focus is handled after this event and would
      // place the cursor, undoing a selection made at once.
      QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
      break;
    case QEvent::FocusOut:
      // Leaving a box drops the spaces at its ends; when there were some, the changed text also
      // enables "&Guardar".
      if (edit->text() != Vb::Trim(edit->text())) edit->setText(Vb::Trim(edit->text()));
      break;
    case QEvent::KeyPress: {
      const int index = static_cast<int>(box - Text1.begin());
      // The handler sets the code to 0 for a key it has used, and the result decides whether the
      // box still receives the key.
      return KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event),
                                    [&](int16_t& code, int16_t&) { Text1_KeyDown(index, code); });
    }
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// Return in the name box replaces the nick with one made from the name, even if one was typed, and
// moves there. Esc in a box drops a new entry or unsaved changes: endNewEntry does no harm when
// none is open, and List1_Click reloads the selected employee.
void FrmPersonAdmin::Text1_KeyDown(int Index, int16_t& KeyCode) {
  if (KeyCode == KeyCodes::vbKeyReturn && Index == kName) {
    KeyCode = 0;
    Text1[kNick]->setText(Personnel::Make_Nick(Text1[kName]->text()));
    Text1[kNick]->setFocus();
  } else if (KeyCode == KeyCodes::vbKeyEscape) {
    KeyCode = 0;
    endNewEntry();
    List1_Click();
  }
}

void FrmPersonAdmin::closeEvent(QCloseEvent* event) {
  // The window's close box leads here even while "&Cerrar" is disabled, and an open entry is then
  // dropped without being stored. The flag keeps the steps below to a single run.
  if (!unloaded_) {
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);  // ends a modal showing
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmPersonAdmin::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Esc outside the boxes leaves the window as it is; "&Cerrar" and the close box close it.
void FrmPersonAdmin::reject() {}
