// The sales window's ways into the department editor.
#include <QAction>

#include "catalogue/FrmDepts.h"
#include "mainwindow/FrmMain.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"

void FrmMain::AddCategoryEditorItems() {
  connect(mnuSistema[1], &QAction::triggered, this, [this] {
    try {
      mnuSistemaDepts_Click();
    } catch (const VbError& e) {
      Prompt::MsgBox(e.message(QStringLiteral(" en frmmain.mnuSistema_Click")));
    }
  });
}

void FrmMain::mnuSistemaDepts_Click() { Modal::ShowModal(new FrmDepts(this)); }
