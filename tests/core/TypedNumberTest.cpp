// Numbers typed into amount and quantity boxes: a decimal comma as well as a point, and
// a text that is not a number refused with its message, never cut.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "core/TypedNumber.h"
#include "support/TestEnvironment.h"

namespace {

class TypedNumberTest : public VendalTest {};

}  // namespace

TEST_F(TypedNumberTest, ReadsACommaOrAPointAndRefusesTheRest) {
  const struct {
    const char* typed;
    std::optional<double> number;
  } cases[] = {
      {"12,50", 12.5}, {"12.50", 12.5}, {" 1,5 ", 1.5}, {"-3,25", -3.25}, {",5", 0.5}, {"175", 175},
      {"", 0},         {"  ", 0},       {"1E3", 1000},  {"abc", {}},     {"12abc", {}}, {"1.234,50", {}},
      {"1,2,3", {}},   {"12 50", {}},   {"$ 3", {}},    {"1e400", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedNumber::Read(c.typed), c.number) << c.typed;
}

TEST_F(TypedNumberTest, LeadingNumberTakesTheCommaAsTheDecimalPoint) {
  EXPECT_DOUBLE_EQ(TypedNumber::Leading("12,50"), 12.5);
  EXPECT_DOUBLE_EQ(TypedNumber::Leading("12.50"), 12.5);
  EXPECT_DOUBLE_EQ(TypedNumber::Leading("abc"), 0);
  EXPECT_EQ(TypedNumber::WithDecimalPoint("12,50"), "12.50");
  EXPECT_EQ(TypedNumber::WithDecimalPoint("1.234,50"), "1.234,50");
}

TEST_F(TypedNumberTest, AnAskedAmountIsAskedAgainUntilItIsANumber) {
  prompts().expectInputBox("Ingrese el monto", "diez");
  prompts().expectMsgBox("\"diez\" no es un número válido.");
  prompts().expectInputBox("Ingrese el monto", "10,50");
  EXPECT_EQ(TypedNumber::AskAmount("Ingrese el monto", "Vendal"), 10.5);
  prompts().expectInputBox("Ingrese el monto", "");
  EXPECT_EQ(TypedNumber::AskAmount("Ingrese el monto", "Vendal"), std::nullopt);
}

TEST_F(TypedNumberTest, TheFirstBoxThatIsNoNumberIsRefusedAndKeepsItsText) {
  QLineEdit price, units, cost;
  price.setText("12,50");
  units.setText("1,5x");
  cost.setText("abc");
  prompts().expectMsgBox("\"1,5x\" no es un número válido.");
  EXPECT_FALSE(TypedNumber::AllNumbers({&price, &units, &cost}));
  EXPECT_EQ(units.text(), "1,5x");
  EXPECT_EQ(units.selectedText(), "1,5x");
  EXPECT_TRUE(TypedNumber::AllNumbers({&price}));
}

TEST_F(TypedNumberTest, AFieldNamesItsRefusalAndHoldsItsRangeAndWholeNumbers) {
  const TypedNumber::Field commission{.name = "Comisión", .lowest = 0, .highest = 100};
  const TypedNumber::Field units{.name = "Unidades por Bulto", .whole = true};
  EXPECT_EQ(TypedNumber::Refusal("2,5", commission), std::nullopt);
  EXPECT_EQ(TypedNumber::Refusal("abc", commission), "Comisión: " + TypedNumber::RefusalText("abc"));
  EXPECT_EQ(TypedNumber::Refusal("150", commission),
            "Comisión: \"150\" está fuera de lo permitido: escriba un número de 0 a 100.");
  EXPECT_EQ(TypedNumber::Refusal("2,5", units),
            "Unidades por Bulto: \"2,5\" no es válido: escriba un número entero, sin decimales.");
  EXPECT_EQ(TypedNumber::Refusal("12", units), std::nullopt);

  QLineEdit rate;
  rate.setAccessibleName("Cotización");
  rate.setText("950,5x");
  prompts().expectMsgBox("Cotización: \"950,5x\" no es un número válido.");
  EXPECT_FALSE(TypedNumber::AllNumbers({&rate}));
  EXPECT_EQ(rate.selectedText(), "950,5x");
  prompts().expectInputBox("Tipo de cambio", "950,50");
  EXPECT_EQ(TypedNumber::Ask("Tipo de cambio", "Vendal", "1", {"Tipo de Cambio"}), 950.5);
}
