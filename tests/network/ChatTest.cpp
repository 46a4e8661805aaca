/*
 * Checks the chat window in its two roles, as the server on the station of role 1 and as a client
 * on a station of role 2, by exchanging frames with it over raw sockets. ChatTest supplies the
 * sound names and the readers of transcript and nick list; ChatServer and ChatClient build on it
 * and set role and station name before a window is opened. The links are real, so a test pumps
 * events until the expected bytes or window state appear and then compares. To prove that nothing
 * was sent, a later frame serves as marker.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>

#include "ChatPeer.h"
#include "NetFixture.h"
#include "core/Settings.h"
#include "network/FrmChat.h"
#include "platform/WindowRegistry.h"

namespace {

// The transcript's first line in both roles. Like the other accented texts it goes through
// fromUtf8, so the comparison is made on characters and not on bytes.
const QString kGreeting = QString::fromUtf8("Vorantek Chat!  versión 3.4.0: Sesión iniciada...");
const QString kNotActive = QString::fromUtf8("El servidor no está activo.");

class ChatTest : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // The tests tell the two sounds apart by these names: slot 10 is the call, played when a chat
    // opens in the foreground, and slot 11 announces a message.
    M1.SoundFiles[10] = "Llamada de Chat.wav";
    M1.SoundFiles[11] = "Chat.wav";
    main.AddNetWindowItems();
  }

  static FrmChat* loaded() { return qobject_cast<FrmChat*>(WindowRegistry::Find("FrmChat")); }
  // Splits the transcript at its line ends. An empty transcript still splits into one empty
  // string, so removeLast has an item to remove and the result is an empty list.
  static QStringList lines(const FrmChat& chat) {
    QStringList all = chat.Text1->toPlainText().split(QLatin1Char('\n'));
    all.removeLast();  // every line ends with its line end
    return all;
  }
  static QStringList nicks(const FrmChat& chat) {
    QStringList all;
    for (int row = 0; row < chat.List1->count(); ++row) all << chat.List1->item(row)->text();
    return all;
  }
  // A sound file asked for, by its name.
  bool played(const QString& file) const {
    return std::any_of(sound.played().begin(), sound.played().end(), [&](const QString& path) {
      // The recorded sounds are paths, so the text after the last slash or backslash is compared;
      // "x/Chat.wav" matches "Chat.wav", while "Llamada de Chat.wav" does not.
      return path.section(QRegularExpression("[\\\\/]"), -1) == file;
    });
  }
};

// ---- The server: the station of role 1 ------------------------------------------------

class ChatServer : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    M1.StationMode = 1;
    M1.StationName = "Master";
    MODULE1::SaveSett("NickName", "Jefe");
  }

  // A raw client on the channel; what the server sent it on its arrival is forgotten.
  void joinAs(RawChat& station, const QString& nick, FrmChat& chat) {
    // The count is taken first so that the helper works for the first station and for later ones,
    // as well as for a nick that is already listed.
    const qsizetype before = chat.List1->count();
    ASSERT_TRUE(station.Dial(address));
    station.Send(ChatFrame(nick, "@Start"));
    ASSERT_TRUE(NetPeer::PumpUntil([&] { return chat.List1->count() == before + 1; }));
    // The announcement is the last frame of an arrival, after the nick list. Clearing before it
    // came would leave its bytes in front of whatever the test compares next.
    ASSERT_TRUE(station.WaitFor(ChatFrame("SVR", "*** " + nick + " Ingresa al canal.")));
    station.bytes.clear();
  }
};

TEST_F(ChatServer, OpenedByTheDispatcherItWaitsWithTheCallSound) {
  // Argument 0 gives "Esperando cliente..." and the call sound; the tests that pass 1 get the line
  // saying that a client asked for the activation.
  FrmChat& chat = FrmChat::Open(0);
  EXPECT_EQ(chat.ChatRole, 1);
  EXPECT_EQ(chat.windowTitle(), "Vendal Chat! - Servidor");
  EXPECT_FALSE(chat.mnuOpt[11]->isEnabled()) << "the server has no reconnect";
  EXPECT_EQ(lines(chat), (QStringList{kGreeting, "Esperando cliente..."}));
  EXPECT_EQ(nicks(chat), QStringList{"Jefe"});
  // Each entry carries the index of its link as user data. The server's own entry has 0, and the
  // stations are numbered from 1 as they arrive.
  EXPECT_EQ(chat.List1->item(0)->data(Qt::UserRole).toInt(), 0);
  // The nick is held at the full width of the sender field: the 4 letters of "Jefe" and 16 blanks.
  EXPECT_EQ(chat.ChatNick, "Jefe                ");
  EXPECT_TRUE(chat.Text3->isEnabled());
  EXPECT_TRUE(played("Llamada de Chat.wav"));
  EXPECT_FALSE(chat.isMinimized());
  EXPECT_FALSE(main.IconChat->isHidden());
  EXPECT_TRUE(chat.tcpServerListener->isListening());
  EXPECT_EQ(chat.tcpServerListener->serverPort(), 2000);
}

TEST_F(ChatServer, OpenedFromTheViewMenuItAnnouncesItselfToTheStations) {
  openMaster();
  auto slave = join("Caja 2");
  EXPECT_TRUE(main.IconChat->isHidden()) << "no chat loaded yet";
  QAction* item = main.findChild<QAction*>("mnuVer_13");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Chat!");
  EXPECT_TRUE(main.mnuMain[2]->actions().contains(item));
  item->trigger();

  FrmChat* chat = loaded();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(M1.DialogResult, 1);
  EXPECT_EQ(lines(*chat), (QStringList{kGreeting, "Activado a pedido de cliente."}));
  EXPECT_FALSE(played("Llamada de Chat.wav"));
  // The flush record comes behind everything sent before it, so the exact list below proves one
  // ChatCall and nothing else.
  flushTo(*slave);
  ASSERT_EQ(slave->Words(), (QStringList{"ChatCall", "Flushed"}));
  EXPECT_EQ(slave->records[0].bytes, NetPeer::Record("ChatCall", "Master", "Master"));

  // Minimized, the status icon brings it back.
  chat->setWindowState(Qt::WindowMinimized);
  QTest::mouseClick(main.IconChat, Qt::LeftButton);
  EXPECT_EQ(loaded(), chat) << "the window loaded is shown again";
  EXPECT_FALSE(chat->isMinimized());
}

TEST_F(ChatServer, AnActivationRequestOpensTheChatMinimizedAndAnnouncesIt) {
  openMaster();
  auto slave = join("Caja 2");
  main.OpenChatCall();
  ASSERT_NE(main.tcpCallListener, nullptr);
  RawChat request;
  // Connecting is the whole request: no byte is sent on this link, and the chat opens all the
  // same.
  ASSERT_TRUE(request.Dial(address, 1999));
  ASSERT_TRUE(NetPeer::PumpUntil([] { return loaded() != nullptr; }));
  FrmChat* chat = loaded();
  EXPECT_TRUE(chat->isMinimized());
  EXPECT_TRUE(chat->tcpServerListener->isListening());
  EXPECT_EQ(lines(*chat), (QStringList{kGreeting, "Activado a pedido de cliente."}));
  ASSERT_TRUE(slave->WaitFor("ChatCall"));
  EXPECT_EQ(slave->records[0].param, "Master");
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return request.closed == 1; })) << "the request's link is let go";
}

TEST_F(ChatServer, ASlaveDoesNotTakeActivationRequests) {
  M1.StationMode = 2;
  main.OpenChatCall();
  // Two outcomes are accepted, a listener that was not created and one that exists without
  // listening, since either way no request can get in.
  EXPECT_TRUE(main.tcpCallListener == nullptr || !main.tcpCallListener->isListening());
}

TEST_F(ChatServer, ArrivalsMessagesAndDeparturesReachEveryStation) {
  FrmChat& chat = FrmChat::Open(1);
  RawChat caja2, caja3;
  ASSERT_TRUE(caja2.Dial(address));
  caja2.Send(ChatFrame("Caja2", "@Start"));
  // An arrival is two frames in this order: the nick list, with a comma after each nick including
  // the last, then the announcement. The newcomer gets both as well.
  const QByteArray arrival2 = ChatFrame("SVR1", "Jefe,Caja2,") + ChatFrame("SVR", "*** Caja2 Ingresa al canal.");
  ASSERT_TRUE(caja2.WaitFor(arrival2));
  EXPECT_EQ(caja2.bytes, arrival2);
  EXPECT_EQ(nicks(chat), (QStringList{"Jefe", "Caja2"}));
  EXPECT_EQ(chat.List1->item(1)->data(Qt::UserRole).toInt(), 1);
  EXPECT_EQ(lines(chat).last(), "*** Caja2 Ingresa al canal.");

  ASSERT_TRUE(caja3.Dial(address));
  caja3.Send(ChatFrame("Caja3", "@Start"));
  const QByteArray arrival3 = ChatFrame("SVR1", "Jefe,Caja2,Caja3,") + ChatFrame("SVR", "*** Caja3 Ingresa al canal.");
  ASSERT_TRUE(caja3.WaitFor(arrival3));
  // The first station now holds both arrivals. WaitFor compares the end of the bytes, so the
  // earlier one does not disturb it.
  ASSERT_TRUE(caja2.WaitFor(arrival3));
  caja2.bytes.clear();
  caja3.bytes.clear();

  // A station's line goes back to every station, the sender included, as it came.
  const QByteArray hello = ChatFrame("Caja2", "00hola a todos");
  caja2.Send(hello);
  ASSERT_TRUE(caja3.WaitFor(hello));
  ASSERT_TRUE(caja2.WaitFor(hello));
  EXPECT_EQ(lines(chat).last(), "Caja2 dice: hola a todos");

  // The server's own line shows at once.
  chat.Text3->setText(" buenas ");
  QTest::keyClick(chat.Text3, Qt::Key_Return);
  EXPECT_EQ(lines(chat).last(), "Jefe dice: buenas");
  EXPECT_TRUE(chat.Text3->text().isEmpty());
  ASSERT_TRUE(caja3.WaitFor(ChatFrame("Jefe", "00 buenas ")));
  ASSERT_TRUE(caja2.WaitFor(ChatFrame("Jefe", "00 buenas ")));
  caja2.bytes.clear();

  caja3.Close();
  // A departure runs in the opposite order to an arrival: first the announcement, then the list
  // without the nick that left.
  const QByteArray departure = ChatFrame("SVR", "*** Caja3 salió del canal.") + ChatFrame("SVR1", "Jefe,Caja2,");
  ASSERT_TRUE(caja2.WaitFor(departure));
  EXPECT_EQ(caja2.bytes, departure);
  EXPECT_EQ(nicks(chat), (QStringList{"Jefe", "Caja2"}));
  EXPECT_EQ(lines(chat).last(), QString::fromUtf8("*** Caja3 salió del canal."));
  EXPECT_EQ(chat.tcpServer.value(2), nullptr) << "the element of the station that left is unloaded";
}

// With equal nicks the text cannot tell which entry to remove. The link index kept in the entry
// can: the second station has index 2, so index 1 must survive.
TEST_F(ChatServer, TwoStationsWithOneNickAreBothListedAndTheLeaverIsTheOneRemoved) {
  FrmChat& chat = FrmChat::Open(1);
  RawChat first, second;
  joinAs(first, "Caja", chat);
  joinAs(second, "Caja", chat);
  EXPECT_EQ(nicks(chat), (QStringList{"Jefe", "Caja", "Caja"}));
  second.Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return chat.List1->count() == 2; }));
  EXPECT_EQ(chat.List1->item(1)->data(Qt::UserRole).toInt(), 1) << "the first station's entry stays";
}

TEST_F(ChatServer, NickChangesOfTheServerAndOfAStation) {
  FrmChat& chat = FrmChat::Open(1);
  RawChat caja2;
  joinAs(caja2, "Caja2", chat);

  // The answer is trimmed before it is cut to 20 characters. Cut first, it would lose two places
  // to the leading blanks and end at "de mas de " instead of "de mas de ve".
  prompts().expectInputBox("Introduzca su nuevo Nick", "  Un nick de mas de veinte letras  ");
  chat.mnuOpt_Click(0);
  const QString cut = "Un nick de mas de ve";
  EXPECT_EQ(chat.ChatNick, cut);
  EXPECT_EQ(MODULE1::GetSett("NickName", ""), cut);
  EXPECT_EQ(nicks(chat), (QStringList{cut, "Caja2"}));
  // The announcement names the old nick without its padding, and the list that follows already has
  // the new one.
  const QByteArray renamed = ChatFrame("SVR", "*** Jefe ahora se llama: " + cut) + ChatFrame("SVR1", cut + ",Caja2,");
  ASSERT_TRUE(caja2.WaitFor(renamed));
  EXPECT_EQ(caja2.bytes, renamed);
  EXPECT_EQ(lines(chat).last(), "*** Jefe ahora se llama: " + cut);
  caja2.bytes.clear();

  // A station's request: old nick, ",", new nick in its 20 characters.
  caja2.Send(ChatFrame("SVR2", "Caja2,Cajita              "));
  const QByteArray stationRenamed =
      ChatFrame("SVR", "*** Caja2 ahora se llama: Cajita") + ChatFrame("SVR1", cut + ",Cajita,");
  ASSERT_TRUE(caja2.WaitFor(stationRenamed));
  EXPECT_EQ(nicks(chat), (QStringList{cut, "Cajita"}));
  caja2.bytes.clear();

  // A request without its "," and an empty answer change nothing.
  QSignalSpy taken(chat.tcpServer[1], &QTcpSocket::readyRead);
  caja2.Send(ChatFrame("SVR2", "Cajita"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return taken.count() > 0; }));
  prompts().expectInputBox("Introduzca su nuevo Nick", "   ");
  chat.mnuOpt_Click(0);
  // The marker comes back like any chat line. As a link keeps its order, finding it alone in the
  // received bytes proves that neither the bad request nor the blank answer sent anything.
  const QByteArray marker = ChatFrame("Cajita", "00fin");
  caja2.Send(marker);
  ASSERT_TRUE(caja2.WaitFor(marker));
  EXPECT_EQ(caja2.bytes, marker);
  EXPECT_EQ(nicks(chat), (QStringList{cut, "Cajita"}));
  EXPECT_EQ(chat.ChatNick, cut);
}

TEST_F(ChatServer, OptionsAreTakenAtLoadAndKeptAtUnload) {
  // The settings count from 0 and the menu entries from 2: ChatOptions0, 1 and 2 belong to mnuOpt
  // 2, 3 and 4. The two that are not saved here load as unchecked.
  MODULE1::SaveSett("ChatOptions1", "True");
  FrmChat& chat = FrmChat::Open(1);
  EXPECT_FALSE(chat.mnuOpt[2]->isChecked());
  EXPECT_TRUE(chat.mnuOpt[3]->isChecked());
  EXPECT_FALSE(chat.mnuOpt[4]->isChecked());

  // A click toggles the entry and takes effect at once, here on the window flag. The second click
  // puts it back, which is why "False" is stored for it at the end.
  chat.mnuOpt_Click(2);
  EXPECT_TRUE(chat.mnuOpt[2]->isChecked());
  EXPECT_TRUE(chat.windowFlags() & Qt::WindowStaysOnTopHint);
  chat.mnuOpt_Click(2);
  EXPECT_FALSE(chat.windowFlags() & Qt::WindowStaysOnTopHint);
  chat.mnuOpt_Click(4);

  RawChat caja2;
  joinAs(caja2, "Caja2", chat);
  // Forgets the sounds played up to now, so that the one found below belongs to the message.
  sound.clear();
  chat.setWindowState(Qt::WindowMinimized);
  caja2.Send(ChatFrame("Caja2", "00hola"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return lines(chat).last() == "Caja2 dice: hola"; }));
  EXPECT_TRUE(played("Chat.wav"));
  EXPECT_FALSE(chat.isMinimized()) << "brought to the front";

  chat.close();
  EXPECT_EQ(loaded(), nullptr);
  EXPECT_TRUE(main.IconChat->isHidden());
  // Closing writes the options back: entry 2 was switched on and off, entry 3 kept its loaded
  // value and entry 4 was switched on once.
  EXPECT_EQ(MODULE1::GetSett("ChatOptions0", ""), "False");
  EXPECT_EQ(MODULE1::GetSett("ChatOptions1", ""), "True");
  EXPECT_EQ(MODULE1::GetSett("ChatOptions2", ""), "True");
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return caja2.closed == 1; })) << "the stations see the server go";
}

TEST_F(ChatServer, AnErrorOnAStationsLinkIsShownAndTheProgramGoesOn) {
  FrmChat& chat = FrmChat::Open(1);
  RawChat caja2, caja3;
  joinAs(caja2, "Caja2", chat);
  joinAs(caja3, "Caja3", chat);
  prompts().expectMsgBox("10053");
  // The handler is called directly with link index 1, which makes the failure repeatable. The
  // first station is then treated as departed, and the second is told so in the usual two frames.
  chat.tcpServer_Error(1, 10053);
  EXPECT_EQ(nicks(chat), (QStringList{"Jefe", "Caja3"}));
  EXPECT_TRUE(caja3.WaitFor(ChatFrame("SVR", QString::fromUtf8("*** Caja2 salió del canal.")) +
                            ChatFrame("SVR1", "Jefe,Caja3,")));
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return caja2.closed == 1; }));
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(loaded(), &chat);
}

TEST_F(ChatServer, APortAlreadyTakenIsShownAndTheWindowStays) {
  // Takes the chat's own address and port before the window opens, so its listen must fail. The
  // box is expected beforehand because it comes up inside Open.
  QTcpServer squatter;
  ASSERT_TRUE(squatter.listen(QHostAddress(address), 2000));
  prompts().expectMsgBox("10048");
  FrmChat& chat = FrmChat::Open(1);
  EXPECT_FALSE(chat.tcpServerListener->isListening());
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

// ---- The client: every other station ---------------------------------------------------

class ChatClient : public ChatTest {
 protected:
  void SetUp() override {
    ChatTest::SetUp();
    M1.StationMode = 2;
    M1.StationName = "Caja 3";
  }

  // The window connected to the raw server; what it sent so far is forgotten.
  FrmChat& connected(int16_t dialogResult = 1) {
    // EXPECT is used here since the ASSERT macros return without a value, which a function
    // returning a reference does not allow. A failure is recorded and the test runs on.
    EXPECT_TRUE(server.Listen(address));
    FrmChat& chat = FrmChat::Open(dialogResult);
    EXPECT_TRUE(NetPeer::PumpUntil([&] { return chat.Text3->isEnabled(); }));
    EXPECT_TRUE(server.WaitFor("@Start"));
    server.bytes.clear();
    return chat;
  }

  // Does not listen until a test asks it to, so tests can also open the window with no server
  // there.
  RawChat server;
};

TEST_F(ChatClient, ItJoinsTheMastersChannelWithItsNick) {
  MODULE1::SaveSett("SalesPoint", "3");
  ASSERT_TRUE(server.Listen(address));
  FrmChat& chat = FrmChat::Open(0);
  EXPECT_EQ(chat.ChatRole, 2);
  EXPECT_EQ(chat.windowTitle(), "Vendal Chat! - Cliente");
  EXPECT_TRUE(chat.mnuOpt[11]->isEnabled());
  EXPECT_FALSE(chat.Text3->isEnabled()) << "no input before the server takes the station in";
  EXPECT_TRUE(played("Llamada de Chat.wav"));

  // The nick is made from the SalesPoint setting, 3 here; the tests that leave it alone get
  // Cajero_1. It fills 8 of the 20 places of the sender field.
  ASSERT_TRUE(server.WaitFor(ChatFrame("Cajero_3", "@Start")));
  // WaitFor looks at the end of the bytes alone; equality also rules out a second join or anything
  // sent before it.
  EXPECT_EQ(server.bytes, ChatFrame("Cajero_3", "@Start"));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return chat.Text3->isEnabled(); }));
  EXPECT_EQ(lines(chat), (QStringList{kGreeting, "Conectando...", "*** Conectado al canal... Bienvenido."}));
  EXPECT_EQ(nicks(chat), QStringList{"Cajero_3"});

  QTest::keyClick(chat.Text3, Qt::Key_Escape);
  EXPECT_TRUE(chat.isMinimized());
}

TEST_F(ChatClient, FramesFromTheServerAreShownByKind) {
  FrmChat& chat = connected();
  // One frame and its effect. An empty line means the transcript must not grow and the nick list
  // is compared instead.
  struct Case {
    QByteArray frame;
    QString line;        // the transcript's new last line, when it gets one
    QStringList nicks;   // the list afterwards, when it changes
  };
  // The cases run in order on one window. "00" without text leaves "Jefe dice:", as blanks at the
  // end are dropped while leading ones stay. In the joined frames, the second header shows up as
  // text: SVR and its 17 blanks. A sender "SVR1" makes the body a nick list, so "00hola" becomes a
  // nick.
  const Case cases[] = {
      {ChatFrame("SVR", "*** Caja 2 Ingresa al canal."), "*** Caja 2 Ingresa al canal.", {}},
      {ChatFrame("SVR1", "Jefe,Caja 2,Cajero_1,"), {}, {"Jefe", "Caja 2", "Cajero_1"}},
      {ChatFrame("Jefe", "00  hola  "), "Jefe dice:   hola", {}},
      {ChatFrame("Jefe", "00"), "Jefe dice:", {}},
      // Two frames in one arrival read as one frame.
      {ChatFrame("SVR", "uno") + ChatFrame("SVR", "dos"), "unoSVR                 dos", {}},
      // A station whose nick is a reserved word is read as the server.
      {ChatFrame("SVR1", "00hola"), {}, {"00hola"}},
  };
  for (const Case& c : cases) {
    const qsizetype before = lines(chat).size();
    server.Send(c.frame);
    if (!c.line.isEmpty()) {
      ASSERT_TRUE(NetPeer::PumpUntil([&] { return lines(chat).size() == before + 1; })) << c.frame.constData();
      EXPECT_EQ(lines(chat).last(), c.line);
    } else {
      ASSERT_TRUE(NetPeer::PumpUntil([&] { return nicks(chat) == c.nicks; })) << c.frame.constData();
      // A list frame changes the list silently. The check comes after the list has changed, when
      // the frame has been handled.
      EXPECT_EQ(lines(chat).size(), before);
    }
  }
}

TEST_F(ChatClient, TypedLinesGoToTheServerAndShowOnlyWhenItRelaysThem) {
  FrmChat& chat = connected();
  const QStringList before = lines(chat);
  chat.Text3->setText("hola");
  QTest::keyClick(chat.Text3, Qt::Key_Return);
  ASSERT_TRUE(server.WaitFor(ChatFrame("Cajero_1", "00hola")));
  EXPECT_TRUE(chat.Text3->text().isEmpty());
  // The raw server relays nothing, so the line the station typed must still be absent from its own
  // transcript.
  EXPECT_EQ(lines(chat), before);
  // An empty input is sent too, as a frame with "00" and no text.
  QTest::keyClick(chat.Text3, Qt::Key_Return);
  ASSERT_TRUE(server.WaitFor(ChatFrame("Cajero_1", "00hola") + ChatFrame("Cajero_1", "00")));

  // A nick change is asked of the server.
  prompts().expectInputBox("Introduzca su nuevo Nick", "Pedro");
  chat.mnuOpt_Click(0);
  // The request has the reserved sender SVR2, then the old nick, a comma and the new nick filled
  // up to 20 characters, "Pedro" and 15 blanks.
  ASSERT_TRUE(server.WaitFor(ChatFrame("SVR2", "Cajero_1," + QString("Pedro").leftJustified(20))));
  EXPECT_EQ(nicks(chat), QStringList{"Cajero_1"}) << "the list changes when the server says so";
}

TEST_F(ChatClient, AServerThatGoesAwayDisconnectsAndF5ConnectsAgain) {
  FrmChat& chat = connected();
  server.Close();
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return lines(chat).last() == "Ha sido desconectado del servidor."; }));
  // The notice is set off by an empty line, so it is the last line and the one before it is blank.
  EXPECT_EQ(lines(chat).value(lines(chat).size() - 2), "");
  EXPECT_FALSE(chat.Text3->isEnabled());

  ASSERT_TRUE(server.Listen(address));
  // Entry 11 is the reconnect, which the server role has disabled. It joins again with the same
  // nick and the input opens once the link is up.
  chat.mnuOpt_Click(11);
  EXPECT_EQ(lines(chat).last(), "Conectando...");
  ASSERT_TRUE(server.WaitFor(ChatFrame("Cajero_1", "@Start")));
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return chat.Text3->isEnabled(); }));
}

TEST_F(ChatClient, ARefusedServerIsAskedToOpenOnceAndItsCallBringsTheStationIn) {
  // Takes activation requests on port 1999 while nothing listens on 2000, so the chat connection
  // is refused but the request gets through.
  RawChat master;
  ASSERT_TRUE(master.Listen(address, 1999));
  FrmChat& chat = FrmChat::Open(1);
  // The second refusal ends the sequence: connect, refused, ask the master, connect again,
  // refused. Only one request goes out, or the two ends would keep each other busy.
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return lines(chat).count(kNotActive) == 2; }));
  EXPECT_EQ(lines(chat), (QStringList{kGreeting, "Conectando...", kNotActive, "Intentando activar el servidor...",
                                      "Conectando...", kNotActive}));
  ASSERT_TRUE(NetPeer::PumpUntil([&] { return master.accepted == 1 && master.closed == 1; }));
  EXPECT_TRUE(master.bytes.isEmpty());

  // The master's chat opens and calls the stations.
  ASSERT_TRUE(server.Listen(address));
  // The call reaches a window that is loaded but not connected, and makes it try again. The count
  // of accepted requests stays at 1.
  FrmChat::Called();
  EXPECT_EQ(lines(chat).last(), "Conectando...");
  ASSERT_TRUE(server.WaitFor(ChatFrame("Cajero_1", "@Start")));
  EXPECT_EQ(master.accepted, 1);
}

TEST_F(ChatClient, AnActivationThatCannotReachTheMasterIsSaid) {
  // Neither port has a listener here, so the request for activation fails as well and ends in a
  // transcript line, without a box.
  FrmChat& chat = FrmChat::Open(1);
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return lines(chat).contains("No se pudo activar el servidor."); }));
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

TEST_F(ChatClient, AnyOtherSocketErrorIsShownAndTheProgramGoesOn) {
  FrmChat& chat = connected();
  prompts().expectMsgBox("10060");
  // Index 0 is the client's single link. After the error the input is closed and the link is
  // dropped, but the window stays loaded.
  chat.tcpServer_Error(0, 10060);
  EXPECT_FALSE(chat.Text3->isEnabled());
  EXPECT_TRUE(NetPeer::PumpUntil([&] { return server.closed == 1; }));
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
  EXPECT_EQ(loaded(), &chat);
}

TEST_F(ChatClient, TheCallMenuHoldsTheRegisteredStations) {
  // Names are saved for 1 and 3 with a gap between them. Menu entries keep the number of their
  // setting, so entry 2 stays null and must not be used unchecked.
  MODULE1::SaveSett("SlaveName1", "Caja 2");
  MODULE1::SaveSett("SlaveName3", "Caja 4");
  FrmChat& chat = connected();
  EXPECT_FALSE(chat.mnuCall[0]->isVisible());
  ASSERT_NE(chat.mnuCall[1], nullptr);
  EXPECT_EQ(chat.mnuCall[1]->text(), "Caja 2");
  EXPECT_EQ(chat.mnuCall[2], nullptr);
  ASSERT_NE(chat.mnuCall[3], nullptr);
  EXPECT_EQ(chat.mnuCall[3]->text(), "Caja 4");
  sound.clear();
  chat.mnuCall[3]->trigger();
  // Calling a station is an ordinary chat line with a fixed text, sent to the server like typed
  // input.
  ASSERT_TRUE(server.WaitFor(ChatFrame("Cajero_1", "00(Llamando a Caja 4)")));
  EXPECT_TRUE(played("Llamada de Chat.wav"));
}

TEST_F(ChatClient, WithoutRegisteredStationsTheCallMenuSaysHowToRegisterThem) {
  FrmChat& chat = FrmChat::Open(1);
  EXPECT_TRUE(chat.mnuCall[0]->isVisible());
  EXPECT_EQ(chat.mnuMain[1]->actions().size(), 1);
  prompts().expectMsgBox("abra el Panel de Opciones y busque el sector RED.");
  chat.mnuCall[0]->trigger();
}

TEST_F(ChatClient, TheMastersCallOpensTheChatByWhatTheStationIsDoing) {
  struct Case {
    const char* name;
    int32_t role;
    const char* priceChecker;
    bool selling;
    bool opens;
    bool minimized;
  };
  // A sale in progress lets the chat open, but minimized and without the call sound, so it does
  // not cover the sale. A price checker and the master do not open it at all.
  const Case cases[] = {
      {"idle slave", 2, "No", false, true, false},
      {"slave in a sale", 2, "No", true, true, true},
      {"price checker", 2, "Si", false, false, false},
      {"master", 1, "No", false, false, false},
  };
  for (const Case& c : cases) {
    M1.StationMode = c.role;
    M1.PriceLookUpMode = c.priceChecker;
    main.BufferMult = "1";
    // A non-empty entry buffer is what stands for a sale here; the multiplier stays at "1" in each
    // case.
    M1.EntryBuffer = c.selling ? "5" : "";
    sound.clear();
    FrmChat::Called();
    FrmChat* chat = loaded();
    EXPECT_EQ(chat != nullptr, c.opens) << c.name;
    if (!chat) continue;
    EXPECT_EQ(chat->isMinimized(), c.minimized) << c.name;
    EXPECT_EQ(played("Llamada de Chat.wav"), !c.minimized) << c.name;
    // Closes the window so that the next case starts with none loaded; otherwise a case that must
    // not open one would find this one.
    chat->close();
  }
}

}  // namespace
