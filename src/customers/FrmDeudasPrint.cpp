/*
 * Asks how to print an account and returns the choice as a short string in a variable the caller
 * owns, which must outlive the window. Two independent radio groups give style and scope, and both
 * buttons and Esc finish in Command1_Click, which writes the answer before closing.
 */
#include "customers/FrmDeudasPrint.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/Twips.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

FrmDeudasPrint::FrmDeudasPrint(QString& answer, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint), answer_(answer) {
  setObjectName(u"FrmDeudasPrint"_s);
  setWindowTitle(u"Imprimir Cuenta"_s);
  setFixedSize(px(5370), px(2490));
  SSFrame1[0] = Twips::Place(new QGroupBox(u"Estilo:"_s, this), u"SSFrame1_0"_s, {120, 120, 3495, 1035});
  SSFrame1[1] = Twips::Place(new QGroupBox(u"Alcance:"_s, this), u"SSFrame1_1"_s, {120, 1320, 3435, 1035});
  const std::array<QString, 4> captions = {u"Imprimir Resúmen de Cuenta"_s, u"Imprimir Listado Detallado"_s,
                                           u"Imprimir Todo"_s, u"A partir del ítem seleccionado"_s};
  for (int i = 0; i < 4; ++i) {
    // Radio buttons exclude each other within one parent, so i / 2 puts options 0 and 1 in the
    // style group and 2 and 3 in the scope group.
    SSOption1[i] = Twips::Place(new QRadioButton(captions[i], SSFrame1[i / 2]), u"SSOption1_%1"_s.arg(i),
                                {240, 300 + (i % 2) * 360, 3135, 300});
  }
  // Each group starts with a choice, so an unchecked first option always means the second one is
  // chosen.
  SSOption1[0]->setChecked(true);
  SSOption1[2]->setChecked(true);
  QFont bold = font();
  bold.setBold(true);
  const std::array<QString, 2> buttons = {u"Imprimir"_s, u"Cancelar"_s};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Twips::Place(new QPushButton(buttons[i], this), u"Command1_%1"_s.arg(i), {3900, 180 + i * 480, 1215, 375});
    Command1[i]->setFont(bold);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);
  WindowRegistry::Load(this);
  if (parent) move(parent->geometry().center() - rect().center());
}

void FrmDeudasPrint::Command1_Click(int Index) {
  if (Index == 0) {
    // Style digit first, then scope: a detailed listing from the selected item gives "21", a
    // summary of everything "10". Cancelling gives the single character "0".
    answer_ = (SSOption1[0]->isChecked() ? u"1"_s : u"2"_s) + (SSOption1[2]->isChecked() ? u"0"_s : u"1"_s);
    done(Accepted);
    return;
  }
  answer_ = u"0"_s;
  done(Rejected);
}

void FrmDeudasPrint::reject() { Command1_Click(1); }

void FrmDeudasPrint::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
