#pragma once
#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QStringList>
#include <QTcpSocket>
#include <memory>

#include "core/Module1State.h"
#include "fiscal/FiscalState.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Companion.h"
#include "platform/SystemTime.h"
#include "support/NetPeer.h"
#include "support/RecordingPing.h"
#include "support/RecordingSound.h"
#include "support/TestEnvironment.h"

// The station under test is one sales window in this process; the other stations of the
// star are raw stations on loopback. The master's computer is the test's own address and
// answers every ping unless a test says otherwise. Companion programs and the system clock
// are recorded instead of being run or set.
class NetTest : public VendalTest {
 protected:
  void SetUp() override {
    ResetFiscalState();
    address = NetPeer::StationAddress();
    FS.RemoteServer = address;
    M1.SoundFiles[1] = QStringLiteral("Error.wav");
    Companion::SetRecorder([this](const QString& path, const QStringList& arguments) {
      started << path;
      startedArguments << arguments;
      return true;
    });
    SystemTime::SetRecorder([this](const QDateTime& moment) {
      clockSet << moment;
      Clock::Fix(moment);  // as the computer's clock now reads
      return true;
    });
  }

  void TearDown() override {
    Companion::SetRecorder(nullptr);
    SystemTime::SetRecorder(nullptr);
    VendalTest::TearDown();
  }

  // The window as a master (or stand-alone station) named `name`, listening.
  void openMaster(const QString& name = QStringLiteral("Master")) {
    M1.StationMode = 1;
    M1.StationName = name;
    main.OpenNetwork();
  }

  // The window as a slave named `name`, connected to the raw master and registered.
  void openSlave(RawStation& master, const QString& name = QStringLiteral("Caja 2")) {
    M1.StationMode = 2;
    M1.StationName = name;
    ASSERT_TRUE(master.ListenAsMaster(address));
    main.OpenNetwork();
    ASSERT_TRUE(master.WaitFor(QStringLiteral("Register")));
    master.records.clear();
  }

  // A raw slave registered with the master window; the answers to its registration have
  // arrived and are forgotten.
  std::unique_ptr<RawStation> join(const QString& name) {
    auto station = std::make_unique<RawStation>();
    const qsizetype before = M1.NetStations.size();
    EXPECT_TRUE(station->DialMaster(address, name));
    EXPECT_TRUE(station->WaitFor(QStringLiteral("NewNetCl")));
    EXPECT_EQ(M1.NetStations.size(), before + 1);
    station->records.clear();
    return station;
  }

  // Records sent by the window to every station reach `station` in order: once this
  // closing record has arrived, everything the window sent before it has too.
  void flushTo(RawStation& station) {
    main.CommandToNet(QStringLiteral("Flushed"));
    ASSERT_TRUE(station.WaitFor(QStringLiteral("Flushed")));
  }

  QString tooltip() const { return main.ImgNet[3]->toolTip(); }
  bool showsLinkPicture(int number) const {
    return !main.imlNet.isEmpty() && main.ImgNet[3]->pixmap().toImage() == main.imlNet.value(number - 1).toImage();
  }
  static QStringList captions(const QList<QAction*>& elements) {
    QStringList texts;
    for (const QAction* element : elements) texts << element->text();
    return texts;
  }

  QString address;
  RecordingPing ping;
  RecordingSound sound;
  QStringList started;
  QList<QDateTime> clockSet;
  QList<QStringList> startedArguments;
  FrmMain main;
};
