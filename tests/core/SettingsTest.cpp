/*
 * Saves, looks up, exports and imports key/value settings, and checks where each pair ends up.
 * Pairs for this station go to the store's "Main" group. Calls that name another station work on
 * that station's Settings.dbp, a single line of key=value| pairs, written between an "Open" and a
 * "Close" call and loaded by an "Open" lookup. Import reads the same line format and finishes by
 * throwing Process::ProcessEnded, so the tests catch that and then inspect what was stored. The
 * last fixture reads the emulated fiscal printer's state file to see which imported lines got
 * through.
 */
#include <QDir>
#include <QFile>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "platform/SettingsStore.h"
#include "fiscal/FiscalState.h"
#include "support/FiscalTestPrinter.h"
#include "support/TestEnvironment.h"

namespace {

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readLocal(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, so a calling test
// carries on after a failed open.
void writeLocal(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class SettingsTest : public VendalTest {};

}  // namespace

TEST_F(SettingsTest, ADefaultUntilTheKeyIsSaved) {
  EXPECT_EQ(MODULE1::GetSett("K", 7), "7");
  MODULE1::SaveSett("K", 8);
  EXPECT_EQ(MODULE1::GetSett("K", 7), "8");
  // The two spellings differ in one capital letter, so this passes only if keys are matched
  // without regard to case.
  MODULE1::SaveSett("MonoCromo", "Si");
  EXPECT_EQ(MODULE1::GetSett("Monocromo", "No"), "Si");
}

TEST_F(SettingsTest, SeveralValuesAtOnceSkipEmptyKeys) {
  MODULE1::SaveSettings({{"A", "1"}, {"", "x"}, {"b", "2"}});
  EXPECT_EQ(MODULE1::GetSett("a", "-"), "1");
  EXPECT_EQ(MODULE1::GetSett("B", "-"), "2");
  EXPECT_EQ(SettingsStore::All("Main").size(), 2);
}

TEST_F(SettingsTest, AnEmptyKeyIsIgnored) {
  M1.StationName = "Caja 1";
  MODULE1::SaveSett("", "x");
  // Naming the own station together with "Open" changes nothing: the empty key is still dropped
  // and no pair reaches the local store.
  MODULE1::SaveSett("", "x", "Caja 1", "Open");
  EXPECT_TRUE(SettingsStore::All("Main").isEmpty());
}

TEST_F(SettingsTest, ThisStationByNameMeansTheLocalStore) {
  M1.StationName = "Caja 1";
  MODULE1::SaveSett("iva", "1.21", "Caja 1");
  EXPECT_EQ(MODULE1::GetSett("iva", "1", "Caja 1"), "1.21");
  EXPECT_EQ(MODULE1::GetSett("iva", "1"), "1.21");
  // The options editor's load of this station's own settings needs no file and succeeds.
  M1.RemoteSettings.loaded = "iva=9|";
  EXPECT_TRUE(MODULE1::GetSett("", "", "Caja 1", "Open"));
  // The loaded line holds iva=9, yet the lookup below still answers 1.21: the own station's name
  // goes to the local store and never to a loaded line.
  EXPECT_EQ(M1.RemoteSettings.loaded, "iva=9|");
  EXPECT_EQ(MODULE1::GetSett("iva", "1", "Caja 1"), "1.21");
}

TEST_F(SettingsTest, AnotherStationsSettingsAreWrittenAsOneLineWithALineEnd) {
  M1.StationName = "Caja 1";
  const QString share = TestEnvironment::localShareDir("Caja 2");  // the mounted share
  MODULE1::SaveSett("", "", "Caja 2", "Open");
  MODULE1::SaveSett("A", 1, "Caja 2");
  MODULE1::SaveSett("", "x", "Caja 2");  // an empty key is ignored here too
  MODULE1::SaveSett("B", 2, "Caja 2");
  MODULE1::SaveSett("", "", "Caja 2", "Close");
  EXPECT_EQ(readLocal(share + "/Settings.dbp"), QByteArray("A=1|B=2|\r\n"));
}

TEST_F(SettingsTest, LookupInAnotherStationsLoadedLine) {
  M1.StationName = "Caja 1";
  // ivaNI stands ahead of iva on purpose: a search for the bare text "iva" would stop at the wrong
  // pair and give 1.105.
  writeLocal(TestEnvironment::localShareDir("Caja 2") + "/Settings.dbp",
             "ivaNI=1.105|iva=1.21|formula=a=b|\r\nignored=1|");
  // No file was prepared for Caja 3, so its load reports false. The next load must succeed,
  // because the lookups below read the line it leaves in memory.
  EXPECT_FALSE(MODULE1::GetSett("", "", "Caja 3", "Open"));
  ASSERT_TRUE(MODULE1::GetSett("", "", "Caja 2", "Open"));
  struct Case {
    const char* key;
    const char* expected;
  } cases[] = {{"iva", "1.21"}, {"IVA", "1.21"}, {"ivaN", "def"}, {"formula", "a=b"}, {"ignored", "def"}};
  // ivaN is only the beginning of a stored key and falls back to the default. formula is cut at
  // its first equals sign, leaving a=b as the value. ignored sits after the line end, outside the
  // one line that is loaded.
  for (const auto& c : cases) EXPECT_EQ(MODULE1::GetSett(c.key, "def", "Caja 2"), c.expected) << c.key;
}

TEST_F(SettingsTest, ExportWritesEveryPairWithNoLineEnd) {
  MODULE1::SaveSett("path", "c:\\vendal\\");
  MODULE1::SaveSett("caption", "Almacén");
  // The accented letter is expected as the single byte E9, and the text stops at the last bar,
  // unlike the line written to another station, which ends in CR LF.
  Module2::Export_Settings();
  EXPECT_EQ(TestEnvironment::readDataFile("Settings.dbp"),
            QByteArray("path=c:\\vendal\\|caption=Almac\xE9n|"));
}

TEST_F(SettingsTest, ImportStoresThePairsSkipsBrokenPiecesAndRestarts) {
  MODULE1::SaveSett("Keep", "safe");
  TestEnvironment::writeDataFile("Settings.dbp",
             "A=1|broken piece|=orphan|Keep|formula=x=y|B=\xD1|\r\n");
  EXPECT_THROW(Module2::Import_Settings(), Process::ProcessEnded);
  EXPECT_EQ(MODULE1::GetSett("A", ""), "1");
  EXPECT_EQ(MODULE1::GetSett("formula", ""), "x=y");
  EXPECT_EQ(MODULE1::GetSett("B", ""), "Ñ");
  // "broken piece" and "Keep" have no equals sign and "=orphan" has no key, so all three are
  // skipped. The bare "Keep" therefore does not blank the value saved before the import.
  EXPECT_EQ(MODULE1::GetSett("Keep", ""), "safe");
  ASSERT_EQ(TestEnvironment::processEnds().size(), 1);
  EXPECT_TRUE(TestEnvironment::processEnds().first().restarted);
}

TEST_F(SettingsTest, ImportOfAnEmptyLineStoresNothingAndStillRestarts) {
  TestEnvironment::writeDataFile("Settings.dbp", "");
  EXPECT_THROW(Module2::Import_Settings(), Process::ProcessEnded);
  EXPECT_TRUE(SettingsStore::All("Main").isEmpty());
  EXPECT_EQ(TestEnvironment::processEnds().size(), 1);
}

TEST_F(SettingsTest, ImportWithoutAFileChangesNothingAndDoesNotRestart) {
  // A ProcessEnded thrown here would fail the test by itself, as nothing catches it.
  Module2::Import_Settings();
  EXPECT_TRUE(TestEnvironment::processEnds().isEmpty());
}

namespace {

class SettingsImportToPrinter : public FiscalTest {
 protected:
  QByteArray printerState() { return TestEnvironment::readDataFile("EmuladorFiscal.dat"); }
  // The whole import runs inside this helper, so a test can look at the settings and the printer
  // state as soon as it returns.
  void import(const QByteArray& line) {
    TestEnvironment::writeDataFile("Settings.dbp", line);
    EXPECT_THROW(Module2::Import_Settings(), Process::ProcessEnded);
  }
};

}  // namespace

TEST_F(SettingsImportToPrinter, HeaderAndTrailerLinesReachTheStationsOwnPrinter) {
  printer();
  FS.PrinterKind = {1, 0};
  FS.FiscalFieldSep = QString(QChar(28));
  import("HeaderCaption3=#@TOTAL|HeaderCaption0=CERO|TrailerCaption0=NADA|TrailerCaption2=Gracias|");
  EXPECT_EQ(MODULE1::GetSett("HeaderCaption3", ""), "#@TOTAL");
  EXPECT_EQ(MODULE1::GetSett("HeaderCaption0", ""), "CERO");
  const QByteArray state = printerState();
  // Attribute 1 centres the double-width line on the printer.
  EXPECT_TRUE(state.contains("Linea3=\xF4        TOTAL\r\n"));
  EXPECT_TRUE(state.contains("Linea12=Gracias\r\n"));
  // Captions numbered 0 are stored as settings like the others but are not sent to the printer.
  EXPECT_FALSE(state.contains("CERO"));
  EXPECT_FALSE(state.contains("NADA"));
}

TEST_F(SettingsImportToPrinter, APrinterSharedByAnotherStationGetsNothing) {
  printer();
  // The second value is 1 here and 0 in the test above. With it the caption is still saved as a
  // setting, but the printer's state does not receive it.
  FS.PrinterKind = {1, 1};
  import("HeaderCaption3=ALMACEN|");
  EXPECT_EQ(MODULE1::GetSett("HeaderCaption3", ""), "ALMACEN");
  EXPECT_FALSE(printerState().contains("ALMACEN"));
}
