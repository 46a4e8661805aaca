#include "sale/FrmScreen.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <algorithm>

#include "core/Settings.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/StartupSettings.h"
#include "platform/Fonts.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/TopMost.h"
#include "platform/WindowRegistry.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGreen(0, 255, 0);

QFont arialBold(qreal points) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

void paintText(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

int setting(const char* key, int defaultTwips) {
  return px(static_cast<int>(StartupSettings::Number(QString::fromLatin1(key), defaultTwips)));
}

bool isModifierAlone(int16_t keyCode) {
  constexpr int16_t kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;  // the platform's codes
  return keyCode == kShiftKey || keyCode == kCtrlKey || keyCode == kAltKey;
}

QRect screenArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 640, 480);
}

}  // namespace

// Sized to its text where it shows; on a display nobody sees (the usual case) a digit
// typed changes the text alone, and the display sizes its labels when it is shown.
void DisplayLabel::setText(const QString& text) {
  if (text == QLabel::text()) return;
  QLabel::setText(text);
  if (isVisible()) adjustSize();
  emit Change();
}

FrmScreen::FrmScreen(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      LblDesc(new DisplayLabel(QStringLiteral("Total:"), this)),
      LblPrec(new DisplayLabel(QStringLiteral("0.00"), this)),
      mnuMain(new QMenu(this)),
      keys_(new KeyPreview(this, [](int16_t& keyCode, int16_t& shift) {
        // Shift, Ctrl or Alt alone is the start of a key of the display's own, such as the
        // window manager's Alt+F4 that closes it: the sales window must not take the
        // keyboard on it, or the rest of the key would act on the sales window.
        if (isModifierAlone(keyCode)) return;
        FrmMain& main = FrmMain::Instance();
        main.Form_KeyDown(keyCode, shift);
        KeyHold::BroughtForward(main);
        keyCode = 0;
      })) {
  keys_->setParent(this);
  setObjectName(QStringLiteral("FrmScreen"));
  setWindowTitle(QStringLiteral("Vendal"));
  setAttribute(Qt::WA_QuitOnClose, false);
  // Shown for the customer: the cashier's keyboard stays where it is.
  setAttribute(Qt::WA_ShowWithoutActivating);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::black);
  setPalette(palette);
  setAutoFillBackground(true);
  LblDesc->setObjectName(QStringLiteral("LblDesc"));
  LblDesc->setFont(arialBold(15.75));
  LblDesc->move(0, 0);
  LblPrec->setObjectName(QStringLiteral("LblPrec"));
  heightFont_ = arialBold(27.75);
  LblPrec->setFont(heightFont_);
  LblPrec->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblPrec->setAutoFillBackground(true);
  LblPrec->setPalette(palette);
  const bool green = MODULE1::GetSett(QStringLiteral("MonoCromo"), QStringLiteral("1")) == QLatin1String("1");
  paintText(LblDesc, green ? kGreen : kWhite);
  paintText(LblPrec, green ? kGreen : kWhite);
  LblDesc->adjustSize();
  LblPrec->adjustSize();
  connect(LblDesc, &DisplayLabel::Change, this, &FrmScreen::LblDesc_Change);
  connect(LblPrec, &DisplayLabel::Change, this, &FrmScreen::LblPrec_Change);

  const char* const captions[] = {"&Ocultar", "-", "&Ajustar al ancho de pantalla", "A&linear a la parte superior",
                                  "Ali&near a la parte inferior"};
  for (int16_t i = 0; i < static_cast<int16_t>(mnuOption.size()); ++i) {
    mnuOption[i] = i == 1 ? mnuMain->addSeparator() : mnuMain->addAction(QString::fromUtf8(captions[i]));
    mnuOption[i]->setObjectName(QStringLiteral("mnuOption_%1").arg(i));
    connect(mnuOption[i], &QAction::triggered, this, [this, i] { mnuOption_Click(i); });
  }

  WindowRegistry::Load(this);
  SetTopMost(this);
  // The left and top are those of the window's frame, as the settings keep them.
  resize(setting("ScrFloatWidth", 640), setting("ScrFloatHeight", 980));
  move(setting("ScrFloatLeft", 0), setting("ScrFloatTop", 0));
  setVisible(MODULE1::GetSett(QStringLiteral("ScrFloatVisible"), QStringLiteral("No")) == QLatin1String("Si"));
}

FrmScreen& FrmScreen::Instance() {
  if (auto* loaded = qobject_cast<FrmScreen*>(WindowRegistry::Find("FrmScreen"))) return *loaded;
  return *new FrmScreen(&FrmMain::Instance());
}

void FrmScreen::mnuOption_Click(int16_t Index) {
  const QRect area = screenArea();
  switch (Index) {
    case 0:
      hide();
      MODULE1::SaveSett(QStringLiteral("ScrFloatVisible"), QStringLiteral("No"));
      break;
    case 2:
      setGeometry(area.left(), y(), area.width(), height());
      break;
    case 3:
      setGeometry(area.left(), area.top(), area.width(), height());
      break;
    case 4:
      setGeometry(area.left(), area.bottom() + 1 - height(), area.width(), height());
      break;
    default:
      break;
  }
}

// The amount keeps the right edge where the resize puts it; then both lines take the
// size that fills the height.
void FrmScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LblPrec->move(width() - LblPrec->width() - px(120), 0);
  const qreal points = (twips(height()) - 360) / 23.4;
  if (points <= 0) return;
  heightFont_ = arialBold(points);
  fitLines();
}

// Both lines in one font, as large as the height allows and smaller where the width would
// not hold the description, a gap and the amount side by side: neither is cut, nor covers
// the other. The amount keeps its right edge; only a description too long for the width
// even in the smallest size is cut, at the amount's left edge.
void FrmScreen::fitLines() {
  const int margin = px(120);
  // Blanks at the end of a description show nothing. On a scaled screen a size under 6
  // points still has the screen pixels of 6 points unscaled.
  const QFont font = Fonts::Fitting(heightFont_, {Vb::RTrim(LblDesc->text()), LblPrec->text()}, width() - 2 * margin,
                                    6 / devicePixelRatioF());
  LblPrec->setFont(font);
  LblPrec->adjustSize();
  LblPrec->move(width() - LblPrec->width() - margin, 0);
  LblDesc->setFont(font);
  LblDesc->adjustSize();
  LblDesc->resize(std::min(LblDesc->width(), std::max(0, LblPrec->x() - margin)), LblDesc->height());
}

void FrmScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitLines();
}

void FrmScreen::contextMenuEvent(QContextMenuEvent* event) { mnuMain->popup(event->globalPos()); }

void FrmScreen::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QWidget::closeEvent(event);
}

void FrmScreen::Form_Unload() {
  MODULE1::SaveSett(QStringLiteral("ScrFloatLeft"), twips(x()));
  MODULE1::SaveSett(QStringLiteral("ScrFloatTop"), twips(y()));
  MODULE1::SaveSett(QStringLiteral("ScrFloatWidth"), twips(width()));
  MODULE1::SaveSett(QStringLiteral("ScrFloatHeight"), twips(height()));
  MODULE1::SaveSett(QStringLiteral("ScrFloatVisible"), isVisible() ? QStringLiteral("Si") : QStringLiteral("No"));
}

void FrmScreen::LblDesc_Change() {
  if (isVisible()) fitLines();
  if (!LblDesc->text().isEmpty()) PFiscal::Write_Display(LblDesc->text(), 0);
}

void FrmScreen::LblPrec_Change() {
  if (isVisible()) fitLines();
  if (!LblDesc->text().isEmpty()) PFiscal::Write_Display(LblPrec->text(), 1);
}
