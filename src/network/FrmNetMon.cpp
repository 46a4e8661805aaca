/*
 * Shows a modal dialog that pings a fixed list of stations, tests one of them with an echo, and
 * displays a cable wiring chart. The constructor builds the widgets and Form_Load fills the grid
 * from the settings; after that, activating the window starts a ping pass over the rows. The echo
 * test sends a command and waits in a local event loop until the dispatcher writes the answer into
 * Label3, so that label's text is the state both sides share. Both loops let events in and may
 * outlive the window, so they check a QPointer before touching a member again.
 */
#include "network/FrmNetMon.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>

#include "core/Module1State.h"
#include "core/Ping.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/WindowRegistry.h"

namespace {

// Row numbers here count the header as row 0, while the table widget holds only the 11 body rows:
// row r is table row r - 1, which is why the code keeps subtracting one.
constexpr int kRows = 12;  // row 0 the headers
constexpr int kColumns = 7;
constexpr int kRowHeight = 480;
constexpr int kSlaveNames = 10;
constexpr int kNameColumn = 1;
constexpr int kAddressColumn = 2;
constexpr int kTimeColumn = 3;
constexpr int kStateColumn = 4;
constexpr int kMessageColumn = 5;
constexpr int kMarkColumn = 6;
constexpr qint64 kEchoWaitMs = 5000;
constexpr int kWakeUpMs = 50;  // the echo wait looks at the clock at least this often
constexpr int kBlinks = 6;
// These three are indexes into Command1 and must match the order of the captions in buildButtons.
constexpr int kRefresh = 0;
constexpr int kClose = 1;
constexpr int kChart = 2;

// EchoAnswered writes this text and Command2_Click compares against it, so both must use the same
// constant.
const QString kOk = QStringLiteral("Ok.");
const QString kPingData = QString(30, QLatin1Char(' '));
const QString kChartFormat = QStringLiteral("^ C1 |^Color                        |^Cruzado|^Directo");

struct Column {
  const char* header;
  int width;  // twips
};
const Column kGridColumns[kColumns] = {{"", 300},          {"PC", 1560},     {"IP", 1575}, {"Tiempo ms", 990},
                                       {"Estado", 1335}, {"Mensaje", 2325}, {"", 240}};

struct Pin {
  const char* color;
  int crossed;
};
// Entry i describes pin i + 1. The crossed numbers pair up both ways: pin 1 goes to 3 and pin 3 to
// 1, likewise 2 with 6, 4 with 7 and 5 with 8. An edit to one entry needs the matching edit in its
// partner.
const Pin kPins[8] = {{"Blanco/Naranja", 3}, {"Naranja", 6}, {"Blanco/Verde", 1}, {"Azul", 7},
                      {"Blanco/Azul", 8},    {"Verde", 2},   {"Blanco/Marrón", 4}, {"Marrón", 5}};

// The state of a station and whether the time shown is the call's own, by the ping's status.
struct StationState {
  QString text;
  bool callTime;
};
// Compares the whole status text, so a status worded in any other way falls through to "Problema"
// and keeps the time the ping module reports.
StationState stateOf(const QString& status) {
  if (status == QLatin1String("ip success")) return {QStringLiteral("Conectado"), false};
  if (status == QLatin1String("inet_addr: bad IP format")) return {QStringLiteral("Ausente"), true};
  if (status == QLatin1String("ip req timed out")) return {QStringLiteral("No Responde"), true};
  return {QStringLiteral("Problema"), false};
}

// A network connector seen from the front: its eight contacts and their numbers.
QPixmap connectorPicture() {
  QPixmap picture(px(1500), px(600));
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::lightGray);
  painter.drawRect(2, 18, picture.width() - 5, picture.height() - 21);
  // Whole-pixel pitch of the contacts: a picture 100 pixels wide gives (100 - 20) / 8 = 10, so
  // they start at x = 12, 22 and so on up to 82, each 5 wide.
  const int step = (picture.width() - 20) / 8;
  painter.setBrush(QColor(0xC0, 0x90, 0x30));
  for (int pin = 0; pin < 8; ++pin) painter.drawRect(12 + pin * step, 22, step / 2, picture.height() / 3);
  painter.drawText(QRect(8, 0, picture.width(), 16), Qt::AlignLeft, QStringLiteral("1        8"));
  return picture;
}

// The format string of a grid's header: "|" between columns, a leading "^" centres a
// column, and the heading's length sets the column's width.
void setHeaderFormat(QTableWidget& grid, const QString& format) {
  const QStringList fields = format.split(QLatin1Char('|'));
  grid.setRowCount(0);  // a new header drops the rows: the chart shows its pins once
  grid.setColumnCount(static_cast<int>(fields.size()));
  for (int col = 0; col < fields.size(); ++col) {
    QString heading = fields[col];
    const bool centred = heading.startsWith(QLatin1Char('^'));
    if (centred) heading.remove(0, 1);
    auto* item = new QTableWidgetItem(Vb::Trim(heading));
    item->setTextAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    grid.setHorizontalHeaderItem(col, item);
    // Measures the heading before trimming, so the blanks in the format widen the column although
    // the title is shown without them: "^ C1 " shows "C1" but gets the width of " C1 " plus 8
    // pixels.
    grid.setColumnWidth(col, grid.fontMetrics().horizontalAdvance(heading) + 8);
  }
}

}  // namespace

// The order matters: Form_Load reads the pixmaps of Image1 and Image2 and fills Grd and Combo1, so
// it must run after the build steps. The two image labels stay hidden and serve only as holders of
// the row icons.
FrmNetMon::FrmNetMon(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("FrmNetMon"));
  setWindowTitle(QStringLiteral("Vendal - Monitor de Red"));
  setFixedSize(px(8835), px(5040));
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {8280, 4440, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  Image1->hide();
  Image2 = Twips::Place(new QLabel(this), QStringLiteral("Image2"), {8280, 4440, 480, 480});
  Image2->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32));
  Image2->hide();
  buildGrid();
  buildEchoFrame();
  buildButtons();
  buildChart();
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &FrmNetMon::Timer1_Timer);
  WindowRegistry::Load(this);
  Form_Load();
}

FrmNetMon::~FrmNetMon() = default;

void FrmNetMon::buildGrid() {
  Grd = Twips::Place(new QTableWidget(kRows - 1, kColumns, this), QStringLiteral("Grd"), {60, 60, 8715, 3720});
  Grd->verticalHeader()->hide();
  Grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Four pixels less than the row height set in Form_Load, so the icon fits inside its row.
  Grd->setIconSize(QSize(px(480), px(480)) - QSize(4, 4));
}

void FrmNetMon::buildEchoFrame() {
  Frame1 = Twips::Place(new QGroupBox(QStringLiteral("Llamada a PC"), this), QStringLiteral("Frame1"), {60, 3840, 4335, 1095});
  Combo1 = Twips::Place(new QComboBox(Frame1), QStringLiteral("Combo1"), {120, 300, 2175, 315});
  Command2 = Twips::Place(new QPushButton(QStringLiteral("Test"), Frame1), QStringLiteral("Command2"), {2400, 270, 855, 375});
  Label4 = Twips::Place(new QLabel(QStringLiteral("Resp:"), Frame1), QStringLiteral("Label4"), {3330, 330, 435, 255});
  Label3 = Twips::Place(new QLabel(Frame1), QStringLiteral("Label3"), {3780, 330, 495, 255});
  QFont bold = Label3->font();
  bold.setBold(true);
  Label3->setFont(bold);
  Label3->hide();
  connect(Command2, &QPushButton::clicked, this, &FrmNetMon::Command2_Click);
}

void FrmNetMon::buildButtons() {
  const std::array<const char*, 3> captions = {"&Refrescar", "Cerrar", "Diagrama de Conexión"};
  for (int i = 0; i < 3; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), this), QStringLiteral("Command1_%1").arg(i),
                        {4560 + 1425 * i, 4080, 1335, 495});
    // Qt makes push buttons in a dialog auto-default, which would let Enter press one of these.
    Command1[i]->setAutoDefault(false);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
}

void FrmNetMon::buildChart() {
  Picture1 = Twips::Place(new QWidget(this), QStringLiteral("Picture1"), {2190, 360, 4455, 3315});
  Picture1->setAutoFillBackground(true);
  Picture1->setFocusPolicy(Qt::StrongFocus);
  for (int i = 0; i < 2; ++i) {
    auto* connector = Twips::Place(new QLabel(Picture1), QStringLiteral("Connector%1").arg(i), {120 + 2160 * i, 60, 1500, 600});
    connector->setPixmap(connectorPicture());
  }
  auto* cables = Twips::Place(new QLabel(QStringLiteral("Cable directo para conectar a Hub. Cable cruzado para conectar "
                                                 "entre dispositivos."),
                                  Picture1),
                       QStringLiteral("Label1"), {120, 720, 4215, 420});
  cables->setWordWrap(true);
  Grd1 = Twips::Place(new QTableWidget(Picture1), QStringLiteral("Grd1"), {120, 1200, 4215, 2010});
  Grd1->verticalHeader()->hide();
  Grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A focused grid receives its key presses itself, so the panel's own filter would not see Esc
  // there; both widgets need one.
  Grd1->installEventFilter(this);
  Picture1->installEventFilter(this);
  Picture1->hide();
}

void FrmNetMon::Form_Load() {
  setCursor(Qt::WaitCursor);  // until the first ping pass ends
  MODULE1::CenterForm(this);
  for (int col = 0; col < kColumns; ++col) {
    setTextMatrix(0, col, QString::fromLatin1(kGridColumns[col].header));
    Grd->setColumnWidth(col, px(kGridColumns[col].width));
  }
  for (int row = 1; row < kRows; ++row) {
    Grd->setRowHeight(row - 1, px(kRowHeight));
    // Creates the cell's item even for a row without a name; the next line needs it, since item()
    // returns null for a cell never set.
    setTextMatrix(row, kNameColumn, QString());
    Grd->item(row - 1, kNameColumn)->setIcon(Image1->pixmap());
  }
  setTextMatrix(1, kNameColumn, MODULE1::GetSett(QStringLiteral("MiNombre"), QString()));
  // Setting n lands in row n + 1, because row 1 is this station: SlaveName1 goes to row 2 and
  // SlaveName10 to row 11, the last one. Blank names keep their row but are left out of the combo.
  for (int n = 1; n <= kSlaveNames; ++n) {
    setTextMatrix(n + 1, 0, QString::number(n));
    const QString name = Vb::Trim(MODULE1::GetSett(QStringLiteral("SlaveName%1").arg(n), QString()));
    setTextMatrix(n + 1, kNameColumn, name);
    if (!name.isEmpty()) Combo1->addItem(name);
  }
  // Adding the first entry to an empty combo box selects it; this takes the selection back so the
  // user has to choose a station.
  Combo1->setCurrentIndex(-1);
  for (int row = 1; row < kRows; ++row)
    if (TextMatrix(row, kNameColumn) == M1.StationName) Grd->item(row - 1, kNameColumn)->setIcon(Image2->pixmap());
}

// A cell that has no item yet reads as an empty string.
QString FrmNetMon::TextMatrix(int row, int col) const {
  const QTableWidgetItem* item = row == 0 ? Grd->horizontalHeaderItem(col) : Grd->item(row - 1, col);
  return item ? item->text() : QString();
}

// Creates a body cell's item on first use and reuses it later, so alignment is set once and an
// icon placed on the item survives new text. The table takes ownership of the items given to it.
void FrmNetMon::setTextMatrix(int row, int col, const QString& text) {
  if (row == 0) {
    Grd->setHorizontalHeaderItem(col, new QTableWidgetItem(text));
    return;
  }
  QTableWidgetItem* item = Grd->item(row - 1, col);
  if (!item) {
    item = new QTableWidgetItem;
    const Qt::Alignment alignment = col == 0 ? Qt::AlignCenter
                                    : col == kNameColumn ? Qt::AlignRight | Qt::AlignVCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter;
    item->setTextAlignment(alignment);
    Grd->setItem(row - 1, col, item);
  }
  item->setText(text);
}

// A pass already running (it lets events in) is not started again from within.
void FrmNetMon::Ping_All() {
  if (pinging_) return;
  pinging_ = true;
  // Events handled in the loop can close and destroy this window; the guard turns null then, and
  // the method must return without touching any member.
  const QPointer<FrmNetMon> alive(this);
  setCursor(Qt::BusyCursor);
  MODULE1::Play_Sound(0);
  // The close button stays enabled, so the pass can be abandoned between two rows.
  Command1[kRefresh]->setEnabled(false);
  Command1[kChart]->setEnabled(false);
  for (int row = 1; row < kRows; ++row) {
    QCoreApplication::processEvents();
    if (!alive) return;  // closed meanwhile
    pingRow(row);
  }
  // Also ends the wait cursor that Form_Load set.
  unsetCursor();
  Command1[kRefresh]->setEnabled(true);
  Command1[kChart]->setEnabled(true);
  MODULE1::Play_Sound(0);
  pinging_ = false;
}

// Pings one row and fills its cells; a row without a name is left untouched. The "*" in the last
// column marks the row being worked on.
void FrmNetMon::pingRow(int row) {
  const QString name = TextMatrix(row, kNameColumn);
  if (name.isEmpty()) return;
  setTextMatrix(row, kMarkColumn, QStringLiteral("*"));
  // Paints at once, because the ping holds up this thread and a merely scheduled update would show
  // the mark too late.
  Grd->viewport()->repaint();
  const QDateTime start = Clock::Now();
  const QString status = ModPing::Ping(name, kPingData);
  const qint64 took = start.msecsTo(Clock::Now());
  // The address and time are module-wide results of the last ping, so they are read before another
  // one can replace them.
  setTextMatrix(row, kAddressColumn, ModPing::PingAddress);
  setTextMatrix(row, kTimeColumn, QString::number(ModPing::PingTime));
  const StationState state = stateOf(status);
  setTextMatrix(row, kStateColumn, state.text);
  // For a bad address or a timeout the duration measured around the call replaces the time just
  // written.
  if (state.callTime) setTextMatrix(row, kTimeColumn, QString::number(took));
  setTextMatrix(row, kMessageColumn, status);
  setTextMatrix(row, kMarkColumn, QStringLiteral(" "));
}

void FrmNetMon::Form_Activate() { Ping_All(); }

// Activation comes each time the window regains focus, not just on first showing, so each return
// to it starts a new pass unless one is running. The result is kept in a local, which stays valid
// even if the window is destroyed during the pass.
bool FrmNetMon::event(QEvent* event) {
  const bool handled = QDialog::event(event);
  if (event->type() == QEvent::WindowActivate) Form_Activate();
  return handled;
}

void FrmNetMon::Command1_Click(int Index) {
  switch (Index) {
    case kRefresh: Ping_All(); return;
    case kClose: unload(); return;
    case kChart: showChart(); return;
    default: return;
  }
}

// The wait reads the clock, which measures the whole time since the send whatever the
// hour; a wake-up timer lets it look even while no event arrives.
void FrmNetMon::Command2_Click() {
  // Disables the Test button along with its frame, so the event loop below cannot start a second
  // test inside this one.
  Frame1->setEnabled(false);
  Label3->show();
  // Replaces an "Ok." left from an earlier answer, which the loop would otherwise take for the
  // answer to this test.
  Label3->setText(QStringLiteral(">>"));
  FrmMain::Instance().CommandToNet(QStringLiteral("EchoMsg"), Combo1->currentText());
  const QPointer<FrmNetMon> alive(this);
  const QDateTime sent = Clock::Now();
  QTimer wakeUp;
  wakeUp.start(kWakeUpMs);
  for (;;) {
    // Sleeps until something happens; the answer arrives as one of these events, through
    // EchoAnswered.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!alive) return;  // closed meanwhile
    if (Label3->text() == kOk || sent.msecsTo(Clock::Now()) > kEchoWaitMs) break;
  }
  if (Label3->text() == kOk) {
    Command2->setToolTip(QStringLiteral("Respuesta en %1 milisecs.").arg(sent.msecsTo(Clock::Now())));
  } else {
    Label3->setText(QStringLiteral("SR"));
    Command2->setToolTip(QStringLiteral("Sin respuesta."));
  }
  // Blinks the result and then clears it, whether or not an answer came.
  Timer1->start();
  Frame1->setEnabled(true);
}

// Each tick flips the label's visibility. Starting from visible, the sixth flip shows it again, so
// after 6 x 500 ms it is left visible but empty, and the counter is back at zero for the next
// test.
void FrmNetMon::Timer1_Timer() {
  Label3->setHidden(!Label3->isHidden());
  if (++blinks_ < kBlinks) return;
  blinks_ = 0;
  Timer1->stop();
  Label3->clear();
}

// Rebuilds the chart's rows at each showing, then lays the panel over the station grid and
// disables the controls behind it. Focus goes to the chart grid so that Esc reaches the event
// filter.
void FrmNetMon::showChart() {
  setHeaderFormat(*Grd1, kChartFormat);
  for (int pin = 1; pin <= 8; ++pin) {
    const int row = Grd1->rowCount();
    Grd1->insertRow(row);
    const QStringList cells = {QString::number(pin), QString::fromUtf8(kPins[pin - 1].color),
                               QString::number(kPins[pin - 1].crossed), QString::number(pin)};
    for (int col = 0; col < cells.size(); ++col) {
      auto* item = new QTableWidgetItem(cells[col]);
      item->setTextAlignment(Qt::AlignCenter);
      Grd1->setItem(row, col, item);
    }
  }
  Picture1->show();
  Picture1->raise();
  Grd->setEnabled(false);
  for (QPushButton* button : Command1) button->setEnabled(false);
  Grd1->setFocus();
}

void FrmNetMon::hideChart() {
  Picture1->hide();
  Grd->setEnabled(true);
  for (QPushButton* button : Command1) button->setEnabled(true);
}

// Esc on the chart grid, or any key on the chart panel, puts the chart away.
bool FrmNetMon::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && !Picture1->isHidden()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other keys pressed in the grid pass through, so it can still be scrolled by keyboard.
    // Returning true consumes the key, so the same Esc does not go on to close the dialog.
    if (watched == Picture1 || (watched == Grd1 && key->key() == Qt::Key_Escape)) {
      hideChart();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Esc presses "Cerrar"; while the chart is up (its buttons disabled) it only puts the chart away.
void FrmNetMon::reject() {
  if (!Picture1->isHidden())
    hideChart();
  else if (Command1[kClose]->isEnabled())
    unload();
}

void FrmNetMon::closeEvent(QCloseEvent* event) {
  unload();
  event->accept();
}

// The close button, Esc and the title bar all end here. The flag is set before anything else
// because ending the dialog can lead back into this method.
void FrmNetMon::unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // Names the base class on purpose: the override would call unload again, be stopped by the flag,
  // and never end the modal loop.
  QDialog::reject();  // ends a modal showing
  WindowRegistry::Unload(this);
}

void FrmNetMon::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Finds the window by its class name, or creates it without showing it; the main window, as its
// parent, owns the new one.
FrmNetMon& FrmNetMon::Instance() {
  if (auto* loaded = qobject_cast<FrmNetMon*>(WindowRegistry::Find("FrmNetMon"))) return *loaded;
  return *new FrmNetMon(&FrmMain::Instance());
}

// Only changes the label's text; the loop in Command2_Click notices it on its next look.
void FrmNetMon::EchoAnswered() { Instance().Label3->setText(kOk); }
