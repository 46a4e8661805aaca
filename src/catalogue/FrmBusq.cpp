#include "catalogue/FrmBusq.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <memory>

#include "catalogue/CatalogueLines.h"
#include "controls/ImgBarCode.h"
#include "core/Ansi.h"
#include "core/Guard.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "core/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/WindowRegistry.h"

namespace {

const QString kIndexHeader = QStringLiteral("       ============= INDICE GENERAL DE RUBROS ==========");
const QString kHeaderSpacer = QStringLiteral("  | --- ");
const QString kHeaderTail = QStringLiteral(" -------------------------------------------------");

QLabel* label(QWidget* parent, const QString& name, const QRect& twipsRect, const QString& caption = {},
              const QString& tip = {}) {
  QLabel* made = Twips::Place(new QLabel(caption, parent), name, twipsRect);
  made->setToolTip(tip);
  return made;
}

QString indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index); }

QFont listFont() {
  QFont font = Fonts::Font(QStringLiteral("Fixedsys"), 9);
  font.setStyleHint(QFont::TypeWriter);  // a fixed pitch keeps the columns of the lines
  return font;
}

void setColour(QWidget* widget, QPalette::ColorRole role, uint32_t colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, Vb::ColorFromVb(colour));
  widget->setPalette(palette);
}

void setBackColour(QWidget* widget, uint32_t colour) {
  widget->setAutoFillBackground(true);
  setColour(widget, QPalette::Window, colour);
}

constexpr uint32_t kDarkRed = 128;
constexpr uint32_t kBlue = 16711680;
constexpr uint32_t kWhite = 16777215;
constexpr uint32_t kCyan = 16776960;
constexpr uint32_t kNavy = 8388608;
constexpr uint32_t kRed = 255;

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool persistent() { return M1.RubroPersistent.compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0; }

}  // namespace

FrmBusq::FrmBusq(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmBusq"));
  buildControls();
  qApp->installEventFilter(this);  // the key preview: typed characters reach the window first
  WindowRegistry::Load(this);
  Form_Load();
}

FrmBusq::~FrmBusq() {
  if (qApp) qApp->removeEventFilter(this);
}

FrmBusq& FrmBusq::Instance() {
  if (auto* loaded = qobject_cast<FrmBusq*>(WindowRegistry::Find("FrmBusq"))) return *loaded;
  return *new FrmBusq(&FrmMain::Instance());
}

void FrmBusq::buildControls() {
  resize(px(7920), px(7005));
  Label1 = label(this, QStringLiteral("Label1"), {165, 360, 1095, 525}, {}, QStringLiteral("Letras Guía"));
  Label1->setFont(Fonts::Font(QStringLiteral("Arial"), 24, true));
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  setBackColour(Label1, kWhite);
  carat = label(this, QStringLiteral("carat"), {240, 780, 300, 45});
  setBackColour(carat, 0);

  Toolbar1 = Twips::Place(new QToolBar(this), QStringLiteral("Toolbar1"), {1320, 465, 1845, 420});
  const std::array<std::pair<QStyle::StandardPixmap, const char*>, 5> buttons = {{
      {QStyle::SP_ArrowBack, "Atrás (Alt + Cur. Izq.)"},
      {QStyle::SP_ArrowForward, "Adelante (Alt + Cur. Dér.)"},
      {QStyle::SP_BrowserReload, "Actualizar Listas (F5)"},
      {QStyle::SP_DirHomeIcon, "Listado de Rubros (Alt + Inicio)"},
      {QStyle::SP_FileDialogContentsView, "Buscar (Ctrl + B)"},
  }};
  for (const auto& [icon, tip] : buttons) Toolbar1->addAction(style()->standardIcon(icon), QString::fromUtf8(tip));

  Led = label(this, QStringLiteral("Led"), {2130, 205, 225, 240}, QStringLiteral("●"));
  setBackColour(Led, 0);
  setColour(Led, QPalette::WindowText, kDarkRed);
  ImgBarCode1 = Twips::Place(new Vendal::ImgBarCode(this), QStringLiteral("ImgBarCode1"), {3240, 255, 1695, 615});

  LBLcosto[4] = label(this, indexed("LBLcosto", 4), {5010, 360, 540, 255}, {}, QStringLiteral("Descuento"));
  LBLcosto[3] = label(this, indexed("LBLcosto", 3), {5610, 360, 255, 255}, {}, QStringLiteral("Formato de Impresión"));
  LBLfecha = label(this, QStringLiteral("LBLfecha"), {5940, 360, 960, 255}, QStringLiteral("00/00/0000"),
                   QStringLiteral("Fecha Ult. Modif."));
  LblQty = label(this, QStringLiteral("LblQty"), {6945, 360, 795, 255}, QStringLiteral("0000"),
                 QStringLiteral("Arts./Total Arts."));
  setBackColour(LblQty, 65535);  // yellow
  LBLcosto[2] = label(this, indexed("LBLcosto", 2), {5010, 660, 855, 270}, QStringLiteral("00.00"),
                      QStringLiteral("Precio 2"));
  LBLcosto[1] = label(this, indexed("LBLcosto", 1), {5940, 660, 855, 270}, QStringLiteral("00.00"),
                      QStringLiteral("Costo sin Iva"));
  LBLcosto[0] = label(this, indexed("LBLcosto", 0), {6885, 660, 855, 270}, QStringLiteral("00.00"),
                      QStringLiteral("Costo Final"));
  Label3[2] = label(this, indexed("Label3", 2), {5010, 240, 555, 195}, {}, QStringLiteral("Alias"));
  Label3[3] = label(this, indexed("Label3", 3), {5595, 240, 90, 120}, {}, QStringLiteral("Unidades por pack"));
  Label3[0] = label(this, indexed("Label3", 0), {5940, 240, 855, 195}, {}, QStringLiteral("Costo sin Iva"));
  Label3[1] = label(this, indexed("Label3", 1), {6885, 240, 795, 195}, {}, QStringLiteral("Costo final"));
  for (QLabel* small : Label3) {
    small->setFont(Fonts::Font(QStringLiteral("Terminal"), 6, true));
    setColour(small, QPalette::WindowText, 0x808080);
  }

  lstrubr = Twips::Place(new QListWidget(this), QStringLiteral("lstrubr"), {120, 960, 7665, 285});
  lstrubr->setFont(listFont());
  lstrubr->setSelectionMode(QAbstractItemView::NoSelection);  // it never shows a selection
  lstrubr->installEventFilter(this);
  lstrubr->viewport()->installEventFilter(this);

  auto* index = Twips::Place(new CatalogueList(this), indexed("List1", 0), {120, 1200, 7665, 4785});
  index->setFont(listFont());
  index->setCursor(Qt::ArrowCursor);
  List1 = {index};

  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &FrmBusq::Timer2_Timer);
}

void FrmBusq::Form_Load() {
  FrmMain::Instance().Skin(this);
  ResumeNext([&] {
    for (QLabel* small : Label3) {
      QFont font = small->font();
      font.setPointSize(8);
      small->setFont(font);
      MODULE1::SkinLabelColor(small);
    }
  });
  ResumeNext([&] {
    for (QWidget* list : {static_cast<QWidget*>(List1[0]), static_cast<QWidget*>(lstrubr)}) {
      setColour(list, QPalette::Text, uint32_t(M1.GridForeColor));
      setColour(list, QPalette::Base, uint32_t(M1.GridBackColor));
    }
  });
  ResumeNext([&] {
    const bool colourScreen = MODULE1::GetSett(QStringLiteral("MonoCromo"), QStringLiteral("1")) == QLatin1String("1");
    blinkColor_ = colourScreen ? kRed : kWhite;
  });
  Timer2->start();
}

// ---- Lists ---------------------------------------------------------------------------

CatalogueList* FrmBusq::AddList(const QString& tag) {
  CatalogueList* first = List1[0];
  auto* made = new CatalogueList(this);
  made->setObjectName(indexed("List1", int(List1.size())));
  made->setGeometry(first->geometry());
  made->setFont(first->font());
  made->setPalette(first->palette());
  made->setCursor(first->cursor());
  made->Tag = tag;
  made->hide();
  List1.append(made);
  return made;
}

CatalogueList* FrmBusq::ListAt(int16_t index) const {
  if (index < 0 || index >= List1.size()) throw VbError(9, StandardErrorText(9));
  return List1[index];
}

void FrmBusq::ShowQty(int16_t list) {
  LblQty->setText(QString::number(ListAt(list)->ListCount()) + QLatin1Char('/') + QString::number(M1.ListedCount));
}

void FrmBusq::WriteHeader(const QString& line) {
  if (lstrubr->count() == 0) lstrubr->addItem(line);
  else lstrubr->item(0)->setText(line);
}

void FrmBusq::SetLabel1(const QString& caption) {
  if (Label1->text() == caption) return;
  Label1->setText(caption);
  Label1_Change();
}

void FrmBusq::Label1_Change() {
  carat->move(px(330 * int(Label1->text().size()) + 240), carat->y());
  idleCount_ = 0;
}

// ---- Activation ----------------------------------------------------------------------

void FrmBusq::Form_Activate() {
  ResumeNext([&] { FrmMain::Instance().TmrCnslt->stop(); });
  ResumeNext([&] { SetLabel1({}); });
  ResumeNext([&] { ShowQty(M1.ShownList); });
  ResumeNext([&] {
    if (M1.DialogResult == -2) openAtArticle();
    else if (M1.DialogResult != -1) Form_KeyPress(M1.DialogResult);
  });
  ResumeNext([&] {
    CatalogueList* shown = Shown();
    if (shown->ListIndex() < 0 && M1.ShownList != M1.RubroCount + 2 && shown->ListCount() > 0) shown->SetListIndex(0);
  });
  ResumeNext([&] {
    const FrmMain& main = FrmMain::Instance();
    setGeometry(main.x() + px(825), main.y() + px(75), px(7950), px(7035));
  });
  ResumeNext([&] {
    Shown()->show();
    Shown()->raise();
  });
}

void FrmBusq::Form_Deactivate() { FrmMain::Instance().TmrCnslt->start(); }

// The article's guide letters open its list and its guide code; then the last line of
// that guide code with the article's description is selected. The letters go the way of
// the guide letters even where the index would take them, so the article is found.
void FrmBusq::openAtArticle() {
  M1.ParamStr.clear();
  const QString guide = M1.PluRec.Guia.str();
  SetLabel1(guide.left(1));
  for (int i = 1; i <= 2; ++i) {
    int16_t letter = int16_t(guide.at(i).unicode());
    typeGuideLetter(letter);
  }
  CatalogueList* shown = Shown();
  const QString description = M1.PluRec.DescLarga.str();
  for (int i = qMax(shown->ListIndex(), 0); i < shown->ListCount(); ++i) {
    if (Vb::Mid(shown->List(i), 7, 30).compare(description, Qt::CaseInsensitive) != 0) continue;
    shown->SetListIndex(i);
    shown->SetTopIndex(i);
  }
  M1.DialogResult = -1;
}

// ---- Guide letters -------------------------------------------------------------------

void FrmBusq::Form_KeyPress(int16_t& KeyAscii) {
  if (ctrl_mirror == -1) {
    KeyAscii = 0;
    return;
  }
  const QChar typed(KeyAscii);
  if (typed == QLatin1Char('/')) {
    SetLabel1({});
    return;
  }
  if (persistent() && M1.ShownList == 0) selectInIndex(typed);
  else typeGuideLetter(KeyAscii);
}

// Index selection mode: a character moves the selection of the category index to the
// lines of that first guide letter, one after the other.
void FrmBusq::selectInIndex(QChar typed) {
  CatalogueList* index = List1[0];
  if (QString(typed).compare(lastLetter_, Qt::CaseInsensitive) != 0) {
    const int found = index->FindPrefix(QStringLiteral("       ") + typed.toUpper());
    index->SetListIndex(found);
    lastLetter_ = typed;
    lastLetterLine_ = found;
    index->SetTopIndex(found);
  } else {
    const int next = index->ListIndex() + 1;
    const bool same = QString(index->List(next).mid(7, 1)).compare(QString(typed), Qt::CaseInsensitive) == 0;
    index->SetListIndex(same ? next : lastLetterLine_);
  }
  selectFirstWhenNone(index);
}

void FrmBusq::typeGuideLetter(int16_t& KeyAscii) {
  const QChar typed(KeyAscii);
  const bool digit = isDigit(typed);
  if (persistent() && digit && typed != QLatin1Char('0')) {
    toSale(typed);
    return;
  }
  if (!digit && !typed.isLetter()) {
    if (typed == QLatin1Char(' ')) SetLabel1({});
    return;
  }
  const QString guide = Label1->text();
  if (guide.isEmpty()) {
    MODULE1::Play_Sound(0);
    if (digit) {
      toSale(typed);
      return;
    }
    SetLabel1(typed.toUpper());
  } else if (guide.size() == 1) {
    MODULE1::Play_Sound(13);
    SetLabel1(guide + typed.toUpper());
    const int16_t list = MODULE1::ListOfGuide(Label1->text(), Qt::CaseInsensitive);
    if (list == 0) SetLabel1({});
    else openList(list);
  } else if (guide.size() == 2) {
    MODULE1::Play_Sound(0);
    selectByThirdLetter(typed);
  }
  KeyAscii = 0;
}

void FrmBusq::openList(int16_t list) {
  M1.ShownList = list;
  if (list == M1.RubroCount + 2 || list == M1.RubroCount + 3) RefreshList(list);
  CatalogueList* shown = Shown();
  shown->show();
  shown->raise();
  WriteHeader(Vb::Left(Label1->text() + kHeaderSpacer + shown->Tag + kHeaderTail, 63));
  if (shown->ListCount() > 0) shown->SetListIndex(0);
  shown->setFocus();
  lastLetter_.clear();
  M1.PendingShortCode = 0;
}

// The third letter selects the first line of that guide code; typed again, the next line
// of the same guide code, or back to the first one after the last.
void FrmBusq::selectByThirdLetter(QChar typed) {
  CatalogueList* shown = Shown();
  if (QString(typed).compare(lastLetter_, Qt::CaseInsensitive) != 0) {
    const int found = shown->FindPrefix(Label1->text() + typed.toUpper());
    shown->SetListIndex(found);
    lastLetter_ = typed;
    lastLetterLine_ = found;
    shown->SetTopIndex(found);
  } else {
    const int next = shown->ListIndex() + 1;
    const bool same = QString(shown->List(next).mid(2, 1)).compare(QString(typed), Qt::CaseInsensitive) == 0;
    shown->SetListIndex(same ? next : lastLetterLine_);
  }
  selectFirstWhenNone(shown);
  if (!persistent()) {
    SetLabel1({});
    lastLetter_.clear();
  }
}

void FrmBusq::selectFirstWhenNone(CatalogueList* list) {
  if (list->ListCount() > 0 && list->ListIndex() < 0) list->SetListIndex(0);
}

// A digit typed in the catalogue starts an entry on the sales window.
void FrmBusq::toSale(QChar digit) {
  FrmMain& main = FrmMain::Instance();
  M1.EntryBuffer = digit;
  main.SetCaption(main.LblIntro, digit);
  main.show();
  main.raise();
  main.activateWindow();
}

void FrmBusq::Form_KeyUp(int16_t KeyCode, int16_t Shift) {
  Q_UNUSED(KeyCode);
  Q_UNUSED(Shift);
  ctrl_mirror = 0;
}

// ---- Header list -----------------------------------------------------------------------

void FrmBusq::lstrubr_DblClick() {
  List1[0]->show();
  List1[0]->raise();
  M1.ShownList = 0;
  SetLabel1({});
  WriteHeader(kIndexHeader);
}

void FrmBusq::lstrubr_GotFocus() {
  ResumeNext([&] { Shown()->setFocus(); });
}

// ---- Window events -----------------------------------------------------------------------

bool FrmBusq::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstrubr->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    lstrubr_DblClick();
    return true;
  }
  if (watched == lstrubr && event->type() == QEvent::FocusIn) {
    lstrubr_GotFocus();
    return false;
  }
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target || target->window() != this || event == forwarding_) return false;
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    Form_KeyUp(KeyCodes::KeyCode(*key), KeyCodes::ShiftState(key->modifiers()));
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->text().size() != 1 || key->text().at(0).unicode() > 255) return false;
  int16_t ascii = int16_t(key->text().at(0).unicode());
  const std::unique_ptr<QKeyEvent> copy(key->clone());
  const QPointer<QWidget> guard(target);
  Form_KeyPress(ascii);
  if (ascii == 0 || !guard) return true;
  forwarding_ = copy.get();  // the control still receives the character it was typed
  QCoreApplication::sendEvent(guard, copy.get());
  forwarding_ = nullptr;
  return true;
}

void FrmBusq::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow()) Form_Activate();
  else Form_Deactivate();
}

void FrmBusq::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) MODULE1::DragForm(this);
}

void FrmBusq::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// ---- Blink timer and code-page conversion ------------------------------------------------

void FrmBusq::Timer2_Timer() {
  FrmMain& main = FrmMain::Instance();
  blinkOn_ = !blinkOn_;
  const bool reminder = M1.ReminderDue;
  if (blinkOn_) {
    main.Lbl[0]->setText(Vb::Format(Clock::Now(), QStringLiteral("hh mm")));
    setColour(Led, QPalette::WindowText, BlinkLedRefresh ? blinkColor_ : kDarkRed);
    setBackColour(main.IconChat, kBlue);
    setBackColour(main.IconMail, kWhite);
    if (reminder) setColour(main.IconReminder, QPalette::WindowText, kCyan);
    main.ShapeBlink->hide();
    main.IconPedido->setPixmap(main.ImgIconpedido[0]->pixmap());
    main.IconMemo->setPixmap(main.ImgIconMemo[0]->pixmap());
    setBackColour(main.IconDebito, kWhite);
    setBackColour(main.IconMemo, kBlue);
  } else {
    main.Lbl[0]->setText(Vb::Format(Clock::Now(), QStringLiteral("hh:mm")));
    setColour(Led, QPalette::WindowText, kDarkRed);
    setBackColour(main.IconChat, kWhite);
    setBackColour(main.IconMail, kBlue);
    if (reminder) setColour(main.IconReminder, QPalette::WindowText, kNavy);
    main.IconPedido->setPixmap(main.ImgIconpedido[1]->pixmap());
    main.IconMemo->setPixmap(main.ImgIconMemo[1]->pixmap());
    setBackColour(main.IconDebito, kBlue);
    setBackColour(main.IconMemo, kWhite);
    if (Vb::Mid(Vb::Right(main.LblTotal->text(), 3), 1, 1) == QLatin1String(":")) main.ShapeBlink->show();
  }
  if (++idleCount_ > 2) {
    if (M1.RubroPersistent.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0) SetLabel1({});
    idleCount_ = 0;
  }
}

QString FrmBusq::StringConversion(QString& a) {
  static const QList<std::pair<QChar, uchar>> kTable = {
      {u'á', 160}, {u'é', 130}, {u'í', 161}, {u'ó', 162}, {u'ú', 163}, {u'ñ', 164},
      {u'Á', 181}, {u'É', 144}, {u'Í', 182}, {u'Ó', 183}, {u'Ú', 184}, {u'Ñ', 165},
  };
  for (QChar& c : a)
    for (const auto& [letter, byte] : kTable)
      if (c == letter) {
        c = Ansi::decodeChar(char(byte));
        break;
      }
  return a;
}
