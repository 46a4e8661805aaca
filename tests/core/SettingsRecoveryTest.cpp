// A settings file that cannot be read never sends the till to another data folder
// without a word: the copy of its last successful start takes its place.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/SettingsRecovery.h"
#include "windows/frmIntro.h"
#include "platform/Clock.h"
#include "platform/SettingsStore.h"
#include "support/StartupDoubles.h"
#include "support/TestEnvironment.h"

namespace {

// The sound file most tests start from, as raw bytes, so that a restored file can be compared
// exactly.
const QByteArray kSettings = "[Main]\npath=/srv/tienda/\ncaption=Almacén Don Pepe\n";

// The settings file, its copy and a damaged file kept aside all lie in this folder.
QString configFolder() { return QFileInfo(SettingsStore::FilePath()).path(); }
// Carries the time set in SetUp, with dots in the clock time because Windows file names cannot
// hold colons.
const QString kAside = QString::fromUtf8("Vendal dañado 2024-03-06 09.05.00.ini");

class SettingsRecoveryTest : public VendalTest {
 protected:
  // The name of the file kept aside contains the time, so the clock must stand still for kAside to
  // match.
  void SetUp() override { Clock::Fix(QDateTime(QDate(2024, 3, 6), QTime(9, 5))); }
  static void writeSettings(const QByteArray& bytes) { TestEnvironment::writeFile(SettingsStore::FilePath(), bytes); }
  static void writeCopy(const QByteArray& bytes) { TestEnvironment::writeFile(SettingsStore::CopyPath(), bytes); }
  static QByteArray settingsFile() { return TestEnvironment::readFile(SettingsStore::FilePath()); }
};

struct DamagedSettings {
  const char* name;
  QByteArray bytes;
};

// Lets GoogleTest show the name of a case; by default it would print the raw bytes of the
// structure.
void PrintTo(const DamagedSettings& c, std::ostream* os) { *os << c.name; }

// Needs kSettings defined above it, since objects in one source file are initialised in order. The
// cut case is the hardest to notice: it still has its section and a path, but /srv/tie is another
// folder.
const DamagedSettings kDamages[] = {
    {"empty", {}},
    {"cut", kSettings.left(20)},  // "[Main]\npath=/srv/tie"
    {"random", TestEnvironment::RandomBytes(600, 3)},
    {"without its section", "path=/srv/tienda/\n"},
};

// Runs each of its tests once for each entry of kDamages, with the fixed clock and file helpers of
// the base class.
class DamagedSettingsFile : public SettingsRecoveryTest, public ::testing::WithParamInterface<DamagedSettings> {};

TEST_P(DamagedSettingsFile, IsKeptAsideAndReplacedByTheCopyOfTheLastStart) {
  writeSettings(GetParam().bytes);
  writeCopy(kSettings);
  prompts().expectMsgBox("El archivo de configuración de Vendal (" + SettingsStore::FilePath() +
                         ") está dañado: no se lo puede leer. Se lo guardó aparte como \"" + kAside +
                         "\". Se lo reemplazó por la copia guardada en el último inicio de Vendal (" +
                         SettingsStore::CopyPath() + ").");
  // The call does the whole recovery before it returns the folder: it keeps the damaged file
  // aside, restores the copy and tells the user.
  EXPECT_EQ(SettingsRecovery::DataFolderAtStart(), "/srv/tienda/");
  EXPECT_EQ(prompts().shown()[0].style, vbExclamation);
  EXPECT_EQ(settingsFile(), kSettings);
  // The damaged bytes are kept exactly as they were, even when there are none.
  EXPECT_EQ(TestEnvironment::readFile(configFolder() + "/" + kAside), GetParam().bytes);
  // Settings read after the recovery come from the restored file, not just the folder.
  EXPECT_EQ(MODULE1::GetSett("caption", ""), QString::fromUtf8("Almacén Don Pepe"));
}

TEST_P(DamagedSettingsFile, WithoutACopyTheNewInstallationsFolderIsNamed) {
  writeSettings(GetParam().bytes);
  prompts().expectMsgBox("No hay una copia sana de la configuración: Vendal comenzará con la de una instalación "
                         "nueva, en la carpeta de datos c:\\vendal\\.");
  // Without a copy the default folder is used, and the message names it so that the user notices
  // the change.
  EXPECT_EQ(SettingsRecovery::DataFolderAtStart(), "c:\\vendal\\");
  EXPECT_TRUE(prompts().shown()[0].text.contains(kAside));
  // No new settings file is written in its place; the damaged one remains under its other name.
  EXPECT_FALSE(QFile::exists(SettingsStore::FilePath()));
  EXPECT_EQ(TestEnvironment::readFile(configFolder() + "/" + kAside), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSettingsFile, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string name = info.param.name;
  // GoogleTest accepts only letters, digits and underscores in such names, so "without its
  // section" becomes "without_its_section".
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
});

// Covers both kinds of line ends, a comment before the section, a section in lower case and a tab
// in a value, so that the damage check does not reject files edited by hand.
TEST_F(SettingsRecoveryTest, EverySettingsFileATillOrAnEditorWritesIsReadAsItIs) {
  for (const QByteArray& bytes : {kSettings, QByteArray("[Main]\r\npath=/srv/tienda/\r\n"),
                                  QByteArray("; preparada a mano\n[Main]\npath=/srv/tienda/\n\n[CodeBrev]\n0007=3\n"),
                                  QByteArray("[main]\npath=/srv/tienda/\nnota=a\tb\n")}) {
    writeSettings(bytes);
    // The copy names the same folder as each of the files, so no question about a changed folder
    // can come up.
    writeCopy(kSettings);
    EXPECT_EQ(SettingsStore::Inspect(SettingsStore::FilePath()), SettingsStore::FileState::Sound) << bytes.data();
    SettingsRecovery::DataFolderAtStart();
    // The start must not rewrite a sound file, not even its line ends or comments.
    EXPECT_EQ(settingsFile(), bytes);
  }
  EXPECT_TRUE(prompts().shown().isEmpty());
}

// With neither a settings file nor a copy there is nothing to recover: the default folder is used,
// no message appears and no file is created.
TEST_F(SettingsRecoveryTest, ANewInstallationStartsWithoutAWord) {
  EXPECT_EQ(SettingsRecovery::DataFolderAtStart(), "c:\\vendal\\");
  EXPECT_FALSE(QFile::exists(SettingsStore::FilePath()));
}

// A missing file is told from a new installation by the copy, which an earlier start must have
// left.
TEST_F(SettingsRecoveryTest, AMissingFileComesBackFromTheCopy) {
  writeCopy(kSettings);
  prompts().expectMsgBox("No se encontró el archivo de configuración de Vendal (" + SettingsStore::FilePath() +
                         "). Se lo reemplazó por la copia");
  EXPECT_EQ(SettingsRecovery::DataFolderAtStart(), "/srv/tienda/");
  EXPECT_EQ(settingsFile(), kSettings);
}

TEST_F(SettingsRecoveryTest, ASuccessfulStartKeepsItsSettingsAsTheCopy) {
  writeSettings(kSettings);
  SettingsRecovery::KeepCopy();
  EXPECT_EQ(TestEnvironment::readFile(SettingsStore::CopyPath()), kSettings);
  // Changes the file after the first copy, to show that a second KeepCopy replaces the older copy.
  MODULE1::SaveSett("caption", "Otro");
  SettingsRecovery::KeepCopy();
  EXPECT_EQ(TestEnvironment::readFile(SettingsStore::CopyPath()), settingsFile());
  // Just the file and its copy remain; any working file left behind would fail this.
  EXPECT_EQ(QDir(configFolder()).entryList(QDir::Files), (QStringList{"Vendal.ini", "Vendal.ini.bak"}));
}

TEST_F(SettingsRecoveryTest, ADamagedFileNeverBecomesTheCopy) {
  writeCopy(kSettings);
  // Cut in the middle of the path. Taking it as the copy would lose the last sound settings, which
  // a recovery needs.
  writeSettings("[Main]\npath=/srv/ti");
  SettingsRecovery::KeepCopy();
  EXPECT_EQ(TestEnvironment::readFile(SettingsStore::CopyPath()), kSettings);
}

// ---- Another data folder

TEST_F(SettingsRecoveryTest, AnotherDataFolderIsTakenOnlyWhenTheUserSaysSo) {
  // The copy holds the folder of the last start, and the question compares the current settings
  // with it.
  writeCopy(kSettings);
  writeSettings("[Main]\npath=/srv/otra/\n");
  prompts().expectMsgBox(QString::fromUtf8("La carpeta de datos de Vendal cambió desde el último inicio: era "
                                           "/srv/tienda/ y ahora es /srv/otra/.\n\n¿Desea iniciar Vendal con la "
                                           "carpeta /srv/otra/?\nSi responde No, Vendal seguirá trabajando con "
                                           "/srv/tienda/."),
                         vbYes);
  EXPECT_EQ(SettingsRecovery::DataFolderAtStart(), "/srv/otra/");
  // No is the default button, so pressing Enter stays with the folder that was in use.
  EXPECT_EQ(prompts().shown()[0].style, vbYesNo | vbExclamation | vbDefaultButton2);
}

TEST_F(SettingsRecoveryTest, DecliningAnotherDataFolderGoesBackToTheLastOne) {
  writeCopy(kSettings);
  // Losing the path line counts as a change of folder too, because the default folder takes its
  // place.
  writeSettings("[Main]\ncaption=x\n");  // no path: the default folder
  prompts().expectMsgBox("era /srv/tienda/ y ahora es c:\\vendal\\.", vbNo);
  EXPECT_EQ(SettingsRecovery::DataFolderAtStart(), "/srv/tienda/");
  // The refusal is written back to the settings, so the old folder is there for later reads and
  // not just for this start.
  EXPECT_EQ(MODULE1::GetSett("path", ""), "/srv/tienda/");
}

// ---- The start-up form

class SettingsAtStartUp : public SettingsRecoveryTest {
 protected:
  RecordingCompanion companion;
};

TEST_F(SettingsAtStartUp, TheStartUpFormWorksInTheRestoredDataFolder) {
  const QByteArray settings = "[Main]\npath=c:\\tienda\\\n";
  writeSettings(TestEnvironment::RandomBytes(300, 3));
  writeCopy(settings);
  prompts().expectMsgBox("Se lo reemplazó por la copia guardada en el último inicio de Vendal");
  // The constructor runs the recovery, so both files and the expected message must be in place
  // before this line.
  frmIntro intro;
  EXPECT_EQ(M1.DataPath, "c:\\tienda\\");
  // The test environment maps drive c: to a folder under its root; the data folder is there once
  // the form has been built.
  EXPECT_TRUE(QFileInfo(TestEnvironment::root() + "/c/tienda").isDir());
  EXPECT_EQ(MODULE1::GetSett("path", ""), "c:\\tienda\\");
}

}  // namespace
