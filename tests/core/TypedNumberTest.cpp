// Numbers typed into amount and quantity boxes: a decimal comma as well as a point, and
// a text that is not a number refused with its message, never cut.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/Module1State.h"
#include "core/TypedNumber.h"
#include "support/TestEnvironment.h"

namespace {

class TypedNumberTest : public VendalTest {};

}  // namespace

TEST_F(TypedNumberTest, ReadsACommaOrAPointAndRefusesTheRest) {
  // An empty or blank box reads as 0, while a text that is no number gives no value. Exponents are
  // refused in either case, and so is a text with both a point and a comma, whose meaning would
  // have to be guessed. The 401 nines go beyond the range of a double. Read knows no field limits,
  // so twenty nines are accepted, as the nearest double, 1e20.
  const struct {
    std::string typed;
    std::optional<double> number;
  } cases[] = {
      {"12,50", 12.5}, {"12.50", 12.5}, {" 1,5 ", 1.5}, {"-3,25", -3.25}, {",5", 0.5},   {"175", 175},
      {"", 0},         {"  ", 0},       {"1E3", {}},    {"1e5", {}},     {"-1e39", {}}, {"abc", {}},
      {"12abc", {}},   {"1.234,50", {}}, {"1,2,3", {}}, {"12 50", {}},   {"$ 3", {}},   {"9" + std::string(400, '9'), {}},
      {"99999999999999999999", 1e20},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber::Read(QString::fromStdString(c.typed)), c.number) << c.typed;
}

TEST_F(TypedNumberTest, LeadingNumberTakesTheCommaAsTheDecimalPoint) {
  EXPECT_DOUBLE_EQ(TypedNumber::Leading("12,50"), 12.5);
  EXPECT_DOUBLE_EQ(TypedNumber::Leading("12.50"), 12.5);
  // Unlike Read, Leading has no way to refuse: a text with no number at its start gives 0.
  EXPECT_DOUBLE_EQ(TypedNumber::Leading("abc"), 0);
  EXPECT_EQ(TypedNumber::WithDecimalPoint("12,50"), "12.50");
  // A text that already has a point is returned unchanged; changing its comma would leave two
  // points.
  EXPECT_EQ(TypedNumber::WithDecimalPoint("1.234,50"), "1.234,50");
}

TEST_F(TypedNumberTest, AnAskedAmountIsAskedAgainUntilItIsAFigureTheFieldTakes) {
  // Each refused answer brings up its message and then the question again, so the single Ask call
  // below uses up all three queued answers.
  for (const char* refused : {"diez", "1e5"}) {
    prompts().expectInputBox("Ingrese el monto", refused);
    prompts().expectMsgBox(QStringLiteral("Monto: \"%1\" no es un número válido.").arg(refused));
  }
  prompts().expectInputBox("Ingrese el monto", "10,50");
  EXPECT_EQ(TypedNumber::Ask("Ingrese el monto", "Vendal", {}, {"Monto"}), 10.5);
  prompts().expectInputBox("Ingrese el monto", "");
  // An empty answer ends the question with no value, although Read takes an empty text as 0.
  // Callers must tell the two apart.
  EXPECT_EQ(TypedNumber::Ask("Ingrese el monto", "Vendal", {}, {"Monto"}), std::nullopt);
}

TEST_F(TypedNumberTest, BoxesGiveTheirFiguresOrTheFirstRefusedKeepsItsText) {
  QLineEdit price, units, cost;
  price.setText("12,50");
  units.setText("1,5x");
  cost.setText("abc");
  // Both units and cost hold bad texts, but only one message is expected: checking stops at the
  // first refused box.
  prompts().expectMsgBox("Unidades: \"1,5x\" no es un número válido.");
  EXPECT_EQ(TypedNumber::AllTaken({{&price, {"Precio"}}, {&units, {"Unidades"}}, {&cost, {"Costo"}}}), std::nullopt);
  EXPECT_EQ(units.text(), "1,5x");
  // The refused text stays in its box, fully selected, so the next key typed replaces it.
  EXPECT_EQ(units.selectedText(), "1,5x");
  units.setText("3");
  // The figures come back in the order in which the boxes are listed.
  EXPECT_EQ(TypedNumber::AllTaken({{&price, {"Precio"}}, {&units, {"Unidades"}}}), QList<double>({12.5, 3}));
}

// Each store holds its own range; a figure beyond it is refused by the field's name, and
// a field's own bounds narrow it further.
TEST_F(TypedNumberTest, AFieldTakesNoFigureItsStoreCannotHold) {
  using TypedNumber::Store;
  M1.MoneyFormat = "0.00";
  // A figure that is accepted has no refusal, so it is turned into the word "taken" and can share
  // a column with the refusal texts.
  const auto refusal = [](const QString& typed, const TypedNumber::Field& field) {
    return TypedNumber::Refusal(typed, field).value_or("taken");
  };
  // These are the whole-number limits of the currency range. The same range is named for a field
  // without a store and for a Single given twenty nines.
  const QString currency = "de -922337203685477 a 922337203685477.";
  // Whole-number stores judge the figure after rounding, with halves going to the even neighbour.
  // 32767,4 becomes 32767 and fits, 32767,5 becomes 32768 and is refused, and -32768,5 becomes
  // -32768 and fits.
  const struct {
    QString typed;
    // A Single has 24 significant bits, so large figures lose their cents. Near 131072 its steps
    // are 1/64, and 131072,01 would turn into 131072,02. 262144,25 falls exactly on a step and is
    // taken, and 12345,67 is taken because the nearest value still shows the same cents. Whole
    // numbers are exact up to 16777216; the next one would fall back to it.
    TypedNumber::Field field;
    // May be just a piece of the message, as the loop below looks for it inside the answer. With a
    // width of 8 the limits are the longest figures that fit with two decimals, 99999,99 and
    // -9999,99, the minus sign taking one place.
    QString answer;
  } cases[] = {
      {"922337203685477", {"Precio"}, "taken"},
      {"-922337203685477", {"Precio"}, "taken"},
      {"922337203685478", {"Precio"}, "Precio: \"922337203685478\" está fuera de lo permitido: escriba un número " + currency},
      {"99999999999999999999", {.name = "Preset", .store = Store::Single},
       "Preset: \"99999999999999999999\" está fuera de lo permitido: escriba un número " + currency},
      {"-99999999999999999999", {.name = "Grupo", .store = Store::Currency}, "Grupo: \"-99999999999999999999\" está fuera"},
      {"32767", {.name = "Unidades", .store = Store::Integer}, "taken"},
      {"32768", {.name = "Unidades", .store = Store::Integer},
       "Unidades: \"32768\" está fuera de lo permitido: escriba un número de -32768 a 32767."},
      {"32767,4", {.name = "Unidades", .store = Store::Integer}, "taken"},  // kept as 32767
      {"-32768,5", {.name = "Unidades", .store = Store::Integer}, "taken"},  // kept as -32768, half to even
      {"32767,5", {.name = "Unidades", .store = Store::Integer},
       "Unidades: \"32767,5\" está fuera de lo permitido: escriba un número de -32768 a 32767."},
      {"2147483647,4", {.name = "Etiquetas", .store = Store::Long}, "taken"},
      {"2147483648", {.name = "Etiquetas", .store = Store::Long}, "de -2147483648 a 2147483647."},
      {"12345,67", {.name = "Precio", .store = Store::Single}, "taken"},
      {"125000,50", {.name = "Precio", .store = Store::Single}, "taken"},
      {"262144,25", {.name = "Precio", .store = Store::Single}, "taken"},
      {"-16777216", {.name = "Stock", .store = Store::Single}, "taken"},
      {"1,005", {.name = "Costo", .store = Store::Single}, "taken"},
      {"999999,99", {.name = "Precio", .store = Store::Single},
       "Precio: \"999999,99\" no se puede guardar exacto: se guardaría como 1000000,00. Escriba una cifra menor o "
       "sin centavos."},
      {"131072,01", {.name = "Precio", .store = Store::Single}, "se guardaría como 131072,02."},
      {"16777217", {.name = "Stock", .store = Store::Single}, "se guardaría como 16777216,00."},
      {"922337203685477", {.name = "Costo", .store = Store::Single}, "Costo: \"922337203685477\" no se puede guardar"},
      {"12345,67", {.name = "Precio", .store = Store::Currency}, "taken"},
      {"999999,99", {.name = "Importe", .store = Store::Currency}, "taken"},
      {"150", {.name = "Comisión", .lowest = 0, .highest = 100, .store = Store::Single},
       "Comisión: \"150\" está fuera de lo permitido: escriba un número de 0 a 100."},
      {"99999,99", {.name = "Importe", .width = 8}, "taken"},
      {"100000", {.name = "Importe", .width = 8},
       "Importe: \"100000\" está fuera de lo permitido: escriba un número de -9999,99 a 99999,99."},
      {"1e39", {"Preset"}, "Preset: \"1e39\" no es un número válido."},
  };
  for (const auto& c : cases) {
    const QString answer = refusal(c.typed, c.field);
    EXPECT_TRUE(answer.contains(c.answer)) << c.typed.toStdString() << ": " << answer.toStdString();
  }
  // Figure gives the number or no value and shows no message, so a caller that needs the reason
  // has to ask Refusal.
  EXPECT_EQ(TypedNumber::Figure("1500,50", {"Límite"}), 1500.5);
  EXPECT_EQ(TypedNumber::Figure("1e39", {"Límite"}), std::nullopt);
  EXPECT_EQ(TypedNumber::Figure("32768", {.name = "Unidades", .store = Store::Integer}), std::nullopt);
  EXPECT_TRUE(prompts().shown().isEmpty()) << "a figure is read without a word";
}

TEST_F(TypedNumberTest, AFieldNamesItsRefusalAndHoldsItsRangeAndWholeNumbers) {
  const TypedNumber::Field commission{.name = "Comisión", .lowest = 0, .highest = 100};
  // The field's whole flag refuses decimals outright, where an Integer store would round them.
  const TypedNumber::Field units{.name = "Unidades por Bulto", .whole = true};
  EXPECT_EQ(TypedNumber::Refusal("2,5", commission), std::nullopt);
  // The refusal of a text that is no number is the general wording with the field's name put in
  // front.
  EXPECT_EQ(TypedNumber::Refusal("abc", commission), "Comisión: " + TypedNumber::RefusalText("abc"));
  EXPECT_EQ(TypedNumber::Refusal("150", commission),
            "Comisión: \"150\" está fuera de lo permitido: escriba un número de 0 a 100.");
  EXPECT_EQ(TypedNumber::Refusal("2,5", units),
            "Unidades por Bulto: \"2,5\" no es válido: escriba un número entero, sin decimales.");
  EXPECT_EQ(TypedNumber::Refusal("12", units), std::nullopt);

  QLineEdit rate;
  rate.setText("950,5x");
  prompts().expectMsgBox("Cotización: \"950,5x\" no es un número válido.");
  // Take shows the refusal itself and selects the text in the box, while Refusal only returns the
  // words.
  EXPECT_EQ(TypedNumber::Take(&rate, {"Cotización"}), std::nullopt);
  EXPECT_EQ(rate.selectedText(), "950,5x");
  prompts().expectInputBox("Tipo de cambio", "950,50");
  // The typed 950,50 is the result, and not the "1" passed as the third argument.
  EXPECT_EQ(TypedNumber::Ask("Tipo de cambio", "Vendal", "1", {"Tipo de Cambio"}), 950.5);
}
