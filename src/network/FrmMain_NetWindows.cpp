// The sales window's ways into the chat between stations and the network monitor.
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "core/Module1State.h"
#include "core/Sounds.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "network/FrmChat.h"
#include "network/FrmNetMon.h"
#include "network/NetSockets.h"
#include "platform/Modal.h"

namespace {

// Names the click handler attached to IconChat, so that a later call can find it there.
const QString kIconChatClick = QStringLiteral("IconChatClick");

}  // namespace

// Once only, however often it is called.
void FrmMain::AddNetWindowItems() {
  // Qt refuses a second identical connection to a member function, so repeated calls still give
  // one chat per click.
  connect(mnuVer[13], &QAction::triggered, this, &FrmMain::mnuVerChat_Click, Qt::UniqueConnection);
  connect(mnuSistema[14], &QAction::triggered, this, &FrmMain::mnuSistemaNetMon_Click, Qt::UniqueConnection);
  // A lambda cannot be connected uniquely, so the named child stands as the sign that the icon is
  // already set up.
  if (IconChat->findChild<QObject*>(kIconChatClick, Qt::FindDirectChildrenOnly)) return;
  IconChat->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  PictureClick::OnClick(IconChat, [this] { IconChat_Click(); })->setObjectName(kIconChatClick);
}

void FrmMain::mnuVerChat_Click() {
  MODULE1::Play_Sound(0);
  // With 1 a window being loaded opens neither minimized nor with the call sound.
  FrmChat& chat = FrmChat::Open(1);
  // Clears the minimized bit alone, so a maximized window comes back maximized.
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
  // A listen that failed is tried again on the next call, with the same listener.
  if (!tcpCallListener->isListening()) tcpCallListener->listen(NetSockets::BindAddress(), FrmChat::kActivationPort);
}

// The request itself is all there is to it: its connection is let go at once.
void FrmMain::tcpCall_ConnectionRequest() {
  while (QTcpSocket* request = tcpCallListener->nextPendingConnection()) {
    request->abort();
    request->deleteLater();
  }
  // Several waiting requests open the chat once; -1 loads it minimized and, on the server, still
  // sends "ChatCall", which makes waiting clients dial again.
  FrmChat::Open(-1);
}
