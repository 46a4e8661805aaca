/*
 * Shows the departments as a pad of keys and turns the choice into an index in M1.DialogResult.
 * The constructor fills the keys from M1.Dptos and sends key presses to Form_KeyDown, which moves
 * column_ and row_ or ends the choice by hiding the pad. placeSelection then brings the frame to
 * the selected key.
 */
#include "sale/FrmVKeyb.h"

#include <QFrame>
#include <algorithm>

#include "controls/SimpleButton.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/WindowRegistry.h"

using namespace KeyCodes;

namespace {

constexpr int kRows = 12;
constexpr uint32_t kRed = 255;
constexpr uint32_t kBlue = 16711680;

}  // namespace

FrmVKeyb::FrmVKeyb(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), Shape1(new QFrame(this)) {
  setObjectName(QStringLiteral("FrmVKeyb"));
  setFixedSize(px(6585), px(6615));
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
  setPalette(palette);
  setAutoFillBackground(true);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
  Shape1->setLineWidth(2);
  Shape1->resize(px(3195), px(615));
  for (int k = 0; k < static_cast<int>(key.size()); ++k) {
    const int column = k / kRows;
    const int row = k % kRows;
    // Departments count from 1, keys from 0: key 17 stands in column 1, row 5, and shows
    // department 18 as F18.
    const DepartmentRecord& department = M1.Dptos[k + 1];
    auto* made = new Vendal::SimpleButton(this);
    made->setObjectName(QStringLiteral("key_%1").arg(k));
    made->setGeometry(px(3240 * column + 120), px(540 * row + 90), px(3075), px(495));
    made->setCaption(Vb::Trim(department.Descripcion.str()));
    made->setLegend(QStringLiteral("F%1").arg(k + 1));
    made->setLegendColor(department.Negativo ? kRed : kBlue);
    key[k] = made;
  }
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) {
    Form_KeyDown(keyCode, shift);
    // Every key stops here, also one that Form_KeyDown ignores.
    keyCode = 0;
  });
  keys->setParent(this);
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  placeSelection();
}

FrmVKeyb& FrmVKeyb::Instance() {
  if (auto* loaded = qobject_cast<FrmVKeyb*>(WindowRegistry::Find("FrmVKeyb"))) return *loaded;
  return *new FrmVKeyb(&FrmMain::Instance());
}

void FrmVKeyb::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
  Q_UNUSED(Shift);
  switch (KeyCode) {
    case vbKeyLeft:
      column_ = std::max<int16_t>(column_ - 1, 0);
      break;
    case vbKeyUp:
      row_ = std::max<int16_t>(row_ - 1, 0);
      break;
    case vbKeyRight:
      column_ = std::min<int16_t>(column_ + 1, 1);
      break;
    case vbKeyDown:
      row_ = std::min<int16_t>(row_ + 1, kRows - 1);
      break;
    case vbKeyReturn:
    case vbKeySpace:
      // Reverses the constructor's layout: column 1, row 5 gives 12 * 1 + 5 = 17. It is set before
      // hide(), so the answer is in place when the caller goes on.
      M1.DialogResult = static_cast<int16_t>(kRows * column_ + row_);
      hide();
      break;
    case vbKeyEscape:
      M1.DialogResult = -1;
      hide();
      break;
    default:
      break;
  }
  placeSelection();
}

// The frame starts 60 twips left of and above its key, whose offsets are 120 and 90: a change to
// the key grid must be made here too.
void FrmVKeyb::placeSelection() { Shape1->move(px(3240 * column_ + 60), px(540 * row_ + 30)); }
