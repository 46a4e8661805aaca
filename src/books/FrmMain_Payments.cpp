// The sales window's ways into the payment books: the fixed expenses, the automatic-debit
// assistant with its status icon, and the supplier file.
#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QStyle>

#include "books/AutoDebits.h"
#include "books/FrmDebAuto.h"
#include "books/FrmPagos.h"
#include "books/FrmProv.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Trapped.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int kFixedExpenses = 7, kSuppliers = 14, kAutoDebits = 20;

}  // namespace

void FrmMain::AddPaymentWindowItems() {
  for (int index : {kFixedExpenses, kSuppliers, kAutoDebits})
    connect(mnuVer[index], &QAction::triggered, this, [this, index] { mnuVerPayments_Click(index); });
  IconDebito->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  PictureClick::OnClick(IconDebito, [this] { IconDebito_Click(); });  // trapped as the menu item
}

void FrmMain::mnuVerPayments_Click(int Index) {
  Trapped(QStringLiteral(" en frmmain.mnuVer_Click"), [this, Index] { openPaymentWindow(Index); });
}

void FrmMain::openPaymentWindow(int Index) {
  switch (Index) {
    case kFixedExpenses: FrmPagos::OpenBook(this); break;
    case kSuppliers:
      MODULE1::Play_Sound(0);
      M1.DialogResult = 0;
      FrmProv::Open(this);  // beside the sale, without blocking it
      break;
    case kAutoDebits: {
      QPointer<FrmDebAuto> assistant = new FrmDebAuto(this);
      Modal::ShowModal(assistant);
      if (assistant) WindowRegistry::Unload(assistant);
      MODULE1::Check_AutoDebits();
      break;
    }
    default: break;
  }
}

void FrmMain::IconDebito_Click() { mnuVerPayments_Click(kAutoDebits); }
