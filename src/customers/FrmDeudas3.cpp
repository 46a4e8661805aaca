/*
 * Builds a frameless modal-style question with three buttons and hands the choice back through an
 * int the caller owns, which must outlive the window. The buttons and Esc all end in
 * Command1_Click, so the answer is written before the dialog closes.
 */
#include "customers/FrmDeudas3.h"

#include <QLabel>
#include <QPushButton>

#include "core/Twips.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

FrmDeudas3::FrmDeudas3(int& answer, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), answer_(answer) {
  setObjectName(u"FrmDeudas3"_s);
  setWindowTitle(u"Eliminación de ítems"_s);
  setFixedSize(px(4485), px(3045));
  QFont title = font();
  title.setPointSizeF(11.25);
  title.setBold(true);
  // Created before Label1[0] and set 15 twips right and down, so it lies beneath the title as its
  // shadow.
  Label1[1] = Twips::Place(new QLabel(u"Eliminación de ítems"_s, this), u"Label1_1"_s, {375, 255, 3735, 375});
  Label1[0] = Twips::Place(new QLabel(u"Eliminación de ítems"_s, this), u"Label1_0"_s, {360, 240, 3735, 375});
  for (QLabel* caption : Label1) caption->setFont(title);
  const QStringList captions = {u"Eliminar SOLO el ítem seleccionado"_s, u"Eliminar TODOS los ítems"_s, u"Cancelar"_s};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = Twips::Place(new QPushButton(captions[i], this), u"Command1_%1"_s.arg(i),
                               {480, 840 + i * 660, 3525, 495});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  FrmMain::Instance().Skin(this);
  MODULE1::SkinLabelColor(Label1[0]);
  MODULE1::SkinLabelColor2(Label1[1]);
}

void FrmDeudas3::Command1_Click(int Index) {
  answer_ = Index;
  // The result code is the index too: 0 equals QDialog::Rejected yet means the selected entry
  // here, so the result can't be read as accepted or rejected.
  done(Index);
}

void FrmDeudas3::reject() { Command1_Click(kCancel); }

void FrmDeudas3::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmDeudas3::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}
