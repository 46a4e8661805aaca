/*
 * Loads the option table for a station and checks what its rows hold: order, classes, captions,
 * choices and the text shown for a stored or absent setting. Where a test needs a stored value, it
 * writes it through MODULE1::SaveSett before calling load(), because the text is worked out while
 * the table is filled. Rows are then looked up by SettingKey. The way back, from shown text to the
 * value that would be stored, goes through OptionRules::StoredValue. The formats and the station
 * name come from the shared M1 state, so a change to M1 also has to come before the load.
 */
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "core/Module1State.h"
#include "core/SettingDefaults.h"
#include "core/Settings.h"
#include "daily/SpeedTest.h"
#include "options/OptionCatalogue.h"
#include "options/OptionRules.h"
#include "options/OptionTable.h"
#include "support/TestEnvironment.h"

namespace {

class OptionTableTest : public VendalTest {
 protected:
  // CAJA1 becomes the station whose own store is read, and the money format is what turns a stored
  // 1500 into 1500.00.
  void SetUp() override {
    M1.StationName = "CAJA1";
    M1.MoneyFormat = "0.00";
  }

  // Builds a new table on each call, so a setting saved just before is seen; a table loaded
  // earlier is not reused.
  OptionTable load(const QString& station = "CAJA1") {
    OptionTable table;
    table.Load_Options(station);
    return table;
  }

  // Finds the row without regard to letter case. The result is a reference to a row, so keep the
  // table in a local variable for as long as the row is used.
  static const OptionRow& row(const OptionTable& table, const QString& key) {
    for (const OptionRow& r : table.rows())
      if (r.SettingKey.compare(key, Qt::CaseInsensitive) == 0) return r;
    // There is no row to refer to, so the exception ends the test as a failure that names the key.
    throw std::runtime_error("no row " + key.toStdString());
  }

  // Returns a copy of the text, which is why it may be called on a temporary table, as in
  // shown(load(), key).
  static QString shown(const OptionTable& table, const QString& key) { return row(table, key).ValueText; }
};

TEST_F(OptionTableTest, TheRowsOfAPageInTheirOrder) {
  const OptionTable table = load();
  // Asserted, not just expected: front(), back() and [1] below need a filled table.
  ASSERT_EQ(table.count(), OptionTable::kRowCount);
  EXPECT_EQ(table.rows().front().OptionName, "Impresora Fiscal en Port");
  EXPECT_EQ(table.rows().front().ValueText, "1 - Port 1");
  EXPECT_EQ(table.rows()[1].OptionName, "Módem en Port");
  EXPECT_EQ(table.rows().back().SettingKey, "InternetUser");

  QStringList groups;
  QMap<QString, int> perGroup;
  QSet<QString> keys;
  for (const OptionRow& r : table.rows()) {
    // A group is noted where it first appears, so the comparison with GroupNames() checks the
    // order of the groups as well as their names.
    if (!groups.contains(r.GroupName)) groups << r.GroupName;
    ++perGroup[r.GroupName];
    // Lower case matches the lookup in row(): two keys differing only in case would count as one
    // here and bring the total under 250.
    keys.insert(r.SettingKey.toLower());
  }
  EXPECT_EQ(groups, OptionCatalogue::GroupNames());
  EXPECT_EQ(groups.size(), 24);
  EXPECT_EQ(keys.size(), 250);  // one row per setting
  EXPECT_EQ(perGroup["Teclado"], 19);
  EXPECT_EQ(perGroup["Encabezado"], 10);
  EXPECT_EQ(perGroup["Menú de Acceso Directo"], 27);
}

TEST_F(OptionTableTest, RowsByClass) {
  const OptionTable table = load();
  int yesNo = 0, text = 0, number = 0, list = 0, location = 0, sound = 0, key = 0, percent = 0, line = 0;
  for (const OptionRow& r : table.rows()) {
    // The first matching branch wins, so the order matters. Yes/no rows are lists too and must be
    // taken out before the general list branch, and the edit kinds are tested before the value
    // types.
    if (r.EditKind == OptionEditKind::kList && r.Choices == "Si;No" && r.ValueType == OptionValueType::kText) ++yesNo;
    else if (r.EditKind == OptionEditKind::kList) ++list;
    else if (r.EditKind == OptionEditKind::kLocation) ++location;
    else if (r.EditKind == OptionEditKind::kSound) ++sound;
    else if (r.EditKind == OptionEditKind::kKey) ++key;
    else if (r.ValueType == OptionValueType::kPercent) ++percent;
    else if (r.ValueType == OptionValueType::kPrinterLine) ++line;
    else if (r.ValueType == OptionValueType::kNumber) ++number;
    else ++text;
  }
  // The nine counts add up to 250, the number of rows, so a row that changes class alters two of
  // them and a new row alters one.
  EXPECT_EQ(yesNo, 44);
  EXPECT_EQ(text, 27);
  EXPECT_EQ(number, 33);
  EXPECT_EQ(list, 49);  // the restricted-access rows among them
  EXPECT_EQ(location, 28);
  EXPECT_EQ(sound, 16);
  EXPECT_EQ(key, 20);
  EXPECT_EQ(percent, 11);
  EXPECT_EQ(line, 22);
  for (const OptionRow& r : table.rows()) EXPECT_FALSE(r.HelpText.isEmpty()) << r.SettingKey.toStdString();
}

TEST_F(OptionTableTest, AnEmptyStoreShowsTheDefaults) {
  const OptionTable table = load();
  const struct {
    const char* key;
    const char* shown;
  } cases[] = {{"Iva", "21"},
               {"Iva9", "21"},
               {"IvaNI", "10.5"},
               {"PrinterId", "1 - Impresora Estándar"},
               {"Decimales", "2 - Con dos decimales (1.00)"},
               {"Modo_Redond", "0 - Sin redondeo"},
               {"PrinterShare", "0 - Propia"},
               {"ScannerId", "0 - Emulador de Teclado"},
               {"TimeAbandonMode", "1 - Cambio de Sonido"},
               {"MonoCromo", "1 - Color"},
               {"MasterSlave", "1 - Máster"},
               {"GroupColorResto2", "2 - Rojo"},
               {"GroupLimitResto3", "60"},
               {"KeyAsign0", "Tecla 13"},
               {"KeyAsign4", "Control + Tecla 8"},
               {"KeyAsign18", "Tecla 83"},
               {"AccesoRestr0", "Libre"},
               {"AutoShutOff", "Desactivado"},
               {"TipoDeCambio", "1.00"},
               {"MountConfirm", "0.00"},
               {"PubCosto", "No"},
               {"z2auto", "Si"},
               {"BackUpDir", "c:\\vendal\\"},
               {"Caption", "Vorantek Vendal"}};
  for (const auto& c : cases) EXPECT_EQ(shown(table, c.key), QString::fromUtf8(c.shown)) << c.key;
  // The text does not carry the whole number: 851 is 3 * 256 + 83 and shows as "Tecla 83", so the
  // key value is checked separately.
  EXPECT_EQ(row(table, "KeyAsign18").KeyValue, 851);
  // With no TktWd stored the width is 40; a stored value replaces it, as the test of stored values
  // shows with 42.
  EXPECT_EQ(table.WidthActual(), 40);
}

// The download server the editor shows for an untouched store is the one the utilities'
// speed test reaches.
TEST_F(OptionTableTest, TheDownloadServerIsTheOneTheSpeedTestUses) {
  const OptionTable table = load();
  const QUrl url = SpeedTest::TestFileUrl(1);
  EXPECT_EQ(shown(table, "InternetHost"), url.host());
  // The slashes on both sides make the user a whole path segment, so a longer name that merely
  // starts the same does not match.
  EXPECT_TRUE(url.path().startsWith(u'/' + shown(table, "InternetUser") + u'/'));
}

TEST_F(OptionTableTest, StoredValuesThroughTheirRules) {
  // Tax rates are stored as factors: 1.105 shows as (1.105 - 1) * 100 = 10.5. Key numbers carry
  // the modifier above the low 256: 520 = 2 * 256 + 8 gives Control with key 8, and 368 = 256 +
  // 112 gives Shift with key 112. Letter case is evened out for RestoMode (SI becomes Si) but kept
  // for ControlerWithVisor.
  const struct {
    const char* key;
    const char* stored;
    const char* shown;
  } cases[] = {{"PortSerial", "0", "1 - Port 1"},
               {"PortSerial", "3", "3 - Port 3"},
               {"ModemPort", "12", "12 - Port 12"},
               {"PrinterId", "-1", "0 - Sin Impresora"},
               {"Modo_Redond_Prec", "3", "3 - Redondeo a 5 y 9."},
               {"KeyDptoPagoAct", "5 - Dpto. 5", "5 - Dpto. 5"},
               {"PubCosto", "-1", "Si"},
               {"PubCosto", "0", "No"},
               {"AccesoRestr5", "si", "Libre"},
               {"AccesoRestr5", "administrador", "Administrador"},
               {"MountConfirm", "1500", "1500.00"},
               {"DaysReminderProv", "031", "31"},
               {"CasioWideScreen", "40", "40"},
               {"AutoShutOff", "22:30", "22:30"},
               {"RestoMode", "SI", "Si"},
               {"ControlerWithVisor", "si", "si"},
               {"KeyAsign3", "520", "Control + Tecla 8"},
               {"KeyAsign3", "368", "Shift + Tecla 112"},
               {"Iva2", "1.105", "10.5"}};
  for (const auto& c : cases) {
    // Several keys occur more than once; each save replaces the previous value, and the load that
    // follows reads the new one.
    MODULE1::SaveSett(c.key, c.stored);
    EXPECT_EQ(shown(load(), c.key), QString::fromUtf8(c.shown)) << c.key << " " << c.stored;
  }
  MODULE1::SaveSett("TktWd", "42");
  EXPECT_EQ(load().WidthActual(), 42);
  // The pattern without decimals keeps its point, so 1500 shows as "1500." and not as "1500".
  M1.MoneyFormat = "0.";
  MODULE1::SaveSett("MountConfirm", "1500");
  EXPECT_EQ(shown(load(), "MountConfirm"), "1500.");
}

TEST_F(OptionTableTest, OpeningAPageWritesNothing) {
  const struct {
    const char* key;
    const char* stored;
    const char* shown;
    const char* storedBack;  // when the page is stored unchanged
  } cases[] = {{"PrinterShare", "-2", "0 - Propia", "0"},
               {"PrinterShare", "-1", "-1 - Propia (Con. Directa)", "-1"},
               {"PrinterShare", "2", "2 - Compartida Cliente #2", "2"},
               {"ScannerId", "-1", "0 - Emulador de Teclado", "0"},
               {"ScannerId", "1", "1 - Serial RS-232", "1"}};
  for (const auto& c : cases) {
    MODULE1::SaveSett(c.key, c.stored);
    const OptionTable table = load();
    const OptionRow& r = row(table, c.key);
    EXPECT_EQ(r.ValueText, QString::fromUtf8(c.shown)) << c.key << " " << c.stored;
    // The raw value must survive the load even where another one is shown: -2 shows as "0 -
    // Propia" but stays -2 in the store. Only storing the page would turn it into 0.
    EXPECT_EQ(MODULE1::GetSett(c.key, "absent"), QString::fromUtf8(c.stored)) << c.key;
    EXPECT_EQ(OptionRules::StoredValue(r, r.ValueText, r.KeyValue), QString::fromUtf8(c.storedBack)) << c.key;
  }
}

// An untouched page stores what the till already assumes, so a first save changes nothing.
TEST_F(OptionTableTest, OneDefaultsTableForTheTillAndTheEditor) {
  const OptionTable table = load();
  // Covers KeyAsign0 to KeyAsign18, each turned back into its stored form and compared with the
  // defaults table.
  for (int n = 0; n < 19; ++n) {
    const OptionRow& key = row(table, "KeyAsign" + QString::number(n));
    EXPECT_EQ(OptionRules::StoredValue(key, key.ValueText, key.KeyValue),
              QString::number(SettingDefaults::kKeyAsign[size_t(n)]));
  }
  EXPECT_EQ(row(table, "KeyAsign8").KeyValue, 220);
  EXPECT_EQ(row(table, "KeyAsign15").KeyValue, 704);
  EXPECT_EQ(shown(table, "Sonido8"), "Alarma2.wav");
  EXPECT_EQ(shown(table, "Sonido9"), "Cukoo.wav");
  EXPECT_EQ(shown(table, "Precio2Persistent"), "Si");
  EXPECT_EQ(shown(table, "SalesPoint"), "0");
  EXPECT_EQ(shown(table, "MiNombre"), "Caja 0");
  // MiNombre itself is not stored here; its default is built from SalesPoint, so saving 3 turns
  // "Caja 0" into "Caja 3".
  MODULE1::SaveSett("SalesPoint", "3");
  EXPECT_EQ(shown(load(), "MiNombre"), "Caja 3");
}

TEST_F(OptionTableTest, AnotherStationsPageReadsItsExportedSettings) {
  // An exported file is one line of name=value pairs, each closed by a bar.
  TestEnvironment::writeFile(TestEnvironment::localShareDir("CAJA2") + "/Settings.dbp",
                             "Iva=1.105|KeyAsign4=559|SalesPoint=2|PrinterShare=1|\r\n");
  MODULE1::SaveSett("Iva", "1.21");  // this station's own value is not read
  // This call names no setting. It is asserted before the page is loaded because the checks below
  // rest on the file of CAJA2 having been read.
  ASSERT_TRUE(MODULE1::GetSett("", "", "CAJA2", "Load"));
  const OptionTable table = load("CAJA2");
  EXPECT_EQ(table.count(), 250);
  EXPECT_EQ(shown(table, "Iva"), "10.5");
  EXPECT_EQ(shown(table, "KeyAsign4"), "Control + Tecla 47");
  EXPECT_EQ(shown(table, "PrinterShare"), "1 - Compartida Cliente #1");
  // The default name follows the SalesPoint of the station shown, here 2 from its file.
  EXPECT_EQ(shown(table, "MiNombre"), "Caja 2");
  EXPECT_EQ(shown(table, "IvaNI"), "10.5");  // absent from the file: the default
  EXPECT_EQ(shown(load("caja1"), "Iva"), "21") << "this station's page, named in other letters, reads its store";
}

TEST_F(OptionTableTest, AnotherStationsFileIsAwaitedForSixAttempts) {
  const QString file = TestEnvironment::localShareDir("CAJA2") + "/Settings.dbp";
  int waits = 0;
  // The station writes its file while the page waits for the second time.
  EXPECT_TRUE(OptionTable::LoadStationSettings("CAJA2", [&] {
    // The first two attempts find no file; the one written during the second wait is read by the
    // third attempt, hence two waits.
    if (++waits == 2) TestEnvironment::writeFile(file, "Iva=1.105|\r\n");
  }));
  EXPECT_EQ(waits, 2);
  EXPECT_EQ(MODULE1::GetSett("Iva", "-", "CAJA2"), "1.105");

  waits = 0;
  // No file is ever written for CAJA3, so every attempt fails and the result is false.
  EXPECT_FALSE(OptionTable::LoadStationSettings("CAJA3", [&] { ++waits; }));
  EXPECT_EQ(waits, 5);  // six attempts, a wait between two of them
  EXPECT_TRUE(OptionTable::LoadStationSettings("caja1", [&] { ADD_FAILURE() << "this station waits for nothing"; }));
}

TEST_F(OptionTableTest, ChoicesOfTheLongerLists) {
  const OptionTable table = load();
  const QStringList shutOff = row(table, "AutoShutOff").Choices.split(';');
  // One "off" entry plus 24 * 4 quarter hours makes 97. Entry n stands for n - 1 quarters after
  // midnight: entry 55 is 54 quarters, or 13:30, and the last, 96, is 95 quarters, or 23:45.
  ASSERT_EQ(shutOff.size(), 97);
  EXPECT_EQ(shutOff.first(), "Desactivado");
  EXPECT_EQ(shutOff[1], "00:00");
  EXPECT_EQ(shutOff[55], "13:30");
  EXPECT_EQ(shutOff.last(), "23:45");
  EXPECT_EQ(row(table, "ModemPort").Choices.split(';').last(), "12 - Port 12");
  EXPECT_EQ(row(table, "KeyDptoPagoAct").Choices.split(';')[4], "5 - Dpto. 5");
  EXPECT_EQ(row(table, "Modo_Redond_Prec").Choices.split(';').last(), "3 - Redondeo a 5 y 9");
  EXPECT_EQ(row(table, "Sonido1").FileFilter, "*.wav");
  EXPECT_EQ(row(table, "AccDirPath1").FileFilter, "Archivos de Programa|*.exe");
}

TEST_F(OptionTableTest, CaptionsAndRepeatedCaptions) {
  const OptionTable table = load();
  QMap<QString, QStringList> keysByCaption;
  // Collects keys in row order, so a caption used by two rows yields both, the earlier row first.
  for (const OptionRow& r : table.rows()) keysByCaption[r.OptionName] << r.SettingKey;
  EXPECT_EQ(keysByCaption["Cash Tend"], (QStringList{"KeyAsign0", "Sonido3"}));
  EXPECT_EQ(keysByCaption["Cerrar Sistema"], (QStringList{"KeyAsign18", "FAutom2"}));
  // The number in a caption is not always the one in its key: Iva3 shows 3 and SlaveName10 shows
  // 10, but TrailerCaption9 shows 10 and DptoBalanza9 shows prefix 29.
  EXPECT_EQ(keysByCaption["Alícuota de Iva Inscripto (3) %:"], QStringList{"Iva3"});
  EXPECT_EQ(keysByCaption["Dpto. asignado a cód. con prefijo 29"], QStringList{"DptoBalanza9"});
  EXPECT_EQ(keysByCaption["Línea al Pie 10"], QStringList{"TrailerCaption9"});
  EXPECT_EQ(keysByCaption["Máquina #10"], QStringList{"SlaveName10"});
  // The restricted-access rows name what each number guards where the till asks for the code.
  EXPECT_EQ(keysByCaption["Libro de Deudas y Libro de Notas"], QStringList{"AccesoRestr1"});
  EXPECT_EQ(keysByCaption["Opciones"], QStringList{"AccesoRestr11"});
  EXPECT_EQ(keysByCaption["Gastos Fijos"], QStringList{"AccesoRestr13"});
  EXPECT_EQ(keysByCaption["Informe Z1"], QStringList{"AccesoRestr7"});
}

}  // namespace
