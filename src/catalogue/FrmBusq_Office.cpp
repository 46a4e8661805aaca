// The office tools the catalogue opens by key: the phone organizer and the notes book.
#include <QApplication>

#include "catalogue/FrmBusq.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "mainwindow/RestrictedFunction.h"
#include "office/FrmNotas.h"
#include "office/OrgTel.h"
#include "platform/Modal.h"

namespace {
constexpr int16_t kOrganizerFunction = 2;
}  // namespace

void FrmBusq::openPhoneOrganizer() {
  if (!RestrictedFunction::Granted(kOrganizerFunction)) return;
  // The hourglass while the organizer reads its view; its load puts the pointer back.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  M1.DialogResult = 0;
  auto* organizer = new OrgTel(this);
  QApplication::restoreOverrideCursor();
  Modal::ShowModal(organizer);
}

void FrmBusq::openNotesBook() { FrmNotas::OpenBook(this); }
