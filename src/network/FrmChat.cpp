/*
 * Runs the chat between the stations: one is the server and listens, the others dial it. What
 * arrives goes to takeFrame, which reads the sender field and chooses between a server line, a
 * nick list, a rename, a join and a message. The server relays messages, announces who comes, goes
 * or changes nick, and then resends the nick list. In tcpServer, element 0 is the client's own
 * link and the elements from 1 up are the links a server accepted; that index also ties a link to
 * its row in List1.
 */
#include "network/FrmChat.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalBlocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>

#include "core/Ansi.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ProgramVersion.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "network/NetSockets.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/KeyPreview.h"
#include "platform/MenuItems.h"
#include "platform/Prompt.h"
#include "platform/TopMost.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr quint16 kChatPort = 2000;
// A frame is a sender field of this width followed by the body: "Ana" saying "hola" travels as
// "Ana", 17 blanks and "00hola".
constexpr int kNickWidth = 20;
constexpr int16_t kCallSound = 10;
constexpr int16_t kMessageSound = 11;
constexpr int kConnectionRefused = 10061;
constexpr int kServer = 1;
constexpr int kClient = 2;
constexpr int kNickItem = 0;
// This item and the next two are stored as ChatOptions0 to ChatOptions2 by their distance from
// this one, so the three must stay adjacent and in this order.
constexpr int kAlwaysVisibleItem = 2;
constexpr int kMessageSoundItem = 3;
constexpr int kBringToFrontItem = 4;
constexpr int kReconnectItem = 11;
constexpr int kSlaveNames = 10;

const QString kServerLine = QStringLiteral("SVR");
const QString kNickList = QStringLiteral("SVR1");
const QString kRenameRequest = QStringLiteral("SVR2");
const QString kJoin = QStringLiteral("@Start");
const QString kMessageMark = QStringLiteral("00");

// A nick or a reserved word as the sender field of a frame.
QString senderField(const QString& text) { return text.leftJustified(kNickWidth, QLatin1Char(' '), true); }

// The options are stored as the words the platform writes for a Boolean; a number other
// than 0 reads as true as well.
bool storedTrue(const QString& value) {
  const QString word = Vb::Trim(value);
  if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
      word.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
    return true;
  return Vb::IsNumeric(word) && Vb::Val(word) != 0;
}

QString storedWord(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

QFont tahoma(qreal points) {
  QFont font(QStringLiteral("Tahoma"));
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

// The undoing of SetTopMost: the window stays where it is, at its size.
void ClearTopMost(QWidget* window) {
  const QRect geometry = window->geometry();
  const bool shown = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, false);  // hides a shown window
  window->setGeometry(geometry);
  if (shown) window->show();
}

// Hangs up without the socket's signals, so that a deliberate break does not run tcpServer_Close
// or tcpServer_Error.
void abortQuietly(QTcpSocket* link) {
  const QSignalBlocker quiet(link);
  link->abort();
}

}  // namespace

FrmChat::FrmChat(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      tcpServerListener(new QTcpServer(this)),
      tcpActivation(new QTcpSocket(this)) {
  setObjectName(QStringLiteral("FrmChat"));
  // Controls and menus come before Form_Load, which writes to Text1, fills List1 and triggers menu
  // items.
  buildControls();
  buildMenus();
  // Escape minimises the chat and brings the sales window forward; it does not close the chat or
  // its links.
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t&) {
    if (keyCode != KeyCodes::vbKeyEscape) return;
    keyCode = 0;
    setWindowState(windowState() | Qt::WindowMinimized);
    KeyHold::BroughtForward(FrmMain::Instance());
  });
  keys->setParent(this);
  WindowRegistry::Load(this);
  Form_Load();
}

// The sockets go after the window's controls: their last events must not reach it.
FrmChat::~FrmChat() {
  for (QTcpSocket* link : tcpServer)
    if (link) disconnect(link, nullptr, this, nullptr);
  disconnect(tcpServerListener, nullptr, this, nullptr);
  disconnect(tcpActivation, nullptr, this, nullptr);
}

void FrmChat::buildControls() {
  auto* client = new QWidget(this);
  client->setFixedSize(px(5955), px(3120));
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
  Text1 = Twips::Place(new QTextEdit(client), QStringLiteral("Text1"), {60, 60, 4335, 2655});
  Text1->setReadOnly(true);
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setFont(tahoma(9.75));
  List1 = Twips::Place(new QListWidget(client), QStringLiteral("List1"), {4455, 60, 1455, 2595});
  List1->setFont(tahoma(8.25));
  Text3 = Twips::Place(new QLineEdit(client), QStringLiteral("Text3"), {60, 2760, 5835, 300});
  Text3->setFont(tahoma(9.75));
  // Whatever the operator clicks, typing goes to the input line.
  Text1->setFocusProxy(Text3);
  List1->setFocusProxy(Text3);
  connect(Text3, &QLineEdit::returnPressed, this, &FrmChat::Text3_KeyEnter);

  tcpServerListener->setObjectName(QStringLiteral("tcpServerListener"));
  // Element 0 exists in both roles and is never removed, so dial and reconnect can use it
  // unchecked; only a client connects it.
  tcpServer.append(new QTcpSocket(this));
  tcpActivation->setObjectName(QStringLiteral("tcpActivation"));
  connect(tcpServerListener, &QTcpServer::newConnection, this, [this] {
    NetSockets::HandleEvent(QStringLiteral("FrmChat.tcpServer_ConnectionRequest"), [this] { tcpServer_ConnectionRequest(0); });
  });
  // The master has the request once the link is made; a master that cannot be reached
  // leaves the client waiting for F5.
  connect(tcpActivation, &QTcpSocket::connected, this, [this] { abortQuietly(tcpActivation); });
  // The master hanging up first is no failure, since making the connection is the whole request.
  connect(tcpActivation, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    if (error != QAbstractSocket::RemoteHostClosedError) addLine(QStringLiteral("No se pudo activar el servidor."));
  });
  watch(0);
}

void FrmChat::buildMenus() {
  mnuMain[0] = menuBar()->addMenu(QStringLiteral("Opciones"));
  mnuMain[1] = menuBar()->addMenu(QStringLiteral("Llamar a..."));
  // An item's place here is its number in mnuOpt. The empty captions become hidden items that keep
  // the later numbers in place, such as 11 for the reconnection.
  const std::array<const char*, 12> options = {"&Cambiar Nick...",
                                               "-",
                                               "Siempre &visible",
                                               "&Sonido cuando llega mensaje",
                                               "&Traer al frente cuando llega mensaje",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "",
                                               "-",
                                               "&Volver a conectar"};
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    const QString caption = QString::fromUtf8(options[i]);
    QAction* item = MenuItems::Add(mnuMain[0], caption);
    item->setObjectName(QStringLiteral("mnuOpt_%1").arg(i));
    item->setVisible(!caption.isEmpty());
    mnuOpt[i] = item;
  }
  for (int i : {kAlwaysVisibleItem, kMessageSoundItem, kBringToFrontItem}) mnuOpt[i]->setCheckable(true);
  mnuOpt[kReconnectItem]->setShortcut(QKeySequence(Qt::Key_F5));
  connect(mnuOpt[kNickItem], &QAction::triggered, this, [this] { changeNick(); });
  // The signal triggered comes from a click or from trigger(), not from setChecked(), which is why
  // the stored options are applied through mnuOpt_Click.
  connect(mnuOpt[kAlwaysVisibleItem], &QAction::triggered, this, [this](bool ticked) {
    if (ticked)
      SetTopMost(this);
    else
      ClearTopMost(this);
  });
  connect(mnuOpt[kReconnectItem], &QAction::triggered, this, [this] { reconnect(); });

  // Stands in the menu while no station name is registered; fillCallMenu hides it once it finds
  // one.
  mnuCall[0] = mnuMain[1]->addAction(QString::fromUtf8("Por favor, registre las otras máquinas!"));
  mnuCall[0]->setObjectName(QStringLiteral("mnuCall_0"));
  connect(mnuCall[0], &QAction::triggered, this, [this] { mnuCall_Click(0); });
}

void FrmChat::Form_Load() {
  MODULE1::CenterForm(this);
  // -1 opens the chat minimised and silent, 0 opens it with the call sound, and any other value
  // does neither.
  if (M1.DialogResult == -1)
    setWindowState(windowState() | Qt::WindowMinimized);
  else if (M1.DialogResult == 0)
    MODULE1::Play_Sound(kCallSound);
  ChatRole = M1.StationMode == 1 ? kServer : kClient;
  setWindowTitle(ChatRole == kServer ? QStringLiteral("Vendal Chat! - Servidor") : QStringLiteral("Vendal Chat! - Cliente"));
  mnuOpt[kReconnectItem]->setEnabled(ChatRole == kClient);
  const QString defaultNick = QStringLiteral("Cajero_") + MODULE1::GetSett(QStringLiteral("SalesPoint"), QStringLiteral("1"));
  // ChatNick is kept padded to the full field width, so that it can head a frame as it is;
  // wherever it is shown it is trimmed first.
  ChatNick = senderField(MODULE1::GetSett(QStringLiteral("NickName"), defaultNick));
  addLine(QString::fromUtf8("Vorantek Chat!  versión %1.%2.%3: Sesión iniciada...")
              .arg(kProgramMajor)
              .arg(kProgramMinor)
              .arg(kProgramRevision));
  List1->addItem(Vb::Trim(ChatNick));
  // Accepted links count from 1, so the station's own row with 0 is never taken for one that has
  // closed.
  List1->item(0)->setData(Qt::UserRole, 0);
  if (ChatRole == kServer) {
    ChatSocketCount = 0;
    // Listening starts before the stations are called below; one that dialled at once would
    // otherwise be refused.
    listen();
    if (M1.DialogResult == 0) {
      addLine(QStringLiteral("Esperando cliente..."));
    } else {
      // A result other than 0 means that a client asked for this chat, so the server calls the
      // stations to dial in.
      FrmMain& main = FrmMain::Instance();
      main.CommandToNet(QStringLiteral("ChatCall"), M1.StationName);
      addLine(QStringLiteral("Activado a pedido de cliente."));
      main.raise();
      KeyHold::BroughtForward(main);
    }
  } else {
    Text3->setEnabled(false);  // until the server takes this station in
    addLine(QStringLiteral("Conectando..."));
    dial();
  }
  fillCallMenu();
  applyStoredOptions();
}

void FrmChat::fillCallMenu() {
  for (int n = 1; n <= kSlaveNames; ++n) {
    const QString name = MODULE1::GetSett(QStringLiteral("SlaveName%1").arg(n), QString());
    // A gap in the stored names leaves its element null; the other names keep their own numbers,
    // and mnuCall_Click checks for null.
    if (name.isEmpty()) continue;
    // A doubled "&" shows as one in a menu instead of marking a shortcut letter. The plain name is
    // kept as the item's data for the call's text.
    mnuCall[n] = mnuMain[1]->addAction(QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
    mnuCall[n]->setObjectName(QStringLiteral("mnuCall_%1").arg(n));
    mnuCall[n]->setData(name);
    connect(mnuCall[n], &QAction::triggered, this, [this, n] { mnuCall_Click(n); });
    mnuCall[0]->setVisible(false);
  }
}

// None of these steps may keep the chat from opening.
void FrmChat::applyStoredOptions() {
  ResumeNext([this] { Text3->setFocus(); });
  ResumeNext([] { FrmMain::Instance().IconChat->show(); });
  for (int i = 0; i < 3; ++i)
    ResumeNext([this, i] {
      // The items start unticked and a trigger flips them, so only the options stored as true are
      // triggered. Numbers 0 to 2 reach items 2 to 4.
      if (storedTrue(MODULE1::GetSett(QStringLiteral("ChatOptions%1").arg(i), QStringLiteral("False"))))
        mnuOpt_Click(kAlwaysVisibleItem + i);
    });
}

// A port already taken is told like a socket error; the window stays open without
// listening, and the program goes on.
void FrmChat::listen() {
  if (!tcpServerListener->listen(NetSockets::BindAddress(), kChatPort))
    Prompt::MsgBox(QString::number(NetSockets::ErrorNumber(tcpServerListener->serverError())));
}

void FrmChat::dial() {
  QTcpSocket* link = tcpServer[0];
  // Whatever the link was doing is dropped first, so that a repeated dial starts from an
  // unconnected socket and tells nothing of a disconnection.
  abortQuietly(link);
  NetSockets::BindForDial(*link);
  link->connectToHost(FS.RemoteServer, kChatPort);
}

void FrmChat::reconnect() {
  if (ChatRole != kClient) return;
  // A new attempt may ask the master for activation again if it is refused.
  activationRequested_ = false;
  addLine(QStringLiteral("Conectando..."));
  dial();
}

// The handlers keep Index by value, so a link must stay at the same element for as long as it is
// watched.
void FrmChat::watch(int Index) {
  QTcpSocket* link = tcpServer[Index];
  link->setSocketOption(QAbstractSocket::LowDelayOption, 1);  // each frame leaves on its own
  connect(link, &QTcpSocket::connected, this, [this, Index] {
    NetSockets::HandleEvent(QStringLiteral("FrmChat.tcpServer_Connect"), [&] { tcpServer_Connect(Index); });
  });
  connect(link, &QTcpSocket::readyRead, this, [this, Index] {
    NetSockets::HandleEvent(QStringLiteral("FrmChat.tcpServer_DataArrival"), [&] { tcpServer_DataArrival(Index); });
  });
  connect(link, &QTcpSocket::disconnected, this, [this, Index] {
    NetSockets::HandleEvent(QStringLiteral("FrmChat.tcpServer_Close"), [&] { tcpServer_Close(Index); });
  });
  connect(link, &QTcpSocket::errorOccurred, this, [this, Index](QAbstractSocket::SocketError error) {
    if (error == QAbstractSocket::RemoteHostClosedError) return;  // its close event follows
    NetSockets::HandleEvent(QStringLiteral("FrmChat.tcpServer_Error"), [&] { tcpServer_Error(Index, NetSockets::ErrorNumber(error)); });
  });
}

void FrmChat::tcpServer_ConnectionRequest(int Index) {
  if (Index != 0) return;
  // One signal may stand for several waiting stations, so the queue is emptied until it gives
  // null.
  while (QTcpSocket* accepted = tcpServerListener->nextPendingConnection()) {
    // The count only grows while the window is open, and a number is not given twice: if station 2
    // of 3 leaves, the next one becomes 4.
    ++ChatSocketCount;
    tcpServer.resize(ChatSocketCount + 1);
    tcpServer[ChatSocketCount] = accepted;
    accepted->setObjectName(QStringLiteral("tcpServer_%1").arg(ChatSocketCount));
    watch(ChatSocketCount);
  }
}

void FrmChat::tcpServer_Connect(int Index) {
  if (Index != 0) return;
  activationRequested_ = false;
  // The server lists a station only on this frame; a link that closes before sending it leaves
  // without an announcement.
  sendTo(tcpServer[0], ChatNick + kJoin);
  addLine(QStringLiteral("*** Conectado al canal... Bienvenido."));
  Text3->setEnabled(true);
  Text3->setFocus();
}

void FrmChat::tcpServer_DataArrival(int Index) {
  QTcpSocket* link = tcpServer.value(Index);
  if (link) takeFrame(Index, Ansi::decode(link->readAll()));
}

void FrmChat::takeFrame(int Index, const QString& frame) {
  const QString sender = Vb::Trim(frame.left(kNickWidth));
  const QString body = Vb::Trim(frame.mid(kNickWidth));
  // The whole trimmed field is compared, so "SVR" does not match "SVR1" or "SVR2".
  if (sender == kServerLine)
    addLine(body);
  else if (sender == kNickList)
    takeNickList(body);
  else if (sender == kRenameRequest)
    renameRequest(body);
  else if (body == kJoin)
    join(Index, sender);
  else
    message(sender, body, frame);
}

void FrmChat::join(int Index, const QString& nick) {
  auto* entry = new QListWidgetItem(nick, List1);
  // The link's index stays with the row, so tcpServer_Close finds the right station even after a
  // change of nick or beside an equal one.
  entry->setData(Qt::UserRole, Index);
  const QString line = QStringLiteral("*** ") + nick + QStringLiteral(" Ingresa al canal.");
  addLine(line);
  // The newcomer's row is already in the list, so the nicks sent here include it, also to the
  // newcomer itself.
  Send_NickList();
  Broadcast(senderField(kServerLine) + line);
}

void FrmChat::message(const QString& nick, const QString& body, const QString& frame) {
  if (mnuOpt[kMessageSoundItem]->isChecked()) MODULE1::Play_Sound(kMessageSound);
  if (mnuOpt[kBringToFrontItem]->isChecked()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    KeyHold::BroughtForward(*this);
  }
  // The body "00hola" is shown as "hola". The mark also keeps a typed "@Start" a message, since it
  // arrives as "00@Start".
  addLine(nick + QStringLiteral(" dice: ") + body.mid(kMessageMark.size()));
  // The frame goes back to its sender too, and that is how a client sees its own words.
  if (ChatRole == kServer) Broadcast(frame);
}

void FrmChat::takeNickList(const QString& body) {
  QStringList nicks = body.split(QLatin1Char(','));
  // "Ana,Beto," splits into "Ana", "Beto" and an empty text, which is dropped. An empty body still
  // splits into one empty piece, so last() has something to read.
  if (nicks.last().isEmpty()) nicks.removeLast();
  List1->clear();
  List1->addItems(nicks);
}

// A request without its "," names no new nick and is left alone.
void FrmChat::renameRequest(const QString& body) {
  const QStringList pieces = body.split(QLatin1Char(','));
  if (pieces.size() < 2) return;
  renameEntry(pieces[0], Vb::Trim(pieces[1]));
}

void FrmChat::renameEntry(const QString& oldNick, const QString& newNick) {
  // Only the first row with the old nick changes, and it keeps its link index. If none matches,
  // the change is still announced and the list is resent.
  const QList<QListWidgetItem*> found = List1->findItems(oldNick, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (!found.isEmpty()) found.first()->setText(newNick);
  const QString line = QStringLiteral("*** ") + oldNick + QStringLiteral(" ahora se llama: ") + newNick;
  Broadcast(senderField(kServerLine) + line);
  addLine(line);
  Send_NickList();
}

void FrmChat::tcpServer_Close(int Index) {
  if (Index == 0) {
    // A server does not dial with element 0, so it has nothing to report here.
    if (ChatRole != kClient) return;
    addLine(QString());
    addLine(QStringLiteral("Ha sido desconectado del servidor."));
    Text3->setEnabled(false);
    abortQuietly(tcpServer[0]);
    return;
  }
  QListWidgetItem* entry = nullptr;
  // The row is found by its link index, not by nick, and the server's own row carries 0.
  for (int row = 0; row < List1->count() && !entry; ++row)
    if (List1->item(row)->data(Qt::UserRole).toInt() == Index) entry = List1->item(row);
  // The link is dropped before the announcement, so that Broadcast passes over it.
  dropElement(Index);
  if (!entry) return;  // it left before it joined: nobody knew it
  const QString line = QStringLiteral("*** ") + entry->text() + QStringLiteral(" salió del canal.");
  // Deleting the item also takes its row out of List1, so the nick list sent below no longer has
  // it. Its text was read just before.
  delete entry;
  addLine(line);
  Broadcast(senderField(kServerLine) + line);
  Send_NickList();
}

// A refusal asks the master to open its chat and dials again; while that request is
// answered (the master's chat calls the stations back) further refusals only say so.
// Any other error is shown by its number, and the link is let go: a chat never ends the
// program.
void FrmChat::tcpServer_Error(int Index, int Number) {
  if (Index == 0 && ChatRole == kClient && Number == kConnectionRefused) {
    addLine(QString::fromUtf8("El servidor no está activo."));
    if (!activationRequested_) requestActivation();
    return;
  }
  Prompt::MsgBox(QString::number(Number));
  if (Index > 0) {
    // An error counts as the station leaving. If its close was already handled, both link and row
    // are gone and this call changes nothing.
    tcpServer_Close(Index);
  } else if (ChatRole == kClient) {
    Text3->setEnabled(false);
    abortQuietly(tcpServer[0]);
  }
}

void FrmChat::requestActivation() {
  // Set before dialling, so that a refusal of the second attempt does not ask again. A successful
  // connection or reconnect() clears it.
  activationRequested_ = true;
  addLine(QStringLiteral("Intentando activar el servidor..."));
  abortQuietly(tcpActivation);
  NetSockets::BindForDial(*tcpActivation);
  tcpActivation->connectToHost(FS.RemoteServer, kActivationPort);
  addLine(QStringLiteral("Conectando..."));
  // The request went out on its own socket and port, so the chat link can be dialled at once
  // without waiting for the answer.
  dial();
}

void FrmChat::dropElement(int Index) {
  QTcpSocket* link = tcpServer.value(Index);
  if (Index <= 0 || !link) return;
  // The signals are cut first so that abort() does not come back into tcpServer_Close. Deletion
  // waits for the event loop, as this may run inside one of the socket's own signals.
  disconnect(link, nullptr, this, nullptr);
  link->abort();
  link->deleteLater();
  // The element is emptied rather than removed, because removal would shift the indexes that the
  // other links' handlers and rows hold.
  tcpServer[Index] = nullptr;
}

void FrmChat::Text3_KeyEnter() {
  const QString typed = Text3->text();
  const QString frame = ChatNick + kMessageMark + typed;
  if (ChatRole == kServer) {
    Broadcast(frame);
    addLine(Vb::Trim(ChatNick) + QStringLiteral(" dice: ") + Vb::Trim(typed));
  } else {
    // The client adds no line of its own here; its text appears when the server sends the frame
    // back.
    sendTo(tcpServer[0], frame);
  }
  Text3->clear();
}

void FrmChat::Broadcast(const QString& text) {
  // Handling events in the loop may destroy this window, so the pointer is tested before tcpServer
  // is touched again. The size is read anew each turn because stations may join meanwhile. On a
  // client there is only element 0, so nothing is sent.
  const QPointer<FrmChat> alive(this);
  for (int i = 1; alive && i < tcpServer.size(); ++i) {
    if (!tcpServer[i]) continue;
    sendTo(tcpServer[i], text);
    QCoreApplication::processEvents();  // a station may leave here; its element is then skipped
  }
}

void FrmChat::Send_NickList() {
  QString text = senderField(kNickList);
  // Each nick is followed by a comma, the last included, as in "Ana,Beto,"; takeNickList drops the
  // empty piece this leaves.
  for (int row = 0; row < List1->count(); ++row) text += List1->item(row)->text() + QLatin1Char(',');
  Broadcast(text);
}

void FrmChat::sendTo(QTcpSocket* link, const QString& frame) {
  // A frame for a link that is not connected is dropped without a word and is not kept for later.
  if (!link || link->state() != QAbstractSocket::ConnectedState) return;
  link->write(Ansi::encode(frame));
  link->flush();
}

void FrmChat::mnuOpt_Click(int Index) {
  if (Index >= 0 && Index < static_cast<int>(mnuOpt.size())) mnuOpt[Index]->trigger();
}

void FrmChat::mnuCall_Click(int Index) {
  if (Index == 0) {
    Prompt::MsgBox(QString::fromUtf8("Para registrar los nombres de las otras máquinas, abra el Panel de Opciones y "
                                     "busque el sector RED."),
                   vbInformation);
    return;
  }
  if (Index < 0 || Index >= static_cast<int>(mnuCall.size()) || !mnuCall[Index]) return;
  // A call is an ordinary chat line sent through the input line, so it reaches all stations and
  // replaces whatever was being typed.
  Text3->setText(QStringLiteral("(Llamando a ") + mnuCall[Index]->data().toString() + QLatin1Char(')'));
  Text3_KeyEnter();
  MODULE1::Play_Sound(kCallSound);
}

void FrmChat::changeNick() {
  const QString answer = Vb::Trim(
      Prompt::InputBox(QString::fromUtf8("Introduzca su nuevo Nick (Máx. 20 caracteres)"), {}, Vb::Trim(ChatNick)));
  if (answer.isEmpty()) return;
  const QString oldNick = Vb::Trim(ChatNick);
  // The field is padded or cut to 20 characters, so a longer answer loses its end.
  ChatNick = senderField(answer);
  MODULE1::SaveSett(QStringLiteral("NickName"), ChatNick);
  // The server renames its own row and tells the others. A client only asks, and its list changes
  // when the server sends the new one.
  if (ChatRole == kServer)
    renameEntry(oldNick, Vb::Trim(ChatNick));
  else
    sendTo(tcpServer[0], senderField(kRenameRequest) + oldNick + QLatin1Char(',') + ChatNick);
}

void FrmChat::addLine(const QString& line) {
  Text1->moveCursor(QTextCursor::End);
  // Inserted as plain text, so that markup in a message shows as typed.
  Text1->insertPlainText(Vb::Trim(line) + QLatin1Char('\n'));
  Text1->moveCursor(QTextCursor::End);
  // One step back over the final line break puts the cursor on the last line of text, so the view
  // scrolls to that and not to the empty line below.
  Text1->moveCursor(QTextCursor::PreviousCharacter);
  Text1->ensureCursorVisible();
}

FrmChat& FrmChat::Open(int16_t dialogResult) {
  // Set before the window is made, because the constructor runs Form_Load, which reads it. A chat
  // already open is only shown and does not load again.
  M1.DialogResult = dialogResult;
  auto* chat = qobject_cast<FrmChat*>(WindowRegistry::Find("FrmChat"));
  if (!chat) chat = new FrmChat(&FrmMain::Instance());
  chat->show();
  return *chat;
}

void FrmChat::Called() {
  if (M1.StationMode == 1 || M1.PriceLookUpMode == QLatin1String("Si")) return;
  if (auto* chat = qobject_cast<FrmChat*>(WindowRegistry::Find("FrmChat"))) {
    // Only an idle link is dialled again; one that is connected or connecting is left alone.
    if (chat->tcpServer[0]->state() == QAbstractSocket::UnconnectedState) chat->reconnect();
    return;
  }
  // During a sale, or where the program is set to start minimised, the chat opens minimised and
  // without the call sound.
  const bool quiet = FrmMain::Instance().SaleInProgress() ||
                     MODULE1::GetSett(QStringLiteral("InitMimimized"), QStringLiteral("No")) == QLatin1String("Si");
  Open(quiet ? -1 : 0);
}

void FrmChat::closeEvent(QCloseEvent* event) {
  // The flag lets the unloading run once, even if the window gets a second close event.
  if (!unloaded_) {
    unloaded_ = true;
    Form_Unload();
    WindowRegistry::Unload(this);
  }
  event->accept();
}

// The stations of a closing server see their link close at once.
void FrmChat::Form_Unload() {
  FrmMain& main = FrmMain::Instance();
  ResumeNext([&] { main.IconChat->hide(); });
  for (int i = 0; i < 3; ++i)
    MODULE1::SaveSett(QStringLiteral("ChatOptions%1").arg(i), storedWord(mnuOpt[kAlwaysVisibleItem + i]->isChecked()));
  KeyHold::BroughtForward(main);
  for (QTcpSocket* link : tcpServer) {
    if (!link) continue;
    // With the signals cut, closing a link does not run tcpServer_Close, which would announce each
    // departure to the stations still linked.
    disconnect(link, nullptr, this, nullptr);
    link->close();
  }
  tcpServerListener->close();
  abortQuietly(tcpActivation);
}

void FrmChat::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
