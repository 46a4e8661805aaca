/*
 * Lists, adds, removes and logs in the cashiers held in a single record of Cajeros.dbe. The
 * constructor reads that record into record_ and fills List1, whose items carry the slot that
 * indexes the record's arrays. Keys arrive at Form_KeyDown, where Enter works in two stages:
 * Select_Cajero fixes the slot and its expected password, then Login_Cajero compares the typed
 * text and puts that cashier on duty in FrmMain and in the settings. Closing the window writes
 * record_ back and releases the file.
 */
#include "sale/FrmCajeros.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "core/Module1State.h"
#include "core/Passwords.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/RaisedPanel.h"

using namespace KeyCodes;

// The leading space sorts this item ahead of names that begin with a letter, which puts it on row
// 0, the row Delete_Cajero refuses.
const QString FrmCajeros::kFreeCashierItem = QStringLiteral(" --- CAJERO LIBRE ---");

namespace {

// Slot 0 stands for nobody in particular, so the loops over named cashiers start at 1.
constexpr int kFreeCashier = 0;
constexpr int kPasswordLength = 9;
const QString kFreeCashierName = QStringLiteral("Cajero Libre");
const QString kCancelled = QStringLiteral("Operación cancelada.");
const QString kNewTitle = QStringLiteral("Crear Nuevo cajero");

// The list is sorted, so a row number says nothing about the slot; the slot travels in the item's
// user data instead. Passing the list to the constructor inserts the item and gives the list
// ownership of it.
QListWidgetItem* addCashier(QListWidget* list, const QString& name, int slot) {
  auto* item = new QListWidgetItem(name, list);
  item->setData(Qt::UserRole, slot);
  return item;
}

}  // namespace

FrmCajeros::FrmCajeros(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      PanelActual(RaisedPanel(this, QStringLiteral("PanelActual"), QStringLiteral("Cajero Actual:"), {60, 60, 1455, 315})),
      LblActual(new QLabel(QStringLiteral("Ninguno"), this)),
      PanelNombre(RaisedPanel(this, QStringLiteral("PanelNombre"), QStringLiteral("Nombre:"), {60, 480, 3735, 315})),
      List1(new QListWidget(this)),
      PanelClave(RaisedPanel(this, QStringLiteral("PanelClave"), QStringLiteral("Contraseña:"), {60, 3000, 1455, 315})),
      Text1(new QLineEdit(this)) {
  setObjectName(QStringLiteral("FrmCajeros"));
  setWindowTitle(QStringLiteral("Cajeros"));
  setFixedSize(px(3855), px(3435));
  LblActual->setObjectName(QStringLiteral("LblActual"));
  LblActual->setGeometry(px(1575), px(60), px(2220), px(315));
  List1->setObjectName(QStringLiteral("List1"));
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::TypeWriter);
  List1->setFont(fixed);
  List1->setSortingEnabled(true);
  List1->setGeometry(px(60), px(840), px(3735), px(2100));
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setMaxLength(kPasswordLength);
  Text1->setEnabled(false);
  Text1->setGeometry(px(1575), px(3000), px(2220), px(315));
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  LblActual->setText(FrmMain::Instance().NombreCajeroActual);
  file_ = std::make_unique<RecordFile>(M1.DataPath + QStringLiteral("Cajeros.dbe"), CajerosRecord::kLength);
  // One record holds the whole table of cashiers, so each save rewrites all the slots together.
  record_ = CajerosRecord::FromBytes(file_->Get(1));
  for (int slot = 1; slot < CajerosRecord::kSlots; ++slot)
    if (!record_.IsFree(slot)) addCashier(List1, record_.CajeroNombre[slot], slot);
  addCashier(List1, kFreeCashierItem, kFreeCashier);
  // Selected only after all the items are in, because sorting can move rows with each insertion.
  List1->setCurrentRow(0);
}

// Defined here, where RecordFile is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
FrmCajeros::~FrmCajeros() = default;

void FrmCajeros::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Whether List1 is enabled tells which stage Enter belongs to: enabled means choose, disabled
// means check the password. A key that was acted on is set to 0, while the early return leaves any
// other key as it came, so that typing still reaches the controls.
void FrmCajeros::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const int16_t key = KeyCode;
  if (key == vbKeyEscape) {
    close();
  } else if (key == vbKeyReturn && List1->isEnabled()) {
    Select_Cajero();
  } else if (key == vbKeyReturn) {
    Login_Cajero();
  } else if (Shift == kCtrlMask && key == 78) {  // N
    New_Cajero();
  } else if (Shift == kCtrlMask && key == vbKeyDelete) {
    Delete_Cajero();
  } else {
    return;
  }
  KeyCode = 0;
}

// Gives -1 when no row is current, which callers must handle before indexing the record.
int FrmCajeros::selectedSlot() const {
  const QListWidgetItem* item = List1->currentItem();
  return item ? item->data(Qt::UserRole).toInt() : -1;
}

void FrmCajeros::saveRecord() { file_->Put(1, record_.ToBytes()); }

// Takes the lowest free slot, so with slots 1 and 3 in use the new cashier gets 2. The record is
// touched only after the name and both passwords have been accepted, so giving up at one of those
// prompts changes nothing.
void FrmCajeros::New_Cajero() {
  int slot = 1;
  while (slot < CajerosRecord::kSlots && !record_.IsFree(slot)) ++slot;
  if (slot == CajerosRecord::kSlots) {
    Prompt::MsgBox(QStringLiteral("El número máximo cajeros (99) ha sido exedido. Elimine alguno existente para añadir "
                                  "uno nuevo."),
                   vbExclamation);
    return;
  }
  const QString name = Prompt::InputBox(QStringLiteral("Introduzca el nombre del nuevo Cajero. (Máx. 20 caracteres.)"),
                                        QStringLiteral("Crear Nuevo Cajero"))
                           .left(CajerosRecord::kNameLength);
  if (name.isEmpty()) {
    Prompt::MsgBox(kCancelled);
    return;
  }
  const QString password =
      Prompt::InputBox(QStringLiteral("Introduzca una contraseña. (Máx. 9 caracteres)"), kNewTitle);
  const QString repeated =
      password.isEmpty() ? QString() : Prompt::InputBox(QStringLiteral("Repita la contraseña, por favor."), kNewTitle);
  if (password.isEmpty() || repeated.isEmpty()) {
    Prompt::MsgBox(kCancelled);
    return;
  }
  if (password != repeated) {
    Prompt::MsgBox(QStringLiteral("Las contraseñas no coinciden. Operación cancelada."));
    return;
  }
  // Brought to exactly nine characters before encoding: "abc" gains six spaces and a longer text
  // loses its tail. Select_Cajero trims the padding off again after decoding, so the two must stay
  // in step.
  const QString padded = Vb::Trim(password).leftJustified(kPasswordLength, QLatin1Char(' '), true);
  // The commission is optional: Cancel or an empty answer leaves none.
  const double commission =
      TypedNumber::Ask(QStringLiteral("Introduzca el porcentaje (0 - 100%) de Comisión. [Opcional]"), kNewTitle,
                       QStringLiteral("0"), {.name = QStringLiteral("Comisión"), .lowest = 0, .highest = 100})
          .value_or(0);
  record_.CajeroNombre[slot] = name;
  record_.CajeroClave[slot] = MODULE1::EncodePwd(padded);
  record_.CajeroComision[slot] = static_cast<float>(commission);
  saveRecord();
  // The item itself is made current, since its row depends on where the sort placed it.
  List1->setCurrentItem(addCashier(List1, name, slot));
}

void FrmCajeros::Delete_Cajero() {
  const int slot = selectedSlot();
  // Refuses the free cashier, and also slot -1 when nothing is selected.
  if (List1->currentRow() <= 0 || slot <= 0) return;
  if (Prompt::MsgBox(QStringLiteral("Eliminar el nombre de Cajero actualmente seleccionado.\nEsta Ud. seguro?"),
                     vbOKCancel, QStringLiteral("Vendal")) == vbCancel)
    return;
  // Changes only the copy in memory; the file follows at the next saveRecord, at the latest when
  // the window closes.
  record_.CajeroNombre[slot].clear();
  // takeItem hands ownership to the caller, so the item has to be deleted here.
  delete List1->takeItem(List1->currentRow());
  List1->setCurrentRow(0);
}

void FrmCajeros::Select_Cajero() {
  // Disabling the list freezes the choice and turns the next Enter into a log-in. Nothing here
  // enables it again: choosing another cashier means reopening the window.
  List1->setEnabled(false);
  // With no current row, -1 is raised to 0 and the free cashier is taken.
  chosenSlot_ = std::max(selectedSlot(), kFreeCashier);
  expectedPassword_ =
      chosenSlot_ == kFreeCashier ? QString() : Vb::Trim(MODULE1::DecodePwd(record_.CajeroClave[chosenSlot_]));
  Text1->setEnabled(true);
  Text1->setFocus();
}

void FrmCajeros::Login_Cajero() {
  if (Text1->text() != expectedPassword_) {
    Prompt::MsgBox(QStringLiteral("Contraseña incorrecta."), vbCritical, QStringLiteral("Vendal"));
    // The chosen slot and expected password stay as they are, so the cashier can simply type
    // again.
    Text1->clear();
    return;
  }
  FrmMain& main = FrmMain::Instance();
  main.NumeroCajeroActual = static_cast<int16_t>(chosenSlot_);
  main.NombreCajeroActual =
      chosenSlot_ == kFreeCashier ? kFreeCashierName : Vb::Trim(record_.CajeroNombre[chosenSlot_]);
  main.Write_Bkspc(QStringLiteral("Cambio de cajero. Cajero Actual: ") + main.NombreCajeroActual, 0, true);
  MODULE1::SaveSett(QStringLiteral("NumeroCajeroActual"), chosenSlot_);
  MODULE1::SaveSett(QStringLiteral("NombreCajeroActual"), main.NombreCajeroActual);
  close();
}

void FrmCajeros::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

// Runs on each close event. Resetting file_ makes a second call return at once, so the record is
// not written through a closed file.
void FrmCajeros::Form_Unload() {
  if (!file_) return;
  saveRecord();
  file_.reset();
}
