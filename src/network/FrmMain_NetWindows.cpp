// The sales window's ways into the chat between stations and the network monitor.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "core/Module1State.h"
#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"
#include "network/FrmChat.h"
#include "network/FrmNetMon.h"
#include "network/NetSockets.h"
#include "platform/Modal.h"

namespace {

constexpr int kViewMenu = 2;
constexpr int kSystemMenu = 4;

// A click with the left button on a picture runs its action; the press stays with the
// picture rather than starting a drag of the window under it.
class ClickFilter : public QObject {
 public:
  ClickFilter(QWidget* picture, std::function<void()> action) : QObject(picture), action_(std::move(action)) {
    picture->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if ((!press && event->type() != QEvent::MouseButtonRelease) ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
      return false;
    if (!press) action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

void FrmMain::AddNetWindowItems() {
  QAction* chat = mnuMain[kViewMenu]->addAction(QStringLiteral("Chat!"));
  chat->setObjectName(QStringLiteral("mnuVer_13"));
  connect(chat, &QAction::triggered, this, &FrmMain::mnuVerChat_Click);
  QAction* monitor = mnuMain[kSystemMenu]->addAction(QStringLiteral("Monitor de Red"));
  monitor->setObjectName(QStringLiteral("mnuSistema_14"));
  connect(monitor, &QAction::triggered, this, &FrmMain::mnuSistemaNetMon_Click);
  IconChat->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  new ClickFilter(IconChat, [this] { IconChat_Click(); });
}

void FrmMain::mnuVerChat_Click() {
  MODULE1::Play_Sound(0);
  FrmChat& chat = FrmChat::Open(1);
  if (chat.isMinimized()) chat.setWindowState(chat.windowState() & ~Qt::WindowMinimized);
}

void FrmMain::mnuSistemaNetMon_Click() {
  setCursor(Qt::WaitCursor);
  MODULE1::Play_Sound(0);
  Modal::ShowModal(&FrmNetMon::Instance());
  unsetCursor();
}

void FrmMain::IconChat_Click() { mnuVerChat_Click(); }

void FrmMain::OpenChatCall() {
  if (M1.StationMode != 1) return;
  if (!tcpCallListener) {
    tcpCallListener = new QTcpServer(this);
    tcpCallListener->setObjectName(QStringLiteral("tcpCallListener"));
    connect(tcpCallListener, &QTcpServer::newConnection, this, &FrmMain::tcpCall_ConnectionRequest);
  }
  if (!tcpCallListener->isListening()) tcpCallListener->listen(NetSockets::BindAddress(), FrmChat::kActivationPort);
}

// The request itself is all there is to it: its connection is let go at once.
void FrmMain::tcpCall_ConnectionRequest() {
  while (QTcpSocket* request = tcpCallListener->nextPendingConnection()) {
    request->abort();
    request->deleteLater();
  }
  FrmChat::Open(-1);
}
