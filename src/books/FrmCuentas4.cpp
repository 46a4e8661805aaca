/*
 * Loads the five key functions and their two choices from the ledger book into the boxes, and
 * writes them back as one record when the dialog closes. The constructor has to build the widgets
 * before it fills them, since the arrays hold null pointers until then. The button and Esc both go
 * through close(), so closeEvent is where everything is stored, and leaving with Esc keeps the
 * edits too.
 */
#include "books/FrmCuentas4.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "books/LedgerBook.h"
#include "core/Twips.h"
#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWidth = 6630, kHeight = 3570;
}  // namespace

FrmCuentas4::FrmCuentas4(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(u"FrmCuentas4"_s);
  setWindowTitle(u"  Asignación de Funciones"_s);
  setFixedSize(px(kWidth), px(kHeight));
  buildWindow();
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  const LedgerBook::Functions functions = LedgerBook::ReadFunctions();
  for (int k = 0; k < 5; ++k) {
    Text1[k]->setText(functions.F[k]);
    Text2[k]->setText(functions.FD[k]);
  }
  Check1[0]->setChecked(functions.ShowIA);
  Check1[1]->setChecked(functions.FocusToCJ);
}

void FrmCuentas4::buildWindow() {
  Label2[0] = Twips::Place(new QLabel(u"Función"_s, this), u"Label2_0"_s, {600, 120, 1800, 255});
  Label2[1] = Twips::Place(new QLabel(u"Comentario"_s, this), u"Label2_1"_s, {2520, 120, 3960, 255});
  const QFont fixed = Fonts::Font(u"Fixedsys"_s, 9);
  for (int k = 0; k < 5; ++k) {
    // Rows are 375 twips apart: k = 2 puts its boxes at 420 + 750 = 1170 and its caption 30 lower,
    // at 1200.
    const int top = 420 + 375 * k;
    Label1[k] = Twips::Place(new QLabel(u"F%1"_s.arg(k + 1), this), u"Label1_%1"_s.arg(k), {120, top + 30, 420, 255});
    Text1[k] = Twips::Place(new QLineEdit(this), u"Text1_%1"_s.arg(k), {600, top, 1800, 315});
    Text1[k]->setFont(fixed);
    Text2[k] = Twips::Place(new QLineEdit(this), u"Text2_%1"_s.arg(k), {2520, top, 3960, 315});
    // The box takes no more than this, typed or set, so the text closeEvent reads from it is never
    // longer.
    Text2[k]->setMaxLength(LedgerBook::kDetailLength);
  }
  Check1[0] = Twips::Place(new QCheckBox(u"Mostrar Importe Anterior en Comentario"_s, this), u"Check1_0"_s,
                           {120, 2340, 4500, 315});
  Check1[1] = Twips::Place(new QCheckBox(u"Mover el foco hacia la última Columna"_s, this), u"Check1_1"_s,
                           {120, 2700, 4500, 315});
  Command1 = Twips::Place(new QPushButton(u"Cerrar"_s, this), u"Command1"_s, {5265, 3045, 1215, 375});
  // Otherwise Enter in one of the boxes could press this button and close the dialog.
  Command1->setAutoDefault(false);
  connect(Command1, &QPushButton::clicked, this, [this] { close(); });
}

void FrmCuentas4::reject() { close(); }

// The edits reach the book as the dialog closes, whichever way it closes.
void FrmCuentas4::closeEvent(QCloseEvent* event) {
  if (!unloaded_) {
    // Raised before anything else, so a further close event, such as one arriving while done()
    // runs, stores nothing again.
    unloaded_ = true;
    LedgerBook::Functions functions;
    for (int k = 0; k < 5; ++k) {
      functions.F[k] = Text1[k]->text();
      functions.FD[k] = Text2[k]->text();
    }
    functions.ShowIA = Check1[0]->isChecked();
    functions.FocusToCJ = Check1[1]->isChecked();
    LedgerBook::WriteFunctions(functions);
    QDialog::done(QDialog::Rejected);
    WindowRegistry::Unload(this);
  }
  event->accept();
}
