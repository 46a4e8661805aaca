/*
 * Builds the till's sales window: its frame, the widgets of each area at their twips positions,
 * and the timers, sockets and data controls it works with. The constructor runs the builders in
 * turn, then wires the events and registers the window, which Instance finds again or creates.
 * Widgets are kept in members but owned by their Qt parents, so nothing here deletes them. The
 * order of creation is also the stacking order: of two overlapping siblings, the one made later
 * lies on top. The destructor takes back the callbacks that the builders handed to code outside
 * the window.
 */
#include "mainwindow/FrmMain.h"
#include "mainwindow/MonthCalendar.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QToolButton>

#include "articles/FrmPluCrash.h"
#include "controls/AmountLabel.h"
#include "controls/CaptionLabel.h"
#include "controls/LayeredLabel.h"
#include "controls/LedOption.h"
#include "controls/ReceiptView.h"
#include "controls/VtBanner.h"
#include "core/CoreUi.h"
#include "core/DataControl.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "fiscal/PrintServerLink.h"
#include "mainwindow/StatusPictures.h"
#include "platform/WindowRegistry.h"

namespace {

// The colour number holds red in its low byte and blue in its high one, so 0x0000FF is red here,
// not blue as in web notation.
constexpr uint32_t kBackColor = 0x0000FF;  // the window's red background
// A receipt line row: 16 fit the grid below its title row (14 while the banner shows).
constexpr int kReceiptRowHeight = 285;

// The object name of one element of a control array: indexed("Lbl", 3) gives "Lbl_3".
QString indexed(const char* name, int index) { return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index); }

// The window's labels stand in layers (captions on pictures in panels), all see-through:
// each skips its paint where it draws nothing.
QLabel* label(QWidget* parent, const QString& name, const QRect& twipsRect, const QString& caption = {}) {
  return Twips::Place(new Vendal::LayeredLabel(caption, parent), name, twipsRect);
}

// A caption that shows an amount in its design width (the total, the parked sale's).
QLabel* amountLabel(QWidget* parent, const QString& name, const QRect& twipsRect) {
  return Twips::Place(new Vendal::AmountLabel(QStringLiteral("0.00"), parent), name, twipsRect);
}

// A 3-D panel: a raised frame with its caption centred.
QLabel* panel(QWidget* parent, const QString& name, const QRect& twipsRect, const QString& caption = {}) {
  // Callers that want a sunken frame or another alignment set it on the label returned, as lbl3d
  // does.
  QLabel* made = label(parent, name, twipsRect, caption);
  made->setFrameStyle(QFrame::Panel | QFrame::Raised);
  made->setAlignment(Qt::AlignCenter);
  return made;
}

// A picture box (with a label in it, where the design has one).
QLabel* picture(QWidget* parent, const QString& name, const QRect& twipsRect) {
  QLabel* made = label(parent, name, twipsRect);
  // A pixmap is stretched to the label's size, whatever its own size or proportions.
  made->setScaledContents(true);
  return made;
}

// Holders of pictures and overlays that the load, the sale or the desk show when needed.
QLabel* hiddenPicture(QWidget* parent, const QString& name, const QRect& twipsRect) {
  QLabel* made = picture(parent, name, twipsRect);
  // An explicit hide outlasts the showing of the parent: the label stays away until it is itself
  // shown.
  made->hide();
  return made;
}

QFont makeFont(const QString& family, qreal points = 8.25, bool bold = false) {
  QFont made(family);
  made.setPointSizeF(points);
  // Called for false too: the weight then counts as set, and a widget given this font does not
  // inherit the bold of the window's own font.
  made.setBold(bold);
  return made;
}

}  // namespace

// The builders go from the bottom layer up: the status icons, for one, lie over the receipt grid
// and must be made after it. The connect steps follow the builders because the widgets they need
// exist only then. The window flags ask for a title bar alone, without the system's close,
// minimise and maximise buttons.
FrmMain::FrmMain(QWidget* parent) : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FrmMain"));
  buildWindow();
  createMenus();
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("ClientArea"));
  // The window takes ownership of the client area. The positions in the builders count from its
  // corner, or from that of the panel a widget is in, not from the window's frame.
  setCentralWidget(client);
  buildTotalArea(client);
  buildEntryArea(client);
  buildStatusBar(client);
  buildStatusIcons(client);
  buildParkedSales(client);
  buildTables(client);
  buildBanner(client);
  buildDesk(client);
  buildMenus();
  AddNetWindowItems();
  AddOfficeWindowItems();
  AddPaymentWindowItems();
  AddCategoryEditorItems();
  buildTimers();
  buildSockets();
  buildDataControls();
  installKeyPreview();
  connectGridEvents();
  connectTables();
  connectOrderNotes();
  connectDesk();
  // Both callbacks hold a pointer to this window, so they must not outlive it; the destructor
  // replaces them with empty ones.
  CoreUi::Install({.pluRepairWindow = [this] { FrmPluCrash::Show(this); }, .updateTool = [this] { mnuTools_Click(1); }});
  // Puts the window in the registry that Instance searches. A call to Instance before this point
  // would not find it and would build a second window, so no builder may make one.
  WindowRegistry::Load(this);
}

// The hooks set in buildSockets and the callbacks installed by the constructor hold this window's
// address. They are emptied first, before Qt deletes the child widgets and sockets they lead to.
FrmMain::~FrmMain() {
  TcpNetHooks = {};
  CoreUi::Install({});
}

// Gives the registered window, or builds one when none is registered under that name or the one
// found is of another class. The new window is not stored here: its constructor registers it, and
// that is how the next call finds it.
FrmMain& FrmMain::Instance() {
  if (auto* loaded = qobject_cast<FrmMain*>(WindowRegistry::Find("FrmMain"))) return *loaded;
  return *new FrmMain;
}

void FrmMain::buildWindow() {
  setFixedSize(px(9600), px(7200));  // a fixed single border
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Vb::ColorFromVb(kBackColor));
  setPalette(palette);
  // Without this the palette's red would not be sure to be painted.
  setAutoFillBackground(true);
  // Child widgets that set no font of their own inherit this one, bold included.
  setFont(makeFont(QStringLiteral("MS Sans Serif"), 8.25, true));
}

void FrmMain::buildTotalArea(QWidget* client) {
  QLabel* area = SSPanel1[0] = panel(client, indexed("SSPanel1", 0), {75, 60, 4560, 1395});
  LblQ = label(area, QStringLiteral("LblQ"), {120, 120, 1000, 285});
  LblStock = label(area, QStringLiteral("LblStock"), {1140, 120, 1000, 285});
  PctBackLblLastPrint = picture(area, QStringLiteral("PctBackLblLastPrint"), {2160, 120, 840, 285});
  // The label is a child of its picture and covers it exactly, so it starts at 0, 0 and moves and
  // hides with it. The other PctBackLbl pictures and their labels are paired the same way; a
  // change of size must be made in both.
  LblLastPrint = label(PctBackLblLastPrint, QStringLiteral("LblLastPrint"), {0, 0, 840, 285}, QStringLiteral("0.00"));
  LblLastPrint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ShapeBlink = picture(area, QStringLiteral("ShapeBlink"), {3030, 150, 150, 225});
  LblSbtl = label(area, QStringLiteral("LblSbtl"), {3240, 120, 1215, 285}, QStringLiteral("TOTAL"));
  LblSbtl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lbl3d = panel(area, QStringLiteral("lbl3d"), {90, 450, 4395, 885});
  // Replaces the raised frame that panel() gives.
  lbl3d->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The version it shows keeps to the lower left corner, clear of the total drawn from the right.
  lbl3d->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  lbl3d->setFont(makeFont(QStringLiteral("Arial"), 6.75));
  lbl3d->setMargin(2);
  // Made after lbl3d, and so on top of it, 30 twips inside each edge: lbl3d spans 90 to 4485
  // across, this picture 120 to 4455. The sunken frame stays visible around the total.
  PctBackLblTotal = picture(area, QStringLiteral("PctBackLblTotal"), {120, 480, 4335, 825});
  LblTotal = amountLabel(PctBackLblTotal, QStringLiteral("LblTotal"), {0, 0, 4335, 825});
  LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LblTotal->setFont(makeFont(QStringLiteral("Arial"), 36, true));
}

void FrmMain::buildEntryArea(QWidget* client) {
  QLabel* items = SSPanel1[1] = panel(client, indexed("SSPanel1", 1), {4680, 60, 1215, 735});
  SSPanel2[1] = panel(items, indexed("SSPanel2", 1), {60, 60, 1095, 240}, QStringLiteral("Items"));
  PctBackLblItems = picture(items, QStringLiteral("PctBackLblItems"), {60, 330, 1095, 345});
  LblItems = label(PctBackLblItems, QStringLiteral("LblItems"), {0, 0, 1095, 345}, QStringLiteral("0"));
  LblItems->setAlignment(Qt::AlignCenter);

  // Indexes follow the control array, not the order of building: 3 is this entry panel, 2 the
  // status bar. It starts at 5100 because the printer button fills 4680 to 5055 of the same row.
  QLabel* entry = SSPanel1[3] = panel(client, indexed("SSPanel1", 3), {5100, 840, 4335, 615});
  PctBackLblMult = picture(entry, QStringLiteral("PctBackLblMult"), {90, 120, 840, 375});
  LblMult = label(PctBackLblMult, QStringLiteral("LblMult"), {0, 0, 840, 375});
  LblMult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  SSPanel2[0] = panel(entry, indexed("SSPanel2", 0), {945, 150, 150, 315}, QStringLiteral("x"));
  SSPanel2[0]->setFont(makeFont(QStringLiteral("Fixedsys")));
  PctBackLblIntro = picture(entry, QStringLiteral("PctBackLblIntro"), {1110, 90, 2955, 450});
  // The entry changes at each digit typed, and is cleared by the key that takes it.
  LblIntro = Twips::Place(new Vendal::CaptionLabel({}, PctBackLblIntro), QStringLiteral("LblIntro"), {0, 0, 2955, 450});
  LblIntro->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A shown mark is a switch that is on: the next line negative, a stock entry.
  Lbl[3] = label(entry, indexed("Lbl", 3), {4080, 30, 240, 180}, QStringLiteral("Neg"));
  Lbl[3]->hide();
  Lbl[4] = label(entry, indexed("Lbl", 4), {4080, 210, 240, 180}, QStringLiteral("Stk"));
  Lbl[4]->hide();
  OptPrecio2 = Twips::Place(new QCheckBox(QStringLiteral("SSCheck2"), entry), QStringLiteral("OptPrecio2"), {4080, 390, 240, 195});

  // The model comes before the view, which is given it by reference.
  Receipt = new ReceiptModel(this);
  Factura = Twips::Place(new Vendal::ReceiptView(*Receipt, client), QStringLiteral("Factura"), {75, 1500, 7290, 4880});
  Factura->verticalHeader()->hide();
  // The rows in view fit whole: 16 below the title row, 14 in the shorter grid the banner leaves.
  Factura->verticalHeader()->setMinimumSectionSize(px(kReceiptRowHeight));
  // Sixteen rows take 16 x 285 = 4560 of the grid's 4880 twips, which leaves 320 for the title row
  // and the frame. A taller row would cut the last one.
  Factura->verticalHeader()->setDefaultSectionSize(px(kReceiptRowHeight));
  // Only the sale's procedures write the grid; the cursor keys still move through it.
  Factura->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab moves the focus on to the next widget instead of from cell to cell.
  Factura->setTabKeyNavigation(false);
  // A child of the grid, so its position counts from the grid's corner and it disappears whenever
  // the grid does. The place given here is only a starting one at the top left.
  TxtEdit = Twips::Place(new QLineEdit(Factura), QStringLiteral("TxtEdit"), {0, 0, 1200, 285});
  TxtEdit->hide();
}

void FrmMain::buildStatusBar(QWidget* client) {
  QLabel* bar = SSPanel1[2] = panel(client, indexed("SSPanel1", 2), {5940, 60, 3495, 735});
  // The clock needs less room than the receipt number "Tkt.# 00000000" beside it.
  PctBackLblClock = picture(bar, QStringLiteral("PctBackLblClock"), {60, 60, 660, 300});
  Lbl[0] = label(PctBackLblClock, indexed("Lbl", 0), {0, 0, 660, 300}, QStringLiteral("00:00"));
  Lbl[1] = label(bar, indexed("Lbl", 1), {750, 60, 1470, 300}, QStringLiteral("# Ticket"));
  Lbl[2] = label(bar, indexed("Lbl", 2), {2250, 60, 1185, 300}, QStringLiteral("Fecha"));
  // The icons of this row are 240 wide and stand 270 apart, from 60 to 1680; the progress bar
  // takes over at 1980. A wider icon would run into its neighbour.
  Image1 = picture(bar, QStringLiteral("Image1"), {60, 420, 240, 240});
  Image2 = hiddenPicture(bar, QStringLiteral("Image2"), {330, 420, 240, 240});  // no printer
  Image3 = picture(bar, QStringLiteral("Image3"), {600, 420, 240, 240});
  Image4 = hiddenPicture(bar, QStringLiteral("Image4"), {870, 420, 240, 240});  // home deliveries today
  // They are not hidden here, and a higher index lies over a lower one, so a state's picture is
  // fully seen only while those above it are hidden or empty.
  for (int i = 0; i < static_cast<int>(ImgNet.size()); ++i)  // the states share one place
    ImgNet[i] = picture(bar, indexed("ImgNet", i), {1140, 420, 240, 240});
  ImgSusp = picture(bar, QStringLiteral("ImgSusp"), {1410, 420, 240, 240});
  ImgDocOpen = hiddenPicture(bar, QStringLiteral("ImgDocOpen"), {1680, 420, 240, 240});  // a loaded file
  Flood = Twips::Place(new QProgressBar(bar), QStringLiteral("Flood"), {1980, 420, 1170, 240});
  Flood->setRange(0, 100);
  Flood->setValue(0);
  // The bar tells of a load under way: it shows from its first step to its last.
  Flood->hide();
  // Values 1 to 99 show the bar, 0 and 100 hide it. The signal comes only when the value changes,
  // so a load that stops at, say, 60 leaves the bar on screen until the value is set to 0 or 100.
  connect(Flood, &QProgressBar::valueChanged, Flood, [this](int value) { Flood->setVisible(value > 0 && value < 100); });
  IconReminder = Twips::Place(new QFrame(bar), QStringLiteral("IconReminder"), {3195, 420, 240, 240});
  IconReminder->setFrameStyle(QFrame::Box | QFrame::Plain);
  IconReminder->hide();  // a reminder falls today
}

// Each status icon shows only while what it stands for is there.
void FrmMain::buildStatusIcons(QWidget* client) {
  // These icons are children of the client area, not of the grid they lie over, so hiding or
  // resizing the grid does not affect them.
  IconChat = hiddenPicture(client, QStringLiteral("IconChat"), {180, 5535, 480, 480});
  IconMail = hiddenPicture(client, QStringLiteral("IconMail"), {840, 5535, 480, 480});
  IconDebito = hiddenPicture(client, QStringLiteral("IconDebito"), {4440, 5505, 480, 480});
  IconMemo = hiddenPicture(client, QStringLiteral("IconMemo"), {5595, 5325, 720, 720});
  IconPedido = hiddenPicture(client, QStringLiteral("IconPedido"), {6360, 5325, 720, 720});
  for (int i = 0; i < 2; ++i) {
    // The two pictures of an icon are kept in labels that stay hidden within it, one over the
    // other.
    ImgIconMemo[i] = hiddenPicture(IconMemo, indexed("ImgIconMemo", i), {0, 0, 720, 720});
    ImgIconMemo[i]->setPixmap(StatusPictures::Memo(i, px(720)));
    ImgIconpedido[i] = hiddenPicture(IconPedido, indexed("ImgIconpedido", i), {0, 0, 720, 720});
    ImgIconpedido[i]->setPixmap(StatusPictures::Order(i, px(720)));
  }
  // Copies the first picture onto the icon itself, which is what is seen once the icon shows. It
  // has to follow the loop that fills the labels.
  IconMemo->setPixmap(ImgIconMemo[0]->pixmap());
  IconPedido->setPixmap(ImgIconpedido[0]->pixmap());

  SSPrinter = Twips::Place(new QToolButton(client), QStringLiteral("SSPrinter"), {4680, 840, 375, 615});
  SSPrinter->setCheckable(true);
  SSPrinter->setIcon(StatusPictures::Printer(px(375)));
  // Six pixels less than the button's width, to leave room for its border.
  SSPrinter->setIconSize(QSize(px(375) - 6, px(375) - 6));
  // The cashier's own click pauses or resumes the printer; code that sets the button
  // calls SSPrinter_Click itself.
  connect(SSPrinter, &QToolButton::clicked, this, [this](bool paused) { SSPrinter_Click(paused ? 1 : 0); });
  SSPrinterMsg = panel(client, QStringLiteral("SSPrinterMsg"), {2565, 5040, 2415, 675},
                       QStringLiteral("IMPRESORA FISCAL SIN PAPEL !"));
  SSPrinterMsg->setFont(makeFont(QStringLiteral("Arial"), 8.25, true));
  SSPrinterMsg->setWordWrap(true);
  // Lies over the grid when shown, since it is made after it.
  SSPrinterMsg->hide();

  // The volume panel opens from its button, which shows only where the volume control is on.
  PctVolume = hiddenPicture(client, QStringLiteral("PctVolume"), {6630, 5760, 735, 615});
  CmdMute = Twips::Place(new QToolButton(PctVolume), QStringLiteral("CmdMute"), {30, 30, 300, 300});
  CmdMute->setToolTip(QStringLiteral("Mute"));
  CmdMute->setCheckable(true);  // pressed: the speakers are silent
  UpDown1 = Twips::Place(new QSpinBox(PctVolume), QStringLiteral("UpDown1"), {360, 30, 345, 300});
  UpDown1->setRange(0, 50);
  // Label1 below starts with the same number as its caption; change the two together.
  UpDown1->setValue(10);
  UpDown1->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  UpDown1->setToolTip(QStringLiteral("Control de Volumen"));
  // An up-down is its two arrows: the volume it gives shows below them.
  if (auto* number = UpDown1->findChild<QLineEdit*>()) number->hide();
  Label1 = label(PctVolume, QStringLiteral("Label1"), {30, 345, 675, 240}, QStringLiteral("10"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setToolTip(QStringLiteral("Volúmen Actual"));
  CmdVolume = Twips::Place(new QPushButton(client), QStringLiteral("CmdVolume"), {6240, 6075, 375, 300});
  // Hidden and disabled apart, so it needs both setEnabled and show before it can be used.
  CmdVolume->setEnabled(false);
  CmdVolume->hide();
}

void FrmMain::buildParkedSales(QWidget* client) {
  // Each thumbnail lies in its frame; both show only while a sale is parked there.
  PctTh2 = hiddenPicture(client, QStringLiteral("PctTh2"), {90, 4320, 2726, 2060});
  // Made after its frame, and so above it, 30 twips in on each side: the frame runs from 90 to
  // 2816, the thumbnail from 120 to 2786. Frame and grid end at the same height, 4320 + 2060 =
  // 1500 + 4880 = 6380.
  PctTh = hiddenPicture(client, QStringLiteral("PctTh"), {120, 4350, 2666, 2000});
  PctThB2 = hiddenPicture(client, QStringLiteral("PctThB2"), {2850, 4320, 2726, 2060});
  PctThB = hiddenPicture(client, QStringLiteral("PctThB"), {2880, 4350, 2666, 2000});
  PctThC2 = hiddenPicture(client, QStringLiteral("PctThC2"), {90, 2130, 1560, 1185});
  PctThC2->setAutoFillBackground(true);  // the picture's shadow
  // A palette made from a single colour uses it for the window background too, which is what the
  // automatic fill above paints.
  PctThC2->setPalette(QPalette(Qt::darkGray));
  PctThC = hiddenPicture(client, QStringLiteral("PctThC"), {120, 2160, 1500, 1125});
  // The picture is drawn for the label's size in pixels, which is known only once the label has
  // been placed.
  PctThC->setPixmap(StatusPictures::ParkedSale(PctThC->size()));
  PctBackLblTimeOut = picture(PctThC, QStringLiteral("PctBackLblTimeOut"), {60, 840, 1380, 240});
  LblTimeOut = amountLabel(PctBackLblTimeOut, QStringLiteral("LblTimeOut"), {0, 0, 1380, 240});
  LblTimeOut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void FrmMain::buildTables(QWidget* client) {
  // The table panels are opaque: they stand over the grid and the calendars.
  PctTable = hiddenPicture(client, QStringLiteral("PctTable"), {3240, 5745, 1155, 495});
  PctTable->setAutoFillBackground(true);
  // Index 1 is made first so that it lies under index 0, 15 twips further right and down. With the
  // same number in both it reads as a shadow, so the two captions have to change together.
  LblTable[1] = label(PctTable, indexed("LblTable", 1), {75, 75, 1035, 375}, QStringLiteral("0"));
  LblTable[0] = label(PctTable, indexed("LblTable", 0), {60, 60, 1035, 375}, QStringLiteral("0"));

  Picture1 = hiddenPicture(client, QStringLiteral("Picture1"), {7440, 1500, 1995, 4995});
  Picture1->setAutoFillBackground(true);
  for (int i = 0; i < static_cast<int>(VtOption1.size()); ++i) {
    // Two columns, filled row by row: even indexes go left, odd ones right, and i / 2 drops the
    // remainder to give the row. Index 5 goes to left 960, top 780 + 420 x 2 = 1620.
    const int left = i % 2 == 0 ? 60 : 960;
    VtOption1[i] = Twips::Place(new Vendal::VtOption(Picture1), indexed("VtOption1", i), {left, 780 + 420 * (i / 2), 855, 375});
  }
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i) {
    const bool firstRow = i < 4;
    // Four buttons in the first row, the rest in the second, where counting starts again from the
    // left: index 4 stands at 60, index 5 at 435 and index 6 at 810. Index 6 is the wide one and
    // ends at 1725, within the panel's 1995.
    const int left = 60 + 375 * (firstRow ? i : i - 4);
    const int width = i == 6 ? 915 : 375;
    Command1[i] = Twips::Place(new QPushButton(Picture1), indexed("Command1", i), {left, firstRow ? 60 : 420, width, 315});
  }
  File1 = Twips::Place(new QListWidget(Picture1), QStringLiteral("File1"), {60, 4620, 1875, 315});
  File1->hide();
}

void FrmMain::buildBanner(QWidget* client) {
  // The caption "2" is drawn in Wingdings, where it is a symbol; in another font the digit itself
  // would appear.
  PanelBanner = panel(client, QStringLiteral("PanelBanner"), {7485, 4845, 1935, 975}, QStringLiteral("2"));
  PanelBanner->setFont(makeFont(QStringLiteral("Wingdings"), 8.25));
  PanelBanner->setToolTip(QStringLiteral("Click para configurar Banner."));
  PanelBanner->hide();
  // The strip begins at 5835, which leaves 4335 twips below the grid's top at 1500: enough for 14
  // rows of 285 (3990) and the title row. Moving it up would cost a row of the receipt.
  pctBanner = picture(client, QStringLiteral("pctBanner"), {60, 5835, 9375, 580});
  pctBanner->setAutoFillBackground(true);
  pctBanner->hide();
  VtBanner1 = Twips::Place(new Vendal::VtBanner(pctBanner), QStringLiteral("VtBanner1"), {0, 0, 9315, 525});

  // The banner's editor ends at 5235 + 585 = 5820, just above the strip, so the banner stays in
  // view while it is edited.
  PanelBanner2 = panel(client, QStringLiteral("PanelBanner2"), {60, 5235, 9375, 585});
  PanelBanner2->setFont(makeFont(QStringLiteral("Wingdings"), 8.25));
  TxtBanner = Twips::Place(new QLineEdit(PanelBanner2), QStringLiteral("TxtBanner"), {60, 90, 7000, 405});
  Slider1 = Twips::Place(new QSlider(Qt::Horizontal, PanelBanner2), QStringLiteral("Slider1"), {7140, 90, 1380, 405});
  // The limits are the banner control's own, so the slider cannot give a speed outside them. A
  // value beyond them is moved to the nearest end: the 0 read from an empty banner file would
  // become the slowest speed.
  Slider1->setRange(Vendal::VtBanner::kSlowest, Vendal::VtBanner::kFastest);
  Slider1->setValue(5);
  Slider1->setToolTip(QStringLiteral("Velocidad (0)"));
  CmdBanner = Twips::Place(new QPushButton(QStringLiteral("Ok"), PanelBanner2), QStringLiteral("CmdBanner"), {8580, 90, 735, 405});
  PanelBanner2->hide();
}

void FrmMain::buildDesk(QWidget* client) {
  // The three calendar pictures share one place; only this one, the lowest of them, is left
  // unhidden.
  PctFrontCalendar = picture(client, QStringLiteral("PctFrontCalendar"), {7470, 1485, 1965, 1665});
  PctBackCalendar = hiddenPicture(client, QStringLiteral("PctBackCalendar"), {7470, 1485, 1965, 1665});
  PctBackCalendarSource = hiddenPicture(client, QStringLiteral("PctBackCalendarSource"), {7470, 1485, 1965, 1665});
  // Month and day names come out in Spanish whatever the language of the system.
  const QLocale spanish(QLocale::Spanish, QLocale::Argentina);
  for (int i = 0; i < static_cast<int>(Calendar1.size()); ++i) {
    // One below the other, 1650 high with 30 between: index 1 starts at 3165 and ends at 4815,
    // clear of the logo at 4845.
    Calendar1[i] = Twips::Place(new QCalendarWidget(client), indexed("Calendar1", i), {7485, 1485 + 1680 * i, 1935, 1650});
    Calendar1[i]->setLocale(spanish);
    Calendar1[i]->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthCalendar::FitDesignSize(*Calendar1[i]);
  }
  PctFrontLogo = picture(client, QStringLiteral("PctFrontLogo"), {7485, 4845, 1965, 1545});
  PctLogo = picture(PctFrontLogo, QStringLiteral("PctLogo"), {0, 0, 1965, 1545});
  PctBackLogo = hiddenPicture(client, QStringLiteral("PctBackLogo"), {7485, 4845, 1965, 1545});

  // The overlays made from here on come after the other widgets of the client area, and so cover
  // them when shown.
  const QRect wholeClient(0, 0, 9510, 6420);
  // The same rectangle as the receipt grid has in buildEntryArea; a change there has to be made
  // here too, or the shades no longer cover it.
  const QRect grid(75, 1500, 7290, 4880);
  PctCortina = hiddenPicture(client, QStringLiteral("PctCortina"), wholeClient);
  PctTexture = hiddenPicture(client, QStringLiteral("PctTexture"), {0, 0, 3840, 3840});
  PctShadeImg0 = hiddenPicture(client, QStringLiteral("PctShadeImg0"), wholeClient);
  PctShadeImg1 = hiddenPicture(client, QStringLiteral("PctShadeImg1"), grid);
  PctShadeImg2 = hiddenPicture(client, QStringLiteral("PctShadeImg2"), grid);
  PctShadeImg3 = hiddenPicture(client, QStringLiteral("PctShadeImg3"), grid);
  PctShadeImg4 = hiddenPicture(client, QStringLiteral("PctShadeImg4"), grid);
  PctShadeImg5 = hiddenPicture(client, QStringLiteral("PctShadeImg5"), grid);
  // The shade's level: the default button, the level, its slider and the time switch.
  SSPanel3 = panel(PctShadeImg1, QStringLiteral("SSPanel3"), {60, 60, 900, 2790});
  // The panel would otherwise let the shade picture it lies on show through. As a child of that
  // picture it is seen only while the picture is shown as well.
  SSPanel3->setAutoFillBackground(true);
  SSPanel3->hide();
  Label3 = panel(SSPanel3, QStringLiteral("Label3"), {225, 75, 450, 300}, QStringLiteral("●"));
  Label3->setToolTip(QStringLiteral("Valor por defecto"));
  Label2 = label(SSPanel3, QStringLiteral("Label2"), {60, 420, 780, 255});
  Label2->setAlignment(Qt::AlignCenter);
  Slider2 = Twips::Place(new QSlider(Qt::Vertical, SSPanel3), QStringLiteral("Slider2"), {300, 720, 300, 1650});
  // A vertical slider has its highest value, 256, at the top.
  Slider2->setRange(0, 256);
  SSCheck1 = Twips::Place(new QCheckBox(QStringLiteral("Hora"), SSPanel3), QStringLiteral("SSCheck1"), {90, 2430, 780, 285});
}

void FrmMain::buildTimers() {
  // Sets only the name, the owner and the interval in milliseconds. No timer runs until it is
  // started.
  auto timer = [this](const char* name, int interval) {
    auto* made = new QTimer(this);
    made->setObjectName(QString::fromLatin1(name));
    made->setInterval(interval);
    return made;
  };
  TmrBlend = timer("TmrBlend", 25);
  tmrCheckNet = timer("tmrCheckNet", 0);
  TmrReconnect = timer("TmrReconnect", 5000);
  // An interval of 0 does not turn the timer off: once started, it fires each time the event loop
  // has dealt with its pending events, until it is stopped.
  TmrKey = timer("TmrKey", 0);
  TmrCnslt = timer("TmrCnslt", 4000);
  connect(TmrKey, &QTimer::timeout, this, &FrmMain::TmrKey_Timer);
  connect(TmrCnslt, &QTimer::timeout, this, &FrmMain::TmrCnslt_Timer);
}

// Makes the socket objects and names them, without listening or connecting. TcpNet is a list that
// starts with element 0.
void FrmMain::buildSockets() {
  TcpNetListener = new QTcpServer(this);
  TcpNetListener->setObjectName(QStringLiteral("TcpNetListener"));
  TcpNet.append(new QTcpSocket(this));
  TcpNet[0]->setObjectName(indexed("TcpNet", 0));
  tcpClient = new PrintServerLink(this);
  tcpClient->setObjectName(QStringLiteral("tcpClient"));
  tcpCall = new QTcpSocket(this);
  tcpCall->setObjectName(QStringLiteral("tcpCall"));
  tcpCall2 = new QTcpSocket(this);
  tcpCall2->setObjectName(QStringLiteral("tcpCall2"));
  // The restart closes the network sockets through these.
  TcpNetHooks.highestIndex = [this] { return static_cast<int>(TcpNet.size()) - 1; };
  // Closing index 0 also closes the listener, so that no new connection comes in. An index outside
  // the list or an empty place in it is passed over. Both hooks read the list when called, so
  // sockets added later count: with TcpNet[0] alone the highest index is 0, with two more it is 2.
  TcpNetHooks.close = [this](int index) {
    if (index == 0) TcpNetListener->close();
    if (index >= 0 && index < TcpNet.size() && TcpNet[index]) TcpNet[index]->close();
  };
}

void FrmMain::buildDataControls() {
  DataCompAB = new DataControl(QStringLiteral("DataCompAB"), this);
  DataSalesByDate = new DataControl(QStringLiteral("DataSalesByDate"), this);
  DataPluSales = new DataControl(QStringLiteral("DataPluSales"), this);
  DataPluSales2 = new DataControl(QStringLiteral("DataPluSales2"), this);
  DataZ1 = new DataControl(QStringLiteral("DataZ1"), this);
  // The only one of these controls that is given its record source here.
  DataZ1->RecordSource = QStringLiteral("Main");
  DataZ1b = new DataControl(QStringLiteral("DataZ1b"), this);
  Data1 = new DataControl(QStringLiteral("Data1"), this);
}
