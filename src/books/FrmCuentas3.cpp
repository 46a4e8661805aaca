/*
 * Edits an account's name, column titles, starting column and clearing rule. load takes the Id
 * from FrmCuentas::paramCuentas once, the fields hold the edits, and only the OK button writes
 * them to the book. OK, Cancel and Esc all end in closeEvent, which takes the window off the
 * registry and leaves Rejected as the dialog's result, so the result does not tell whether
 * anything was saved.
 */
#include "books/FrmCuentas3.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "books/FrmCuentas.h"
#include "books/LedgerBook.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWidth = 5490, kHeight = 3360;
}  // namespace

FrmCuentas3::FrmCuentas3(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmCuentas3"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  load();
}

void FrmCuentas3::buildWindow() {
  SSPanel1 = Twips::Place(new QFrame(this), u"SSPanel1"_s, {60, 60, kWidth - 120, 2640});
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  const std::array<QString, 5> captions = {u"Foco inicial en:"_s, u"Nombre de la Cuenta:"_s,
                                           u"Descripción Columna Debe:"_s, u"Descripción Columna Haber:"_s,
                                           u"Descripción Columna Detalle:"_s};
  for (int i = 1; i <= 4; ++i) {
    // Rows 405 twips apart: box 1 starts at 150 and box 4 at 1365, ending at 1680, just above the
    // options at 1755.
    const int top = 150 + 405 * (i - 1);
    lbl[i] = Twips::Place(new QLabel(captions[i], SSPanel1), u"lbl_%1"_s.arg(i), {120, top + 30, 2460, 255});
    txt[i] = Twips::Place(new QLineEdit(SSPanel1), u"txt_%1"_s.arg(i), {2640, top, 2610, 315});
    txt[i]->setMaxLength(LedgerBook::kNameLength);
    txt[i]->installEventFilter(this);
  }
  lbl[0] = Twips::Place(new QLabel(captions[0], SSPanel1), u"lbl_0"_s, {120, 1800, 1500, 255});
  SSOption1[0] = Twips::Place(new QRadioButton(u"Columna Debe"_s, SSPanel1), u"SSOption1_0"_s, {1680, 1755, 1680, 315});
  SSOption1[1] = Twips::Place(new QRadioButton(u"Columna Haber"_s, SSPanel1), u"SSOption1_1"_s, {3480, 1755, 1770, 315});
  SSCheck1 = Twips::Place(new QCheckBox(u"Eliminar todos los registros, cuando el Saldo sea cero."_s, SSPanel1),
                          u"SSCheck1"_s, {120, 2175, 5130, 315});
  CMDok = Twips::Place(new QPushButton(u"&OK"_s, this), u"CMDok"_s, {2760, 2820, 1215, 375});
  CMDcancelar = Twips::Place(new QPushButton(u"Cancelar"_s, this), u"CMDcancelar"_s, {4095, 2820, 1215, 375});
  // Enter moves between the boxes; it never presses a button by itself.
  for (QPushButton* button : {CMDok, CMDcancelar}) button->setAutoDefault(false);
  connect(CMDok, &QPushButton::clicked, this, [this] { CMDok_Click(); });
  connect(CMDcancelar, &QPushButton::clicked, this, [this] { CMDcancelar_Click(); });
}

void FrmCuentas3::load() {
  // Kept for the save, so a later change of the shared parameter cannot redirect it; negative
  // values count as a new account. An Id the book does not have leaves the defaults of Account in
  // the fields.
  id_ = qMax(0, FrmCuentas::paramCuentas);
  LedgerBook::Account account;
  if (id_ > 0) {
    if (const std::optional<LedgerBook::Account> stored = LedgerBook::FindAccount(id_)) account = *stored;
  }
  setWindowTitle(id_ > 0 ? u" Edición de Cuenta"_s : u" Cuenta Nueva"_s);
  txt[1]->setText(account.Nombre);
  txt[2]->setText(account.TituloDebe);
  txt[3]->setText(account.TituloHaber);
  txt[4]->setText(account.TituloDetalle);
  SSOption1[0]->setChecked(account.FocoDebe);
  SSOption1[1]->setChecked(!account.FocoDebe);
  SSCheck1->setChecked(account.BorrarEnCero);
}

void FrmCuentas3::CMDok_Click() {
  // A name of blanks alone is refused, but an accepted one is handed over as typed, untrimmed. An
  // error thrown by SaveAccount leaves the dialog open, since close comes after it.
  if (Vb::Trim(txt[1]->text()).isEmpty()) {
    Prompt::MsgBox(u"Indique un Nombre para esta Cuenta, por favor"_s, vbExclamation);
    txt[1]->setFocus();
    return;
  }
  LedgerBook::Account account;
  account.Id = id_;
  account.Nombre = txt[1]->text();
  account.TituloDebe = txt[2]->text();
  account.TituloHaber = txt[3]->text();
  account.TituloDetalle = txt[4]->text();
  account.FocoDebe = SSOption1[0]->isChecked();
  account.BorrarEnCero = SSCheck1->isChecked();
  LedgerBook::SaveAccount(account);
  close();
}

void FrmCuentas3::CMDcancelar_Click() { close(); }

void FrmCuentas3::reject() { CMDcancelar_Click(); }

bool FrmCuentas3::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  // Deferred until the event has been handled, because the mouse press that gave the focus would
  // clear the selection. Tying the timer to the box drops the call if the box goes first.
  if (box && event->type() == QEvent::FocusIn) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  if (box && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // The last box leads to the Debe option. Returning true keeps Enter from reaching the
      // dialog.
      if (box == txt[4]) SSOption1[0]->setFocus();
      else focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmCuentas3::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    // Set first, so that a close arriving through done or later does not unregister the window
    // twice.
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}
