/*
 * Checks the configuration file of an options page in both directions. PairsOf turns rows and
 * shown values into caption and value pairs, Encode and Decode convert these to and from the
 * file's bytes, and Place finds the row for each pair. Captions are not unique and key rows hold a
 * number behind their text, so most cases deal with choosing the right row and the right
 * combination. The fixture loads the option table and copies its values, as a page would hold
 * them.
 */
#include <gtest/gtest.h>

#include "core/Module1State.h"
#include "options/OptionFile.h"
#include "options/OptionTable.h"
#include "support/TestEnvironment.h"

using OptionFile::CaptionValue;
using OptionFile::PlacedValue;

namespace {

class OptionFileTest : public VendalTest {
 protected:
  void SetUp() override {
    M1.StationName = "CAJA1";
    M1.MoneyFormat = "0.00";
    table.Load_Options("CAJA1");
    for (const OptionRow& row : table.rows()) {
      shown << row.ValueText;
      keyValues.push_back(row.KeyValue);
    }
  }

  // Finds a row by its setting key, which keeps the expectations free of fixed row numbers. -1
  // means there is no such key.
  int indexOf(const QString& key) const {
    for (int i = 0; i < table.count(); ++i)
      if (table.rows()[size_t(i)].SettingKey == key) return i;
    return -1;
  }

  OptionTable table;
  // `shown` and `keyValues` run parallel to the table's rows: the same index means the same option
  // in all three.
  QStringList shown;
  std::vector<int32_t> keyValues;
};

// The escapes are the single bytes of accented letters, F3 for ó and ED for í. The literals are
// split after them so that a following d or c is not read as a further hex digit.
TEST_F(OptionFileTest, ASavedPageIs500LinesInTheShopsCodePage) {
  const QByteArray bytes = OptionFile::Encode(OptionFile::PairsOf(table.rows(), shown));
  EXPECT_EQ(bytes.count("\r\n"), 500);
  EXPECT_TRUE(bytes.startsWith("Impresora Fiscal en Port\r\n1 - Port 1\r\nM\xF3" "dem en Port\r\n2 - Port 2\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nAl\xED" "cuota de Iva Inscripto %:\r\n21\r\n"));
  EXPECT_TRUE(bytes.endsWith("Nombre de Usuario\r\nvendal\r\n"));
  // Key rows as the page shows them: KeyAsign4 (520) and KeyAsign18 (851).
  EXPECT_TRUE(bytes.contains("\r\nCancelar\r\nControl + Tecla 8\r\n"));
  EXPECT_TRUE(bytes.contains("\r\nCerrar Sistema\r\nTecla 83\r\n"));
  // The 500 lines come back as 250 pairs, one for each row.
  EXPECT_EQ(OptionFile::Decode(bytes).size(), 250);
}

TEST_F(OptionFileTest, ReadingAFileBackGivesThePairs) {
  const QList<CaptionValue> pairs{{"Módem en Port", "3 - Port 3"}, {"Iva", "10.5"}};
  EXPECT_EQ(OptionFile::Decode(OptionFile::Encode(pairs)), pairs);
  EXPECT_EQ(OptionFile::Decode("a\r\n1\r\nb"), (QList<CaptionValue>{{"a", "1"}}));  // odd last line ignored
  EXPECT_TRUE(OptionFile::Decode("").isEmpty());
}

// The nth pair with a caption goes to the nth row bearing it, ignoring case. "Cash Tend" exists
// twice, as a key and as a sound, so the third pair has no row left and is dropped, as is the
// unknown "Nadie". The key row also gets its number, 512 for Control plus 13 = 525; the other rows
// carry 0.
TEST_F(OptionFileTest, RepeatedCaptionsLandOnTheirOwnRows) {
  const QList<CaptionValue> pairs{{"Cash Tend", "Control + Tecla 13"},
                                  {"cash tend", "Ok.wav"},
                                  {"Cash Tend", "ignored: no third row"},
                                  {"Nadie", "x"},
                                  {"Impresora Fiscal en Port", "2 - Port 2"}};
  const std::vector<PlacedValue> placed = OptionFile::Place(table.rows(), pairs, keyValues);
  const std::vector<PlacedValue> expected{{indexOf("KeyAsign0"), "Control + Tecla 13", 525},
                                          {indexOf("Sonido3"), "Ok.wav", 0},
                                          {0, "2 - Port 2", 0}};
  EXPECT_EQ(placed, expected);
}

// Shift adds 256 and Control 512 to the key's code: 256 + 512 + 83 = 851, and 256 + 112 = 368. A
// text that is no combination produces no entry, so that row keeps what it has.
TEST_F(OptionFileTest, KeyRowsTakeTheirCombinationFromTheText) {
  const QList<CaptionValue> pairs{{"PLU", "Shift + Control + Tecla 83"},
                                  {"Borrar", "Tecla 46"},
                                  {"Cancelar", "Shift + Tecla 112"},
                                  {"Negativo", "no es una tecla"}};
  const std::vector<PlacedValue> placed = OptionFile::Place(table.rows(), pairs, keyValues);
  const std::vector<PlacedValue> expected{{indexOf("KeyAsign1"), "Shift + Control + Tecla 83", 851},
                                          {indexOf("KeyAsign2"), "Tecla 46", 46},
                                          {indexOf("KeyAsign4"), "Shift + Tecla 112", 368}};
  EXPECT_EQ(placed, expected);
}

// A text the row shows for the combination it holds keeps that combination; on a row
// holding another one it names its own.
TEST_F(OptionFileTest, AKeyTextShownForTheHeldCombinationKeepsIt) {
  // 851 includes Shift and Control, yet its shown text names neither. Reading that text literally
  // would reduce it to 83, so Place compares it with the text of the held combination first.
  const int closing = indexOf("KeyAsign18");  // 851, shown "Tecla 83"
  const QList<CaptionValue> pairs{{"Cerrar Sistema", "Tecla 83"}};
  EXPECT_EQ(OptionFile::Place(table.rows(), pairs, keyValues),
            (std::vector<PlacedValue>{{closing, "Tecla 83", 851}}));
  // 520 is shown as "Control + Tecla 8", so "Tecla 83" is no longer the text of the held
  // combination and is read as plain 83.
  keyValues[size_t(closing)] = 520;
  EXPECT_EQ(OptionFile::Place(table.rows(), pairs, keyValues),
            (std::vector<PlacedValue>{{closing, "Tecla 83", 83}}));
}

// A page saved to a file and read into another page gives every row its value again.
TEST_F(OptionFileTest, ASavedPageReadBackChangesNoRow) {
  const QList<CaptionValue> pairs =
      OptionFile::Decode(OptionFile::Encode(OptionFile::PairsOf(table.rows(), shown)));
  const std::vector<PlacedValue> placed = OptionFile::Place(table.rows(), pairs, keyValues);
  // Checked before the loop, because a dropped row would simply be missing from `placed` and go
  // unnoticed there.
  ASSERT_EQ(placed.size(), 250u);
  for (const PlacedValue& value : placed) {
    const OptionRow& row = table.rows()[size_t(value.row)];
    // Key rows are compared by their number, since the text may leave modifiers out; the others by
    // their value.
    if (row.EditKind == OptionEditKind::kKey) EXPECT_EQ(value.keyValue, row.KeyValue) << row.SettingKey.toStdString();
    else EXPECT_EQ(value.value, row.ValueText) << row.SettingKey.toStdString();
  }
}

// In the whole table the first "Cash Tend" is the key row KeyAsign0. Naming the group "Sonidos"
// restricts the count to its rows, so the same caption lands on Sonido3.
TEST_F(OptionFileTest, ACopiedGroupCountsItsCaptionsWithinTheGroup) {
  const int first = indexOf("Sonido0");
  // Both ends of the range are included: first to first + 15 gives 16 pairs.
  const QList<CaptionValue> sounds = OptionFile::PairsOf(table.rows(), shown, first, first + 15);
  ASSERT_EQ(sounds.size(), 16);
  QList<CaptionValue> changed = sounds;
  changed[3].value = "Caja.wav";  // "Cash Tend" of the sounds
  const std::vector<PlacedValue> placed = OptionFile::Place(table.rows(), changed, keyValues, "Sonidos");
  ASSERT_EQ(placed.size(), 16u);
  EXPECT_EQ(placed[3], (PlacedValue{indexOf("Sonido3"), "Caja.wav", 0}));
}

TEST_F(OptionFileTest, TheProposedFileName) {
  EXPECT_EQ(OptionFile::ProposedName("CAJA2", QDate(2004, 3, 5)), "Configuración en CAJA2 al 05-Mar-2004.cfg");
}

}  // namespace
