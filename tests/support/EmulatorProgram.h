#pragma once
// The fiscal-emulator program, started by a test as a shop starts its print server.
#include <QByteArray>
#include <QProcess>
#include <QTest>

// Waits until `program` says it listens ("escuchando"), gathering in `said` what it said:
// the word may come split over two reads. False when it ended first, or never said it.
inline bool WaitUntilListening(QProcess& program, QByteArray& said) {
  const bool answered = QTest::qWaitFor(
      [&] {
        said += program.readAll();
        return said.contains("escuchando") || program.state() == QProcess::NotRunning;
      },
      60000);
  return answered && program.state() == QProcess::Running;
}
