/*
 * Shows the articles a customer usually buys. The constructor builds the window and then calls
 * fill, which looks up the customer, turns the stored profile into article codes and adds a line
 * for each code still found. M1.DialogResult must therefore hold the customer's number before the
 * window is made.
 */
#include "customers/FrmPerfil.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>

#include "catalogue/CatalogueLines.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "customers/CustomerFigures.h"
#include "customers/CustomerStore.h"
#include "mainwindow/FrmMain.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

FrmPerfil::FrmPerfil(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmPerfil"_s);
  setWindowTitle(u"Perfil de Cliente"_s);
  setFixedSize(px(8130), px(3720));
  Frame1 = Twips::Place(new QGroupBox(u"Artículos habituales:"_s, this), u"Frame1"_s, {120, 60, 7890, 3540});
  List1 = Twips::Place(new QListWidget(Frame1), u"List1"_s, {120, 270, 7650, 3150});
  List1->setFont(QFont(u"Fixedsys"_s, 9));
  // Sorting is on before fill adds anything, so each line goes in at its sorted place and row 0
  // ends up the first by text.
  List1->setSortingEnabled(true);
  WindowRegistry::Load(this);
  FrmMain::Instance().Skin(this);
  MODULE1::CenterForm(this);
  fill();
}

void FrmPerfil::fill() {
  // A number no longer on file shows an empty profile, never another customer's.
  const std::optional<CustomerStore::Customer> customer = CustomerStore::Find(M1.DialogResult);
  if (!customer) return;
  // Format_PluLine is given no article: it relies on the one Get_Plu has just found, so the two
  // calls must stay paired and in this order.
  for (QString code : CustomerFigures::ProfileCodes(customer->Perfil)) {
    // Articles removed since they were bought are passed over.
    if (MODULE1::Get_Plu(code, false)) List1->addItem(MODULE1::Format_PluLine());
  }
  if (List1->count() > 0) List1->setCurrentRow(0);
}

void FrmPerfil::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Esc ends the dialog as Accepted; the base class would reject it.
    done(Accepted);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmPerfil::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
