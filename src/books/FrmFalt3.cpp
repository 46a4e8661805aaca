#include "books/FrmFalt3.h"

#include <QCloseEvent>
#include <QLineEdit>

#include "books/FrmFalt.h"
#include "books/ShortageBook.h"
#include "controls/FlexGrid.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "customers/ControlKeys.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"


using namespace Qt::StringLiterals;

namespace {
constexpr int kWidth = 2820, kHeight = 2790;  // inside the tool window's frame
constexpr int kName = 0, kId = 1;
constexpr int16_t kNoList = -1;
}  // namespace

FrmFalt3::FrmFalt3(FrmFalt& entry) : QDialog(&entry, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), entry_(entry) {
  setObjectName(u"FrmFalt3"_s);
  setFixedSize(px(kWidth), px(kHeight));
  Grd = new FlexGrid(this, u"Grd"_s, 0);
  Twips::Place(Grd, u"Grd"_s, {0, 0, kWidth, kHeight});
  Grd->SetCols(2);
  Grd->SetRows(1);
  Grd->SetTextMatrix(0, kName, u"Descripción"_s);
  Grd->SetTextMatrix(0, kId, u"Id"_s);
  Grd->SetColWidth(kName, 2700);
  Grd->setColumnHidden(kId, true);
  Grd->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grd->setSelectionMode(QAbstractItemView::SingleSelection);
  new ControlKeys(Grd, u" en FrmFalt3.Grd_KeyDown"_s,
                  {[this](int16_t& code, int16_t& shift) { Grd_KeyDown(code, shift); }});
  // A book that cannot be read leaves no window behind: the failure goes to the caller.
  fill();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  setWindowTitle(Vb::Trim(entry.Text1->text()).isEmpty() ? u"Abrir lista de:"_s : u"Agregar a la lista de:"_s);
  Grd->setFocus();
}

void FrmFalt3::fill() {
  const QList<ShortageBook::ShortageList> lists = ShortageBook::Lists();
  Grd->SetRows(static_cast<int>(lists.size()) + 1);
  for (int i = 0; i < lists.size(); ++i) {
    Grd->SetTextMatrix(i + 1, kName, lists[i].Descripcion);
    Grd->SetTextMatrix(i + 1, kId, QString::number(lists[i].Id));
  }
  if (!lists.isEmpty()) Grd->SetCurrentRow(1, kName);
}

int FrmFalt3::Row() const { return Grd->currentIndex().isValid() ? Grd->currentRow() + 1 : 0; }

void FrmFalt3::Grd_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const bool ctrl = Shift == KeyCodes::kCtrlMask;
  if (ctrl && KeyCode == 'N') newList();
  else if (ctrl && KeyCode == KeyCodes::vbKeyDelete) deleteList();
  else if (Shift == 0 && KeyCode == KeyCodes::vbKeyReturn) choose();
  else if (Shift == 0 && KeyCode == KeyCodes::vbKeyEscape) leave();
  else if (ctrl && KeyCode == 'A') MODULE1::ShowKeyHelp(u"frmfalt3"_s);
  else return;
  KeyCode = 0;
}

void FrmFalt3::newList() {
  const QString name = Prompt::InputBox(u"Ingrese el nombre del nuevo proveedor:"_s);
  if (name.isEmpty()) return;
  ShortageBook::AddList(name);
  fill();
}

// The selected list by its number: a name with an apostrophe, or two lists of one name,
// delete the list the user sees selected and no other.
void FrmFalt3::deleteList() {
  const int row = Row();
  if (row < 1) return;
  ShortageBook::RemoveList(Grd->TextMatrix(row, kId).toLongLong());
  fill();
}

// Without lists there is nothing to take: the chooser waits for Ctrl+N or Esc.
void FrmFalt3::choose() {
  const int row = Row();
  if (row < 1) return;
  entry_.paramFrmFalt3 = static_cast<int16_t>(Grd->TextMatrix(row, kId).toInt());
  M1.ParamStr = Grd->TextMatrix(row, kName);
  answered_ = true;
  MODULE1::Play_Sound(0);
  close();
}

void FrmFalt3::leave() {
  entry_.paramFrmFalt3 = kNoList;
  answered_ = true;
  MODULE1::Play_Sound(0);
  close();
}

void FrmFalt3::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    // The frame's close box takes no list, as Esc does.
    if (!answered_) entry_.paramFrmFalt3 = kNoList;
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmFalt3::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmFalt3::reject() { leave(); }
