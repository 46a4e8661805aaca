/*
 * Runs a full-screen slide show that doubles as a price checker. Timer1 pans an oversized picture
 * until it meets an edge, Next_Slide then prepares the next picture, and Timer2 blends it in
 * before handing back to Timer1. Typed digits gather in Entry until Return sends them to
 * Find_Price, which fills three panels over the slides; Timer3 hides them again. The images shown_
 * and next_ are shared between the blending steps and the widgets that paint them. Controls and
 * menu must exist before Form_Load, which sets their state and starts the first slide.
 */
#include "printing/FrmPriceLU2.h"

#include <QAction>
#include <QCursor>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

#include "core/Amounts.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"
#include "printing/SlideShow.h"
#include "windows/ShippedPictures.h"
#include "windows/WindowLook.h"

namespace {

constexpr QSize kPicture{960, 720};  // pixels: the picture always covers the 640 x 480 screen
// The picture overhangs the screen by 320 x 240 pixels, so its position may run from 0 to -320 and
// from 0 to -240. Turning just past -316 and -236 keeps the right and bottom edges covered: at x =
// -317 the picture still reaches 643.
constexpr int kLeftmost = -316;
constexpr int kTopmost = -236;
constexpr float kFadeEnd = 210;

const QString kNoPrice = QStringLiteral("--.--");
const QString kNotFound = QStringLiteral("No se encuentra el artículo.");

// Yields a number from 0 up to but not including 1.
double drawn() { return QRandomGenerator::global()->generateDouble(); }

// A picture of the slide folder, whatever its format, read by its content; a missing or
// unreadable file gives none.
QImage readPicture(const QString& platformPath) {
  QImageReader reader(PathMapper::ToLocal(platformPath));
  reader.setDecideFormatFromContent(true);
  return reader.read();
}

// Paints one of the two pictures of the screen.
class SlideSurface : public QWidget {
 public:
  SlideSurface(QWidget* parent, const QImage& picture) : QWidget(parent), picture_(picture) {
    // The picture is as large as the widget and covers each pixel, so Qt need not clear the
    // background first, which would flicker during the pan.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::BlankCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
  }

 private:
  const QImage& picture_;
};

// A result panel: a single border around a label that fills it, text centred.
QLabel* panel(QWidget* parent, QWidget*& frame, const QString& name, const QRect& twipsRect, double points) {
  auto* box = Twips::Place(new QFrame(parent), name, twipsRect);
  box->setFrameShape(QFrame::Box);
  auto* label = new QLabel(box);
  label->setGeometry(box->rect().adjusted(1, 1, -1, -1));
  label->setFont(Fonts::Font(QStringLiteral("Arial"), points, true));
  label->setAlignment(Qt::AlignCenter);
  // Without this the Window colour set by Random_Colors would not be painted.
  label->setAutoFillBackground(true);
  box->hide();
  frame = box;
  return label;
}

// The label's text in its design size, or smaller when it would not fit the panel: a long
// description or a price of many figures shows whole.
void showFitted(QLabel* label, double designPoints, const QString& text) {
  QFont font = label->font();
  // Each text starts again from the design size, so a long one does not leave the next one small.
  // A price tries 120, 118, 116 points and so on; at 8 points the shrinking stops even if the text
  // is still too wide.
  font.setPointSizeF(designPoints);
  const int room = label->width() - 4;
  while (font.pointSizeF() > 8 && QFontMetrics(font).horizontalAdvance(text) > room)
    font.setPointSizeF(font.pointSizeF() - 2);
  label->setFont(font);
  label->setText(text);
}

constexpr double kPanelPoints = 24;
constexpr double kPricePoints = 120;

}  // namespace

// Qt::Window makes this a top-level window although it has a parent.
FrmPriceLU2::FrmPriceLU2(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmPriceLU2"));
  buildControls();
  buildMenu();
  new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  WindowRegistry::Load(this);
  Form_Load();
}

FrmPriceLU2::~FrmPriceLU2() = default;

FrmPriceLU2& FrmPriceLU2::Instance() {
  if (FrmPriceLU2* loaded = Loaded()) return *loaded;
  return *new FrmPriceLU2(&FrmMain::Instance());
}

// The cast gives nullptr both when nothing is registered under the name and when the window is of
// another type.
FrmPriceLU2* FrmPriceLU2::Loaded() { return qobject_cast<FrmPriceLU2*>(WindowRegistry::Find("FrmPriceLU2")); }

void FrmPriceLU2::Show() {
  show();
  raise();
  KeyHold::BroughtForward(*this);
}

void FrmPriceLU2::buildControls() {
  setFixedSize(px(MODULE1::kSalesAreaWidth), px(MODULE1::kSalesAreaHeight));
  setCursor(Qt::BlankCursor);
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);
  setAutoFillBackground(true);
  shown_ = QImage(kPicture, QImage::Format_RGB32);
  next_ = QImage(kPicture, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so both are blackened before anything can paint them.
  shown_.fill(Qt::black);
  next_.fill(Qt::black);
  Picture1[0] = new SlideSurface(this, shown_);
  Picture1[1] = new SlideSurface(this, next_);
  for (int i = 0; i < 2; ++i) {
    Picture1[i]->setObjectName(QStringLiteral("Picture1_%1").arg(i));
    Picture1[i]->setGeometry(QRect(QPoint(0, 0), kPicture));
  }
  Picture1[1]->hide();  // the back buffer is never on show
  Lbl[0] = panel(this, Picture2, QStringLiteral("Picture2"), {3008, 1410, 3585, 615}, kPanelPoints);
  Lbl[2] = panel(this, Picture3, QStringLiteral("Picture3"), {1523, 2280, 6555, 2805}, kPricePoints);
  Lbl[1] = panel(this, Picture4, QStringLiteral("Picture4"), {458, 5370, 8685, 615}, kPanelPoints);
  for (int i = 0; i < 3; ++i) Lbl[i]->setObjectName(QStringLiteral("Lbl_%1").arg(i));
  Lbl[2]->setText(kNoPrice);
  Lbl[1]->setText(QStringLiteral("------------"));
  // The timers are only created here and stay stopped until the slide show or a look-up starts
  // them.
  const auto timer = [this](const char* name, int ms, void (FrmPriceLU2::*tick)()) {
    auto* made = new QTimer(this);
    made->setObjectName(QLatin1String(name));
    made->setInterval(ms);
    connect(made, &QTimer::timeout, this, tick);
    return made;
  };
  Timer1 = timer("Timer1", 35, &FrmPriceLU2::Timer1_Timer);
  Timer2 = timer("Timer2", 25, &FrmPriceLU2::Timer2_Timer);
  Timer3 = timer("Timer3", 15000, &FrmPriceLU2::Timer3_Timer);
}

void FrmPriceLU2::buildMenu() {
  mnuMain = new QMenu(this);
  mnuMain->setObjectName(QStringLiteral("mnuMain"));
  mnuAlphaEnabled = mnuMain->addAction(QStringLiteral("Habilitar transición suave"));
  mnuAlphaEnabled->setObjectName(QStringLiteral("mnuAlphaEnabled"));
  mnuAlphaEnabled->setCheckable(true);
  connect(mnuAlphaEnabled, &QAction::triggered, this, [this] { mnuAlphaEnabled_Click(); });
  QMenu* speeds = mnuMain->addMenu(QStringLiteral("Velocidad de transición"));
  speeds->setObjectName(QStringLiteral("mnuBlendVel"));
  for (int i = 0; i < int(mnuVel.size()); ++i) {
    mnuVel[i] = speeds->addAction(QString::number(i + 1));
    mnuVel[i]->setObjectName(QStringLiteral("mnuVel_%1").arg(i));
    connect(mnuVel[i], &QAction::triggered, this, [this, i] { mnuVel_Click(i); });
  }
  mnuMain->addSeparator()->setObjectName(QStringLiteral("mnuSep_0"));
  mnuExit = mnuMain->addAction(QStringLiteral("Regresar a Modo Normal"));
  mnuExit->setObjectName(QStringLiteral("mnuExit"));
  connect(mnuExit, &QAction::triggered, this, [this] { mnuExit_Click(); });
}

void FrmPriceLU2::Form_Load() {
  move(0, 0);
  Picture1[0]->move(0, 0);
  StepX = -1;
  StepY = -1;
  BlendVel = 2;
  AlphaEnabled = MODULE1::GetSett(QStringLiteral("PLU2_AlphaEnabled"), QStringLiteral("Si")) == QLatin1String("Si");
  mnuAlphaEnabled->setChecked(AlphaEnabled);
  // Any non-zero number means blocking, and so does a missing setting, through the default of -1.
  BlockNoNet = Vb::Val(MODULE1::GetSett(QStringLiteral("BlockNoNet"), -1)) != 0;
  QCursor::setPos(0, 0);
  const QString folder = M1.DataPath + QStringLiteral("Img");
  ShippedPictures::Install(folder);  // a new installation shows the till's own landscapes
  // Counted after the installation so that new pictures are included. The count then holds for the
  // life of the window; files added later are not part of the show until it is loaded again.
  SlideCount = int(QDir(PathMapper::ToLocal(folder)).entryList(QDir::Files).size());
  Timer1->start();
  Next_Slide();
}

// ---- Keys --------------------------------------------------------------------------

void FrmPriceLU2::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const auto typed = [this](QChar digit) {
    Entry += digit;
    Lbl[0]->setText(Entry);
  };
  if (KeyCode == 77) {
    // Only Ctrl+M opens the menu, centred across the 640-pixel screen with its top at half height;
    // a plain M does nothing.
    if (Shift == KeyCodes::kCtrlMask)
      mnuMain->popup(mapToGlobal(QPoint(320 - mnuMain->sizeHint().width() / 2, 240)));
  } else if (KeyCode == KeyCodes::vbKeyReturn) {
    MODULE1::Play_Sound(0);
    MODULE1::Play_Sound(13);
    Find_Price();
  } else if (KeyCode == KeyCodes::vbKeyEscape) {
    leave();
  } else if (KeyCode >= KeyCodes::vbKey0 && KeyCode <= KeyCodes::vbKey9) {
    // The key codes of the upper digits equal their character codes. Those of the numeric pad lie
    // 48 higher: pad 7 is 103, and 103 - 48 = 55 is the character 7.
    typed(QChar(KeyCode));
  } else if (KeyCode >= KeyCodes::vbKeyNumpad0 && KeyCode <= KeyCodes::vbKeyNumpad9) {
    typed(QChar(KeyCode - 48));
  }
  // Every key, used or not, goes back to the caller as 0 through the reference.
  KeyCode = 0;
}

// Back to the sales window without a restart. A run that started as a price checker has
// not built the catalogue lists yet: they are built first, so that the sales window is
// ready for a sale.
void FrmPriceLU2::leave() {
  // The stored setting decides the mode of later runs and the variable that of this one, so both
  // change together.
  MODULE1::SaveSett(QStringLiteral("ModePriceLookUp"), QStringLiteral("No"));
  M1.PriceLookUpMode = QStringLiteral("No");
  FrmMain& main = FrmMain::Instance();
  for (QTimer* timer : {Timer1, Timer2, Timer3}) timer->stop();
  main.Load_List(0);
  main.raise();
  KeyHold::BroughtForward(main);
  WindowRegistry::Unload(this);
}

// ---- Look-up -----------------------------------------------------------------------

void FrmPriceLU2::Find_Price() {
  Lbl[0]->setText(Entry);
  // With BlockNoNet off, the look-up is tried even while the network is down.
  if (M1.NetDown && BlockNoNet) {
    showFitted(Lbl[1], kPanelPoints, QStringLiteral("No funciona la Red!"));
    showFitted(Lbl[2], kPricePoints, kNoPrice);
    Lbl[0]->clear();
  } else {
    QString code = Entry;
    // A successful call leaves the article in M1.PluRec, from which the three panels are filled.
    if (MODULE1::Get_Plu(code, false)) {
      showFitted(Lbl[1], kPanelPoints, Vb::Trim(M1.PluRec.DescLarga));
      showFitted(Lbl[2], kPricePoints, Vb::Format(Amounts::FromSingle(M1.PluRec.Precio), M1.MoneyFormat));
      Lbl[0]->setText(MODULE1::CodeText(M1.PluRec.Codigo));
    } else {
      showFitted(Lbl[1], kPanelPoints, kNotFound);
      showFitted(Lbl[2], kPricePoints, kNoPrice);
      Lbl[0]->clear();
    }
  }
  // Cleared after every outcome, so the next code never continues a failed one.
  Entry.clear();
  Random_Colors();
  for (QWidget* shown : {Picture2, Picture3, Picture4}) {
    shown->show();
    shown->raise();
  }
  // Each look-up gets the full 15 seconds: a second one made 10 seconds after the first keeps the
  // panels up until second 25.
  Timer3->stop();
  Timer3->start();
}

void FrmPriceLU2::Random_Colors() {
  const QString scheme = SlideShow::SchemeFor(drawn());
  for (int i = 0; i < 3; ++i) {
    // The scheme has one character per label, in index order: code, description, price.
    const SlideShow::PanelColours colours = SlideShow::ColoursOf(scheme[i]);
    QPalette palette = Lbl[i]->palette();
    palette.setColor(QPalette::WindowText, Vb::ColorFromVb(colours.text));
    palette.setColor(QPalette::Window, Vb::ColorFromVb(colours.back));
    Lbl[i]->setPalette(palette);
  }
}

// ---- Slides ------------------------------------------------------------------------

// A slide missing from the folder, or one the platform cannot read, leaves a black
// picture; the show goes on with the next.
void FrmPriceLU2::Next_Slide() {
  Timer1->stop();
  // The order is drawn once per round. With three slides the third call brings SlidePos to 3 and
  // clears the list, and the fourth call draws a new one.
  if (SlideOrder.isEmpty()) SlideOrder = SlideShow::SlideOrder(SlideCount, drawn);
  const QImage picture = SlidePos < SlideOrder.size() ? readPicture(SlideShow::SlidePath(SlideOrder[SlidePos].toInt()))
                                                      : QImage();
  // Wipes the previous slide, which would otherwise show again when the new one cannot be read.
  next_.fill(Qt::black);
  if (!picture.isNull()) {
    QPainter painter(&next_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Stretches the slide to the whole 960 x 720, whatever its proportions.
    painter.drawImage(next_.rect(), picture);
  }
  if (++SlidePos >= SlideCount) {
    SlideOrder.clear();
    SlidePos = 0;
  }
  BlendLevel = 255;
  Timer2->start();
}

// Paints the new picture over the result of the previous step, so the blend builds up. Level 255
// gives opacity 0 and level 211 gives 44/255, about 17 percent.
void FrmPriceLU2::Blend_Step(float level) {
  QPainter painter(&shown_);
  painter.setOpacity((255 - qRound(level)) / 255.0);
  painter.drawImage(0, 0, next_);
}

// Completes the change, whatever the blend has reached, and passes control from Timer2 back to
// Timer1. Assigning to shown_ keeps the object that the surface refers to.
void FrmPriceLU2::finalCopy() {
  shown_ = next_.copy();
  Picture1[0]->update();
  Timer2->stop();
  Timer1->start();
}

// ---- Timers --------------------------------------------------------------------------

void FrmPriceLU2::Timer1_Timer() {
  QWidget* picture = Picture1[0];
  picture->move(picture->x() + StepX, picture->y() + StepY);
  const int left = picture->x();
  const int top = picture->y();
  const auto downOrLevel = [] { return int16_t(drawn() > 0.5 ? 0 : -1); };
  // Each turn reverses the step, so the next tick is back inside the limit and the same edge does
  // not fire twice. The side edges also choose at random between level and diagonal travel; the
  // top and bottom checks come later and override that choice where both apply.
  if (left < kLeftmost) {
    StepX = 1;
    StepY = downOrLevel();
    Next_Slide();
  }
  if (left > -1) {
    StepX = -1;
    StepY = downOrLevel();
    Next_Slide();
  }
  if (top < kTopmost) {
    StepY = 1;
    Next_Slide();
  }
  if (top > -1) {
    StepY = -1;
    Next_Slide();
  }
}

void FrmPriceLU2::Timer2_Timer() {
  // Without blending the first tick swaps the pictures at once; switching it off in the middle of
  // a fade ends that fade at the next tick.
  if (!AlphaEnabled) {
    finalCopy();
    return;
  }
  Blend_Step(BlendLevel);
  BlendLevel -= BlendVel;
  Picture1[0]->update();
  // At speed 2 the level falls from 255 to 209 in 23 ticks, a little over half a second. By then
  // the steps together have covered most of the old picture, and the final copy removes the rest.
  if (BlendLevel < kFadeEnd) {
    finalCopy();
    BlendLevel = 255;
  }
}

void FrmPriceLU2::Timer3_Timer() {
  for (QWidget* shown : {Picture2, Picture3, Picture4}) shown->hide();
  Timer3->stop();
}

// ---- Menu ----------------------------------------------------------------------------

void FrmPriceLU2::mnuAlphaEnabled_Click() {
  AlphaEnabled = !AlphaEnabled;
  // Qt has already toggled the checkable item; this ties the tick to the variable. It does not
  // emit triggered, so the handler is not entered again.
  mnuAlphaEnabled->setChecked(AlphaEnabled);
  MODULE1::SaveSett(QStringLiteral("PLU2_AlphaEnabled"), AlphaEnabled ? QStringLiteral("Si") : QStringLiteral("No"));
}

void FrmPriceLU2::mnuVel_Click(int Index) {
  BlendVel = float(Index + 1);
  MODULE1::SaveSett(QStringLiteral("PLU2_BlendVel"), QString::number(Index + 1));
}

void FrmPriceLU2::mnuExit_Click() {
  Lbl[1]->setText(QStringLiteral("Regresando a modo normal..."));
  Picture4->show();
  Picture4->raise();
  // Painted immediately, because the restart follows before the event loop could deliver an
  // ordinary update.
  Lbl[1]->repaint();
  MODULE1::SaveSett(QStringLiteral("ModePriceLookUp"), QStringLiteral("No"));
  M1.PriceLookUpMode = QStringLiteral("No");
  MODULE1::Restart_App();
}
