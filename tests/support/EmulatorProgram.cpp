/*
 * Runs the fiscal emulator as a separate process and points the sales program at it. start finds a
 * free port, hands its base over in the environment and waits for the emulator to say it is
 * listening. PrintOnTheProgram sets the same variable in the test's own process, so it needs the
 * base of an emulator already started.
 */
#include "support/EmulatorProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTest>

#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "support/TestEnvironment.h"

bool WaitUntilListening(QProcess& program, QByteArray& said) {
  const bool answered = QTest::qWaitFor(
      [&] {
        said += program.readAll();
        // A process that has ended also stops the wait, so a failed start doesn't use up the whole
        // timeout; the return value then tells the two apart.
        return said.contains("escuchando") || program.state() == QProcess::NotRunning;
      },
      kProgramPatienceMs);
  return answered && program.state() == QProcess::Running;
}

EmulatorProgram::~EmulatorProgram() { end(); }

void EmulatorProgram::end() {
  if (process_.state() == QProcess::NotRunning) return;
  process_.kill();
  // kill does not wait, so the process is waited for here before its QProcess can be destroyed.
  process_.waitForFinished();
}

bool EmulatorProgram::start(const QString& address, const QString& folder, const QStringList& options) {
  QTcpServer probe;  // a port free on the address now, for the program to listen on
  if (!probe.listen(QHostAddress(address), 0)) {
    said = "no port free on " + address.toLatin1();
    return false;
  }
  // The base is one below the free port: with 40001 free it is 40000, and printer 1 listens on
  // 40001.
  portBase_ = QByteArray::number(probe.serverPort() - 1);
  // The probe must release the port before the emulator can bind it.
  probe.close();
  folder_ = folder;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("VENDAL_PRINT_SERVER_PORT_BASE"), QString::fromLatin1(portBase_));
  process_.setProcessEnvironment(env);
  // Error output joins standard output, so readAll collects both into said.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  const QString path = QFileInfo(QCoreApplication::applicationDirPath() +
                                 QStringLiteral("/../tools/fiscal-emulator/fiscal-emulator"))
                           .absoluteFilePath();
  process_.start(path, QStringList{QStringLiteral("--data"), folder, QStringLiteral("--printer"), QStringLiteral("1"),
                                   QStringLiteral("--listen"), address} +
                           options);
  if (!process_.waitForStarted(kProgramPatienceMs)) {
    said = path.toLocal8Bit() + ": " + process_.errorString().toLocal8Bit();
    return false;
  }
  return WaitUntilListening(process_, said);
}

QString EmulatorProgram::paper() const {
  return QString::fromUtf8(TestEnvironment::readFile(QDir(folder_).filePath(QStringLiteral("EmuladorFiscal.txt"))));
}

void PrintOnTheProgram(const QString& address, const QByteArray& portBase) {
  qputenv("VENDAL_PRINT_SERVER_PORT_BASE", portBase);
  MODULE1::SaveSett(QStringLiteral("PrinterShare"), QStringLiteral("1"));
  MODULE1::SaveSett(QStringLiteral("ServidorRemoto"), address);
  FS.AnswerTimeoutMs = kProgramPatienceMs;
}
