#include "sale/FrmF1imp.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

#include "controls/ComboAuto.h"
#include "core/F1List.h"
#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/KeyCodes.h"
#include "platform/WindowRegistry.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

namespace {

const QString kNoDescription = QStringLiteral("ARTS.VARIOS");

QStringList wordList() {
  const QString path = M1.DataPath + QStringLiteral("F1List.dbp");
  try {
    return TextFile::ReadLines(path);
  } catch (const VbError&) {
    MODULE1::Save_F1List();  // a new installation has none yet
    return TextFile::ReadLines(path);
  }
}

}  // namespace

FrmF1imp::FrmF1imp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(new QLabel(QStringLiteral("Introduzca la descripción del artículo:"), this)),
      Combo1(new Vendal::ComboAuto(this)) {
  setObjectName(QStringLiteral("FrmF1imp"));
  setWindowTitle(QStringLiteral("Vendal"));
  setFixedSize(px(3150), px(1410));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(px(120), px(120), px(2910), px(285));
  Label1->setAutoFillBackground(true);
  Label1->setBackgroundRole(QPalette::Window);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  const int comboWidth = px((M1.ShortDescLen - 6) * 120 + 1095);
  Combo1->setGeometry((width() - comboWidth) / 2, px(540), comboWidth, Combo1->height());
  Combo1->setUcaseMode(true);
  connect(Combo1, &Vendal::ComboAuto::KeyDown, this, &FrmF1imp::Combo1_KeyDown);
  Combo1->focusProxy()->installEventFilter(this);
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  MODULE1::SkinLabelColor(Label1);
  loadWords();
  Combo1->setText(QString());
}

FrmF1imp& FrmF1imp::Instance() {
  if (auto* loaded = qobject_cast<FrmF1imp*>(WindowRegistry::Find("FrmF1imp"))) return *loaded;
  return *new FrmF1imp(&FrmMain::Instance());
}

void FrmF1imp::loadWords() {
  for (const QString& word : wordList())
    if (!word.isEmpty()) Combo1->AddItem(word);
}

// Typing starts at the beginning of the completed text: the description kept from the time
// before is chosen whole, so that what is typed replaces it. Chosen again as the window takes
// the keyboard: the box drops a choice made while its window was not yet active, and the
// keys kept while the till worked come as soon as it is.
bool FrmF1imp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    Combo1->setInsertPoint(0);
    if (auto* box = qobject_cast<QComboBox*>(watched); box && box->lineEdit()) box->lineEdit()->selectAll();
  }
  return QDialog::eventFilter(watched, event);
}

void FrmF1imp::Combo1_KeyDown(int16_t& KeyCode, int16_t& Shift) {
  Q_UNUSED(Shift);
  if (KeyCode == KeyCodes::vbKeyReturn) {
    FrmMain& main = FrmMain::Instance();
    main.TimeAbandon = SaleEntry::Now();
    main.PctShadeImg1->hide();
    const QString typed = Vb::Trim(Combo1->text());
    const QString description = typed.isEmpty() ? kNoDescription : Combo1->text();
    M1.ParamStr = ReceiptGridFile::CleanValue(Vb::Left(description, M1.ShortDescLen).toUpper());
  } else if (KeyCode == KeyCodes::vbKeyEscape) {
    M1.ParamStr.clear();
  } else {
    return;
  }
  KeyCode = 0;
  hide();
}

void FrmF1imp::reject() {
  M1.ParamStr.clear();
  QDialog::reject();
}

void FrmF1imp::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
