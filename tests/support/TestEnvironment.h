#pragma once
#include <gtest/gtest.h>

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "platform/Process.h"
#include "support/ScriptedPrompts.h"

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

// Every test runs in its own world: a temporary folder holding drive "c:" (so the
// default data folder "c:\vendal\" is private to the test), the settings file and the
// shares root; scripted prompts; recorded restarts and ends; a fresh module state.
namespace TestEnvironment {

// The test's temporary root folder.
QString root();
// The local folder that the platform path "c:\vendal\" maps to (created).
QString localDataDir();
// "c:\vendal\", the data folder text the till keeps.
QString dataPath();
// A file of the data folder, as a Linux path.
QString localDataFile(const QString& name);
// The folder that "\\STATION\Vendal\" maps to (created).
QString localShareDir(const QString& station);

// The bytes of a file of the data folder (empty when it does not exist), and writing one.
// Any local file, by its path; writing makes its folder.
QByteArray readFile(const QString& localPath);
void writeFile(const QString& localPath, const QByteArray& bytes);
QByteArray readDataFile(const QString& name);
void writeDataFile(const QString& name, const QByteArray& bytes);
// Every file under `folder` (hidden ones too), by its path within it, and a folder copied
// whole to `to` (a data folder moved or copied elsewhere).
QMap<QString, QByteArray> filesUnder(const QString& folder);
void copyFolder(const QString& from, const QString& to);
// `size` bytes of noise, the same for the same seed: a file overwritten with garbage.
QByteArray RandomBytes(qsizetype size, quint32 seed);
// The number of the VbError that `statement` raises, 0 when it raises none.
int errorNumberOf(const std::function<void()>& statement);
// Runs `statement` while no file of this process may grow past `bytes` (a full disk
// without filling one: a write beyond fails with EFBIG instead of a signal).
void withFileSizeLimit(qint64 bytes, const std::function<void()>& statement);

// A test whose death test runs in a new process of this program ("threadsafe" style)
// shares its folder with it while `share` is on: the child's test works in the parent's
// root instead of a new one.
void ShareRootWithChildProcesses(bool share);
void RememberStartDirectory();  // called once by main()
void PrepareDeathTestChild();   // called once by main(), before the tests run

ScriptedPrompts& prompts();
// Restarts and ends requested during the test.
const QList<Process::ProcessEnded>& processEnds();

class Listener : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override;
  void OnTestEnd(const ::testing::TestInfo&) override;
};

}  // namespace TestEnvironment

// Base fixture: fails a test that leaves a scripted prompt unanswered.
class VendalTest : public ::testing::Test {
 protected:
  void TearDown() override;
  ScriptedPrompts& prompts() { return TestEnvironment::prompts(); }
};
