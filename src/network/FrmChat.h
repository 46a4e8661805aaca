#pragma once
#include <QList>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QTcpServer;
class QTcpSocket;
class QTextEdit;

// "Vendal Chat!": short lines of text between the operators of the shop's stations, over
// a link of its own beside the command network. The station of role 1 is the chat server
// on port 2000: it keeps the list of nicks, relays every line to all its clients and
// announces arrivals, departures and renames. Every other station is a client of the
// master's port 2000; a client refused there asks the master (port 1999) to open its chat.
//
// A frame is one send: the sender's nick (or "SVR", "SVR1", "SVR2") padded to 20
// characters, then the body; a receiver takes what one data arrival brings as one frame.
// The window is modeless; its load reads DialogResult: -1 opens it minimized, 0 plays the
// call sound, and on the server any value but 0 announces it with "ChatCall".
class FrmChat : public QMainWindow {
  Q_OBJECT

 public:
  // The master listens here for the requests of stations whose chat found no server.
  static constexpr quint16 kActivationPort = 1999;
  explicit FrmChat(QWidget* parent = nullptr);
  ~FrmChat() override;

  // Sets DialogResult, loads the window when it is not loaded, and shows it.
  static FrmChat& Open(int16_t dialogResult);
  // "ChatCall": the master's chat has opened. A slave joins it: a window already loaded
  // dials again when its link is down; otherwise the window opens, minimized and silent
  // while a sale is in progress or on a station that runs minimized, in view with the
  // call sound otherwise. A station of role 1 is a chat server itself, and a price
  // checker has no chat: both leave it.
  static void Called();

  int16_t ChatRole = 0;         // 1 server, 2 client; fixed at load
  int32_t ChatSocketCount = 0;  // the server's highest element of tcpServer so far
  QString ChatNick;             // 20 characters, blank-padded

  QTextEdit* Text1;    // the transcript
  QListWidget* List1;  // the nicks on the channel; item data the element of tcpServer
  QLineEdit* Text3;    // the input line
  // Element 0: the client's link to the server (unused on the server, which listens on
  // tcpServerListener); elements 1 and up: the server's stations, null once they left.
  QList<QTcpSocket*> tcpServer;
  QTcpServer* tcpServerListener;
  QTcpSocket* tcpActivation;  // the client's request to the master to open its chat
  std::array<QMenu*, 2> mnuMain{};     // "Opciones", "Llamar a..."
  std::array<QAction*, 12> mnuOpt{};
  std::array<QAction*, 11> mnuCall{};  // null where no SlaveName setting fills the item

  void mnuOpt_Click(int Index);
  void mnuCall_Click(int Index);
  // Enter in the input line: the line goes to the channel.
  void Text3_KeyEnter();
  // Sends to every station on the server's channel, letting events in after each send.
  void Broadcast(const QString& text);
  void Send_NickList();

  // Events of the socket array tcpServer.
  void tcpServer_ConnectionRequest(int Index);
  void tcpServer_Connect(int Index);
  void tcpServer_DataArrival(int Index);
  void tcpServer_Close(int Index);
  void tcpServer_Error(int Index, int Number);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void buildMenus();
  void Form_Load();
  void fillCallMenu();
  void applyStoredOptions();
  void Form_Unload();
  void listen();
  void dial();
  void reconnect();
  void watch(int Index);
  void dropElement(int Index);
  void requestActivation();
  void takeFrame(int Index, const QString& frame);
  void join(int Index, const QString& nick);
  void message(const QString& nick, const QString& body, const QString& frame);
  void takeNickList(const QString& body);
  void renameRequest(const QString& body);
  void renameEntry(const QString& oldNick, const QString& newNick);
  void changeNick();
  void addLine(const QString& line);
  void sendTo(QTcpSocket* link, const QString& frame);

  bool activationRequested_ = false;  // since the last connection; the next refusal waits for the server
  bool unloaded_ = false;
};
