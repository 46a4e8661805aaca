#include "catalogue/SpanishOrder.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Ansi.h"

namespace {

// The rank of the lowest accent weight. A key leaves out the lowest accent weights that
// end it: two texts of the same letters whose accents differ only there differ in the
// collator's order only when a character weighs an accent and no letter, and no
// character of the code page weighs the lowest accent so. The keys of plain lines are
// their letters alone.
constexpr uint16_t kLowestAccent = 1;

// The byte of the code page that decodes to `c`, or -1.
int byteOf(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0xA0 && u < 0x100)) return u;
  const char b = Ansi::encodeChar(c);
  return Ansi::decodeChar(b) == c ? uint8_t(b) : -1;
}

// The weights of each character of the code page by byte, and of the texts of the code
// page that weigh as one, as the collator the lists were always sorted with gives them
// (Spanish of Argentina, compared up to accents, punctuation counted, digits one by one),
// each weight as its rank among those the code page uses (1 up), so that a key holds one
// byte per weight and 0 parts the letters from the accents. A test compares the table
// with the collator over every pair of characters.
constexpr size_t kMost = 4;  // the most weights a character of the code page has at a level
struct Weights {
  uint8_t primaries, secondaries;
  std::array<uint8_t, kMost> primary, secondary;
};
constexpr Weights kWeights[] = {
#include "catalogue/SpanishWeights.inc"
};

// The only texts of the code page that the collator weighs otherwise than character by
// character, after the 256 characters in the table: the Catalan middle dot after an l
// weighs as an accent of the l.
const std::array<std::u16string, 2> kContractions = {u"l\u00B7", u"L\u00B7"};
static_assert(std::size(kWeights) == 256 + std::tuple_size_v<decltype(kContractions)>);

// The weights of the 256 characters of the code page by byte, and of the texts of the code
// page that weigh as one.
struct Table {
  static constexpr size_t kMost = ::kMost;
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

  Table() {
    for (size_t b = 0; b < entries.size(); ++b) entries[b] = entryOf(kWeights[b]);
    for (size_t i = 0; i < kContractions.size(); ++i) {
      contractions.emplace_back(kContractions[i], entryOf(kWeights[entries.size() + i]));
      startsContraction[size_t(byteOf(QChar(kContractions[i][0])))] = true;
    }
    for (size_t b = 0; b < plain.size(); ++b) {
      const bool single = entries[b].primaries == 1 && entries[b].secondaries == 1;
      plain[b] = single && !startsContraction[b];
      if (single) singleWeights[b] = uint16_t(uint8_t(entries[b].primary[0]) | uint8_t(entries[b].secondary[0]) << 8);
    }
  }

  static Entry entryOf(const Weights& w) {
    Entry entry;
    entry.primaries = w.primaries;
    entry.secondaries = w.secondaries;
    for (size_t i = 0; i < kMost; ++i) {
      entry.primary[i] = char(w.primary[i]);
      entry.secondary[i] = char(w.secondary[i]);
    }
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
