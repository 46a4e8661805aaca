/*
 * Runs the dialog that holds a sale back until a key decides. The constructor takes the code in
 * M1.DialogResult, picks the title and height from it and keeps it in PendingAction, because each
 * key handled afterwards overwrites M1.DialogResult. Form_KeyDown gets the keys through a preview
 * and closes the window, collects digits for a price look-up, or resumes the pending action on the
 * main window. Closing ends in Form_Unload, which asks for the subtotal unless the action was
 * resumed.
 */
#include "sale/FrmBloq.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>

#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/WindowRegistry.h"
#include "sale/BillingLock.h"
#include "sale/SaleEntry.h"

using namespace KeyCodes;

namespace {

// The sizes here are in twips and go through px() before they reach a widget.
constexpr int kWidth = 4500;
constexpr int kShortHeight = 1365;  // title and unlock hint
constexpr int kTallHeight = 2625;   // with the price check
const QString kLocked = QStringLiteral("Facturación Bloqueada Temporalmente");
const QString kNotEnabled = QStringLiteral("Este artículo no está habilitado");

QFont boldFont(const char* family, qreal points) {
  QFont made(QString::fromLatin1(family));
  made.setPointSizeF(points);
  made.setBold(true);
  return made;
}

QLabel* priceLabel(QWidget* parent, const QString& name, qreal points, const QRect& twipsRect) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFont(boldFont("Arial", points));
  label->setAlignment(Qt::AlignCenter);
  label->setFrameStyle(QFrame::Box | QFrame::Plain);
  // Without this the label would leave its background unpainted and the black set below would not
  // show behind the white text.
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::black);
  palette.setColor(QPalette::WindowText, Qt::white);
  label->setPalette(palette);
  label->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return label;
}

}  // namespace

FrmBloq::FrmBloq(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      Label1(new QLabel(QStringLiteral("Facturación Bloqueada Temporalmente."), this)),
      Label3(new QLabel(this)),
      Label4(new QLabel(QStringLiteral("[Presione ESC para desbloquear]"), this)),
      Image1(new QLabel(this)),
      Label5(new QLabel(QStringLiteral("Consulta:"), this)) {
  setObjectName(QStringLiteral("FrmBloq"));
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setFont(boldFont("MS Sans Serif", 13.5));
  Label3->setAlignment(Qt::AlignCenter);
  // Lies 15 twips to the right of Label1 and 15 below it, which gives the shadow.
  Label3->setGeometry(px(735), px(135), px(3645), px(375));
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFont(boldFont("MS Sans Serif", 13.5));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(px(720), px(120), px(3645), px(375));
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setAlignment(Qt::AlignCenter);
  Label4->setGeometry(px(720), px(720), px(3645), px(285));
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Image1->setGeometry(px(120), px(240), px(600), px(600));
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setGeometry(px(120), px(1440), px(900), px(285));
  // Entry 0 of Label2 stays null, so code that goes through the array must name 1 and 2.
  Label2[2] = priceLabel(this, QStringLiteral("Label2_2"), 11.25, {120, 1740, 4260, 345});
  Label2[1] = priceLabel(this, QStringLiteral("Label2_1"), 21.75, {1080, 1200, 3300, 510});
  Label2[1]->setText(QStringLiteral("999.99"));
  setTitle(Label1->text());
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) {
    Form_KeyDown(keyCode, shift);
    keyCode = 0;  // the window's controls take no keys
  });
  keys->setParent(this);
  WindowRegistry::Load(this);

  FrmMain::Instance().Skin(this);
  // Form_KeyDown reads the same setting again with the same meaning, so a new unlock key has to be
  // added in both places. A value other than 1 or 2 leaves the key's name out of the hint.
  const double unlockKey = Vb::Val(FrmMain::Instance().UnBlockKey);
  Label4->setText(QStringLiteral("[Presione ") +
                  (unlockKey == 1 ? QStringLiteral("ESC") : unlockKey == 2 ? QStringLiteral("SPACE") : QString()) +
                  QStringLiteral(" para desbloquear]"));
  setFixedWidth(px(kWidth));
  // The short height comes first because showCode may raise it for an article it finds; centring
  // comes after both, so that it works on the final size.
  setHeightTwips(kShortHeight);
  showCode(M1.DialogResult);
  MODULE1::CenterForm(this);
  for (QLabel* label : {Label1, Label4, Label5}) MODULE1::SkinLabelColor(label);
  MODULE1::SkinLabelColor2(Label3);
  PriceCheckCode.clear();
  PendingAction = M1.DialogResult;
}

// The title keeps its design font where it fits and is made smaller where it would be cut.
void FrmBloq::setTitle(const QString& title) {
  // Each fitting starts from the design font, not from the label's present one, so a long title
  // does not leave the next one small.
  const QFont design = boldFont("MS Sans Serif", 13.5);
  for (QLabel* label : {Label1, Label3}) {
    label->setFont(Fonts::Fitting(design, title, label->contentsRect().width()));
    label->setText(title);
  }
}

// The price check below the title shows only in the window tall enough for it whole.
void FrmBloq::setHeightTwips(int height) {
  setFixedHeight(px(height));
  // The three labels end at 1725, 1710 and 2085 twips, all past 1365 and short of 2625, so they
  // appear and vanish together.
  for (QLabel* label : {Label5, Label2[1], Label2[2]}) label->setVisible(label->geometry().bottom() < px(height));
}

// Shows the article held in M1.PluRec, so it is called only after Get_Plu has found one.
void FrmBloq::showPrice() {
  Label2[1]->setText(SaleEntry::MoneyText(SaleEntry::FromSingle(M1.PluRec.Precio)));
  Label2[2]->setText(Vb::Trim(M1.PluRec.DescLarga.str()));
  setHeightTwips(kTallHeight);
}

// A locked article sale shows the article it would have sold; a code the catalogue
// does not know is told as not enabled.
void FrmBloq::showCode(int16_t code) {
  QString typed = FrmMain::Instance().LblIntro->text();
  // The order of the tests matters: an article sale reaches the last branch only when its look-up
  // failed. Code 1 goes there without a look-up, and a code not tested here keeps the
  // constructor's title.
  if (code == BillingLock::kSecondPrice || code == BillingLock::kDepartmentSale) {
    setTitle(kLocked);
  } else if (code == BillingLock::kArticleSale && MODULE1::Get_Plu(typed, false)) {
    setTitle(kLocked);
    showPrice();
  } else if (code == BillingLock::kArticleSale || code == 1) {
    setTitle(kNotEnabled);
  }
}

void FrmBloq::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  MODULE1::Play_Sound(1);
}

void FrmBloq::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The window changes height when a price is shown, so the texture is painted again for the new
  // size.
  MODULE1::PaintTexture(this);
}

void FrmBloq::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
  Q_UNUSED(Shift);  // every key acts the same with any shift state
  // Cleared at every key, so only a Backspace leaves -1 for the caller; digits followed by the
  // unlock key leave 0.
  M1.DialogResult = 0;
  const double unlockKey = Vb::Val(FrmMain::Instance().UnBlockKey);
  if ((KeyCode == vbKeyEscape && unlockKey == 1) || (KeyCode == vbKeySpace && unlockKey == 2)) {
    close();
  } else if (KeyCode == vbKeyBack) {
    M1.DialogResult = -1;
    close();
  } else if (KeyCode >= vbKey0 && KeyCode <= vbKey9) {  // a barcode reader types these
    // The offset from vbKey0 gives the digit, so vbKey0 + 7 appends '7'. The digits gather until
    // Enter.
    PriceCheckCode += QChar(u'0' + (KeyCode - vbKey0));
  } else if (KeyCode == vbKeyReturn) {
    priceCheck();
  } else if (KeyCode == vbKeyR) {
    resume();
  }
}

void FrmBloq::priceCheck() {
  setTitle(kLocked);
  if (MODULE1::Get_Plu(PriceCheckCode, false)) {
    showPrice();
    MODULE1::CenterForm(this);
    MODULE1::Play_Sound(0);
  } else {
    // Blanks what an earlier check may have left, so that a code not found does not stand beside
    // another article's description. The height stays as it was.
    Label2[2]->clear();
    Label2[1]->setText(M1.MoneyFormat);
  }
  // Cleared whether or not the article was found, so that the next scan starts a new code.
  PriceCheckCode.clear();
}

// The resume carries out the action the lock held back; the activity stamp comes first,
// so that the sale procedure no longer finds the sale abandoned. A notice has no sale
// waiting to go on and stays open.
void FrmBloq::resume() {
  // Set before close(), which leads to Form_Unload, where this flag keeps the subtotal from being
  // asked for.
  Resumed = true;
  FrmMain& main = FrmMain::Instance();
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
  if (PendingAction == BillingLock::kSecondPrice) {
    // The key held back is a toggle: the option is turned to the opposite of what it is now.
    main.OptPrecio2->setChecked(!main.OptPrecio2->isChecked());
    MODULE1::Play_Sound(0);
    close();
  } else if (PendingAction == BillingLock::kDepartmentSale) {
    main.Add_Dpto();
    close();
  } else if (PendingAction == BillingLock::kArticleSale) {
    QString typed = main.LblIntro->text();
    // A price check may have looked up another article since, so the one typed on the main window
    // is looked up again before it is added. If it is not found, nothing is added and the window
    // stays open.
    if (!MODULE1::Get_Plu(typed, false)) return;
    main.Add_Plu();
    close();
  }
}

void FrmBloq::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

void FrmBloq::Form_Unload() {
  // A window can receive more than one close event; the flag lets the subtotal be asked for once
  // at most.
  if (unloaded_) return;
  unloaded_ = true;
  FrmMain& main = FrmMain::Instance();
  main.PctShadeImg1->hide();
  if (!Resumed) main.SubTotal(0);
}
