#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStringList>

#include "core/Database.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "windows/frmIntro.h"
#include "fiscal/FrmFConnect.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/PathMapper.h"
#include "support/ArticleFixture.h"
#include "support/FiscalTestPrinter.h"
#include "support/NetPeer.h"
#include "support/RecordingPing.h"
#include "support/StartupDoubles.h"

// The sales window loaded as the start-up form shows it on `today`, with that form's
// progress texts recorded, the fiscal printer emulated in the test's data folder, and the
// station bound to a loopback address of this test process. Derived fixtures declare the
// window itself last, after their own doubles.
class WindowLoadTest : public FiscalTest {
 protected:
  explicit WindowLoadTest(QDate today) : today_(today) {}

  void SetUp() override {
    FiscalTest::SetUp();
    Clock::Fix(QDateTime(today_, QTime(9, 5)));
    address = NetPeer::StationAddress();
    intro = new frmIntro;
    QObject::connect(intro, &frmIntro::statusChanged, [this](const QString& text) { statuses << text; });
  }
  void TearDown() override {
    delete intro.data();
    FiscalTest::TearDown();
  }

  static void set(const QString& key, const QString& value) { MODULE1::SaveSett(key, value); }
  static QString setting(const QString& key) { return MODULE1::GetSett(key, QStringLiteral("(none)")); }

  // The printer connection window reaches the printer at its first attempt.
  static void connectAtOnce() {
    Modal::SetHandler("FrmFConnect", [](QWidget& form) { static_cast<FrmFConnect&>(form).Timer1_Timer(); });
  }

  RecordingRegional regional;
  QString address;
  QPointer<frmIntro> intro;
  QStringList statuses;

 private:
  QDate today_;
};

// The load on Wednesday 6 March 2024 (so yesterday's weekday backups are in "Martes"),
// with companion programs recorded and every ping answered.
class StartupTest : public WindowLoadTest {
 protected:
  StartupTest() : WindowLoadTest(QDate(2024, 3, 6)) {}

  // A file under the data folder, by its path relative to it ("Copias de Seguridad/Martes/plu.dbe").
  static QString local(const QString& relative) { return TestEnvironment::localDataFile(relative); }
  static void write(const QString& localPath, const QByteArray& bytes) { TestEnvironment::writeFile(localPath, bytes); }
  static QByteArray read(const QString& localPath) { return TestEnvironment::readFile(localPath); }
  // An audit tape with one line on it.
  static void writeTape(const QString& platformPath, const QString& line) {
    QDir().mkpath(QFileInfo(PathMapper::ToLocal(platformPath)).path());
    Database tape(platformPath, {QStringLiteral("CREATE TABLE Main (Linea TEXT, Indice INTEGER PRIMARY KEY, Fecha TEXT)"),
                                 QStringLiteral("CREATE TABLE ListaDocs (Fecha TEXT, Numero INTEGER, Importe REAL, "
                                                "Cajero TEXT, Cliente TEXT, Condicion TEXT)")});
    tape.Exec(QStringLiteral("INSERT INTO Main (Linea) VALUES (?)"), {line});
  }
  // A slave of the master "MASTER" at `masterAddress`, whose shared folder holds the
  // master's files when it is reachable and is missing otherwise.
  static void slaveOf(const QString& masterAddress, bool reachable) {
    set("MasterSlave", "2");
    set("MiNombre", "Caja 2");
    set("ServidorRemoto", masterAddress);
    set("Vdl_Path_R", "\\\\MASTER\\Vendal\\vendal.exe");
    if (!reachable) return;
    write(TestEnvironment::localShareDir("MASTER") + "/Dpt.dbe", QByteArray(52 * 30, '\0'));
    write(TestEnvironment::localShareDir("MASTER") + "/Codebar.dbp", "");
  }
  bool restarted() const {
    return TestEnvironment::processEnds().size() == 1 && TestEnvironment::processEnds()[0].restarted;
  }

  RecordingCompanion companion;
  RecordingPing ping;
  FrmMain main;
};
