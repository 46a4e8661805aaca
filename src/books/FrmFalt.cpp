/*
 * Takes one missing article and answers, through M1.DialogResult, what is to open next. OpenBook
 * shows this dialog and then, unless the answer is negative, FrmFalt2, which reads its list number
 * from that same shared field. Nothing may change the field between the two windows. Enter in the
 * article box ends in Aceptar, and Ctrl+Enter passes through the FrmFalt3 chooser first, whose
 * choice stands in paramFrmFalt3.
 */
#include "books/FrmFalt.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "books/FrmFalt2.h"
#include "books/FrmFalt3.h"
#include "books/ShortageBook.h"
#include "books/ShortageLines.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "customers/ControlKeys.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "windows/KeyboardHelp.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWidth = 8055, kHeight = 1635;
constexpr int kCancel = 0, kAccept = 1;
// The two names share the value -1, so an empty entry after the chooser was left gives OpenBook a
// negative answer and no list opens.
constexpr int16_t kDone = -1, kChooserLeft = -1;
constexpr int kShortageBookFile = 3;
}  // namespace

FrmFalt::FrmFalt(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(u"FrmFalt"_s);
  setWindowTitle(u"Libro de Faltantes"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  if (M1.CentralFiles[kShortageBookFile] == u"Si"_s) MODULE1::WarnNetDown();
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1[0]);
  MODULE1::SkinLabelColor(Label2[0]);
  MODULE1::SkinLabelColor2(Label1[1]);
  MODULE1::SkinLabelColor2(Label2[1]);
  M1.DialogResult = 0;
  // The first three characters are the guide code, the fourth is skipped and the rest is the
  // article: "ABC Leche" gives "ABC" and "Leche". An empty ParamStr empties both boxes.
  Text2->setText(M1.ParamStr.left(3));
  Text1->setText(Vb::Trim(M1.ParamStr.mid(4)));
  Text1->selectAll();
  Text1->setFocus();
  paramFrmFalt3 = 0;
}

void FrmFalt::buildWindow() {
  QFont titleFont = Fonts::Font(u"Arial"_s, 11.25, true);
  titleFont.setItalic(true);
  for (int i = 0; i < 2; ++i) {
    // Label 1 is the shadow: under label 0, one pixel down and to the right.
    const int shadow = i;
    Label1[i] = Twips::Place(new QLabel(u"Libro de Faltantes"_s, this), u"Label1_%1"_s.arg(i),
                             {120 + 15 * shadow, 90 + 15 * shadow, 3000, 300});
    Label1[i]->setFont(titleFont);
    Label2[i] = Twips::Place(new QLabel(u"( Producto, Marca, Tamaño, Envase... )"_s, this), u"Label2_%1"_s.arg(i),
                             {2040 + 15 * shadow, 510 + 15 * shadow, 4200, 255});
    Label2[i]->setFont(Fonts::Font(u"Arial"_s, 8.25, false));
  }
  // Presses on these captions go through to the dialog, so the window can be dragged by its title
  // too.
  for (QLabel* label : {Label1[0], Label1[1], Label2[0], Label2[1]}) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Later siblings lie on top, and each shadow was made after its caption, so the captions have to
  // be raised.
  Label1[0]->raise();
  Label2[0]->raise();
  lbl3 = Twips::Place(new QLabel(u"Artículo faltante:"_s, this), u"lbl_3"_s, {120, 480, 1860, 315});
  lbl3->setFont(Fonts::Font(u"Arial"_s, 9.75, true));
  lbl3->setFrameShape(QFrame::Panel);
  lbl3->setFrameShadow(QFrame::Sunken);
  lbl3->setAlignment(Qt::AlignCenter);
  const QFont fixed = Fonts::Font(u"Courier New"_s, 9.75, true);
  Text2 = Twips::Place(new QLineEdit(this), u"Text2"_s, {120, 840, 660, 345});
  Text2->setMaxLength(3);
  Text2->setFont(fixed);
  Text1 = Twips::Place(new QLineEdit(this), u"Text1"_s, {840, 840, 7095, 345});
  Text1->setMaxLength(ShortageBook::kTypedLength);
  Text1->setFont(fixed);
  Command1[kAccept] = Twips::Place(new QPushButton(u"Aceptar"_s, this), u"Command1_1"_s, {5160, 1230, 1335, 345});
  Command1[kCancel] = Twips::Place(new QPushButton(u"Cancelar"_s, this), u"Command1_0"_s, {6600, 1230, 1335, 345});
  // Enter in the guide box reaches Aceptar through this default button; Text1 handles Enter
  // itself, to tell Ctrl+Enter apart.
  Command1[kAccept]->setDefault(true);
  connect(Command1[kAccept], &QPushButton::clicked, this, &FrmFalt::Aceptar);
  connect(Command1[kCancel], &QPushButton::clicked, this, &FrmFalt::Cancelar);
  new ControlKeys(Text1, u" en FrmFalt.Text1_KeyDown"_s,
                  {[this](int16_t& code, int16_t& shift) { Text1_KeyDown(code, shift); }});
  new ControlKeys(Text2, {}, {}, {[this] { Text2->selectAll(); }, {}});
}

void FrmFalt::OpenBook(QWidget* parent) {
  MODULE1::Play_Sound(0);
  Modal::ShowModal(new FrmFalt(parent));
  // Negative covers a stored row, a cancelled entry and a chooser that was left; 0 and above is
  // the number of the list to show.
  if (M1.DialogResult < 0) return;
  MODULE1::Play_Sound(0);
  // FrmFalt2 reads its list in its constructor, so a book that cannot be read throws here before
  // any window is shown.
  try {
    Modal::ShowModal(new FrmFalt2(parent));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(u" en FrmFalt2.Form_Load"_s), vbCritical);
  }
}

void FrmFalt::Text1_KeyDown(int16_t& KeyCode, int16_t Shift) {
  if (Shift == KeyCodes::kCtrlMask && KeyCode == 'A') {
    MODULE1::ShowKeyHelp(u"frmfalt"_s);
    KeyCode = 0;
    return;
  }
  if (KeyCode != KeyCodes::vbKeyReturn) return;
  KeyCode = 0;
  if (Shift == KeyCodes::kCtrlMask) {
    Modal::ShowModal(new FrmFalt3(*this));
    // Leaving the chooser with a text typed goes back to the entry: no row is noted under
    // a list no window opens.
    if (paramFrmFalt3 == kChooserLeft && !Vb::Trim(Text1->text()).isEmpty()) {
      paramFrmFalt3 = 0;
      Text1->setFocus();
      return;
    }
  }
  // With list 2 chosen, a typed article is stored under list 2, while an empty box answers 2 and
  // so opens that list.
  Aceptar();
}

void FrmFalt::Aceptar() {
  if (Vb::Trim(Text1->text()).isEmpty()) {
    M1.DialogResult = paramFrmFalt3;
    close();
    return;
  }
  try {
    // Entry runs before the boxes are touched, so if it throws, the text is still exactly as
    // typed. If Add throws, the boxes already hold the trimmed text and the guide code of the row.
    const ShortageBook::Shortage row = ShortageLines::Entry(Text1->text(), Text2->text());
    Text1->setText(Vb::Trim(Text1->text()));
    Text2->setText(row.Guia);
    ShortageBook::Add(row.Guia, row.Faltante, paramFrmFalt3, Clock::Today());
  } catch (const VbError& e) {
    // Nothing was noted: the entry stays for another try or "Cancelar".
    Prompt::MsgBox(e.message(u" en FrmFalt.Command1_Click"_s), vbCritical);
    return;
  }
  M1.DialogResult = kDone;
  close();
}

// Gives the same answer as a stored row: in both cases OpenBook opens no list.
void FrmFalt::Cancelar() {
  M1.DialogResult = kDone;
  close();
}

// No answer is set here, so whoever calls close() must have put it in M1.DialogResult before.
void FrmFalt::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    unloaded_ = true;
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}

void FrmFalt::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// The window has no frame to take hold of, so a press on its own surface moves it.
void FrmFalt::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

void FrmFalt::reject() { Cancelar(); }
