#pragma once
#include <QHash>
#include <QString>
#include <array>

// Where the first entry of each code stands in a code index text (14-character entries:
// 13 characters of code and ","), so that finding a code is one hash probe instead of a
// search of the whole text. The answers are those of a search from the start of the text
// that counts only matches at an entry boundary: the first entry wins.
//
// The hash answers for the text it was last built from or kept in step with. It holds
// a shared copy of that text, so any change made to the text behind its back detaches
// the text into new storage and is noticed by the next Find, which then builds the hash
// again from the text it is given.
class CodeIndexHash {
 public:
  static constexpr int kWidth = 14;

  // The 0-based position of the first entry of `index` equal to `entry`, -1 for none.
  // `entry` is a whole entry: 14 characters, the last one ",".
  qsizetype Find(const QString& index, QStringView entry);

  // Builds the hash for `index` now.
  void Rebuild(const QString& index);
  // `index` += `entry` (one whole entry), the hash kept in step.
  void Append(QString& index, const QString& entry);
  // Replaces the first 13 characters of entry `entryNumber` (0-based) of `index` with
  // those of `entry`, the hash kept in step. The entry must exist.
  void Replace(QString& index, qsizetype entryNumber, const QString& entry);

 private:
  struct Code {
    std::array<char16_t, kWidth - 1> chars;
    bool operator==(const Code& other) const { return chars == other.chars; }
  };
  friend size_t qHash(const Code& code, size_t seed) noexcept {
    return qHashBits(code.chars.data(), sizeof(code.chars), seed);
  }

  bool isFor(const QString& index) const;
  static bool isEntry(const QChar* at) { return at[kWidth - 1] == QLatin1Char(','); }
  static Code codeAt(const QChar* at);
  // The first entry after `entryNumber` with the code `code`, -1 for none.
  static qsizetype nextWith(const QString& index, const Code& code, qsizetype entryNumber);

  QString text_;
  QHash<Code, qsizetype> first_;  // code -> 0-based entry number
};
