#include "catalogue/FrmBusq.h"

#include <QApplication>
#include <QCheckBox>
#include <QProgressBar>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "articles/ArticleEditors.h"
#include "articles/FrmTotal.h"
#include "books/FrmCalc2.h"
#include "books/FrmPagos.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmSearch.h"
#include "catalogue/InfoStrip.h"
#include "catalogue/ShortCode.h"
#include "controls/ComboAuto.h"
#include "controls/ImgBarCode.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/Guard.h"
#include "windows/KeyboardHelp.h"
#include "core/OpenFiles.h"
#include "core/PluListFields.h"
#include "core/Settings.h"
#include "core/SideIndexes.h"
#include "core/Sounds.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowBehaviour.h"
#include "platform/SettingsStore.h"
#include "platform/WindowRegistry.h"
#include "printing/FrmPrinterEtq.h"
#include "sale/FrmRegCli.h"
#include "sale/SaleEntry.h"

namespace {

// The window's size once shown (twips).
constexpr int kShownWidth = 7950;
constexpr int kShownHeight = 7035;

const QString kIndexHeader = QStringLiteral("       ============= INDICE GENERAL DE RUBROS ==========");
const QString kHeaderSpacer = QStringLiteral("  | --- ");
const QString kFoundSpacer = QStringLiteral("    | --- ");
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

// The number a key setting holds; a setting that is not a whole number matches no key.
std::optional<int> keySetting(const QString& setting) {
  if (!Vb::IsNumeric(setting)) return std::nullopt;
  const double value = Vb::Val(setting);
  if (value != std::floor(value) || std::abs(value) > 65535) return std::nullopt;
  return int(value);
}

// The change-code key: the low byte of its setting, alone or with Ctrl.
bool isChangeCodeKey(int16_t KeyCode) {
  const std::optional<int> setting = keySetting(M1.KeyAsign[9]);
  return setting && (*setting & 255) == KeyCode;
}

// The line at the top of a list's view.
int topIndex(const QListView& list) {
  const QModelIndex top = list.indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

// The toolbar's pictures: the style's arrows, reload, home and find, and the arrows greyed.
std::array<QIcon, 8> toolbarPictures(const QStyle& style) {
  const QIcon back = style.standardIcon(QStyle::SP_ArrowBack);
  const QIcon forward = style.standardIcon(QStyle::SP_ArrowForward);
  const auto greyed = [](const QIcon& icon) { return QIcon(icon.pixmap(QSize(16, 16), QIcon::Disabled)); };
  return {QIcon(), back, forward, style.standardIcon(QStyle::SP_BrowserReload),
          style.standardIcon(QStyle::SP_DirHomeIcon), style.standardIcon(QStyle::SP_FileDialogContentsView),
          greyed(back), greyed(forward)};
}

}  // namespace

FrmBusq::FrmBusq(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmBusq"));
  buildControls();
  buildMenus();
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
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));  // the design's font: the strip's figures fit their places
  Label1 = label(this, QStringLiteral("Label1"), {165, 360, 1095, 525}, {}, QStringLiteral("Letras Guía"));
  Label1->setFont(Fonts::Font(QStringLiteral("Arial"), 24, true));
  Label1->setFrameStyle(QFrame::Box | QFrame::Plain);
  setBackColour(Label1, kWhite);
  carat = label(this, QStringLiteral("carat"), {240, 780, 300, 45});
  setBackColour(carat, 0);

  Toolbar1 = Twips::Place(new QToolBar(this), QStringLiteral("Toolbar1"), {1320, 465, 1845, 420});
  const std::array<std::pair<int, const char*>, 5> buttons = {{
      {6, "Atrás (Alt + Cur. Izq.)"},
      {7, "Adelante (Alt + Cur. Dér.)"},
      {3, "Actualizar Listas (F5)"},
      {4, "Listado de Rubros (Alt + Inicio)"},
      {5, "Buscar (Ctrl + B)"},
  }};
  for (int button = 1; button <= int(buttons.size()); ++button) {
    const auto& [image, tip] = buttons[button - 1];
    QAction* action = Toolbar1->addAction(QString::fromUtf8(tip));
    action->setToolTip(QString::fromUtf8(tip));
    setButtonImage(button, image);
    connect(action, &QAction::triggered, this, [this, button] { Toolbar1_ButtonClick(button); });
  }
  // Five small buttons fill the toolbar's place.
  Toolbar1->setMovable(false);
  Toolbar1->setIconSize(QSize(16, 16));
  Toolbar1->setContentsMargins(0, 0, 0, 0);
  Toolbar1->layout()->setSpacing(0);
  Toolbar1->layout()->setContentsMargins(0, 0, 0, 0);
  for (QToolButton* button : Toolbar1->findChildren<QToolButton*>()) button->setFixedSize(22, 24);
  // The buttons answer the mouse only: keys typed in the window are the lists'.
  Toolbar1->setFocusPolicy(Qt::NoFocus);
  for (QWidget* button : Toolbar1->findChildren<QWidget*>()) button->setFocusPolicy(Qt::NoFocus);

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
    small->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // clear of the count label below
    small->raise();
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
  ResumeNext([&] { mnuFuente_Click(int16_t(Vb::Val(MODULE1::GetSett(QStringLiteral("ListFont"), QStringLiteral("0"))))); });
  Timer2->start();
}

void FrmBusq::PrepareFirstShowing() {
  if (isVisible()) return;  // shown already: it made them then
  loadPictures();
  resize(px(kShownWidth), px(kShownHeight));
  MODULE1::PaintTexture(this);
  // Drawn once out of sight, with the list it shows first; a hidden list lays its lines
  // out only when asked, or else when it is shown.
  Shown()->doItemsLayout();
  grab();
  Shown()->grab();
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
    const QPoint area = MODULE1::SalesAreaTopLeft().toPoint();
    setGeometry(area.x() + px(825), area.y() + px(75), px(kShownWidth), px(kShownHeight));
  });
  ResumeNext([&] {
    Shown()->show();
    Shown()->raise();
    Shown()->setFocus();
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
  // Guide letters are letters: a digit typed after them, or on the index, starts the entry on
  // the sales window too, so that a code typed or scanned after a letter keeps its first digit.
  const bool indexSelection = persistent() && M1.ShownList == 0;
  if (isDigit(typed) && (indexSelection || !Label1->text().isEmpty())) {
    toSale(typed);
    return;
  }
  if (indexSelection) selectInIndex(typed);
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
  AddToNavigate();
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

// A digit typed in the catalogue starts an entry on the sales window, which comes forward
// with the keyboard: the keys typed after it (a scan's next digits and its Enter) are the
// sale's.
void FrmBusq::toSale(QChar digit) {
  FrmMain& main = FrmMain::Instance();
  M1.EntryBuffer = digit;
  main.SetCaption(main.LblIntro, digit);
  main.show();
  main.raise();
  KeyHold::BroughtForward(main);
}

void FrmBusq::Form_KeyUp(int16_t KeyCode, int16_t Shift) {
  Q_UNUSED(KeyCode);
  Q_UNUSED(Shift);
  ctrl_mirror = 0;
}

// ---- Header list -----------------------------------------------------------------------

void FrmBusq::lstrubr_DblClick() {
  AddToNavigate();
  showIndex();
}

void FrmBusq::showIndex() {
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

int16_t FrmBusq::listIndexOf(const QObject* watched) const {
  for (int16_t i = 0; i < List1.size(); ++i)
    if (watched == List1[i] || watched == List1[i]->viewport()) return i;
  return -1;
}

bool FrmBusq::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lstrubr->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    lstrubr_DblClick();
    return true;
  }
  if (watched == lstrubr && event->type() == QEvent::FocusIn) {
    lstrubr_GotFocus();
    return false;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int16_t i = 0; i < int16_t(Label3.size()); ++i)
      if (watched == Label3[i]) Label3_Click(i);
  }
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target || target->window() != this || event == forwarding_) return false;
  // A keyboard asks for the menu of a right click with its menu key or Shift+F10.
  if (event->type() == QEvent::KeyPress && WindowBehaviour::IsMenuKey(*static_cast<QKeyEvent*>(event))) {
    operationsMenuAsked();
    return true;
  }
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // The catalogue's keys are its own: none reaches a menu shortcut of the sales window.
      if (KeyCodes::KeyCode(*static_cast<QKeyEvent*>(event)) == 0) return false;
      event->accept();
      return true;
    case QEvent::KeyPress: return keyPressed(target, *static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      Form_KeyUp(KeyCodes::KeyCode(*key), KeyCodes::ShiftState(key->modifiers()));
      if (const int16_t list = listIndexOf(watched); list >= 0 && watched == List1[list])
        List1_KeyUp(list, KeyCodes::KeyCode(*key), KeyCodes::ShiftState(key->modifiers()));
      return false;
    }
    default: break;
  }
  const int16_t list = listIndexOf(watched);
  if (list < 0) return false;
  if (event->type() == QEvent::FocusIn && watched == List1[list]) List1_GotFocus(list);
  if (event->type() == QEvent::MouseButtonPress && watched == List1[list]->viewport() &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    operationsMenuAsked();
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease && watched == List1[list]->viewport()) {
    // The list takes the click first, so the strip shows the line it selects.
    const QEvent* outer = std::exchange(forwarding_, event);
    QCoreApplication::sendEvent(List1[list]->viewport(), event);
    forwarding_ = outer;
    List1_MouseUp(list);
    return true;
  }
  if (event->type() == QEvent::MouseButtonDblClick && watched == List1[list]->viewport() &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    List1_DblClick(list);
    return true;
  }
  return false;
}

// The key preview: the command keys first, then the typed character as a guide letter,
// then the control the key was meant for, unless a handler consumed the key.
bool FrmBusq::keyPressed(QWidget* target, const QKeyEvent& key) {
  const std::unique_ptr<QKeyEvent> copy(key.clone());
  const QPointer<QWidget> guard(target);
  if (KeyCodes::HandlerTakes(key, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); }) || !guard)
    return true;
  const QString text = copy->text();
  if (text.size() == 1 && text.at(0).unicode() <= 255) {
    int16_t ascii = int16_t(text.at(0).unicode());
    Form_KeyPress(ascii);
    if (ascii == 0 || !guard) return true;
  }
  forwarding_ = copy.get();  // the control still receives the key it was pressed for
  QCoreApplication::sendEvent(guard, copy.get());
  forwarding_ = nullptr;
  return true;
}

void FrmBusq::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  // A tool window counts as active while its owner is; only its own activation counts here.
  if (QApplication::activeWindow() != this) {
    Form_Deactivate();
    return;
  }
  // A Ctrl command's key went up in the window it opened, never here: the first letter typed
  // on the way back is a guide letter, not a key of a Ctrl held long ago.
  ctrl_mirror = 0;
  Form_Activate();
}

void FrmBusq::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) MODULE1::DragForm(this, *event);
}

void FrmBusq::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmBusq::showEvent(QShowEvent* event) {
  loadPictures();
  QWidget::showEvent(event);
}

// ---- Blink timer and code-page conversion ------------------------------------------------

void FrmBusq::Timer2_Timer() {
  FrmMain& main = FrmMain::Instance();
  blinkOn_ = !blinkOn_;
  const bool reminder = M1.ReminderDue;
  if (blinkOn_) {
    main.SetCaption(main.Lbl[0], Vb::Format(Clock::Now(), QStringLiteral("hh mm")));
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
    main.SetCaption(main.Lbl[0], Vb::Format(Clock::Now(), QStringLiteral("hh:mm")));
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

// ---- Showing ---------------------------------------------------------------------------

void FrmBusq::Show() {
  // Asked for in the second after the start, before the start's one-shot work: that work
  // comes first, as it would had the key come a second later. It builds the lists the
  // catalogue opens on, hiding the catalogue while it does, and would take away one up.
  FrmMain::Instance().StartupWorkNow();
  show();
  raise();
  KeyHold::BroughtForward(*this);
}

void FrmBusq::ShowFoundList(const QString& title) {
  CatalogueList* found = ListAt(M1.RubroCount + 2);
  found->show();
  found->raise();
  if (!title.isEmpty()) found->Tag = title;
  WriteHeader(Vb::Left(Label1->text() + kFoundSpacer + found->Tag + kHeaderTail, 63));
}

// ---- Command keys ----------------------------------------------------------------------

void FrmBusq::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  const int16_t pressed = KeyCode;
  if (Shift & KeyCodes::kCtrlMask) ctrl_mirror = -1;
  KeyEnd end;
  if (Shift == KeyCodes::kCtrlMask) end = ctrlKey(KeyCode);
  else if (Shift == KeyCodes::kAltMask) end = altKey(KeyCode);
  else end = plainKey(KeyCode);  // Shift and combinations of modifiers included
  endKey(end, pressed, Shift);
}

FrmBusq::KeyEnd FrmBusq::plainKey(int16_t& KeyCode) {
  using namespace KeyCodes;
  switch (KeyCode) {
    case vbKeyReturn:
      if (M1.ShownList == 0) {
        openFromIndex();
        KeyCode = 0;
        return KeyEnd::End;
      }
      if (MODULE1::LineCode() == 0) return KeyEnd::Focus;
      sellSelected();
      return KeyEnd::End;
    case vbKeyDelete:
    case vbKeyDown:
    case vbKeyUp:
      if (M1.RubroPersistent.compare(QLatin1String("No"), Qt::CaseInsensitive) != 0) return KeyEnd::Price2Test;
      SetLabel1({});
      return KeyEnd::Focus;
    case vbKeyEscape:
      M1.PendingShortCode = 0;
      hide();
      if (QWidget* calculator = WindowRegistry::Find("FrmCalc2")) calculator->hide();
      MODULE1::Play_Sound(0);
      backToSale();
      return KeyEnd::End;
    case KeyCodes::vbKeyF1 + 4:  // F5
      FrmMain::Instance().Load_List(1);
      return KeyEnd::Price2Test;
    default: break;
  }
  if (keySetting(M1.KeyAsign[7]) == KeyCode) {
    MODULE1::Play_Sound(0);
    lstrubr_DblClick();
    return KeyEnd::Price2Test;
  }
  if (isChangeCodeKey(KeyCode)) {
    MODULE1::Play_Sound(0);
    ChangeCode();
    return KeyEnd::Price2Test;
  }
  return functionKey(KeyCode);
}

FrmBusq::KeyEnd FrmBusq::ctrlKey(int16_t& KeyCode) {
  switch (KeyCode) {
    case 'L':
      MODULE1::Play_Sound(0);
      showIndex();
      return KeyEnd::Price2Test;
    case 'B':
      MODULE1::Play_Sound(0);
      searchDialog();
      return KeyEnd::End;
    case 'V':
      M1.ParamStr = Vb::Format(MODULE1::LineCode(), QStringLiteral("0"));
      MODULE1::Play_Sound(0);
      FrmPrinterEtq::Open(this);
      return KeyEnd::End;
    case 'Y':
      if (M1.ShownList == 0) return KeyEnd::End;
      MODULE1::Play_Sound(0);
      swap_mark();
      SetLabel1({});
      return KeyEnd::Price2Test;
    case 'M':
      MODULE1::Play_Sound(0);
      popupMenu();
      return KeyEnd::End;
    case 'C':
      MODULE1::Play_Sound(0);
      FrmCalc2::ShowNormal();
      SetLabel1({});
      return KeyEnd::End;
    case 'Q':
      MODULE1::Play_Sound(0);
      FrmRegCli::ShowModal(this);
      return KeyEnd::Price2Test;
    case KeyCodes::vbKeyDelete:
      if (M1.ShownList == 0 || Shown()->ListCount() == 0) return KeyEnd::End;
      MODULE1::Play_Sound(0);
      DeleteArticle();
      SetLabel1({});
      return KeyEnd::Price2Test;
    case 'T':
      if (M1.ShownList == 0) return KeyEnd::End;
      SetLabel1({});
      MODULE1::Play_Sound(0);
      return wholeRecordEditor();
    case 'A': {
      const int16_t shown = M1.ShownList;
      const QString context = shown == 0                                                         ? "frmbusq0"
                              : shown == M1.RubroCount + 1 || shown == M1.RubroCount + 2 ? "frmbusq1"
                                                                                             : "frmbusq";
      MODULE1::Play_Sound(0);
      MODULE1::ShowKeyHelp(context);
      return KeyEnd::End;
    }
    case 'O': openPhoneOrganizer(); return KeyEnd::Price2Test;
    case 'J': openNotesBook(); return KeyEnd::Price2Test;
    case 'F': noteShortage(); return KeyEnd::Price2Test;
    case 'G': FrmPagos::OpenBook(this); return KeyEnd::Price2Test;
    case 'N':
    case 'E':
    case 'P':
    case 'K': {
      if (M1.ShownList == 0) return KeyEnd::End;
      const int16_t command = KeyCode;
      KeyCode = 0;  // the editor works on the selected line's article; the key goes no further
      if (command == 'N') ArticleEditors::EditNew();
      else if (command == 'E') ArticleEditors::EditDescription();
      else if (command == 'P') ArticleEditors::EditPrice();
      else ArticleEditors::EditStock();
      return KeyEnd::Focus;
    }
    default: break;
  }
  if (keySetting(M1.KeyAsign[7]) == KeyCode) {
    M1.DialogResult = -2;
    Form_Activate();
  }
  if (isChangeCodeKey(KeyCode)) ChangeCode();
  return KeyEnd::Price2Test;
}

FrmBusq::KeyEnd FrmBusq::altKey(int16_t KeyCode) {
  switch (KeyCode) {
    case KeyCodes::vbKeyHome: lstrubr_DblClick(); break;
    case KeyCodes::vbKeyLeft: Toolbar1_ButtonClick(1); break;
    case KeyCodes::vbKeyRight: Toolbar1_ButtonClick(2); break;
    default: break;
  }
  return KeyEnd::Price2Test;
}

// Every key ends by giving the focus to the list on show; the sale's second-price key
// instead turns the sale's second price over and goes back to the sale.
void FrmBusq::endKey(KeyEnd end, int16_t KeyCode, int16_t Shift) {
  if (end == KeyEnd::End) return;
  if (end == KeyEnd::Price2Test && keySetting(M1.KeyAsign[5]) == Shift * 256 + KeyCode) {
    FrmMain& main = FrmMain::Instance();
    main.OptPrecio2->setChecked(!main.OptPrecio2->isChecked());
    backToSale();
    MODULE1::Play_Sound(0);
    return;
  }
  CatalogueList* shown = Shown();
  if (shown->isVisible()) shown->setFocus();
}

void FrmBusq::backToSale() {
  FrmMain& main = FrmMain::Instance();
  main.show();
  main.raise();
  KeyHold::BroughtForward(main);
}

void FrmBusq::searchDialog() {
  FrmSearch search(this);
  Modal::ShowModal(&search);
}

// A code changed there reaches the code index and the lists through a reload.
FrmBusq::KeyEnd FrmBusq::wholeRecordEditor() {
  {
    FrmTotal total(this);
    Modal::ShowModal(&total);
  }
  if (M1.DialogResult == -1) {
    FrmMain::Instance().Load_List(1);
    return KeyEnd::End;
  }
  SetLabel1({});
  return KeyEnd::Focus;
}

// ---- Info strip and pick into the sale -----------------------------------------------------

void FrmBusq::List1_KeyUp(int16_t Index, int16_t KeyCode, int16_t Shift) {
  Q_UNUSED(Index);
  Q_UNUSED(KeyCode);
  Q_UNUSED(Shift);
  refreshStrip();
}

// The operations menu, as Ctrl+M opens it.
void FrmBusq::operationsMenuAsked() {
  int16_t key = 'M';
  Form_KeyDown(key, KeyCodes::kCtrlMask);
  ctrl_mirror = 0;  // no key is held: the next letter typed is a guide letter
}

void FrmBusq::List1_MouseUp(int16_t Index) {
  Q_UNUSED(Index);
  refreshStrip();
}

namespace {

// A figure of the strip shows whole: in a smaller size of its label's font where the
// label's design width would cut today's amounts, in the design size otherwise.
void showWhole(QLabel& label, const QString& text) {
  QVariant design = label.property("designFont");
  if (!design.isValid()) {
    design = label.font();
    label.setProperty("designFont", design);
  }
  label.setFont(design.value<QFont>());
  label.setText(text);
  const int room = label.contentsRect().width() - 2 * label.margin();
  if (!text.isEmpty() && label.fontMetrics().horizontalAdvance(text) > room)
    label.setFont(Fonts::Fitting(label.font(), text, room));
}

}  // namespace

// The strip never shows an article's figures under another article's line: a line whose
// code is no longer in the code index shows an empty strip.
void FrmBusq::refreshStrip() {
  InfoStrip strip;
  CatalogueList* shown = Shown();
  if (M1.ShownList != 0 && shown->ListCount() > 0 && shown->ListIndex() >= 0) {
    QString code = Vb::CStr(MODULE1::LineCode());
    if (MODULE1::Get_Plu(code, false)) strip = InfoStrip::Of(M1.PluRec, M1.MoneyFormat, M1.VatFactor);
  }
  LBLfecha->setText(strip.fecha);
  for (int i = 0; i < int(LBLcosto.size()); ++i) showWhole(*LBLcosto[i], strip.costo[i]);
  ImgBarCode1->setValue(strip.barcode);
  for (int i = 0; i < int(Label3.size()); ++i) Label3[i]->setText(strip.small[i]);
  Label3[3]->adjustSize();  // the units label takes the size of its text
  Label3[2]->setProperty("Tag", strip.aliasTag);
}

void FrmBusq::List1_GotFocus(int16_t Index) {
  Q_UNUSED(Index);
  ShowQty(M1.ShownList);
}

void FrmBusq::Label3_Click(int16_t Index) {
  if (Label3[Index]->text().compare(QLatin1String("Click"), Qt::CaseInsensitive) != 0) return;
  Prompt::MsgBox(QStringLiteral("Alias: ") + Label3[Index]->property("Tag").toString(), vbOKOnly);
}

void FrmBusq::List1_DblClick(int16_t Index) {
  if (Index == 0) openFromIndex();
  else sellSelected();
}

// The index line "       AB | ALMACEN" opens category AB as its guide letters would.
void FrmBusq::openFromIndex() {
  const QString line = List1[0]->List(List1[0]->ListIndex());
  if (line.size() < 9) return;  // no line selected
  SetLabel1(line.mid(7, 1));
  int16_t second = int16_t(line.at(8).unicode());
  typeGuideLetter(second);
}

void FrmBusq::sellSelected() {
  FrmMain& main = FrmMain::Instance();
  main.TimeAbandon = SaleEntry::Now();
  main.PctShadeImg1->hide();
  const int selected = Shown()->ListIndex();
  if (M1.PendingShortCode > 0 && selected >= 0) {
    SettingsStore::Set(QStringLiteral("CodeBrev"), ShortCode::SettingKey(M1.PendingShortCode), QString::number(selected));
    M1.PendingShortCode = 0;
  }
  M1.EntryBuffer = Vb::CStr(MODULE1::LineCode());
  main.Add_Plu();
  backToSale();
}

// ---- History and toolbar -----------------------------------------------------------------

int FrmBusq::ButtonImage(int button) const {
  return Toolbar1->actions().at(button - 1)->property("Image").toInt();
}

void FrmBusq::setButtonImage(int button, int image) {
  QAction* action = Toolbar1->actions().at(button - 1);
  action->setProperty("Image", image);
  if (picturesLoaded_) action->setIcon(ImageList1[image]);
}

void FrmBusq::loadPictures() {
  if (picturesLoaded_) return;
  ImageList1 = toolbarPictures(*style());
  picturesLoaded_ = true;
  for (int button = 1; button <= int(Toolbar1->actions().size()); ++button) setButtonImage(button, ButtonImage(button));
}

HistoryEntry FrmBusq::currentPlace() const {
  const CatalogueList* shown = Shown();
  HistoryEntry place;
  place.list = M1.ShownList;
  place.selected = shown->ListIndex();
  place.top = topIndex(*shown);
  place.searchFile = M1.ShownList == M1.RubroCount + 2 ? M1.SearchFileNo : int16_t(0);
  place.letters = lstrubr->count() > 0 ? Vb::Left(lstrubr->item(0)->text(), 2) : QStringLiteral("  ");
  return place;
}

void FrmBusq::AddToNavigate() {
  back_.append(currentPlace().Encode());
  setButtonImage(1, 1);
}

void FrmBusq::Toolbar1_ButtonClick(int Index) {
  switch (Index) {
    case 1: walkHistory(true); break;
    case 2: walkHistory(false); break;
    case 3: FrmMain::Instance().Load_List(1); break;
    case 4: lstrubr_DblClick(); break;
    case 5: {
      int16_t key = 'B';
      Form_KeyDown(key, KeyCodes::kCtrlMask);
      break;
    }
    default: break;
  }
}

// Back takes the newest entry of the back history and leaves the place on show on the
// forward history; forward the other way round.
void FrmBusq::walkHistory(bool back) {
  QStringList& from = back ? back_ : forward_;
  if (from.isEmpty()) return;
  if (back) {
    forward_.append(currentPlace().Encode());
    setButtonImage(2, 2);
  } else {
    AddToNavigate();
  }
  const HistoryEntry entry = HistoryEntry::Decode(from.last());
  M1.ShownList = entry.list;
  CatalogueList* shown = Shown();
  shown->show();
  shown->raise();
  if (entry.list == 0) WriteHeader(kIndexHeader);
  else WriteHeader(Vb::Left(entry.letters + kHeaderSpacer + shown->Tag + kHeaderTail, 63));
  if (entry.searchFile > 0) {
    LoadSearch(entry.searchFile);
    MODULE1::Save_SearchList();
  }
  // A line the list no longer has leaves the selection or the view as it was.
  if (entry.selected < shown->ListCount()) shown->SetListIndex(entry.selected);
  if (entry.top >= 0 && entry.top < shown->ListCount()) shown->SetTopIndex(entry.top);
  from.removeLast();
  if (from.isEmpty()) setButtonImage(back ? 1 : 2, back ? 6 : 7);
  shown->setFocus();
}

// A search file: its count in print form (" 3 "), then one code a line. Codes no longer
// in the code index are passed over; a file that is missing or shorter than its count
// gives the lines it has.
void FrmBusq::LoadSearch(int16_t n) {
  CatalogueList* shown = Shown();
  shown->clear();
  QStringList lines;
  try {
    lines = TextFile::ReadLines(M1.DataPath + QString::number(n) + QStringLiteral(".search"));
  } catch (const VbError&) {
    return;
  }
  if (lines.isEmpty()) return;
  const int last = int(Vb::Val(lines.first())) - 1;
  shown->HoldSorting(true);
  for (int i = 0; i <= last && i + 1 < lines.size(); ++i) {
    QString code = Vb::Trim(lines.at(i + 1));
    if (MODULE1::Get_Plu(code, false)) shown->AddItem(MODULE1::Format_PluLine());
  }
  shown->HoldSorting(false);
}

// ---- Fast index searches -----------------------------------------------------------------

void FrmBusq::ExtractLongName(FrmSearch& search) {
  search.flood->setValue(100);
  const QString text = Vb::Trim(search.Text1->text());
  CatalogueList* found = Shown();
  found->HoldSorting(true);
  MODULE1::EachFoundRecord(MODULE1::SearchIndex(M1.LongNameIndex, MODULE1::kLongNameWidth, text),
                               [&](const char* image) { found->AddItem(MODULE1::Format_PluLine(PluListFields::Read(image))); });
  found->HoldSorting(false);
  // An empty text finds nothing: the prepared list shows empty, as a search without hits.
  ShowFoundList(QStringLiteral("RESULTADOS DE LA BÚSQUEDA:"));
  if (found->ListCount() > 0) found->SetListIndex(0);
  MODULE1::Save_SearchList();
  MODULE1::Play_Sound(0);
  unsetCursor();
}
