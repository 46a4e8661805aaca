/*
 * Checks the rules that turn stored settings into the text a page shows and back again. One half
 * covers showing: list items, percentages, yes or no, roles and key combinations. The other half
 * covers storing, where the row's value type picks the conversion, and the form in which a printer
 * line is sent.
 */
#include <gtest/gtest.h>

#include "options/OptionRules.h"
#include "support/TestEnvironment.h"

using namespace OptionRules;

// A combination is the key's code plus 256 for Shift and 512 for Control, so 520 is Control and 8.
// The grid text leaves both modifiers out when both are set, while the captured text names them:
// 851 = 256 + 512 + 83. In 1136 = 1024 + 112, the 1024 appears in neither text.
TEST(OptionRulesTest, KeyCombinationsAsTheGridShowsThem) {
  const struct {
    int32_t value;
    const char* shown;
    const char* captured;
  } cases[] = {{187, "Tecla 187", "Tecla 187"},
               {520, "Control + Tecla 8", "Control + Tecla 8"},
               {559, "Control + Tecla 47", "Control + Tecla 47"},
               {368, "Shift + Tecla 112", "Shift + Tecla 112"},
               {851, "Tecla 83", "Shift + Control + Tecla 83"},
               {1136, "Tecla 112", "Tecla 112"}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeyText(c.value), QString::fromUtf8(c.shown)) << c.value;
    EXPECT_EQ(CapturedKeyText(c.value), QString::fromUtf8(c.captured)) << c.value;
  }
}

// Words are matched ignoring case, and both "Tecla" and a number are required. On failure the
// value passed in is left as it was, which the -5 shows.
TEST(OptionRulesTest, KeyTextsReadBack) {
  const struct {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {{"Tecla 13", true, 13},
               {"Control + Tecla 78", true, 590},
               {"Shift + Tecla 112", true, 368},
               {"Shift + Control + Tecla 83", true, 851},
               {"control + tecla 8", true, 520},
               {"Tecla", false, -5},
               {"Control + 8", false, -5},
               {"Si", false, -5}};
  for (const auto& c : cases) {
    int32_t value = -5;
    EXPECT_EQ(KeyValueFromText(QString::fromUtf8(c.text), value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(OptionRulesTest, ShownValuesOfTheRules) {
  const QStringList ports{"1 - Port 1", "2 - Port 2", "3 - Port 3"};
  EXPECT_EQ(ListItem(ports, "3", 0), "3 - Port 3");
  EXPECT_EQ(ListItem(ports, "2 - Port 2", 0), "2 - Port 2");
  // The last argument is added to the stored number before looking for the item: 0 + 1 finds "1 -
  // Port 1".
  EXPECT_EQ(ListItem(ports, "0", 1), "1 - Port 1");
  EXPECT_EQ(ListItem(ports, "7", 0), "7");  // names no item: shown as stored
  // A fraction is not cut to a whole number: 1.5 must not turn into port 1.
  EXPECT_EQ(ListItem(ports, "1.5", 0), "1.5");
  EXPECT_EQ(PercentText("1.21"), "21");
  // Percentages are stored as a factor: (1.105 - 1) * 100 = 10.5. Text that is no number is passed
  // through unchanged.
  EXPECT_EQ(PercentText("1.105"), "10.5");
  EXPECT_EQ(PercentText("x"), "x");
  EXPECT_EQ(YesNoText("-1"), "Si");
  EXPECT_EQ(YesNoText("0"), "No");
  EXPECT_EQ(ProperCase("DESACTIVADO"), "Desactivado");
  EXPECT_EQ(ProperCase("si"), "Si");
  EXPECT_EQ(ProperCase("libro de deudas"), "Libro De Deudas");
  // A plain yes or no in place of a role reads as "Libre", whichever of the two it is.
  EXPECT_EQ(RoleText("si"), "Libre");
  EXPECT_EQ(RoleText("NO"), "Libre");
  EXPECT_EQ(RoleText("administrador"), "Administrador");
  EXPECT_EQ(NumberText(NumberOf("031")), "31");
  // Only the leading number counts, and text without one gives 0. So does 1E400, which is too
  // large for a double.
  EXPECT_EQ(NumberOf("2 - Dpto. 2"), 2);
  EXPECT_EQ(NumberOf("sin número"), 0);
  EXPECT_EQ(NumberOf("1E400"), 0);
}

// Each type undoes its shown form: kNumberLess1 takes the leading number less one, so "4 - ..." is
// stored as 3, and kPercent turns 10.5 into 1 + 10.5 / 100 = 1.105. Yes is stored as -1 and no as
// 0. Blanks around the text are dropped.
TEST(OptionRulesTest, StoredValuesByValueType) {
  OptionRow row;
  const struct {
    int16_t type;
    const char* shown;
    const char* stored;
  } cases[] = {{OptionValueType::kText, "  a b  ", "a b"},
               {OptionValueType::kNumber, "3 - Port 3", "3"},
               {OptionValueType::kNumber, "sin número", "0"},
               {OptionValueType::kNumberLess1, "0 - Sin Impresora", "-1"},
               {OptionValueType::kNumberLess1, "4 - Ticketeadora Virtual No Fiscal", "3"},
               {OptionValueType::kPercent, "10.5", "1.105"},
               {OptionValueType::kPercent, "21", "1.21"},
               {OptionValueType::kYesNoNumber, "si", "-1"},
               {OptionValueType::kYesNoNumber, "No", "0"},
               {OptionValueType::kPrinterLine, " #@OFERTAS ", "#@OFERTAS"}};
  for (const auto& c : cases) {
    row.ValueType = c.type;
    EXPECT_EQ(StoredValue(row, QString::fromUtf8(c.shown), 0), QString::fromUtf8(c.stored)) << c.shown;
  }
  // The type is plain text here, yet the number is stored: being a key row takes precedence over
  // the value type.
  row.ValueType = OptionValueType::kText;
  row.EditKind = OptionEditKind::kKey;
  EXPECT_EQ(StoredValue(row, "Tecla 83", 851), "851");  // the combination, never the text
}

// After trimming, a leading # is removed and means centred; then a leading @ becomes character
// 244, which switches to double width. The order is fixed, so in "@#x" the # is ordinary text, as
// it is further inside a line.
TEST(OptionRulesTest, PrinterLinesAsThePrinterTakesThem) {
  const QString doubleWidth(QChar(244));
  const struct {
    QString shown;
    QString text;
    int16_t centred;
  } cases[] = {{"#@OFERTAS", doubleWidth + "OFERTAS", 1},
               {"@OFERTAS", doubleWidth + "OFERTAS", 0},
               {" #Kiosco ", "Kiosco", 1},
               {"Kiosco #1", "Kiosco #1", 0},
               {"@#x", doubleWidth + "#x", 0},
               {"", "", 0}};
  for (const auto& c : cases) {
    const PrinterLine line = PrinterLineOf(c.shown);
    EXPECT_EQ(line.text, c.text) << c.shown.toStdString();
    EXPECT_EQ(line.centred, c.centred) << c.shown.toStdString();
  }
}
