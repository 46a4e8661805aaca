// The close of the sales window, which closes the till, and the window's fixed size.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "core/Guard.h"
#include "core/Settings.h"
#include "windows/WindowLook.h"
#include "fiscal/PFiscal.h"
#include "mainwindow/FrmMain.h"
#include "platform/Process.h"
#include "platform/TerminationSignals.h"
#include "platform/Unattended.h"
#include "core/Twips.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int16_t kSystemClose = 2;  // the unload mode of the session's end

void unloadCatalogue() {
  if (QWidget* catalogue = WindowRegistry::Find("FrmBusq")) WindowRegistry::Unload(catalogue);
}

// The close asked by an event of the window; true when it goes on. No exception leaves
// the event: under test the end of the program is one, and it has been recorded.
bool queryUnloadEvent(FrmMain& main, int16_t mode) {
  int16_t cancel = 0;
  try {
    main.Form_QueryUnload(cancel, mode);
  } catch (const Process::ProcessEnded&) {
    return true;
  }
  return cancel == 0;
}

// A maximised (or full-screen) sales window takes the whole screen, its design area in
// the middle; any other state keeps the fixed design size. Scaled to the screen, the window
// is the screen's whole in every state but minimised, as it was on a screen of its own
// size: brought back from the task bar to its normal state, it fills the screen again.
void fitWindowState(QWidget& window, bool scaled) {
  const QSize design(px(MODULE1::kSalesAreaWidth), px(MODULE1::kSalesAreaHeight));
  if (scaled || window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
    window.setMinimumSize(design);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (!window.isFullScreen()) window.showFullScreen();
    // Made full screen while its size was still fixed, it takes the screen now (through
    // its platform window: a widget's own resize would end the full-screen state).
    const QScreen* screen = window.screen();
    if (screen && window.windowHandle() && window.geometry() != screen->geometry())
      window.windowHandle()->setGeometry(screen->geometry());
    // The sales area keeps its design size in the middle of a screen of other proportions.
    const QSize room = screen ? screen->geometry().size() : window.size();
    const int left = std::max(0, (room.width() - design.width()) / 2);
    const int top = std::max(0, (room.height() - design.height()) / 2);
    window.setContentsMargins(left, top, left, top);
    return;
  }
  window.setContentsMargins(0, 0, 0, 0);
  window.setFixedSize(design);
}

}  // namespace

void FrmMain::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
  // The system closing the program (the session's end, SIGTERM, SIGHUP) closes it in
  // order too, so that every window keeps its state; but nothing may hold it back: no
  // message waits for an answer, and the day's background work (an alarm's window, the
  // idle shut-off) starts nothing more.
  std::optional<Prompt::NobodyThere> nobodyThere;
  if (UnloadMode >= kSystemClose) {
    nobodyThere.emplace();
    TmrCnslt->stop();
  }
  if (!CloseSystem()) {
    Cancel = -1;
    return;
  }
  shutDown();
}

// Once the housekeeping has agreed nothing stops the shutdown: each step that fails is
// passed over and the program still ends.
void FrmMain::shutDown() {
  ResumeNext([this] { TcpNetListener->close(); });
  for (QTcpSocket* link : TcpNet)
    if (link) ResumeNext([link] { link->close(); });
  ResumeNext(PFiscal::Release_Server);
  ResumeNext(unloadCatalogue);
  ResumeNext([] { MODULE1::SaveSett(u"Run"_s, u"No"_s); });
  const QList<QWidget*> loaded = WindowRegistry::Forms();
  for (auto form = loaded.crbegin(); form != loaded.crend(); ++form)
    if (*form != this && WindowRegistry::IsLoaded(*form)) ResumeNext([form] { WindowRegistry::Unload(*form); });
  Process::End(0);
}

void FrmMain::closeEvent(QCloseEvent* event) {
  event->setAccepted(queryUnloadEvent(*this, event->spontaneous() ? 0 : 1));
}

// The end of the session and the signals of a shutdown close the till in order.
void FrmMain::watchSessionEnd() {
  const auto closeBySystem = [this] { queryUnloadEvent(*this, kSystemClose); };
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, closeBySystem);
  TerminationSignals::Handle(this, closeBySystem);
}

void FrmMain::Form_Resize() {
  MODULE1::PaintTexture(this);
  if (isMinimized()) {
    const QList<QWidget*> loaded = WindowRegistry::Forms();
    for (auto form = loaded.crbegin(); form != loaded.crend(); ++form)
      if ((*form)->objectName() != "FrmMain"_L1) (*form)->hide();
    return;
  }
  fitWindowState(*this, ChangeResOn);
}

void FrmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isVisible()) Form_Resize();
}

// Qt sizes a window before it is first shown; the till's window is sized once it shows.
void FrmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isVisible()) Form_Resize();
}

// A press of any button on the window's background carries the window.
void FrmMain::mousePressEvent(QMouseEvent* event) {
  MODULE1::DragForm(this, *event);
  event->accept();
}
