/*
 * Stores one typed line as a note dated today, or leads on to the list of notes when the box is
 * confirmed empty. The quick entry and the list are joined only by M1.DialogResult: OpenBook shows
 * the first modally, then reads the sign of that field to decide whether to show the second. The
 * constructor also tries to read the book and remembers a failure, on which the window closes
 * itself as soon as it is activated.
 */
#include "office/FrmNotas.h"

#include "office/FrmNotas2.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "office/FrmNotas2.h"
#include "office/NotesBook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWidth = 8700, kHeight = 1350;
constexpr int16_t kDone = -1, kOpenList = 0;
}  // namespace

FrmNotas::FrmNotas(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(u"FrmNotas"_s);
  setWindowTitle(u"Libro de Notas"_s);
  setFixedSize(px(kWidth), px(kHeight));
  const QFont titleFont = Fonts::Font(u"Arial"_s, 11.25, true);
  // The title is made twice, the second copy 15 twips further right and down (120, 90 and then
  // 135, 105), which gives the shadow. Both ignore the mouse so that a press on them reaches the
  // window and can drag it.
  for (int i = 0; i < 2; ++i) {
    Label2[i] = Twips::Place(new QLabel(u"Libro de Notas"_s, this), u"Label2_%1"_s.arg(i),
                             {120 + 15 * i, 90 + 15 * i, 3000, 300});
    QFont italic = titleFont;
    italic.setItalic(true);
    Label2[i]->setFont(italic);
    Label2[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  Label2[1]->setStyleSheet(u"color: white;"_s);
  Text1 = Twips::Place(new QLineEdit(this), u"Text1"_s, {120, 450, 8460, 345});
  Text1->setFont(Fonts::Font(u"Fixedsys"_s, 9));
  Text1->setMaxLength(NotesBook::kNoteLength);
  CMDok = Twips::Place(new QPushButton(u"Aceptar"_s, this), u"CMDok"_s, {5835, 885, 1335, 375});
  CMDcancelar = Twips::Place(new QPushButton(u"Cancelar"_s, this), u"CMDcancelar"_s, {7245, 885, 1335, 375});
  CMDok->setDefault(true);
  connect(CMDok, &QPushButton::clicked, this, &FrmNotas::CMDok_Click);
  connect(CMDcancelar, &QPushButton::clicked, this, &FrmNotas::CMDcancelar_Click);
  // The answer is preset to done, so a close that sets nothing, such as one from the window
  // system, does not lead on to the list.
  M1.DialogResult = kDone;
  WindowRegistry::Load(this);
  if (MODULE1::FromMaster(2)) MODULE1::WarnNetDown();
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label2[0]);
  MODULE1::SkinLabelColor2(Label2[1]);
  try {
    // The notes themselves are discarded; the call only finds out whether the book can be read.
    NotesBook::All();
  } catch (const std::exception&) {
    bookMissing_ = true;
  }
}

void FrmNotas::OpenBook(QWidget* parent) {
  M1.ParamStr.clear();
  MODULE1::Play_Sound(0);
  Modal::ShowModal(new FrmNotas(parent));
  if (M1.DialogResult < 0) return;
  MODULE1::Play_Sound(0);
  Modal::ShowModal(new FrmNotas2(parent));
}

bool FrmNotas::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return QDialog::event(event);
}

void FrmNotas::Form_Activate() {
  // The close waits for activation because the constructor runs before the modal showing has
  // begun.
  if (bookMissing_) CMDcancelar_Click();
}

// The text is trimmed before it is tested, so a box holding only spaces counts as empty and opens
// the list, while "  pan " is stored as "pan".
void FrmNotas::CMDok_Click() {
  const QString text = Vb::Trim(Text1->text());
  Text1->setText(text);
  if (text.isEmpty()) {
    M1.DialogResult = kOpenList;
  } else {
    NotesBook::Add(text, Clock::Today());
    M1.DialogResult = kDone;
  }
  close();
}

void FrmNotas::CMDcancelar_Click() {
  M1.DialogResult = kDone;
  close();
}

void FrmNotas::closeEvent(QCloseEvent* event) {
  // The flag makes the modal showing end and the registry entry go only once, even if another
  // close event arrives.
  if (!unloaded_) {
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmNotas::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmNotas::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

// Esc is treated as "Cancelar". The base reject would hide the dialog without a close event, and
// the window would then stay in WindowRegistry.
void FrmNotas::reject() { CMDcancelar_Click(); }
