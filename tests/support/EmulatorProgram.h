#pragma once
// The fiscal-emulator program, started by a test as a shop starts its print server.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// How long a test waits for the program: to say it listens, and, at the station, for each
// of its answers. The program is another process, which a busy machine may keep from
// running for seconds; a program that works answers long before.
constexpr int kProgramPatienceMs = 60000;

// Waits until `program` says it listens ("escuchando"), gathering in `said` what it said:
// the word may come split over two reads. False when it ended first, or never said it.
bool WaitUntilListening(QProcess& program, QByteArray& said);

// The program on a loopback address of the test's own, sharing printer 1 from a folder of
// the test's (its memory and its paper), ended with the test.
class EmulatorProgram {
 public:
  ~EmulatorProgram();

  // Starts it with `options` besides these and waits until it says it listens; false, with
  // what it said in `said`, when it does not.
  bool start(const QString& address, const QString& folder, const QStringList& options = {});
  // The VENDAL_PRINT_SERVER_PORT_BASE that reaches it as printer share 1.
  QByteArray portBase() const { return portBase_; }
  // The program dies (killed), as a shop's print server can.
  void end();
  // What it printed on its paper so far.
  QString paper() const;

  QByteArray said;

 private:
  QProcess process_;
  QString folder_;
  QByteArray portBase_;
};

// The station prints on the program at `address`, reached through `portBase`, as printer
// share 1, and waits for each answer as long as the test waits for the program.
void PrintOnTheProgram(const QString& address, const QByteArray& portBase);
