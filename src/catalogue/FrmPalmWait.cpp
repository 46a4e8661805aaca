/*
 * Polls for a file on a 500 ms timer and hides the dialog once the file exists or the button is
 * pressed. The timer starts in showEvent, not in the constructor, so a dialog that is built but
 * not yet shown does not poll. Both endings set Done and stop the timer before hide(), which ends
 * a modal run, so the caller finds Done settled.
 */
#include "catalogue/FrmPalmWait.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;

FrmPalmWait::FrmPalmWait(const QString& flagFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(this)),
      Bar(new Vendal::Bar(this)),
      cmdCancel(new QPushButton(u"Cancelar"_s, this)),
      Timer1(new QTimer(this)),
      flagFile_(flagFile) {
  setObjectName(u"FrmPalmWait"_s);
  setWindowTitle(u"Espere por favor..."_s);
  setCursor(Qt::WaitCursor);
  setFixedSize(px(4800), px(1500));
  Twips::Place(Label1, u"Label1"_s, QRect(120, 120, 4560, 300));
  Label1->setText(u"Esperando que concluya la transferencia desde la Palm..."_s);
  Twips::Place(Bar, u"Bar"_s, QRect(120, 480, 4560, 315));
  Bar->setMax(20);  // goes round while the wait lasts
  Twips::Place(cmdCancel, u"cmdCancel"_s, QRect(3480, 960, 1200, 375));
  cmdCancel->setCursor(Qt::ArrowCursor);
  connect(cmdCancel, &QPushButton::clicked, this, &FrmPalmWait::cmdCancel_Click);
  Timer1->setObjectName(u"Timer1"_s);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &FrmPalmWait::Timer1_Timer);
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
}

void FrmPalmWait::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Timer1->start();
}

void FrmPalmWait::Timer1_Timer() {
  // The bar steps from 0 to 20 and then back to 0, so one round takes 21 ticks, about 10.5
  // seconds.
  Bar->setValue(Bar->Value() >= Bar->Max() ? 0 : Bar->Value() + 1);
  if (!QFileInfo::exists(PathMapper::ToLocal(flagFile_))) return;
  Done = true;
  Timer1->stop();
  hide();
}

void FrmPalmWait::cmdCancel_Click() {
  Done = false;
  Timer1->stop();
  hide();
}
