/*
 * Builds the lock notice: a warning icon, a wrapped bold text and an animation below it. The
 * constructor registers and centres the window, puts it above the others and last opens the
 * animation file from the data folder. No button or timer here ends the notice.
 */
#include "windows/FrmSystemBloq.h"

#include <QLabel>
#include <QStyle>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "platform/Animation.h"
#include "platform/TopMost.h"
#include "platform/WindowRegistry.h"

// CustomizeWindowHint without the title and close hints asks for a window with no title bar or
// close button.
FrmSystemBloq::FrmSystemBloq(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint),
      Image1(new QLabel(this)),
      Label1(new QLabel(this)),
      Animation1(new Animation(this)) {
  setObjectName(QStringLiteral("FrmSystemBloq"));
  setFixedSize(px(7470), px(2100));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Image1->setGeometry(px(120), px(120), px(600), px(600));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setText(QStringLiteral(
      "    Esta PC ha sido bloqueada desde la red, debido a que se está modificando la base de datos de "
      "Precios ó la configuración del Sistema. Cuando la operación termine, Vendal se re-iniciará automáticamente."));
  Label1->setWordWrap(true);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSizeF(9.75);
  font.setBold(true);
  Label1->setFont(font);
  Label1->setGeometry(px(840), px(120), px(6480), px(1200));
  Animation1->setObjectName(QStringLiteral("Animation1"));
  Animation1->setGeometry(px(840), px(1380), px(6480), px(600));
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  SetTopMost(this);
  Animation1->Open(M1.DataPath + QStringLiteral("Intro.avi"));
}

// The background picture is made for one window size, so it has to be asked for again after a
// resize.
void FrmSystemBloq::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
