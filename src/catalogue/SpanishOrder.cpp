#include "catalogue/SpanishOrder.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// The byte of the code page that decodes to `c`, or -1.
int byteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return u;
  const char b = Ansi::encodeChar(c);
  return Ansi::decodeChar(b) == c ? uint8_t(b) : -1;
}

// The only texts of the code page that the collator weighs otherwise than character by
// character: the Catalan middle dot after an l weighs as an accent of the l. (Asking the
// collator for all its contractions walks its whole table: longer than the load itself.
// A test compares every pair of characters with the collator.)
const std::vector<std::u16string> kContractions = {u"l\u00B7", u"L\u00B7"};

// The weights of the 256 characters of the code page by byte, and of the texts of the code
// page that weigh as one.
struct Table {
  static constexpr size_t kMost = 4;  // the most weights a character of the code page has at a level
  struct Entry {
    uint8_t primaries = 0, secondaries = 0;
    std::array<char, kMost> primary{}, secondary{};
  };
  std::array<Entry, 256> entries;
  std::vector<std::pair<std::u16string, Entry>> contractions;
  std::array<bool, 256> startsContraction{};
  // The bytes below 0x80 of one letter weight and one accent weight: their weights, the
  // letter weight in the low byte and the accent weight in the high one (0 for the other
  // bytes); and those of them that start no contraction (`plain`): most of any text, taken
  // without looking further.
  std::array<uint16_t, 0x80> singleWeights{};
  std::array<bool, 0x80> plain{};
  bool complete = true;  // false when the weights do not fit the entries

  // Without the collator's data every text goes to the collator itself (`complete` false).
  Table() {
    const auto collator = openCollator();
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* it = collator ? ucol_openElements(collator.get(), nullptr, 0, &status) : nullptr;
    if (!it || U_FAILURE(status)) {
      complete = false;
      return;
    }
    std::vector<std::u16string> texts;
    for (int b = 0; b < 256; ++b) texts.push_back(std::u16string(1, Ansi::decodeChar(char(b)).unicode()));
    for (const std::u16string& contraction : kContractions) texts.push_back(contraction);
    std::vector<Elements> all;
    for (const std::u16string& text : texts) all.push_back(elementsOf(it, text));
    ucol_closeElements(it);
    complete = rank(all, &Elements::primaries) && rank(all, &Elements::secondaries);
    for (size_t i = 0; i < texts.size(); ++i) {
      const Entry entry = entryOf(all[i]);
      if (i < entries.size()) {
        entries[i] = entry;
      } else {
        contractions.emplace_back(texts[i], entry);
        startsContraction[size_t(byteOf(QChar(texts[i][0])))] = true;
      }
    }
    for (size_t b = 0; b < plain.size(); ++b) {
      const bool single = entries[b].primaries == 1 && entries[b].secondaries == 1;
      plain[b] = single && !startsContraction[b];
      if (single) singleWeights[b] = uint16_t(uint8_t(entries[b].primary[0]) | uint8_t(entries[b].secondary[0]) << 8);
    }
  }

  Entry entryOf(const Elements& e) {
    Entry entry;
    if (e.primaries.size() > kMost || e.secondaries.size() > kMost) complete = false;
    entry.primaries = uint8_t(std::min(e.primaries.size(), kMost));
    entry.secondaries = uint8_t(std::min(e.secondaries.size(), kMost));
    for (size_t i = 0; i < entry.primaries; ++i) entry.primary[i] = char(e.primaries[i]);
    for (size_t i = 0; i < entry.secondaries; ++i) entry.secondary[i] = char(e.secondaries[i]);
    return entry;
  }

  // The entry of the text at `at`, and how many characters it took; nothing for a
  // character outside the code page.
  std::optional<std::pair<const Entry*, qsizetype>> next(QStringView text, qsizetype at) const {
    const char16_t u = text[at].unicode();
    if (u < 0x80 && !startsContraction[u]) return std::make_pair(&entries[u], qsizetype(1));
    const int b = byteOf(text[at]);
    if (b < 0) return std::nullopt;
    if (startsContraction[size_t(b)]) {
      for (const auto& [contraction, entry] : contractions) {
        const QStringView rest = text.mid(at);
        if (rest.size() >= qsizetype(contraction.size()) &&
            std::equal(contraction.begin(), contraction.end(), rest.begin(),
                       [](char16_t c, QChar q) { return c == q.unicode(); }))
          return std::make_pair(&entry, qsizetype(contraction.size()));
      }
    }
    return std::make_pair(&entries[size_t(b)], qsizetype(1));
  }
};

const Table& table() {
  static const Table weights;
  return weights;
}

// The key of a text with characters of several weights, or that start a contraction.
std::optional<std::string> mixedKey(const Table& weights, QStringView text) {
  // Room for the most weights the text can have; what is written is kept.
  QVarLengthArray<char, 512> letters(text.size() * qsizetype(Table::kMost) + 1);
  QVarLengthArray<char, 512> accents(text.size() * qsizetype(Table::kMost));
  char* letter = letters.data();
  char* accent = accents.data();
  for (qsizetype at = 0; at < text.size();) {
    const char16_t u = text[at].unicode();
    if (u < 0x80 && weights.plain[u]) {
      *letter++ = weights.entries[u].primary[0];
      *accent++ = weights.entries[u].secondary[0];
      ++at;
      continue;
    }
    const auto part = weights.next(text, at);
    if (!part) return std::nullopt;
    const Table::Entry& e = *part->first;
    for (int i = 0; i < e.primaries; ++i) *letter++ = e.primary[size_t(i)];
    for (int i = 0; i < e.secondaries; ++i) *accent++ = e.secondary[size_t(i)];
    at += part->second;
  }
  // 0 parts letters from accents: below every weight, so a text that is the start of
  // another comes first.
  *letter++ = '\0';
  while (accent > accents.data() && accent[-1] == char(kLowestAccent)) --accent;
  std::string key;
  key.reserve(size_t((letter - letters.data()) + (accent - accents.data())));
  key.append(letters.data(), letter);
  key.append(accents.data(), accent);
  return key;
}

}  // namespace

namespace SpanishOrder {

std::optional<std::string> Key(QStringView text) {
  const Table& weights = table();
  if (!weights.complete) return std::nullopt;
  // Most texts are characters of one letter and one accent weight alone, no contraction
  // among them: the letters written in place, the 0 that ends them already there, then
  // the accents up to the last that is not the lowest.
  const auto n = size_t(text.size());
  std::string key(n + 1, '\0');
  char* const letters = key.data();
  const char16_t* const chars = text.utf16();
  const uint16_t* const singles = weights.singleWeights.data();
  size_t accented = 0;  // the characters up to the last whose accent weight is not the lowest
  size_t at = 0;
  for (; at < n; ++at) {
    const char16_t u = chars[at];
    const uint16_t both = u < 0x80 ? singles[u] : 0;
    if (both == 0) break;
    if (!weights.plain[u] && weights.next(text, qsizetype(at))->second > 1) break;  // "l·"
    letters[at] = char(both & 0xFF);
    if ((both >> 8) != kLowestAccent) accented = at + 1;
  }
  if (at < n) return mixedKey(weights, text);
  key.reserve(n + 1 + accented);
  for (size_t i = 0; i < accented; ++i) key += char(singles[chars[i]] >> 8);
  return key;
}

}  // namespace SpanishOrder
