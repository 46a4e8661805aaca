/*
 * Checks where a page's values go when it is stored. For this station they are written to its own
 * settings, and printer lines also go to the printer when it is not shared; for any other station
 * they are written as one line into the settings file in its share. The outcome tells a stored
 * page from one refused for its contents and from one whose file could not be written. Printer
 * cases run against a test printer whose paper can be read, or a print server that records
 * packets.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "core/Module1State.h"
#include "core/Settings.h"
#include "fiscal/FiscalState.h"
#include "fiscal/PFiscal.h"
#include "options/OptionStore.h"
#include "options/OptionTable.h"
#include "support/FiscalTestPrinter.h"
#include "support/TestEnvironment.h"

namespace {

// An options page's grid without the window: the table's rows and their shown values.
struct PageGrid {
  OptionTable table;
  QStringList shown;
  std::vector<int32_t> keyValues;

  explicit PageGrid(const QString& station) {
    table.Load_Options(station);
    for (const OptionRow& row : table.rows()) {
      shown << row.ValueText;
      keyValues.push_back(row.KeyValue);
    }
  }
  // Changes the shown text only. The number in `keyValues` stays as loaded, which lets a test give
  // a key row a text that disagrees with it.
  void set(const QString& key, const QString& value) {
    for (int i = 0; i < table.count(); ++i)
      if (table.rows()[size_t(i)].SettingKey == key) shown[i] = value;
  }
  OptionStore::Outcome store(const QString& station) {
    return OptionStore::Save_Options(station, table.rows(), shown, keyValues);
  }
};

class OptionStoreTest : public FiscalTest {
 protected:
  void SetUp() override {
    FiscalTest::SetUp();
    M1.StationName = "CAJA1";
    M1.MoneyFormat = "0.00";
    // With a shared printer no lines are sent to it, so tests about settings alone need no
    // printer.
    FS.PrinterKind = {1, 1};  // a shared printer unless a test says otherwise
  }
  // Reads the station's settings file; the tests take an empty result as no file written.
  QByteArray share(const QString& station) {
    return TestEnvironment::readFile(TestEnvironment::localShareDir(station) + "/Settings.dbp");
  }
};

TEST_F(OptionStoreTest, ThisStationsValuesByTheirValueTypes) {
  PageGrid page("CAJA1");
  page.set("Iva", "10.5");
  page.set("PubCosto", "si");
  page.set("PrinterId", "0 - Sin Impresora");
  page.set("KeyAsign3", "Tecla 99");  // the text of a key row is not what it stores
  // Given in lower case although the station is CAJA1: the page must still be recognised as its
  // own.
  EXPECT_EQ(page.store("caja1"), OptionStore::Outcome::Stored);
  const struct {
    const char* key;
    const char* stored;
  } cases[] = {{"Iva", "1.105"},        {"PubCosto", "-1"},      {"PrinterId", "-1"},
               {"KeyAsign3", "8"},      {"KeyAsign8", "220"},    {"KeyAsign18", "851"},
               {"Sonido9", "Cukoo.wav"}, {"MiNombre", "Caja 0"}, {"PortSerial", "1"},
               {"IvaNI", "1.105"},      {"AccesoRestr0", "Libre"}, {"TipoDeCambio", "1"}};
  // Several of these keys were not edited above, because storing writes unchanged rows too.
  // KeyAsign3 gives 8, the number held, in spite of its text "Tecla 99".
  for (const auto& c : cases) EXPECT_EQ(MODULE1::GetSett(c.key, "absent"), QString::fromUtf8(c.stored)) << c.key;
  // This station's page goes to its settings and must not leave a file in a share.
  EXPECT_TRUE(share("caja1").isEmpty());
}

TEST_F(OptionStoreTest, AnotherStationsValuesGoToItsSettingsFile) {
  QDir().mkpath(TestEnvironment::localShareDir("CAJA2"));
  PageGrid page("CAJA2");  // nothing loaded for CAJA2: every row its default
  page.set("Iva", "10.5");
  EXPECT_EQ(page.store("CAJA2"), OptionStore::Outcome::Stored);
  const QByteArray file = share("CAJA2");
  EXPECT_TRUE(file.startsWith("PortSerial=1|ModemPort=2|Prefijo=|PrinterId=0|"));
  EXPECT_TRUE(file.endsWith("|InternetUser=vendal|\r\n"));
  // Each of the 250 settings is followed by a bar, the last one included, and they all stand on a
  // single line.
  EXPECT_EQ(file.count('|'), 250);
  EXPECT_TRUE(file.contains("|Iva=1.105|"));
  // The edit was made for CAJA2, so this station's Iva must not appear in its own settings.
  EXPECT_EQ(MODULE1::GetSett("Iva", "absent"), "absent") << "this station's store is untouched";
}

// The bar separates the settings in the file, so a value containing one would be read back as two
// entries. The whole page is refused and no file is written; the message names the option by its
// caption.
TEST_F(OptionStoreTest, AValueHoldingABarIsRefusedForAnotherStation) {
  QDir().mkpath(TestEnvironment::localShareDir("CAJA2"));
  PageGrid page("CAJA2");
  page.set("TextOferta", "2x1|3x2");
  prompts().expectMsgBox("\"Texto de Oferta\" no puede contener el carácter \"|\"");
  EXPECT_EQ(page.store("CAJA2"), OptionStore::Outcome::Refused);
  EXPECT_TRUE(share("CAJA2").isEmpty());
}

TEST_F(OptionStoreTest, ASettingsFileThatCannotBeWrittenIsReported) {
  // The share's folder holds a folder where the file should be: the file cannot replace it.
  QDir().mkpath(TestEnvironment::localShareDir("CAJA2") + "/Settings.dbp");
  PageGrid page("CAJA2");
  prompts().expectMsgBox("No se pudo guardar la configuración de CAJA2");
  EXPECT_EQ(page.store("CAJA2"), OptionStore::Outcome::NotWritten);
}

TEST_F(OptionStoreTest, PrinterLinesReachTheStationsOwnPrinterOnly) {
  // The second value 0 marks the printer as this station's own, in contrast to the 1 set by the
  // fixture.
  FS.PrinterKind = {1, 0};  // this station's own printer, through its local print server
  FS.FiscalFieldSep = QString(QChar(28));
  printer();
  PageGrid page("CAJA1");
  page.set("HeaderCaption2", "#@OFERTAS");
  ASSERT_EQ(page.store("CAJA1"), OptionStore::Outcome::Stored);
  EXPECT_EQ(MODULE1::GetSett("HeaderCaption2", "absent"), "#@OFERTAS");
  // The header line is only programmed by storing. It takes a printed document to bring it onto
  // the paper, so an empty non-fiscal one is opened and closed.
  PFiscal::Open_NonFiscal();
  PFiscal::Close_NonFiscal();
  const QStringList paper = tape().split('\n');
  // Returns the whole line of paper, leading blanks included, since these are what shows the
  // centring. An empty string means the text was not printed.
  const auto line = [&](const QString& text) {
    const auto found = std::find_if(paper.begin(), paper.end(), [&](const QString& l) { return l.contains(text); });
    return found == paper.end() ? QString() : *found;
  };
  // Double width (each character followed by a blank) and centred.
  EXPECT_EQ(line("O F E R T A S"), QString(12, ' ') + "O F E R T A S");
}

TEST_F(OptionStoreTest, AnotherStationsPageProgramsNoLine) {
  // The printer is this station's own here, so the page's station is the only thing that can keep
  // the line from being sent.
  FS.PrinterKind = {1, 0};
  FS.FiscalFieldSep = QString(QChar(28));
  printer();
  QDir().mkpath(TestEnvironment::localShareDir("CAJA2"));
  PageGrid page("CAJA2");
  page.set("HeaderCaption2", "#@OFERTAS");
  ASSERT_EQ(page.store("CAJA2"), OptionStore::Outcome::Stored);
  PFiscal::Open_NonFiscal();
  PFiscal::Close_NonFiscal();
  // Proves that a document was printed; without it, the missing header below could just mean blank
  // paper.
  EXPECT_TRUE(tape().contains("DOCUMENTO NO FISCAL"));
  EXPECT_FALSE(tape().contains("O F E R T A S"));
}

TEST_F(OptionStoreTest, APrinterSharedByAnotherStationGetsNoLine) {
  RawPrintServer server;
  connectRemote(server, 1, 1);
  PageGrid page("CAJA1");
  page.set("HeaderCaption2", "#@OFERTAS");
  ASSERT_EQ(page.store("CAJA1"), OptionStore::Outcome::Stored);
  // Nothing arriving would prove little by itself. The paper feed is sent last, so if it is the
  // only packet received, no printer line went ahead of it.
  PFiscal::Feed_Paper();  // a packet that does travel, to know the link carried what was sent
  ASSERT_TRUE(pumpUntil([&] { return !server.packets().isEmpty(); }));
  // 1C is character 28, the field separator. The literal is split because the 1 after it would be
  // taken as another hex digit.
  EXPECT_EQ(server.packets(), QList<QByteArray>{"P\x1c" "1"});
}

}  // namespace
