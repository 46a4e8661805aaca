#pragma once
#include <QString>
#include <optional>
#include <random>

// The answer typed in the catalogue's change-code box, turned into the article's new code:
// "b" the first free short code from 100, "e" a random in-store EAN-13 code, "zNN" the
// first free code of scale block NN (20 to 29), any other "z" the first free code above
// the block used last (setting LastNewPluBal), otherwise the whole number typed.
namespace CodeAnswer {

enum class Outcome {
  Stop,     // nothing to change and nothing to say: letters only, or 0
  Refused,  // not a code: "Código incorrecto. Repita la lectura, por favor."
  Code,
};

struct NewCode {
  Outcome outcome = Outcome::Stop;
  QString code;  // decimal digits, for Outcome::Code
};

// Free codes are those the code index lacks.
NewCode FromAnswer(const QString& answer, std::mt19937_64& random);

// A whole number of at most 13 digits, blanks skipped and any sign dropped; none for any
// other text ("12.5", "1e5", letters).
std::optional<double> WholeNumber(const QString& text);

// Codes of 8 and 13 digits must carry a valid EAN-8 or EAN-13 check digit.
bool CheckDigitsHold(const QString& code);

}  // namespace CodeAnswer
