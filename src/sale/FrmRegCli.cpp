/*
 * Keeps the stored customer names in a dialog worked from the keyboard. The constructor reads and
 * sorts them into List1, which is then their only copy while the window is open. A KeyPreview
 * passes the keys to Form_KeyDown, which calls the editing methods or closes the window. A pick in
 * List1 is copied to Combo1 and typing drops the pick, so Ctrl+E and Ctrl+Delete act on the picked
 * row, not on typed text. Closing writes the whole list back.
 */
#include "sale/FrmRegCli.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "sale/IdentifiedCustomers.h"
#include "sale/RaisedPanel.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace KeyCodes;
using namespace Qt::StringLiterals;

namespace {

QRect twipsRect(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }

QFont fixedSys() {
  QFont font(u"Courier New"_s);
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(true);
  return font;
}

}  // namespace

FrmRegCli::FrmRegCli(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      lbl0(RaisedPanel(this, u"lbl0"_s, u"Clientes Registrados:"_s, {60, 60, 2715, 315})),
      Label3(new QLabel(this)),
      Combo1(new QLineEdit(this)),
      List1(new QListWidget(this)),
      SSPanel1(RaisedPanel(this, u"SSPanel1"_s,
                           u"Vale Vida - Ticket Total - Multiconsumo - Canasta - Canasta Plus - Luncheon Check - "
                           u"Luncheon Cash"_s,
                           {60, 3825, 4530, 630})) {
  setObjectName(u"FrmRegCli"_s);
  setWindowTitle(u"Pago con Cupones y Tarjetas de Crédito"_s);
  resize(px(4710), px(4935));
  Label3->setObjectName(u"Label3"_s);
  Label3->setGeometry(twipsRect(2835, 60, 1755, 315));
  Label3->setAlignment(Qt::AlignCenter);
  Label3->setStyleSheet(u"background: white; color: black; font-weight: bold;"_s);
  Combo1->setObjectName(u"Combo1"_s);
  Combo1->setFont(fixedSys());
  Combo1->setToolTip(u"Presione Enter sin ningún texto para abrir la ventana de suma de Cupones."_s);
  Combo1->setGeometry(twipsRect(60, 435, 4530, 345));
  List1->setObjectName(u"Combo1List"_s);
  List1->setFont(fixedSys());
  // The list takes no focus, not even on a click, so the arrows keep coming through Combo1's
  // window keys to moveSelection.
  List1->setFocusPolicy(Qt::NoFocus);
  List1->setGeometry(twipsRect(60, 780, 4530, 2985));
  SSPanel1->setWordWrap(true);
  SSPanel1->setAlignment(Qt::AlignCenter);
  // The simple combo: a name picked in the list is the edit text; typing leaves no pick.
  connect(List1, &QListWidget::currentTextChanged, Combo1, [this](const QString& name) {
    // Dropping the pick raises this signal too, with an empty text: without the check, the first
    // letter typed after a pick would clear the edit line.
    if (List1->currentRow() >= 0) Combo1->setText(name);
  });
  // textEdited comes from the user's typing alone, not from setText, so copying a picked name does
  // not drop the pick.
  connect(Combo1, &QLineEdit::textEdited, List1, [this] { List1->setCurrentRow(-1); });
  Combo1->installEventFilter(this);
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  const QString path = IdentifiedCustomers::Path();
  QStringList stored;
  if (QFile::exists(PathMapper::ToLocal(path))) stored = IdentifiedCustomers::Names(TextFile::ReadAll(path));
  IdentifiedCustomers::Sort(stored);
  List1->addItems(stored);
  List1->setCurrentRow(-1);
  Label3->setText(QString::number(stored.size()));
  Combo1->setFocus();
}

void FrmRegCli::ShowModal(QWidget* parent) {
  // The QPointer turns null if the window is destroyed while it is shown, and Unload is then
  // skipped.
  QPointer<FrmRegCli> window = new FrmRegCli(parent);
  Modal::ShowModal(window);
  if (window) WindowRegistry::Unload(window);
}

void FrmRegCli::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// A tool window lends its keys to the sales window's menu shortcuts: the register's own
// Ctrl keys (Ctrl+E is also the sales window's discount) are claimed before any menu.
bool FrmRegCli::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride) return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool ctrl = KeyCodes::ShiftState(key->modifiers()) == kCtrlMask;
  if (ctrl && QList<int>{Qt::Key_N, Qt::Key_E, Qt::Key_Delete, Qt::Key_A}.contains(key->key())) {
    // Accepting the override makes Qt deliver the same key as an ordinary key press, which then
    // reaches Form_KeyDown.
    event->accept();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// A key used here goes back as 0; any other keeps its code, so that letters still reach the edit
// line.
void FrmRegCli::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == kCtrlMask;
  if (KeyCode == vbKeyEscape) {
    MODULE1::Play_Sound(0);
    // Esc undoes nothing: close() runs closeEvent, which stores the changes made so far.
    close();
  } else if (KeyCode == vbKeyReturn) {
    enter();
  } else if (ctrl && KeyCode == 78) {  // N
    New_Name();
  } else if (ctrl && KeyCode == 69) {  // E
    Edit_Name();
  } else if (ctrl && KeyCode == vbKeyDelete) {
    Delete_Name();
  } else if (ctrl && KeyCode == 65) {  // A
    MODULE1::ShowKeyHelp(u"FrmRegCli"_s);
  } else if (Shift == 0 && (KeyCode == vbKeyUp || KeyCode == vbKeyDown)) {
    moveSelection(KeyCode == vbKeyUp ? -1 : 1);
  } else {
    return;
  }
  KeyCode = 0;
}

// A barcode sells its article; a name closes the register. No coupon-sum window belongs
// to this system, so Enter on an empty line closes it as Esc does.
void FrmRegCli::enter() {
  const QString text = Combo1->text();
  if (MODULE1::IsEan(text)) {
    // Add_Plu takes no argument: the code has to be in M1.EntryBuffer before the call.
    M1.EntryBuffer = Vb::Trim(text);
    FrmMain::Instance().Add_Plu();
  } else {
    MODULE1::Play_Sound(0);
  }
  close();
}

void FrmRegCli::moveSelection(int step) {
  if (List1->count() == 0) return;
  // With no pick, Up and Down both go to the first name. At the ends the row stays: with 3 names,
  // Down on row 2 gives 3, held at 2.
  const int row = List1->currentRow() < 0 ? 0 : List1->currentRow() + step;
  List1->setCurrentRow(std::clamp(row, 0, List1->count() - 1));
}

QStringList FrmRegCli::names() const {
  QStringList all;
  for (int i = 0; i < List1->count(); ++i) all << List1->item(i)->text();
  return all;
}

void FrmRegCli::New_Name() {
  const QString typed = Prompt::InputBox(u"Registrar Nuevo cliente con Identidad verificada:"_s);
  if (typed.isEmpty()) return;
  const QString name = IdentifiedCustomers::Proper(typed);
  const int place = IdentifiedCustomers::SortedPlace(names(), name);
  // Inserting at the sorted place spares a new sort, and the pick that follows copies the name
  // into Combo1.
  List1->insertItem(place, name);
  List1->setCurrentRow(place);
}

void FrmRegCli::Edit_Name() {
  QListWidgetItem* item = List1->currentItem();
  if (!item || List1->currentRow() < 0) return;
  const QString typed = Prompt::InputBox(u"Edición de nombre de Cliente"_s, {}, item->text());
  if (typed.isEmpty()) return;
  // The changed name keeps its row until the sort at the next opening. A new text raises no
  // currentTextChanged, so Combo1 is set by hand.
  item->setText(IdentifiedCustomers::Proper(typed));
  Combo1->setText(item->text());
}

void FrmRegCli::Delete_Name() {
  const int row = List1->currentRow();
  if (row < 0) return;
  const QString question = u"Confirma que desea eliminar el nombre de este cliente?\n\n"_s + List1->item(row)->text();
  if (Prompt::MsgBox(question, vbYesNo | vbQuestion | vbDefaultButton2) != vbYes) return;
  // takeItem hands the item to the caller, who must delete it. Qt makes a neighbouring name
  // current as the row goes, which copies it into Combo1; hence the pick is dropped and the line
  // cleared.
  delete List1->takeItem(row);
  List1->setCurrentRow(-1);
  Combo1->clear();
}

void FrmRegCli::closeEvent(QCloseEvent* event) {
  try {
    TextFile::WriteFileAtomically(IdentifiedCustomers::Path(), IdentifiedCustomers::FileBytes(names()));
  } catch (const VbError& error) {
    // A failed write is told, but the window still closes and this showing's changes go with it.
    Prompt::MsgBox(error.description(), vbCritical);
  }
  QDialog::closeEvent(event);
}
