#include "sale/FrmDesc.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/WindowRegistry.h"
#include "sale/RaisedPanel.h"
#include "sale/SaleEntry.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSetting = u"Descuento"_s;

struct Target {
  int16_t department;
  const char16_t* prefix;
};
constexpr std::array<Target, 2> kTargets{{{25, u"-DESCUENTO U.ART:"}, {26, u"-DESCUENTO SBTL.:"}}};

// The largest discount in entry units (cents under "0.00") whose text of 15 significant
// digits reads back as itself; a larger one is refused, never sold as another figure.
constexpr double kHighestDiscount = 1e15;

QStringList percentages() {
  QStringList list;
  for (int p = 1; p <= 20; ++p) list << QString::number(p);
  for (int p = 25; p <= 100; p += 5) list << QString::number(p);
  return list;
}

// A number as its text of 15 significant digits reads back: binary noise such as
// 7.000000000000001 is the 7 it stands for.
double throughText(double value) { return Vb::Val(Vb::CStr(value)); }

QPushButton* button(QWidget* parent, int index, const QString& caption, const QRect& twipsRect) {
  auto* command = new QPushButton(caption, parent);
  command->setObjectName(u"Command1_"_s + QString::number(index));
  command->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return command;
}

}  // namespace

FrmDesc::FrmDesc(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Combo1(new QComboBox(this)) {
  setObjectName(u"FrmDesc"_s);
  setWindowTitle(u"   DESCUENTO"_s);
  setFixedSize(px(4440), px(1260));
  lbl[3] = RaisedPanel(this, u"lbl_3"_s, u"Porcentaje:"_s, {120, 150, 1335, 315});
  Combo1->setObjectName(u"Combo1"_s);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setGeometry(px(1575), px(120), px(975), px(375));
  Label1[1] = new QLabel(u"%"_s, this);
  Label1[1]->setObjectName(u"Label1_1"_s);
  Label1[1]->setGeometry(px(2610), px(165), px(255), px(285));
  Command1[0] = button(this, 0, u"Aplicar al último &ARTICULO"_s, {120, 660, 2055, 435});
  Command1[1] = button(this, 1, u"Aplicar al &TOTAL"_s, {2265, 660, 2055, 435});
  for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
  WindowRegistry::Load(this);

  MODULE1::CenterForm(this);
  Combo1->addItems(percentages());
  Combo1->setEditText(MODULE1::GetSett(kSetting, u"10"_s));
  MODULE1::SkinLabelColor(Label1[1]);
}

void FrmDesc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Form_Activate();
}

void FrmDesc::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmDesc::Form_Activate() { Command1[1]->setFocus(); }

void FrmDesc::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  Q_UNUSED(Shift);
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  hide();
}

// The discount is worked out in whole entry units (cents under "0.00") and never rounded
// up; the department sale checks it against the discount department's highest amount,
// not the six digits a cashier may type. No line results, silently, when it comes to
// nothing: no last department amount, a negative base, a percentage of 0. The percentage
// is kept either way. A percentage that is no number ("12,5" is 12.5) is refused, and the
// window stays open with it; a discount too large for any figure of the sale is refused
// and the window closes, with no line.
void FrmDesc::Command1_Click(int Index) {
  FrmMain& main = FrmMain::Instance();
  const Target& target = kTargets[Index];
  QString text = Combo1->currentText();
  if (text.endsWith(u'%')) {
    text.chop(1);
    Combo1->setEditText(text);
  }
  const std::optional<double> typed = TypedNumber::Take(Combo1->lineEdit(), {u"Porcentaje"_s});
  if (!typed) return;
  const double percentage = *typed;
  main.BufferMult = u"1"_s;
  MODULE1::SaveSett(kSetting, Vb::CStr(percentage));
  const double base = Index == 0 ? main.oldbuffer : main.Total;
  const double cents = M1.MoneyFormat == "0.00"_L1 ? 100 : 1;
  if (!(std::fabs(percentage * base / 100 * cents) <= kHighestDiscount)) {
    SaleEntry::Refuse(u"ERROR: El descuento del "_s + Vb::CStr(percentage) + u"% es más alto que el permitido."_s);
    SaleEntry::EndOfAttempt(main);
    hide();
    return;
  }
  double amount = throughText(percentage * base / 100);
  M1.ParamStr = QString::fromUtf16(target.prefix) + Vb::CStr(percentage) + u'%';
  main.KeyDpto = target.department;
  if (cents == 100) amount = throughText(amount * 100);
  amount = std::floor(amount);
  M1.EntryBuffer = Vb::CStr(amount);
  // The entry on screen is given up either way; with no line it is cleared as a refused
  // attempt clears it, so the display never shows what the buffer no longer holds.
  if (amount > 0) main.Add_Dpto();
  else SaleEntry::EndOfAttempt(main);
  hide();
}
