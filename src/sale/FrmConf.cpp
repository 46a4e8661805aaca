/*
 * Makes the cashier type the invoice total again on the numeric keypad before it is accepted. Each
 * showing starts with an empty entry and the current FrmMain total; keys then build up the text in
 * LblIntro, which amountMatches compares with that total. The answer is left in M1.DialogResult: 0
 * when Enter finds the amounts equal, 2 when the cashier cancels. A wrong amount clears the entry
 * and keeps the dialog open.
 */
#include "sale/FrmConf.h"

#include <QLabel>

#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

using namespace KeyCodes;

namespace {

// The total as a single-precision number writes itself: seven significant digits at
// most, no trailing zeros (123456.78 is 123456.8).
QString singleText(double value) { return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7); }

}  // namespace

FrmConf::FrmConf(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(this)),
      LblIntro(new QLabel(this)),
      Label2(new QLabel(QStringLiteral("(Presione ENTER para Aceptar o ESC para CANCELAR)"), this)) {
  setObjectName(QStringLiteral("FrmConf"));
  setWindowTitle(QStringLiteral("Vendal"));
  setFixedSize(px(5160), px(2010));
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setGeometry(px(120), px(120), px(4920), px(285));
  LblIntro->setObjectName(QStringLiteral("LblIntro"));
  QFont big(QStringLiteral("Arial"));
  big.setPointSizeF(21);
  big.setBold(true);
  LblIntro->setFont(big);
  LblIntro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblIntro->setFrameStyle(QFrame::Box | QFrame::Plain);
  LblIntro->setAutoFillBackground(true);
  QPalette palette = LblIntro->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  LblIntro->setPalette(palette);
  LblIntro->setGeometry(px(840), px(540), px(3480), px(600));
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setGeometry(px(120), px(1320), px(4920), px(285));
  // Form_KeyDown takes its key by value, so the key is zeroed here, whatever it was. Without that,
  // Enter and Esc could also reach the dialog's own default handling.
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) {
    Form_KeyDown(keyCode, shift);
    keyCode = 0;
  });
  keys->setParent(this);
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  MODULE1::SkinLabelColor(Label2);
}

// The dialog is hidden after use and found again through the registry, so the constructor runs
// only when none is loaded. Anything that must be fresh for each invoice belongs in Form_Activate.
FrmConf& FrmConf::Instance() {
  if (auto* loaded = qobject_cast<FrmConf*>(WindowRegistry::Find("FrmConf"))) return *loaded;
  return *new FrmConf(&FrmMain::Instance());
}

void FrmConf::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FrmConf::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmConf::Form_Activate() {
  clearAmount();
  // The same string is shown and compared, so the cashier has to match the rounded figure on
  // screen, not the unrounded total.
  totalText_ = singleText(FrmMain::Instance().OldTotal);
  Label1->setText(QStringLiteral("Confirme el monto total de la factura: ( ") + totalText_ + QStringLiteral(" )"));
}

void FrmConf::clearAmount() {
  PointTyped = false;
  LblIntro->clear();
}

// Compares numbers, not characters: "12.50" matches a total shown as 12.5.
bool FrmConf::amountMatches() const { return Vb::Val(LblIntro->text()) == Vb::Val(totalText_); }

void FrmConf::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
  Q_UNUSED(Shift);  // the keys act alike with any shift state
  if (KeyCode >= vbKeyNumpad0 && KeyCode <= vbKeyNumpad9) {
    // The key's distance from keypad 0 gives the digit, so keypad 7 appends '7'.
    LblIntro->setText(LblIntro->text() + QChar(u'0' + (KeyCode - vbKeyNumpad0)));
    // Sound 13 signals a match as soon as the digit completes it. For 12.5, the keys 1 and 2 give
    // sound 0 and the final 5 gives 13; Enter is still needed to accept.
    MODULE1::Play_Sound(amountMatches() ? 13 : 0);
  } else if (KeyCode >= vbKey0 && KeyCode <= vbKey9) {  // a barcode reader types these
    LblIntro->clear();
    MODULE1::Play_Sound(0);
    MODULE1::Play_Sound(0);
  } else if (DecimalPointKey(KeyCode, 0)) {
    if (PointTyped) {
      MODULE1::Play_Sound(1);
      Prompt::MsgBox(QStringLiteral("ERROR: Se ha intruducido el punto decimal dos veces."), vbExclamation,
                     QStringLiteral("Vendal"));
      M1.EntryBuffer.clear();
      clearAmount();
    } else {
      MODULE1::Play_Sound(0);
      LblIntro->setText(LblIntro->text() + QLatin1Char('.'));
      PointTyped = true;
    }
  } else if (Vb::Val(M1.KeyAsign[2]) == KeyCode) {
    MODULE1::Play_Sound(0);
    clearAmount();
  } else if (KeyCode == vbKeyEscape) {
    M1.DialogResult = 2;
    hide();
  } else if (KeyCode == vbKeyReturn) {
    if (amountMatches()) {
      M1.DialogResult = 0;
      hide();
      return;
    }
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(
        QStringLiteral("No coincide el importe.\n\nIngrese el monto correcto o presione ESC para cancelar la "
                       "factura.\n"),
        vbCritical, QStringLiteral("Vendal"));
    clearAmount();
  }
}

// Covers ways out that bypass Form_KeyDown, so that a result of 0 left from an earlier
// confirmation cannot be read as acceptance.
void FrmConf::reject() {
  M1.DialogResult = 2;
  QDialog::reject();
}
