// The sales window's ways into the department and category editors.
#include <QAction>

#include "catalogue/FrmDepts.h"
#include "catalogue/FrmRubros.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"

void FrmMain::AddCategoryEditorItems() {
  // Wraps a click method in a slot that shows any VbError as a message, since exceptions must not
  // escape into Qt's event loop. The method pointer is captured by value because the slot runs
  // long after this call.
  const auto reportingErrors = [this](void (FrmMain::*click)()) {
    return [this, click] {
      try {
        (this->*click)();
      } catch (const VbError& e) {
        Prompt::MsgBox(e.message(QStringLiteral(" en frmmain.mnuSistema_Click")));
      }
    };
  };
  // Entries 1 and 2 must already exist.
  connect(mnuSistema[1], &QAction::triggered, this, reportingErrors(&FrmMain::mnuSistemaDepts_Click));
  connect(mnuSistema[2], &QAction::triggered, this, reportingErrors(&FrmMain::mnuSistemaRubros_Click));
}

void FrmMain::mnuSistemaDepts_Click() { Modal::ShowModal(new FrmDepts(this)); }

void FrmMain::mnuSistemaRubros_Click() { Modal::ShowModal(new FrmRubros(this)); }
