// Writes the catalogue's table of character weights (src/catalogue/SpanishWeights.inc)
// from the collator the lists were always sorted with: run it and replace the file when
// the system's collator changes; the catalogue's tests compare the table with the
// collator over every pair of characters of the code page.
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

#include <QChar>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Ansi.h"

namespace {

// The collator the lists were always sorted with: Spanish of Argentina, compared up to
// accents (letter case aside), punctuation counted, digits one by one.
// Nothing when the collator cannot be had.
std::unique_ptr<UCollator, void (*)(UCollator*)> openCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UCollator, void (*)(UCollator*)> collator(ucol_open("es_AR", &status), ucol_close);
  ucol_setAttribute(collator.get(), UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
  ucol_setAttribute(collator.get(), UCOL_STRENGTH, UCOL_SECONDARY, &status);
  ucol_setAttribute(collator.get(), UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
  ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  if (U_FAILURE(status)) collator.reset();
  return collator;
}

// A character's collation elements: its letter weights and its accent weights, those the
// collator ignores left out (a control character has none at all).
struct Elements {
  std::vector<uint32_t> primaries;
  std::vector<uint32_t> secondaries;
};

// The collator hands each element in 32-bit halves: the first with the high 16 bits of
// the letter weight and the high byte of the accent weight, a continuation (marked by its
// two low bits of case) with the rest of both.
Elements elementsOf(UCollationElements* it, const std::u16string& text) {
  Elements e;
  UErrorCode status = U_ZERO_ERROR;
  ucol_setText(it, reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), &status);
  std::vector<uint32_t> halves;
  for (int32_t ce = ucol_next(it, &status); ce != UCOL_NULLORDER && U_SUCCESS(status); ce = ucol_next(it, &status))
    halves.push_back(uint32_t(ce));
  const auto isContinuation = [](uint32_t half) { return (half & 0xC0) == 0xC0; };
  for (size_t i = 0; i < halves.size(); ++i) {
    uint32_t primary = halves[i] & 0xFFFF0000;
    uint32_t secondary = (halves[i] & 0xFF00);
    if (i + 1 < halves.size() && isContinuation(halves[i + 1])) {
      ++i;
      primary |= halves[i] >> 16;
      secondary |= (halves[i] >> 8) & 0xFF;
    }
    if (primary != 0) e.primaries.push_back(primary);
    if (secondary != 0) e.secondaries.push_back(secondary);
  }
  return e;
}

// The rank of the lowest accent weight. A key leaves out the lowest accent weights that
// end it: two texts of the same letters whose accents differ only there differ in the
// collator's order only when a character weighs an accent and no letter, and no
// character of the code page weighs the lowest accent so. The keys of plain lines are
// their letters alone.
constexpr uint16_t kLowestAccent = 1;

// Each weight as its rank among the weights the code page uses (1 up), so that a key
// holds one byte per weight and 0 parts the letters from the accents. False when a level
// has more weights than a byte can rank.
bool rank(std::vector<Elements>& all, std::vector<uint32_t> Elements::*weights) {
  std::map<uint32_t, uint32_t> ranks;
  for (const Elements& e : all)
    for (uint32_t w : e.*weights) ranks[w] = 0;
  uint32_t next = 1;
  for (auto& [weight, r] : ranks) r = next++;
  for (Elements& e : all)
    for (uint32_t& w : e.*weights) w = ranks[w];
  return next - 1 <= 0xFF;
}

// The texts weighed: the 256 characters of the code page by byte, then the texts of the
// code page that weigh as one (the Catalan middle dot after an l weighs as an accent of
// the l), in the order the table lists them.
std::vector<std::u16string> texts() {
  std::vector<std::u16string> all;
  for (int b = 0; b < 256; ++b) all.push_back(std::u16string(1, Ansi::decodeChar(char(b)).unicode()));
  all.push_back(u"l\u00B7");
  all.push_back(u"L\u00B7");
  return all;
}

constexpr size_t kMost = 4;  // the most weights a character of the code page has at a level

}  // namespace

int main() {
  const auto collator = openCollator();
  UErrorCode status = U_ZERO_ERROR;
  UCollationElements* it = collator ? ucol_openElements(collator.get(), nullptr, 0, &status) : nullptr;
  if (!it || U_FAILURE(status)) {
    std::fprintf(stderr, "no collator\n");
    return 1;
  }
  std::vector<Elements> all;
  for (const std::u16string& text : texts()) all.push_back(elementsOf(it, text));
  ucol_closeElements(it);
  if (!rank(all, &Elements::primaries) || !rank(all, &Elements::secondaries)) {
    std::fprintf(stderr, "more weights than a byte ranks\n");
    return 1;
  }
  std::printf("// Written by tools/spanish-weights (collator es_AR, ICU %s): do not edit.\n", U_ICU_VERSION);
  std::printf("// Each text's letter weights and accent weights, as ranks: bytes 0 to 255, then \"l\u00B7\", \"L\u00B7\".\n");
  for (const Elements& e : all) {
    if (e.primaries.size() > kMost || e.secondaries.size() > kMost) {
      std::fprintf(stderr, "more than %zu weights a level\n", kMost);
      return 1;
    }
    const auto list = [](const std::vector<uint32_t>& weights) {
      std::string out = "{";
      for (size_t i = 0; i < weights.size(); ++i) out += (i ? ", " : "") + std::to_string(weights[i]);
      return out + "}";
    };
    std::printf("{%zu, %zu, %s, %s},\n", e.primaries.size(), e.secondaries.size(), list(e.primaries).c_str(),
                list(e.secondaries).c_str());
  }
  return 0;
}
