/*
 * Lays out a dialog with a list and two buttons and repaints the skin texture after every resize.
 * Nothing here fills the list or stores a choice.
 */
#include "options/FrmSkins2.h"

#include <QListWidget>
#include <QPushButton>

#include "core/Twips.h"
#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

FrmSkins2::FrmSkins2(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmSkins2"));
  setWindowTitle(QStringLiteral("Ventana de Prueba"));
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  resize(px(7290), px(5010));
  List1 = Twips::Place(new QListWidget(this), QStringLiteral("List1"), {180, 240, 5415, 4545});
  const std::array<const char*, 2> captions = {"Aceptar", "Cancelar"};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[size_t(i)]), this),
                               QStringLiteral("Command1_%1").arg(i), {5775, 240 + 495 * i, 1335, 375});
    // Button 0 ends the dialog as accepted and button 1 as rejected, so the dialog's result still
    // tells which one closed it.
    connect(Command1[i], &QPushButton::clicked, this, i == 0 ? &QDialog::accept : &QDialog::reject);
  }
  Command1[0]->setDefault(true);
  WindowRegistry::Load(this);
}

void FrmSkins2::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, true);
}
