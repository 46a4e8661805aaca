#include "office/FrmToDo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include "core/ReceiptText.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 9345, kHeight = 6390;
const std::array<const char*, ToDoFile::kLists> kHeaders = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                                            "Viernes", "Sábado", "Pendientes"};
const std::array<QRect, ToDoFile::kLists> kPlaces = {{{120, 480, 2895, 1425},
                                                      {3180, 480, 2895, 1425},
                                                      {120, 2580, 2895, 1425},
                                                      {3180, 2580, 2895, 1425},
                                                      {120, 4680, 2895, 1425},
                                                      {3180, 4680, 2895, 1425},
                                                      {6300, 480, 2895, 5520}}};
const QString kIdleHeader = u"QLabel { background-color: #E0E0E0; color: #010000; }"_s;
const QString kFocusedHeader = u"QLabel { background-color: black; color: white; }"_s;

// Leaves an empty list without a current row, which removeEntry checks for.
void selectFirst(QListWidget* list) {
  if (list->count() > 0) list->setCurrentRow(0);
}

}  // namespace

FrmToDo::FrmToDo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmToDo"_s);
  setWindowTitle(u"Actividades por Hacer"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  const ToDoFile::Lists lists = ToDoFile::Read();
  for (int i = 0; i < ToDoFile::kLists; ++i) List1[i]->addItems(lists[i]);
  selectFirst(List1[0]);
}

void FrmToDo::buildWindow() {
  for (int i = 0; i < ToDoFile::kLists; ++i) {
    const QRect& place = kPlaces[i];
    // The header's place is derived from its list: 360 twips higher and equally wide, so a list at
    // 480 has its header at 120.
    Label1[i] = Twips::Place(new QLabel(QString::fromUtf8(kHeaders[i]), this), u"Label1_%1"_s.arg(i),
                             {place.x(), place.y() - 360, place.width(), 255});
    Label1[i]->setFont(Fonts::Font(u"Arial"_s, 9.75, true));
    Label1[i]->setAlignment(Qt::AlignCenter);
    Label1[i]->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label1[i]->setStyleSheet(kIdleHeader);
    Label1[i]->setContextMenuPolicy(Qt::CustomContextMenu);
    // mnuMain is created only after this loop. The lambda captures this and reads the member when
    // the menu is asked for, by which time it is set. Asking for it on a header does not change
    // CurrentList, so the menu works on the list that last had the focus.
    connect(Label1[i], &QWidget::customContextMenuRequested, this,
            [this, i](const QPoint& at) { mnuMain->popup(Label1[i]->mapToGlobal(at)); });
    List1[i] = Twips::Place(new QListWidget(this), u"List1_%1"_s.arg(i), place);
    List1[i]->installEventFilter(this);
    // The right button works on the list it is pressed on, which takes the focus first.
    List1[i]->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List1[i], &QWidget::customContextMenuRequested, this, [this, i](const QPoint& at) {
      List1[i]->setFocus();
      CurrentList = i;
      mnuMain->popup(List1[i]->viewport()->mapToGlobal(at));
    });
  }
  mnuMain = new QMenu(this);
  mnuMain->setObjectName(u"mnuMain"_s);
  const std::array<QString, 2> items = {u"Introducir nueva actividad"_s, u"Eliminar la actividad seleccionada"_s};
  for (int i = 0; i < 2; ++i) {
    QAction* item = mnuMain->addAction(items[i]);
    item->setObjectName(u"mnuEdit_%1"_s.arg(i));
    connect(item, &QAction::triggered, this, [this, i] { mnuEdit_Click(i); });
  }
}

bool FrmToDo::eventFilter(QObject* watched, QEvent* event) {
  // The position found in the array is the index used everywhere else; events of other objects go
  // to the base class.
  const auto list = std::find(List1.begin(), List1.end(), watched);
  if (list == List1.end()) return QDialog::eventFilter(watched, event);
  const int index = static_cast<int>(list - List1.begin());
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // Focus events are noted and then still passed on, because the list needs them for its own
      // drawing. Only a key taken by the handler stops here.
      focusList(index, event->type() == QEvent::FocusIn);
      break;
    case QEvent::KeyPress:
      if (KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event),
                                 [&](int16_t& code, int16_t& shift) { List1_KeyDown(index, code, shift); }))
        return true;
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// Losing the focus resets the header's colours but leaves CurrentList alone, so the menu commands
// still know their list while the menu or a prompt holds the focus.
void FrmToDo::focusList(int index, bool in) {
  if (in) {
    CurrentList = index;
    // A selection already made is kept; the first row is chosen only when the list has entries and
    // none is selected.
    if (List1[index]->count() > 0 && List1[index]->selectedItems().isEmpty()) selectFirst(List1[index]);
  }
  Label1[index]->setStyleSheet(in ? kFocusedHeader : kIdleHeader);
}

// Ctrl must be the only modifier held. The last else returns before KeyCode is zeroed, so keys
// without a command, such as the arrows, still reach the list.
void FrmToDo::List1_KeyDown(int Index, int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  if (ctrl && KeyCode == 'N') addEntry(Index);
  else if (ctrl && KeyCode == KeyCodes::vbKeyDelete) removeEntry(Index);
  else if (ctrl && KeyCode == 'A') MODULE1::ShowKeyHelp(u"frmtodo"_s);
  else if (KeyCode == KeyCodes::vbKeyEscape) close();
  else return;
  KeyCode = 0;
}

void FrmToDo::mnuEdit_Click(int Index) {
  if (Index == 0) addEntry(CurrentList);
  else removeEntry(CurrentList);
}

// The first character goes to capitals before the blanks around are trimmed, so an
// answer that begins with a blank keeps its first letter as typed.
void FrmToDo::addEntry(int index) {
  const QString entry = Vb::Trim(MODULE1::UcFirst(Prompt::InputBox(u"Introduzca la Nueva Actividad:"_s, u"Vendal"_s)));
  // An answer that is empty once trimmed adds nothing.
  if (!entry.isEmpty()) List1[index]->addItem(entry);
  // The new entry goes to the end, yet the selection returns to the first row.
  selectFirst(List1[index]);
}

void FrmToDo::removeEntry(int index) {
  QListWidget* list = List1[index];
  // Both tests are needed, since a QListWidget can have a current row that is not selected.
  if (list->currentRow() < 0 || list->selectedItems().isEmpty()) return;
  if (Prompt::MsgBox(u"Eliminar el actual item de la Lista.\nEstá Ud. seguro?"_s,
                     vbYesNo | vbQuestion | vbDefaultButton2, u"Vendal"_s) != vbYes)
    return;
  // takeItem hands the item over to the caller, so it has to be deleted here.
  delete list->takeItem(list->currentRow());
  selectFirst(list);
}

// The file is written before unloaded_ is set. After a failed write the flag is still false, so
// the next attempt to close gathers the lists and tries again; after a successful one, a repeated
// close event does not write a second time.
void FrmToDo::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    ToDoFile::Lists lists;
    for (int i = 0; i < ToDoFile::kLists; ++i)
      for (int row = 0; row < List1[i]->count(); ++row) lists[i].append(List1[i]->item(row)->text());
    // The lists live only in this window until they reach the file: it stays open.
    if (!ToDoFile::Write(lists)) {
      Prompt::MsgBox(u"No se pudieron guardar las listas en el archivo To_Do.dbe.\n"
                     u"Revise la carpeta de datos y cierre la ventana nuevamente."_s,
                     vbCritical, u"Vendal"_s);
      event->ignore();
      return;
    }
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmToDo::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Esc arrives here and closes like any other way, so the changes are saved then too; this window
// has no exit that discards them.
void FrmToDo::reject() { close(); }
