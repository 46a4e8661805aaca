/*
 * Lets the user add up or delete lines of a running list held by CommissionList. Form_Load reads
 * the lines into List1, and the buttons change only List1 and set changed_. Nothing is written
 * until Form_Unload, which both ways of closing reach and which rewrites the list if the user
 * agrees.
 */
#include "reports/FrmVtasComision.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

#include "core/Amounts.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "platform/Fonts.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "reports/CommissionList.h"
#include "reports/FrmX2.h"
#include "reports/ReportWindow.h"

FrmVtasComision::FrmVtasComision(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmVtasComision"));
  setAttribute(Qt::WA_DeleteOnClose);
  buildWindow();
  WindowRegistry::Load(this);
  Form_Load();
}

FrmVtasComision::~FrmVtasComision() = default;

void FrmVtasComision::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(px(5580), px(4020));
  setWindowTitle(QStringLiteral(" Ventas en comisión"));
  List1 = Twips::Place(new QListWidget(this), QStringLiteral("List1"), {60, 60, 3735, 3885});
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  // The position of a caption is the Index that Command1_Click receives, so captions, places and
  // the switch there must keep the same order.
  const QStringList captions = {QStringLiteral("Eliminar Todo"), QStringLiteral("Eliminar Seleccionados"),
                                QStringLiteral("Eliminar No Seleccionados"), QStringLiteral("Sumar Seleccionados")};
  const QList<QRect> places = {{3900, 60, 1575, 435}, {3900, 600, 1575, 555}, {3900, 1260, 1575, 555},
                               {3900, 2280, 1575, 555}};
  for (int i = 0; i < 4; ++i) {
    Command1[i] = Twips::Place(new QPushButton(this), QStringLiteral("Command1"), places[i]);
    ReportWindow::WrapCaption(Command1[i], captions[i]);
    // Otherwise Enter could press one of these buttons in a dialog, and the first of them empties
    // the list.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
}

void FrmVtasComision::Form_Load() {
  // The same flag is read again when Form_Unload saves, so it must keep its value while the window
  // is open; otherwise the lines would go to the other list.
  const bool consignment = FrmX2::paramFrmVtasComision;
  setWindowTitle(CommissionList::Caption(consignment));
  try {
    List1->addItems(CommissionList::Read(consignment));
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmVtasComision.Form_Load")));
  }
  if (List1->count() > 0) List1->setCurrentRow(List1->count() - 1);
  // Only deletions made after loading count as changes.
  changed_ = false;
}

void FrmVtasComision::Command1_Click(int Index) {
  switch (Index) {
    case 0:
      List1->clear();
      changed_ = true;
      MODULE1::Play_Sound(0);
      return;
    case 1:
    case 2:
      // Index 1 removes the selected lines, index 2 the others.
      removeItems(Index == 1);
      return;
    case 3: {
      Vb::Currency total;
      for (const QListWidgetItem* item : List1->selectedItems())
        total = total + CommissionList::LineAmount(item->text());
      MODULE1::Play_Sound(0);
      Prompt::MsgBox(QStringLiteral("TOTAL:  ") + Amounts::ChargedText(total), vbOKOnly);
      return;
    }
    default: return;
  }
}

// Every item is looked at once, also the one that moves into the place of a removed one.
void FrmVtasComision::removeItems(bool selected) {
  // The index moves on only past a kept item. With A, B, C and B selected, B goes at i = 1, C
  // takes place 1 and is tested there next.
  for (int i = 0; i < List1->count();) {
    if (List1->item(i)->isSelected() == selected) {
      // takeItem hands the item over to the caller, who must delete it.
      delete List1->takeItem(i);
      changed_ = true;
    } else {
      ++i;
    }
  }
  // NoUpdate makes the last line current without selecting it, so a second press of the delete
  // button does not take it as chosen.
  if (List1->count() > 0) List1->setCurrentRow(List1->count() - 1, QItemSelectionModel::NoUpdate);
  List1->setFocus();
  MODULE1::Play_Sound(0);
}

void FrmVtasComision::Form_Unload() {
  // QDialog's closeEvent calls reject, so one closing can come here twice; the flag keeps the
  // question from being asked again.
  if (unloaded_) return;
  unloaded_ = true;
  if (changed_) {
    MODULE1::Play_Sound(0);
    // The second button, No, is the default; answering it leaves the stored list as it was, with
    // the deleted lines still in it.
    if (Prompt::MsgBox(QStringLiteral("Se han eliminado uno o más datos. Desea guardar los cambios realizados?"),
                       vbQuestion | vbYesNo | vbDefaultButton2) == vbYes) {
      QStringList lines;
      for (int i = 0; i < List1->count(); ++i) lines << List1->item(i)->text();
      try {
        CommissionList::Rewrite(FrmX2::paramFrmVtasComision, lines);
      } catch (const VbError& e) {
        Prompt::MsgBox(e.message(QStringLiteral(" en FrmVtasComision.Form_Unload")));
      }
    }
  }
  MODULE1::Play_Sound(14);
}

void FrmVtasComision::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

// Esc leaves the list as its close box does, with the same question.
void FrmVtasComision::reject() {
  Form_Unload();
  QDialog::reject();
}
